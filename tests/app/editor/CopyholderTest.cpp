// The copyholder docked beside an editor's content: where it goes, what it remembers across a reopening, its
// recent items, header bar, drops and its next and previous commands.

#include "EditorPaneTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMAssistantHeaderView.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMCopyholderPlacement.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/PropertyList.h"

#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSplitter>
#include <QTest>

namespace {

namespace placement = PLMCopyholderPlacement;

// Stands in for the project window: a test sets the split type and closing state that the pane
// asks for, and reads back what the pane asked of the window.
class SplitWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    quint64 documentSplitType() const override { return splitType; }
    // Keeps the arguments in call order, so a test can compare the whole sequence and notice a
    // call too many as well as a missing one.
    void recalculateMinimumWindowSizeForVerticalSplit(bool verticalSplit) override
    {
        minimumSizeCalls.append(verticalSplit);
    }
    bool mainWindowIsClosing() const override { return closing; }
    // Keeps the last item handed over and drops the modifier flags.
    void showQuickReferenceForBinderDocument_modifierFlags(const PLMBinderDocumentPointer& item, quint64) override
    {
        panelItem = item;
    }
    // 0 means one editor, 1 editors stacked and 2 editors side by side. The pane is not told when
    // this field changes, so a test must call mainSplitControllerDidChangeSplitType itself if the
    // copyholder is already docked.
    quint64 splitType = 0;
    bool closing = false;
    QList<bool> minimumSizeCalls;
    PLMBinderDocumentPointer panelItem;
};

} // namespace

// Position codes run 0 top, 1 bottom, 2 left and 3 right. Codes 2 and 3 belong to a side-by-side
// split, 0 and 1 to a stacked one, and one of each kind is saved.
TEST(CopyholderPlacement, PositionsFollowTheWindowSplit)
{
    struct Case {
        quint64 splitType;
        bool prefersStacked;
        qint64 savedSideBySide, savedStacked;
        bool sideBySide;
        qint64 position;
        QList<qint64> offered;
    };
    // The window split comes before the preference. In the row with split 1 the user prefers
    // stacked, yet the copyholder goes side by side and the saved 2 applies. With no split, the
    // preference picks which of the two saved codes is read.
    const Case cases[] = {
        {0, false, 3, 1, true, 3, {2, 3, 0, 1}}, // the defaults: right
        {0, false, 0, 1, true, 3, {2, 3, 0, 1}}, // a stacked code saved as side-by-side reads as right
        {0, false, 2, 1, true, 2, {2, 3, 0, 1}},
        {0, true, 3, 0, false, 0, {2, 3, 0, 1}},
        {1, true, 2, 0, true, 2, {2, 3}}, // editors stacked: always side by side
        {2, false, 3, 2, false, 1, {0, 1}}, // editors side by side: stacked, 2 and 3 read as bottom
        {2, false, 3, 3, false, 1, {0, 1}},
        {2, false, 3, 0, false, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "split " << c.splitType << " saved " << c.savedSideBySide << "/" << c.savedStacked);
        // The answer feeds the next two calls, as the position and the offered list both depend on
        // the chosen direction.
        const bool sideBySide = placement::usesSideBySideSplit(c.splitType, c.prefersStacked);
        EXPECT_EQ(sideBySide, c.sideBySide);
        EXPECT_EQ(placement::resolvedPosition(sideBySide, c.savedSideBySide, c.savedStacked), c.position);
        EXPECT_EQ(placement::offeredPositions(c.splitType, sideBySide), c.offered);
    }
    EXPECT_EQ(placement::minimumPaneThickness(true), 315);
    EXPECT_EQ(placement::minimumPaneThickness(false), 96);
}

// Showing 0 to 21 makes 22 entries, one above the limit, so the oldest, 0, drops out and 1 is
// last. Showing 5 again moves it to the front without growing the list.
TEST(CopyholderPlacement, RecentsKeepTheNewest21Once)
{
    QStringList recents;
    for (int i = 0; i < 22; ++i)
        recents = placement::recentsAfterShowing(recents, QString::number(i));
    ASSERT_EQ(recents.size(), 21);
    EXPECT_EQ(recents.first(), QStringLiteral("21"));
    EXPECT_EQ(recents.last(), QStringLiteral("1"));
    recents = placement::recentsAfterShowing(recents, QStringLiteral("5"));
    EXPECT_EQ(recents.count(QStringLiteral("5")), 1);
    EXPECT_EQ(recents.first(), QStringLiteral("5"));
    EXPECT_EQ(recents.size(), 21);
    // An empty identifier is no item and changes nothing.
    EXPECT_EQ(placement::recentsAfterShowing(recents, QString()), recents);
}

// A count of one takes the singular, independently for words and characters. A count not given
// leaves out its part together with the four spaces between them.
TEST(CopyholderPlacement, CountsToolTip)
{
    EXPECT_EQ(placement::countsToolTip(1, 7), QStringLiteral("1 word    7 chars"));
    EXPECT_EQ(placement::countsToolTip(2, 1), QStringLiteral("2 words    1 char"));
    EXPECT_EQ(placement::countsToolTip(1, std::nullopt), QStringLiteral("1 word"));
    EXPECT_EQ(placement::countsToolTip(std::nullopt, 3), QStringLiteral("3 chars"));
    EXPECT_TRUE(placement::countsToolTip(std::nullopt, std::nullopt).isEmpty());
}

// Gives the tests a pane whose UI state is stored under the main editor's name, and counts beeps
// instead of sounding them.
class Copyholder : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture is gone.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        platform::setBeepHandler(m_previousBeep);
        EditorPaneTest::TearDown();
    }
    // Needs a copyholder that was opened before. ASSERT_TRUE cannot be used in a function that
    // returns a value, so a missing one is reported with EXPECT_TRUE.
    PLMCopyholderDock& dock(PLMDocumentViewController& owner) const
    {
        PLMCopyholderDock* found = owner.copyholderDock();
        EXPECT_TRUE(found);
        return *found;
    }
    // Writes the menu as plain strings: a hyphen for a separator and a star after a checked entry.
    // The indentation seen in the expected lists is part of the entries' own text, and a submenu
    // appears by its title alone.
    QStringList menuTitles(PLMCopyholderDock& copyholder) const
    {
        QStringList titles;
        const std::unique_ptr<QMenu> menu
            = copyholder.assistantHeaderView_menuForEvent(*copyholder.headerView(), QPoint());
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                titles << QStringLiteral("-");
            else
                titles << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        }
        return titles;
    }
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

TEST_F(Copyholder, DocksBesidePaneContentAndMovesToTheTop)
{
    // Looked up before docking because docking moves this widget into the splitter; closing must
    // hand it back to the pane's view, still visible.
    QWidget* content = pane->view()->findChild<QWidget*>(QStringLiteral("holderView"));
    pane->view()->show();
    pane->openDockedQuickReferenceBinderDocument(item("Scene 1"));
    ASSERT_TRUE(pane->hasDockedQuickReference());
    PLMCopyholderDock& copyholder = dock(*pane);
    QSplitter* split = copyholder.splitView();
    EXPECT_EQ(content->parentWidget(), split);
    EXPECT_EQ(pane->currentQuickRefPosition(), 3);
    EXPECT_EQ(split->orientation(), Qt::Horizontal);
    const QList<int> sizes = split->sizes();
    // An even split of an odd width leaves the two halves one pixel apart.
    EXPECT_LE(std::abs(sizes.value(0) - sizes.value(1)), 1);
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 1"));
    EXPECT_EQ(copyholder.titleField()->stringValue(), QStringLiteral("Scene 1"));
    // The item is noted in the editor's state as soon as it is docked, not first when the
    // copyholder closes or the project is saved.
    EXPECT_EQ(pane->editorStates()->copyholderBinderDocumentIdentifier, item("Scene 1")->uniqueID());

    EXPECT_EQ(menuTitles(copyholder),
        (QStringList {
            "Show Copyholder On", "    Left", "    Right *", "    Top", "    Bottom", "-", "Reveal in Binder"}));
    pane->changeAssistantPosition(0);
    EXPECT_EQ(pane->currentQuickRefPosition(), 0);
    EXPECT_EQ(split->orientation(), Qt::Vertical);
    // Top means that the copyholder comes first in a vertical splitter, so the code 0 changes both
    // the orientation and the order of the panes.
    EXPECT_EQ(split->indexOf(copyholder.view()), 0);
    // The preference for stacking and the position within the stack are stored separately, so the
    // last side-by-side position is not overwritten.
    EXPECT_TRUE(pane->editorStates()->copyholderPrefersHorizontalSplit);
    EXPECT_EQ(pane->editorStates()->copyholderHorizontalPosition, 0);

    pane->closeDockedQuickReferencePane();
    EXPECT_FALSE(pane->hasDockedQuickReference());
    // -1 stands for no copyholder, since 0 is already the top position.
    EXPECT_EQ(pane->currentQuickRefPosition(), -1);
    EXPECT_EQ(content->parentWidget(), pane->view());
    EXPECT_TRUE(content->isVisible());
    // Closing clears the stored item, so that a later reopening does not bring the copyholder
    // back.
    EXPECT_FALSE(pane->editorStates()->copyholderBinderDocumentIdentifier);
}

TEST_F(Copyholder, WithEditorsSideBySideOnlyTopAndBottom)
{
    SplitWindow splitWindow(document.get());
    splitWindow.splitType = 2;
    auto other = PLMDocumentViewController::initWithMainWindowController(&splitWindow);
    other->setAutosaveName(QStringLiteral("supportingDocumentEditor"));
    other->view()->resize(600, 500);
    // A side-by-side code saved as the stacked position: it cannot apply here and is read as 1,
    // the bottom.
    other->editorStates()->copyholderHorizontalPosition = 3;
    other->openDockedQuickReferenceBinderDocument(item("Scene 2"));
    PLMCopyholderDock& copyholder = dock(*other);
    EXPECT_EQ(copyholder.splitView()->orientation(), Qt::Vertical);
    EXPECT_EQ(other->currentQuickRefPosition(), 1);
    EXPECT_EQ(menuTitles(copyholder),
        (QStringList {"Show Copyholder On", "    Top", "    Bottom *", "-", "Reveal in Binder"}));
    // Stacked panes have a minimum height of 96; the 315 of a side-by-side split is a width.
    EXPECT_EQ(copyholder.splitView()->widget(0)->minimumHeight(), 96);
    // A side-by-side code asked for while the editors are split moves nothing.
    other->changeAssistantPosition(2);
    EXPECT_EQ(other->currentQuickRefPosition(), 1);

    // Joined again: the copyholder stays docked with its item and may turn side by side.
    splitWindow.splitType = 0;
    // The dock is kept through the change and turned in place, which is why the reference taken
    // above can still be used afterwards. Position 3 is the side-by-side default, untouched by the
    // time spent stacked.
    other->mainSplitControllerDidChangeSplitType();
    ASSERT_TRUE(other->hasDockedQuickReference());
    EXPECT_EQ(other->dockedQuickReferenceBinderDocument(), item("Scene 2"));
    EXPECT_EQ(other->currentQuickRefPosition(), 3);
    EXPECT_EQ(copyholder.splitView()->orientation(), Qt::Horizontal);
}

TEST_F(Copyholder, RecentItemsMenuLeavesOutCurrentAndDeleted)
{
    // Scene 2 is opened twice, yet appears once and in front. The list includes the item now
    // shown; leaving that out is up to the menu.
    for (const QString& title : {"Scene 1", "Scene 2", "Scene 3", "Scene 2"})
        pane->openDockedQuickReferenceBinderDocument(item(title));
    EXPECT_EQ(titlesOf(pane->recentCopyholderUUIDs()), (QStringList {"Scene 2", "Scene 3", "Scene 1"}));
    document->deleteBinderDocumentsCompletely(items({"Scene 1"}));
    const QStringList titles = menuTitles(dock(*pane));
    ASSERT_GE(titles.size(), 2);
    EXPECT_EQ(titles.last(), QStringLiteral("Recent"));
    const std::unique_ptr<QMenu> menu
        = dock(*pane).assistantHeaderView_menuForEvent(*dock(*pane).headerView(), QPoint());
    QStringList recent;
    // Of the three recent items Scene 2 is showing and Scene 1 is deleted, which leaves Scene 3.
    // The menu has to stay alive while its actions are used, as it owns the submenu they come
    // from.
    for (QAction* action : menu->actions().last()->menu()->actions())
        recent << action->text();
    EXPECT_EQ(recent, QStringList {"Scene 3"});
    // Chosen, the entry sends the pane's loadItemInAssistantEditor, which shows the item in the copyholder.
    QAction* entry = menu->actions().last()->menu()->actions().first();
    EXPECT_EQ(plmcommandsending::commandOf(entry), platform::CommandId {u"loadItemInAssistantEditor"});
    entry->trigger();
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 3"));
    // No beep means that the command found its target and was carried out.
    EXPECT_EQ(beeps, 0);
}

// Chapter is the first item below its root folder, so there is nothing before it to go to: the
// command beeps and the copyholder stays where it is.
TEST_F(Copyholder, NextAndPreviousSkipTheRoots)
{
    pane->openDockedQuickReferenceBinderDocument(item("Chapter"));
    PLMCopyholderViewController& viewer = dock(*pane).viewer();
    EXPECT_FALSE(viewer.canGoToPreviousBinderdocument());
    viewer.goToPreviousBinderDocument();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(viewer.canGoToNextBinderDocument());
    viewer.goToNextBinderDocument();
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 1"));

    pane->openDockedQuickReferenceBinderDocument(item("Picture 2"));
    // Nothing follows Picture 2 but root folders, and those do not count as a next item.
    EXPECT_FALSE(viewer.canGoToNextBinderDocument());
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    // Moving an item into the trash gives Picture 2 a successor. The step has to pass over the
    // trash folder itself and land on the item inside it.
    binder->moveBinderDocuments_toParent_atIndex(items({"Loose 2"}), binder->trashFolder(), 0);
    EXPECT_TRUE(viewer.canGoToNextBinderDocument());
    viewer.goToNextBinderDocument();
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Loose 2"));
    // A deleted item's UUID leaves the copyholder as it was.
    const QString gone = item("Loose 1")->uniqueID();
    document->deleteBinderDocumentsCompletely(items({"Loose 1"}));
    // The identifier was read before the deletion, as the item can no longer be looked up by title
    // afterwards.
    viewer.goToBinderDocumentWithUniqueID(gone);
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Loose 2"));
}

// Both live counts are switched on, so an empty tool tip for the picture comes from the kind of
// item and not from the settings.
TEST_F(Copyholder, ToolTipOnlyForTextItems)
{
    editorpanetest::ScopedDefault words(QStringLiteral("PLMShowLiveWordCount"), true);
    editorpanetest::ScopedDefault characters(QStringLiteral("PLMShowLiveCharacterCount"), true);
    pane->openDockedQuickReferenceBinderDocument(item("Scene 1"));
    PLMCopyholderDock& copyholder = dock(*pane);
    EXPECT_EQ(copyholder.toolTipForAssistantHeaderView(*copyholder.headerView()), QStringLiteral("1 word    4 chars"));
    pane->openDockedQuickReferenceBinderDocument(item("Picture"));
    EXPECT_TRUE(copyholder.toolTipForAssistantHeaderView(*copyholder.headerView()).isEmpty());
}

TEST_F(Copyholder, DropsFromElsewhereAndOfRootsAreRefused)
{
    QWidget projectWindow;
    window->windowWidget = &projectWindow;
    // The view is placed inside the project window so that a drag starting from it counts as
    // coming from the same window. A null source stands for a drag from another application.
    pane->view()->setParent(&projectWindow);
    pane->openDockedQuickReferenceBinderDocument(item("Scene 1"));
    PLMCopyholderDock& copyholder = dock(*pane);
    // The dragging info only points at the data, which must outlive the call. In the checks below
    // the temporary lives until the end of the full expression, which is long enough.
    auto offer = [&](const QMimeData& data, QObject* source) {
        platform::DraggingInfo info;
        info.data = &data;
        info.source = source;
        return copyholder.assistantHeaderView_validateDrop(*copyholder.headerView(), info);
    };
    auto binderData = [&](const QString& title) {
        auto data = std::make_unique<QMimeData>();
        data->setData(
            PLMPasteboardTypeBinderUUID, platform::writeXMLPropertyList(QStringList {item(title)->uniqueID()}));
        return data;
    };
    auto urlData = [](const QString& url) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(url)});
        return data;
    };
    using namespace platform::DragOperation;
    QWidget* local = pane->view();
    EXPECT_EQ(offer(*urlData(QStringLiteral("file:///tmp/outside.txt")), nullptr), None);
    EXPECT_EQ(offer(*urlData(QStringLiteral("https://example.org/page")), local), Generic);
    // Even from within the window, a link in the application's own item scheme is refused, while a
    // web address is taken. A binder item is taken unless it is a root folder such as Draft.
    EXPECT_EQ(offer(*urlData(QStringLiteral("x-plumener-item://") + item("Scene 2")->uniqueID()), local), None);
    EXPECT_EQ(offer(*binderData(QStringLiteral("Draft")), local), None);
    EXPECT_EQ(offer(*binderData(QStringLiteral("Scene 2")), local), Generic);
    // Takes the view out before the local window is destroyed, since a Qt widget deletes its
    // children and the view belongs to the pane.
    pane->view()->setParent(nullptr);
}

TEST_F(Copyholder, ComesBackAfterReopening)
{
    pane->openDockedQuickReferenceBinderDocument(item("Scene 3"));
    pane->changeAssistantPosition(0);
    const QString path = pathFor(QStringLiteral("Pane.plum"));
    // Writes the UI state to disk at once; the reopened pane can restore only what was saved
    // there.
    document->forceUISettingsSave();
    ASSERT_NO_FATAL_FAILURE(openPane(path, QStringLiteral("mainDocumentEditor")));
    // Opening the project does not dock the copyholder by itself. This call does, from the stored
    // item and position.
    pane->restoreDockedQuickRefPaneIfNecessary();
    ASSERT_TRUE(pane->hasDockedQuickReference());
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 3"));
    EXPECT_EQ(pane->currentQuickRefPosition(), 0);

    // A snapshot: stored as a plain dictionary in the project's UI state.
    QVariantMap snapshot {
        {QStringLiteral("SnapshotInfo"), QVariantMap {{QStringLiteral("Text"), QStringLiteral("Old.")}}},
        {QStringLiteral("SnapshotBinderUUID"), item("Scene 3")->uniqueID()},
        {QStringLiteral("SnapshotTitle"), QStringLiteral("Before")}, {QStringLiteral("SnapshotTextMode"), 0}};
    ASSERT_TRUE(pane->loadSnapshotInfoInAssistantEditor(snapshot));
    document->forceUISettingsSave();
    // Python's plistlib reads the saved file as an independent check: the snapshot must be a real
    // dictionary with readable keys, not an archived object. Needs python3 on the path.
    QProcess python;
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb'))['mainDocumentEditor.qrSnapshotInfo'];"
                "print(type(d).__name__, sorted(d))"),
            path + QStringLiteral("/Settings/ui.plist")});
    ASSERT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
        QStringLiteral("dict ['SnapshotBinderUUID', 'SnapshotInfo', 'SnapshotTextMode', 'SnapshotTitle']"));

    // A deleted item brings nothing back.
    pane->closeDockedQuickReferencePane();
    // The copyholder was closed first, since one left open would hide whether the restore had
    // docked anything.
    pane->editorStates()->copyholderBinderDocumentIdentifier = QStringLiteral("no-such-item");
    pane->restoreDockedQuickRefPaneIfNecessary();
    EXPECT_FALSE(pane->hasDockedQuickReference());

    // A web address waits behind the load button.
    pane->editorStates()->copyholderBinderDocumentIdentifier.reset();
    pane->editorStates()->copyholderExternalURL = QUrl(QStringLiteral("https://example.org/page"));
    pane->restoreDockedQuickRefPaneIfNecessary();
    ASSERT_TRUE(pane->hasDockedQuickReference());
    // The page is not loaded on reopening: the copyholder docks and its title names the address,
    // but no external media shows yet.
    EXPECT_FALSE(dock(*pane).viewer().isDisplayingExternalMedia());
    EXPECT_EQ(dock(*pane).titleField()->stringValue(), QStringLiteral("https://example.org/page"));
}

TEST_F(Copyholder, HeaderStripFollowsTheFocusAndOptionDropComparesSnapshot)
{
    QWidget projectWindow;
    window->windowWidget = &projectWindow;
    pane->view()->setParent(&projectWindow);
    projectWindow.show();
    pane->openDockedQuickReferenceBinderDocument(item("Scene 1"));
    PLMCopyholderDock& copyholder = dock(*pane);
    PLMAssistantHeaderView* header = copyholder.headerView();
    projectWindow.activateWindow();
    // Focus can be taken only in an active window, and the window system activates it some time
    // later, so the test waits for the activation and then for the focus.
    ASSERT_TRUE(editorpanetest::waitFor([&] { return projectWindow.isActiveWindow(); }));
    QWidget* copyholderText = copyholder.viewer().firstTextView();
    ASSERT_TRUE(copyholderText);
    copyholderText->setFocus();
    ASSERT_TRUE(editorpanetest::waitFor([&] { return copyholderText->hasFocus(); }));
    EXPECT_TRUE(header->assistantEditorHasFirstResponder());
    // The strip is 2 high while the keyboard is in the copyholder and 1 otherwise; below it
    // returns to 1 once the editor takes the focus.
    EXPECT_EQ(header->focusStripHeight(), 2);
    EXPECT_TRUE(pane->dockedQuickRefPaneHasFirstResponder());
    QWidget* editorText = pane->view()->findChild<QWidget*>(QStringLiteral("holderView"));
    editorText->setFocusPolicy(Qt::StrongFocus);
    editorText->setFocus();
    EXPECT_FALSE(header->assistantEditorHasFirstResponder());
    EXPECT_EQ(header->focusStripHeight(), 1);

    const QVariantMap snapshot {
        {QStringLiteral("SnapshotInfo"), QVariantMap {{QStringLiteral("Text"), QStringLiteral("Once.")}}},
        {QStringLiteral("SnapshotBinderUUID"), item("Scene 1")->uniqueID()},
        {QStringLiteral("SnapshotTitle"), QStringLiteral("Before")}, {QStringLiteral("SnapshotTextMode"), 0}};
    QMimeData data;
    data.setData(QStringLiteral("com.quorvane.plumener.pasteboard.snapshot"), platform::writeXMLPropertyList(snapshot));
    platform::DraggingInfo info;
    info.data = &data;
    info.source = pane->view();
    // With Option held, a dropped snapshot is compared with the current text. It belongs to Scene
    // 1, the item already in the copyholder.
    info.modifierFlags = platform::ModifierFlag::Option;
    EXPECT_EQ(copyholder.assistantHeaderView_validateDrop(*header, info), platform::DragOperation::Generic);
    ASSERT_TRUE(copyholder.assistantHeaderView_acceptDrop(*header, info));
    EXPECT_TRUE(copyholder.viewer().isDisplayingSnapshot());
    EXPECT_TRUE(copyholder.viewer().isDisplayingComparedSnapshot());
    EXPECT_EQ(copyholder.titleField()->stringValue(), QStringLiteral("Before"));
    // A snapshot cannot be moved to a panel of its own like an item, so the button for it is not
    // shown.
    EXPECT_FALSE(copyholder.undockButton()->isVisible());
    pane->view()->setParent(nullptr);
}

// Two titles are checked against where the keyboard is. The window title follows a flag that
// outlasts a focus outside both views, while the toolbar title names the copyholder's item only as
// long as the focus is really there.
TEST_F(Copyholder, FocusFlagNamesTheCopyholderItemInTitles)
{
    QWidget projectWindow;
    window->windowWidget = &projectWindow;
    pane->view()->setParent(&projectWindow);
    projectWindow.show();
    pane->setBinderDocuments({item("Loose 1")});
    pane->openDockedQuickReferenceBinderDocument(item("Scene 2"));
    projectWindow.activateWindow();
    ASSERT_TRUE(editorpanetest::waitFor([&] { return projectWindow.isActiveWindow(); }));
    QWidget* content = pane->view()->findChild<QWidget*>(QStringLiteral("holderView"));
    content->setFocusPolicy(Qt::StrongFocus);
    QWidget* copyholderText = dock(*pane).viewer().firstTextView();
    ASSERT_TRUE(copyholderText);

    struct Step {
        QWidget* focus;
        bool flag;
        const char* windowTitleItem;
        const char* toolbarTitle;
    };
    QLineEdit elsewhere(&projectWindow);
    elsewhere.show();
    const Step steps[] = {
        {copyholderText, true, "Scene 2", "Scene 2"},
        {&elsewhere, true, "Scene 2", "Loose 1"}, // a focus outside both leaves the flag
        {content, false, "Loose 1", "Loose 1"},
        {copyholderText, true, "Scene 2", "Scene 2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus->metaObject()->className());
        // Has to be read before the focus moves, as the pane is told which widget had it until
        // then. If none had, the window takes its place.
        QWidget* old = QApplication::focusWidget();
        step.focus->setFocus();
        ASSERT_TRUE(editorpanetest::waitFor([&] { return step.focus->hasFocus(); }));
        pane->updateEditorOrDockedQuickRefFocusWithOldFirstResponder(old ? old : &projectWindow);
        EXPECT_EQ(pane->dockedQuickRefHasFocus(), step.flag);
        EXPECT_EQ(pane->binderDocumentForWindowTitle(), item(step.windowTitleItem));
        EXPECT_EQ(pane->titleForToolbarNavigationControl(), QString::fromUtf8(step.toolbarTitle));
    }
    // Renaming in the header bar: the item takes the title and the keyboard goes back to the copyholder.
    const PLMBinderDocumentPointer scene = item("Scene 2");
    PLMHeaderTextField* title = dock(*pane).titleField();
    title->beginEditing();
    ASSERT_TRUE(editorpanetest::waitFor([&] { return title->textField()->hasFocus(); }));
    title->textField()->setText(QStringLiteral("Scene Two"));
    // Return ends the editing, which both renames the item and gives the focus back to the
    // copyholder's text.
    QTest::keyClick(title->textField(), Qt::Key_Return);
    EXPECT_EQ(scene->title(), QStringLiteral("Scene Two"));
    EXPECT_TRUE(editorpanetest::waitFor([&] { return copyholderText->hasFocus(); }));
    scene->setTitle(QStringLiteral("Scene 2"));

    // Taking the copyholder away clears the flag.
    pane->closeDockedQuickReferencePane();
    // With the copyholder gone the flag must not linger, or the window title would go on naming an
    // item that is no longer shown.
    EXPECT_FALSE(pane->dockedQuickRefHasFocus());
    EXPECT_EQ(pane->binderDocumentForWindowTitle(), item("Loose 1"));
    pane->setBinderDocuments({});
    EXPECT_EQ(pane->titleForToolbarNavigationControl(), QStringLiteral("No Selection"));
    pane->view()->setParent(nullptr);
}

TEST_F(Copyholder, DividerKeepsMinimumsAndSavesFramesAMomentAfterADrag)
{
    SplitWindow splitWindow(document.get());
    auto wide = PLMDocumentViewController::initWithMainWindowController(&splitWindow);
    wide->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    wide->view()->resize(900, 500);
    wide->view()->show();
    wide->openDockedQuickReferenceBinderDocument(item("Scene 1"));
    PLMCopyholderDock& copyholder = dock(*wide);
    PLMSplitView* split = copyholder.splitView();
    // A one-pixel line, grabbed 2 pixels further on each side; lighter side by side than stacked.
    EXPECT_EQ(split->dividerThickness(), 1);
    // The 5 pixels are the 1-pixel line plus 2 on each side. The contents rectangle is what
    // remains for the line, so the handle is easier to grab without looking thicker.
    EXPECT_EQ(split->handle(1)->width(), 5);
    EXPECT_EQ(split->handle(1)->contentsRect().width(), 1);
    // Kept for comparison after the split is turned.
    const QColor sideBySideColor = split->backgroundColor();
    const QString key = QStringLiteral("mainDocumentEditor.qrSplitFrame");
    const QStringList before = document->UIStateForKey(key).toStringList();

    // Asks for 40 and gets 315, the minimum for side-by-side panes. The next call tests the other
    // end: 890 of 900 would leave the second pane about 9 pixels, so the divider stops where that
    // pane still has 315.
    split->setPositionOfDivider(40, 0);
    EXPECT_EQ(split->paneExtent(0), 315);
    split->setPositionOfDivider(890, 0);
    EXPECT_EQ(split->paneExtent(1), 315);
    // A drag only schedules the save, so the stored frames are still the old ones here. They
    // change once the pending save has run.
    EXPECT_TRUE(copyholder.hasPendingFrameSave());
    EXPECT_EQ(document->UIStateForKey(key).toStringList(), before);
    ASSERT_TRUE(editorpanetest::waitFor([&] { return !copyholder.hasPendingFrameSave(); }));
    EXPECT_EQ(document->UIStateForKey(key).toStringList(), copyholder.splitFrameStrings());
    EXPECT_NE(copyholder.splitFrameStrings(), before);

    // While the window closes nothing is saved.
    splitWindow.closing = true;
    // While the window closes the divider can still move, but no save is scheduled, so the stored
    // frames keep the last layout chosen by the user.
    split->setPositionOfDivider(450, 0);
    EXPECT_FALSE(copyholder.hasPendingFrameSave());
    splitWindow.closing = false;

    // Turned stacked: the window may get narrower, the line darkens and the reach turns with it.
    splitWindow.minimumSizeCalls.clear();
    wide->changeAssistantPosition(1);
    // Docking had already recorded a call, which is why the list was cleared. False says that the
    // wider window is no longer needed; turning back asks for it again, and closing releases it
    // once more.
    EXPECT_EQ(splitWindow.minimumSizeCalls, QList<bool> {false});
    EXPECT_NE(split->backgroundColor(), sideBySideColor);
    EXPECT_EQ(split->handle(1)->height(), 5);
    EXPECT_EQ(split->handle(1)->contentsRect().height(), 1);
    wide->changeAssistantPosition(3);
    EXPECT_EQ(splitWindow.minimumSizeCalls, (QList<bool> {false, true}));
    wide->closeDockedQuickReferencePane();
    EXPECT_EQ(splitWindow.minimumSizeCalls, (QList<bool> {false, true, false}));
}

TEST_F(Copyholder, HeaderIconDragsAndOpensTheItemRevealAndBookmarksInTheMenu)
{
    SplitWindow splitWindow(document.get());
    auto owner = PLMDocumentViewController::initWithMainWindowController(&splitWindow);
    owner->view()->resize(800, 500);
    // Docking side by side asks for the wider window.
    owner->openQuickRefSplitIfNecessary();
    EXPECT_EQ(splitWindow.minimumSizeCalls, QList<bool> {true});
    PLMCopyholderDock& copyholder = dock(*owner);
    owner->openDockedQuickRefAsQuickReference();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(copyholder.pasteboardWriterForHeaderIcon(*copyholder.headerIcon()).value(), nullptr);

    // The first bookmark has no title of its own, so the menu shows that of its item, Loose 2. The
    // second points to an unknown item and is left out of the menu.
    item("Chapter")->setBookmarks({QVariantMap {{QStringLiteral("DocumentUUID"), item("Loose 2")->uniqueID()},
                                       {QStringLiteral("Title"), QString()}, {QStringLiteral("URLString"), QString()}},
        QVariantMap {{QStringLiteral("DocumentUUID"), QStringLiteral("gone")}}});
    owner->setBinderDocuments({item("Chapter")});
    // View mode 2 shows the items inside Chapter, so Scene 2 is among those that can be revealed
    // in the editor.
    owner->setEditorViewMode(2);
    owner->openDockedQuickReferenceBinderDocument(item("Scene 2"));
    const std::unique_ptr<QMimeData> dragged
        = copyholder.pasteboardWriterForHeaderIcon(*copyholder.headerIcon()).value();
    ASSERT_TRUE(dragged);
    EXPECT_TRUE(dragged->hasFormat(PLMPasteboardTypeBinderUUID));
    QTest::mouseDClick(copyholder.headerIcon(), Qt::LeftButton);
    EXPECT_EQ(splitWindow.panelItem, item("Scene 2"));

    EXPECT_TRUE(owner->canRevealCopyholderItemInEditor());
    // The bookmarks are those of Chapter, the item in the editor, and not those of Scene 2 in the
    // copyholder.
    EXPECT_EQ(menuTitles(copyholder),
        (QStringList {"Show Copyholder On", "    Left", "    Right *", "    Top", "    Bottom", "-", "Reveal in Editor",
            "Reveal in Binder", "-", "Chapter Bookmarks"}));
    const std::unique_ptr<QMenu> menu = copyholder.assistantHeaderView_menuForEvent(*copyholder.headerView(), QPoint());
    QStringList marks;
    for (QAction* action : menu->actions().last()->menu()->actions())
        marks << action->text();
    EXPECT_EQ(marks, QStringList {"Loose 2"});
    // Revealing selects the item in the editor; the copyholder keeps showing it.
    owner->revealCopyholderItemInEditor();
    EXPECT_EQ(owner->selectedItems(), PLMBinderDocumentList {item("Scene 2")});
    // An item not on the corkboard cannot be revealed there.
    owner->openDockedQuickReferenceBinderDocument(item("Loose 1"));
    EXPECT_FALSE(owner->canRevealCopyholderItemInEditor());
    owner->revealCopyholderItemInEditor();
    // The first beep came from the empty copyholder above, the second from the refused reveal. The
    // double click and the successful reveal added none.
    EXPECT_EQ(beeps, 2);
}

TEST_F(Copyholder, WindowLayoutDocksTheFirstSelectedOrShownItem)
{
    pane->view()->resize(900, 500);
    pane->view()->show();
    pane->setBinderDocuments({item("Scene 2")});
    pane->restoreQuickRefSplitViewFramesWithStrings(QStringList());
    EXPECT_FALSE(pane->hasDockedQuickReference()); // a text shows: nothing to take
    pane->setBinderDocuments({item("Chapter")});
    pane->setEditorViewMode(2);
    // The frames fill the width of 900 exactly: 340, one pixel for the divider and 559.
    const QStringList frames {QStringLiteral("{{0, 0}, {340, 500}}"), QStringLiteral("{{341, 0}, {559, 500}}")};
    pane->restoreQuickRefSplitViewFramesWithStrings(frames);
    ASSERT_TRUE(pane->hasDockedQuickReference());
    // Nothing is selected, so the first item shown in Chapter is docked.
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 1"));
    EXPECT_EQ(dock(*pane).splitView()->paneExtent(0), 340);
    EXPECT_EQ(pane->dockedQuickRefSplitViewFrameStrings(), dock(*pane).splitFrameStrings());
    // Docked already: only the frames change.
    pane->selectItems({item("Scene 3")});
    // Scene 3 is now selected but does not replace Scene 1, because an item is chosen only when
    // nothing is docked. A missing frame list is accepted as well as an empty one.
    pane->restoreQuickRefSplitViewFramesWithStrings(std::nullopt);
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 1"));
}
