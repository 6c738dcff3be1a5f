// The sheet on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it
// adds a type and a level, confirms, reopens and leaves pictures of both openings in that folder. Offscreen, this
// executable's DisplayRun test runs it on a display of its own.
#include "tests/app/document/DocumentTestSupport.h"

#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectsettings/PLMCustomMetaDataPane.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/projectsettings/PLMSectionTypesViewController.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace projectsettingssheetscreenshottest {

// A picture that can't be saved fails the test without ending it, so the later pictures are still
// taken and the sheet is still closed.
void shoot(const QString& name)
{
    EXPECT_TRUE(testtools::screenPictureSaved(name));
}

} // namespace projectsettingssheetscreenshottest

// The fixture adds nothing of its own; the separate name puts the display tests in their own
// suite.
class ProjectSettingsSheetScreenshotTest : public OpenedProjectTest { };

TEST_F(ProjectSettingsSheetScreenshotTest, ATypeAndALevelAddedAreThereAfterReopening)
{
    REQUIRE_DISPLAY_RUN();
    using projectsettingssheetscreenshottest::shoot;
    // Index 0 is the section types page. The controller is fetched after this call because the
    // test dereferences it at once.
    document->orderFrontProjectSettingsSheetWithSelectedTab(0);
    PLMProjectSettingsSheetController& sheet = *document->projectSettingsSheetController();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    PLMSectionTypesViewController* pane = sheet.sectionTypesPane();
    pane->addSectionType();
    // The new row's editor takes the focus once it is shown; typed before that, the first letter goes to the table.
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Interlude"));
    // Return ends the editing of the name. The short wait lets pending events and repaints run
    // before the picture is taken.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(100);
    shoot(QStringLiteral("1-types-added.png"));
    // A new type is appended, so it is the last entry. Its identifier is kept rather than its
    // name, because level rows refer to types by identifier.
    const QString interlude = pane->sectionTypes().last().toMap().value(PLMSectionTypeIdentifierKey).toString();
    pane->setSelectedTab(1);
    // The new level goes in directly below the selected row, so with row 0 selected it becomes row
    // 1, the row given the new type next.
    pane->selectLevelRow(0);
    pane->addNewLevel();
    pane->setLevelTypeAtRow(1, interlude);
    pane->updateLevelsPopUp();
    shoot(QStringLiteral("2-level-added.png"));
    sheet.saveAndClose();

    document->orderFrontProjectSettingsSheetWithSelectedTab(0);
    // The sheet and pane references from the first opening are used again here: closing hides the
    // sheet, and the same controller and pane serve the second opening.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    shoot(QStringLiteral("3-reopened-types.png"));
    EXPECT_EQ(pane->sectionTypes().last().toMap().value(PLMSectionTypeNameKey).toString(), QStringLiteral("Interlude"));
    pane->setSelectedTab(1);
    // A new project has three level rows, one each for folders, file groups and files; the saved
    // folder level makes four. The size is asserted because the next check reads row 1.
    ASSERT_EQ(pane->levelTypes().size(), 4);
    EXPECT_EQ(pane->levelTypes().at(1).toMap().value(PLMSectionTypesViewController::LevelIdentifierKey).toString(),
        interlude);
    pane->selectLevelRow(1);
    shoot(QStringLiteral("4-reopened-levels.png"));
    pane->showHelpPopover(pane->helpButton());
    shoot(QStringLiteral("5-help-popover.png"));
    sheet.cancelAndClose();
}

TEST_F(ProjectSettingsSheetScreenshotTest, TheListAndPlacePanesShowTheirControls)
{
    REQUIRE_DISPLAY_RUN();
    using projectsettingssheetscreenshottest::shoot;
    document->orderFrontProjectSettingsSheetWithSelectedTab(3);
    PLMProjectSettingsSheetController& sheet = *document->projectSettingsSheetController();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    PLMCustomMetaDataPane& fields = *sheet.metaDataPane();
    // Typed keys go to whichever widget has the focus, so adding a field has to leave its name
    // editor focused.
    fields.addMetaDataField();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Place"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    fields.setValueOfSelectedField(PLMCustomMetaDataColorTextKey, true);
    shoot(QStringLiteral("6-metadata-text.png"));
    // The same selected field changes its type from picture to picture, so one field serves the
    // text, date and list pictures.
    fields.setValueOfSelectedField(PLMCustomMetaDataTypeKey, qint64(3));
    fields.setValueOfSelectedField(PLMCustomMetaDataDateFormatTypeKey, qint64(9));
    shoot(QStringLiteral("7-metadata-date.png"));
    fields.setValueOfSelectedField(PLMCustomMetaDataTypeKey, qint64(2));
    fields.addCustomMetaDataListItem();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sea"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    shoot(QStringLiteral("8-metadata-list.png"));
    // Each pair holds a tab index and its picture's file name. The sheet stays open throughout and
    // just switches panes.
    for (const auto& [tab, name] : {std::pair {2, "9-status.png"}, std::pair {6, "10-folders.png"},
             std::pair {7, "11-backgrounds.png"}, std::pair {8, "12-backup.png"}}) {
        sheet.showTab(tab);
        shoot(QString::fromLatin1(name));
    }
    sheet.cancelAndClose();
}
