/*
 * Checks how a project's index file is found, read and written, by building small packages in
 * temporary folders and comparing what comes out with fixtures or expected tables. Most index
 * bytes come from a full fixture or from the program's own writer, are put into a package by a
 * helper, sometimes damaged on purpose, and are then read as a whole tree, as a stream, or both.
 * The contents read are often written again, so that a lost or reordered element shows up as a
 * byte difference. Later tests cover single rules: creator codes, icon names, script formats and
 * the mobile forms. The fixture class supplies a temporary folder and a fixed time zone, on which
 * the expected dates depend.
 */
#include "ProjectFilesTestSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXXMLDates.h"

using namespace projectfilestest;

namespace {

// A package folder "Novel.plum" holding the index bytes.
QString makePackage(const TemporaryFolderTest& test, const QString& folder, const QByteArray& index)
{
    // The name is fixed, so two packages need two parent folders. Called twice with the same
    // folder, this would write over the first index.
    const QString package = QDir(folder).filePath(QStringLiteral("Novel.plum"));
    // mkpath creates the parents too: the package itself and "Files", where the zipped copies are
    // put later. Without it the open below would fail, as QFile creates no folders.
    QDir().mkpath(package + QStringLiteral("/Files/Data"));
    // The file is a local, so it is closed and its bytes are on disk before the caller gets the
    // path. Empty bytes still leave a file of length zero; a test that wants no index at all has
    // to remove it.
    QFile file(PLMProjectIndex::plumXMLPathForProjectPath(package));
    file.open(QIODevice::WriteOnly);
    file.write(index);
    return package;
}

} // namespace

// Adds nothing to its base but gives these tests their own suite name. The base's time zone member
// lives as long as each test, so dates may be compared as text with their offset.
class ProjectIndexFile : public ProjectFilesTest { };

// The full round trip as a tree: bytes to package, to root element, to contents, and back to
// bytes. Byte identity is the strictest check, since it covers order, indentation, escaping and
// attributes at once.
TEST_F(ProjectIndexFile, FixtureCoveringEveryElementReadsAndWritesBackByteIdentical)
{
    REQUIRE_TOOL("xmllint");
    const QByteArray original = readBytes(dataPath(QStringLiteral("FullProject.plumx")));
    ASSERT_FALSE(original.isEmpty());
    ASSERT_TRUE(isValidIndex(original));
    const QString package = makePackage(*this, folder(), original);

    // Out parameters of the read below. They are taken from the root element while the index is
    // being found, before the contents are read.
    QString author;
    QDateTime modified;
    QString modifiedUUID;
    QString identifier;
    PLMProjectIndexRecovery recovery;
    const platform::XMLElement root = PLMProjectIndex::
        savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
            package, &author, &modified, &modifiedUUID, &identifier, &recovery);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(recovery.source, PLMProjectIndexRecovery::Source::IndexFile);
    EXPECT_FALSE(recovery.wasRepaired());
    EXPECT_EQ(author, QStringLiteral("Ada Quill"));
    // May is summer time in the fixed zone, so the expected text ends in +0200. In another local
    // zone the same moment would be written with another hour and offset.
    EXPECT_EQ(JXXMLStringValueFromDate(modified), QStringLiteral("2024-05-01 14:03:22 +0200"));
    EXPECT_EQ(modifiedUUID, QStringLiteral("7E6D5C4B-3A29-4817-8615-141312111009"));
    EXPECT_EQ(identifier, QStringLiteral("5D3C2B1A-0F0E-4D0C-8B0A-090807060504"));

    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    // The package made above holds just the index and empty folders, so the read is told to leave
    // the writing history file out.
    options.readsWritingHistoryFile = false;
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, package, contents, options));
    EXPECT_EQ(contents.binderContents.size(), 4);
    EXPECT_TRUE(contents.targets.naNoWriMoProject);

    // The writer's names come from the machine, and the session starts when the project opens.
    contents.creator = QStringLiteral("PLMMAC-3.1.5-14600");
    contents.device = QStringLiteral("writing-desk");
    contents.author = author;
    // Given in the fixture's own date form, so that it is written back as the same text. Left at
    // its value from the reading, this field could differ from the fixture.
    contents.targets.sessionStartDate = JXDateFromXMLStringValue(QStringLiteral("2024-05-01 06:30:00 +0200"));
    platform::Error error;
    const std::optional<QByteArray> written = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents, &error);
    ASSERT_TRUE(written);
    // Compared with == inside EXPECT_TRUE instead of EXPECT_EQ, so a failure prints the first line
    // that differs and not two whole files.
    EXPECT_TRUE(*written == original) << firstDifference(original, *written);
    EXPECT_TRUE(isValidIndex(*written));
}

// The opening's read streams the index: the same fixture read that way gives the same contents, written back
// byte for byte, and the streamed root holds every section but the binder's items.
TEST_F(ProjectIndexFile, FixtureCoveringEveryElementReadsTheSameWhenStreamed)
{
    const QByteArray original = readBytes(dataPath(QStringLiteral("FullProject.plumx")));
    ASSERT_FALSE(original.isEmpty());
    const QString package = makePackage(*this, folder(), original);

    QDateTime modified;
    QString modifiedUUID;
    QString identifier;
    PLMProjectIndexRecovery recovery;
    // The result has two parts: a root holding the sections, and an optional holding the binder's
    // items. The optional is empty when the index had to be read as a whole tree.
    PLMProjectIndex::PLMReadProjectIndex index
        = PLMProjectIndex::projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
            package, &modified, &modifiedUUID, &identifier, &recovery);
    ASSERT_FALSE(index.root.isNull());
    // This has to be a fatal check, because the optional is dereferenced further down.
    ASSERT_TRUE(index.binderItems) << "the index file was not streamed";
    EXPECT_EQ(recovery.source, PLMProjectIndexRecovery::Source::IndexFile);
    EXPECT_EQ(JXXMLStringValueFromDate(modified), QStringLiteral("2024-05-01 14:03:22 +0200"));
    EXPECT_EQ(modifiedUUID, QStringLiteral("7E6D5C4B-3A29-4817-8615-141312111009"));
    EXPECT_EQ(identifier, QStringLiteral("5D3C2B1A-0F0E-4D0C-8B0A-090807060504"));

    // The reference tree, parsed straight from the bytes. Whitespace and CDATA are preserved, so
    // comparing XMLString below also compares the layout inside each section.
    const platform::XMLElement whole = platform::XMLDocument::fromData(
        original, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA)
                                           .rootElement();
    // Every section but the binder is the element the whole tree holds.
    const QList<platform::XMLElement> sections = whole.childElements();
    const QList<platform::XMLElement> streamedSections = index.root.childElements();
    // Fatal, since the loop indexes both lists with one counter and would run past the end of the
    // shorter one.
    ASSERT_EQ(streamedSections.size(), sections.size());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(sections[i].name().toStdString());
        EXPECT_EQ(streamedSections[i].name(), sections[i].name());
        if (sections[i].name() != QStringLiteral("Binder"))
            EXPECT_EQ(streamedSections[i].XMLString(), sections[i].XMLString());
        else
            EXPECT_EQ(streamedSections[i].childCount(), 0);
    }
    EXPECT_EQ(index.root.attributes().size(), whole.attributes().size());

    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    PLMProjectIndexContents fromTree;
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(whole, package, fromTree, options));
    PLMProjectIndexContents streamed;
    // The last argument points into the optional inside index, so index has to stay alive during
    // the call. The root alone would give a binder without items.
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
        index.root, package, streamed, options, &*index.binderItems));
    ASSERT_EQ(streamed.binderContents.size(), 4);
    // Both results get the same values for the fields that come from the machine or the moment of
    // opening. Any difference that remains then comes from the reading.
    for (PLMProjectIndexContents* contents : {&fromTree, &streamed}) {
        contents->creator = QStringLiteral("PLMMAC-3.1.5-14600");
        contents->device = QStringLiteral("writing-desk");
        contents->author = QStringLiteral("Ada Quill");
        contents->targets.sessionStartDate = JXDateFromXMLStringValue(QStringLiteral("2024-05-01 06:30:00 +0200"));
    }
    const std::optional<QByteArray> writtenFromTree = PLMProjectIndexContentsIO::plumenerProjectXMLData(fromTree);
    const std::optional<QByteArray> writtenStreamed = PLMProjectIndexContentsIO::plumenerProjectXMLData(streamed);
    ASSERT_TRUE(writtenFromTree && writtenStreamed);
    // Compared with each other first and with the fixture second. If just the second check fails,
    // both readers agree and the cause lies in what they share, such as the writer.
    EXPECT_TRUE(*writtenStreamed == *writtenFromTree) << firstDifference(*writtenFromTree, *writtenStreamed);
    EXPECT_TRUE(*writtenStreamed == original) << firstDifference(original, *writtenStreamed);
}

// Older projects, the other editions and the mobile form indent the index by four spaces a level: such a file
// reads as the same project, as a tree and streamed, and is written back a tab a level, the fixture byte for
// byte (the kept blocks, "UserData" and "UserProjectData", keep their layout as they were read).
TEST_F(ProjectIndexFile, AnIndexIndentedBySpacesReadsAsTheSameProjectAndIsWrittenWithTabs)
{
    const QByteArray current = readBytes(dataPath(QStringLiteral("FullProject.plumx")));
    ASSERT_FALSE(current.isEmpty());
    // Rebuilds the fixture with four spaces for each leading tab: a line starting with two tabs
    // gets eight spaces and then its text from position 2 on. Tabs further inside a line would
    // stay.
    QByteArray older;
    for (const QByteArray& line : current.split('\n')) {
        qsizetype tabs = 0;
        while (tabs < line.size() && line.at(tabs) == '\t')
            ++tabs;
        older += QByteArray(tabs * 4, ' ') + line.sliced(tabs) + '\n';
    }
    // Each piece got a line break, including the last, which had none after it. "a\nb\n" splits
    // into "a", "b" and an empty piece, becomes "a\nb\n\n", and loses the extra break here.
    older.chop(1);
    // Guards the test itself: a fixture without leading tabs would come through the loop
    // unchanged, and the rest would prove nothing about spaces.
    ASSERT_NE(older, current);
    ASSERT_FALSE(older.contains('\t'));
    const QString package = makePackage(*this, folder(), older);

    // The four outputs are optional; null is passed for those a caller does not want.
    PLMProjectIndex::PLMReadProjectIndex index
        = PLMProjectIndex::projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
            package, nullptr, nullptr, nullptr, nullptr);
    ASSERT_FALSE(index.root.isNull());
    ASSERT_TRUE(index.binderItems) << "the index file was not streamed";
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    PLMProjectIndexContents streamed;
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
        index.root, package, streamed, options, &*index.binderItems));
    // The same package is read a second time as a tree. The index file is good, so the first read
    // has left it as it was.
    PLMProjectIndexContents fromTree;
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(
        PLMProjectIndex::savedOrBackedUpPlumenerProjectXMLElementForProjectPath(package), package, fromTree, options));
    for (PLMProjectIndexContents* contents : {&fromTree, &streamed}) {
        SCOPED_TRACE(contents == &streamed ? "streamed" : "tree");
        EXPECT_EQ(contents->binderContents.size(), 4);
        contents->creator = QStringLiteral("PLMMAC-3.1.5-14600");
        contents->device = QStringLiteral("writing-desk");
        contents->author = QStringLiteral("Ada Quill");
        contents->targets.sessionStartDate = JXDateFromXMLStringValue(QStringLiteral("2024-05-01 06:30:00 +0200"));
        const std::optional<QByteArray> written = PLMProjectIndexContentsIO::plumenerProjectXMLData(*contents);
        ASSERT_TRUE(written);
        EXPECT_TRUE(*written == current) << firstDifference(current, *written);
    }
    // One tab takes the place of four spaces, so the file gets smaller when such a project is
    // saved.
    EXPECT_LT(current.size(), older.size());
}

// What does not stream whole is read as a whole document, which answers as it always did: a damaged file
// its parser error, a corrupt item its exception when the binder is read.
TEST_F(ProjectIndexFile, DataThatDoesNotStreamWholeIsReadAsBefore)
{
    PLMProjectIndexContents contents;
    contents.binderContents = makeRoots();
    const QByteArray good = *PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
    // Shows first that the undamaged bytes do stream. Otherwise the refusals below could have a
    // cause other than the damage.
    ASSERT_TRUE(PLMProjectIndexStreamReading::readProjectIndex(good));

    platform::Error error;
    EXPECT_FALSE(PLMProjectIndexStreamReading::readProjectIndex(good.left(good.size() / 2), &error));
    EXPECT_EQ(error.domain, platform::XMLParserErrorDomain);
    // Well-formed XML, but with another root name: the stream reader gives no result for this
    // either.
    EXPECT_FALSE(PLMProjectIndexStreamReading::readProjectIndex("<Other/>"));
    // Entities are refused by the stream; the whole document reads those it can expand.
    const QByteArray declared = QByteArray(good).replace(
        "<PlumenerProject", "<!DOCTYPE PlumenerProject [<!ENTITY t \"Draft\">]>\n<PlumenerProject");
    // The declaration was put before the root by replacing its opening text. The closing tag is
    // untouched, because "</PlumenerProject" has a slash after the bracket and does not match.
    EXPECT_FALSE(PLMProjectIndexStreamReading::readProjectIndex(declared));

    // An item without its identifier raises when the binder is read, not while the index is found.
    QByteArray noUUID = good;
    // Finds the first UUID attribute. The searched text is 7 characters long, so at + 7 is the
    // start of the value and the next quote ends it. In <BinderItem UUID="AB"> at is 11 and the
    // closing quote is at 20, so 20 - 11 + 1 = 10 characters go: the attribute with its leading
    // space.
    const qsizetype at = noUUID.indexOf(" UUID=\"");
    noUUID.remove(at, noUUID.indexOf('"', at + 7) - at + 1);
    EXPECT_FALSE(PLMProjectIndexStreamReading::readProjectIndex(noUUID));
    const QString package = makePackage(*this, folder(), noUUID);
    PLMProjectIndexRecovery recovery;
    const PLMProjectIndex::PLMReadProjectIndex index
        = PLMProjectIndex::projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
            package, nullptr, nullptr, nullptr, &recovery);
    ASSERT_FALSE(index.root.isNull());
    // The index file is still the source: a corrupt item does not make the search go on to the
    // copies. Only the way of reading changes, which the empty binderItems shows.
    EXPECT_EQ(recovery.source, PLMProjectIndexRecovery::Source::IndexFile);
    EXPECT_FALSE(index.binderItems);
    PLMProjectIndexContents read;
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    // With null for the streamed items the binder is read from the root's own tree, and there the
    // missing identifier raises.
    EXPECT_THROW(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
                     index.root, package, read, options, nullptr),
        platform::Exception);

    // A rootless binder streams but is not used: the whole read refuses it as before.
    const QByteArray rootless = QByteArray(good).replace("Type=\"TrashFolder\"", "Type=\"Folder\"");
    const std::optional<PLMStreamedProjectIndex> streamedRootless
        = PLMProjectIndexStreamReading::readProjectIndex(rootless);
    // Streaming and validity are separate questions. The reader gives a result for a binder with
    // just two of its three special roots, and containsValidBinder is what tells the caller not to
    // use it.
    ASSERT_TRUE(streamedRootless);
    EXPECT_FALSE(streamedRootless->containsValidBinder());
    const std::optional<PLMStreamedProjectIndex> skeleton
        = PLMProjectIndexStreamReading::readProjectIndex(PLMProjectIndex::plumenerProjectXMLDataForNewProject());
    ASSERT_TRUE(skeleton);
    // A new project has no binder items yet and still counts as valid, so an empty binderItems
    // alone does not mean damage.
    EXPECT_FALSE(skeleton->binderItems);
    EXPECT_TRUE(skeleton->containsValidBinder());
}

namespace {

// A small valid index written by the program itself, with a title that tells the copies apart.
QByteArray indexWithDraftTitle(const QString& title)
{
    // The roots come in the order draft, research, trash, so item 0 is the draft. draftTitleOf
    // reads the same title back, which tells a test which copy was opened.
    PLMProjectIndexContents contents;
    contents.binderContents = makeRoots();
    contents.binderContents[0]->setTitle(title);
    return *PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
}

// Gives an empty string both when the root has no binder to read and when the binder holds no
// items, so a wrong copy shows as a title mismatch and not as a crash.
QString draftTitleOf(const platform::XMLElement& root)
{
    const auto items = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    return items && !items->isEmpty() ? items->first()->title() : QString();
}

// Zips the bytes as one file with the real zip tool into the package's "Files" folder.
void zipIndexCopy(const QString& package, const QString& copyName, const QByteArray& bytes)
{
    // The folder and the unzipped file in it are removed when the helper returns; just the archive
    // in the package stays.
    QTemporaryDir work;
    QFile file(work.filePath(QStringLiteral("Novel.plumx")));
    // A failing ASSERT leaves this helper only. The calling test records the failure and goes on,
    // and gtest allows such checks just in functions that return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before zip starts, so the other process sees all the bytes and not what is still in
    // the buffer.
    file.close();
    const QString zipPath = QDir(package).filePath(QStringLiteral("Files/") + copyName);
    // The j option stores the file without its folder path, so the archive holds "Novel.plumx" at
    // its top level; q keeps the tool quiet.
    const auto result = testtools::runTool(QStringLiteral("zip"), {QStringLiteral("-qj"), zipPath, file.fileName()});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // zip appends ".zip" to a name without an extension it knows; the copies have their own names.
    if (!QFileInfo::exists(zipPath))
        ASSERT_TRUE(QFile::rename(zipPath + QStringLiteral(".zip"), zipPath));
}

// Reads a package as a tree for tests that care about the root and where it came from. The four
// nulls are the author, date and identifiers.
platform::XMLElement readPackage(const QString& package, PLMProjectIndexRecovery* recovery)
{
    return PLMProjectIndex::
        savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
            package, nullptr, nullptr, nullptr, nullptr, recovery);
}

} // namespace

// Which copy opens, in the order the reader tries them. Damage: "missing", "truncated" (a save cut short),
// "foreign" (another program's XML), "rootless" (a binder without its three roots).
TEST_F(ProjectIndexFile, FallsBackThroughTheCopiesInOrder)
{
    REQUIRE_TOOL("zip");
    const QByteArray good = indexWithDraftTitle(QStringLiteral("index"));
    // The cut falls after the draft's title, on which the last case relies: it expects the title
    // "index" from what can be recovered of this text.
    const QByteArray truncated = good.left(good.size() * 2 / 3);
    const QByteArray foreign = "<?xml version=\"1.0\"?>\n<Other/>\n";
    // Turns the trash root into a plain folder. The XML stays well-formed, so this copy is
    // rejected for its content and not by the parser.
    const QByteArray rootless = QByteArray(good).replace("Type=\"TrashFolder\"", "Type=\"Folder\"");
    using Source = PLMProjectIndexRecovery::Source;
    struct Case {
        const char* name;
        QByteArray index; // empty: no index file
        QByteArray autosave; // empty: none
        QByteArray backup; // empty: none
        Source source;
        const char* draftTitle; // null: nothing opens
    };
    // Each copy carries its own title, so the title read at the end proves which one was used,
    // apart from what the recovery reports.
    const QByteArray autosave = indexWithDraftTitle(QStringLiteral("autosave"));
    const QByteArray backup = indexWithDraftTitle(QStringLiteral("backup"));
    // The order is index, autosave, backup, and only then a recovery from the damaged index
    // itself. In "damaged autosave" the cut index could be recovered, but the intact backup is
    // taken first. In "no usable copy" the index is foreign, so nothing can be recovered from it,
    // and the cut backup does not open either.
    const Case cases[] = {
        {"good index", good, autosave, backup, Source::IndexFile, "index"},
        {"truncated index", truncated, autosave, backup, Source::Autosave, "autosave"},
        {"foreign root", foreign, autosave, backup, Source::Autosave, "autosave"},
        {"binder without roots", rootless, autosave, backup, Source::Autosave, "autosave"},
        {"missing index", {}, autosave, backup, Source::Autosave, "autosave"},
        {"damaged autosave", truncated, truncated, backup, Source::Backup, "backup"},
        {"backup only", foreign, {}, backup, Source::Backup, "backup"},
        {"no usable copy", foreign, foreign, truncated, Source::None, nullptr},
        {"truncated and no copies", truncated, {}, {}, Source::RecoveredIndexFile, "index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because reading can write a restored index and a damaged
        // copy into the package.
        QTemporaryDir folder;
        const QString package = makePackage(*this, folder.path(), c.index);
        const QString indexPath = PLMProjectIndex::plumXMLPathForProjectPath(package);
        // makePackage has written a file of length zero. It is removed so that the case tests a
        // missing index and not an empty one.
        if (c.index.isEmpty())
            QFile::remove(indexPath);
        if (!c.autosave.isEmpty())
            zipIndexCopy(package, QStringLiteral("binder.autosave"), c.autosave);
        if (!c.backup.isEmpty())
            zipIndexCopy(package, QStringLiteral("binder.backup"), c.backup);

        // The opening's read (streamed) finds the same copy, from a package of the same damage.
        QTemporaryDir openedFolder;
        // A second package is needed because the first read to restore a copy puts a good index in
        // place. A second read of the same package would then report IndexFile instead of, say,
        // Autosave.
        const QString opened = makePackage(*this, openedFolder.path(), c.index);
        if (c.index.isEmpty())
            QFile::remove(PLMProjectIndex::plumXMLPathForProjectPath(opened));
        if (!c.autosave.isEmpty())
            zipIndexCopy(opened, QStringLiteral("binder.autosave"), c.autosave);
        if (!c.backup.isEmpty())
            zipIndexCopy(opened, QStringLiteral("binder.backup"), c.backup);
        PLMProjectIndexRecovery openedRecovery;
        const PLMProjectIndex::PLMReadProjectIndex openedIndex
            = PLMProjectIndex::projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
                opened, nullptr, nullptr, nullptr, &openedRecovery);
        EXPECT_EQ(openedRecovery.source, c.source);
        // A null title in the table means nothing opens, so the root has to be null in exactly
        // those cases.
        EXPECT_EQ(openedIndex.root.isNull(), !c.draftTitle);
        if (c.draftTitle) {
            // When the index was streamed the items come from binderItems; otherwise null is
            // passed and they come from the root's tree. Which of the two happens depends on the
            // copy that was used.
            const auto items = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement_streamedItems(
                openedIndex.root, openedIndex.binderItems ? &*openedIndex.binderItems : nullptr);
            ASSERT_TRUE(items && !items->isEmpty());
            EXPECT_EQ(items->first()->title(), QString::fromLatin1(c.draftTitle));
        }

        PLMProjectIndexRecovery recovery;
        const platform::XMLElement root = readPackage(package, &recovery);
        EXPECT_EQ(recovery.source, c.source);
        if (!c.draftTitle) {
            EXPECT_TRUE(root.isNull());
            EXPECT_EQ(readBytes(indexPath), c.index) << "an unusable package is left as it was";
            // The checks below need a root, and nothing was restored or set aside in this case.
            continue;
        }
        ASSERT_FALSE(root.isNull());
        EXPECT_EQ(draftTitleOf(root), QString::fromLatin1(c.draftTitle));
        if (c.source == Source::Autosave || c.source == Source::Backup) {
            // The restored index has to equal the unpacked copy byte for byte. A recovered index
            // is left out of this check, since its bytes match neither copy.
            EXPECT_EQ(readBytes(indexPath), c.source == Source::Autosave ? autosave : backup);
            EXPECT_TRUE(recovery.wasRepaired());
            EXPECT_FALSE(recovery.userMessage(QStringLiteral("Novel")).isEmpty());
        }
        // A damaged index is never deleted: it stays beside the restored one.
        if (!c.index.isEmpty() && c.source != Source::IndexFile) {
            ASSERT_FALSE(recovery.damagedCopyPath.isEmpty());
            EXPECT_EQ(readBytes(recovery.damagedCopyPath), c.index);
            // Other files ending in "plumx" can be opened when the index is missing, as the next
            // test shows. Another suffix keeps the damaged copy from being taken for one of them.
            EXPECT_NE(QFileInfo(recovery.damagedCopyPath).suffix(), QStringLiteral("plumx"));
        }
        // Nothing is left of the unpacked copies.
        EXPECT_EQ(QDir(package).entryList({QStringLiteral("backup*.plumx")}, QDir::Files).size(), 0);
    }
}

TEST_F(ProjectIndexFile, MissingIndexOpensFromTheNewestOtherIndexFileWhichIsCopiedIntoPlace)
{
    // The empty index serves just to create the package folders and is removed again below, so
    // that no file has the expected name.
    const QString package = makePackage(*this, folder(), {});
    const QString indexPath = PLMProjectIndex::plumXMLPathForProjectPath(package);
    QFile::remove(indexPath);
    const auto writeAt = [&package](const QString& name, const QByteArray& bytes, qint64 secondsAgo) {
        const QString path = QDir(package).filePath(name);
        {
            // The inner block closes the file before its date is set. Writing the buffered bytes
            // on closing could otherwise move the date to the present again.
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime().addSecs(-secondsAgo), path);
    };
    // Both files are made within moments, so their dates are set by hand: one hour and one minute
    // ago. The reader has to choose by date, as neither name matches the package.
    writeAt(QStringLiteral("Old Name.plumx"), indexWithDraftTitle(QStringLiteral("older")), 3600);
    writeAt(QStringLiteral("Conflicted copy.plumx"), indexWithDraftTitle(QStringLiteral("newer")), 60);

    PLMProjectIndexRecovery recovery;
    const platform::XMLElement root = readPackage(package, &recovery);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(draftTitleOf(root), QStringLiteral("newer"));
    EXPECT_EQ(recovery.source, PLMProjectIndexRecovery::Source::OtherIndexFile);
    EXPECT_EQ(QFileInfo(recovery.restoredFromPath).fileName(), QStringLiteral("Conflicted copy.plumx"));
    // The source can still be read after the restore, so it was copied and not moved.
    EXPECT_EQ(readBytes(indexPath), readBytes(recovery.restoredFromPath));
}

TEST_F(ProjectIndexFile, ValidityOfTheBinderAndTheNewProjectSkeleton)
{
    // Parses bytes with no package or fallback around them, so the checks below see the validity
    // rules alone.
    const auto rootOf = [](const QByteArray& data) { return platform::XMLDocument::fromData(data).rootElement(); };
    // Four top-level items (the roots and a folder beside them) are a valid binder that reads back whole.
    PLMProjectIndexContents contents;
    contents.binderContents = makeRoots();
    contents.binderContents.append(makeItem(PLMBinderDocument::FolderType, QStringLiteral("Notes")));
    const QByteArray four = *PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
    EXPECT_TRUE(PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(rootOf(four)));
    EXPECT_EQ(PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(rootOf(four))->size(), 4);

    // Two roots: refused by the validity test, and by the writer as an error result, never an exception.
    const QByteArray twoRoots = QByteArray(four).replace("Type=\"TrashFolder\"", "Type=\"Folder\"");
    EXPECT_FALSE(PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(rootOf(twoRoots)));
    // Removes the trash root. Draft, research and "Notes" remain: three items but two special
    // roots, so it is the kinds that count and not the number.
    contents.binderContents.removeAt(2);
    platform::Error error;
    EXPECT_FALSE(PLMProjectIndexContentsIO::plumenerProjectXMLData(contents, &error));
    // The writer catches the exception raised for the binder and passes its name on in userInfo,
    // where a caller can tell it from an ordinary file error.
    EXPECT_EQ(error.userInfo.value(QStringLiteral("PLMExceptionName")).toString(), PLMInvalidBinder);
    const QString package = makePackage(*this, folder(), four);
    // The package already holds a good index, so this shows that a refused save fails before it
    // touches the file.
    EXPECT_FALSE(PLMProjectIndexContentsIO::saveProjectIndex(contents, package, &error));
    EXPECT_EQ(readBytes(PLMProjectIndex::plumXMLPathForProjectPath(package)), four) << "the old index stays";
    // One level lower there is no error result: building the binder element raises directly, and
    // callers of it have to expect that.
    EXPECT_THROW(PLMProjectIndex::binderXMLElementFromBinderContents(contents.binderContents), platform::Exception);

    // The skeleton of a new project is valid and has no binder to read; "NewProject" "No" is corrupt.
    const QByteArray skeleton = PLMProjectIndex::plumenerProjectXMLDataForNewProject();
    EXPECT_TRUE(isValidIndex(skeleton));
    EXPECT_TRUE(PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(rootOf(skeleton)));
    // A new project gives an empty result, while the changed skeleton below raises. Callers can so
    // tell "nothing there yet" from "the binder is lost".
    EXPECT_FALSE(PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(rootOf(skeleton)));
    const platform::XMLElement notNew = rootOf(QByteArray(skeleton).replace("NewProject=\"Yes\"", "NewProject=\"No\""));
    EXPECT_FALSE(PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(notNew));
    try {
        PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(notNew);
        // Reached just when the call above returns normally, which would otherwise let the test
        // pass without checking anything.
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), PLMBinderElementNotFound);
    }
    // An empty "Binder" is no binder.
    EXPECT_FALSE(PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(
        parseElement(QStringLiteral("<PlumenerProject><Binder/></PlumenerProject>"))));
}

// Two kinds of failure, reported in two ways: XML that parses but has the wrong root raises an
// exception, while bytes that do not parse give a null element and fill the error.
TEST_F(ProjectIndexFile, AForeignRootRaisesAndAnUnparsableFileGivesTheParserError)
{
    const QString foreign = writeFile(QStringLiteral("foreign.plumx"), "<Project/>");
    try {
        PLMProjectIndex::plumenerProjectXMLElementFromFile(foreign);
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), PLMInvalidPlumProjData);
        EXPECT_EQ(
            exception.reason(), QStringLiteral("The root element of the .plumx file was not named <PlumenerProject>."));
    }
    // The length is given because the data starts with a zero byte. Without it the text would end
    // there and the file would be empty.
    const QString binary = writeFile(QStringLiteral("binary.plumx"), QByteArray("\x00\x01\x02", 3));
    platform::Error error;
    EXPECT_TRUE(PLMProjectIndex::plumenerProjectXMLElementFromFile(binary, &error).isNull());
    EXPECT_FALSE(error.domain.isEmpty());
}

TEST_F(ProjectIndexFile, CreatorVersionsBuildsAndEditions)
{
    struct Case {
        const char* creator;
        qint64 version;
        qint64 build;
        const char* platform; // null: none
    };
    // The expected versions are the digits of the parts run together and cut or filled to four:
    // 3.1.5 gives 315 and then 3150, 3.12.47 gives 31247 and then 3124. A letter in the version,
    // as in 3.1b, makes it 0, while one in the build makes just the build 0. The platform depends
    // on the prefix alone, so it is known even where the version is not.
    const Case cases[] = {
        {"PLMMAC-3.1.5-14600", 3150, 14600, "macOS"},
        {"PLMMAC-3.0.3", 3030, 0, "macOS"},
        {"PLMMAC-2.9", 2900, 0, "macOS"},
        {"PLMMAC-3", 3000, 0, "macOS"},
        {"PLMMAC-3.12.47-1", 3124, 1, "macOS"},
        {"PLMIOS-1.2", 1200, 0, "iOS"},
        {"PLMWIN-3.0-b2", 3000, 0, "Windows"},
        {"PLMMAC-3.1b", 0, 0, "macOS"},
        {"PLMMAC", 0, 0, "macOS"},
        {"PLMMAC--", 0, 0, "macOS"},
        {"Scribe-3.1", 0, 0, nullptr},
        {"", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        // Starting values that no case expects, so the comparison below also proves that both
        // outputs are set on every path, including the unreadable codes.
        qint64 build = -1;
        QString platformName = QStringLiteral("unset");
        EXPECT_EQ(PLMProjectIndex::versionNumberForCreatorCode_buildNumber_platform(
                      QString::fromLatin1(c.creator), &build, &platformName),
            c.version);
        EXPECT_EQ(build, c.build);
        EXPECT_EQ(platformName, c.platform ? QString::fromLatin1(c.platform) : QString());
    }
    EXPECT_TRUE(PLMProjectIndex::currentCreatorCode().startsWith(QStringLiteral("PLMMAC-")));
}

TEST_F(ProjectIndexFile, OldIconNamesAreRenamedForFilesBeforeVersion2206)
{
    const QString icons = QDir(folder()).filePath(QStringLiteral("Icons"));
    QDir().mkpath(icons);
    // The one file in the icon folder. A name changes from .png to .tiff just where the TIFF
    // exists, so the flag does and the notepad keeps its .png.
    writeFile(QStringLiteral("Icons/Flag (Green Flag).tiff"), "II*");
    struct Case {
        const char* before;
        qint64 version;
        const char* after;
    };
    // Two steps with their own limits. At 2105 "Flag (Green).png" first becomes "Flag (Green
    // Flag).png" and then, as that TIFF exists, "Flag (Green Flag).tiff". At 2200 just the second
    // step is left, and at 2206 neither. A name outside the renaming list, such as "My Icon.png",
    // stays even for an old version.
    const Case cases[] = {
        {"Flag (Green).png", 2105, "Flag (Green Flag).tiff"}, // renamed, then the TIFF of that name
        {"Notes (Yellow).png", 2105, "Notes (Yellow Notepad).png"},
        {"Way-Station (Blue).png", 2105, "Way-Station (Blue Way-Station).png"},
        {"TV.png", 2105, "TV (Old TV).png"},
        {"Characters.tif", 2105, "Characters (Mask).tiff"},
        {"Flag (Green).png", 2200, "Flag (Green).png"}, // no renaming after 2105
        {"Flag (Green Flag).png", 2200, "Flag (Green Flag).tiff"},
        {"Flag (Green Flag).png", 2206, "Flag (Green Flag).png"}, // nothing at 2206 and later
        {"My Icon.png", 1000, "My Icon.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " at " + std::to_string(c.version));
        PLMBinderDocumentList roots = makeRoots();
        PLMBinderDocumentPointer child = makeItem(PLMBinderDocument::TextType);
        child->setIconFilename(QString::fromLatin1(c.before));
        // The icon is set on a child of the draft and not on a root, so the update has to walk
        // down the tree. It changes the items in place.
        roots[0]->setBinderChildren({child});
        PLMProjectIndex::updateIconNamesIfNecessaryForRootBinderDocuments_appVersion(roots, c.version, icons);
        EXPECT_EQ(child->iconFilename(), QString::fromLatin1(c.after));
    }
}

TEST_F(ProjectIndexFile, OlderScriptProjectsGetTheOlderScreenplayFormat)
{
    const QString source = writeFile(QStringLiteral("LegacyScriptFormat.xml"), "<ScriptFormat/>");
    struct Case {
        const char* creator;
        bool scriptItem;
        bool formatExists;
        bool copied;
    };
    // The format is copied for creators below 3.0.4 on the Mac and below 1.0.6 on iOS, for the
    // Windows creator shown and for an unknown one, whatever its number. Two conditions come on
    // top: the binder holds a script item, and the project has no format of its own yet.
    const Case cases[] = {
        {"PLMMAC-3.0.3-1", true, false, true},
        {"PLMMAC-3.0.4-1", true, false, false},
        {"PLMIOS-1.0.5-1", true, false, true},
        {"PLMIOS-1.0.6-1", true, false, false},
        {"PLMWIN-3.0-1", true, false, true},
        {"Other-9.9", true, false, true},
        {"PLMMAC-2.0-1", false, false, false},
        {"PLMMAC-2.0-1", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        QTemporaryDir package;
        // The folder is made in advance, so that the cases differ just in whether the format file
        // is there.
        QDir().mkpath(package.filePath(QStringLiteral("Settings")));
        const QString target = package.filePath(QStringLiteral("Settings/scriptformat.xml"));
        // The existing file has other content than the source, so overwriting it would show in the
        // comparison below.
        if (c.formatExists) {
            QFile file(target);
            file.open(QIODevice::WriteOnly);
            file.write("<Mine/>");
        }
        PLMBinderDocumentList roots = makeRoots();
        PLMBinderDocumentPointer scene = makeItem(PLMBinderDocument::TextType);
        // Text mode 1 makes the item a script item. It sits below the draft, so looking at the
        // roots alone would miss it.
        scene->setTextMode(c.scriptItem ? 1 : 0);
        roots[0]->setBinderChildren({scene});
        const platform::XMLElement root
            = parseElement(QStringLiteral("<PlumenerProject Creator=\"%1\"/>").arg(QLatin1String(c.creator)));
        PLMProjectIndex::addLegacyScreenplayFormatIfNecessaryToProjectAtPath_plumenerProjectElement_binderContents(
            package.path(), root, roots, source);
        // readBytes gives empty bytes for a missing file, so one comparison covers all three
        // outcomes: copied, left as it was, or not created.
        EXPECT_EQ(readBytes(target),
            c.copied             ? QByteArray("<ScriptFormat/>")
                : c.formatExists ? "<Mine/>"
                                 : QByteArray());
    }
}

TEST_F(ProjectIndexFile, MobileFormsAndTheDocumentsValuesOverriddenBySync)
{
    const PLMBinderDocumentList roots = makeRoots();
    // The sync's values travel in a map by name, the binder as a list wrapped in a variant. The
    // binder is required: an empty map gives no data further down.
    QVariantMap info {{QStringLiteral("Binder"), QVariant::fromValue(roots)},
        {QStringLiteral("SyncUUID"), QStringLiteral("SYNC-1")},
        {QStringLiteral("ChecksumsUUID"), QStringLiteral("SUMS-1")},
        {QStringLiteral("DeviceName"), QStringLiteral("Pocket")}, {QStringLiteral("DraftTarget"), 1000},
        {QStringLiteral("AutoCompleteList"),
            QVariantList {QVariantMap {{QStringLiteral("word"), QStringLiteral("Mara")}}}}};
    const auto rootOf = [](const QByteArray& data) { return platform::XMLDocument::fromData(data).rootElement(); };

    const QByteArray mobile = *PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo(info);
    EXPECT_TRUE(isValidIndex(mobile));
    const platform::XMLElement mobileRoot = rootOf(mobile);
    // The sync identifier is read back as the modification identifier of the mobile form.
    EXPECT_EQ(PLMProjectIndex::modifiedUUIDOfPlumenerProjectXMLElement(mobileRoot), QStringLiteral("SYNC-1"));
    EXPECT_EQ(PLMProjectIndex::checksumsUUIDForPlumenerProjectXMLElement(mobileRoot), QStringLiteral("SUMS-1"));
    EXPECT_EQ(PLMProjectIndex::deviceNameForPlumenerProjectXMLElement(mobileRoot), QStringLiteral("Pocket"));
    EXPECT_TRUE(mobile.contains("<DraftTarget Type=\"Words\">1000</DraftTarget>"));
    EXPECT_FALSE(mobile.contains("Notify="));
    // The mobile edition reads the form as it always was: four spaces a level.
    EXPECT_TRUE(mobile.contains("\n    <Binder>\n        <BinderItem "));
    EXPECT_FALSE(mobile.contains('\t'));

    // Converting to the desktop form takes over no sync identifiers and makes a new modification identifier.
    const QByteArray converted
        = *PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(info, true);
    EXPECT_FALSE(converted.contains("SyncID"));
    EXPECT_FALSE(converted.contains("Checksums"));
    // The identifier is new on each conversion, so the test can only ask that there is one.
    EXPECT_FALSE(PLMProjectIndex::modifiedUUIDOfPlumenerProjectXMLElement(rootOf(converted)).isEmpty());
    EXPECT_FALSE(PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo({}));

    // The current format takes the sync's values over the document's.
    PLMProjectIndexContents contents;
    // Roots of its own, made apart from those in info. The comparison of identifiers below then
    // shows that the binder written is the one from info and not the document's.
    contents.binderContents = makeRoots();
    const QByteArray desktop = *PLMProjectIndexContentsIO::plumenerProjectXMLDataFromMobileInfo(contents, info);
    EXPECT_TRUE(isValidIndex(desktop));
    EXPECT_TRUE(desktop.contains("\n\t<Binder>\n\t\t<BinderItem "));
    const auto items = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(rootOf(desktop));
    EXPECT_EQ(items->first()->uniqueID(), roots.first()->uniqueID());
    EXPECT_EQ(PLMProjectIndex::modifiedUUIDOfPlumenerProjectXMLElement(rootOf(desktop)), QStringLiteral("SYNC-1"));
    // Just the end of the element is compared, so the check covers the value from info and leaves
    // the attributes open.
    EXPECT_TRUE(desktop.contains(">1000</DraftTarget>"));
}

TEST_F(ProjectIndexFile, UnknownChildrenAreDroppedAndTheKeptBlockSurvivesASave)
{
    PLMProjectIndexContents contents;
    contents.binderContents = makeRoots();
    QByteArray data = *PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
    // The additions go in before the closing tag, which occurs once. They are indented by four
    // spaces, while the rest of the file uses tabs, so both layouts meet in one index.
    data.replace("</PlumenerProject>",
        "    <Gadget/>\n    <UserProjectData><Edition "
        "a=\"1\"><![CDATA[x<y]]></Edition></UserProjectData>\n</PlumenerProject>");
    const QString package = makePackage(*this, folder(), data);
    // The read has to go through the package, because the kept block reaches the later save by way
    // of the contents read from this root.
    const platform::XMLElement root = PLMProjectIndex::savedOrBackedUpPlumenerProjectXMLElementForProjectPath(package);
    PLMProjectIndexContents read;
    PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, package, read);
    ASSERT_TRUE(PLMProjectIndexContentsIO::saveProjectIndex(read, package));
    const QByteArray saved = readBytes(PLMProjectIndex::plumXMLPathForProjectPath(package));
    EXPECT_FALSE(saved.contains("Gadget"));
    // Its content is kept as it was read (the layout around it follows the file's indentation).
    EXPECT_TRUE(saved.contains("<Edition a=\"1\"><![CDATA[x<y]]></Edition>"));
    EXPECT_TRUE(isValidIndex(saved));
}

TEST_F(ProjectIndexFile, TheWriterNamesComeFromThePlatform)
{
    PLMProjectIndexContents contents;
    // The constructor fills in both names, so a caller that sets nothing still writes a complete
    // index.
    EXPECT_EQ(contents.device, QSysInfo::machineHostName());
    EXPECT_EQ(contents.creator, PLMProjectIndex::currentCreatorCode());
    // The writer refuses contents without the three roots, and the dereference below would then
    // have no value.
    contents.binderContents = makeRoots();
    // A control character that XML 1.0 does not allow even in escaped form. The space after it
    // also ends the hex escape, which would otherwise take in any hex digits that follow.
    contents.author = QStringLiteral("Ada\x01 Quill");
    const QByteArray data = *PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
    EXPECT_TRUE(data.contains("Author=\"Ada Quill\"")) << "characters XML cannot hold are left out";
    // An empty author leaves the attribute out altogether instead of writing it with no value.
    contents.author.clear();
    EXPECT_FALSE(PLMProjectIndexContentsIO::plumenerProjectXMLData(contents)->contains("Author="));
}
