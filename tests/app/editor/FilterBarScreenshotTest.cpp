// The filter bar and the outliner's column chooser on a real display: run under xvfb-run with
// QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it leaves pictures of a filtered corkboard with its
// options and of the chooser open. Offscreen, this executable's DisplayRun test runs it on a display of its own.
#include "EditorPaneTestSupport.h"

#include "app/controls/PLMSearchField.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace filterbarscreenshottest {

void shoot(const QString& name)
{
    EXPECT_TRUE(testtools::screenPictureSaved(name));
}

} // namespace filterbarscreenshottest

class FilterBarScreenshotTest : public EditorPaneTest { };

TEST_F(FilterBarScreenshotTest, AFilteredCorkboardAndTheColumnChooser)
{
    REQUIRE_DISPLAY_RUN();
    using filterbarscreenshottest::shoot;
    pane->view()->resize(760, 520);
    pane->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->view()));
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(2);
    pane->makeCurrentViewFirstResponder();
    pane->setShowsFilterBar(true);
    pane->toggleFilterControlsVisible();
    QTest::keyClicks(pane->filteringSearchField(), QStringLiteral("Scene"));
    pane->filterCheckbox()->click();
    pane->filterTypePopUp()->setCurrentIndex(2);
    pane->changeMetaDataFilterOption();
    QTest::qWait(300);
    EXPECT_TRUE(pane->hasActiveFilter());
    shoot(QStringLiteral("filtered-corkboard.png"));

    pane->setEditorViewMode(3);
    pane->popUpOutlinerColumnsChooser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->outlinerColumnsPopover()));
    shoot(QStringLiteral("outliner-column-chooser.png"));
    pane->outlinerColumnsPopover()->close();
}
