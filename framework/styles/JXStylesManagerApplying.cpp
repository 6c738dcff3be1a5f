// The one engine through which paragraph and character styles reach text: the selection of a text view,
// or ranges of a text that is not shown, each change one named undo step.

#include "JXStyleFontRules.h"
#include "JXStylesManager.h"

#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/styles/JXAttributedStringStyleMethods.h"
#include "framework/text/JXAttributedStringTextLists.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextList.h"

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace stylesapplying {

using JXStyleFontRules::fontIn;
using JXStyleFontRules::isSuperscripted;
using JXStyleFontRules::superscriptSize;

// The three names are keys: they pass through localized() when an undo action name is set, so the
// text shown can differ from the text here.
const QString ApplyStyleActionName = QStringLiteral("Apply Style");
const QString RemoveStyleActionName = QStringLiteral("Remove Style");
const QString ResetStyleActionName = QStringLiteral("Reset Style");

// Two or more selected ranges count as a selection whatever their lengths; with one range or none,
// the length of selectedRange() decides.
bool selectionIsEmpty(const JXBaseTextView& view)
{
    const QList<Range> ranges = view.selectedRanges();
    return ranges.size() <= 1 && view.selectedRange().length == 0;
}

// True when the paragraph holds nothing before its terminator. In "a\n\nb" index 2 gives start 2
// and contentsEnd 2, so the middle paragraph is empty, while index 0 gives 0 and 1.
bool isEmptyParagraphAt(const QString& string, qsizetype index)
{
    const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(index, 0));
    return bounds.start == bounds.contentsEnd;
}

// Text without the attribute yields a default ParagraphStyle, so callers can compare and copy
// fields without testing for absence.
ParagraphStyle paragraphStyleIn(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.isValid() ? value.value<ParagraphStyle>() : ParagraphStyle();
}

// A style never changes a paragraph's membership of a table or a list: text blocks and lists come from the
// text, and in list items so do indents and tab stops unless the new style brings lists of its own.
ParagraphStyle keepingStructure(ParagraphStyle style, const ParagraphStyle& own)
{
    // This must be read before setTextLists() below puts the paragraph's own lists in place of the
    // style's, or the answer would be about the wrong lists.
    const bool styleHasLists = !style.textLists().isEmpty();
    style.setTextBlocks(own.textBlocks());
    style.setTextLists(own.textLists());
    // A list item with a head indent of 36 keeps it when the new style says 0 and has no lists. If
    // the style has lists, its own indents stand, and the list pass after the attribute changes
    // brings in the lists themselves.
    if (!own.textLists().isEmpty() && !styleHasLists) {
        style.setFirstLineHeadIndent(own.firstLineHeadIndent());
        style.setHeadIndent(own.headIndent());
        style.setTailIndent(own.tailIndent());
        style.setTabStops(own.tabStops());
        style.setDefaultTabInterval(own.defaultTabInterval());
    }
    return style;
}

struct Run {
    Range range;
    Attributes attributes;
};

// The runs of identical attributes in the range, gathered before any of them changes.
QList<Run> runsIn(const platform::AttributedString& text, Range range)
{
    QList<Run> runs;
    text.enumerateAttributes(range, {}, [&](const Attributes& attributes, Range run, bool&) {
        runs.append({run, attributes});
    });
    return runs;
}

// A stretch of text with one value of a single attribute. The value is invalid where the text
// lacks the attribute, which is why users of these runs test isValid() before converting.
struct ValueRun {
    Range range;
    QVariant value;
};

QList<ValueRun> valueRunsIn(const platform::AttributedString& text, const QString& name, Range range)
{
    QList<ValueRun> runs;
    text.enumerateAttribute(name, range, {}, [&](const QVariant& value, Range run, bool&) {
        runs.append({run, value});
    });
    return runs;
}

QFont convertedFontToSize(const QFont& font, double size)
{
    return platform::FontManager::convertFontToSize(font, size);
}

} // namespace stylesapplying

using namespace stylesapplying;

// An empty or unknown uuid means "no style". From a menu item the command is a toggle: choosing
// the style that is already in force removes it, while any other sender applies it again.
void JXStylesManager::applyStyle(const QString& uuid, bool senderIsMenuItem)
{
    const JXStyleRef style = uuid.isEmpty() ? nullptr : styleWithID(uuid);
    if (!style) {
        applyStyleToSelection(JXStyleArgument::noStyle());
        return;
    }
    if (senderIsMenuItem) {
        // With no text view this stays empty, so neither comparison below can match and the
        // request goes on to applyStyleToSelection(), which beeps.
        Attributes current;
        if (JXBaseTextView* view = firstTextView()) {
            const Range selection = view->selectedRange();
            const platform::TextStorage* storage = view->textStorage();
            // A caret, or a selection that starts at the end of the text, has no character to
            // read, so the typing attributes answer instead. Otherwise the first selected
            // character speaks for the whole selection.
            current = selection.length == 0 || !storage || selection.location >= storage->length()
                ? view->typingAttributes()
                : storage->attributesAtIndex(selection.location);
        }
        // The character style is tested before the paragraph style. A match here takes off the
        // character style and leaves the paragraph style in place.
        if (current.value(JXCharacterStyleIDAttributeName).toString() == uuid) {
            applyStyleToSelection(JXStyleArgument::removal(JXStyleType::Character));
            return;
        }
        if (current.value(JXParagraphStyleIDAttributeName).toString() == uuid) {
            applyStyleToSelection(JXStyleArgument::removal(style->type()));
            return;
        }
    }
    applyStyleToSelection(style);
}

void JXStylesManager::applyStyleToSelection(const JXStyleArgument& style)
{
    applyStyleToSelection_inTextView(style, firstTextView());
}

// Fetches the defaults, deals with the two caret cases in which no text has to change, and hands
// the rest to the engine. The caret cases must come first, since each ends by setting typing
// attributes and returning.
void JXStylesManager::applyStyleToSelection_inTextView(const JXStyleArgument& style, JXBaseTextView* textView)
{
    if (!textView) {
        platform::beep();
        return;
    }
    // Without a delegate, or without an answer from it, the defaults stay empty. Removing a style
    // then strips attributes instead of setting them to default values.
    Attributes defaults;
    if (m_delegate) {
        if (std::optional<Attributes> answer = m_delegate->defaultAttributesForStylesManager_textView(*this, textView))
            defaults = *answer;
    }
    // Only an unforced "no style" at a caret gets the shortcuts; a removal that names its kind
    // goes straight to the engine.
    if (style.isRemoving() && !style.forceRemove && selectionIsEmpty(*textView)) {
        const Attributes typing = textView->typingAttributes();
        const QString string = textView->string();
        const qsizetype insertion = textView->selectedRange().location;
        const platform::ParagraphBounds paragraph = platform::paragraphBounds(string, Range(insertion, 0));
        // Start equals end only when the paragraph has no characters at all, not even a
        // terminator, as at index 2 of "a\n". There is no text to clear, so the typing attributes
        // alone are reset.
        if (typing.contains(JXParagraphStyleIDAttributeName) && paragraph.start == paragraph.end) {
            textView->setTypingAttributes(defaults);
            return;
        }
        if (typing.contains(JXCharacterStyleIDAttributeName)) {
            const Range word = wordRangeForEmptySelectionInTextView(*textView);
            const bool wordHasCharacterStyle = !word.isNotFound() && word.length > 0
                && textView->textStorage()->attribute(JXCharacterStyleIDAttributeName, word.location).isValid();
            // If the word at the caret carries a character style, its text has to change and the
            // engine does that below. If not, the style lives in the typing attributes alone and
            // is removed there.
            if (!wordHasCharacterStyle) {
                textView->setTypingAttributes(
                    typingAttributesByRemovingCurrentCharacterStyleInTextView_defaultAttributes(textView, defaults));
                return;
            }
        }
    }
    applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors_limitToParagraphRange(
        style, textView, defaults, textView->attributesToIgnoreForStylesManager(*this), false, Range::notFound());
}

qsizetype JXStylesManager::applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(const JXStyleArgument& style,
    JXBaseTextView* textView, const Attributes& defaultAttributes, const QStringList& ignoredNames)
{
    return applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors(
        style, textView, defaultAttributes, ignoredNames, false);
}

qsizetype JXStylesManager::applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors(
    const JXStyleArgument& style, JXBaseTextView* textView, const Attributes& defaultAttributes,
    const QStringList& ignoredNames, bool retainTextColors)
{
    return applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors_limitToParagraphRange(
        style, textView, defaultAttributes, ignoredNames, retainTextColors, Range::notFound());
}

// Settles the kind of change, then the ranges, then edits the text, and sets the typing attributes
// last. A limit replaces the selection's ranges when a paragraph style is applied. The result is
// the change in text length: attribute edits leave it at 0, while updating lists can add or remove
// characters. Every return after m_applyingStyle is raised lowers it again.
qsizetype
JXStylesManager::applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors_limitToParagraphRange(
    const JXStyleArgument& argument, JXBaseTextView* view, const Attributes& defaults, const QStringList& ignoredNames,
    bool retainTextColors, Range limit)
{
    if (!view || !view->textStorage()) {
        platform::beep();
        return 0;
    }
    platform::TextStorage& storage = *view->textStorage();
    platform::UndoManager* undo = view->undoManager();
    const bool removing = argument.isRemoving();
    const JXStyleRef style = argument.style;
    // A zero-length limit is treated like notFound(): it means "no limit", not "change nothing".
    const bool hasLimit = limit.length != 0 && !limit.isNotFound();
    const bool emptySelection = selectionIsEmpty(*view);
    const Range selection = view->selectedRange();
    const QString& string = storage.string();

    Attributes working;
    qint64 kind = 0;
    // These stay true for a removal, which has no style to ask, so the defaults supply both font
    // family and size.
    bool setsFace = true;
    bool setsSize = true;
    if (!removing) {
        working = style->attributes();
        kind = style->type();
        setsFace = style->affectsFont();
        setsSize = style->affectsFontSize();
    }

    // Removal that keeps the formatting, or that puts the defaults over everything.
    if (removing && !hasLimit
        && (m_maintainsFormattingUponStyleRemoval || m_resetAllToDefaultFormattingOnStyleRemoval)) {
        // A caret counts as covering its paragraph, so both style marks go. A selection of part of
        // a paragraph loses its character style mark and keeps the paragraph's.
        const bool wholeParagraphs = emptySelection || allSelectedRangesInTextViewCoverWholeParagraphs(*view);
        const QList<Range> ranges = wholeParagraphs ? view->rangesForUserParagraphAttributeChange()
                                                    : view->rangesForUserCharacterAttributeChange();
        m_applyingStyle = true;
        // The nullopt in place of a replacement string announces a change of attributes without a
        // change of characters. If the view refuses, the text stays as it is, but the typing
        // attributes are still updated below.
        const bool permitted = view->shouldChangeTextInRanges(ranges, std::nullopt);
        if (m_maintainsFormattingUponStyleRemoval) {
            QStringList names {JXCharacterStyleIDAttributeName};
            if (wholeParagraphs)
                names.prepend(JXParagraphStyleIDAttributeName);
            if (permitted) {
                storage.beginEditing();
                for (const Range& range : ranges) {
                    for (const QString& name : names)
                        storage.removeAttribute(name, range);
                }
                storage.endEditing();
                view->didChangeText();
                undo->setActionName(platform::localized(RemoveStyleActionName));
            }
            Attributes typing = view->typingAttributes();
            for (const QString& name : names)
                typing.remove(name);
            view->setTypingAttributes(typing);
        } else {
            if (permitted) {
                storage.beginEditing();
                // addAttributes() merges into what is there: an attribute that the defaults do not
                // name stays on the text.
                for (const Range& range : ranges)
                    storage.addAttributes(defaults, range);
                storage.endEditing();
                view->didChangeText();
                undo->setActionName(platform::localized(ResetStyleActionName));
            }
            view->setTypingAttributes(defaults);
        }
        m_applyingStyle = false;
        return 0;
    }

    // The kind of "no style": the character styles in reach, else the paragraph style.
    if (removing) {
        // A kind named by the caller wins. Otherwise a character style on the word at the caret,
        // or anywhere in the ranges for character changes, makes this a character removal. Failing
        // both, it is a paragraph removal, whose exact kind is settled further down from the
        // styles found in the text.
        if (argument.forceRemove) {
            kind = *argument.forceRemove;
        } else {
            const Range word = emptySelection ? wordRangeForEmptySelectionInTextView(*view) : Range::notFound();
            if (!word.isNotFound() && word.length > 0
                && storage.attribute(JXCharacterStyleIDAttributeName, word.location).isValid())
                kind = JXStyleType::Character;
            else
                kind = JXAttributedStringAttributeUtilities::firstAttribute_inRanges(
                           storage, JXCharacterStyleIDAttributeName, view->rangesForUserCharacterAttributeChange())
                           .isValid()
                    ? JXStyleType::Character
                    : JXStyleType::ParagraphAndCharacter;
        }
    }

    // Removal from part of a paragraph is finished entirely by this call, which answers true even
    // if the view refuses the change. It answers false when the selection covers whole paragraphs,
    // and the code below carries on.
    if (removing && !emptySelection) {
        m_applyingStyle = true;
        qsizetype change = 0;
        if (clearCharacterStylesIfNecessaryInTextView_defaultAttributes_ignoredAttributeNames_changeInLength(
                view, defaults, ignoredNames, &change)) {
            m_applyingStyle = false;
            return change;
        }
    }

    // From here on a removal is the application of the defaults, so the code below can read one
    // set of attributes in both cases.
    if (removing)
        working = defaults;

    QList<Range> ranges;
    // The limit does not hold for character styles, which take their ranges from the view.
    if (!removing && hasLimit && kind != JXStyleType::Character) {
        ranges = {limit};
    } else if (kind == JXStyleType::Character) {
        ranges = view->rangesForUserCharacterAttributeChange();
        // If the view offers no ranges for character changes, the selection itself is used. The
        // paragraph branch below falls back in the same way to the paragraphs around the
        // selection.
        if (ranges.isEmpty())
            ranges = view->selectedRanges();
    } else {
        ranges = view->rangesForUserParagraphAttributeChange();
        if (ranges.isEmpty())
            ranges = {platform::paragraphRange(string, selection)};
    }

    // A single ParagraphAndCharacter style in any of the ranges makes the whole removal one of
    // that kind, which resets complete runs. Otherwise the removal is of kind Paragraph and
    // touches little more than font family, size and paragraph formatting. An ID that names no
    // known style counts as not found.
    if (removing && kind != JXStyleType::Character) {
        kind = JXStyleType::Paragraph;
        for (const Range& range : ranges) {
            bool found = false;
            storage.enumerateAttribute(
                JXParagraphStyleIDAttributeName, range, {}, [&](const QVariant& value, Range, bool& stop) {
                    const JXStyleRef named = value.isValid() ? styleWithID(value.toString()) : nullptr;
                    if (named && named->type() == JXStyleType::ParagraphAndCharacter)
                        found = stop = true;
                });
            if (found) {
                kind = JXStyleType::ParagraphAndCharacter;
                break;
            }
        }
    }

    // A character style at a caret takes the whole word: with the caret inside "world", those five
    // characters become the range. Without a word the range stays empty, the text is left alone
    // and the typing attributes alone change.
    if (kind == JXStyleType::Character && emptySelection && ranges.size() == 1 && ranges.first().length == 0) {
        const Range word = wordRangeForEmptySelectionInTextView(*view);
        if (!word.isNotFound() && word.length > 0)
            ranges = {word};
    }

    m_applyingStyle = true;
    const qsizetype lengthBefore = storage.length();
    if (!ranges.isEmpty() && ranges.first().length != 0) {
        // The group makes the attribute changes and the list replacements below one undo step,
        // although each asks the view separately.
        platform::UndoGroupScope group(undo);
        if (view->shouldChangeTextInRanges(ranges, std::nullopt)) {
            storage.beginEditing();
            // The loop changes attributes and no characters, so the later ranges stay valid as the
            // earlier ones are done.
            for (const Range& range : ranges)
                applyKindToRange(storage, range, style.get(), kind, removing, working, setsFace, setsSize, defaults,
                    ignoredNames, retainTextColors);
            storage.endEditing();
            view->didChangeText();
        }

        // A removal has no style object, hence the test; it gets an empty list and skips the list
        // pass.
        const QList<std::shared_ptr<platform::TextList>> lists = style ? style->textLists() : decltype(lists)();
        if (!removing && kind != JXStyleType::Character && !lists.isEmpty()) {
            // Updated lists can differ in length from the text they replace, so each later range
            // must move by the sum of the earlier differences. With ranges (0, 10) and (20, 5), a
            // first replacement that adds 3 characters makes the second range start at 23. This
            // counts on the ranges being in ascending order.
            qsizetype shift = 0;
            for (const Range& range : ranges) {
                const Range shifted(range.location + shift, range.length);
                const std::optional<platform::AttributedString> updated
                    = JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(
                        storage, shifted, lists);
                if (!updated)
                    continue;
                // The replacement reaches back to the start of the first paragraph, even if the
                // range begins inside it, and runs to the end of the range.
                const qsizetype start = platform::paragraphBounds(storage.string(), Range(shifted.location, 0)).start;
                const Range replaced(start, shifted.max() - start);
                // A refusal skips this range alone. The shift is untouched, because nothing was
                // replaced.
                if (!view->shouldChangeTextInRange(replaced, updated->string()))
                    continue;
                storage.beginEditing();
                storage.replaceCharacters(replaced, *updated);
                // The ID is set again over the length of the new text, not the old, so that
                // characters added with the lists carry the style as well.
                storage.addAttribute(
                    JXParagraphStyleIDAttributeName, style->uuid(), Range(replaced.location, updated->length()));
                storage.endEditing();
                shift += updated->length() - replaced.length;
                view->didChangeText();
            }
        }
        undo->setActionName(platform::localized(removing ? RemoveStyleActionName : ApplyStyleActionName));
    }

    Attributes typing;
    if (!removing) {
        const Attributes current = view->typingAttributes();
        int option = 0;
        // A paragraph style has to be combined with a character style that may be in the typing
        // attributes, and the option says how. A new character style needs no such choice, so the
        // option stays 0.
        if (kind != JXStyleType::Character) {
            const JXStyleRef characterStyle = styleWithID(current.value(JXCharacterStyleIDAttributeName).toString());
            option = characterFormattingOptionForStyleIntersectingStyle(characterStyle.get());
        }
        typing
            = attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions(
                *style, current, ignoredNames, option, {});
    } else {
        // The defaults stand after removing from a selection, in an empty text and in an empty
        // paragraph. In the last case the character before the caret belongs to the previous
        // paragraph and must not lend its attributes.
        typing = defaults;
        const qsizetype length = storage.length();
        if (length > 0 && emptySelection) {
            const qsizetype insertion = std::min(selection.location, length);
            // Typing continues the character before the caret: at 5 it reads character 4, and at
            // 0, where none comes before, character 0. Stepping back also keeps the index valid
            // when the caret is at the end of the text.
            if (!isEmptyParagraphAt(storage.string(), insertion))
                typing = storage.attributesAtIndex(insertion > 0 ? insertion - 1 : 0);
            // Text before the caret may still have a character style, for instance when the caret
            // was at no word and nothing was edited. A forced removal must then clear it from the
            // typing attributes as well.
            if (argument.forceRemove == JXStyleType::Character && typing.contains(JXCharacterStyleIDAttributeName))
                typing = typingAttributesByRemovingCurrentCharacterStyleInTextView_defaultAttributes(view, defaults);
        }
    }
    view->setTypingAttributes(typing);
    m_applyingStyle = false;
    return storage.length() - lengthBefore;
}

// Changes the attributes of one range for one kind of style and never its length, which the
// caller's loop over ranges relies on. The caller also does the editing brackets and the undo
// grouping.
void JXStylesManager::applyKindToRange(platform::MutableAttributedString& storage, Range range, const JXStyle* style,
    qint64 kind, bool removing, const Attributes& working, bool setsFace, bool setsSize, const Attributes& defaults,
    const QStringList& ignoredNames, bool retainTextColors)
{
    // This must come first: it finds the outgoing style through the paragraph style ID still on
    // the text, and that ID is overwritten or removed at the end of this method.
    if (kind != JXStyleType::Character)
        removeCharacterFormattingForParagraphStyleInTextIfNecessary_paragraphRange_defaultAttributes(
            storage, range, defaults);

    // The Paragraph kind edits individual attributes and leaves the others on the text, such as
    // colours. The other kinds rebuild each run's attributes completely.
    if (kind == JXStyleType::Paragraph) {
        applyParagraphStyleFontAndParagraph(storage, range, removing, working, setsFace, setsSize, ignoredNames);
    } else {
        QVariantMap options;
        if (kind == JXStyleType::ParagraphAndCharacter) {
            // Direct formatting survives when it is the exception. One bold word in a long plain
            // paragraph is bold but not mostly bold, so it stays; in a paragraph that is bold
            // throughout, nothing asks to keep it. The measure is taken over the whole range
            // before any run is rewritten, and after the outgoing style's matching formatting has
            // been taken away.
            bool hasBold = false;
            bool hasItalic = false;
            bool mostlyBold = false;
            bool mostlyItalic = false;
            JXAttributedStringStyleMethods::getFontTraitInfoForRange_hasBold_hasItalic_isMajorityBold_isMajorityItalic(
                storage, range, &hasBold, &hasItalic, &mostlyBold, &mostlyItalic);
            const QStringList minority
                = JXAttributedStringStyleMethods::minorityAttributeNamesFromAttributeNames_inRange(
                    storage, directFormattingAttributesForPreservationByParagraphCharacterStyles(), range);
            if (hasBold && !mostlyBold)
                options.insert(JXStyleDirectFormattingMaintainsBold, true);
            if (hasItalic && !mostlyItalic)
                options.insert(JXStyleDirectFormattingMaintainsItalics, true);
            if (!minority.isEmpty())
                options.insert(JXStyleDirectFormattingCharacterAttributesToMaintain, minority);
        }
        // Each run is rebuilt from its own old attributes, so differences between runs, such as a
        // character style on one word, are still known when its turn comes.
        for (const Run& run : runsIn(storage, range)) {
            const JXStyleRef characterStyle
                = styleWithID(run.attributes.value(JXCharacterStyleIDAttributeName).toString());
            Attributes result;
            if (!removing) {
                const int option = kind != JXStyleType::Character
                    ? characterFormattingOptionForStyleIntersectingStyle(characterStyle.get())
                    : 0;
                result
                    = attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions_retainTextColors(
                        *style, run.attributes, ignoredNames, option, options, retainTextColors);
            } else {
                Attributes base = defaults;
                // Text that loses a character style falls back on its paragraph's formatting, not
                // on the bare defaults. The ID is read per run, so runs in differently styled
                // paragraphs can get different bases.
                if (kind == JXStyleType::Character)
                    base = defaultAttributes_withParagraphStyleWithID(
                        defaults, run.attributes.value(JXParagraphStyleIDAttributeName).toString());
                result = defaultAttributes_withDirectFormattingOptions_oldAttributes(base, options, run.attributes);
                // Removing the paragraph style leaves character styles in force. Since the run was
                // just reset to the defaults, its character style has to be laid over the result
                // again.
                if (kind == JXStyleType::ParagraphAndCharacter && characterStyle)
                    result
                        = attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions_retainTextColors(
                            *characterStyle, result, ignoredNames, 0, {}, retainTextColors);
            }
            // setAttributes() below replaces everything the run had, so its table and list
            // membership has to be carried over from the old attributes here.
            result.insert(platform::ParagraphStyleAttributeName,
                QVariant::fromValue(keepingStructure(paragraphStyleIn(result), paragraphStyleIn(run.attributes))));
            storage.setAttributes(result, run.range);
        }
    }

    // The ID goes on last, over the whole range, after the old one has served its purpose in the
    // steps above. Character and paragraph styles have separate IDs, so one text can carry both.
    const QString idName
        = kind == JXStyleType::Character ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName;
    if (removing)
        storage.removeAttribute(idName, range);
    else
        storage.addAttribute(idName, style->uuid(), range);
}

// Applies a style of kind Paragraph, or the defaults when one is removed: font family and size,
// paragraph style, and the two marks for keeping with the next paragraph and for preserved
// formatting.
void JXStylesManager::applyParagraphStyleFontAndParagraph(platform::MutableAttributedString& storage, Range range,
    bool removing, const Attributes& working, bool setsFace, bool setsSize, const QStringList& ignoredNames)
{
    if (setsFace || setsSize) {
        const QFont baseFont = JXFontAdditions::nonNilFontFromFont(fontIn(working));
        // A planned font change. An invalid baselineOffset means that the offset on the text is
        // left alone.
        struct Piece {
            Range range;
            QFont font;
            QVariant baselineOffset;
        };
        // The changes are collected here and written afterwards, so that no attribute changes
        // while the runs are still being read.
        QList<Piece> pieces;
        for (const ValueRun& fontRun : valueRunsIn(storage, platform::FontAttributeName, range)) {
            const Attributes first = storage.attributesAtIndex(fontRun.range.location);
            // An absent attribute converts to 0, so 0 means that the baseline was not converted
            // from a superscript.
            const qint64 mark = first.value(JXBaselineConvertedFromSuperscriptAttributeName).toLongLong();
            // When applying, a font run is split at character style boundaries so that each part
            // can keep what its character style decides. On removal the run stays whole and
            // character styles hold nothing back.
            const QList<ValueRun> parts = removing
                ? QList<ValueRun> {{fontRun.range, QVariant()}}
                : valueRunsIn(storage, JXCharacterStyleIDAttributeName, fontRun.range);
            for (const ValueRun& part : parts) {
                const JXStyleRef characterStyle = part.value.isValid() ? styleWithID(part.value.toString()) : nullptr;
                // Family and size are decided separately. A part whose character style sets the
                // family but not the size keeps its family and takes the new size.
                const bool changeFace = setsFace && !(characterStyle && characterStyle->affectsFont());
                const bool changeSize = setsSize && !(characterStyle && characterStyle->affectsFontSize());
                if (!changeFace && !changeSize)
                    continue;
                // Text without a font has nothing to convert and takes the base font whole, even
                // if the style sets just one of family and size.
                if (!fontRun.value.isValid()) {
                    pieces.append({part.range, baseFont, QVariant()});
                    continue;
                }
                QFont font = fontRun.value.value<QFont>();
                if (changeFace)
                    font
                        = platform::FontManager::convertFontToFamily(font, platform::FontManager::familyName(baseFont));
                QVariant offset;
                if (changeSize) {
                    if (isSuperscripted(first)) {
                        // The offset is computed from the font at its full new size, so this has
                        // to happen before the next step shrinks the font to the superscript size.
                        if (mark != 0)
                            offset = JXStyleFontRules::baselineOffsetForSuperscript(
                                convertedFontToSize(font, baseFont.pointSizeF()), mark);
                        font = convertedFontToSize(font, superscriptSize(baseFont.pointSizeF()));
                    } else {
                        font = convertedFontToSize(font, baseFont.pointSizeF());
                    }
                }
                pieces.append({part.range, font, offset});
            }
        }
        for (const Piece& piece : pieces) {
            storage.addAttribute(platform::FontAttributeName, piece.font, piece.range);
            if (piece.baselineOffset.isValid())
                storage.addAttribute(platform::BaselineOffsetAttributeName, piece.baselineOffset, piece.range);
        }
    }

    const QVariant newParagraph = working.value(platform::ParagraphStyleAttributeName);
    const ParagraphStyle base = newParagraph.isValid() ? newParagraph.value<ParagraphStyle>() : ParagraphStyle();
    // Paragraph formatting belongs to whole paragraphs, so the range is widened to their bounds,
    // even when the style's ID and font go on a smaller part.
    const Range paragraphs = platform::paragraphRange(storage.string(), range);
    // Going run by run lets each paragraph keep its own lists and table blocks under the shared
    // new style.
    for (const ValueRun& run : valueRunsIn(storage, platform::ParagraphStyleAttributeName, paragraphs)) {
        const ParagraphStyle own = run.value.isValid() ? run.value.value<ParagraphStyle>() : ParagraphStyle();
        storage.addAttribute(
            platform::ParagraphStyleAttributeName, QVariant::fromValue(keepingStructure(base, own)), run.range);
    }

    // Absent and 0 both mean "off", and off is stored by having no attribute at all.
    const QVariant keep = working.value(JXKeepWithNextAttributeName);
    if (keep.isValid() && keep.toLongLong() != 0)
        storage.addAttribute(JXKeepWithNextAttributeName, keep, range);
    else
        storage.removeAttribute(JXKeepWithNextAttributeName, range);

    if (!ignoredNames.contains(JXPreserveFormattingAttributeName)) {
        const QVariant mark = working.value(JXPreserveFormattingAttributeName);
        if (mark.isValid()) {
            storage.addAttribute(JXPreserveFormattingAttributeName, mark, range);
        } else if (range.location < storage.length()
            && storage.attribute(JXPreserveFormattingAttributeName, range.location).isValid()) {
            // Only a mark that covers exactly the range goes.
            Range run;
            // The search goes one character past the range so that a longer mark shows itself. For
            // range (10, 5) it ends at 16: a mark over 10 to 20 comes back as (10, 6), which
            // differs from the range, so it stays.
            storage.attribute(JXPreserveFormattingAttributeName, range.location, &run,
                Range(0, std::min(storage.length(), range.max() + 1)));
            // The look at the character before the range also spares a mark that directly follows
            // another mark.
            if (run == range
                && (range.location == 0
                    || !storage.attribute(JXPreserveFormattingAttributeName, range.location - 1).isValid()))
                storage.removeAttribute(JXPreserveFormattingAttributeName, range);
        }
    }
}

// Clears character formatting from a selection that covers part of a paragraph, then lays the
// paragraph styles beneath it over the same stretches again. False means that the case is not this
// one and nothing was touched; true means that it was handled, even if the view refused.
bool JXStylesManager::clearCharacterStylesIfNecessaryInTextView_defaultAttributes_ignoredAttributeNames_changeInLength(
    JXBaseTextView* view, const Attributes& defaults, const QStringList& ignoredNames, qsizetype* changeInLength)
{
    if (changeInLength)
        *changeInLength = 0;
    if (!view || !view->textStorage() || selectionIsEmpty(*view)
        || allSelectedRangesInTextViewCoverWholeParagraphs(*view))
        return false;
    platform::TextStorage& storage = *view->textStorage();
    // The selection is noted before the edit, because the steps after it work from these ranges.
    const QList<Range> remembered = view->selectedRanges();
    qsizetype total = 0;
    // The clearing and the applications that follow each form their own change; this outer group
    // makes them undo together.
    platform::UndoGroupScope group(view->undoManager());
    const QList<Range> ranges = view->rangesForUserCharacterAttributeChange();
    const bool permitted = view->shouldChangeTextInRanges(ranges, std::nullopt);
    if (permitted) {
        storage.beginEditing();
        for (const Range& range : ranges) {
            for (const QString& name : formattingAttributesAffectedByStyles()) {
                // Part of a paragraph must not change the formatting of the whole, so the
                // paragraph style is passed over.
                if (name == platform::ParagraphStyleAttributeName)
                    continue;
                const QVariant value = defaults.value(name);
                if (value.isValid())
                    storage.addAttribute(name, value, range);
                else
                    storage.removeAttribute(name, range);
            }
            storage.removeAttribute(JXPreserveFormattingAttributeName, range);
            storage.removeAttribute(JXCharacterStyleIDAttributeName, range);
        }
        storage.endEditing();
        view->didChangeText();
        // The applications below read the view's selection, so it has to be back in place before
        // they start.
        view->setSelectedRanges(remembered, platform::SelectionAffinity::Downstream, false);
        // From the last range to the first and the last run to the first, so that a change in length
        // moves nothing still to do.
        for (qsizetype i = remembered.size() - 1; i >= 0; --i) {
            // Clamping keeps a remembered range inside the text. The runs are cut to the selected
            // range, so the reapplied style does not reach the unselected rest of the paragraph.
            const QList<ValueRun> runs
                = valueRunsIn(storage, JXParagraphStyleIDAttributeName, clampRange(remembered[i], storage.length()));
            for (qsizetype r = runs.size() - 1; r >= 0; --r) {
                const JXStyleRef paragraphStyle
                    = runs[r].value.isValid() ? styleWithID(runs[r].value.toString()) : nullptr;
                if (!paragraphStyle || !paragraphStyle->isParagraphStyle())
                    continue;
                // The run is passed as the limit; without it the call would take its ranges from
                // the whole selection. The argument is a style and not a removal, so the call does
                // not come back into this method.
                total
                    += applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors_limitToParagraphRange(
                        paragraphStyle, view, defaults, ignoredNames, false, runs[r].range);
            }
        }
        // The name is set after the loop because each application above names the action "Apply
        // Style", and the step as a whole is a removal.
        view->undoManager()->setActionName(platform::localized(RemoveStyleActionName));
    }
    if (changeInLength)
        *changeInLength = total;
    return true;
}

// Takes back what the outgoing paragraph style gave the text and leaves what differs from it as
// direct formatting. The test is by value: a colour equal to the old style's becomes the default
// colour, and another colour stays. Text set by hand to the same value as the style cannot be told
// apart and is reset too.
void JXStylesManager::removeCharacterFormattingForParagraphStyleInTextIfNecessary_paragraphRange_defaultAttributes(
    platform::MutableAttributedString& text, Range paragraphRange, const Attributes& defaults) const
{
    paragraphRange = clampRange(paragraphRange, text.length());
    if (paragraphRange.length == 0)
        return;
    // The style at the first character speaks for the whole range, so the range should hold
    // paragraphs of one style.
    const JXStyleRef old
        = styleWithID(text.attribute(JXParagraphStyleIDAttributeName, paragraphRange.location).toString());
    // A Paragraph style that sets neither family nor size gave the characters nothing, so there is
    // nothing to take back. The same goes for an ID that names no known style.
    if (!old || (old->type() == JXStyleType::Paragraph && !old->affectsFont() && !old->affectsFontSize()))
        return;
    const Attributes oldAttributes = old->attributes();
    const QFont oldFont = JXFontAdditions::nonNilFontFromFont(fontIn(oldAttributes));
    const QFont defaultFont = JXFontAdditions::nonNilFontFromFont(fontIn(defaults));
    const bool paragraphAndCharacter = old->type() == JXStyleType::ParagraphAndCharacter;
    // The whole font is compared, and replaced in one step, only if the old style set all of it;
    // otherwise size and family are judged separately.
    const bool exactFont = paragraphAndCharacter && old->affectsFont() && old->affectsFontSize();
    const platform::FontTraitMask oldTraits = platform::FontManager::traits(oldFont);
    const bool oldBold = oldTraits & platform::BoldFontMask;
    const bool oldItalic = oldTraits & platform::ItalicFontMask;
    const bool removesTraits = paragraphAndCharacter && (oldBold || oldItalic);
    const QStringList& affected = formattingAttributesAffectedByStyles();

    for (const Run& run : runsIn(text, paragraphRange)) {
        for (const auto& [name, oldValue] : oldAttributes) {
            if (!affected.contains(name) || name == platform::ParagraphStyleAttributeName)
                continue;
            if (name == platform::FontAttributeName) {
                const std::optional<QFont> own = fontIn(run.attributes);
                if (!own)
                    continue;
                const bool superscripted = isSuperscripted(run.attributes);
                QFont font = *own;
                // A run in exactly the old style's font takes the default font outright. Any other
                // font loses just those properties that match the old style.
                if (exactFont && *own == oldFont) {
                    font = superscripted ? convertedFontToSize(defaultFont, superscriptSize(defaultFont.pointSizeF()))
                                         : defaultFont;
                } else {
                    if (old->affectsFontSize()) {
                        // With an old size of 14 and a default of 12, a run at 14 goes to 12,
                        // while a run set to 18 by hand stays at 18. Superscripts get a second
                        // chance, compared by their reduced sizes, and they end at the reduced
                        // default size.
                        if (own->pointSizeF() == oldFont.pointSizeF())
                            font = convertedFontToSize(font, defaultFont.pointSizeF());
                        else if (superscripted
                            && superscriptSize(own->pointSizeF()) == superscriptSize(oldFont.pointSizeF()))
                            font = convertedFontToSize(font, superscriptSize(defaultFont.pointSizeF()));
                    }
                    if (old->affectsFont()
                        && platform::FontManager::familyName(*own) == platform::FontManager::familyName(oldFont))
                        font = platform::FontManager::convertFontToFamily(
                            font, platform::FontManager::familyName(defaultFont));
                    // Bold goes only if the old style was bold itself, and italic likewise. The
                    // traits are read from the font as converted so far, since a change of family
                    // can alter them.
                    if (removesTraits) {
                        const platform::FontTraitMask traits = platform::FontManager::traits(font);
                        if (oldBold && (traits & platform::BoldFontMask))
                            font = platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask);
                        if (oldItalic && (traits & platform::ItalicFontMask))
                            font = platform::FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask);
                    }
                }
                text.addAttribute(name, font, run.range);
                continue;
            }
            // A style of kind Paragraph gives the text no attributes beyond the font and paragraph
            // formatting, so the others are compared for ParagraphAndCharacter styles alone.
            if (!paragraphAndCharacter || !platform::attributeValuesEqual(run.attributes.value(name), oldValue))
                continue;
            const QVariant value = defaults.value(name);
            if (value.isValid())
                text.addAttribute(name, value, run.range);
            else
                text.removeAttribute(name, run.range);
        }
    }
}

// Builds the view for text that is not shown, on first use, and keeps it for later calls. The
// engine works on a view's selection, so such text has to be in a view as well.
void JXStylesManager::loadFormattingTextViewIfNecessary()
{
    if (m_formattingTextView)
        return;
    m_formattingTextStorage = std::make_shared<JXTextStorage>();
    auto layoutManager = std::make_shared<platform::LayoutManager>();
    // The height is unlimited, so text of any length fits in this one container; the view's own
    // 200 by 200 size does not cut it off.
    auto container = std::make_shared<platform::TextContainer>(QSizeF(200, platform::TextContainer::Unlimited));
    layoutManager->addTextContainer(container);
    layoutManager->setBackgroundLayoutEnabled(false);
    m_formattingTextStorage->addLayoutManager(layoutManager);
    m_formattingTextView = std::make_unique<JXBaseTextView>(container);
    m_formattingTextView->setGeometry(0, 0, 200, 200);
    m_formattingTextView->setRichText(true);
    m_formattingTextView->setEditable(true);
    // Its changes are the caller's to record: nothing here reaches an undo manager.
    m_formattingTextView->setAllowsUndo(false);
    m_formattingTextView->undoManager()->disableUndoRegistration();
}

qsizetype JXStylesManager::applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames(
    const JXStyleArgument& style, platform::MutableAttributedString& text, const QList<Range>& ranges,
    const Attributes& defaultAttributes, const QStringList& ignoredNames)
{
    return applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames_retainTextColors(
        style, text, ranges, defaultAttributes, ignoredNames, false);
}

qsizetype JXStylesManager::applyStyle_toText_range_defaultAttributes_ignoredAttributeNames(const JXStyleArgument& style,
    platform::MutableAttributedString& text, Range range, const Attributes& defaultAttributes,
    const QStringList& ignoredNames)
{
    return applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames(
        style, text, {range}, defaultAttributes, ignoredNames);
}

// Changes the text in place and returns its change in length. The ranges refer to the text as it
// is before the call, so a caller that goes on using them must allow for that change.
qsizetype JXStylesManager::applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames_retainTextColors(
    const JXStyleArgument& style, platform::MutableAttributedString& text, const QList<Range>& ranges,
    const Attributes& defaultAttributes, const QStringList& ignoredNames, bool retainTextColors)
{
    qsizetype change = 0;
    withTextInFormattingTextView(text, [&](platform::MutableAttributedString&) {
        change = applyStyleInFormattingTextView(style, ranges, defaultAttributes, ignoredNames, retainTextColors);
    });
    return change;
}

// Lends the text to the hidden view, lets the work change it there, and copies the whole result
// back. There is one such view, so the work must not call this method again: the inner call would
// replace the outer text and leave the view empty.
void JXStylesManager::withTextInFormattingTextView(
    platform::MutableAttributedString& text, const std::function<void(platform::MutableAttributedString&)>& work)
{
    loadFormattingTextViewIfNecessary();
    JXBaseTextView& view = *m_formattingTextView;
    view.replaceCharactersInRange_withAttributedString(Range(0, view.textStorage()->length()), text);
    work(*view.textStorage());
    text.beginEditing();
    // The complete text is replaced, whether or not the work changed it, so its length can differ
    // afterwards.
    text.replaceCharacters(Range(0, text.length()), platform::AttributedString(*view.textStorage()));
    text.endEditing();
    // Emptying the view and moving the selection to 0 lets the next text start without leftover
    // characters or ranges that point past its end.
    view.replaceCharactersInRange_withAttributedString(
        Range(0, view.textStorage()->length()), platform::AttributedString());
    view.setSelectedRanges({Range(0, 0)}, platform::SelectionAffinity::Downstream, false);
}

// The hidden view must already hold the text, as it does inside withTextInFormattingTextView().
// The ranges become its selection, so they follow the same rules as a user's selection: removing a
// style from part of a paragraph, for example, clears that part alone.
qsizetype JXStylesManager::applyStyleInFormattingTextView(const JXStyleArgument& style, const QList<Range>& ranges,
    const Attributes& defaultAttributes, const QStringList& ignoredNames, bool retainTextColors)
{
    JXBaseTextView& view = *m_formattingTextView;
    view.setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    return applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors_limitToParagraphRange(
        style, &view, defaultAttributes, ignoredNames, retainTextColors, Range::notFound());
}

bool JXStylesManager::allSelectedRangesInTextViewCoverWholeParagraphs(const JXBaseTextView& view)
{
    const QString string = view.string();
    for (const Range& range : view.selectedRanges()) {
        const platform::ParagraphBounds bounds = platform::paragraphBounds(string, range);
        // The terminator need not be selected, since the comparison is with the end of the
        // contents. In "abc\ndef" the range (0, 3) covers its paragraph and (1, 2) does not. One
        // range that falls short makes the answer false.
        if (bounds.start < range.location || bounds.contentsEnd > range.max())
            return false;
    }
    return true;
}

// Gives the word at a caret, or a non-empty selection unchanged. A range other than notFound()
// starts inside the text, so callers can read attributes at its location once they have checked
// its length.
Range JXStylesManager::wordRangeForEmptySelectionInTextView(const JXBaseTextView& view)
{
    const QString string = view.string();
    if (string.isEmpty())
        return Range::notFound();
    const Range selection = view.selectedRange();
    if (selection.length > 0)
        return selection;
    // At the end of the text no character follows the caret, so there is no word even directly
    // behind one: in "word" position 4 gives notFound().
    if (selection.location >= string.size())
        return Range::notFound();
    const Range word
        = view.selectionRangeForProposedRange(Range(selection.location, 0), platform::SelectionGranularity::Word);
    // The view may answer with a stretch of spaces when the caret is between words. One character
    // that is not whitespace makes it a word; otherwise there is nothing to style.
    for (qsizetype i = word.location; i < word.max(); ++i) {
        if (!platform::isWhitespaceOrNewline(string.at(i).unicode()))
            return word;
    }
    return Range::notFound();
}
