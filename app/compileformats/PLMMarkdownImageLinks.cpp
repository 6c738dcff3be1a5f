#include "app/compileformats/PLMMarkdownImageLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace PLMMarkdownImageLinks {

namespace {

bool isEscaped(const QString& text, qsizetype at)
{
    qsizetype backslashes = 0;
    for (qsizetype index = at - 1; index >= 0 && text.at(index) == u'\\'; --index)
        ++backslashes;
    return backslashes % 2 == 1;
}

// Backslash escapes of punctuation as Markdown takes them out.
QString withoutEscapes(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) == u'\\' && index + 1 < text.size() && text.at(index + 1).isPunct())
            ++index;
        plain += text.at(index);
    }
    return plain;
}

// Character references decoded as the converters decode them in a destination or attribute value; nullopt
// when one is not known here (the value may then name any file and counts as outside).
std::optional<QString> withReferencesDecoded(const QString& text)
{
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);?"));
    static const QHash<QString, QString> named {{QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")}, {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")}, {QStringLiteral("apos"), QStringLiteral("'")}};
    QString decoded;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += text.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString name = match.captured(1);
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.at(1).toLower() == u'x' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
            if (!ok || code == 0 || code > 0x10FFFF)
                return std::nullopt;
            decoded += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (const auto found = named.constFind(name); found != named.cend()) {
            decoded += *found;
        } else {
            return std::nullopt;
        }
    }
    return decoded + text.mid(last);
}

// The local file a destination names, resolved against the folder (links resolved when it exists); empty
// for a web or data address. unreadable is set when the destination cannot be read with certainty.
QStringList resolvedFiles(const QString& destination, const QString& folder, bool* unreadable)
{
    const std::optional<QString> decoded = withReferencesDecoded(withoutEscapes(destination.trimmed()));
    if (!decoded) {
        *unreadable = true;
        return {};
    }
    return filesNamedByAddress(*decoded, folder);
}

// The end of the bracketed text that starts at open ("[" ... "]", nested brackets counted); -1 if none.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype index = open; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c == u'\\') {
            ++index;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return index;
        }
    }
    return -1;
}

// The destination of an inline link whose "(" is at open, and the index of its closing ")"; -1 if none.
qsizetype inlineDestination(const QString& text, qsizetype open, QString* destination)
{
    qsizetype index = open + 1;
    while (index < text.size() && text.at(index).isSpace())
        ++index;
    if (index < text.size() && text.at(index) == u'<') {
        const qsizetype end = text.indexOf(u'>', index);
        if (end < 0)
            return -1;
        *destination = text.mid(index + 1, end - index - 1);
        index = end + 1;
    } else {
        const qsizetype start = index;
        int depth = 0;
        for (; index < text.size(); ++index) {
            const QChar c = text.at(index);
            if (c == u'\\') {
                ++index;
                continue;
            }
            if (c.isSpace() || (c == u')' && depth == 0))
                break;
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
        }
        *destination = text.mid(start, qMin(index, text.size()) - start);
    }
    // The title, if any, then the closing parenthesis.
    QChar quote;
    for (; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (!quote.isNull()) {
            if (c == quote && !isEscaped(text, index))
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u')') {
            return index;
        }
    }
    return -1;
}

void addLink(QList<Link>& links, qsizetype start, qsizetype length, const QString& destination, const QString& folder,
    const QString& text)
{
    bool unreadable = false;
    const QStringList files = resolvedFiles(destination, folder, &unreadable);
    if (unreadable) {
        links.append({start, length, destination, text});
        return;
    }
    for (const QString& file : files)
        links.append({start, length, file, text});
}

} // namespace

QStringList filesNamedByAddress(const QString& address, const QString& folder)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    QStringList candidates;
    if (const QRegularExpressionMatch match = scheme.match(address); match.hasMatch()) {
        if (match.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            return {};
        candidates << QUrl(address).toLocalFile() << QUrl::fromPercentEncoding(address.mid(5).toUtf8());
    } else {
        candidates << address << QUrl::fromPercentEncoding(address.toUtf8());
    }
    // A query or fragment may or may not be taken as part of the name.
    for (const QString& candidate : QStringList(candidates)) {
        const qsizetype cut = candidate.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (cut > 0)
            candidates << candidate.left(cut);
    }
    QStringList files;
    for (const QString& candidate : std::as_const(candidates)) {
        if (candidate.isEmpty())
            continue;
        const QString path = QDir::cleanPath(candidate.startsWith(u'/') ? candidate : folder + u'/' + candidate);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString file = canonical.isEmpty() ? path : canonical;
        if (!files.contains(file))
            files << file;
    }
    return files;
}

QList<Link> localFileLinks(const QString& markdown, const QString& givenFolder)
{
    const QString canonicalFolder = QFileInfo(givenFolder).canonicalFilePath();
    const QString folder = canonicalFolder.isEmpty() ? QDir::cleanPath(givenFolder) : canonicalFolder;
    QList<Link> links;
    // Inline image links.
    for (qsizetype at = markdown.indexOf(QLatin1String("![")); at >= 0;
         at = markdown.indexOf(QLatin1String("!["), at + 1)) {
        if (isEscaped(markdown, at))
            continue;
        const qsizetype close = closingBracket(markdown, at + 1);
        if (close < 0 || close + 1 >= markdown.size() || markdown.at(close + 1) != u'(')
            continue;
        QString destination;
        const qsizetype end = inlineDestination(markdown, close + 1, &destination);
        if (end < 0)
            continue;
        // Left as text, the alternative text keeps no markup that could name a file itself.
        QString text = markdown.mid(at + 2, close - at - 2);
        text.remove(QRegularExpression(QStringLiteral("[!\\[\\]()<>]")));
        addLink(links, at, end + 1 - at, destination, folder, text);
    }
    // Reference definitions name a file only when an image reference ("![alt][id]", "![id][]", "![id]") uses
    // them: a footnote ("[^id]: text"), a citation or a plain link's definition names none. Left unused, an
    // image reference keeps its alternative text and its definition goes.
    static const QRegularExpression imageReference(
        QStringLiteral("!\\[((?:[^\\]\\\\\\n]|\\\\.)*)\\](?:\\[((?:[^\\]\\\\\\n]|\\\\.)*)\\])?"));
    QHash<QString, QList<std::pair<qsizetype, qsizetype>>> imageReferences; // label -> the references' ranges
    QHash<QString, QString> alternativeTexts;
    for (QRegularExpressionMatchIterator it = imageReference.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (isEscaped(markdown, match.capturedStart()))
            continue;
        const qsizetype after = match.capturedEnd();
        if (match.captured(2).isNull() && after < markdown.size() && markdown.at(after) == u'(')
            continue; // an inline image link, read above
        const QString label
            = (match.captured(2).isEmpty() ? match.captured(1) : match.captured(2)).simplified().toCaseFolded();
        QString text = match.captured(1);
        text.remove(QRegularExpression(QStringLiteral("[!\\[\\]()<>]")));
        imageReferences[label].append({match.capturedStart(), match.capturedLength()});
        alternativeTexts.insert(QString::number(match.capturedStart()), text);
    }
    static const QRegularExpression definition(
        QStringLiteral("^ {0,3}\\[((?:[^\\]\\\\\\n]|\\\\.)+)\\]:[ \\t]*(<[^>\\n]*>|\\S+)[^\\n]*"),
        QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator it = definition.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString label = match.captured(1).simplified().toCaseFolded();
        if (label.startsWith(u'^') || label.startsWith(u'#') || !imageReferences.contains(label))
            continue;
        QString destination = match.captured(2);
        if (destination.startsWith(u'<'))
            destination = destination.mid(1, destination.size() - 2);
        addLink(links, match.capturedStart(), match.capturedLength(), destination, folder, QString());
        for (const auto& [start, length] : imageReferences.value(label))
            addLink(links, start, length, destination, folder, alternativeTexts.value(QString::number(start)));
    }
    // HTML elements whose files the converters embed.
    static const QRegularExpression element(
        QStringLiteral("<(?:img|video|audio|source)\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral("\\b(?:src|poster)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator it = element.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        for (QRegularExpressionMatchIterator values = attribute.globalMatch(tag.captured()); values.hasNext();) {
            const QRegularExpressionMatch value = values.next();
            const QString destination = value.captured(1) + value.captured(2) + value.captured(3);
            addLink(links, tag.capturedStart(), tag.capturedLength(), destination, folder, QString());
        }
    }
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.start < b.start; });
    return links;
}

QString withLinksAsText(const QString& markdown, const QList<Link>& links)
{
    QString text;
    qsizetype last = 0;
    for (const Link& link : links) {
        if (link.start < last)
            continue; // a second file of the same link, or a link inside one already left as text
        text += markdown.mid(last, link.start - last);
        text += link.text;
        last = link.start + link.length;
    }
    return text + markdown.mid(last);
}

QString withOutsideLinksChecked(const QString& markdown, const QString& folder,
    const std::function<bool(const QString& path)>& isInside,
    const std::function<bool(const QStringList& paths)>& mayUse)
{
    QList<Link> outside;
    QStringList paths;
    for (const Link& link : localFileLinks(markdown, folder)) {
        if (isInside(link.path))
            continue;
        // A file that is not there is named in no question: the link goes as text, so that nothing put
        // there before the converter runs is read.
        outside.append(link);
        if (!QFileInfo(link.path).isFile())
            continue;
        if (!paths.contains(link.path))
            paths.append(link.path);
    }
    if (outside.isEmpty())
        return markdown;
    if (!paths.isEmpty() && mayUse(paths)) {
        outside.erase(
            std::remove_if(outside.begin(), outside.end(), [&](const Link& link) { return paths.contains(link.path); }),
            outside.end());
    }
    return outside.isEmpty() ? markdown : withLinksAsText(markdown, outside);
}

} // namespace PLMMarkdownImageLinks
