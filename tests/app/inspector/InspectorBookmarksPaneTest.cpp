// The inspector's bookmarks pane: which list the pop-up shows and its key equivalents, the stored selection
// per list, and the highlights of a previewed similar text (in the preview and, on a double-click, in the
// editor that shows the inspected text).
#include "SimilarTextsTestSupport.h"

#include "app/inspector/PLMInspectorBookmarksPane.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "framework/controls/JXActionPopUpButton.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/TextView.h"
#include "support/app/InspectorWindowStandIn.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using JXStringSimilarity::SimilarityResult;

// Stands in for the inspector's window. The list flags, the UI state and what the editor shows are
// plain public fields, so a test sets them before the pane reads them and looks at them after the
// pane has written. The project is held by reference and must outlive this object.
class BookmarksPaneWindow : public InspectorWindowStandIn {
public:
    explicit BookmarksPaneWindow(TextsProject& project)
        : project(project)
    {
    }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return project.binderDocumentForUniqueID(uuid);
    }
    platform::TextView* followedEditorInspectedTextView() const override { return editorText; }
    // A range is given only for the item whose identifier equals editorShowsUUID. For null or
    // another item the answer is nullopt, which is how a test says that the editor shows something
    // else.
    std::optional<platform::Range> followedEditorRangeOfTextOfBinderDocument(
        const PLMBinderDocumentPointer& item) const override
    {
        if (item && item->uniqueID() == editorShowsUUID)
            return editorRange;
        return std::nullopt;
    }
    // The mode is a constant and writes to it are dropped, so no test here can depend on the mode
    // being remembered.
    qint64 storedInspectorViewMode() const override { return 1; }
    void setStoredInspectorViewMode(qint64) override { }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer&) override
    {
        return nullptr;
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer&) override
    {
        return nullptr;
    }
    QList<std::pair<qint64, QString>> labelEntries() const override { return {}; }
    QList<std::pair<qint64, QString>> statusEntries() const override { return {}; }
    bool projectHasProjectBookmarks() const override { return !project.bookmarks.isEmpty(); }
    const void* notificationObject() const override { return project.notificationObject(); }
    PLMProjectBookmarksPort* projectBookmarksServices() override { return &project; }
    bool storedInspectorShowsProjectBookmarks() const override { return showsProject; }
    void setStoredInspectorShowsProjectBookmarks(bool shows) override { showsProject = shows; }
    bool storedInspectorShowsSimilarTexts() const override { return showsSimilar; }
    void setStoredInspectorShowsSimilarTexts(bool shows) override { showsSimilar = shows; }
    // A key that was never written gives an invalid QVariant, and selections() turns that into an
    // empty map, so the tests need not prepare the state first.
    QVariant UIStateForKey(const QString& key) const override { return state.value(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override { state.insert(key, value); }

    // Reads the stored map afresh on each call, so a test sees what the pane has just written. The
    // keys are item identifiers, or "Project" for the project's own list.
    QVariantMap selections() const { return state.value(PLMInspectorBookmarksPane::SelectionInfoKey).toMap(); }

    TextsProject& project;
    // The two flags are independent of each other, and both may be true at once, as the end of the
    // first test shows.
    bool showsProject = false;
    bool showsSimilar = false;
    QVariantMap state;
    platform::TextView* editorText = nullptr;
    QString editorShowsUUID;
    platform::Range editorRange;
};

// Builds a bookmark in its stored form, a map that here holds nothing but the identifier of the
// document it points to.
QVariantMap paneBookmark(const PLMBinderDocumentPointer& item)
{
    return {{PLMBookmarkDocumentUUIDKey, item->uniqueID()}};
}

struct BookmarksPaneFixture {
    BookmarksPaneFixture()
        : window(project)
        , pane(&window)
    {
        // The view is made here, before a test sets an item, so the pop-up and the tables can be
        // used straight away.
        pane.makeView()->resize(300, 500);
    }
    ~BookmarksPaneFixture()
    {
        // Work still running on the shared thread pool gets up to 10 seconds to finish before the
        // scorer is cleared. This runs in the destructor body, so the pane, the window and the
        // project still exist meanwhile. The scorer is static and would otherwise stay in force
        // for the next test.
        QThreadPool::globalInstance()->waitForDone(10000);
        PLMSimilarTextsArrayController::setScorer({});
    }
    // Lists the tags in the order of the pop-up. Entries without data, such as separators, are
    // skipped, so an index in this list need not be an index in the pop-up.
    QStringList popupTags() const
    {
        QStringList tags;
        for (int index = 0; index < pane.bookmarksPopup()->count(); ++index)
            if (pane.bookmarksPopup()->itemData(index).isValid())
                tags.append(pane.bookmarksPopup()->itemData(index).toString());
        return tags;
    }
    // The order of these three members matters: the window refers to the project and the pane
    // points to the window. They are built in this order and destroyed in reverse, so neither
    // reference dangles.
    TextsProject project;
    BookmarksPaneWindow window;
    PLMInspectorBookmarksPane pane;
};

} // namespace

TEST(InspectorBookmarksPaneTest, ThePopUpOffersMatchingTextForTextsWithItsKeysAndChoosingTheShownListOnlyRecordsIt)
{
    BookmarksPaneFixture f;
    const PLMBinderDocumentPointer scene = f.project.text(f.project.document.draft, QStringLiteral("Scene"), "a b");
    const PLMBinderDocumentPointer photo
        = f.project.document.add(f.project.document.research, QStringLiteral("Photo"), PLMBinderDocument::ImageType);
    const PLMBinderDocumentPointer target = f.project.text(f.project.document.draft, QStringLiteral("Target"), "c");
    // Gives the scene's own list one row, which the second half of the test selects.
    scene->mutableBookmarks().append(paneBookmark(target));

    // Each row holds the item, the two stored flags, then the tags, the chosen tag and the key for
    // tags 0, 1 and 2, where an empty string means no key. The list on show has no key of its own.
    // The photo is offered no tag 2, so with showsSimilar set it falls back to tag 0 and keeps
    // Ctrl+6 for tag 1.
    const struct {
        PLMBinderDocumentPointer item;
        bool showsProject;
        bool showsSimilar;
        QStringList tags;
        int chosen;
        const char* key0;
        const char* key1;
        const char* key2;
    } cases[] = {
        {scene, false, false, {"0", "1", "2"}, 0, "", "Ctrl+6", "Ctrl+Meta+6"},
        {scene, true, false, {"0", "1", "2"}, 1, "Ctrl+6", "", "Ctrl+Meta+6"},
        {scene, false, true, {"0", "1", "2"}, 2, "Ctrl+Meta+6", "Ctrl+6", ""},
        {photo, false, false, {"0", "1"}, 0, "", "Ctrl+6", ""},
        {photo, false, true, {"0", "1"}, 0, "", "Ctrl+6", ""},
        {photo, true, false, {"0", "1"}, 1, "Ctrl+6", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString(c.item->title() + QString::number(c.showsProject) + QString::number(c.showsSimilar)).toStdString());
        f.window.showsProject = c.showsProject;
        f.window.showsSimilar = c.showsSimilar;
        // Passing through null makes each case start from no item. Successive rows reuse the same
        // scene or photo and differ only in the window's flags, which have to be in place before
        // the item is set.
        f.pane.setBinderDocument(nullptr);
        f.pane.setBinderDocument(c.item);
        EXPECT_EQ(f.popupTags(), c.tags);
        EXPECT_EQ(f.pane.chosenTag(), c.chosen);
        EXPECT_EQ(f.pane.keyEquivalentForTag(0), QString::fromLatin1(c.key0));
        EXPECT_EQ(f.pane.keyEquivalentForTag(1), QString::fromLatin1(c.key1));
        // Tag 2 is asked for even with the photo, whose pop-up has no such entry; the answer then
        // has to be empty.
        EXPECT_EQ(f.pane.keyEquivalentForTag(2), QString::fromLatin1(c.key2));
        // The shortcuts are drawn beside the entries of the open list; the closed pop-up shows the title alone.
        for (int index = 0; index < f.pane.bookmarksPopup()->count(); ++index)
            EXPECT_FALSE(f.pane.bookmarksPopup()->itemText(index).contains(u'\t'));
        EXPECT_FALSE(f.pane.bookmarksPopup()->currentText().contains(QStringLiteral("Ctrl")));
        // Only rows where tag 1 has a key are measured. When the project's list is the one on
        // show, there is no shortcut to make room for.
        if (c.key1[0] != '\0') {
            QComboBox& popup = *f.pane.bookmarksPopup();
            QStyleOptionViewItem option;
            option.initFrom(popup.view());
            // The entry is looked up by its tag and not by a fixed row, since entries without data
            // may shift the rows.
            const QModelIndex entry = popup.model()->index(popup.findData(1), 0);
            const QSize withKey = popup.itemDelegate()->sizeHint(option, entry);
            // The delegate has to ask for more than the title and the key text together, or the
            // two would touch in the open list. The key is measured in its native form because
            // that text differs between platforms.
            EXPECT_GT(withKey.width(),
                popup.fontMetrics().horizontalAdvance(popup.itemText(popup.findData(1)))
                    + popup.fontMetrics().horizontalAdvance(
                        QKeySequence(QString::fromLatin1(c.key1)).toString(QKeySequence::NativeText)));
        }
        // The pane's view is not shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the table would appear if the view were shown.
        EXPECT_EQ(f.pane.similarTextsTableView()->isVisibleTo(f.pane.view()), c.chosen == 2);
        // The reload button, or the spinner in its place while the matches are searched for.
        EXPECT_EQ(f.pane.reloadButton()->isVisibleTo(f.pane.view()) || f.pane.isSpinnerShown(), c.chosen == 2);
    }

    // Choosing the list already shown records the choice and leaves the list and its selection alone.
    f.window.showsProject = false;
    f.window.showsSimilar = false;
    f.pane.setBinderDocument(nullptr);
    f.pane.setBinderDocument(scene);
    f.pane.bookmarksTableView()->selectRowIndexes({0});
    // The flag is changed behind the pane's back, so the stored choice and the list on show now
    // disagree. Choosing the item's bookmarks must still write false, although that list is
    // already up.
    f.window.showsSimilar = true;
    f.pane.changeBookmarksViewed(PLMInspectorBookmarksPane::ItemBookmarks);
    EXPECT_FALSE(f.window.showsSimilar);
    EXPECT_EQ(f.pane.bookmarksController().binderDocument(), scene);
    EXPECT_EQ(f.pane.bookmarksTableView()->selectedRow(), 0);
    f.pane.changeBookmarksViewed(PLMInspectorBookmarksPane::ProjectBookmarks);
    EXPECT_TRUE(f.window.showsProject);
    EXPECT_TRUE(f.pane.bookmarksController().isDisplayingProjectBookmarks());
    f.pane.changeBookmarksViewed(PLMInspectorBookmarksPane::MatchingText);
    EXPECT_TRUE(f.window.showsSimilar);
    // Choosing the matching text sets its own flag and leaves the project's flag as the step
    // before set it.
    EXPECT_TRUE(f.window.showsProject);
}

TEST(InspectorBookmarksPaneTest, TheHeaderGearIsAnActionPopUpWithTheBookmarksMenu)
{
    BookmarksPaneFixture f;
    QWidget* view = f.pane.makeView();
    // The button is found by its object name, so renaming it in the pane breaks this lookup.
    auto* gear = view->findChild<JXActionPopUpButton*>(QStringLiteral("bookmarksActionButton"));
    ASSERT_NE(gear, nullptr);
    EXPECT_FALSE(gear->image().isNull());
    EXPECT_NE(gear->actionMenu(), nullptr);
    // With InstantPopup the menu opens on the press itself, without the delay of a held button.
    EXPECT_EQ(gear->popupMode(), QToolButton::InstantPopup);
}

TEST(InspectorBookmarksPaneTest, StoredSelectionsAreRestoredPerListAndForgetDeletedItems)
{
    BookmarksPaneFixture f;
    const PLMBinderDocumentPointer owner = f.project.text(f.project.document.draft, QStringLiteral("Owner"), "o");
    const PLMBinderDocumentPointer other = f.project.text(f.project.document.draft, QStringLiteral("Other"), "p");
    const PLMBinderDocumentPointer a = f.project.text(f.project.document.research, QStringLiteral("A"), "a");
    const PLMBinderDocumentPointer folder
        = f.project.document.add(f.project.document.research, QStringLiteral("Folder"), PLMBinderDocument::FolderType);
    const PLMBinderDocumentPointer inside = f.project.text(folder, QStringLiteral("Inside"), "i");
    // Both items list the same two bookmarks in the same order. Row 1 is therefore the folder for
    // either, and a selection carried over from one to the other can be compared.
    owner->mutableBookmarks() = {paneBookmark(a), paneBookmark(folder)};
    other->mutableBookmarks() = {paneBookmark(a), paneBookmark(folder)};

    // Nothing stored: a change of item keeps the list's selection and the preview.
    f.pane.setBinderDocument(owner);
    f.pane.bookmarksTableView()->selectRowIndexes({1});
    f.pane.loadSelectedBookmark();
    ASSERT_EQ(f.pane.previewedBinderDocument(), folder);
    // Clears whatever the steps so far have stored, so that the kept selection cannot come from a
    // stored entry.
    f.window.state.clear();
    f.pane.setBinderDocument(other);
    EXPECT_EQ(f.pane.bookmarksTableView()->selectedRow(), 1);
    EXPECT_EQ(f.pane.previewedBinderDocument(), folder);

    // With two bookmarks in the list, Row 7 and Row -1 both lead to the first row. A DocID goes
    // before the row: Row 9 with the identifier of A previews A and selects no row, where Row 9
    // alone would be past the end. For a document inside a bookmarked folder, the folder's row is
    // selected and the document is previewed.
    const struct {
        const char* name;
        QVariantMap entry;
        int row;
        PLMBinderDocumentPointer previewed;
    } cases[] = {
        {"row", {{"Row", 0}}, 0, a},
        {"row past the end", {{"Row", 7}}, 0, a},
        {"no row", {{"Row", -1}}, 0, a},
        {"document in a folder bookmark", {{"Row", 1}, {"DocID", inside->uniqueID()}}, 1, inside},
        {"document itself", {{"Row", 9}, {"DocID", a->uniqueID()}}, -1, a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry must be stored before the item is set. The project's entry with Row 0 is there
        // as a decoy: in the folder case the expected row is 1, so reading the wrong entry would
        // show.
        f.window.state.insert(PLMInspectorBookmarksPane::SelectionInfoKey,
            QVariantMap {{owner->uniqueID(), c.entry}, {QStringLiteral("Project"), QVariantMap {{"Row", 0}}}});
        f.pane.setBinderDocument(nullptr);
        f.pane.setBinderDocument(owner);
        // selectedRow() is not relied on for an empty selection; the test maps that case to -1
        // itself, which is what the table uses for no row.
        EXPECT_EQ(f.pane.bookmarksTableView()->selectedRowIndexes().isEmpty()
                ? -1
                : f.pane.bookmarksTableView()->selectedRow(),
            c.row);
        EXPECT_EQ(f.pane.previewedBinderDocument(), c.previewed);
    }

    // The selection action stores the row and the previewed item under the listed item.
    f.pane.bookmarksTableView()->selectRowIndexes({0});
    f.pane.changeBookmarkSelection();
    EXPECT_EQ(
        f.window.selections().value(owner->uniqueID()).toMap(), (QVariantMap {{"Row", 0}, {"DocID", a->uniqueID()}}));

    // Deleting the previewed item drops every entry that names it, and the entries of the deleted items.
    f.window.state.insert(PLMInspectorBookmarksPane::SelectionInfoKey,
        QVariantMap {{owner->uniqueID(), QVariantMap {{"Row", 0}, {"DocID", a->uniqueID()}}},
            {other->uniqueID(), QVariantMap {{"Row", 0}, {"DocID", a->uniqueID()}}},
            {a->uniqueID(), QVariantMap {{"Row", 0}}}, {QStringLiteral("Project"), QVariantMap {{"Row", 0}}}});
    // Posted with the same object that the window gives out as its notificationObject(). The
    // checks follow without any event processing, so the pane has to do its cleaning while the
    // notification is being posted.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentWillBeDeletedNotification,
        f.project.notificationObject(),
        {{PLMBinderDocumentsToBeDeletedKey, QVariant::fromValue(PLMBinderDocumentList {a})}});
    // Of the four entries, those of Owner and Other go because their DocID names A, and A's own
    // goes because of its key. The project's entry names no document and stays.
    EXPECT_EQ(f.window.selections().keys(), QStringList {QStringLiteral("Project")});
    EXPECT_EQ(f.pane.previewedBinderDocument(), nullptr);

    // Entries of items no longer in the project go; the project's stays.
    f.window.state.insert(PLMInspectorBookmarksPane::SelectionInfoKey,
        QVariantMap {{QStringLiteral("GONE"), QVariantMap {}}, {owner->uniqueID(), QVariantMap {}},
            {QStringLiteral("Project"), QVariantMap {}}});
    f.pane.cleanSelectedBookmarkSettings();
    // The maps are empty, so the key alone decides what stays. keys() returns the keys in sorted
    // order, and the expected list relies on the owner's identifier sorting before "Project".
    EXPECT_EQ(f.window.selections().keys(), (QStringList {owner->uniqueID(), QStringLiteral("Project")}));
}

TEST(InspectorBookmarksPaneTest, SharedWordsAreHighlightedAtOnceAndRunsLaterAndADoubleClickSelectsThemInTheEditor)
{
    BookmarksPaneFixture f;
    // This sentence is what the two texts have in common, and the lines around it differ. A
    // highlight whose text does not occur in it therefore fails the test.
    const QString shared = QStringLiteral("the old harbour wall crumbled into the grey sea.");
    const QString mine = QStringLiteral("Intro line here.\n\n") + shared + QStringLiteral("\n\nMy own ending.");
    const QString theirs = QStringLiteral("Something else entirely.\n\n") + shared + QStringLiteral("\n\nTheir end.");
    const PLMBinderDocumentPointer inspected = f.project.text(f.project.document.draft, QStringLiteral("Mine"), mine);
    const PLMBinderDocumentPointer similar = f.project.text(f.project.document.draft, QStringLiteral("Theirs"), theirs);
    const PLMBinderDocumentPointer unrelated = f.project.text(f.project.document.draft, QStringLiteral("U"), "x");
    // Replaces the real scoring with one fixed match, so the table has exactly one row whatever
    // the texts contain. The highlights are not part of this result, as its two lists are empty.
    PLMSimilarTextsArrayController::setScorer([&](const QString&, const QMap<QString, QString>&, const auto&) {
        return QList<SimilarityResult> {{similar->uniqueID(), 0.5, {}, {}}};
    });
    f.window.showsSimilar = true;
    // Shown, so that a new item's matches load by themselves 0.2 s later.
    f.pane.view()->show();
    f.pane.setBinderDocument(inspected);
    ASSERT_EQ(f.pane.chosenTag(), PLMInspectorBookmarksPane::MatchingText);
    // qWaitFor keeps processing events while it polls, which lets the delayed loading start and
    // its result arrive.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.pane.similarTextsController().didLoadForCurrentBinderDocument(); }, 10000));
    f.pane.similarTextsTableView()->selectRowIndexes({0});
    f.pane.changeSimilarTextSelection();
    EXPECT_EQ(f.pane.previewedBinderDocument(), similar);
    // No events have been processed since the selection action, so the strong highlights must be
    // in place when that call returns. The weak ones depend on work that is still under way.
    ASSERT_FALSE(f.pane.strongHighlights().isEmpty());
    EXPECT_TRUE(f.pane.weakHighlights().isEmpty());
    // This name is set for as long as a result is awaited and empty otherwise. The waits below use
    // it as their signal that the work is over.
    EXPECT_FALSE(f.pane.pendingHighlightNotificationName().isEmpty());
    EXPECT_TRUE(f.pane.isSpinnerShown());
    // The ranges count characters in the previewed text, so they are cut out of "theirs" and not
    // out of the inspected text. Case is ignored in the comparison.
    for (const platform::Range& range : f.pane.strongHighlights())
        EXPECT_TRUE(shared.contains(theirs.mid(range.location, range.length), Qt::CaseInsensitive))
            << theirs.mid(range.location, range.length).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.pane.pendingHighlightNotificationName().isEmpty(); }, 10000));
    EXPECT_FALSE(f.pane.weakHighlights().isEmpty());
    EXPECT_FALSE(f.pane.isSpinnerShown());

    // The previewed text changed while its runs were worked out: the result fails its checks, highlights
    // nothing, and the spinner goes all the same.
    f.pane.loadSimilarTextHighlights(false);
    ASSERT_TRUE(f.pane.isSpinnerShown());
    // The text grows only at its end, so ranges worked out for the old text would still fit into
    // the new one. A check of the bounds alone would let them through; the change itself has to be
    // noticed.
    f.project.texts[similar->uniqueID()] = theirs + QStringLiteral(" Added.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.pane.pendingHighlightNotificationName().isEmpty(); }, 10000));
    EXPECT_TRUE(f.pane.weakHighlights().isEmpty());
    EXPECT_FALSE(f.pane.isSpinnerShown());
    f.project.texts[similar->uniqueID()] = theirs;

    // A switch while the runs are worked out: the late result changes nothing.
    f.pane.loadSimilarTextHighlights(false);
    const QString pending = f.pane.pendingHighlightNotificationName();
    // Makes sure that a result really is outstanding. Without one, the switch below would prove
    // nothing about late results.
    ASSERT_FALSE(pending.isEmpty());
    f.pane.setBinderDocument(unrelated);
    EXPECT_TRUE(f.pane.pendingHighlightNotificationName().isEmpty());
    EXPECT_FALSE(f.pane.isSpinnerShown());
    // Taken after the switch, since the switch may change the highlights itself. The comparison
    // below is then only about what the late result does.
    const QList<platform::Range> before = f.pane.weakHighlights();
    // Both waits are needed: the first lets the worker finish, and the second runs the event loop
    // so that a queued result can be delivered. With the first alone, the comparison could come
    // before the delivery.
    QThreadPool::globalInstance()->waitForDone(10000);
    QTest::qWait(20);
    EXPECT_EQ(f.pane.weakHighlights(), before);

    // A double-click: the editor showing the inspected text as the second part of a joined text.
    f.pane.setBinderDocument(inspected);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.pane.similarTextsController().didLoadForCurrentBinderDocument(); }, 10000));
    f.pane.similarTextsTableView()->selectRowIndexes({0});
    platform::TextView editor;
    const QString before2 = QStringLiteral("Chapter one text.\n");
    editor.setString(before2 + mine + QStringLiteral("\nNext chapter."));
    editor.show();
    f.window.editorText = &editor;
    f.window.editorShowsUUID = inspected->uniqueID();
    // The range is in the editor's own positions. The text before it is 18 characters long and the
    // inspected text 82, so the range runs from 18 to 100.
    f.window.editorRange = platform::Range(before2.length(), mine.length());
    // The caret starts at 0, outside the inspected part, so a selection inside that part can only
    // come from the call below.
    editor.setSelectedRanges({platform::Range(0, 0)}, platform::SelectionAffinity::Downstream, false);
    f.pane.selectAllSimilarTextMatches();
    const QList<platform::Range> selected = editor.selectedRanges();
    ASSERT_FALSE(selected.isEmpty());
    // The matches must be moved by the 18 characters in front. The shared sentence starts at 18 in
    // the inspected text and so at 36 in the editor. Left at 18 it would still pass the lower
    // bound, and only the comparison of the text would catch it.
    for (const platform::Range& range : selected) {
        EXPECT_GE(range.location, before2.length());
        EXPECT_LE(range.max(), before2.length() + mine.length());
        EXPECT_TRUE(shared.contains(editor.string().mid(range.location, range.length), Qt::CaseInsensitive))
            << editor.string().mid(range.location, range.length).toStdString();
    }
    // Nothing processes events between the call and this check, so the runs have to be complete
    // when selectAllSimilarTextMatches() returns, unlike after a plain selection.
    EXPECT_FALSE(f.pane.weakHighlights().isEmpty());

    // An editor showing another item gets no selection.
    editor.setSelectedRanges({platform::Range(0, 0)}, platform::SelectionAffinity::Downstream, false);
    // The editor itself stays set; only its range is now refused for the inspected item. The caret
    // must then stay where it was put.
    f.window.editorShowsUUID = unrelated->uniqueID();
    f.pane.selectAllSimilarTextMatches();
    EXPECT_EQ(editor.selectedRanges(), (QList<platform::Range> {platform::Range(0, 0)}));
}
