/*
 * Scans text with one compiled pattern whose named groups tell the kinds of link apart.
 * detectLinks walks the matches from left to right, has trimmedLength shorten each one, and picks
 * the URL's prefix by the group that matched. firstDetectedLink takes the head of that same list.
 * Only the compiled pattern is kept between calls.
 */
#include "LinkDetector.h"

#include <QRegularExpression>

namespace platform {

namespace linkdetector {

// Top-level domains that make a bare host name a link without "www." or a scheme.
const char* const kBareHostDomains
    = "com|org|net|edu|gov|mil|int|info|biz|name|pro|io|co|me|tv|app|dev|blog|shop|online|site|"
      "ac|ad|ae|ar|at|au|be|bg|br|by|ca|cc|ch|cl|cn|cz|de|dk|ee|es|eu|fi|fr|gr|hk|hr|hu|id|ie|il|in|is|it|"
      "jp|kr|lt|lu|lv|mx|my|nl|no|nz|ph|pl|pt|ro|rs|ru|se|sg|si|sk|th|tr|tw|ua|uk|us|vn|za";

const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<scheme>\\b[A-Za-z][A-Za-z0-9+.\\-]*://[^\\s<>\"]+)"
                       "|(?<mailto>\\bmailto:[^\\s<>\"@]+@[^\\s<>\"]+)"
                       "|(?<mail>\\b[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)+)"
                       "|(?<www>\\bwww\\.[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)+(?:[/?#][^\\s<>\"]*)?)"
                       "|(?<host>\\b[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)*\\.(?:")
            + QString::fromLatin1(kBareHostDomains) + QStringLiteral(")\\b(?:[/?#][^\\s<>\"]*)?)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Drops sentence punctuation at the end, and closing brackets that the link did not open.
qsizetype trimmedLength(const QString& text, qsizetype start, qsizetype length)
{
    while (length > 0) {
        const QChar last = text.at(start + length - 1);
        if (QStringLiteral(".,;:!?'\"").contains(last)) {
            --length;
            continue;
        }
        if (last == u')' || last == u']') {
            const QChar opening = last == u')' ? u'(' : u'[';
            const QStringView link = QStringView(text).mid(start, length);
            if (link.count(opening) < link.count(last)) {
                --length;
                continue;
            }
        }
        break;
    }
    return length;
}

} // namespace linkdetector

QList<DetectedLink> detectLinks(const QString& text)
{
    QList<DetectedLink> links;
    auto matches = linkdetector::linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype start = match.capturedStart();
        const qsizetype length = linkdetector::trimmedLength(text, start, match.capturedLength());
        if (length <= 0)
            continue;
        const QString found = text.mid(start, length);
        QUrl url;
        // A group that took no part captures an empty string, so a non-empty one tells the kind;
        // www and host matches share the last branch.
        if (!match.captured(u"scheme").isEmpty() || !match.captured(u"mailto").isEmpty())
            url = QUrl(found);
        else if (!match.captured(u"mail").isEmpty())
            url = QUrl(QStringLiteral("mailto:") + found);
        else
            url = QUrl(QStringLiteral("http://") + found);
        // The range covers the text as written, without any prefix added to the URL.
        links.append({{start, length}, url});
    }
    return links;
}

DetectedLink firstDetectedLink(const QString& text)
{
    const QList<DetectedLink> links = detectLinks(text);
    if (links.isEmpty())
        return {Range::notFound(), {}};
    return links.first();
}

} // namespace platform
