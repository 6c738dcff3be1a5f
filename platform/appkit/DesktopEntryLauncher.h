#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

// Starting a desktop entry's application on files: the entry's Exec line is split and its field codes
// expanded as freedesktop.org desktop entries define it, and the program is started detached with the files as
// arguments of their own. Nothing goes through a shell, so no file name can become a command.
namespace DesktopEntryLauncher {

struct PLM_PLATFORM_EXPORT Command {
    QString program;
    QStringList arguments;
    bool operator==(const Command&) const = default;
};

// The command of an Exec value (as written in the entry file, with the key file's escapes) for the URLs:
// %f and %u take the first URL (a local path for %f; %f skips URLs that are not files), %F and %U all of
// them, %i the icon ("--icon" and the name, nothing without one), %c the name, %k the entry's path, %% a
// percent sign; the deprecated codes are dropped. Without any file code the URLs are added at the end.
// None for an empty or badly quoted line.
PLM_PLATFORM_EXPORT std::optional<Command> commandForExec(const QString& exec, const QList<QUrl>& urls,
    const QString& name = QString(), const QString& icon = QString(), const QString& entryPath = QString());
// The command of the entry file at the path; none when the file cannot be read or has no Exec line.
PLM_PLATFORM_EXPORT std::optional<Command> commandForEntry(const QString& entryPath, const QList<QUrl>& urls);

// The entry's Name; empty when the file cannot be read or names nothing.
PLM_PLATFORM_EXPORT QString nameOfEntry(const QString& entryPath);

// Starts the entry's application on the URLs; false when the entry has no command or it could not be
// started.
PLM_PLATFORM_EXPORT bool launch(const QString& entryPath, const QList<QUrl>& urls);

// The function that starts commands (QProcess::startDetached by default). Tests may put their own in its
// place to see what would be started; an empty function restores the default. Answers the previous one.
using Starter = std::function<bool(const Command& command)>;
PLM_PLATFORM_EXPORT Starter setStarter(Starter starter);

} // namespace DesktopEntryLauncher

} // namespace platform
