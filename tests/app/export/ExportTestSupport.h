#pragma once

// Shared support of the export tests: a project of three texts, a folder of twelve, notes, metadata, two
// snapshots of one text and a PDF item, opened headless; the project's export services with a chosen
// selection (and outliner) in place of the window's; the recorded alerts and save panels of the document
// tests.

#include "app/document/DocumentTestSupport.h"

#include "app/document/PLMDocumentExport.h"
#include "app/exportpanels/PLMExportController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"

#include <QDirIterator>

namespace exporttest {

// The project's own services; only the selection and the outliner are the test's.
class SelectionServices : public PLMDocumentExport {
public:
    using PLMDocumentExport::PLMDocumentExport;

    PLMBinderDocumentList exportSelection() const override { return selection; }
    PLMBinderDocumentList currentSelection() const override { return selection; }
    std::optional<QString> outlinerContentWithCellsSeparatedByString_includingAllColumns(
        const QString& separator, bool allColumns) const override
    {
        return outliner ? outliner(separator, allColumns) : std::nullopt;
    }

    PLMBinderDocumentList selection;
    std::function<std::optional<QString>(const QString&, bool)> outliner;
};

inline QString readText(const QString& path)
{
    return QString::fromUtf8(documenttest::readBytes(path));
}

// Every file below the folder, as paths relative to it, sorted.
inline QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace exporttest

class ExportTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Book.plum")));
        opening = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Opening"),
            QStringLiteral("It was a dark and stormy night."), QStringLiteral("Rewrite the opening."),
            QStringLiteral("The storm & the \"night\"\nand the morning."));
        middle = builder.add(
            builder.draft, PLMBinderDocument::TextType, QStringLiteral("Middle"), QStringLiteral("The middle part."));
        ending = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Ending"),
            QStringLiteral("The end came at last."));
        part = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Part"));
        for (int n = 1; n <= 12; ++n)
            builder.add(part, PLMBinderDocument::TextType, QStringLiteral("Scene %1").arg(n),
                QStringLiteral("Scene %1 text.").arg(n));
        map = builder.add(builder.research, PLMBinderDocument::PDFType, QStringLiteral("Map"));
        map->setPathExtension(QStringLiteral("pdf"));
        builder.write();
        pdfBytes = QByteArrayLiteral("%PDF-1.4\n% a map\n");
        documenttest::writeBytes(QDir(builder.itemFolder(map)).filePath(QStringLiteral("content.pdf")), pdfBytes);
        packagePath = builder.path;
        document = open(packagePath);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        for (PLMBinderDocumentPointer* item : {&opening, &middle, &ending, &part, &map})
            *item = document->binderDocumentForUniqueID((*item)->uniqueID());
        services = std::make_unique<exporttest::SelectionServices>(*document);
        controller = std::make_unique<PLMExportController>(*services);
    }

    void TearDown() override
    {
        controller.reset();
        services.reset();
        if (document)
            document->close();
        document.reset();
        ProjectDocumentTest::TearDown();
    }

    void setExportSettings(qint64 format, bool notes, bool metaData, bool snapshots, bool numbers)
    {
        document->setUIElementState_forKey(format, QStringLiteral("exportFilesFormat"));
        document->setUIElementState_forKey(notes, QStringLiteral("exportFilesIncludesNotes"));
        document->setUIElementState_forKey(metaData, QStringLiteral("exportFilesIncludesMetaData"));
        document->setUIElementState_forKey(snapshots, QStringLiteral("exportFilesIncludesSnapshots"));
        document->setUIElementState_forKey(numbers, QStringLiteral("exportFilesUsesNumbers"));
    }

    // Runs File > Export > Files... with the selection, the save panel choosing the path.
    void exportFiles(const PLMBinderDocumentList& selection, const QString& path)
    {
        services->selection = selection;
        savePanelChoice = path;
        controller->exportFiles();
    }

    QString packagePath;
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<exporttest::SelectionServices> services;
    std::unique_ptr<PLMExportController> controller;
    PLMBinderDocumentPointer opening, middle, ending, part, map;
    QByteArray pdfBytes;
};
