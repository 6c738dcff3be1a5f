// Find by Formatting's matchers: whether a run carries the formatting asked for, and the next or previous
// such run in a text.

#include "PLMFormattingFinder.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"

#include <QFont>
#include <QUrl>

using platform::Attributes;
using platform::Range;

namespace plmformattingfinder {

// Colours are compared with the tolerance of the RTF storage check, because a colour read back
// from RTF may differ slightly from the one picked. The colour, annotation and revision matchers
// below all compare through here.
bool sameColorAsStored(const QColor& a, const QColor& b)
{
    return JXColorAdditions::isEqualToColorAllowingForRTFStorage(a, b);
}

// A missing value or one that is no colour gives an invalid QColor, which matchesColor and
// matchesRevision test for before comparing.
QColor colorValue(const QVariant& value)
{
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

// An attribute that is present with the value 0 counts the same as an absent one, so an explicit
// underline style of 0 is not underlined.
bool hasNonZero(const Attributes& attributes, const QString& name)
{
    const QVariant value = attributes.value(name);
    return value.isValid() && value.toLongLong() != 0;
}

bool matchesColor(const PLMFormattingFindCriteria& criteria, const QVariant& value)
{
    const QColor color = colorValue(value);
    if (!color.isValid())
        return false;
    // The limit needs a valid picker colour. Without one it is dropped, and a run with any valid
    // colour matches.
    if (criteria.limitColorSearch && criteria.pickerColor.isValid())
        return sameColorAsStored(color, criteria.pickerColor);
    return true;
}

// The containing text is looked for in the comment's own text, not in the text the comment is
// attached to. That is why the range search below leaves linked comments out of its own text
// check.
bool matchesComment(const PLMFormattingFindCriteria& criteria, const QVariant& value)
{
    const std::shared_ptr<JXComment> comment = platform::identityObject<JXComment>(value);
    if (!comment)
        return false;
    if (!criteria.containingText.isEmpty()
        && !comment->text().string().contains(criteria.containingText, Qt::CaseInsensitive))
        return false;
    // Type 1 takes comments that are not footnotes, type 2 takes footnotes, and any other value
    // takes both.
    switch (criteria.commentType) {
    case 1:
        return !comment->isFootnote();
    case 2:
        return comment->isFootnote();
    default:
        return true;
    }
}

bool matchesAnnotation(const PLMFormattingFindCriteria& criteria, const QVariant& value)
{
    if (!value.isValid())
        return false;
    // Limit 0 accepts every annotation, 1 those in the given colour, and any other value those in
    // a different colour.
    if (criteria.annotationLimit == 0)
        return true;
    const bool same = sameColorAsStored(colorValue(value), criteria.annotationColor);
    return criteria.annotationLimit == 1 ? same : !same;
}

bool matchesRevision(const PLMFormattingFindCriteria& criteria, const Attributes& attributes)
{
    // A struck run is judged by its strikethrough colour alone. If it has none, the text colour is
    // not used instead and the run does not match.
    const bool struck = hasNonZero(attributes, platform::StrikethroughStyleAttributeName);
    const QColor color = colorValue(
        attributes.value(struck ? platform::StrikethroughColorAttributeName : platform::ForegroundColorAttributeName));
    if (!color.isValid() || !criteria.hasProject)
        return false;
    // Levels count from 1 while the list counts from 0, so level 2 reads revisionColors entry 1.
    // Level 0, or a level past the end of the list, gives an invalid colour, and the next
    // statement then accepts a run of any valid colour.
    const QColor level
        = criteria.revisionLevel >= 1 ? criteria.revisionColors.value(criteria.revisionLevel - 1) : QColor();
    return !level.isValid() || sameColorAsStored(level, color);
}

bool matchesLink(const PLMFormattingFindCriteria& criteria, const QVariant& link)
{
    if (!link.isValid())
        return false;
    // Custom text links are split off first: a Plumener link matches link types 0 and 2, and other
    // custom links match no type. Every remaining link matches types 0 and 1.
    if (JXURLAdditions::isCustomTextLink(link))
        return JXURLAdditions::isPlumenerLink(link) && (criteria.linkType == 0 || criteria.linkType == 2);
    return criteria.linkType == 0 || criteria.linkType == 1;
}

// The chosen traits must all be present, but further ones do no harm: a search for bold also finds
// bold italic. With nothing chosen no run matches; otherwise every check below would be skipped
// and every run accepted.
bool matchesCharacterFormatting(const PLMFormattingFindCriteria& criteria, const Attributes& attributes)
{
    if (!criteria.bold && !criteria.italic && !criteria.underline && !criteria.strikethrough && !criteria.keepWithNext)
        return false;
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont();
    // Kept apart from the font because the fallback QFont() is the application's default font,
    // whose traits say nothing about the run.
    const bool hasFont = fontValue.canConvert<QFont>();
    if (criteria.bold && !(hasFont && font.bold()))
        return false;
    if (criteria.italic && !(hasFont && font.italic()))
        return false;
    if (criteria.underline && !hasNonZero(attributes, platform::UnderlineStyleAttributeName))
        return false;
    if (criteria.strikethrough && !hasNonZero(attributes, platform::StrikethroughStyleAttributeName))
        return false;
    if (criteria.keepWithNext && !hasNonZero(attributes, JXKeepWithNextAttributeName))
        return false;
    return true;
}

std::shared_ptr<platform::TextAttachment> runAttachment(const Attributes& attributes)
{
    return platform::identityObject<platform::TextAttachment>(attributes.value(platform::AttachmentAttributeName));
}

std::optional<platform::ParagraphStyle> runParagraphStyle(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<platform::ParagraphStyle>())
        return std::nullopt;
    return value.value<platform::ParagraphStyle>();
}

QString linkAddress(const QVariant& link)
{
    // A QVariant holding a string can also convert to QUrl, so the exact type is checked too.
    // String links are thus returned as written, while real URLs are given percent-encoded, with a
    // space as %20.
    if (link.canConvert<QUrl>() && link.metaType() == QMetaType::fromType<QUrl>())
        return link.toUrl().toString(QUrl::FullyEncoded);
    return link.toString();
}

} // namespace plmformattingfinder

using namespace plmformattingfinder;

namespace PLMFormattingFinder {

// The name decides how far a run reaches in the range search. With a named attribute, a highlight
// that is partly bold stays one run; with an empty name, a change in any attribute starts a new
// run.
QString attributeNameForFindType(int findType)
{
    switch (findType) {
    case PLMFormattingFindCriteria::Highlights:
        return platform::BackgroundColorAttributeName;
    case PLMFormattingFindCriteria::LinkedComments:
        return JXCommentAttributeName;
    case PLMFormattingFindCriteria::InlineAnnotations:
        return JXAnnotationAttributeName;
    case PLMFormattingFindCriteria::InlineFootnotes:
        return JXFootnoteAttributeName;
    case PLMFormattingFindCriteria::TextColors:
        return platform::ForegroundColorAttributeName;
    case PLMFormattingFindCriteria::Links:
        return platform::LinkAttributeName;
    case PLMFormattingFindCriteria::PreservedFormatting:
        return JXPreserveFormattingAttributeName;
    case PLMFormattingFindCriteria::Images:
        return platform::AttachmentAttributeName;
    case PLMFormattingFindCriteria::Tables:
        return platform::ParagraphStyleAttributeName;
    default:
        // Revision colours and character formatting look at every attribute; a style at one of two, chosen
        // by the criteria (see runAttributeName).
        return {};
    }
}

// Judges the attributes of a single run. Except for linked comments, the containing text is not
// looked at here, so a caller that needs it must test it separately.
bool attributesMatchFindCriteria(const PLMFormattingFindCriteria& criteria, const Attributes& attributes)
{
    if (attributes.isEmpty())
        return false;
    switch (criteria.findType) {
    case PLMFormattingFindCriteria::Highlights:
        return matchesColor(criteria, attributes.value(platform::BackgroundColorAttributeName));
    case PLMFormattingFindCriteria::TextColors:
        return matchesColor(criteria, attributes.value(platform::ForegroundColorAttributeName));
    case PLMFormattingFindCriteria::LinkedComments:
        return matchesComment(criteria, attributes.value(JXCommentAttributeName));
    case PLMFormattingFindCriteria::InlineAnnotations:
        return matchesAnnotation(criteria, attributes.value(JXAnnotationAttributeName));
    case PLMFormattingFindCriteria::InlineFootnotes:
        return attributes.value(JXFootnoteAttributeName).isValid();
    case PLMFormattingFindCriteria::PreservedFormatting:
        return attributes.value(JXPreserveFormattingAttributeName).isValid();
    case PLMFormattingFindCriteria::RevisionColors:
        return matchesRevision(criteria, attributes);
    case PLMFormattingFindCriteria::Links:
        return matchesLink(criteria, attributes.value(platform::LinkAttributeName));
    case PLMFormattingFindCriteria::CharacterFormatting:
        return matchesCharacterFormatting(criteria, attributes);
    case PLMFormattingFindCriteria::Style: {
        // A run without a style attribute yields an empty string, which would equal an empty ID,
        // so without this check all unstyled text would match.
        if (criteria.styleID.isEmpty())
            return false;
        const QString name
            = criteria.styleIsCharacterStyle ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName;
        return attributes.value(name).toString() == criteria.styleID;
    }
    case PLMFormattingFindCriteria::Images: {
        const std::shared_ptr<platform::TextAttachment> attachment = runAttachment(attributes);
        // An attachment without an image, such as some other embedded file, is passed over.
        return attachment && !attachment->image().isNull();
    }
    case PLMFormattingFindCriteria::Tables: {
        const std::optional<platform::ParagraphStyle> style = runParagraphStyle(attributes);
        return style && !style->textBlocks().isEmpty();
    }
    default:
        return false;
    }
}

// The wrapper's current file name is used, and the preferred one only when that is empty. An empty
// search text matches any attachment that has a file wrapper.
bool imageAttributes_matchImageName(const Attributes& attributes, const QString& text)
{
    const std::shared_ptr<platform::TextAttachment> attachment = runAttachment(attributes);
    if (!attachment || !attachment->fileWrapper())
        return false;
    QString name = attachment->fileWrapper()->filename();
    if (name.isEmpty())
        name = attachment->fileWrapper()->preferredFilename();
    return name.contains(text, Qt::CaseInsensitive);
}

// Looks at whole runs outward from startRange, normally the previous match, and does not wrap
// round. With startRange at 10 and length 5, forward begins at 15 and backward at 9; a not-found
// range begins at the text's start or end. Runs are measured over the whole text, so a forward
// match can begin before the starting index.
Range matchingFormatRangeInText_startRange_forward(
    const PLMFormattingFindCriteria& criteria, const platform::AttributedString& text, Range startRange, bool forward)
{
    const qsizetype length = text.length();
    const Range whole(0, length);
    QString attributeName = attributeNameForFindType(criteria.findType);
    if (criteria.findType == PLMFormattingFindCriteria::Style)
        attributeName
            = criteria.styleIsCharacterStyle ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName;
    const bool containing
        = !criteria.containingText.isEmpty() && criteria.findType != PLMFormattingFindCriteria::LinkedComments;

    // The run at a position: the longest stretch of the type's attribute (or of all attributes).
    const auto runAt = [&](qsizetype index, Attributes& attributes) {
        Range run;
        if (attributeName.isEmpty()) {
            attributes = text.attributesAtIndex(index, &run, whole);
        } else {
            // The matchers get every attribute at the index, while the run's extent comes from the
            // searched attribute alone.
            attributes = text.attributesAtIndex(index);
            text.attribute(attributeName, index, &run, whole);
        }
        return run;
    };
    // Whether a matching run is the match, and the range it gives.
    const auto matchOf = [&](Range run, const Attributes& attributes) -> std::optional<Range> {
        if (!attributesMatchFindCriteria(criteria, attributes))
            return std::nullopt;
        Range found = run;
        if (criteria.findType == PLMFormattingFindCriteria::Tables) {
            const std::optional<platform::ParagraphStyle> style = runParagraphStyle(attributes);
            if (style && !style->textBlocks().isEmpty()) {
                // A paragraph style run may cover just part of a table, so the match is widened to
                // the whole table. For another kind of block, or when the table's range is not
                // found, the run itself is kept.
                if (const auto block
                    = std::dynamic_pointer_cast<platform::TextTableBlock>(style->textBlocks().first())) {
                    const Range table = text.rangeOfTextTable(block->table(), run.location);
                    if (!table.isNotFound())
                        found = table;
                }
            }
            if (!containing)
                return found;
        }
        if (!containing)
            return found;
        // An image has no text of its own to search, so its file name is compared instead.
        if (criteria.findType == PLMFormattingFindCriteria::Images)
            return imageAttributes_matchImageName(attributes, criteria.containingText) ? std::optional(found)
                                                                                       : std::nullopt;
        // For a table this is the text of the whole table, so a word in any cell makes it a match.
        const QString runText = text.string().mid(found.location, found.length);
        if (runText.contains(criteria.containingText, Qt::CaseInsensitive))
            return found;
        // A link whose visible text lacks the string can still match through its address.
        if (criteria.findType == PLMFormattingFindCriteria::Links
            && linkAddress(attributes.value(platform::LinkAttributeName))
                   .contains(criteria.containingText, Qt::CaseInsensitive))
            return found;
        return std::nullopt;
    };

    if (length == 0)
        return Range::notFound();
    if (forward) {
        qsizetype index = startRange.isNotFound() ? 0 : startRange.max();
        while (index < length) {
            Attributes attributes;
            const Range run = runAt(index, attributes);
            if (const std::optional<Range> found = matchOf(run, attributes))
                return *found;
            // Jumps to the end of the run: one covering 4 to 9 continues at 9. The index + 1
            // guarantees progress even if a run came back empty.
            index = std::max(run.max(), index + 1);
        }
    } else {
        // Begins on the character before startRange, so the current match is not returned again. A
        // start at 0 gives -1 and the loop does not run.
        qsizetype index = (startRange.isNotFound() ? length : startRange.location) - 1;
        while (index >= 0) {
            Attributes attributes;
            const Range run = runAt(index, attributes);
            if (const std::optional<Range> found = matchOf(run, attributes))
                return *found;
            // Steps to the character before the run: from index 8 in a run starting at 4, the next
            // index is 3.
            index = std::min(run.location, index) - 1;
        }
    }
    return Range::notFound();
}

} // namespace PLMFormattingFinder
