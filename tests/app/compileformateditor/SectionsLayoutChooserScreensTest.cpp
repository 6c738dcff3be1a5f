// The section layouts chooser on a display: opened from the compile window's button, a type chosen in its list
// and a layout box clicked, then Save & Close; the compile window's own boxes follow the new assignment.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileSectionsLayoutChooser.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "support/DisplayRun.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;
using compiletest::ChapterType;
using compiletest::SceneType;

namespace sectionschooserscreens {

// Plays the whole way of one assignment with real mouse events and takes a picture at three
// points. The test writes a format with three layouts and settings that map only Chapter, opens
// the window, gives Scene a layout in the chooser and saves. The boxes of the compile window are
// read before and after, so the test shows that an assignment reaches them through the save. The
// files must be written before the window opens, and the chooser installed before it is shown.
void screenshot(const QString& name)
{
    // Runs the event loop for a while so that pending layout and painting are done before the
    // grab.
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    // Window 0 stands for the whole screen, so the picture holds whatever is on the display and
    // not one widget alone.
    EXPECT_TRUE(screen->grabWindow(0).save(testtools::screenshotPath(name)));
}

QVariantMap namedLayout(const QString& identifier, const QString& name, int titleLevel)
{
    QVariantMap made = compiletest::sectionLayout(identifier, true, true, titleLevel, 1);
    made.insert(PLMSectionLayoutName, name);
    return made;
}

} // namespace sectionschooserscreens

class SectionsLayoutChooserScreens : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileSectionsLayoutChooser::install();
    }
};

TEST_F(SectionsLayoutChooserScreens, AssignedLayoutsReachTheCompileWindowsBoxes)
{
    REQUIRE_DISPLAY_RUN();
    using namespace sectionschooserscreens;
    // The order of the layouts fixes the box indexes used below: L-A is 0, L-B is 1, L-C is 2, and
    // As-Is follows them as 3.
    writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), QStringLiteral("P-NOVEL"),
        QStringLiteral("Novel"), types({2}),
        {namedLayout(QStringLiteral("L-A"), QStringLiteral("Chapter Heading"), 3),
            namedLayout(QStringLiteral("L-B"), QStringLiteral("Scene Text"), 0),
            namedLayout(QStringLiteral("L-C"), QStringLiteral("Centred"), 1)});
    // Scene is left out on purpose: it then shows As-Is, which is the second box expected at
    // first.
    const QVariantList map {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, ChapterType},
        {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L-A")}}};
    writeSettings(2, {{2, QStringLiteral("P-NOVEL")}},
        {{QStringLiteral("P-NOVEL"), QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    PLMCompileDraftSheetController& sheet = openSheet();
    ASSERT_NO_FATAL_FAILURE(compilesheettest::showSheet(sheet, QSize(1200, 760)));
    sheet.selectFormatWithIdentifier_fileType(QStringLiteral("P-NOVEL"), 2);
    // Asks the pane anew at each call, so the same check serves before and after the save.
    const auto boxes = [&sheet] {
        QStringList identifiers;
        for (const QVariant& box : sheet.sectionLayoutsPane().usedSectionLayoutPreviews())
            identifiers << box.toMap().value(PLMSectionLayoutIdentifier).toString();
        return identifiers;
    };
    EXPECT_EQ(boxes(), (QStringList {"L-A", "AS-IS"}));
    screenshot(QStringLiteral("layouts-chooser-1-compile-window.png"));

    QPushButton* assign = sheet.chooseLayoutsButton();
    ASSERT_TRUE(assign && assign->isVisible());
    QTest::mouseClick(assign, Qt::LeftButton);
    ASSERT_TRUE(sheet.showingLayoutsChooser());
    auto& chooser = dynamic_cast<PLMCompileSectionsLayoutChooser&>(*sheet.sectionLayoutsChooser());
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser.view()->isVisible(); }, 5000));
    // From here on "types" is this list and hides the function of that name used for the format
    // above.
    QListWidget* types = chooser.sectionTypesTableView();
    ASSERT_EQ(types->count(), 2);
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates. Row 1 is Scene, after Chapter.
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(types->item(1)).center());
    EXPECT_EQ(chooser.selectedSectionTypeIdentifiersInTable(), QStringList {SceneType});
    JXSectionLayoutsView& view = chooser.layoutsView();
    EXPECT_EQ(view.selectedSectionIndex(), 3) << "Scene starts As-Is";
    // A click outside the visible part would miss the box, so it is scrolled into view first and
    // its rectangle is read only after the wait.
    view.scrollSectionAtIndexToVisible(1);
    QTest::qWait(100);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.rectOfSectionAtIndex(1).center().toPoint());
    EXPECT_EQ(view.selectedSectionIndex(), 1);
    EXPECT_EQ(chooser.sectionLayoutsMap().value(SceneType), QStringLiteral("L-B"));
    EXPECT_EQ(chooser.sectionLayoutsLabelText(), QStringLiteral("Choose layout for \"Scene\" documents."));
    screenshot(QStringLiteral("layouts-chooser-2-assigned.png"));

    QTest::mouseClick(chooser.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.showingLayoutsChooser());
    EXPECT_EQ(boxes(), (QStringList {"L-A", "L-B"}));
    screenshot(QStringLiteral("layouts-chooser-3-boxes-follow.png"));
}
