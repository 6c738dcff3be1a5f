#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace commandids {

// A constant whose value is a string literal: "const QString name = QStringLiteral("value")", in any of the
// spellings the code uses (inline, static, braces; the literal may wrap onto the next line).
const QRegularExpression& constantDefinition();

// The program's command id headers, one or a few a room: every app/**/*CommandIds.h (paths below the source
// folder, sorted).
QStringList appIdHeaders(const QString& sourceRoot);

// The headers that define command ids: the program's own, the framework text view's and the platform's
// standard commands (paths below the source folder).
QStringList idHeaders(const QString& sourceRoot);

// Every id the headers below the source folder define, by value, with the header and name of each definition;
// missing lists the headers that could not be read.
QHash<QString, QStringList> idDefinitions(const QString& sourceRoot, QStringList* missing = nullptr);

// The string values of every string constant of the sources (*.h, *.cpp) below the folders of the source folder,
// by value, with the path and name of each.
QHash<QString, QStringList> stringConstantsBelow(const QString& sourceRoot, const QStringList& folders);

} // namespace commandids
