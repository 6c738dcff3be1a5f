/*
 * Judges whether typed text is a link, a web or mail address or a UUID, and rewrites one file path
 * relative to another. The address check goes from coarse to fine: the text must parse as a URL,
 * then a suffix from the table is looked for, then the mail, web and scheme cases are tried in
 * turn until one answers. The path functions expand a leading tilde before they compare, and
 * differ in that one works on lists of components and the other climbs from directory to parent.
 */
#include "JXStringAdditions.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/LinkDetector.h"

#include <QDir>

namespace JXStringAdditions {

namespace stringlinks {

// Top-level suffixes that make a typed text a web address, tried in this order.
const char* const kKnownSuffixes[] = {
    ".com",
    ".co.uk",
    ".gov",
    ".net",
    ".org",
    ".edu",
    ".mil",
    ".biz",
    ".info",
    ".au",
    ".bm",
    ".ca",
    ".cc",
    ".ch",
    ".ck",
    ".cn",
    ".cu",
    ".cy",
    ".cz",
    ".de",
    ".dk",
    ".eg",
    ".es",
    ".fi",
    ".fr",
    ".fx",
    ".gb",
    ".gl",
    ".gr",
    ".hk",
    ".ie",
    ".in",
    ".is",
    ".it",
    ".jp",
    ".ke",
    ".kp",
    ".mx",
    ".nl",
    ".no",
    ".nz",
    ".pl",
    ".pt",
    ".ru",
    ".se",
    ".sg",
    ".sz",
    ".th",
    ".tr",
    ".tw",
    ".tz",
    ".uk",
    ".us",
    ".ve",
    ".vn",
    ".za",
    ".zw",
};

// Whether the URL parser accepts the text: only characters that may stand in a URL, and well-formed
// percent escapes.
bool parsesAsURL(const QString& text)
{
    static const QString allowed = QStringLiteral("-._~:/?#[]@!$&'()*+,;=%");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool asciiAlphanumeric = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!asciiAlphanumeric && !allowed.contains(QChar(c)))
            return false;
        if (c == u'%') {
            // Both digits must lie inside the text: in "a%4" i is 1 and i + 2 equals the size 3,
            // so the escape is refused before a digit is read.
            if (i + 2 >= text.size() || !isxdigit(text.at(i + 1).toLatin1()) || !isxdigit(text.at(i + 2).toLatin1()))
                return false;
        }
    }
    // QUrl counts an empty URL as invalid, so empty text, which passes the loop, is refused here.
    return QUrl(text, QUrl::StrictMode).isValid();
}

// Narrower than the set in parsesAsURL: "?", "&", "=", "@" and "~" pass there and fail here.
bool isURLCharacter(char32_t c)
{
    static const QString extra = QStringLiteral("$-_.+!*'(),#/:%");
    // The bound comes before the cast; without it U+10024 would be cut to 0x24 and pass as "$".
    return platform::isAlphanumeric(c) || (c < 0x80 && extra.contains(QChar(char16_t(c))));
}

// Steps by code point, so a surrogate pair is tested once as one character. Empty text passes; a
// caller that needs content checks that itself, as isMailLocalPart does.
bool allCharacters(const QString& text, bool (*test)(char32_t))
{
    for (qsizetype i = 0; i < text.size();) {
        qsizetype unitLength = 1;
        if (!test(platform::codePointAt(text, i, &unitLength)))
            return false;
        i += unitLength;
    }
    return true;
}

bool isMailLocalPart(const QString& local)
{
    static const QString allowed = QStringLiteral("!#$%&'*+-/=?^_{|}~`.");
    if (local.isEmpty() || local.startsWith(u'.') || local.endsWith(u'.') || local.contains(QStringLiteral("..")))
        return false;
    return allCharacters(local,
        [](char32_t c) { return platform::isAlphanumeric(c) || (c < 0x80 && allowed.contains(QChar(char16_t(c)))); });
}

QString expandTilde(const QString& path)
{
    if (path == u'~')
        return QDir::homePath();
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// Components as the platform splits paths: an absolute path starts with the component "/".
QStringList pathComponents(const QString& path)
{
    QStringList components;
    if (path.startsWith(u'/'))
        components.append(QStringLiteral("/"));
    // "/a//b/" gives "/", "a" and "b": doubled and trailing slashes leave no empty component to
    // upset a comparison.
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts))
        components.append(part);
    return components;
}

QString joinedPath(const QStringList& components)
{
    if (components.isEmpty())
        return QStringLiteral(".");
    if (components.first() == u'/')
        return u'/' + components.mid(1).join(u'/');
    return components.join(u'/');
}

QString standardizedPath(const QString& path)
{
    // The tilde goes first, because cleanPath works on the text alone and would fold "~/../x" to
    // "x", losing the home directory.
    return QDir::cleanPath(expandTilde(path));
}

// Whether directory holds path (or is it), comparing whole components.
bool isInsideDirectory(const QString& path, const QString& directory)
{
    if (directory == u'/')
        return true;
    // The added slash keeps "/a/bc" out of "/a/b". Root is handled above because it already ends
    // in one.
    return path == directory || path.startsWith(directory + u'/');
}

} // namespace stringlinks

bool isURL(const QString& text)
{
    return platform::firstDetectedLink(text).range.length == text.size();
}

std::optional<QUrl> stringAsValidURL(const QString& text)
{
    if (!stringlinks::parsesAsURL(text))
        return std::nullopt;
    // Tests run on the lower-case copy, while the answer is built from the text as typed.
    const QString lower = text.toLower();

    bool knownSuffix = false;
    for (const char* suffix : stringlinks::kKnownSuffixes) {
        const QString entry = QString::fromLatin1(suffix);
        if (lower.endsWith(entry)) {
            // A text that is nothing but the suffix, such as ".com", does not count.
            knownSuffix = lower.size() > entry.size();
            break;
        }
    }

    if (knownSuffix && lower.startsWith(QStringLiteral("mailto:"))) {
        const QStringList parts = lower.split(u'@');
        // Exactly one "@" is accepted. The part after it cannot be empty, since the text ends in a
        // known suffix.
        if (parts.size() != 2)
            return std::nullopt;
        if (!stringlinks::isMailLocalPart(parts.at(0).mid(7)))
            return std::nullopt;
        if (!stringlinks::allCharacters(parts.at(1), &stringlinks::isURLCharacter))
            return std::nullopt;
        return QUrl(text);
    }
    if (!stringlinks::allCharacters(text, &stringlinks::isURLCharacter))
        return std::nullopt;
    if (knownSuffix && lower.startsWith(QStringLiteral("www.")))
        return QUrl(QStringLiteral("http://") + text);
    for (const char* scheme : {"http://", "ftp://", "file://", "https://"}) {
        const QString prefix = QString::fromLatin1(scheme);
        if (lower.startsWith(prefix) && lower.size() > prefix.size())
            return QUrl(text);
    }
    const qsizetype schemeEnd = lower.indexOf(QStringLiteral("://"));
    QString host = schemeEnd < 0 ? lower : lower.mid(schemeEnd + 3);
    const qsizetype slash = host.indexOf(u'/');
    if (slash >= 0)
        host.truncate(slash);
    if (!knownSuffix || !host.startsWith(QStringLiteral("www")))
        return std::nullopt;
    return QUrl(text.contains(QStringLiteral("://")) ? text : QStringLiteral("http://") + text);
}

bool isUUID(const QString& text)
{
    if (text.size() != 36)
        return false;
    static const qsizetype runLengths[] = {8, 4, 4, 4, 12};
    qsizetype run = 0;
    qsizetype runLength = 0;
    for (QChar c : text) {
        if (c == u'-') {
            // A hyphen closes a run, which must have its exact length by then. The fifth run has
            // no hyphen behind it and is checked after the loop.
            if (run >= 4 || runLength != runLengths[run])
                return false;
            ++run;
            runLength = 0;
        } else if (platform::isAlphanumeric(c.unicode())) {
            ++runLength;
        } else {
            return false;
        }
    }
    return run == 4 && runLength == runLengths[4];
}

// Drops the components both paths share, then climbs once for each base component left: "/a/b/c"
// from "/a/d" leaves "b", "c" against "d" and gives "../b/c". Equal paths give ".".
QString relativePathFromBaseDirPath(const QString& path, const QString& base)
{
    if (base.isNull())
        return path;
    QStringList pathParts = stringlinks::pathComponents(stringlinks::expandTilde(path));
    QStringList baseParts = stringlinks::pathComponents(stringlinks::expandTilde(base));
    // File names on this platform are case-sensitive, so components must match exactly.
    while (!pathParts.isEmpty() && !baseParts.isEmpty() && pathParts.first() == baseParts.first()) {
        pathParts.removeFirst();
        baseParts.removeFirst();
    }
    for (qsizetype i = 0; i < baseParts.size(); ++i)
        pathParts.prepend(QStringLiteral(".."));
    return stringlinks::joinedPath(pathParts);
}

QString pathRelativeToDirectory(const QString& path, const QString& directory)
{
    const QString standardPath = stringlinks::standardizedPath(path);
    QString standardDirectory = stringlinks::standardizedPath(directory);
    // With a relative path the climb below could settle at "." and repeat without end.
    if (!standardPath.startsWith(u'/') || !standardDirectory.startsWith(u'/'))
        return QString();
    QString relative = QStringLiteral(".");
    // Root holds every absolute path, so the climb ends there at the latest. For "/a/b/c" and
    // "/a/d" one step reaches "/a", and relative becomes "./..".
    while (!stringlinks::isInsideDirectory(standardPath, standardDirectory)) {
        standardDirectory = QFileInfo(standardDirectory).path();
        relative += QStringLiteral("/..");
    }
    // In that example rest is "/b/c"; cleanPath folds the doubled slash and the leading dot,
    // giving "../b/c".
    const QString rest = standardPath.mid(standardDirectory.size());
    return QDir::cleanPath(relative + u'/' + rest);
}

} // namespace JXStringAdditions
