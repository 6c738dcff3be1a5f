#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh folder for each test, removed afterwards.
class TemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString folder() const { return m_folder.path(); }
    QString pathFor(const QString& name) const { return m_folder.filePath(name); }

    // Writes bytes to a file below the folder (creating subfolders) and answers its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);

private:
    QTemporaryDir m_folder;
};
