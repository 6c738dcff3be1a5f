/*
 * Moves notes out of body text for printing: each note taken becomes a numbered marker whose
 * attribute carries the finished footnote. The work runs in two passes over one text. The first
 * pass puts a temporary mark on the runs that the options select; the second walks those marks
 * from start to end, numbers them, and builds a small edited piece for each. Untouched stretches
 * and edited pieces are then joined and replace the text in a single step. The marks must
 * therefore be complete before the text is copied for the second pass, and the copy must stay
 * unchanged until the join is done.
 */
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"

#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXStringFootnoteNumbers.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/ReleaseOnWorker.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/JoinedAttributedString.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace footnoteprinting {

// Travels as an int in the temporary mark and is read back in the rebuilding loop. The two inline
// kinds hold their note text in the body itself, while a linked note covers only an anchor and has
// its text in a JXComment.
enum NoteType { InlineFootnote = 0, InlineAnnotation = 1, LinkedNote = 2 };

// Looks at attribute names, not values, so true means only that a walk may find something; the
// walk itself can still reject every run.
bool containsAttribute(const AttributedString& text, const QString& name)
{
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        if (text.runAttributes(run).contains(name))
            return true;
    }
    return false;
}

// The fresh ID makes the values of two marks differ even when their types agree. Without it, two
// notes that touch would read back as one long run and get one number between them.
QVariantMap mark(NoteType type)
{
    return QVariantMap {{QStringLiteral("Type"), int(type)}, {QStringLiteral("ID"), JXStringUtilities::uniqueString()}};
}

// Marks every run of the attribute whose value passes the test.
bool markRuns(MutableAttributedString& text, const QString& name, NoteType type,
    const std::function<bool(const QVariant& value, Range run)>& take)
{
    bool marked = false;
    // Runs are collected first and changed afterwards, so the enumeration never walks over
    // attributes that are being edited under it.
    QList<Range> runs;
    text.enumerateAttribute(name, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range range, bool&) {
            // Stretches without the attribute are reported too, with an invalid value, and must
            // not reach the test.
            if (value.isValid() && take(value, range))
                runs.append(range);
        });
    for (const Range& run : runs) {
        // The mark has one name for all types, so where two kinds of note cover the same text the
        // later call wins: annotations over inline footnotes, linked notes over both.
        text.addAttribute(JXTempFootnotePrintingAttribute, mark(type), run);
        // The anchor of a linked note normally stays in the body, where it should no longer act as
        // a link once the note is printed.
        if (type == LinkedNote)
            text.removeAttribute(platform::LinkAttributeName, run);
        marked = true;
    }
    return marked;
}

} // namespace footnoteprinting

namespace JXAttributedStringFootnoteProcessing {

Attributes footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
    const AttributedString& text, Range range, bool useSuperscript, bool useSmallerFont)
{
    namespace FontManager = platform::FontManager;
    QFont font = FontManager::userFont();
    if (!text.isEmpty()) {
        // The clamp keeps the index inside the text at both ends: location 5 reads character 4,
        // location 0 would give -1 and reads character 0, and a location past the end reads the
        // last character.
        const qsizetype index = std::clamp<qsizetype>(range.location - 1, 0, text.length() - 1);
        const QVariant value = text.attribute(platform::FontAttributeName, index);
        if (value.metaType().id() == QMetaType::QFont)
            font = value.value<QFont>();
    }
    font = FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask);
    font = FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask);
    if (useSmallerFont)
        font = FontManager::convertFontToSize(font, std::round(font.pointSizeF() / 3.0 * 2.0));
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    if (useSuperscript)
        attributes.insert(platform::SuperscriptAttributeName, 1);
    return attributes;
}

void assignAttributedFootnoteForPrinting_toMarkerAtRange_footnoteNumberString_inlineOptions_mostUsedParagraphStyle_markerAttribs(
    MutableAttributedString& text, const AttributedString& footnote, Range markerRange, const QString& numberString,
    const QVariantMap& inlineOptions, const std::optional<ParagraphStyle>& mostUsed,
    const std::optional<Attributes>& numberAttributes)
{
    MutableAttributedString prepared(footnote);
    // The style of the footnote's first paragraph is the base. It is later laid over the whole
    // note, so the styles of further paragraphs do not survive.
    ParagraphStyle style;
    if (!prepared.isEmpty()) {
        const QVariant first = prepared.attribute(platform::ParagraphStyleAttributeName, 0);
        if (first.canConvert<ParagraphStyle>())
            style = first.value<ParagraphStyle>();
    }
    const QString number = inlineOptions.value(JXInlineFootnotesUsePeriodMarkerStyle).toBool()
        ? QStringLiteral("%1.").arg(numberString)
        : numberString;
    // Read before the number goes in, because afterwards index 0 belongs to the number and no
    // longer to the footnote's own text.
    const Attributes firstAttributes = prepared.isEmpty() ? Attributes() : prepared.attributesAtIndex(0);
    prepared.replaceCharacters(Range(0, 0), QStringLiteral("%1 ").arg(number));
    if (numberAttributes)
        prepared.addAttributes(*numberAttributes, Range(0, number.length()));
    // The space after the number gets the footnote's own attributes, so it does not take the
    // raised or smaller look of the number. For "3." the number covers 0 to 1 and the space is at
    // 2.
    prepared.addAttributes(firstAttributes, Range(number.length(), 1));

    const ParagraphStyle body = mostUsed.value_or(ParagraphStyle());
    const bool matchIndents = inlineOptions.value(JXInlineFootnotesIndentToMatchText).toBool();
    // Indents follow the body only when the option is on and a most used style is known; otherwise
    // they are set to 0, which also drops any indent the note had.
    style.setFirstLineHeadIndent(matchIndents && mostUsed ? body.firstLineHeadIndent() : 0);
    style.setHeadIndent(matchIndents && mostUsed ? body.headIndent() : 0);
    style.setTailIndent(matchIndents && mostUsed ? body.tailIndent() : 0);
    if (inlineOptions.value(JXInlineFootnotesUseSingleLineSpacing).toBool()) {
        style.setLineHeightMultiple(1.0);
        style.setMaximumLineHeight(0);
        style.setMinimumLineHeight(0);
        style.setLineSpacing(0);
        style.setParagraphSpacing(0);
        style.setParagraphSpacingBefore(0);
    } else {
        // Without the single spacing option the note takes the body's line and paragraph spacing,
        // again replacing what its own first paragraph had.
        style.setLineHeightMultiple(mostUsed ? body.lineHeightMultiple() : 0);
        style.setMaximumLineHeight(mostUsed ? body.maximumLineHeight() : 0);
        style.setMinimumLineHeight(mostUsed ? body.minimumLineHeight() : 0);
        style.setLineSpacing(mostUsed ? body.lineSpacing() : 0);
        style.setParagraphSpacing(mostUsed ? body.paragraphSpacing() : 0);
        style.setParagraphSpacingBefore(mostUsed ? body.paragraphSpacingBefore() : 0);
    }
    style.setAlignment(mostUsed ? body.alignment() : platform::TextAlignment::Left);
    prepared.addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, prepared.length()));

    // The footnote is stored as a value on the marker and adds no characters to the body, so
    // positions in the text do not move here.
    text.addAttribute(JXPageViewFootnoteAttributeName, QVariant::fromValue(AttributedString(prepared)), markerRange);
    text.removeAttribute(platform::LinkAttributeName, markerRange);
}

// Decides which walks are needed, marks the chosen notes, then rebuilds the text around them. Both
// early returns come before any change, so a text with nothing to take keeps its attributes as
// well as its characters.
void processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(MutableAttributedString& text, quint64 options,
    const QVariantMap& inlineOptions, const std::optional<QString>& footnoteMarker)
{
    using namespace footnoteprinting;
    const bool periodStyle = inlineOptions.value(JXInlineFootnotesUsePeriodMarkerStyle).toBool();
    const bool restart = inlineOptions.value(JXInlineFootnotesNumbersRestartAfterPageBreaks).toBool();
    const bool linkedFootnotes = options & JXFootnotePrintingLinkedFootnotes;
    const bool linkedComments = options & JXFootnotePrintingLinkedComments;
    // The quick test only decides which walks run: options 2 and 8 also filter inline footnotes of kinds 2
    // and 3, which must not stay in the body just because the text holds no linked note.
    const bool walkInline
        = (options & JXFootnotePrintingInlineFootnotes) && containsAttribute(text, JXFootnoteAttributeName);
    const bool walkAnnotations
        = (options & JXFootnotePrintingInlineAnnotations) && containsAttribute(text, JXAnnotationAttributeName);
    const bool walkLinked = (linkedFootnotes || linkedComments) && containsAttribute(text, JXCommentAttributeName);
    if (!walkInline && !walkAnnotations && !walkLinked)
        return;

    const quint64 numberStyle = inlineOptions.value(JXInlineFootnotesStyle).toULongLong();
    // Measured while the notes are still in place, so the paragraphs of inline notes count towards
    // the most used style too.
    const std::optional<ParagraphStyle> mostUsed = JXAttributedStringDiffExtensions::mostUsedParagraphStyle(text);

    bool marked = false;
    if (walkInline) {
        marked |= markRuns(text, JXFootnoteAttributeName, InlineFootnote, [&](const QVariant& value, Range) {
            // With options 6 (2 + 4), kind 2 is taken and kind 3 stays in the body. Every other
            // value, including one that is not a number and reads as 0, counts as an ordinary
            // inline footnote and is taken.
            const qint64 kind = value.toLongLong();
            return kind == 2 ? linkedFootnotes : kind == 3 ? linkedComments : true;
        });
    }
    if (walkAnnotations)
        marked
            |= markRuns(text, JXAnnotationAttributeName, InlineAnnotation, [](const QVariant&, Range) { return true; });
    if (walkLinked) {
        marked |= markRuns(text, JXCommentAttributeName, LinkedNote, [&](const QVariant& value, Range) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            // A value that holds no comment object is left unmarked, since there would be no note
            // text to print.
            return comment && (comment->isFootnote() ? linkedFootnotes : linkedComments);
        });
    }
    if (!marked)
        return;

    // The text is made anew from its pieces: the stretches between notes as they are, and each note, with
    // the character before it, turned into its marker apart (one replacement in the whole text per note
    // would move the rest of a long book every time). The pieces are joined once at the end: appended one by
    // one, each stretch would be copied out and in again.
    AttributedString original(text);
    const QString& string = original.string();
    // A deque, because the stretches keep pointers to its elements: adding at the end of a deque
    // leaves earlier elements where they are, while a growing vector would move them.
    std::deque<AttributedString> pieces;
    std::vector<platform::JoinedAttributedString::Stretch> stretches;
    // End of the part of the original already covered by stretches. Each note advances it to its
    // own end, so the next stretch starts right behind that note.
    qsizetype copied = 0;
    qint64 counter = 1;
    qsizetype previousNoteEnd = 0;
    std::optional<Attributes> numberAttributes;
    std::optional<Attributes> markerAttributes;
    QVariant markerAttributesFont;
    qsizetype index = 0;
    while (index < original.length()) {
        Range run;
        const QVariantMap noteMark
            = original.attribute(JXTempFootnotePrintingAttribute, index, &run, Range(0, original.length())).toMap();
        if (noteMark.isEmpty()) {
            index = run.location + run.length;
            continue;
        }
        // Numbering starts again when a form feed lies between the end of the previous note and
        // this one. With notes at 10 to 15 and 40 to 45 and a form feed at 20, the second is
        // numbered 1. A form feed inside a note does not count.
        if (restart && counter >= 2 && run.location > previousNoteEnd
            && QStringView(string).mid(previousNoteEnd, run.location - previousNoteEnd).contains(QChar(0x000C)))
            counter = 1;
        // The note with the character before it, which gives the marker its font.
        const qsizetype pieceStart = std::max<qsizetype>(0, run.location - 1);
        // 1 for most notes, 0 for a note at the very start of the text. For a note of 5 characters
        // at 20, the piece starts at 19 and is 6 long, with the note at (1, 5). Marker "1" with
        // its joiner is 2 characters, so an inline note leaves a piece of 3, of which (1, 2) goes
        // into the result.
        const qsizetype offset = run.location - pieceStart;
        stretches.push_back({&original, Range(copied, run.location - copied)});
        MutableAttributedString piece(original.attributedSubstring(Range(pieceStart, run.max() - pieceStart)));
        const Range note(offset, run.length);
        const QString number = JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(counter, numberStyle);
        // The word joiner (U+2060) forbids a line break between the marker and the word before it.
        // It is part of the marker, so it counts in the marker's length.
        const QString markerText = QChar(0x2060) + number;
        const int type = noteMark.value(QStringLiteral("Type")).toInt();
        AttributedString footnote;
        Range marker;
        if (type == InlineFootnote || type == InlineAnnotation) {
            // The note text has to be lifted out before the marker replaces it in the piece.
            footnote = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(
                JXAttributedStringAdditions::attributedSubstringWithoutTextBlocksFromRange(piece, note));
            // Removed before the replacement, so that the marker cannot inherit the attribute and
            // pass for an inline note again.
            piece.removeAttribute(type == InlineFootnote ? JXFootnoteAttributeName : JXAnnotationAttributeName, note);
            piece.replaceCharacters(note, markerText);
            marker = Range(note.location, markerText.length());
        } else {
            Range anchor;
            // Must come before the comment attribute is removed from the piece, as that attribute
            // is the only way to the note's text.
            const JXCommentRef comment = JXCommentAt(piece, note.location, &anchor, note);
            footnote = comment ? comment->text() : AttributedString();
            piece.removeAttribute(JXCommentAttributeName, note);
            if (footnoteMarker && string.mid(run.location, run.length) == *footnoteMarker) {
                piece.replaceCharacters(note, markerText);
                marker = Range(note.location, markerText.length());
            } else {
                // The marker goes in at the end of the anchor: a 4 character anchor at (1, 4) gets
                // its marker at 5. The stretch taken from the piece then holds both anchor and
                // marker.
                piece.replaceCharacters(Range(note.max(), 0), markerText);
                marker = Range(note.max(), markerText.length());
            }
        }
        // Each marker takes the font of the text it follows: a marker after a heading stays apart from those
        // in the body. Notes mostly follow the body's font: its marker font is made once (each is a look-up in
        // the font database).
        const QVariant fontBefore = piece.isEmpty()
            ? QVariant()
            : piece.attribute(
                platform::FontAttributeName, std::clamp<qsizetype>(marker.location - 1, 0, piece.length() - 1));
        // The cached attributes hold as long as the font before the marker is the same as for the
        // previous note; a change of font makes them anew.
        if (!markerAttributes || fontBefore != markerAttributesFont) {
            markerAttributes
                = footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(piece, marker, true, true);
            markerAttributesFont = fontBefore;
        }
        piece.addAttributes(*markerAttributes, marker);
        // Made from the first note taken and reused for all later ones, so the numbers at the head
        // of the footnotes look alike whatever font each note has. In the period style they are
        // neither raised nor smaller.
        if (!numberAttributes)
            numberAttributes = footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
                footnote, Range(0, footnote.length()), !periodStyle, !periodStyle);
        assignAttributedFootnoteForPrinting_toMarkerAtRange_footnoteNumberString_inlineOptions_mostUsedParagraphStyle_markerAttribs(
            piece, footnote, marker, number, inlineOptions, mostUsed, numberAttributes);
        // Colours left over from the note or its anchor would otherwise show on the printed
        // marker.
        piece.removeAttribute(platform::ForegroundColorAttributeName, marker);
        piece.removeAttribute(platform::BackgroundColorAttributeName, marker);
        // Taken before the piece is moved into the deque, after which its length can no longer be
        // relied on.
        const qsizetype pieceLength = piece.length();
        pieces.push_back(std::move(piece));
        // Starting at the offset leaves out the borrowed character before the note, which the
        // preceding stretch already supplies.
        stretches.push_back({&pieces.back(), Range(offset, pieceLength - offset)});
        copied = run.max();
        previousNoteEnd = run.max();
        ++counter;
        index = run.max();
    }
    stretches.push_back({&original, Range(copied, original.length() - copied)});
    // The join reads through pointers into the original and the pieces, so both have to live until
    // it is done.
    text.setAttributedString(platform::JoinedAttributedString(stretches));
    // The text before and the pieces go on a worker: freeing a book's runs is this thread's time otherwise.
    stretches.clear();
    platform::releaseOnWorker(std::move(pieces));
    platform::releaseOnWorker(std::move(original));
}

} // namespace JXAttributedStringFootnoteProcessing
