/*
 * Cleans up attributed text after an RTF import. Inline annotations whose anchor is marked by
 * import tags become margin comments on that anchor, and the tags are deleted; the general
 * conversion then runs over the text, and comments are coloured by author. Two independent passes
 * drop a stray mark at the start of footnotes and take list indents from tab stops. All of them
 * edit the text in place, so the order of lookups and deletions matters.
 */
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace rtffixups {

const QString commentStartTag = QStringLiteral("<<<<START_PLMV_CMMT>>>>");
const QString commentEndTag = QStringLiteral("<<<<END_PLMV_CMMT>>>>");
const QString authorTagStart = QStringLiteral("<<!ZRT_CMMT_AUTHOR::");

// Links each range between import tags to the annotation after it; false when the scan must stop.
bool linkNextTaggedComment(MutableAttributedString& text)
{
    // The caller has checked that a start tag is present, so start is not negative. Each call
    // deletes one such tag, which makes the caller's loop end.
    const qsizetype start = text.string().indexOf(commentStartTag);
    text.deleteCharacters(Range(start, commentStartTag.size()));
    const qsizetype end = text.string().indexOf(commentEndTag, start);
    if (end < 0)
        return true;
    text.deleteCharacters(Range(end, commentEndTag.size()));
    if (end >= text.length())
        return false;
    Range annotation;
    const QVariant value = text.attribute(JXAnnotationAttributeName, end, &annotation, Range(end, text.length() - end));
    // With end == start there is no text to carry a comment. The tags are gone by now, but the
    // annotation stays in the text for the general conversion.
    if (!value.isValid() || annotation.location != end || end == start)
        return true;
    QString author;
    const qsizetype afterAnnotation = annotation.location + annotation.length;
    // The author tag must follow the annotation directly. Its prefix has 20 characters: with the
    // annotation ending at 30 and the name "abc", close is 53, the name is read from 50 and 25
    // characters are deleted from 30 on.
    if (QStringView(text.string()).mid(afterAnnotation).startsWith(authorTagStart)) {
        const qsizetype close = text.string().indexOf(QStringLiteral(">>"), afterAnnotation + authorTagStart.size());
        if (close >= 0) {
            author = text.string().mid(
                afterAnnotation + authorTagStart.size(), close - afterAnnotation - authorTagStart.size());
            text.deleteCharacters(Range(afterAnnotation, close + 2 - afterAnnotation));
        }
    }
    const QString commentText = text.string().mid(annotation.location, annotation.length).trimmed();
    const Range anchor(start, end - start);
    Range existingRange;
    const JXCommentRef existing = platform::identityObject<JXComment>(
        text.attribute(JXCommentAttributeName, start, &existingRange, Range(0, text.length())));
    JXCommentRef comment;
    // Nested tags put two annotations on one anchor. For start, start, "text", end, "a", end, "b",
    // the first call sets comment "a"; the second finds it on exactly the same range and extends
    // it to "a", a line break and "b".
    if (existing && existingRange == anchor && !existing->text().isEmpty()) {
        MutableAttributedString joined(existing->text());
        joined.append(AttributedString(u'\n' + commentText));
        existing->setText(joined);
        comment = existing;
    } else {
        comment = JXComment::create(AttributedString(commentText), false);
        if (!author.isEmpty())
            comment->setAuthor(author);
    }
    text.deleteCharacters(annotation);
    text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), anchor);
    return true;
}

} // namespace rtffixups

using namespace rtffixups;

void JXMutableAttributedStringRTFHelperMethods::convertInlineAnnotationsToMarginCommentsApplyingRangesUsingImportTags(
    MutableAttributedString& text)
{
    text.beginEditing();
    while (text.string().contains(commentStartTag))
        if (!linkNextTaggedComment(text))
            break;
    // End tags without a partner go here. The search resumes at the same index because the text
    // after a deleted tag moves up to it.
    for (qsizetype at = text.string().indexOf(commentEndTag); at >= 0; at = text.string().indexOf(commentEndTag, at))
        text.deleteCharacters(Range(at, commentEndTag.size()));
    text.endEditing();
    JXMutableAttributedStringPlumener::convertInlineAnnotationsToMarginCommentsAfterImport(text);

    const QColor colors[] = {JXColorAdditions::yellowCommentColor(), JXColorAdditions::redCommentColor(),
        JXColorAdditions::blueCommentColor(), JXColorAdditions::greenCommentColor(),
        JXColorAdditions::purpleCommentColor(), JXColorAdditions::orangeCommentColor()};
    QMap<QString, QColor> authorColors;
    QList<JXCommentRef> coloured;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool&) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            if (!comment || comment->author().isEmpty())
                return;
            // Authors take colours in the order they first appear in the text; the seventh starts
            // again with yellow (6 % 6 is 0).
            if (!authorColors.contains(comment->author()))
                authorColors.insert(comment->author(), colors[authorColors.size() % 6]);
            comment->setColor(authorColors.value(comment->author()));
            coloured << comment;
        });
    // The number of authors is known only after the whole enumeration, so a lone author's comments
    // are set to the default colour here.
    if (authorColors.size() <= 1)
        for (const JXCommentRef& comment : coloured)
            comment->setColor(JXComment::defaultCommentColor());
}

void JXMutableAttributedStringRTFHelperMethods::deletePeriodsFromStartOfImportedNisusFootnotes(
    MutableAttributedString& text)
{
    const QString stray = QStringLiteral(" .") + QChar(0x00A0);
    text.beginEditing();
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant value
            = text.attribute(JXFootnoteAttributeName, position, &run, Range(position, text.length() - position));
        position = run.location + run.length;
        if (value.isValid() && run.length > 3 && QStringView(text.string()).mid(run.location).startsWith(stray)) {
            // The run's leading space stays; the period and the no-break space go. The next
            // position, already computed, moves back with them: a run at 10 with length 8 gives
            // 18, then 16.
            text.deleteCharacters(Range(run.location + 1, 2));
            position -= 2;
        }
    }
    text.endEditing();
}

void JXMutableAttributedStringRTFHelperMethods::fixUpListIndents(MutableAttributedString& text)
{
    text.beginEditing();
    // Run by run: a text without lists is only looked at, and its runs are not compared with each other.
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()),
        platform::EnumerationOption::LongestEffectiveRangeNotRequired, [&](const QVariant& value, Range range, bool&) {
            if (!value.isValid())
                return;
            auto style = value.value<platform::ParagraphStyle>();
            const QList<platform::TextTab>& tabs = style.tabStops();
            if (style.textLists().isEmpty() || tabs.isEmpty())
                return;
            // Stops at 18 and 36 give a first line indent of 18 and a head indent of 36. A single
            // stop sets only the head indent and leaves the first line as it was.
            if (tabs.size() >= 2) {
                style.setFirstLineHeadIndent(tabs.at(0).location());
                style.setHeadIndent(tabs.at(1).location());
            } else {
                style.setHeadIndent(tabs.at(0).location());
            }
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
        });
    text.endEditing();
}
