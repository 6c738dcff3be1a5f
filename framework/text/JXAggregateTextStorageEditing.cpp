// Editing a joined text: edits made in it go to the component or title they lie in, edits of a
// component's own storage come back into it, and edits that would break its structure are undone from the
// components.

#include "JXAggregateTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"

#include <QDebug>
#include <QScopedValueRollback>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace aggregatetextediting {

// Cancelling a pending call needs the same action name and key that scheduled it, so both calls in
// scheduleTitleNotification use this constant.
const QString TitleNotificationAction = QStringLiteral("postTitleDidChangeNotificationAfterDelayForComponentIndexNum");

// Works on its own copy, so the caller's attributes keep their markers. The markers belong to the
// joined text and must be gone before attributes are handed to a component's storage.
Attributes withoutMarkers(Attributes attributes)
{
    attributes.remove(JXAggregatedTitleAttributeName);
    attributes.remove(JXAggregatedSeparatorAttributeName);
    return attributes;
}

bool isMarker(const QString& name)
{
    return name == JXAggregatedTitleAttributeName || name == JXAggregatedSeparatorAttributeName;
}

// A comment's anchor carries its link and tool tip too.
Attributes withCommentLink(Attributes attributes)
{
    // A value that is absent or not a comment leaves the attributes as they are.
    if (const JXCommentRef comment = platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName))) {
        attributes.insert(platform::LinkAttributeName, comment->linkURL());
        attributes.insert(platform::ToolTipAttributeName, comment->tooltipString());
    }
    return attributes;
}

QVariant titleNotificationKey(const platform::TextStorage* storage)
{
    // The address serves only as a number to compare and is never turned back into a pointer, so a
    // key may outlive its storage.
    return QVariant::fromValue(quintptr(storage));
}

} // namespace aggregatetextediting

using namespace aggregatetextediting;

// --- What may be edited

bool JXAggregateTextStorage::rangeIsEditable_replacementString(Range range, const std::optional<QString>& string) const
{
    const Lookup lookup = lookUp(range);
    // No string means that only attributes are to change. Titles refuse that while they are shown,
    // because setAttributes and its siblings hold them to their own attributes.
    if (!string)
        return !(m_showsTitles && lookup.element == JXAggregateTextElement::Title);
    // For characters a title is allowed as well, since replaceCharactersKeepingStructure turns
    // such an edit into a new component title. A range that lookUp can't assign to a component and
    // an element is refused.
    return lookup.index != Range::NotFound && lookup.element != JXAggregateTextElement::None;
}

// Applies the rule of the single-range method to each range, and one refusal refuses them all.
// Only the presence of the strings counts, not their contents or number, and an empty list of
// ranges is editable.
bool JXAggregateTextStorage::rangesAreEditable_replacementStrings(
    const QList<Range>& ranges, const std::optional<QStringList>& strings) const
{
    for (const Range& range : ranges) {
        const Lookup lookup = lookUp(range);
        if (strings) {
            if (lookup.index == Range::NotFound || lookup.element == JXAggregateTextElement::None)
                return false;
        } else if (m_showsTitles && lookup.element == JXAggregateTextElement::Title) {
            return false;
        }
    }
    return true;
}

// --- Characters

void JXAggregateTextStorage::replaceCharacters(Range range, const QString& string)
{
    // The result can be dropped here: a plain string brings no attribute runs that would have to
    // be placed afterwards.
    replaceCharactersKeepingStructure(range, string);
}

// Replaces the characters first, through replaceCharactersKeepingStructure, and then lays the
// replacement's attributes over them run by run through setAttributes, so that both parts reach
// the component concerned. Changes that the class makes itself, or copies in from a component, go
// straight to the platform's storage and are not forwarded.
void JXAggregateTextStorage::replaceCharacters(Range range, const AttributedString& attributedString)
{
    checkRange(range);
    if (m_rebuildingTitles || m_updatingSeparator || m_fixingAttributes || m_changeInstigatedByComponent) {
        beginEditing();
        platform::TextStorage::replaceCharacters(range, attributedString);
        // The tables must match the new text before endEditing, because the attribute repairs find
        // titles, texts and separators through them.
        if (m_changeInstigatedByComponent)
            updateRanges();
        endEditing();
        if (m_changeInstigatedByComponent && range.length != attributedString.length())
            postStatistics();
        return;
    }
    const AttributedString replacement = attributedString;
    // Whether a range inside one item's text holds exactly these attributes, here and in the item's text.
    const auto alreadyHasAttributes = [this](const Attributes& attributes, Range target) {
        // Runs with a marker go through setAttributes, which decides whether the marker may stay.
        if (target.length == 0 || attributes.contains(JXAggregatedTitleAttributeName)
            || attributes.contains(JXAggregatedSeparatorAttributeName))
            return false;
        const Lookup lookup = lookUp(target);
        if (lookup.element != JXAggregateTextElement::Text)
            return false;
        // What setAttributes would leave: the attributes with the comment's link here, as they are in the item.
        Range joined;
        if (attributesAtIndex(target.location, &joined) != withCommentLink(attributes) || joined.max() < target.max())
            return false;
        const platform::TextStorage& storage = *m_components[lookup.index].text;
        const qsizetype local = target.location - m_ranges.textRange(lookup.index).location;
        // The item's storage may be shorter than the joined text suggests. The bounds are checked
        // before its attributes are read, and a misfit counts as not having them.
        if (local < 0 || local + target.length > storage.length())
            return false;
        Range own;
        // The run found must reach the end of the target in the item too, otherwise a later part
        // with other attributes would go unnoticed.
        return storage.attributesAtIndex(local, &own) == attributes && own.max() >= local + target.length;
    };
    const bool sameCharacters = replacement.length() == range.length && replacement.string() == substring(range);
    beginEditing();
    // The same characters again (the undo of an attribute change) only change attributes.
    if (sameCharacters || replaceCharactersKeepingStructure(range, replacement.string())) {
        // Run positions count from the start of the replacement. Put in at 10, a run of two
        // characters followed by one of a single character gives the targets (10, 2) and (12, 1).
        // This holds only if the string went in as given, which is why a false result above skips
        // the loop.
        for (qsizetype run = 0; run < replacement.runCount(); ++run) {
            const Range runRange = replacement.runRange(run);
            const Range target(range.location + runRange.location, runRange.length);
            // Typed characters mostly have their attributes already, from the characters before them: setting
            // them again would only report one more attribute edit here and one in the item's own text.
            if (!sameCharacters && alreadyHasAttributes(replacement.runAttributes(run), target))
                continue;
            setAttributes(replacement.runAttributes(run), target);
        }
    }
    endEditing();
}

// Sorts an edit by where it lies. In a text it is repeated in the component's storage, in a title
// it becomes the component's new title, and anywhere else it is overwritten from the components.
// Returns false only in that last case, when the string is not in the text as the caller gave it.
bool JXAggregateTextStorage::replaceCharactersKeepingStructure(Range range, const QString& string)
{
    checkRange(range);
    if (m_rebuildingTitles || m_updatingSeparator || m_fixingAttributes) {
        platform::TextStorage::replaceCharacters(range, string);
        return true;
    }
    // The component already holds this change, so only the joined text and its tables have to
    // follow.
    if (m_changeInstigatedByComponent) {
        beginEditing();
        platform::TextStorage::replaceCharacters(range, string);
        updateRanges();
        endEditing();
        postStatistics();
        return true;
    }
    // The component and element as the tables stand before the edit.
    const Lookup lookup = lookUp(range);
    // Negative when the text shrinks: five characters replaced by three give -2.
    const qsizetype change = string.size() - range.length;

    if (lookup.element == JXAggregateTextElement::Text) {
        const qsizetype index = lookup.index;
        const std::shared_ptr<platform::TextStorage> storage = m_components[index].text;
        const Range textBefore = m_ranges.textRange(index);
        const qsizetype local = range.location - textBefore.location;
        // Length and word count must be read before the storage is edited, as the differences are
        // taken from them below. A storage that doesn't count words contributes 0.
        const bool wasEmpty = storage->length() == 0;
        const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(storage.get());
        const qint64 wordsBefore = counting ? counting->wordCount() : 0;
        beginEditing();
        platform::TextStorage::replaceCharacters(range, string);
        {
            // While this is set, componentTextDidChange returns at once. Without it, the storage's
            // report of this edit would put the same characters into the joined text a second
            // time.
            const QScopedValueRollback<bool> forwarding(m_changeInstigatedBySelf, true);
            storage->beginEditing();
            storage->replaceCharacters(Range(local, range.length), string);
            if (wasEmpty && !string.isEmpty()) {
                // The first characters of an empty document take what they have here, less the markers.
                const Attributes here = withoutMarkers(attributesAtIndex(range.location));
                if (here != storage->attributesAtIndex(local))
                    storage->setAttributes(here, Range(local, string.size()));
            }
            storage->endEditing();
        }
        // Only this component's text changed: move the tables by the edit rather than rebuild them.
        if (storage->length() - textBefore.length == change)
            shiftRangesAfterTextEditInComponent(index, change, counting ? counting->wordCount() - wordsBefore : 0);
        else
            updateRanges();
        endEditing();
        postStatistics();
        // Reported only when the document turns from empty to filled or back; typing within a
        // filled document leaves its separators alone.
        if (wasEmpty != (storage->length() == 0))
            postSeparatorNotificationForComponentAtIndex(index);
        return true;
    }

    if (lookup.element == JXAggregateTextElement::Title) {
        const qsizetype index = lookup.index;
        const Range title = m_ranges.titleRange(index);
        // The new title comes from the component's title and the edit, never from the joined text.
        QString newTitle = m_components[index].title;
        // The position is taken relative to the title. With "Chapter" at 40, inserting " 2" at 47
        // replaces nothing at offset 7 and gives "Chapter 2".
        newTitle.replace(range.location - title.location, range.length, string);
        m_editedTitleIndex = index;
        beginEditing();
        platform::TextStorage::replaceCharacters(range, string);
        // The copy shares the text storage with the old entry, so replaceComponent sees the same
        // text and leaves the component indexes as they are.
        JXTextComponent retitled = m_components[index];
        retitled.title = newTitle;
        replaceComponent(index, retitled);
        if (!m_inTitleChange)
            scheduleTitleNotification(index);
        // Runs after replaceComponent, so that the tables are computed with the new title's
        // length.
        updateRanges();
        endEditing();
        postStatistics();
        m_editedTitleIndex = -1;
        if ((title.length == 0) != newTitle.isEmpty())
            postSeparatorNotificationForComponentAtIndex(index);
        return true;
    }

    // Anything else would leave the joined text out of step with its documents.
    if (m_components.isEmpty() || (string.size() == range.length && string == substring(range))) {
        // Without components there is nothing to fall out of step with, and putting the same
        // characters back alters neither lengths nor structure.
        platform::TextStorage::replaceCharacters(range, string);
        return true;
    }
    // Both indexes come from the tables as they were before the edit, so they are looked up before
    // the characters change. The last character touched decides the end: a range (10, 5) ends with
    // position 14, and a component starting at 15 stays out.
    const qsizetype first = indexOfComponentAtPosition(range.location);
    const qsizetype last = range.length > 0 ? indexOfComponentAtPosition(range.max() - 1) : first;
    qWarning("JXAggregateTextStorage: an edit across titles, separators or documents was taken back from the "
             "documents");
    // The edit goes in and is then overwritten within one editing pair. The components never saw
    // it, so the rebuilt stretch has the lengths the tables already hold and they need no update.
    beginEditing();
    platform::TextStorage::replaceCharacters(range, string);
    if (first != Range::NotFound && last != Range::NotFound)
        resynchroniseComponents(first, last, change);
    endEditing();
    platform::NotificationCenter::defaultCenter().post(JXAggregateTextStorageDidInvalidateUndoStackNotification, this);
    return false;
}

// Writes components first to last anew from their own titles and texts. The tables must still
// describe the joined text before the edit, while the text itself already contains it.
void JXAggregateTextStorage::resynchroniseComponents(qsizetype first, qsizetype last, qsizetype changeInLength)
{
    const qsizetype start = m_ranges.componentRange(first).location;
    // The end is moved by the edit. If the components covered 10 to 40 and the edit removed 5
    // characters, the stretch to replace is (10, 25).
    const Range stretch(start, m_ranges.componentRange(last).max() + changeInLength - start);
    platform::MutableAttributedString rebuilt;
    for (qsizetype index = first; index <= last; ++index)
        appendComponent(index, rebuilt);
    // The platform's method is called directly, since the class's own would take this for another
    // edit to sort and forward.
    platform::TextStorage::replaceCharacters(stretch, rebuilt);
}

void JXAggregateTextStorage::replaceComponent(qsizetype index, const JXTextComponent& component)
{
    // Storages are compared by identity, not by content. A mere change of title needs no new
    // indexes.
    const bool sameText = m_components[index].text == component.text;
    m_components[index] = component;
    if (!sameText)
        rebuildComponentIndexes();
}

// --- Attributes

void JXAggregateTextStorage::forwardAttributeChange(
    const std::function<void(platform::TextStorage&, Range)>& change, Range range, const Lookup& lookup)
{
    // Keeps componentTextDidChange from copying the attribute change back into the joined text.
    const QScopedValueRollback<bool> forwarding(m_changeInstigatedBySelf, true);
    if (lookup.element == JXAggregateTextElement::Text) {
        platform::TextStorage& storage = *m_components[lookup.index].text;
        const qsizetype local = range.location - m_ranges.textRange(lookup.index).location;
        // Cut to what the storage really holds, so a range reaching past its end is shortened and
        // an empty rest is not sent.
        const qsizetype length = std::min(range.length, storage.length() - local);
        if (length > 0)
            change(storage, Range(local, length));
        return;
    }
    // A range over several elements is split, and each component gets its part in its own
    // positions. With texts at (0, 10) and (15, 10), the range (8, 10) becomes (8, 2) in the first
    // and (0, 3) in the second. Titles and separators between them are passed over.
    for (qsizetype index = firstComponentWithTextEndingAfter(range.location);
         index < m_ranges.count() && m_ranges.textRange(index).location < range.max(); ++index) {
        const Range text = m_ranges.textRange(index);
        const Range part = intersectionRange(range, text);
        if (part.length > 0)
            change(*m_components[index].text, Range(part.location - text.location, part.length));
    }
}

void JXAggregateTextStorage::setAttributes(const Attributes& attributes, Range range)
{
    // Repairs concern the joined text alone and must not reach the documents.
    if (m_fixingAttributes) {
        platform::TextStorage::setAttributes(attributes, range);
        return;
    }
    Attributes applied = attributes;
    // Kept separately because the marker may be removed from the applied attributes next, while
    // the test before forwarding still has to know that it was there.
    const bool carriesSeparatorMarker = attributes.contains(JXAggregatedSeparatorAttributeName);
    if (carriesSeparatorMarker && !m_updatingSeparator)
        applied.remove(JXAggregatedSeparatorAttributeName);
    // Only a placeholder while titles are rebuilt: nothing is forwarded then, so its missing index
    // is never used.
    Lookup lookup {Range::NotFound, JXAggregateTextElement::Title};
    if (!m_rebuildingTitles) {
        lookup = lookUp(range);
        // A title always keeps its title attributes.
        if (lookup.element == JXAggregateTextElement::Title && !m_fixingFontAttributes)
            applied = titleAttributesForComponentAtIndex(lookup.index);
    }
    beginEditing();
    // Link and tool tip are added to the joined text only. What is forwarded comes from the
    // attributes without them, so the document stores just the comment.
    platform::TextStorage::setAttributes(withCommentLink(applied), range);
    if (!m_rebuildingTitles && !m_updatingSeparator && !m_changeInstigatedByComponent && !carriesSeparatorMarker) {
        // A document's own text never carries the markers of titles and separators.
        const Attributes forwarded = withoutMarkers(applied);
        forwardAttributeChange(
            [&](platform::TextStorage& storage, Range local) { storage.setAttributes(forwarded, local); }, range,
            lookup);
    }
    endEditing();
}

void JXAggregateTextStorage::addAttribute(const QString& name, const QVariant& value, Range range)
{
    if (m_fixingAttributes) {
        platform::TextStorage::addAttribute(name, value, range);
        return;
    }
    // The marker is dropped before editing begins, so no edit is reported for it.
    if (name == JXAggregatedSeparatorAttributeName && !m_updatingSeparator)
        return;
    Lookup lookup {Range::NotFound, JXAggregateTextElement::Title};
    if (!m_rebuildingTitles) {
        lookup = lookUp(range);
        // A title takes an attribute only if it equals its default value; anything else is ignored
        // without an error.
        if (lookup.element == JXAggregateTextElement::Title && !m_fixingFontAttributes
            && !platform::attributeValuesEqual(m_defaultTitleAttributes.value(name), value))
            return;
    }
    beginEditing();
    if (name == JXCommentAttributeName) {
        if (const JXCommentRef comment = platform::identityObject<JXComment>(value)) {
            platform::TextStorage::addAttribute(platform::LinkAttributeName, comment->linkURL(), range);
            platform::TextStorage::addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), range);
        }
    }
    platform::TextStorage::addAttribute(name, value, range);
    if (!m_rebuildingTitles && !m_updatingSeparator && !m_changeInstigatedByComponent && !isMarker(name)) {
        // For a comment, only the comment itself goes to the document, not the link and tool tip
        // set above.
        forwardAttributeChange(
            [&](platform::TextStorage& storage, Range local) { storage.addAttribute(name, value, local); }, range,
            lookup);
    }
    endEditing();
}

void JXAggregateTextStorage::addAttributes(const Attributes& attributes, Range range)
{
    if (m_fixingAttributes) {
        platform::TextStorage::addAttributes(attributes, range);
        return;
    }
    Attributes added = attributes;
    if (!m_updatingSeparator)
        added.remove(JXAggregatedSeparatorAttributeName);
    Lookup lookup {Range::NotFound, JXAggregateTextElement::Title};
    if (!m_rebuildingTitles) {
        lookup = lookUp(range);
        if (lookup.element == JXAggregateTextElement::Title && !m_fixingFontAttributes) {
            // Only the title's own values may be set on a title.
            for (const QString& name : attributes.keys()) {
                // Names are read from the caller's attributes while entries leave the copy, so the
                // loop isn't disturbed. A name without a default value compares unequal to a real
                // value and is removed.
                if (!platform::attributeValuesEqual(m_defaultTitleAttributes.value(name), added.value(name)))
                    added.remove(name);
            }
        }
    }
    // Leaves before editing begins, so a fully refused change causes no empty edit.
    if (added.isEmpty())
        return;
    beginEditing();
    platform::TextStorage::addAttributes(withCommentLink(added), range);
    if (!m_rebuildingTitles && !m_updatingSeparator && !m_changeInstigatedByComponent) {
        const Attributes forwarded = withoutMarkers(added);
        if (!forwarded.isEmpty()) {
            forwardAttributeChange(
                [&](platform::TextStorage& storage, Range local) { storage.addAttributes(forwarded, local); }, range,
                lookup);
        }
    }
    endEditing();
}

void JXAggregateTextStorage::removeAttribute(const QString& name, Range range)
{
    if (m_fixingAttributes) {
        platform::TextStorage::removeAttribute(name, range);
        return;
    }
    Lookup lookup {Range::NotFound, JXAggregateTextElement::Title};
    if (!m_rebuildingTitles) {
        lookup = lookUp(range);
        // Nothing may be removed from a title, whatever the name.
        if (lookup.element == JXAggregateTextElement::Title && !m_fixingFontAttributes)
            return;
    }
    beginEditing();
    // addAttribute sets these two beside the comment, so they have to go with it. The document is
    // told only of the comment.
    if (name == JXCommentAttributeName) {
        platform::TextStorage::removeAttribute(platform::LinkAttributeName, range);
        platform::TextStorage::removeAttribute(platform::ToolTipAttributeName, range);
    }
    platform::TextStorage::removeAttribute(name, range);
    if (!m_rebuildingTitles && !m_updatingSeparator && !m_changeInstigatedByComponent && !isMarker(name)) {
        forwardAttributeChange(
            [&](platform::TextStorage& storage, Range local) { storage.removeAttribute(name, local); }, range, lookup);
    }
    endEditing();
}

// --- Changes of a component's own storage

void JXAggregateTextStorage::componentTextDidChange(const platform::Notification& notification)
{
    // The change came from the joined text, which already contains it.
    if (m_changeInstigatedBySelf)
        return;
    const auto* storage = static_cast<const platform::TextStorage*>(notification.object);
    const qsizetype index = indexOfComponentContainingTextStorage(storage);
    // The tables may not cover the component list at this moment, so the index is checked against
    // them too.
    if (index == Range::NotFound || index >= m_ranges.count())
        return;
    // The edited range is given in positions after the change, so the old length in the joined
    // text is its length less the growth. With the text at 20, inserting three characters at 5
    // reports (5, 3) and +3, which replaces (25, 0); deleting four there reports (5, 0) and -4,
    // which replaces (25, 4).
    const Range edited = clampRange(storage->editedRange(), storage->length());
    const qsizetype change = storage->changeInLength();
    const bool charactersChanged = storage->editedMask().testFlag(platform::EditAction::EditedCharacters);
    const Range text = m_ranges.textRange(index);
    const Range joined(text.location + edited.location, edited.length - change);
    const bool wasEmpty = text.length == 0;
    const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(storage);
    const qint64 changeInWords = counting && size_t(index) < m_componentWordCounts.size()
        ? counting->wordCount() - m_componentWordCounts[size_t(index)]
        : 0;
    {
        const QScopedValueRollback<bool> copying(m_changeInstigatedByComponent, true);
        beginEditing();
        // Characters and attributes are copied together, so a change of attributes alone takes the
        // same path with a growth of 0.
        platform::TextStorage::replaceCharacters(joined, storage->attributedSubstring(edited));
        // Only this component's text changed: the tables move by the edit, as for typing in the joined text.
        if (storage->length() - text.length == change)
            shiftRangesAfterTextEditInComponent(index, change, changeInWords);
        else
            updateRanges();
        endEditing();
    }
    // A change of attributes alone moves no positions, so recorded undo actions stay usable and
    // the statistics stand.
    if (charactersChanged) {
        postStatistics();
        // Undo actions recorded in the joined text name places this change has moved.
        platform::NotificationCenter::defaultCenter().post(
            JXAggregateTextStorageDidInvalidateUndoStackNotification, this);
    }
    if (wasEmpty != (storage->length() == 0))
        postSeparatorNotificationForComponentAtIndex(index);
}

// --- Notifications

void JXAggregateTextStorage::postStatistics()
{
    platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification, this);
}

void JXAggregateTextStorage::postStructureChange()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(JXAggregateTextStorageDidInvalidateUndoStackNotification, this);
    center.post(JXAggregateTextStorageDidUpdateComponentRangesNotification, this);
}

void JXAggregateTextStorage::postSeparatorNotificationForComponentAtIndex(qsizetype index)
{
    const QList<Range> ranges = separatorRangesAroundComponentAtIndex(index);
    if (ranges.isEmpty())
        return;
    platform::NotificationCenter::defaultCenter().post(JXAggregateTextStorageSeparatorRangesNeedDisplayNotification,
        this, {{JXAggregateTextStorageRangesKey, QVariant::fromValue(ranges)}});
}

// Delays the report of a changed title and lets each further edit of the same title replace the
// waiting one. Several keystrokes in quick succession thus lead to one notification after the
// last.
void JXAggregateTextStorage::scheduleTitleNotification(qsizetype index)
{
    // Keyed by the component's storage, so that the notification names the component's index when it is
    // posted, whatever the owner did to the list in the meantime.
    const JXTextComponent& component = m_components[index];
    const QVariant key = titleNotificationKey(component.text.get());
    platform::cancelPreviousPerformRequests(this, TitleNotificationAction, key);
    // A weak reference keeps the waiting call from holding the document's storage alive.
    // Identifier and title are copied, because the component may be gone by the time the call
    // runs.
    const std::weak_ptr<platform::TextStorage> storage = component.text;
    const QString identifier = component.identifier;
    const QString title = component.title;
    platform::performAfterDelay(this, TitleNotificationAction, key, 0.1, [this, storage, identifier, title] {
        const std::shared_ptr<platform::TextStorage> text = storage.lock();
        const qsizetype index = text ? indexOfComponentContainingTextStorage(text.get()) : Range::NotFound;
        if (index != Range::NotFound) {
            postTitleDidChangeNotificationAfterDelayForComponentIndexNum(index);
        } else if (!identifier.isEmpty()) {
            // The component left the joined text: its identifier still names the document.
            platform::NotificationCenter::defaultCenter().post(
                JXAggregateTextStorageComponentTitleDidChangeNotification, this,
                {{JXAggregateTextStorageNewTitleKey, title},
                    {JXAggregateTextStorageComponentIndexKey, qint64(Range::NotFound)},
                    {JXAggregateTextStorageComponentIdentifierKey, identifier}});
        }
    });
}

void JXAggregateTextStorage::postTitleDidChangeNotificationAfterDelayForComponentIndexNum(qsizetype index)
{
    // The list may have changed since the index was taken, so one that no longer fits is ignored.
    if (index < 0 || index >= m_components.size())
        return;
    // Saved and put back afterwards, so that a title edit already under way keeps its own index.
    const qsizetype previous = m_editedTitleIndex;
    // An observer that sets this title again changes nothing (the in-place edit already did).
    m_editedTitleIndex = index;
    const JXTextComponent& component = m_components[index];
    platform::NotificationCenter::defaultCenter().post(JXAggregateTextStorageComponentTitleDidChangeNotification, this,
        {{JXAggregateTextStorageNewTitleKey, component.title}, {JXAggregateTextStorageComponentIndexKey, qint64(index)},
            {JXAggregateTextStorageComponentIdentifierKey, component.identifier}});
    m_editedTitleIndex = previous;
}
