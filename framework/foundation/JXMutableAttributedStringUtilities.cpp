/*
 * Edits attributed text in place: replaces strings, drops escaping backslashes, trims whitespace
 * and tabs, and strips formatting. The replacing functions search the text while it is still
 * unchanged, collect ranges with their new strings, and pass the list to applyReplacements within
 * inOneEdit. The trimming functions delete directly, so there the order of the deletions decides
 * which offsets are still right. The plain string version at the end wraps its text in an
 * attributed string and uses the same whole-word replacement.
 */
#include "framework/foundation/JXMutableAttributedStringUtilities.h"

#include "framework/foundation/JXAttributedTextEdits.h"
#include "framework/foundation/JXCodePointScan.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBoundaries.h"

#include <QFont>
#include <QUrl>
#include <set>

namespace JXMutableAttributedStringUtilities {

using jxcodepoints::endOfLastWhere;
using jxcodepoints::firstIndexWhere;
using jxcodepoints::isNotWhitespaceOrNewline;
using jxtextedits::inOneEdit;
using jxtextedits::Replacement;

namespace {

bool hasWhitespaceOrNewline(const QString& text)
{
    return firstIndexWhere(text, Range(0, text.size()), platform::isWhitespaceOrNewline) >= 0;
}

} // namespace

qsizetype replaceOccurrencesOfString_withString_options_range(MutableAttributedString& text, const QString& target,
    const QString& replacement, StringCompareOptions options, Range range)
{
    // The ranges refer to the text before the edit, so all of them are collected before the first
    // replacement is made.
    QList<Replacement> replacements;
    for (const Range& occurrence : jxtextedits::occurrencesOfString(text.string(), target, options, range))
        replacements.append({occurrence, replacement});
    inOneEdit(text, [&] { jxtextedits::applyReplacements(text, replacements); });
    return replacements.size();
}

// Replaces the occurrences that have no backslash right before them. Escaped ones stay, and lose
// that backslash when removeEscapes is set. The result counts replacements only, not removed
// backslashes.
qsizetype replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range, bool removeEscapes)
{
    const QString& string = text.string();
    // An empty target, or a range without a backslash followed by the target, needs no walk and
    // goes to the plain replacement.
    if (target.isEmpty() || platform::rangeOfString(string, u'\\' + target, options, range).isNotFound())
        return replaceOccurrencesOfString_withString_options_range(text, target, replacement, options, range);

    const bool forwards = !(options & platform::BackwardsSearch);
    QList<Replacement> replacements;
    qsizetype replaced = 0;
    qsizetype previousEnd = -1; // where the previous occurrence ended (forward walks only)
    QString previousOutput; // what the previous occurrence left there
    bool previousReplaced = false;
    // The walk judges each occurrence by the text as it will be after the earlier replacements.
    // Take the target ab, a replacement of x and a backslash, and the text abab\ab. The first ab
    // is replaced; the second now follows a backslash and stays; the third is escaped in the text
    // itself. With removeEscapes the result is xabab and the count 1.
    for (const Range& occurrence : jxtextedits::occurrencesOfString(string, target, options, range)) {
        // The character before the occurrence as the walk sees it: after a replacement right before it, the
        // replacement's last character.
        QChar before;
        // At location 0 nothing comes before, and the null character left here never equals a
        // backslash.
        if (occurrence.location > 0) {
            const bool afterPrevious = forwards && occurrence.location == previousEnd && !previousOutput.isEmpty();
            before = afterPrevious ? previousOutput.back() : string.at(occurrence.location - 1);
        }
        const bool escaped = before == u'\\';
        if (!escaped) {
            replacements.append({occurrence, replacement});
            ++replaced;
            previousOutput = replacement;
            previousReplaced = true;
        } else {
            if (removeEscapes) {
                // This backslash is the end of the replacement just queued and is not in the text
                // yet. It is cut from that pending string, since a deletion by range would hit the
                // previous occurrence's own characters instead.
                if (forwards && occurrence.location == previousEnd && previousReplaced)
                    replacements.last().string.chop(1);
                else
                    replacements.append({Range(occurrence.location - 1, 1), QString()});
            }
            // An escaped occurrence stays as it is, so one that follows directly sees this one's
            // last character.
            previousOutput = string.mid(occurrence.location, occurrence.length);
            previousReplaced = false;
        }
        previousEnd = occurrence.max();
    }
    // After a backward search the list is put in ascending order of location before it is applied.
    if (!forwards)
        std::sort(replacements.begin(), replacements.end(),
            [](const Replacement& a, const Replacement& b) { return a.range.location < b.range.location; });
    inOneEdit(text, [&] { jxtextedits::applyReplacements(text, replacements); });
    return replaced;
}

qsizetype replaceUnescapedOccurrencesOfString_withString_options_range(MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range)
{
    return replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
        text, target, replacement, options, range, false);
}

// Deletes one backslash right before each occurrence and leaves the occurrence itself. For the
// target * in a\*b, the occurrence is at 2 and the range (1, 1) is deleted, which gives a*b. Of
// two backslashes before the target, one remains.
void removeEscapesForString_caseSensitive(MutableAttributedString& text, const QString& target, bool caseSensitive)
{
    const QString& string = text.string();
    QList<Replacement> deletions;
    const auto occurrences = jxtextedits::occurrencesOfString(
        string, target, caseSensitive ? 0 : platform::CaseInsensitiveSearch, Range(0, string.size()));
    for (const Range& occurrence : occurrences) {
        if (occurrence.location > 0 && string.at(occurrence.location - 1) == u'\\')
            deletions.append({Range(occurrence.location - 1, 1), QString()});
    }
    inOneEdit(text, [&] { jxtextedits::applyReplacements(text, deletions); });
}

qsizetype replaceWholeWordOccurrencesOfString_withString_options_range(MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range)
{
    return inOneEdit(text, [&] {
        const QString& string = text.string();
        QList<Replacement> replacements;
        for (const Range& occurrence : jxtextedits::occurrencesOfString(string, target, options, range)) {
            // An occurrence counts as a whole word only if doubleClickRange at its first character
            // gives exactly the same range. One that is merely part of a longer word is left
            // alone.
            if (platform::doubleClickRange(string, occurrence.location) == occurrence)
                replacements.append({occurrence, replacement});
        }
        jxtextedits::applyReplacements(text, replacements);

        // When both strings look like addresses, with :// and no whitespace, links to the old
        // address are changed too. This pass covers the whole text, not just the range, and does
        // not add to the returned count.
        const bool addresses = target.contains(QStringLiteral("://")) && replacement.contains(QStringLiteral("://"))
            && !hasWhitespaceOrNewline(target) && !hasWhitespaceOrNewline(replacement);
        if (addresses) {
            // Collects the runs first and changes them after the enumeration, so the attributes
            // stay put while they are being walked.
            QList<Range> repointed;
            text.enumerateAttribute(
                platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
                    if (!value.isValid() || JXURLAdditions::isCustomTextLink(value))
                        return;
                    QString address;
                    if (value.metaType().id() == QMetaType::QUrl)
                        address = value.toUrl().toString();
                    else if (value.metaType().id() == QMetaType::QString)
                        address = value.toString();
                    else
                        return;
                    if (address.size() != target.size())
                        return;
                    const Range match = platform::rangeOfString(address, target, options);
                    if (!match.isNotFound() && match.length == target.size())
                        repointed.append(run);
                });
            // The new link is stored as a QUrl, even where the run held a string.
            for (const Range& run : std::as_const(repointed))
                text.addAttribute(platform::LinkAttributeName, QUrl(replacement), run);
        }
        return replacements.size();
    });
}

void trimCharactersInSet(MutableAttributedString& text, const CharacterSet& set)
{
    const auto outside = [&set](char32_t c) { return !set.contains(c); };
    const qsizetype first = firstIndexWhere(text.string(), Range(0, text.length()), outside);
    // No character outside the set means that everything is to be trimmed.
    if (first < 0) {
        text.deleteCharacters(Range(0, text.length()));
        return;
    }
    if (first > 0)
        text.deleteCharacters(Range(0, first));
    // The end is looked up after the front has been cut, so it fits the shortened text. For two
    // spaces, ab and a space, the front cut leaves ab and a space, the end is 2, and the range (2,
    // 1) goes.
    const qsizetype end = endOfLastWhere(text.string(), Range(0, text.length()), outside);
    if (end < text.length())
        text.deleteCharacters(Range(end, text.length() - end));
}

void trimWhitespace(MutableAttributedString& text)
{
    trimCharactersInSet(text, CharacterSet::whitespaceAndNewline());
}

void trimTrailingWhitespace(MutableAttributedString& text)
{
    const qsizetype end = endOfLastWhere(text.string(), Range(0, text.length()), isNotWhitespaceOrNewline);
    // The end is negative when the text has nothing but whitespace; raising it to 0 then deletes
    // all of it.
    const qsizetype from = std::max<qsizetype>(end, 0);
    if (from < text.length())
        text.deleteCharacters(Range(from, text.length() - from));
}

// Trims both ends of the range and returns how many characters went. In "x  ab  y" with the range
// (1, 6), the end cut removes 2 at location 5 and the start cut 2 at location 1, so the text
// becomes xaby and the result is 4.
qsizetype trimWhitespaceAroundRange(MutableAttributedString& text, Range range)
{
    return inOneEdit(text, [&]() -> qsizetype {
        const qsizetype last = endOfLastWhere(text.string(), range, isNotWhitespaceOrNewline);
        if (last < 0) {
            text.deleteCharacters(range);
            return range.length;
        }
        // The end is cut first, because that leaves the offsets at the start of the range as they
        // were.
        const qsizetype removedAtEnd = range.max() - last;
        if (removedAtEnd > 0)
            text.deleteCharacters(Range(last, removedAtEnd));
        const Range shrunk(range.location, last - range.location);
        // The shrunk range ends with a character that is not whitespace, so this search always
        // finds one.
        const qsizetype first = firstIndexWhere(text.string(), shrunk, isNotWhitespaceOrNewline);
        const qsizetype removedAtStart = first - range.location;
        if (removedAtStart > 0)
            text.deleteCharacters(Range(range.location, removedAtStart));
        return removedAtEnd + removedAtStart;
    });
}

void stripLeadingTabsInParagraphsForRanges(MutableAttributedString& text, const QList<Range>& ranges)
{
    const QString& string = text.string();
    // Every paragraph the ranges touch, once: its leading tabs go.
    std::set<qsizetype> paragraphStarts;
    // Ranges may share paragraphs; the set keeps each start once and in ascending order.
    for (const Range& range : ranges) {
        const Range paragraphs = platform::paragraphRange(string, platform::clampRange(range, string.size()));
        for (qsizetype position = paragraphs.location; position < paragraphs.max();) {
            const Range paragraph = platform::paragraphRange(string, Range(position, 0));
            // An empty paragraph would not move the position on, and the loop would not end.
            if (paragraph.length == 0)
                break;
            paragraphStarts.insert(paragraph.location);
            position = paragraph.max();
        }
    }
    QList<Replacement> deletions;
    // For two tabs, A, a newline, a tab and B, the starts are 0 and 4, and the ranges (0, 2) and
    // (4, 1) are deleted. Tabs further inside a line stay.
    for (qsizetype start : paragraphStarts) {
        qsizetype end = start;
        while (end < string.size() && string.at(end) == u'\t')
            ++end;
        if (end > start)
            deletions.append({Range(start, end - start), QString()});
    }
    inOneEdit(text, [&] { jxtextedits::applyReplacements(text, deletions); });
}

void removeNonSeparatorAttributesFromRange_defaultAttributes(
    MutableAttributedString& text, Range range, const Attributes* defaultAttributes)
{
    // An empty range may lie at the end of the text, where the reads at range.location below would
    // have no character.
    if (range.length == 0)
        return;
    using namespace platform;
    inOneEdit(text, [&] {
        // Font and paragraph style are not in this list, since they are replaced below rather than
        // removed.
        for (const QString& name : {BackgroundColorAttributeName, ForegroundColorAttributeName, AttachmentAttributeName,
                 UnderlineStyleAttributeName, StrikethroughStyleAttributeName, LinkAttributeName, ShadowAttributeName,
                 KernAttributeName, LigatureAttributeName, SuperscriptAttributeName, JXAnnotationAttributeName,
                 JXFootnoteAttributeName, JXCommentAttributeName, JXPreserveFormattingAttributeName,
                 JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName})
            text.removeAttribute(name, range);

        const auto plain = [](const QFont& font) {
            return FontManager::convertFontToHaveTrait(font, UnboldFontMask | UnitalicFontMask);
        };
        if (defaultAttributes) {
            const QVariant font = defaultAttributes->value(FontAttributeName);
            // The font is the default one, or the user font if the defaults have none, with bold
            // and italic taken off.
            text.addAttribute(FontAttributeName,
                QVariant::fromValue(plain(font.isValid() ? font.value<QFont>() : FontManager::userFont())), range);
            const QVariant style = defaultAttributes->value(ParagraphStyleAttributeName);
            const ParagraphStyle paragraphStyle = style.isValid() ? style.value<ParagraphStyle>() : ParagraphStyle();
            Range styled = range;
            // A newline at the start of the range ends the paragraph before it, so it keeps its
            // paragraph style. The range (5, 4) is then styled as (6, 3), and a range of just that
            // newline gets no style.
            if (text.string().at(range.location) == u'\n')
                styled = Range(range.location + 1, range.length - 1);
            if (styled.length > 0)
                text.addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(paragraphStyle), styled);
        } else {
            // Without defaults, the font of the first character, made plain, is set on the whole
            // range, so mixed fonts become one. If that character has no font, the fonts stay as
            // they are. Paragraph styles are not touched here.
            const QVariant font = text.attribute(FontAttributeName, range.location);
            if (font.isValid())
                text.addAttribute(FontAttributeName, QVariant::fromValue(plain(font.value<QFont>())), range);
        }
    });
}

} // namespace JXMutableAttributedStringUtilities

namespace JXMutableStringWholeWorldReplace {

qsizetype replaceWholeWordOccurrencesOfString_withString_options_range(QString& text, const QString& target,
    const QString& replacement, platform::StringCompareOptions options, platform::Range range)
{
    platform::MutableAttributedString attributed(text);
    const qsizetype count
        = JXMutableAttributedStringUtilities::replaceWholeWordOccurrencesOfString_withString_options_range(
            attributed, target, replacement, options, range);
    // The caller's string is assigned only when something was replaced.
    if (count > 0)
        text = attributed.string();
    return count;
}

} // namespace JXMutableStringWholeWorldReplace
