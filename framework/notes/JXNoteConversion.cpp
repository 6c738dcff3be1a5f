/*
 * Moves notes between two forms: linked ones, where a JXComment object hangs on an anchor in the
 * text, and inline ones, where the note's own words stand in the text under a footnote or
 * annotation attribute. Each conversion is a visitor given to walkRuns; it edits the text and
 * answers where the walk goes on and by how much the length changed. A wrong answer would skip
 * notes or visit inserted text. The JXAttributedStringPlumener functions work on a copy, the
 * JXMutableAttributedStringPlumener ones on the text they are given. Positions hold only until the
 * next edit, so the order of edits inside a visitor matters.
 */
#include "framework/notes/JXNoteConversion.h"

#include "framework/controls/JXColorHSLAdditions.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <algorithm>
#include <functional>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace JXNoteConversionLocal {

// Where a conversion goes on after a run, and by how much it changed the text's length.
struct Step {
    // A position in the text as it stands after the visit's edits, not before them.
    qsizetype next = 0;
    qsizetype delta = 0;
};

// Visits the stretches of one value of the attribute inside the range, from its start forwards. The visit
// may change the text; the walk goes on where it says, with the range's end moved by the change in length,
// so inserted text is never visited again.
void walkRuns(MutableAttributedString& text, const QString& name, Range range,
    const std::function<Step(const QVariant& value, Range run, qsizetype end)>& visit)
{
    // Walking 0 to 20 with a run at 5 to 8, a visit that inserts 4 characters behind the run
    // answers next 12 and delta 4, so the walk resumes at 12 and now ends at 24. A visit has to
    // move next past what it handled or take it out, or the loop would not end.
    qsizetype index = range.location;
    qsizetype end = range.max();
    while (index < end) {
        Range run;
        // The search is limited to the part not yet walked, so a run reaching across either limit
        // is cut there and nothing outside is visited.
        const QVariant value = text.attribute(name, index, &run, Range(index, end - index));
        if (!value.isValid()) {
            index = run.max();
            continue;
        }
        const Step step = visit(value, run, end);
        end += step.delta;
        index = step.next;
    }
}

JXCommentRef commentOf(const QVariant& value)
{
    return platform::identityObject<JXComment>(value);
}

QColor colorOf(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

// Keeps hue and saturation but drops transparency: the alpha that is read goes unused and the
// result is opaque.
QColor withLightness(const QColor& color, const std::function<double(double)>& change)
{
    double hue = 0, saturation = 0, lightness = 0, alpha = 0;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(color, &hue, &saturation, &lightness, &alpha);
    return JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(hue, saturation, change(lightness), 1.0);
}

// The comment's text with a space before it that looks like its first character; an empty text as it is.
MutableAttributedString textWithLeadingSpace(const AttributedString& text)
{
    MutableAttributedString prepared(text);
    if (!prepared.isEmpty())
        prepared.replaceCharacters(Range(0, 0), QStringLiteral(" "));
    return prepared;
}

// The text of an inline note as the text of a linked one: trimmed, with the default paragraph style and
// without item links.
AttributedString linkedNoteText(const AttributedString& inlineText, const QString& removedAttribute)
{
    MutableAttributedString noteText(JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(inlineText));
    const Range all(0, noteText.length());
    if (all.length == 0)
        return noteText;
    noteText.beginEditing();
    if (!removedAttribute.isEmpty())
        noteText.removeAttribute(removedAttribute, all);
    JXMutableAttributedStringPlumener::removePlumenerLinksFromRange(noteText, all);
    noteText.addAttribute(platform::ParagraphStyleAttributeName,
        QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()), all);
    noteText.endEditing();
    return noteText;
}

// The anchor for a note that took the place of inline text at index: a nearby free word, else the
// placeholder put in at index. Answers the anchor; inserted receives the placeholder's length.
Range anchorReplacingInlineNoteAt(MutableAttributedString& text, qsizetype index, bool markersBeforePunctuation,
    const QString& placeholder, qsizetype* inserted)
{
    *inserted = 0;
    // An inline note still to come right here is no word to anchor on: only the text before it is looked at.
    const bool noteFollows = index < text.length()
        && (text.attribute(JXFootnoteAttributeName, index).isValid()
            || text.attribute(JXAnnotationAttributeName, index).isValid());
    // Cutting the text off at index doesn't shift positions, since the part looked at starts at 0;
    // the range found applies to the full text as it is.
    const Range anchor = JXMutableAttributedStringPlumener::attributeRangeForCommentToBePlacedAtIndex(
        noteFollows ? text.attributedSubstring(Range(0, index)) : text, index, markersBeforePunctuation);
    if (!anchor.isNotFound() && anchor.length > 0)
        return anchor;
    // The length is taken from the localised string, since the walk needs the number of characters
    // really inserted and the untranslated placeholder can differ in length.
    const QString shown = platform::localized(placeholder);
    text.replaceCharacters(Range(index, 0), shown);
    *inserted = shown.size();
    return Range(index, shown.size());
}

void removeAnchorAttributes(MutableAttributedString& text, Range range)
{
    if (range.length == 0)
        return;
    text.removeAttribute(JXCommentAttributeName, range);
    text.removeAttribute(platform::LinkAttributeName, range);
    text.removeAttribute(platform::ToolTipAttributeName, range);
}

// The footnote text dressed for the table cell or list of the paragraph it goes into.
AttributedString footnoteTextInParagraphOf(const AttributedString& footnote, const platform::ParagraphStyle& style)
{
    if (style.textBlocks().isEmpty() && style.textLists().isEmpty())
        return footnote;
    MutableAttributedString dressed(footnote);
    QList<std::pair<Range, platform::ParagraphStyle>> styles;
    dressed.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, dressed.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            // Only blocks and lists are taken over; the run's other paragraph settings stay, or
            // come from the default style where the run has none. The styles are applied after the
            // enumeration, so it doesn't walk a text being changed.
            platform::ParagraphStyle own = value.metaType() == QMetaType::fromType<platform::ParagraphStyle>()
                ? value.value<platform::ParagraphStyle>()
                : platform::ParagraphStyle::defaultParagraphStyle();
            own.setTextBlocks(style.textBlocks());
            own.setTextLists(style.textLists());
            styles.append({run, own});
        });
    for (const auto& [run, own] : styles)
        dressed.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(own), run);
    return dressed;
}

// The anchor has to be exactly the marker: with "*" as marker, an anchor on "**" or on a word is
// ordinary text, which the callers leave standing. An empty marker matches nothing.
bool isMarker(const AttributedString& text, Range anchor, const QString& marker)
{
    return !marker.isEmpty() && anchor.length == marker.size()
        && QStringView(text.string()).mid(anchor.location, anchor.length) == marker;
}

bool markersBeforePunctuation()
{
    return platform::UserDefaults::standard().boolForKey(JXFootnoteMarkersBeforePunctuation);
}

} // namespace JXNoteConversionLocal

namespace JXNoteColors {

QColor annotationColorForCommentColor(const QColor& commentColor)
{
    if (!commentColor.isValid())
        return QColor::fromRgbF(1, 0, 0);
    return JXNoteConversionLocal::withLightness(commentColor, [](double lightness) { return lightness * 0.4; });
}

// The clamp keeps the result pale: a lightness of 0.2 would give 0.5 and is raised to 0.89, while
// 0.5 would give 1.25 and is lowered to 0.97. A comment colour's lightness therefore survives the
// round trip only if it lies between these limits.
QColor commentColorForAnnotationColor(const QColor& annotationColor)
{
    return JXNoteConversionLocal::withLightness(
        annotationColor, [](double lightness) { return std::clamp(lightness * 2.5, 0.89, 0.97); });
}

} // namespace JXNoteColors

namespace JXAttributedStringPlumener {

using namespace JXNoteConversionLocal;

// Linked footnotes become inline ones whatever commentOption says, unless their bit in
// printingOptions keeps them; the option decides about the other comments. The link attribute is
// taken off the anchor before any of these choices, so even a note that stays linked to its
// JXComment loses it. The text passed in is not changed.
MutableAttributedString
attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker_printingOptions(
    const AttributedString& text, int commentOption, const QString& footnoteMarker, unsigned printingOptions)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    walkRuns(
        copy, JXCommentAttributeName, Range(0, copy.length()), [&](const QVariant& value, Range anchor, qsizetype) {
            const JXCommentRef comment = commentOf(value);
            if (!comment)
                return Step {anchor.max(), 0};
            const MutableAttributedString prepared = textWithLeadingSpace(comment->text());
            copy.removeAttribute(platform::LinkAttributeName, anchor);
            const auto insertAfter = [&](qsizetype at) {
                JXMutableAttributedStringAdditions::replaceCharactersMaintainingTextBlocksInRange_withAttributedString(
                    copy, Range(at, 0), prepared);
                return Range(at, prepared.length());
            };
            if (commentOption == JXLinkedCommentsToInlineFootnotes || comment->isFootnote()) {
                const unsigned keepBit
                    = comment->isFootnote() ? JXKeepLinkedFootnotesPrintingOption : JXKeepLinkedCommentsPrintingOption;
                if (printingOptions & keepBit)
                    return Step {anchor.max(), 0};
                copy.removeAttribute(JXCommentAttributeName, anchor);
                qsizetype at = anchor.max();
                qsizetype removed = 0;
                // A marker gives up its place to the note text, while an anchor on ordinary words
                // stays and the note follows it. With a one-character marker at 10 and a prepared
                // text of 6, the text lands at 10 to 16, the walk resumes at 16 and delta is 6 - 1
                // = 5.
                if (comment->isFootnote() && isMarker(copy, anchor, footnoteMarker)) {
                    copy.deleteCharacters(anchor);
                    at = anchor.location;
                    removed = anchor.length;
                }
                const Range inserted = insertAfter(at);
                // An empty note inserts nothing and so gets no attribute. A footnote is written as
                // 2, a comment turned into one as 3.
                if (inserted.length > 0)
                    copy.addAttribute(JXFootnoteAttributeName, comment->isFootnote() ? 2 : 3, inserted);
                return Step {inserted.max(), inserted.length - removed};
            }
            if (commentOption == JXLinkedCommentsRemoved) {
                copy.removeAttribute(JXCommentAttributeName, anchor);
            } else if (commentOption == JXLinkedCommentsInsertedAsText) {
                const Range inserted = insertAfter(anchor.max());
                if (inserted.length > 0)
                    copy.addAttribute(JXLinkedCommentAttributeName, platform::identityValue(comment), inserted);
                return Step {inserted.max(), inserted.length};
            }
            return Step {anchor.max(), 0};
        });
    copy.endEditing();
    return copy;
}

MutableAttributedString attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
    const AttributedString& text, int commentOption, const QString& footnoteMarker)
{
    return attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker_printingOptions(
        text, commentOption, footnoteMarker, 0);
}

MutableAttributedString attributedStringByConvertingInlineAnnotationsToFootnotes(const AttributedString& text)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    walkRuns(copy, JXAnnotationAttributeName, Range(0, copy.length()), [&](const QVariant&, Range run, qsizetype) {
        copy.removeAttribute(JXAnnotationAttributeName, run);
        copy.addAttribute(JXFootnoteAttributeName, 3, run);
        return Step {run.max(), 0};
    });
    copy.endEditing();
    return copy;
}

} // namespace JXAttributedStringPlumener

namespace JXMutableAttributedStringPlumener {

using namespace JXNoteConversionLocal;

void convertMarginCommentsToInlineAnnotationsInRange(MutableAttributedString& text, Range range)
{
    if (range.length == 0)
        return;
    text.beginEditing();
    walkRuns(text, JXCommentAttributeName, range, [&](const QVariant& value, Range anchor, qsizetype) {
        const JXCommentRef comment = commentOf(value);
        // Linked footnotes are passed over here, and
        // convertMarginFootnotesToInlineFootnotesInRange_marker passes over the other comments, so
        // each can be run on a mixed text.
        if (!comment || comment->isFootnote())
            return Step {anchor.max(), 0};
        text.replaceCharacters(Range(anchor.max(), 0), QStringLiteral(" "));
        text.insert(comment->text(), anchor.max() + 1);
        // The annotation takes in the separating space. With the anchor at 4 to 8 and a comment of
        // 10 characters, the space goes in at 8 and the text at 9; the annotation is 8 to 19, and
        // the walk goes on at 19 with delta 11.
        const Range annotation(anchor.max(), 1 + comment->text().length());
        text.addAttribute(
            JXAnnotationAttributeName, JXNoteColors::annotationColorForCommentColor(comment->color()), annotation);
        // The range covers the inserted characters as well as the anchor, so neither the space nor
        // the note text is left with an anchor's attributes.
        removeAnchorAttributes(text, Range(anchor.location, anchor.length + annotation.length));
        return Step {annotation.max(), annotation.length};
    });
    text.endEditing();
}

void convertMarginCommentsToInlineAnnotations(MutableAttributedString& text)
{
    convertMarginCommentsToInlineAnnotationsInRange(text, Range(0, text.length()));
}

void convertInlineAnnotationsToMarginCommentsInRange_afterImport(
    MutableAttributedString& text, Range range, bool afterImport)
{
    if (range.length == 0)
        return;
    const bool markersBefore = markersBeforePunctuation();
    text.beginEditing();
    walkRuns(text, JXAnnotationAttributeName, range, [&](const QVariant& value, Range run, qsizetype end) {
        qsizetype delta = 0;
        QString author;
        if (afterImport) {
            const QString& characters = text.string();
            // After an import the author's name may stand right behind the note, between
            // JXImportedCommentAuthorTag and ">>". If no ">>" comes before end, the characters
            // stay in the text and no author is set.
            if (QStringView(characters).mid(run.max()).startsWith(JXImportedCommentAuthorTag)) {
                const qsizetype nameStart = run.max() + JXImportedCommentAuthorTag.size();
                // The length is held at 0 or more because QStringView::mid takes a negative one as
                // "up to the end", which would search beyond the range.
                const qsizetype found
                    = QStringView(characters).mid(nameStart, std::max<qsizetype>(0, end - nameStart)).indexOf(u">>");
                const qsizetype close = nameStart + found;
                if (found >= 0) {
                    author = characters.mid(nameStart, close - nameStart);
                    // The tag lies behind the run, so deleting it first leaves the run's positions
                    // valid for the steps below. A run at 10 to 20, an opening tag of 5 characters
                    // and the name "Ann" give close 28 and a tag from 20 to 30.
                    const Range tag(run.max(), close + 2 - run.max());
                    text.deleteCharacters(tag);
                    delta -= tag.length;
                }
            }
        }
        auto comment
            = JXComment::create(linkedNoteText(text.attributedSubstring(run), JXAnnotationAttributeName), false);
        const QColor annotationColor = colorOf(value);
        if (annotationColor.isValid())
            comment->setColor(JXNoteColors::commentColorForAnnotationColor(annotationColor));
        if (!author.isEmpty())
            comment->setAuthor(author);
        // The comment has taken its text before this deletion, and the anchor is looked for after
        // it, so the note's own words cannot be chosen as its anchor.
        text.deleteCharacters(run);
        delta -= run.length;
        qsizetype inserted = 0;
        const Range anchor
            = anchorReplacingInlineNoteAt(text, run.location, markersBefore, JXLinkedCommentPlaceholder, &inserted);
        delta += inserted;
        text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), anchor);
        // The anchor may lie before run.location, so the walk goes by the place of the deleted run
        // instead. A run of 6 at 10 with no tag and no placeholder gives next 10 and delta -6; a
        // placeholder of 1 character gives 11 and -5.
        return Step {run.location + inserted, delta};
    });
    text.endEditing();
}

void convertInlineAnnotationsToMarginCommentsInRange(MutableAttributedString& text, Range range)
{
    convertInlineAnnotationsToMarginCommentsInRange_afterImport(text, range, false);
}

void convertInlineAnnotationsToMarginComments(MutableAttributedString& text)
{
    convertInlineAnnotationsToMarginCommentsInRange_afterImport(text, Range(0, text.length()), false);
}

void convertInlineAnnotationsToMarginCommentsAfterImport(MutableAttributedString& text)
{
    convertInlineAnnotationsToMarginCommentsInRange_afterImport(text, Range(0, text.length()), true);
}

void convertMarginFootnotesToInlineFootnotesInRange_marker(
    MutableAttributedString& text, Range range, const QString& footnoteMarker)
{
    if (range.length == 0)
        return;
    text.beginEditing();
    walkRuns(text, JXCommentAttributeName, range, [&](const QVariant& value, Range anchor, qsizetype) {
        const JXCommentRef comment = commentOf(value);
        if (!comment || !comment->isFootnote())
            return Step {anchor.max(), 0};
        text.replaceCharacters(Range(anchor.max(), 0), QStringLiteral(" "));
        AttributedString footnote = comment->text();
        // The index of the character that followed the anchor, moved on by the inserted space. Its
        // paragraph style has to be read before the footnote goes in at the same index. At the end
        // of the text there is no such character, and the footnote goes in as it is.
        const qsizetype following = anchor.max() + 1;
        if (following < text.length()) {
            const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, following);
            if (style.metaType() == QMetaType::fromType<platform::ParagraphStyle>())
                footnote = footnoteTextInParagraphOf(footnote, style.value<platform::ParagraphStyle>());
        }
        text.insert(footnote, following);
        Range left = anchor;
        // Deleting the marker shifts the inserted text back, which inline_ allows for by starting
        // from left. With a one-character marker at 10 and a footnote of 8, the inline part is 10
        // to 19 and delta is 19 - 11 = 8: nine characters in, one out.
        if (isMarker(text, anchor, footnoteMarker)) {
            text.deleteCharacters(anchor);
            left.length = 0;
        }
        const Range inline_(left.max(), 1 + footnote.length());
        text.addAttribute(JXFootnoteAttributeName, 1, inline_);
        removeAnchorAttributes(text, Range(left.location, left.length + inline_.length));
        return Step {inline_.max(), inline_.max() - anchor.max()};
    });
    text.endEditing();
}

void convertMarginFootnotesToInlineFootnotesWithMarker(MutableAttributedString& text, const QString& footnoteMarker)
{
    convertMarginFootnotesToInlineFootnotesInRange_marker(text, Range(0, text.length()), footnoteMarker);
}

void convertInlineFootnotesToMarginFootnotesInRange_marker_standardizeTaggedFootnotes(
    MutableAttributedString& text, Range range, const QString& footnoteMarker, bool standardizeTaggedFootnotes)
{
    if (range.length == 0
        || !JXAttributedStringAttributeUtilities::attribute_existsInRange(
            text, JXFootnoteAttributeName, Range(0, text.length())))
        return;
    const bool markersBefore = markersBeforePunctuation();
    text.beginEditing();
    // Standardising can change the length, so range is set anew before the walk uses it. In the
    // partial case the text outside the range is left alone.
    if (standardizeTaggedFootnotes) {
        if (range == Range(0, text.length())) {
            text.setAttributedString(
                JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(text));
            range = Range(0, text.length());
        } else {
            const MutableAttributedString standard
                = JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(
                    text.attributedSubstring(range));
            text.replaceCharacters(range, standard);
            range.length = standard.length();
        }
    }
    walkRuns(text, JXFootnoteAttributeName, range, [&](const QVariant&, Range run, qsizetype) {
        // Taken off before the substring is made, so the linked footnote's text doesn't carry the
        // attribute of an inline one.
        text.removeAttribute(JXFootnoteAttributeName, run);
        auto footnote = JXComment::create(linkedNoteText(text.attributedSubstring(run), QString()), true);
        text.replaceCharacters(run, footnoteMarker);
        qsizetype delta = footnoteMarker.size() - run.length;
        Range anchor(run.location, footnoteMarker.size());
        qsizetype next = anchor.max();
        // Without a marker there are no characters to carry the comment, so a nearby word or the
        // placeholder serves as anchor, and the walk resumes where the note was. With a marker of
        // 1 character and a note of 20 at 10, the anchor is 10 to 11, next is 11 and delta is -19.
        if (footnoteMarker.isEmpty()) {
            qsizetype inserted = 0;
            anchor = anchorReplacingInlineNoteAt(
                text, run.location, markersBefore, JXUnattachedFootnotePlaceholder, &inserted);
            delta += inserted;
            next = run.location + inserted;
        }
        text.addAttribute(JXCommentAttributeName, platform::identityValue(footnote), anchor);
        return Step {next, delta};
    });
    text.endEditing();
}

void convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
    MutableAttributedString& text, const QString& footnoteMarker, bool standardizeTaggedFootnotes)
{
    convertInlineFootnotesToMarginFootnotesInRange_marker_standardizeTaggedFootnotes(
        text, Range(0, text.length()), footnoteMarker, standardizeTaggedFootnotes);
}

void removePlumenerLinksFromRange(MutableAttributedString& text, Range range)
{
    if (range.length == 0)
        return;
    // Links for which plumenerLinkUniqueID gives no ID stay. The ranges are gathered first,
    // because removing during the enumeration would change the runs being walked.
    QList<Range> links;
    text.enumerateAttribute(platform::LinkAttributeName, range, platform::EnumerationOption::None,
        [&links](const QVariant& value, Range run, bool&) {
            if (value.isValid() && !JXURLAdditions::plumenerLinkUniqueID(value).isEmpty())
                links.append(run);
        });
    if (links.isEmpty())
        return;
    text.beginEditing();
    for (const Range& run : links)
        text.removeAttribute(platform::LinkAttributeName, run);
    text.endEditing();
}

} // namespace JXMutableAttributedStringPlumener
