/*
 * Runs the file helpers on real files in a temporary folder: digests, path identity, listings,
 * free names, dates, sizes, package conversion, support folders and the Trash, and checks the
 * key=value text format as well. Where a system tool can work out the same answer, as with digests
 * and folder sizes, its output is the expected value. Listing results are optionals, so "no such
 * folder" and "nothing found" stay distinct. Some tests work in the user's data folder or change
 * process-wide settings, so their order of setup, call and restoring matters.
 */
#include "framework/foundation/DataSHA1.h"
#include "framework/foundation/JXDictionaryAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXFileManagerTrash.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "support/QtPrinters.h"
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace FE = JXFileManagerExtensions;
namespace FA = JXFileManagerAdditions;

class JXFileManagerTest : public TemporaryFolderTest {
protected:
    // mkpath also creates missing parents and accepts a folder that already exists. Its result is
    // not checked; the path is returned either way.
    QString makeFolder(const QString& name) const
    {
        QDir().mkpath(pathFor(name));
        return pathFor(name);
    }
    // The order of a folder listing is not part of what is tested, so both sides of a comparison
    // go through this.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

namespace {

// The sum tools print the digest, blanks and then the file name, so the text before the first
// blank is the digest.
QString firstWord(const QByteArray& toolOutput)
{
    return QString::fromLatin1(toolOutput.left(toolOutput.indexOf(' ')));
}

} // namespace

TEST_F(JXFileManagerTest, DigestsMatchTheStandardTools)
{
    REQUIRE_TOOL("sha1sum");
    REQUIRE_TOOL("sha256sum");
    QByteArray binary;
    // The length of 196625 bytes is 17 more than three blocks of 64 KiB, so a reader that works in
    // such blocks meets a short last one. As 7919 is odd, the pattern runs through all 256 byte
    // values (0, 239, 222 and so on), zero included. The largest product, about 1.56 billion,
    // still fits an int.
    for (int i = 0; i < 3 * 65536 + 17; ++i)
        binary.append(char((i * 7919) % 256));
    const std::pair<QString, QByteArray> files[] = {
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("text.txt"), QByteArray("The quick brown fox\n")},
        {QStringLiteral("binary.bin"), binary},
    };
    for (const auto& [name, bytes] : files) {
        const QString path = writeFile(name, bytes);
        const QString sha1 = firstWord(testtools::runTool(QStringLiteral("sha1sum"), {path}).standardOutput);
        const QString sha256 = firstWord(testtools::runTool(QStringLiteral("sha256sum"), {path}).standardOutput);
        EXPECT_EQ(DataSHA1::sha1DigestString(bytes), sha1) << name.toStdString();
        EXPECT_EQ(DataSHA256::sha256Hash(bytes), sha256) << name.toStdString();
        EXPECT_EQ(FA::SHA1ValueForFileAtPath(path), sha1) << name.toStdString();
        EXPECT_TRUE(FA::fileAtPath_matchesSHA1Value(path, sha1));
        // The comparison is case-sensitive, and digests are in lower case.
        EXPECT_FALSE(FA::fileAtPath_matchesSHA1Value(path, sha1.toUpper()));
    }
    // A fixed anchor that does not depend on the tools. Empty data has a digest of its own, while
    // a missing file gives a null string.
    EXPECT_EQ(DataSHA1::sha1DigestString(QByteArray()), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_TRUE(FA::SHA1ValueForFileAtPath(pathFor(QStringLiteral("missing"))).isNull());

    const QString copy = writeFile(QStringLiteral("copy.txt"), "The quick brown fox\n");
    EXPECT_TRUE(FA::fileAtPath_matchesSHA1ValueOfFileAtPath(copy, pathFor(QStringLiteral("text.txt"))));
    EXPECT_FALSE(FA::fileAtPath_matchesSHA1ValueOfFileAtPath(copy, pathFor(QStringLiteral("empty"))));
    // Both digests are null here, and two nulls must not pass as a match.
    EXPECT_FALSE(FA::fileAtPath_matchesSHA1ValueOfFileAtPath(
        pathFor(QStringLiteral("missing")), pathFor(QStringLiteral("missing"))));
}

TEST_F(JXFileManagerTest, PathIdentityAndAliases)
{
    // The file is reached by two different spellings, directly and through a linked folder, and
    // they must count as the same path.
    const QString file = writeFile(QStringLiteral("real/file.txt"), "x");
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("real")), pathFor(QStringLiteral("linked"))));
    const QString throughLink = pathFor(QStringLiteral("linked/file.txt"));
    EXPECT_TRUE(FE::path_isEqualToPath(file, throughLink));
    EXPECT_TRUE(FE::path_isEqualToPath(file, file));
    // Neither path exists, so there is no file to identify and the text decides: a differs from b
    // and equals itself.
    EXPECT_FALSE(FE::path_isEqualToPath(pathFor(QStringLiteral("a")), pathFor(QStringLiteral("b"))));
    EXPECT_TRUE(FE::path_isEqualToPath(pathFor(QStringLiteral("a")), pathFor(QStringLiteral("a"))));
    // Even identical addresses are unequal when they are not file URLs.
    EXPECT_FALSE(FE::fileURL_isEqualToFileURL(
        QUrl(QStringLiteral("https://x.test/a")), QUrl(QStringLiteral("https://x.test/a"))));

    bool isDirectory = true;
    // For an alias, the flag describes the target, here a folder.
    EXPECT_TRUE(FE::isAliasAtPath_isDirectory(pathFor(QStringLiteral("linked")), &isDirectory));
    EXPECT_TRUE(isDirectory);
    // The flag still holds true from the call above, so this also shows that it is written when
    // the answer is no.
    EXPECT_FALSE(FE::isAliasAtPath_isDirectory(file, &isDirectory));
    EXPECT_FALSE(isDirectory);
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("nowhere")), pathFor(QStringLiteral("dangling"))));
    // An alias needs an existing target; a link that leads nowhere does not count.
    EXPECT_FALSE(FE::isAliasAtPath(pathFor(QStringLiteral("dangling"))));
    EXPECT_FALSE(FE::isAliasAtPath(QString()));
}

TEST_F(JXFileManagerTest, ListingsByType)
{
    // Three spellings of one extension, one of them also on a hidden file, plus an unrelated type:
    // five files in all.
    for (const char* name : {"a.rtf", "B.RTF", "c.txt", ".hidden.rtf", "d.Rtf"})
        writeFile(QString::fromLatin1(name), "x");
    const QString top = folder();
    // The OfType functions ignore case and include hidden files, so four of the five match.
    EXPECT_EQ(sorted(*FE::filenamesForContentsOfType_atPath(QStringLiteral("rtf"), top)),
        sorted({QStringLiteral("a.rtf"), QStringLiteral("B.RTF"), QStringLiteral(".hidden.rtf"),
            QStringLiteral("d.Rtf")}));
    // A null type means no filter, and so does an absent list of types further down.
    EXPECT_EQ(FE::filenamesForContentsOfType_atPath(QString(), top)->size(), 5);
    // The MatchingTypes functions compare exactly: "B.RTF" and "d.Rtf" drop out, while the hidden
    // file stays unless includeHidden is false.
    EXPECT_EQ(sorted(*FE::pathsForContentsMatchingTypes_atPath(QStringList {QStringLiteral("rtf")}, top)),
        sorted({pathFor(QStringLiteral("a.rtf")), pathFor(QStringLiteral(".hidden.rtf"))}));
    EXPECT_EQ(
        *FE::filenamesForContentsMatchingTypes_atPath_includeHidden(QStringList {QStringLiteral("rtf")}, top, false),
        QStringList {QStringLiteral("a.rtf")});
    EXPECT_EQ(FE::filenamesForContentsMatchingTypes_atPath(std::nullopt, top)->size(), 5);
    // A missing folder gives no list at all, while an empty folder gives an empty one. Callers
    // have to test the result before they dereference it.
    EXPECT_FALSE(FE::pathsForContentsOfType_atPath(QStringLiteral("rtf"), pathFor(QStringLiteral("missing"))));
    makeFolder(QStringLiteral("empty"));
    EXPECT_EQ(
        FE::pathsForContentsOfType_atPath(QStringLiteral("rtf"), pathFor(QStringLiteral("empty"))), QStringList());
}

TEST_F(JXFileManagerTest, FreePaths)
{
    // These names are taken, and every name asked for below is among them except Free.txt, which
    // therefore comes back unchanged.
    for (const char* name :
        {"Notes.txt", "Notes-1.txt", "Readme", "Chapter 12.txt", "image12.png", "stylesheet.css", "2024.txt", "a1.txt"})
        writeFile(QString::fromLatin1(name), "x");
    struct Case {
        const char* name;
        const char* separator; // nullptr for a null separator
        const char* expected;
    };
    // "Notes.txt" and "Notes-1.txt" are taken, so the first free number is 2. A number that
    // already ends the name may be dropped instead of raised: with a blank as separator "Chapter
    // 12" loses both and becomes "Chapter", while with an empty separator only the digits go and
    // the blank stays.
    const Case cases[] = {
        {"Free.txt", "-", "Free.txt"}, {"Notes.txt", "-", "Notes-2.txt"}, // Notes-1.txt is taken too
        {"Notes-1.txt", "-", "Notes-1-1.txt"}, {"Readme", "-", "Readme-1"}, {"Chapter 12.txt", "", "Chapter .txt"},
        {"Chapter 12.txt", " ", "Chapter.txt"}, {"image12.png", "", "image.png"},
        {"stylesheet.css", nullptr, "stylesheet1.css"}, {"2024.txt", "", "20241.txt"}, // only digits: never shortened
        {"a1.txt", "", "a11.txt"}, // the only other character is the first one
    };
    for (const Case& c : cases) {
        // Keeps null and empty apart: fromLatin1("") is empty but not null, and the table tests
        // both.
        const QString separator = c.separator ? QString::fromLatin1(c.separator) : QString();
        EXPECT_EQ(FA::uniquePathForPath_numberSeparator(pathFor(QString::fromLatin1(c.name)), separator),
            pathFor(QString::fromLatin1(c.expected)))
            << c.name << " with '" << (c.separator ? c.separator : "null") << "'";
    }
    // Without a separator argument, a hyphen is used.
    EXPECT_EQ(FA::uniquePathForPath(pathFor(QStringLiteral("Readme"))), pathFor(QStringLiteral("Readme-1")));
}

TEST_F(JXFileManagerTest, DatesAndDateSorting)
{
    // Whole seconds, so a file system that stores coarser times than Qt does not upset the exact
    // comparisons.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1600000000);
    const char* names[] = {"b.txt", "a.txt", "c.txt", "other.log"};
    for (int i = 0; i < 4; ++i) {
        const QString path = writeFile(QString::fromLatin1(names[i]), "x");
        // Gives b +100, a +300, c +200 and other.log +200 seconds. The date order b, c, a differs
        // from both the name order and the order of writing, so neither can pass for it. other.log
        // shares its date with c and must be kept out by its type.
        FA::setModificationDate_forPath(base.addSecs(i == 0 ? 100 : (i == 1 ? 300 : 200)), path);
    }
    EXPECT_EQ(FA::modificationDateForPath(pathFor(QStringLiteral("a.txt"))), base.addSecs(300));
    // A missing file gives an invalid date, so callers check isValid() before comparing.
    EXPECT_FALSE(FA::modificationDateForPath(pathFor(QStringLiteral("missing"))).isValid());
    EXPECT_FALSE(FA::createdDateForPath(pathFor(QStringLiteral("missing"))).isValid());

    const QStringList ascending {
        pathFor(QStringLiteral("b.txt")), pathFor(QStringLiteral("c.txt")), pathFor(QStringLiteral("a.txt"))};
    // The type is given in capitals here and in small letters below: case is ignored.
    EXPECT_EQ(
        *FA::pathsSortedByDateForContentsOfType_atPath_ascending(QStringLiteral("TXT"), folder(), true), ascending);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(
        *FA::pathsSortedByDateForContentsOfType_atPath_ascending(QStringLiteral("txt"), folder(), false), descending);

    // A matching item without a readable date leaves the listing unsorted.
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("nowhere")), pathFor(QStringLiteral("dangling.txt"))));
    // The link has the right extension but no target to take a date from. The expected order is
    // therefore that of the plain listing, whatever it is.
    const QStringList unsorted
        = *FA::pathsSortedByDateForContentsOfType_atPath_ascending(QStringLiteral("txt"), folder(), true);
    EXPECT_EQ(unsorted, *FE::pathsForContentsOfType_atPath(QStringLiteral("txt"), folder()));

    // Folders take dates too.
    const QString sub = makeFolder(QStringLiteral("sub"));
    FA::setModificationDate_forPath(base, sub);
    EXPECT_EQ(FA::modificationDateForPath(sub), base);
}

TEST_F(JXFileManagerTest, TopLevelFilesAndSizes)
{
    REQUIRE_TOOL("find");
    writeFile(QStringLiteral("Folder/inner.txt"), "12345");
    writeFile(QStringLiteral("Folder/Sub/deep.txt"), "1234567890");
    writeFile(QStringLiteral("Book.plum/inside.txt"), "abc");
    writeFile(QStringLiteral("loose.txt"), "abcdef");
    // Mixes a folder with its contents, one of them spelled in another case, and a package with a
    // file inside it.
    const QStringList listed {pathFor(QStringLiteral("Folder")), pathFor(QStringLiteral("folder/INNER.txt")),
        pathFor(QStringLiteral("loose.txt")), pathFor(QStringLiteral("Book.plum")),
        pathFor(QStringLiteral("Book.plum/inside.txt")), pathFor(QStringLiteral("Folder/Sub/deep.txt"))};
    // Items below a listed folder are dropped whatever their case, so "folder/INNER.txt" goes and
    // so does the deeper file. A package does not cover its contents: Book.plum and the file
    // inside it both stay.
    EXPECT_EQ(FE::topLevelFilesFromFilenames(listed),
        (QStringList {pathFor(QStringLiteral("Folder")), pathFor(QStringLiteral("loose.txt")),
            pathFor(QStringLiteral("Book.plum")), pathFor(QStringLiteral("Book.plum/inside.txt"))}));

    EXPECT_EQ(FE::sizeOfFileAtPath(pathFor(QStringLiteral("loose.txt"))), 6u);
    // Zero stands for a missing file as well as for an empty one, so the size does not show
    // whether a file exists.
    EXPECT_EQ(FE::sizeOfFileAtPath(pathFor(QStringLiteral("missing"))), 0u);
    // -mindepth 1 leaves out the folder itself but counts Sub, whose own size depends on the file
    // system; that is why the sum comes from the tool. The doubled backslash passes \n on for find
    // to interpret.
    const testtools::ToolResult sizes = testtools::runTool(QStringLiteral("find"),
        {pathFor(QStringLiteral("Folder")), QStringLiteral("-mindepth"), QStringLiteral("1"), QStringLiteral("-printf"),
            QStringLiteral("%s\\n")});
    quint64 expected = 0;
    for (const QByteArray& line : sizes.standardOutput.split('\n')) {
        // The output ends with a newline, so the last piece of the split is empty.
        if (!line.isEmpty())
            expected += line.toULongLong();
    }
    EXPECT_EQ(FE::sizeOfFileAtPath(pathFor(QStringLiteral("Folder"))), expected);
    // The two files hold 5 + 10 bytes. This lower bound keeps the comparison above from passing
    // with zero on both sides.
    EXPECT_GE(expected, 15u);
}

TEST_F(JXFileManagerTest, PackagesBecomeFolders)
{
    writeFile(QStringLiteral("One.plum/a.txt"), "a");
    // The dot becomes an underscore, and the function returns the path under which the contents
    // are now found.
    EXPECT_EQ(FE::convertFilePackageToFolderIfNecessary(pathFor(QStringLiteral("One.plum"))),
        pathFor(QStringLiteral("One_plum")));
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("One_plum/a.txt"))));

    // An identical leftover of an earlier conversion is replaced.
    writeFile(QStringLiteral("Two.plum/a.txt"), "new");
    // The leftover counts as identical although the bytes differ: both folders hold an a.txt, one
    // with "old" and one with "new". The package wins, so "new" is read afterwards.
    writeFile(QStringLiteral("Two_plum/a.txt"), "old");
    EXPECT_EQ(FE::convertFilePackageToFolderIfNecessary(pathFor(QStringLiteral("Two.plum"))),
        pathFor(QStringLiteral("Two_plum")));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("Two_plum/a.txt"))), QByteArray("new"));

    // A different folder stays; the package takes a free variant of the name.
    writeFile(QStringLiteral("Three.plum/a.txt"), "a");
    writeFile(QStringLiteral("Three_plum/other.txt"), "b");
    // The existing folder holds a different file name, so it must not be replaced. The number is
    // added to the converted name: Three_plum-1.
    EXPECT_EQ(FE::convertFilePackageToFolderIfNecessary(pathFor(QStringLiteral("Three.plum"))),
        pathFor(QStringLiteral("Three_plum-1")));
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Three_plum/other.txt"))));

    // Plain folders and files are left alone.
    makeFolder(QStringLiteral("Plain.folder"));
    // A dot in the name does not make a folder a package, and below, the package extension alone
    // does not make a plain file one. Both paths come back unchanged.
    EXPECT_EQ(FE::convertFilePackageToFolderIfNecessary(pathFor(QStringLiteral("Plain.folder"))),
        pathFor(QStringLiteral("Plain.folder")));
    const QString file = writeFile(QStringLiteral("file.plum"), "x");
    EXPECT_EQ(FE::convertFilePackageToFolderIfNecessary(file), file);
}

TEST_F(JXFileManagerTest, ApplicationSupportFolders)
{
    const QString support = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString named = support + QStringLiteral("/PlmSupportTest");
    // This folder lies outside the temporary one, so a leftover of an aborted run is removed
    // before checking that nothing is created.
    QDir(named).removeRecursively();
    // With false the path is worked out and returned, but nothing is made on disk.
    EXPECT_EQ(FE::applicationSupportFolderWithName_createIfNecessary(QStringLiteral("PlmSupportTest"), false), named);
    EXPECT_FALSE(QFileInfo::exists(named));
    EXPECT_EQ(FE::applicationSupportFolderWithName_createIfNecessary(QStringLiteral("PlmSupportTest"), true), named);
    EXPECT_TRUE(QFileInfo(named).isDir());
    QDir(named).removeRecursively();

    // A plain file occupies the name, so the folder cannot be created, and the answer is a null
    // string rather than a path that is no folder.
    QFile blocker(support + QStringLiteral("/PlmBlocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(FE::applicationSupportFolderWithName_createIfNecessary(QStringLiteral("PlmBlocked"), true).isNull());
    blocker.remove();

    const QString process = FE::processesApplicationSupportFolder(true);
    // The folder of the process is named after the application name set in Qt, directly below the
    // data folder.
    EXPECT_EQ(process, support + u'/' + QCoreApplication::applicationName());
    EXPECT_EQ(FE::processesApplicationSupportSubfolderWithName_createIfNecessary(QStringLiteral("Layouts"), true),
        process + QStringLiteral("/Layouts"));
    EXPECT_TRUE(QFileInfo(process + QStringLiteral("/Layouts")).isDir());
    EXPECT_FALSE(JXUnsandboxedHomeDirectory().isEmpty());
}

TEST_F(JXFileManagerTest, TrashKindAndLock)
{
    const QString trash = FE::trashFolder();
    // Asking for the Trash folder must leave its "files" folder in place, because the next step
    // creates a file there directly.
    EXPECT_TRUE(QFileInfo(trash + QStringLiteral("/files")).isDir());
    // Placed by hand instead of being moved there, so only the location can make it count as
    // trashed.
    QFile trashed(trash + QStringLiteral("/files/gone.txt"));
    ASSERT_TRUE(trashed.open(QIODevice::WriteOnly));
    trashed.close();
    EXPECT_TRUE(FE::isTrashedFileAtPath(trashed.fileName()));
    EXPECT_FALSE(FE::isTrashedFileAtPath(writeFile(QStringLiteral("kept.txt"), "x")));
    trashed.remove();

    // The kind is a readable description, not a MIME type. A missing file yields an empty text.
    EXPECT_EQ(FE::fileKindForPath(writeFile(QStringLiteral("doc.pdf"), "%PDF-1.4\n")), QStringLiteral("PDF document"));
    EXPECT_EQ(FE::fileKindForPath(folder()), QStringLiteral("folder"));
    EXPECT_EQ(FE::fileKindForPath(pathFor(QStringLiteral("missing"))), QString());

    const QString plain = writeFile(QStringLiteral("plain.txt"), "x");
    EXPECT_FALSE(FA::isFileLockedAtPath(plain));
    // A missing file counts as not locked.
    EXPECT_FALSE(FA::isFileLockedAtPath(pathFor(QStringLiteral("missing"))));
    // Setting the immutable flag needs privileges that a developer machine may not grant.
    if (testtools::findTool(QStringLiteral("chattr")).isEmpty()
        || testtools::runTool(QStringLiteral("chattr"), {QStringLiteral("+i"), plain}).exitCode != 0)
        return;
    // Reached only if chattr set the flag.
    EXPECT_TRUE(FA::isFileLockedAtPath(plain));
    // The flag must come off again, as an immutable file cannot be deleted when the folder is
    // cleared.
    testtools::runTool(QStringLiteral("chattr"), {QStringLiteral("-i"), plain});
}

TEST(JXDictionaryAdditions, KeyValueLines)
{
    // QVariantMap is ordered by key, so the lines come out as a, b, empty, eq, whatever the order
    // here.
    const QVariantMap dictionary {{QStringLiteral("b"), QStringLiteral("2")},
        {QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("empty"), QString()},
        {QStringLiteral("eq"), QStringLiteral("x=y")}};
    const QString text = JXDictionaryAdditions::stringDividedByEqualSignsAndNewlines(dictionary);
    // An empty value is written as the bare key without an equal sign, and an equal sign inside a
    // value is not escaped.
    EXPECT_EQ(text, QStringLiteral("a=1\nb=2\nempty\neq=x=y"));
    const QVariantMap read = JXDictionaryAdditions::dictionaryFromStringDividedByEqualSignsAndNewlines(text);
    // The line "eq=x=y" has two equal signs and is left out. The bare key returns with an empty
    // value.
    EXPECT_EQ(read,
        (QVariantMap {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")},
            {QStringLiteral("empty"), QStringLiteral("")}})); // "x=y" does not read back
    EXPECT_EQ(JXDictionaryAdditions::stringDividedByEqualSignsAndNewlines({}), QString());
    EXPECT_TRUE(JXDictionaryAdditions::dictionaryFromStringDividedByEqualSignsAndNewlines(QString()).isEmpty());
    // A later line replaces an earlier one with the same key, so k ends as "2". The blank line
    // between them yields an entry with an empty key, whereas a wholly empty text yields no
    // entries.
    EXPECT_EQ(JXDictionaryAdditions::dictionaryFromStringDividedByEqualSignsAndNewlines(QStringLiteral("k=1\n\nk=2")),
        (QVariantMap {{QStringLiteral("k"), QStringLiteral("2")}, {QString(), QStringLiteral("")}}));

    // The table read reads what the dictionary read reads, line for line.
    for (const QString& lines :
        {text, QString(), QStringLiteral("k=1\n\nk=2"), QStringLiteral("k=1=2\nv=\n=w\n"), QStringLiteral("only")}) {
        const QVariantMap dictionaryRead
            = JXDictionaryAdditions::dictionaryFromStringDividedByEqualSignsAndNewlines(lines);
        const QHash<QString, QString> tableRead
            = JXDictionaryAdditions::stringTableFromStringDividedByEqualSignsAndNewlines(lines);
        // With the sizes equal, finding each dictionary key in the table is enough to show that
        // both hold the same keys.
        EXPECT_EQ(tableRead.size(), dictionaryRead.size()) << lines.toStdString();
        for (auto it = dictionaryRead.cbegin(); it != dictionaryRead.cend(); ++it) {
            ASSERT_TRUE(tableRead.contains(it.key())) << lines.toStdString();
            EXPECT_EQ(tableRead.value(it.key()), it.value().toString()) << lines.toStdString();
            // QString's == does not tell null from empty, so the table is checked separately for
            // giving empty text to a bare key.
            EXPECT_FALSE(tableRead.value(it.key()).isNull());
        }
    }

    const QVariantMap other {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("9")}};
    // The excepted key may be absent on one side: without b, both hold only a = 1.
    EXPECT_TRUE(JXDictionaryAdditions::isEqualToDictionary_exceptForKey(
        {{QStringLiteral("a"), QStringLiteral("1")}}, other, QStringLiteral("b")));
    // There is no key x, so toMap() gives an empty map, and two entries are compared with none.
    EXPECT_FALSE(JXDictionaryAdditions::isEqualToDictionary_exceptForKey(
        other, other.value(QStringLiteral("x")).toMap(), QStringLiteral("z")));
    // An absent dictionary equals nothing, not even with a key excepted.
    EXPECT_FALSE(JXDictionaryAdditions::isEqualToDictionary_exceptForKey(other, std::nullopt, QStringLiteral("b")));
}

// The Trash lies in the data folder even before that folder exists; nothing lands in the working folder (Qt
// alone makes "files" and "info" there when the data folder is missing).
TEST_F(JXFileManagerTest, TrashIsMadeInTheDataFolderNotTheWorkingFolder)
{
    // Stays empty throughout, so anything that turns up in it was put there by the move.
    const QString work = makeFolder(QStringLiteral("work"));
    // Neither of the two levels exists yet, so the move has to create the whole path.
    const QString dataHome = pathFor(QStringLiteral("not-yet/data"));
    // The environment and the working folder belong to the whole process. Both are saved before
    // they change, since later tests in the same run use them.
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    const QString previousWork = QDir::currentPath();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    ASSERT_TRUE(QDir::setCurrent(work));
    QFile file(pathFor(QStringLiteral("Book.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();

    // The result is only stored here, so both settings are put back before the first check on it.
    const bool moved = FE::moveItemToTrash(pathFor(QStringLiteral("Book.html")));
    QDir::setCurrent(previousWork);
    qputenv("XDG_DATA_HOME", previousDataHome);

    EXPECT_TRUE(moved);
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("Book.html"))));
    // Hidden entries are included, so no stray file of any kind goes unnoticed.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(QFileInfo::exists(dataHome + QStringLiteral("/Trash/files/Book.html")));
    // In the freedesktop.org Trash layout, each item in "files" has a partner of the same name
    // plus .trashinfo in "info", which records where it came from.
    EXPECT_TRUE(QFileInfo::exists(dataHome + QStringLiteral("/Trash/info/Book.html.trashinfo")));
}
