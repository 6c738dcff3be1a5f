#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/StringEscapeParsing.h"

namespace rtfstyles {

using platform::Range;

bool isWordCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The first unescaped word in [from, size) that is not followed by a letter or digit.
Range findWholeWord(const QString& rtf, const QString& word, qsizetype from)
{
    while (from < rtf.size()) {
        const Range found
            = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, 0, Range(from, rtf.size() - from));
        if (found.isNotFound())
            break;
        if (found.max() >= rtf.size() || !isWordCharacter(rtf.at(found.max())))
            return found;
        from = found.max();
    }
    return Range::notFound();
}

// Inserts the tag group at the position; a space and a backslash (not an escaped one) after it lose the
// space, which only ended the word before the tag. Answers the end of the inserted tag.
qsizetype insertTag(QString& rtf, qsizetype position, const QString& tag)
{
    rtf.insert(position, tag);
    const qsizetype end = position + tag.size();
    if (rtf.size() - end >= 4 && rtf.at(end) == u' ' && rtf.at(end + 1) == u'\\' && rtf.at(end + 2) != u'\\')
        rtf.remove(end, 1);
    return end;
}

} // namespace rtfstyles

namespace JXStringRTFHelperMethods {

bool hasRTFStylesheet(const QString& rtf)
{
    return rtf.contains(QLatin1String("{\\stylesheet"), Qt::CaseInsensitive);
}

Range rangeForRTFStylesheetInsertion(const QString& rtf)
{
    const qsizetype stylesheet = rtf.indexOf(QLatin1String("{\\stylesheet"), 0, Qt::CaseInsensitive);
    if (stylesheet >= 0)
        return StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, Range(stylesheet + 1, 11));
    for (const QLatin1String table : {QLatin1String("{\\colortbl"), QLatin1String("{\\fonttbl")}) {
        const qsizetype at = rtf.indexOf(table, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const Range group
            = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, Range(at + 1, table.size() - 1));
        if (group.isNotFound() || group.isEmpty())
            continue;
        if (group.max() < rtf.size())
            return Range(group.max(), 0);
        return Range::notFound();
    }
    return Range::notFound();
}

} // namespace JXStringRTFHelperMethods

namespace JXMutableStringRTFHelperMethods {

using platform::Range;

std::optional<QString> stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(
    QString& rtf, const QStringList& URLs, qint64 styleNumber)
{
    if (URLs.isEmpty())
        return std::nullopt;
    const QString number = QString::number(styleNumber);
    for (const QString& url : URLs) {
        const QString field = QStringLiteral("fldinst{HYPERLINK \"") + url + QStringLiteral("\"}}{\\fldrslt");
        const qsizetype found = rtf.indexOf(field);
        if (found < 0)
            continue;
        const qsizetype insertion = found + field.size();
        rtf.insert(insertion, QStringLiteral(" \\cs") + number);
        const qsizetype brace = rtf.indexOf(u'}', insertion);
        if (brace < 0)
            continue;
        const qsizetype underlineColor = rtf.indexOf(QLatin1String("\\ulc"), insertion);
        if (underlineColor < 0 || underlineColor >= brace)
            continue;
        const qsizetype space = rtf.indexOf(u' ', underlineColor);
        if (space < 0 || space >= brace)
            continue;
        rtf.remove(underlineColor, space + 1 - underlineColor);
    }
    return QStringLiteral("{\\*\\cs") + number + QStringLiteral(" \\additive Hyperlink;}");
}

QString _RTFCharacterStyleClosingTagForRange(const QString& rtf, Range range)
{
    const Range bounded = platform::clampRange(range, rtf.size());
    if (bounded.isEmpty())
        return QStringLiteral("}");
    const QStringView text = QStringView(rtf).mid(bounded.location, bounded.length);
    if (text.contains(u'{') || text.contains(u'}'))
        return text.toString() + u'}';
    return QStringLiteral("}");
}

void replaceCharacterStyleTagsWithRTF(QString& rtf)
{
    const QString numberTag = QStringLiteral("<$--PLM_STYLE_NUM::");
    const QString tagEnd = QStringLiteral("-->");
    const QString startTag = QStringLiteral("<$--PLM_STYLE_START-->");
    const QString endTag = QStringLiteral("<$--PLM_STYLE_END-->");
    const QString previousTag = QStringLiteral("<$--PLM_STYLE_PREV_ATTRIBS-->");
    const QString resetTag = QStringLiteral("<$--PLM_STYLE_RESET-->");
    qsizetype at = rtf.indexOf(numberTag);
    while (at >= 0) {
        const qsizetype numberStart = at + numberTag.size();
        const qsizetype numberEnd = rtf.indexOf(tagEnd, numberStart);
        if (numberEnd < 0)
            return;
        const QString number = rtf.mid(numberStart, numberEnd - numberStart);
        if (number.isEmpty()
            || !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            at = rtf.indexOf(numberTag, numberStart);
            continue;
        }
        const qsizetype start = rtf.indexOf(startTag, numberEnd + tagEnd.size());
        if (start < 0)
            return;
        const qsizetype end = rtf.indexOf(endTag, start + startTag.size());
        if (end < 0)
            return;
        const qsizetype previous = rtf.indexOf(previousTag, end + endTag.size());
        Range span(end, endTag.size());
        QString closing = QStringLiteral("}");
        if (previous >= 0) {
            span = Range(end, previous + previousTag.size() - end);
            closing
                = _RTFCharacterStyleClosingTagForRange(rtf, Range(end + endTag.size(), previous - end - endTag.size()));
        }
        const qsizetype reset = rtf.indexOf(resetTag, span.max());
        if (reset < 0)
            return;
        rtf.remove(reset, resetTag.size());
        rtf.replace(span.location, span.length, closing);
        rtf.remove(start, startTag.size());
        const QString opening = QStringLiteral("{\\cs") + number;
        rtf.replace(at, numberEnd + tagEnd.size() - at, opening);
        const qsizetype after = at + opening.size();
        if (after < rtf.size() && !rtf.at(after).isSpace())
            rtf.insert(after, u' ');
        at = rtf.indexOf(numberTag, at);
    }
}

void processRTFStylesTableInfoAndAddTags(QString& rtf, const QVariantMap& styleTableInfo)
{
    const Range body = rtfstyles::findWholeWord(rtf, QStringLiteral("\\pard"), 0);
    if (body.isNotFound())
        return;
    const qsizetype bodyStart = body.max();
    for (auto it = styleTableInfo.cbegin(); it != styleTableInfo.cend(); ++it) {
        const QString& key = it.key();
        const QString number = key.mid(6);
        const QString opening = QStringLiteral("{<$--PLM_") + key + QStringLiteral("-->}");
        const QString closing = QStringLiteral("{<!--PLM_") + key + QStringLiteral("-->}");
        if (key.startsWith(QLatin1String("PARA::"))) {
            const QString word = QStringLiteral("\\s") + number;
            qsizetype from = bodyStart;
            while (true) {
                const Range found = rtfstyles::findWholeWord(rtf, word, from);
                if (found.isNotFound())
                    break;
                from = rtfstyles::insertTag(rtf, found.max(), opening);
                const Range paragraph = rtfstyles::findWholeWord(rtf, QStringLiteral("\\pard"), from);
                if (!paragraph.isNotFound())
                    from = rtfstyles::insertTag(rtf, paragraph.max(), closing);
            }
        } else {
            const QString word = QStringLiteral("\\cs") + number;
            qsizetype from = bodyStart;
            while (true) {
                const Range found = rtfstyles::findWholeWord(rtf, word, from);
                if (found.isNotFound())
                    break;
                from = found.max();
                const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, found);
                if (group.isNotFound() || group.isEmpty() || group.max() > rtf.size())
                    continue;
                rtf.insert(group.max(), closing);
                rtf.insert(group.location, opening);
                from = found.max() + opening.size() + closing.size();
            }
        }
    }
}

void insertOutlineTagsWithFormat(QString& rtf, const QString& format)
{
    if (format.isEmpty())
        return;
    qsizetype from = 0;
    const Range stylesheet = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\stylesheet"));
    if (!stylesheet.isNotFound()) {
        const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, stylesheet);
        if (group.isNotFound() || group.isEmpty())
            return;
        from = group.max();
    }
    const QString word = QStringLiteral("\\outlinelevel");
    while (from < rtf.size()) {
        const Range found
            = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, 0, Range(from, rtf.size() - from));
        if (found.isNotFound())
            return;
        qsizetype end = found.max();
        while (end < rtf.size() && rtf.at(end) >= u'0' && rtf.at(end) <= u'9')
            ++end;
        if (end == found.max()) {
            from = found.max();
            continue;
        }
        if (end >= rtf.size())
            return;
        const QString tag
            = u'{' + QString(format).replace(QStringLiteral("%@"), rtf.mid(found.max(), end - found.max())) + u'}';
        rtf.insert(end, tag);
        from = end + tag.size();
    }
}

} // namespace JXMutableStringRTFHelperMethods
