// The preferences window: panes through the toolbar, the window's frame, the separators table, the
// scratchpad's shortcut, the sample text of new editor text, bound controls and the reset to defaults.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "support/ExternalTool.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace preferencestest;

namespace preferenceswindowtest {

// A Qt message handler is a plain function and cannot capture a local list, so the messages go
// into a static one. It outlives each test and has to be cleared before use.
QStringList& warnings()
{
    static QStringList list;
    return list;
}

// Keeps warnings and drops messages of every other kind, so nothing is printed while it is
// installed.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings().append(message);
}

} // namespace preferenceswindowtest

using PreferencesWindow = PreferencesTest;

// Tags are also indexes into the list of titles, so the tags 0 to 6 must follow the order of that
// list.
TEST_F(PreferencesWindow, EveryPaneShowsThroughTheToolbarKeepingTheTopEdgeAndRefusesUnknownTags)
{
    PLMPreferencesWindow preferences;
    QMainWindow* window = preferences.window();
    window->move(40, 30);
    preferences.showWindow();
    QCoreApplication::processEvents();
    // Read after the events have been handled, when the window has settled. Each pane may change
    // the height but must leave this edge alone.
    const int top = window->geometry().top();
    const QStringList titles {
        "General", "Editing", "Behaviors", "Appearance", "Auto-Correction", "Import & Export", "Backup"};
    // The tags are out of order so that the panes do not simply follow one another. The run ends
    // on 4, and the checks after it rely on that pane being shown.
    for (const qint64 tag : {3, 1, 6, 0, 5, 2, 4}) {
        preferences.toolbarAction(tag)->trigger();
        EXPECT_EQ(preferences.currentViewTag(), tag);
        EXPECT_EQ(window->windowTitle(), titles[tag]);
        EXPECT_EQ(preferences.contentScrollView()->widget(), preferences.paneView(tag));
        EXPECT_TRUE(preferences.toolbarAction(tag)->isChecked());
        EXPECT_EQ(window->geometry().top(), top) << "pane " << tag;
    }
    // Corrections and Sharing are labelled apart from their titles.
    EXPECT_EQ(preferences.toolbarAction(4)->text(), QStringLiteral("Corrections"));
    EXPECT_EQ(preferences.toolbarAction(5)->text(), QStringLiteral("Sharing"));

    preferenceswindowtest::warnings().clear();
    // The previous handler is kept and put back before the collected messages are compared, so the
    // reports of later checks go the usual way.
    const QtMessageHandler previous = qInstallMessageHandler(preferenceswindowtest::collectWarnings);
    const QRect before = window->geometry();
    // These are the values just outside the valid range of 0 to 6, one on each side. A refused tag
    // must leave the pane, the title and the frame untouched.
    for (const qint64 tag : {7, -1}) {
        EXPECT_FALSE(preferences.loadPreferenceViewWithTag(tag));
        EXPECT_EQ(preferences.currentViewTag(), 4);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Auto-Correction"));
        EXPECT_EQ(window->geometry(), before);
    }
    // The pane already shown stays as it is.
    EXPECT_TRUE(preferences.loadPreferenceViewWithTag(4));
    EXPECT_EQ(window->geometry(), before);
    qInstallMessageHandler(previous);
    // One warning for each of the two refused tags. Loading the pane already shown succeeds
    // without one.
    EXPECT_EQ(preferenceswindowtest::warnings(),
        QStringList(2, QStringLiteral("**** ERROR: Could not load preferences view.")));
}

TEST_F(PreferencesWindow, APaneTallerThanTheScreenIsClampedAndScrolls)
{
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    QCoreApplication::processEvents();
    const int available = preferences.window()->screen()->availableGeometry().height();
    // Twice the available height cannot fit on any screen, so the clamp is put to work whatever
    // display the test runs on.
    preferences.paneView(PLMPreferencesWindow::BackupPane)->setMinimumHeight(available * 2);
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::BackupPane));
    QCoreApplication::processEvents();
    EXPECT_LE(preferences.window()->geometry().height(), available);
    // A lower bound as well, as a window shrunk to almost nothing would also satisfy the upper
    // one.
    EXPECT_GT(preferences.window()->geometry().height(), available / 2);
    // The pane keeps its full height inside the scroll area, so what the clamped window cannot
    // show is reached by scrolling.
    EXPECT_GT(
        preferences.contentScrollView()->widget()->height(), preferences.contentScrollView()->viewport()->height());
}

TEST_F(PreferencesWindow, TheWindowOpensInsideTheScreenAndEscapeOrTheCloseShortcutClosesIt)
{
    PLMPreferencesWindow preferences;
    QMainWindow* window = preferences.window();
    const QRect screen = window->screen()->availableGeometry();
    preferences.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    // The frame geometry includes the title bar and borders that the window system adds, which the
    // plain geometry leaves out. It is only reliable once the window is exposed.
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    EXPECT_GT(window->geometry().top(), screen.top()) << "room is left for the title bar";

    // A tall pane shown while the window stands low on the screen stays inside it.
    preferences.paneView(PLMPreferencesWindow::BackupPane)->setMinimumHeight(screen.height() * 2);
    // One start is halfway down the screen and the other 40 points above its bottom edge, where
    // hardly any room is left below.
    for (const int top : {screen.top() + screen.height() / 2, screen.bottom() - 40}) {
        // Going back to the general pane first makes the next load a real change, as loading the
        // pane already shown does nothing.
        ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::GeneralPane));
        window->move(window->x(), top);
        QCoreApplication::processEvents();
        ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::BackupPane));
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << "from the top " << top;
        // The window has to move up to make room. Keeping its top and shrinking to the 40 points
        // left would still lie inside the screen but fail here.
        EXPECT_GE(window->frameGeometry().height(), screen.height() / 2) << "from the top " << top;
    }

    // Each key closes the window, so it is shown again and waited for in every round; a window
    // that is not active would not get the key press.
    for (const QKeyCombination key :
        {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        preferences.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
        EXPECT_FALSE(window->isVisible()) << QKeySequence(key).toString().toStdString();
    }
    // Shown again, it is still inside the screen.
    preferences.showWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
}

TEST_F(PreferencesWindow, SeparatorTypesEnableTheCustomTextOnlyForTypeZero)
{
    // Stored before the window is made, so the first checks show the state read at the start. Row
    // 1 holds the clippings and begins at type 0, while row 0 keeps its default.
    defaults().setInteger(QStringLiteral("PLMClippingSeparatorBreaks"), 0);
    PLMPreferencesWindow preferences;
    EXPECT_TRUE(preferences.customSeparatorField(1)->isEnabled());
    EXPECT_FALSE(preferences.customSeparatorField(0)->isEnabled()) << "the default type 2 has no custom text";
    EXPECT_EQ(preferences.separatorTypePopUp(1)->currentData().toLongLong(), 0);

    // The row comes first and the type second. Type 1 disables the custom text of row 1 and type 0
    // enables it again, so the field follows each change and not just the value at the start.
    preferences.changeSeparatorType(1, 1);
    EXPECT_EQ(defaults().persistentDomain().value(QStringLiteral("PLMClippingSeparatorBreaks")).toLongLong(), 1);
    EXPECT_FALSE(preferences.customSeparatorField(1)->isEnabled());
    preferences.changeSeparatorType(1, 0);
    EXPECT_TRUE(preferences.customSeparatorField(1)->isEnabled());
    preferences.changeCustomSeparator(1, QStringLiteral("~~~"));
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("PLMClippingCustomSeparator")), QStringLiteral("~~~"));
    // Rows that do not exist do nothing.
    preferences.changeSeparatorType(9, 0);
    preferences.changeSeparatorType(-1, 0);
}

// The stored numbers are not Qt's own: K is stored as 40, though Qt::Key_K is 75. Code that reads
// these preferences must not treat them as Qt keys.
TEST_F(PreferencesWindow, TheShortcutRecorderStoresKeyCodeAndFlags)
{
    PLMPreferencesWindow preferences;
    struct Case {
        QKeySequence sequence;
        qint64 code;
        qint64 flags;
    };
    // The flags add one bit for each modifier. Control is in the last two cases and accounts for
    // 256 in both, so Shift adds 512 to make 768 and Meta adds 4096 to make 4352; Alt alone is
    // 2048.
    const Case cases[] = {{QKeySequence(Qt::AltModifier | Qt::Key_Space), 49, 2048},
        {QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Return), 36, 768},
        {QKeySequence(Qt::MetaModifier | Qt::ControlModifier | Qt::Key_K), 40, 4352}};
    for (const Case& c : cases) {
        preferences.recordShortcut(c.sequence);
        const QVariantMap stored = defaults().persistentDomain();
        EXPECT_EQ(stored.value(QStringLiteral("PLMScratchPadHotKeyCode")).toLongLong(), c.code);
        EXPECT_EQ(stored.value(QStringLiteral("PLMScratchPadHotKeyFlags")).toLongLong(), c.flags);
        // The recorder gives up the focus once a shortcut is taken, so the keys typed next are not
        // recorded as another one.
        EXPECT_FALSE(preferences.shortcutRecorder()->hasFocus());
    }
    // A bare key would take the key from typing everywhere: nothing is stored.
    preferences.recordShortcut(QKeySequence(Qt::Key_K));
    // The 40 is left from the last case above, which means a case added after it would change the
    // number expected here.
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMScratchPadHotKeyCode")), 40);
}

TEST_F(PreferencesWindow, ASampleEditThatKeepsTheAttributesWritesNothing)
{
    PLMPreferencesWindow preferences;
    int told = 0;
    // The address of the counter serves as the observer's identity, and the same address and key
    // are needed to remove it at the end.
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(
        &told, {PLMEditorTextAttributes}, [&](const QString&) { ++told; });
    // Called directly, as though the sample had been edited. The attributes equal those in force,
    // so there must be neither a notice nor a stored value.
    preferences.sampleTextDidChange();
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(defaults().persistentDomain().contains(PLMEditorTextAttributes));

    const QFont font = platform::FontManager::systemFont(19);
    preferences.editorAttributesTextView()->setAttributes({{platform::FontAttributeName, QVariant::fromValue(font)}});
    preferences.sampleTextDidChange();
    // At least one notice, not exactly one, because setting the attributes and reporting the
    // change may each lead to a write.
    EXPECT_GE(told, 1);
    const auto stored = PLMPreferenceValues::attributesForKey(defaults(), PLMEditorTextAttributes);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(platform::FontAttributeName).value<QFont>().pointSizeF(), 19.0);
    // The callback refers to a local counter, so it must be removed before the test returns.
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&told, {PLMEditorTextAttributes});
}

TEST_F(PreferencesWindow, BoundControlsWriteThroughAndFollowChangesFromElsewhere)
{
    PLMPreferencesWindow preferences;
    auto* autosave = qobject_cast<QDoubleSpinBox*>(preferences.controlForKey(QStringLiteral("PLMAutoSavePeriod")));
    ASSERT_TRUE(autosave);
    // The registered default shows in the control though nothing has been stored for the key.
    EXPECT_EQ(autosave->value(), 2.0);
    // Checks both directions in turn: from the shared controller into the control, then from the
    // control into the defaults. The three values differ, so none can pass as a leftover from the
    // step before.
    platform::UserDefaultsController::shared().setValue(QStringLiteral("PLMAutoSavePeriod"), 5.0);
    EXPECT_EQ(autosave->value(), 5.0);
    autosave->setValue(7.0);
    EXPECT_EQ(defaults().doubleForKey(QStringLiteral("PLMAutoSavePeriod")), 7.0);
    // Every generated control sits in one pane, and each key has one control.
    for (const QString& key : PLMPreferencesWindow::boundKeys())
        EXPECT_TRUE(preferences.controlForKey(key)) << key.toStdString();
}

TEST_F(PreferencesWindow, ResetKeepsTheTwoProtectedPreferencesAndRemovesTheOthers)
{
    const QString lightEditor = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
    const QString centredSearch = QStringLiteral("PLMCenterQuickSearchInToolbar");
    // The two protected switches are stored as false, and the file is checked for those values at
    // the end. Surviving the reset means keeping what the user chose, not just keeping the key.
    defaults().setBool(lightEditor, false);
    defaults().setBool(centredSearch, false);
    defaults().setDouble(QStringLiteral("PLMAutoSavePeriod"), 9);
    defaults().setInteger(QStringLiteral("PLMRulerUnits"), 3);
    PLMPreferencesWindow preferences;

    qint64 answer = platform::AlertSecondButtonReturn;
    QStringList asked;
    // Stands in for the modal alert, which would otherwise wait for a click. The answer is
    // captured by reference, so assigning to it below changes the reply to the second question.
    const auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        asked.append(alert.messageText);
        return platform::Alert::Response {answer, false};
    });
    preferences.resetDefaults();
    EXPECT_EQ(defaults().doubleForKey(QStringLiteral("PLMAutoSavePeriod")), 9.0) << "No changes nothing";
    answer = platform::AlertFirstButtonReturn;
    preferences.resetDefaults();
    platform::Alert::setPresenter(previous);
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Reset Defaults?")));
    // The control shows its default of 2 again without the window being rebuilt, so the reset
    // reaches the bound controls as well as the store.
    EXPECT_EQ(
        qobject_cast<QDoubleSpinBox*>(preferences.controlForKey(QStringLiteral("PLMAutoSavePeriod")))->value(), 2.0);

    // Writes the defaults to their file. The separate process below reads only that file and would
    // miss changes still held in memory.
    ASSERT_TRUE(defaults().synchronize());
    REQUIRE_TOOL("python3");
    QProcess python;
    // Reads the property list with Python's own parser, independently of the code under test. The
    // script prints which of the four keys are still in the file, sorted, and then the values of
    // the two protected ones.
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                "print(sorted(k for k in ('PLMAutoSavePeriod','PLMRulerUnits',"
                "'PLMMainEditorUsesLightAppearanceInDarkMode','PLMCenterQuickSearchInToolbar') if k in d), "
                "d.get('PLMMainEditorUsesLightAppearanceInDarkMode'), d.get('PLMCenterQuickSearchInToolbar'))"),
            platform::UserDefaults::standardFilePath()});
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
        QStringLiteral("['PLMCenterQuickSearchInToolbar', 'PLMMainEditorUsesLightAppearanceInDarkMode'] False False"))
        << python.readAllStandardError().toStdString();
}

// Entries are measured at the window's smallest width, where a sidebar that gave up its room would
// be the first to cut them off.
TEST_F(PreferencesWindow, TheSidebarsShowTheirEntriesWholeInANarrowWindow)
{
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences.window()));
    const struct {
        PLMPreferencesWindow::Pane pane;
        QListWidget* list;
    } cases[] = {{PLMPreferencesWindow::GeneralPane, preferences.generalContentsList()},
        {PLMPreferencesWindow::BehaviorsPane, preferences.behaviorsContentsList()}};
    for (const auto& c : cases) {
        ASSERT_TRUE(preferences.loadPreferenceViewWithTag(c.pane));
        // The window as narrow as it goes.
        preferences.window()->resize(preferences.window()->minimumSizeHint().width(), 480);
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.list && c.list->count() > 0);
        for (int row = 0; row < c.list->count(); ++row) {
            const QString entry = c.list->item(row)->text();
            // The viewport leaves out the frame and any scroll bar, so it is the room the text
            // really has. The extra 6 points keep an entry from fitting only by touching the
            // edges.
            EXPECT_GE(c.list->viewport()->width(), c.list->fontMetrics().horizontalAdvance(entry) + 6)
                << entry.toStdString();
        }
        EXPECT_GE(c.list->viewport()->width(), c.list->sizeHintForColumn(0));
    }
}

// A long bibliography manager name or folder path stays inside the window, whole in the label's tool tip.
TEST_F(PreferencesWindow, LongFolderAndManagerNamesStayInsideTheWindow)
{
    const QString longName
        = QStringLiteral("Reference Library Manager with an Uncommonly Long Descriptive Name ").repeated(4).trimmed();
    // Both values are stored before the window is made, so its first layout already has to cope
    // with them.
    defaults().setString(QStringLiteral("PLMBibliographyManagerName"), longName);
    defaults().setString(QStringLiteral("PLMAutomaticBackupPath"), QStringLiteral("/home/writer/") + longName);
    PLMPreferencesWindow preferences;
    QMainWindow* window = preferences.window();
    preferences.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::GeneralPane));
    QListWidget* list = preferences.generalContentsList();
    ASSERT_TRUE(list);
    const QList<QListWidgetItem*> folders = list->findItems(QStringLiteral("Folders & Warnings"), Qt::MatchExactly);
    ASSERT_EQ(folders.size(), 1);
    // The labels checked below must be visible, so their section is brought up through the sidebar
    // first.
    list->setCurrentItem(folders.first());
    QCoreApplication::processEvents();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->frameGeometry().width()
        << "x" << window->frameGeometry().height() << " in " << screen.width() << "x" << screen.height();
    for (const char* name : {"bibliographyManagerPathField", "backupPathField"}) {
        SCOPED_TRACE(name);
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label);
        ASSERT_TRUE(label->isVisible());
        // Maps the label's right edge into the window's coordinates: a label 300 wide that starts
        // at 200 ends at 500, which must not exceed the window's width.
        EXPECT_LE(label->mapTo(window, QPoint(label->width(), 0)).x(), window->width());
        EXPECT_TRUE(label->toolTip().contains(longName));
    }
    // The buttons beside them too.
    for (const QPushButton* button :
        window->findChild<QWidget*>(QStringLiteral("FOLDERS"))->findChildren<QPushButton*>()) {
        // Hidden buttons are passed over, as their positions say nothing about what the user sees.
        if (button->isVisible())
            EXPECT_LE(button->mapTo(window, QPoint(button->width(), 0)).x(), window->width())
                << button->text().toStdString();
    }
    // Takes both long values out of the defaults again, so neither remains stored once the test
    // has run to its end.
    defaults().removeObject(QStringLiteral("PLMBibliographyManagerName"));
    defaults().removeObject(QStringLiteral("PLMAutomaticBackupPath"));
}
