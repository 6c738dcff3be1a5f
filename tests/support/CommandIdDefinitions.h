#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace commandids {

// The definition of a command id in an id header: "inline const platform::CommandId name {u"value"}" (braces or
// parentheses), or, for the ids still named by strings, "const QString name = QStringLiteral("value")"; the
// literal may wrap onto the next line. Captures the name and the value.
const QRegularExpression& idDefinition();

// The id headers below the source folder: every file named ...CommandIds.h in app/, framework/ and platform/
// (paths below the source folder, sorted).
QStringList idHeaders(const QString& sourceRoot);

// The program's own id headers, one or a few a room: every app/**/*CommandIds.h (paths below the source folder,
// sorted).
QStringList appIdHeaders(const QString& sourceRoot);

// Every id the id headers below the source folder define, by value, with the header and name of each
// definition; headers lists the headers read.
QHash<QString, QStringList> idDefinitions(const QString& sourceRoot, QStringList* headers = nullptr);

} // namespace commandids
