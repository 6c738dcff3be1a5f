// The preferences window's tabbed panes (the row of text tabs in their headers) and the switches that
// embolden titles, enabled by the fonts they would embolden.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/preferencespanel/PLMSegmentedTabControl.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/FontManager.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace preferencestest;

using PreferencesWindowTabs = PreferencesTest;

namespace preferenceswindowtabstest {

// One notification as it arrived. The sender is kept as a bare address for comparing identity and
// is not meant to be followed, as the record does not keep it alive.
struct Posted {
    QString name;
    const void* object;
    QVariantMap userInfo;
};

// Records the text tabs' notifications while it lives.
struct TabNotifications {
    QList<Posted> posted;
    // Observes both notifications from any sender, since the object filter is null. The observers
    // are registered under this object's address and write into its list, so it has to stay where
    // it was made until the destructor removes them.
    TabNotifications()
    {
        for (const QString& name :
            {JXSegmentedTextTabControlWillChangeTabNotification, JXSegmentedTextTabControlDidChangeTabNotification}) {
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this](const platform::Notification& n) {
                    posted.append({n.name, n.object, n.userInfo});
                });
        }
    }
    ~TabNotifications() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
};

// A missing font is recorded as a failure of the test but does not stop it; the caller goes on
// with a default QFont, and its later checks may then fail as well.
QFont dejaVu(const char* face)
{
    const std::optional<QFont> font = platform::FontManager::fontWithName(QString::fromLatin1(face), 11);
    EXPECT_TRUE(font) << face;
    return font.value_or(QFont());
}

} // namespace preferenceswindowtabstest

using namespace preferenceswindowtabstest;

// Separates a click by the user, which posts notifications and resizes the window, from a
// selection made by code, which only switches the tab.
TEST_F(PreferencesWindowTabs, AClickedImportExportTabResizesTheWindowToItsHeightKeepingTheTopEdge)
{
    PLMPreferencesWindow preferences;
    QMainWindow* window = preferences.window();
    window->move(40, 30);
    preferences.showWindow();
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::ImportExportPane));
    QCoreApplication::processEvents();
    PLMSegmentedTabControl* control = preferences.importExportSegmentedControl();
    QTabWidget* tabs = preferences.importExportTabView();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    const std::array<int, 4> heights = preferences.importExportViewHeights();
    // If the two tabs were equally high, the resizing checked below could not be seen.
    ASSERT_NE(heights[0], heights[1]) << "the import and export tabs hold different controls";

    // Recording starts after the pane is loaded, so what is posted while the window is set up does
    // not count towards the two notifications expected.
    TabNotifications notifications;
    const QRect before = window->geometry();
    // Taken before the click, because the currently shown tab's height is what the window's change
    // in height is measured from.
    const int shownHeight = tabs->currentWidget()->height();
    // A press on the second segment, released outside the strip, still selects it.
    auto* strip = qobject_cast<JXSegmentedTextTabControl*>(control->view());
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->segmentRects().size(), 4);
    // The segment under the press decides. The release comes 30 points left of the strip and 40
    // below it, where no segment lies.
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->segmentRects()[1].center().toPoint());
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(-30, strip->height() + 40));
    QCoreApplication::processEvents();
    // One click posts exactly two notifications, the announcement first and the report after it;
    // the first already carries the index of the clicked segment.
    ASSERT_EQ(notifications.posted.size(), 2);
    EXPECT_EQ(notifications.posted[0].name, JXSegmentedTextTabControlWillChangeTabNotification);
    EXPECT_EQ(notifications.posted[0].userInfo.value(QStringLiteral("ClickedTabIndex")).toLongLong(), 1);
    EXPECT_EQ(notifications.posted[0].object, control->view());
    EXPECT_EQ(notifications.posted[1].name, JXSegmentedTextTabControlDidChangeTabNotification);
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("exportView"));
    EXPECT_TRUE(tabs->currentWidget()->isVisible());
    EXPECT_EQ(window->geometry().top(), before.top());
    // The window changes by the difference between the two tabs. If the shown tab were 400 high
    // and the export tab 300, the window would end 100 shorter, with its top edge where it was.
    EXPECT_EQ(window->geometry().height(), before.height() - (shownHeight - heights[1]));

    // The selected tab clicked again, and a selection by code: no notification, no resizing.
    notifications.posted.clear();
    const QRect after = window->geometry();
    // Segment 1 is already selected and 9 lies outside the valid 0 to 3, so both clicks are
    // ignored. The selection by code then moves to the third tab while the window keeps the size
    // it got from the second.
    control->clickSegment(1);
    control->clickSegment(9);
    control->setSelectedSegmentIndex(2);
    EXPECT_TRUE(notifications.posted.isEmpty());
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("syncView"));
    EXPECT_EQ(window->geometry(), after);
}

TEST_F(PreferencesWindowTabs, TheFormattingTabFocusesTheSampleTextAndTheHeaderCentresItsTabs)
{
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::EditingPane));
    QCoreApplication::processEvents();
    PLMSegmentedTabControl* control = preferences.editingSegmentedControl();
    EXPECT_EQ(preferences.editingTabView()->currentWidget()->objectName(), QStringLiteral("FORMATTING"));
    // The other tab is visited first so that the sample loses the focus. Finding the focus there
    // after the return then shows that the click on the formatting tab put it there.
    control->clickSegment(1);
    EXPECT_EQ(preferences.editingTabView()->currentWidget()->objectName(), QStringLiteral("OPTIONS"));
    EXPECT_FALSE(preferences.editorAttributesTextView()->hasFocus());
    control->clickSegment(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preferences.editorAttributesTextView()->hasFocus());

    // Two segments of at least 80 points with a 30-point gap, centred; never wider than the header.
    QWidget* header = preferences.editingHeaderView();
    // Two segments of 80 and the gap of 30 make the lower limit of 190. The width is rounded up,
    // so a fraction of a point cannot cut off the last segment.
    const int needed = int(std::ceil(control->minWidthToFitAllSegmentsWithMinSegmentWidth(80)));
    EXPECT_GE(needed, 190);
    ASSERT_GT(header->width(), needed);
    EXPECT_EQ(control->view()->width(), needed);
    // Half the spare room goes to the left, rounded down: a header of 501 and a strip of 190 would
    // give 155.5 and so a left edge at 155.
    EXPECT_EQ(control->view()->x(), int(std::floor(header->width() / 2.0 - needed / 2.0)));
    // 120 is below the 190 needed. Centring alone would give a negative left edge, so the strip is
    // held at 0 and takes the header's width.
    header->resize(120, header->height());
    EXPECT_EQ(control->view()->geometry().left(), 0);
    EXPECT_EQ(control->view()->width(), 120);
}

// Covers two kinds of switch. The emboldening ones need a bold face in the font's family,
// whichever face is chosen, while the one that removes bold needs the chosen title font itself to
// be bold.
TEST_F(PreferencesWindowTabs, BoldSwitchesFollowTheirFontsFaces)
{
    const QString binderKeys[] = {"PLMEmboldenBinderFolderTitles", "PLMEmboldenBinderContainerTitles"};
    const QString outlinerKeys[] = {"PLMEmboldenOutlinerFolderTitles", "PLMEmboldenOutlinerContainerTitles"};
    const QString removeBold = QStringLiteral("PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis");
    // This font may not be installed. The checks that need a family without a bold face are then
    // left out, and the rest of the test still runs.
    const std::optional<QFont> noBold = platform::FontManager::fontWithName(QStringLiteral("Z003"), 11);
    // Stored before the window exists, so the switches meet an unreadable font when they are first
    // set up and not as a later change.
    defaults().setObject(QStringLiteral("PLMBinderFont"), QByteArray("not a font"));

    PLMPreferencesPanelController controller;
    PLMPreferencesWindow& preferences = controller.preferencesWindow();
    // A key without a control records a failure and counts as disabled, so a check for a disabled
    // switch cannot pass quietly on a missing one.
    auto enabled = [&](const QString& key) {
        QWidget* control = preferences.controlForKey(key);
        EXPECT_TRUE(control) << key.toStdString();
        return control && control->isEnabled();
    };
    for (const QString& key : binderKeys)
        EXPECT_FALSE(enabled(key)) << "a binder font that does not read has no bold face";

    // A change from anywhere (here the shared controller, as the font chooser writes) reaches the switches.
    platform::UserDefaultsController::shared().setValue(
        QStringLiteral("PLMBinderFont"), PLMPreferenceValues::fontValue(dejaVu("DejaVu Sans")));
    for (const QString& key : binderKeys)
        EXPECT_TRUE(enabled(key));
    if (noBold) {
        // Uses the controller's own setter, the second way a font can change, and it has to turn
        // off the switches that the shared controller has just turned on.
        controller.setBinderFont(*noBold);
        for (const QString& key : binderKeys)
            EXPECT_FALSE(enabled(key)) << "a family with one medium italic face";
    }

    struct Case {
        const char* face;
        bool embolden;
        bool removeBold;
    };
    // Both faces belong to a family with a bold face, so emboldening is possible each time. Only
    // the bold title font has any bold to remove, hence true for the first case and false for the
    // second.
    for (const Case& c : {Case {"DejaVu Sans-Bold", true, true}, Case {"DejaVu Sans", true, false}}) {
        controller.setOutlinerTitleFont(dejaVu(c.face));
        for (const QString& key : outlinerKeys)
            EXPECT_EQ(enabled(key), c.embolden) << c.face;
        EXPECT_EQ(enabled(removeBold), c.removeBold) << c.face;
    }
    if (noBold) {
        controller.setOutlinerTitleFont(*noBold);
        for (const QString& key : outlinerKeys)
            EXPECT_FALSE(enabled(key));
        // Each font moves only its own switches.
        controller.setBinderFont(*noBold);
        // The binder still has the font without a bold face. Giving the outliner a bold one must
        // turn on the outliner's switch and leave the binder's off.
        controller.setOutlinerTitleFont(dejaVu("DejaVu Sans-Bold"));
        for (const QString& key : binderKeys)
            EXPECT_FALSE(enabled(key));
        EXPECT_TRUE(enabled(removeBold));
    }
}
