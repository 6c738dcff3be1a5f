// A writer's second week, through the window's own menus and buttons: a layout saved with the Layouts
// panel's "+" while the panel is in front and restored from Window > Layouts, built-in layouts chosen from
// that menu, a copyholder opened from the binder's context menu and handled from Navigate > Copyholder, and
// the editors split one above the other from View > Layout and turned side by side.
#include "WindowTestSupport.h"

#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/outline/PLMOutlinerView.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMLayoutsPanelController.h"
#include "app/window/PLMMainSplitController.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QToolButton>

namespace layoutsandsplitstest {

// Every alert (the layouts' tips) is answered with its first button.
class QuietAlerts {
public:
    QuietAlerts()
        : m_previous(platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response {}; }))
    {
    }
    ~QuietAlerts() { platform::Alert::setPresenter(m_previous); }

private:
    platform::Alert::Presenter m_previous;
};

platform::MenuItem* itemIn(const platform::Menu& menu, const QString& action, std::optional<qint64> tag = {})
{
    for (platform::MenuItem* entry : menu.items()) {
        if (entry->actionName().name() == action && (!tag || entry->tag() == *tag))
            return entry;
    }
    return nullptr;
}

} // namespace layoutsandsplitstest

class LayoutsAndSplitsFromTheMenusTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        layouts = PLMLayoutsPanelController::layoutsFolderCreatingIfNecessary(true);
        ASSERT_FALSE(layouts.isEmpty());
        QDir(layouts).removeRecursively();
        touchedDefaults << PLMShowsBuiltInLayouts << QStringLiteral("PLMSuppressThreePaneLayoutTip");
    }
    void TearDown() override
    {
        if (document)
            platform::DocumentController::shared().removeDocument(document.get());
        QDir(layouts).removeRecursively();
        ProjectWindowTest::TearDown();
    }
    static PLMMainMenu& mainMenu()
    {
        static PLMMainMenu menu;
        return menu;
    }
    // Chooses a main menu entry as the user does: validated first, then sent along the responder chain.
    static bool choose(const QString& menuName, const QString& action, std::optional<qint64> tag = {})
    {
        platform::Menu* menu = mainMenu().menu(menuName);
        platform::MenuItem* entry = menu ? layoutsandsplitstest::itemIn(*menu, action, tag) : nullptr;
        EXPECT_TRUE(entry) << menuName.toStdString() << " " << action.toStdString();
        return entry && entry->performAction();
    }
    void activateProjectWindow()
    {
        controller->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    }
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }

    QString layouts;
    layoutsandsplitstest::QuietAlerts alerts;
};

TEST_F(LayoutsAndSplitsFromTheMenusTest, PlusSavesTheFrontProjectWindowsLayoutAndTheLayoutsMenuRestoresIt)
{
    openWindow();
    // An open project, as the program's document controller holds it.
    platform::DocumentController::shared().addDocument(document);
    // One editor above the other, the lower one outlining a folder, no inspector.
    mainPane()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2003));
    ASSERT_EQ(controller->documentSplitType(), 1u);
    mainPane()->setEditorViewMode(3);
    ASSERT_EQ(mainPane()->editorViewMode(), 3u);
    controller->mainSplitController()->setInspectorVisible_allowWindowResize(false, false);

    // "+" with the panel in front: no project window is the active one then.
    PLMLayoutsPanelController panel;
    panel.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.window()));
    ASSERT_EQ(platform::DocumentController::shared().currentDocument(), nullptr);
    QToolButton* plus = nullptr;
    for (QToolButton* button : panel.window()->findChildren<QToolButton*>())
        if (button->text() == QStringLiteral("+"))
            plus = button;
    ASSERT_TRUE(plus);
    plus->click();
    ASSERT_EQ(QDir(layouts).entryList(QDir::Files), QStringList {QStringLiteral("New Layout.plmlayout")});
    const std::optional<QVariant> saved
        = platform::readPropertyListFile(QDir(layouts).filePath(QStringLiteral("New Layout.plmlayout")));
    ASSERT_TRUE(saved);
    const QVariantMap view = saved->toMap().value(QStringLiteral("PLMLayout")).toMap();
    EXPECT_EQ(view.value(QStringLiteral("PLMEditorSplitType")).toInt(), 1);
    EXPECT_FALSE(view.value(QStringLiteral("PLMInspectorVisible")).toBool());
    EXPECT_EQ(saved->toMap().value(QStringLiteral("PLMMainEditorViewMode")).toInt(), 3);
    panel.window()->hide();

    // Rearranged, then the saved layout chosen from Window > Layouts.
    activateProjectWindow();
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2003));
    ASSERT_EQ(controller->documentSplitType(), 0u);
    controller->mainSplitController()->setInspectorVisible_allowWindowResize(true, false);
    mainPane()->setEditorViewMode(2);
    ASSERT_EQ(mainPane()->editorViewMode(), 2u);
    std::vector<std::unique_ptr<platform::MenuItem>> entries = PLMAppDelegate::layoutsMenuItems();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front()->title(), QStringLiteral("New Layout"));
    ASSERT_TRUE(entries.front()->performAction());
    EXPECT_EQ(controller->documentSplitType(), 1u);
    EXPECT_FALSE(controller->isInspectorVisible());
    EXPECT_EQ(mainPane()->editorViewMode(), 3u);
    // The supporting editor is the upper pane.
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), supportingPane());

    // Load in the panel (with the panel in front again) does the same.
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2003));
    panel.showWindow();
    panel.selectRow(0);
    panel.loadSelectedLayout();
    EXPECT_EQ(controller->documentSplitType(), 1u);
}

TEST_F(LayoutsAndSplitsFromTheMenusTest, BuiltInLayoutsChosenFromTheMenuRearrangeTheWindow)
{
    openWindow();
    ASSERT_TRUE(controller->isBinderVisible());
    ASSERT_TRUE(controller->isInspectorVisible());
    const std::vector<std::unique_ptr<platform::MenuItem>> items = PLMMainWindowController::builtInLayoutsMenuItems();

    // Editor Only: no binder, no inspector, one editor.
    controller->changeDocumentSplit(2004);
    ASSERT_TRUE(items[3]->performAction());
    EXPECT_FALSE(controller->isBinderVisible());
    EXPECT_FALSE(controller->isInspectorVisible());
    EXPECT_EQ(controller->documentSplitType(), 0u);

    // Centered Outline: the binder back, the draft as a centred outline of titles and synopses.
    selectInBinder({QStringLiteral("s1")});
    controller->currentEditor()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(items[5]->performAction());
    EXPECT_TRUE(controller->isBinderVisible());
    PLMDocumentViewController* editor = controller->currentEditor();
    EXPECT_EQ(editor->editorViewMode(), 3u);
    EXPECT_EQ(titlesOf(editor->binderDocuments()), QStringList {QStringLiteral("Draft")});
    const auto columns = [editor] {
        QStringList shown
            = editor->currentOutlinerSettings().value(QStringLiteral("PLMOutlinerColumnOrder")).toStringList();
        shown.sort();
        return shown;
    };
    EXPECT_EQ(columns(), (QStringList {QStringLiteral("padding"), QStringLiteral("title")}));
    // Centred: the title column keeps its own width, with as much room on its left as on its right, also
    // after the window grows.
    auto* outliner = dynamic_cast<PLMOutlinerController*>(editor->outlinerController());
    ASSERT_TRUE(outliner);
    PLMOutlinerView& outline = outliner->outlinerView();
    const auto expectCentred = [&outline] {
        QApplication::processEvents();
        const QHeaderView* header = outline.header();
        const int padding = header->sectionSize(outline.columnWithIdentifier(QStringLiteral("padding")));
        const int title = header->sectionSize(outline.columnWithIdentifier(QStringLiteral("title")));
        const int visible = outline.viewport()->width();
        EXPECT_LE(title, 600);
        EXPECT_NEAR(padding, (visible - title) / 2, 1) << visible << " " << title;
    };
    controller->window()->resize(1500, controller->window()->height());
    expectCentred();
    controller->window()->resize(1700, controller->window()->height());
    expectCentred();

    // Default: binder and inspector shown, and the outliner's columns as they were.
    ASSERT_TRUE(items[0]->performAction());
    EXPECT_TRUE(controller->isBinderVisible());
    EXPECT_TRUE(controller->isInspectorVisible());
    EXPECT_NE(columns(), (QStringList {QStringLiteral("padding"), QStringLiteral("title")}));
}

TEST_F(LayoutsAndSplitsFromTheMenusTest, ACopyholderOpenedFromTheBinderIsMovedAndClosedFromNavigate)
{
    openWindow();
    // The binder's selection reaches the editor first; the editor then shows an item of its own.
    ASSERT_TRUE(selectInBinderAndWaitForTheMainEditor({QStringLiteral("s2")}));
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});

    // Navigate > Copyholder has nothing to act on yet.
    platform::MenuItemState state;
    state.tag = 1;
    EXPECT_FALSE(controller->commandEnabled(plmcommand::changeCopyholderPosition, state));
    EXPECT_FALSE(controller->commandEnabled(plmcommand::closeDockedQuickReferencePane, state));

    // Binder > Open > in Copyholder.
    platform::Menu* binderMenu = controller->binderMenu();
    ASSERT_TRUE(binderMenu);
    platform::Menu* open = nullptr;
    for (platform::MenuItem* entry : binderMenu->items())
        if (entry->submenu() && entry->title() == QStringLiteral("Open"))
            open = entry->submenu();
    ASSERT_TRUE(open);
    open->update();
    platform::MenuItem* inCopyholder = layoutsandsplitstest::itemIn(*open, QStringLiteral("openInCopyholderInBinder"));
    ASSERT_TRUE(inCopyholder);
    ASSERT_TRUE(inCopyholder->performAction());
    PLMDocumentViewController* pane = controller->currentEditor();
    ASSERT_TRUE(pane->hasDockedQuickReference());
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item(QStringLiteral("s2")));
    // The editor keeps its own item beside it.
    EXPECT_EQ(pane->currentBinderDocument(), item(QStringLiteral("s1")));

    // Navigate > Copyholder: below the editor, then closed.
    ASSERT_TRUE(choose(QStringLiteral("navigateCopyholderMenu"), QStringLiteral("changeCopyholderPosition"), 1));
    EXPECT_EQ(pane->currentQuickRefPosition(), 1);
    ASSERT_TRUE(choose(QStringLiteral("navigateCopyholderMenu"), QStringLiteral("closeDockedQuickReferencePane")));
    EXPECT_FALSE(pane->hasDockedQuickReference());

    // Navigate > Open > in Copyholder does the same from the binder.
    ASSERT_TRUE(selectInBinderAndWaitForTheMainEditor({QStringLiteral("s3")}));
    ASSERT_TRUE(choose(QStringLiteral("openInMenu"), QStringLiteral("openInCopyholder")));
    EXPECT_EQ(controller->currentEditor()->dockedQuickReferenceBinderDocument(), item(QStringLiteral("s3")));
    // A root folder is never held.
    selectInBinder({QStringLiteral("Draft")});
    QApplication::processEvents();
    open->update();
    EXPECT_FALSE(inCopyholder->isEnabled());
}

TEST_F(LayoutsAndSplitsFromTheMenusTest, EditorsSplitOneAboveTheOtherAndTurnSideBySide)
{
    openWindow();
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    PLMDocumentViewController* first = mainPane();
    PLMDocumentViewController* second = supportingPane();

    // View > Layout > Split Horizontally: the supporting editor above, with the same item.
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2003));
    ASSERT_EQ(controller->documentSplitType(), 1u);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), second);
    EXPECT_EQ(controller->bottomOrRightDocumentViewController(), first);
    EXPECT_EQ(second->currentBinderDocument(), item(QStringLiteral("s1")));
    QApplication::processEvents();
    const QWidget* content = controller->window();
    const QRect upper(second->view()->mapTo(content, QPoint()), second->view()->size());
    const QRect lower(first->view()->mapTo(content, QPoint()), first->view()->size());
    EXPECT_LE(upper.bottom(), lower.top());
    EXPECT_EQ(upper.left(), lower.left());
    EXPECT_TRUE(controller->docSplitButtonPerformsHorizontalSplit());
    platform::MenuItemState state;
    state.tag = 2003;
    controller->commandEnabled(plmcommand::changeDocumentSplit, state);
    EXPECT_EQ(state.state, platform::ControlState::On);

    // The header's split button closes the split and opens it again in the orientation last used.
    QAbstractButton* button = controller->editors().toggleSplitTypeButton1();
    ASSERT_TRUE(button->isChecked());
    button->click();
    ASSERT_EQ(controller->documentSplitType(), 0u);
    button->click();
    ASSERT_EQ(controller->documentSplitType(), 1u);

    // View > Layout > Split Vertically turns it: the upper pane goes left, the lower one right.
    PLMDocumentViewController* top = controller->topOrLeftDocumentViewController();
    PLMDocumentViewController* bottom = controller->bottomOrRightDocumentViewController();
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2004));
    ASSERT_EQ(controller->documentSplitType(), 2u);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), top);
    EXPECT_EQ(controller->bottomOrRightDocumentViewController(), bottom);
    QApplication::processEvents();
    const QRect left(top->view()->mapTo(content, QPoint()), top->view()->size());
    const QRect right(bottom->view()->mapTo(content, QPoint()), bottom->view()->size());
    EXPECT_LE(left.right(), right.left());
    EXPECT_EQ(left.top(), right.top());
    EXPECT_FALSE(controller->docSplitButtonPerformsHorizontalSplit());
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("lastDocumentSplitType")), QVariant(1));

    // And back one above the other; Switch Editors exchanges the two; No Split closes.
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2003));
    EXPECT_EQ(controller->documentSplitType(), 1u);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), top);
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("switchDocumentsInSplit")));
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), bottom);
    ASSERT_TRUE(choose(QStringLiteral("layoutMenu"), QStringLiteral("changeDocumentSplit"), 2002));
    EXPECT_EQ(controller->documentSplitType(), 0u);
}
