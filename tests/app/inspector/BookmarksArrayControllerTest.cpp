// The bookmark list: duplicates, URL forms, the open preference with its keys, the menus of the rows and their
// validation, and the records kept in the owner's own list.
#include "BookmarksTestSupport.h"

#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>

namespace records = PLMBookmarkRecords;

namespace {

// The record is made from the item's unique ID alone and carries no title, so the title shown for
// such a row has to be looked up from the item.
QVariantMap internal(const PLMBinderDocumentPointer& item)
{
    return records::internalRecord(item->uniqueID());
}

// Gives the rows as comparable strings. An item's row shows the title the controller finds for it,
// while an outside bookmark shows its stored title in brackets. So "A" and "[A]" are different
// kinds of row, and "[]" is an outside bookmark with no title.
QStringList rowTitles(PLMBookmarksArrayController& controller)
{
    QStringList titles;
    for (qsizetype row = 0; row < controller.rowCount(); ++row) {
        const QVariantMap record = controller.recordAtRow(row);
        titles.append(records::isInternal(record) ? controller.titleForBookmark(record)
                                                  : QStringLiteral("[%1]").arg(records::title(record)));
    }
    return titles;
}

// The preference lives in the shared standard defaults, so a value left behind would reach later
// tests. The destructor also runs when a failed ASSERT leaves the test early. It removes the key
// instead of putting an earlier value back.
struct DefaultsScope {
    ~DefaultsScope() { platform::UserDefaults::standard().removeObject(PLMBookmarksDoubleClickOpenMode); }
};

} // namespace

// Runs one growing list through a chain of insertions, then checks what the owner stores, when the
// change is announced, which other lists reload and how sorting orders the rows. Each stage works
// on the rows the previous one left, so a changed step shifts the expectations after it.
TEST(BookmarksList, DuplicatesMoveAndTheOwnersListFollows)
{
    FakeBookmarksProject project;
    const PLMBinderDocumentPointer owner = project.document.add(project.document.draft, QStringLiteral("Owner"));
    const PLMBinderDocumentPointer a = project.document.add(project.document.draft, QStringLiteral("A"));
    const PLMBinderDocumentPointer c = project.document.add(project.document.draft, QStringLiteral("C"));
    BookmarksList list(project, owner);
    PLMBookmarksArrayController& controller = list.controller;
    // The recorder has to exist before the first insertion, as the count further down covers every
    // change made from here on.
    PostRecorder changed(PLMBookmarksArrayControllerDidChangeBookmarksNotification, project.notificationObject());
    // Taken before any change, because the later check wants a strictly newer date.
    const QDateTime before = owner->modifiedDate();

    // These three insertions give the starting rows A, [Web], C that the first case below builds
    // on.
    controller.insertObject_atArrangedObjectIndex(internal(a), 0);
    controller.insertObject_atArrangedObjectIndex(
        records::externalRecord(QStringLiteral("Web"), QStringLiteral("https://example.org/")), 1);
    controller.insertObject_atArrangedObjectIndex(internal(c), 2);
    struct Case {
        const char* what;
        QVariantMap record;
        qsizetype row;
        QStringList expected;
    };
    // The row counts positions before the old copy goes away. In the first case A sits at 0 of A,
    // [Web], C and is inserted at 3, the end; dropping the old row 0 leaves [Web], C, A. Items
    // match by identity and outside bookmarks by URL, so "Again" replaces "Web" although the
    // titles differ. An empty URL counts as a duplicate only when the title is empty too, which is
    // why "Pending" and "Later" both stay.
    const QList<Case> cases {
        {"an item bookmarked again moves to the new place", internal(a), 3, {"[Web]", "C", "A"}},
        {"inserted above its old copy it stays at the inserted row", internal(c), 0, {"C", "[Web]", "A"}},
        {"the same URL moves", records::externalRecord(QStringLiteral("Again"), QStringLiteral("https://example.org/")),
            3, {"C", "A", "[Again]"}},
        {"an empty untitled bookmark", records::externalRecord(QString(), QString()), 0, {"[]", "C", "A", "[Again]"}},
        {"replaces another empty untitled one", records::externalRecord(QString(), QString()), 4,
            {"C", "A", "[Again]", "[]"}},
        {"a titled one awaiting its URL is kept", records::externalRecord(QStringLiteral("Pending"), QString()), 0,
            {"[Pending]", "C", "A", "[Again]", "[]"}},
        {"and so is a second titled one", records::externalRecord(QStringLiteral("Later"), QString()), 5,
            {"[Pending]", "C", "A", "[Again]", "[]", "[Later]"}},
    };
    // The cases are cumulative and can't be reordered: each expected list is the starting point of
    // the next insertion.
    for (const Case& test : cases) {
        controller.insertObject_atArrangedObjectIndex(test.record, test.row);
        EXPECT_EQ(rowTitles(controller), test.expected) << test.what;
    }
    // The item's own list holds the rows, its date moved and the project was marked; the other lists hear
    // of it once per pass.
    EXPECT_EQ(owner->bookmarks(), controller.content());
    EXPECT_GT(owner->modifiedDate(), before);
    EXPECT_GT(project.changeMarks, 0);
    // Ten insertions have been made by now and nothing has been posted, because the notification
    // waits for the event loop.
    EXPECT_EQ(changed.count(), 0);
    // The count is read after two passes, so it would also catch a repeated post in the second
    // one.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // A second list of the same item reloads; one of the project list does not.
    BookmarksList same(project, owner);
    // Made without an owner, this list shows the project's own bookmarks, which are empty here. It
    // serves as the control: a change to the owner's list must leave it at zero rows.
    BookmarksList projectList(project);
    // Takes away [Pending], leaving five of the six rows. The other list of the same owner reaches
    // that number only after the events have run.
    controller.removeObjectAtArrangedObjectIndex(0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(same.controller.rowCount(), 5);
    EXPECT_EQ(projectList.controller.rowCount(), 0);

    // Sorting by the shown titles (plain comparison): an item's display title, else the stored title.
    controller.sortBookmarksAscending(true);
    // The brackets come from the test helper and take no part in the sort. The sorted keys are the
    // empty title, A, Again, C and Later; with the bracket included, the outside rows would fall
    // behind the capital letters.
    EXPECT_EQ(rowTitles(controller), (QStringList {"[]", "A", "[Again]", "C", "[Later]"}));
    // Sorting reorders the rows without losing any, so the owner still holds all five.
    EXPECT_EQ(owner->bookmarks().size(), 5);
}

// Covers both directions between stored strings and real locations, then the texts a row shows for
// them. The functions for records take the project path as an argument, so that part needs no
// project object.
TEST(BookmarksList, URLFormsResolve)
{
    // Relative URLs start from the folder that holds the project, /tmp/Books, not from the project
    // path itself.
    const QString project = QStringLiteral("/tmp/Books/Novel.plum");
    struct Case {
        QString url;
        QString resolved;
        QString path;
    };
    // "../a.pdf" climbs from /tmp/Books to /tmp and gives /tmp/a.pdf. The resolved URL is
    // percent-encoded while the path is plain, as the "b c.txt" row shows. An empty expected URL
    // means that nothing resolves.
    const QList<Case> cases {
        {QStringLiteral("project-relative://../a.pdf"), QStringLiteral("file:///tmp/a.pdf"),
            QStringLiteral("/tmp/a.pdf")},
        {QStringLiteral("project-relative://Notes/b c.txt"), QStringLiteral("file:///tmp/Books/Notes/b%20c.txt"),
            QStringLiteral("/tmp/Books/Notes/b c.txt")},
        {QStringLiteral("https://example.org/page?q=1"), QStringLiteral("https://example.org/page?q=1"),
            QStringLiteral("/page")},
        {QStringLiteral("file:///home/me/Plan.odt"), QStringLiteral("file:///home/me/Plan.odt"),
            QStringLiteral("/home/me/Plan.odt")},
        {QStringLiteral("ht tp://bad url"), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const Case& test : cases) {
        const QVariantMap record = records::externalRecord(QString(), test.url);
        const std::optional<QUrl> url = records::resolvedURL(record, project);
        // A missing result is turned into an empty string so that it compares with the table. The
        // full encoding is needed because the default form of toString may show a space unescaped.
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), test.resolved) << test.url.toStdString();
        // Rows with no expected path skip this check, so the malformed and the empty URL are
        // tested for their resolution alone.
        if (!test.path.isEmpty())
            EXPECT_EQ(records::path(record, project), test.path) << test.url.toStdString();
    }
    // A record that points to an item has no URL of its own to resolve.
    EXPECT_FALSE(records::resolvedURL(records::internalRecord(QStringLiteral("U")), project));
    // The way back: from /tmp/Books the file /tmp/Other/x.pdf is one level up and then down into
    // Other.
    EXPECT_EQ(records::projectRelativeURLString(QStringLiteral("/tmp/Other/x.pdf"), project),
        QStringLiteral("project-relative://../Other/x.pdf"));

    // A malformed URL without title shows as an unknown link.
    FakeBookmarksProject fake;
    BookmarksList list(fake);
    const auto description
        = list.controller.descriptionForBookmark(records::externalRecord(QString(), QStringLiteral("ht tp://bad url")));
    EXPECT_TRUE(description.broken);
    // The text may stand in the detail or, when that is empty, in the title; either place is
    // accepted.
    EXPECT_EQ(description.detail.isEmpty() ? description.title : description.detail, QStringLiteral("Unknown Link"));
    EXPECT_EQ(list.controller.descriptionForBookmark(records::externalRecord(QString(), QString())).title,
        QStringLiteral("Unknown Link"));
    const auto web = list.controller.descriptionForBookmark(
        records::externalRecord(QStringLiteral("Site"), QStringLiteral("https://example.org/")));
    EXPECT_EQ(web.detail, QStringLiteral("Link"));
    EXPECT_EQ(web.url, QStringLiteral("https://example.org/"));
}

// The link is read back by a parser from outside the program, so an encoding mistake that the
// program's own writer and reader share would still show up.
TEST(BookmarksList, AnItemLinkReadsBackWithAStandardURLParser)
{
    // The space and the accented letter both need percent-encoding in a URL, which makes the round
    // trip a real one.
    const QString project = QStringLiteral("/tmp/My Books/Roman é.plum");
    const QString uuid = QStringLiteral("0A1B2C3D-1111-2222-3333-444455556666");
    const QString link = records::itemLink(project, uuid);
    // Three slashes mean an empty host followed by the absolute path.
    EXPECT_TRUE(link.startsWith(QStringLiteral("x-plumener-item:///tmp/My%20Books/")));
    EXPECT_FALSE(link.contains(u' '));
    // The program's own reader gives the decoded project path, without the item's ID from the
    // query.
    EXPECT_EQ(records::path(records::externalRecord(QString(), link), project), project);
    QProcess python;
    // The script prints three lines: the scheme, the unquoted path and the first "id" value of the
    // query. The link is passed as an argument of its own, so no shell quoting can change it.
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import sys, urllib.parse as p; u = p.urlsplit(sys.argv[1]); "
                           "print(u.scheme); print(p.unquote(u.path)); print(p.parse_qs(u.query)['id'][0])"),
            link});
    // Without a finished process there is no output to compare, so the test stops here. The wait
    // also fails when python3 can't be started.
    ASSERT_TRUE(python.waitForFinished(20000)) << "python3 is needed to read the link back";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Trimming removes the last line break, which would otherwise add an empty fourth entry to the
    // split.
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    EXPECT_EQ(lines, (QStringList {QStringLiteral("x-plumener-item"), project, uuid}));
}

// Checks the mapping first as a plain function, then through a selected row, so that a failure
// shows whether the table or the opening went wrong. Both parts use the same expectations.
TEST(BookmarksList, TheOpenPreferenceAndTheKeys)
{
    // Preference × no key, Command (Ctrl), Option (Alt).
    const qint64 expected[4][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}, {3, 2, 0}};
    for (qint64 preference = 0; preference < 4; ++preference) {
        EXPECT_EQ(records::effectiveOpenMode(preference, false, false), expected[preference][0]) << preference;
        EXPECT_EQ(records::effectiveOpenMode(preference, true, false), expected[preference][1]) << preference;
        // With both keys held Command wins: the result comes from its column, not from Option's.
        EXPECT_EQ(records::effectiveOpenMode(preference, true, true), expected[preference][1]) << preference;
        EXPECT_EQ(records::effectiveOpenMode(preference, false, true), expected[preference][2]) << preference;
    }
    // A value outside 0 to 3 comes back unchanged, even with a key held.
    EXPECT_EQ(records::effectiveOpenMode(7, true, false), 7);

    // Declared ahead of the first write to the preference, so the key is removed however the test
    // ends.
    DefaultsScope restore;
    FakeBookmarksProject project;
    const PLMBinderDocumentPointer scene = project.document.add(project.document.draft, QStringLiteral("Scene"));
    project.bookmarks = {internal(scene)};
    BookmarksList list(project);
    // With this switched on the list would open quick reference panels whatever the preference
    // says, and the loop below would fail.
    list.controller.setDoubleClickOpensQuickReferenceOnly(false);
    list.table.selectRowIndexes({0}, false);
    // The order matters, as the effective mode is the index: 0 the current editor, 1 the other
    // editor, 2 a quick reference panel, 3 the copyholder. Preference 1 with Control gives
    // expected[1][1] = 2 and so "quickref:Scene".
    const QStringList places {QStringLiteral("goto:Scene"), QStringLiteral("other:Scene"),
        QStringLiteral("quickref:Scene"), QStringLiteral("copyholder:Scene")};
    // In the same order as the columns of the expected table.
    const Qt::KeyboardModifiers keys[3] = {Qt::NoModifier, Qt::ControlModifier, Qt::AltModifier};
    for (qint64 preference = 0; preference < 4; ++preference) {
        platform::UserDefaults::standard().setInteger(PLMBookmarksDoubleClickOpenMode, preference);
        for (int key = 0; key < 3; ++key) {
            // Cleared for each round, so the comparison proves that exactly one place was opened.
            project.calls.clear();
            list.controller.openSelectedBookmarkInPreferredEditor_modifiers(keys[key]);
            EXPECT_EQ(project.calls, QStringList {places.at(expected[preference][key])}) << preference << " " << key;
        }
    }
    // A locked other editor hands over to a quick reference panel.
    platform::UserDefaults::standard().setInteger(PLMBookmarksDoubleClickOpenMode, 1);
    project.otherEditorLocked = true;
    project.calls.clear();
    list.controller.openSelectedBookmarkInPreferredEditor_modifiers(Qt::NoModifier);
    // Both calls are recorded in order: the other editor is asked first, and the panel follows
    // after its refusal.
    EXPECT_EQ(project.calls, (QStringList {QStringLiteral("other:Scene"), QStringLiteral("quickref:Scene")}));
    // The pop-over's and panel's lists always open quick reference panels.
    list.controller.setDoubleClickOpensQuickReferenceOnly(true);
    project.calls.clear();
    list.controller.openSelectedBookmarkInPreferredEditor_modifiers(Qt::ControlModifier);
    EXPECT_EQ(project.calls, QStringList {QStringLiteral("quickref:Scene")});
    // A deleted item says so.
    project.bookmarks = {records::internalRecord(QStringLiteral("GONE"))};
    list.controller.setBinderDocument(nullptr);
    list.controller.setBinderDocument(nullptr);
    // A fresh list is built after the project's bookmarks were replaced, so its row 0 is the
    // record whose ID belongs to no item.
    BookmarksList reloaded(project);
    reloaded.table.selectRowIndexes({0}, false);
    // Has to be in place before the opening call, as it supplies the alert's answer and counts how
    // often one was shown.
    AlertAnswers ok(platform::AlertFirstButtonReturn);
    reloaded.controller.openSelectedBookmarkInPreferredEditor_modifiers(Qt::NoModifier);
    EXPECT_EQ(ok.shown, 1);
}

// Builds menus for different rows, compares them with direct validation, and finally runs some of
// the commands. The bookmarks set below fix the row numbers used throughout: 0 text item, 1 web
// link, 2 file, 3 image, 4 other type.
TEST(BookmarksList, MenusFollowTheRowsOfTheCommand)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Plan.pdf"));
    // Opening for writing creates the file, so that the bookmark points to something that exists.
    // The temporary object closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    FakeBookmarksProject project;
    const PLMBinderDocumentPointer scene = project.document.add(project.document.draft, QStringLiteral("Scene"));
    const PLMBinderDocumentPointer photo
        = project.document.add(project.document.research, QStringLiteral("Photo"), PLMBinderDocument::ImageType);
    const PLMBinderDocumentPointer other
        = project.document.add(project.document.research, QStringLiteral("Other"), PLMBinderDocument::OtherType);
    project.bookmarks
        = {internal(scene), records::externalRecord(QStringLiteral("Site"), QStringLiteral("https://example.org/")),
            records::externalRecord(QStringLiteral("Plan"), QUrl::fromLocalFile(file).toString()), internal(photo),
            internal(other)};
    BookmarksList list(project);
    PLMBookmarksArrayController& controller = list.controller;
    controller.setMenuCanOpenInEditors(true);
    QMenu menu;
    // Follows the order of a real right-click: selection, clicked row, then the rows the command
    // acts on, which the controller works out from both. A clicked row of -1 means that no row was
    // clicked. The result leaves out separators and the first three entries, the add commands, so
    // the tables list just what depends on the rows.
    const auto menuFor = [&](const platform::IndexSet& selected, int clicked) {
        list.table.selectRowIndexes(selected, false);
        controller.setClickedRowForMenu(clicked);
        controller.updateContextualMenu_isActionButtonMenu_rowIndexes(
            menu, false, controller.rowIndexesForContextualAction());
        // The menu holds only what the rows allow, so its commands' validation enables every item it holds.
        for (const QAction* item : menu.actions())
            EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        QStringList titles = menuTitles(menu);
        titles.removeAll(QStringLiteral("-"));
        return titles.mid(3);
    };
    const QStringList add {QStringLiteral("Add Internal Bookmark"), QStringLiteral("Add External Bookmark"),
        QStringLiteral("Add External File Bookmark...")};

    // Below the rows with nothing selected: only the three add commands.
    menuFor({}, -1);
    EXPECT_EQ(menuTitles(menu), add);
    struct Case {
        const char* what;
        platform::IndexSet selected;
        int clicked;
        QStringList expected;
    };
    // The second case selects row 0 but clicks row 1 and gets the web link's commands. Several
    // rows drop the commands that need a single one, such as "Copy URL" and "Rename Document", and
    // the delete command turns plural.
    const QList<Case> cases {
        {"a text item, one editor", {0}, 0,
            {"Open in Current Editor", "Open in Other Editor", "View on Copyholder", "Open as Quick Reference",
                "Reveal in Binder", "Copy URL", "Rename Document", "Delete Selected Bookmark"}},
        {"a right-click outside the selection acts on the clicked web link", {0}, 1,
            {"Open in Quick Look", "Open Link", "Copy URL", "Edit Bookmark", "Delete Selected Bookmark"}},
        {"a file", {2}, -1,
            {"Open in Quick Look", "Open with Default Application", "Show in File Manager", "Copy URL", "Edit Bookmark",
                "Delete Selected Bookmark"}},
        {"non-text items open in their programs", {3, 4}, -1,
            {"Open in Current Editor", "Open in Other Editor", "Open as Quick Reference", "Open in Quick Look",
                "Open in External Editor", "Reveal in Binder", "Delete Selected Bookmarks"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(menuFor(test.selected, test.clicked), test.expected) << test.what;

    // With two editors a single row offers both copyholders.
    project.splitType = 1;
    const QStringList split = menuFor({0}, 0);
    EXPECT_TRUE(split.contains(QStringLiteral("View on Current Editor's Copyholder")));
    EXPECT_TRUE(split.contains(QStringLiteral("View on Other Editor's Copyholder")));
    // Two rows at once lose the copyholder commands, even with two editors.
    EXPECT_FALSE(menuFor({0, 3}, -1).contains(QStringLiteral("View on Other Editor's Copyholder")));

    // Validation of the commands for rows.
    struct Validation {
        platform::CommandId action;
        platform::IndexSet rows;
        bool enabled;
    };
    // Here the rows are passed in directly, without selection or click. With no rows adding stays
    // possible and opening does not. Editors and quick reference refuse outside bookmarks, and a
    // text item is refused by Quick Look and by the external programs, which accept the other item
    // types.
    const QList<Validation> validations {
        {platform::CommandId {u"addExternalBookmarkFromContextualMenu"}, {}, true},
        {platform::CommandId {u"openBookmarksInEditorFromContextualMenu"}, {}, false},
        {platform::CommandId {u"openBookmarksInEditorFromContextualMenu"}, {1}, false},
        {platform::CommandId {u"openBookmarksInEditorFromContextualMenu"}, {0}, true},
        {platform::CommandId {u"openAsQuickReferenceFromContextualMenu"}, {1, 2}, false},
        {platform::CommandId {u"openBookmarksWithFinderFromContextualMenu"}, {0}, false},
        {platform::CommandId {u"openBookmarksWithFinderFromContextualMenu"}, {3}, true},
        {platform::CommandId {u"openInQuickLookFromContextualMenu"}, {0}, false},
        {platform::CommandId {u"openInQuickLookFromContextualMenu"}, {4}, true},
        {platform::CommandId {u"revealInBinderFromContextualMenu"}, {1}, false},
        {platform::CommandId {u"revealInFinderFromContextualMenu"}, {2}, true},
        {platform::CommandId {u"copyURL"}, {1}, true},
    };
    for (const Validation& test : validations)
        EXPECT_EQ(controller.validateMenuAction(test.action, test.rows), test.enabled)
            << test.action.name().toStdString();

    // A part bookmark offers its subdocuments, which the host opens.
    struct OpeningHost : PLMBookmarksArrayControllerDelegate {
        bool bookmarksArrayController_openBookmarkSubdocument(
            PLMBookmarksArrayController&, const PLMBinderDocumentPointer& item) override
        {
            // Keeps the title, so the test can tell which subdocument the menu handed over.
            opened.append(item->title());
            return true;
        }
        QStringList opened;
    } host;
    const PLMBinderDocumentPointer part
        = project.document.add(project.document.draft, QStringLiteral("Part"), PLMBinderDocument::FolderType);
    project.document.add(part, QStringLiteral("Chapter One"));
    // Appended at the end, so rows 0 to 4 keep their numbers.
    controller.insertObject_atArrangedObjectIndex(internal(part), controller.rowCount());
    const int partRow = int(controller.rowCount() - 1);
    // Checked before the switch and the delegate are set, to show that a folder with children is
    // not enough for the submenu.
    EXPECT_FALSE(menuFor({partRow}, -1).contains(QStringLiteral("Subdocuments")));
    controller.setCanOpenFolderSubdocuments(true);
    controller.setDelegate(&host);
    EXPECT_TRUE(menuFor({partRow}, -1).contains(QStringLiteral("Subdocuments")));
    // The submenu is found by its object name, which ends in the part's unique ID.
    QMenu* subdocuments = menu.findChild<QMenu*>(QStringLiteral("Subdocs:") + part->uniqueID());
    ASSERT_TRUE(subdocuments);
    ASSERT_EQ(menuTitles(*subdocuments), QStringList {QStringLiteral("Chapter One")});
    subdocuments->actions().first()->trigger();
    EXPECT_EQ(host.opened, QStringList {QStringLiteral("Chapter One")});
    // The host is declared after the list and so destroyed before it; clearing the delegate keeps
    // the controller from holding a pointer to an object that is gone.
    controller.setDelegate(nullptr);
    // Brings the list back to five rows, which the count after the deletion below relies on.
    controller.removeObjectAtArrangedObjectIndex(partRow);

    // Copy URL copies the clicked row's link, not the selection's.
    list.table.selectRowIndexes({1}, false);
    // The click lies outside the selection, so the command acts on row 0. The clicked row stays
    // set for the reveal and delete commands that follow.
    controller.setClickedRowForMenu(0);
    controller.copyURL();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text(), records::itemLink(project.packagePath, scene->uniqueID()));
    // Reveal and delete act on the command's rows.
    controller.revealInBinderFromContextualMenu();
    EXPECT_EQ(project.calls.last(), QStringLiteral("reveal:Scene"));
    controller.deleteBookmarksFromContextualMenu();
    // The clicked text item is gone, not the selected web link, so "Site" moves up to row 0.
    EXPECT_EQ(controller.rowCount(), 4);
    EXPECT_EQ(records::title(controller.recordAtRow(0)), QStringLiteral("Site"));
}

// Follows one project list from two rows to six, with edits and renames in between. The row
// numbers depend on the additions made before them.
TEST(BookmarksList, AddingTitlingAndNewDocuments)
{
    FakeBookmarksProject project;
    const PLMBinderDocumentPointer owner = project.document.add(project.document.draft, QStringLiteral("Owner"));
    const PLMBinderDocumentPointer scene = project.document.add(project.document.draft, QStringLiteral("Scene"));
    project.bookmarks = {records::externalRecord(QStringLiteral("A"), QStringLiteral("https://a.example/")),
        records::externalRecord(QStringLiteral("B"), QStringLiteral("https://b.example/"))};
    BookmarksList list(project);
    PLMBookmarksArrayController& controller = list.controller;
    // A new bookmark goes after the selected row, which puts Scene between A and B.
    list.table.selectRowIndexes({0}, false);
    controller.addInternalBookmarkForBinderDocument(scene);
    EXPECT_EQ(rowTitles(controller), (QStringList {"[A]", "Scene", "[B]"}));
    // The project list asks for no back link; an item's list does.
    EXPECT_TRUE(project.calls.isEmpty());
    BookmarksList ofItem(project, owner);
    ofItem.controller.addInternalBookmarkForBinderDocument(scene);
    // The project list's earlier addition recorded nothing, so this single call comes from the
    // item's list.
    EXPECT_EQ(project.calls, QStringList {QStringLiteral("backlink:Scene<-Owner")});

    // An outside bookmark's title and URL from the edit pop-over, the URL made URL-safe.
    list.table.selectRowIndexes({2}, false);
    controller.changeSelectedExternalBookmarkTitle(QStringLiteral("Bee"));
    controller.changeSelectedExternalBookmarkURL(QStringLiteral("https://b.example/a b"));
    // Read from the project's stored records and not from the rows, to show that the edit was
    // written back.
    EXPECT_EQ(project.bookmarks.at(2).toMap().value(PLMBookmarkTitleKey), QStringLiteral("Bee"));
    EXPECT_EQ(
        project.bookmarks.at(2).toMap().value(PLMBookmarkURLStringKey), QStringLiteral("https://b.example/a%20b"));
    // Renaming an item's row renames the item.
    controller.renameBookmark(1, QStringLiteral("Scene One"));
    EXPECT_EQ(scene->title(), QStringLiteral("Scene One"));

    // The new document goes after the selected row; when the list has become as short as that row or
    // shorter, at the end.
    const PLMBinderDocumentPointer made1 = project.document.add(project.document.research, QStringLiteral("New 1"));
    // Row 0 was the selected one, so the document lands at row 1 and the rows below move down.
    controller.insertCreatedDocument(made1, 0);
    EXPECT_EQ(rowTitles(controller).at(1), QStringLiteral("New 1"));
    const PLMBinderDocumentPointer made2 = project.document.add(project.document.research, QStringLiteral("New 2"));
    // The boundary case: with four rows the number 4 is one past the last, and the document goes
    // to the end.
    controller.insertCreatedDocument(made2, int(controller.rowCount()));
    EXPECT_EQ(rowTitles(controller).last(), QStringLiteral("New 2"));
    const PLMBinderDocumentPointer made3 = project.document.add(project.document.research, QStringLiteral("New 3"));
    controller.insertCreatedDocument(made3, 99);
    EXPECT_EQ(rowTitles(controller).last(), QStringLiteral("New 3"));
    // Two bookmarks at the start, Scene and three new documents make six, so the row number 99
    // left no gap and lost nothing.
    EXPECT_EQ(controller.rowCount(), 6);
}
