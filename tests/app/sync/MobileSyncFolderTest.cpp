/*
 * Runs the mobile sync engine and its helper against a project package that MobileFolderBuilder
 * lays out in a temporary folder. Most tests write files into the package, hand the engine a
 * project info map where it needs one, and then check both the answer and what is left on disk.
 * The engine learns the package path in the fixture, before any test body runs, and works from the
 * info map set last. The helper tests need no package content: they call the delegate methods
 * directly and look at the progress bar, the recorded snapshots or the alerts. Shared settings,
 * the alert presenter and the installed engine belong to the whole process, so tests that change
 * them also clean up after themselves.
 */
#include "MobileFolderBuilder.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/syncsheets/PLMMobileSyncHelper.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <QProgressBar>

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

class MobileSyncFolderTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        builder = std::make_unique<MobileFolderBuilder>(pathFor(QStringLiteral("Novel.plum")));
        // The engine keeps this path for the whole test. A test may delete the package and build
        // it again in the same place without telling the engine.
        engine.setProjectPath(builder->package());
    }

    std::unique_ptr<MobileFolderBuilder> builder;
    PLMMobileSyncingController engine;
};

// --- Project info --------------------------------------------------------------------------------------------

TEST_F(MobileSyncFolderTest, ProjectInfoOfAMobileIndexHoldsItsAttributesAndBinder)
{
    PLMBinderDocumentList binder = MobileFolderBuilder::roots();
    binder.first()->addChild(MobileFolderBuilder::text(QStringLiteral("Chapter")));
    builder->writeIndex(MobileFolderBuilder::info(binder, QStringLiteral("0A0B0C0D-0000-4000-8000-000000000001")));

    // Reading is static and takes a path, so it does not depend on the engine's project path or
    // info map.
    const std::optional<QVariantMap> info = PLMMobileSyncingController::projectInfoFromXMLAtPath(builder->indexPath());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->value(PLMMobileDeviceNameKey).toString(), QStringLiteral("Pocket"));
    EXPECT_EQ(info->value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("SYNC-1"));
    EXPECT_EQ(
        info->value(PLMMobileChecksumsUUIDKey).toString(), QStringLiteral("0A0B0C0D-0000-4000-8000-000000000001"));
    EXPECT_TRUE(info->value(PLMMobileModifiedDateKey).toDateTime().isValid());
    EXPECT_EQ(info->value(PLMMobileLabelDefaultTagKey).toLongLong(), -1);
    EXPECT_EQ(info->value(PLMMobileSessionTargetCountsDraftOnlyKey).toBool(), true);
    // The binder travels through the map as a list inside a QVariant. Reading a file creates new
    // objects, so the trees are compared by identifier and title, not by pointer.
    const PLMBinderDocumentList read = info->value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    // A wrong count has to stop the test here, because first() on an empty list is undefined.
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read.first()->uniqueID(), binder.first()->uniqueID());
    ASSERT_EQ(read.first()->binderChildren().size(), 1);
    EXPECT_EQ(read.first()->binderChildAtIndex(0)->title(), QStringLiteral("Chapter"));
}

TEST_F(MobileSyncFolderTest, ProjectInfoWithoutDeviceOrBinder)
{
    QVariantMap info = MobileFolderBuilder::info(MobileFolderBuilder::roots());
    builder->writeIndex(info);
    QByteArray xml = MobileFolderBuilder::read(builder->indexPath());
    // Cutting the attribute out of a written index leaves everything else intact, so the device
    // name is the one difference. The text must match the writer's spelling exactly: otherwise
    // nothing is replaced, "Pocket" is still read and the expectation below fails.
    xml.replace("Device=\"Pocket\"", "");
    MobileFolderBuilder::write(builder->indexPath(), xml);
    const auto withoutDevice = PLMMobileSyncingController::projectInfoFromXMLAtPath(builder->indexPath());
    ASSERT_TRUE(withoutDevice);
    // A missing device name is no reason to refuse the index; the reader puts a placeholder in its
    // place.
    EXPECT_EQ(withoutDevice->value(PLMMobileDeviceNameKey).toString(), QStringLiteral("Unknown Device"));

    // An index without binder items is refused even though its XML is well formed. The caller gets
    // the same empty optional as for the cut-off tag further down.
    MobileFolderBuilder::write(builder->indexPath(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlumenerProject Version=\"2.0\"><Binder/></PlumenerProject>\n");
    EXPECT_FALSE(PLMMobileSyncingController::projectInfoFromXMLAtPath(builder->indexPath()));
    MobileFolderBuilder::write(builder->indexPath(), "<PlumenerProject");
    EXPECT_FALSE(PLMMobileSyncingController::projectInfoFromXMLAtPath(builder->indexPath()));
}

// The open project as sync sees it, without a window.
class FakeSyncDocument : public PLMMobileSyncDocument {
public:
    QString projectPath() const override { return path; }
    const PLMProjectIndexContents& projectContents() const override { return contents; }
    const PLMLabelAndStatusModel& labelsAndStatuses() const override
    {
        return PLMProjectMetadataModelsPort::of(*lists).labelAndStatusModel();
    }
    PLMBinderDocumentList binderContents() const override { return binder; }
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        // A document without an entry yields a null string, so a test makes an empty text simply
        // by not inserting one.
        return texts.value(item->uniqueID());
    }
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const PLMBinderDocumentPointer& item, const QString& title, bool) override
    {
        // Joining identifier and title lets one comparison check both, as in "ID:Mobile Sync".
        snapshots.append(item->uniqueID() + u':' + title);
        return true;
    }
    QWidget* projectWindow() const override { return nullptr; }
    PLMProjectPort& mainDocument() override { return *lists; }
    // The weak pointer stays valid as long as this object holds its shared one.
    std::weak_ptr<PLMProjectPort> weakMainDocument() override { return lists; }
    void backUpKeepingMobileFiles() override { }
    void deleteBinderDocumentsCompletelyForMobileSync(const PLMBinderDocumentList&) override { }
    void mergeWritingHistory(const QVariantList&) override { }
    void takeSyncedBinderContents(const PLMBinderDocumentList&, const QStringList&) override { }
    PLMLabelAndStatusModel& mutableLabelsAndStatuses() override
    {
        // This is the same model that the const getter returns, so a change made here shows up
        // there.
        return PLMProjectMetadataModelsPort::of(*lists).labelAndStatusModel();
    }
    void setProjectBookmarks(const QVariantList&) override { }
    void setTemplateFolderUUID(const QString&) override { }
    void setDraftTarget_type(qint64, std::optional<qint64>) override { }
    void setSessionTarget_type(qint64, std::optional<qint64>) override { }
    void setAutoCompleteList(const QVariantList&) override { }
    void setSessionTargetsIncludeAll(bool) override { }
    void setAllowsNegativesInSessionTargets(bool) override { }
    void setSessionWordCount(qint64) override { }
    void setSessionCharacterCount(qint64) override { }
    void setNextSessionCountResetDate(const QDateTime&) override { }
    void loadMostRecentDocumentAfterMobileSync() override { }
    bool setItemsOfArbitraryCollection(const QStringList&, const QString&, bool, const QColor&, bool) override
    {
        return false;
    }

    QString path;
    PLMProjectIndexContents contents;
    // Held by a shared pointer because weakMainDocument() can only hand out a weak one if a shared
    // owner exists.
    std::shared_ptr<PLMMainDocument> lists = std::make_shared<PLMMainDocument>();
    PLMBinderDocumentList binder = MobileFolderBuilder::roots();
    QHash<QString, QString> texts;
    QStringList snapshots;
};

TEST_F(MobileSyncFolderTest, ProjectInfoOfAnOpenProjectIsItsLiveState)
{
    const auto project = std::make_shared<PLMMainDocument>();
    project->binderController()->setContents(MobileFolderBuilder::roots());
    PLMProjectData::of(*project).setModifiedUUID(QStringLiteral("MOD-7"));
    PLMProjectModelsPort::of(*project).projectContents().targets.draftTarget = 80000;
    PLMProjectModelsPort::of(*project).projectContents().targets.sessionTargetsIncludeAll = true;
    PLMProjectModelsPort::of(*project).projectContents().templateFolderUUID = QStringLiteral("TEMPLATES");
    // From here on the test goes through the sync view of a real document, not the fake. The view
    // is declared after the project and is therefore destroyed before it.
    const std::unique_ptr<PLMMobileSyncDocument> document = PLMProjectSync::mobileSyncDocumentForMainDocument(*project);
    const QVariantMap info = PLMMobileSyncingController::projectInfoForMainDocument(*document);
    EXPECT_EQ(info.value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("MOD-7"));
    // The test sets no device name, so it can only expect that there is one.
    EXPECT_FALSE(info.value(PLMMobileDeviceNameKey).toString().isEmpty());
    // A live project has no checksums file to name, so the key is absent, not empty.
    EXPECT_FALSE(info.contains(PLMMobileChecksumsUUIDKey));
    EXPECT_EQ(info.value(PLMMobileDraftTargetKey).toLongLong(), 80000);
    // The two flags have opposite senses: sessionTargetsIncludeAll was set to true above, so
    // "counts draft only" comes out as 0.
    EXPECT_EQ(info.value(PLMMobileSessionTargetCountsDraftOnlyKey).toLongLong(), 0);
    EXPECT_EQ(info.value(PLMMobileTemplateFolderUUIDKey).toString(), QStringLiteral("TEMPLATES"));
    // No bookmarks were set, and the key is left out instead of holding an empty list.
    EXPECT_FALSE(info.contains(PLMMobileProjectBookmarksKey));
    // The live tree itself, not a copy.
    EXPECT_EQ(info.value(PLMMobileBinderKey).value<PLMBinderDocumentList>(), project->binderController()->contents());
    EXPECT_EQ(info.value(PLMMobileLabelListKey).toList(), project->labelList());
}

// --- Checksums -----------------------------------------------------------------------------------------------

struct ChecksumsCase {
    // Goes into the trace, so a failure in the loop tells which case it belongs to.
    const char* name;
    // Builds the folder; answers whether the check should pass.
    std::function<bool(MobileFolderBuilder&, QVariantMap&)> build;
};

TEST_F(MobileSyncFolderTest, ChecksumsCheckTable)
{
    // The expected digests come from a separate program, so the engine's hashing is not checked
    // against itself.
    REQUIRE_TOOL("sha1sum");
    const QString checksums = QStringLiteral("C0FFEE00-1111-4222-8333-444455556666");
    const QString item = MobileFolderBuilder::newUUID();
    // Makes a line of the form ITEM/content.rtf=DIGEST. A key without an equals sign asks for
    // existence alone.
    const auto digestLine
        = [item](const QString& file, const QString& digest) -> QString { return item + u'/' + file + u'=' + digest; };
    // The builders capture the local values by reference and run in the loop below, while those
    // are still alive.
    const std::vector<ChecksumsCase> cases {
        {"right digests pass",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                const QString text = b.writeData(item + QStringLiteral("/content.rtf"), "{\\rtf1 One}");
                const QString notes = b.writeData(item + QStringLiteral("/notes.rtf"), "{\\rtf1 Two}");
                // Mixes both kinds of line: the bare item folder and two files with digests. All
                // of them have to hold for the check to pass.
                b.writeChecksums(checksums,
                    {item, digestLine(QStringLiteral("content.rtf"), MobileFolderBuilder::sha1sum(text)),
                        digestLine(QStringLiteral("notes.rtf"), MobileFolderBuilder::sha1sum(notes))});
                return true;
            }},
        {"upper-case digest fails",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                const QString text = b.writeData(item + QStringLiteral("/content.rtf"), "{\\rtf1 One}");
                // Digests are compared as text, case included. The lower-case digest passes in the
                // case above, and the same one in capitals counts as a mismatch.
                b.writeChecksums(checksums,
                    {digestLine(QStringLiteral("content.rtf"), MobileFolderBuilder::sha1sum(text).toUpper())});
                return false;
            }},
        {"a line with two equals signs is ignored",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                b.writeData(item + QStringLiteral("/content.rtf"), "{\\rtf1 One}");
                // The line becomes ITEM/content.rtf=abc=def. Neither "abc" nor "abc=def" is the
                // digest of the file, so passing shows that the line was skipped and not compared.
                b.writeChecksums(checksums, {digestLine(QStringLiteral("content.rtf"), QStringLiteral("abc=def"))});
                return true;
            }},
        {"a folder-only key passes when the folder exists",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                QDir().mkpath(QDir(b.dataFolder()).filePath(item));
                // With no digest to compare, it is enough that the folder exists; it may be empty.
                b.writeChecksums(checksums, {item});
                return true;
            }},
        {"a folder-only key fails without the folder",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                b.writeChecksums(checksums, {item});
                return false;
            }},
        {"a listed file that is missing fails",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                b.writeChecksums(checksums, {item + QStringLiteral("/card-image.png")});
                return false;
            }},
        {"an unlisted file passes",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                const QString text = b.writeData(item + QStringLiteral("/content.rtf"), "{\\rtf1 One}");
                // A conflict copy such as "content 2.rtf" has no line in the list. The check goes
                // from the list to the files and not the other way round, so extra files do not
                // matter.
                b.writeData(item + QStringLiteral("/content 2.rtf"), "{\\rtf1 Other}");
                b.writeChecksums(
                    checksums, {digestLine(QStringLiteral("content.rtf"), MobileFolderBuilder::sha1sum(text))});
                return true;
            }},
        {"a named checksums file that cannot be read fails",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                // Not a regular file: no reader takes it, also when the tests run as root.
                QDir().mkpath(QDir(b.dataFolder()).filePath(checksums + QStringLiteral(".checksums")));
                return false;
            }},
        {"a named checksums file that is missing fails", [&](MobileFolderBuilder&, QVariantMap&) { return false; }},
        {"an index without the attribute passes unchecked",
            [&](MobileFolderBuilder& b, QVariantMap& info) {
                // The attribute gives the name of the checksums file. Without it nothing is looked
                // up, although the list written next names a folder that does not exist and would
                // fail on its own.
                info.remove(PLMMobileChecksumsUUIDKey);
                b.writeChecksums(checksums, {item});
                return true;
            }},
        {"keys outside the item folders are ignored",
            [&](MobileFolderBuilder& b, QVariantMap&) {
                b.writeDesktopData(QStringLiteral("X"), "desktop");
                // These keys leave the item folders in different ways: by leading dots, by a first
                // part that is no UUID, by climbing back out of a proper item folder, or by an
                // absolute path. not-a-uuid/content.rtf does not exist, so a pass shows that such
                // keys are dropped before any file is looked for.
                b.writeChecksums(checksums,
                    {QStringLiteral("../../Files/Data/X=0000000000000000000000000000000000000000"),
                        QStringLiteral("../Files/Data/X"), QStringLiteral("not-a-uuid/content.rtf"),
                        item + QStringLiteral("/../../binder.mob"), QStringLiteral("/etc/passwd")});
                return true;
            }},
    };
    for (const ChecksumsCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case needs an empty package, because all of them use the same item identifier. The
        // folder left by "a folder-only key passes when the folder exists" would otherwise make
        // the next case pass too.
        QDir(pathFor(QStringLiteral("Novel.plum"))).removeRecursively();
        MobileFolderBuilder fresh(pathFor(QStringLiteral("Novel.plum")));
        // Names the checksums file for every case; a builder that wants an index without it
        // removes the key again.
        QVariantMap info = MobileFolderBuilder::info(MobileFolderBuilder::roots(), checksums);
        const bool expected = testCase.build(fresh, info);
        // Comes after the builder, which may have changed the map.
        engine.setMobileProjectInfo(info);
        EXPECT_EQ(engine.mobileContentMatchesChecksums(), expected);
    }
}

// --- Duplicate indexes and the write-back --------------------------------------------------------------------

TEST_F(MobileSyncFolderTest, DuplicateIndexesLeaveTheNewestAsBinderMob)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    MobileFolderBuilder::write(builder->indexPath(), "older");
    const QString copy = QDir(builder->mobileFolder()).filePath(QStringLiteral("binder 2.mob"));
    MobileFolderBuilder::write(copy, "newer");
    // Set after both files are written, since writing would renew the date. A full hour between
    // them keeps the order independent of the clock's resolution.
    JXFileManagerAdditions::setModificationDate_forPath(old, builder->indexPath());
    engine.removeDuplicateMobileBinderFiles();
    // The newer file was "binder 2.mob". It ends up under the standard name, and the older content
    // is gone.
    EXPECT_EQ(QDir(builder->mobileFolder()).entryList({QStringLiteral("*.mob")}, QDir::Files),
        QStringList {QStringLiteral("binder.mob")});
    EXPECT_EQ(MobileFolderBuilder::read(builder->indexPath()), "newer");

    // Now the sole index has a copy's name and a suffix in capitals. There is no duplicate to
    // drop, but it must still be found and renamed.
    QFile::rename(builder->indexPath(), QDir(builder->mobileFolder()).filePath(QStringLiteral("binder (1).MOB")));
    engine.removeDuplicateMobileBinderFiles();
    EXPECT_EQ(MobileFolderBuilder::read(builder->indexPath()), "newer");
    EXPECT_EQ(engine.mobileBinderFilepath(), builder->indexPath());
}

TEST_F(MobileSyncFolderTest, WrittenIndexIsValidAndReadsBackEqual)
{
    // The schema check runs outside the application, so it does not rest on the writer and reader
    // agreeing with each other.
    REQUIRE_TOOL("xmllint");
    PLMBinderDocumentList binder = MobileFolderBuilder::roots();
    // The ampersand and angle brackets must be escaped on writing and restored on reading; the
    // title comparison further down covers both.
    const PLMBinderDocumentPointer chapter = MobileFolderBuilder::text(QStringLiteral("Chapter & <One>"));
    binder.first()->addChild(chapter);
    PLMMobileSyncHelper helper;
    engine.setDelegate(&helper);
    // The save takes its content from this map. No index has been written in the folder
    // beforehand.
    engine.setMobileProjectInfo(
        MobileFolderBuilder::info(binder, QStringLiteral("0A0B0C0D-0000-4000-8000-000000000001")));
    ASSERT_TRUE(engine.saveMobileBinderFileIfNecessary());

    const QByteArray written = MobileFolderBuilder::read(builder->indexPath());
    // The schema is found through PLM_TEST_DATA_DIR, which has to be set in the environment of the
    // test run.
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(written,
        QString::fromLocal8Bit(qgetenv("PLM_TEST_DATA_DIR")) + QStringLiteral("/projectfiles/ProjectIndex.rng")));
    const auto info = PLMMobileSyncingController::projectInfoFromXMLAtPath(builder->indexPath());
    ASSERT_TRUE(info);
    // The sync identifier, device name and checksums name must come back as they were in the map.
    // Saving does not replace them with values of the desktop.
    EXPECT_EQ(info->value(PLMMobileSyncUUIDKey).toString(), QStringLiteral("SYNC-1"));
    EXPECT_EQ(info->value(PLMMobileDeviceNameKey).toString(), QStringLiteral("Pocket"));
    EXPECT_EQ(
        info->value(PLMMobileChecksumsUUIDKey).toString(), QStringLiteral("0A0B0C0D-0000-4000-8000-000000000001"));
    const PLMBinderDocumentList read = info->value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    ASSERT_EQ(read.size(), 3);
    ASSERT_EQ(read.first()->binderChildren().size(), 1);
    EXPECT_EQ(read.first()->binderChildAtIndex(0)->uniqueID(), chapter->uniqueID());
    EXPECT_EQ(read.first()->binderChildAtIndex(0)->title(), chapter->title());
    // Nothing is left beside the index.
    EXPECT_EQ(QDir(builder->mobileFolder()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("binder.mob")});
}

TEST_F(MobileSyncFolderTest, FailingWriteKeepsTheOldIndex)
{
    // Any recognisable bytes will do, since the old file is compared and not parsed.
    MobileFolderBuilder::write(builder->indexPath(), "the old index");
    PLMMobileSyncHelper helper;
    engine.setDelegate(&helper);
    // A binder without its three roots cannot be written.
    engine.setMobileProjectInfo({{PLMMobileBinderKey,
        QVariant::fromValue(PLMBinderDocumentList {MobileFolderBuilder::text(QStringLiteral("A"))})}});
    EXPECT_FALSE(engine.saveMobileBinderFileIfNecessary());
    EXPECT_EQ(MobileFolderBuilder::read(builder->indexPath()), "the old index");
    // Hidden files are listed as well, so a temporary file left by the failed write would show up.
    EXPECT_EQ(QDir(builder->mobileFolder()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("binder.mob")});

    // An empty map is a different case from a binder that cannot be written: the save succeeds and
    // removes the index.
    engine.setMobileProjectInfo({});
    EXPECT_TRUE(engine.saveMobileBinderFileIfNecessary());
    EXPECT_FALSE(QFileInfo::exists(builder->indexPath()));
}

// --- Structure cache -----------------------------------------------------------------------------------------

// Seconds since the epoch as date(1) reads the text.
qint64 epochSecondsByDateTool(const QString& text)
{
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("date"), {QStringLiteral("-d"), text, QStringLiteral("+%s")});
    // -1 marks a failed run. It equals none of the dates used below, which all lie long after
    // 1970.
    return result.exitCode == 0 ? result.standardOutput.trimmed().toLongLong() : -1;
}

TEST_F(MobileSyncFolderTest, StructureCacheTable)
{
    REQUIRE_TOOL("date");
    // Without a cache file the answer is an empty optional, which a caller can tell apart from a
    // map without entries.
    EXPECT_FALSE(engine.modificationDateMapForCachedDesktopStructure());
    const QString a = MobileFolderBuilder::newUUID();
    const QString b = MobileFolderBuilder::newUUID();
    const QString c = MobileFolderBuilder::newUUID();
    const QString d = MobileFolderBuilder::newUUID();
    const QString e = MobileFolderBuilder::newUUID();
    // Leading tabs give the depth and are not part of the key, so b is found without its tab. Four
    // lines are dropped without spoiling the rest: c lacks the closing bracket, d holds no date,
    // one line is just tabs, and one has a date but no identifier. That leaves a, b and e.
    builder->writeStructureCache(QStringList {a + QStringLiteral("[2021-03-04 17:05:09 +0000]"),
        u'\t' + b + QStringLiteral("[2021-03-04 17:05:09 +0530]"),
        QStringLiteral("\t\t") + c + QStringLiteral("[2021-03-04 17:05:09 +0000"),
        u'\t' + d + QStringLiteral("[yesterday]"), QStringLiteral("\t\t"),
        QStringLiteral("[2021-03-04 17:05:09 +0000]"), e + QStringLiteral("[2020-01-01 00:00:00 -0800]")}
                                     .join(u'\n'));
    const auto dates = engine.modificationDateMapForCachedDesktopStructure();
    ASSERT_TRUE(dates);
    EXPECT_EQ(QSet<QString>(dates->keyBegin(), dates->keyEnd()), (QSet<QString> {a, b, e}));
    EXPECT_EQ(dates->value(a).toSecsSinceEpoch(), epochSecondsByDateTool(QStringLiteral("2021-03-04 17:05:09 +0000")));
    // The offset has to be applied: 17:05:09 +0530 is 11:35:09 UTC, 19800 seconds earlier than the
    // same clock time in a.
    EXPECT_EQ(dates->value(b).toSecsSinceEpoch(), epochSecondsByDateTool(QStringLiteral("2021-03-04 17:05:09 +0530")));
    // A negative offset moves the other way, so this is 08:00:00 UTC on the same day.
    EXPECT_EQ(dates->value(e).toSecsSinceEpoch(), epochSecondsByDateTool(QStringLiteral("2020-01-01 00:00:00 -0800")));
}

// --- Progress and snapshots ----------------------------------------------------------------------------------

TEST_F(MobileSyncFolderTest, HelperSnapshotsOnlyTextsThatAreNotEmpty)
{
    FakeSyncDocument document;
    PLMMobileSyncHelper helper(&document);
    const PLMBinderDocumentPointer written = MobileFolderBuilder::text(QStringLiteral("Written"));
    const PLMBinderDocumentPointer empty = MobileFolderBuilder::text(QStringLiteral("Empty"));
    document.texts.insert(written->uniqueID(), QStringLiteral("Words"));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The settings outlive this test, so the earlier value is kept. An invalid QVariant means that
    // the key was not set.
    const QVariant before = defaults.objectForKey(PLMSyncTakesSnapshotsOfChangedDocuments);
    defaults.setObject(PLMSyncTakesSnapshotsOfChangedDocuments, false);
    helper.mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(engine, written);
    EXPECT_TRUE(document.snapshots.isEmpty());
    defaults.setObject(PLMSyncTakesSnapshotsOfChangedDocuments, true);
    helper.mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(engine, written);
    helper.mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(engine, empty);
    // A key that was not set before is removed, not stored with some value, so that the default
    // applies again.
    if (before.isValid())
        defaults.setObject(PLMSyncTakesSnapshotsOfChangedDocuments, before);
    else
        defaults.removeObject(PLMSyncTakesSnapshotsOfChangedDocuments);
    // One entry from three calls: the first came while the setting was off, and the last was for a
    // document without text.
    EXPECT_EQ(document.snapshots, QStringList {written->uniqueID() + QStringLiteral(":Mobile Sync")});
}

TEST_F(MobileSyncFolderTest, HelperStagesMoveTheBar)
{
    PLMMobileSyncHelper helper;
    // A step count of -1 stands for an unknown length, so the bar spins; the stage of four steps
    // then ends the spinning.
    helper.mobileSyncController_willStartSyncStageWithDescription_numberOfSteps(engine, QStringLiteral("Spinning"), -1);
    EXPECT_TRUE(helper.isSpinning());
    helper.mobileSyncController_willStartSyncStageWithDescription_numberOfSteps(engine, QStringLiteral("Four"), 4);
    EXPECT_FALSE(helper.isSpinning());
    helper.mobileSyncController_willProcessSyncStep_description(engine, 3, QStringLiteral("Third"));
    ASSERT_TRUE(helper.progressBar());
    // The bar counts in percent: step 3 of 4 gives 3 / 4 * 100 = 75, already when the step is
    // announced.
    EXPECT_EQ(helper.progressBar()->value(), 75);
    helper.mobileSyncControllerDidEndSyncStage(engine);
    // Ending a stage fills the bar even though step 4 was never announced.
    EXPECT_EQ(helper.progressBar()->value(), helper.progressBar()->maximum());
}

TEST_F(MobileSyncFolderTest, NothingToSyncAlertOnceTickedBecomesANotice)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A tick left over from before would suppress the first alert as well.
    defaults.removeObject(PLMSuppressMobileSyncNoChangesWarning);
    QStringList shown;
    // Stands in for the dialog and answers with the first button and the box ticked. The lambda
    // refers to the local list, so it must be taken out again before the test returns.
    platform::Alert::Presenter previous = platform::Alert::setPresenter([&shown](const platform::Alert& alert) {
        shown.append(alert.messageText + (alert.showsSuppressionButton ? QStringLiteral(" [box]") : QString()));
        return platform::Alert::Response {platform::AlertFirstButtonReturn, true};
    });
    FakeSyncDocument document;
    PLMMobileSyncHelper::showNothingToSyncNotificationForMainDocument(&document);
    // The first call stored the tick, so this one does not reach the presenter and the list keeps
    // a single entry.
    PLMMobileSyncHelper::showNothingToSyncNotificationForMainDocument(&document);
    platform::Alert::setPresenter(std::move(previous));
    EXPECT_EQ(shown, QStringList {QStringLiteral("No mobile changes found. [box]")});
    EXPECT_TRUE(defaults.boolForKey(PLMSuppressMobileSyncNoChangesWarning));
    defaults.removeObject(PLMSuppressMobileSyncNoChangesWarning);
}

TEST_F(MobileSyncFolderTest, InstalledEngineServesEveryProjectDocument)
{
    // install() replaces the engine shared by the whole process, so the current one is kept for
    // putting back.
    const std::shared_ptr<PLMProjectSync> previous = PLMMainDocumentNeighbours::shared().sync;
    PLMMobileSyncingController::install();
    const auto installed
        = std::dynamic_pointer_cast<PLMMobileSyncingController>(PLMMainDocumentNeighbours::shared().sync);
    // Restored before the assertion, which may leave the test early. The local shared pointer
    // keeps the installed engine alive for the checks that follow.
    PLMProjectSync::setShared(previous);
    ASSERT_TRUE(installed);
    // The content is no index at all; both questions ask whether the file is there and do not
    // parse it.
    MobileFolderBuilder::write(builder->indexPath(), "x");
    EXPECT_TRUE(installed->projectAtPathHasMobileBinder(builder->package()));
    EXPECT_TRUE(PLMMobileSyncingController::projectAtPathContainsMobileData(builder->package()));
}

} // namespace
