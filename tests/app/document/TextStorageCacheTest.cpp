// The cache of loaded item texts: entries by item kind, the digests taken at load, the rules that close
// entries, temporary access around bulk readers, saving before closing, and texts read ahead on loader
// threads.

#include "DocumentTestSupport.h"

#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/foundation/DataSHA1.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <numeric>
#include <stdexcept>

using documenttest::readBytes;
using documenttest::writeBytes;

class TextStorageCache : public OpenedProjectTest {
protected:
    // New text items in the draft, with folders but no files.
    PLMBinderDocumentList addTexts(int count)
    {
        PLMBinderDocumentList items;
        for (int i = 0; i < count; ++i) {
            PLMBinderDocumentPointer text
                = document->binderController()->preparedNewTextDocumentWithTitle(QStringLiteral("Text %1").arg(i));
            document->binderController()->insertBinderDocument_inParent_atIndex(
                text, document->binderController()->draftFolder(), -1);
            items.append(text);
        }
        return items;
    }

    void age(const PLMBinderDocumentPointer& text, qint64 seconds)
    {
        PLMItemTextStoragesPort::of(*document).openTextStorages().value(text->uniqueID())->lastUsedDate
            = QDateTime::currentDateTime().addSecs(-seconds);
    }
};

TEST_F(TextStorageCache, EntriesByItemKind)
{
    // A folder without a text file: a full entry with an empty text; a comments file beside nothing is not read.
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    writeBytes(QDir(project->builder.itemFolder(project->chapter)).filePath(QStringLiteral("content.comments")),
        "<Comments><Comment ID=\"A\">orphan</Comment></Comments>");
    const PLMTextStorages* folder = document->textStoragesForDocument(chapter);
    ASSERT_TRUE(folder);
    ASSERT_TRUE(folder->mainTextStorage);
    EXPECT_EQ(folder->mainTextStorage->length(), 0);
    EXPECT_TRUE(folder->mainTextStorage->comments().isEmpty());
    // Undo managers are made when first asked for, each once.
    EXPECT_FALSE(folder->undoManager);
    platform::UndoManager* const folderUndo = document->undoManagerForBinderDocument(chapter);
    EXPECT_TRUE(folderUndo);
    EXPECT_EQ(document->undoManagerForBinderDocument(chapter), folderUndo);
    EXPECT_TRUE(document->notesTextStorageForBinderDocument(chapter) && folder->notesTextStorage);
    EXPECT_TRUE(document->synopsisTextStorageForBinderDocument(chapter) && folder->synopsisTextStorage);
    EXPECT_TRUE(document->notesUndoManagerForBinderDocument(chapter));
    EXPECT_EQ(folder->notesUndoManager.get(), document->notesUndoManagerForBinderDocument(chapter));
    EXPECT_FALSE(PLMItemTextStore::of(*document).documentSHA1Values().value(chapter->uniqueID()).textModDate.isValid());
    EXPECT_TRUE(PLMItemTextStore::of(*document).documentSHA1Values().value(chapter->uniqueID()).textSHA1.has_value());

    // An image: notes, synopsis, their undo manager and the date; no main text.
    const PLMBinderDocumentPointer image = document->binderController()->preparedNewDocumentWithTitle_type(
        QStringLiteral("Picture"), PLMBinderDocument::ImageType);
    document->binderController()->insertBinderDocument_inParent_atIndex(
        image, document->binderController()->researchFolder(), -1);
    const PLMTextStorages* picture = document->textStoragesForDocument(image);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->mainTextStorage);
    EXPECT_FALSE(document->undoManagerForBinderDocument(image));
    EXPECT_TRUE(document->notesTextStorageForBinderDocument(image) && picture->notesTextStorage);
    EXPECT_TRUE(document->synopsisTextStorageForBinderDocument(image) && picture->synopsisTextStorage);
    EXPECT_TRUE(document->notesUndoManagerForBinderDocument(image));
    EXPECT_TRUE(picture->lastUsedDate.isValid());
    EXPECT_FALSE(document->mainTextStorageForBinderDocument(image));

    // Roots and nothing give nothing, and never an entry.
    const PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
    EXPECT_EQ(document->textStoragesForDocument(draft), nullptr);
    EXPECT_FALSE(document->mainTextStorageForBinderDocument(draft));
    EXPECT_FALSE(document->notesTextStorageForBinderDocument(draft));
    EXPECT_FALSE(document->synopsisTextStorageForBinderDocument(draft));
    EXPECT_EQ(document->undoManagerForBinderDocument(draft), nullptr);
    EXPECT_EQ(document->textStoragesForDocument(nullptr), nullptr);
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(draft));

    // A text with its files: the digests and the dates its files had.
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMTextStorages* texts = document->textStoragesForDocument(scene);
    const PLMItemFileDigests& digests = PLMItemTextStore::of(*document).documentSHA1Values().value(scene->uniqueID());
    EXPECT_EQ(digests.textSHA1, PLMItemTextFiles::digestOfText(*texts->mainTextStorage, project->builder.path, false));
    EXPECT_EQ(digests.textModDate,
        JXFileManagerAdditions::modificationDateForPath(document->filePathForBinderDocument(scene)));
    EXPECT_EQ(digests.notesSHA1, PLMItemTextFiles::digestOfText(*texts->notesTextStorage, project->builder.path, true));
    EXPECT_EQ(digests.synopsisSHA1, DataSHA1::sha1DigestString("The storm."));
    EXPECT_FALSE(PLMItemTextStore::of(*document)
                     .documentSHA1Values()
                     .value(item(project->notes)->uniqueID())
                     .synopsisSHA1.has_value());
    // Looking up stamps the entry and finds the same storages; the storages lead back to their items.
    EXPECT_EQ(document->mainTextStorageForBinderDocument(scene), texts->mainTextStorage);
    EXPECT_EQ(document->binderDocumentForMainTextStorage(texts->mainTextStorage.get()), scene);
    EXPECT_EQ(document->binderDocumentForNotesTextStorage(texts->notesTextStorage.get()), scene);
    EXPECT_EQ(document->binderDocumentForMainTextStorage(texts->notesTextStorage.get()), nullptr);
}

// Empty notes and synopses are read without storages; one is made when first asked for and then saved like
// any other, while an item whose notes were never asked for saves as one with empty notes.
TEST_F(TextStorageCache, EmptyNotesAndSynopsisGetTheirStoragesOnFirstUse)
{
    const PLMBinderDocumentPointer untitled = item(project->untitled);
    const QString uuid = untitled->uniqueID();
    // Search strings that disagree with the files: an open entry answers from what it read.
    PLMProjectSearchStringsPort::of(*document).mutableSearchIndexStrings()[uuid].notes = QStringLiteral("Stale notes.");
    PLMProjectSearchStringsPort::of(*document).mutableSearchIndexStrings()[uuid].synopsis
        = QStringLiteral("Stale synopsis.");
    const QString synopsisPath = document->synopsisFilePathForBinderDocument(untitled);
    writeBytes(synopsisPath, "");
    const PLMTextStorages* entry = document->textStoragesForDocument(untitled);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->notesTextStorage);
    EXPECT_FALSE(entry->synopsisTextStorage);
    EXPECT_EQ(document->notesStringForBinderDocument(untitled), QString());
    EXPECT_EQ(document->synopsisStringForBinderDocument(untitled), QString());
    const PLMItemFileDigests digests = PLMItemTextStore::of(*document).documentSHA1Values().value(uuid);
    EXPECT_EQ(digests.notesSHA1, PLMItemTextFiles::digestOfText(JXTextStorage(), project->builder.path, true));
    EXPECT_EQ(digests.synopsisSHA1, DataSHA1::sha1DigestString(QByteArray()));
    EXPECT_TRUE(digests.synopsisModDate.isValid());

    // A save of the item leaves it without notes and synopsis files, and still without their storages.
    const auto text = document->mainTextStorageForBinderDocument(untitled);
    text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" Rain."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(untitled, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    EXPECT_FALSE(QFileInfo::exists(document->notesFilePathForBinderDocument(untitled)));
    EXPECT_FALSE(QFileInfo::exists(synopsisPath));
    EXPECT_FALSE(entry->notesTextStorage);
    EXPECT_FALSE(entry->synopsisTextStorage);
    EXPECT_EQ(document->searchIndexStrings().value(uuid).notes, QString());
    EXPECT_EQ(document->searchIndexStrings().value(uuid).synopsis, QString());

    // Asked for: empty, the same each time, in the entry, and leading back to the item.
    const std::shared_ptr<JXTextStorage> notes = document->notesTextStorageForBinderDocument(untitled);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->length(), 0);
    EXPECT_EQ(document->notesTextStorageForBinderDocument(untitled), notes);
    EXPECT_EQ(entry->notesTextStorage, notes);
    EXPECT_EQ(document->binderDocumentForNotesTextStorage(notes.get()), untitled);
    const std::shared_ptr<platform::TextStorage> synopsis = document->synopsisTextStorageForBinderDocument(untitled);
    ASSERT_TRUE(synopsis);
    EXPECT_EQ(document->synopsisTextStorageForBinderDocument(untitled), synopsis);
    notes->replaceCharacters(platform::Range(0, 0), QStringLiteral("Check the weather."));
    synopsis->replaceCharacters(platform::Range(0, 0), QStringLiteral("Rain at dawn."));
    EXPECT_EQ(document->notesStringForBinderDocument(untitled), QStringLiteral("Check the weather."));
    EXPECT_EQ(document->synopsisStringForBinderDocument(untitled), QStringLiteral("Rain at dawn."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        untitled, PLMMainTextChange | PLMSynopsisChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    EXPECT_EQ(readBytes(synopsisPath), QByteArray("Rain at dawn."));
    ASSERT_TRUE(QFileInfo::exists(document->notesFilePathForBinderDocument(untitled)));
    EXPECT_EQ(document->searchIndexStrings().value(uuid).notes, QStringLiteral("Check the weather."));

    // Read again, the notes and synopsis come with their storages.
    ASSERT_TRUE(document->closeTextStoragesWithUniqueIDs({uuid}));
    const PLMTextStorages* reread = document->textStoragesForDocument(untitled);
    ASSERT_TRUE(reread && reread->notesTextStorage && reread->synopsisTextStorage);
    EXPECT_EQ(reread->notesTextStorage->string(), QStringLiteral("Check the weather."));
    EXPECT_EQ(reread->synopsisTextStorage->string(), QStringLiteral("Rain at dawn."));

    // A synopsis edited in a card of an item whose synopsis storage was never made is saved through it.
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    ASSERT_FALSE(document->textStoragesForDocument(chapter)->synopsisTextStorage);
    document->cacheEditsToSynopsis_ofBinderDocument(QStringLiteral("Where it begins."), chapter);
    ASSERT_TRUE(document->saveDocument(nullptr));
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    EXPECT_EQ(readBytes(document->synopsisFilePathForBinderDocument(chapter)), QByteArray("Where it begins."));
    EXPECT_EQ(document->synopsisStringForBinderDocument(chapter), QStringLiteral("Where it begins."));
}

TEST_F(TextStorageCache, UnusedEntriesCloseOnlyAboveTenAndWhenShownNowhere)
{
    const PLMBinderDocumentList texts = addTexts(11);
    for (int i = 0; i < 10; ++i)
        document->textStoragesForDocument(texts[i]);
    for (int i = 0; i < 10; ++i)
        age(texts[i], 259201);
    document->closeUnusedTextStorages();
    EXPECT_EQ(PLMItemTextStoragesPort::of(*document).openTextStorages().size(), 10);

    document->textStoragesForDocument(texts[10]);
    age(texts[10], 259201);
    // One shown in a view and one joined into a combined text stay; one used within three days stays.
    const auto shown = document->mainTextStorageForBinderDocument(texts[0]);
    shown->addLayoutManager(std::make_shared<platform::LayoutManager>());
    age(texts[0], 259201);
    const auto joined = document->mainTextStorageForBinderDocument(texts[1]);
    joined->addToAggregateTextStorage();
    age(texts[1], 259201);
    age(texts[2], 259000);
    // Looked up while open, a text that closes then leads back to no item.
    const std::shared_ptr<JXTextStorage> closing = document->mainTextStorageForBinderDocument(texts[5]);
    age(texts[5], 259201);
    EXPECT_EQ(document->binderDocumentForMainTextStorage(closing.get()), texts[5]);
    EXPECT_EQ(document->binderDocumentForMainTextStorage(shown.get()), texts[0]);
    document->closeUnusedTextStorages();
    EXPECT_EQ(PLMItemTextStoragesPort::of(*document).openTextStorages().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(texts[i]));
    EXPECT_EQ(document->binderDocumentForMainTextStorage(closing.get()), nullptr);
    EXPECT_EQ(document->binderDocumentForMainTextStorage(shown.get()), texts[0]);
    EXPECT_EQ(document->binderDocumentForMainTextStorage(joined.get()), texts[1]);
}

TEST_F(TextStorageCache, TemporaryAccessReleasesWhatItLoaded)
{
    const PLMBinderDocumentPointer a = item(project->scene);
    const PLMBinderDocumentPointer b = item(project->notes);
    document->beginTemporaryTextStoragesAccess();
    document->textStoragesForDocument(a);
    document->beginTemporaryTextStoragesAccess();
    document->textStoragesForDocument(b);
    document->endTemporaryTextStoragesAccess();
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(b));
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(a));
    // An unsaved one outlives the outer access too.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(a, PLMMainTextChange, false);
    document->endTemporaryTextStoragesAccess();
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(a));
    // The stack is gone: one more end changes nothing.
    document->endTemporaryTextStoragesAccess();
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(a));
}

// Work done with each item in turn lets go of its texts at once, as the end of the accesses would: texts open
// before any access began and texts with unsaved changes stay, a text read again meanwhile goes again, and
// outside an access nothing goes.
TEST_F(TextStorageCache, TemporaryAccessLetsGoOfAnItemsTextsAtOnceAsItsEndWould)
{
    const PLMBinderDocumentPointer openBefore = item(project->scene);
    const PLMBinderDocumentPointer read = item(project->notes);
    const PLMBinderDocumentPointer unsaved = item(project->untitled);
    PLMItemTextStoragesPort& texts = PLMItemTextStoragesPort::of(*document);
    document->textStoragesForDocument(openBefore);
    document->beginTemporaryTextStoragesAccess();
    texts.loadTextStoragesOfBinderDocuments({openBefore, read, unsaved});
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(unsaved, PLMMainTextChange, false);
    for (const PLMBinderDocumentPointer& each : {openBefore, read, unsaved})
        texts.letGoOfTemporaryTextStoragesOfBinderDocument(each);
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(openBefore));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(read));
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(unsaved));
    // Read again inside an inner access, and let go of inside one more that has seen no change.
    document->beginTemporaryTextStoragesAccess();
    const std::shared_ptr<JXTextStorage> again = document->mainTextStorageForBinderDocument(read);
    ASSERT_TRUE(again);
    document->beginTemporaryTextStoragesAccess();
    texts.letGoOfTemporaryTextStoragesOfBinderDocument(read);
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(read));
    EXPECT_EQ(document->binderDocumentForMainTextStorage(again.get()), nullptr);
    document->endTemporaryTextStoragesAccess();
    document->endTemporaryTextStoragesAccess();
    document->endTemporaryTextStoragesAccess();
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(openBefore));
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(unsaved));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(read));
    texts.letGoOfTemporaryTextStoragesOfBinderDocument(openBefore);
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(openBefore)) << "outside an access";
}

// Texts read together while a temporary access is open (a compile's) take no digests of their main text and
// notes: one edited meanwhile stays open and is written at the next save, one with unsaved changes already
// takes its digests and is not written again, and one let go takes them when it is next opened.
TEST_F(TextStorageCache, TextsReadTogetherForATemporaryAccessTakeTextDigestsOnlyWhenTheyMayBeSaved)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer untitled = item(project->untitled);
    const PLMBinderDocumentPointer research = item(project->notes);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(untitled, PLMSynopsisChange, false);
    ASSERT_FALSE(document->areTextStoragesLoadedForBinderDocument(untitled));
    const QString untitledPath = document->filePathForBinderDocument(untitled);
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-3);
    JXFileManagerAdditions::setModificationDate_forPath(longAgo, untitledPath);
    const QByteArray untitledBytes = readBytes(untitledPath);

    document->beginTemporaryTextStoragesAccess();
    PLMItemTextStoragesPort::of(*document).loadTextStoragesOfBinderDocuments({scene, untitled, research});
    const PLMItemFileDigests read = PLMItemTextStore::of(*document).documentSHA1Values().value(scene->uniqueID());
    EXPECT_FALSE(read.textSHA1.has_value());
    EXPECT_FALSE(read.notesSHA1.has_value());
    EXPECT_TRUE(read.commentsSHA1.has_value());
    EXPECT_EQ(read.synopsisSHA1, DataSHA1::sha1DigestString("The storm."));
    EXPECT_EQ(PLMItemTextStore::of(*document).documentSHA1Values().value(untitled->uniqueID()).textSHA1,
        PLMItemTextFiles::digestOfText(
            *document->mainTextStorageForBinderDocument(untitled), project->builder.path, false));
    EXPECT_FALSE(PLMItemTextStore::of(*document).documentSHA1Values().value(research->uniqueID()).textSHA1.has_value());
    const auto sceneText = document->mainTextStorageForBinderDocument(scene);
    sceneText->replaceCharacters(platform::Range(0, 0), QStringLiteral("Edited. "));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    document->endTemporaryTextStoragesAccess();
    ASSERT_TRUE(document->areTextStoragesLoadedForBinderDocument(scene));
    ASSERT_TRUE(document->areTextStoragesLoadedForBinderDocument(untitled));
    ASSERT_FALSE(document->areTextStoragesLoadedForBinderDocument(research));

    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_TRUE(readBytes(document->filePathForBinderDocument(scene)).contains("Edited. It was a dark"));
    EXPECT_EQ(PLMItemTextStore::of(*document).documentSHA1Values().value(scene->uniqueID()).textSHA1,
        PLMItemTextFiles::digestOfText(*sceneText, project->builder.path, false));
    EXPECT_EQ(readBytes(untitledPath), untitledBytes);
    EXPECT_EQ(
        JXFileManagerAdditions::modificationDateForPath(untitledPath).toSecsSinceEpoch(), longAgo.toSecsSinceEpoch());
    const PLMTextStorages* reopened = document->textStoragesForDocument(research);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(PLMItemTextStore::of(*document).documentSHA1Values().value(research->uniqueID()).textSHA1,
        PLMItemTextFiles::digestOfText(*reopened->mainTextStorage, project->builder.path, false));
}

// Texts taken in one by one in the list's order while the others are read: at each item's call its texts and
// those of every item before it are open (what was open before stays the same storage, a duplicate is called
// once per place in the list), the work done at a call may open a later item's texts itself, and what the
// calls throw reaches the caller once the reading has ended, with the texts read so far still taken in.
TEST_F(TextStorageCache, TextsTakenInOrderAreOpenAtEachItemsCallAndTheCallsFailureComesBackAfter)
{
    PLMBinderDocumentList items = addTexts(40);
    const PLMBinderDocumentPointer openBefore = item(project->scene);
    const PLMBinderDocumentPointer research = item(project->notes);
    items.insert(5, openBefore);
    items.insert(9, items.at(2));
    items.append(research);
    PLMItemTextStoragesPort& texts = PLMItemTextStoragesPort::of(*document);
    const std::shared_ptr<JXTextStorage> before = document->mainTextStorageForBinderDocument(openBefore);
    document->beginTemporaryTextStoragesAccess();
    std::vector<qsizetype> called;
    texts.loadTextStoragesOfBinderDocumentsInOrder(items, [&](qsizetype index) {
        called.push_back(index);
        for (qsizetype earlier = 0; earlier <= index; ++earlier)
            ASSERT_TRUE(document->areTextStoragesLoadedForBinderDocument(items.at(earlier))) << index << " " << earlier;
        // Work on one item opening the last item's texts, which the readers have or have not read yet.
        if (index == 20)
            ASSERT_TRUE(document->mainTextStorageForBinderDocument(research));
    });
    std::vector<qsizetype> everyIndex(std::size_t(items.size()));
    std::iota(everyIndex.begin(), everyIndex.end(), 0);
    EXPECT_EQ(called, everyIndex);
    EXPECT_EQ(document->mainTextStorageForBinderDocument(openBefore), before);
    EXPECT_TRUE(
        document->mainTextStorageForBinderDocument(research)->string().contains(QStringLiteral("Research notes.")))
        << document->mainTextStorageForBinderDocument(research)->string().toStdString();
    document->endTemporaryTextStoragesAccess();
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(openBefore));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(items.at(0)));

    document->beginTemporaryTextStoragesAccess();
    qsizetype calls = 0;
    EXPECT_THROW(texts.loadTextStoragesOfBinderDocumentsInOrder(items,
                     [&](qsizetype index) {
                         ++calls;
                         if (index == 3)
                             throw std::runtime_error("stopped");
                     }),
        std::runtime_error);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(items.at(3)));
    document->endTemporaryTextStoragesAccess();
}

TEST_F(TextStorageCache, TemporaryAccessKeepsWhatWasOpenWhenItBeganEvenIfClosedAndReopenedMeanwhile)
{
    const PLMBinderDocumentPointer a = item(project->scene);
    const PLMBinderDocumentPointer b = item(project->notes);
    document->textStoragesForDocument(a);
    document->beginTemporaryTextStoragesAccess();
    // Nothing opened inside an inner access: its end closes nothing, not even what the outer one opened.
    document->textStoragesForDocument(b);
    document->beginTemporaryTextStoragesAccess();
    document->textStoragesForDocument(a);
    document->endTemporaryTextStoragesAccess();
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(b));
    // Open when the outer access began: closed and opened again inside it, it is still kept at its end.
    EXPECT_TRUE(document->closeTextStoragesWithUniqueIDs({a->uniqueID()}));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(a));
    document->textStoragesForDocument(a);
    document->endTemporaryTextStoragesAccess();
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(a));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(b));
}

TEST_F(TextStorageCache, ClosingAnUnsavedTextSavesItFirstAndKeepsItWhenThatFails)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const auto text = document->mainTextStorageForBinderDocument(scene);
    platform::UndoManager* undo = document->undoManagerForBinderDocument(scene);
    text->replaceCharacters(platform::Range(0, 0), QStringLiteral("Edited. "));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);

    // The item folder cannot be written: the save fails, so the edit stays open with its undo.
    const QString itemFolder = project->builder.itemFolder(project->scene);
    {
        ReadOnlyGuard guard(itemFolder);
        REQUIRE_READ_ONLY(guard);
        EXPECT_FALSE(document->closeTextStoragesWithUniqueIDs({scene->uniqueID()}));
        EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(scene));
        EXPECT_EQ(document->mainTextStorageForBinderDocument(scene), text);
        EXPECT_EQ(document->undoManagerForBinderDocument(scene), undo);
        EXPECT_TRUE(document->binderDocumentIsUnsaved(scene));
    }

    // Closing everything follows the same rule: the unsaved text stays, the others close.
    const PLMBinderDocumentPointer notes = item(project->notes);
    document->textStoragesForDocument(notes);
    {
        ReadOnlyGuard guard(itemFolder);
        EXPECT_FALSE(document->closeAllBinderDocuments());
        EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(notes));
        EXPECT_EQ(document->mainTextStorageForBinderDocument(scene), text);
    }

    // Writable again: saved, then closed.
    EXPECT_TRUE(document->closeTextStoragesWithUniqueIDs({scene->uniqueID()}));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(scene));
    EXPECT_FALSE(document->hasChanges());
    EXPECT_EQ(document->mainTextStorageForBinderDocument(scene)->string(),
        QStringLiteral("Edited. It was a dark and stormy night."));
}

TEST_F(TextStorageCache, AnotherProjectsItemFolderIsReadAndCompared)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const QString own = project->builder.itemFolder(project->scene);
    const QString external = pathFor(QStringLiteral("Other.plum/Files/Data/X"));
    ASSERT_TRUE(QDir().mkpath(external));

    // Both without a text file: the same, and no dates.
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    QDateTime existing = QDateTime::currentDateTime();
    QDateTime foreign = QDateTime::currentDateTime();
    EXPECT_TRUE(
        document
            ->mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
                chapter, external, &existing, &foreign));
    EXPECT_FALSE(existing.isValid());
    EXPECT_FALSE(foreign.isValid());

    // Only this project has one; then the same bytes; then the same text but comments only on one side.
    EXPECT_FALSE(
        document
            ->mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
                scene, external, &existing, &foreign));
    EXPECT_TRUE(existing.isValid());
    for (const char* name : {"content.rtf", "notes.rtf", "synopsis.txt"})
        QFile::copy(QDir(own).filePath(QString::fromLatin1(name)), QDir(external).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(
        document
            ->mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
                scene, external, &existing, &foreign));
    EXPECT_TRUE(foreign.isValid());
    EXPECT_TRUE(
        document
            ->notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
                scene, external, nullptr, nullptr));
    writeBytes(QDir(external).filePath(QStringLiteral("content.comments")), "<Comments/>");
    EXPECT_FALSE(
        document
            ->mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
                scene, external, nullptr, nullptr));
    writeBytes(QDir(external).filePath(QStringLiteral("synopsis.txt")), "Another storm.");
    EXPECT_FALSE(
        document
            ->synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
                scene, external, nullptr, nullptr));

    // Reading them as texts of this project.
    const auto text = PLMItemTextStoragesPort::
        mainTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
            external, pathFor(QStringLiteral("Other.plum")), {}, &document->stylesManager());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("It was a dark and stormy night."));
    EXPECT_EQ(PLMItemTextStoragesPort::
                  notesTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
                      external, QString(), {}, nullptr)
                      ->string(),
        QStringLiteral("Rewrite the opening."));
    EXPECT_EQ(PLMItemTextStoragesPort::synopsisAttributedStringForDocumentContainerAtPath(external)->string(),
        QStringLiteral("Another storm."));
    EXPECT_FALSE(PLMItemTextStoragesPort::synopsisAttributedStringForDocumentContainerAtPath(
        pathFor(QStringLiteral("nowhere"))));
}

TEST_F(TextStorageCache, ItemTextsKeepTheirStylesAndCommentsAndAnUnreadableFileIsKeptAside)
{
    // A text written with a style of the project and a linked comment, as a save writes it (the comments
    // file through the codec the document installs).
    const PLMMainDocument installsTheCodec;
    documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Styled.plum")));
    const PLMBinderDocumentPointer styled
        = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Styled"));
    const PLMBinderDocumentPointer broken
        = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Broken"));
    builder.write();
    const JXStyleList styles = JXStylesManager::defaultStyles();
    documenttest::writeBytes(
        QDir(builder.path).filePath(QStringLiteral("Files/styles.xml")), JXStylesManager::XMLDataFromStyles(styles));
    const QString styleID = styles.first()->uuid();
    JXTextStorage text(QStringLiteral("Heading and a remark."));
    text.addAttribute(JXParagraphStyleIDAttributeName, styleID, platform::Range(0, text.length()));
    text.addComment_atRange(platform::AttributedString(QStringLiteral("Check this.")), platform::Range(14, 6));
    builder.writeText(QDir(builder.itemFolder(styled)), QStringLiteral("content"), text, false);
    ASSERT_TRUE(QFileInfo::exists(QDir(builder.itemFolder(styled)).filePath(QStringLiteral("content.styles"))));
    ASSERT_TRUE(QFileInfo::exists(QDir(builder.itemFolder(styled)).filePath(QStringLiteral("content.comments"))));
    writeBytes(QDir(builder.itemFolder(broken)).filePath(QStringLiteral("content.rtf")), "Plain words, no RTF.");

    auto styledDocument = open(builder.path);
    ASSERT_TRUE(styledDocument);
    styledDocument->makeWindowControllers();
    const auto loaded = styledDocument->mainTextStorageForBinderDocument(
        styledDocument->binderDocumentForUniqueID(styled->uniqueID()));
    EXPECT_EQ(loaded->string(), QStringLiteral("Heading and a remark."));
    EXPECT_EQ(loaded->attribute(JXParagraphStyleIDAttributeName, 0).toString(), styleID);
    ASSERT_EQ(loaded->comments().size(), 1);
    EXPECT_EQ(styledDocument->allCommentsStringForBinderDocument(
                  styledDocument->binderDocumentForUniqueID(styled->uniqueID())),
        QStringLiteral("Check this."));
    EXPECT_EQ(loaded->comments().first()->text().string(), QStringLiteral("Check this."));
    EXPECT_EQ(loaded->rangeOfComment(loaded->comments().first()), platform::Range(14, 6));

    const auto plain = styledDocument->mainTextStorageForBinderDocument(
        styledDocument->binderDocumentForUniqueID(broken->uniqueID()));
    EXPECT_EQ(plain->string(), QStringLiteral("Plain words, no RTF."));
    EXPECT_EQ(readBytes(QDir(builder.itemFolder(broken)).filePath(QStringLiteral("content.rtf.damaged"))),
        QByteArray("Plain words, no RTF."));
}

TEST_F(TextStorageCache, TextsReadAheadWithCommentsAnnounceNothingOffTheMainThread)
{
    // Texts with coloured, collapsed comments (the comments reader sets each of these), read ahead on the
    // loader threads while an observer of every notification listens.
    const PLMMainDocument installsTheCodec;
    documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Commented.plum")));
    PLMBinderDocumentList written;
    for (int i = 0; i < 8; ++i) {
        const PLMBinderDocumentPointer scene
            = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Scene %1").arg(i));
        written.append(scene);
    }
    builder.write();
    for (const PLMBinderDocumentPointer& scene : std::as_const(written)) {
        JXTextStorage text(QStringLiteral("A line with a remark."));
        const JXCommentRef comment = text.addComment_atRange(
            platform::AttributedString(QStringLiteral("Look again.")), platform::Range(14, 6));
        comment->setColor(QColor(Qt::green));
        comment->setCollapsed(true);
        builder.writeText(QDir(builder.itemFolder(scene)), QStringLiteral("content"), text, false);
    }
    auto commented = open(builder.path);
    ASSERT_TRUE(commented);
    commented->makeWindowControllers();
    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& scene : std::as_const(written)) {
        items.append(commented->binderDocumentForUniqueID(scene->uniqueID()));
        ASSERT_FALSE(commented->areTextStoragesLoadedForBinderDocument(items.constLast()));
    }

    QThread* const mainThread = QCoreApplication::instance()->thread();
    std::atomic<int> offMain {0};
    std::atomic<int> onMain {0};
    const platform::ObserverToken everything = platform::observe(QString(), nullptr,
        [&](const platform::Notification&) { ++(QThread::currentThread() == mainThread ? onMain : offMain); });
    PLMItemTextStoragesPort::of(*commented).loadTextStoragesOfBinderDocuments(items);
    EXPECT_EQ(offMain.load(), 0);
    for (const PLMBinderDocumentPointer& scene : std::as_const(items)) {
        ASSERT_TRUE(commented->areTextStoragesLoadedForBinderDocument(scene));
        const auto loaded = commented->mainTextStorageForBinderDocument(scene);
        ASSERT_EQ(loaded->comments().size(), 1);
        const JXCommentRef comment = loaded->comments().first();
        EXPECT_EQ(comment->text().string(), QStringLiteral("Look again."));
        EXPECT_EQ(comment->color(), QColor(Qt::green));
        EXPECT_TRUE(comment->isCollapsed());
        EXPECT_EQ(loaded->rangeOfComment(comment), platform::Range(14, 6));
    }
    // The loaded texts announce their edits on the main thread as before.
    const int before = onMain.load();
    commented->mainTextStorageForBinderDocument(items.first())
        ->replaceCharacters(platform::Range(0, 0), QStringLiteral("New. "));
    EXPECT_GT(onMain.load(), before);
    EXPECT_EQ(offMain.load(), 0);
}
