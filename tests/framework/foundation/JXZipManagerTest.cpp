/*
 * Drives the zip manager with real archives: it packs, lists, unpacks and reads them back, and
 * compares the outcome with what zip, unzip, zipinfo and python3 make of the same files. The
 * fixture supplies a temporary folder and helpers that list, extract or craft archives without the
 * manager, so a mistake made alike in packing and unpacking still shows. Small scripts stand in
 * for the tools where exact arguments or a failing run matter. Later tests build archives in
 * memory and set data compressed whole against data handed over in pieces, which match only if the
 * compression level and the cutting points agree.
 */
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/JXPiecewiseDeflater.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "support/QtPrinters.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::Error;

class JXZipManagerTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/zip"))
            || !QFileInfo::exists(QStringLiteral("/usr/bin/unzip"))) {
            // In CI a missing tool counts as a failure, since a skipped run could pass there for a
            // good one. FAIL returns from SetUp at once, so the skip below is reached only on
            // other machines.
            if (testtools::runningInCI())
                FAIL() << "zip and unzip are missing in CI";
            GTEST_SKIP() << "zip and unzip are not installed";
        }
    }

    JXZipManager& manager() const { return JXZipManager::sharedZipManager(); }

    // Asks zipinfo for the bare names, one to a line. They are sorted, so tests compare the set of
    // entries and not their order in the archive; a test that cares about order has to call
    // zipinfo itself.
    QStringList listing(const QString& zipPath) const
    {
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), zipPath});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        QStringList names = QString::fromUtf8(result.standardOutput).split(u'\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }

    // Lets unzip write one entry to standard output. The tool reads the entry name as a pattern,
    // so a name with a bracket has to be escaped by the caller. The exit code is not looked at; a
    // failed run shows up as differing bytes.
    QByteArray unzipped(const QString& zipPath, const QString& entry) const
    {
        return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, entry}).standardOutput;
    }

    // Builds an archive with python's zipfile; each entry is (name, data, unix mode or 0).
    void craftZip(const QString& zipPath, const QList<std::tuple<QString, QByteArray, int>>& entries) const
    {
        // The archive path travels as an argument, while names and data are written into the
        // script. The data goes as hex digits, so arbitrary bytes survive the trip through the
        // source text.
        QString script = QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n");
        for (const auto& [name, data, mode] : entries) {
            script += QStringLiteral("i = zipfile.ZipInfo(%1)\n").arg(pythonString(name));
            // The upper 16 bits of the external attributes hold the Unix mode, and create_system 3
            // marks them as such. With mode 0120777 the entry is a symbolic link, and its data is
            // the link's target.
            if (mode)
                script += QStringLiteral("i.external_attr = %1 << 16\ni.create_system = 3\n").arg(mode);
            script += QStringLiteral("z.writestr(i, bytes.fromhex('%1'))\n").arg(QString::fromLatin1(data.toHex()));
        }
        script += QStringLiteral("z.close()\n");
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, zipPath});
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }

    // Backslashes are doubled before quotes are escaped. In the other order the backslash put
    // before a quote would itself be doubled, and the quote would end the string early.
    static QString pythonString(const QString& text)
    {
        QString escaped = text;
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        return u'\'' + escaped + u'\'';
    }

    // Every file below the folder, relative, sorted.
    static QStringList filesBelow(const QString& root)
    {
        // Folders, hidden entries and dangling links are collected as well as plain files, so an
        // empty list means that nothing at all was created below the root. Links are listed but
        // not entered.
        QStringList files;
        QDirIterator it(
            root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(root).relativeFilePath(it.next()));
        files.sort();
        return files;
    }
};

TEST_F(JXZipManagerTest, ArchiveOfAFolderListsHonoursExclusionsAndUnpacksToTheSource)
{
    REQUIRE_TOOL("zipinfo");
    // The names are chosen to trip up command lines: a leading dash that looks like an option, a
    // space, and characters beyond ASCII. The last file has no bytes and must still get an entry.
    const std::pair<QString, QByteArray> files[] = {
        {QStringLiteral("Book.plum/Files/binder.xml"), QByteArray("<PlumenerProject/>\n")},
        {QStringLiteral("Book.plum/Files/-starts-with-dash.txt"), QByteArray("dash")},
        {QStringLiteral("Book.plum/Files/space name.rtf"), QByteArray("{\\rtf1 hi}")},
        {QStringLiteral("Book.plum/Files/Résumé – 日本.txt"), QByteArray("unicode name")},
        {QStringLiteral("Book.plum/Files/user.lock"), QByteArray("lock")},
        {QStringLiteral("Book.plum/Settings/User/state.xml"), QByteArray("<state/>")},
        {QStringLiteral("Book.plum/empty.bin"), QByteArray()},
    };
    for (const auto& [name, bytes] : files)
        writeFile(name, bytes);

    const QString zipPath = pathFor(QStringLiteral("backup.zip"));
    Error error;
    // Exclusions are written from the archive's root, so they start with the name of the packed
    // folder. One is an exact name, the other a pattern that covers what lies below User.
    ASSERT_TRUE(manager().createZipFileAtPath_fromFile_excludingFiles_error(zipPath,
        pathFor(QStringLiteral("Book.plum")),
        QStringList {QStringLiteral("Book.plum/Files/user.lock"), QStringLiteral("Book.plum/Settings/User/*")}, &error))
        << error.localizedRecoverySuggestion().toStdString();

    const QStringList names = listing(zipPath);
    EXPECT_FALSE(names.contains(QStringLiteral("Book.plum/Files/user.lock")));
    EXPECT_FALSE(names.contains(QStringLiteral("Book.plum/Settings/User/state.xml")));
    // Whatever was not excluded must be listed and hold its exact bytes. The two excluded files
    // are passed over here, as their absence is checked above.
    for (const auto& [name, bytes] : files) {
        if (name.endsWith(QStringLiteral("user.lock")) || name.contains(QStringLiteral("/User/")))
            continue;
        ASSERT_TRUE(names.contains(name)) << name.toStdString();
        EXPECT_EQ(unzipped(zipPath, name), bytes) << name.toStdString();
    }

    // And back through the manager.
    const QString out = pathFor(QStringLiteral("out"));
    // The destination has to exist beforehand, because the manager refuses to unpack into a
    // missing folder.
    QDir().mkpath(out);
    ASSERT_TRUE(manager().unzipFileAtPath_toDirectory_error(zipPath, out, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(readFile(out + QStringLiteral("/Book.plum/Files/-starts-with-dash.txt")), QByteArray("dash"));
    EXPECT_EQ(readFile(out + QStringLiteral("/Book.plum/Files/Résumé – 日本.txt")), QByteArray("unicode name"));
}

TEST_F(JXZipManagerTest, ArgumentChecksAndReplacingArchives)
{
    writeFile(QStringLiteral("src/a.txt"), "a");
    const QString existing = writeFile(QStringLiteral("old.zip"), "not touched");
    // One faulty call and the explanation it must give. The general description is the same for
    // all of them; only the detail tells them apart.
    struct Case {
        QString zipPath, folder;
        QStringList names;
        QString detail;
    };
    // Each case has a single fault, so the detail shows which check caught it. A list of names
    // that do not exist is treated like an empty list: both leave nothing to compress.
    const Case cases[] = {
        {QString(), pathFor(QStringLiteral("src")), {QStringLiteral("a.txt")},
            QStringLiteral("No filepath specified for the zip file.")},
        {existing, QString(), {QStringLiteral("a.txt")}, QStringLiteral("No folder specified for the file list.")},
        {existing, pathFor(QStringLiteral("nowhere")), {QStringLiteral("a.txt")},
            QStringLiteral("No folder at specified path.")},
        {existing, pathFor(QStringLiteral("src")), {QStringLiteral("missing.txt")},
            QStringLiteral("Nothing to compress.")},
        {existing, pathFor(QStringLiteral("src")), {}, QStringLiteral("Nothing to compress.")},
    };
    for (const Case& c : cases) {
        // A new error for each round keeps the text of an earlier case from satisfying this one.
        Error error;
        EXPECT_FALSE(manager().createZipFileAtPath_fromFiles_inDirectory_error(c.zipPath, c.names, c.folder, &error));
        EXPECT_EQ(error.domain, QStringLiteral(""));
        EXPECT_EQ(error.code, 0);
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Zip error."));
        EXPECT_EQ(error.localizedRecoverySuggestion(), c.detail);
    }
    // Four of the failing calls named this file as their target. Its old text shows that the
    // checks run before anything at the archive path is removed.
    EXPECT_EQ(readFile(existing), QByteArray("not touched"));
    EXPECT_FALSE(manager().createZipFileAtPath_fromFiles_inDirectory_error(QString(), {}, QString(), nullptr));

    // A real run replaces what stood at the archive path.
    ASSERT_TRUE(manager().createZipFileAtPath_fromFiles_inDirectory_error(
        existing, {QStringLiteral("a.txt")}, pathFor(QStringLiteral("src")), nullptr));
    // The file held plain text before, so a readable listing with just a.txt shows that a whole
    // new archive took its place.
    EXPECT_EQ(listing(existing), QStringList {QStringLiteral("a.txt")});
}

TEST_F(JXZipManagerTest, ToolArgumentsAndOutcomes)
{
    // A stand-in tool that records its arguments and working folder and answers as told.
    const QString record = pathFor(QStringLiteral("arguments.txt"));
    // The script first writes its working folder with a single arrow, which empties the record,
    // then appends its arguments one to a line. The body follows and decides what goes to standard
    // error and which exit code is returned.
    auto makeTool = [&](const QString& name, const QString& body) {
        const QString path = writeFile(name,
            (QStringLiteral("#!/bin/sh\npwd > '") + record + QStringLiteral("'\nprintf '%s\\n' \"$@\" >> '") + record
                + QStringLiteral("'\n") + body + u'\n')
                .toUtf8());
        // Without the execute permission the script could not be started, and the tests would see
        // a launch failure instead of the outcome they ask for.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    // Item 0 is the working folder, item 1 the combined flags, and the other arguments follow in
    // order.
    auto recorded = [&]() { return QString::fromUtf8(readFile(record)).split(u'\n', Qt::SkipEmptyParts); };
    writeFile(QStringLiteral("src/a.txt"), "a");
    const QString source = pathFor(QStringLiteral("src"));
    const QString zipPath = pathFor(QStringLiteral("out.zip"));

    // The constructor takes the zip tool first and the unzip tool second. Both scripts complain on
    // standard error yet exit with 0, which must count as success with a warning.
    const JXZipManager warning(
        makeTool(QStringLiteral("zipwarn"), QStringLiteral("echo 'zip warning: odd' >&2; exit 0")),
        makeTool(QStringLiteral("unzipwarn"), QStringLiteral("echo 'caution' >&2; exit 0")));
    Error error;
    // True is returned although the script writes no archive, so here the exit code decides. The
    // error is filled in all the same: a set error does not mean that the call failed.
    EXPECT_TRUE(warning.createZipFileAtPath_fromFiles_inDirectory_excludingFiles_options_error(zipPath,
        {QStringLiteral("a.txt"), QStringLiteral("-b")}, source, QStringList {QStringLiteral("*.log")},
        JXZipRecursive | JXZipBetter, &error));
    // The tool runs inside the source folder, so names stay relative. In -qr9 the r comes from
    // JXZipRecursive and the 9 from JXZipBetter. The double dash ends the options, so -b is taken
    // as a file name, and the exclusions have to stand before it.
    EXPECT_EQ(recorded(),
        (QStringList {source, QStringLiteral("-qr9"), zipPath, QStringLiteral("-x"), QStringLiteral("*.log"),
            QStringLiteral("--"), QStringLiteral("a.txt"), QStringLiteral("-b")}));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Errors were encountered during the zip operation."));
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("zip warning: odd\n"));

    // Unzipping needs a real archive to check before the tool runs.
    ASSERT_TRUE(
        manager().createZipFileAtPath_fromFiles_inDirectory_error(zipPath, {QStringLiteral("a.txt")}, source, nullptr));
    // Removing the record makes sure that the next check reads what the unzip script wrote and not
    // the lines of the zip run.
    QFile::remove(record);
    error = {};
    EXPECT_TRUE(warning.unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
        QStringList {QStringLiteral("-odd")}, zipPath, source, QStringList {QStringLiteral("-x*")}, 0, &error));
    // With options 0 the flag is n, which never overwrites. A leading dash becomes the class [-],
    // so -odd turns into [-]odd: it matches the same name but no longer looks like an option.
    EXPECT_EQ(recorded(),
        (QStringList {folder(), QStringLiteral("-qn"), zipPath, QStringLiteral("[-]odd"), QStringLiteral("-x"),
            QStringLiteral("[-]x*"), QStringLiteral("-d"), source}));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Errors were encountered during the unzip operation."));
    QFile::remove(record);
    EXPECT_TRUE(warning.unzipFileAtPath_toDirectory_excludingFiles_options_error(
        zipPath, source, std::nullopt, JXUnzipOverwrite | JXUnzipUpdate, nullptr));
    // Overwriting replaces the default n with o, and updating adds u, which gives -quo. Only item
    // 1 is compared, as the rest is covered above.
    EXPECT_EQ(recorded().value(1), QStringLiteral("-quo"));

    // The zip script explains itself on standard error and the unzip script stays silent. The
    // first text is to be passed on as it is, while the silent failure gets a general sentence.
    const JXZipManager failing(
        makeTool(QStringLiteral("zipfail"), QStringLiteral("echo 'zip error: bad' >&2; exit 12")),
        makeTool(QStringLiteral("unzipfail"), QStringLiteral("exit 9")));
    EXPECT_FALSE(
        failing.createZipFileAtPath_fromFiles_inDirectory_error(zipPath, {QStringLiteral("a.txt")}, source, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Zip operation failed."));
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("zip error: bad\n"));
    // The real tool makes the archive anew, whatever the failed run left at the path. Unzipping
    // checks the archive first, so without a good one the failing script would not be reached.
    ASSERT_TRUE(
        manager().createZipFileAtPath_fromFiles_inDirectory_error(zipPath, {QStringLiteral("a.txt")}, source, nullptr));
    EXPECT_FALSE(failing.unzipFileAtPath_toDirectory_error(zipPath, source, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Unzip error."));
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("The unzip operation failed."));

    // Neither path leads to a program. A tool that cannot be started is reported in other words
    // than a tool that ran and failed, for both directions.
    const JXZipManager missing(pathFor(QStringLiteral("no-zip")), pathFor(QStringLiteral("no-unzip")));
    EXPECT_FALSE(missing.dataForContentsOfFile_inZipFile_error(QString(), zipPath, &error));
    EXPECT_EQ(error.localizedRecoverySuggestion(),
        QStringLiteral("The unzip operation failed because an exception was thrown during the unarchiving process."));
    EXPECT_FALSE(
        missing.createZipFileAtPath_fromFiles_inDirectory_error(zipPath, {QStringLiteral("a.txt")}, source, &error));
    EXPECT_EQ(error.localizedRecoverySuggestion(),
        QStringLiteral("The zip operation failed because an exception was thrown during the archiving process."));
}

TEST_F(JXZipManagerTest, UnpackingKeepsOrReplacesExistingFiles)
{
    writeFile(QStringLiteral("src/a.txt"), "from archive");
    writeFile(QStringLiteral("src/b.txt"), "b");
    const QString zipPath = pathFor(QStringLiteral("a.zip"));
    ASSERT_TRUE(manager().createZipFileAtPath_fromFiles_inDirectory_error(
        zipPath, {QStringLiteral("a.txt"), QStringLiteral("b.txt")}, pathFor(QStringLiteral("src")), nullptr));
    const QString out = pathFor(QStringLiteral("out"));
    // Writing this file also creates the out folder, so the call below finds its destination. The
    // file clashes with an entry of the archive, while b.txt does not.
    writeFile(QStringLiteral("out/a.txt"), "already here");

    ASSERT_TRUE(manager().unzipFileAtPath_toDirectory_error(zipPath, out, nullptr));
    // With no options an existing file wins and only missing ones are added. The same archive then
    // replaces a.txt once JXZipOverwrite's counterpart for unpacking, JXUnzipOverwrite, is given.
    EXPECT_EQ(readFile(out + QStringLiteral("/a.txt")), QByteArray("already here"));
    EXPECT_EQ(readFile(out + QStringLiteral("/b.txt")), QByteArray("b"));
    ASSERT_TRUE(manager().unzipFileAtPath_toDirectory_excludingFiles_options_error(
        zipPath, out, std::nullopt, JXUnzipOverwrite, nullptr));
    EXPECT_EQ(readFile(out + QStringLiteral("/a.txt")), QByteArray("from archive"));

    // This way of unpacking takes no options and replaces existing files, unlike the plain call
    // above.
    writeFile(QStringLiteral("ditto/a.txt"), "already here");
    ASSERT_TRUE(
        manager().unzipFileAtPathUsingDitto_toDirectory_error(zipPath, pathFor(QStringLiteral("ditto")), nullptr));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("ditto/a.txt"))), QByteArray("from archive"));

    const QString only = pathFor(QStringLiteral("only"));
    QDir().mkpath(only);
    // A list of names limits what is unpacked, and the exclusion below reaches the same result
    // from the other side: either way only b.txt arrives.
    ASSERT_TRUE(manager().unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
        QStringList {QStringLiteral("b.txt")}, zipPath, only, std::nullopt, 0, nullptr));
    EXPECT_EQ(filesBelow(only), QStringList {QStringLiteral("b.txt")});
    const QString excluded = pathFor(QStringLiteral("excluded"));
    QDir().mkpath(excluded);
    ASSERT_TRUE(manager().unzipFileAtPath_toDirectory_excludingFiles_error(
        zipPath, excluded, QStringList {QStringLiteral("a.*")}, nullptr));
    EXPECT_EQ(filesBelow(excluded), QStringList {QStringLiteral("b.txt")});

    struct Case {
        QString zipPath, folder, detail;
    };
    // Again one fault for each case. The last one writes its file while the table is built: it
    // exists, so it passes the check for a missing archive and fails as unreadable.
    const Case cases[] = {
        {QString(), out, QStringLiteral("No zip file specified.")},
        {pathFor(QStringLiteral("missing.zip")), out, QStringLiteral("Zip file does not exist.")},
        {zipPath, QString(), QStringLiteral("No folder specified for the file list.")},
        {zipPath, pathFor(QStringLiteral("nowhere")), QStringLiteral("No folder at specified path.")},
        {writeFile(QStringLiteral("fake.zip"), "not a zip"), out,
            QStringLiteral("The file is not a readable zip archive.")},
    };
    for (const Case& c : cases) {
        Error error;
        EXPECT_FALSE(manager().unzipFileAtPath_toDirectory_error(c.zipPath, c.folder, &error));
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Unzip error."));
        EXPECT_EQ(error.localizedRecoverySuggestion(), c.detail);
    }
}

TEST_F(JXZipManagerTest, ReadsArchivesOfTheZipTool)
{
    REQUIRE_TOOL("zip");
    writeFile(QStringLiteral("src/one.txt"), "first\n");
    writeFile(QStringLiteral("src/two.txt"), "second\n");
    const QString both = pathFor(QStringLiteral("both.zip"));
    const QString single = pathFor(QStringLiteral("single.zip"));
    // The tool is run inside src, so the entries are stored as one.txt and two.txt without a
    // folder before them.
    ASSERT_EQ(testtools::runTool(QStringLiteral("zip"),
                  {QStringLiteral("-q"), both, QStringLiteral("one.txt"), QStringLiteral("two.txt")}, {}, 120000,
                  pathFor(QStringLiteral("src")))
                  .exitCode,
        0);
    ASSERT_EQ(testtools::runTool(QStringLiteral("zip"), {QStringLiteral("-q"), single, QStringLiteral("two.txt")}, {},
                  120000, pathFor(QStringLiteral("src")))
                  .exitCode,
        0);

    // An empty entry name asks for the whole archive: the entries' data is joined in archive
    // order, with nothing between them.
    EXPECT_EQ(manager().dataForContentsOfFile_inZipFile_error(QString(), both, nullptr), QByteArray("first\nsecond\n"));
    EXPECT_EQ(manager().dataForContentsOfFile_inZipFile_error(QStringLiteral("two.txt"), both, nullptr),
        QByteArray("second\n"));
    EXPECT_EQ(manager().dataForContentsOfFile_inZipFile_error(QString(), single, nullptr), QByteArray("second\n"));
    Error error;
    // A name that is not in the archive is an error and does not come back as empty data, so
    // callers can tell it from an empty file.
    EXPECT_FALSE(manager().dataForContentsOfFile_inZipFile_error(QStringLiteral("three.txt"), both, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Unzip error."));
    EXPECT_FALSE(
        manager().dataForContentsOfFile_inZipFile_error(QString(), pathFor(QStringLiteral("none.zip")), &error));
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("Zip file does not exist."));

    const QString restored = pathFor(QStringLiteral("restored.plumx"));
    // The data goes to exactly the path given; the name of the entry, two.txt, plays no part.
    ASSERT_TRUE(manager().unzipDataInZipFile_toPath_error(single, restored, nullptr));
    EXPECT_EQ(readFile(restored), QByteArray("second\n"));
    // The archive is fine here and the target's folder is missing. The failure comes from writing
    // the file, so it carries the Cocoa domain.
    EXPECT_FALSE(
        manager().unzipDataInZipFile_toPath_error(single, pathFor(QStringLiteral("no/such/folder/x")), &error));
    EXPECT_EQ(error.domain, platform::CocoaErrorDomain);

    const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(both);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ(entries->at(0).name, QByteArray("one.txt"));
    EXPECT_FALSE(entries->at(0).isSymbolicLink);

    QString created;
    const std::optional<QStringList> items
        = manager().unzipFilesToTempDirectory_fromZipFileAtPath_excludingFiles_options_createdTemporaryDirectory_error(
            std::nullopt, both, std::nullopt, 0, &created, nullptr);
    // On success the call returns full paths inside the folder it created. They are sorted before
    // the comparison, so the order in which the folder is read does not matter.
    ASSERT_TRUE(items);
    EXPECT_TRUE(created.contains(QStringLiteral("Unzip")));
    QStringList sortedItems = *items;
    sortedItems.sort();
    EXPECT_EQ(sortedItems, (QStringList {created + QStringLiteral("/one.txt"), created + QStringLiteral("/two.txt")}));
    // The unpacked folder outlives the call, and whoever asked for it has to remove it.
    QDir(created).removeRecursively();
}

TEST_F(JXZipManagerTest, OutsideArchivesCannotEscapeOrPlantLinks)
{
    REQUIRE_TOOL("python3");
    struct Case {
        const char* label;
        QList<std::tuple<QString, QByteArray, int>> entries;
    };
    // Unpacked into dest/inner, the parent steps would land in dest: a/b/../../../evil.txt goes
    // down two folders and up three. The absolute name and the entry behind the link would land in
    // the test's own folder. The first case puts a harmless file before the bad one, and the last
    // is a link that nothing passes through.
    const Case cases[] = {
        {"parent step", {{QStringLiteral("ok.txt"), "ok", 0}, {QStringLiteral("../evil.txt"), "evil", 0}}},
        {"deep parent step", {{QStringLiteral("a/b/../../../evil.txt"), "evil", 0}}},
        {"absolute", {{pathFor(QStringLiteral("evil.txt")), "evil", 0}}},
        {"backslashes", {{QStringLiteral("..\\evil.txt"), "evil", 0}}},
        {"symbolic link",
            {{QStringLiteral("link"), QFile::encodeName(folder()), 0120777},
                {QStringLiteral("link/evil.txt"), "evil", 0}}},
        {"relative link", {{QStringLiteral("up"), "..", 0120777}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString zipPath = pathFor(QStringLiteral("crafted.zip"));
        QFile::remove(zipPath);
        craftZip(zipPath, c.entries);
        const QString out = pathFor(QStringLiteral("dest/inner"));
        // Each case starts with an empty destination, so a file found afterwards can only come
        // from this archive.
        QDir(pathFor(QStringLiteral("dest"))).removeRecursively();
        QDir().mkpath(out);
        Error error;
        // One bad entry condemns the whole archive. The other two ways of unpacking must refuse it
        // as well, and they are called with null for the error and for the created folder.
        EXPECT_FALSE(manager().unzipFileAtPath_toDirectory_error(zipPath, out, &error));
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Unzip error."));
        EXPECT_TRUE(error.localizedRecoverySuggestion().startsWith(QStringLiteral("The zip file holds an entry")));
        EXPECT_FALSE(manager().unzipFileAtPathUsingDitto_toDirectory_error(zipPath, out, nullptr));
        EXPECT_FALSE(
            manager()
                .unzipFilesToTempDirectory_fromZipFileAtPath_excludingFiles_options_createdTemporaryDirectory_error(
                    std::nullopt, zipPath, std::nullopt, 0, nullptr, nullptr)
                .has_value());
        // Not even ok.txt may appear, which shows that the entries are judged before the first one
        // is written. The next two checks look where the bad names point.
        EXPECT_TRUE(filesBelow(out).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("evil.txt"))));
        EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("dest/evil.txt"))));
    }

    // A link already in the destination does not let a plain entry through it.
    const QString zipPath = pathFor(QStringLiteral("plain.zip"));
    QFile::remove(zipPath);
    craftZip(zipPath, {{QStringLiteral("docs/evil.txt"), "evil", 0}});
    const QString out = pathFor(QStringLiteral("linked"));
    QDir().mkpath(out);
    QDir().mkpath(pathFor(QStringLiteral("elsewhere")));
    // The entry docs/evil.txt is harmless by itself, but docs is now a link to elsewhere. Looking
    // at the archive alone would not reveal this; the destination has to be examined too.
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("elsewhere")), out + QStringLiteral("/docs")));
    EXPECT_FALSE(manager().unzipFileAtPath_toDirectory_error(zipPath, out, nullptr));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("elsewhere/evil.txt"))));

    // Harmless names with dots still unpack.
    const QString fine = pathFor(QStringLiteral("fine.zip"));
    // In ..b and c..d.txt the two dots are only part of a longer name and do not lead to the
    // parent folder. A test for two dots anywhere in the name would wrongly refuse them.
    craftZip(fine, {{QStringLiteral("a/..b/c..d.txt"), "ok", 0}, {QStringLiteral("./e.txt"), "e", 0}});
    const QString fineOut = pathFor(QStringLiteral("fineout"));
    QDir().mkpath(fineOut);
    Error error;
    EXPECT_TRUE(manager().unzipFileAtPath_toDirectory_error(fine, fineOut, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(readFile(fineOut + QStringLiteral("/a/..b/c..d.txt")), QByteArray("ok"));
}

TEST_F(JXZipManagerTest, BestMethodKeepsLinksAndEmptiesExcludedFolders)
{
    REQUIRE_TOOL("zipinfo");
    writeFile(QStringLiteral("Book.plum/Files/text.rtf"), "text");
    writeFile(QStringLiteral("Book.plum/Files/user.lock"), "lock");
    writeFile(QStringLiteral("Book.plum/Settings/User/state.xml"), "state");
    writeFile(QStringLiteral("outside/secret.txt"), "outside");
    // The link points out of the packed folder, so following it would pull secret.txt into the
    // archive.
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("outside")), pathFor(QStringLiteral("Book.plum/Files/alias"))));

    const QString zipPath = pathFor(QStringLiteral("best.zip"));
    Error error;
    // The third exclusion steps out of the folder on purpose. It must have no effect on the real
    // outside folder, which is checked further down.
    ASSERT_TRUE(manager().createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(zipPath,
        pathFor(QStringLiteral("Book.plum")),
        QStringList {QStringLiteral("Book.plum/Files/user.lock"), QStringLiteral("Book.plum/Settings/User/*"),
            QStringLiteral("../outside")},
        &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(listing(zipPath),
        (QStringList {QStringLiteral("Book.plum/"), QStringLiteral("Book.plum/Files/"),
            QStringLiteral("Book.plum/Files/alias"), QStringLiteral("Book.plum/Files/text.rtf"),
            QStringLiteral("Book.plum/Settings/"), QStringLiteral("Book.plum/Settings/User/")}));
    const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(zipPath);
    ASSERT_TRUE(entries);
    const auto alias = std::find_if(entries->begin(), entries->end(),
        [](const JXZipEntry& entry) { return entry.name == "Book.plum/Files/alias"; });
    // This guards the next line, since the end iterator may not be dereferenced.
    ASSERT_NE(alias, entries->end());
    EXPECT_TRUE(alias->isSymbolicLink);
    // The source itself is untouched, and nothing outside it was removed.
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Book.plum/Files/user.lock"))));
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Book.plum/Settings/User/state.xml"))));
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("outside/secret.txt"))));

    // A plain folder goes through the zip tool: patterns, links would be followed, no link entries.
    const QString plain = pathFor(QStringLiteral("plain.zip"));
    writeFile(QStringLiteral("Plain/a.txt"), "a");
    writeFile(QStringLiteral("Plain/b.log"), "b");
    // The pattern has no folder part, yet it leaves out Plain/b.log, so the star also reaches
    // across the slash.
    ASSERT_TRUE(manager().createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(
        plain, pathFor(QStringLiteral("Plain")), QStringList {QStringLiteral("*.log")}, nullptr));
    EXPECT_EQ(listing(plain), (QStringList {QStringLiteral("Plain/"), QStringLiteral("Plain/a.txt")}));
    const QString single = pathFor(QStringLiteral("single.zip"));
    // A single file is stored under its bare name, without the folder it came from.
    ASSERT_TRUE(manager().createZipFileUsingBestMethodAtPath_fromFile_error(
        single, pathFor(QStringLiteral("Plain/a.txt")), nullptr));
    EXPECT_EQ(listing(single), QStringList {QStringLiteral("a.txt")});

    EXPECT_FALSE(manager().createZipFileUsingDittoAtPath_fromFile_excludingFiles_error(
        zipPath, pathFor(QStringLiteral("missing")), std::nullopt, &error));
    EXPECT_EQ(error.localizedRecoverySuggestion(),
        QStringLiteral("No file at specified path - there is nothing to compress."));
}

TEST_F(JXZipManagerTest, WithoutExtraAttributesTheSameFilesGiveTheSameBytes)
{
    writeFile(QStringLiteral("src/a.txt"), "alpha");
    writeFile(QStringLiteral("src/sub/b.txt"), "beta");
    const QString first = pathFor(QStringLiteral("first.zip"));
    const QString second = pathFor(QStringLiteral("second.zip"));
    // Two runs over unchanged files can give equal bytes only if nothing about the run itself is
    // stored. The recursive flag is needed for sub, which is named as a folder.
    const unsigned options = JXZipRecursive | JXZipNoExtraAttributes;
    ASSERT_TRUE(manager().createZipFileAtPath_fromFiles_inDirectory_options_error(
        first, {QStringLiteral("a.txt"), QStringLiteral("sub")}, pathFor(QStringLiteral("src")), options, nullptr));
    // Reading the files changes their access times, which the extra attributes would carry.
    readFile(pathFor(QStringLiteral("src/a.txt")));
    ASSERT_TRUE(manager().createZipFileAtPath_fromFiles_inDirectory_options_error(
        second, {QStringLiteral("a.txt"), QStringLiteral("sub")}, pathFor(QStringLiteral("src")), options, nullptr));
    EXPECT_EQ(readFile(first), readFile(second));
}

// Archives made in memory read back with the system's tools: the bytes, the name and the date.
TEST_F(JXZipManagerTest, OneFileArchivesMadeInMemoryReadBackWithTheTools)
{
    REQUIRE_TOOL("zipinfo");
    // The buffer starts uninitialized and is filled completely by the loop below before it is
    // used.
    QByteArray noise(200000, Qt::Uninitialized);
    quint32 state = 12345;
    for (char& byte : noise) {
        // A fixed seed gives the same noise on each run, and unsigned overflow simply wraps. The
        // top byte is taken because the low bits of such a generator repeat after few steps.
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    struct Case {
        const char* name;
        QByteArray data;
        QString entry;
    };
    const Case cases[] = {
        {"empty", QByteArray(), QStringLiteral("empty.plumx")},
        {"text that deflates", QByteArray("<PlumenerProject>").repeated(5000), QStringLiteral("Book.plumx")},
        {"noise that is stored", noise, QStringLiteral("noise.bin")},
        {"a name beyond ASCII", QByteArray("Kapitel"), QStringLiteral("Roman über Zürich.plumx")},
    };
    // ZIP stores times in steps of two seconds, so the even 22 comes back unchanged where an odd
    // second could not.
    const QDateTime date(QDate(2024, 5, 1), QTime(14, 3, 22));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pathFor(QString::fromLatin1(c.name) + QStringLiteral(".zip"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(c.data, c.entry, date));
        // Closing writes out what is still buffered; the tools started below read the file from
        // disk.
        file.close();
        // The test mode of unzip unpacks each entry and compares its checksum, so exit code 0
        // covers more than a readable index.
        EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}).exitCode, 0);
        EXPECT_EQ(listing(path), QStringList {c.entry});
        EXPECT_EQ(unzipped(path, c.entry), c.data);
        const QString verbose = QString::fromUtf8(
            testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-T"), QStringLiteral("-l"), path})
                .standardOutput);
        // The -T option prints the date as year, month and day, a dot, then the time without
        // separators, so 14:03:22 on 1 May 2024 becomes 20240501.140322.
        EXPECT_TRUE(verbose.contains(QStringLiteral("20240501.140322"))) << verbose.toStdString();
        EXPECT_TRUE(verbose.contains(QStringLiteral("-rw-r--r--"))) << verbose.toStdString();
    }
}

// A zip bomb: a small archive that unpacks to far more than any file it stands for may hold. Declared sizes
// are refused before the tool runs; an archive that declares less than it holds is stopped as it unpacks.
TEST_F(JXZipManagerTest, UnpackingIntoMemoryIsBounded)
{
    // Two MiB of one letter shrink to a tiny archive and lie between the two limits used below, 4
    // MiB and 1 MiB.
    const QByteArray contents(2 << 20, 'x');
    const QByteArray archive = JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
        contents, QStringLiteral("Book.plumx"), QDateTime::currentDateTime());
    QByteArray understated = archive;
    // Finds the first header with the given signature and overwrites four bytes at an offset from
    // it, in the little-endian order ZIP uses. The archive has a single entry, so the first header
    // is the right one.
    const auto declare = [&understated](const char* signature, qsizetype offset, quint32 size) {
        const qsizetype at = understated.indexOf(signature);
        ASSERT_GE(at, 0);
        qToLittleEndian<quint32>(size, understated.data() + at + offset);
    };
    // The unpacked size stands in two places, at offset 24 of the central header and at offset 22
    // of the local one. Both are set to 100, so the two headers agree with each other and only the
    // data contradicts them.
    declare("PK\x01\x02", 24, 100);
    declare("PK\x03\x04", 22, 100);
    const QString honest = writeFile(QStringLiteral("honest.zip"), archive);
    const QString lying = writeFile(QStringLiteral("lying.zip"), understated);

    // The last argument is the limit in bytes. Under 4 MiB the 2 MiB come back whole, which shows
    // that the refusals below are due to the limit.
    EXPECT_EQ(manager().dataForContentsOfFile_inZipFile_error(QString(), honest, nullptr, 4 << 20), contents);
    // The honest archive declares 2 MiB, over the limit of 1 MiB, and is turned away on its
    // declared size. The other one declares 100 bytes, gets past that check and is stopped by its
    // real contents, hence the different message.
    for (const auto& [zipPath, message] :
        {std::pair {honest, QStringLiteral("The zip file holds more data than may be unpacked.")},
            std::pair {lying,
                QStringLiteral(
                    "The zip file \"lying.zip\" cannot be unpacked: it holds more data than it declares.")}}) {
        Error error;
        EXPECT_FALSE(manager().dataForContentsOfFile_inZipFile_error(QString(), zipPath, &error, 1 << 20))
            << zipPath.toStdString();
        EXPECT_EQ(error.localizedRecoverySuggestion(), message);
    }
    ASSERT_EQ(JXZipManager::entriesOfZipFileAtPath(honest)->first().uncompressedSize, quint64(contents.size()));

    // The index restored from a copy: nothing is written when the copy holds too much.
    declare("PK\x01\x02", 24, 0xF0000000);
    // Only the central header now claims 0xF0000000 bytes, about 3.75 GiB. No limit is passed
    // here, so the call's own limit must refuse it. The earlier lying.zip keeps its 100, as it was
    // written before this change.
    const QString bomb = writeFile(QStringLiteral("bomb.zip"), understated);
    Error error;
    EXPECT_FALSE(manager().unzipDataInZipFile_toPath_error(bomb, pathFor(QStringLiteral("restored.plumx")), &error));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("restored.plumx"))));
}

// Packages (DOCX, ePub) are archives of several parts made in memory: the entries keep their order, each is
// deflated or stored as asked, all carry the given date, and no entry has an extra field.
TEST_F(JXZipManagerTest, MultiEntryArchivesKeepOrderMethodsAndDates)
{
    // The flag asks for deflating or storing. EPUB wants mimetype first and uncompressed, which is
    // why both order and method must be kept. The brackets, the letters beyond ASCII and the empty
    // last part are the awkward cases.
    const QList<JXZipArchiveEntry> entries {
        {QStringLiteral("mimetype"), QByteArray("application/epub+zip"), false},
        {QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>").repeated(200), true},
        {QStringLiteral("word/média/Bild ü.png"), QByteArray("\x89PNG").repeated(50), false},
        {QStringLiteral("_rels/.rels"), QByteArray(), true},
    };
    const QDateTime date(QDate(2001, 2, 3), QTime(4, 5, 6));
    Error error;
    const std::optional<QByteArray> archive
        = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(entries, date, 6, &error);
    ASSERT_TRUE(archive) << error.localizedRecoverySuggestion().toStdString();
    const QString path = writeFile(QStringLiteral("package.zip"), *archive);
    EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}).exitCode, 0);
    QStringList names;
    for (const JXZipArchiveEntry& entry : entries) {
        names << entry.name;
        // The unzip tool reads names as patterns: "[" stands for itself only inside a class.
        QString pattern = entry.name;
        // So [Content_Types].xml is asked for as [[]Content_Types].xml; the closing bracket needs
        // no change.
        pattern.replace(QLatin1String("["), QLatin1String("[[]"));
        EXPECT_EQ(unzipped(path, pattern), entry.data) << entry.name.toStdString();
    }
    // The listing helper sorts its names, so zipinfo is called directly to see the order in which
    // the entries really stand.
    const QString order
        = QString::fromUtf8(testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), path}).standardOutput);
    EXPECT_EQ(order.split(u'\n', Qt::SkipEmptyParts), names);
    const QString verbose
        = QString::fromUtf8(testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-v"), path}).standardOutput);
    // The spaces belong to zipinfo's column layout and have to match exactly. Stored are mimetype
    // and the picture; deflated are the content types and the empty .rels, which keeps the method
    // asked for although it has no data.
    EXPECT_EQ(verbose.count(QStringLiteral("compression method:                             none (stored)")), 2)
        << verbose.toStdString();
    EXPECT_EQ(verbose.count(QStringLiteral("compression method:                             deflated")), 2);
    // These counts come from the central headers, one for each of the four entries.
    EXPECT_EQ(verbose.count(QStringLiteral("length of extra field:                          0 bytes")), 4);
    EXPECT_EQ(verbose.count(QStringLiteral("2001 Feb 3 04:05:06")), 4);
    // The local headers carry no extra field either.
    for (qsizetype at = archive->indexOf("PK\x03\x04"); at >= 0; at = archive->indexOf("PK\x03\x04", at + 4))
        EXPECT_EQ(qFromLittleEndian<quint16>(archive->constData() + at + 28), 0);
}

// Deflated entries are compressed side by side before the archive is put together: many sizeable entries,
// text-like and incompressible, each come back byte for byte with a matching checksum at every level.
TEST_F(JXZipManagerTest, ManyDeflatedEntriesReadBackWhole)
{
    QList<JXZipArchiveEntry> entries {{QStringLiteral("mimetype"), QByteArray("application/epub+zip"), false}};
    quint32 seed = 12345;
    // Twelve entries of different lengths follow the stored one. As no two hold the same bytes, a
    // result put into the wrong place would show up when they are read back.
    for (int index = 0; index < 12; ++index) {
        QByteArray data;
        if (index % 2 == 0) {
            // A line of 33 bytes is repeated 4000 to 9000 times for the even entries, which gives
            // 132,000 to 297,000 bytes that compress very well.
            data = QByteArray("<p class=\"p1\">Chapter text, line ").repeated(4000 + index * 500);
        } else {
            data.resize(150000 + index * 1000);
            // The seed is not reset between entries, so each odd one gets its own noise, 151,000
            // to 161,000 bytes of it.
            for (char& byte : data)
                byte = char((seed = seed * 1103515245u + 12345u) >> 24);
        }
        entries.append({QStringLiteral("OPS/body%1.xhtml").arg(index), data, true});
    }
    // The lowest and the highest level of compression must both give back the same data.
    for (const int level : {1, 9}) {
        Error error;
        const std::optional<QByteArray> archive
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
                entries, QDateTime(QDate(2020, 1, 1), QTime(0, 0)), level, &error);
        ASSERT_TRUE(archive) << error.localizedRecoverySuggestion().toStdString();
        const QString path = writeFile(QStringLiteral("many%1.zip").arg(level), *archive);
        EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}).exitCode, 0);
        for (const JXZipArchiveEntry& entry : std::as_const(entries))
            EXPECT_EQ(unzipped(path, entry.name), entry.data) << entry.name.toStdString() << " at level " << level;
    }
}

// A buffer handed to the deflater piece by piece where the archive cuts it (a piece once a whole other one
// follows it) gives the very stream the archive makes of the whole buffer, whatever its size against the
// pieces (one short piece, just under two, exactly two, several and a rest).
TEST_F(JXZipManagerTest, BuffersDeflatedWhileTheyGrowGiveTheArchiveOfTheWholeBuffer)
{
    // One MiB, which has to equal the size at which the archive cuts a large buffer; with another
    // value the two streams would differ.
    const qsizetype piece = qsizetype(1) << 20;
    quint32 seed = 777;
    // The sizes sit on either side of the cutting rule. 700 bytes and two pieces less one hand
    // over nothing, exactly two pieces hand over one, and three and a half pieces with 17 bytes
    // hand over two.
    for (const qsizetype size : {qsizetype(700), 2 * piece - 1, 2 * piece, 3 * piece + piece / 2 + 17}) {
        QByteArray buffer;
        // Level 1 is also what both archives below are made with. The level shapes the stream, so
        // the comparison depends on the two being equal.
        JXPiecewiseDeflater deflater(1);
        qsizetype handed = 0;
        while (buffer.size() < size) {
            // Text-like stretches with incompressible ones between them, grown in uneven steps.
            QByteArray step = QByteArray("<w:p><w:r><w:t>Chapter text</w:t></w:r></w:p>").repeated(5000);
            // Every 37th byte becomes noise, up to byte 147,963 of the 225,000 in a step, and the
            // rest stays plain text.
            for (qsizetype at = 0; at < 4000; ++at)
                step[at * 37 % step.size()] = char((seed = seed * 1103515245u + 12345u) >> 24);
            // The last step is cut, so the buffer ends at exactly the wanted size.
            buffer.append(step.left(size - buffer.size()));
            // A piece goes out only while at least two whole ones are waiting. What is left for
            // the end may therefore be longer than one piece: for the largest size it is one and a
            // half MiB and 17 bytes.
            for (; buffer.size() - handed >= 2 * piece; handed += piece) {
                QByteArray next = buffer.mid(handed, piece);
                deflater.appendPiece(next);
                // The deflater takes the bytes over and leaves the caller's buffer empty, which is
                // why a copy made with mid is handed in and not the growing buffer.
                EXPECT_TRUE(next.isEmpty());
            }
        }
        EXPECT_EQ(deflater.size(), handed);
        // The remainder has to be passed here, or the stream would lack its end. For the two small
        // sizes this is the entire buffer.
        const std::optional<JXDeflatedData> deflated = deflater.finished(buffer.mid(handed));
        ASSERT_TRUE(deflated) << size;
        EXPECT_EQ(deflated->size, quint64(size));
        QList<JXZipArchiveEntry> entries {{QStringLiteral("word/document.xml"), buffer, true}};
        const QDateTime date(QDate(2020, 1, 1), QTime(0, 0));
        Error error;
        const std::optional<QByteArray> whole
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(entries, date, 1, &error);
        // The first archive was made before this line, so the manager compressed the buffer
        // itself. From here on the same entry brings its finished stream along.
        entries.first().deflatedData = deflated;
        const std::optional<QByteArray> grown
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(entries, date, 1, &error);
        ASSERT_TRUE(whole && grown) << error.localizedRecoverySuggestion().toStdString();
        // The whole archives are compared, headers included, so sizes and checksum must agree as
        // well as the compressed bytes.
        EXPECT_EQ(*grown, *whole) << size;
        const QString path = writeFile(QStringLiteral("grown%1.zip").arg(size), *grown);
        EXPECT_EQ(unzipped(path, QStringLiteral("word/document.xml")), buffer) << size;
    }
}

// Pieces of any length (shorter than the window, empty, cut anywhere) joined are one stream of the whole: the
// archive made of it unzips whole and to the same bytes, and the spent pieces come back as empty buffers.
TEST_F(JXZipManagerTest, UnevenPiecesDeflateToOneStreamOfTheWhole)
{
    quint32 seed = 4242;
    const QByteArray text = QByteArray("<w:p><w:r><w:t xml:space=\"preserve\">Scene text </w:t></w:r></w:p>");
    // The first list stays below the 32 KiB window of deflate and has an empty piece, the second
    // mixes pieces over 1 MiB with a single byte, and the third hands over nothing before the end.
    for (const std::vector<qsizetype>& lengths : {std::vector<qsizetype> {10, 0, 100, 20000, 5},
             std::vector<qsizetype> {(1 << 20) + 333, 40000, (1 << 21) + 7, 1}, std::vector<qsizetype> {}}) {
        QByteArray whole;
        JXPiecewiseDeflater deflater(1);
        for (const qsizetype length : lengths) {
            // One repeat more than the division gives, then a cut. For length 100 and a text of 65
            // bytes that is two copies, 130 bytes, cut to 100; for length 0 it is one copy cut to
            // nothing.
            QByteArray piece = text.repeated(length / text.size() + 1).left(length);
            // Below 50 bytes the loop does not run, which also keeps the remainder from dividing
            // by zero for the empty piece. Length 100 gets noise at bytes 0 and 41.
            for (qsizetype at = 0; at < length / 50; ++at)
                piece[at * 41 % length] = char((seed = seed * 1103515245u + 12345u) >> 24);
            // The copy for the later comparison has to be taken first, because appendPiece empties
            // the piece.
            whole.append(piece);
            deflater.appendPiece(piece);
            EXPECT_TRUE(piece.isEmpty());
        }
        // These 195 bytes go in with the closing call, so even the list without pieces yields a
        // stream with contents.
        const QByteArray last = text.repeated(3);
        whole.append(last);
        const std::optional<JXDeflatedData> deflated = deflater.finished(last);
        ASSERT_TRUE(deflated);
        EXPECT_EQ(deflated->size, quint64(whole.size()));
        // The entry's own data stays empty. The archive has to take the stream and the unpacked
        // size from the deflated data alone, so a caller need not keep the whole text.
        QList<JXZipArchiveEntry> entries {{QStringLiteral("word/document.xml"), QByteArray(), true, deflated}};
        Error error;
        const std::optional<QByteArray> archive
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
                entries, QDateTime(QDate(2020, 1, 1), QTime(0, 0)), 1, &error);
        ASSERT_TRUE(archive) << error.localizedRecoverySuggestion().toStdString();
        // The lists have 5, 4 and 0 pieces, so each round writes a file of its own.
        const QString path = writeFile(QStringLiteral("uneven%1.zip").arg(lengths.size()), *archive);
        // The test run compares the stored checksum with the unpacked data, so it also shows that
        // the checksums of the pieces were joined correctly.
        EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}).exitCode, 0);
        EXPECT_EQ(unzipped(path, QStringLiteral("word/document.xml")), whole);
    }
}
