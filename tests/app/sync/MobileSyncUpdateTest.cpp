/*
 * Runs PLMMobileSyncingController on project packages in a temporary folder and checks what
 * happens to the files and binders in them. The fixture keeps a desktop and a mobile binder whose
 * common items share identifiers, and writes item files into the matching data folders. A test
 * arranges files and binder edits first, then calls update(), which hands both binders to the
 * engine and starts the merge, and then reads the folders and the engine's desktop project info.
 * Removing the mobile folder is a separate engine call after the merge. The last test leaves the
 * binders aside and covers duplicate settings files.
 */
#include "MobileFolderBuilder.h"

#include "support/TemporaryFolder.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Searches the whole tree, not just the roots, and gives null when nothing matches. Identifiers
// are the same across the desktop, mobile and merged binders, so this leads from an item in one to
// its counterpart in another.
PLMBinderDocumentPointer findItem(const PLMBinderDocumentList& binder, const QString& uuid)
{
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder))
        if (item->uniqueID() == uuid)
            return item;
    return nullptr;
}

// A package whose desktop binder holds Draft > "Chapter" (text, notes, synopsis on the desktop) and
// "Gone" (deleted on the mobile edition); the mobile binder holds Chapter and a new "Fresh".
class MobileSyncUpdateTest : public TemporaryFolderTest {
public:
    // FaultTable also calls this by hand for each case, so what it builds replaces the earlier
    // state; m_checksumsUUID is not reset here.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        builder.emplace(pathFor("Novel.plum"));
        desktop = MobileFolderBuilder::roots();
        chapter = MobileFolderBuilder::text(QStringLiteral("Chapter"));
        gone = MobileFolderBuilder::text(QStringLiteral("Gone"));
        desktop.first()->addChild(chapter);
        desktop.first()->addChild(gone);
        mobile = MobileFolderBuilder::copyOfBinder(desktop);
        // Chapter is child 0 and Gone child 1, so this drops Gone from the mobile copy while the
        // desktop binder still holds it.
        mobile.first()->removeChildAtIndex(1);
        fresh = MobileFolderBuilder::text(QStringLiteral("Fresh"));
        mobile.first()->addChild(fresh);
        desktopFile(chapter, "content.rtf", MobileFolderBuilder::rtf("Desktop text"));
        desktopFile(chapter, "notes.rtf", MobileFolderBuilder::rtf("Desktop notes"));
        desktopFile(chapter, "synopsis.txt", "Desktop synopsis");
        desktopFile(gone, "content.rtf", MobileFolderBuilder::rtf("Gone text"));
        engine.setProjectPath(builder->package());
    }

    // Gives the path of an item's desktop file, writing the file first when bytes are passed. The
    // default is a null array, so a call without bytes only builds the path; an empty but non-null
    // array would still write a file.
    QString desktopFile(const PLMBinderDocumentPointer& item, const char* name, const QByteArray& bytes = {}) const
    {
        const QString relative = item->uniqueID() + u'/' + QString::fromLatin1(name);
        if (!bytes.isNull())
            builder->writeDesktopData(relative, bytes);
        return QDir(builder->desktopDataFolder()).filePath(relative);
    }
    QString mobileFile(const PLMBinderDocumentPointer& item, const char* name, const QByteArray& bytes = {}) const
    {
        const QString relative = item->uniqueID() + u'/' + QString::fromLatin1(name);
        if (!bytes.isNull())
            builder->writeData(relative, bytes);
        return QDir(builder->dataFolder()).filePath(relative);
    }
    // The checksums file listing the files as the mobile edition last wrote them.
    void writeChecksums(const QStringList& keys)
    {
        // Must be set before update(), which passes this identifier to the engine in the mobile
        // project info.
        const QString checksumsUUID = MobileFolderBuilder::newUUID();
        QStringList lines;
        for (const QString& key : keys)
            lines.append(key + QStringLiteral("=0000000000000000000000000000000000000000"));
        builder->writeChecksums(checksumsUUID, lines);
        m_checksumsUUID = checksumsUUID;
    }

    // Both project infos are set anew from the fixture's binders, so a second call repeats the
    // merge with the same binders on the folders the first one left behind.
    bool update(PLMBinderDocumentList* obsolete = nullptr, QStringList* updated = nullptr,
        QStringList* collection = nullptr, platform::Error* error = nullptr)
    {
        engine.setMobileProjectInfo(MobileFolderBuilder::info(mobile, m_checksumsUUID));
        engine.setDesktopProjectInfo(
            {{PLMMobileBinderKey, QVariant::fromValue(desktop)}, {PLMMobileSyncUUIDKey, QStringLiteral("SYNC-1")}});
        return engine.updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
            obsolete, updated, collection, error);
    }

    std::optional<MobileFolderBuilder> builder;
    PLMBinderDocumentList desktop;
    PLMBinderDocumentList mobile;
    PLMBinderDocumentPointer chapter;
    PLMBinderDocumentPointer gone;
    PLMBinderDocumentPointer fresh;
    PLMMobileSyncingController engine;
    QString m_checksumsUUID;
};

TEST_F(MobileSyncUpdateTest, MobileFilesAreTakenIntoTheDesktopData)
{
    const PLMBinderDocumentPointer mobileChapter = findItem(mobile, chapter->uniqueID());
    mobileFile(mobileChapter, "content.rtf", MobileFolderBuilder::rtf("Mobile text"));
    mobileFile(fresh, "content.rtf", MobileFolderBuilder::rtf("Fresh text"));
    // The checksums file lists the chapter's text and synopsis but not its notes: deleted on the mobile edition.
    writeChecksums({chapter->uniqueID() + QStringLiteral("/content.rtf"),
        chapter->uniqueID() + QStringLiteral("/synopsis.txt"), fresh->uniqueID() + QStringLiteral("/content.rtf")});
    mobileChapter->setTitle(QStringLiteral("Chapter One"));

    PLMBinderDocumentList obsolete;
    QStringList updated;
    QStringList collection;
    platform::Error error;
    ASSERT_TRUE(update(&obsolete, &updated, &collection, &error)) << error.localizedDescription().toStdString();

    EXPECT_TRUE(MobileFolderBuilder::read(desktopFile(chapter, "content.rtf")).contains("Mobile text"));
    EXPECT_FALSE(QFileInfo::exists(desktopFile(chapter, "notes.rtf"))) << "deleted on the mobile edition";
    EXPECT_TRUE(QFileInfo::exists(desktopFile(chapter, "synopsis.txt")))
        << "listed by the checksums file, so only missing from the folder";
    EXPECT_TRUE(MobileFolderBuilder::read(desktopFile(fresh, "content.rtf")).contains("Fresh text"));
    EXPECT_EQ(obsolete.size(), 1);
    EXPECT_EQ(obsolete.value(0), gone);
    EXPECT_TRUE(QFileInfo::exists(desktopFile(gone, "content.rtf"))) << "obsolete items are the caller's to delete";
    // Compared as sets, so the order does not matter. Fresh counts as updated although the desktop
    // had no such item before.
    EXPECT_EQ(QSet<QString>(updated.cbegin(), updated.cend()), QSet<QString>({chapter->uniqueID(), fresh->uniqueID()}));
    EXPECT_EQ(collection, updated);
    EXPECT_FALSE(QFileInfo::exists(QDir(builder->dataFolder()).filePath(chapter->uniqueID())))
        << "an item folder goes once its files are in";
    EXPECT_TRUE(QFileInfo(builder->mobileFolder()).isDir()) << "the mobile folder stays until the index is written";

    const QVariantMap info = engine.desktopProjectInfo();
    EXPECT_EQ(info.value(PLMMobileDeviceNameKey).toString(), QStringLiteral("Desktop Device"));
    EXPECT_NE(info.value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("SYNC-1"));
    const PLMBinderDocumentList merged = info.value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    const PLMBinderDocumentPointer mergedChapter = findItem(merged, chapter->uniqueID());
    ASSERT_TRUE(mergedChapter);
    EXPECT_EQ(mergedChapter->title(), QStringLiteral("Chapter One"))
        << "synced attributes come from the mobile edition";
    // The merged binder holds a different object for the chapter, so a pointer into the old
    // desktop binder does not lead to the merged item.
    EXPECT_NE(mergedChapter, chapter);
    EXPECT_EQ(findItem(merged, gone->uniqueID()), nullptr);

    EXPECT_TRUE(engine.removeMobileFolder());
    EXPECT_FALSE(QFileInfo::exists(builder->mobileFolder()));
}

// Failures on the way never cost a desktop text, neither at once nor after a second run.
TEST_F(MobileSyncUpdateTest, FaultTable)
{
    struct FaultCase {
        const char* name;
        std::function<void(MobileSyncUpdateTest&)> arrange;
        bool succeeds;
    };
    // In the first two rows Chapter's mobile folder exists but is empty, and no readable checksums
    // tell which files it should hold. Missing files must then not count as deleted: the merge
    // succeeds and the desktop texts stay.
    const std::vector<FaultCase> cases {
        {"an emptied item folder without checksums",
            [](MobileSyncUpdateTest& test) { QDir(test.builder->dataFolder()).mkpath(test.chapter->uniqueID()); },
            true},
        {"an emptied item folder with an unreadable checksums file",
            [](MobileSyncUpdateTest& test) {
                QDir(test.builder->dataFolder()).mkpath(test.chapter->uniqueID());
                // No checksums file is written for this new identifier, so the project info names
                // a list that cannot be read.
                test.m_checksumsUUID = MobileFolderBuilder::newUUID();
            },
            true},
        {"the desktop item folder cannot be made",
            [](MobileSyncUpdateTest& test) {
                QDir(test.builder->desktopDataFolder()).removeRecursively();
                MobileFolderBuilder::write(test.builder->desktopDataFolder(), "not a folder");
                test.mobileFile(test.fresh, "content.rtf", MobileFolderBuilder::rtf("Fresh text"));
            },
            false},
        {"a move fails half-way",
            [](MobileSyncUpdateTest& test) {
                const PLMBinderDocumentPointer mobileChapter = findItem(test.mobile, test.chapter->uniqueID());
                test.mobileFile(mobileChapter, "synopsis.txt", "Mobile synopsis");
                test.mobileFile(mobileChapter, "notes.rtf", MobileFolderBuilder::rtf("Mobile notes"));
                // The desktop synopsis is a folder holding a file: nothing can be moved over it.
                QFile::remove(test.desktopFile(test.chapter, "synopsis.txt"));
                // The plain file had to be removed first, because a folder cannot share its name.
                // Mobile notes are waiting to be moved as well, so the later check on the desktop
                // notes covers a merge that stops between files.
                MobileFolderBuilder::write(test.desktopFile(test.chapter, "synopsis.txt") + "/inside", "x");
            },
            false},
    };
    for (const FaultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The framework runs SetUp once for the whole test, so each case clears the package and
        // the checksums identifier and builds the fixture again. Otherwise damage from one case
        // would reach the next.
        QDir(builder->package()).removeRecursively();
        m_checksumsUUID.clear();
        SetUp();
        testCase.arrange(*this);
        // Nothing is arranged again for the second run, so it meets the folders just as the first
        // left them and would show a text lost only on a retry.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            platform::Error error;
            EXPECT_EQ(update(nullptr, nullptr, nullptr, &error), testCase.succeeds);
            EXPECT_EQ(error.domain.isEmpty(), testCase.succeeds);
            // The case that puts a plain file in place of the data folder has no desktop texts
            // left to check.
            if (QFileInfo(builder->desktopDataFolder()).isDir()) {
                EXPECT_TRUE(QFileInfo::exists(desktopFile(chapter, "content.rtf")));
                EXPECT_TRUE(QFileInfo::exists(desktopFile(chapter, "notes.rtf")));
            }
        }
        EXPECT_TRUE(QFileInfo(builder->dataFolder()).isDir());
    }
}

TEST_F(MobileSyncUpdateTest, UnchangedTextsKeepTheirFilesAndPreconditionsFail)
{
    const PLMBinderDocumentPointer mobileChapter = findItem(mobile, chapter->uniqueID());
    // The mobile text is byte for byte the desktop one. The desktop file is dated three days back,
    // so rewriting it or moving the mobile file over it would show as a newer date. The check uses
    // whole seconds, since file systems differ in how finely they store times.
    mobileFile(mobileChapter, "content.rtf", MobileFolderBuilder::read(desktopFile(chapter, "content.rtf")));
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    JXFileManagerAdditions::setModificationDate_forPath(old, desktopFile(chapter, "content.rtf"));
    ASSERT_TRUE(update());
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(desktopFile(chapter, "content.rtf")).toSecsSinceEpoch(),
        old.toSecsSinceEpoch());

    platform::Error error;
    engine.setMobileProjectInfo({});
    EXPECT_FALSE(engine.updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
        nullptr, nullptr, nullptr, &error));
    // Without mobile info the call fails but sets no error, while missing desktop info, tested
    // next, gives a message. An empty error is therefore no sign of success.
    EXPECT_TRUE(error.domain.isEmpty());
    engine.setMobileProjectInfo(MobileFolderBuilder::info(mobile));
    engine.setDesktopProjectInfo({});
    EXPECT_FALSE(engine.updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
        nullptr, nullptr, nullptr, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("No project data found"));
}

TEST_F(MobileSyncUpdateTest, SettingsCopiesCollapseIntoTheNewest)
{
    const QString settings = QDir(builder->package()).filePath(QStringLiteral("Settings"));
    // Each file holds its own name as content, so the surviving text tells which copy it came
    // from. The date is set last because writing would reset it to now.
    const auto write = [&settings](const QString& name, qint64 age) {
        const QString path = QDir(settings).filePath(name);
        MobileFolderBuilder::write(path, name.toUtf8());
        JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime().addSecs(-age), path);
    };
    write(QStringLiteral("mobile.settings"), 300);
    // This is the newest of the three mobile copies, 10 seconds old against 100 and 300, so its
    // content ends up under mobile.settings. "recents 2.txt" has no unnumbered twin and just loses
    // its number, while other.settings stays apart although it is newer still.
    write(QStringLiteral("Mobile 2.settings"), 10);
    write(QStringLiteral("MOBILE (conflicted).settings"), 100);
    write(QStringLiteral("recents 2.txt"), 5);
    write(QStringLiteral("other.settings"), 1);
    engine.cleanUpMobileSettingsFiles();
    QStringList names = QDir(settings).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, QStringList({"mobile.settings", "other.settings", "recents.txt"}));
    EXPECT_EQ(
        MobileFolderBuilder::read(QDir(settings).filePath(QStringLiteral("mobile.settings"))), "Mobile 2.settings");
}

} // namespace
