// The project settings sheet on an opened project: panes written back in order on OK, nothing on Cancel, the
// tab shown, Escape with a popover open, and the Backup row following the preference.
#include "tests/app/document/DocumentTestSupport.h"

#include "app/metadata/PLMProjectSettingsPane.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/projectsettings/PLMSectionTypesViewController.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/UserDefaults.h"

#include <QListWidget>
#include <QTest>
#include <QWidget>

namespace projectsettingssheettest {

// A pane that records what the sheet asks of it.
class RecordingPane : public PLMProjectSettingsPane {
public:
    // The log is held by reference so that all the panes write into one list, which is what makes
    // their relative order visible. It has to outlive the panes.
    RecordingPane(qint64 index, QStringList& log)
        : m_index(index)
        , m_log(log)
        , m_view(new QWidget)
    {
    }
    QWidget* paneView() override { return m_view; }
    void synchronizeWithMainDocument() override { m_log << QStringLiteral("fill %1").arg(m_index); }
    void saveToMainDocument() override { m_log << QStringLiteral("save %1").arg(m_index); }
    void discardEdits() override { m_log << QStringLiteral("discard %1").arg(m_index); }

private:
    qint64 m_index;
    QStringList& m_log;
    QWidget* m_view;
};

} // namespace projectsettingssheettest

// Runs each test against an opened project, with the Backup preference and the pane factory put
// back afterwards, since both are shared by the whole process and would otherwise reach the next
// test.
class ProjectSettingsSheetTest : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        // With the stored value removed, each test starts from the preference's default, whatever
        // ran before it.
        platform::UserDefaults::standard().removeObject(PLMEnableAutomaticBackup);
        projectWindow.show();
    }
    void TearDown() override
    {
        // The controller is null in a test that never opened the sheet. Where there is one, it is
        // closed before the base class takes the document down.
        if (const auto& sheet = document->projectSettingsSheetController())
            sheet->close();
        // The factory is static and may hold a lambda that captured a test's local log by
        // reference; left in place, it would be called by the next test after that log is gone.
        PLMProjectSettingsSheetController::setPaneFactory(nullptr);
        platform::UserDefaults::standard().removeObject(PLMEnableAutomaticBackup);
        OpenedProjectTest::TearDown();
    }
    // The document hands out the same controller at each opening, so a reference from the first
    // call stays usable after the sheet is closed and reopened. The default of -1 asks for no
    // particular tab.
    PLMProjectSettingsSheetController& openSheet(qint64 tab = -1)
    {
        document->orderFrontProjectSettingsSheetWithSelectedTab(tab);
        return *document->projectSettingsSheetController();
    }
    // Names are read from the document and not from the pane, so an edit shows up here once it has
    // been saved.
    QStringList projectTypeNames() const
    {
        QStringList names;
        for (const QVariant& entry : document->sectionTypes())
            names << entry.toMap().value(PLMSectionTypeNameKey).toString();
        return names;
    }

    QWidget projectWindow;
};

TEST_F(ProjectSettingsSheetTest, OkWritesEveryPaneInOrderAndMarksTheProjectChanged)
{
    QStringList log;
    // The factory has to be in place before the first opening, which is when the sheet gets its
    // panes.
    PLMProjectSettingsSheetController::setPaneFactory(
        [&log](qint64 index) { return std::make_unique<projectsettingssheettest::RecordingPane>(index, log); });
    // Clearing the flag first means that a set flag after OK comes from the saving and not from
    // opening the project.
    document->setHasChanges(false);
    PLMProjectSettingsSheetController& sheet = openSheet();
    // Filling doesn't follow the list's order: the section types pane, index 0, comes fourth,
    // after 1, 2 and 3. Saving below keeps the same sequence.
    EXPECT_EQ(
        log, (QStringList {"fill 1", "fill 2", "fill 3", "fill 0", "fill 4", "fill 5", "fill 6", "fill 7", "fill 8"}));
    log.clear();
    sheet.saveAndClose();
    // Labels and statuses, custom metadata, section types, formatting, auto-complete, folders, images, backup.
    EXPECT_EQ(
        log, (QStringList {"save 1", "save 2", "save 3", "save 0", "save 4", "save 5", "save 6", "save 7", "save 8"}));
    EXPECT_TRUE(document->hasChanges());
    EXPECT_FALSE(sheet.window()->isVisible());

    log.clear();
    openSheet();
    // Drops the fills of the second opening, so what remains in the log comes from Cancel alone.
    log.clear();
    sheet.cancelAndClose();
    // Looks for "save" anywhere in the joined log, so discard entries are allowed and a single
    // save from any pane fails the check.
    EXPECT_FALSE(log.join(u' ').contains(QStringLiteral("save")));
    EXPECT_FALSE(sheet.window()->isVisible());
}

TEST_F(ProjectSettingsSheetTest, CancelLeavesTheProjectAsItWasAndReopeningShowsItsLists)
{
    // Both lists are copied before the sheet opens. Comparing whole entries later covers
    // identifiers as well as names.
    const QVariantList types = document->sectionTypes();
    const QStringList folders = document->folderLevelTypes();
    PLMProjectSettingsSheetController& sheet = openSheet();
    PLMSectionTypesViewController* pane = sheet.sectionTypesPane();
    ASSERT_TRUE(pane);
    pane->addSectionType();
    // The project starts with three types in rows 0 to 2, so the added one is row 3.
    pane->renameSectionTypeAtRow(3, QStringLiteral("Interlude"));
    pane->selectLevelRow(0);
    pane->addNewLevel();
    sheet.cancelAndClose();
    EXPECT_EQ(document->sectionTypes(), types);
    EXPECT_EQ(document->folderLevelTypes(), folders);
    openSheet();
    // Reopening fills the same pane from the document again, which drops the unsaved type and
    // level: three types and three level rows, as at the start.
    EXPECT_EQ(pane->sectionTypes(), types);
    EXPECT_EQ(pane->levelTypes().size(), 3);

    // OK writes them.
    pane->addSectionType();
    pane->renameSectionTypeAtRow(3, QStringLiteral("Interlude"));
    sheet.saveAndClose();
    EXPECT_EQ(projectTypeNames(), (QStringList {"Heading", "Sub-Heading", "Section", "Interlude"}));
}

TEST_F(ProjectSettingsSheetTest, ShowTabChoosesThePaneAndItsListRow)
{
    PLMProjectSettingsSheetController& sheet = openSheet(3);
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("METADATA"));
    EXPECT_EQ(sheet.paneList()->currentRow(), 3);
    // The cases run in order on one sheet, and the order matters. 12 lies past the last index, 8,
    // and goes to TYPES. A negative index leaves the shown tab alone: -1 follows TYPES and stays
    // there, -5 follows BACKUP and stays there.
    const std::pair<qint64, const char*> cases[]
        = {{12, "TYPES"}, {-1, "TYPES"}, {8, "BACKUP"}, {-5, "BACKUP"}, {0, "TYPES"}};
    for (const auto& [index, identifier] : cases) {
        sheet.showTab(index);
        EXPECT_EQ(sheet.selectedTabIdentifier(), QString::fromLatin1(identifier)) << index;
    }
    // The menu's command opens the sheet on the pane shown last.
    sheet.showTab(2);
    // Cancelling discards edits but not the chosen tab, so both commands below find STATUS, index
    // 2, still selected.
    sheet.cancelAndClose();
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"showProjectSettings"}));
    document->runCommand(platform::CommandId {u"showProjectSettings"}, nullptr);
    EXPECT_TRUE(sheet.window()->isVisible());
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("STATUS"));
    // So does the toolbar's Settings button.
    sheet.cancelAndClose();
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"orderFrontProjectSettingsSheet"}));
    document->runCommand(platform::CommandId {u"orderFrontProjectSettingsSheet"}, nullptr);
    EXPECT_TRUE(sheet.window()->isVisible());
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("STATUS"));
    // Choosing a row of the list shows its pane; the section types pane opens on its type list.
    sheet.sectionTypesPane()->setSelectedTab(1);
    sheet.paneList()->setCurrentRow(0);
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("TYPES"));
    sheet.showTab(0);
    // The inner tab was set to 1 above; showing tab 0 of the sheet puts it back to the type list.
    EXPECT_EQ(sheet.sectionTypesPane()->selectedTab(), 0);
}

TEST_F(ProjectSettingsSheetTest, EscapeClosesAnOpenPopoverBeforeTheSheet)
{
    PLMProjectSettingsSheetController& sheet = openSheet(0);
    QWidget* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    PLMSectionTypesViewController* pane = sheet.sectionTypesPane();
    pane->setSelectedTab(1);
    pane->showHelpPopover(pane->helpButton());
    ASSERT_TRUE(pane->helpPopover() && pane->helpPopover()->isShown());
    // While the popover is open the Cancel button gives up the Escape key; if it kept it, the
    // first press would close the whole sheet.
    EXPECT_FALSE(sheet.cancelButtonHasEscape());

    QTest::keyClick(window, Qt::Key_Escape);
    // One press closes one thing: the popover goes, the sheet stays, and the button has Escape
    // again for the second press.
    EXPECT_FALSE(pane->helpPopover()->isShown());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(sheet.cancelButtonHasEscape());

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    // A popover of another window leaves Escape to the sheet.
    openSheet(0);
    platform::Popover other;
    auto* content = new QWidget;
    content->resize(50, 20);
    other.setContentView(content);
    // The popover is anchored to the project window and not to the sheet, so the sheet's Cancel
    // button must keep Escape although a popover is open.
    other.showRelativeToRect_ofView_preferredEdge(QRectF(0, 0, 10, 10), &projectWindow, platform::RectEdge::MaxY);
    EXPECT_TRUE(sheet.cancelButtonHasEscape());
    other.close();
}

TEST_F(ProjectSettingsSheetTest, TheBackupRowFollowsThePreferenceWhileTheSheetIsOpen)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Set before opening, so that the Backup row exists when tab 8 is asked for.
    defaults.setBool(PLMEnableAutomaticBackup, true);
    PLMProjectSettingsSheetController& sheet = openSheet(8);
    EXPECT_EQ(sheet.paneList()->count(), 9);
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("BACKUP"));
    defaults.setBool(PLMEnableAutomaticBackup, false);
    // The row goes as soon as the preference is written, with no event loop run in between. As it
    // was the selected one, the selection falls back to the first pane.
    EXPECT_EQ(sheet.paneList()->count(), 8);
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("TYPES"));
    defaults.setBool(PLMEnableAutomaticBackup, true);
    EXPECT_EQ(sheet.paneList()->count(), 9);
    // The row's return doesn't bring the selection back: the user stays on the pane the sheet fell
    // back to.
    EXPECT_EQ(sheet.selectedTabIdentifier(), QStringLiteral("TYPES"));
}
