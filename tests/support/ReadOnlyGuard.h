#pragma once

#include "support/ExternalTool.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// Makes a folder (or file) unwritable for this process: permissions, and for a process that ignores them
// (root) the immutable flag. Restored when the object goes away. writable() tells whether it worked.
class ReadOnlyGuard {
public:
    explicit ReadOnlyGuard(QString path)
        : m_path(std::move(path))
    {
        m_permissions = QFile::permissions(m_path);
        QFile::setPermissions(
            m_path, m_permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        if (QFileInfo(m_path).isWritable() && !testtools::findTool(QStringLiteral("chattr")).isEmpty()) {
            m_immutable = testtools::runTool(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}).exitCode == 0;
        }
    }
    ~ReadOnlyGuard()
    {
        if (m_immutable)
            testtools::runTool(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;

    bool isReadOnly() const
    {
        QFileInfo info(m_path);
        info.refresh();
        return !info.isWritable();
    }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};

// Skips the test when the guard could not make its path read-only on a developer machine (root in a
// container that refuses the immutable flag); fails in CI, where the failure paths must be tested.
#define REQUIRE_READ_ONLY(guard)                                                                                       \
    do {                                                                                                               \
        if (!(guard).isReadOnly()) {                                                                                   \
            if (::testtools::runningInCI())                                                                            \
                FAIL() << "a folder cannot be made read-only in CI";                                                   \
            GTEST_SKIP() << "a folder cannot be made read-only here";                                                  \
        }                                                                                                              \
    } while (false)
