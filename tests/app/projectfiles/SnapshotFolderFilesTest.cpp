// Snapshot folders on disk: the index and the dated text files written, read back, trimmed, copied and
// recovered, and the snapshot search index file.

#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"

#include "support/TemporaryFolder.h"
#include "support/TimeZoneScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

PLMXMLGenerator& xmlGenerator()
{
    return PLMXMLGenerator::sharedInstance();
}

// A snapshot taken at the local time in the current zone.
PLMSnapshot makeSnapshot(const QString& title, const QString& localTime, const QString& text)
{
    PLMSnapshot snapshot;
    snapshot.title = title;
    // The text has no offset, so the instant depends on the zone in force at this call, and a test
    // has to open its TimeZoneScope first. Under Europe/Berlin, 2024-05-01 14:03:22 means 12:03:22
    // UTC.
    snapshot.date = QDateTime::fromString(localTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Copies of a record share this storage. Assigning a new pointer changes one record, while
    // editing through the pointer shows in all copies.
    snapshot.text = std::make_shared<JXTextStorage>(text);
    return snapshot;
}

// Gives the plain files, without subfolders, in sorted order, so that a test can compare the whole
// content at once. Dated names start with a digit and so come before index.xml and notes.rtf.
QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// The project's Snapshots folder exists when a test starts, but the ITEM.snapshots folder inside
// it does not. Saving snapshots has to create it, and a test that needs it earlier makes it
// itself.
class SnapshotFolderFiles : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base part runs first because the paths below are taken from its pathFor.
        TemporaryFolderTest::SetUp();
        // Comment texts are stored as package RTF, which the program installs at start-up.
        JXPackageRTFCodec::install();
        QDir().mkpath(pathFor(QStringLiteral("Book.plum/Snapshots")));
        snapshotFolder = pathFor(QStringLiteral("Book.plum/Snapshots/ITEM.snapshots"));
        project = pathFor(QStringLiteral("Book.plum"));
    }

    QString snapshotFolder;
    QString project;
};

TEST(SnapshotFileNames, DateTextsAndFileNamesConvertBothWays)
{
    TimeZoneScope zone("UTC");
    struct Case {
        const char* dateText;
        const char* fileName;
    };
    // The space before the time and the colons turn into dashes, while the space before the offset
    // disappears: "14:03:22 +0200" becomes "14-03-22+0200". With a negative offset the sign looks
    // like one more separator, which the second row covers.
    const Case cases[] = {
        {"2024-05-01 14:03:22 +0200", "2024-05-01-14-03-22+0200.rtf"},
        {"2024-05-01 14:03:22 -0500", "2024-05-01-14-03-22-0500.rtf"},
        {"2024-12-31 23:59:59 +0000", "2024-12-31-23-59-59+0000.rtf"},
    };
    for (const Case& c : cases) {
        const QString dateText = QString::fromLatin1(c.dateText);
        EXPECT_EQ(PLMXMLGenerator::rtfFileNameFromDateString(dateText), QString::fromLatin1(c.fileName));
        // Both sides are parsed to a date and compared as instants, so the name has to keep the
        // offset as well as the digits.
        EXPECT_EQ(
            PLMXMLGenerator::dateFromRTFFileName(QString::fromLatin1(c.fileName)), JXDateFromXMLStringValue(dateText))
            << c.fileName;
    }
    // A name without a date, one with a day but no time and one with month 13 all give an invalid
    // QDateTime instead of a near guess.
    for (const char* notADate : {"notes.rtf", "2024-05-01.rtf", "2024-13-01-14-03-22+0200.rtf", ""})
        EXPECT_FALSE(PLMXMLGenerator::dateFromRTFFileName(QString::fromLatin1(notADate)).isValid()) << notADate;
}

TEST_F(SnapshotFolderFiles, SnapshotsAreWrittenAndReadBackWithTitlesDatesTextsAndComments)
{
    TimeZoneScope zone("Europe/Berlin");
    PLMSnapshot first = makeSnapshot(
        QStringLiteral("First draft"), QStringLiteral("2024-05-01 14:03:22"), QStringLiteral("It was a dark night."));
    // Position 9 with length 4 covers the word "dark" in "It was a dark night."
    first.text->addComment_atRange(platform::AttributedString(QStringLiteral("Too dark?")), platform::Range(9, 4));
    // The title is left empty on purpose; reading must supply "Untitled Snapshot" for it.
    PLMSnapshot second = makeSnapshot(QString(), QStringLiteral("2024-05-02 09:00:00"), QStringLiteral("Morning."));
    // Two single saves into one folder: the second must add to the index that the first one wrote,
    // not replace it.
    ASSERT_TRUE(xmlGenerator().saveSnapshot_toPath_projectPath(first, snapshotFolder, project));
    ASSERT_TRUE(xmlGenerator().saveSnapshot_toPath_projectPath(second, snapshotFolder, project));
    EXPECT_EQ(entries(snapshotFolder),
        (QStringList {"2024-05-01-14-03-22+0200.rtf", "2024-05-02-09-00-00+0200.rtf", "index.xml"}));

    // Read lazily nothing but the index is read; the texts come on request and stay in the record.
    PLMSnapshotList read = xmlGenerator().snapshotsAtPath_projectPath_loadTextLazily(snapshotFolder, project, true);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].title, QStringLiteral("First draft"));
    EXPECT_EQ(read[1].title, QStringLiteral("Untitled Snapshot"));
    EXPECT_EQ(read[0].date, first.date);
    EXPECT_EQ(read[1].date, second.date);
    // With lazy loading the pointer stays null until the text is asked for, so code that reads
    // this way must not dereference it.
    EXPECT_FALSE(read[0].text);
    const auto text = xmlGenerator().textStorageForSnapshot_folderPath_projectPath_snapshotXMLElement(
        read[0], snapshotFolder, project, nullptr);
    EXPECT_EQ(text->string(), QStringLiteral("It was a dark night."));
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(*text), QStringLiteral("Too dark?"));
    // Comparing shared pointers compares addresses: the record now holds the very storage that was
    // returned, not an equal copy.
    EXPECT_EQ(read[0].text, text);

    // After a move to another zone the same snapshots are found by the instant their names hold.
    TimeZoneScope::use("America/New_York");
    // The second snapshot's 09:00 +0200 is 03:00 -0400 in New York. A file name built afresh from
    // local time would be 2024-05-02-03-00-00-0400.rtf, which is not on disk, so the lookup has to
    // go by the instant.
    const PLMSnapshotList moved = xmlGenerator().snapshotsAtPath_projectPath(snapshotFolder, project);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[1].filename, QStringLiteral("2024-05-02-09-00-00+0200.rtf"));
    EXPECT_EQ(moved[1].text->string(), QStringLiteral("Morning."));
    EXPECT_EQ(
        JXAttributedStringCommentedTextAdditions::allCommentsAsString(*moved[0].text), QStringLiteral("Too dark?"));
}

TEST_F(SnapshotFolderFiles, SavingAListKeepsWrittenTextsAndRemovesOnlyFilesOfDroppedSnapshots)
{
    TimeZoneScope zone("UTC");
    PLMSnapshot first
        = makeSnapshot(QStringLiteral("One"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("One."));
    PLMSnapshot second
        = makeSnapshot(QStringLiteral("Two"), QStringLiteral("2024-05-01 11:00:00"), QStringLiteral("Two."));
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath({first, second}, snapshotFolder, project));
    // The name ends in .rtf like a snapshot text but holds no date, so clearing by extension alone
    // would wrongly take it.
    const QString foreign = QDir(snapshotFolder).filePath(QStringLiteral("notes.rtf"));
    // Opening for writing creates the file empty, and the temporary QFile closes it at the end of
    // the statement.
    QFile(foreign).open(QIODevice::WriteOnly);

    // A text that changed under an existing file stays as written; naming its date rewrites it.
    second.text = std::make_shared<JXTextStorage>(QStringLiteral("Changed."));
    // The list now lacks the first snapshot, so its dated file must go. The file of the second is
    // already there and is not written again, which is why "Two." is read below.
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath({second}, snapshotFolder, project));
    EXPECT_EQ(entries(snapshotFolder), (QStringList {"2024-05-01-11-00-00+0000.rtf", "index.xml", "notes.rtf"}));
    EXPECT_EQ(
        xmlGenerator().snapshotsAtPath_projectPath(snapshotFolder, project)[0].text->string(), QStringLiteral("Two."));
    // Passing the date asks for this one text to be written again, and "Changed." replaces "Two."
    // on disk.
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(
        {second}, snapshotFolder, project, {second.date}));
    EXPECT_EQ(
        xmlGenerator().snapshotsAtPath_projectPath(snapshotFolder, project)[0].text->string(), QStringLiteral("Changed."));

    // An empty list removes the store's files; the folder stays while something else is in it.
    ASSERT_TRUE(xmlGenerator().saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(
        {{second.date, {QStringLiteral("Two"), QStringLiteral("Changed."), {}}}}, QStringLiteral("ITEM"), project));
    // The folder now holds index.xml, one dated text, the search index and the foreign file. The
    // empty list has to remove the first three and spare the last.
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath({}, snapshotFolder, project));
    EXPECT_EQ(entries(snapshotFolder), QStringList {"notes.rtf"});
    QFile::remove(foreign);
    // With the foreign file gone nothing else is left, so the same call now removes the folder
    // too.
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath({}, snapshotFolder, project));
    EXPECT_FALSE(QFileInfo::exists(snapshotFolder));
}

TEST_F(SnapshotFolderFiles, AFolderWhoseIndexIsLostKeepsItsSnapshotsWhenOneIsAppended)
{
    TimeZoneScope zone("UTC");
    const PLMSnapshot first
        = makeSnapshot(QStringLiteral("One"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("One."));
    const PLMSnapshot second
        = makeSnapshot(QStringLiteral("Two"), QStringLiteral("2024-05-01 11:00:00"), QStringLiteral("Two."));
    const PLMSnapshot third
        = makeSnapshot(QStringLiteral("Three"), QStringLiteral("2024-05-01 12:00:00"), QStringLiteral("Three."));
    const QString index = QDir(snapshotFolder).filePath(QStringLiteral("index.xml"));
    // The damages differ in kind: XML that breaks off and XML that is well formed under a wrong
    // root, beside the branch below that deletes the index.
    for (const char* damage : {"<Snapshots Version=\"1.0\"><Snap", "<Other/>", ""}) {
        SCOPED_TRACE(damage);
        // Every round starts without the folder, so files recovered in the round before can't be
        // counted again.
        QDir(snapshotFolder).removeRecursively();
        ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath({first, second}, snapshotFolder, project));
        // Text with a first character overwrites the index; otherwise the file is removed.
        if (*damage) {
            QFile file(index);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damage);
        } else {
            QFile::remove(index);
        }
        // Neither an empty list nor an appended snapshot takes the files the lost index listed.
        ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath({}, snapshotFolder, project));
        ASSERT_TRUE(xmlGenerator().saveSnapshot_toPath_projectPath(third, snapshotFolder, project));
        const PLMSnapshotList read = xmlGenerator().snapshotsAtPath_projectPath(snapshotFolder, project);
        // Two snapshots are recovered from their dated files and one is appended, in date order:
        // 10:00, 11:00, 12:00. The titles were held in the lost index, so just the appended one is
        // checked for its title.
        ASSERT_EQ(read.size(), 3);
        EXPECT_EQ(read[0].text->string(), QStringLiteral("One."));
        EXPECT_EQ(read[1].text->string(), QStringLiteral("Two."));
        EXPECT_EQ(read[2].title, QStringLiteral("Three"));
        EXPECT_EQ(read[2].text->string(), QStringLiteral("Three."));
    }
}

TEST_F(SnapshotFolderFiles, ReadingSkipsSnapshotsWithoutDatesAndNamesUntitledOnes)
{
    TimeZoneScope zone("UTC");
    // Of the three elements one counts: the first has a title but no date, and the last has a date
    // but is not a Snapshot.
    const QString index = writeFile(QStringLiteral("Book.plum/Snapshots/ITEM.snapshots/index.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Snapshots Version=\"1.0\">"
        "<Snapshot><Title>No date</Title></Snapshot>"
        "<Snapshot><Date>2024-05-01 10:00:00 +0000</Date></Snapshot>"
        "<Other><Date>2024-05-01 11:00:00 +0000</Date></Other>"
        "</Snapshots>");
    const PLMSnapshotList read = xmlGenerator().snapshotsAtPath_projectPath(snapshotFolder, project);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].title, QStringLiteral("Untitled Snapshot"));
    EXPECT_EQ(read[0].date, JXDateFromXMLStringValue(QStringLiteral("2024-05-01 10:00:00 +0000")));
    // Its text file is missing: an empty text.
    EXPECT_EQ(read[0].text->length(), 0);
    // A folder that does not exist reads as an empty list.
    EXPECT_TRUE(xmlGenerator().snapshotsAtPath_projectPath(pathFor(QStringLiteral("missing")), project).isEmpty());
}

TEST_F(SnapshotFolderFiles, CopyingAddsOnlySnapshotsOfNewDates)
{
    TimeZoneScope zone("UTC");
    const QString other = pathFor(QStringLiteral("Other.plum/Snapshots/ITEM.snapshots"));
    // The fixture prepares Book.plum only, so the parent folder of the second project is made
    // here.
    QDir().mkpath(QFileInfo(other).absolutePath());
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath(
        {makeSnapshot(QStringLiteral("Mine"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("Mine."))},
        snapshotFolder, project));
    ASSERT_TRUE(xmlGenerator().saveSnapshots_toPath_projectPath(
        {makeSnapshot(QStringLiteral("Theirs"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("Theirs.")),
            makeSnapshot(QStringLiteral("Later"), QStringLiteral("2024-05-02 10:00:00"), QStringLiteral("Later."))},
        other, pathFor(QStringLiteral("Other.plum"))));
    // Both folders have a snapshot of 2024-05-01 10:00:00. The date decides, not the title or
    // text, so the target keeps "Mine." and takes over just the one from the next day.
    xmlGenerator().copySnapshotsFromFolder_toFolder(other, snapshotFolder);
    const PLMSnapshotList read = xmlGenerator().snapshotsAtPath_projectPath(snapshotFolder, project);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].text->string(), QStringLiteral("Mine."));
    // The title comes from the index, so copying has to extend the target's index as well as bring
    // the text file.
    EXPECT_EQ(read[1].title, QStringLiteral("Later"));
    EXPECT_EQ(read[1].text->string(), QStringLiteral("Later."));
}

TEST_F(SnapshotFolderFiles, SearchIndexFileRoundTrips)
{
    TimeZoneScope zone("UTC");
    const QString uuid = QStringLiteral("ITEM");
    // Saving search strings does not create the snapshot folder, unlike saving snapshots, and
    // reports failure until it exists.
    EXPECT_FALSE(xmlGenerator().saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath({}, uuid, project))
        << "no snapshot folder to hold it";
    QDir().mkpath(snapshotFolder);
    const QDateTime date = JXDateFromXMLStringValue(QStringLiteral("2024-05-01 10:00:00 +0000"));
    // "]]>" would end a CDATA section early, and U+0001 is not allowed in XML 1.0 at all. The
    // first must come back unchanged and the second is dropped, leaving "with control". The other
    // record is empty but must still be counted.
    const PLMSnapshotSearchStringsTable strings {
        {date, {QStringLiteral("Title"), QStringLiteral("Text ]]> with\u0001 control"), QString()}},
        {date.addSecs(1), {}},
    };
    ASSERT_TRUE(
        xmlGenerator().saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(strings, uuid, project));
    const auto read = xmlGenerator().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(uuid, project);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->value(date).text, QStringLiteral("Text ]]> with control"));
    EXPECT_EQ(read->value(date).title, QStringLiteral("Title"));

    const QString path = PLMXMLGenerator::snapshotSearchIndexesPath(uuid, project);
    writeFile(QStringLiteral("Book.plum/Snapshots/ITEM.snapshots/snapshot.indexes"), "<Other/>");
    // A foreign root gives no value, whereas a file that breaks off under the right root gives an
    // empty table, as the next check shows.
    EXPECT_FALSE(xmlGenerator().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(uuid, project));
    writeFile(QStringLiteral("Book.plum/Snapshots/ITEM.snapshots/snapshot.indexes"), "<SnapshotIndexes><Snap");
    EXPECT_TRUE(xmlGenerator().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(uuid, project)->isEmpty());
    // Failing to read the file does not delete it.
    EXPECT_TRUE(QFileInfo::exists(path));
}
