/*
 * Splits, joins and tests paths as plain text; only the tilde expansion and the package test ask
 * the system anything. The splitting functions first drop trailing slashes through one shared
 * helper, so "/a/b/" and "/a/b" give the same answers, and the package test builds on the
 * extension they find.
 */
#include "PathUtilities.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace pathutilities {

// Stops at one character, so "///" becomes "/" and the root is not lost.
QString withoutTrailingSlashes(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed;
}

} // namespace pathutilities

QString lastPathComponent(const QString& path)
{
    const QString trimmed = pathutilities::withoutTrailingSlashes(path);
    if (trimmed == u'/')
        return trimmed;
    // Without a slash lastIndexOf gives -1, so mid(0) answers the whole text.
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

QString deletingLastPathComponent(const QString& path)
{
    const QString trimmed = pathutilities::withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral("");
    if (slash == 0)
        return QStringLiteral("/");
    return trimmed.left(slash);
}

QString pathExtension(const QString& path)
{
    const QString component = lastPathComponent(path);
    const qsizetype dot = component.lastIndexOf(u'.');
    // A dot at index 0 marks a hidden name, not an extension; "name." has an empty one.
    return dot > 0 ? component.mid(dot + 1) : QStringLiteral("");
}

QString deletingPathExtension(const QString& path)
{
    const QString trimmed = pathutilities::withoutTrailingSlashes(path);
    const qsizetype componentStart = trimmed.lastIndexOf(u'/') + 1;
    const qsizetype dot = trimmed.lastIndexOf(u'.');
    // The dot must lie past the first character of the last component. In "/a.b/c" the component
    // starts at 5 and the dot is at 2, so nothing is cut; in "/a/b.txt" they are 3 and 4, which
    // leaves "/a/b".
    return dot > componentStart ? trimmed.left(dot) : trimmed;
}

QString appendingPathComponent(const QString& path, const QString& component)
{
    if (path.isEmpty())
        return component;
    if (component.isEmpty())
        return path;
    const bool slashAtEnd = path.endsWith(u'/');
    const bool slashAtStart = component.startsWith(u'/');
    if (slashAtEnd && slashAtStart)
        return path + component.mid(1);
    if (slashAtEnd || slashAtStart)
        return path + component;
    return path + u'/' + component;
}

QString expandingTildeInPath(const QString& path)
{
    // mid(1) keeps the slash after the tilde. "~name" is not expanded.
    if (path == u"~" || path.startsWith(u"~/"))
        return QDir::homePath() + path.mid(1);
    return path;
}

bool isFilePackageAtPath(const QString& path)
{
    static const QStringList packageExtensions = {
        QStringLiteral("plum"),
        QStringLiteral("rtfd"),
        QStringLiteral("app"),
        QStringLiteral("bundle"),
        QStringLiteral("framework"),
        QStringLiteral("plugin"),
    };
    const QFileInfo info(path);
    // The folder test comes first, so a plain file named "x.app" is no package; the extension is
    // compared without regard to case.
    return info.isDir() && packageExtensions.contains(pathExtension(path).toLower());
}

} // namespace platform
