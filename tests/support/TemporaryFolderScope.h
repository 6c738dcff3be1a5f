#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Points the temporary folder (TMPDIR, which QDir::tempPath() and the tools a test starts read) at a folder of
// the test's own, made if missing, and gives the machine's back when it goes away. Unset stays unset: an empty
// TMPDIR would reach the tools that later tests start.
class TemporaryFolderScope {
public:
    explicit TemporaryFolderScope(const QString& folder)
        : m_old(qgetenv("TMPDIR"))
        , m_hadOld(qEnvironmentVariableIsSet("TMPDIR"))
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderScope()
    {
        if (m_hadOld)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderScope(const TemporaryFolderScope&) = delete;
    TemporaryFolderScope& operator=(const TemporaryFolderScope&) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};
