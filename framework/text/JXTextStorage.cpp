/*
 * Keeps a running word total, and a flag saying that the comment list needs a rebuild, in step
 * with edits to the text. A character edit subtracts the words of a stretch around itself, lets
 * the platform storage make the change, then adds the words of the same stretch as it now reads.
 * Whether an edit drops a whole comment anchor is asked before the change; m_rebuildComments
 * carries the answer to the attribute repairs, which rebuild the list. Attribute calls that bring
 * a comment also write its link and tool tip.
 */
#include "JXTextStorage.h"

#include "framework/text/JXWordCounting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"

#include <algorithm>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

JXTextStorage::JXTextStorage() = default;

// The false passed here is the hyphen rule a new storage starts with, so this total and the
// recounts of later edits follow one rule.
JXTextStorage::JXTextStorage(const QString& string, const Attributes& attributes)
    : platform::TextStorage(string, attributes)
    , m_wordCount(JXWordCounting::wordCountForRange(string, Range(0, string.size()), false))
{
}

JXTextStorage::JXTextStorage(const AttributedString& attributedString)
    : JXTextStorage(attributedString,
        JXWordCounting::wordCountForRange(attributedString.string(), Range(0, attributedString.length()), false))
{
}

JXTextStorage::JXTextStorage(const AttributedString& attributedString, qint64 wordCount)
    : platform::TextStorage(attributedString)
    , m_wordCount(wordCount)
{
    // No editing batch runs here to bring the rebuild about, so it is called directly. Nothing can
    // precede location 0, so the whole text is scanned for anchors.
    rebuildCommentsFromRange(Range(0, 0));
}

JXTextStorage::~JXTextStorage() = default;

void JXTextStorage::replaceCharacters(Range range, const QString& replacement)
{
    checkRange(range);
    beginEditing();
    // This must be asked before the text changes, since afterwards the lost anchor can no longer
    // be seen. Only the flag is set: the rebuild waits for the attribute repairs.
    if (rangeContainsUniqueCommentAttributes(range))
        m_rebuildComments = true;
    const qint64 countBefore = m_wordCount;
    // Only the words around what the edit really changes can change: recount that stretch before and after.
    // Characters the replacement leaves as they were at its start and end do not count as changed, so a
    // table written back whole after one new row recounts the row, not the table.
    // A long text is read around the edit only: putting it in one piece for every keystroke would cost its
    // whole length. The stretch read reaches well past the words around the edit; a recount that reaches its
    // edges anyway (or the other rule, whose word starts look further) reads the whole text.
    constexpr qsizetype margin = 512;
    // Close to the start of the text the location falls below zero, and close to the end the
    // length reaches too far, hence the clamping.
    const Range around = clampRange(Range(range.location - margin, range.length + 2 * margin), length());
    const QString aroundText = substring(around);
    const QStringView old = QStringView(aroundText).mid(range.location - around.location, range.length);
    const qsizetype common = std::min(old.size(), replacement.size());
    qsizetype prefix = 0;
    // Replacing "cat" with "cart" gives a prefix of 2 and a suffix of 1, so the change is an empty
    // range after "ca" and the inserted "r".
    while (prefix < common && old.at(prefix) == replacement.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may use only what the prefix left of the shorter text. For "aa" becoming "aaa"
    // the prefix takes 2 and the suffix stays 0; without the bound the two would overlap and the
    // changed length would turn negative.
    while (
        suffix < common - prefix && old.at(old.size() - 1 - suffix) == replacement.at(replacement.size() - 1 - suffix))
        ++suffix;
    const Range changed(range.location + prefix, range.length - prefix - suffix);
    const QString changedReplacement
        = QStringView(replacement).mid(prefix, replacement.size() - prefix - suffix).toString();
    bool readAround = !m_countsHyphenatedWordsSeparately;
    Range recount;
    if (readAround) {
        // Offsets in aroundText start at around.location, which is taken off here and added back
        // once the result is accepted.
        const Range local = JXWordCounting::recountRangeForEdit(
            aroundText, Range(changed.location - around.location, changed.length), changedReplacement, false);
        // A recount that touches an edge of the excerpt may have been cut off there, so its word
        // boundaries count only if that edge is also the edge of the whole text.
        readAround = (local.location > 0 || around.location == 0)
            && (local.max() < aroundText.size() || around.max() == length());
        if (readAround) {
            recount = Range(local.location + around.location, local.length);
            m_wordCount -= JXWordCounting::wordCountForRange(aroundText, local, false);
        }
    }
    if (!readAround) {
        // Nothing has been subtracted yet when this path is taken: the excerpt's count is applied
        // only after its edges are accepted.
        recount = JXWordCounting::recountRangeForEdit(
            string(), changed, changedReplacement, m_countsHyphenatedWordsSeparately);
        m_wordCount -= wordCountForRange(recount);
    }
    // The trimmed prefix and suffix have equal lengths in the old and new text, so this is also
    // the growth of the changed part alone.
    const qsizetype delta = replacement.size() - range.length;
    platform::TextStorage::replaceCharacters(range, replacement);
    // The edit lies inside the recounted stretch, so its start holds and only its length moves. A
    // stretch of 12 units with "cat" turned into "cart" is counted again over 13.
    const Range recounted(recount.location, recount.length + delta);
    if (readAround) {
        const QString after = substring(recounted);
        m_wordCount += JXWordCounting::wordCountForRange(after, Range(0, after.size()), false);
    } else {
        m_wordCount += wordCountForRange(recounted);
    }
    endEditing();

    if (m_wordCount < 0) // the local recount disagreed with the text: count it all again
        m_wordCount = wordCountForRange(Range(0, length()));
    // The difference is taken after a possible full count, so it always leads from the former
    // total to the present one.
    platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification, this,
        {{JXTextStorageChangedWordsCountKey, m_wordCount - countBefore},
            {JXTextStorageChangedCharactersCountKey, qint64(delta)}});
}

void JXTextStorage::replaceCharactersInRanges(const QList<std::pair<Range, QString>>& replacements)
{
    // Every range refers to the text as it is now, so all are checked before the first edit moves
    // anything.
    for (qsizetype i = 0; i < replacements.size(); ++i)
        checkRange(replacements.at(i).first);
    // Ranges that merely touch still count as ordered. An empty list does too: it skips the loop
    // below and posts a notification with two zeros.
    const bool ordered = std::adjacent_find(replacements.cbegin(), replacements.cend(),
                             [](const auto& a, const auto& b) { return b.first.location < a.first.max(); })
        == replacements.cend();
    beginEditing();
    if (!ordered) {
        // Each of these calls recounts and posts for itself, which is why this path returns
        // without the joint notification.
        for (auto it = replacements.crbegin(); it != replacements.crend(); ++it)
            replaceCharacters(it->first, it->second);
        endEditing();
        return;
    }
    // Edits closer than this are recounted as one stretch: a stretch costs a word-break pass of its own.
    constexpr qsizetype nearby = 256;
    const qint64 countBefore = m_wordCount;
    qsizetype totalDelta = 0;
    // The stretches from the last to the first, so that each is counted on the text as a single edit of its
    // span would see it.
    for (qsizetype last = replacements.size() - 1; last >= 0;) {
        qsizetype first = last;
        // For edits at (10, 5), (100, 5) and (1000, 5) the last gap is 895, so the third stands
        // alone. The gap between the first two is 85, which joins them into the span (10, 95).
        while (first > 0 && replacements.at(first).first.location - replacements.at(first - 1).first.max() <= nearby)
            --first;
        const Range span(replacements.at(first).first.location,
            replacements.at(last).first.max() - replacements.at(first).first.location);
        QString spanReplacement;
        qsizetype copied = span.location;
        qsizetype delta = 0;
        for (qsizetype i = first; i <= last; ++i) {
            const auto& [range, text] = replacements.at(i);
            if (rangeContainsUniqueCommentAttributes(range))
                m_rebuildComments = true;
            // The untouched text between two edits is carried over, so that the span reads as one
            // replacement. In "abcdef", replacing "b" with "X" and "d" with "YY" gives a span of
            // (1, 3), the replacement "XcYY" and a delta of 1.
            spanReplacement += QStringView(string()).mid(copied, range.location - copied);
            spanReplacement += text;
            copied = range.max();
            delta += text.size() - range.length;
        }
        const Range recount
            = JXWordCounting::recountRangeForEdit(string(), span, spanReplacement, m_countsHyphenatedWordsSeparately);
        m_wordCount -= wordCountForRange(recount);
        // Going from last to first keeps the earlier offsets valid. The platform's method is
        // called directly because the override would recount the words and post for each edit.
        for (qsizetype i = last; i >= first; --i)
            platform::TextStorage::replaceCharacters(replacements.at(i).first, replacements.at(i).second);
        m_wordCount += wordCountForRange(Range(recount.location, recount.length + delta));
        totalDelta += delta;
        last = first - 1;
    }
    endEditing();

    if (m_wordCount < 0)
        m_wordCount = wordCountForRange(Range(0, length()));
    platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification, this,
        {{JXTextStorageChangedWordsCountKey, m_wordCount - countBefore},
            {JXTextStorageChangedCharactersCountKey, qint64(totalDelta)}});
}

void JXTextStorage::replaceCharacters(Range range, const AttributedString& attributedString)
{
    checkRange(range);
    // The characters, then each run's attributes, so that pasted anchors are seen like any other comment
    // attributes set on the text.
    beginEditing();
    // This call settles the word count and posts the statistics, so observers are told before the
    // runs below have set their attributes.
    replaceCharacters(range, attributedString.string());
    for (qsizetype run = 0; run < attributedString.runCount(); ++run) {
        const Range runRange = attributedString.runRange(run);
        // Run offsets count from the start of the inserted text: a run at 5 pasted at 40 is set at
        // 45.
        setAttributes(attributedString.runAttributes(run), Range(range.location + runRange.location, runRange.length));
    }
    endEditing();
}

void JXTextStorage::setAttributes(const Attributes& attributes, Range range)
{
    const JXCommentRef comment = platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName));
    if (comment) {
        m_rebuildComments = true;
        Attributes withLink = attributes;
        withLink.insert(platform::LinkAttributeName, comment->linkURL());
        withLink.insert(platform::ToolTipAttributeName, comment->tooltipString());
        platform::TextStorage::setAttributes(withLink, range);
        return;
    }
    // Setting replaces the whole attribute set, so attributes without a comment can wipe out an
    // anchor; the check has to read the old ones.
    if (rangeContainsUniqueCommentAttributes(range))
        m_rebuildComments = true;
    platform::TextStorage::setAttributes(attributes, range);
}

void JXTextStorage::addAttribute(const QString& name, const QVariant& value, Range range)
{
    // The value is read as a comment only under the comment's own attribute name; other values go
    // straight to the platform.
    const JXCommentRef comment
        = name == JXCommentAttributeName ? platform::identityObject<JXComment>(value) : JXCommentRef();
    if (!comment) {
        platform::TextStorage::addAttribute(name, value, range);
        return;
    }
    // One batch holds the three attribute changes, so the repairs meet the anchor complete with
    // its link and tool tip.
    beginEditing();
    addCommentLinkAndToolTip(comment, range);
    platform::TextStorage::addAttribute(name, value, range);
    endEditing();
}

void JXTextStorage::addAttributes(const Attributes& attributes, Range range)
{
    const JXCommentRef comment = platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName));
    if (!comment) {
        platform::TextStorage::addAttributes(attributes, range);
        return;
    }
    beginEditing();
    addCommentLinkAndToolTip(comment, range);
    platform::TextStorage::addAttributes(attributes, range);
    endEditing();
}

void JXTextStorage::removeAttribute(const QString& name, Range range)
{
    if (name != JXCommentAttributeName) {
        platform::TextStorage::removeAttribute(name, range);
        return;
    }
    beginEditing();
    if (rangeContainsUniqueCommentAttributes(range))
        m_rebuildComments = true;
    // The link and tool tip were written along with the anchor, so they go with it.
    platform::TextStorage::removeAttribute(JXCommentAttributeName, range);
    platform::TextStorage::removeAttribute(platform::LinkAttributeName, range);
    platform::TextStorage::removeAttribute(platform::ToolTipAttributeName, range);
    endEditing();
}

void JXTextStorage::addCommentLinkAndToolTip(const JXCommentRef& comment, Range range)
{
    // Both adding methods come through here inside a batch they have opened, so the flag is up
    // before the repairs run.
    m_rebuildComments = true;
    platform::TextStorage::addAttribute(platform::LinkAttributeName, comment->linkURL(), range);
    platform::TextStorage::addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), range);
}

qint64 JXTextStorage::wordCountForRange(Range range) const
{
    return JXWordCounting::wordCountForRange(string(), range, m_countsHyphenatedWordsSeparately);
}

void JXTextStorage::setCountsHyphenatedWordsSeparately(bool separately)
{
    m_countsHyphenatedWordsSeparately = separately;
}

Range JXTextStorage::wordRangeForCharRange(Range range) const
{
    return JXWordCounting::wordRangeForCharRange(string(), range, m_countsHyphenatedWordsSeparately);
}

void JXTextStorage::removeFromAggregateTextStorage()
{
    // The counter is unsigned: taking one from zero would wrap to a huge value and make the
    // storage look like a component.
    if (m_aggregateTextStorageCount > 0)
        --m_aggregateTextStorageCount;
}
