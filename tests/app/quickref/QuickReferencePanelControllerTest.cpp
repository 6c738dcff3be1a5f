// A quick reference panel on an opened project: its settings dictionary through the project's UI state
// file and back, the rules for reopening, the metadata pane's commands, the bookmarks pane's geometry and
// what it asks of the project.

#include "../editor/EditorPaneTestSupport.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/itemviews/PLMCustomMetaDataViewController.h"

#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/quickref/PLMQuickReferenceContentView.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include "platform/appkit/WindowController.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

namespace {

class RecordingProject : public PLMQuickReferencePanelProjectPort {
public:
    void saveQuickReferenceSettingsForController(PLMQuickReferencePanelController&) override { ++saves; }
    void forgetQuickReferenceSettingsForBinderDocumentUUID(const QString& uuid) override { forgotten.append(uuid); }
    void destroyQuickReferencePanelController(PLMQuickReferencePanelController&) override { ++destroyed; }
    void destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(
        const QUrl&, PLMQuickReferencePanelController&) override
    {
    }
    void destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(
        const PLMBinderDocumentPointer& item, PLMQuickReferencePanelController&) override
    {
        closedForItems.append(item->uniqueID());
    }
    int saves = 0;
    int destroyed = 0;
    QStringList forgotten;
    QStringList closedForItems;
};

class QuickReferencePanel : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        for (const QString& key : {QStringLiteral("DefaultQuickRefWindowSize"),
                 QStringLiteral("DefaultQuickRefWithBookmarksWindowSize"), QStringLiteral("QRPanelsUseVerticalSplit")})
            platform::UserDefaults::standard().removeObject(key);
    }
    std::unique_ptr<PLMQuickReferencePanelController> makePanel()
    {
        auto panel = std::make_unique<PLMQuickReferencePanelController>();
        panel->setMainDocument(document.get());
        panel->setProjectServices(&project);
        return panel;
    }
    RecordingProject project;
};

TEST_F(QuickReferencePanel, SettingsRoundTripThroughTheProjectsUIState)
{
    auto panel = makePanel();
    panel->showWithBinderDocument(item(QStringLiteral("Scene 1")));
    panel->window()->setGeometry(300, 150, 480, 520);
    panel->changeDocumentSplit(PLMQuickReferencePanelController::VerticalSplitTag);
    panel->selectMetaDataTag(PLMQuickReferencePanelController::BookmarksMode);
    panel->setShowsFormatBar(true);
    panel->setProjectBookmarksPaneVisible(true);
    PLMTextEditorTextSettings text = panel->quickRefViewController().textEditorController().textSettings();
    text.showsLineNumbers = true;
    text.textScaleFactor = 1.5;
    panel->quickRefViewController().textEditorController().setTextSettings(text);

    QApplication::processEvents();
    const std::optional<QVariantMap> settings = panel->currentSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->value(QStringLiteral("CurrentMetaData")).toLongLong(), 4);
    EXPECT_TRUE(settings->value(QStringLiteral("SplitIsVertical")).toBool());
    const QString path = QDir(document->projectPath()).filePath(QStringLiteral("Settings/ui.plist"));
    const QVariantMap ui {
        {QStringLiteral("QRPanelSettings"), QVariantMap {{item(QStringLiteral("Scene 1"))->uniqueID(), *settings}}}};
    ASSERT_TRUE(platform::writePropertyListFile(ui, path));

    REQUIRE_TOOL("python3");
    const QString script = QStringLiteral(R"PY(
import plistlib, sys
panels = plistlib.load(open(sys.argv[1], "rb"))["QRPanelSettings"]
s = next(iter(panels.values()))
assert s["ShowsMetaData"] is True and s["SplitIsVertical"] is True, s
assert s["CurrentMetaData"] == 4 and s["ShowsFormatBar"] is True and s["ProjectBookmarksVisible"] is True, s
assert isinstance(s["WindowFrame"], str) and isinstance(s["MainPaneWidth"], float), s
assert len(s["SplitInfo"]) == 2 and len(s["ProjectBookmarksSplitInfo"]) == 2, s
assert isinstance(s["TextSettings"], dict), s
)PY");
    const auto checked = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    ASSERT_EQ(checked.exitCode, 0) << checked.standardError.toStdString();

    const QVariantMap stored
        = platform::readPropertyListFile(path)->toMap().value(QStringLiteral("QRPanelSettings")).toMap();
    auto reopened = makePanel();
    reopened->showWithBinderDocument_settings(
        item(QStringLiteral("Scene 1")), stored.value(item(QStringLiteral("Scene 1"))->uniqueID()).toMap());
    QApplication::processEvents();
    const std::optional<QVariantMap> again = reopened->currentSettings();
    ASSERT_TRUE(again);
    for (auto it = settings->cbegin(); it != settings->cend(); ++it)
        EXPECT_TRUE(platform::propertyListsEqual(again->value(it.key()), it.value()))
            << it.key().toStdString() << ": " << again->value(it.key()).toString().toStdString() << " vs "
            << it.value().toString().toStdString();
    EXPECT_EQ(again->keys(), settings->keys());
    EXPECT_EQ(reopened->quickRefViewController().textEditorController().textSettings().textScaleFactor, 1.5);
}

TEST_F(QuickReferencePanel, ReopeningRules)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    {
        // The pane stays hidden but opens beside the main view later.
        auto panel = makePanel();
        panel->showWithBinderDocument_settings(
            scene, QVariantMap {{QStringLiteral("ShowsMetaData"), false}, {QStringLiteral("SplitIsVertical"), true}});
        EXPECT_TRUE(panel->isMetaDataCollapsed());
        EXPECT_TRUE(panel->isSplitVertical());
        EXPECT_FALSE(panel->currentSettings()->value(QStringLiteral("ShowsMetaData")).toBool());
    }
    {
        auto panel = makePanel();
        panel->showWithBinderDocument_settings(
            scene, QVariantMap {{QStringLiteral("ShowsMetaData"), true}, {QStringLiteral("CurrentMetaData"), -3}});
        EXPECT_FALSE(panel->isMetaDataCollapsed());
        EXPECT_EQ(panel->currentMetaDataMode(), 0);
        EXPECT_EQ(panel->metaDataPage(), QStringLiteral("NOTES"));
    }
    {
        // A picture has no comments page: tag 6 leaves the selection as it was.
        auto panel = makePanel();
        panel->showWithBinderDocument_settings(item(QStringLiteral("Picture")),
            QVariantMap {{QStringLiteral("ShowsMetaData"), true}, {QStringLiteral("CurrentMetaData"), 6}});
        EXPECT_FALSE(panel->hasMetaDataTag(6));
        EXPECT_EQ(panel->currentMetaDataMode(), 0);
    }
    {
        // 800 wide with a stored main pane of 600 and no bookmarks pane: 600 wide, same right edge.
        auto probe = makePanel();
        probe->showWithBinderDocument(scene);
        probe->window()->setGeometry(50, 100, 700, 500);
        const QString frame = probe->stringWithSavedFrame();
        auto plain = makePanel();
        plain->showWithBinderDocument_settings(scene, QVariantMap {{QStringLiteral("WindowFrame"), frame}});
        auto panel = makePanel();
        panel->showWithBinderDocument_settings(
            scene, QVariantMap {{QStringLiteral("WindowFrame"), frame}, {QStringLiteral("MainPaneWidth"), 600.0}});
        EXPECT_EQ(plain->window()->width(), 700);
        EXPECT_EQ(panel->window()->width(), 600);
        EXPECT_EQ(panel->window()->geometry().right(), plain->window()->geometry().right());
    }
    {
        // A stored default size below the minimum opens at the minimum, the top edge kept. (Resizing a
        // window stores its size: the default is written after.)
        auto panel = makePanel();
        panel->showWindow();
        panel->window()->setGeometry(50, 60, 500, 500);
        EXPECT_EQ(platform::UserDefaults::standard().stringForKey(QStringLiteral("DefaultQuickRefWindowSize")),
            QStringLiteral("{500, 500}"));
        platform::UserDefaults::standard().setString(
            QStringLiteral("DefaultQuickRefWindowSize"), QStringLiteral("{200, 100}"));
        const int top = panel->window()->geometry().y();
        panel->showWithBinderDocument(scene);
        EXPECT_EQ(panel->window()->size(), QSize(440, 300));
        EXPECT_EQ(panel->window()->geometry().y(), top);
    }
}

TEST_F(QuickReferencePanel, MetaDataPaneCommands)
{
    auto panel = makePanel();
    panel->showWithBinderDocument(item(QStringLiteral("Scene 1")));
    ASSERT_TRUE(panel->isMetaDataCollapsed());
    // The no-split command does nothing while the pane is hidden.
    panel->changeDocumentSplit(PLMQuickReferencePanelController::NoSplitTag);
    EXPECT_TRUE(panel->isMetaDataCollapsed());
    // Vertical while hidden: turns vertical, shows the pane, synopsis when the pop-up said none.
    panel->selectMetaDataTag(-1);
    panel->changeDocumentSplit(PLMQuickReferencePanelController::VerticalSplitTag);
    EXPECT_FALSE(panel->isMetaDataCollapsed());
    EXPECT_TRUE(panel->isSplitVertical());
    EXPECT_TRUE(panel->splitButton()->isChecked());
    EXPECT_EQ(panel->currentMetaDataMode(), 0);
    // Choosing -1 hides the pane and remembers -1.
    panel->selectMetaDataTag(-1);
    EXPECT_TRUE(panel->isMetaDataCollapsed());
    EXPECT_EQ(panel->textMetaDataMode(), -1);
    // Comments: a text item has the page, a picture does not; the next text item returns to comments.
    panel->selectMetaDataTag(PLMQuickReferencePanelController::CommentsMode);
    EXPECT_EQ(panel->metaDataPage(), QStringLiteral("COMMENTS"));
    panel->setBinderDocument(item(QStringLiteral("Picture")));
    EXPECT_EQ(panel->currentMetaDataMode(), 0);
    EXPECT_EQ(panel->metaDataPage(), QStringLiteral("NOTES"));
    panel->setBinderDocument(item(QStringLiteral("Scene 2")));
    EXPECT_EQ(panel->currentMetaDataMode(), PLMQuickReferencePanelController::CommentsMode);
    // The comments command on a picture keeps its mode.
    panel->setBinderDocument(item(QStringLiteral("Picture 2")));
    panel->selectMetaDataTag(PLMQuickReferencePanelController::CommentsMode);
    EXPECT_EQ(panel->currentMetaDataMode(), 0);
    // The vertical pane keeps 175 points from each side of the split whatever its width was.
    panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
    panel->changeDocumentSplit(PLMQuickReferencePanelController::VerticalSplitTag);
    platform::SplitView& split = *panel->splitView();
    for (const QList<int>& sizes : {QList<int> {split.width() - 20, 19}, QList<int> {19, split.width() - 20}}) {
        split.setSizes(sizes);
        panel->resizeSubviewsWithOldSize(split, split.size());
        EXPECT_GE(split.paneExtent(1), 175);
        EXPECT_GE(split.paneExtent(0), 175 - split.dividerThickness());
    }
}

TEST_F(QuickReferencePanel, BookmarksPaneMovesTheWindow)
{
    auto panel = makePanel();
    panel->showWithBinderDocument(item(QStringLiteral("Scene 1")));
    panel->window()->setGeometry(100, 80, 500, 400);
    const int d = panel->bookmarksSplitView()->dividerThickness();
    // It grows to the left, up to the screen's edge: its frame's border stays on the screen.
    const int left = platform::WindowController::visibleContentAreaForWindow(panel->window()).left();
    panel->setProjectBookmarksPaneVisible(true);
    EXPECT_EQ(panel->window()->geometry(), QRect(left, 80, 700 + d, 400));
    EXPECT_EQ(panel->bookmarksSplitView()->paneExtent(0), 200);
    EXPECT_EQ(panel->window()->minimumSize(), QSize(440 + 150 + d, 300));
    EXPECT_EQ(project.saves, 1); // the item's settings are stored around the change
    panel->setProjectBookmarksPaneVisible(false);
    EXPECT_EQ(panel->window()->width(), 500);
    EXPECT_EQ(panel->window()->geometry().x(), left + 200 + d);
    EXPECT_EQ(panel->window()->minimumSize(), QSize(440, 300));
    EXPECT_EQ(project.saves, 2);
}

TEST_F(QuickReferencePanel, DeletionClosingAndRenaming)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 3"));
    auto panel = makePanel();
    panel->showWithBinderDocument(scene);
    EXPECT_TRUE(panel->window()->windowTitle().startsWith(QStringLiteral("Scene 3 (")));
    // The footer shows the item's label and status among the project's.
    ASSERT_EQ(panel->labelPopup()->numberOfItems(), document->labelList().size());
    EXPECT_GT(panel->labelPopup()->numberOfItems(), 1);
    EXPECT_EQ(panel->labelPopup()->indexOfSelectedItem(), document->labelIndexForTag(scene->label()));
    EXPECT_EQ(panel->statusPopup()->numberOfItems(), document->statusList().size());
    document->setTitleOfBinderDocumentWithUniqueID_newTitle(scene->uniqueID(), QStringLiteral("Renamed"));
    EXPECT_EQ(panel->titleTextField()->text(), QStringLiteral("Renamed"));
    EXPECT_TRUE(panel->window()->windowTitle().startsWith(QStringLiteral("Renamed (")));

    // Closing a panel with an item keeps it.
    panel->window()->close();
    EXPECT_EQ(project.destroyed, 0);
    panel->reopen();
    panel->showWindow();

    document->deleteBinderDocumentsCompletely({scene});
    EXPECT_EQ(project.forgotten, QStringList {scene->uniqueID()});
    EXPECT_EQ(project.destroyed, 1);

    // A panel with an outside address is destroyed when it closes.
    auto address = makePanel();
    address->showWithBinderDocument(nullptr);
    address->setExternalURL_name(QUrl::fromLocalFile(document->projectPath()), QStringLiteral("Outside"));
    EXPECT_TRUE(address->window()->windowTitle().startsWith(QStringLiteral("Outside (")));
    EXPECT_FALSE(address->currentSettings()->contains(QStringLiteral("BinderUUID")));
    EXPECT_EQ(address->currentSettings()->value(QStringLiteral("Name")), QStringLiteral("Outside"));
    address->window()->close();
    EXPECT_EQ(project.destroyed, 2);
}

TEST_F(QuickReferencePanel, LabelAndStatusPopupsAssignThroughTheProject)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    auto panel = makePanel();
    panel->showWithBinderDocument(scene);
    JXLozengeMenuButton& labels = *panel->labelPopup();
    JXLozengeMenuButton& statuses = *panel->statusPopup();
    ASSERT_TRUE(labels.isEnabled());
    ASSERT_GT(labels.numberOfItems(), 2);
    ASSERT_GT(statuses.numberOfItems(), 2);

    // Choosing assigns the entry's tag, undoably; the pop-up follows the item both ways.
    const qint64 oldLabel = scene->label();
    const int labelRow = labels.indexOfSelectedItem() == 2 ? 1 : 2;
    panel->changeLabel(labelRow);
    EXPECT_EQ(scene->label(), labels.popUpMenu()->itemAtIndex(labelRow)->tag());
    EXPECT_EQ(labels.indexOfSelectedItem(), labelRow);
    const int statusRow = statuses.indexOfSelectedItem() == 2 ? 1 : 2;
    panel->changeStatus(statusRow);
    EXPECT_EQ(scene->status(), statuses.popUpMenu()->itemAtIndex(statusRow)->tag());
    document->undoManager()->undo();
    document->undoManager()->undo();
    EXPECT_EQ(scene->label(), oldLabel);
    EXPECT_EQ(labels.indexOfSelectedItem(), document->labelIndexForTag(oldLabel));
    EXPECT_EQ(statuses.indexOfSelectedItem(), document->statusIndexForTag(scene->status()));

    // Another item's change leaves the pop-ups alone; a new label list rebuilds them.
    document->setLabels_forBinderDocumentsWithUniqueIDs(
        {labels.popUpMenu()->itemAtIndex(labelRow)->tag()}, {item(QStringLiteral("Scene 2"))->uniqueID()});
    EXPECT_EQ(labels.indexOfSelectedItem(), document->labelIndexForTag(oldLabel));
    QVariantList list = document->labelList();
    QVariantMap extra = list.last().toMap();
    extra[PLMLabelTag] = 77;
    extra[PLMLabelName] = QStringLiteral("Added");
    list.append(extra);
    document->setLabelList(list);
    EXPECT_EQ(labels.numberOfItems(), document->labelList().size());
    EXPECT_EQ(labels.popUpMenu()->itemAtIndex(labels.numberOfItems() - 1)->title(), QStringLiteral("Added"));

    // Chosen from the open menu: the item takes the label and the lozenge its colour.
    labels.popUpMenu()->itemAtIndex(2)->trigger();
    EXPECT_EQ(scene->label(), labels.popUpMenu()->itemAtIndex(2)->tag());
    EXPECT_EQ(labels.indexOfSelectedItem(), 2);
    EXPECT_TRUE(labels.repColor().isValid());

    // A root folder has neither.
    panel->setBinderDocument(document->allBinderDocuments().front());
    ASSERT_TRUE(PLMBinderDocument::isRootTypeCode(panel->binderDocument()->type()));
    EXPECT_TRUE(labels.isHidden());
    EXPECT_TRUE(statuses.isHidden());
}

TEST_F(QuickReferencePanel, ProjectBookmarksPaneSwitchesBetweenBookmarks)
{
    const QString notes = pathFor(QStringLiteral("outside.txt"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Outside notes.");
    }
    const QUrl outside = QUrl::fromLocalFile(notes);
    document->setProjectBookmarks({QVariantMap {
        {QStringLiteral("Title"), QStringLiteral("Outside")}, {QStringLiteral("URLString"), outside.toString()}}});
    document->addBinderDocumentsToBookmarks(items({QStringLiteral("Scene 2"), QStringLiteral("Scene 3")}));
    auto panel = makePanel();
    panel->showWithBinderDocument(item(QStringLiteral("Scene 3")));
    PLMBookmarksArrayController& list = *panel->projectBookmarksController();
    JXTableView& table = *panel->projectBookmarksList();
    const auto title = [&](qsizetype row) { return list.titleForBookmark(list.recordAtRow(row)); };
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(title(0), QStringLiteral("Scene 2"));
    EXPECT_EQ(title(2), QStringLiteral("Outside"));
    EXPECT_TRUE(list.showsDescriptions());
    EXPECT_TRUE(list.allowsDoubleClickRenaming());

    // Opening the pane selects the item shown; the list refuses to open that item again.
    panel->setProjectBookmarksPaneVisible(true);
    EXPECT_EQ(table.selectedRowIndexes(), platform::IndexSet({1}));
    EXPECT_FALSE(panel->canOpenBinderDocumentsInQuickReference(true, {item(QStringLiteral("Scene 3"))}));
    EXPECT_TRUE(panel->canOpenBinderDocumentsInQuickReference(true, {item(QStringLiteral("Scene 2"))}));
    EXPECT_TRUE(panel->canOpenBinderDocumentsInQuickReference(false, {item(QStringLiteral("Scene 3"))}));

    // An item bookmark shows its item here and closes another panel showing it; an outside one its address.
    // The list's selection action comes 0.1 s after the selection settles.
    const auto settle = [] {
        QTest::qWait(150);
        QCoreApplication::processEvents();
    };
    table.selectRowIndexes({0}, false);
    settle();
    EXPECT_EQ(panel->binderDocument(), item(QStringLiteral("Scene 2")));
    EXPECT_EQ(project.closedForItems, QStringList {item(QStringLiteral("Scene 2"))->uniqueID()});
    table.selectRowIndexes({2}, false);
    settle();
    EXPECT_EQ(panel->externalURL(), outside);
    EXPECT_EQ(panel->externalFileName(), QStringLiteral("Outside"));
    EXPECT_FALSE(panel->binderDocument());
    // A renamed item is renamed in the list.
    document->setTitleOfBinderDocumentWithUniqueID_newTitle(
        item(QStringLiteral("Scene 2"))->uniqueID(), QStringLiteral("Second"));
    EXPECT_EQ(title(0), QStringLiteral("Second"));

    // Opening on a row, and on a row past the end (an empty panel with the pane).
    auto second = makePanel();
    second->showWithProjectBookmarkAtIndex(1);
    EXPECT_TRUE(second->isProjectBookmarksPaneVisible());
    EXPECT_EQ(second->binderDocument(), item(QStringLiteral("Scene 3")));
    auto empty = makePanel();
    empty->showWithProjectBookmarkAtIndex(9);
    EXPECT_TRUE(empty->isProjectBookmarksPaneVisible());
    EXPECT_FALSE(empty->binderDocument());
    EXPECT_FALSE(empty->currentSettings());

    // Emptying the list empties a panel whose pane shows it.
    document->setProjectBookmarks({});
    document->removeBinderDocumentsFromBookmarks({});
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(second->binderDocument());
}

TEST_F(QuickReferencePanel, FocusCycleAndInspectorCommands)
{
    using P = PLMQuickReferencePanelController;
    auto panel = makePanel();
    panel->showWithBinderDocument(item(QStringLiteral("Scene 1")));
    QWidget* main = panel->currentView();
    ASSERT_TRUE(main);
    auto focused = [&] { return panel->window()->focusWidget(); };
    auto inside = [&](QWidget* view) { return view && (focused() == view || view->isAncestorOf(focused())); };
    main->setFocus();

    // Neither pane: the focus stays.
    EXPECT_EQ(panel->nameOfNextNavigableView(), QStringLiteral("Main Editor"));
    panel->navigateToNextView();
    EXPECT_TRUE(inside(main));

    // The metadata pane: main, pane, main. A first inspector command shows the page, a second moves in.
    panel->changeInspectorViewMode(-2);
    EXPECT_EQ(panel->currentMetaDataMode(), P::KeywordsMode);
    EXPECT_EQ(panel->metaDataPage(), QStringLiteral("KEYWORDS"));
    EXPECT_TRUE(inside(main));
    panel->changeInspectorViewMode(-2);
    EXPECT_TRUE(inside(panel->keywordsTable()));
    main->setFocus();
    EXPECT_EQ(panel->nameOfNextNavigableView(), QStringLiteral("Keywords"));
    panel->navigateToNextView();
    EXPECT_EQ(focused(), panel->currentMetaDataView());
    panel->navigateToNextView();
    EXPECT_TRUE(inside(main));

    // With the bookmarks pane too: main, pane, bookmarks, main.
    panel->setProjectBookmarksPaneVisible(true);
    panel->navigateToNextView();
    EXPECT_EQ(panel->nameOfNextNavigableView(), QStringLiteral("Project Bookmarks"));
    panel->navigateToNextView();
    EXPECT_EQ(focused(), panel->projectBookmarksList());
    EXPECT_EQ(panel->nameOfNextNavigableView(), QStringLiteral("Main Editor"));
    panel->navigateToNextView();
    EXPECT_TRUE(inside(main));
    // Hidden metadata pane, bookmarks shown: main, bookmarks.
    panel->selectMetaDataTag(P::NoMetaData);
    EXPECT_FALSE(panel->currentMetaDataView());
    panel->navigateToNextView();
    EXPECT_EQ(focused(), panel->projectBookmarksList());

    // The inspector tags map to modes; tag 3 edits the title.
    const std::pair<int, qint64> modes[] = {{0, P::NotesMode}, {1, P::BookmarksMode}, {2, P::CustomMetaDataMode},
        {4, P::CommentsMode}, {7, P::SynopsisMode}};
    for (const auto& [tag, mode] : modes) {
        panel->changeInspectorViewMode(tag);
        EXPECT_EQ(panel->currentMetaDataMode(), mode) << tag;
        EXPECT_FALSE(panel->isMetaDataCollapsed());
    }
    panel->navigateToView(3);
    EXPECT_EQ(focused(), panel->titleTextField());
}

TEST_F(QuickReferencePanel, FormatBarItemListsAndTheWindowsOwnBehaviour)
{
    // A new panel on a text item takes the project window's format bar; it sits above the header band.
    PLMProjectDisplayPort::of(*document).crossPlatformUIStates().showsFormatBar = true;
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    scene->setBookmarks({QVariantMap {{QStringLiteral("DocumentUUID"), item(QStringLiteral("Loose 1"))->uniqueID()},
        {QStringLiteral("Title"), QString()}, {QStringLiteral("URLString"), QString()}}});
    document->setCustomMetaDataList({QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("mood")},
        {QStringLiteral("Title"), QStringLiteral("Mood")}, {QStringLiteral("Type"), 0}}});
    scene->mutableCustomMetaData().insert(QStringLiteral("mood"), QStringLiteral("Dark"));
    auto panel = makePanel();
    panel->showWithBinderDocument(scene);
    ASSERT_TRUE(panel->showsFormatBar());
    QWidget* bar = panel->formatBarController()->view();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(panel->mainPane()->isAncestorOf(bar));
    EXPECT_GT(panel->mainPane()->topOffset(), 0);
    EXPECT_FALSE(panel->projectBookmarksHeader()->isRegularHeaderBar());
    panel->setShowsFormatBar(false);
    EXPECT_EQ(panel->mainPane()->topOffset(), 0);
    EXPECT_TRUE(panel->projectBookmarksHeader()->isRegularHeaderBar());
    EXPECT_FALSE(panel->currentSettings()->value(QStringLiteral("ShowsFormatBar")).toBool());
    auto picture = makePanel();
    picture->showWithBinderDocument(item(QStringLiteral("Picture")));
    EXPECT_FALSE(picture->showsFormatBar());

    // The item's bookmarks and custom metadata are listed on their pages.
    PLMBookmarksArrayController& itemBookmarks = *panel->bookmarksController();
    ASSERT_EQ(itemBookmarks.rowCount(), 1);
    EXPECT_EQ(itemBookmarks.titleForBookmark(itemBookmarks.recordAtRow(0)), QStringLiteral("Loose 1"));
    EXPECT_EQ(itemBookmarks.binderDocument(), scene);
    ASSERT_TRUE(panel->customMetaDataController());
    ASSERT_EQ(panel->customMetaDataController()->numberOfRows(), 1);
    auto* mood = panel->customMetaDataController()->rowView(0)->findChild<QLineEdit*>();
    ASSERT_TRUE(mood);
    EXPECT_EQ(mood->text(), QStringLiteral("Dark"));
    // The window's own undo manager forgets its actions when the panel switches items.
    ASSERT_TRUE(panel->undoManager());
    EXPECT_NE(panel->undoManager(), document->undoManager());
    panel->undoManager()->registerUndo(panel.get(), [] {});
    EXPECT_TRUE(panel->undoManager()->canUndo());
    panel->setBinderDocument(item(QStringLiteral("Scene 2")));
    EXPECT_EQ(itemBookmarks.rowCount(), 0);
    EXPECT_FALSE(panel->undoManager()->canUndo());

    // Zooming takes the standard frame and gives the user's frame back.
    panel->window()->setGeometry(120, 140, 460, 420);
    const QRect user = panel->window()->geometry();
    panel->zoom();
    const QRect standard = panel->window()->geometry();
    EXPECT_NE(standard, user);
    panel->zoom();
    EXPECT_EQ(panel->window()->geometry(), user);
    // The maximise command takes the standard frame instead of the screen.
    panel->window()->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(editorpanetest::waitFor([&] {
        return !(panel->window()->windowState() & Qt::WindowMaximized) && panel->window()->geometry() == standard;
    })) << panel->window()->windowState()
        << " " << panel->window()->geometry().width();

    // The header icon drags the item as the binder does; an empty panel has nothing to drag.
    const std::optional<std::unique_ptr<QMimeData>> dragged
        = panel->pasteboardWriterForHeaderIcon(*panel->headerIcon());
    ASSERT_TRUE(dragged && *dragged);
    EXPECT_FALSE((*dragged)->formats().isEmpty());
    auto empty = makePanel();
    empty->showWithBinderDocument(nullptr);
    const std::optional<std::unique_ptr<QMimeData>> nothing
        = empty->pasteboardWriterForHeaderIcon(*empty->headerIcon());
    EXPECT_TRUE(nothing && !*nothing);

    // A floating panel hides while the program is inactive and comes back with it.
    ASSERT_TRUE(panel->isFloating());
    ASSERT_TRUE(panel->window()->isVisible());
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    EXPECT_FALSE(panel->window()->isVisible());
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    EXPECT_TRUE(panel->window()->isVisible());
}

} // namespace

// On a real display (xvfb-run, QT_QPA_PLATFORM=xcb, PLM_SCREENSHOT_DIR set) it leaves a picture of a panel
// with a text item, the metadata pane below and the bookmarks pane. Offscreen, this executable's DisplayRun test runs
// it on a display of its own.
TEST_F(QuickReferencePanel, ScreenshotWithBothPanes)
{
    REQUIRE_DISPLAY_RUN();
    document->addBinderDocumentsToBookmarks(items({QStringLiteral("Scene 1"), QStringLiteral("Loose 2")}));
    auto panel = makePanel();
    panel->showWithBinderDocument(item(QStringLiteral("Loose 2")));
    panel->window()->setGeometry(300, 100, 520, 480);
    panel->changeDocumentSplit(PLMQuickReferencePanelController::HorizontalSplitTag);
    panel->setProjectBookmarksPaneVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
    QTest::qWait(400);
    EXPECT_TRUE(panel->window()->grab().save(
        QDir(testtools::screenshotFolder()).filePath(QStringLiteral("quickref-panel.png"))));
}
