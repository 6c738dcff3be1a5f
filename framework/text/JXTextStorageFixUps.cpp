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
    const QString& string = text.string();
    const Range paragraphs = platform::paragraphRange(string, range);
    for (qsizetype start = paragraphs.location; start < paragraphs.max();) {
        const qsizetype end = platform::paragraphBounds(string, Range(start, 0)).end;
        if (end == start)
            break;
        visit(start, end);
        start = end;
    }
}

} // namespace textstoragefixups

void JXTextStorage::fixAttributesInRange(Range range)
{
    platform::TextStorage::fixAttributesInRange(range);
    fixCommentAttributeInRange(range);
    fixKeepWithNextAttributeInRange(range);
    fixStyleIDAttributesInRange(range);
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
    using namespace textstoragefixups;
    if (range.length == 0)
        return;
    range = platform::clampRange(range, text.length());
    forEachParagraph(text, range, [&](qsizetype start, qsizetype end) {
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
    });
}

void JXTextStorage::fixUpStyleIDAttributesInText_forRange(MutableAttributedString& text, Range range)
{
    using namespace textstoragefixups;
    if (range.location > text.length())
        return;
    range = platform::clampRange(range, text.length());
    forEachParagraph(text, range, [&](qsizetype start, qsizetype end) {
        const Range paragraph(start, end - start);
        Range same;
        const QVariant styleID = text.attribute(JXParagraphStyleIDAttributeName, start, &same, paragraph);
        const bool uniform = same.max() >= end;
        if (uniform)
            return;
        if (styleID.isValid()) {
            addRaw(text, JXParagraphStyleIDAttributeName, styleID, paragraph);
            return;
        }
        // A list paragraph's marker at its start may lack the ID its text has.
        const platform::ParagraphStyle style
            = text.attribute(platform::ParagraphStyleAttributeName, start).value<platform::ParagraphStyle>();
        const QVariant following = text.attribute(JXParagraphStyleIDAttributeName, same.max());
        if (!style.textLists().isEmpty() && following.isValid())
            addRaw(text, JXParagraphStyleIDAttributeName, following, paragraph);
        else
            removeRaw(text, JXParagraphStyleIDAttributeName, paragraph);
    });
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
