#pragma once

// The outside Fountain parser the tests read scripts back with: node with fountain-js, which scripts/install-deps
// puts in place ($PLM_NODE_MODULES, or the user's cache).

#include "ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace testtools {

inline QString fountainJSModules()
{
    return qEnvironmentVariable(
        "PLM_NODE_MODULES", QDir::home().filePath(QStringLiteral(".cache/plumener/node/node_modules")));
}

inline bool fountainJSAvailable()
{
    return !findTool(QStringLiteral("node")).isEmpty()
        && QFile::exists(QDir(fountainJSModules()).filePath(QStringLiteral("fountain-js/package.json")));
}

// Runs the JavaScript with node over the Fountain text: before it runs, `Fountain` is fountain-js's parser and
// `src` the text.
inline ToolResult runFountainJS(const QString& script, const QString& fountain)
{
    const QString loaded
        = QStringLiteral("const {Fountain}=require(require('path').join(process.argv[1],'fountain-js'));"
                         "const src=require('fs').readFileSync(0,'utf8');")
        + script;
    return runTool(QStringLiteral("node"), {QStringLiteral("-e"), loaded, fountainJSModules()}, fountain.toUtf8());
}

} // namespace testtools
