// The search indexes of snapshot folders built from the folders themselves: the file's form, when an
// existing file is kept or rebuilt, which folders count, and the comments string.

#include "app/document/DocumentTestSupport.h"

#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/snapshots/PLMSnapshotsManagerController.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextStorage.h"

#include <QDir>
#include <QFileInfo>

// The tests build an item's index file from its snapshot folder and look at three things: the
// table answered, whether the file exists, and its bytes.
class SnapshotSearchIndexes : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // The base class opens the project first, because looking up the scene needs the opened
        // document.
        OpenedProjectTest::SetUp();
        scene = item(project->scene);
    }
    QString indexFile() const { return PLMXMLGenerator::snapshotSearchIndexesPath(scene->uniqueID(), package()); }
    QString package() const { return document->projectPath(); }
    // An empty optional means that nothing was built, while an empty table means a build that
    // found no dated snapshot. The tests tell these two apart.
    std::optional<PLMSnapshotSearchStringsTable> build(bool force) const
    {
        return PLMSnapshotsManagerController::
            createSnapshotSearchIndexesForDocumentWithUniqueID_projectPath_forceRebuild(
                scene->uniqueID(), package(), force);
    }
    void take(const QString& text, const QString& title) const
    {
        // The text is passed by pointer and so has to be a named local that outlives the call. The
        // snapshot holds this given text, whatever the scene's own text is.
        const platform::AttributedString given(text);
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
            scene, &given, title, false));
    }
    PLMBinderDocumentPointer scene;
};

TEST_F(SnapshotSearchIndexes, TheFileFollowsItsSchemaWithoutControlCharactersAndReadsBackEqual)
{
    REQUIRE_TOOL("xmllint");
    // XML 1.0 cannot hold U+0007 or U+0001, not even as character references, but it does allow a
    // tab. The first two must go and the tab must stay.
    take(QStringLiteral("The first text."), QStringLiteral("Bell\u0007 and\u0001 tab\there"));
    take(QStringLiteral("The second text."), QStringLiteral("Second"));
    // An unforced build leaves an existing file alone and answers nothing, so any file already
    // there has to go first.
    QFile::remove(indexFile());
    const std::optional<PLMSnapshotSearchStringsTable> built = build(false);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->size(), 2);
    const QByteArray bytes = documenttest::readBytes(indexFile());
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(
        bytes, qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/snapshots/SnapshotIndexes.rng")));
    EXPECT_FALSE(bytes.contains('\x07'));
    EXPECT_FALSE(bytes.contains('\x01'));
    const auto read = PLMXMLGenerator::sharedInstance().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(
        scene->uniqueID(), package());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    // The table is keyed and ordered by date, so the first key belongs to the snapshot taken
    // first. Using the built table's key on the table read back also checks that the dates come
    // through the file unchanged.
    const QDateTime first = built->firstKey();
    EXPECT_EQ(read->value(first).title, QStringLiteral("Bell and tab\there"));
    EXPECT_EQ(read->value(first).text, QStringLiteral("The first text."));
    EXPECT_EQ(read->value(built->lastKey()), built->value(built->lastKey()));
}

TEST_F(SnapshotSearchIndexes, AnExistingFileIsKeptUnlessForcedAndForcedBuildsStartAfresh)
{
    take(QStringLiteral("Some text."), QStringLiteral("Kept"));
    const QString folder = document->pathOfSnapshotsArchiveForBinderDocument(*scene);
    // Only the bytes matter here: finding them unchanged proves that the file wasn't written
    // again.
    const QByteArray stale = "<SnapshotIndexes Version=\"1.0\" BinderUUID=\"stale\"/>";
    struct Case {
        const char* name;
        bool fileBefore;
        bool force;
        bool datedSnapshots;
        bool answered;
        bool fileAfter;
        bool stillStale;
    };
    // A file without force gives no answer and is left as it is. Force builds from the folder
    // alone. With no dated snapshot it answers an empty table and removes the old file instead of
    // writing an empty one.
    const Case cases[] = {
        {"no file", false, false, true, true, true, false},
        {"no file, forced", false, true, true, true, true, false},
        {"a file, not forced", true, false, true, false, true, true},
        {"a file, forced", true, true, true, true, true, false},
        {"no dated snapshot, forced", true, true, false, true, false, false},
        {"no dated snapshot, not forced", true, false, false, false, true, true},
    };
    // The real index names one dated snapshot. It is kept aside so that each case can put it back
    // after a case that replaced it with an undated one.
    const QByteArray index = documenttest::readBytes(QDir(folder).filePath(QStringLiteral("index.xml")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        documenttest::writeBytes(QDir(folder).filePath(QStringLiteral("index.xml")),
            c.datedSnapshots
                ? index
                : QByteArray("<Snapshots Version=\"1.0\"><Snapshot><Title>x</Title></Snapshot></Snapshots>"));
        // Each case sets up its own file, since the one before may have left or removed it.
        QFile::remove(indexFile());
        if (c.fileBefore)
            documenttest::writeBytes(indexFile(), stale);
        const auto answer = build(c.force);
        EXPECT_EQ(answer.has_value(), c.answered);
        if (answer)
            EXPECT_EQ(answer->size(), c.datedSnapshots ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(indexFile()), c.fileAfter);
        EXPECT_EQ(documenttest::readBytes(indexFile()) == stale, c.stillStale);
    }
    // The document's one-item rebuild is forced and caches what it built.
    documenttest::writeBytes(QDir(folder).filePath(QStringLiteral("index.xml")), index);
    // The stale file is put back so that an unforced rebuild, which would keep it, shows up as a
    // failure.
    documenttest::writeBytes(indexFile(), stale);
    document->updateAllSnapshotSearchIndexStringsForBinderDocument(scene);
    EXPECT_NE(documenttest::readBytes(indexFile()), stale);
    EXPECT_EQ(document->snapshotSearchIndexStringsForBinderDocument(scene).size(), 1);
    // No folder: nothing.
    EXPECT_FALSE(
        PLMSnapshotsManagerController::createSnapshotSearchIndexesForDocumentWithUniqueID_projectPath_forceRebuild(
            item(project->notes)->uniqueID(), package(), true));
}

TEST_F(SnapshotSearchIndexes, TheWholeProjectBuildsOnlyFoldersNamedLikeSnapshotFolders)
{
    const QString snapshots = QDir(package()).filePath(QStringLiteral("Snapshots"));
    // No "Snapshots" folder: nothing happens.
    QDir(snapshots).removeRecursively();
    // Even a forced build must not create the folder.
    PLMSnapshotsManagerController::createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
        package(), true);
    EXPECT_FALSE(QFileInfo::exists(snapshots));

    take(QStringLiteral("Scene text."), QStringLiteral("One"));
    // With the file gone, the unforced build below has something to write for the scene.
    QFile::remove(indexFile());
    // A plain file with the extension, and a folder whose extension is in capitals.
    documenttest::writeBytes(QDir(snapshots).filePath(QStringLiteral("x.snapshots")), "not a folder");
    const QString capitals = QDir(snapshots).filePath(QStringLiteral("CAPITALS.SNAPSHOTS"));
    ASSERT_TRUE(QDir().mkpath(capitals));
    // The copied index gives this folder a dated snapshot, so a missing index file afterwards can
    // only mean that the folder was passed over because of its capitals.
    ASSERT_TRUE(QFile::copy(QDir(document->pathOfSnapshotsArchiveForBinderDocument(*scene)).filePath("index.xml"),
        QDir(capitals).filePath(QStringLiteral("index.xml"))));
    PLMSnapshotsManagerController::createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
        package(), false);
    EXPECT_TRUE(QFileInfo::exists(indexFile()));
    EXPECT_TRUE(QFileInfo::exists(QDir(capitals).filePath(QStringLiteral("snapshot.indexes"))));
    EXPECT_EQ(documenttest::readBytes(QDir(snapshots).filePath(QStringLiteral("x.snapshots"))), "not a folder");
    // Index files belong inside the item folders. The plain file must stay the only file directly
    // in "Snapshots".
    EXPECT_EQ(QDir(snapshots).entryList(QDir::Files), QStringList({"x.snapshots"}));
}

TEST(SnapshotCommentsString, JoinsTheNonEmptyCommentTexts)
{
    PLMSnapshot snapshot;
    // A snapshot without a comment table gives a null string, and one with a table but no text
    // gives an empty string that isn't null. Both are empty, so a caller that needs the difference
    // has to ask isNull().
    EXPECT_TRUE(PLMSnapshotsManagerController::commentsStringFromSnapshotComments(snapshot).isNull());
    snapshot.comments = JXCommentsInfo();
    QString empty = PLMSnapshotsManagerController::commentsStringFromSnapshotComments(snapshot);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    snapshot.comments->insert(QStringLiteral("A"), JXComment::create(platform::AttributedString(QString())));
    empty = PLMSnapshotsManagerController::commentsStringFromSnapshotComments(snapshot);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    snapshot.comments->insert(
        QStringLiteral("B"), JXComment::create(platform::AttributedString(QStringLiteral("Check."))));
    snapshot.comments->insert(
        QStringLiteral("C"), JXComment::create(platform::AttributedString(QStringLiteral("Cut."))));
    // The empty comment "A" adds neither text nor a line break. Line breaks stand only between
    // texts, so two texts give exactly one.
    EXPECT_EQ(
        PLMSnapshotsManagerController::commentsStringFromSnapshotComments(snapshot), QStringLiteral("Check.\nCut."));
}
