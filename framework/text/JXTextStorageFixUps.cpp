#include "JXTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

using platform::MutableAttributedString;
using platform::Range;

namespace textstoragefixups {

// The repairs change the text through the plain attributed-string primitives, not a storage's overrides:
// they must not count as edits that may add or remove comments.
void addRaw(MutableAttributedString& text, const QString& name, const QVariant& value, Range range)
{
    text.MutableAttributedString::addAttribute(name, value, range);
}

void removeRaw(MutableAttributedString& text, const QString& name, Range range)
{
    text.MutableAttributedString::removeAttribute(name, range);
}

void removeCommentRaw(MutableAttributedString& text, Range range)
{
    removeRaw(text, JXCommentAttributeName, range);
    removeRaw(text, platform::LinkAttributeName, range);
    removeRaw(text, platform::ToolTipAttributeName, range);
}

// Calls visit(start, end) for each paragraph (terminator included) of the range, leaving out the empty
// paragraph after a final line break. An empty range visits the paragraph that holds it.
template <typename Visit> void forEachParagraph(const MutableAttributedString& text, Range range, Visit visit)
{
    const platform::ParagraphBounds first = text.paragraphBoundsForRange(Range(range.location, 0));
    for (qsizetype start = first.start, end = first.end; end > start;) {
        visit(start, end);
        start = end;
        if (start >= range.max())
            break;
        end = text.paragraphBoundsForRange(Range(start, 0)).end;
    }
}

// Each paragraph carries one keep-with-next value, that of its first character; 0 is never stored.
void fixKeepWithNextOfParagraph(MutableAttributedString& text, qsizetype start, qsizetype end)
{
    const Range paragraph(start, end - start);
    Range same;
    const QVariant value = text.attribute(JXKeepWithNextAttributeName, start, &same, paragraph);
    const bool uniform = same.max() >= end;
    if (!value.isValid()) {
        if (!uniform)
            removeRaw(text, JXKeepWithNextAttributeName, paragraph);
    } else if (value.toLongLong() == 0) {
        removeRaw(text, JXKeepWithNextAttributeName, paragraph);
    } else if (!uniform) {
        addRaw(text, JXKeepWithNextAttributeName, value, paragraph);
    }
}

// Each paragraph carries one paragraph style ID, that of its first character, or of the text after a list
// marker that lacks it; otherwise none.
void fixStyleIDOfParagraph(MutableAttributedString& text, qsizetype start, qsizetype end)
{
    const Range paragraph(start, end - start);
    Range same;
    const QVariant styleID = text.attribute(JXParagraphStyleIDAttributeName, start, &same, paragraph);
    if (same.max() >= end)
        return;
    if (styleID.isValid()) {
        addRaw(text, JXParagraphStyleIDAttributeName, styleID, paragraph);
        return;
    }
    const platform::ParagraphStyle style
        = text.attribute(platform::ParagraphStyleAttributeName, start).value<platform::ParagraphStyle>();
    const QVariant following = text.attribute(JXParagraphStyleIDAttributeName, same.max());
    if (!style.textLists().isEmpty() && following.isValid())
        addRaw(text, JXParagraphStyleIDAttributeName, following, paragraph);
    else
        removeRaw(text, JXParagraphStyleIDAttributeName, paragraph);
}

} // namespace textstoragefixups

void JXTextStorage::fixAttributesInRange(Range range)
{
    platform::TextStorage::fixAttributesInRange(range);
    fixCommentAttributeInRange(range);
    // Keep-with-next and style IDs in one walk over the paragraphs: long paragraphs are scanned once.
    range = platform::clampRange(range, length());
    textstoragefixups::forEachParagraph(*this, range, [&](qsizetype start, qsizetype end) {
        if (range.length > 0)
            textstoragefixups::fixKeepWithNextOfParagraph(*this, start, end);
        textstoragefixups::fixStyleIDOfParagraph(*this, start, end);
    });
    fixMathMLImageAttributesInRange(range);
}

void JXTextStorage::fixCommentAttributeInRange(Range range)
{
    fixUpCommentAttributesInText_forRange(*this, range);
    if (m_rebuildComments)
        rebuildCommentsFromRange(range);
}

void JXTextStorage::fixKeepWithNextAttributeInRange(Range range)
{
    fixUpKeepWithNextAttributesInText_forRange(*this, range);
}

void JXTextStorage::fixStyleIDAttributesInRange(Range range)
{
    fixUpStyleIDAttributesInText_forRange(*this, range);
}

void JXTextStorage::fixMathMLImageAttributesInRange(Range range)
{
    fixMathMLImageAttributesInText_forRange(*this, range);
}

void JXTextStorage::fixUpCommentAttributesInText_forRange(MutableAttributedString& text, Range range)
{
    using namespace textstoragefixups;
    const qsizetype location = range.location;
    const qsizetype end = range.max();
    const qsizetype textLength = text.length();
    if (location <= 0 || range.length == 0 || end >= textLength)
        return;
    const JXCommentRef before = JXCommentAt(text, location - 1);
    if (!before)
        return;
    Range afterRun;
    if (JXCommentAt(text, end, &afterRun, Range(end, textLength - end)) != before)
        return;
    Range insideRun;
    const JXCommentRef inside = JXCommentAt(text, location, &insideRun, range);
    if (!inside || inside == before || insideRun.max() < end) {
        // Text typed or pasted inside an anchor joins it, and holds no inline note there.
        addRaw(text, JXCommentAttributeName, platform::identityValue(before), range);
        addRaw(text, platform::LinkAttributeName, before->linkURL(), range);
        addRaw(text, platform::ToolTipAttributeName, before->tooltipString(), range);
        removeRaw(text, JXAnnotationAttributeName, range);
        removeRaw(text, JXFootnoteAttributeName, range);
    } else {
        // A whole other anchor pasted inside: the first anchor ends where it begins.
        removeCommentRaw(text, afterRun);
    }
}

void JXTextStorage::fixUpKeepWithNextAttributesInText_forRange(MutableAttributedString& text, Range range)
{
    if (range.length == 0)
        return;
    textstoragefixups::forEachParagraph(text, platform::clampRange(range, text.length()),
        [&](qsizetype start, qsizetype end) { textstoragefixups::fixKeepWithNextOfParagraph(text, start, end); });
}

void JXTextStorage::fixUpStyleIDAttributesInText_forRange(MutableAttributedString& text, Range range)
{
    if (range.location > text.length())
        return;
    textstoragefixups::forEachParagraph(text, platform::clampRange(range, text.length()),
        [&](qsizetype start, qsizetype end) { textstoragefixups::fixStyleIDOfParagraph(text, start, end); });
}

void JXTextStorage::fixMathMLImageAttributesInText_forRange(MutableAttributedString& text, Range range)
{
    using namespace textstoragefixups;
    range = platform::clampRange(range, text.length());
    QList<Range> stray;
    text.enumerateAttribute(JXImageMathMLAttributeName, range, platform::EnumerationOption::None,
        [&](const QVariant& mathML, Range run, bool&) {
            if (!mathML.isValid())
                return;
            text.enumerateAttribute(platform::AttachmentAttributeName, run, platform::EnumerationOption::None,
                [&](const QVariant& attachment, Range piece, bool&) {
                    if (!attachment.isValid())
                        stray.append(piece);
                });
        });
    for (const Range& piece : stray)
        removeRaw(text, JXImageMathMLAttributeName, piece);
}
