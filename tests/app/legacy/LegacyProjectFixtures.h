#pragma once

// Packages of every format version for the converter's tests: current packages made by the project
// writer, older ones by hand the way their formats lay them out, binder archives written by Python's
// plistlib as a keyed archiver writes them.

#include "../document/DocumentTestSupport.h"

#include "app/document/PLMMainDocument.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/PropertyList.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace legacyfixtures {

// A binder archive whose root dictionary holds binder items of the oldest classes; fileTypeVersion
// "" leaves the key out, and atTopLevel stores it beside the root as well.
inline const char* binderArchiveScript = R"PY(
import plistlib, sys
UID = plistlib.UID
version, top, path = sys.argv[1], sys.argv[2] == "top", sys.argv[3]
objects = ["$null"]
def add(o):
    objects.append(o); return UID(len(objects) - 1)
dict_class = add({"$classname": "NSMutableDictionary", "$classes": ["NSMutableDictionary", "NSDictionary", "NSObject"]})
array_class = add({"$classname": "NSMutableArray", "$classes": ["NSMutableArray", "NSArray", "NSObject"]})
item_class = add({"$classname": "SGBinderDocument", "$classes": ["SGBinderDocument", "NSObject"]})
item = add({"$class": item_class, "title": add("Chapter 1"), "ID": 3})
keys, values = [add("BinderContents")], [add({"$class": array_class, "NS.objects": [item]})]
if version:
    keys.append(add("FileTypeVersion")); values.append(add(version))
root = add({"$class": dict_class, "NS.keys": keys, "NS.objects": values})
top_keys = {"root": root}
if top and version:
    top_keys["FileTypeVersion"] = values[-1]
archive = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$objects": objects, "$top": top_keys}
open(path, "wb").write(plistlib.dumps(archive, fmt=plistlib.FMT_BINARY))
)PY";

// Writes "binder.plumproj" into the package. Python runs once for each kind of archive (it is slow to start
// on a busy machine); later packages get a copy.
inline void writeBinderArchive(const QString& package, const QString& fileTypeVersion, bool atTopLevel = false)
{
    static QTemporaryDir made;
    const QString kind = (fileTypeVersion.isEmpty() ? QStringLiteral("none") : fileTypeVersion)
        + (atTopLevel ? QStringLiteral("-top") : QStringLiteral("-root"));
    const QString archive = made.filePath(kind);
    if (!QFileInfo::exists(archive)) {
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"), QString::fromUtf8(binderArchiveScript), fileTypeVersion,
                atTopLevel ? QStringLiteral("top") : QStringLiteral("root"), archive});
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }
    QDir().mkpath(package);
    ASSERT_TRUE(QFile::copy(archive, QDir(package).filePath(QStringLiteral("binder.plumproj"))));
}

inline QString versionFile(const QString& package)
{
    return QDir(package).filePath(QStringLiteral("Files/version.txt"));
}

inline void writeVersionFile(const QString& package, const QByteArray& text)
{
    documenttest::writeBytes(versionFile(package), text);
}

// The version file's text, or "-" when there is none.
inline QString versionFileText(const QString& package)
{
    QFile file(versionFile(package));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("-");
}

// A current package of a few items, written by the project writer, without its version file.
inline void writeCurrentPackage(const QString& package)
{
    documenttest::SmallProject project(package);
    QFile::remove(versionFile(package));
}

// An index of the previous formats: its root and a binder, which is all version detection reads.
inline void writeOldIndex(const QString& package, const QString& version)
{
    QDir().mkpath(QDir(package).filePath(QStringLiteral("Files/Docs")));
    QDir().mkpath(QDir(package).filePath(QStringLiteral("Settings")));
    documenttest::writeBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(package),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlumenerProject Version=\"%1\" "
                       "Creator=\"PLM-2.9\">\n    <Binder>\n        <BinderItem ID=\"0\" Type=\"DraftFolder\">"
                       "<Title>Draft</Title></BinderItem>\n    </Binder>\n</PlumenerProject>\n")
            .arg(version)
            .toUtf8());
}

// A first-format package: "info.plist" with its version, and a binder archive.
inline void writeFirstFormatPackage(const QString& package, qint64 version)
{
    writeBinderArchive(package, QStringLiteral("PLUM_1.4"));
    ASSERT_TRUE(platform::writePropertyListFile(QVariantMap {{QStringLiteral("PLMProjectVersion"), version}},
        QDir(package).filePath(QStringLiteral("info.plist"))));
}

// Zips the package's index into "Files/binder.backup", as saving does, and removes the index.
inline void moveIndexIntoZippedBackup(const QString& package)
{
    const QString index = PLMProjectSavingPort::plumXMLPathForProjectPath(package);
    platform::Error error;
    ASSERT_TRUE(JXZipManager::sharedZipManager().createZipFileAtPath_fromFile_error(
        QDir(package).filePath(QStringLiteral("Files/binder.backup")), index, &error));
    ASSERT_TRUE(QFile::remove(index));
}

// `diff -r` of two folders: empty when they are equal, else what differs.
inline QString differences(const QString& a, const QString& b)
{
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("diff"), {QStringLiteral("-r"), a, b});
    if (!result.started)
        return QStringLiteral("diff did not start");
    return QString::fromUtf8(result.standardOutput + result.standardError).trimmed();
}

inline QString copyOf(const QString& package, const QString& copy)
{
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("cp"), {QStringLiteral("-a"), package, copy});
    EXPECT_EQ(result.exitCode, 0);
    return copy;
}

// The environment variable that tells a test program started by runWithReadOnlyPackage what to do.
inline const char* readOnlyPackageVariable = "PLM_TEST_READ_ONLY_PACKAGE";

// Runs one test of this program again in a mount namespace of its own, where the package is a read-only bind
// mount: the permission bits and the process's user (root in CI) do not matter there. The inner test finds
// the package in readOnlyPackageVariable. Answers the inner run's output; its exit code goes to exitCode.
inline QString runWithReadOnlyPackage(const QString& package, const QString& innerTest, int* exitCode)
{
    qputenv(readOnlyPackageVariable, package.toUtf8());
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("unshare"),
        {QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$2\" "
                           "--gtest_filter=\"$3\""),
            QStringLiteral("sh"), package, QCoreApplication::applicationFilePath(), innerTest});
    qunsetenv(readOnlyPackageVariable);
    *exitCode = result.started ? result.exitCode : -1;
    return QString::fromUtf8(result.standardOutput + result.standardError);
}

// Update steps that record their calls, each as "<step>:<version file text>", and fail when told to.
struct RecordingSteps {
    QString package;
    QStringList calls;
    QSet<int> failing;
    // Whether the update panel was up at every call.
    bool panelShownAtEveryCall = true;
    PLMOldFileFormatConverter* converter = nullptr;

    void record(const QString& step)
    {
        calls.append(step + QLatin1Char(':') + versionFileText(package));
        if (!converter || !converter->updatePanel() || !converter->updatePanel()->isRunning())
            panelShownAtEveryCall = false;
    }

    PLMProjectUpdateSteps steps()
    {
        PLMProjectUpdateSteps s;
        const auto plain
            = [this](int number) { return [this, number](const QString&) { record(QString::number(number)); }; };
        const auto checked = [this](int number) {
            return [this, number](const QString&) {
                record(QString::number(number));
                return !failing.contains(number);
            };
        };
        s.updatePlumenerGoldProjectAtPath = checked(1);
        s.plumener_1_1_ProjectDataFrom_1_0_DataAtPath = [this](const QString& binderPath) -> std::optional<QByteArray> {
            record(QStringLiteral("2"));
            if (failing.contains(2) || QFileInfo(binderPath).fileName() != QLatin1String("binder.plumproj"))
                return std::nullopt;
            return QByteArray("re-encoded");
        };
        s.convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath = plain(3);
        s.removePlaceholderSynopsesFromProjectAtPath = plain(4);
        s.extractSynopsisBinderStringsForProjectAtPath = plain(5);
        s.updateProjectNotesForProjectAtPath = plain(6);
        s.updateProjectIntegerValuesToObjectsAtPathIfNecessary = checked(7);
        s.updateKeywordsForProjectAtPath = plain(8);
        s.convertSavedSearchesToCollectionsInProjectAtPath = plain(9);
        s.create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath = plain(10);
        s.moveScratchPadFileFromProjectAtPath = plain(11);
        s.updateTextLinksToXMLForProjectAtPath = plain(12);
        s.updateArchivedSnapshotsToXMLFormatForProjectAtPath = plain(13);
        s.updateArchivedProjectNotesToXMLFormatForProjectAtPath = plain(14);
        s.updateArchivedSearchIndexesToXMLFormatForProjectAtPath = plain(15);
        s.updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath = plain(16);
        s.updateBinderPlumProjFileToXMLForProjectAtPath = checked(17);
        s.updateScriptSettingsToXMLForProjectAtPath = plain(18);
        s.updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath = plain(19);
        s.renameBinderPlumProjFileInProjectAtPath = checked(20);
        s.convert2xProjectTo3xFormatAtPath_oldVersion_error
            = [this](const QString&, qint64 oldVersion, platform::Error*) {
                  record(QStringLiteral("22(%1)").arg(oldVersion));
                  return !failing.contains(22);
              };
        s.updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath
            = [this](const QString&) { record(QStringLiteral("23a")); };
        s.convert3xAlpha1bTo3xFormatAtPath = [this](const QString&, platform::Error*) {
            record(QStringLiteral("23b/24"));
            return true;
        };
        s.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild
            = [this](const QString&, bool force) { record(force ? QStringLiteral("25!") : QStringLiteral("25")); };
        return s;
    }
};

} // namespace legacyfixtures

// The converter's tests: a converter of their own, alerts recorded and answered (ProjectDocumentTest).
class LegacyProjectTest : public ProjectDocumentTest {
protected:
    QString packagePath(const QString& name = QStringLiteral("Novel")) const
    {
        return pathFor(name + QStringLiteral(".plum"));
    }

    PLMOldFileFormatConverter converter;
};
