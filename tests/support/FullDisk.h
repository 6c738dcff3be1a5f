#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

// Tests of what a full disk does: the test runs again in a child process of this executable, with the shim of
// support/fulldisk preloaded, so that the files below a folder find the disk full after some bytes (a short
// write, then ENOSPC) without mount rights. The parent test starts the child and checks that it passed; the
// child (isFullDiskRun) runs the assertions.
namespace testtools {

// Whether this process runs with the disk full below fullDiskFolder().
bool isFullDiskRun();
QString fullDiskFolder();

// Runs this executable again for the gtest filter with the disk full below folder after freeBytes bytes, and
// the environment's additions (PLM_FULL_DISK_ALSO_UNDER and PLM_FULL_DISK_ALSO_FREE name a second small disk);
// passes when the child's tests ran and passed.
::testing::AssertionResult fullDiskRunPasses(
    const QString& filter, const QString& folder, qint64 freeBytes, const QMap<QString, QString>& environment = {});

// Runs the case (PLM_FULL_DISK_CASE) of this executable's test again in a mount namespace of its own, where disk
// is a small file system (tmpfs) that holds oldOutput at output when output lies on it, filled up to freeBytes
// (rounded up to whole pages); the child sees PLM_SMALL_FILE_SYSTEM and the disk as fullDiskFolder(). Passes when
// the child's test ran and passed.
::testing::AssertionResult smallFileSystemRunPasses(const QString& filter, const QString& disk, const QString& output,
    const QByteArray& oldOutput, qint64 freeBytes, int index);

// The environment of a child of this executable whose disk below folder is full after freeBytes bytes; with
// killsWhenFull the write that would fill it kills the child with SIGKILL instead (a kill at a known moment).
QProcessEnvironment fullDiskEnvironment(const QString& folder, qint64 freeBytes, bool killsWhenFull = false);

} // namespace testtools
