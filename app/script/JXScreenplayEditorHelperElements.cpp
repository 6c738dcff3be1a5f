// The screenplay helper's element commands: giving paragraphs an element (with their parentheses and the
// plain text after a style delimiter) and putting the paragraphs of capital elements in capitals.
#include "app/script/JXScreenplayEditorHelper.h"

#include "app/script/JXScreenplayEditorHelperPrivate.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

using platform::AttributedString;
using platform::Attributes;
using platform::Range;
using namespace screenplayhelper;

// Gives paragraphs an element and keeps their text in the form that element asks for. Settings are
// read from the element's dictionary by tag; applying an element converts the paragraph's
// attributes, makes the text after a style delimiter plain, then fixes parentheses and capitals,
// and finally sets the typing attributes. An empty paragraph has no characters to convert and
// takes a separate path through the caret's attributes. Edits made through the text view first ask
// whether the change is allowed and report it once done, so a refused change leaves the text
// alone. Because steps may insert or remove characters, work runs from the back to the front or
// carries its positions along.
JXScreenplayEditorHelper::ElementSettings JXScreenplayEditorHelper::settingsForElement(qint64 tag) const
{
    ElementSettings settings;
    if (tag < 0 || tag >= m_elements.generalTextTag())
        return settings;
    const QVariantMap& e = m_elements.scriptElements().at(tag);
    settings.isElement = true;
    // Whether the key exists is kept apart from its value, so an element with an empty string can
    // be told from one without the entry.
    settings.hasTabAfterTypingString = e.contains(JXScriptElementStringToInsertOnTabAfterTypingKey);
    settings.tabAfterTypingString = e.value(JXScriptElementStringToInsertOnTabAfterTypingKey).toString();
    settings.emptyLineTabString = e.value(JXScriptElementStringToInsertOnEmptyLineTabKey).toString();
    settings.emptyLineTabInsertsString = e.value(JXScriptElementEmptyLineTabShouldInsertStringKey).toBool();
    settings.parenthesis = e.value(JXScriptElementParenthesisKey).toBool();
    settings.allCaps = e.value(JXScriptElementAllCapsKey).toBool();
    settings.allowsTabs = e.value(JXScriptElementAllowTabsKey).toBool();
    settings.styleDelimiter = e.value(JXScriptElementStyleDelimiterKey).toString();
    settings.italicsAfterDelimiter = e.value(JXScriptElementItalicsAfterDelimiterKey).toBool();
    settings.colonBeforeReturn = e.value(JXScriptElementAddColonBeforeReturnKey).toBool();
    return settings;
}

// Without a view or an undo manager the answer is false, so callers need no check of their own.
bool JXScreenplayEditorHelper::isUndoingOrRedoing() const
{
    platform::UndoManager* undo = m_textView ? m_textView->undoManager() : nullptr;
    return undo && (undo->isUndoing() || undo->isRedoing());
}

// The plain string takes the view's current typing attributes, so it looks as if the user had
// typed it there.
bool JXScreenplayEditorHelper::replaceCharacters(Range range, const QString& string)
{
    return m_textView && replaceCharacters(range, AttributedString(string, m_textView->typingAttributes()));
}

// The common path for single edits: range check, question to the view, replacement, notice. False
// means that nothing was changed, and callers that track positions must then not move them.
bool JXScreenplayEditorHelper::replaceCharacters(Range range, const AttributedString& string, bool movesCaret)
{
    platform::TextStorage* text = storage();
    if (!text || range.max() > text->length() || !m_textView->shouldChangeTextInRange(range, string.string()))
        return false;
    text->replaceCharacters(range, string);
    // The caret goes behind the new text before the change is reported. Callers that restore a
    // selection of their own pass false here.
    if (movesCaret)
        m_textView->setSelectedRange(Range(range.location + string.length(), 0));
    m_textView->didChangeText();
    return true;
}

bool JXScreenplayEditorHelper::replaceCharactersUnexamined(Range range, const QString& string)
{
    return m_textView && replaceCharactersUnexamined(range, AttributedString(string, m_textView->typingAttributes()));
}

bool JXScreenplayEditorHelper::replaceCharactersUnexamined(Range range, const AttributedString& string)
{
    // The flag covers the whole edit, including the view's question and its notice. It is lowered
    // again whether or not the view allowed the change.
    m_ignoreTextReplacement = true;
    const bool replaced = replaceCharacters(range, string);
    m_ignoreTextReplacement = false;
    return replaced;
}

void JXScreenplayEditorHelper::scrollSelectionToVisible()
{
    if (m_textView)
        m_textView->scrollRangeToVisible(m_textView->selectedRange());
}

// --- Applying an element

void JXScreenplayEditorHelper::setCurrentElement(qint64 tag)
{
    platform::TextStorage* text = storage();
    if (!text)
        return;
    platform::UndoManager* undo = m_textView->undoManager();
    // All selected ranges, with their parentheses and capitals, become one undo step. The group
    // must be closed on the same condition under which it was opened.
    if (undo)
        undo->beginUndoGrouping();
    const QList<Range> selection = m_textView->selectedRanges();
    // From the last range to the first, since added parentheses change the length of the text and
    // would make the positions of later ranges wrong.
    for (qsizetype i = selection.size() - 1; i >= 0; --i)
        applyElementToRange(tag, selection.at(i));
    if (undo) {
        // While undoing or redoing, the name is left alone so that the action being replayed keeps
        // its own.
        if (!undo->isUndoing() && !undo->isRedoing())
            undo->setActionName(platform::localized("Change Element"));
        undo->endUndoGrouping();
    }
}

void JXScreenplayEditorHelper::applyElementToRange(qint64 tag, Range range)
{
    platform::TextStorage* text = storage();
    const QString string = text->string();
    const qsizetype start = lineStart(string, range.location);
    // A range that ends with a line break stops before it and doesn't reach into the next
    // paragraph. In "ABC\nDEF" the range (0, 4) gives the end 3; lineEnd at 4 would give 7 and
    // take in "DEF".
    const qsizetype end
        = range.length > 0 && isLineBreak(string.at(range.max() - 1)) ? range.max() - 1 : lineEnd(string, range.max());
    const Range affected(start, end - start);
    const ElementSettings element = settingsForElement(tag);
    const auto entry = m_elements.scriptElementAttributes().constFind(tag);
    // A tag without attributes of its own gets those of general text.
    const Attributes attributes = entry != m_elements.scriptElementAttributes().cend()
        ? *entry
        : m_elements.scriptElementAttributes().value(m_elements.generalTextTag());
    if (affected.length == 0) {
        // Only a bare caret in the empty paragraph is handled, because the method called works on
        // the view's selection and not on this range.
        if (range.length == 0 && range.location == start)
            changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(tag);
        return;
    }
    // Kept because replacing the characters can move the selection; it is put back before the
    // parentheses are fixed, which shift it themselves.
    const QList<Range> selection = m_textView->selectedRanges();
    JXAttributedStringAttributesConverter converter(text->attributedSubstring(affected), attributes);
    converter.invertsItalics = false;
    std::optional<AttributedString> converted = converter.convertedAttributedString();
    // If nothing is converted or the view refuses, only this replacement is left out; parentheses,
    // capitals and typing attributes below are still dealt with.
    if (converted && m_textView->shouldChangeTextInRange(affected, converted->string())) {
        platform::MutableAttributedString plain(*converted);
        const qsizetype delimiter
            = element.styleDelimiter.isEmpty() ? -1 : plain.string().indexOf(element.styleDelimiter);
        if (delimiter >= 0) {
            // From the delimiter on the text is plain (italic when the element asks for it).
            const Range rest(delimiter, plain.length() - delimiter);
            // The font at the delimiter, without bold and italic, is used for the whole rest, so
            // differing fonts after it become one.
            QFont font = plain.attribute(platform::FontAttributeName, delimiter).value<QFont>();
            font = platform::FontManager::convertFontToNotHaveTrait(
                font, platform::BoldFontMask | platform::ItalicFontMask);
            plain.removeAttribute(platform::UnderlineStyleAttributeName, rest);
            plain.addAttribute(platform::FontAttributeName, QVariant::fromValue(font), rest);
            // The delimiter itself stays upright. The comparison is strict, so a delimiter at the
            // very end leads to no italic range of length 0.
            if (element.italicsAfterDelimiter && rest.length > element.styleDelimiter.size()) {
                const Range after(delimiter + element.styleDelimiter.size(),
                    plain.length() - delimiter - element.styleDelimiter.size());
                plain.addAttribute(platform::FontAttributeName,
                    QVariant::fromValue(platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask)),
                    after);
            }
        }
        text->replaceCharacters(affected, AttributedString(plain));
        m_textView->didChangeText();
    }
    m_textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    fixUpParentheticalsForRange_isParenthetical(affected, element.parenthesis);
    // A capital element's paragraphs are in capitals however short they are.
    if (element.allCaps)
        recapitalizeLinesContainingRange(affected);
    // Done last, so that the edits and selection changes above don't have the final word on what
    // is typed next.
    m_textView->setTypingAttributes(
        m_elements.typingAttributesForScriptAttributes(attributes, m_textView->typingAttributes()));
}

void JXScreenplayEditorHelper::changeSelectionAttributesToElement(qint64 tag)
{
    if (tag < 0 || !m_textView || !storage())
        return;
    const auto entry = m_elements.scriptElementAttributes().constFind(tag);
    // Here a tag without attributes changes nothing, unlike in applyElementToRange, which falls
    // back to general text.
    if (entry == m_elements.scriptElementAttributes().cend())
        return;
    Attributes attributes = *entry;
    const QVariant typingStyle = m_textView->typingAttributes().value(platform::ParagraphStyleAttributeName);
    if (typingStyle.canConvert<platform::ParagraphStyle>()
        && !typingStyle.value<platform::ParagraphStyle>().textBlocks().isEmpty()) {
        // Inside a table the paragraph keeps its cell.
        platform::ParagraphStyle style
            = attributes.value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName);
        style.setTextBlocks(typingStyle.value<platform::ParagraphStyle>().textBlocks());
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    }
    const QList<Range> ranges = m_textView->rangesForUserParagraphAttributeChange();
    // No replacement string is given because only attributes change. Just the first range is
    // treated, which is enough for a caret.
    if (!ranges.isEmpty() && m_textView->shouldChangeTextInRange(ranges.first(), std::nullopt)) {
        storage()->addAttributes(attributes, ranges.first());
        // An empty paragraph at the end of the text has no character to carry the attributes, so
        // the typing attributes must hold them for the first one typed.
        m_textView->setTypingAttributes(
            m_elements.typingAttributesForScriptAttributes(attributes, m_textView->typingAttributes()));
        m_textView->didChangeText();
    }
    scrollSelectionToVisible();
}

// The element is set first, so the inserted parentheses take its typing attributes. They go in
// only for a bare caret in an empty paragraph; a paragraph with text is left to
// fixUpParentheticalsForRange_isParenthetical.
void JXScreenplayEditorHelper::changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(qint64 tag)
{
    changeSelectionAttributesToElement(tag);
    if (!m_textView || !storage() || !settingsForElement(tag).parenthesis)
        return;
    const QString string = storage()->string();
    const QList<Range> ranges = m_textView->rangesForUserParagraphAttributeChange();
    const Range caret = m_textView->selectedRange();
    if (ranges.isEmpty() || caret.length != 0)
        return;
    // Empty: the paragraph's text ends where its range begins.
    if (lineEnd(string, ranges.first().location) != ranges.first().location)
        return;
    // The caret ends between the two: with "()" inserted at 20 the edit leaves it at 22, and it is
    // then set to 21. If the edit is refused it stays put.
    if (replaceCharacters(Range(caret.location, 0), QStringLiteral("()")))
        m_textView->setSelectedRange(Range(caret.location + 1, 0));
    scrollSelectionToVisible();
}

// Walks the paragraphs of the range and adds the missing parentheses, or takes off those an
// element no longer wants. Every successful edit moves the paragraph's end, the range's end and
// the saved selection along; a refused one moves none of them.
void JXScreenplayEditorHelper::fixUpParentheticalsForRange_isParenthetical(Range range, bool isParenthetical)
{
    platform::TextStorage* text = storage();
    if (!text || range.location > text->length())
        return;
    // Inserted parentheses copy the attributes at the start of the range. The index is held to the
    // last character, as the range may begin at the end of the text, and empty text has only
    // typing attributes to offer.
    const Attributes noted = text->length() == 0
        ? m_textView->typingAttributes()
        : text->attributesAtIndex(std::min(range.location, text->length() - 1));
    // The selection moves with the characters inserted and removed before it.
    QList<Range> selection = m_textView->selectedRanges();
    // A caret exactly at an insertion moves behind it, but at a removal it stays. With "("
    // inserted at 10 a caret at 10 goes to 11; with the "(" at 10 removed, one at 11 goes back to
    // 10. Only locations move; lengths are kept.
    const auto shiftSelection = [&](qsizetype at, qsizetype change) {
        for (Range& selected : selection) {
            if (selected.location > at || (change > 0 && selected.location == at))
                selected.location = std::max<qsizetype>(at, selected.location + change);
        }
    };
    const auto insert = [&](qsizetype at, const QString& character) {
        if (!replaceCharacters(Range(at, 0), AttributedString(character, noted), false))
            return false;
        shiftSelection(at, 1);
        return true;
    };
    const auto remove = [&](qsizetype at) {
        if (!replaceCharacters(Range(at, 1), AttributedString(), false))
            return false;
        shiftSelection(at, -1);
        return true;
    };
    qsizetype end = range.max();
    qsizetype paragraph = lineStart(text->string(), range.location);
    while (paragraph <= end && paragraph <= text->length()) {
        // Read afresh for each paragraph, since the edits to the one before have changed the text.
        const QString string = text->string();
        qsizetype textEnd = lineEnd(string, paragraph);
        const QString body = string.mid(paragraph, textEnd - paragraph);
        if (isParenthetical) {
            // The closing one goes in first, while the paragraph's start is still true for the
            // opening one. "quietly" at 10 gets ")" at 17, then "(" at 10. An empty paragraph
            // becomes "()", and one already enclosed is left unchanged.
            if (!body.endsWith(u')') && insert(textEnd, QStringLiteral(")"))) {
                ++textEnd;
                ++end;
            }
            if (!body.startsWith(u'(') && insert(paragraph, QStringLiteral("("))) {
                ++textEnd;
                ++end;
            }
        } else if (!body.isEmpty()) {
            const bool opens = body.startsWith(u'(');
            const bool closes = body.endsWith(u')');
            // Removed are a parenthesis at both ends, or a single one without its partner anywhere
            // in the paragraph. "(quietly)" and "(quietly" lose theirs, while "(V.O.) quietly" and
            // "he left (again)" keep them as part of the text.
            if ((opens && closes) || (opens && !body.contains(u')')) || (closes && !body.contains(u'('))) {
                // Again from the back, so that the position of the opening one still holds.
                if (closes && remove(textEnd - 1)) {
                    --textEnd;
                    --end;
                }
                if (opens && remove(paragraph)) {
                    --textEnd;
                    --end;
                }
            }
        }
        if (textEnd >= text->length() || textEnd >= end)
            break;
        paragraph = textEnd + 1;
    }
    // Lengths weren't adjusted above, so a selection could reach past the end of text that has
    // become shorter.
    for (Range& selected : selection)
        selected = platform::clampRange(selected, text->length());
    m_textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
}

// --- Capitals

void JXScreenplayEditorHelper::recapitalizeScript()
{
    if (platform::TextStorage* text = storage())
        recapitalizeLinesContainingRange_inTextStorage_forTextView(Range(0, text->length()), *text, m_textView);
}

void JXScreenplayEditorHelper::recapitalizeLinesContainingRange(Range range)
{
    if (platform::TextStorage* text = storage())
        recapitalizeLinesContainingRange_inTextStorage_forTextView(range, *text, m_textView);
}

// Without a view there is no question, no undo name and no selection to restore; the storage is
// changed directly.
void JXScreenplayEditorHelper::recapitalizeScriptInTextStorage(platform::TextStorage& text)
{
    recapitalizeLinesContainingRange_inTextStorage_forTextView(Range(0, text.length()), text, nullptr);
}

// First collects every part that needs capitals, then asks the view once for all of them, and only
// then edits. The view can thus refuse only the whole change, and the text is never left half
// done. Paragraphs touched by the range are treated in full, even if the range is empty.
void JXScreenplayEditorHelper::recapitalizeLinesContainingRange_inTextStorage_forTextView(
    Range range, platform::TextStorage& text, platform::TextView* textView)
{
    const QString string = text.string();
    range = platform::clampRange(range, string.size());
    QList<Range> parts;
    QStringList replacements;
    QList<AttributedString> capitals;
    qsizetype paragraph = lineStart(string, range.location);
    while (paragraph <= string.size()) {
        const qsizetype textEnd = lineEnd(string, paragraph);
        // The empty paragraph at the very end has no character whose attributes could be read, so
        // it counts as general text.
        const qint64 tag = paragraph < string.size()
            ? m_elements.elementTagForAttributes(text.attributesAtIndex(paragraph))
            : m_elements.generalTextTag();
        const ElementSettings element = settingsForElement(tag);
        if (element.isElement && element.allCaps && textEnd > paragraph) {
            qsizetype partEnd = textEnd;
            if (!element.styleDelimiter.isEmpty()) {
                // Only the text before the delimiter is put in capitals. With ":" in "Cut to:
                // black" the part is (0, 6), giving "CUT TO: black". A delimiter found past the
                // paragraph's end belongs to a later one and is ignored.
                const qsizetype delimiter = string.indexOf(element.styleDelimiter, paragraph);
                if (delimiter >= 0 && delimiter < textEnd)
                    partEnd = delimiter;
            }
            const Range part(paragraph, partEnd - paragraph);
            const AttributedString original = text.attributedSubstring(part);
            const AttributedString upper = JXAttributedStringUtilities::uppercaseAttributedString(original);
            // Parts already in capitals are skipped, so a script that needs no change causes no
            // edit and no undo step.
            if (part.length > 0 && upper.string() != original.string()) {
                parts.append(part);
                replacements.append(upper.string());
                capitals.append(upper);
            }
        }
        if (textEnd >= range.max() || textEnd >= string.size())
            break;
        paragraph = textEnd + 1;
    }
    if (parts.isEmpty())
        return;
    if (textView && !textView->shouldChangeTextInRanges(parts, replacements))
        return;
    // Typing attributes and selection are noted before the edits, since replacing the characters
    // can change both.
    const Attributes typing = textView ? textView->typingAttributes() : Attributes();
    const QList<Range> selection = textView ? textView->selectedRanges() : QList<Range>();
    text.beginEditing();
    // From the last to the first: capitals may change a part's length, and every earlier range stays true.
    for (qsizetype i = parts.size() - 1; i >= 0; --i)
        text.replaceCharacters(parts.at(i), capitals.at(i));
    text.endEditing();
    if (!textView)
        return;
    textView->didChangeText();
    platform::UndoManager* undo = textView->undoManager();
    // The undo action is named only when m_recapitalizeRange is empty, and not while an undo or
    // redo is under way.
    if (m_recapitalizeRange.length == 0 && undo && !undo->isUndoing() && !undo->isRedoing())
        undo->setActionName(platform::localized("Re-capitalize Script"));
    textView->setTypingAttributes(typing);
    QList<Range> restored;
    // The old positions are kept as they were and only limited to the new length, as capitals may
    // have made the text shorter.
    for (const Range& selected : selection)
        restored.append(platform::clampRange(selected, text.length()));
    textView->setSelectedRanges(restored, platform::SelectionAffinity::Downstream, false);
}

// Text in a parenthetical element isn't capitalized automatically, because it sits inside
// parentheses and needn't begin like a sentence. Outside text mode 1 the platform may do as it
// likes.
bool JXScreenplayEditorHelper::shouldAllowAutoCapitalizationForRange(Range range) const
{
    if (m_textMode != 1)
        return true;
    return !settingsForElement(elementTagAtIndex(range.location)).parenthesis;
}
