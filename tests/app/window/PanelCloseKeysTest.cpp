// Every panel the project window's menus open with a close button closes with Escape, and with Ctrl+W (File ›
// Close, the menus on screen), from the panel's own focus: the project window stays open.
#include "WindowTestSupport.h"

#include "app/document/PLMDocumentKeywords.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/inspector/PLMKeywordsViewController.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/search/PLMFindSynopsisPanelController.h"
#include "app/search/PLMFormattingFinderPanelController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/statisticssheets/PLMStatisticsWindows.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/PanelCloseKeys.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace panelclosekeystest {

// Describes one round of the tests. The action name and the tag together pick the menu item,
// fromText picks where the keyboard is before the item is chosen, and the title serves the failure
// trace alone, so it is never matched against the menu.
struct PanelEntry {
    const char* title;
    const char* action;
    // Compared for equality with the item's own tag, zero included: an entry with 0 does not mean
    // "whatever the tag".
    qint64 tag;
    bool fromText;
};

// The menu items that open a panel with a close button.
const PanelEntry panels[] = {
    {"Project > Show Project Targets", "toggleProjectTargets", 3019, false},
    {"Project > Show Project Keywords", "toggleProjectKeywords", 3000, false},
    {"Project > Show Project Bookmarks", "showProjectBookmarks", 0, false},
    {"Edit > Find > Find...", "performCustomFindPanelAction", 1, true},
    {"Edit > Find > Synopsis Finder...", "orderFrontSynopsisFinder", 0, false},
    {"Edit > Find > Find by Formatting...", "orderFrontFindByFormattingPanel", 0, true},
    {"Navigate > Open > as Quick Reference", "openAsQuickReference", 0, false},
};

} // namespace panelclosekeystest

// A round is focusFor(entry), which puts the keyboard in the project window, then open(entry),
// which chooses the menu item and finds the window that appeared. Both read the controller, or the
// menus acting on it, so openWindowWithItsPanels() has to come first.
class PanelCloseKeysTest : public ProjectWindowTest {
protected:
    // Panels are top-level windows of their own, so one left visible by a failed round would still
    // be there for the next test in the process. They are hidden before the base class takes the
    // project window down, and the inspector maker is cleared after that.
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Without a controller, as when a test stops before its window opens, the comparison
            // is with null and no visible window is spared.
            if (widget != (controller ? controller->window() : nullptr) && widget->isVisible())
                widget->hide();
        }
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
    }

    // Opens the project window with the program's own statistics windows, inspector and finder panels.
    void openWindowWithItsPanels()
    {
        // The installs and the flag precede openWindow(), so that the window is built with them in
        // place.
        PLMStatisticsWindows::install();
        PLMInspectorViewController::install();
        PLMFindSynopsisPanelController::install();
        PLMFormattingFinderPanelController::install();
        usesInstalledInspector = true;
        openWindow();
    }

    // Answers the first item whose action name and tag both match, or null when the menus have
    // none; the callers check for null.
    platform::MenuItem* menuItem(const panelclosekeystest::PanelEntry& entry)
    {
        for (platform::MenuItem* item : menu().allItems()) {
            if (item->actionName().name() == QLatin1String(entry.action) && item->tag() == entry.tag)
                return item;
        }
        return nullptr;
    }
    static PLMMainMenu& menu()
    {
        // Built at the first call and then shared, so the item found by menuItem() belongs to the
        // same menus that the first test installs in its window.
        static PLMMainMenu shared;
        return shared;
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves this function alone:
    // the failure is recorded and the calling test goes on to its next line.
    void focusFor(const panelclosekeystest::PanelEntry& entry)
    {
        QWidget* window = controller->window();
        window->activateWindow();
        // Activation arrives through the event loop, and QApplication::focusWidget() answers for
        // the active window, so the wait below could not succeed before this one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* target = &binder();
        // The entries with fromText start in the text of s1, which must be loaded and visible
        // before it can take the focus. The others start in the binder with s1 selected.
        if (entry.fromText) {
            PLMDocumentViewController& pane = *controller->mainDocumentViewController();
            pane.setBinderDocuments({item(QStringLiteral("s1"))});
            pane.setEditorViewMode(0);
            ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
            target = pane.firstTextView();
        } else {
            selectInBinder({QStringLiteral("s1")});
        }
        // The focus is asked for again at each poll, since loading the document or selecting in
        // the binder may still move it after a first request.
        ASSERT_TRUE(waitUntil([&] {
            if (QApplication::focusWidget() != target)
                target->setFocus(Qt::OtherFocusReason);
            return QApplication::focusWidget() == target;
        }));
    }

    // Chooses the item and answers the panel it showed, active.
    QWidget* open(const panelclosekeystest::PanelEntry& entry)
    {
        // The panel is recognised by difference: a visible top-level window that was not visible
        // here. One still open from an earlier round would be in this set and never be found,
        // hence the hide() at the end of a round.
        QSet<const QWidget*> before;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                before.insert(widget);
        }
        platform::MenuItem* chosen = menuItem(entry);
        if (!chosen || !chosen->performAction())
            return nullptr;
        QWidget* panel = nullptr;
        // The result of the wait is not used; a panel that stayed null tells of the timeout.
        waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!before.contains(widget) && widget->isVisible() && platform::PanelCloseKeys::isPanel(widget))
                    panel = widget;
            }
            return panel != nullptr;
        });
        if (!panel)
            return nullptr;
        // Activated here by hand, so the key test does not depend on the panel taking the keyboard
        // by itself. The test after it checks that and does without open().
        panel->activateWindow();
        if (!QTest::qWaitForWindowActive(panel))
            return nullptr;
        return panel;
    }
};

// Seven entries with two keys each make fourteen rounds, and each opens its panel afresh from the
// project window's focus.
TEST_F(PanelCloseKeysTest, EscapeAndCtrlWCloseEveryPanelWithACloseButton)
{
    openWindowWithItsPanels();
    auto* window = qobject_cast<QMainWindow*>(controller->window());
    ASSERT_TRUE(window);
    // The menus on screen: Ctrl+W is File › Close's key.
    menu().installInWindow(*window);
    // The menu bar must be visible before the first Ctrl+W round, as that key is answered by the
    // menus and not by a call of the test.
    ASSERT_TRUE(waitUntil([&] { return window->menuBar()->isVisible(); }));

    for (const panelclosekeystest::PanelEntry& entry : panelclosekeystest::panels) {
        for (const QKeyCombination key :
            {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
            SCOPED_TRACE(std::string(entry.title) + (key.key() == Qt::Key_Escape ? ", Escape" : ", Ctrl+W"));
            focusFor(entry);
            // Closing may delete the panel or just hide it. The QPointer turns null in the first
            // case, and the checks below accept either.
            const QPointer<QWidget> panel = open(entry);
            ASSERT_TRUE(panel) << "no panel opened";
            // From whatever in the panel has the keyboard.
            QTest::keyClick(panel->windowHandle(), key.key(), key.keyboardModifiers());
            EXPECT_TRUE(waitUntil([&] { return !panel || !panel->isVisible(); }));
            // Reached when the key failed to close the panel: hiding it keeps one failure from
            // spoiling the following rounds.
            if (panel && panel->isVisible())
                panel->hide();
            // Guards against the key passing through the panel to the project window, where Ctrl+W
            // would be File › Close for the project.
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(document->isClosed());
        }
    }
}

// A panel chosen from the menus has the keyboard as it opens, without a click: Escape typed at once closes
// it, the Keywords panel's too with a keyword selected in its list, while Escape in a title being edited
// only ends the edit.
TEST_F(PanelCloseKeysTest, APanelOpenedFromTheMenusTakesTheKeyboardAndEscapeClosesIt)
{
    openWindowWithItsPanels();
    QWidget* window = controller->window();
    PLMProjectKeywordsModel& keywords = PLMProjectObjectsPort::of(*document).keywordsServices().keywordsModel();
    // Gives the Keywords panel a row 0, which is selected and edited further down.
    keywords.keywordWithTitle_creatingIfNecessary(QStringLiteral("Places"), true);

    // Finds the new panel as open() does but leaves out the activation, because whether the panel
    // becomes active unaided is what this test asks.
    const auto shownPanel = [](const QSet<const QWidget*>& before) -> QWidget* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && widget->isVisible() && platform::PanelCloseKeys::isPanel(widget))
                return widget;
        }
        return nullptr;
    };
    for (const panelclosekeystest::PanelEntry& entry : panelclosekeystest::panels) {
        SCOPED_TRACE(entry.title);
        focusFor(entry);
        QSet<const QWidget*> before;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                before.insert(widget);
        }
        platform::MenuItem* chosen = menuItem(entry);
        ASSERT_TRUE(chosen && chosen->performAction());
        QPointer<QWidget> panel;
        // The assignment inside the condition keeps the panel found by the successful poll.
        ASSERT_TRUE(waitUntil([&] { return (panel = shownPanel(before)) != nullptr; })) << "no panel opened";
        EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == panel; }))
            << "the keyboard stays with " << (QApplication::activeWindow() ? "another window" : "no window");
        if (QString::fromLatin1(entry.action) == QLatin1String("toggleProjectKeywords")) {
            auto* keywordsPanel = dynamic_cast<PLMKeywordsPanelController*>(
                PLMProjectObjectsPort::of(*document).keywordsServices().keywordsPanel());
            ASSERT_TRUE(keywordsPanel);
            JXOutlineView* outline = keywordsPanel->keywordsViewController().outlineView();
            outline->selectRowIndexes(platform::IndexSet {0});
            ASSERT_TRUE(waitUntil([&] {
                outline->setFocus(Qt::OtherFocusReason);
                return QApplication::focusWidget() == outline;
            }));
            // Editing a title: Escape ends the edit, the panel stays.
            outline->editColumn(0, 0);
            ASSERT_TRUE(waitUntil([&] { return outline->isEditing(); }));
            // Sent to whatever has the focus, which during an edit is the title's editor and not
            // the outline.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(waitUntil([&] { return !outline->isEditing(); }));
            EXPECT_TRUE(panel->isVisible());
            // No setFocus() in this wait, unlike the one before the edit: the outline has to get
            // the keyboard back by itself, so that the next Escape is typed with the keyword still
            // selected.
            ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == outline; }));
        }
        // With no focus widget at all the key goes to the panel itself; with one, the next check
        // makes sure that it lies in the panel.
        QWidget* typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : panel.data();
        ASSERT_EQ(typedInto->window(), panel.data()) << "the keys go to another window";
        QTest::keyClick(typedInto, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !panel || !panel->isVisible(); }));
        if (panel && panel->isVisible())
            panel->hide();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(document->isClosed());
    }
}
