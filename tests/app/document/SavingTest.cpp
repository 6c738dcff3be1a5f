// Saving in place headless: edited texts reach their files, unchanged files keep their dates, and the
// previous index is kept zipped.

#include "DocumentTestSupport.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/TextStorage.h"

#include <QTest>

using documenttest::readBytes;

class Saving : public ProjectDocumentTest { };

TEST_F(Saving, EditedTextsAreWrittenAndUnchangedFilesKeepTheirDates)
{
    REQUIRE_TOOL("zip");
    REQUIRE_TOOL("unzip");
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QString index = PLMMainDocument::plumXMLPathForProjectPath(project.builder.path);
    const QByteArray openedIndex = readBytes(index);
    auto document = open(project.builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
    const QString modifiedUUID = document->modifiedUUID();

    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" Thunder."));
    const auto notes = document->notesTextStorageForBinderDocument(scene);
    notes->replaceCharacters(platform::Range(0, notes->length()), QString());
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_FALSE(document->hasChanges());
    EXPECT_NE(document->modifiedUUID(), modifiedUUID);
    // Emptied notes lose their file; the search strings follow the saved texts.
    EXPECT_FALSE(QFileInfo::exists(document->notesFilePathForBinderDocument(scene)));
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).text,
        QStringLiteral("It was a dark and stormy night. Thunder."));

    // The first save keeps the index as it was opened.
    const QString backup = QDir(project.builder.path).filePath(QStringLiteral("Files/binder.backup"));
    const QString autosave = QDir(project.builder.path).filePath(QStringLiteral("Files/binder.autosave"));
    const auto unzipped = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), backup});
    EXPECT_EQ(unzipped.standardOutput, openedIndex);
    EXPECT_FALSE(QFileInfo::exists(autosave));

    // Saved again without a real edit: the files are rewritten with their old dates.
    const QString textPath = document->filePathForBinderDocument(scene);
    const QString synopsisPath = document->synopsisFilePathForBinderDocument(scene);
    const qint64 textDate = JXFileManagerAdditions::modificationDateForPath(textPath).toMSecsSinceEpoch();
    const qint64 synopsisDate = JXFileManagerAdditions::modificationDateForPath(synopsisPath).toMSecsSinceEpoch();
    QTest::qWait(30);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(textPath).toMSecsSinceEpoch(), textDate);
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(synopsisPath).toMSecsSinceEpoch(), synopsisDate);
    // Later saves keep the index before them as the autosave copy.
    EXPECT_TRUE(QFileInfo(autosave).isFile());
    EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), backup}).standardOutput, openedIndex);

    // Another document reads what was saved.
    auto reopened = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(reopened->readFromURL(QUrl::fromLocalFile(project.builder.path), PLMProjectDocumentType, nullptr));
    reopened->makeWindowControllers();
    const PLMBinderDocumentPointer again = reopened->binderDocumentForUniqueID(scene->uniqueID());
    EXPECT_EQ(reopened->mainTextStorageForBinderDocument(again)->string(),
        QStringLiteral("It was a dark and stormy night. Thunder."));
    EXPECT_EQ(reopened->notesTextStorageForBinderDocument(again)->length(), 0);
    EXPECT_EQ(reopened->modifiedUUID(), document->modifiedUUID());
}
