// Every window and panel that the project window's menus open lies inside the screen's available area, its
// title bar and borders included: on Xvfb screens of 1280 x 800 and 1600 x 1000, each with a window manager
// (openbox) that decorates and places the windows and without one. A second project window likewise, and the
// application's own panels (About, Settings, the writing tools, the styles panel, the scratchpad, Layouts, the
// help windows), opened through their menu items with the application delegate made as the program makes it.
#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/exportpanels/PLMExportController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/scriptsettings/PLMScriptSettingsSheets.h"
#include "app/search/PLMFindSynopsisPanelController.h"
#include "app/search/PLMFormattingFinderPanelController.h"
#include "app/search/PLMProjectReplaceSheetController.h"
#include "app/search/PLMSearchResultsController.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/shell/PLMStylesPanelSupport.h"
#include "app/snapshots/PLMSnapshotsManagerWindowController.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "app/statisticssheets/PLMStatisticsWindows.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/templates/PLMSaveAsTemplateSheetController.h"
#include "app/tools/PLMWritingTools.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMLayoutsPanelController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/WindowPlacement.h"
#include "platform/appkit/WindowScreenFitting.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace menuwindowsonthescreentest {

// Where the keyboard is when the item is chosen: the text, the binder on a draft item, the binder on the
// research folder (web pages import there).
enum class Focus { Text, Binder, Research };

struct Entry {
    const char* title;
    const char* action;
    qint64 tag;
    Focus focus;
};

// The menu items of the project window that open a window, a panel, a sheet or a file dialog. (The
// application's own panels, which its delegate opens, follow below.)
const Entry entries[] = {
    {"File > Save As...", "saveDocumentAs", 0, Focus::Binder},
    {"File > Save As Template...", "orderFrontSaveAsTemplateSheet", 0, Focus::Binder},
    {"File > Back Up To...", "backupProjectTo", 0, Focus::Binder},
    {"File > Import > Files...", "importFiles", 0, Focus::Binder},
    {"File > Import > Import and Split...", "importAndSplitFile", 0, Focus::Binder},
    {"File > Import > Plain Text Screenplay...", "importPlainTextScreenplay", 0, Focus::Binder},
    {"File > Import > Project...", "importPlumenerProject", 0, Focus::Binder},
    {"File > Import > Web Page...", "orderFrontImportWebPageSheet", 0, Focus::Research},
    {"File > Export > Files...", "exportFiles", 0, Focus::Binder},
    {"File > Export > OPML...", "exportAsOPML", 0, Focus::Binder},
    {"File > Export > Comments and Annotations...", "exportAnnotations", 0, Focus::Binder},
    {"File > Export > Plumener 2 Project...", "exportAsPlumener2Project", 0, Focus::Binder},
    {"File > Sync > with External Folder...", "syncWithExternalFolder", 0, Focus::Binder},
    {"File > Compile...", "compile", 0, Focus::Binder},
    {"Edit > Add Link...", "orderFrontLinkPanel", 0, Focus::Text},
    {"Edit > Find > Find...", "performCustomFindPanelAction", 1, Focus::Text},
    {"Edit > Find > Project Replace...", "orderFrontProjectReplaceSheet", 0, Focus::Binder},
    {"Edit > Find > Find by Formatting...", "orderFrontFindByFormattingPanel", 0, Focus::Text},
    {"Edit > Find > Synopsis Finder...", "orderFrontSynopsisFinder", 0, Focus::Binder},
    {"View > Customize Toolbar...", "runToolbarCustomizationPalette", 0, Focus::Binder},
    {"Navigate > Open > as Quick Reference", "openAsQuickReference", 0, Focus::Binder},
    {"Project > Show Project Targets", "toggleProjectTargets", 3019, Focus::Binder},
    {"Project > Project Statistics...", "orderFrontProjectStatisticsSheet", 0, Focus::Binder},
    {"Project > Writing History...", "orderFrontWritingHistorySheet", 0, Focus::Binder},
    {"Project > Show Project Keywords", "toggleProjectKeywords", 3000, Focus::Binder},
    {"Project > Show Project Bookmarks", "showProjectBookmarks", 0, Focus::Binder},
    {"Project > Show Bookmarks as Quick Reference", "showProjectBookmarksAsQuickReference", 0, Focus::Binder},
    {"Project > Project Settings...", "showProjectSettings", 0, Focus::Binder},
    {"Project > Snapshots Manager", "orderFrontSnapshotsSheet", 0, Focus::Binder},
    {"Documents > Convert > Text to Default Formatting...", "convertFormatOfSelectedDocuments", 0, Focus::Binder},
    {"Format > Font > Show Colors", "orderFrontFontForegroundColorPanel", 0, Focus::Text},
    {"Format > Paragraph > Indents and Tabs...", "orderFrontIndentsAndTabsPanel", 0, Focus::Text},
    {"Format > Text Mode > Script Settings...", "orderFrontScriptSettingsPanel", 0, Focus::Text},
    {"Format > Text Mode > Convert Script Format...", "orderFrontConvertScriptFormatSheet", 0, Focus::Binder},
};

// The menu items whose panels the application delegate opens, over a project window.
const Entry applicationEntries[] = {
    {"Plumener > About Plumener", "orderFrontStandardAboutPanel", 0, Focus::Binder},
    {"Plumener > Settings...", "showPreferences", 0, Focus::Binder},
    {"Edit > Writing Tools > Name Generator...", "showNameGenerator", 0, Focus::Binder},
    {"Edit > Writing Tools > Quotations...", "showQuotations", 0, Focus::Binder},
    {"Format > Show Styles Panel", "toggleStylesPanel", 0, Focus::Text},
    {"Window > Show Scratchpad", "toggleScratchPad", 3013, Focus::Binder},
    {"Window > Layouts > Layouts...", "orderFrontLayoutsPanel", 0, Focus::Binder},
    {"Help > Plumener Help", "showHelp", 0, Focus::Binder},
    {"Help > List of Placeholder Tags", "showListOfPlaceholderTags", 0, Focus::Binder},
    {"Help > Newsletter...", "showNewsletterPanel", 0, Focus::Binder},
    {"Help > Authorized Folders...", "orderFrontAuthorizedPathsPanel", 0, Focus::Binder},
};

QString describe(const QWidget* window)
{
    const QString title = window->windowTitle().remove(QStringLiteral("[*]"));
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(window->metaObject()->className()), title);
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Where the whole window, decorations included, lies outside its screen's available area: an empty text
// when it lies inside.
QString outsideTheScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return describe(window) + QStringLiteral(" has no screen");
    const QRect area = screen->availableGeometry();
    // A frame that does not hold the window (the window manager has not settled it, which at a scale of 2 can last)
    // tells nothing: the window with the decorations of its kind stands for it.
    const QRect frame = window->frameGeometry().contains(window->geometry())
        ? window->frameGeometry()
        : window->geometry().marginsAdded(platform::WindowScreenFitting::expectedFrameMargins(window));
    // Inside the screen with all of its contents: a window smaller than its controls need cuts them off.
    if (const QLayout* layout = window->layout()) {
        const QSize least = layout->totalMinimumSize();
        if (least.width() > window->width() || least.height() > window->height())
            return QStringLiteral("%1: %2 x %3 cuts off its contents, which need %4 x %5")
                .arg(describe(window))
                .arg(window->width())
                .arg(window->height())
                .arg(least.width())
                .arg(least.height());
    }
    if (area.contains(frame))
        return {};
    return QStringLiteral("%1: frame %2 outside the screen's %3")
        .arg(describe(window), rectText(frame), rectText(area));
}

bool isOpenWindow(const QWidget* widget)
{
    return widget->isWindow() && widget->isVisible() && widget->windowType() != Qt::Popup
        && widget->windowType() != Qt::ToolTip;
}

} // namespace menuwindowsonthescreentest

using namespace menuwindowsonthescreentest;

class MenuWindowsOnTheScreenTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The real file dialogs; alerts answered with their first button.
        m_previousPresenter = platform::SavePanel::setPresenter(nullptr);
        m_previousAlerts
            = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response {}; });
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != (controller ? controller->window() : nullptr) && isOpenWindow(widget))
                closeWindow(widget);
        }
        QTest::qWait(50);
        if (second)
            second->close();
        second.reset();
        platform::SavePanel::setPresenter(m_previousPresenter);
        platform::Alert::setPresenter(m_previousAlerts);
        ProjectWindowTest::TearDown();
        // The application's objects outlive the project they served.
        shell.reset();
        PLMAppDelegate::panelHooks() = {};
        setImportControllerMaker(nullptr);
        setExportControllerMaker(nullptr);
        setInspectorMaker(nullptr);
    }

    static void closeWindow(QWidget* window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        if (window->isVisible())
            window->close();
        if (window->isVisible())
            window->hide();
    }

    // With a window manager, waits until it decorates a window: its frame is larger than the window.
    static ::testing::AssertionResult windowManagerDecorates()
    {
        if (testtools::displayRunWindowManager().isEmpty())
            return ::testing::AssertionSuccess();
        // The window manager may still be starting: a window mapped before it runs stays bare, so the probe
        // is shown again until it is decorated.
        QWidget probe;
        probe.resize(200, 100);
        bool decorated = false;
        QElapsedTimer waited;
        waited.start();
        while (!decorated && waited.elapsed() < 20000) {
            probe.show();
            QElapsedTimer shown;
            shown.start();
            while (!decorated && shown.elapsed() < 1000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                decorated = probe.frameGeometry() != probe.geometry();
            }
            probe.hide();
        }
        if (!decorated)
            return ::testing::AssertionFailure() << "the window manager decorated no window";
        return ::testing::AssertionSuccess();
    }

    platform::MenuItem* menuItem(const char* action, qint64 tag)
    {
        static PLMMainMenu menu;
        for (platform::MenuItem* item : menu.allItems()) {
            if (item->actionName().name() == QLatin1String(action) && item->tag() == tag)
                return item;
        }
        return nullptr;
    }

    void focusFor(Focus focus)
    {
        QWidget* window = controller->window();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        QWidget* target = &binder();
        if (focus == Focus::Text) {
            PLMDocumentViewController& pane = *controller->mainDocumentViewController();
            pane.setBinderDocuments({item(QStringLiteral("s1"))});
            pane.setEditorViewMode(0);
            waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); });
            target = pane.firstTextView();
            if (auto* text = pane.firstTextView())
                text->setSelectedRange({0, 5});
        } else {
            selectInBinder({focus == Focus::Research ? QStringLiteral("Research") : QStringLiteral("s1")});
        }
        waitUntil([&] {
            if (window->focusWidget() != target)
                target->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            return window->focusWidget() == target;
        });
    }

    // Chooses the menu item and checks every window it opens once the window is shown and placed (modal ones
    // while they run), then closes it. Answers what lay outside the screen, or why nothing could be checked.
    QStringList openedWindowsOutsideTheScreen(
        const Entry& entry, const std::function<void(const QWidget&)>& inspect = {})
    {
        return openedWindowsOutsideTheScreen(
            [&]() -> QString {
                platform::MenuItem* chosen = menuItem(entry.action, entry.tag);
                if (!chosen)
                    return QStringLiteral("no menu item");
                if (!chosen->performAction())
                    return QStringLiteral("the item did not run (disabled?)");
                return {};
            },
            inspect);
    }
    // The same for a command reached otherwise than through the menus: choose answers why it did not run. With
    // settled, a window is checked once it holds (what inspect looks at), or after five seconds without it.
    QStringList openedWindowsOutsideTheScreen(const std::function<QString()>& choose,
        const std::function<void(const QWidget&)>& inspect, const std::function<bool(const QWidget&)>& settled = {})
    {
        QStringList faults;
        QWidget* projectWindow = controller->window();
        QSet<const QWidget*> before;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (isOpenWindow(widget))
                before.insert(widget);
        }
        QHash<const QWidget*, qint64> exposedAt;
        QElapsedTimer clock;
        clock.start();
        int checked = 0;
        const bool decorates = !testtools::displayRunWindowManager().isEmpty();
        const auto look = [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget == projectWindow || before.contains(widget) || !isOpenWindow(widget))
                    continue;
                const QWindow* handle = widget->windowHandle();
                if (!handle || !handle->isExposed())
                    continue;
                // Placed by the window manager, then fitted at its first exposure: a moment to settle.
                const qint64 seen = exposedAt.value(widget, -1);
                if (seen < 0) {
                    exposedAt.insert(widget, clock.elapsed());
                    continue;
                }
                const bool framed = !(widget->windowFlags() & Qt::FramelessWindowHint);
                // Decorated: its frame holds it (while the window manager reparents it, the frame passes through
                // odd sizes).
                const bool decorated = widget->frameGeometry() != widget->geometry()
                    && widget->frameGeometry().contains(widget->geometry());
                if (clock.elapsed() - seen < 400
                    || (decorates && framed && !decorated && clock.elapsed() - seen < 5000))
                    continue;
                // On a busy machine the window manager may place or size it once more: it is read once it stands
                // inside the screen (and as settled asks), or after five seconds.
                if ((!outsideTheScreen(widget).isEmpty() || (settled && !settled(*widget)))
                    && clock.elapsed() - seen < 5000)
                    continue;
                if (const QString fault = outsideTheScreen(widget); !fault.isEmpty())
                    faults << fault;
                if (inspect)
                    inspect(*widget);
                ++checked;
                before.insert(widget);
                closeWindow(widget);
            }
        };
        QTimer watcher;
        watcher.setInterval(50);
        QObject::connect(&watcher, &QTimer::timeout, look);
        watcher.start();
        if (const QString refused = choose(); !refused.isEmpty())
            return {refused};
        QElapsedTimer waited;
        waited.start();
        // Until the windows it opened have been checked and none is left open.
        while (waited.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            bool open = false;
            for (const QWidget* widget : QApplication::topLevelWidgets())
                open = open || (widget != projectWindow && !before.contains(widget) && isOpenWindow(widget));
            if (checked > 0 && !open)
                break;
        }
        watcher.stop();
        if (checked == 0)
            faults << QStringLiteral("no window opened");
        return faults;
    }

    std::shared_ptr<PLMMainDocument> second;
    std::unique_ptr<PLMApplicationShell> shell;

private:
    platform::SavePanel::Presenter m_previousPresenter;
    platform::Alert::Presenter m_previousAlerts;
};

// Panels and sheets the program does not place open centred over the project window, here one in the right
// part of the screen, rather than where the window manager finds room (its top left corner); a sheet larger
// than its window, or near the screen's edge, as near its middle as the screen lets it. First of the fixture:
// the panels have not been shown yet (shown, they open again where they were, Keywords by its saved frame).
TEST_F(MenuWindowsOnTheScreenTest, PanelsAndSheetsOpenCentredOverTheProjectWindowOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(windowManagerDecorates());
    PLMStatisticsWindows::install();
    PLMInspectorViewController::install();
    PLMProjectReplaceSheetController::install();
    PLMImportPanelsController::install();
    PLMImportSplitter::install();
    PLMExportController::install();
    PLMSearchResultsController::install();
    usesInstalledInspector = true;
    openWindow();
    QWidget* window = controller->window();
    const QRect area = platform::WindowController::visibleContentAreaForWindow(window);
    const QSize size(std::max(window->minimumWidth(), area.width() * 3 / 5),
        std::max(window->minimumHeight(), area.height() * 3 / 4));
    window->setGeometry(QRect(QPoint(area.right() - size.width(), area.bottom() - size.height()), size));
    QTest::qWait(300);
    const Entry panels[] = {
        {"Edit > Find > Find...", "performCustomFindPanelAction", 1, Focus::Text},
        {"Project > Show Project Targets", "toggleProjectTargets", 3019, Focus::Binder},
        {"Project > Show Project Keywords", "toggleProjectKeywords", 3000, Focus::Binder},
        {"Project > Show Project Bookmarks", "showProjectBookmarks", 0, Focus::Binder},
        {"File > Import > Files...", "importFiles", 0, Focus::Binder},
        {"Edit > Find > Project Replace...", "orderFrontProjectReplaceSheet", 0, Focus::Binder},
        {"File > Print...", "printDocument", 0, Focus::Text},
        {"File > Compile...", "compile", 0, Focus::Binder},
        {"Project > Project Statistics...", "orderFrontProjectStatisticsSheet", 0, Focus::Binder},
        {"Project > Writing History...", "orderFrontWritingHistorySheet", 0, Focus::Binder},
        {"Search field > Save Search...", "saveSearch", 0, Focus::Binder},
    };
    // Save Search, from the search field's menu, after a search.
    PLMSearchResultsController* search
        = dynamic_cast<PLMSearchResultsController*>(&controller->collectionsController()->searchResultsController());
    ASSERT_TRUE(search);
    const std::function<QString()> saveSearch = [search]() -> QString {
        search->searchFromField(QStringLiteral("Scene"));
        // Runs the dialog until the check answers it.
        search->saveSearch();
        return {};
    };
    for (const Entry& entry : panels) {
        SCOPED_TRACE(entry.title);
        focusFor(entry.focus);
        QStringList placed;
        const bool savesSearch = QLatin1String(entry.action) == QLatin1String("saveSearch");
        const auto choose = [&]() -> QString {
            if (savesSearch)
                return saveSearch();
            platform::MenuItem* chosen = menuItem(entry.action, entry.tag);
            if (!chosen)
                return QStringLiteral("no menu item");
            return chosen->performAction() ? QString() : QStringLiteral("the item did not run (disabled?)");
        };
        // Its middle where the window's would be, moved in as far as the screen needs.
        const auto offCentre = [&](const QWidget& panel) {
            const QRect area = panel.screen() ? panel.screen()->availableGeometry() : QRect();
            return panel.frameGeometry().center()
                - platform::WindowPlacement::centredFrame(panel.frameGeometry().size(), window->frameGeometry(), area)
                      .center();
        };
        // (up to a title bar off: the decorations of a first window are guessed)
        const auto isCentred
            = [](const QPoint& offset) { return std::abs(offset.x()) <= 32 && std::abs(offset.y()) <= 32; };
        // A frame the window manager has not settled yet (it reports one that does not hold the window) tells
        // nothing of where the window stands.
        const auto framed = [](const QWidget& panel) { return panel.frameGeometry().contains(panel.geometry()); };
        const auto inspect = [&](const QWidget& panel) {
            if (!framed(panel))
                return;
            const QPoint offset = offCentre(panel);
            if (!isCentred(offset))
                placed << QStringLiteral("%1: frame %2 (%5), its middle %3, %4 from the project window's")
                              .arg(describe(&panel), rectText(panel.frameGeometry()))
                              .arg(offset.x())
                              .arg(offset.y())
                              .arg(rectText(panel.geometry()));
        };
        const QStringList faults = openedWindowsOutsideTheScreen(
            choose, inspect, [&](const QWidget& panel) { return framed(panel) && isCentred(offCentre(panel)); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(placed.isEmpty()) << placed.join(QStringLiteral("\n")).toStdString();
    }
}

// A project window saved as large as the screen (its decorations not counted) or larger than it, as on a larger
// screen, reopens inside the screen, title bar and borders included.
TEST_F(MenuWindowsOnTheScreenTest, AProjectWindowSavedAsLargeAsTheScreenOrLargerReopensInsideIt)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(windowManagerDecorates());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const int height = screen->geometry().height();
    // As large as the screen lets a window be, its decorations counted (as a writer leaves it, saved).
    QRect largest;
    {
        QWidget probe;
        probe.show();
        (void)QTest::qWaitForWindowExposed(&probe);
        if (!testtools::displayRunWindowManager().isEmpty())
            waitUntil([&] { return probe.frameGeometry() != probe.geometry(); });
        largest = platform::WindowController::visibleContentAreaForWindow(&probe);
    }
    const struct {
        const char* name;
        QRect frame;
    } cases[] = {
        {"as large as the screen lets it be", largest},
        {"as large as the screen", area},
        {"larger than the screen", QRect(area.x() - 30, area.y() - 20, area.width() + 240, area.height() + 160)},
        {"as tall as the screen, lower down", QRect(area.x() + 40, area.y() + 40, area.width() / 2, area.height())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved form: y up from the primary screen's bottom, then the screen's visible frame.
        QStringList numbers;
        for (const int value : {c.frame.x(), height - c.frame.bottom() - 1, c.frame.width(), c.frame.height(), area.x(),
                 height - area.bottom() - 1, area.width(), area.height()})
            numbers << QString::number(value);
        const QString saved = numbers.join(u' ') + u' ';
        openWindow([&](PLMMainDocument& project) {
            project.setUIElementState_forKey(saved, QStringLiteral("mainWindowFrame"));
        });
        QWidget* window = controller->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Decorated, placed and fitted at its first exposure.
        if (!testtools::displayRunWindowManager().isEmpty())
            waitUntil([&] { return window->frameGeometry() != window->geometry(); });
        QTest::qWait(800);
        EXPECT_TRUE(outsideTheScreen(window).isEmpty()) << outsideTheScreen(window).toStdString();
        // Reopened a second time from the frame it had now: in the same place.
        const QRect first = window->frameGeometry();
        const QString again = controller->stringWithSavedFrame();
        document->close();
        document.reset();
        controller = nullptr;
        QCoreApplication::processEvents();
        openWindow([&](PLMMainDocument& project) {
            project.setUIElementState_forKey(again, QStringLiteral("mainWindowFrame"));
        });
        window = controller->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        if (!testtools::displayRunWindowManager().isEmpty())
            waitUntil([&] { return window->frameGeometry() != window->geometry(); });
        QTest::qWait(800);
        EXPECT_TRUE(outsideTheScreen(window).isEmpty()) << "again: " << outsideTheScreen(window).toStdString();
        EXPECT_LE((window->frameGeometry().topLeft() - first.topLeft()).manhattanLength(), 2)
            << "again at " << rectText(window->frameGeometry()).toStdString() << ", first at "
            << rectText(first).toStdString();
        document->close();
        document.reset();
        controller = nullptr;
        QCoreApplication::processEvents();
    }
}

TEST_F(MenuWindowsOnTheScreenTest, EveryWindowTheMenusOpenIsInsideTheScreenOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(windowManagerDecorates());
    // The controllers of the panels and sheets, as the program installs them at launch.
    PLMSearchResultsController::install();
    PLMSaveAsTemplateSheetController::install();
    PLMFindSynopsisPanelController::install();
    PLMFormattingFinderPanelController::install();
    PLMProjectReplaceSheetController::install();
    PLMStylesPanelSupport::install();
    PLMInspectorViewController::install();
    usesInstalledInspector = true;
    PLMSnapshotsManagerWindowController::install();
    PLMSnapshotsViewController::install();
    PLMFolderSyncSheetController::install();
    PLMExportController::install();
    PLMImportPanelsController::install();
    PLMImportSplitter::install();
    PLMStatisticsWindows::install();
    PLMScriptSettingsSheets::install();
    PLMWritingTools::install();
    openWindow();
    QWidget* window = controller->window();
    EXPECT_TRUE(outsideTheScreen(window).isEmpty()) << outsideTheScreen(window).toStdString();
    // As large as the screen lets it be, as a writer keeps it: the panels that open beside it or below it
    // have no room there.
    window->setGeometry(platform::WindowController::visibleContentAreaForWindow(window));
    QTest::qWait(200);
    EXPECT_TRUE(outsideTheScreen(window).isEmpty()) << outsideTheScreen(window).toStdString();
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.title);
        focusFor(entry.focus);
        const QStringList faults = openedWindowsOutsideTheScreen(entry);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }

    // A second project window, as large as the screen lets the first be.
    window->setGeometry(platform::WindowController::visibleContentAreaForWindow(window));
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QStringLiteral("Second.plum"));
    documenttest::ProjectBuilder builder(path);
    builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Only"), QStringLiteral("Text."));
    builder.write();
    second = std::make_shared<PLMMainDocument>();
    platform::Error error;
    ASSERT_TRUE(second->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, &error));
    second->setUIElementState_forKey(controller->stringWithSavedFrame(), QStringLiteral("mainWindowFrame"));
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    second->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    ASSERT_TRUE(second->mainWindowController());
    QWidget* secondWindow = second->mainWindowController()->window();
    secondWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(secondWindow));
    QTest::qWait(400);
    EXPECT_TRUE(outsideTheScreen(secondWindow).isEmpty()) << outsideTheScreen(secondWindow).toStdString();
    EXPECT_TRUE(outsideTheScreen(window).isEmpty()) << outsideTheScreen(window).toStdString();
}

// The application's panels, opened through their menu items with the application and its delegate made as the
// program makes them, over a project window as large as the screen lets it be.
TEST_F(MenuWindowsOnTheScreenTest, EveryApplicationPanelTheMenusOpenIsInsideTheScreenOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(windowManagerDecorates());
    // Nobody answers the first-run panel here.
    PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
    shell = std::make_unique<PLMApplicationShell>(PLMApplicationShell::Options {false});
    PLMApplicationShell* application = shell.get();
    // The hooks as the program's start installs them.
    PLMAppDelegate::panelHooks().showPreferences = [application](qint64 tag) {
        application->delegate().preferencesPanelController().showWindowAndSelectPaneWithTag(tag);
    };
    PLMAppDelegate::panelHooks().showLayouts = [] { PLMLayoutsPanelController::shared().showWindow(); };
    PLMAppDelegate::panelHooks().showAbout = [application] { application->delegate().orderFrontAboutPanel(); };
    PLMImportPanelsController::install();
    PLMStylesPanelSupport::install();
    PLMWritingTools::install();
    openWindow();
    // The project is one the application has open.
    shell->documentController().addDocument(document);
    QWidget* window = controller->window();
    window->setGeometry(platform::WindowController::visibleContentAreaForWindow(window));
    QTest::qWait(200);
    for (const Entry& entry : applicationEntries) {
        SCOPED_TRACE(entry.title);
        focusFor(entry.focus);
        const QStringList faults = openedWindowsOutsideTheScreen(entry);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }
    EXPECT_TRUE(outsideTheScreen(window).isEmpty()) << outsideTheScreen(window).toStdString();
    PLMStartupPanelController::setModalRunner(nullptr);
}

// The table on each screen, with and without a window manager, each run on an Xvfb display of its own.
TEST(MenuWindowsDisplayRuns, InsideScreensOf1280x800And1600x1000WithAndWithoutAWindowManager)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the table runs in this run itself";
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        for (const bool windowManager : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(windowManager ? QStringLiteral("openbox") : QStringLiteral("no window manager"))
                             .toStdString());
            EXPECT_TRUE(testtools::displayRunPasses(
                QStringLiteral("MenuWindowsOnTheScreenTest.*"), {}, testtools::DisplayScreen {size, windowManager}));
        }
    }
}

// At a scale of 2 the 1600 x 1000 screen holds 800 x 500 logical pixels: every window still fits inside it.
TEST(MenuWindowsDisplayRuns, InsideAScreenOf1600x1000AtAScaleOf2)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the table runs in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("MenuWindowsOnTheScreenTest.*"), {}, testtools::DisplayScreen {QSize(1600, 1000), true, 2}));
}
