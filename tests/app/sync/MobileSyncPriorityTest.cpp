/*
 * Checks three parts of the engine on their own, without a merge: which of two binders leads, how
 * the indentation of binders and structure caches is read and compared, and which missing mobile
 * files are fetched from the desktop data. Binders come from short text lines in which one word is
 * both title and UUID, so a case can name the same item in either binder, in the cache and as a
 * data folder. The recovery tests lay out files and a checksums list, run the engine once and then
 * look at the mobile data folder.
 */
#include "MobileFolderBuilder.h"

#include "support/TemporaryFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A binder from lines of "depth UUID": depth 0 lines are top-level items (the first three the roots).
PLMBinderDocumentList binderFrom(const QStringList& lines)
{
    PLMBinderDocumentList top;
    // Holds the ancestors of the current line, one for each depth. After "0 DRAFT", "1 A" the line
    // "2 B" finds [DRAFT, A] and goes under A; a following "0 RESEARCH" cuts the list to nothing.
    // A line may be at most one level deeper than the one before, since a larger jump would fill
    // the gap with null pointers.
    QList<PLMBinderDocumentPointer> path;
    for (const QString& line : lines) {
        const qsizetype depth = line.section(u' ', 0, 0).toLongLong();
        // The size is read before the item is appended, so the first three top-level items get the
        // types 0, 1 and 2 in turn. Later top-level items and all nested ones are folders.
        const qint64 type = depth == 0 && top.size() < 3 ? qint64(top.size()) : qint64(PLMBinderDocument::FolderType);
        PLMBinderDocumentPointer item = MobileFolderBuilder::item(type, line.section(u' ', 1));
        item->setUniqueID(line.section(u' ', 1));
        path.resize(depth);
        if (depth == 0)
            top.append(item);
        else
            path.last()->addChild(item);
        path.append(item);
    }
    return top;
}

struct PriorityCase {
    const char* name;
    QStringList mobile;
    QStringList desktop;
    QString cache; // none when null
    QStringList mobileFolders;
    QStringList desktopFolders;
    // 1 when the mobile binder leads, 0 when the desktop one does.
    int expected;
};

class MobileSyncPriorityTest : public TemporaryFolderTest { };

TEST_F(MobileSyncPriorityTest, PriorityTable)
{
    const QStringList roots {"0 DRAFT", "0 RESEARCH", "0 TRASH"};
    // Puts the children's lines directly behind DRAFT, so that those of depth 1 become children of
    // the draft and not of another root.
    const auto with = [&roots](const QStringList& children) {
        QStringList lines {roots.first()};
        lines += children;
        lines += roots.mid(1);
        return lines;
    };
    // In the tie, each binder has two items with a folder on either side, A and M1 against A and
    // X; in the next case it is two against three, and the desktop wins. In the case with a cache
    // of three lines, A has depth 1 in the cache and the mobile binder but 2 on the desktop, so
    // only the desktop has changed. The last case is the reverse: B went from depth 1 to 2 on the
    // mobile side alone.
    const std::vector<PriorityCase> cases {
        {"no cache, the desktop holds nothing new: the mobile binder leads", with({"1 A", "1 B"}), with({"1 A"}),
            QString(), {}, {}, 1},
        {"no cache, the desktop holds a new item, a tie of known folders: the mobile binder leads",
            with({"1 A", "1 M1"}), with({"1 A", "1 X"}), QString(), {"M1"}, {"A", "X"}, 1},
        {"no cache, the desktop knows more folders: the desktop binder leads", with({"1 A", "1 M1"}),
            with({"1 A", "1 X", "1 X2"}), QString(), {"M1"}, {"A", "X", "X2"}, 0},
        {"the mobile order equals the cache, the desktop moved items: the desktop binder leads",
            with({"1 A", "1 B", "1 C", "1 D"}), with({"1 D", "1 C", "1 B", "1 A"}),
            "DRAFT[2021-03-04 17:05:09 +0000]\n\tA[x]\n\tB[x]\n\tC[x]\n\tD[x]\nRESEARCH[x]\nTRASH[x]\n", {}, {}, 0},
        {"a cache of three lines: the indentation decides", with({"1 A"}), with({"1 F", "2 A"}),
            "DRAFT[x]\n\tA[x]\nRESEARCH[x]\n", {}, {}, 0},
        {"items moved deeper on the mobile edition only: the mobile binder leads", with({"1 A", "2 B"}),
            with({"1 A", "1 B"}), "DRAFT[x]\n\tA[x]\n\tB[x]\nRESEARCH[x]\nTRASH[x]\n", {}, {}, 1},
    };
    for (const PriorityCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The package is built anew for each case, so no cache or data folder of an earlier one
        // can sway the result.
        QDir(pathFor("Novel.plum")).removeRecursively();
        MobileFolderBuilder builder(pathFor("Novel.plum"));
        if (!testCase.cache.isNull())
            builder.writeStructureCache(testCase.cache);
        for (const QString& folder : testCase.mobileFolders)
            QDir(builder.dataFolder()).mkpath(folder);
        for (const QString& folder : testCase.desktopFolders)
            QDir(builder.desktopDataFolder()).mkpath(folder);
        PLMMobileSyncingController engine;
        engine.setProjectPath(builder.package());
        engine.setMobileProjectInfo({{PLMMobileBinderKey, QVariant::fromValue(binderFrom(testCase.mobile))}});
        engine.setDesktopProjectInfo({{PLMMobileBinderKey, QVariant::fromValue(binderFrom(testCase.desktop))}});
        EXPECT_EQ(engine.binderPriorityByFindingBestMatch(), testCase.expected);
    }
}

TEST_F(MobileSyncPriorityTest, IndentInfoOfBindersAndCaches)
{
    const PLMBinderDocumentList binder = binderFrom({"0 DRAFT", "1 A", "2 B", "0 RESEARCH", "0 TRASH"});
    const auto items = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder);
    const PLMMobileSyncingController::IndentInfo fromBinder
        = PLMMobileSyncingController::indentInfoForBinderContents(items);
    // Covers the odd forms a line may take: B has no bracket, a line with only a tab gives no
    // entry, the two spaces before RESEARCH count as depth 2, and TRASH ends without a line break.
    // That leaves five entries.
    const PLMMobileSyncingController::IndentInfo fromCache
        = PLMMobileSyncingController::indentInfoForStructureString("DRAFT[x]\n\tA[x]\n\tB\n\t\n  RESEARCH[y]\nTRASH");
    EXPECT_EQ(fromBinder.value("B"), 2);
    EXPECT_EQ(fromBinder.value("DRAFT"), 0);
    EXPECT_EQ(fromCache.value("B"), 1);
    EXPECT_EQ(fromCache.value("RESEARCH"), 2);
    EXPECT_EQ(fromCache.size(), 5);
    // B and RESEARCH differ; keys the second lacks do not count.
    EXPECT_EQ(PLMMobileSyncingController::numberOfDifferencesBetweenIndentInfo_andIndentInfo(fromCache, fromBinder), 2);
    // Here the second table has a key that the first lacks, and it does not count either; B agrees
    // at depth 1, so the result is 0.
    EXPECT_EQ(PLMMobileSyncingController::numberOfDifferencesBetweenIndentInfo_andIndentInfo(
                  fromCache, {{"B", 1}, {"UNKNOWN", 7}}),
        0);
}

TEST_F(MobileSyncPriorityTest, RecoveryTable)
{
    // The same id names the checksums file and goes into the mobile info below, which is how the
    // engine picks this list.
    const QString checksums = "11111111-2222-4333-8444-555555555555";
    const QString present = MobileFolderBuilder::newUUID();
    const QString missing = MobileFolderBuilder::newUUID();
    const QString gone = MobileFolderBuilder::newUUID();
    MobileFolderBuilder builder(pathFor("Novel.plum"));
    builder.writeData(present + "/content.rtf", "mobile text");
    builder.writeDesktopData(present + "/content.rtf", "desktop text");
    builder.writeDesktopData(present + "/notes.rtf", "desktop notes");
    builder.writeDesktopData(missing + "/content.rtf", "whole text");
    builder.writeDesktopData(missing + "/synopsis.txt", "whole synopsis");
    builder.writeDesktopData("outside.txt", "not to be copied");
    // A line names either a file, with its checksum after "=", or a whole item folder by its bare
    // UUID. The gone item has files on neither side. The two lines with ".." lead out of the item
    // folders to outside.txt, which does exist on the desktop side, so the checks at the end show
    // that such lines are not followed.
    builder.writeChecksums(checksums,
        {present + "/content.rtf=abc", present + "/notes.rtf=def", missing, gone + "/content.rtf=123",
            "../../Files/Data/outside.txt", present + "/../../../Files/Data/outside.txt"});
    PLMMobileSyncingController engine;
    engine.setProjectPath(builder.package());
    engine.setMobileProjectInfo(MobileFolderBuilder::info(MobileFolderBuilder::roots(), checksums));
    engine.recoverMissingMobileFilesFromDesktopData();

    const QDir data(builder.dataFolder());
    // A file the mobile folder already has is kept, although the desktop holds another version and
    // the list names it. Only the notes beside it are filled in.
    EXPECT_EQ(MobileFolderBuilder::read(data.filePath(present + "/content.rtf")), "mobile text");
    EXPECT_EQ(MobileFolderBuilder::read(data.filePath(present + "/notes.rtf")), "desktop notes");
    EXPECT_EQ(QDir(data.filePath(missing)).entryList(QDir::Files), (QStringList {"content.rtf", "synopsis.txt"}));
    EXPECT_FALSE(QFileInfo::exists(data.filePath(gone)));
    EXPECT_FALSE(QFileInfo::exists(QDir(builder.mobileFolder()).filePath("outside.txt")));
    EXPECT_FALSE(QFileInfo::exists(QDir(builder.package()).filePath("Mobile/outside.txt")));
}

TEST_F(MobileSyncPriorityTest, RecoveryFallsBackToTheNewestChecksumsFile)
{
    const QString first = MobileFolderBuilder::newUUID();
    const QString second = MobileFolderBuilder::newUUID();
    MobileFolderBuilder builder(pathFor("Novel.plum"));
    builder.writeDesktopData(first + "/content.rtf", "first");
    builder.writeDesktopData(second + "/content.rtf", "second");
    const QString older = builder.writeChecksums(MobileFolderBuilder::newUUID(), {first + "/content.rtf"});
    builder.writeChecksums(MobileFolderBuilder::newUUID(), {second + "/content.rtf"});
    // Both lists are written within moments of each other, so one is moved back ten minutes to
    // make clear which is the newest.
    JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime().addSecs(-600), older);
    PLMMobileSyncingController engine;
    engine.setProjectPath(builder.package());
    // The mobile info carries a new UUID that matches neither list, and this forces the fallback.
    // Only the newest list is then used: the file named in the older one does not come back.
    engine.setMobileProjectInfo(
        MobileFolderBuilder::info(MobileFolderBuilder::roots(), MobileFolderBuilder::newUUID()));
    engine.recoverMissingMobileFilesFromDesktopData();
    EXPECT_FALSE(QFileInfo::exists(QDir(builder.dataFolder()).filePath(first)));
    EXPECT_EQ(MobileFolderBuilder::read(QDir(builder.dataFolder()).filePath(second + "/content.rtf")), "second");
}

} // namespace
