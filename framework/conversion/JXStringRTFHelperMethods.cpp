/*
 * Answers questions about raw RTF by searching its text, and converts between plain text and RTF
 * fragments. The font and colour table readers both get their stretch from tableContents and then
 * split it at semicolons. Going to RTF, text passes through the platform's writer between two
 * markers and is cut out again; coming back, a fragment is wrapped in a small document for the
 * platform's reader. Ranges refer to the string passed in and are stale once that string is
 * edited.
 */
#include "framework/conversion/JXStringRTFHelperMethods.h"

#include "framework/foundation/StringEscapeParsing.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

namespace rtfqueries {

using platform::Range;

bool isTrimmable(QChar c)
{
    return platform::isWhitespaceOrNewline(c.unicode());
}

QString trimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmable(text.at(start)))
        ++start;
    while (end > start && isTrimmable(text.at(end - 1)))
        --end;
    return text.mid(start, end - start).toString();
}

// The stretch between the end of a table word and its group's closing brace; nothing when the word is
// missing or its group is empty.
std::optional<Range> tableContents(const QString& rtf, const QString& word, Range* groupRange)
{
    const Range found = StringEscapeParsing::rangeOfUnescapedString(rtf, word);
    if (found.isNotFound())
        return std::nullopt;
    const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, found);
    if (group.isNotFound() || group.length == 0)
        return std::nullopt;
    // Set only on success; when the table is missing or empty the caller's range keeps its old
    // value.
    if (groupRange)
        *groupRange = group;
    // The group includes its braces, so its last character is the closing one and stays out of the
    // contents.
    const qsizetype closing = group.max() - 1;
    return Range(found.max(), std::max<qsizetype>(0, closing - found.max()));
}

// The string as the platform's RTF writer escapes it: written between two markers and cut out again.
QString escapedBetweenMarkers(const QString& string, const QString& start, const QString& end)
{
    // The writer's output is 7-bit ASCII: one character per byte.
    const QString rtf = QString::fromLatin1(platform::RtfWriter::write(platform::AttributedString(start + string + end),
        {{platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType}}));
    // The markers hold no backslash, brace or non-ASCII character, so the writer leaves them
    // readable. Whatever header the writer puts before the start marker is skipped; if either
    // marker is not found the result is an empty string.
    const qsizetype from = rtf.indexOf(start);
    const qsizetype to = from < 0 ? -1 : rtf.indexOf(end, from + start.size());
    return to < 0 ? QString() : rtf.mid(from + start.size(), to - from - start.size());
}

} // namespace rtfqueries

namespace JXStringRTFHelperMethods {

using namespace rtfqueries;

// An entry such as "\f0\fswiss\fcharset0 Helvetica;" gives the ID "f0" and the info
// "\fswiss\fcharset0 Helvetica". An unreadable entry ends the list but keeps those read before it,
// so an empty list means a table without a readable entry, while nothing means no table.
std::optional<QList<QVariantMap>> RTFFontTableInfoWithRange(const QString& rtf, Range* tableRange)
{
    const std::optional<Range> contents = tableContents(rtf, QStringLiteral("\\fonttbl"), tableRange);
    if (!contents)
        return std::nullopt;
    QList<QVariantMap> entries;
    qsizetype position = contents->location;
    const qsizetype end = contents->max();
    while (position < end) {
        const qsizetype semicolon = rtf.indexOf(u';', position);
        if (semicolon < 0 || semicolon >= end)
            return entries;
        const QStringView entry = QStringView(rtf).mid(position, semicolon - position);
        // Starting at the first backslash skips braces around single entries, as in "}{\f1\fnil
        // Arial;".
        const qsizetype firstBackslash = entry.indexOf(u'\\');
        const qsizetype secondBackslash = firstBackslash < 0 ? -1 : entry.indexOf(u'\\', firstBackslash + 1);
        if (secondBackslash < 0)
            return entries;
        const QString fontWord = trimmed(entry.mid(firstBackslash + 1, secondBackslash - firstBackslash - 1));
        // The std::min keeps the start of the scan within an empty word; the length test below
        // then refuses it.
        const bool digitsOnly = std::all_of(fontWord.begin() + std::min<qsizetype>(1, fontWord.size()), fontWord.end(),
            [](QChar c) { return c.isDigit(); });
        if (fontWord.size() < 2 || !fontWord.startsWith(u'f') || !digitsOnly)
            return entries;
        entries.append(
            QVariantMap {{JXRTFFontIDKey, fontWord}, {JXRTFFontInfoKey, entry.mid(secondBackslash).toString()}});
        position = semicolon + 1;
    }
    return entries;
}

std::optional<QList<QVariantMap>> RTFFontTableInfo(const QString& rtf)
{
    return RTFFontTableInfoWithRange(rtf, nullptr);
}

std::optional<QStringList> RTFColorTableInfo(const QString& rtf)
{
    const std::optional<Range> contents = tableContents(rtf, QStringLiteral("\\colortbl"), nullptr);
    if (!contents)
        return std::nullopt;
    // Empty entries are kept, because an entry's position is its colour number:
    // ";\red255\green0\blue0;" gives "" at 0 and the red at 1. Text after the last semicolon is
    // dropped.
    QStringList entries;
    qsizetype position = contents->location;
    while (position < contents->max()) {
        const qsizetype semicolon = rtf.indexOf(u';', position);
        if (semicolon < 0 || semicolon >= contents->max())
            break;
        entries.append(trimmed(QStringView(rtf).mid(position, semicolon - position)));
        position = semicolon + 1;
    }
    return entries;
}

// For the tag "fs", "\fswiss" is passed over at its "w", while "\fs24 " gives 24 and a range over
// "\fs24" without the space. A minus sign is no digit, so "\li-360" does not match "li".
Range rangeOfNumericalRTFTag_range_tagNumber(const QString& rtf, const QString& tag, Range range, qint64* number)
{
    if (number)
        *number = -1;
    Range remaining = platform::clampRange(range, rtf.size());
    const QString word = u'\\' + tag;
    while (remaining.length > 0) {
        const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, 0, remaining);
        if (found.isNotFound())
            break;
        qsizetype end = found.max();
        bool digitsOnly = true;
        while (end < remaining.max()) {
            const QChar c = rtf.at(end);
            if (c == u' ' || c == u'\\' || platform::isNewline(c.unicode()))
                break;
            if (!c.isDigit()) {
                digitsOnly = false;
                break;
            }
            ++end;
        }
        if (digitsOnly) {
            if (number)
                *number = end == found.max() ? 0 : QStringView(rtf).mid(found.max(), end - found.max()).toLongLong();
            return Range(found.location, end - found.location);
        }
        // Goes on just after the refused word, so the loop always moves forward and ends with the
        // range.
        remaining = Range(found.max(), remaining.max() - found.max());
    }
    return Range::notFound();
}

std::optional<QString> stringFromRTFFragment(const QString& fragment)
{
    // The space after "\pard" ends that control word; without it the fragment's first letters
    // would become part of the word.
    const QString document
        = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\cocoartf1038\\cocoasubrtf250{\\fonttbl\\f0\\fswiss"
                         "\\fcharset0 Helvetica;}{\\colortbl;\\red255\\green255\\blue255;}\\pard ")
        + fragment + u'}';
    // Checked before toLatin1, so that conversion loses nothing: each remaining character is one
    // byte.
    if (std::any_of(document.begin(), document.end(), [](QChar c) { return c.unicode() > 0x7f; }))
        return std::nullopt;
    const std::optional<platform::AttributedString> text = platform::RtfReader::read(document.toLatin1());
    if (!text)
        return std::nullopt;
    return text->string();
}

QString RTFFragmentFromString(const QString& string)
{
    return escapedBetweenMarkers(string, QStringLiteral("<$!!--StArT--!!$>"), QStringLiteral("<$!!--EnD--!!$>"));
}

// Works in three steps: markers become bracket tags, the text is escaped, and the tags become
// control words. Tags have nothing to escape, whereas control words put in earlier would have
// their own backslashes escaped. Thus "*a*" goes through "[i]a[/i]" to "\i1 a\i0 ", followed by
// the closing words. Bracket tags typed in the text are converted too.
QString RTFStringByConvertingMarkupOnly(const QString& text, bool markupOnly)
{
    if (text.startsWith(QLatin1String("{{")) && text.endsWith(QLatin1String("}}")) && text.size() >= 4)
        return text.mid(2, text.size() - 4);
    QString copy = text;
    const auto alternate = [&copy](const QString& marker, const QString& on, const QString& off) {
        bool opening = true;
        qsizetype at = copy.indexOf(marker);
        while (at >= 0) {
            const QString& replacement = opening ? on : off;
            copy.replace(at, marker.size(), replacement);
            opening = !opening;
            at = copy.indexOf(marker, at + replacement.size());
        }
    };
    alternate(QStringLiteral("_"), QStringLiteral("[u]"), QStringLiteral("[/u]"));
    // "**" has to go before "*", which would otherwise take each bold marker as two italic ones.
    alternate(QStringLiteral("**"), QStringLiteral("[b]"), QStringLiteral("[/b]"));
    alternate(QStringLiteral("*"), QStringLiteral("[i]"), QStringLiteral("[/i]"));
    // Closes all three styles at the end, so that an unpaired marker, as in "*a", does not style
    // what follows the text.
    if (copy.contains(QLatin1String("[b]")) || copy.contains(QLatin1String("[i]"))
        || copy.contains(QLatin1String("[u]")))
        copy += QStringLiteral("[/b][/i][/u]");
    // Runs after the marker passes because these cut markers themselves contain "_" and "**".
    if (!markupOnly)
        copy = escapedBetweenMarkers(copy, QStringLiteral("<<**STR_START**>>"), QStringLiteral("<<**STR_END**>>"));
    static const std::pair<QString, QString> words[]
        = {{QStringLiteral("[u]"), QStringLiteral("\\ul ")}, {QStringLiteral("[/u]"), QStringLiteral("\\ul0 ")},
            {QStringLiteral("[b]"), QStringLiteral("\\b1 ")}, {QStringLiteral("[/b]"), QStringLiteral("\\b0 ")},
            {QStringLiteral("[i]"), QStringLiteral("\\i1 ")}, {QStringLiteral("[/i]"), QStringLiteral("\\i0 ")}};
    for (const auto& [markup, word] : words)
        copy.replace(markup, word, Qt::CaseInsensitive);
    return copy;
}

QString RTFStringByConvertingMarkup(const QString& text)
{
    return RTFStringByConvertingMarkupOnly(text, false);
}

// Walks line by line from the one holding the range's end. For "one", then "two\" on the next
// line, a range at 0 gives location 0 and length 8, both lines with the backslash. A last
// backslash with another before it is taken as an escaped character, not a break.
Range RTFParagraphRangeForRange(const QString& rtf, Range range)
{
    const qsizetype position = range.max();
    if (position >= rtf.size())
        return Range::notFound();
    const platform::ParagraphBounds first = platform::paragraphBounds(rtf, Range(position, 0));
    qsizetype lineStart = first.start;
    while (lineStart < rtf.size()) {
        const platform::ParagraphBounds line = platform::paragraphBounds(rtf, Range(lineStart, 0));
        const qsizetype last = line.contentsEnd - 1;
        if (last >= line.start && rtf.at(last) == u'\\' && (last == line.start || rtf.at(last - 1) != u'\\'))
            return Range(first.start, last + 1 - first.start);
        // Stops when a line does not move the position on, which would otherwise loop forever.
        if (line.end <= lineStart)
            break;
        lineStart = line.end;
    }
    return Range::notFound();
}

QString RTFAlignmentTagForTextAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return QStringLiteral("\\qr");
    case 2:
        return QStringLiteral("\\qc");
    case 3:
        return QStringLiteral("\\qj");
    default:
        return QStringLiteral("\\ql");
    }
}

} // namespace JXStringRTFHelperMethods
