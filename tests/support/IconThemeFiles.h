#pragma once

#include "platform/appkit/ThemeImages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QSet>
#include <QString>

namespace testtools {

// The folder of an installed icon theme ("breeze"), empty when it is not installed.
inline QString iconThemeFolder(const QString& theme)
{
    platform::ThemeImages::installIconTheme();
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFile::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme")))
            return folder + QLatin1Char('/') + theme;
    return {};
}

// The icon names an installed theme holds under their own name (files and links of any size and context), so
// that a name found there is the icon itself, not a shorter name the theme lookup falls back to.
inline QSet<QString> iconNamesOfTheme(const QString& theme)
{
    QSet<QString> names;
    const QString folder = iconThemeFolder(theme);
    if (folder.isEmpty())
        return names;
    QDirIterator files(
        folder, {QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.insert(files.nextFileInfo().completeBaseName());
    return names;
}

// Where an icon name of the image table comes from: "breeze" (a file of that very name in the installed
// theme), "project" (the project's own SVG) or empty (nowhere: a generic fallback would stand in).
inline QString sourceOfIconName(const QString& iconName, const QSet<QString>& themeNames)
{
    if (!platform::ThemeImages::artworkPathForIconName(iconName).isEmpty())
        return QStringLiteral("project");
    return themeNames.contains(iconName) ? QStringLiteral("breeze") : QString();
}

} // namespace testtools
