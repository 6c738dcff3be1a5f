/*
 * Gives the import tests fixtures that install the import controller and the DOCX reader before
 * the base fixture's set-up runs, then take the maker and the changed preferences away again
 * afterwards. Helpers write small PDF and PNG files on disk, read back an item's text or its
 * search index entry, and print a binder tree as one string. The fixtures share the open document
 * and a list of touched preference keys, which tear-down walks. A derived fixture adds split
 * imports on top, and a free function wraps XML content as a DOCX part.
 */
#pragma once

// A small project opened headless with the import installed, and the files the tests import.
#include "app/ports/PLMProjectImportExportPort.h"
#include "tests/app/document/DocumentTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "app/ports/PLMImportControllerPort.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

class ImportTest : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // Both installs come before the base set-up, so whatever that opens already finds them in
        // place.
        PLMImportPanelsController::install();
        JXDocxParser::installAsDocxReader();
        OpenedProjectTest::SetUp();
    }
    void TearDown() override
    {
        // The standard defaults outlive a single test, so each recorded key is removed here. A key
        // ends up unset, not back at an earlier value.
        for (const QString& key : std::as_const(touchedDefaults))
            platform::UserDefaults::standard().removeObject(key);
        // The document is null here when a reopen in saveAndReopen failed.
        if (document)
            document->close();
        document.reset();
        setImportControllerMaker(nullptr);
        OpenedProjectTest::TearDown();
    }

    PLMImportPanelsController& importer()
    {
        auto* controller
            = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(*document).importController());
        EXPECT_TRUE(controller);
        return *controller;
    }
    PLMBinderController& binder() const { return *PLMBinderController::of(document->binderController()); }

    void setDefault(const QString& key, const QVariant& value)
    {
        // Keys that code under test writes by itself don't pass through here; a test has to add
        // those to the list directly.
        touchedDefaults << key;
        platform::UserDefaults::standard().setObject(key, value);
    }

    QString mainText(const PLMBinderDocumentPointer& item) const
    {
        // An item without a text storage reads as an empty string, so a test can compare the
        // result without checking for null first.
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
        return storage ? storage->string() : QString();
    }
    QString indexedText(const PLMBinderDocumentPointer& item) const
    {
        return document->searchIndexStrings().value(item->uniqueID()).text.toString();
    }

    // A one-page PDF with the words on it.
    QString writePDF(const QString& name, const QString& words) const
    {
        const QString path = pathFor(name);
        // Names may carry a subfolder, as in "Pick/paper.pdf", and the writer doesn't create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QPdfWriter writer(path);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(24);
        painter.setFont(font);
        // The position is in device units. At QPdfWriter's default of 1200 dots per inch, 200 and
        // 600 put the start of the baseline a sixth of an inch across and half an inch down.
        painter.drawText(QPointF(200, 600), words);
        // Ending the painter finishes the PDF, so the file is complete before its path is handed
        // on.
        painter.end();
        return path;
    }
    QString writePNG(const QString& name) const
    {
        const QString path = pathFor(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Saves the project, closes it and opens it again from the package as the save left it.
    void saveAndReopen()
    {
        // A failed ASSERT leaves only this method, not the test that called it. Items fetched
        // before the call belong to the closed document and have to be looked up again in the new
        // one.
        ASSERT_TRUE(document->saveDocument(nullptr));
        document->close();
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }

    // Titles of the tree below the item, "[Folder: child, child]" for folders.
    static QString outline(const PLMBinderDocumentPointer& item)
    {
        // The title comes first and the brackets follow it: a folder Draft holding a text A and an
        // empty folder B gives "Draft [A, B []]". Children of an item that isn't a folder are not
        // shown.
        QString text = item->title();
        if (item->type() == PLMBinderDocument::FolderType) {
            QStringList children;
            for (const PLMBinderDocumentPointer& child : item->binderChildren())
                children << outline(child);
            text += QStringLiteral(" [") + children.join(QStringLiteral(", ")) + QStringLiteral("]");
        }
        return text;
    }

    QStringList touchedDefaults;
};

// The import of scripts: split imports installed, and the script separator the tests set put back.
class ScriptImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        PLMImportSplitter::install();
        ImportTest::SetUp();
        // Listed up front, so the separator is removed at tear-down even when a test or the import
        // sets it without setDefault.
        touchedDefaults << PLMImportAndSplitScriptSeparator;
    }
    void TearDown() override
    {
        setImportSplittingMaker(nullptr);
        ImportTest::TearDown();
    }
};

// A DOCX part: the root element around the content, with the WordprocessingML, relationship and VML namespaces.
inline QByteArray docxPart(const QString& root, const QString& content)
{
    // The root is a bare element name such as w:document, because it fills both the opening and
    // the closing tag. The content goes in unescaped and must be well-formed XML. Passing both to
    // one arg call replaces them in a single pass, so a "%1" inside the content stays as it is.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<%1 "
                           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                           "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                           "xmlns:o=\"urn:schemas-microsoft-com:office:office\">%2</%1>")
                .arg(root, content))
        .toUtf8();
}
