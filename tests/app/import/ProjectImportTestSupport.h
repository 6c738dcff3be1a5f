/*
 * Sets up the open project for tests that import another project's package, and gives them ways to
 * compare what is on disk. A test takes digests of the package, runs the import, finds the result
 * as the last top-level item and reads its files through the document's own paths. Finally it
 * saves the project and compares the digests again.
 */
#pragma once

// Other project packages written by the program, imported into the opened small project.
#include "ImportTestSupport.h"

#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"

#include <QCryptographicHash>
#include <QDirIterator>

class ProjectImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below use the document it opens.
        ImportTest::SetUp();
        touchedDefaults << QStringLiteral("DisableProjectImportMergeBackup");
        PLMProjectData::of(*document).setProjectIdentifier(QStringLiteral("BOOK-PROJECT"));
    }

    // Every file of a package by its relative path, with its SHA-256 digest.
    static QMap<QString, QByteArray> digestsOfPackage(const QString& path)
    {
        QMap<QString, QByteArray> digests;
        // Hidden and system entries are included, so a stray file left in the package by an import
        // changes the result too.
        QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile input(file);
            EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << file.toStdString();
            digests.insert(QDir(path).relativeFilePath(file),
                QCryptographicHash::hash(input.readAll(), QCryptographicHash::Sha256).toHex());
        }
        return digests;
    }

    // A text with a link from the range to the item.
    static platform::AttributedString linkedText(
        const QString& text, platform::Range range, const PLMBinderDocumentPointer& target)
    {
        platform::MutableAttributedString linked {platform::AttributedString(text)};
        linked.addAttribute(
            platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(target->uniqueID()), range);
        return platform::AttributedString(linked);
    }

    static QByteArray fileBytes(const QString& path) { return documenttest::readBytes(path); }

    QString ownFile(const PLMBinderDocumentPointer& item, const QString& name) const
    {
        return QDir(document->documentContainerPathForBinderDocument(item)).filePath(name);
    }

    PLMBinderDocumentPointer lastTopLevelItem() const { return binder().contents().last(); }

    // The project saved and its index checked by xmllint.
    void expectSavedIndexIsWellFormed()
    {
        // A failed save ends only this helper, and the calling test goes on with its next line.
        ASSERT_TRUE(document->saveDocument(nullptr));
        // Index writes may still be pending after the save, and xmllint must read the finished
        // file.
        PLMProjectIndexWritesPort::of(*document).finishPendingSaves();
        REQUIRE_TOOL("xmllint");
        // With --noout nothing is printed for a good file, so the exit code carries the result.
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), PLMProjectSavingPort::plumXMLPathForProjectPath(document->projectPath())});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }
};
