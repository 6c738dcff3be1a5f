// Bookmarks by copy and paste and by drag and drop, also between projects, and the new-document chooser.
#include "BookmarksTestSupport.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/itemviews/PLMNewBookmarkFolderChooser.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace records = PLMBookmarkRecords;

namespace {

// The result points at data and source without owning them, so both have to live until the call
// that receives it returns. The mask allows every operation, which leaves the modifier flags and
// the content to decide. A null source stands for a drag that starts outside the project's views.
platform::DraggingInfo dragOf(const QMimeData& data, QObject* source = nullptr, quint64 flags = 0)
{
    platform::DraggingInfo info;
    info.data = &data;
    info.source = source;
    info.sourceOperationMask = platform::DragOperation::Every;
    info.modifierFlags = flags;
    return info;
}

} // namespace

// The steps build on each other through the one system clipboard: what the first project copies is
// pasted into itself and then into a second one. A copy added between two steps changes what the
// next paste sees.
TEST(BookmarksTransfer, CopyAndPasteWithinAndBetweenProjects)
{
    FakeBookmarksProject first;
    const PLMBinderDocumentPointer scene = first.document.add(first.document.draft, QStringLiteral("Scene"));
    // Row 0 is the item and row 1 the web link. The internal record is made from the item's id
    // alone; the external one brings its own title and URL.
    first.bookmarks = {records::internalRecord(scene->uniqueID()),
        records::externalRecord(QStringLiteral("Site"), QStringLiteral("https://example.org/"))};
    BookmarksList list(first);
    {
        // No row is selected yet, so the copy has nothing to take and beeps once.
        BeepCounter beeps;
        list.controller.copySelection();
        EXPECT_EQ(beeps.beeps, 1);
    }
    // One internal bookmark: its item link as URL, the item's title as text.
    list.table.selectRowIndexes({0}, false);
    list.controller.copySelection();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    // Built from the package path and the item's id. The same string is expected again as the URL
    // of the bookmark that arrives in the second project.
    const QString link = records::itemLink(first.packagePath, scene->uniqueID());
    EXPECT_EQ(copied->urls(), QList<QUrl> {QUrl(link)});
    EXPECT_EQ(copied->text(), QStringLiteral("Scene"));
    EXPECT_TRUE(copied->hasFormat(PLMPasteboardTypeBinderUUID));

    // Pasted into the same project it stays internal (after the selected row; the old copy moves there).
    list.table.selectRowIndexes({1}, false);
    list.controller.acceptPaste();
    // Still two: the paste after row 1 aims at position 2, and taking out the old Scene at row 0
    // moves that to 1. [Scene, Site] becomes [Site, Scene].
    ASSERT_EQ(first.bookmarks.size(), 2);
    // Compares the whole map, so a title or URL left over from the clipboard form would fail here.
    EXPECT_EQ(first.bookmarks.at(1).toMap(), records::internalRecord(scene->uniqueID()));

    // Into another project it becomes a link to the first project's item.
    FakeBookmarksProject second;
    // Both fakes start with the same identifier and package path. Unless they are changed, the
    // second project cannot be told from the first and the paste would not count as coming from
    // elsewhere.
    second.identifier = QStringLiteral("PROJECT-2");
    second.packagePath = QStringLiteral("/tmp/Other/Second.plum");
    BookmarksList other(second);
    // The clipboard still holds the copy of Scene; pasting it into the first project did not use
    // it up.
    other.controller.acceptPaste();
    ASSERT_EQ(second.bookmarks.size(), 1);
    const QVariantMap arrived = second.bookmarks.first().toMap();
    EXPECT_FALSE(records::isInternal(arrived));
    EXPECT_EQ(records::urlString(arrived), link);
    EXPECT_EQ(records::title(arrived), QStringLiteral("Scene"));
    EXPECT_EQ(other.controller.descriptionForBookmark(arrived).detail, QStringLiteral("External Plumener Document"));

    // Several rows: one line each (titles of items, URLs of links).
    list.table.selectRowIndexes({0, 1}, false);
    list.controller.copySelection();
    // The lines follow the row order, and after the paste above the link is row 0 and Scene row 1.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), QStringLiteral("https://example.org/\nScene"));

    // A web address as text pastes as "Link", or with the page title it came with.
    auto web = std::make_unique<QMimeData>();
    web->setText(QStringLiteral("https://news.example/today"));
    // The clipboard takes ownership of the object, so the unique_ptr has to let go of it;
    // otherwise it would be deleted twice.
    QApplication::clipboard()->setMimeData(web.release());
    // A paste goes after the selected row. With nothing selected it goes to the end, which the
    // check of last() relies on.
    other.table.clearSelection();
    other.controller.acceptPaste();
    EXPECT_EQ(records::title(second.bookmarks.last().toMap()), QStringLiteral("Link"));
    auto titled = std::make_unique<QMimeData>();
    titled->setUrls({QUrl(QStringLiteral("https://news.example/morning"))});
    const QString moz = QStringLiteral("https://news.example/morning\nMorning News");
    // This type holds UTF-16 text, the URL and the title split by a line break, and its size is
    // counted in bytes: 28 + 1 + 12 = 41 units make 82 bytes.
    titled->setData(PLMPasteboardTypeMozURL, QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
    QApplication::clipboard()->setMimeData(titled.release());
    other.table.clearSelection();
    other.controller.acceptPaste();
    EXPECT_EQ(records::title(second.bookmarks.last().toMap()), QStringLiteral("Morning News"));

    // A forged copy entry (records of the wrong types) pastes nothing.
    auto forged = std::make_unique<QMimeData>();
    // The outer property list is well formed, so the refusal has to come from looking at the
    // records: one has a number as its URL, the other is a number instead of a map.
    forged->setData(PLMPasteboardTypeBookmarkCopyPaste,
        platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("DocumentID"), QStringLiteral("X")},
            {QStringLiteral("Bookmarks"), QVariantList {QVariantMap {{QStringLiteral("URLString"), 42}}, 7}}}));
    QApplication::clipboard()->setMimeData(forged.release());
    // Taken after the earlier pastes, as is the new beep counter, so both checks below cover this
    // last paste only.
    const qsizetype count = second.bookmarks.size();
    BeepCounter beeps;
    other.controller.acceptPaste();
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(second.bookmarks.size(), count);
}

// One project and one table go through all the drops, so each block starts from the rows that the
// block before it left, unless it sets project.bookmarks itself.
TEST(BookmarksTransfer, DropsOfFilesRowsAndLinks)
{
    FakeBookmarksProject project;
    project.packagePath = QStringLiteral("/tmp/Books/Novel.plum");
    const PLMBinderDocumentPointer a = project.document.add(project.document.draft, QStringLiteral("A"));
    const PLMBinderDocumentPointer b = project.document.add(project.document.draft, QStringLiteral("B"));
    const PLMBinderDocumentPointer c = project.document.add(project.document.draft, QStringLiteral("C"));
    BookmarksList list(project);
    PLMBookmarksArrayController& controller = list.controller;

    // Files dropped with Alt (or the file manager's link drop) keep a path relative to the project's folder.
    QMimeData files;
    // One file lies below the project's folder and one above it, to cover both kinds of relative
    // path.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Books/Maps/north.pdf")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/south.png"))});
    // Validation is asked without modifiers: files are welcome either way, and the modifiers only
    // decide how their address is stored.
    EXPECT_NE(controller.tableView_validateDrop_proposedRow_proposedDropOperation(
                  list.table, dragOf(files), 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::None);
    EXPECT_TRUE(controller.tableView_acceptDrop_row_dropOperation(
        list.table, dragOf(files, nullptr, platform::ModifierFlag::Option), 0, platform::TableViewDropOperation::On));
    ASSERT_EQ(project.bookmarks.size(), 2);
    // The base is /tmp/Books, the folder around the package, and not the package itself.
    // /tmp/Books/Maps/north.pdf loses that part, while /tmp/south.png needs one step up and
    // becomes ../south.png.
    EXPECT_EQ(records::urlString(project.bookmarks.at(0).toMap()), QStringLiteral("project-relative://Maps/north.pdf"));
    EXPECT_EQ(records::urlString(project.bookmarks.at(1).toMap()), QStringLiteral("project-relative://../south.png"));
    EXPECT_EQ(records::title(project.bookmarks.at(1).toMap()), QStringLiteral("south.png"));
    project.bookmarks.clear();
    // The list was emptied directly and not through the controller. Setting the owner again makes
    // the controller start from the present list; without this its rows could still be those of
    // the previous drop.
    controller.setBinderDocument(nullptr);
    controller.tableView_acceptDrop_row_dropOperation(list.table,
        dragOf(files, nullptr, platform::ModifierFlag::Command | platform::ModifierFlag::Shift), 0,
        platform::TableViewDropOperation::On);
    // The prefix is enough here, since the full relative paths were compared above.
    EXPECT_TRUE(records::urlString(project.bookmarks.at(0).toMap()).startsWith(records::ProjectRelativePrefix));
    // Without it, file URLs.
    project.bookmarks.clear();
    controller.setBinderDocument(nullptr);
    controller.tableView_acceptDrop_row_dropOperation(
        list.table, dragOf(files), 0, platform::TableViewDropOperation::On);
    EXPECT_EQ(records::urlString(project.bookmarks.at(0).toMap()), QStringLiteral("file:///tmp/Books/Maps/north.pdf"));

    // Records dropped from this project's views: a duplicate above the drop row shifts it up.
    project.bookmarks = {records::internalRecord(a->uniqueID()), records::internalRecord(b->uniqueID()),
        records::internalRecord(c->uniqueID())};
    // Needed again after the direct assignment, so that the table has the rows A, B and C when the
    // drop arrives.
    controller.setBinderDocument(nullptr);
    QWidget ownView;
    // Without this entry containsSourceOfDrag() answers false for ownView, and the drop would not
    // count as coming from this project.
    project.ownSources.insert(&ownView);
    // The item's record travels completed with title and link, as a drag writes it, so the check
    // for a bare record further down shows that both were dropped on arrival.
    QVariantList dropped {
        records::completedRecord(records::internalRecord(a->uniqueID()), QStringLiteral("A"), project.packagePath),
        records::externalRecord(QStringLiteral("Site"), QStringLiteral("https://example.org/"))};
    QMimeData rows;
    rows.setData(PLMPasteboardTypeBookmarkExternal, records::recordsData(dropped));
    // The drop aims above row 2, which is C. A is already in the list at row 0; taking it out
    // moves the target from 2 to 1, and A and Site go in there: [A, B, C] becomes [B, A, Site, C].
    EXPECT_TRUE(controller.tableView_acceptDrop_row_dropOperation(
        list.table, dragOf(rows, &ownView), 2, platform::TableViewDropOperation::Above));
    QStringList order;
    // An internal record has no title of its own, so its name is looked up in the project by its
    // id.
    for (const QVariant& record : project.bookmarks)
        order.append(records::isInternal(record.toMap())
                ? project.binderDocumentForUniqueID(records::documentUUID(record.toMap()))->title()
                : records::title(record.toMap()));
    EXPECT_EQ(order, (QStringList {"B", "A", "Site", "C"}));
    // From this project the item's bookmark arrives without title and URL.
    EXPECT_EQ(project.bookmarks.at(1).toMap(), records::internalRecord(a->uniqueID()));
    // The selection follows the two rows that came in, at their final places and not at the drop
    // row.
    EXPECT_EQ(list.table.selectedRowIndexes(), platform::IndexSet({1, 2}));

    // Reordering inside the table moves rows through the same bookkeeping.
    PostRecorder changed(PLMBookmarksArrayControllerDidChangeBookmarksNotification, project.notificationObject());
    QMimeData own;
    // For a move inside the table the payload is a list of row numbers. Row 3 is C at this point.
    own.setData(PLMPasteboardTypeBookmarkInternal, platform::writeBinaryPropertyList(QVariantList {qlonglong(3)}));
    EXPECT_TRUE(controller.tableView_acceptDrop_row_dropOperation(
        list.table, dragOf(own, &list.table), 0, platform::TableViewDropOperation::Above));
    // C now comes first: [C, B, A, Site]. The drag out at the end of the test relies on this
    // order.
    EXPECT_EQ(records::documentUUID(project.bookmarks.first().toMap()), c->uniqueID());
    // The notification is waited for through the event loop, and the second pass gives events
    // posted during the first their turn. A second notification for the same move would therefore
    // show up in the count too.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // Comment links and links to items that are gone are refused; a link to an existing item bookmarks it.
    QMimeData comment;
    comment.setText(QStringLiteral("plumcmt://ABC"));
    // The link is offered as plain text, so it has to be recognised by its scheme. None tells the
    // table to refuse the drop before anything is inserted.
    EXPECT_EQ(controller.tableView_validateDrop_proposedRow_proposedDropOperation(
                  list.table, dragOf(comment), 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::None);
    QMimeData gone;
    // No item of this project has that id, so the lookup by uuid finds nothing.
    gone.setText(QStringLiteral("plumlnk://NOT-THERE"));
    EXPECT_EQ(controller.tableView_validateDrop_proposedRow_proposedDropOperation(
                  list.table, dragOf(gone), 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::None);
    // Dragged out: the records completed with their links, and the rows' numbers for reordering.
    QMimeData out;
    ASSERT_TRUE(controller.tableView_writeRowsWithIndexes_toPasteboard(list.table, {0}, out));
    // Empty if the data cannot be read as records; the ASSERT below stops the test before the
    // value is used.
    const std::optional<QVariantList> written = records::recordsFromData(out.data(PLMPasteboardTypeBookmarkExternal));
    ASSERT_TRUE(written);
    // The stored bookmark of C has no link. It is made for the drag from the package path and the
    // item's id.
    EXPECT_EQ(records::urlString(written->first().toMap()), records::itemLink(project.packagePath, c->uniqueID()));
    EXPECT_EQ(records::title(written->first().toMap()), QStringLiteral("C"));
}

// First come the placement rules with the question switched off, then the sheet answered with OK,
// then the sheet cancelled. Documents made in one part stay in the tree for the next.
TEST(BookmarksChooser, WhereNewBookmarkedDocumentsGo)
{
    FakeBookmarksProject project;
    const PLMBinderDocumentPointer notes
        = project.document.add(project.document.research, QStringLiteral("Notes"), PLMBinderDocument::FolderType);
    const PLMBinderDocumentPointer first = project.document.add(notes, QStringLiteral("First"));
    // With a second child, the place after First (1) differs from the end of the folder (2), so
    // the second case below can tell the two apart.
    project.document.add(notes, QStringLiteral("Second"));
    const PLMBinderDocumentPointer outside = project.document.add(project.document.draft, QStringLiteral("Outside"));
    const PLMBinderDocumentPointer binned
        = project.document.add(project.document.trash, QStringLiteral("Binned"), PLMBinderDocument::FolderType);
    project.document.add(binned, QStringLiteral("Old"));

    // The folders offered: none in the trash.
    QStringList offered;
    for (const PLMBinderDocumentPointer& folder : PLMNewBookmarkFolderChooser::candidateFolders(project))
        offered.append(folder->title());
    // Only folders appear, each parent before its subfolder. The sheet's pop-up is picked from by
    // position later on, so this order matters there too.
    EXPECT_EQ(offered, (QStringList {"Draft", "Research", "Notes"}));

    struct Case {
        const char* what;
        QString defaultFolder;
        // No value means that no bookmark is selected.
        std::optional<QVariantMap> selected;
        PLMBinderDocumentPointer parent;
        qsizetype index;
    };
    // The order of the cases matters, because each leaves its new document behind. Research holds
    // only Notes, so the first goes to 1. Notes holds First and Second, so the second goes to 1,
    // right after First. Notes then has three children, so the third goes to 3. Research has two
    // by now, so the last goes to 2.
    const QList<Case> cases {
        {"no default: the end of the research folder", QString(), std::nullopt, project.document.research, 1},
        {"after the selected bookmark's item inside the folder", notes->uniqueID(),
            records::internalRecord(first->uniqueID()), notes, 1},
        {"an item outside the folder: the folder's end", notes->uniqueID(),
            records::internalRecord(outside->uniqueID()), notes, 3},
        {"a folder in the trash counts as none", binned->uniqueID(), std::nullopt, project.document.research, 2},
    };
    for (const Case& test : cases) {
        project.defaultFolderUUID = test.defaultFolder;
        // With the question suppressed the completion runs before the call returns, so created can
        // be checked straight away and no window is needed.
        project.suppressCheck = true;
        PLMNewBookmarkFolderChooser chooser;
        PLMBinderDocumentPointer created;
        chooser.createBookmarkedBinderDocumentForWindow_mainDocument_selectedBookmark_completion(
            nullptr, project, test.selected, [&](const PLMBinderDocumentPointer& item) { created = item; });
        // Stops the test before the null item would be used in the checks below.
        ASSERT_TRUE(created) << test.what;
        EXPECT_EQ(created->binderParent(), test.parent) << test.what;
        EXPECT_EQ(test.parent->binderChildren().indexOf(created), test.index) << test.what;
    }

    // Asked in a sheet: the default folder is preselected, OK remembers the choice and the no-ask flag.
    QWidget window;
    window.resize(400, 300);
    project.suppressCheck = false;
    // Without a stored folder the project answers with research, which is what the pop-up has to
    // show first.
    project.defaultFolderUUID.clear();
    PLMNewBookmarkFolderChooser chooser;
    PLMBinderDocumentPointer created;
    bool answered = false;
    chooser.createBookmarkedBinderDocumentForWindow_mainDocument_selectedBookmark_completion(
        &window, project, std::nullopt, [&](const PLMBinderDocumentPointer& item) {
            created = item;
            answered = true;
        });
    // The call returns with the sheet still open; from here the test plays the user through the
    // sheet's controls.
    ASSERT_TRUE(chooser.sheet());
    EXPECT_EQ(chooser.bookmarksFolderPopUp()->count(), 3);
    EXPECT_EQ(chooser.bookmarksFolderPopUp()->currentData().toString(), project.document.research->uniqueID());
    // Position 2 is Notes, after Draft and Research.
    chooser.bookmarksFolderPopUp()->setCurrentIndex(2);
    chooser.bookmarksFolderCheckButton()->setChecked(true);
    chooser.createDocument();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->binderParent(), notes);
    // The folder and the flag are written back to the project on OK, so the next new document
    // would go to Notes without a question.
    EXPECT_EQ(project.defaultFolderUUID, notes->uniqueID());
    EXPECT_TRUE(project.suppressCheck);

    // Cancelling makes nothing.
    project.suppressCheck = false;
    // The OK above set the no-ask flag. It had to be cleared again, or no sheet would be open to
    // cancel.
    PLMNewBookmarkFolderChooser cancelled;
    answered = false;
    cancelled.createBookmarkedBinderDocumentForWindow_mainDocument_selectedBookmark_completion(
        &window, project, std::nullopt, [&](const PLMBinderDocumentPointer& item) {
            created = item;
            answered = true;
        });
    // Counted in Notes, since that is the remembered folder and the place where a document would
    // turn up.
    const qsizetype children = notes->binderChildren().size();
    cancelled.cancel();
    EXPECT_TRUE(answered);
    // created still held the document from the OK run, so a null here shows that cancelling does
    // call the completion, with no item.
    EXPECT_FALSE(created);
    EXPECT_EQ(notes->binderChildren().size(), children);
}
