// The update driver: the question, the backup, the panel, the ladder of steps and the version files.
#include "LegacyProjectFixtures.h"

#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/text/JXTextStorage.h"

#include <QDateTime>
#include <functional>
#include <sys/stat.h>
#include <vector>

using namespace legacyfixtures;

namespace {

// "n:-" for each step from first to last (no version file while they run).
QStringList stepsWithoutVersionFile(int first, int last)
{
    // Each entry has the form RecordingSteps::record writes, step number, colon, version file
    // text, so the result compares directly with its calls. For first 7 and last 9 it gives "7:-",
    // "8:-", "9:-"; a first above last gives an empty list.
    QStringList steps;
    for (int step = first; step <= last; ++step)
        steps << QStringLiteral("%1:-").arg(step);
    return steps;
}

// A package that detection gives the version: binder archives for 0 to 2, "info.plist" for 3 to 15, the
// previous formats' indexes for 16 and 18, a current package with its version file from 19 on.
void makePackageOfVersion(const QString& package, qint64 version)
{
    // The branches run from the oldest format up, and the "version <= 15" test relies on 0 to 2
    // being taken already. Version 17 has no branch of its own: it would fall through to a current
    // package whose version file says 17, which detection reads as 20.
    if (version == 0)
        writeBinderArchive(package, QString());
    else if (version == 1)
        writeBinderArchive(package, QStringLiteral("PLUM_1.0"));
    else if (version == 2)
        writeBinderArchive(package, QStringLiteral("PLUM_1.4"));
    else if (version <= 15)
        writeFirstFormatPackage(package, version);
    else if (version == 16)
        writeOldIndex(package, QStringLiteral("1.0"));
    else if (version == 18)
        writeOldIndex(package, QStringLiteral("1.5"));
    else {
        // The order matters: writeCurrentPackage ends by deleting the version file, so the wanted
        // number has to be written after it.
        writeCurrentPackage(package);
        writeVersionFile(package, QByteArray::number(version));
    }
}

} // namespace

// Each case builds a package of one version, installs recording steps in place of the real ones
// and runs a silent update. Because a recorded call carries the version file's text at that
// moment, the expected lists check both the order of the steps and when the driver writes the
// version file.
TEST_F(LegacyProjectTest, LadderRunsTheStepsOfEachVersionInOrder)
{
    REQUIRE_TOOL("python3");
    // The stretch from step 7 to step 20 is the same for versions 1, 2 and 5, which differ only in
    // what runs before it and in the old version handed to step 22.
    const QStringList firstFormatTail = stepsWithoutVersionFile(7, 20);
    // The numbers in failing take effect only for steps that can report failure in RecordingSteps:
    // 1, 2, 7, 17, 20 and 22. Any other number there changes nothing.
    struct Case {
        const char* name;
        qint64 version;
        QSet<int> failing;
        QStringList expected;
        bool result;
        // The version file at the end ("-": none).
        const char* versionFileAfter;
        // The error's description, when the failure has one.
        const char* error = "";
    };
    // In "22(5):16" step 22 was told the old version 5 and the version file already said 16, so
    // the driver writes 16 between step 20 and the conversion. A failure need not stop the ladder
    // at once: with step 17 failing, 18 and 19 still run, but 20 and 22 do not. With step 2
    // failing, version 1 stops there, while version 0 goes on to 19 without 17.
    const std::vector<Case> cases {
        {"0", 0, {}, QStringList {"1:-", "2:-", "5:-"} + stepsWithoutVersionFile(7, 20) + QStringList {"22(0):16"},
            true, "23"},
        {"0, rebuild fails", 0, {1}, {"1:-"}, false, "-", "Could not open project"},
        {"0, binder not re-encoded: no XML binder, no rename, no conversion", 0, {2},
            QStringList {"1:-", "2:-", "5:-"} + stepsWithoutVersionFile(7, 16) + stepsWithoutVersionFile(18, 19), false,
            "16", "Could not open project"},
        {"1", 1, {}, QStringList {"2:-", "3:-", "4:-", "5:-", "6:-"} + firstFormatTail + QStringList {"22(1):16"}, true,
            "23"},
        {"1, binder not re-encoded", 1, {2}, {"2:-"}, false, "-", "Could not open project."},
        {"2", 2, {}, QStringList {"5:-", "6:-"} + firstFormatTail + QStringList {"22(2):16"}, true, "23"},
        {"5", 5, {}, firstFormatTail + QStringList {"22(5):16"}, true, "23"},
        {"5, XML binder fails: no rename, no conversion", 5, {17},
            stepsWithoutVersionFile(7, 17) + stepsWithoutVersionFile(18, 19), false, "-"},
        {"13", 13, {}, {"18:-", "19:-", "20:-", "22(13):16"}, true, "23"},
        {"13, rename fails", 13, {20}, {"18:-", "19:-", "20:-"}, false, "-"},
        {"15", 15, {}, {"20:-", "22(15):16"}, true, "23"},
        {"15, conversion fails", 15, {22}, {"20:-", "22(15):16"}, false, "16"},
        {"16", 16, {}, {"22(16):-"}, true, "23"},
        {"18", 18, {}, {"22(18):-"}, true, "23"},
        {"18, conversion fails", 18, {22}, {"22(18):-"}, false, "-"},
        {"19", 19, {}, {}, true, "23"},
        {"20", 20, {}, {"23a:20", "23b/24:20"}, true, "23"},
        {"21", 21, {}, {"23b/24:21"}, true, "23"},
        {"22", 22, {}, {"25:22"}, true, "23"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test folder, so the running number gives each its own package and
        // keeps the files of one case out of the next.
        const QString package = packagePath(QStringLiteral("Novel %1").arg(++number));
        makePackageOfVersion(package, c.version);
        // The installed steps keep a pointer to this recorder, which lives for one pass only. That
        // is why fresh steps are installed on every pass before the converter runs.
        RecordingSteps recorder {package};
        recorder.failing = c.failing;
        // Without the converter, record() cannot look at the panel and would set
        // panelShownAtEveryCall to false at the first call.
        recorder.converter = &converter;
        converter.setUpdateSteps(recorder.steps());
        platform::Error error;
        EXPECT_EQ(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
                      package, {{PLMProjectUpdateOptionUpdateSilently, true}}, &error),
            c.result);
        EXPECT_EQ(recorder.calls, c.expected);
        EXPECT_EQ(versionFileText(package), QString::fromLatin1(c.versionFileAfter));
        // The description is read straight from userInfo, so a failure that sets none gives an
        // empty string and matches the default in Case. The comparison is exact, down to the full
        // stop that ends the message for version 1 but not the one for version 0.
        EXPECT_EQ(error.userInfo.value(platform::LocalizedDescriptionKey).toString(), QString::fromUtf8(c.error));
        // For version 19 this holds without proving anything, since no step is called and the flag
        // keeps its initial true.
        EXPECT_TRUE(recorder.panelShownAtEveryCall);
        // The panel must be gone after failed updates as well as after successful ones.
        EXPECT_EQ(converter.updatePanel(), nullptr);
    }
    // Silent updates ask nothing and copy nothing.
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*Backup*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(LegacyProjectTest, AskingBacksUpBeforeAnyStepRuns)
{
    const QString package = packagePath();
    makePackageOfVersion(package, 18);
    documenttest::writeBytes(documenttest::lockPath(package), "lock");
    // The reference copy is taken before the converter runs and includes the lock file, so a later
    // comparison with the backup shows exactly what the backup leaves out.
    const QString original = copyOf(package, pathFor(QStringLiteral("original")));
    const QString backup = packagePath(QStringLiteral("Novel Backup"));
    RecordingSteps recorder {package};
    recorder.converter = &converter;
    PLMProjectUpdateSteps steps = recorder.steps();
    QString backupAtConversion;
    QString panelText;
    // This replaces the recording version of step 22 with a probe that looks at the backup and the
    // panel while the update is under way. It only stores what it sees, and the checks follow once
    // the update has returned. It changes nothing in the package, so the 23 found at the end comes
    // from the driver.
    steps.convert2xProjectTo3xFormatAtPath_oldVersion_error = [&](const QString&, qint64, platform::Error*) {
        backupAtConversion = differences(original, backup);
        panelText = converter.updatePanel()->message();
        return true;
    };
    converter.setUpdateSteps(steps);

    platform::Error error;
    EXPECT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Update Project?"));
    EXPECT_TRUE(alerts[0].text.startsWith(QStringLiteral("The project \"Novel.plum\" uses an older file format")));
    EXPECT_EQ(alerts[0].buttons, (QStringList {QStringLiteral("Update Project"), QStringLiteral("Cancel")}));
    // One line from diff means that the backup was already complete when the conversion started,
    // with the lock file as the only thing not copied.
    EXPECT_EQ(backupAtConversion, QStringLiteral("Only in %1/Files: user.lock").arg(original));
    EXPECT_EQ(panelText, QStringLiteral("Updating \"Novel.plum\""));
    EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
}

TEST_F(LegacyProjectTest, CancellingLeavesThePackageAsItWas)
{
    REQUIRE_TOOL("python3");
    // Version 0 and version 18 lead to different questions: 0 is what detection also gives for a
    // damaged or empty package, so its alert warns of corruption.
    for (const qint64 version : {0, 18}) {
        SCOPED_TRACE(version);
        const QString package = packagePath(QStringLiteral("Novel %1").arg(version));
        makePackageOfVersion(package, version);
        const QString untouched = copyOf(package, pathFor(QStringLiteral("copy %1").arg(version)));
        RecordingSteps recorder {package};
        converter.setUpdateSteps(recorder.steps());
        // Alerts pile up over the passes; clearing them lets the size check below count this pass
        // alone.
        alerts.clear();
        // The second button is Cancel, as the buttons are listed "Update Project", "Cancel".
        alertAnswers = {platform::AlertSecondButtonReturn};
        platform::Error error;
        EXPECT_FALSE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error));
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not open project."));
        EXPECT_EQ(error.localizedRecoverySuggestion(),
            QStringLiteral("The project must be updated before it can be opened."));
        EXPECT_TRUE(recorder.calls.isEmpty());
        EXPECT_EQ(differences(untouched, package), QString());
        ASSERT_EQ(alerts.size(), 1);
        if (version == 0) {
            EXPECT_EQ(alerts[0].title, QStringLiteral("Update Project? (Project Possibly Corrupt)"));
            EXPECT_TRUE(alerts[0].text.contains(QStringLiteral("please contact ")
                + PLMOldFileFormatConverter::supportEmailAddress() + QStringLiteral(" with as much information")));
        }
    }
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*Backup*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The steps owned here, with nothing faked: version 19 only gets its version file, version 22 the search
// strings of its snapshots, a current project nothing.
TEST_F(LegacyProjectTest, BuiltInStepsUpdateVersions19And22)
{
    const QString package19 = packagePath(QStringLiteral("Nineteen"));
    makePackageOfVersion(package19, 19);
    const QString before19 = copyOf(package19, pathFor(QStringLiteral("before19")));
    EXPECT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package19, {}, nullptr));
    EXPECT_EQ(versionFileText(package19), QStringLiteral("23"));
    // The expected text is the whole output of diff, so it also proves that no other file changed.
    // The "No newline" marks show that the new version file ends right after the digits, as the
    // old one does.
    EXPECT_EQ(differences(before19, package19),
        QStringLiteral("diff -r %1/Files/version.txt %2/Files/version.txt\n1c1\n< 19\n\\ No newline at end of "
                       "file\n---\n> 23\n\\ No newline at end of file")
            .arg(before19, package19));

    const QString package22 = packagePath(QStringLiteral("TwentyTwo"));
    // The project is built here rather than through makePackageOfVersion because the test needs
    // the unique IDs of its scene and notes to name their snapshot folders.
    documenttest::SmallProject project(package22);
    writeVersionFile(package22, "22");
    const QString sceneFolder
        = QDir(package22).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(project.scene->uniqueID()));
    const QString notesFolder
        = QDir(package22).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(project.notes->uniqueID()));
    PLMSnapshot snapshot;
    snapshot.date = PLMXMLGenerator::snapshotDateFromDate(QDateTime(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC));
    snapshot.title = QStringLiteral("First draft");
    snapshot.text = std::make_shared<JXTextStorage>(platform::AttributedString(QStringLiteral("A stormy night.")));
    ASSERT_TRUE(QDir().mkpath(sceneFolder));
    ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSnapshot_toPath_projectPath(snapshot, sceneFolder, package22));
    ASSERT_TRUE(QDir().mkpath(notesFolder));
    ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSnapshot_toPath_projectPath(snapshot, notesFolder, package22));
    // An index that exists is kept as it is.
    const QByteArray existing = "<SnapshotIndexes Version=\"1.0\"/>";
    // The notes folder holds a saved snapshot while this index lists none, so rebuilding it would
    // change the bytes and fail the last comparison. The scene folder gets no index and shows the
    // other case, where one has to be made.
    documenttest::writeBytes(QDir(notesFolder).filePath(QStringLiteral("snapshot.indexes")), existing);

    EXPECT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
        package22, {{PLMProjectUpdateOptionUpdateSilently, true}}, nullptr));
    EXPECT_EQ(versionFileText(package22), QStringLiteral("23"));
    const std::optional<PLMSnapshotSearchStringsTable> strings
        = PLMXMLGenerator::sharedInstance().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(
            project.scene->uniqueID(), package22);
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->size(), 1);
    EXPECT_EQ(strings->first().title, QStringLiteral("First draft"));
    EXPECT_EQ(strings->first().text, QStringLiteral("A stormy night."));
    EXPECT_EQ(documenttest::readBytes(QDir(notesFolder).filePath(QStringLiteral("snapshot.indexes"))), existing);

    // Current now: nothing more is asked or done.
    const QString before23 = copyOf(package22, pathFor(QStringLiteral("before23")));
    // The question asked for the version 19 package is still recorded and would spoil the check
    // below. The next call is not silent, so a needless question would show up.
    alerts.clear();
    EXPECT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package22, {}, nullptr));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(differences(before23, package22), QString());
}

// Opening an older project through the document: asked, backed up, updated, opened.
TEST_F(LegacyProjectTest, DocumentOpensAnUpdatedProject)
{
    const QString package = packagePath();
    makePackageOfVersion(package, 19);
    std::shared_ptr<PLMMainDocument> document = open(package);
    ASSERT_TRUE(document);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Update Project?"));
    EXPECT_TRUE(QFileInfo(packagePath(QStringLiteral("Novel Backup"))).isDir());
    EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
    // The backup still says 19 while the project says 23, so the copy was made before the version
    // file was rewritten.
    EXPECT_EQ(versionFileText(packagePath(QStringLiteral("Novel Backup"))), QStringLiteral("19"));
}

// A package the copy cannot take whole (a named pipe inside it): the update stops before any step, with the
// backup error, and nothing is left beside the project.
TEST_F(LegacyProjectTest, FailedBackupStopsTheUpdateAndLeavesNothingBeside)
{
    const QString package = packagePath();
    makePackageOfVersion(package, 18);
    // The Files folder already exists, since writeOldIndex creates Files/Docs. The assertion makes
    // sure that the pipe is really there; without it the backup could succeed and the test would
    // check nothing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(package).filePath(QStringLiteral("Files/pipe"))).constData(), 0600), 0);
    RecordingSteps recorder {package};
    converter.setUpdateSteps(recorder.steps());
    platform::Error error;
    EXPECT_FALSE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Backup could not be created."));
    EXPECT_TRUE(error.localizedRecoverySuggestion().endsWith(QStringLiteral("sufficient space on your hard drive.")));
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(converter.updatePanel(), nullptr);
    EXPECT_EQ(versionFileText(package), QStringLiteral("-"));
    // The listing includes hidden entries, so a partial copy under a dot name would be found too.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {QStringLiteral("Novel.plum")});
}
