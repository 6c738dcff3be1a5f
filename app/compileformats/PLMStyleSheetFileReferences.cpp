#include "app/compileformats/PLMStyleSheetFileReferences.h"

#include "app/compileformats/PLMMarkdownImageLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace PLMStyleSheetFileReferences {

namespace {

// CSS escapes: a backslash and up to six hexadecimal digits (one white space after them ends the escape),
// or a backslash and any other character standing for itself.
QString withEscapesDecoded(const QString& text)
{
    QString decoded;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c != u'\\' || index + 1 >= text.size()) {
            decoded += c;
            continue;
        }
        qsizetype end = index + 1;
        while (
            end < text.size() && end - index <= 6 && isxdigit(text.at(end).toLatin1()) && text.at(end).unicode() < 128)
            ++end;
        if (end == index + 1) {
            decoded += text.at(index + 1);
            ++index;
            continue;
        }
        const char32_t code = char32_t(text.mid(index + 1, end - index - 1).toUInt(nullptr, 16));
        decoded += code == 0 || code > 0x10FFFF ? QString(QChar(0xFFFD)) : QString::fromUcs4(&code, 1);
        if (end < text.size() && text.at(end).isSpace())
            ++end;
        index = end - 1;
    }
    return decoded;
}

QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

// The files a reference may name; none for an address with a scheme other than "file".
QStringList candidatePaths(const QString& reference, const QString& folder)
{
    const QString decoded = withEscapesDecoded(unquoted(reference)).trimmed();
    if (decoded.isEmpty())
        return {};
    return PLMMarkdownImageLinks::filesNamedByAddress(decoded, folder);
}

struct Outside {
    QList<Reference> references;
    QStringList existing;
};

Outside outsideReferences(
    const QString& css, const QString& folder, const std::function<bool(const QString& path)>& isInside)
{
    Outside outside;
    for (const Reference& reference : localFileReferences(css, folder)) {
        bool leaves = false;
        for (const QString& path : reference.paths) {
            if (isInside(path))
                continue;
            leaves = true;
            if (QFileInfo(path).isFile() && !outside.existing.contains(path))
                outside.existing.append(path);
        }
        if (leaves)
            outside.references.append(reference);
    }
    return outside;
}

} // namespace

QList<Reference> localFileReferences(const QString& css, const QString& folder)
{
    QList<Reference> references;
    // url( ... ) with or without quotes; "@import" followed by a quoted string. An unquoted address holds no
    // bracket (as CSS has it), so that a long stylesheet of openings without a closing bracket is read in
    // linear time; white space around the address is trimmed afterwards.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"((?:u|\\0*75\s?|\\u)(?:r|\\0*72\s?|\\r)(?:l|\\0*6c\s?|\\l)\((\s*"(?:[^"\\]|\\.)*"\s*|\s*'(?:[^'\\]|\\.)*'\s*|(?:[^()\\]|\\.)*)\))"
            R"(|@import\s*("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool isURL = match.capturedStart(1) >= 0;
        const int group = isURL ? 1 : 2;
        Reference reference;
        reference.start = isURL ? match.capturedStart(0) : match.capturedStart(2);
        reference.length = isURL ? match.capturedLength(0) : match.capturedLength(2);
        reference.paths = candidatePaths(match.captured(group), folder);
        if (!reference.paths.isEmpty())
            references.append(reference);
    }
    return references;
}

QStringList filesOutside(
    const QString& css, const QString& folder, const std::function<bool(const QString& path)>& isInside)
{
    return outsideReferences(css, folder, isInside).existing;
}

QString withOutsideReferencesChecked(const QString& css, const QString& folder,
    const std::function<bool(const QString& path)>& isInside,
    const std::function<bool(const QStringList& paths)>& mayUse)
{
    const Outside outside = outsideReferences(css, folder, isInside);
    if (outside.references.isEmpty() || (!outside.existing.isEmpty() && mayUse(outside.existing)))
        return css;
    QString checked = css;
    for (auto reference = outside.references.crbegin(); reference != outside.references.crend(); ++reference) {
        const bool isURL
            = !checked.mid(reference->start, 1).startsWith(u'"') && !checked.mid(reference->start, 1).startsWith(u'\'');
        checked.replace(reference->start, reference->length, isURL ? QStringLiteral("none") : QStringLiteral("\"\""));
    }
    return checked;
}

} // namespace PLMStyleSheetFileReferences
