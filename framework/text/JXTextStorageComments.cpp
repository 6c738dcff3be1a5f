/*
 * Stores comments as attribute values over ranges of the text and derives the ordered list
 * m_comments from them. The adding, changing and removing methods go through the storage's
 * attribute overrides, which raise the rebuild flag, and the list follows when the batch's
 * attributes are repaired. In between, the list can lag behind the text. Comments are told apart
 * by object identity, so one object on two separate runs is split into two during a rebuild.
 */
#include "JXTextStorage.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"

#include <QSet>

using platform::AttributedString;
using platform::Range;

namespace textstoragecomments {

// The comment at index, or none outside the text.
JXCommentRef commentAtIndex(const AttributedString& text, qsizetype index)
{
    return JXCommentAt(text, index);
}

// The longest stretch of one comment value (or of none) around index, within the limit.
Range commentStretch(const AttributedString& text, qsizetype index, Range limit, JXCommentRef* comment)
{
    // The stretch is filled in for text without a comment too, which lets the loops below jump
    // over a gap in one step.
    Range stretch;
    *comment = JXCommentAt(text, index, &stretch, limit);
    return stretch;
}

} // namespace textstoragecomments

JXCommentRef JXTextStorage::addNewComment(const JXCommentRef& comment, Range range)
{
    beginEditing();
    // The storage's own override is meant here: it adds the link and tool tip and asks for the
    // rebuild.
    addAttribute(JXCommentAttributeName, platform::identityValue(comment), range);
    endEditing();
    return comment;
}

JXCommentRef JXTextStorage::addComment_atRange(const std::optional<AttributedString>& text, Range range)
{
    return addNewComment(JXComment::create(text, false), range);
}

JXCommentRef JXTextStorage::addFootnoteComment_atRange(const std::optional<AttributedString>& text, Range range)
{
    return addNewComment(JXComment::create(text, true), range);
}

void JXTextStorage::setCommentText_forCommentAtRange(const AttributedString& text, Range range)
{
    if (range.length == 0 || range.location >= length())
        return;
    // The comment at the first character decides; a range that starts just before an anchor
    // changes nothing.
    const JXCommentRef comment = textstoragecomments::commentAtIndex(*this, range.location);
    if (!comment)
        return;
    // A new object with a new ID, so that undo of the text restores the former comment as it was.
    const JXCommentRef changed = comment->copy();
    beginEditing();
    removeAttribute(JXCommentAttributeName, range);
    // The text has to be set before the attribute is added, because adding reads the link and tool
    // tip from the comment at that moment.
    changed->setText(text);
    addAttribute(JXCommentAttributeName, platform::identityValue(changed), range);
    endEditing();
}

void JXTextStorage::removeCommentsAtRange(Range range)
{
    if (range.length == 0 || range.location >= length())
        return;
    const qsizetype end = std::min(range.max(), length());
    const Range whole(0, length());
    QList<Range> anchors;
    for (qsizetype position = range.location; position < end;) {
        JXCommentRef comment;
        // The limit is the whole text, so a run may reach beyond the given range on both sides.
        // With an anchor at (5, 10), the range (12, 2) yields the full anchor, and the walk goes
        // on from 15.
        const Range run = textstoragecomments::commentStretch(*this, position, whole, &comment);
        if (comment)
            anchors.append(run);
        position = run.max();
    }
    if (anchors.isEmpty())
        return;
    // Removing attributes moves no characters, so the collected ranges stay valid, and one batch
    // serves all the anchors.
    beginEditing();
    for (const Range& anchor : anchors)
        removeAttribute(JXCommentAttributeName, anchor);
    endEditing();
}

Range JXTextStorage::rangeOfComment(const JXCommentRef& comment) const
{
    // The list answers first, which spares a walk through the text for a comment it does not hold.
    if (!comment || !m_comments.contains(comment))
        return Range::notFound();
    Range found = Range::notFound();
    enumerateAttribute(JXCommentAttributeName, Range(0, length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool& stop) {
            if (platform::identityObject<JXComment>(value) == comment) {
                found = run;
                stop = true;
            }
        });
    return found;
}

bool JXTextStorage::rangeContainsUniqueCommentAttributes(Range range) const
{
    if (range.length == 0)
        return false;
    const qsizetype location = range.location;
    const qsizetype end = range.max();
    // The neighbours just outside the range show whether an anchor continues there and so would
    // survive the edit.
    const JXCommentRef before = location > 0 ? textstoragecomments::commentAtIndex(*this, location - 1) : nullptr;
    const JXCommentRef after = end < length() ? textstoragecomments::commentAtIndex(*this, end) : nullptr;
    bool whole = false;
    for (qsizetype position = location; position < end && !whole;) {
        JXCommentRef comment;
        const Range run
            = textstoragecomments::commentStretch(*this, position, Range(position, end - position), &comment);
        if (comment) {
            // With an anchor at (5, 10), the range (5, 10) holds it whole, while (5, 3) does not
            // because the character at 8 still carries the comment. The range (0, 20) does, as the
            // run ends before the range does.
            if (run.location == location && run.max() == end)
                whole = comment != before && comment != after;
            else if (run.location == location)
                whole = location == 0 || comment != before;
            else
                whole = run.max() < end || end == length() || comment != after;
        }
        position = run.max();
    }
    return whole;
}

void JXTextStorage::rebuildCommentsFromRange(Range range)
{
    m_rebuildComments = false;
    const qsizetype textLength = length();
    qsizetype position = std::min(range.location, textLength);
    JXCommentRef comment;
    if (position < textLength) {
        const Range run = textstoragecomments::commentStretch(*this, position, Range(0, textLength), &comment);
        // A location inside an anchor moves back to its start, so that this anchor is read again
        // from its first character.
        if (comment)
            position = run.location;
    }

    // The nearest comment before the position: the list up to it stays as it is.
    JXCommentRef previous;
    qsizetype previousEnd = position;
    while (previousEnd > 0) {
        const Range run = textstoragecomments::commentStretch(*this, previousEnd - 1, Range(0, previousEnd), &previous);
        if (previous)
            break;
        // No comment in this stretch, so the search continues before it. The walk ends at a
        // comment or at the start of the text.
        previousEnd = run.location;
    }

    qsizetype scanFrom = position;
    const qsizetype previousIndex = previous ? m_comments.indexOf(previous) : -1;
    if (!previous) {
        // No comment lies before the position, so nothing in the list can be kept and scanning
        // from the position finds every anchor.
        m_comments.clear();
    } else if (previousIndex >= 0) {
        // With A at 2 to 5, B at 12 to 16 and a location of 14, A is the previous comment: the
        // list is cut down to A and the scan starts at 5, finding B again.
        m_comments.resize(previousIndex + 1);
        scanFrom = previousEnd;
    } else { // the list is stale
        m_comments.clear();
        scanFrom = 0;
    }

    QSet<const JXComment*> listed;
    // The kept comments are entered first, so that a later run repeating one of them is recognised
    // as a duplicate.
    for (const JXCommentRef& listedComment : std::as_const(m_comments))
        listed.insert(listedComment.get());
    // The copies are only noted during the walk and written afterwards, so the attributes do not
    // change while they are being enumerated.
    QList<std::pair<Range, JXCommentRef>> duplicates;
    enumerateAttribute(JXCommentAttributeName, Range(scanFrom, textLength - scanFrom),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            JXCommentRef anchored = platform::identityObject<JXComment>(value);
            if (!anchored)
                return;
            if (listed.contains(anchored.get())) {
                // One comment anchoring two runs: the later run gets a comment of its own.
                anchored = anchored->copy();
                duplicates.append({run, anchored});
            }
            listed.insert(anchored.get());
            m_comments.append(anchored);
        });
    for (const auto& [run, copy] : duplicates) {
        // The plain primitives bypass the storage's overrides, which would raise the rebuild flag
        // again just after it was cleared.
        MutableAttributedString::addAttribute(JXCommentAttributeName, platform::identityValue(copy), run);
        MutableAttributedString::addAttribute(platform::LinkAttributeName, copy->linkURL(), run);
        MutableAttributedString::addAttribute(platform::ToolTipAttributeName, copy->tooltipString(), run);
    }
    platform::NotificationCenter::defaultCenter().post(JXTextStorageCommentsDidChangeNotification, this);
}
