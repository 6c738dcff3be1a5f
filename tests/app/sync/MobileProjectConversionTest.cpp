/*
 * Builds packages as the mobile edition leaves them and checks when they are recognised, what a
 * conversion makes of them and that a failed conversion changes nothing. Each test begins with
 * makeMobilePackage, which also sets the scene whose UUID names the content folder looked for
 * afterwards. Three tests call the engine directly with the package path. The last one goes
 * through a document's read instead, with the shared sync swapped for the time of that read.
 */
#include "MobileFolderBuilder.h"

#include "app/document/PLMMainDocument.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QByteArray Stub = "<?xml version=\"1.0\"?>\n<PlumenerProject MobileStub=\"Yes\" Version=\"2.0\"/>\n";

class MobileProjectConversionTest : public TemporaryFolderTest {
protected:
    // A package as the mobile edition makes it: the mobile folder, settings and a stub index.
    QString makeMobilePackage(const QString& name)
    {
        const QString package = pathFor(name);
        MobileFolderBuilder builder(package);
        // The builder's constructor makes "Files/Data", and a package with a Files folder is not
        // recognised. rmdir takes empty folders only, so the inner one has to go first.
        QDir(package).rmdir(QStringLiteral("Files/Data"));
        QDir(package).rmdir(QStringLiteral("Files"));
        PLMBinderDocumentList binder = MobileFolderBuilder::roots();
        scene = MobileFolderBuilder::text(QStringLiteral("Scene"));
        binder.first()->addChild(scene);
        builder.writeIndex(MobileFolderBuilder::info(binder));
        builder.writeData(scene->uniqueID() + QStringLiteral("/content.rtf"), MobileFolderBuilder::rtf("Words"));
        MobileFolderBuilder::write(QDir(package).filePath(QStringLiteral("Settings/mobile.settings")), "x");
        // completeBaseName drops the last suffix, so "Novel.plum" gets "Novel.plumx". The tests
        // spell that index name out and therefore depend on the package name they pass.
        MobileFolderBuilder::write(QDir(package).filePath(QFileInfo(package).completeBaseName() + ".plumx"), Stub);
        return package;
    }

    PLMMobileSyncingController engine;
    PLMBinderDocumentPointer scene;
};

TEST_F(MobileProjectConversionTest, RecognitionTable)
{
    struct RecognitionCase {
        const char* name;
        std::function<void(const QString&)> change;
        bool recognised;
    };
    const std::vector<RecognitionCase> cases {
        {"as the mobile edition made it", [](const QString&) {}, true},
        {"with hidden files", [](const QString& p) { MobileFolderBuilder::write(p + "/.DS_Store", "x"); }, true},
        {"with a Files folder", [](const QString& p) { QDir(p).mkpath(QStringLiteral("Files/Data")); }, false},
        {"with a text file at the top", [](const QString& p) { MobileFolderBuilder::write(p + "/notes.txt", "x"); },
            false},
        {"with an index holding a binder",
            [](const QString& p) {
                // Replaces the stub index. The stub mark is still there, so this row shows that
                // the mark alone is not enough once a binder element is present.
                MobileFolderBuilder::write(p + "/Novel.plumx", "<PlumenerProject MobileStub=\"Yes\"><Binder/>");
            },
            false},
        {"its only .mob file in _MobileBackup",
            [](const QString& p) {
                // The rename does not create folders, so the target has to exist first. Afterwards
                // "Mobile" holds its data but no index.
                QDir(p).mkpath(QStringLiteral("_MobileBackup"));
                QFile::rename(p + "/Mobile/binder.mob", p + "/_MobileBackup/binder.mob");
            },
            true},
    };
    for (const RecognitionCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every row starts from a new package; a "Files" folder left by an earlier row would turn
        // the later answers to false.
        QDir(pathFor("Novel.plum")).removeRecursively();
        const QString package = makeMobilePackage(QStringLiteral("Novel.plum"));
        testCase.change(package);
        EXPECT_EQ(engine.isMobileProjectAtPath(package), testCase.recognised);
    }
}

TEST_F(MobileProjectConversionTest, ConversionMakesADesktopProject)
{
    const QString package = makeMobilePackage(QStringLiteral("Novel.plum"));
    platform::Error error;
    ASSERT_TRUE(engine.createProjectFilesFromMobileFolderAtProjectPath_error(package, &error))
        << error.localizedDescription().toStdString();
    const QDir dir(package);
    EXPECT_EQ(MobileFolderBuilder::read(dir.filePath(QStringLiteral("Files/version.txt"))), "23");
    // The text has moved from "Mobile/Data" to "Files/Data" under the same UUID, so the binder
    // item still finds it.
    EXPECT_TRUE(QFileInfo::exists(
        dir.filePath(QStringLiteral("Files/Data/") + scene->uniqueID() + QStringLiteral("/content.rtf"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Mobile"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("_MobileBackup"))));
    const QByteArray index = MobileFolderBuilder::read(dir.filePath(QStringLiteral("Novel.plumx")));
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(index,
        QString::fromLocal8Bit(qgetenv("PLM_TEST_DATA_DIR")) + QStringLiteral("/projectfiles/ProjectIndex.rng")));
    REQUIRE_TOOL("python3");
    // plistlib reads XML and binary property lists alike, so the check does not depend on the form
    // written. Comparing the whole printed dictionary also shows that no other key was set.
    const testtools::ToolResult plist = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import plistlib,sys; print(plistlib.load(open(sys.argv[1],'rb')))"),
            dir.filePath(QStringLiteral("Settings/ui.plist"))});
    EXPECT_EQ(plist.standardOutput.trimmed(), "{'mainDocumentEditor.shouldLoadMobileRecent': True}");
    EXPECT_FALSE(engine.isMobileProjectAtPath(package));
}

TEST_F(MobileProjectConversionTest, FailedIndexWriteLeavesThePackageAsItWas)
{
    const QString package = makeMobilePackage(QStringLiteral("Novel.plum"));
    // The index cannot be written: its temporary name is taken by a folder.
    QDir(package).mkpath(QStringLiteral("Novel.plumx.converting/x"));
    platform::Error error;
    EXPECT_FALSE(engine.createProjectFilesFromMobileFolderAtProjectPath_error(package, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not convert document files."));
    // Clears the blocking folder, inner one first, so that the package holds just what the failed
    // conversion left behind.
    QDir(package).rmdir(QStringLiteral("Novel.plumx.converting/x"));
    QDir(package).rmdir(QStringLiteral("Novel.plumx.converting"));
    EXPECT_TRUE(engine.isMobileProjectAtPath(package)) << "recognised again";
    EXPECT_TRUE(QFileInfo::exists(package + "/Mobile/Data/" + scene->uniqueID() + "/content.rtf"));
    // The stub is compared byte for byte, which would show a partly written index.
    EXPECT_EQ(MobileFolderBuilder::read(package + "/Novel.plumx"), Stub);
}

} // namespace

namespace {

TEST_F(MobileProjectConversionTest, OpeningAMobilePackageConvertsIt)
{
    const QString package = makeMobilePackage(QStringLiteral("Novel.plum"));
    const std::shared_ptr<PLMProjectSync> previous = PLMMainDocumentNeighbours::shared().sync;
    PLMProjectSync::setShared(std::make_shared<PLMMobileSyncingController>());
    const auto document = std::make_shared<PLMMainDocument>();
    platform::Error error;
    const bool read = document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, &error);
    // Put back before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would then run with this engine as the shared sync.
    PLMProjectSync::setShared(previous);
    ASSERT_TRUE(read) << error.localizedDescription().toStdString();
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/Files/version.txt")));
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/Mobile")));
}

} // namespace
