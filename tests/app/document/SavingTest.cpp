// Saving in place headless: edited texts reach their files, unchanged files keep their dates, and the
// previous index is kept zipped.

#include "DocumentTestSupport.h"

#include "app/import/PLMProjectPackageCopy.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QDirIterator>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTest>

using documenttest::readBytes;

// The tests of this fixture build their own packages under names they pick. The two helpers belong
// together: one opens a project and puts "Unsaved. " at the front of its scene, the other reads
// the rescued scene from the desktop, where a test looks for that same prefix.
class Saving : public ProjectDocumentTest {
protected:
    // A small project written at package and opened, its scene edited and not saved yet; null when it does not
    // open.
    std::shared_ptr<PLMMainDocument> openWithAnUnsavedEdit(const QString& package)
    {
        // The builder object ends with this method, but the package it wrote stays on disk;
        // callers go on to move, replace or delete that package while the document returned is
        // still open.
        const documenttest::SmallProject project(package);
        auto document = open(package);
        if (!document)
            return nullptr;
        document->makeWindowControllers();
        const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
        const auto text = document->mainTextStorageForBinderDocument(scene);
        // A range of length 0 replaces nothing, so this inserts at the front: the scene then reads
        // "Unsaved. It was a dark and stormy night." Callers recognise the edit by its prefix, so
        // it must stay at position 0.
        text->replaceCharacters(platform::Range(0, 0), QStringLiteral("Unsaved. "));
        // The text storage is edited directly, with no editor view in between, so the test reports
        // the change itself.
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        return document;
    }

    // The text of the scene as the save that failed rescued it onto the desktop, for the package named.
    static QString rescuedSceneText(const QString& packageName)
    {
        // For Case1.plum this is "Case1.plum Recovered/Scene.rtf". A second rescue under the same
        // package name would go to another folder, which this path does not follow, so callers
        // give each package a name of its own.
        const QString scenePath = QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                                      .filePath(packageName + QStringLiteral(" Recovered/Scene.rtf"));
        return PLMItemTextFiles::attributedStringFromData(readBytes(scenePath), {}, {}, false).string();
    }
};

TEST_F(Saving, EditedTextsAreWrittenAndUnchangedFilesKeepTheirDates)
{
    REQUIRE_TOOL("zip");
    REQUIRE_TOOL("unzip");
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QString index = PLMProjectSavingPort::plumXMLPathForProjectPath(project.builder.path);
    // Read before the document opens, because the save below replaces this file. The bytes serve
    // as the reference for binder.backup after both the first and the second save.
    const QByteArray openedIndex = readBytes(index);
    auto document = open(project.builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
    // The save is expected to give the project a new value here. It is stored with the project: at
    // the end of the test the reopened document must report the same value as the one that saved
    // it.
    const QString modifiedUUID = document->modifiedUUID();

    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" Thunder."));
    const auto notes = document->notesTextStorageForBinderDocument(scene);
    // Replacing the whole range with an empty string leaves notes of length 0. That is a different
    // state from notes never touched: the file they had must go away with the save, and reopening
    // must give empty notes, not the old ones.
    notes->replaceCharacters(platform::Range(0, notes->length()), QString());
    // Just the main text flag is passed although the notes were changed too, and the notes file is
    // still expected to go. A save of an item reported this way therefore has to cover its notes
    // as well.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    // The index reaches the disk on another thread.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    EXPECT_FALSE(document->hasChanges());
    EXPECT_NE(document->modifiedUUID(), modifiedUUID);
    // Emptied notes lose their file; the search strings follow the saved texts.
    EXPECT_FALSE(QFileInfo::exists(document->notesFilePathForBinderDocument(scene)));
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).text,
        QStringLiteral("It was a dark and stormy night. Thunder."));

    // The first save keeps the index as it was opened.
    const QString backup = QDir(project.builder.path).filePath(QStringLiteral("Files/binder.backup"));
    const QString autosave = QDir(project.builder.path).filePath(QStringLiteral("Files/binder.autosave"));
    // With -p, unzip writes the archive's content to standard output, so the zipped index can be
    // compared byte for byte without unpacking anything into the package.
    const auto unzipped = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), backup});
    EXPECT_EQ(unzipped.standardOutput, openedIndex);
    // After one save there is a backup but no autosave copy. The second save below creates the
    // autosave copy and leaves the backup alone, so the two files end up holding two different
    // generations of the index.
    EXPECT_FALSE(QFileInfo::exists(autosave));

    // Saved again without a real edit: the files are rewritten with their old dates.
    const QString textPath = document->filePathForBinderDocument(scene);
    const QString synopsisPath = document->synopsisFilePathForBinderDocument(scene);
    const qint64 textDate = JXFileManagerAdditions::modificationDateForPath(textPath).toMSecsSinceEpoch();
    const qint64 synopsisDate = JXFileManagerAdditions::modificationDateForPath(synopsisPath).toMSecsSinceEpoch();
    // Three generations of the index are told apart: the one opened, this one from the first save,
    // and the one from the second save. After the second save the backup must hold the first of
    // them, the autosave copy the second, and the package's index the third.
    const QByteArray firstSavedIndex = readBytes(index);
    // The dates are compared in milliseconds. Without a pause, a file written anew could carry the
    // same millisecond as before, and the checks below would pass even if its old date had not
    // been kept.
    QTest::qWait(30);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(textPath).toMSecsSinceEpoch(), textDate);
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(synopsisPath).toMSecsSinceEpoch(), synopsisDate);
    // Later saves keep the index before them as the autosave copy.
    EXPECT_EQ(
        testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), autosave}).standardOutput, firstSavedIndex);
    // The item files keep their dates, but the index still differs after a save without a real
    // edit. A save must not skip the index just because no text changed.
    EXPECT_NE(readBytes(index), firstSavedIndex);
    EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), backup}).standardOutput, openedIndex);

    // Another document reads what was saved once this one is closed.
    document->close();
    auto reopened = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(reopened->readFromURL(QUrl::fromLocalFile(project.builder.path), PLMProjectDocumentType, nullptr));
    reopened->makeWindowControllers();
    const PLMBinderDocumentPointer again = reopened->binderDocumentForUniqueID(scene->uniqueID());
    EXPECT_EQ(reopened->mainTextStorageForBinderDocument(again)->string(),
        QStringLiteral("It was a dark and stormy night. Thunder."));
    EXPECT_EQ(reopened->notesTextStorageForBinderDocument(again)->length(), 0);
    // The closed document is still held by its pointer, so its last value can be compared with the
    // one read back from disk.
    EXPECT_EQ(reopened->modifiedUUID(), document->modifiedUUID());
}

// A project whose scene carries a comment, a footnote and a paragraph style, with the project's styles.
class SavingStyledProject : public ProjectDocumentTest {
protected:
    // Prepares the package completely before opening it. A failed assertion here makes GoogleTest
    // skip the test body, so the tests may use the document without checking it again.
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        const JXStyleList styles = JXStylesManager::defaultStyles();
        styleID = styles.first()->uuid();
        // Written between building the package and opening it: the document has to find the styles
        // when it reads the project, since the scene later refers to one of them by its
        // identifier.
        documenttest::writeBytes(QDir(project->builder.path).filePath(QStringLiteral("Files/styles.xml")),
            JXStylesManager::XMLDataFromStyles(styles));
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }

    // The builder and the opened document have separate objects for the same item; the unique ID
    // joins them. This looks in the fixture's own document, so a test that opens a second one must
    // do its lookup there, as the tests below do.
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixtureItem) const
    {
        return document->binderDocumentForUniqueID(fixtureItem->uniqueID());
    }

    // Edits every kind of content of the scene and of the project and reports them.
    void editEverything()
    {
        const PLMBinderDocumentPointer scene = item(project->scene);
        const auto text = document->mainTextStorageForBinderDocument(scene);
        // The sentence has 31 characters and the addition 18, giving 49. Appending leaves the
        // positions of the existing words as they were, which the fixed comment ranges below
        // depend on.
        text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" Lightning struck."));
        // Applied after the addition, so the range covers the new words too: 0 to 49 instead of 0
        // to 31.
        text->addAttribute(JXParagraphStyleIDAttributeName, styleID, platform::Range(0, text->length()));
        // Counted from 0, range 9 with length 4 is the word "dark"; range 14 with length 6 below
        // is "and st". The ranges do not overlap, and the comment comes before the footnote both
        // in the text and in the order of adding, which matches the order the tests expect: "Too
        // dark?", then "After the novel."
        text->addComment_atRange(platform::AttributedString(QStringLiteral("Too dark?")), platform::Range(9, 4));
        text->addFootnoteComment_atRange(
            platform::AttributedString(QStringLiteral("After the novel.")), platform::Range(14, 6));
        const auto notes = document->notesTextStorageForBinderDocument(scene);
        notes->replaceCharacters(platform::Range(0, notes->length()), QStringLiteral("Rewrite it all."));
        const auto synopsis = document->synopsisTextStorageForBinderDocument(scene);
        synopsis->replaceCharacters(platform::Range(0, synopsis->length()), QStringLiteral("A storm, then light."));
        // The synopsis has a flag of its own, while the rewritten notes go with the main text
        // flag. Both flags are passed in one call because both kinds of content changed.
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            scene, PLMMainTextChange | PLMSynopsisChange, false);
        scene->setTitle(QStringLiteral("Opening Scene"));
        scene->setLabel(2);
        scene->setStatus(3);
        // The title, label and status were set after the texts were reported, so the project is
        // marked as changed once more to account for them.
        document->setHasChanges(true);
    }

    std::unique_ptr<documenttest::SmallProject> project;
    // Declared after the builder, so it is destroyed before it: members are destroyed in reverse
    // order.
    std::shared_ptr<PLMMainDocument> document;
    QString styleID;
};

// Takes one set of edits through a save, a save without changes, the close sequence and a new
// opening. The first document stays in memory after its close, so the reopened project is compared
// with what was really edited and not just with literals.
TEST_F(SavingStyledProject, EditedContentSurvivesSaveCloseAndReopen)
{
    editEverything();
    ASSERT_TRUE(document->saveDocument(nullptr));
    const PLMBinderDocumentPointer scene = item(project->scene);
    const QDir folder(project->builder.itemFolder(project->scene));
    // One file for each kind of content edited: the text, its comments and footnotes, its style
    // references, the notes and the synopsis. The existence check below comes before the dates are
    // taken, so a missing file fails by name.
    const QStringList files {QStringLiteral("content.rtf"), QStringLiteral("content.comments"),
        QStringLiteral("content.styles"), QStringLiteral("notes.rtf"), QStringLiteral("synopsis.txt")};
    QHash<QString, qint64> dates;
    for (const QString& file : files) {
        ASSERT_TRUE(QFileInfo::exists(folder.filePath(file))) << file.toStdString();
        dates.insert(file, JXFileManagerAdditions::modificationDateForPath(folder.filePath(file)).toMSecsSinceEpoch());
    }

    // A second save of the unchanged item keeps every file's date.
    QTest::qWait(30);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    for (const QString& file : files) {
        EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(folder.filePath(file)).toMSecsSinceEpoch(),
            dates.value(file))
            << file.toStdString();
    }

    // Closing saves the state and removes the lock; the search strings are kept for the next opening.
    bool mayClose = false;
    // The answer comes through a callback and is read on the next line, so the test needs it to be
    // given before the call returns. It starts as false: a callback that never runs counts as a
    // refusal.
    document->canCloseDocument([&mayClose](bool shouldClose) { mayClose = shouldClose; });
    EXPECT_TRUE(mayClose);
    EXPECT_TRUE(document->changeTracker().hasPerformedFinalSave());
    EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));
    // Taken after the close sequence, so it is the state that sequence had to store. The reopened
    // project must show the same table.
    const PLMSearchIndexStringsTable strings = document->searchIndexStrings();

    auto reopened = open(project->builder.path);
    ASSERT_TRUE(reopened);
    // Checked before the window is made. False here, together with the equal tables below, shows
    // that the stored strings were read back and did not have to be built again from the texts.
    EXPECT_FALSE(PLMProjectSearchIndex::of(*reopened).rebuildSearchIndexes());
    reopened->makeWindowControllers();
    EXPECT_EQ(reopened->searchIndexStrings(), strings);
    const PLMBinderDocumentPointer again = reopened->binderDocumentForUniqueID(scene->uniqueID());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), QStringLiteral("Opening Scene"));
    EXPECT_EQ(again->label(), 2);
    EXPECT_EQ(again->status(), 3);
    const auto text = reopened->mainTextStorageForBinderDocument(again);
    const auto edited = document->mainTextStorageForBinderDocument(scene);
    EXPECT_EQ(text->string(), edited->string());
    EXPECT_EQ(text->attribute(JXParagraphStyleIDAttributeName, 0).toString(), styleID);
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(*text),
        JXAttributedStringCommentedTextAdditions::allCommentsAsString(*edited));
    // The footnote counts as a comment as well, so one comment and one footnote make 2. This would
    // fail if either kind were lost on the way through the comments file.
    ASSERT_EQ(text->comments().size(), 2);
    EXPECT_EQ(reopened->notesTextStorageForBinderDocument(again)->string(), QStringLiteral("Rewrite it all."));
    EXPECT_EQ(reopened->synopsisTextStorageForBinderDocument(again)->string(), QStringLiteral("A storm, then light."));
    EXPECT_EQ(strings.value(scene->uniqueID()).comments, QStringLiteral("Too dark?\nAfter the novel."));
}

// Follows a save whose item files succeed and whose index does not. The package is then a mix,
// with new texts under the old index, and must still open. The rescue folder is looked up before
// the save, because once the rescue has taken that name a new lookup would answer the next free
// one.
TEST_F(SavingStyledProject, AnIndexWriteThatFailsLeavesThePreviousIndexAndReadableTextsAndRescuesTheOpenOnes)
{
    const QString previousModifiedUUID = document->modifiedUUID();
    const QByteArray previousIndex = readBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(project->builder.path));
    editEverything();
    // Titles that must not reach the file system as they are.
    const PLMBinderDocumentPointer notes = item(project->notes);
    // The expected file name further down is "etc-passwd-_notes.rtf": the leading "../../" is
    // gone, the inner slash and the control character have each become a hyphen, and "_notes" is
    // added to mark the kind of text.
    notes->setTitle(QStringLiteral("../../etc/passwd\x01"));
    document->notesTextStorageForBinderDocument(notes)->replaceCharacters(
        platform::Range(0, 0), QStringLiteral("Secret notes."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(notes, PLMMainTextChange, false);

    // The rescue goes to the first free folder of its name (other tests of this run may have taken one).
    const QDir rescue(PLMProjectSaver::recoveryFolderPathForProjectPath(project->builder.path));
    // Stands in for the disk write and answers false without touching the file. The failure
    // therefore reaches the document just as one on the writing thread would, and the old index
    // must still be there byte for byte.
    PLMProjectIndexWritesPort::of(*document).setIndexDataWriter(
        [](const QByteArray&, const QString&) { return false; });
    // The items' files are written at once, the index on another thread: its failure comes after the save.
    EXPECT_TRUE(document->saveDocument(nullptr));
    // Waits for the index write and answers how it ended. The checks of the lock, the alert and
    // the rescued files have to come after it, because before this point the save has reported
    // success.
    EXPECT_FALSE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    EXPECT_TRUE(document->projectBackups().isClosingWithError());
    // The lock stays: the next opening reports the unclean close.
    EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));
    EXPECT_EQ(readBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(project->builder.path)), previousIndex);

    // The open texts were rescued to the Desktop under safe names, with their comments.
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("Files that could be recovered have been saved to")));
    ASSERT_TRUE(rescue.exists()) << rescue.path().toStdString();
    const QStringList rescued = rescue.entryList(QDir::Files, QDir::Name);
    for (const QString& name : rescued) {
        EXPECT_FALSE(name.contains(u'/') || name.contains(QStringLiteral("..")) || name.startsWith(u'.'))
            << name.toStdString();
        for (const QChar c : name)
            EXPECT_GE(c.unicode(), 0x20) << name.toStdString();
    }
    EXPECT_TRUE(rescued.contains(QStringLiteral("Opening Scene.rtf")));
    EXPECT_TRUE(rescued.contains(QStringLiteral("Opening Scene.comments")));
    EXPECT_TRUE(rescued.contains(QStringLiteral("Opening Scene_synopsis.txt")));
    EXPECT_TRUE(rescued.contains(QStringLiteral("etc-passwd-_notes.rtf"))) << rescued.join(u' ').toStdString();
    // The rescue splits a text as the package does: the RTF holds the words, a second file the
    // comments. The storage has to be filled from the RTF first, since the comments are then
    // loaded into that text.
    JXTextStorage rescuedScene(PLMItemTextFiles::attributedStringFromData(
        readBytes(rescue.filePath(QStringLiteral("Opening Scene.rtf"))), {}, project->builder.path, false));
    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(
        rescuedScene, rescue.filePath(QStringLiteral("Opening Scene.comments")));
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(rescuedScene),
        QStringLiteral("Too dark?\nAfter the novel."));

    // The package opens with the previous index, and every item's text reads.
    auto reopened = open(project->builder.path);
    ASSERT_TRUE(reopened);
    reopened->makeWindowControllers();
    // The new value was to be stored with the index that failed, so the project reopens with the
    // value from before the edits.
    EXPECT_EQ(reopened->modifiedUUID(), previousModifiedUUID);
    // Includes an item the test never edited, so a failed save is also shown not to harm texts it
    // had no reason to write.
    for (const PLMBinderDocumentPointer& fixtureItem : {project->scene, project->untitled, project->notes}) {
        const PLMBinderDocumentPointer opened = reopened->binderDocumentForUniqueID(fixtureItem->uniqueID());
        ASSERT_TRUE(opened);
        EXPECT_GT(reopened->mainTextStorageForBinderDocument(opened)->length(), 0);
    }
    // The edit is found in the package itself even though the index is the older one: the item's
    // files were written before the index failed. The old index still finds the text because the
    // item keeps its unique ID.
    EXPECT_TRUE(
        reopened->mainTextStorageForBinderDocument(reopened->binderDocumentForUniqueID(project->scene->uniqueID()))
            ->string()
            .endsWith(QStringLiteral("Lightning struck.")));
}

// After a Save As the open document belongs to the copy. The test then looks at both packages on
// disk: edits made since the last save may appear in the copy alone, and the lock has to move from
// the original to the copy.
TEST_F(SavingStyledProject, SaveAsWritesTheChangesIntoTheCopyAndLeavesTheOriginalAsSaved)
{
    const QString original = project->builder.path;
    // Read before the edits, as the reference for two checks: the original must still have these
    // bytes after the Save As, and the copy must not.
    const QByteArray originalText = readBytes(document->filePathForBinderDocument(item(project->scene)));
    // The folder is made so that there is something to leave out; without it the check that the
    // copy has no user settings would pass for any copy.
    QDir().mkpath(QDir(original).filePath(QStringLiteral("Settings/User")));
    editEverything();
    PLMProjectModelsPort::of(*document).projectContents().writingHistory
        = {QVariantMap {{PLMWritingHistoryDateKey, QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
            {PLMWritingHistoryDraftWordCountKey, 42}}};
    document->saver().setNextWritingHistorySaveType(2);

    const QString copy = pathFor(QStringLiteral("Copy.plum"));
    platform::Error error;
    ASSERT_TRUE(
        document->saveToURL(QUrl::fromLocalFile(copy), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error))
        << error.localizedDescription().toStdString();
    EXPECT_EQ(QDir::cleanPath(document->projectPath()), QDir::cleanPath(copy));
    EXPECT_FALSE(document->hasChanges());

    // The copy: its own index name, no user settings, its lock, the edits and the writing history.
    EXPECT_TRUE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("Copy.plumx"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("Book.plumx"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("Settings/User"))));
    EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(copy)));
    EXPECT_TRUE(QFileInfo::exists(PLMWritingHistory::writingHistoryPath(copy)));
    const QString copiedText
        = QDir(copy).filePath(QStringLiteral("Files/Data/%1/content.rtf").arg(project->scene->uniqueID()));
    EXPECT_NE(readBytes(copiedText), originalText);

    // The original: as last saved, unlocked, without the history.
    EXPECT_EQ(readBytes(QDir(project->builder.itemFolder(project->scene)).filePath(QStringLiteral("content.rtf"))),
        originalText);
    EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(original)));
    EXPECT_FALSE(QFileInfo::exists(PLMWritingHistory::writingHistoryPath(original)));

    // The copy is still locked by this document, so it is closed before the same package is opened
    // again.
    document->close();
    auto reopened = open(copy);
    ASSERT_TRUE(reopened);
    reopened->makeWindowControllers();
    const PLMBinderDocumentPointer scene = reopened->binderDocumentForUniqueID(project->scene->uniqueID());
    EXPECT_TRUE(
        reopened->mainTextStorageForBinderDocument(scene)->string().endsWith(QStringLiteral("Lightning struck.")));
    // The history written, and today's typing, folded in as its own day when the copy opened.
    ASSERT_EQ(reopened->writingHistory().size(), 2);
    // The entry set above, 42 words under 1 May 2024, has to come first and unchanged. The last
    // entry is the day added on opening; its count depends on what was typed, so it is merely
    // required to be above 0.
    EXPECT_EQ(reopened->writingHistory().first().toMap().value(PLMWritingHistoryDraftWordCountKey), QVariant(42));
    EXPECT_GT(reopened->writingHistory().last().toMap().value(PLMWritingHistoryDraftWordCountKey).toLongLong(), 0);
}

TEST_F(SavingStyledProject, AFailedSaveAsKeepsTheProjectOpenWithItsChanges)
{
    editEverything();
    // Taken before the first attempt and compared after each one. The three attempts run on the
    // same open document, so a failure that dropped or added an unsaved item would show at once
    // and not be carried into the next case.
    const QSet<QString> unsaved = document->changeTracker().unsavedBinderDocumentUUIDs();
    struct Case {
        const char* name;
        QString target;
    };
    // Inside the project itself (replacing it would delete the project), and a folder that cannot be made.
    const QString blockedParent = pathFor(QStringLiteral("blocked"));
    // A plain file in the place of the parent folder: no folder can be made below it, so the copy
    // fails when its target is prepared.
    documenttest::writeBytes(blockedParent, "a file, not a folder");
    const Case cases[] = {
        {"inside the project", QDir(project->builder.path).filePath(QStringLiteral("Inner.plum"))},
        {"the project's folder", QFileInfo(project->builder.path).path()},
        {"under a file", QDir(blockedParent).filePath(QStringLiteral("Copy.plum"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Error error;
        EXPECT_FALSE(document->saveToURL(
            QUrl::fromLocalFile(c.target), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error));
        // The error must be a real one that the caller can show. This differs from the in-place
        // saves below that end by closing the project: those report a cancellation, because the
        // user has already been told.
        EXPECT_FALSE(error.isUserCancelled());
        EXPECT_FALSE(document->projectBackups().isClosingWithError());
        EXPECT_TRUE(document->hasChanges());
        EXPECT_EQ(document->changeTracker().unsavedBinderDocumentUUIDs(), unsaved);
        EXPECT_EQ(QDir::cleanPath(document->projectPath()), QDir::cleanPath(project->builder.path));
        EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));
        // Matters most for the second case, where the target is the folder that holds the project:
        // replacing that folder would take the package with it.
        EXPECT_TRUE(QFileInfo(project->builder.path).isDir());
    }
    // And the changes still save in place.
    EXPECT_TRUE(document->saveDocument(nullptr));
    EXPECT_TRUE(document->mainTextStorageForBinderDocument(item(project->scene))
                    ->string()
                    .endsWith(QStringLiteral("Lightning struck.")));
}

TEST_F(SavingStyledProject, SaveAsOntoALinkToTheProjectItselfSavesInPlace)
{
    const QString original = QDir::cleanPath(project->builder.path);
    const QString folder = QFileInfo(original).absolutePath();
    const QString index = PLMProjectSavingPort::plumXMLPathForProjectPath(original);
    // "linked" is what the link points to, "link" the path where it is made, and "target" the path
    // saved to. In the first case link and target are the same path; in the second the target
    // passes through the link, so Shelf/Book.plum is the original Book.plum although its last part
    // is no link.
    struct Case {
        const char* name;
        QString link;
        QString linked;
        QString target;
    };
    const Case cases[] = {
        {"a link to the package", pathFor(QStringLiteral("Link.plum")), original, pathFor(QStringLiteral("Link.plum"))},
        {"a link to the folder holding it", pathFor(QStringLiteral("Shelf")), folder,
            pathFor(QStringLiteral("Shelf/Book.plum"))},
    };
    int edit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::link(c.linked, c.link));
        // Numbered from 1, so the second case cannot pass on the words the first one saved: the
        // file must end with " Edit 1." and then with " Edit 2."
        const QString words = QStringLiteral(" Edit %1.").arg(++edit);
        const auto text = document->mainTextStorageForBinderDocument(item(project->scene));
        text->replaceCharacters(platform::Range(text->length(), 0), words);
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item(project->scene), PLMMainTextChange, false);

        platform::Error error;
        // The operation asked for is a Save As, but the target resolves to the open package.
        // Treated as a different project it would be replaced by a copy of itself, so it has to be
        // recognised by where the path leads and not by its spelling.
        ASSERT_TRUE(document->saveToURL(
            QUrl::fromLocalFile(c.target), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error))
            << error.localizedDescription().toStdString();
        ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
        EXPECT_FALSE(document->hasChanges());
        // The project stays where it is, its index under its own name, the link as it was.
        EXPECT_EQ(QDir::cleanPath(document->projectPath()), original);
        // An index named after the link, such as Link.plumx, would make this list longer or change
        // it.
        EXPECT_EQ(QDir(original).entryList({QStringLiteral("*.plumx")}), QStringList {QFileInfo(index).fileName()});
        EXPECT_EQ(QFileInfo(c.link).symLinkTarget(), c.linked);
        EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(original)));
        // Read from the file on disk and not from the open document, which would hold the words
        // even if nothing had been written.
        EXPECT_TRUE(PLMItemTextFiles::attributedStringFromData(
            readBytes(QDir(project->builder.itemFolder(project->scene)).filePath(QStringLiteral("content.rtf"))), {},
            original, false)
                        .string()
                        .endsWith(words));
    }
    // Nothing else was made beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList {QStringLiteral("Book.plum"), QStringLiteral("Link.plum"), QStringLiteral("Shelf")}));
}

TEST_F(SavingStyledProject, EditedPDFFilesAreWrittenIntoThePackageBeingSaved)
{
    const QString uuid = project->notes->uniqueID();
    const QString original = QDir(project->builder.itemFolder(project->notes)).filePath(QStringLiteral("content.pdf"));
    {
        // The inner block ends the painter and then the writer before the file is loaded; until
        // then the PDF is not complete on disk.
        QPdfWriter writer(original);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Annotated paper"));
    }
    const std::shared_ptr<platform::PDFDocument> pdf = platform::PDFDocument::documentWithPath(original);
    ASSERT_TRUE(pdf);
    // Gone from this package: only a write into the copy can bring a file back there.
    ASSERT_TRUE(QFile::remove(original));
    // Registered under the item's unique ID, which also names its folder in the package. The
    // document in memory is now the sole source of the content, so a PDF in the copy proves that
    // it was written from here.
    document->unsavedPDFDocuments().insert(uuid, pdf);
    document->setHasChanges(true);

    const QString copy = pathFor(QStringLiteral("Copy.plum"));
    ASSERT_TRUE(document->saveToURL(
        QUrl::fromLocalFile(copy), PLMProjectDocumentType, platform::SaveOperation::SaveAs, nullptr));
    EXPECT_FALSE(QFileInfo::exists(original));
    const QString written = QDir(copy).filePath(QStringLiteral("Files/Data/%1/content.pdf").arg(uuid));
    const std::shared_ptr<platform::PDFDocument> reread = platform::PDFDocument::documentWithPath(written);
    ASSERT_TRUE(reread);
    EXPECT_TRUE(reread->string().contains(QStringLiteral("Annotated paper")));
    EXPECT_TRUE(document->unsavedPDFDocuments().isEmpty());
}

// A save in place that cannot reach its package rescues the open texts and closes the project; the user
// sees the failure once.
TEST_F(Saving, ASaveThatCannotReachThePackageRescuesTheTextsAndCloses)
{
    // "prepare" runs once the document is open with its edit, and answers the URL to save to,
    // since one case moves the package. "answers" are the buttons pressed in the alerts, in order,
    // and "message" is how the last alert's title must begin.
    struct Case {
        const char* name;
        std::function<QUrl(const QString& package)> prepare; // answers the URL saved to
        QList<qint64> answers;
        QString message;
    };
    const Case cases[] = {
        {"in the Trash",
            [](const QString& package) {
                const QString trashed = QDir(JXFileManagerExtensions::trashFolder())
                                            .filePath(QStringLiteral("files/") + QFileInfo(package).fileName());
                // A rename does not make missing parent folders, and it fails on a folder already
                // there with content, so the parent is made and anything left from an earlier run
                // is removed first.
                QDir().mkpath(QFileInfo(trashed).path());
                QDir(trashed).removeRecursively();
                // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, which
                // a function that answers a URL does not allow.
                EXPECT_TRUE(QDir().rename(package, trashed));
                return QUrl::fromLocalFile(trashed);
            },
            {}, QStringLiteral("The project is in the Trash.")},
        {"gone, and still gone after Try Again",
            [](const QString& package) {
                // Two cases share this preparation and differ in the button. Trying again finds
                // the package still missing, so the last alert repeats that no package was found;
                // choosing to close leads to the general saving problem instead.
                EXPECT_TRUE(QDir(package).removeRecursively());
                return QUrl::fromLocalFile(package);
            },
            {platform::AlertFirstButtonReturn}, QStringLiteral("No project package could be found at")},
        {"gone, and closed",
            [](const QString& package) {
                EXPECT_TRUE(QDir(package).removeRecursively());
                return QUrl::fromLocalFile(package);
            },
            {platform::AlertSecondButtonReturn}, QStringLiteral("There was a problem saving files into the project")},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = pathFor(QStringLiteral("Case%1.plum").arg(++run));
        auto document = openWithAnUnsavedEdit(package);
        ASSERT_TRUE(document);
        const QUrl url = c.prepare(package);
        document->setFileURL(url);
        // Alerts from the opening are dropped here, so the first and last entries checked below
        // belong to the save.
        alerts.clear();
        alertAnswers = c.answers;

        platform::Error error;
        EXPECT_FALSE(document->writeSafelyToURL(url, PLMProjectDocumentType, platform::SaveOperation::Save, &error));
        // The save has failed, yet the error says the user cancelled: the alerts have already
        // explained the failure, and the caller is not to show it a second time.
        EXPECT_TRUE(error.isUserCancelled());
        EXPECT_TRUE(document->projectBackups().isClosingWithError());
        ASSERT_FALSE(alerts.isEmpty());
        EXPECT_TRUE(alerts.last().title.startsWith(c.message)) << alerts.last().title.toStdString();
        EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("The project will now close.")));
        const QStringList desktop = QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_TRUE(desktop.contains(QFileInfo(url.toLocalFile()).fileName() + QStringLiteral(" Recovered")))
            << desktop.join(u' ').toStdString();
        EXPECT_TRUE(rescuedSceneText(QFileInfo(url.toLocalFile()).fileName()).startsWith(QStringLiteral("Unsaved. ")));
    }
}

// Another folder put at the project's path while it is open (the package moved away and a copy of it, or
// a folder of the writer's, moved in) is not the package the project opened: the save writes nothing into
// it and ends as for a missing package, the texts rescued.
TEST_F(Saving, ASaveAfterThePackageWasReplacedWritesNothingIntoTheOtherFolder)
{
    // Each kind of folder is listed by what the user answers. For the writer's own folder just Try
    // Again is run, the answer that leads the save back to the path.
    struct Case {
        const char* name;
        bool copyOfTheProject; // else a folder of the writer's
        qint64 answer;
        QString message;
    };
    const Case cases[] = {
        {"a copy of the project, Try Again", true, platform::AlertFirstButtonReturn,
            QStringLiteral("No project package could be found at")},
        {"a copy of the project, Close", true, platform::AlertSecondButtonReturn,
            QStringLiteral("There was a problem saving files into the project")},
        {"a folder of the writer's, Try Again", false, platform::AlertFirstButtonReturn,
            QStringLiteral("No project package could be found at")},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = pathFor(QStringLiteral("Swapped%1.plum").arg(++run));
        auto document = openWithAnUnsavedEdit(package);
        ASSERT_TRUE(document);

        const QString moved = pathFor(QStringLiteral("Moved%1.plum").arg(run));
        ASSERT_TRUE(QDir().rename(package, moved));
        if (c.copyOfTheProject) {
            // The harder case: the copy has the project's own files under the project's own path,
            // so comparing contents or names would not show that it is another folder.
            ASSERT_TRUE(PLMProjectPackageCopy::copyPackage_toPath(moved, package));
        } else {
            // Has a Files folder, as a package does, but no index, and one file whose bytes must
            // survive.
            ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/Files")));
            documenttest::writeBytes(package + QStringLiteral("/keep.txt"), "the writer's own file\n");
        }
        // Both folders are recorded after the swap and before the save. The moved package counts
        // too: the document opened it, but a save to the old path must not follow it there.
        const QMap<QString, QByteArray> otherBefore = documenttest::folderTree(package);
        const QMap<QString, QByteArray> movedBefore = documenttest::folderTree(moved);
        alerts.clear();
        alertAnswers = {c.answer};

        platform::Error error;
        EXPECT_FALSE(document->writeSafelyToURL(
            QUrl::fromLocalFile(package), PLMProjectDocumentType, platform::SaveOperation::Save, &error));
        // The result is not checked. The call is here to let a pending index write on the other
        // thread finish, so that anything it wrote would show in the comparison of the folders.
        PLMProjectIndexWritesPort::of(*document).finishPendingSaves();
        EXPECT_TRUE(error.isUserCancelled());
        EXPECT_TRUE(document->projectBackups().isClosingWithError());
        // The first alert reports the missing package and takes the answer; a later one tells that
        // the project closes. After Try Again both titles begin alike, so the count is what shows
        // that the user was asked before the project was closed.
        ASSERT_GE(alerts.size(), 2);
        EXPECT_TRUE(alerts.first().title.startsWith(QStringLiteral("No project package could be found at")))
            << alerts.first().title.toStdString();
        EXPECT_TRUE(alerts.last().title.startsWith(c.message)) << alerts.last().title.toStdString();
        EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("The project will now close.")));
        EXPECT_TRUE(rescuedSceneText(QFileInfo(package).fileName()).startsWith(QStringLiteral("Unsaved. ")));
        // Closed before the folders are compared, so the check covers what closing might write as
        // well as the save.
        document->close();
        EXPECT_EQ(documenttest::folderTree(package), otherBefore);
        EXPECT_EQ(documenttest::folderTree(moved), movedBefore);
    }

    // Closed with nothing to save: the close writes its state (search strings, checksums, UI state) into neither.
    const QString package = pathFor(QStringLiteral("SwappedUnedited.plum"));
    // Here nothing is edited, so no save and no rescue is involved: whatever changes in the folder
    // now at the path could come from the close sequence alone.
    documenttest::SmallProject project(package);
    auto document = open(package);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    const QString moved = pathFor(QStringLiteral("MovedUnedited.plum"));
    ASSERT_TRUE(QDir().rename(package, moved));
    ASSERT_TRUE(PLMProjectPackageCopy::copyPackage_toPath(moved, package));
    const QMap<QString, QByteArray> otherBefore = documenttest::folderTree(package);
    // A state the close sequence writes.
    document->setUIElementState_forKey(qint64(6), QStringLiteral("exportFilesFormat"));
    alerts.clear();
    document->cleanUpProjectBeforeClose();
    document->close();
    EXPECT_EQ(documenttest::folderTree(package), otherBefore);
}

// Manual saves snapshot the texts changed since the last manual save, each snapshot under a date of its own
// even when saves follow each other within a second, and never a text a snapshot already holds.
TEST_F(SavingStyledProject, ManualSavesSnapshotChangedTextsUnderDatesOfTheirOwn)
{
    // The setting belongs to the whole process, not to the document, so it is removed again after
    // the last save to keep later tests from taking snapshots.
    platform::UserDefaults::standard().setBool(PLMTakeSnapshotsWhenSavingTextDocuments, true);
    const PLMBinderDocumentPointer scene = item(project->scene);
    const auto text = document->mainTextStorageForBinderDocument(scene);
    // The manual saves of this test pass a sender, where the other tests pass null. Its type does
    // not matter here; it is just an object to point to.
    QObject sender;
    for (const QString& word : {QStringLiteral(" One."), QStringLiteral(" Two."), QStringLiteral(" Three.")}) {
        text->replaceCharacters(platform::Range(text->length(), 0), word);
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        ASSERT_TRUE(document->saveDocument(&sender));
        // Emptied by each manual save, so the next one looks at what changed after it. Without
        // this, a text once changed would be a candidate at every later save.
        EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().isEmpty());
    }
    // Saved again with the same text: no further snapshot.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, true);
    ASSERT_TRUE(document->saveDocument(&sender));
    platform::UserDefaults::standard().removeObject(PLMTakeSnapshotsWhenSavingTextDocuments);

    const PLMSnapshotList snapshots = document->snapshotsForBinderDocument(scene);
    // Four manual saves ran, and the fourth brought no new text, so three snapshots remain. Being
    // reported as changed is not enough for another one.
    ASSERT_EQ(snapshots.size(), 3);
    // Dates are reduced to whole seconds before they are collected. The three saves may all fall
    // within one second, and a set drops duplicates, so a size of 3 means that no two snapshots
    // share a second.
    QSet<qint64> seconds;
    for (const PLMSnapshot& snapshot : snapshots) {
        EXPECT_EQ(snapshot.title, QStringLiteral("Untitled (Save)"));
        seconds.insert(snapshot.date.toSecsSinceEpoch());
    }
    EXPECT_EQ(seconds.size(), 3);
    // The list runs from oldest to newest, and each of the two holds the text as it was when
    // saved, with the new word already in it.
    EXPECT_TRUE(snapshots.last().text->string().endsWith(QStringLiteral("Three.")));
    EXPECT_TRUE(snapshots.first().text->string().endsWith(QStringLiteral("One.")));
}

// A package renamed outside the program keeps its index under the old name; one left by an earlier version
// holds two. Either way the package ends with one index, named after it, through open, save and reopen.
TEST_F(Saving, ARenamedPackageKeepsExactlyOneIndexNamedAfterIt)
{
    // Lists the index files at the top of the package by name, so a comparison with a list of one
    // checks both the name and that no second index is there.
    const auto indexNames = [](const QString& package) {
        return QDir(package).entryList({QStringLiteral("*.plumx")}, QDir::Files, QDir::Name);
    };
    struct Case {
        const char* name;
        bool earlierSecondIndex; // the renamed package already holds an index named after it as well
    };
    for (const Case& c : {Case {"renamed on disk", false}, Case {"second index left beside it", true}}) {
        SCOPED_TRACE(c.name);
        const QString original = pathFor(QStringLiteral("Book.plum"));
        // Both cases use the same two paths. What the first one left must go before the second
        // builds its package, or the rename below would meet a folder that exists.
        QDir(original).removeRecursively();
        const QString renamed = pathFor(QStringLiteral("Copy.plum"));
        QDir(renamed).removeRecursively();
        documenttest::SmallProject project(original);
        ASSERT_TRUE(QDir().rename(original, renamed));
        if (c.earlierSecondIndex) {
            // The two indexes have the same content and differ in name and date: the one named
            // after the package is new, while the old name is set back by a day below. The index
            // named after the package is thus also the newer one.
            ASSERT_TRUE(QFile::copy(QDir(renamed).filePath(QStringLiteral("Book.plumx")),
                QDir(renamed).filePath(QStringLiteral("Copy.plumx"))));
            JXFileManagerAdditions::setModificationDate_forPath(
                QDateTime::currentDateTime().addDays(-1), QDir(renamed).filePath(QStringLiteral("Book.plumx")));
        }

        auto document = open(renamed);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        // True as soon as the project is open, before any save, also in the first case, where the
        // disk held just Book.plumx at that point.
        EXPECT_EQ(document->binderFilePath(), QDir(renamed).filePath(QStringLiteral("Copy.plumx")));
        const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
        ASSERT_TRUE(scene);
        const auto text = document->mainTextStorageForBinderDocument(scene);
        text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" Thunder."));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        ASSERT_TRUE(document->saveDocument(nullptr));
        ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
        EXPECT_EQ(indexNames(renamed), QStringList {QStringLiteral("Copy.plumx")});
        document->close();

        auto reopened = open(renamed);
        ASSERT_TRUE(reopened);
        reopened->makeWindowControllers();
        const PLMBinderDocumentPointer again = reopened->binderDocumentForUniqueID(project.scene->uniqueID());
        ASSERT_TRUE(again);
        EXPECT_EQ(reopened->mainTextStorageForBinderDocument(again)->string(),
            QStringLiteral("It was a dark and stormy night. Thunder."));
        // Saved without an edit, to show that a further save does not bring the old name back. The
        // index is waited for and the project closed before the names are listed for the last
        // time.
        ASSERT_TRUE(reopened->saveDocument(nullptr));
        ASSERT_TRUE(PLMProjectIndexWritesPort::of(*reopened).finishPendingSaves());
        reopened->close();
        EXPECT_EQ(indexNames(renamed), QStringList {QStringLiteral("Copy.plumx")});
    }
}
