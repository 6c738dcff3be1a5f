// Changes of a built joined text's structure that its owner makes: titles, title sizes, page breaks,
// separators and the display options. Each rewrites only the paragraphs concerned.

#include "JXAggregateTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <cmath>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace aggregatetextstructure {

bool isValidIndex(qsizetype index, qsizetype count, const char* operation)
{
    if (index >= 0 && index < count)
        return true;
    qWarning("*** JXAggregateTextStorage Error: Invalid index in %s", operation);
    return false;
}

} // namespace aggregatetextstructure

using namespace aggregatetextstructure;

// Adds the title and its newline at the location and marks the title as displayed. m_ranges is not
// touched, so callers must run updateRanges once their edits are done.
void JXAggregateTextStorage::insertTitleParagraphAtIndex(qsizetype index, qsizetype location)
{
    const Attributes attributes = titleAttributesForComponentAtIndex(index);
    const QString& title = m_components[index].title;
    // The qualified call goes straight to the base storage and so bypasses this class's own
    // character editing, which would treat the change as an edit by the user of the text.
    platform::TextStorage::replaceCharacters(
        Range(location, 0), AttributedString(title + QStringLiteral("\n"), attributes));
    // The newline sits directly after the title: for a title of 5 characters inserted at 20 it is
    // at 25.
    cleanTitleSeparatorRange_inText_titleAttributes(Range(location + title.size(), 1), *this, attributes);
    m_displayedTitleIndexes.add(index);
}

// Takes one of three ways: with hidden titles just the component record changes; a title paragraph
// that stays is edited in place; one that must appear or vanish is inserted, filled or deleted
// here, followed by a rebuild of the ranges.
void JXAggregateTextStorage::setTitle_forComponentAtIndex(const QString& title, qsizetype index)
{
    if (!isValidIndex(index, m_components.size(), "-setTitle:forComponentAtIndex:"))
        return;
    // The title now being edited is left alone, and an equal title causes no edit and no
    // notification.
    if (index == m_editedTitleIndex || title == m_components[index].title)
        return;
    JXTextComponent retitled = m_components[index];
    retitled.title = title;
    if (!m_showsTitles) {
        replaceComponent(index, retitled);
        return;
    }
    const Range titleRange = m_ranges.titleRange(index);
    const Attributes attributes = titleAttributesForComponentAtIndex(index);
    // When empty titles are omitted, a change between empty and non-empty adds or removes a
    // paragraph. A missing title has length 0 as well, so one test covers both a missing and an
    // emptied title.
    const bool presenceChanges = m_omitsEmptyTitles
        && ((titleRange.length == 0 && !title.isEmpty()) || (titleRange.length != 0 && title.isEmpty()));
    if (!presenceChanges) {
        const QScopedValueRollback<bool> inTitleChange(m_inTitleChange, true);
        // The in-place title path of character editing, which also updates the component.
        replaceCharacters(titleRange, AttributedString(title, attributes));
    } else {
        beginEditing();
        {
            // The inner scope ends the rebuilding state once text and ranges agree again, before
            // the fixing pass over the whole text.
            const QScopedValueRollback<bool> rebuilding(m_rebuildingTitles, true);
            replaceComponent(index, retitled);
            if (!title.isEmpty()) {
                if (!titleRange.isNotFound()) {
                    // An emptied title paragraph is filled.
                    platform::TextStorage::replaceCharacters(
                        Range(titleRange.location, 0), AttributedString(title, attributes));
                    // The emptied paragraph still has its newline, now pushed behind the inserted
                    // title, so just that one character needs cleaning.
                    cleanTitleSeparatorRange_inText_titleAttributes(
                        Range(titleRange.location + title.size(), 1), *this, attributes);
                } else {
                    // The start comes from the ranges before the edit and is still right, as no
                    // characters have changed yet.
                    insertTitleParagraphAtIndex(index, m_ranges.componentRange(index).location);
                }
            } else {
                // One more than the title's length takes its newline along. The range is a real
                // one here, because an empty new title gets this far only if the old title had a
                // length.
                platform::TextStorage::replaceCharacters(Range(titleRange.location, titleRange.length + 1), QString());
                m_displayedTitleIndexes.remove(index);
            }
            m_emptyDisplayedTitleIndexes.remove(index);
            // The new title range can be read only after this, since the inserted or deleted
            // characters have moved the positions.
            updateRanges();
            const Range newTitle = m_ranges.titleRange(index);
            if (!newTitle.isNotFound() && newTitle.length > 0)
                platform::TextStorage::setAttributes(attributes, newTitle);
        }
        fixAggregatedTitlesAndSeparatorsInRange(Range(0, length()));
        endEditing();
        postStatistics();
    }
    postStructureChange();
    if (presenceChanges)
        postSeparatorNotificationForComponentAtIndex(index);
}

void JXAggregateTextStorage::removeEmptyTitlesIfNecessary()
{
    if (!m_omitsEmptyTitles || !m_showsTitles)
        return;
    bool removed = false;
    beginEditing();
    {
        const QScopedValueRollback<bool> rebuilding(m_rebuildingTitles, true);
        m_emptyDisplayedTitleIndexes = {};
        // Goes backwards because m_ranges stays as it was until updateRanges: deleting the newline
        // at 30 leaves an empty title at 12 where the table says it is, while the other order
        // would shift the later one to 29.
        for (qsizetype index = m_ranges.titleCount() - 1; index >= 0; --index) {
            const Range title = m_ranges.titleRange(index);
            if (title.isNotFound() || title.length != 0)
                continue;
            // An empty title paragraph consists of its newline alone, hence the length of 1.
            platform::TextStorage::replaceCharacters(Range(title.location, 1), QString());
            m_displayedTitleIndexes.remove(index);
            removed = true;
        }
        if (removed)
            updateRanges();
    }
    if (removed)
        fixAggregatedTitlesAndSeparatorsInRange(Range(0, length()));
    // Closes the editing begun above even when nothing was removed, so that the calls stay
    // balanced.
    endEditing();
    if (removed) {
        postStatistics();
        postStructureChange();
    }
}

// Does for one component what removeEmptyTitlesIfNecessary does for all, and returns without an
// edit when titles are hidden, empty titles are kept, or this title is missing or has text.
void JXAggregateTextStorage::removeEmptyTitleForComponentAtIndex(qsizetype index)
{
    if (!m_showsTitles || !m_omitsEmptyTitles || index < 0 || index >= m_ranges.titleCount())
        return;
    const Range title = m_ranges.titleRange(index);
    if (title.isNotFound() || title.length != 0)
        return;
    beginEditing();
    {
        const QScopedValueRollback<bool> rebuilding(m_rebuildingTitles, true);
        platform::TextStorage::replaceCharacters(Range(title.location, 1), QString());
        m_displayedTitleIndexes.remove(index);
        updateRanges();
    }
    fixAggregatedTitlesAndSeparatorsInRange(Range(0, length()));
    endEditing();
    postStatistics();
    postStructureChange();
}

void JXAggregateTextStorage::setPageBreakBefore_forComponentAtIndex(bool pageBreak, qsizetype index)
{
    if (!isValidIndex(index, m_components.size(), "-setPageBreakBefore:forComponentAtIndex:"))
        return;
    // No separator precedes the first component, so a page break before it is ignored.
    if (m_components[index].pageBreakBefore == pageBreak || index == 0)
        return;
    const Range component = m_ranges.componentRange(index);
    // Measures the separator still in the text, which is of the kind opposite to the one
    // requested.
    const qsizetype oldLength = pageBreak ? sectionSeparatorString().size() : pageBreakSeparatorString().size();
    beginEditing();
    {
        const QScopedValueRollback<bool> separator(m_updatingSeparator, true);
        JXTextComponent changed = m_components[index];
        changed.pageBreakBefore = pageBreak;
        replaceComponent(index, changed);
        // The separator ends where the component starts: for a component at 40 and an old
        // separator of 2 characters, the range replaced is 38 to 40.
        insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(pageBreak,
            Range(component.location - oldLength, oldLength), nullptr, m_components[index].text->length() == 0);
        updateRanges();
    }
    endEditing();
    postStatistics();
    postStructureChange();
}

void JXAggregateTextStorage::setTitleSize_forComponentAtIndex(double size, qsizetype index)
{
    if (!isValidIndex(index, m_components.size(), "-setTitleSize:forComponentAtIndex:"))
        return;
    const std::optional<double> current = m_components[index].titleSize;
    // Sizes are compared as whole numbers, so a change from 12.3 to 12.4 is dropped, while 12.4 to
    // 12.6 goes through.
    if (current && std::round(*current) == std::round(size))
        return;
    JXTextComponent changed = m_components[index];
    // A size below 1 clears the component's own title size.
    changed.titleSize = size < 1.0 ? std::nullopt : std::optional<double>(size);
    replaceComponent(index, changed);
    // The size is already stored at this point, so it is kept even if no title is displayed to
    // apply it to.
    if (!m_showsTitles || index >= m_ranges.titleCount() || m_ranges.titleRange(index).isNotFound())
        return;
    const Range title = m_ranges.titleRange(index);
    // Must follow replaceComponent, so that the attributes are asked for after the new size is in
    // the component.
    const Attributes attributes = titleAttributesForComponentAtIndex(index);
    beginEditing();
    setAttributes(attributes, title);
    cleanTitleSeparatorRange_inText_titleAttributes(Range(title.max(), 1), *this, attributes);
    endEditing();
}

void JXAggregateTextStorage::setShowsTitles(bool shows)
{
    if (m_showsTitles == shows)
        return;
    // Taken before the first edit, as hiding needs the positions of the titles that are still in
    // the text.
    const QList<Range> oldTitles = titleRanges();
    beginEditing();
    {
        const QScopedValueRollback<bool> rebuilding(m_rebuildingTitles, true);
        // Both sets start empty; when titles are being shown, insertTitleParagraphAtIndex fills
        // the displayed set again.
        m_displayedTitleIndexes = {};
        m_emptyDisplayedTitleIndexes = {};
        // Working from the last component to the first keeps the positions of those still to come
        // valid, although the text changes under an unchanged table.
        for (qsizetype index = m_components.size() - 1; index >= 0; --index) {
            if (shows) {
                if (!(m_omitsEmptyTitles && m_components[index].title.isEmpty()))
                    insertTitleParagraphAtIndex(index, m_ranges.componentRange(index).location);
            } else if (index < oldTitles.size() && !oldTitles[index].isNotFound()) {
                const Range title = oldTitles[index];
                platform::TextStorage::replaceCharacters(Range(title.location, title.length + 1), QString());
            }
        }
        m_showsTitles = shows;
        // updateAllTitleAttributes reads the title ranges from the table, so the table has to be
        // rebuilt before it runs.
        updateRanges();
        if (shows)
            updateAllTitleAttributes();
    }
    fixAggregatedTitlesAndSeparatorsInRange(Range(0, length()));
    endEditing();
    postStatistics();
    postStructureChange();
}

void JXAggregateTextStorage::setOmitsEmptyTitles(bool omits)
{
    if (m_omitsEmptyTitles == omits)
        return;
    m_omitsEmptyTitles = omits;
    // With hidden titles the option is merely stored; setShowsTitles consults it when titles are
    // shown.
    if (!m_showsTitles)
        return;
    beginEditing();
    {
        const QScopedValueRollback<bool> rebuilding(m_rebuildingTitles, true);
        m_emptyDisplayedTitleIndexes = {};
        // Deletions and insertions both use ranges from before the loop, which hold only because
        // later components are handled first.
        for (qsizetype index = m_components.size() - 1; index >= 0; --index) {
            if (omits) {
                const Range title = m_ranges.titleRange(index);
                if (!title.isNotFound() && title.length == 0) {
                    platform::TextStorage::replaceCharacters(Range(title.location, 1), QString());
                    m_displayedTitleIndexes.remove(index);
                }
            } else if (m_components[index].title.isEmpty() && !m_displayedTitleIndexes.contains(index)) {
                // The title is empty, so what goes in is a lone newline. Titles already displayed
                // are passed over, which prevents a second paragraph.
                insertTitleParagraphAtIndex(index, m_ranges.componentRange(index).location);
            }
        }
        updateRanges();
        updateAllTitleAttributes();
    }
    fixAggregatedTitlesAndSeparatorsInRange(Range(0, length()));
    endEditing();
    postStatistics();
    postStructureChange();
}

void JXAggregateTextStorage::setDefaultTitleAttributes(const Attributes& attributes)
{
    m_defaultTitleAttributes = attributes;
    // The marker is added whatever the caller passes, so the default attributes carry it in every
    // case.
    m_defaultTitleAttributes.insert(JXAggregatedTitleAttributeName, true);
    if (!m_showsTitles)
        return;
    beginEditing();
    {
        const QScopedValueRollback<bool> rebuilding(m_rebuildingTitles, true);
        for (qsizetype index = 0; index < m_ranges.titleCount(); ++index) {
            const Range title = m_ranges.titleRange(index);
            if (title.isNotFound())
                continue;
            const Attributes titleAttributes = titleAttributesForComponentAtIndex(index);
            // This covers the newline too and replaces what it carried, which is why the newline
            // is cleaned afterwards and not before.
            platform::TextStorage::setAttributes(titleAttributes, Range(title.location, title.length + 1));
            cleanTitleSeparatorRange_inText_titleAttributes(Range(title.max(), 1), *this, titleAttributes);
        }
    }
    endEditing();
}

// Relies on m_ranges matching the text, so it must come after updateRanges. Missing and empty
// titles are skipped, having no characters to format.
void JXAggregateTextStorage::updateAllTitleAttributes()
{
    beginEditing();
    for (qsizetype index = 0; index < m_ranges.titleCount(); ++index) {
        const Range title = m_ranges.titleRange(index);
        if (!title.isNotFound() && title.length > 0)
            setAttributes(titleAttributesForComponentAtIndex(index), title);
    }
    endEditing();
}

void JXAggregateTextStorage::setUsesSingleLineSeparators(bool single)
{
    if (m_usesSingleLineSeparators == single)
        return;
    const bool wasSingle = m_usesSingleLineSeparators;
    m_usesSingleLineSeparators = single;
    // The former mode is handed on because the separators in the text still have the former
    // length.
    if (!m_components.isEmpty() && length() > 0)
        updateAllSeparatorsDidUseSingleLine(wasSingle);
}

void JXAggregateTextStorage::setBlankLineSeparatorsUseExtraPadding(bool extraPadding)
{
    if (m_blankLineSeparatorsUseExtraPadding == extraPadding)
        return;
    m_blankLineSeparatorsUseExtraPadding = extraPadding;
    // The line mode has not changed here, so the current one also describes the separators in
    // place.
    updateAllSeparatorsDidUseSingleLine(m_usesSingleLineSeparators);
}

void JXAggregateTextStorage::updateAllSeparatorsDidUseSingleLine(bool wasSingleLine)
{
    const qsizetype oldLength = wasSingleLine ? 1 : 2;
    beginEditing();
    // Stops at 1, as component 0 has no separator before it, and runs backwards since new
    // separators may differ in length from the old ones while the table stays as it was.
    for (qsizetype index = m_components.size() - 1; index >= 1; --index) {
        // Page breaks do not depend on the separator options and are left as they are.
        if (m_components[index].pageBreakBefore)
            continue;
        // For a component at 30 and old separators of two characters, 28 to 30 is replaced; with
        // single ones it is 29 to 30.
        const Range component = m_ranges.componentRange(index);
        insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(
            false, Range(component.location - oldLength, oldLength), nullptr, m_components[index].text->length() == 0);
    }
    updateRanges();
    fixAggregatedTitlesAndSeparatorsInRange(Range(0, length()));
    endEditing();
    postStatistics();
    postStructureChange();
}

void JXAggregateTextStorage::setSeparatorAttributes(const Attributes& attributes)
{
    m_separatorAttributes = attributes;
    beginEditing();
    // Ends one short of the last component, which has no separator after it.
    for (qsizetype index = 0; index + 1 < m_components.size() && index < m_ranges.count(); ++index) {
        // The separator after a component takes its kind from the component that follows.
        const bool pageBreak = m_components[index + 1].pageBreakBefore;
        const qsizetype separatorLength = pageBreak ? 2 : (m_usesSingleLineSeparators ? 1 : 2);
        const Range component = m_ranges.componentRange(index);
        // A component's range includes its trailing separator, so the separator is the tail of it:
        // a component from 0 to 20 with a separator of 2 has it at 18.
        insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(pageBreak,
            Range(component.max() - separatorLength, separatorLength), nullptr,
            m_components[index].text->length() == 0);
    }
    endEditing();
}
