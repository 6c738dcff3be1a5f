/*
 * Drives the merge engine with a desktop binder and a mobile copy of it, and checks the binder it
 * leaves and the files in the mobile data folder. SetUp builds both sides, a test changes one or
 * both and writes their content files, merge() hands the two infos to the engine and returns its
 * answer, and mergedBinder() reads the result back out of the engine. Items are paired across the
 * sides by UUID, so tests fetch a counterpart through mapOf and not by pointer. The tests on file
 * dates, text precedence and insertion call a single step of the engine without a merge.
 */
#include "MobileFolderBuilder.h"

#include "support/TemporaryFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A fixed UTC instant on a whole second. Other dates in these tests are offsets from it in
// seconds, so the outcome depends neither on the clock nor on the local time zone.
const QDateTime BaseDate = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

// The table points at the binder's own items, not at copies: a date or UUID set through it changes
// the binder itself, which is how the tests edit the mobile side. It is a snapshot, so an item
// added or given another UUID later is not found under its new state.
PLMMobileSyncingController::UUIDTable mapOf(const PLMBinderDocumentList& binder)
{
    PLMMobileSyncingController::UUIDTable map;
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder))
        map.insert(item->uniqueID(), item);
    return map;
}

// Gives an item that can stand in a target binder as the counterpart of a source item.
// InsertionTable relies on the copy keeping its UUID, since that is what the engine pairs items
// by; the children are dropped so that the target holds just what the case lists.
PLMBinderDocumentPointer copyWithoutChildrenForTest(const PLMBinderDocument& item)
{
    PLMBinderDocumentPointer copy = item.copyItem();
    copy->setBinderChildren({});
    return copy;
}

// Looks at the given level only and keeps its order, so comparing the result checks which siblings
// are there and also their sequence.
QStringList titlesOf(const PLMBinderDocumentList& items)
{
    QStringList titles;
    for (const PLMBinderDocumentPointer& item : items)
        titles.append(item->title());
    return titles;
}

// All items of the binder whose title ends with the text.
PLMBinderDocumentList itemsTitled(const PLMBinderDocumentList& binder, const QString& suffix)
{
    // The search runs over the flattened binder, because conflict items lie two folders deep and
    // would be missed at the top level.
    PLMBinderDocumentList found;
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder))
        if (item->title().endsWith(suffix))
            found.append(item);
    return found;
}

// A project package whose desktop binder holds Draft > "Chapter", "Scene", with both sides' files, and an
// engine set up for it; the mobile binder starts as a copy of the desktop one.
class MobileSyncMergeTest : public TemporaryFolderTest {
protected:
    // ItemsChangedOnBothSides calls this again for each case, so the builder and both binders must
    // be made afresh here. The engine is not replaced: it gets the project path here and new infos
    // with each merge().
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        builder.emplace(pathFor("Novel.plum"));
        desktop = MobileFolderBuilder::roots();
        chapter = MobileFolderBuilder::text(QStringLiteral("Chapter"));
        scene = MobileFolderBuilder::text(QStringLiteral("Scene"));
        desktop.first()->addChild(chapter);
        desktop.first()->addChild(scene);
        // Dated before the copy is taken, as the mobile items are expected to start with the same
        // dates. Cases that redate only the desktop Chapter count on the mobile one still standing
        // at BaseDate.
        for (const PLMBinderDocumentPointer& item :
            PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(desktop))
            item->setModifiedDate(BaseDate);
        mobile = MobileFolderBuilder::copyOfBinder(desktop);
        engine.setProjectPath(builder->package());
    }

    // Sets the date of the file only; a test that needs the item itself to be older or newer sets
    // that separately. The path is built from the UUID, so the desktop item and its mobile
    // counterpart lead to the same folder name on whichever side is chosen.
    void writeText(bool mobileSide, const PLMBinderDocumentPointer& item, const QByteArray& body,
        const QDateTime& date = BaseDate, const QString& name = QStringLiteral("content.rtf"))
    {
        const QString relative = item->uniqueID() + u'/' + name;
        const QString path = mobileSide ? builder->writeData(relative, MobileFolderBuilder::rtf(body))
                                        : builder->writeDesktopData(relative, MobileFolderBuilder::rtf(body));
        // Writing stamps the file with the current time, which lies far from BaseDate, and the
        // engine compares file dates. The date therefore has to be set after the write.
        JXFileManagerAdditions::setModificationDate_forPath(date, path);
    }
    QString mobileFile(const QString& uuid, const QString& name = QStringLiteral("content.rtf")) const
    {
        return QDir(builder->dataFolder()).filePath(uuid + u'/' + name);
    }

    // The desktop always carries SYNC-2, so the default SYNC-1 makes the sides differ and lets the
    // merge go ahead. The answers seen in these tests are 3 for a completed merge, 2 when there is
    // nothing to merge and 1 for a failure. Both infos are built anew on each call, so changes to
    // the binders must be made before it.
    int merge(const QString& mobileSyncUUID = QStringLiteral("SYNC-1"))
    {
        QVariantMap mobileInfo = MobileFolderBuilder::info(mobile);
        mobileInfo.insert(PLMMobileSyncUUIDKey, mobileSyncUUID);
        engine.setMobileProjectInfo(mobileInfo);
        engine.setDesktopProjectInfo(
            {{PLMMobileBinderKey, QVariant::fromValue(desktop)}, {PLMMobileSyncUUIDKey, QStringLiteral("SYNC-2")}});
        return engine.resolveDesktopAndMobileConflictsWithCancel();
    }
    // The engine leaves the result in its mobile info whichever binder led, so this also holds
    // when the desktop binder was the base. Without a merge it is simply the binder that merge()
    // put in.
    PLMBinderDocumentList mergedBinder() const
    {
        return engine.mobileProjectInfo().value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    }

    // Optional because the package path is known only once the base class has set up the temporary
    // folder; emplace also lets a second SetUp replace the builder.
    std::optional<MobileFolderBuilder> builder;
    PLMBinderDocumentList desktop;
    PLMBinderDocumentList mobile;
    PLMBinderDocumentPointer chapter;
    PLMBinderDocumentPointer scene;
    PLMMobileSyncingController engine;
};

TEST_F(MobileSyncMergeTest, AnswersWithoutMergingWhenThereIsNothingToMerge)
{
    writeText(true, chapter, "Mobile words");
    // Equal sync UUIDs end the run even though a Chapter file lies in the mobile folder: the UUIDs
    // decide here, not the files.
    EXPECT_EQ(merge(QStringLiteral("SYNC-2")), 2) << "the mobile edition saw this desktop state";
    EXPECT_EQ(mergedBinder(), mobile);
    EXPECT_EQ(engine.mobileProjectInfo().value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("SYNC-2"));

    // The mobile info is still the one from the call before, so both sides carry SYNC-2. The
    // answer is nevertheless 1 and not 2: a missing desktop binder outweighs equal UUIDs.
    engine.setDesktopProjectInfo({{PLMMobileSyncUUIDKey, QStringLiteral("SYNC-2")}});
    EXPECT_EQ(engine.resolveDesktopAndMobileConflictsWithCancel(), 1) << "a desktop info without binder fails";

    // merge() puts back a complete desktop info and unequal UUIDs, so the answer 2 can come only
    // from the removed folder.
    QDir(builder->mobileFolder()).removeRecursively();
    EXPECT_EQ(merge(), 2) << "no mobile folder";
}

struct ContentCase {
    const char* name;
    QByteArray mobileText;
    QByteArray desktopText;
    int desktopNewer; // seconds the desktop item is later than the mobile one
    bool expectConflict;
    QByteArray expectedItemText; // the item's text in the mobile folder afterwards; empty when the folder is gone
    // Looked for in the conflict item's own content.rtf in the mobile folder, and only when a
    // conflict is expected.
    QByteArray expectedConflictText;
};

// Both sides changed Chapter; the mobile binder leads (nothing new on the desktop, no cache).
TEST_F(MobileSyncMergeTest, ItemsChangedOnBothSides)
{
    // Containment outweighs the dates. In the first case the desktop is 60 s newer, yet the mobile
    // text stays because it holds "The man walked"; in the second the mobile item is 60 s newer,
    // yet the longer desktop text wins. Dates decide only between divergent texts: the newer one
    // stays with the item and the older one goes to the conflict item. In the last case "A woman"
    // has the letters of "man" but not the whole text "A man", so it is a conflict.
    const std::vector<ContentCase> cases {
        {"the mobile text holds the desktop text: taken as it is", "The man walked home.", "The man walked", 60, false,
            "The man walked home.", {}},
        {"the desktop text holds the mobile text: the desktop files go into the mobile folder", "The man",
            "The man walked home.", -60, false, "The man walked home.", {}},
        {"divergent, the desktop newer: the mobile version becomes the conflict item", "A man sat.", "A woman stood.",
            60, true, {}, "A man sat."},
        {"divergent, the mobile newer: a copy keeps the desktop version", "A man sat.", "A woman stood.", -60, true,
            "A man sat.", "A woman stood."},
        {"near match is no containment", "A woman", "A man", 60, true, {}, "A woman"},
    };
    for (const ContentCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears what the previous case left on both sides before new items are built; a leftover
        // folder could otherwise be taken for an item's files.
        QDir(builder->dataFolder()).removeRecursively();
        QDir(builder->desktopDataFolder()).removeRecursively();
        SetUp();
        const PLMBinderDocumentPointer mobileChapter = mapOf(mobile).value(chapter->uniqueID());
        // The item and its file get the same date, so whichever of the two the engine looks at,
        // the same side is newer.
        chapter->setModifiedDate(BaseDate.addSecs(testCase.desktopNewer));
        writeText(false, chapter, testCase.desktopText, BaseDate.addSecs(testCase.desktopNewer));
        writeText(true, mobileChapter, testCase.mobileText, BaseDate);
        ASSERT_EQ(merge(), 3);

        const PLMBinderDocumentList conflicts = itemsTitled(mergedBinder(), QStringLiteral("(Conflicted Copy)"));
        if (testCase.expectedItemText.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(mobileFile(chapter->uniqueID())));
        else
            EXPECT_TRUE(MobileFolderBuilder::read(mobileFile(chapter->uniqueID())).contains(testCase.expectedItemText));
        if (!testCase.expectConflict) {
            EXPECT_TRUE(conflicts.isEmpty());
            continue;
        }
        // Has to stop the test on failure, because first() on an empty list is not allowed.
        ASSERT_EQ(conflicts.size(), 1);
        const PLMBinderDocumentPointer conflict = conflicts.first();
        EXPECT_EQ(conflict->title(), QStringLiteral("Chapter (Conflicted Copy)"));
        EXPECT_TRUE(
            MobileFolderBuilder::read(mobileFile(conflict->uniqueID())).contains(testCase.expectedConflictText));
        // Linked both ways, and filed in the dated subfolder of "Conflicts".
        const PLMBinderDocumentPointer owner = mapOf(mergedBinder()).value(chapter->uniqueID());
        ASSERT_TRUE(owner);
        ASSERT_EQ(owner->bookmarks().size(), 1);
        EXPECT_EQ(owner->bookmarks().first().toMap().value(QStringLiteral("DocumentUUID")), conflict->uniqueID());
        ASSERT_EQ(conflict->bookmarks().size(), 1);
        EXPECT_EQ(conflict->bookmarks().first().toMap().value(QStringLiteral("DocumentUUID")), owner->uniqueID());
        ASSERT_TRUE(conflict->binderParent() && conflict->binderParent()->binderParent());
        EXPECT_EQ(conflict->binderParent()->binderParent()->title(), QStringLiteral("Conflicts"));
        EXPECT_TRUE(engine.didAddFilesToConflictsFolder());
    }
}

TEST_F(MobileSyncMergeTest, DesktopVersionThatCannotBeCopiedStaysTheItems)
{
    const PLMBinderDocumentPointer mobileChapter = mapOf(mobile).value(chapter->uniqueID());
    // The desktop version is older, so it would be kept only as a copy; its notes cannot be copied.
    writeText(false, chapter, "A woman stood.", BaseDate.addSecs(-60));
    chapter->setModifiedDate(BaseDate.addSecs(-60));
    // A folder named notes.rtf stands where a file is expected, which makes copying the desktop
    // version fail. With a normal file the outcome would be that of the divergent case with a
    // newer mobile side: the item keeps "A man sat." and a copy holds "A woman stood.". Here the
    // roles are swapped, so that neither text is lost.
    QDir(builder->desktopDataFolder()).mkpath(chapter->uniqueID() + QStringLiteral("/notes.rtf"));
    writeText(true, mobileChapter, "A man sat.", BaseDate);
    ASSERT_EQ(merge(), 3);

    EXPECT_FALSE(QFileInfo::exists(mobileFile(chapter->uniqueID())))
        << "the item keeps its desktop files, which the mobile folder no longer overrides";
    const PLMBinderDocumentList conflicts = itemsTitled(mergedBinder(), QStringLiteral("(Conflicted Copy)"));
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_TRUE(MobileFolderBuilder::read(mobileFile(conflicts.first()->uniqueID())).contains("A man sat."));
    EXPECT_EQ(QDir(builder->dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3)
        << "no half-copied folder is left: the conflict item's and the conflicts folder and subfolder";
}

// The comparison gives 1 when the desktop version is later, -1 when the mobile one is and 0 for a
// tie. In the first case the desktop file is 2 s past its item, so the file date counts and 2
// beats the mobile 1. In the second the file is 3 s past, the item date 0 is used instead, and 0
// loses to 1.
TEST_F(MobileSyncMergeTest, FileDatesCountOnlyUpToTwoSecondsBeyondTheItemDate)
{
    struct DateCase {
        const char* name;
        qint64 desktopFileOffset; // of the desktop file against the desktop item's date
        qint64 mobileItemOffset; // of the mobile item (and its file) against BaseDate
        int expected;
    };
    const std::vector<DateCase> cases {
        {"a desktop file 2 s later counts", 2, 1, 1},
        {"a desktop file 3 s later does not: the item date is used", 3, 1, -1},
        {"equal file dates fall back to the item dates", 0, 0, 0},
        {"the mobile file is later", 0, 30, -1},
    };
    for (const DateCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The same pair of items serves all cases, unlike in ItemsChangedOnBothSides. Each round
        // therefore sets both item dates and both file dates again, and nothing carries over from
        // the round before.
        const PLMBinderDocumentPointer mobileChapter = mapOf(mobile).value(chapter->uniqueID());
        chapter->setModifiedDate(BaseDate);
        mobileChapter->setModifiedDate(BaseDate.addSecs(testCase.mobileItemOffset));
        writeText(false, chapter, "Desktop", BaseDate.addSecs(testCase.desktopFileOffset));
        writeText(true, mobileChapter, "Mobile", BaseDate.addSecs(testCase.mobileItemOffset));
        EXPECT_EQ(engine.compareModifiedDateOfDesktopDocument_againstMobileDocument(*chapter, *mobileChapter),
            testCase.expected);
    }
}

TEST_F(MobileSyncMergeTest, RichTextPrecedenceTable)
{
    struct PrecedenceCase {
        const char* name;
        QByteArray first;
        QByteArray second;
        // 1 and 2 name the path whose text holds the other, 3 means equal texts and 0 that neither
        // can take precedence, which includes a file that cannot be read.
        int expected;
    };
    const std::vector<PrecedenceCase> cases {
        {"the same file", "Same words", "Same words", 3},
        {"the first holds the second, case aside", "The MAN walked home", "the man walked", 1},
        {"the second holds the first", "walked", "The man walked home", 2},
        {"divergent", "A woman", "A man", 0},
        {"a missing file cannot be read", QByteArray(), "Words", 0},
    };
    for (const PrecedenceCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A null array, not merely an empty one, marks the missing file: an empty text would still
        // be written as a valid RTF file. The path for the null case is never created.
        const QString first = testCase.first.isNull()
            ? pathFor(QStringLiteral("missing.rtf"))
            : writeFile(QStringLiteral("first.rtf"), MobileFolderBuilder::rtf(testCase.first));
        const QString second = writeFile(QStringLiteral("second.rtf"), MobileFolderBuilder::rtf(testCase.second));
        EXPECT_EQ(PLMMobileSyncingController::indexOfRichTextToTakePrecedenceFromFirstPath_secondPath(first, second),
            testCase.expected);
    }
}

// The insertion of an item one binder lacks into the other, beside the counterparts of its former siblings or
// into its parent's counterpart.
TEST_F(MobileSyncMergeTest, InsertionTable)
{
    struct InsertCase {
        const char* name;
        // "Z" is no source title. It puts a child into the target that the source does not know,
        // so that first and last place can be told apart when no sibling is known.
        QStringList known; // titles of the source items the target has (the draft root always)
        qsizetype index; // of the inserted item among the draft's source children
        QStringList expectedDraft;
    };
    // The item to insert is source child number index of A, B, C. With "C" known and index 1, B
    // finds no A to follow and goes before C. With only "Z" there, B (index 1) goes behind it,
    // while A (index 0) goes in front.
    const std::vector<InsertCase> cases {
        {"after the previous sibling", {"A", "C"}, 1, {"A", "B", "C"}},
        {"the previous sibling unknown: before the next one", {"C"}, 1, {"B", "C"}},
        {"no sibling known, not the first: the parent's last child", {"Z"}, 1, {"Z", "B"}},
        {"no sibling known, the first: the parent's first child", {"Z"}, 0, {"A", "Z"}},
    };
    for (const InsertCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PLMBinderDocumentList source = MobileFolderBuilder::roots();
        for (const char* title : {"A", "B", "C"})
            source.first()->addChild(MobileFolderBuilder::text(QString::fromLatin1(title)));
        PLMBinderDocumentList target = MobileFolderBuilder::roots();
        // Gives both draft roots one UUID, so that the engine finds the target's draft as the
        // counterpart of the inserted item's parent. Without it the item would have no parent to
        // go into.
        target.first()->setUniqueID(source.first()->uniqueID());
        for (const PLMBinderDocumentPointer& item : source.first()->binderChildren()) {
            if (testCase.known.contains(item->title()))
                target.first()->addChild(copyWithoutChildrenForTest(*item));
        }
        if (testCase.known.contains(QStringLiteral("Z")))
            target.first()->addChild(MobileFolderBuilder::text(QStringLiteral("Z")));
        // The table must describe the target as it is before the call. The engine adds the
        // inserted item to it, as the last check of the loop shows, so binder and table stay in
        // step.
        PLMMobileSyncingController::UUIDTable map = mapOf(target);
        const PLMBinderDocumentPointer item = source.first()->binderChildAtIndex(testCase.index);
        EXPECT_TRUE(
            engine.tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(item, source, target, map));
        EXPECT_EQ(titlesOf(target.first()->binderChildren()), testCase.expectedDraft);
        EXPECT_TRUE(map.contains(item->uniqueID()));
    }

    // A parent the target lacks: not inserted. A top-level item without known siblings: appended.
    PLMBinderDocumentList source;
    const PLMBinderDocumentPointer folder = MobileFolderBuilder::item(PLMBinderDocument::FolderType, "Folder");
    const PLMBinderDocumentPointer inside = MobileFolderBuilder::text(QStringLiteral("Inside"));
    folder->addChild(inside);
    source.append(MobileFolderBuilder::text(QStringLiteral("Before")));
    source.append(folder);
    PLMBinderDocumentList target;
    PLMMobileSyncingController::UUIDTable map;
    // The order of these two calls matters. Now the target and its table are empty, so the parent
    // of "Inside" cannot be found; after the next call "Folder" is in the table and this would no
    // longer test a missing parent.
    EXPECT_FALSE(
        engine.tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(inside, source, target, map));
    EXPECT_TRUE(
        engine.tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(folder, source, target, map));
    EXPECT_EQ(titlesOf(target), QStringList({"Folder"}));
    EXPECT_EQ(target.first()->childCount(), 0) << "the copy goes in without children";
}

// New desktop items go into the leading mobile binder; one whose parent it lacks becomes an orphan in the
// conflicts folder, under its parent's orphan copy.
TEST_F(MobileSyncMergeTest, NewDesktopItemsAreInsertedOrBecomeOrphans)
{
    const PLMBinderDocumentPointer stray = MobileFolderBuilder::item(PLMBinderDocument::FolderType, "Stray");
    stray->addChild(MobileFolderBuilder::text(QStringLiteral("Stray Child")));
    desktop.append(stray);
    // On the mobile edition the Draft and Chapter carry UUIDs the desktop does not know.
    mapOf(mobile).value(chapter->uniqueID())->setUniqueID(MobileFolderBuilder::newUUID());
    // With another UUID and another type, nothing ties the mobile Draft to the desktop one, so the
    // desktop Draft's children have no parent to go to. Scene keeps its UUID on both sides and is
    // thus still known; only Chapter with its new subtree is left over.
    mobile.first()->setUniqueID(MobileFolderBuilder::newUUID());
    mobile.first()->setType(PLMBinderDocument::FolderType);
    const PLMBinderDocumentPointer lost = MobileFolderBuilder::item(PLMBinderDocument::FolderType, "Lost");
    lost->addChild(MobileFolderBuilder::text(QStringLiteral("Lost Child")));
    chapter->addChild(lost);
    // Every mobile item has a folder, so the mobile binder is complete and leads on the tie of folders.
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(mobile))
        QDir(builder->dataFolder()).mkpath(item->uniqueID());
    // Stray, Lost and their children were made after SetUp, so they are given the common date
    // here.
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(desktop))
        item->setModifiedDate(BaseDate);
    ASSERT_EQ(merge(), 3);

    const PLMBinderDocumentList merged = mergedBinder();
    // The mobile binder led, yet its info now carries the desktop's UUID and no longer the SYNC-1
    // that merge() gave it.
    EXPECT_EQ(engine.mobileProjectInfo().value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("SYNC-2"));
    const PLMBinderDocumentPointer mergedStray = mapOf(merged).value(stray->uniqueID());
    ASSERT_TRUE(mergedStray);
    const qsizetype strayIndex = merged.indexOf(mergedStray);
    // Covers both an item that is not at the top level, for which indexOf gives -1, and one in
    // first place, where the access to the item before it would be out of range.
    ASSERT_GE(strayIndex, 1);
    EXPECT_EQ(merged.at(strayIndex - 1)->type(), PLMBinderDocument::TrashFolderType) << "after the trash";
    EXPECT_EQ(titlesOf(mergedStray->binderChildren()), QStringList({"Stray Child"}));
    // The desktop Draft's children have no parent counterpart: orphans, in their shape.
    const PLMBinderDocumentPointer orphanChapter = mapOf(merged).value(chapter->uniqueID());
    ASSERT_TRUE(orphanChapter && orphanChapter->binderParent() && orphanChapter->binderParent()->binderParent());
    EXPECT_EQ(orphanChapter->binderParent()->binderParent()->title(), QStringLiteral("Conflicts"));
    EXPECT_EQ(titlesOf(orphanChapter->binderChildren()), QStringList({"Lost"}));
    EXPECT_EQ(titlesOf(orphanChapter->binderChildren().first()->binderChildren()), QStringList({"Lost Child"}));
    // Chapter alone sits in the subfolder: Lost is not filed beside it a second time but stays
    // below it.
    EXPECT_EQ(titlesOf(orphanChapter->binderParent()->binderChildren()), QStringList({"Chapter"}));
    EXPECT_TRUE(engine.conflictResolutionDidMakeChanges());
}

TEST_F(MobileSyncMergeTest, IncompleteMobileBinderLetsTheDesktopLead)
{
    // A mobile-only item without a folder outside the trash: the desktop binder leads and takes it in.
    const PLMBinderDocumentPointer mobileOnly = MobileFolderBuilder::text(QStringLiteral("Mobile Only"));
    mobile.first()->addChild(mobileOnly);
    const PLMBinderDocumentPointer withFolder = MobileFolderBuilder::text(QStringLiteral("With Folder"));
    mobile.first()->addChild(withFolder);
    writeText(true, withFolder, "Written on the train");
    ASSERT_EQ(merge(), 3);

    const PLMBinderDocumentList merged = mergedBinder();
    EXPECT_EQ(engine.mobileProjectInfo().value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("SYNC-2"))
        << "the new info is the desktop's";
    // merge() gives the desktop info no device name, so this value can only have been carried over
    // from the mobile info.
    EXPECT_EQ(engine.mobileProjectInfo().value(PLMMobileDeviceNameKey).toString(), QStringLiteral("Pocket"));
    // On the mobile side With Folder directly follows Mobile Only. That item is left out, and With
    // Folder still lands behind Scene.
    EXPECT_EQ(titlesOf(merged.first()->binderChildren()), QStringList({"Chapter", "Scene", "With Folder"}))
        << "the new mobile item with a folder is inserted after its former sibling; the one without stays out";
    EXPECT_EQ(merged.first(), mapOf(merged).value(desktop.first()->uniqueID()));
    EXPECT_NE(merged.first(), desktop.first()) << "the open project's items are never changed";
    EXPECT_EQ(desktop.first()->childCount(), 2);
}

TEST_F(MobileSyncMergeTest, EmptyMobileItemsInTheTrashDisappear)
{
    const PLMBinderDocumentPointer trashed = MobileFolderBuilder::item(PLMBinderDocument::FolderType, "Empty");
    const PLMBinderDocumentPointer child = MobileFolderBuilder::text(QStringLiteral("Kept Child"));
    trashed->addChild(child);
    writeText(true, child, "Child words");
    // Index 2 is the trash, the third of the roots. The folder "Empty" gets no files on the mobile
    // side while its child does, so the folder drops out of the merged trash and the child moves
    // up into its place.
    mobile.at(2)->addChild(trashed);
    ASSERT_EQ(merge(), 3);
    EXPECT_EQ(titlesOf(mergedBinder().at(2)->binderChildren()), QStringList({"Kept Child"}));
}

} // namespace
