// The joined text: building it, its range tables, look-ups and mappings, titles and separators as they are
// built, comments and word counts.

#include "JXAggregateTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXWordCounting.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Exception.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextView.h"

#include <QScopedValueRollback>
#include <algorithm>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace aggregatetextbuild {

// Ends a displayed title. Separators between components come from sectionSeparatorString and
// pageBreakSeparatorString instead.
const QString NewlineString = QStringLiteral("\n");

// A not-found container holds nothing, so callers may pass a table's answer without testing it
// first.
bool rangeLiesIn(Range range, Range container)
{
    return !container.isNotFound() && container.containsRange(range);
}

} // namespace aggregatetextbuild

using namespace aggregatetextbuild;

JXAggregateTextStorage::JXAggregateTextStorage()
{
    m_defaultTitleAttributes.insert(JXAggregatedTitleAttributeName, true);
}

// The given text belongs to no component: look-ups find nothing in it, and the first non-empty
// setComponents replaces it whole.
JXAggregateTextStorage::JXAggregateTextStorage(const AttributedString& attributedString)
    : platform::TextStorage(attributedString)
{
    m_defaultTitleAttributes.insert(JXAggregatedTitleAttributeName, true);
}

JXAggregateTextStorage::~JXAggregateTextStorage()
{
    // Delayed calls aimed at this object must not fire once it is destroyed.
    platform::cancelPreviousPerformRequests(this);
    releaseComponents();
}

// --- Building

void JXAggregateTextStorage::releaseComponents()
{
    // Newest first: the notification center then finds each one at the end of its lists.
    while (!m_observations.empty())
        m_observations.pop_back();
    // One removal per entry, a storage listed twice included, which balances the one
    // addToAggregateTextStorage per entry in setComponents.
    for (const JXTextComponent& component : std::as_const(m_components)) {
        if (auto* member = dynamic_cast<JXAggregateTextStorageComponent*>(component.text.get()))
            member->removeFromAggregateTextStorage();
    }
    m_components.clear();
    m_componentIndexes.clear();
    m_ranges.clear();
    // The cached lists still describe the old components, so the next reader has to build them
    // again.
    m_rangeLists.stale = true;
    m_componentWordCounts.clear();
    m_displayedTitleIndexes = {};
}

void JXAggregateTextStorage::observeComponents()
{
    // Posts of any other storage (this one's own among them) are let through to these and ignored.
    const auto isComponent = [this](const platform::Notification& notification) {
        // The posting object serves only as a hash key here and is never used as a text storage,
        // so a post from any sender can be tested.
        return m_componentIndexes.contains(static_cast<const platform::TextStorage*>(notification.object));
    };
    // A null object observes every storage, so a single observer serves however many components
    // there are, and the index map does the filtering.
    m_observations.push_back(platform::observe(platform::TextStorageDidProcessEditingNotification, nullptr,
        [this, isComponent](const platform::Notification& notification) {
            if (isComponent(notification))
                componentTextDidChange(notification);
        }));
    m_observations.push_back(platform::observe(JXTextStorageCommentsDidChangeNotification, nullptr,
        [this, isComponent](const platform::Notification& notification) {
            // rebuildComments posts this same notification with the aggregate as object. The
            // aggregate is not among its own components, so the filter stops that post from coming
            // back here.
            if (isComponent(notification))
                rebuildComments();
        }));
}

// Replaces the whole joined text. The order matters: release the old components, validate, take
// the list, build the text aside, start observing, fill the range tables, and only then make the
// edit, so that whatever reacts to the edit finds tables matching the new text.
void JXAggregateTextStorage::setComponents(const JXTextComponentList& components)
{
    // The list already held needs no rebuild. An empty list goes on, so that text left without
    // components is still cleared.
    if (components.isSharedWith(m_components) && !m_components.isEmpty())
        return;
    releaseComponents();
    if (components.isEmpty()) {
        // Nothing is reported: the owner has taken its layout managers off first.
        MutableAttributedString::operator=(AttributedString());
        return;
    }
    // Stays set until the end of the build and is reset by hand on both throwing paths; any
    // further early exit has to reset it too.
    m_updatingComponents = true;
    // Validated before anything is built, so a bad list leaves an empty joined text rather than half of one.
    for (const JXTextComponent& component : components) {
        if (!component.text) {
            m_updatingComponents = false;
            throw platform::Exception(QStringLiteral("JXAggregateTextStorage - nil component."),
                QStringLiteral("Attempted to load a nil component text storage in JXAggregateTextStorage"));
        }
        if (!dynamic_cast<JXAggregateTextStorageComponent*>(component.text.get())) {
            m_updatingComponents = false;
            throw platform::Exception(QStringLiteral("JXAggregateTextStorage - invalid component."),
                QStringLiteral("Attempted to load a component text storage that does not conform to the "
                               "JXAggregateTextStorageComponent protocol."));
        }
    }
    // Shared, not copied: handed back unchanged, the list is recognised as the one the aggregate holds.
    m_components = components;
    // The observers' filter and the look-ups by storage depend on this map, so it is filled before
    // observeComponents.
    rebuildComponentIndexes();
    MutableAttributedString built;
    for (qsizetype index = 0; index < m_components.size(); ++index) {
        const JXTextComponent& component = m_components[index];
        // The cast needs no test, because the validation above has already refused any component
        // without this interface.
        dynamic_cast<JXAggregateTextStorageComponent*>(component.text.get())->addToAggregateTextStorage();
        // Decided before appendComponent, which reads this set to know whether to write a title.
        // With empty titles omitted, the titles "A", "" and "C" give the indexes 0 and 2.
        if (m_showsTitles && !(m_omitsEmptyTitles && component.title.isEmpty()))
            m_displayedTitleIndexes.add(index);
        appendComponent(index, built);
    }
    observeComponents();
    // The tables stand before the edit is reported, so the attribute fixing of the edit can use them.
    updateRanges();
    beginEditing();
    // The qualified call goes straight to the platform's replacement, and the whole old text is
    // exchanged for the built one in a single edit.
    platform::TextStorage::replaceCharacters(Range(0, length()), built);
    endEditing();
    // Relies on updateRanges having established whether all components have comments.
    rebuildComments();
    m_emptyDisplayedTitleIndexes = {};
    m_updatingComponents = false;
}

// Appends title, newline, text and separator. The title "A" with the text "xy" and a two-newline
// separator gives A at 0, a newline at 1, xy at 2 and 3 and the separator at 4 and 5, so the next
// component starts at 6. updateRanges must count the same pieces.
void JXAggregateTextStorage::appendComponent(qsizetype index, MutableAttributedString& text)
{
    const JXTextComponent& component = m_components[index];
    if (m_displayedTitleIndexes.contains(index)) {
        const Attributes titleAttributes = titleAttributesForComponent(component);
        text.append(AttributedString(component.title, titleAttributes));
        // Taken before the insertion, when the text's length is still the position the newline is
        // about to get.
        const Range newline(text.length(), 1);
        text.replaceCharacters(Range(text.length(), 0), NewlineString);
        cleanTitleSeparatorRange_inText_titleAttributes(newline, text, titleAttributes);
    }
    text.append(*component.text);
    // A separator belongs to the component before it, and the last one has none. Whether it is a
    // page break is decided by the next component's pageBreakBefore.
    if (index < m_components.size() - 1) {
        insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(
            m_components[index + 1].pageBreakBefore, Range(text.length(), 0), &text, component.text->length() == 0);
    }
}

// Computes the range table and all totals from the components' current lengths, without reading
// the joined text. It is the full pass; shiftRangesAfterTextEditInComponent is the short way for
// an edit in one text.
void JXAggregateTextStorage::updateRanges()
{
    const qsizetype count = m_components.size();
    std::vector<JXAggregateTextStorageRangeTable::Entry> entries;
    entries.reserve(size_t(count));
    m_componentWordCounts.assign(size_t(count), 0);
    m_componentsHaveComments = true;
    m_emptyDisplayedTitleIndexes = {};
    qint64 words = 0;
    bool countsWords = true;
    qint64 characters = 0;
    for (qsizetype index = 0; index < count; ++index) {
        const JXTextComponent& component = m_components[index];
        JXAggregateTextStorageRangeTable::Entry entry;
        if (m_showsTitles) {
            // An empty title normally drops out when empty titles are omitted, but one that is on
            // display keeps its place, and is also recorded in m_emptyDisplayedTitleIndexes.
            if (!(m_omitsEmptyTitles && component.title.isEmpty() && !m_displayedTitleIndexes.contains(index)))
                entry.titleLength = component.title.size();
            if (component.title.isEmpty() && m_omitsEmptyTitles && m_displayedTitleIndexes.contains(index))
                m_emptyDisplayedTitleIndexes.add(index);
        }
        entry.textLength = component.text->length();
        if (index < count - 1) {
            // Measured from the same strings that
            // insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent inserts; if the two
            // differed, every later range would be off.
            entry.separatorLength = m_components[index + 1].pageBreakBefore ? pageBreakSeparatorString().size()
                                                                            : sectionSeparatorString().size();
        }
        entries.push_back(entry);

        if (const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(component.text.get())) {
            m_componentWordCounts[size_t(index)] = counting->wordCount();
            words += counting->wordCount();
        } else
            countsWords = false;
        // One component without comment support switches comments off for the whole aggregate. The
        // comment methods rely on this when they use their casts untested.
        if (!dynamic_cast<const JXCommentedTextStorageMethods*>(component.text.get()))
            m_componentsHaveComments = false;
        // Counts the texts alone; titles and separators are left out.
        characters += entry.textLength;
    }
    m_ranges.reset(std::move(entries), m_showsTitles);
    m_rangeLists.stale = true;
    // A total that lacked some components would mislead, so it is 0 unless all of them count
    // words. The counts per component are kept either way.
    m_wordCount = countsWords ? words : 0;
    m_componentsCountWords = countsWords;
    m_componentsCharacterCount = characters;
}

// Adjusts the table by the difference alone, so an edit in one text does not measure all
// components again. Three characters and one word typed into component 1 add 3 to its text length
// and the character total, and 1 to the word counts.
void JXAggregateTextStorage::shiftRangesAfterTextEditInComponent(
    qsizetype index, qsizetype changeInLength, qint64 changeInWords)
{
    // With a bad index, or a table out of step with the list, a difference cannot be applied. The
    // full pass reads the current lengths, so the edit is included there.
    if (index < 0 || index >= m_ranges.count() || m_ranges.count() != m_components.size()) {
        updateRanges();
        return;
    }
    m_ranges.changeTextLength(index, changeInLength);
    m_rangeLists.stale = true;
    if (size_t(index) < m_componentWordCounts.size())
        m_componentWordCounts[size_t(index)] += changeInWords;
    if (m_componentsCountWords)
        m_wordCount = std::max<qint64>(0, m_wordCount + changeInWords);
    m_componentsCharacterCount += changeInLength;
}

// Builds the three lists on demand: edits only mark them stale, and a run of edits costs one
// rebuild at the next read. The references handed out point into this cache, so their contents
// change when a later call refreshes it.
const JXAggregateTextStorage::RangeLists& JXAggregateTextStorage::rangeLists() const
{
    if (m_rangeLists.stale) {
        m_rangeLists.components = m_ranges.componentRanges();
        m_rangeLists.texts = m_ranges.textRanges();
        m_rangeLists.titles = m_ranges.titleRanges();
        m_rangeLists.stale = false;
    }
    return m_rangeLists;
}

const QList<Range>& JXAggregateTextStorage::componentRanges() const
{
    return rangeLists().components;
}

const QList<Range>& JXAggregateTextStorage::textRanges() const
{
    return rangeLists().texts;
}

const QList<Range>& JXAggregateTextStorage::titleRanges() const
{
    return rangeLists().titles;
}

// A storage listed more than once keeps its first index, so look-ups by storage lead to its first
// place in the joined text.
void JXAggregateTextStorage::rebuildComponentIndexes()
{
    m_componentIndexes.clear();
    m_componentIndexes.reserve(m_components.size());
    for (qsizetype index = 0; index < m_components.size(); ++index)
        if (!m_componentIndexes.contains(m_components[index].text.get()))
            m_componentIndexes.insert(m_components[index].text.get(), index);
}

// --- Look-ups

QList<std::shared_ptr<platform::TextStorage>> JXAggregateTextStorage::componentTextStorages() const
{
    QList<std::shared_ptr<platform::TextStorage>> storages;
    storages.reserve(m_components.size());
    for (const JXTextComponent& component : m_components)
        storages.append(component.text);
    return storages;
}

std::shared_ptr<platform::TextStorage> JXAggregateTextStorage::textStorageForComponentAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_components.size() ? m_components[index].text : nullptr;
}

qsizetype JXAggregateTextStorage::indexOfComponent(const JXTextComponent& component) const
{
    // QList answers -1 for a missing value, while callers here test for Range::NotFound.
    const qsizetype index = m_components.indexOf(component);
    return index < 0 ? Range::NotFound : index;
}

qsizetype JXAggregateTextStorage::indexOfComponentContainingTextStorage(const platform::TextStorage* textStorage) const
{
    return m_componentIndexes.value(textStorage, Range::NotFound);
}

// Null also for a range that reaches beyond one component, since lookUp wants the whole range
// inside a single one.
std::shared_ptr<platform::TextStorage> JXAggregateTextStorage::textStorageForRange(Range range) const
{
    const qsizetype index = indexOfComponentContainingRange_effectiveElement(range);
    return index == Range::NotFound ? nullptr : m_components[index].text;
}

qsizetype JXAggregateTextStorage::indexOfComponentAtPosition(qsizetype position) const
{
    if (m_ranges.isEmpty() || position < 0)
        return Range::NotFound;
    const qsizetype index = m_ranges.lastIndexStartingAtOrBefore(position);
    const Range range = m_ranges.componentRange(index);
    // A component's end is not its own position, except for the last one, so that an insertion
    // point at the end of the joined text still finds a component. If the last spans 6 to 10,
    // position 10 belongs to it and 11 to none.
    if (position < range.max() || (position == range.max() && index == m_ranges.count() - 1))
        return index;
    return Range::NotFound;
}

qsizetype JXAggregateTextStorage::firstComponentWithTextEndingAfter(qsizetype position) const
{
    return m_ranges.firstIndexWithTextEndingAfter(position);
}

// Text is asked first, so a range that both text and title would hold counts as Text. A range
// covering part of the title and part of the text lies in neither and gives None.
JXAggregateTextElement JXAggregateTextStorage::elementOfRangeInComponent(Range range, qsizetype index) const
{
    if (rangeLiesIn(range, m_ranges.textRange(index)))
        return JXAggregateTextElement::Text;
    if (m_showsTitles && rangeLiesIn(range, m_ranges.titleRange(index)))
        return JXAggregateTextElement::Title;
    return JXAggregateTextElement::None;
}

// The range's start picks the component, and the whole range must then lie inside it. When the
// table and the component list differ in count, nothing is found, rather than an index that fits
// only one of them.
JXAggregateTextStorage::Lookup JXAggregateTextStorage::lookUp(Range range) const
{
    Lookup lookup;
    if (range.isNotFound() || m_components.isEmpty() || m_ranges.count() != m_components.size())
        return lookup;
    const qsizetype index = indexOfComponentAtPosition(range.location);
    if (index == Range::NotFound || !m_ranges.componentRange(index).containsRange(range))
        return lookup;
    lookup.index = index;
    lookup.element = elementOfRangeInComponent(range, index);
    return lookup;
}

qsizetype JXAggregateTextStorage::indexOfComponentContainingRange_effectiveElement(
    Range range, JXAggregateTextElement* element) const
{
    const Lookup lookup = lookUp(range);
    if (element)
        *element = lookup.element;
    return lookup.index;
}

Range JXAggregateTextStorage::rangeOfEntireComponentAtIndex(qsizetype index) const
{
    return m_ranges.componentRange(index);
}

Range JXAggregateTextStorage::rangeOfTextStorageForComponentAtIndex(qsizetype index) const
{
    return m_ranges.textRange(index);
}

Range JXAggregateTextStorage::rangeOfTitleForComponentAtIndex(qsizetype index) const
{
    // With titles off the answer does not depend on what the table holds.
    if (!m_showsTitles)
        return Range::notFound();
    return m_ranges.titleRange(index);
}

// Gives each storage touched by the ranges once, in component order. nullopt means that the tables
// do not match the components, which differs from an empty list, where no text is touched.
std::optional<QList<std::shared_ptr<platform::TextStorage>>>
JXAggregateTextStorage::componentTextStoragesIntersectingRanges(const QList<Range>& ranges) const
{
    if (m_components.size() != m_ranges.count())
        return std::nullopt;
    // Only the components around each range are looked at: this runs for every keystroke.
    std::vector<qsizetype> indexes;
    for (const Range& range : ranges) {
        if (range.isNotFound())
            continue;
        // An insertion point at a text's end counts, so the walk starts at the text ending at the range.
        for (qsizetype index = m_ranges.firstIndexWithTextEndingAfter(range.location - 1); index < m_ranges.count();
             ++index) {
            const Range text = m_ranges.textRange(index);
            // Texts lie in ascending order, so no later one can reach back to the range.
            if (text.location > range.max())
                break;
            const bool meets = intersectionRange(range, text).length > 0;
            // Catches what the overlap test cannot: an insertion point has length 0 and never
            // overlaps anything, but it can lie in a text or at its edge, even in an empty text.
            const bool inside = range.location >= text.location && range.max() <= text.max();
            if (meets || inside)
                indexes.push_back(index);
        }
    }
    // The ranges may come in any order and share components. Sorting restores component order and
    // puts equal indexes side by side, where the loop below skips them.
    std::sort(indexes.begin(), indexes.end());
    QList<std::shared_ptr<platform::TextStorage>> storages;
    for (auto index = indexes.cbegin(); index != indexes.cend(); ++index) {
        if (index != indexes.cbegin() && *index == *(index - 1))
            continue;
        const std::shared_ptr<platform::TextStorage>& storage = m_components[*index].text;
        // Different indexes can still name the same storage when the list holds it twice.
        if (!storages.contains(storage))
            storages.append(storage);
    }
    return storages;
}

// Cuts titles and separators out of the ranges. With texts from 2 to 4 and 6 to 9, a range from 0
// to 8 becomes 2 to 4 and 6 to 8. Empty and not-found ranges vanish, and ranges that overlap each
// other are not merged.
QList<Range> JXAggregateTextStorage::rangesLimitedToTextRanges(const QList<Range>& ranges) const
{
    // Text by text, and in each text the ranges in their order, as a walk over every text would give.
    std::vector<std::pair<qsizetype, Range>> parts;
    for (qsizetype order = 0; order < ranges.size(); ++order) {
        const Range range = ranges[order];
        if (range.isNotFound() || range.length <= 0)
            continue;
        for (qsizetype index = m_ranges.firstIndexWithTextEndingAfter(range.location); index < m_ranges.count();
             ++index) {
            const Range text = m_ranges.textRange(index);
            // Touching is not enough here, as only parts with characters count; hence the stricter
            // test than in componentTextStoragesIntersectingRanges.
            if (text.location >= range.max())
                break;
            const Range part = intersectionRange(text, range);
            if (part.length > 0)
                parts.emplace_back(index, part);
        }
    }
    // Compares the component index alone, so the sort has to be stable to keep the given order
    // within each text.
    std::stable_sort(parts.begin(), parts.end(),
        [](const std::pair<qsizetype, Range>& a, const std::pair<qsizetype, Range>& b) { return a.first < b.first; });
    QList<Range> limited;
    limited.reserve(qsizetype(parts.size()));
    for (const auto& part : parts)
        limited.append(part.second);
    return limited;
}

// Gives the separator before the component, then the one after it; the first and last components
// have only one, and a sole component none. A text ending at 4 with the next component starting at
// 6 gives location 4, length 2.
QList<Range> JXAggregateTextStorage::separatorRangesAroundComponentAtIndex(qsizetype index) const
{
    QList<Range> ranges;
    const qsizetype count = m_ranges.count();
    if (index < 0 || index >= count)
        return ranges;
    if (index > 0) {
        const qsizetype start = m_ranges.textRange(index - 1).max();
        ranges.append(Range(start, m_ranges.componentRange(index).location - start));
    }
    if (index < count - 1) {
        const qsizetype start = m_ranges.textRange(index).max();
        ranges.append(Range(start, m_ranges.componentRange(index + 1).location - start));
    }
    return ranges;
}

Range JXAggregateTextStorage::componentRangeForAggregateRange_componentIndex(
    Range range, qsizetype* componentIndex) const
{
    const qsizetype index = indexOfComponentContainingRange_effectiveElement(range);
    if (componentIndex)
        *componentIndex = index;
    const Range text = m_ranges.textRange(index);
    if (index == Range::NotFound || text.isNotFound())
        return Range::notFound();
    // With a text starting at 2 and 2 long, location 3 becomes 1. A start ahead of the text is
    // held at 0, and the length is cut so that the result never passes the text's end.
    const qsizetype location = std::clamp(range.location - text.location, qsizetype(0), text.length);
    return Range(location, std::min(range.length, text.length - location));
}

Range JXAggregateTextStorage::aggregateRangeForComponentRange_inTextStorage(
    Range range, const platform::TextStorage* textStorage) const
{
    const qsizetype index = indexOfComponentContainingTextStorage(textStorage);
    const Range text = m_ranges.textRange(index);
    if (index == Range::NotFound || text.isNotFound())
        return Range::notFound();
    // The reverse mapping only adds the text's start: location 1 in a text starting at 2 becomes
    // 3. Nothing is clamped, so the caller has to pass a range that lies in the component.
    return Range(text.location + range.location, range.length);
}

// --- Titles and separators as built

Attributes JXAggregateTextStorage::titleAttributesForComponent(const JXTextComponent& component) const
{
    // A missing size, or one below 1, means that the component has no size of its own.
    if (!component.titleSize || *component.titleSize < 1.0)
        return m_defaultTitleAttributes;
    const QVariant defaultFont = m_defaultTitleAttributes.value(platform::FontAttributeName);
    // A size can only be applied to a font, so the user font stands in when the default title
    // attributes name none.
    const QFont font = defaultFont.isValid() ? defaultFont.value<QFont>() : platform::FontManager::userFont(0);
    if (font.pointSizeF() == *component.titleSize)
        return m_defaultTitleAttributes;
    Attributes attributes = m_defaultTitleAttributes;
    attributes.insert(
        platform::FontAttributeName, platform::FontManager::convertFontToSize(font, *component.titleSize));
    return attributes;
}

Attributes JXAggregateTextStorage::titleAttributesForComponentAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_components.size())
        return m_defaultTitleAttributes;
    return titleAttributesForComponent(m_components[index]);
}

// Styles the newline after a title: it keeps the title's attributes, paragraph style included, but
// loses colour, underline and the bold and italic traits.
void JXAggregateTextStorage::cleanTitleSeparatorRange_inText_titleAttributes(
    Range range, MutableAttributedString& text, const Attributes& titleAttributes)
{
    Attributes cleaned = titleAttributes;
    cleaned.remove(platform::ForegroundColorAttributeName);
    cleaned.remove(platform::UnderlineStyleAttributeName);
    const auto style = titleAttributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    // The background goes only for a centred title. The key is tested as well, because a missing
    // value would convert to a default ParagraphStyle whose alignment says nothing about the
    // title.
    if (titleAttributes.contains(platform::ParagraphStyleAttributeName)
        && style.alignment() == platform::TextAlignment::Center)
        cleaned.remove(platform::BackgroundColorAttributeName);
    const QVariant font = titleAttributes.value(platform::FontAttributeName);
    if (font.isValid()) {
        cleaned.insert(platform::FontAttributeName,
            platform::FontManager::convertFontToNotHaveTrait(
                font.value<QFont>(), platform::BoldFontMask | platform::ItalicFontMask));
    }
    // Replaces the whole set, so nothing the newline took over from its neighbours on insertion
    // remains.
    text.setAttributes(cleaned, range);
}

// Two characters, like the two-newline section separator, so both take the two-character branch
// when inserted.
QString JXAggregateTextStorage::pageBreakSeparatorString()
{
    return QStringLiteral("\n\f");
}

QString JXAggregateTextStorage::sectionSeparatorString() const
{
    return m_usesSingleLineSeparators ? QStringLiteral("\n") : QStringLiteral("\n\n");
}

// Used for the second newline of a section separator, the blank line: it gets its room either from
// spacing before and after or from a taller line.
platform::ParagraphStyle JXAggregateTextStorage::separatorParagraphStyle() const
{
    platform::ParagraphStyle style;
    if (m_blankLineSeparatorsUseExtraPadding) {
        style.setLineHeightMultiple(1.0);
        style.setParagraphSpacing(12.0);
        style.setParagraphSpacingBefore(12.0);
    } else {
        style.setLineHeightMultiple(1.2);
    }
    return style;
}

// Writes the separator and then styles it. A null text means this storage itself, which is how a
// separator is put into the standing joined text; setComponents passes the string under
// construction.
void JXAggregateTextStorage::insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(
    bool pageBreak, Range range, MutableAttributedString* text, bool afterEmptyComponent)
{
    MutableAttributedString& target = text ? *text : *this;
    const QString separator = pageBreak ? pageBreakSeparatorString() : sectionSeparatorString();
    // Restores the flag's previous value on every way out, also when an edit throws.
    const QScopedValueRollback<bool> updating(m_updatingSeparator, true);
    target.beginEditing();
    target.replaceCharacters(range, separator);
    const qsizetype length = separator.size();
    const Range inserted(range.location, length);
    if (afterEmptyComponent) {
        // After an empty component there is no text whose style the separator should continue, so
        // it takes the separator attributes throughout.
        target.setAttributes(m_separatorAttributes, inserted);
    } else {
        // Only the paragraph style (without lists and blocks) and the font the new characters inherited.
        Attributes inherited;
        // Read after the replacement, so these are the attributes the inserted characters received
        // from their surroundings.
        const Attributes found = target.attributesAtIndex(range.location);
        const QVariant style = found.value(platform::ParagraphStyleAttributeName);
        if (style.isValid()) {
            platform::ParagraphStyle plain = style.value<platform::ParagraphStyle>();
            // Otherwise the separator would count as part of the list or table in which the text
            // before it ended.
            plain.setTextBlocks({});
            plain.setTextLists({});
            inherited.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(plain));
        }
        const QVariant font = found.value(platform::FontAttributeName);
        if (font.isValid())
            inherited.insert(platform::FontAttributeName, font);
        else if (m_separatorAttributes.contains(platform::FontAttributeName))
            inherited.insert(platform::FontAttributeName, m_separatorAttributes.value(platform::FontAttributeName));
        target.setAttributes(inherited, inserted);
    }
    // The first character ends the text's last paragraph and keeps its style; the second is the
    // separator proper. For two newlines at 10, the one at 10 follows the text, and the one at 11
    // gets the separator attributes, paragraph style and marker.
    if (length == 2) {
        const Range second(range.location + 1, 1);
        target.setAttributes(m_separatorAttributes, second);
        // The first character may have received the marker with m_separatorAttributes after an
        // empty component.
        target.removeAttribute(JXAggregatedSeparatorAttributeName, Range(range.location, 1));
        // The form feed of a page break keeps the plain separator attributes, without the blank
        // line's paragraph style.
        if (!pageBreak) {
            target.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(separatorParagraphStyle()), second);
            target.addAttribute(JXAggregatedSeparatorAttributeName, true, second);
        }
    } else {
        // A single newline both ends the paragraph and separates, so it carries the marker itself.
        target.addAttribute(JXAggregatedSeparatorAttributeName, true, inserted);
    }
    target.endEditing();
}

// --- Words and comments

qint64 JXAggregateTextStorage::wordCountForRange(Range range) const
{
    // A range reaching outside the joined text counts as no words, and substring is never asked
    // for it.
    if (range.location < 0 || range.max() > length())
        return 0;
    // The count reads nothing outside the range: its characters alone, rather than the whole joined text put
    // back in one piece.
    const QString characters = substring(range);
    return JXWordCounting::wordCountForRange(
        characters, Range(0, characters.size()), m_countsHyphenatedWordsSeparately);
}

// Collects the comments anew in component order and then announces the change with the aggregate
// as object, so observers of the joined text need not know the components.
void JXAggregateTextStorage::rebuildComments()
{
    if (!m_componentsHaveComments)
        return;
    m_comments.clear();
    for (const JXTextComponent& component : std::as_const(m_components)) {
        if (const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(component.text.get()))
            m_comments.append(commented->comments());
    }
    platform::NotificationCenter::defaultCenter().post(JXTextStorageCommentsDidChangeNotification, this);
}

JXCommentRef JXAggregateTextStorage::addComment_atRange(const std::optional<AttributedString>& text, Range range)
{
    const Lookup lookup = lookUp(range);
    // Comments go only into a component's text, never into titles or separators. The flag also
    // guarantees that the cast below succeeds, as updateRanges clears it when any component lacks
    // the interface.
    if (lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return nullptr;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_ranges.textRange(lookup.index);
    // The component counts from its own start: with a text starting at 2, location 3 of the joined
    // text is its location 1.
    return commented->addComment_atRange(text, Range(range.location - text_.location, range.length));
}

JXCommentRef JXAggregateTextStorage::addFootnoteComment_atRange(
    const std::optional<AttributedString>& text, Range range)
{
    const Lookup lookup = lookUp(range);
    if (lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return nullptr;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_ranges.textRange(lookup.index);
    return commented->addFootnoteComment_atRange(text, Range(range.location - text_.location, range.length));
}

void JXAggregateTextStorage::setCommentText_forCommentAtRange(const AttributedString& text, Range range)
{
    const Lookup lookup = lookUp(range);
    // An empty range covers no commented characters, so it is refused here, while the other
    // comment methods pass one on.
    if (range.length == 0 || lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_ranges.textRange(lookup.index);
    commented->setCommentText_forCommentAtRange(text, Range(range.location - text_.location, range.length));
}

void JXAggregateTextStorage::removeCommentsAtRange(Range range)
{
    const Lookup lookup = lookUp(range);
    if (lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_ranges.textRange(lookup.index);
    commented->removeCommentsAtRange(Range(range.location - text_.location, range.length));
}

Range JXAggregateTextStorage::rangeOfComment(const JXCommentRef& comment) const
{
    // Spares the walk through the whole text for a comment the last rebuild did not collect.
    if (!comment || !m_comments.contains(comment))
        return Range::notFound();
    qsizetype index = 0;
    while (index < length()) {
        Range run;
        // Goes from attribute run to attribute run instead of character by character, each search
        // limited to the rest of the text.
        const QVariant value = attribute(JXCommentAttributeName, index, &run, Range(index, length() - index));
        // Compares the object itself, so another comment with the same words does not match. The
        // first run carrying it is the answer.
        if (platform::identityObject<JXComment>(value) == comment)
            return run;
        index = run.max();
    }
    return Range::notFound();
}

// --- The text view test

bool JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(const platform::TextView& textView)
{
    if (!textView.isRichText())
        return false;
    const auto* aggregate = dynamic_cast<const JXAggregateTextStorage*>(textView.textStorage());
    if (!aggregate)
        return true;
    for (const Range& range : textView.selectedRanges()) {
        JXAggregateTextElement element = JXAggregateTextElement::None;
        aggregate->indexOfComponentContainingRange_effectiveElement(range, &element);
        if (element != JXAggregateTextElement::Text)
            return false;
    }
    return true;
}
