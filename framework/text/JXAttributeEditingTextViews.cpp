/*
 * Implements two sample text views whose attributes can be changed while their characters are
 * protected. Both override shouldChangeTextInRanges to refuse replacement strings; the first lets
 * them pass during its own setString. JXAttributesChangingTextView gives its whole text one set of
 * attributes. JXFormattingChangingTextView takes the format of changed text and spreads it to all
 * runs with the same tag value, then tells its delegate. Flags shared by all instances separate
 * the views' own calls from the user's, so they must be set around the calls concerned.
 */
#include "JXAttributeEditingTextViews.h"

#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QMap>
#include <QPainter>

using platform::Attributes;
using platform::Range;

namespace jxattributeviews {

// Main thread only: the views' own text replacement and selection, and typing-attribute changes the views
// make themselves, pass while these are set.
bool isSettingString = false;
bool isChangingSelection = false;
// Set at the end of didChangeText and cleared at the end of setTypingAttributes in the formatting
// view, so the next typing-attribute change after an edit is not written into the text again.
bool typingAttributeChangeCausedByEdit = false;

QList<platform::CommandId> writingDirectionActions()
{
    return {jxcommand::makeBaseWritingDirectionNatural, jxcommand::makeBaseWritingDirectionLeftToRight,
        jxcommand::makeBaseWritingDirectionRightToLeft, jxcommand::makeTextWritingDirectionNatural,
        jxcommand::makeTextWritingDirectionLeftToRight, jxcommand::makeTextWritingDirectionRightToLeft};
}

// Sets a flag for the length of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    // Puts back the former value instead of false, so a nested scope does not end the outer one
    // early.
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace jxattributeviews

namespace avx = jxattributeviews;

// --- JXAttributesChangingTextView

JXAttributesChangingTextView::JXAttributesChangingTextView(QWidget* parent)
    : JXBaseTextView(parent)
{
}

JXAttributesChangingTextView::~JXAttributesChangingTextView() = default;

void JXAttributesChangingTextView::setString(const QString& string)
{
    // Without the flag this class's overrides would refuse the new string and ignore the selection
    // set below.
    avx::FlagScope setting(avx::isSettingString);
    platform::TextView::setString(string);
    // Selects the whole text, and must stay inside the flag's scope. User selections are ignored
    // afterwards, so commands on the selection keep applying to the whole sample.
    setSelectedRange(Range(0, string.size()));
}

void JXAttributesChangingTextView::setAttributes(const Attributes& attributes)
{
    platform::TextStorage* storage = textStorage();
    if (storage && storage->length() > 0) {
        const Range whole(0, storage->length());
        // No replacement strings means a change of attributes alone, which the override hands on
        // to the base class. A refusal leaves the typing attributes unchanged too.
        if (!shouldChangeTextInRanges({whole}, std::nullopt))
            return;
        storage->setAttributes(attributes, whole);
        didChangeText();
    }
    // For an empty text this is the only place the attributes are kept, and attributes() reads
    // them from here.
    setTypingAttributes(attributes);
}

Attributes JXAttributesChangingTextView::attributes() const
{
    const platform::TextStorage* storage = textStorage();
    // The first character stands for the whole text, as setAttributes formats it uniformly.
    const Attributes source = storage && storage->length() > 0 ? storage->attributesAtIndex(0) : typingAttributes();
    return JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributesWithAllowedCustomAttributes(
        source, m_allowedCustomAttributes);
}

bool JXAttributesChangingTextView::shouldChangeTextInRanges(
    const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    if (replacementStrings && !avx::isSettingString)
        return false;
    return JXBaseTextView::shouldChangeTextInRanges(affectedRanges, replacementStrings);
}

void JXAttributesChangingTextView::setSelectedRanges(
    const QList<Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting)
{
    // Selection changes from outside setString are dropped without notice.
    if (avx::isSettingString)
        JXBaseTextView::setSelectedRanges(ranges, affinity, stillSelecting);
}

QColor JXAttributesChangingTextView::selectionBackgroundColor() const
{
    // The standing selection of the whole text would otherwise be painted over the sample.
    return Qt::transparent;
}

void JXAttributesChangingTextView::drawViewBackgroundInRect(QPainter& painter, QRectF rect)
{
    if (backgroundColor().isValid())
        painter.fillRect(rect, backgroundColor());
}

void JXAttributesChangingTextView::didChangeText()
{
    JXBaseTextView::didChangeText();
    // Keeps the typing attributes equal to the filtered attributes of the first character after
    // each change to a text that is not empty.
    if (textStorage() && textStorage()->length() > 0)
        setTypingAttributes(attributes());
}

bool JXAttributesChangingTextView::validateUserInterfaceItem(
    const platform::CommandId& action, platform::MenuItemState& item)
{
    if (action == jxcommand::toggleRuler)
        return false;
    // Writing direction commands are disabled on request; other actions are left to the base
    // class.
    if (m_disablesWritingDirectionActions && avx::writingDirectionActions().contains(action))
        return false;
    return JXBaseTextView::validateUserInterfaceItem(action, item);
}

// Leaves the data empty, so the sample's text does not reach the pasteboard.
void JXAttributesChangingTextView::writeSelectionToPasteboard(QMimeData&) { }

bool JXAttributesChangingTextView::readSelectionFromPasteboard(const QMimeData&, bool)
{
    return false;
}

void JXAttributesChangingTextView::rulerViewDidMoveMarker(
    platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    JXBaseTextView::rulerViewDidMoveMarker(ruler, marker);
    // Brings the keyboard focus back to the view after work on the ruler.
    setFocus();
}

void JXAttributesChangingTextView::rulerViewDidRemoveMarker(
    platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    JXBaseTextView::rulerViewDidRemoveMarker(ruler, marker);
    setFocus();
}

void JXAttributesChangingTextView::rulerViewDidAddMarker(
    platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    JXBaseTextView::rulerViewDidAddMarker(ruler, marker);
    setFocus();
}

// --- JXFormattingChangingTextView

JXFormattingChangingTextView::JXFormattingChangingTextView(QWidget* parent)
    : JXBaseTextView(parent)
{
}

JXFormattingChangingTextView::~JXFormattingChangingTextView() = default;

// Changes the typing attributes alone: the flag stops setTypingAttributes from writing them into
// the storage.
void JXFormattingChangingTextView::setTypingAttributesChangingSelection(const Attributes& attributes)
{
    avx::FlagScope changing(avx::isChangingSelection);
    setTypingAttributes(attributes);
}

void JXFormattingChangingTextView::setTextForFormatting(const platform::AttributedString& text)
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    std::optional<QList<Range>> kept;
    // Must be compared before the storage is replaced. With the same characters the old ranges
    // still fit the new text; otherwise the caret goes to the start.
    if (text.string() == storage->string())
        kept = selectedRanges();
    storage->setAttributedString(text);
    // Only this sample's undo actions go: the undo manager may serve the whole window.
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions(storage);
    if (kept)
        JXBaseTextView::setSelectedRanges(*kept, selectionAffinity(), false);
    else
        setSelectedRange(Range(0, 0));
    if (!text.isEmpty())
        setTypingAttributesChangingSelection(text.attributesAtIndex(0));
    if (layoutManager() && textContainer())
        layoutManager()->ensureLayoutForTextContainer(*textContainer());
}

void JXFormattingChangingTextView::setSelectedRanges(
    const QList<Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting)
{
    // Typing attributes that change along with the selection are not a formatting command and must
    // not be written into the text.
    avx::FlagScope changing(avx::isChangingSelection);
    JXBaseTextView::setSelectedRanges(ranges, affinity, stillSelecting);
}

bool JXFormattingChangingTextView::shouldChangeTextInRanges(
    const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    // didChangeText gets no ranges, so the ones announced here are kept for it.
    m_changedRanges = affectedRanges;
    if (replacementStrings)
        return false;
    return JXBaseTextView::shouldChangeTextInRanges(affectedRanges, std::nullopt);
}

void JXFormattingChangingTextView::didChangeText()
{
    JXBaseTextView::didChangeText();
    // The exchange empties the member, so a later didChangeText without newly announced ranges
    // does not work on old ones.
    const std::optional<QList<Range>> ranges = std::exchange(m_changedRanges, std::nullopt);
    if (ranges && !m_formattingAttributeName.isEmpty())
        updateTextInRanges(*ranges);
    // Set last, because updateTextInRanges above may end in setTypingAttributes, which clears the
    // flag.
    avx::typingAttributeChangeCausedByEdit = true;
}

// Turns a change of typing attributes into a change of the text, provided it came from neither a
// selection change nor an edit, the text is rich, a tag attribute is set and the attributes really
// differ.
void JXFormattingChangingTextView::setTypingAttributes(const Attributes& attributes)
{
    const Attributes old = typingAttributes();
    JXBaseTextView::setTypingAttributes(attributes);
    platform::TextStorage* storage = textStorage();
    if (isRichText() && storage && !avx::isChangingSelection && !avx::typingAttributeChangeCausedByEdit
        && !m_formattingAttributeName.isEmpty() && !(typingAttributes() == old)) {
        const QList<Range> selected = selectedRanges();
        if (selected.size() == 1 && selected.first().length == 0 && storage->length() > 0) {
            // A caret at the end has no character after it, so the last one is used: in a text of
            // 10 characters, caret 10 reads index 9.
            const qsizetype index = std::min(selected.first().location, storage->length() - 1);
            Range tagged;
            const QVariant value
                = storage->attribute(m_formattingAttributeName, index, &tagged, Range(0, storage->length()));
            // With just a caret the whole run sharing its tag value is formatted. The override
            // also records this run, so didChangeText below spreads the format to other runs with
            // the same tag.
            if (shouldChangeTextInRanges({tagged}, std::nullopt)) {
                storage->beginEditing();
                storage->setAttributes(typingAttributes(), tagged);
                // setAttributes replaces the full set including the tag, so the tag is put back;
                // otherwise the run would lose its link to the other runs of its kind.
                if (value.isValid())
                    storage->addAttribute(m_formattingAttributeName, value, tagged);
                storage->endEditing();
                didChangeText();
            }
        } else {
            // Selected text is not written first; its present format is collected and spread.
            updateTextInRanges(selected);
        }
    }
    avx::typingAttributeChangeCausedByEdit = false;
}

// Prepares a format for spreading: optionally drops the style IDs whose style the attributes no
// longer match, then filters out non-standard attributes that are not allowed.
Attributes JXFormattingChangingTextView::formatForAttributes(Attributes attributes)
{
    if (m_removesNonConformingStyles) {
        if (JXStylesManager* manager = stylesManager()) {
            for (const QString& name : {JXCharacterStyleIDAttributeName, JXParagraphStyleIDAttributeName}) {
                const QString uuid = attributes.value(name).toString();
                if (!uuid.isEmpty() && !manager->attributes_conformToStyleWithID(attributes, uuid))
                    attributes.remove(name);
            }
        }
    }
    return JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributesWithAllowedCustomAttributes(
        attributes, allowedCustomAttributes());
}

// Works in two passes: it first collects one format per tag value from the given ranges, then
// applies each format to every run of the whole text with that value. Collecting first keeps the
// second pass from reading formats it has just written.
void JXFormattingChangingTextView::updateTextInRanges(const QList<Range>& ranges)
{
    platform::TextStorage* storage = textStorage();
    if (!isRichText() || !storage || storage->length() == 0 || ranges.isEmpty() || m_formattingAttributeName.isEmpty())
        return;
    const qsizetype length = storage->length();
    // Tag values compare by their text form (names of element types and the like), in the order first met.
    QList<QVariant> values;
    QMap<QString, Attributes> formats;
    auto record = [&](const QVariant& value, const Attributes& format) {
        const QString key = value.toString();
        if (!formats.contains(key))
            values.append(value);
        // A later run with the same value replaces the format but not the place in the order: runs
        // A bold, B plain, A italic give the values A, B, with A italic.
        formats.insert(key, format);
    };
    for (const Range& range : ranges) {
        if (range.length <= 0)
            continue;
        // Clips the range to the text, so stale or oversized ranges cannot lead to reads past the
        // end.
        const Range limit = platform::intersectionRange(range, Range(0, length));
        qsizetype index = limit.location;
        while (index < limit.max()) {
            Range run;
            const QVariant value = storage->attribute(m_formattingAttributeName, index, &run, limit);
            if (value.isValid())
                record(value, formatForAttributes(storage->attributesAtIndex(index)));
            // Moves at least one character on, so an empty run cannot stall the loop.
            index = std::max(run.max(), index + 1);
        }
    }
    // A lone caret covers no characters; the tag comes from the character at it and the format
    // from the typing attributes.
    if (ranges.size() == 1 && ranges.first().length == 0) {
        const qsizetype index = std::min(ranges.first().location, length - 1);
        const QVariant value = storage->attribute(m_formattingAttributeName, index);
        if (value.isValid())
            record(value, formatForAttributes(typingAttributes()));
    }
    if (formats.isEmpty())
        return;

    storage->beginEditing();
    qsizetype index = 0;
    while (index < length) {
        Range run;
        const QVariant value = storage->attribute(m_formattingAttributeName, index, &run, Range(0, length));
        if (value.isValid() && formats.contains(value.toString())) {
            Attributes format = formats.value(value.toString());
            // The filtering in formatForAttributes may have dropped the tag, and setAttributes
            // replaces the full set, so the tag goes back in first.
            format.insert(m_formattingAttributeName, value);
            storage->setAttributes(format, run);
        }
        index = std::max(run.max(), index + 1);
    }
    storage->endEditing();

    // Runs after endEditing and once per distinct value. A delegate that does not implement this
    // interface makes the cast null and is skipped.
    if (auto* listener = dynamic_cast<JXFormattingChangingTextViewDelegate*>(delegate())) {
        for (const QVariant& value : values)
            listener->textView_didChangeAttributes_forFormatValue(*this, formats.value(value.toString()), value);
    }
    const qsizetype caret = selectedRange().location;
    // Takes the attributes of the character before the caret: caret 5 reads index 4, and caret 0
    // reads index 0. The text is not empty here, so the index exists.
    setTypingAttributesChangingSelection(storage->attributesAtIndex(caret == 0 ? 0 : std::min(caret, length) - 1));
}

void JXFormattingChangingTextView::writeSelectionToPasteboard(QMimeData&) { }

// Reports that nothing was read, so pasted content does not enter the sample.
bool JXFormattingChangingTextView::readSelectionFromPasteboard(const QMimeData&, bool)
{
    return false;
}

void JXFormattingChangingTextView::rulerViewDidMoveMarker(
    platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    JXBaseTextView::rulerViewDidMoveMarker(ruler, marker);
    setFocus();
}

void JXFormattingChangingTextView::rulerViewDidRemoveMarker(
    platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    JXBaseTextView::rulerViewDidRemoveMarker(ruler, marker);
    setFocus();
}

void JXFormattingChangingTextView::rulerViewDidAddMarker(
    platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    JXBaseTextView::rulerViewDidAddMarker(ruler, marker);
    // As after moving or removing a marker, the focus returns once the base class has handled the
    // change.
    setFocus();
}
