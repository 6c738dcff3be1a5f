// The Snapshots Manager on a real project package: the rows it lists, its search, deleting and renaming
// through the item folders, deferred and stopped reloads, project replace's rewritten snapshots, and the
// export of snapshots checked by the outside tools that read the files.

#include "app/document/DocumentTestSupport.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMDocumentExport.h"
#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/document/PLMProjectReplaceNotifications.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/snapshots/PLMSnapshotExport.h"
#include "app/snapshots/PLMSnapshotsManagerWindowController.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "framework/controls/JXActionPopUpButton.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/notes/JXTextCommentPopoverViewController.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/ReadOnlyGuard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QTest>
#include <QTimer>

// Each test starts with three items whose snapshot folders are written straight to the package, a
// manager that hasn't loaded them yet, and a key-window state the test sets itself. A test calls
// loadSnapshots() before it relies on rows.
class SnapshotsManager : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // The base class opens the project that all the lines below work on.
        OpenedProjectTest::SetUp();
        scene = item(project->scene);
        untitled = item(project->untitled);
        notes = item(project->notes);
        exporter = PLMDocumentExport::make(*document);
        // Scene: three snapshots; the untitled item: one; Notes: one and one whose date cannot be read.
        write(scene,
            {{at(2021, 3, 5, 14, 7), QStringLiteral("T: a/b"), QStringLiteral("The storm began.")},
                {at(2022, 1, 10, 9, 0), QStringLiteral("Second"), QStringLiteral("A calm morning.")},
                {at(2023, 6, 1, 8, 30), QStringLiteral("Third"), QStringLiteral("Night fell at last.")}});
        write(untitled, {{at(2020, 2, 2, 2, 2), QStringLiteral("Early"), QStringLiteral("Morning came slowly.")}});
        // Every snapshot has its own title and date, so a test can find a row by title alone and
        // an index entry by date alone.
        write(notes, {{at(2019, 7, 7, 7, 7), QStringLiteral("Research"), QStringLiteral("Sources and notes.")}});
        // This edits the index that write() has just made, so it has to come after it.
        addUndatedSnapshot(notes);
        // The folder of an item that is no longer in the binder.
        const QString orphan
            = QDir(document->projectPath()).filePath(QStringLiteral("Snapshots/0000-ORPHAN.snapshots"));
        ASSERT_TRUE(QDir().mkpath(orphan));
        // The generator is called directly because the document finds folders by item, and this
        // one has no item.
        ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(
            {snapshot(at(2018, 1, 1, 1, 1), QStringLiteral("Lost"), QStringLiteral("Orphaned text."))}, orphan,
            document->projectPath()));
        // write() goes past the document, which therefore knows nothing of these snapshots.
        // Without this rebuild the search strings would not match the folders.
        for (const auto& each : {scene, untitled, notes})
            document->updateAllSnapshotSearchIndexStringsForBinderDocument(each);
        // Comments reach the search through the index.
        document->setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
            scene, at(2022, 1, 10, 9, 0), QString(), QString(), QStringLiteral("Check the weather report"));
        // The manager works on the project's snapshot store and this exporter, and it is made only
        // once the folders and indexes are complete.
        manager = std::make_unique<PLMSnapshotsManagerWindowController>(
            PLMProjectSnapshotsPort::of(*document).snapshotStoreServices(), *exporter);
        // The test decides whether the window counts as key, because real focus depends on the
        // platform the tests run on. The provider reads the member on each call, so changing isKey
        // takes effect at once.
        manager->setKeyWindowProvider([this] { return isKey; });
    }
    void TearDown() override
    {
        // The manager goes first, since it was given the exporter and the project's store. The
        // exporter follows, and the project closes last.
        manager.reset();
        exporter.reset();
        OpenedProjectTest::TearDown();
    }
    // These are local times with seconds of zero. They serve as keys of the search index, so a
    // test must use exactly the same minute to find an entry.
    static QDateTime at(int year, int month, int day, int hour, int minute)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    }
    static PLMSnapshot snapshot(const QDateTime& date, const QString& title, const QString& text)
    {
        PLMSnapshot made;
        made.date = date;
        made.title = title;
        // Each snapshot gets a text storage of its own, so changing the text of one cannot reach
        // another.
        made.text = std::make_shared<JXTextStorage>(text);
        return made;
    }
    struct Given {
        QDateTime date;
        QString title;
        QString text;
    };
    // Writes the given list as the item's snapshots, so a test that adds one passes the earlier
    // ones again. Neither the search index nor the manager is told, which lets tests set up
    // changes on disk that the manager hasn't seen.
    void write(const PLMBinderDocumentPointer& item, const QList<Given>& given)
    {
        PLMSnapshotList list;
        for (const Given& each : given)
            list.append(snapshot(each.date, each.title, each.text));
        ASSERT_TRUE(QDir().mkpath(folderOf(item)));
        ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(
            list, folderOf(item), document->projectPath()));
    }
    // The generator's list is made of dated snapshots here, so the entry without a date is put
    // into the XML by hand.
    void addUndatedSnapshot(const PLMBinderDocumentPointer& item)
    {
        QFile file(QDir(folderOf(item)).filePath(QStringLiteral("index.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray xml = file.readAll();
        file.close();
        // The last closing tag is that of the root element, so inserting before it makes the new
        // entry the root's last child. A result of -1 would mean that the file isn't the expected
        // XML.
        const qsizetype end = xml.lastIndexOf("</");
        ASSERT_GT(end, 0);
        xml.insert(end, "<Snapshot><Title>Undated</Title></Snapshot>\n");
        // The file is opened anew and emptied, so the longer text replaces the old one from the
        // start. The QFile closes it when the function ends.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }
    QString folderOf(const PLMBinderDocumentPointer& item) const
    {
        return document->pathOfSnapshotsArchiveForBinderDocument(*item);
    }
    // The shown rows as "item" or "  snapshot" lines.
    QStringList shownRows() const
    {
        // The two leading spaces mark a snapshot row. This keeps an item and a snapshot of the
        // same title apart and lets one list check titles, order and nesting together.
        QStringList lines;
        for (int row = 0; row < manager->shownRows().size(); ++row) {
            const PLMSnapshotsManagerRow* found = manager->rowAt(row);
            lines << (found->isSnapshot ? QStringLiteral("  ") : QString()) + manager->titleOfShownRow(row);
        }
        return lines;
    }
    QStringList searched(const QString& text)
    {
        // The filter stays in force after the call, so row numbers taken earlier no longer hold.
        // An empty search brings all the rows back.
        manager->search(text);
        return shownRows();
    }
    int rowOfSnapshot(const QString& title) const
    {
        for (int row = 0; row < manager->shownRows().size(); ++row) {
            // Item rows are passed over, as an item may carry the title looked for.
            if (manager->rowAt(row)->isSnapshot && manager->titleOfShownRow(row) == title)
                return row;
        }
        // -1 also stands for a snapshot that exists but is hidden by the current search.
        return -1;
    }

    PLMBinderDocumentPointer scene;
    PLMBinderDocumentPointer untitled;
    PLMBinderDocumentPointer notes;
    std::unique_ptr<PLMDocumentExport> exporter;
    std::unique_ptr<PLMSnapshotsManagerWindowController> manager;
    bool isKey = true;
};

TEST_F(SnapshotsManager, ListsItemsByTitleWithTheirDatedSnapshotsNewestFirst)
{
    manager->loadSnapshots();
    // The untitled item's name is asked of the store, so the test follows the rule for display
    // titles instead of copying its result.
    const QString untitledTitle
        = PLMProjectSnapshotsPort::of(*document).snapshotStoreServices().titleOfBinderDocument(untitled);
    // Items by display title; the orphaned folder and the undated snapshot are not listed.
    // The untitled item's display title is its text's beginning ("Morning came.").
    const QStringList expected {untitledTitle, QStringLiteral("  Early"), QStringLiteral("Notes"),
        QStringLiteral("  Research"), QStringLiteral("Scene"), QStringLiteral("  Third"), QStringLiteral("  Second"),
        QStringLiteral("  T: a/b")};
    // The items come in the order of their titles, and the snapshots within an item from newest to
    // oldest: for Scene 2023, 2022, 2021. That is the reverse of the order they were written in.
    EXPECT_EQ(shownRows(), expected);
}

TEST_F(SnapshotsManager, SearchFindsTitlesTextsCommentsDatesAndExpressionsUnderTheirItems)
{
    manager->loadSnapshots();
    // Each search reaches one source: "storm" a text, "SECOND" a title in other letter case,
    // "weather" only the comment string set in the index. "Sour.es|Ni.ht" is an expression that
    // finds "Sources" and "Night" under two items. An item's own title brings all its snapshots,
    // and "([" is no valid expression and finds nothing.
    const struct {
        const char* search;
        QStringList rows;
    } cases[] = {
        {"storm", {"Scene", "  T: a/b"}},
        {"SECOND", {"Scene", "  Second"}},
        {"weather", {"Scene", "  Second"}},
        {"2021-03-05", {"Scene", "  T: a/b"}},
        {"Sour.es|Ni.ht", {"Notes", "  Research", "Scene", "  Third"}},
        {"Scene", {"Scene", "  Third", "  Second", "  T: a/b"}},
        {"([", {}},
        {"nothing like this", {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(searched(QString::fromUtf8(each.search)), each.rows) << each.search;
    // Eight rows are the three items and their five dated snapshots: 3 + 1 + 1.
    EXPECT_EQ(searched(QString()).size(), 8);
}

TEST_F(SnapshotsManager, DeletingEveryPieceOfAnItemRemovesItsRowAndFolder)
{
    manager->loadSnapshots();
    int iconNotes = 0;
    // Only notifications sent for this project's object are counted.
    const platform::ObserverToken token = platform::observe(PLMBinderIconSettingsDidChangeNotification,
        PLMProjectSnapshotsPort::of(*document).snapshotStoreServices().notificationObject(),
        [&](const platform::Notification&) { ++iconNotes; });
    // The search leaves two rows, Notes at 0 and its snapshot at 1, so the row numbers in the next
    // line are known.
    manager->search(QStringLiteral("Research"));
    manager->selectRows({0, 1});
    ASSERT_TRUE(manager->canDeleteSelectedSnapshots());
    manager->deleteSelectedSnapshots();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.first().title, QStringLiteral("Delete selected snapshots?"));
    // The folder goes even though its index also names the undated snapshot, which the manager
    // doesn't list and so cannot offer for deletion.
    EXPECT_FALSE(QFileInfo::exists(folderOf(notes)));
    // Losing its last listed snapshot changes how the item appears in the binder, and this is
    // announced once for the item, not once for each selected row.
    EXPECT_EQ(iconNotes, 1);
    manager->search(QString());
    EXPECT_FALSE(shownRows().contains(QStringLiteral("Notes")));

    // One of several: the folder keeps the others.
    manager->selectRows({rowOfSnapshot(QStringLiteral("Second"))});
    manager->deleteSelectedSnapshots();
    QStringList titles;
    // The titles are read from the folder again, so this checks what was written and not what the
    // manager shows. The folder lists the oldest first, the other way round from the manager.
    for (const PLMSnapshot& kept : document->snapshotsAtPath_loadTextLazily(folderOf(scene), true))
        titles << kept.title;
    EXPECT_EQ(titles, (QStringList {QStringLiteral("T: a/b"), QStringLiteral("Third")}));
    // Scene still has snapshots, so its icon stays and no second notification is sent.
    EXPECT_EQ(iconNotes, 1);
    // Each deletion asks once, however many rows are selected.
    EXPECT_EQ(alerts.size(), 2);
}

TEST_F(SnapshotsManager, RenamingWritesTheFolderAndKeepsUnloadedTextsIndexed)
{
    manager->loadSnapshots();
    // Nothing has been selected, so no snapshot text has been loaded when the rename writes the
    // folder and its index.
    manager->renameSnapshotAtRow(rowOfSnapshot(QStringLiteral("Second")), QStringLiteral("Renamed"));
    QStringList titles;
    // Only titles are needed, so the texts are left to be loaded lazily.
    for (const PLMSnapshot& kept : document->snapshotsAtPath_loadTextLazily(folderOf(scene), true))
        titles << kept.title;
    EXPECT_EQ(titles, (QStringList {QStringLiteral("T: a/b"), QStringLiteral("Renamed"), QStringLiteral("Third")}));
    const PLMSnapshotSearchStringsTable strings = document->snapshotSearchIndexStringsForBinderDocument(scene);
    // The index is keyed by date, so a rename changes the entry in place and adds no second one.
    EXPECT_EQ(strings.value(at(2022, 1, 10, 9, 0)).title, QStringLiteral("Renamed"));
    // The texts never loaded keep their indexed strings.
    EXPECT_EQ(strings.value(at(2023, 6, 1, 8, 30)).text.trimmed(), QStringLiteral("Night fell at last."));
    // The search works from the rewritten index, so it finds the text of a snapshot that was not
    // the one renamed.
    EXPECT_EQ(searched(QStringLiteral("Night")), (QStringList {QStringLiteral("Scene"), QStringLiteral("  Third")}));
}

TEST_F(SnapshotsManager, AReloadWaitsForTheWindowToBecomeKeyAndClosingDuringALoadKeepsTheList)
{
    manager->loadSnapshots();
    const QStringList before = shownRows();
    write(untitled,
        {{at(2020, 2, 2, 2, 2), QStringLiteral("Early"), QStringLiteral("Morning came slowly.")},
            {at(2020, 3, 3, 3, 3), QStringLiteral("Later"), QStringLiteral("Noon.")}});
    // While another window is key the reload is only remembered. The list keeps its old rows even
    // though the folder already holds "Later".
    isKey = false;
    manager->reloadAllSnapshotsPreservingSelection();
    EXPECT_TRUE(manager->reloadsOnBecomingKey());
    EXPECT_EQ(shownRows(), before);
    isKey = true;
    // Becoming key makes up for the reload and clears the flag, so later activations don't read
    // the folders again for the same request.
    manager->windowDidBecomeKey();
    EXPECT_FALSE(manager->reloadsOnBecomingKey());
    EXPECT_TRUE(shownRows().contains(QStringLiteral("  Later")));

    // Closing the window while the folders are read stops the reading; the list stays as it was.
    manager->showWindow();
    ASSERT_FALSE(manager->isLoading());
    write(notes,
        {{at(2019, 7, 7, 7, 7), QStringLiteral("Research"), QStringLiteral("Sources and notes.")},
            {at(2019, 8, 8, 8, 8), QStringLiteral("More research"), QStringLiteral("More.")}});
    // A timer of 0 runs only when events are next handled, which here is during loadSnapshots().
    // The close therefore falls in the middle of the reading and not before it.
    QTimer::singleShot(0, [this] { manager->close(); });
    manager->loadSnapshots();
    EXPECT_FALSE(manager->isLoading());
    // A stopped load leaves the list as it was and doesn't show the part already read. Otherwise
    // the new snapshot of Notes could turn up here.
    EXPECT_FALSE(shownRows().contains(QStringLiteral("  More research")));
}

TEST_F(SnapshotsManager, SnapshotsRewrittenByProjectReplaceAreShownAndIndexedAnew)
{
    manager->loadSnapshots();
    const int row = rowOfSnapshot(QStringLiteral("Third"));
    manager->selectRows({row});
    // Selecting the row loads the text into the manager. The test needs this, because the point is
    // that a loaded copy is given up when the file changes.
    EXPECT_EQ(manager->shownText().trimmed(), QStringLiteral("Night fell at last."));
    // Project replace rewrites the snapshot's text file and tells the project.
    PLMSnapshotList list = document->snapshotsAtPath_loadTextLazily(folderOf(scene), false);
    // The texts are loaded in full here, as the whole list is saved again. Only the one for
    // "Third" is exchanged.
    for (PLMSnapshot& each : list) {
        if (each.title == QLatin1String("Third"))
            each.text = std::make_shared<JXTextStorage>(QStringLiteral("Dawn broke at last."));
    }
    // The dates name the snapshots whose text files are written anew. The title and date of
    // "Third" don't change, so nothing but the notification tells the manager of the new text.
    ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(
        list, folderOf(scene), document->projectPath(), {at(2023, 6, 1, 8, 30)}));
    // The sender is the project's notification object and the user info names the item. The
    // manager needs both to know that the snapshots it lists are meant.
    platform::NotificationCenter::defaultCenter().post(PLMProjectReplaceDidChangeSnapshotsNotification,
        PLMProjectSnapshotsPort::of(*document).snapshotStoreServices().notificationObject(),
        PLMProjectSnapshotsPort::of(*document).snapshotStoreServices().userInfoForBinderDocument(scene));
    // The shown text is replaced without a new selection.
    EXPECT_EQ(manager->shownText().trimmed(), QStringLiteral("Dawn broke at last."));
    // A rename afterwards indexes the new text, not the old one.
    manager->renameSnapshotAtRow(rowOfSnapshot(QStringLiteral("Third")), QStringLiteral("Third, replaced"));
    // A rename indexes texts that are already loaded from memory. If the manager still held the
    // old one, "Night fell at last." would come back into the index here.
    const PLMSnapshotSearchStringsTable strings = document->snapshotSearchIndexStringsForBinderDocument(scene);
    EXPECT_EQ(strings.value(at(2023, 6, 1, 8, 30)).text.trimmed(), QStringLiteral("Dawn broke at last."));
}

TEST_F(SnapshotsManager, TheProjectMenuCommandShowsTheManagerOnce)
{
    // The manager is made known to the project before the command is asked for.
    PLMSnapshotsManagerWindowController::install();
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"orderFrontSnapshotsSheet"}));
    document->runCommand(platform::CommandId {u"orderFrontSnapshotsSheet"}, nullptr);
    const auto shown = document->snapshotsManager();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->window()->isVisible());
    EXPECT_TRUE(shown->window()->windowTitle().startsWith(QStringLiteral("Snapshots Manager - Book")));
    // Running the command again brings up the same controller. A second one would be a second
    // window on the same snapshots.
    document->runCommand(platform::CommandId {u"orderFrontSnapshotsSheet"}, nullptr);
    EXPECT_EQ(document->snapshotsManager(), shown);
    // The gear drops the manager's commands, drawn from the built-in cog with the pull-down arrow.
    auto* gear = shown->window()->findChild<JXActionPopUpButton*>(QStringLiteral("actionButton"));
    ASSERT_NE(gear, nullptr);
    EXPECT_FALSE(gear->image().isNull());
    EXPECT_TRUE(gear->drawsArrow());
    ASSERT_NE(gear->actionMenu(), nullptr);
    EXPECT_GT(gear->actionMenu()->actions().size(), 3);
    shown->close();
}

// --- Export -----------------------------------------------------------------------------------------------------

TEST_F(SnapshotsManager, ExportNamesAreTheTitleAndDateWhateverTheLocale)
{
    // A default-made QLocale is a copy of the current default, kept so that it can be put back
    // after the loop.
    const QLocale previous;
    for (const char* name : {"de_DE", "tr_TR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // The title loses ":" and "/", which file systems or paths don't allow in a name, so "T:
        // a/b" becomes "T ab". The time is written 14-07 for the same reason. Digits and order
        // must not follow the user's locale, or one snapshot would get different names on
        // different machines.
        EXPECT_EQ(PLMSnapshotExport::proposedName(QStringLiteral("T: a/b"), at(2021, 3, 5, 14, 7)) + u".rtf",
            QStringLiteral("T ab 2021-03-05 14-07.rtf"))
            << name;
    }
    QLocale::setDefault(previous);
    // A stored choice beyond the pop-up's items selects the last, a negative one RTF.
    for (const auto& [stored, index] : {std::pair {9, 3}, std::pair {-2, 0}, std::pair {2, 2}}) {
        // The pop-up's items run from 0 to 3, so 9 becomes 3, -2 becomes 0, and 2 is kept.
        platform::UserDefaults::standard().setInteger(QStringLiteral("SnapshotsExportType"), stored);
        EXPECT_EQ(PLMSnapshotExport::storedIndex(), index) << stored;
    }
    platform::UserDefaults::standard().removeObject(QStringLiteral("SnapshotsExportType"));
    // An empty title is replaced by "Untitled", so a name never begins with the date.
    EXPECT_TRUE(PLMSnapshotExport::proposedName(QString(), at(2021, 3, 5, 14, 7)).startsWith(u"Untitled 2021"));
}

TEST_F(SnapshotsManager, ExportsEachFormatThatItsReaderAccepts)
{
    REQUIRE_TOOL("iconv");
    REQUIRE_TOOL("xmllint");
    // Two snapshots of one title and one minute get the same proposed name, which is the case
    // where one file could replace the other.
    const QList<PLMSnapshotExport::Snapshot> snapshots {
        {QStringLiteral("T: a/b"), at(2021, 3, 5, 14, 7),
            platform::AttributedString(QStringLiteral("First line.\nSecond line."))},
        {QStringLiteral("T: a/b"), at(2021, 3, 5, 14, 7), platform::AttributedString(QStringLiteral("Same minute."))}};
    // Plain text: two files of one title and minute, neither overwriting the other.
    const QString textFolder = pathFor(QStringLiteral("Text"));
    // Index 3 is plain text. With more than one snapshot the path names a folder to be made, and
    // each snapshot becomes a file in it.
    PLMSnapshotExport::Result result = PLMSnapshotExport::exportSnapshots(*exporter, snapshots, 3, textFolder);
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    ASSERT_EQ(result.written.size(), 2);
    EXPECT_EQ(QFileInfo(result.written[0]).fileName(), QStringLiteral("T ab 2021-03-05 14-07.txt"));
    // The first file keeps the plain name and the second gets a different one.
    EXPECT_NE(result.written[0], result.written[1]);
    // Converting from UTF-8 to UTF-8 changes nothing, but iconv ends with an error on bytes that
    // aren't valid UTF-8.
    for (const QString& path : result.written)
        EXPECT_EQ(testtools::runTool(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "UTF-8", path}).exitCode, 0);
    QFile first(result.written[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(first.readAll()).trimmed(), QStringLiteral("First line.\nSecond line."));

    // FDX: well-formed XML holding the paragraphs.
    const QString fdx = pathFor(QStringLiteral("One.fdx"));
    // Index 2 is FDX. With a single snapshot the path is the file itself, so the written list
    // holds exactly the path given.
    result = PLMSnapshotExport::exportSnapshots(*exporter, {snapshots.first()}, 2, fdx);
    ASSERT_EQ(result.written, QStringList {fdx}) << result.notWritten.join(u',').toStdString();
    // xmllint prints nothing with --noout and fails when the XML isn't well-formed. The content is
    // checked separately below.
    EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {"--noout", fdx}).exitCode, 0);
    QFile script(fdx);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray xml = script.readAll();
    EXPECT_TRUE(xml.contains("First line.") && xml.contains("Second line."));
}

TEST_F(SnapshotsManager, ExportedRichTextAndDocxHoldTheSnapshotText)
{
    REQUIRE_TOOL("soffice");
    const QList<PLMSnapshotExport::Snapshot> snapshots {{QStringLiteral("Storm"), at(2021, 3, 5, 14, 7),
        platform::AttributedString(QStringLiteral("The storm began."))}};
    QStringList inputs;
    // Index 0 is RTF and 1 is DOCX. The base names differ because both conversions go into one
    // folder as .txt files, where equal names would collide.
    for (const auto& [index, name] : {std::pair {0, "Rich.rtf"}, std::pair {1, "Word.docx"}}) {
        const QString path = pathFor(QString::fromLatin1(name));
        const PLMSnapshotExport::Result result = PLMSnapshotExport::exportSnapshots(*exporter, snapshots, index, path);
        ASSERT_EQ(result.written, QStringList {path}) << name;
        inputs << path;
    }
    const QString out = pathFor(QStringLiteral("Converted"));
    ASSERT_TRUE(QDir().mkpath(out));
    // LibreOffice reads both files as another program would, so the test relies on the formats
    // themselves and not on this project's own readers.
    ASSERT_EQ(testtools::convertWithLibreOffice(inputs, QStringLiteral("txt"), out).exitCode, 0);
    for (const char* name : {"Rich.txt", "Word.txt"}) {
        QFile text(QDir(out).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << name;
        // Searching for the sentence leaves room for a byte order mark or line ends that the
        // conversion may add.
        EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains(QStringLiteral("The storm began."))) << name;
    }
}

TEST_F(SnapshotsManager, ATargetThatCannotBeWrittenIsReported)
{
    // Two snapshots make the export create a folder, which is the step that fails first below.
    const QList<PLMSnapshotExport::Snapshot> two {
        {QStringLiteral("A"), at(2021, 3, 5, 14, 7), platform::AttributedString(QStringLiteral("a"))},
        {QStringLiteral("B"), at(2021, 3, 5, 14, 8), platform::AttributedString(QStringLiteral("b"))}};
    // A plain file where the folder would go: the folder cannot be made and nothing is written.
    const QString blocker = pathFor(QStringLiteral("Blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    PLMSnapshotExport::Result result
        = PLMSnapshotExport::exportSnapshots(*exporter, two, 0, QDir(blocker).filePath(QStringLiteral("Snapshots")));
    // A folder that cannot be made is one failure for the whole export. This differs from
    // notWritten, which names single files.
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.written.isEmpty());
    // A read-only folder: reported, nothing written.
    const QString locked = pathFor(QStringLiteral("Locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    {
        ReadOnlyGuard guard(locked);
        // Some accounts, such as root, can write in a folder whatever its permissions say. The
        // case proves nothing there, so it is given up.
        if (!guard.isReadOnly()) {
            SKIP_OR_FAIL_IN_CI() << "the folder cannot be made read-only here";
        }
        // The parent is locked, so the folder "Out" cannot be created in it.
        result = PLMSnapshotExport::exportSnapshots(*exporter, two, 0, QDir(locked).filePath(QStringLiteral("Out")));
        EXPECT_FALSE(result.failure.isEmpty());
        result = PLMSnapshotExport::exportSnapshots(
            *exporter, {two.first()}, 0, QDir(locked).filePath(QStringLiteral("A.rtf")));
        // For a single file either form of report will do, a general failure or the file's name,
        // but at least one of them must be there.
        EXPECT_FALSE(result.failure.isEmpty() && result.notWritten.isEmpty());
        EXPECT_TRUE(result.written.isEmpty());
    }
    // A file that cannot be written is named.
    const QString taken = pathFor(QStringLiteral("Taken.rtf"));
    // A folder in the file's place cannot be opened for writing, whatever the account's
    // permissions. This makes the failure certain on every system.
    ASSERT_TRUE(QDir().mkpath(taken));
    result = PLMSnapshotExport::exportSnapshots(*exporter, {two.first()}, 0, taken);
    // The report gives the file's name without its path, ready to be shown in an alert.
    EXPECT_EQ(result.notWritten, QStringList {QStringLiteral("Taken.rtf")});

    // Through the window: one alert names what was not written.
    manager->loadSnapshots();
    manager->selectRows({rowOfSnapshot(QStringLiteral("Third"))});
    // The path is the answer the save panel gives when the window asks where to export to, so no
    // panel has to be worked by hand.
    savePanelChoice = taken;
    manager->exportSelectedSnapshots();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("Some snapshots were not exported"));
    EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("Taken.rtf")));
}

TEST_F(SnapshotsManager, CommandsFollowTheSelection)
{
    manager->loadSnapshots();
    const int third = rowOfSnapshot(QStringLiteral("Third"));
    const int second = rowOfSnapshot(QStringLiteral("Second"));
    const int early = rowOfSnapshot(QStringLiteral("Early"));
    // One snapshot can be compared, and so can two of the same item, but not two of different
    // items. The row before "Third" is its item Scene, since the newest snapshot comes directly
    // under its item. An item selected along with a snapshot rules out the comparison but not the
    // deletion, and an item alone allows neither.
    const struct {
        QList<int> rows;
        bool compare;
        bool remove;
    } cases[] = {
        {{third}, true, true},
        {{third, second}, true, true},
        {{third, early}, false, true},
        {{third - 1, third}, false, true},
        {{third - 1}, false, false},
        {{}, false, false},
    };
    for (const auto& each : cases) {
        // Each case begins with nothing selected, so a row left from the case before cannot decide
        // the answer.
        manager->tableView()->deselectAll();
        manager->selectRows(each.rows);
        EXPECT_EQ(manager->canCompareSnapshots(), each.compare) << each.rows.size();
        EXPECT_EQ(manager->canDeleteSelectedSnapshots(), each.remove) << each.rows.size();
    }
}

TEST_F(SnapshotsManager, ASnapshotRowIsDraggedAsItsDescription)
{
    manager->loadSnapshots();
    QMimeData data;
    // A successful write puts the description into the data object. The test reads it back with
    // the same function a drop uses.
    ASSERT_TRUE(
        manager->writeRows(*manager->tableView(), platform::IndexSet {rowOfSnapshot(QStringLiteral("Second"))}, data));
    const std::optional<QVariantMap> info = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&data);
    ASSERT_TRUE(info);
    // The dragged title puts the item's title before the snapshot's, so it still says where the
    // snapshot comes from once it has left the manager.
    EXPECT_TRUE(info->value(QStringLiteral("SnapshotTitle")).toString().startsWith(u"Scene - Second"));
    EXPECT_EQ(info->value(QStringLiteral("SnapshotBinderUUID")).toString(), scene->uniqueID());
    // An item row goes as the item (as from the binder); rows past the end are refused.
    QMimeData item;
    // Row 0 is the untitled item, first in the order of titles. Its data carries a list of item
    // identifiers and no snapshot description.
    ASSERT_TRUE(manager->writeRows(*manager->tableView(), platform::IndexSet {0}, item));
    EXPECT_FALSE(PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&item));
    const std::optional<QVariant> uuids = platform::readPropertyList(item.data(PLMPasteboardTypeBinderUUID));
    ASSERT_TRUE(uuids);
    EXPECT_EQ(uuids->toList(), QVariantList {untitled->uniqueID()});
    QMimeData other;
    // There are eight rows, so 100 is past the end. The answer is false and no drag starts.
    EXPECT_FALSE(manager->writeRows(*manager->tableView(), platform::IndexSet {100}, other));
}

// A description another program put on the pasteboard as a binary list is read as the XML form this one
// writes keeps it, so what is read can always be written again and reads back equal.
TEST(SnapshotPasteboard, ABinaryDescriptionIsReadAsTheXMLFormKeepsIt)
{
    // The 750 milliseconds are there to be lost: dates in an XML property list hold whole seconds,
    // so the binary form could carry more than the XML form can give back.
    const QDateTime date(QDate(2024, 5, 1), QTime(12, 3, 22, 750), Qt::UTC);
    // Builds the data as another program might, in the binary form. Only the title and the date
    // vary from one check to the next.
    const auto dragged = [&](const QString& title, const QDateTime& when) {
        auto data = std::make_unique<QMimeData>();
        data->setData(PLMPasteboardTypeSnapshot,
            platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("SnapshotTitle"), title},
                {QStringLiteral("SnapshotInfo"),
                    QVariantMap {
                        {QStringLiteral("Date"), when}, {QStringLiteral("Title"), QStringLiteral("Draft")}}}}));
        return data;
    };
    // The temporary data object lives until the end of the whole statement, so the pointer taken
    // from it is good for the call.
    const std::optional<QVariantMap> read
        = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(dragged("Scene", date).get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(QStringLiteral("SnapshotInfo")).toMap().value(QStringLiteral("Date")).toDateTime(),
        QDateTime(QDate(2024, 5, 1), QTime(12, 3, 22), Qt::UTC));
    QMimeData again;
    ASSERT_TRUE(PLMSnapshotPasteboard::writeSnapshotInfo_toPasteboard(*read, again));
    // What was read is written in this program's own form and read once more. It can only be equal
    // because the first reading already cut 12:03:22.750 down to 12:03:22.
    EXPECT_EQ(PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&again), read);

    // A title an XML list cannot hold is no title; a date outside its years is no date.
    EXPECT_FALSE(PLMSnapshotPasteboard::snapshotInfoFromPasteboard(dragged(QStringLiteral("a\x01b"), date).get()));
    // 2024 + 9000 gives the year 11024, which has five digits. Only the date is dropped and the
    // rest of the description remains usable, whereas a title that cannot be held makes the whole
    // description unreadable.
    const std::optional<QVariantMap> far
        = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(dragged("Scene", date.addYears(9000)).get());
    ASSERT_TRUE(far);
    EXPECT_FALSE(far->value(QStringLiteral("SnapshotInfo")).toMap().contains(QStringLiteral("Date")));
}

TEST_F(SnapshotsManager, ComparisonShowsChangeStepsAndFollowsTheProjectsGranularity)
{
    manager->loadSnapshots();
    EXPECT_EQ(manager->messageView()->stringValue(), QStringLiteral("No Snapshot Selected"));
    // "Third" is from 2023 and "Second" from 2022, both of Scene, so the two can be compared with
    // each other and not with the item's current text.
    manager->selectRows({rowOfSnapshot(QStringLiteral("Third")), rowOfSnapshot(QStringLiteral("Second"))});
    manager->compare();
    // Two snapshots of one item differ: their changes can be stepped through.
    EXPECT_TRUE(manager->showsChangesNavigationControls());
    // While a comparison is shown the button offers the way back to the plain text.
    EXPECT_EQ(manager->currentCompareButtonTitle(), QStringLiteral("Original"));
    // The newer text with the older one's words marked in it.
    for (const char16_t* word : {u"Night", u"last", u"calm", u"morning"})
        EXPECT_TRUE(manager->shownText().contains(QStringView(word))) << manager->shownText().toStdString();
    // A step selects the next change.
    auto* textView = manager->tableView()->window()->findChild<platform::TextView*>(QStringLiteral("snapshotTextView"));
    ASSERT_TRUE(textView);
    manager->navigateChanges(true);
    // A selection with a length shows that a change was reached. A plain cursor would have length
    // 0.
    EXPECT_GT(textView->selectedRange().length, 0);

    // Each granularity flips and is kept for the project; the last one cannot go off.
    const QString projectPath = document->projectPath();
    // The project starts at 7. Flipping 1 gives 6 and flipping 2 gives 4. Flipping 4 would leave
    // 0, so the type becomes 1 instead, and flipping 2 then gives 1 + 2 = 3. The tag 7 is no
    // single granularity and leaves the 3 as it is.
    const struct {
        int tag;
        quint64 type;
    } flips[] = {{1, 6}, {2, 4}, {4, 1}, {2, 3}, {7, 3}};
    for (const auto& each : flips) {
        manager->changeDiffType(each.tag);
        EXPECT_EQ(manager->diffType(), each.type) << each.tag;
        // The value is read back through the snapshots pane's own function, so the manager and the
        // pane are shown to share one setting for the project.
        EXPECT_EQ(PLMSnapshotsViewController::diffTypeForProjectPath(projectPath), each.type) << each.tag;
        // The comparison shown was made again, not ended.
        EXPECT_TRUE(manager->showsChangesNavigationControls()) << each.tag;
    }

    // Comparing again shows the plain text of the first selected snapshot.
    manager->compare();
    EXPECT_FALSE(manager->showsChangesNavigationControls());
    EXPECT_EQ(manager->currentCompareButtonTitle(), QStringLiteral("Compare"));
    // Two rows are still selected, and the one shown is the upper, "Third", whatever order they
    // were selected in.
    EXPECT_EQ(manager->shownText().trimmed(), QStringLiteral("Night fell at last."));
}

TEST_F(SnapshotsManager, TheShownTextFollowsTheProjectsInvisiblesAndTheTextPreferences)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QStringList keys {QStringLiteral("PLMSnapshotBackgroundColor"),
        QStringLiteral("PLMDarkModeShouldOverrideTextColor"), QStringLiteral("PLMDarkModeTextColor")};
    // The clean-up sits in a destructor so that it also runs when an ASSERT leaves the test early.
    // Colours or a dark appearance left behind would change what later tests see.
    struct Restore {
        QStringList keys;
        ~Restore()
        {
            for (const QString& key : keys)
                platform::UserDefaults::standard().removeObject(key);
            platform::NamedColorCatalog::setDarkAppearanceTest(nullptr);
        }
    } restore {keys};
    manager->loadSnapshots();
    manager->selectRows({rowOfSnapshot(QStringLiteral("Second"))});
    EXPECT_EQ(manager->shownText().trimmed(), QStringLiteral("A calm morning."));
    // Checked before the switch, so that the later true can only come from the project's setting.
    EXPECT_FALSE(manager->layoutManager()->showsInvisibles());
    // Invisibles switched on in the project window show once the manager is the key window again.
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(true);
    // The manager takes over the project's setting when it becomes key. Nothing here relies on it
    // following while another window is in front.
    manager->windowDidBecomeKey();
    EXPECT_TRUE(manager->layoutManager()->showsInvisibles());
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(false);

    auto* textView = manager->tableView()->window()->findChild<platform::TextView*>(QStringLiteral("snapshotTextView"));
    ASSERT_TRUE(textView);
    // The view follows the stored colour at once, with no reload and no new selection.
    defaults.setColor(keys[0], QColor(250, 240, 200));
    EXPECT_EQ(textView->backgroundColor(), QColor(250, 240, 200));
    // The override colour applies in dark appearance only, and only when asked for.
    defaults.setColor(keys[2], QColor(220, 220, 180));
    // An invalid colour means that the text keeps its own colours. A stored override colour alone
    // is not enough to change that.
    EXPECT_FALSE(manager->layoutManager()->overrideTextColor().isValid());
    platform::NamedColorCatalog::setDarkAppearanceTest([] { return true; });
    defaults.setBool(keys[1], true);
    // All three conditions now hold: a dark appearance, the preference switched on and a colour
    // stored. Switching off the preference alone takes the override away again.
    EXPECT_EQ(manager->layoutManager()->overrideTextColor(), QColor(220, 220, 180));
    defaults.setBool(keys[1], false);
    EXPECT_FALSE(manager->layoutManager()->overrideTextColor().isValid());
}

TEST_F(SnapshotsManager, AnItemLinkInTheShownTextOpensTheItemForReference)
{
    // The project's own store, noting which items it is asked to show for reference.
    struct Store : PLMDocumentSnapshotStore {
        using PLMDocumentSnapshotStore::PLMDocumentSnapshotStore;
        // Noting the item in place of showing the panel lets the test count requests without
        // opening a window.
        void showQuickReferencePanelForBinderDocument(const Item& item) override { shown.append(item); }
        QList<Item> shown;
    } store(*document);
    // This is a second manager, working on the noting store. The store is declared before it and
    // so outlives it.
    PLMSnapshotsManagerWindowController linked(store, *exporter);
    auto* view = linked.tableView()->window()->findChild<platform::TextView*>(QStringLiteral("snapshotTextView"));
    ASSERT_TRUE(view);
    // The answer has two forms to tell apart: true means the manager has dealt with the link, and
    // an empty optional leaves it to the text view's own handling.
    const auto clicked = [&](const QString& link) { return linked.textViewClickedOnLink(*view, QVariant(link), 0); };
    EXPECT_EQ(clicked(JXURLAdditions::plumenerLinkURLFromUniqueID(scene->uniqueID())), std::optional<bool>(true));
    ASSERT_EQ(store.shown.size(), 1);
    EXPECT_EQ(store.shown.first(), scene);
    // A link to an item that has gone is taken and does nothing; other links are left to the text view.
    EXPECT_EQ(
        clicked(JXURLAdditions::plumenerLinkURLFromUniqueID(QStringLiteral("0000-GONE"))), std::optional<bool>(true));
    EXPECT_EQ(clicked(QStringLiteral("https://example.org/")), std::nullopt);
    // Neither the missing item nor the web address has led to another request, so the count is
    // still the one from the first link.
    EXPECT_EQ(store.shown.size(), 1);

    // A comment link shows the comment anchored there, read-only.
    linked.loadSnapshots();
    // rowOfSnapshot() looks at the fixture's manager, so the row has to be searched for in this
    // one.
    int second = -1;
    for (int row = 0; row < linked.shownRows().size(); ++row) {
        if (linked.rowAt(row)->isSnapshot && linked.titleOfShownRow(row) == QStringLiteral("Second"))
            second = row;
    }
    linked.selectRows({second});
    // Comments belong to JXTextStorage, so the view's general storage has to be one before a
    // comment can be added.
    auto* storage = dynamic_cast<JXTextStorage*>(view->textStorage());
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->string().trimmed(), QStringLiteral("A calm morning."));
    // The range 2/4 covers "calm" in "A calm morning.", and the click below is at 3, inside that
    // word.
    const JXCommentRef comment
        = storage->addComment_atRange(platform::AttributedString(QStringLiteral("Check")), platform::Range(2, 4));
    EXPECT_EQ(linked.textViewClickedOnLink(*view, QVariant(JXCommentLinkPrefix + comment->uniqueID()), 3),
        std::optional<bool>(true));
    platform::Popover* popover = JXTextCommentPopover::sharedInstance().popover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_EQ(JXTextCommentPopover::sharedInstance().viewController().currentComment(), comment);
    // The popover is a shared instance and would otherwise stay open for the next test.
    popover->close();
}

TEST_F(SnapshotsManager, RollingBackWithASnapshotThatCannotBeTakenLeavesTheText)
{
    manager->loadSnapshots();
    manager->selectRows({rowOfSnapshot(QStringLiteral("Third"))});
    ASSERT_EQ(manager->shownText().trimmed(), QStringLiteral("Night fell at last."));
    // The scene's text is copied before the attempt, since only a comparison can show that nothing
    // was written to it.
    const QString before = document->mainTextStorageForBinderDocument(scene)->string();
    {
        // The package's "Snapshots" folder and the item's folder in it cannot be written.
        ReadOnlyGuard snapshots(QFileInfo(folderOf(scene)).absolutePath());
        // Both levels are locked because a snapshot may need to write in either: the item's own
        // folder or the one that holds it.
        ReadOnlyGuard guard(folderOf(scene));
        if (!snapshots.isReadOnly() || !guard.isReadOnly()) {
            SKIP_OR_FAIL_IN_CI() << "the snapshot folder cannot be made read-only here";
        }
        // The first button asks for a snapshot of the current text before it is replaced.
        alertAnswers = {platform::AlertFirstButtonReturn};
        manager->rollBack();
        // The first alert is the question and the second tells of the failure. The roll-back ends
        // there, because going on would lose the current text with no copy of it kept.
        ASSERT_EQ(alerts.size(), 2);
        EXPECT_EQ(alerts[1].title, QStringLiteral("Snapshot failed"));
        EXPECT_EQ(document->mainTextStorageForBinderDocument(scene)->string(), before);
    }

    // "No" rolls back without a snapshot.
    alertAnswers = {platform::AlertSecondButtonReturn};
    manager->rollBack();
    // The document's own text is read, not the manager's view, so this shows that the snapshot
    // really took the place of the scene's text.
    EXPECT_EQ(
        document->mainTextStorageForBinderDocument(scene)->string().trimmed(), QStringLiteral("Night fell at last."));
}
