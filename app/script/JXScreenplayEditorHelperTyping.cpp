// The screenplay helper's typing rules: Tab and Return move between elements, Tab inserts an element's
// connecting string, parentheticals keep their parentheses, capital elements go into capitals as they are
// typed, and a style delimiter makes the rest of its paragraph plain.
#include "app/script/JXScreenplayEditorHelper.h"

#include "app/script/JXScreenplayEditorHelperPrivate.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

using platform::Attributes;
using platform::Range;
using namespace screenplayhelper;

namespace {

// The name under which textDidChange hands the delayed italics call to performAfterDelay.
const QString ItalicizeAction = QStringLiteral("italicizeTypingAttribsAtEndOfRunLoop");
const QString Tab = QStringLiteral("\t");
const QString Newline = QStringLiteral("\n");

// Takes bold and italics off together and leaves underline alone, since that is a separate
// attribute which the callers remove themselves.
QFont plainFont(const QFont& font)
{
    return platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask | platform::ItalicFontMask);
}

} // namespace

// Judges a change before it is made. True lets the text view make it; false means that the change
// was carried out here in another form, or dropped. Work that must wait until the text has changed
// is left in m_elementToChangeTo, m_resetStyleRange, m_recapitalizeRange and
// m_italiciseTypingAttribsAfterTextChange, which textDidChange picks up.
bool JXScreenplayEditorHelper::changeTextAfterFormattingTextInRange_replacementString(
    Range r, const std::optional<QString>& s)
{
    if (m_textMode != 1 || !m_textView || !storage())
        return true;
    // The flag holds for one question: it is cleared as it is read, so the next change is judged
    // by the rules again.
    if (m_ignoreTextReplacement) {
        m_ignoreTextReplacement = false;
        return true;
    }
    JXScreenplayHelperSharedState& shared = JXScreenplayHelperSharedState::shared();
    const bool undoing = isUndoingOrRedoing();
    QString text = storage()->string();
    const qsizetype length = text.size();
    // A range past the end is let through before any rule looks at it, because the lines below
    // index the text at r.location - 1 and r.max().
    if (r.max() > length)
        return true;
    const bool atParagraphStart = r.location == 0 || isLineBreak(text.at(r.location - 1));

    // Shift-Return types a line separator; in a script every line is a paragraph of its own.
    if (s && *s == QString(QChar(QChar::LineSeparator)) && !undoing) {
        m_textView->insertText(Newline);
        return false;
    }
    // This return comes before m_recapitalizeRange is set, so the pasted paragraphs are not marked
    // for capitals either.
    if (s && s->size() > 1 && (s->contains(u'\n') || s->contains(QChar(0x2029))) && atParagraphStart) {
        // A paste of whole paragraphs keeps its own elements.
        m_elementToChangeTo = -1;
        return true;
    }
    // The range is the one the new text will have after the change: five characters put in at 10
    // give (10, 5), whatever length they replace.
    if (s && s->size() > 1 && !undoing)
        m_recapitalizeRange = Range(r.location, s->size());
    // A range left by an earlier change would point at unrelated text by now.
    m_resetStyleRange = Range::notFound();
    const qint64 t = currentElementTag();

    // Typing means one character or a deletion (an empty string). A longer string counts as typing
    // just when a completion waits for its follow-up. An absent string, as in the attribute change
    // of resetStyleOfDelimiterAfterTextChangeIfNecessary, is not typing.
    const bool typingRules = s && (s->size() <= 1 || shared.pendingCompletionFollowUp != 0) && !undoing;
    if (!typingRules) {
        if (s && s->size() > 1) {
            const QString delimiter = settingsForElement(t).styleDelimiter;
            // Longer text that ends in the delimiter still needs the delimiter made plain. With
            // ":" as the delimiter, "ANNA:" put in at 10 gives the range (14, 1), counted in the
            // changed text.
            if (!delimiter.isEmpty() && s->endsWith(delimiter))
                m_resetStyleRange = Range(r.location + s->size() - delimiter.size(), delimiter.size());
        }
        m_elementToChangeTo = -1;
        return true;
    }
    const QString& string = *s;

    // A completion accepted with Return: the completion, then the line break or tab it asks for.
    if (const qint64 followUp = shared.pendingCompletionFollowUp; followUp != 0) {
        // Cleared before the calls below, so that a change they cause does not find the follow-up
        // still waiting and start it again.
        shared.pendingCompletionFollowUp = 0;
        if (m_textView->shouldChangeTextInRange(r, string)) {
            // The capitals wait until the line break or tab is in. The range is emptied for
            // didChangeText and set again before insertText, whose single character does not
            // overwrite it in this method.
            m_recapitalizeRange = Range::notFound();
            storage()->replaceCharacters(r, platform::AttributedString(string, m_textView->typingAttributes()));
            m_textView->setSelectedRange(Range(r.location + string.size(), 0));
            m_textView->didChangeText();
            m_recapitalizeRange = Range(r.location, string.size());
            m_textView->insertText(followUp == 2 ? Tab : Newline);
            scrollSelectionToVisible();
            return false;
        }
    }

    // Return on an empty paragraph opens the element list.
    if (m_showsElementsListOnDoubleReturn && r.length == 0 && string == Newline && atParagraphStart
        && (r.location == length || isLineBreak(text.at(r.location)))) {
        // The flag is up just for the length of the complete() call, which tells a request for the
        // element list from an ordinary completion. The Return itself is not typed.
        shared.elementListRequested = true;
        m_textView->complete();
        shared.elementListRequested = false;
        return false;
    }

    // A copy, so the delegate's answers below hold for this one key press. No answer keeps the
    // string from the settings, while an empty answer replaces it.
    ElementSettings element = settingsForElement(t);
    if (element.isElement && m_delegate) {
        if (element.hasTabAfterTypingString) {
            if (const std::optional<QString> answer
                = m_delegate->screenplayTextHelper_willInsertStringOnTab(*this, element.tabAfterTypingString))
                element.tabAfterTypingString = *answer;
        }
        if (const std::optional<QString> answer
            = m_delegate->screenplayTextHelper_willInsertStringOnTab(*this, element.emptyLineTabString))
            element.emptyLineTabString = *answer;
    }

    // Backspace over the "(" of an empty "()" paragraph takes the paragraph away.
    const Range paragraph = paragraphTextRange(text, r);
    const QString paragraphText = text.mid(paragraph.location, paragraph.length);
    // An empty selection tells Backspace from deleting a selected "(". In "A\n()" the change is
    // (2, 1) and the paragraph (2, 2), so (1, 3) goes, line break included, and "A" remains. The
    // test for r.location > 0 makes sure that there is a break to take.
    if (element.parenthesis && r.location > 0 && string.isEmpty() && m_textView->selectedRange().length == 0
        && text.mid(r.location, r.length) == QStringLiteral("(") && paragraphText == QStringLiteral("()")) {
        const Range paragraphAndBreak(paragraph.location - 1, paragraph.length + 1);
        replaceCharacters(paragraphAndBreak, QString());
        scrollSelectionToVisible();
        return false;
    }

    if (string == Tab)
        return handleTab(r, t, element);

    const bool isReturn = string == Newline;
    bool keepsElement = false;
    if (isReturn) {
        // Return with text on both sides splits the line, and both halves stay the same element.
        // Parentheticals are left out because handleParenthesesOnReturn has to place their closing
        // parenthesis.
        const bool middle = !element.parenthesis && r.location > 0 && r.max() < length
            && !isLineBreak(text.at(r.location - 1)) && !isLineBreak(text.at(r.max()));
        // Return at the start of a paragraph with text pushes that text down, so it must not turn
        // into the next element.
        const bool startOfText = r.location == paragraph.location && paragraph.length > 0;
        // This is how Shift-Return keeps the element even at the end of a line, where a plain
        // Return would move on.
        const bool shift = platform::TextView::currentKeyModifiers() & Qt::ShiftModifier;
        keepsElement = middle || startOfText || shift;
        // The new last line keeps the element too, not the one Return would go to.
        m_keepsElementAfterChange = keepsElement;
    }
    // The next element is noted here and applied by textDidChange, once the new paragraph exists.
    // A value of -1 means that Return has no target for this element.
    if (isReturn && !keepsElement) {
        m_elementToChangeTo = m_elements.nextElementForElementOnReturn(t);
        if (m_elementToChangeTo >= 0 && r.location > 0 && m_delegate
            && m_delegate->screenplayTextHelperTakesNewPhrases(*this)) {
            // The line is finished at this point, so its phrase can be offered for the completion
            // list, while the text before r.location is still unchanged.
            if (const std::optional<QString> phrase
                = phraseForAutoCompleteListFromLineEndingAtCharacterIndex_element(r.location, t))
                m_delegate->screenplayTextHelper_didReceiveNewPhraseForScriptAutoCompleteList_elementTag(
                    *this, *phrase, t);
        }
    } else {
        m_elementToChangeTo = -1;
    }

    if (element.colonBeforeReturn && isReturn && m_elementToChangeTo >= 0) {
        // Kept in a local because the member goes back to -1 before the target is applied below.
        const qint64 target = m_elementToChangeTo;
        // Without the flag, ":\n" would be judged as a two-character insertion and not as typing,
        // which marks it for capitals and drops the pending element.
        m_ignoreTextReplacement = true;
        replaceCharacters(r, QStringLiteral(":\n"));
        m_ignoreTextReplacement = false;
        scrollSelectionToVisible();
        m_elementToChangeTo = -1;
        changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(target);
        return false;
    }

    if (element.parenthesis && isReturn && m_elementToChangeTo >= 0) {
        if (const std::optional<bool> answer = handleParenthesesOnReturn(r))
            return *answer;
    }

    // With a target pending, the line break goes in as typed and textDidChange applies the target.
    // Delimiter and capitals rules concern text that stays in the current element.
    if (m_elementToChangeTo >= 0)
        return true;
    // This must come before the capitals rule, which returns early once it has replaced the
    // character.
    resetStyleIfNecessaryAtChangedRange_replacementString_styleDelimiter_italiciseAfter(
        r, string, element.styleDelimiter, element.italicsAfterDelimiter);
    if (element.allCaps && string != string.toUpper()
        && !(m_textView->undoManager() && m_textView->undoManager()->isRedoing())) {
        bool delimiterBefore = false;
        if (!element.styleDelimiter.isEmpty() && r.location > 0) {
            // Text after the delimiter keeps its case. In "ANNA: hi" with ":" as the delimiter,
            // typing at 6 finds it at 4, on the line that starts at 0, so the letter stays small.
            // A delimiter in an earlier paragraph lies before lineStart and does not count.
            const qsizetype last = text.lastIndexOf(element.styleDelimiter, r.location - 1);
            delimiterBefore = last >= 0 && last >= lineStart(text, r.location);
        }
        if (!delimiterBefore) {
            // The replacement equals its own capitals in the usual case, so it does not meet this
            // rule again if it is judged in turn.
            replaceCharacters(r, string.toUpper());
            scrollSelectionToVisible();
            return false;
        }
    }
    return true;
}

// Works through the cases in order: a parenthetical holding nothing but parentheses, the caret at
// a paragraph's start, then the caret after text. True lets a plain tab be typed; false means that
// Tab was used up here.
bool JXScreenplayEditorHelper::handleTab(Range r, qint64 t, const ElementSettings& element)
{
    // A copy from before any change. The offsets start and end and the delimiter test in
    // insertString refer to this text, not to the storage after an insertion.
    const QString text = storage()->string();
    const qsizetype start = lineStart(text, r.location);
    const qsizetype end = lineEnd(text, r.max());
    const auto applyTabTarget = [&]() {
        changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(
            m_elements.nextElementForElementOnTabAfterTyping(t));
        // The target was applied directly, so nothing may be left for textDidChange to apply a
        // second time.
        m_elementToChangeTo = -1;
        return false;
    };
    // Inserts the string (a tab is simply typed); the delimiter it brings resets the style after it.
    const auto insertString = [&](const QString& inserted) {
        if (inserted == Tab)
            return true;
        if (replaceCharacters(r, inserted)) {
            const QString& delimiter = element.styleDelimiter;
            // Just the first delimiter of the paragraph resets the style, since after it the text
            // is plain already. The whole inserted string is reset, not the delimiter alone.
            if (!delimiter.isEmpty() && inserted.contains(delimiter)
                && !text.mid(start, r.location - start).contains(delimiter))
                m_resetStyleRange = Range(r.location, inserted.size());
            resetStyleOfDelimiterAfterTextChangeIfNecessary();
        }
        scrollSelectionToVisible();
        return false;
    };

    // What counts is the character before the caret, so Tab at the start of a line that has text
    // follows the same rules as Tab on an empty line.
    const bool afterTyping = !(r.location == 0 || isLineBreak(text.at(r.location - 1)));
    if (element.parenthesis) {
        const QString line = text.mid(start, end - start);
        // The parentheses are removed and the paragraph is used again for the target, so no empty
        // parenthetical is left above it.
        if (line == QStringLiteral("()") || line == QStringLiteral("(") || line == QStringLiteral(")")) {
            if (!replaceCharacters(Range(start, end - start), QString()))
                return false;
            scrollSelectionToVisible();
            return applyTabTarget();
        }
    }
    if (!afterTyping) {
        // An element set to insert a string does so even if it has a target for Tab. With an empty
        // string it falls back to a plain tab.
        if (element.emptyLineTabInsertsString)
            return insertString(element.emptyLineTabString.isEmpty() ? Tab : element.emptyLineTabString);
        const qint64 target = m_elements.nextElementForElementOnTab(t);
        if (target < 0)
            return true;
        changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(target);
        return false;
    }
    const qint64 target = m_elements.nextElementForElementOnTabAfterTyping(t);
    const QString paragraphText = text.mid(start, end - start);
    // With neither a target nor a string, Tab is typed in general text and in elements that allow
    // tabs, and swallowed elsewhere. The delimiter check runs first because a delimiter may end in
    // a tab.
    if (target < 0) {
        if (element.tabAfterTypingString.isEmpty()) {
            if (!element.isElement || element.allowsTabs) {
                resetStyleIfNecessaryAtChangedRange_replacementString_styleDelimiter_italiciseAfter(
                    r, Tab, element.styleDelimiter, element.italicsAfterDelimiter);
                return true;
            }
            return false;
        }
        return insertString(element.tabAfterTypingString);
    }
    // The string comes first and the move second. With " - " as the string, Tab after "HOUSE"
    // gives "HOUSE - "; the next Tab finds the string in the paragraph and goes on to the target.
    if (!element.tabAfterTypingString.isEmpty() && !paragraphText.contains(element.tabAfterTypingString))
        return insertString(element.tabAfterTypingString);
    // Worked out before the line break goes in, while end still fits the text.
    const bool insideParagraph = r.max() < end;
    if (!replaceCharacters(r, Newline))
        return element.parenthesis ? applyTabTarget() : false;
    // With the caret at 6 in "Hello there", the first break gives "Hello \nthere" and the second
    // "Hello \n\nthere". The caret then goes to 7, the empty line between the halves, where
    // applyTabTarget puts the parenthetical.
    if (insideParagraph && settingsForElement(target).parenthesis) {
        // The parenthetical goes above the rest of the line, which keeps its element.
        if (replaceCharactersUnexamined(Range(r.location + 1, 0), Newline)) {
            changeSelectionAttributesToElement(t);
            m_textView->setSelectedRange(Range(r.location + 1, 0));
        }
    }
    return applyTabTarget();
}

// Completes the parentheses around the paragraph and starts the next one after them. True means
// that nothing was inserted and the typed line break should go in as usual; false means that the
// break and the new element are already in place.
std::optional<bool> JXScreenplayEditorHelper::handleParenthesesOnReturn(Range r)
{
    const QString text = storage()->string();
    const qsizetype start = lineStart(text, r.location);
    const bool needsOpening = start >= text.size() || text.at(start) != u'(';
    const bool closingBefore = r.location > 0 && text.at(r.location - 1) == u')';
    const bool closingAfter = r.max() < text.size() && text.at(r.max()) == u')';
    // Nothing is applied by the follow-ups of the insertions below; the target comes at the end.
    const qint64 target = m_elementToChangeTo;
    m_elementToChangeTo = -1;
    platform::UndoManager* undo = m_textView->undoManager();
    // The insertions below become one undo step; the group has to be closed before either return.
    if (undo)
        undo->beginUndoGrouping();
    bool insertedHere = false;
    qsizetype caret = r.location;
    if (closingAfter) {
        // The ")" after the caret is rewritten with a break behind it: "(x|)" becomes "(x)\n".
        // With one on each side, as in "(x)|)", the range takes in both, and a single ")" remains.
        Range widened(r.location, r.length + 1);
        if (closingBefore)
            widened = Range(widened.location - 1, widened.length + 1);
        if (replaceCharactersUnexamined(widened, QStringLiteral(")\n"))) {
            insertedHere = true;
            caret = widened.location + 2;
        }
    } else if (!closingBefore) {
        if (replaceCharactersUnexamined(r, QStringLiteral(")\n"))) {
            insertedHere = true;
            caret = r.location + 2;
        }
    }
    bool insertedOpening = false;
    // The "(" takes the paragraph's own attributes (the typing attributes may be the next element's by now).
    const platform::Attributes paragraphAttributes
        = start < storage()->length() ? storage()->attributesAtIndex(start) : m_textView->typingAttributes();
    // Inserted after the closing parenthesis because it shifts all later offsets by one. For
    // "softly" with the caret at 6, ")\n" puts the caret at 8, and the "(" at 0 moves it to 9.
    if (needsOpening
        && replaceCharactersUnexamined(
            Range(start, 0), platform::AttributedString(QStringLiteral("("), paragraphAttributes))) {
        insertedOpening = true;
        ++caret;
    }
    // For "x)" with the caret at 2, the "(" gives "(x)"; the break then goes in at 3 and the caret
    // to 4.
    if (closingBefore && !insertedHere && insertedOpening) {
        // ")" stood before the caret: the line break goes after it, one further on for the "(".
        if (replaceCharactersUnexamined(Range(r.location + 1, 0), Newline))
            caret = r.location + 2;
    }
    const bool nothingInserted = !insertedHere && !insertedOpening;
    // Here a doubled ")" is merely reduced to one and no parenthesis is added, so the undo step
    // does not get the name.
    const bool betweenClosings = closingBefore && closingAfter && !needsOpening;
    if (undo) {
        if ((insertedOpening || insertedHere) && !betweenClosings && !undo->isUndoing() && !undo->isRedoing())
            undo->setActionName(platform::localized("Parenthesis"));
        undo->endUndoGrouping();
    }
    if (nothingInserted) {
        // The typed line break goes in, and the follow-up applies the target.
        m_elementToChangeTo = target;
        return true;
    }
    m_textView->setSelectedRange(Range(std::min<qsizetype>(caret, storage()->length()), 0));
    m_elementToChangeTo = -1;
    changeSelectionAttributesToElement(target);
    scrollSelectionToVisible();
    return false;
}

void JXScreenplayEditorHelper::resetStyleIfNecessaryAtChangedRange_replacementString_styleDelimiter_italiciseAfter(
    Range r, const QString& s, const QString& delimiter, bool italiciseAfter)
{
    // Judges one typed character at a time, and only where enough text stands before it to hold
    // the rest of the delimiter.
    if (delimiter.isEmpty() || s.size() != 1 || r.location + 1 < delimiter.size())
        return;
    // The whole delimiter, the character being typed with it: typed text takes the attributes it had
    // before this change.
    const qsizetype before = delimiter.size() - 1;
    if (s != delimiter) {
        const QString text = storage()->string();
        if (r.location < before || text.mid(r.location - before, before) + s != delimiter)
            return;
    }
    // This range already counts the character about to be typed. With ": " as the delimiter and a
    // space typed at 5 after the colon at 4, it is (4, 2), which fits the text after the change,
    // so textDidChange has to use it.
    m_resetStyleRange = Range(r.location - before, delimiter.size());
    Attributes typing = m_textView->typingAttributes();
    if (typing.isEmpty())
        return;
    typing.remove(platform::UnderlineStyleAttributeName);
    const QVariant font = typing.value(platform::FontAttributeName);
    if (font.isValid()) {
        typing.insert(platform::FontAttributeName, QVariant::fromValue(plainFont(font.value<QFont>())));
        // Italics set now would be lost, because resetStyleOfDelimiterAfterTextChangeIfNecessary
        // makes the typing font plain once more after the change. The flag puts them off until
        // later.
        m_italiciseTypingAttribsAfterTextChange = italiciseAfter;
    }
    m_textView->setTypingAttributes(typing);
}

void JXScreenplayEditorHelper::resetStyleOfDelimiterAfterTextChangeIfNecessary()
{
    const Range range = m_resetStyleRange;
    // The member is emptied before shouldChangeTextInRange and didChangeText, so a nested
    // textDidChange finds no range and does not start over.
    m_resetStyleRange = Range::notFound();
    platform::TextStorage* text = storage();
    if (!text || range.isNotFound() || range.length == 0 || range.max() > text->length())
        return;
    if (!m_textView->shouldChangeTextInRange(range, std::nullopt))
        return;
    // The font of the range's first character, made plain, is set over the whole range.
    const QFont font = plainFont(text->attribute(platform::FontAttributeName, range.location).value<QFont>());
    text->beginEditing();
    text->removeAttribute(platform::UnderlineStyleAttributeName, range);
    text->addAttribute(platform::FontAttributeName, QVariant::fromValue(font), range);
    text->endEditing();
    m_textView->didChangeText();
    // The typing attributes are separate from the stored text and need the same reset, or the next
    // character would bring the old style back.
    Attributes typing = m_textView->typingAttributes();
    typing.remove(platform::UnderlineStyleAttributeName);
    if (const QVariant typingFont = typing.value(platform::FontAttributeName); typingFont.isValid())
        typing.insert(platform::FontAttributeName, QVariant::fromValue(plainFont(typingFont.value<QFont>())));
    m_textView->setTypingAttributes(typing);
}

// Runs after a delay, so it checks the text view again and adds italics to whatever typing font is
// set by then.
void JXScreenplayEditorHelper::italicizeTypingAttribsAtEndOfRunLoop()
{
    if (!m_textView)
        return;
    Attributes typing = m_textView->typingAttributes();
    const QVariant font = typing.value(platform::FontAttributeName);
    if (!font.isValid())
        return;
    typing.insert(platform::FontAttributeName,
        QVariant::fromValue(
            platform::FontManager::convertFontToHaveTrait(font.value<QFont>(), platform::ItalicFontMask)));
    m_textView->setTypingAttributes(typing);
}

// Finishes what was noted before the change, in a fixed order: the new element first, then the
// plain delimiter on top of the element's attributes, then capitals, then italics.
void JXScreenplayEditorHelper::textDidChange()
{
    m_keepsElementAfterChange = false;
    if (m_elementToChangeTo >= 0) {
        const qint64 tag = m_elementToChangeTo;
        // Cleared before the call, since applying an element may insert parentheses and so lead
        // back here with the same tag.
        m_elementToChangeTo = -1;
        changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(tag);
    }
    resetStyleOfDelimiterAfterTextChangeIfNecessary();
    JXScreenplayHelperSharedState& shared = JXScreenplayHelperSharedState::shared();
    // Single typed characters are put into capitals before they go in, so just longer insertions
    // are left for this step. The shared flag stops the text changes made by the recapitalizing
    // from starting another round.
    if (m_recapitalizeRange.length > 1 && !m_recapitalizeRange.isNotFound() && !shared.capitalsInProgress) {
        shared.capitalsInProgress = true;
        recapitalizeLinesContainingRange(m_recapitalizeRange);
        m_recapitalizeRange = Range::notFound();
        shared.capitalsInProgress = false;
    }
    if (m_italiciseTypingAttribsAfterTextChange && m_textView && !m_textView->typingAttributes().isEmpty()) {
        m_italiciseTypingAttribsAfterTextChange = false;
        platform::performAfterDelay(
            this, ItalicizeAction, QVariant(), 0, [this] { italicizeTypingAttribsAtEndOfRunLoop(); });
    }
}
