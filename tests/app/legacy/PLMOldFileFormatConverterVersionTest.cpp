// Version detection, the refusals of packages that cannot be opened or updated, and the backup copy.
#include "LegacyProjectFixtures.h"

#include "framework/foundation/PlumErrorAdditions.h"

#include <functional>
#include <vector>

using namespace legacyfixtures;

// Detection may write to the package, so each case checks the number returned and the version file
// left behind. A version found in an old index, "info.plist" or a binder archive leaves no version
// file, while a current index gets one saying 23.
TEST_F(LegacyProjectTest, VersionOfEveryKindOfPackage)
{
    REQUIRE_TOOL("python3");
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        qint64 version;
        // The version file afterwards ("-": none).
        const char* versionFileAfter;
    };
    // Two results stand for a missing version and must not be mixed up: 0 when nothing usable is
    // found, as in an empty folder, and -1 when a binder archive names a version that is not
    // known. A number above the current one, such as 24, is returned as it is and its file stays
    // untouched, spaces included.
    const std::vector<Case> cases {
        {"version file 17 is read as 20", [](const QString& p) { writeVersionFile(p, "17"); }, 20, "20"},
        {"damaged version file, current index",
            [](const QString& p) {
                // The current package comes first because writing it removes the version file; the
                // damaged text would otherwise be lost and the case would test a missing file
                // instead.
                writeCurrentPackage(p);
                writeVersionFile(p, "abc");
            },
            23, "23"},
        {"empty version file, current index",
            [](const QString& p) {
                writeCurrentPackage(p);
                writeVersionFile(p, "");
            },
            23, "23"},
        {"version file not UTF-8, current index",
            [](const QString& p) {
                writeCurrentPackage(p);
                // The bytes ff and fe never occur in UTF-8. The literal is split because a hex
                // escape takes in every hex digit that follows, so "\xfe2" would be read as one
                // escape instead of a byte and the digit 2.
                writeVersionFile(p,
                    "\xff\xfe"
                    "2");
            },
            23, "23"},
        {"version file 24", [](const QString& p) { writeVersionFile(p, " 24\n"); }, 24, " 24\n"},
        {"version file -1", [](const QString& p) { writeVersionFile(p, "-1"); }, -1, "-1"},
        {"index 1.0", [](const QString& p) { writeOldIndex(p, QStringLiteral("1.0")); }, 16, "-"},
        {"index 1.5", [](const QString& p) { writeOldIndex(p, QStringLiteral("1.5")); }, 18, "-"},
        {"index 2.0", [](const QString& p) { writeCurrentPackage(p); }, 23, "23"},
        {"index restored from its zipped copy",
            [](const QString& p) {
                // The index is written and then moved into the zipped backup, so 18 can only be
                // found by unpacking that copy.
                writeOldIndex(p, QStringLiteral("1.5"));
                moveIndexIntoZippedBackup(p);
            },
            18, "-"},
        {"info.plist 7", [](const QString& p) { writeFirstFormatPackage(p, 7); }, 7, "-"},
        {"PLUM_1.0 at the top level", [](const QString& p) { writeBinderArchive(p, QStringLiteral("PLUM_1.0"), true); },
            1, "-"},
        {"PLUM_1.4 in the root", [](const QString& p) { writeBinderArchive(p, QStringLiteral("PLUM_1.4")); }, 2, "-"},
        {"PLUM_2.0 is unknown", [](const QString& p) { writeBinderArchive(p, QStringLiteral("PLUM_2.0")); }, -1, "-"},
        {"no FileTypeVersion", [](const QString& p) { writeBinderArchive(p, QString()); }, 0, "-"},
        {"damaged binder archive",
            [](const QString& p) {
                // These eight characters are just the header of a binary property list with no
                // content after it, so the file exists but cannot be read as an archive.
                documenttest::writeBytes(QDir(p).filePath(QStringLiteral("binder.plumproj")), "bplist00");
            },
            0, "-"},
        {"nothing at all", [](const QString& p) { QDir().mkpath(p); }, 0, "-"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = packagePath(QStringLiteral("Novel %1").arg(++number));
        c.make(package);
        EXPECT_EQ(converter.versionNumberForProjectAtPath(package), c.version);
        EXPECT_EQ(versionFileText(package), QString::fromLatin1(c.versionFileAfter));
    }
}

TEST_F(LegacyProjectTest, RefusalsCarryTheirMessages)
{
    REQUIRE_TOOL("python3");
    // The recorder is a temporary that is gone once this statement ends, so no step may be called
    // in this test. The steps only have to be installed, so that each refusal comes from the
    // package and not from a missing step.
    converter.setUpdateSteps(legacyfixtures::RecordingSteps().steps());
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString description;
        QString suggestionPart;
    };
    // Two of the messages quote the package's name, and that name holds the position of the case:
    // the third is "Novel 3.plum", the fourth "Novel 4.plum". Adding or moving a case above them
    // means changing those texts.
    const std::vector<Case> cases {
        {"unknown binder version", [](const QString& p) { writeBinderArchive(p, QStringLiteral("PLUM_2.0")); },
            QStringLiteral("Could not open project."), QStringLiteral("no valid version number could be found")},
        {"newer version", [](const QString& p) { writeVersionFile(p, "24"); },
            QStringLiteral("Plumener requires updating to open this project."),
            QStringLiteral("\"Check for Updates...\"")},
        {"version 18 without index",
            [](const QString& p) {
                // writeOldIndex is used for the folders it makes. Its index is then deleted and
                // the version file supplies the 18, with no zipped copy from which the index could
                // come back.
                writeOldIndex(p, QStringLiteral("1.5"));
                QFile::remove(PLMProjectSavingPort::plumXMLPathForProjectPath(p));
                writeVersionFile(p, "18");
            },
            QStringLiteral("The file \"Novel 3.plum\" could not be updated because there was a problem with its "
                           "internal .plumx file."),
            QStringLiteral("Show Package Contents")},
        {"version 5 without binder archive",
            [](const QString& p) {
                // "info.plist" stays and still gives version 5, so the refusal is about the
                // missing archive and not about an unknown version.
                writeFirstFormatPackage(p, 5);
                QFile::remove(QDir(p).filePath(QStringLiteral("binder.plumproj")));
            },
            QStringLiteral("The file \"Novel 4.plum\" could not be opened or updated because it is not a valid "
                           "Plumener project."),
            QStringLiteral("no binder.plumproj file could be found inside it")},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = packagePath(QStringLiteral("Novel %1").arg(++number));
        c.make(package);
        const QString untouched = copyOf(package, pathFor(QStringLiteral("copy %1").arg(number)));
        platform::Error error;
        // 99 is a value that none of the cases can yield, so the check below shows that the
        // version is filled in even when the answer is a refusal.
        qint64 version = 99;
        EXPECT_FALSE(converter.canOpenOrUpdateProjectAtPath_error_projectVersion(package, &error, &version));
        EXPECT_NE(version, 99);
        EXPECT_EQ(error.localizedDescription(), c.description);
        EXPECT_TRUE(error.localizedRecoverySuggestion().contains(c.suggestionPart))
            << error.localizedRecoverySuggestion().toStdString();
        EXPECT_TRUE(PlumErrorAdditions::isPlumenerError(error));
        // The driver refuses alike, before it asks anything, and the package stays as it was.
        EXPECT_FALSE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, nullptr));
        EXPECT_EQ(differences(untouched, package), QString());
    }
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(packagePath(QStringLiteral("Novel 1 Backup"))));
}

// A version-18 package whose index only survives in its zipped copy is restored and then updated.
TEST_F(LegacyProjectTest, MissingIndexIsRestoredFromItsZippedCopyFirst)
{
    const QString package = packagePath();
    writeOldIndex(package, QStringLiteral("1.5"));
    // The bytes are read before the index is moved away, as they are the reference for the
    // restored file.
    const QByteArray index = documenttest::readBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(package));
    moveIndexIntoZippedBackup(package);
    // With the version file saying 18, the version is known without the index, so the check for
    // opening has to notice by itself that the index is gone.
    writeVersionFile(package, "18");
    legacyfixtures::RecordingSteps recorder {package};
    converter.setUpdateSteps(recorder.steps());
    platform::Error error;
    // Only the check is called here, so the restoring belongs to it and not to the update steps.
    // The version is not wanted, and null is accepted for it.
    EXPECT_TRUE(converter.canOpenOrUpdateProjectAtPath_error_projectVersion(package, &error, nullptr))
        << error.localizedDescription().toStdString();
    EXPECT_EQ(documenttest::readBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(package)), index);
}

// Steps that are not installed refuse the update before anything is asked or copied.
TEST_F(LegacyProjectTest, UpdatesNeedingMissingStepsAreRefusedUntouched)
{
    REQUIRE_TOOL("python3");
    const QString package = packagePath();
    writeFirstFormatPackage(package, 7);
    const QString untouched = copyOf(package, pathFor(QStringLiteral("copy")));
    // The renaming of the binder archive serves every version up to 15.
    converter.updateSteps().renameBinderPlumProjFileInProjectAtPath = nullptr;
    // The values lie on both sides of the limit: 15 still needs the renaming step, 16 is the first
    // version that does without it. The package used below has version 7 and so falls on the
    // refused side.
    for (const qint64 version : {0, 1, 5, 15})
        EXPECT_FALSE(converter.updateStepsAreInstalledForVersion(version)) << version;
    for (const qint64 version : {16, 17, 18, 19, 20, 21, 22, 23})
        EXPECT_TRUE(converter.updateStepsAreInstalledForVersion(version)) << version;

    platform::Error error;
    EXPECT_FALSE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not open project."));
    EXPECT_TRUE(error.localizedRecoverySuggestion().endsWith(QStringLiteral("cannot update.")));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(differences(untouched, package), QString());
    // The sort is case-sensitive, which puts "Novel.plum" before "copy". The copy is the test's
    // own, so nothing was added by the converter.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
        (QStringList {QStringLiteral("Novel.plum"), QStringLiteral("copy")}));
}

// Run inside a mount namespace where the package is read-only (see runWithReadOnlyPackage); a plain run of the
// test program passes it by.
TEST_F(LegacyProjectTest, ReadOnlyPackageInside)
{
    const QByteArray package = qgetenv(legacyfixtures::readOnlyPackageVariable);
    if (package.isEmpty())
        return;
    // As the refusal comes before any step, the steps may belong to a recorder that no longer
    // exists; they are installed only so that missing steps are not the reason for refusing.
    converter.setUpdateSteps(legacyfixtures::RecordingSteps().steps());
    platform::Error error;
    EXPECT_FALSE(
        converter.canOpenOrUpdateProjectAtPath_error_projectVersion(QString::fromUtf8(package), &error, nullptr));
    // The message goes to the output because the outer test runs in another process and can see
    // nothing else of the error. ReadOnlyPackagesAreRefused searches for this exact prefix, so the
    // two must change together.
    std::printf("refused with: %s\n", error.localizedDescription().toUtf8().constData());
}

TEST_F(LegacyProjectTest, ReadOnlyPackagesAreRefused)
{
    REQUIRE_TOOL("unshare");
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* description;
    };
    // The wording depends on the version: the message for 18 says "open", the one for 7 says
    // "update".
    const std::vector<Case> cases {
        {"version 18", [](const QString& p) { writeOldIndex(p, QStringLiteral("1.5")); },
            "Could not open project \"Novel.plum\" because it is not writable."},
        {"version 7", [](const QString& p) { writeFirstFormatPackage(p, 7); },
            "Could not update project \"Novel.plum\" because it is not writable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = packagePath();
        // Both cases use the name "Novel.plum", which their messages quote. The package of the
        // first case must go, or its index would still be there when the version 7 package is
        // made.
        QDir(package).removeRecursively();
        c.make(package);
        int exitCode = -1;
        // The filter is the inner test's full name and has to follow any renaming of it.
        const QString output
            = runWithReadOnlyPackage(package, QStringLiteral("LegacyProjectTest.ReadOnlyPackageInside"), &exitCode);
        EXPECT_EQ(exitCode, 0) << output.toStdString();
        // The exit code alone would not do, since the inner test also passes when it returns
        // early; the printed message proves that it reached the refusal.
        EXPECT_TRUE(output.contains(QStringLiteral("refused with: ") + QString::fromUtf8(c.description)))
            << output.toStdString();
    }
}

TEST_F(LegacyProjectTest, BackupCopiesSitBesideTheProject)
{
    const QString package = packagePath();
    writeCurrentPackage(package);
    documenttest::writeBytes(documenttest::lockPath(package), "lock");

    EXPECT_EQ(
        PLMOldFileFormatConverter::backupPathForProjectAtPath(package), packagePath(QStringLiteral("Novel Backup")));
    // Two backups in a row: the first takes the plain name, the second finds it in use and takes
    // "-1". Neither may overwrite the other.
    ASSERT_TRUE(converter.backUpProjectAtPath(package));
    ASSERT_TRUE(converter.backUpProjectAtPath(package));
    const QString first = packagePath(QStringLiteral("Novel Backup"));
    const QString second = packagePath(QStringLiteral("Novel Backup-1"));
    EXPECT_EQ(differences(package, first), QStringLiteral("Only in %1/Files: user.lock").arg(package));
    EXPECT_EQ(differences(package, second), QStringLiteral("Only in %1/Files: user.lock").arg(package));
    // Nothing else (no partial copy) is left beside them.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);

    // A numbered backup's own backup goes back to the plain name (or its next number).
    const QString numbered = packagePath(QStringLiteral("Story Backup-3"));
    QDir().mkpath(numbered);
    EXPECT_EQ(
        PLMOldFileFormatConverter::backupPathForProjectAtPath(numbered), packagePath(QStringLiteral("Story Backup")));
    // "Novel Backup" is itself a backup, so its ending is not doubled. The plain name and "-1" are
    // both in use by now, which leaves "-2".
    EXPECT_EQ(
        PLMOldFileFormatConverter::backupPathForProjectAtPath(first), packagePath(QStringLiteral("Novel Backup-2")));
    // A number alone does not make a name a backup: "Draft-2" keeps it as part of its title and
    // gets the ending after it. The package need not exist for the path to be worked out.
    EXPECT_EQ(PLMOldFileFormatConverter::backupPathForProjectAtPath(packagePath(QStringLiteral("Draft-2"))),
        packagePath(QStringLiteral("Draft-2 Backup")));
}
