// Selecting text by its style, and the manager as the target of the style commands.

#include "JXStylesManager.h"

#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/TextStorage.h"

using platform::Attributes;
using platform::Range;

namespace stylesselecting {

// One stretch of text with a single value of a style attribute. A list of these from styleRunsIn
// leaves no gaps, because stretches without the attribute are reported too, so a character's run
// can be found by walking the list in order.
struct StyleRun {
    Range range;
    QString value; // empty: no style
};

// The longest runs of the attribute's values over the whole text.
QList<StyleRun> styleRunsIn(const platform::AttributedString& text, const QString& name)
{
    QList<StyleRun> runs;
    // An invalid value turns into an empty string here, unlike in a search for one known ID, where
    // such stretches are dropped. Looking for the empty ID therefore finds the text that has no
    // style of that kind.
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        runs.append({run, value.toString()});
    });
    return runs;
}

// The character the commands look at: the selection's start, or the last character at the text's end.
qsizetype currentCharacterIndex(const JXBaseTextView& view, qsizetype length)
{
    const qsizetype start = view.selectedRange().location;
    // With 10 characters and the caret at 10 the result is 9. For an empty text it would be -1, so
    // callers go through textOrBeep first, which turns empty texts away.
    return start >= length ? length - 1 : start;
}

// The text view's storage when there is text; a beep otherwise.
platform::TextStorage* textOrBeep(JXBaseTextView* view)
{
    platform::TextStorage* storage = view ? view->textStorage() : nullptr;
    // A missing view, a view without storage and an empty text all end here. Callers that get null
    // just return, since the user has already heard the beep.
    if (!storage || storage->length() == 0) {
        platform::beep();
        return nullptr;
    }
    return storage;
}

// The list must not be empty when scroll is true, because its first range is read to bring it into
// view. With several ranges only that first one is scrolled to.
void selectRanges(JXBaseTextView& view, const QList<Range>& ranges, bool scroll = true)
{
    view.setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    if (scroll)
        view.scrollRangeToVisible(ranges.first());
}

// Gates the commands that apply or redefine styles: plain text fails, and so does rich text whose
// paragraph formatting is switched off.
bool usesRuler(const JXBaseTextView& view)
{
    return view.isRichText() && !view.disablesParagraphFormatting();
}

} // namespace stylesselecting

using namespace stylesselecting;

// Reads the first selected character, or the typing attributes when there is only a caret or
// nothing to read at the selection. Unlike currentCharacterIndex it does not step back to the last
// character, so at the end of the text it reports what newly typed text would get.
Attributes JXStylesManager::currentTextAttributes() const
{
    JXBaseTextView* view = firstTextView();
    if (!view)
        return {};
    const Range selection = view->selectedRange();
    const platform::TextStorage* storage = view->textStorage();
    if (selection.length == 0 || !storage || selection.location >= storage->length())
        return view->typingAttributes();
    return storage->attributesAtIndex(selection.location);
}

// Widens in two steps. With a character style on 5 to 8 inside a paragraph style on 0 to 40, the
// first call selects 5 to 8; the second finds exactly that selected and goes on to 0 to 40.
void JXStylesManager::selectCurrentStyleRangeInTextView(JXBaseTextView* textView)
{
    platform::TextStorage* storage = textOrBeep(textView);
    if (!storage)
        return;
    const qsizetype index = currentCharacterIndex(*textView, storage->length());
    const Range all(0, storage->length());
    Range run;
    if (storage->attribute(JXCharacterStyleIDAttributeName, index).isValid()) {
        storage->attribute(JXCharacterStyleIDAttributeName, index, &run, all);
        // Compared with the whole selection, not just its start, so a caret or a partial selection
        // inside the run still selects the character style's run first.
        if (!(run == textView->selectedRange())) {
            selectRanges(*textView, {run});
            return;
        }
    }
    storage->attribute(JXParagraphStyleIDAttributeName, index, &run, all);
    selectRanges(*textView, {run});
}

void JXStylesManager::selectAllTextWithCurrentStyleInTextView(JXBaseTextView* textView)
{
    platform::TextStorage* storage = textOrBeep(textView);
    if (!storage)
        return;
    const Attributes current = storage->attributesAtIndex(currentCharacterIndex(*textView, storage->length()));
    const QString characterID = current.value(JXCharacterStyleIDAttributeName).toString();
    // A character style takes precedence over the paragraph style around it. When the text has
    // neither, the empty ID is passed on and selects the text without a paragraph style.
    if (!characterID.isEmpty())
        selectAllTextWithStyleID_isCharacterStyle_textView(characterID, true, textView);
    else
        selectAllTextWithStyleID_isCharacterStyle_textView(
            current.value(JXParagraphStyleIDAttributeName).toString(), false, textView);
}

void JXStylesManager::selectAllTextWithStyleID_isCharacterStyle_textView(
    const QString& uuid, bool isCharacterStyle, JXBaseTextView* textView)
{
    platform::TextStorage* storage = textOrBeep(textView);
    if (!storage)
        return;
    QList<Range> ranges;
    // Compares IDs only, so text with local changes on top of the style is selected as well. The
    // matching runs may lie apart and become one selection of several ranges.
    for (const StyleRun& run :
        styleRunsIn(*storage, isCharacterStyle ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName)) {
        if (run.value == uuid)
            ranges.append(run.range);
    }
    if (ranges.isEmpty()) {
        platform::beep();
        return;
    }
    selectRanges(*textView, ranges);
}

namespace stylesselecting {

// The next (or previous) run of the current style, wrapping around the text.
void selectNeighbouringRun(JXBaseTextView* textView, bool forward)
{
    platform::TextStorage* storage = textOrBeep(textView);
    if (!storage)
        return;
    const qsizetype index = currentCharacterIndex(*textView, storage->length());
    const Range selection = textView->selectedRange();
    // A selection that covers whole paragraphs exactly asks for the paragraph style first; a caret
    // within a paragraph or a partial selection asks for the character style first.
    const bool wholeParagraph = platform::paragraphRange(storage->string(), selection) == selection;
    QString name = wholeParagraph ? JXParagraphStyleIDAttributeName : JXCharacterStyleIDAttributeName;
    const QString other = wholeParagraph ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName;
    // Falls back to the other kind when the preferred one is absent at this character. If both are
    // absent, the paragraph attribute is used and the search moves between stretches without a
    // paragraph style.
    if (!storage->attribute(name, index).isValid())
        name = storage->attribute(other, index).isValid() ? other : JXParagraphStyleIDAttributeName;

    const QList<StyleRun> runs = styleRunsIn(*storage, name);
    qsizetype current = 0;
    // The end of a run is exclusive: with runs 0 to 4 and 4 to 9, index 4 belongs to the second.
    // The bound on current keeps the walk from passing the last run.
    while (current + 1 < runs.size() && runs.at(current).range.max() <= index)
        ++current;
    const QString value = runs.isEmpty() ? QString() : runs.at(current).value;
    const qsizetype count = runs.size();
    for (qsizetype step = 1; step < count; ++step) {
        // Adding count keeps the backward index from going negative: with 5 runs, current 1 and
        // step 3, it is (1 - 3 + 5) % 5 = 3. Steps stop at count - 1, so the current run is never
        // its own neighbour.
        const qsizetype candidate = forward ? (current + step) % count : (current - step + count) % count;
        if (runs.at(candidate).value == value) {
            selectRanges(*textView, {runs.at(candidate).range});
            return;
        }
    }
    // Reached when no other run has this value. The current run is then selected whole, unless
    // there is none or it is empty; the emptiness test has to come first because at() needs a
    // valid index.
    if (runs.isEmpty() || runs.at(current).range.length == 0) {
        platform::beep();
        return;
    }
    selectRanges(*textView, {runs.at(current).range});
}

} // namespace stylesselecting

void JXStylesManager::selectNextTextWithSameStyleAsCurrentInTextView(JXBaseTextView* textView)
{
    selectNeighbouringRun(textView, true);
}

void JXStylesManager::selectPreviousTextWithSameStyleAsCurrentInTextView(JXBaseTextView* textView)
{
    selectNeighbouringRun(textView, false);
}

// Tries the cheaper meaning first: text that matches its style's definition, or the delegate's
// defaults, is selected by style ID. Otherwise the formatting itself is compared across the whole
// text.
void JXStylesManager::selectSimilarFormattingAsCurrentInTextView(JXBaseTextView* textView)
{
    platform::TextStorage* storage = textOrBeep(textView);
    if (!storage)
        return;
    const Attributes current = storage->attributesAtIndex(currentCharacterIndex(*textView, storage->length()));
    const QString characterID = current.value(JXCharacterStyleIDAttributeName).toString();
    const QString paragraphID = current.value(JXParagraphStyleIDAttributeName).toString();
    if ((!characterID.isEmpty() && attributes_conformToStyleWithID(current, characterID))
        || (!paragraphID.isEmpty() && attributes_conformToStyleWithID(current, paragraphID))) {
        selectAllTextWithCurrentStyleInTextView(textView);
        return;
    }
    if (m_delegate) {
        const std::optional<Attributes> defaults = m_delegate->defaultAttributesForStylesManager_textView(*this, textView);
        // The delegate may return no defaults, in which case the comparison of formatting below
        // decides.
        if (defaults && JXAttributedStringUtilities::attributes_areEqualToAttributes(*defaults, current)) {
            selectAllTextWithCurrentStyleInTextView(textView);
            return;
        }
    }

    // The paragraph's formatting counts when more than half of its visible characters share the current one.
    const QString& string = storage->string();
    const Range paragraph = platform::paragraphRange(string, textView->selectedRange());
    qsizetype sharing = 0;
    storage->enumerateAttributes(paragraph, {}, [&](const Attributes& attributes, Range run, bool&) {
        if (attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(attributes, current, true))
            sharing += JXStringUtilities::lengthWithoutWhitespaceForRange(string, run);
    });
    // The halving is a whole-number division: of 9 visible characters 5 must share the formatting
    // (5 > 4), of 10 it takes 6. A paragraph of whitespace gives 0 > 0, so paragraph formatting is
    // then left out.
    const bool includeParagraphStyle
        = sharing > JXStringUtilities::lengthWithoutWhitespaceForRange(string, paragraph) / 2;

    QList<Range> ranges;
    storage->enumerateAttributes(Range(0, storage->length()), {}, [&](const Attributes& attributes, Range run, bool&) {
        if (!attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(
                attributes, current, includeParagraphStyle))
            return;
        // Runs are also split by attributes that the comparison ignores, so matching neighbours
        // are joined: 0 to 4 and 4 to 7 become 0 to 7.
        if (!ranges.isEmpty() && ranges.last().max() == run.location)
            ranges.last().length += run.length;
        else
            ranges.append(run);
    });
    // Keeps the user's selection when nothing matched, rather than passing on an empty list.
    if (ranges.isEmpty())
        ranges.append(textView->selectedRange());
    selectRanges(*textView, ranges, false);
}

// Handlers look up firstTextView() when they run, not here, so they act on the view that is
// current at that time. They hold a bare pointer to this manager, which must outlive the
// registered commands.
void JXStylesManager::registerCommands()
{
    const auto uuidOf = [](QObject* sender) { return platform::senderRepresentedObject(sender).toString(); };
    commands().add(
        jxcommand::applyStyle, [this, uuidOf](QObject* sender) { applyStyle(uuidOf(sender), sender != nullptr); },
        [this](platform::MenuItemState& item) { return validateApplyStyle(item); });
    commands().add(
        jxcommand::redefineStyleFromSelection,
        [this, uuidOf](QObject* sender) { redefineStyleFromSelection(uuidOf(sender)); },
        [this](platform::MenuItemState&) {
            // The null test must stay in front, since the checks after it dereference the view.
            JXBaseTextView* view = firstTextView();
            return view && view->isRichText() && usesRuler(*view)
                && JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(*view);
        });
    commands().add(
        jxcommand::showStylesPanel, [this] { showStylesPanel(); },
        [](platform::MenuItemState&) { return bool(JXStylesManager::hasStylesPanelPresenter()); });
    commands().add(jxcommand::orderFrontNewStyleFromSelectionSheet, [this] { orderFrontNewStyleFromSelectionSheet(); });
    // Takes the path that asks for confirmation; an ID that names no style does nothing.
    commands().add(jxcommand::deleteStyle, [this, uuidOf](QObject* sender) { deleteStyle(uuidOf(sender)); });
    commands().add(jxcommand::copyStyle, [this] { copyStyleInTextView(firstTextView()); });
    commands().add(jxcommand::pasteStyle, [this] { pasteStyleInTextView(firstTextView()); });
    commands().add(jxcommand::selectCurrentStyleRange, [this] { selectCurrentStyleRangeInTextView(firstTextView()); });
    commands().add(
        jxcommand::selectAllTextWithCurrentStyle, [this] { selectAllTextWithCurrentStyleInTextView(firstTextView()); });
    commands().add(jxcommand::selectNextTextWithSameStyle,
        [this] { selectNextTextWithSameStyleAsCurrentInTextView(firstTextView()); });
    commands().add(jxcommand::selectPreviousTextWithSameStyle,
        [this] { selectPreviousTextWithSameStyleAsCurrentInTextView(firstTextView()); });
    commands().add(
        jxcommand::selectSimilarFormatting, [this] { selectSimilarFormattingAsCurrentInTextView(firstTextView()); });
}

// A style's item is ticked when the current text carries that style (the plain item when it carries none).
bool JXStylesManager::validateApplyStyle(platform::MenuItemState& item)
{
    JXBaseTextView* view = firstTextView();
    // Returns before the item's state is touched, so its tick stays as it was.
    if (!view || !view->isRichText())
        return false;
    const Attributes current = currentTextAttributes();
    const QString paragraphID = current.value(JXParagraphStyleIDAttributeName).toString();
    const QString characterID = current.value(JXCharacterStyleIDAttributeName).toString();
    const QString uuid = item.representedObject.toString();
    bool ticked;
    if (!item.representedObject.isValid() || uuid.isEmpty())
        ticked = paragraphID.isEmpty() && characterID.isEmpty();
    else
        ticked = uuid == paragraphID || uuid == characterID;
    // The tick is set before the ruler check decides the result, so an item that comes back false
    // for lack of paragraph formatting still shows the current style.
    item.state = ticked ? platform::ControlState::On : platform::ControlState::Off;
    return usesRuler(*view);
}
