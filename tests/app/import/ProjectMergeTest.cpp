// Another version of the open project merged back: new items where they stood, newer metadata taken over,
// and every text that loses kept as a snapshot or in the edits document; an unchanged copy changes nothing.

#include "ProjectImportTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/import/PLMProjectPackageCopy.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/HostInformation.h"
#include "platform/text/TextStorage.h"

using namespace documenttest;

// Saves the fixture's project, copies its package on disk, changes the copy through a second
// document and imports it back into the project that is still open. SetUp makes the copy and
// answers the merge question; editCopy and setFileDate then arrange which side is newer, and the
// tests read the outcome through the helpers. Item dates and file dates are set apart, because an
// item's metadata and its texts are decided separately. The copy must be edited, saved and closed
// before its file dates are set, since a later save could write those files again.
class ProjectMerge : public ProjectImportTest {
protected:
    void SetUp() override
    {
        // The collections live in the project window.
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        // The maker is static, shared by documents, so it is installed just around the base SetUp
        // and cleared right after; otherwise it would stay in force for documents opened later.
        ProjectImportTest::SetUp();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        // The copy is taken from disk, so the project is saved and its pending index writes are
        // finished first; a copy made earlier could lack part of the state the tests compare with.
        ASSERT_TRUE(document->saveDocument(nullptr));
        PLMProjectIndexWritesPort::of(*document).finishPendingSaves();
        copyPath = pathFor(u"Book Copy.plum"_qs);
        ASSERT_TRUE(PLMProjectPackageCopy::copyPackage_toPath(document->projectPath(), copyPath));
        // The project is still open while its package is copied, so its lock file can come along.
        // Removing it keeps the copy from looking like a project in use.
        QFile::remove(QDir(copyPath).filePath(u"Files/user.lock"_qs));
        // Answers the merge question without a panel and asks for no backup. The count lets a test
        // check that one import asks exactly once.
        importer().setMergePanelRunner([this](const QString&, bool* backup) {
            ++questions;
            *backup = false;
            return qint64(1);
        });
    }

    // Opens the copy, lets the test edit it and save, then set the items' dates (a save of a changed text
    // dates its item now) and save again.
    void editCopy(const std::function<void(PLMMainDocument&)>& edit, const std::function<void(PLMMainDocument&)>& dates)
    {
        // A failed ASSERT leaves only this function, not the test that called it, so the test goes
        // on with whatever state the copy has by then.
        const std::shared_ptr<PLMMainDocument> copy = open(copyPath);
        ASSERT_TRUE(copy);
        copy->makeWindowControllers();
        edit(*copy);
        ASSERT_TRUE(copy->saveDocument(nullptr));
        dates(*copy);
        // The second save must not depend on the dates callback marking the document as changed;
        // that callback may even be empty, as in the test with links.
        copy->setHasChanges(true);
        ASSERT_TRUE(copy->saveDocument(nullptr));
        // Index writes still under way after closing could change the package while a test dates
        // its files or takes its digests.
        PLMProjectIndexWritesPort::of(*copy).finishPendingSaves();
        copy->close();
    }

    static void setFileDate(const QString& path, const QDateTime& date)
    {
        QFile file(path);
        // ReadWrite keeps the content, whereas WriteOnly alone would truncate the file. The file
        // has to be open for setFileTime to work.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
        ASSERT_TRUE(file.setFileTime(date, QFileDevice::FileModificationTime));
    }
    QString copyFile(const PLMBinderDocumentPointer& fixtureItem, const QString& name) const
    {
        // Works with the fixture's own item because the copied package keeps the unique IDs: the
        // same ID names the item's folder on both sides.
        return QDir(copyPath).filePath(u"Files/Data/"_qs + fixtureItem->uniqueID() + u'/' + name);
    }
    QString copyAuthor() const
    {
        // Read from the package without opening it as a document. An empty author is a valid
        // result, and the expected snapshot titles and headings then drop the name.
        QString author;
        PLMProjectIndex::readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(
            copyPath, &author, nullptr);
        return author;
    }
    QStringList snapshotTitles(const PLMBinderDocumentPointer& item) const
    {
        QStringList titles;
        for (const PLMSnapshot& snapshot : document->snapshotsForBinderDocument(item))
            titles << snapshot.title;
        // Sorted so that comparisons don't depend on the order in which the document lists its
        // snapshots.
        titles.sort();
        return titles;
    }
    PLMCollectionsController* collections() const
    {
        // Gives null when the document has no window of this class, so tests assert the result
        // before using it.
        auto* window = dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get());
        return window ? window->collectionsController() : nullptr;
    }

    // Titles of the tree below the item, children in brackets.
    static QString tree(const PLMBinderDocumentPointer& item)
    {
        // Recurses depth first. An untitled item adds an empty string, so a chapter holding Scene,
        // Interlude and an untitled text reads "Chapter One [Scene, Interlude, ]".
        QStringList children;
        for (const PLMBinderDocumentPointer& child : item->binderChildren())
            children << tree(child);
        return children.isEmpty() ? item->title() : item->title() + u" ["_qs + children.join(u", "_qs) + u']';
    }
    QStringList binderOutline() const
    {
        QStringList top;
        for (const auto& entry : binder().contents())
            top << tree(entry);
        return top;
    }

    QString copyPath;
    int questions = 0;
};

TEST_F(ProjectMerge, CopyEditedFourWaysMergesItemByItemAndKeepsWhatLoses)
{
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-30);
    // An hour ahead, so that it is later than the dates the project's items got when the fixture
    // made them moments ago.
    const QDateTime future = QDateTime::currentDateTimeUtc().addSecs(3600);
    editCopy(
        [&](PLMMainDocument& copy) {
            // This local hides the fixture's static tree() inside the lambda.
            PLMBinderController& tree = *PLMBinderController::of(copy.binderController());
            // The fixture's pointers belong to the open project. Looking up the same ID in the
            // copy keeps the edits out of the project itself.
            const auto find = [&](const PLMBinderDocumentPointer& fixture) {
                return copy.binderDocumentForUniqueID(fixture->uniqueID());
            };
            // Placement: after an existing sibling, a new folder with a child, a new top-level item.
            const auto interlude = tree.preparedNewTextDocumentWithTitle(u"Interlude"_qs);
            // The chapter holds Scene and the untitled text, so index 1 puts Interlude between
            // them. The merge has to find that place again from the neighbours, not just append.
            tree.insertBinderDocument_inParent_atIndex(interlude, find(project->chapter), 1);
            const auto part = tree.preparedNewGroupDocumentWithTitle(u"Book Two"_qs);
            // Index -1 appends: Book Two ends up last in the draft folder, and Appendix below,
            // with a null parent, last at the top level.
            tree.insertBinderDocument_inParent_atIndex(part, tree.draftFolder(), -1);
            tree.insertBinderDocument_inParent_atIndex(tree.preparedNewTextDocumentWithTitle(u"Opening"_qs), part, -1);
            tree.insertBinderDocument_inParent_atIndex(
                tree.preparedNewTextDocumentWithTitle(u"Appendix"_qs), nullptr, -1);
            // Newer metadata only.
            find(project->notes)->setTitle(u"Research Notes"_qs);
            // Older metadata with a later text, and a synopsis that loses.
            const auto scene = find(project->scene);
            copy.mainTextStorageForBinderDocument(scene)->setAttributedString(
                platform::AttributedString(u"It was a bright morning."_qs));
            // The range covers the whole fixture synopsis: "The storm." is ten characters long.
            copy.synopsisTextStorageForBinderDocument(scene)->replaceCharacters(
                platform::Range {0, 10}, u"A calm dawn."_qs);
            // The texts were changed directly in their storages, so the document is told which
            // kinds of text of this item changed.
            copy.markBinderDocumentHasChanges_changes_forceSendChangeNotification(
                scene, PLMMainTextChange | PLMSynopsisChange, true);
            scene->setTitle(u"Renamed Scene"_qs);
            // Newer metadata, but the project's own text is the later one.
            const auto untitled = find(project->untitled);
            copy.mainTextStorageForBinderDocument(untitled)->setAttributedString(
                platform::AttributedString(u"Evening fell."_qs));
            copy.markBinderDocumentHasChanges_changes_forceSendChangeNotification(untitled, PLMMainTextChange, true);
            // An empty text here is replaced without a snapshot.
            const auto chapter = find(project->chapter);
            copy.mainTextStorageForBinderDocument(chapter)->setAttributedString(
                platform::AttributedString(u"Chapter intro."_qs));
            copy.markBinderDocumentHasChanges_changes_forceSendChangeNotification(chapter, PLMMainTextChange, true);
        },
        [&](PLMMainDocument& copy) {
            // Metadata side of the set-up: these three items are newer in the copy, while the
            // scene is older there, so its new title must lose even though its text wins.
            for (const auto& fixture : {project->notes, project->untitled, project->chapter})
                copy.binderDocumentForUniqueID(fixture->uniqueID())->setModifiedDate(future);
            copy.binderDocumentForUniqueID(project->scene->uniqueID())->setModifiedDate(past);
        });
    // The dates on disk decide which text is later.
    setFileDate(ownFile(item(project->scene), u"content.rtf"_qs), past);
    // Text side of the set-up. The scene's own text is 30 days old against one dated now, so the
    // copy's wins. The copy's synopsis of the scene and its text of the untitled item are 31 days
    // old against files the fixture has just written, so the project's own stay.
    setFileDate(copyFile(project->scene, u"content.rtf"_qs), QDateTime::currentDateTimeUtc());
    setFileDate(copyFile(project->scene, u"synopsis.txt"_qs), past.addDays(-1));
    setFileDate(copyFile(project->untitled, u"content.rtf"_qs), past.addDays(-1));
    const QMap<QString, QByteArray> before = digestsOfPackage(copyPath);
    const QString author = copyAuthor();
    const QString fullName = platform::userFullName();

    importer().importPlumenerProject(copyPath);
    EXPECT_EQ(questions, 1);
    const auto scene = item(project->scene);
    const auto untitled = item(project->untitled);
    const auto notes = item(project->notes);
    const auto chapter = item(project->chapter);
    const PLMBinderDocumentPointer mergeFolder = lastTopLevelItem();
    EXPECT_TRUE(mergeFolder->title().startsWith(u"Project Merge ("_qs))
        << binderOutline().join(u" | "_qs).toStdString();
    // "Project Merge (" is 15 characters long, so mid(15) starts at the date and chopped(1) drops
    // the closing bracket. The size check keeps chopped from being called on an empty string. The
    // date is taken from the title because the moment of the import can't be known beforehand.
    const QString date = mergeFolder->title().size() > 16 ? mergeFolder->title().mid(15).chopped(1) : QString();
    // The blank after Interlude is the untitled text. Appendix precedes the merge folder, which is
    // added last.
    EXPECT_EQ(binderOutline(),
        (QStringList {u"Draft [Chapter One [Scene, Interlude, ], Book Two [Opening]]"_qs,
            u"Research [Research Notes]"_qs, u"Trash"_qs, u"Appendix"_qs,
            u"Project Merge (%1) [Synopsis & Notes Edits (%1)]"_qs.arg(date)}));

    // Older metadata stays; the later text wins and the replaced one is a snapshot under the user's name.
    EXPECT_EQ(scene->title(), u"Scene"_qs);
    EXPECT_EQ(mainText(scene), u"It was a bright morning."_qs);
    // The snapshot holds the text that was replaced here, so it bears the local user's name;
    // without a name, only the plain title remains.
    const QString byUser = fullName.isEmpty() ? u"Project Merge"_qs : fullName + u" (Project Merge)"_qs;
    EXPECT_EQ(snapshotTitles(scene), QStringList {byUser});
    // The own later text stays; the other one is a snapshot under the other version's author.
    EXPECT_EQ(mainText(untitled), u"Morning came."_qs);
    EXPECT_EQ(snapshotTitles(untitled),
        QStringList {author.isEmpty() ? u"Project Merge"_qs : author + u" (Project Merge)"_qs});
    // The chapter had no text of its own, so nothing is lost and no snapshot is due.
    EXPECT_EQ(mainText(chapter), u"Chapter intro."_qs);
    EXPECT_TRUE(snapshotTitles(chapter).isEmpty());
    // Newer metadata with identical files: only the metadata.
    EXPECT_EQ(notes->title(), u"Research Notes"_qs);
    EXPECT_EQ(mainText(notes), u"Research notes."_qs);
    EXPECT_TRUE(snapshotTitles(notes).isEmpty());

    // The synopsis that lost is in the edits document, under a heading linked to its item.
    EXPECT_EQ(document->synopsisStringForBinderDocument(scene), u"The storm."_qs);
    ASSERT_EQ(mergeFolder->childCount(), 1);
    const PLMBinderDocumentPointer edits = mergeFolder->binderChildren().first();
    const QString editsText = mainText(edits);
    const QString heading
        = author.isEmpty() ? u"Scene (Imported Synopsis)"_qs : u"Scene (Imported Synopsis: %1)"_qs.arg(author);
    // Exact equality also shows what stays out: main texts that lose become snapshots, and the
    // scene's rejected title is not recorded here.
    EXPECT_EQ(editsText, heading + u"\nA calm dawn."_qs);
    // The link is not part of the visible string, so the saved RTF bytes are searched for the
    // scene's ID.
    EXPECT_TRUE(
        fileBytes(ownFile(edits, u"content.rtf"_qs)).contains(scene->uniqueID().toLatin1().prepend("plumlnk://")))
        << fileBytes(ownFile(edits, u"content.rtf"_qs)).toStdString();

    // Merged items are collected with the edits document first.
    ASSERT_TRUE(collections());
    std::shared_ptr<PLMCollection> merged;
    for (const auto& collection : collections()->collections()) {
        if (collection->title() == u"Merged Documents"_qs)
            merged = collection;
    }
    ASSERT_TRUE(merged);
    QStringList members;
    for (const auto& member : collections()->binderDocumentsInCollection(merged))
        members << member->title();
    // After the edits document the items follow binder order. The scene is listed for its text
    // alone and Research Notes for its metadata alone; the empty title is the untitled item, which
    // took newer metadata but kept its text.
    EXPECT_EQ(members,
        (QStringList {u"Synopsis & Notes Edits (%1)"_qs.arg(date), u"Chapter One"_qs, u"Scene"_qs, u"Interlude"_qs,
            u""_qs, u"Book Two"_qs, u"Opening"_qs, u"Research Notes"_qs, u"Appendix"_qs}));
    EXPECT_FALSE(document->undoManager()->canUndo());
    expectSavedIndexIsWellFormed();
    EXPECT_EQ(digestsOfPackage(copyPath), before) << "the other version is only read";
}

TEST_F(ProjectMerge, UnchangedCopyChangesNothing)
{
    // Taken before the import, as the open project is itself the target.
    const QStringList outlineBefore = binderOutline();
    const QString textBefore = mainText(item(project->scene));
    importer().importPlumenerProject(copyPath);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(binderOutline(), outlineBefore) << "no merge folder, nothing inserted";
    EXPECT_EQ(mainText(item(project->scene)), textBefore);
    EXPECT_TRUE(snapshotTitles(item(project->scene)).isEmpty());
    ASSERT_TRUE(collections());
    for (const auto& collection : collections()->collections())
        EXPECT_NE(collection->title(), u"Merged Documents"_qs);
}

TEST_F(ProjectMerge, NewerSynopsisAndNotesReplaceTheOwnWhichGoToTheEditsDocumentAndAnEmptyTextReplacesNothing)
{
    editCopy(
        [&](PLMMainDocument& copy) {
            const auto scene = copy.binderDocumentForUniqueID(project->scene->uniqueID());
            copy.synopsisTextStorageForBinderDocument(scene)->replaceCharacters(platform::Range {0, 10}, u"Dawn."_qs);
            copy.notesTextStorageForBinderDocument(scene)->setAttributedString(
                platform::AttributedString(u"Check the tide tables."_qs));
            copy.markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMSynopsisChange, true);
            const auto untitled = copy.binderDocumentForUniqueID(project->untitled->uniqueID());
            // The copy's text is made empty but will be the later one by both item date and file
            // date, so only its emptiness can keep the project's text in place.
            copy.mainTextStorageForBinderDocument(untitled)->setAttributedString(platform::AttributedString());
            copy.markBinderDocumentHasChanges_changes_forceSendChangeNotification(untitled, PLMMainTextChange, true);
        },
        [&](PLMMainDocument& copy) {
            for (const auto& fixture : {project->scene, project->untitled})
                copy.binderDocumentForUniqueID(fixture->uniqueID())
                    ->setModifiedDate(QDateTime::currentDateTimeUtc().addSecs(3600));
        });
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-2);
    // Ageing the project's files is enough here: editCopy has just saved the copy's, which are
    // therefore later by about two days.
    for (const char* name : {"synopsis.txt", "notes.rtf"})
        setFileDate(ownFile(item(project->scene), QString::fromLatin1(name)), past);
    setFileDate(ownFile(item(project->untitled), u"content.rtf"_qs), past);

    importer().importPlumenerProject(copyPath);
    const auto scene = item(project->scene);
    EXPECT_EQ(document->synopsisStringForBinderDocument(scene), u"Dawn."_qs);
    EXPECT_EQ(document->notesTextStorageForBinderDocument(scene)->string(), u"Check the tide tables."_qs);
    EXPECT_EQ(mainText(item(project->untitled)), u"Morning came."_qs) << "an empty text never replaces one";
    EXPECT_TRUE(snapshotTitles(item(project->untitled)).isEmpty());
    const PLMBinderDocumentPointer mergeFolder = lastTopLevelItem();
    ASSERT_EQ(mergeFolder->childCount(), 1);
    // Here the project's own texts lose, so the headings say "Old" without an author, where a
    // losing text of the copy is headed "Imported". The synopsis comes before the notes, with a
    // blank line between the entries.
    EXPECT_EQ(mainText(mergeFolder->binderChildren().first()),
        u"Scene (Old Synopsis)\nThe storm.\n\nScene (Old Notes)\nRewrite the opening."_qs);
}

// New items of the copy whose content file or folder is a link to a place outside it: merged in without
// what the links lead to, and the alert says what was left out.
TEST_F(ProjectMerge, NewItemsLinkedOutsideComeInWithoutTheirFilesAndTheAlertNamesThem)
{
    // A marker found only in the files outside the package: if it turns up in the project, a link
    // was followed.
    const QByteArray canary = "CANARY-LINKED-MERGE";
    const QString outside = QFileInfo(pathFor(u"outside"_qs)).absoluteFilePath();
    writeBytes(outside + u"/file.rtf"_qs, "{\\rtf1\\ansi " + canary + "}");
    writeBytes(outside + u"/folder/content.rtf"_qs, "{\\rtf1\\ansi " + canary + "}");
    QString linkedFile;
    QString linkedFolder;
    editCopy(
        [&](PLMMainDocument& copy) {
            PLMBinderController& tree = *PLMBinderController::of(copy.binderController());
            for (const QString& title : {u"Tide"_qs, u"Pier"_qs}) {
                const auto item = tree.preparedNewTextDocumentWithTitle(title);
                tree.insertBinderDocument_inParent_atIndex(item, tree.draftFolder(), -1);
                // Real text makes the save write a content file for each item, which is then
                // swapped for a link.
                copy.mainTextStorageForBinderDocument(item)->setAttributedString(
                    platform::AttributedString(u"Own words."_qs));
                copy.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, true);
                (title == u"Tide"_qs ? linkedFile : linkedFolder)
                    = QDir(copyPath).filePath(u"Files/Data/"_qs + item->uniqueID());
            }
        },
        [](PLMMainDocument&) {});
    // Until here this held the item's folder. For Tide only the content file becomes a link, for
    // Pier the whole folder.
    linkedFile += u"/content.rtf"_qs;
    // A link can't be created over an existing name, so the real file, and below it the real
    // folder, goes first. This happens after editCopy has closed the copy, so no save can write
    // over the links.
    QFile::remove(linkedFile);
    ASSERT_TRUE(QFile::link(outside + u"/file.rtf"_qs, linkedFile));
    QDir(linkedFolder).removeRecursively();
    ASSERT_TRUE(QFile::link(outside + u"/folder"_qs, linkedFolder));

    // Drops earlier alerts so that the count below belongs to this import alone.
    alerts.clear();
    importer().importPlumenerProject(copyPath);
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, u"Some files were not imported."_qs);
    const QString& text = alerts.first().text;
    EXPECT_TRUE(text.contains(u"\u201CTide\u201D: content.rtf (a link to %1/file.rtf)"_qs.arg(outside)))
        << text.toStdString();
    // Pier's entry names the item's folder, which is its unique ID, because the link replaced the
    // folder and not a file in it.
    EXPECT_TRUE(text.contains(
        u"\u201CPier\u201D: %1 (a link to %2/folder)"_qs.arg(QFileInfo(linkedFolder).fileName(), outside)))
        << text.toStdString();
    // Checks both ways the outside could get in: a link carried over as it is, or the bytes it
    // leads to copied into an ordinary file.
    QDirIterator files(document->projectPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_FALSE(QFileInfo(file).isSymLink()) << file.toStdString();
        EXPECT_FALSE(fileBytes(file).contains(canary)) << file.toStdString();
    }
}
