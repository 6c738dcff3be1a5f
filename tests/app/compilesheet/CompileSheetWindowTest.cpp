// The compile window as a window: the sizes of its three modes, an unreadable settings file kept aside, and
// the window driven by keys and clicks (screenshots land in PLM_SCREENSHOT_DIR when it is set).

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileSheetEditorStandIns.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using compilesheettest::CompileSheetTest;

namespace compilesheetwindowtest {

void screenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!folder.isEmpty() && window)
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace compilesheetwindowtest

class CompileSheetWindow : public CompileSheetTest { };

TEST_F(CompileSheetWindow, EachModeOpensAtItsSizeWithinItsLimits)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setString(QStringLiteral("BasicCompileSize"), QStringLiteral("{2000, 300}"));
    defaults.setString(QStringLiteral("CompileLayoutsChooerSize"), QStringLiteral("{900, 500}"));
    writeFormat(projectFormats() + QStringLiteral("/Layouts.plmformat"), QStringLiteral("P-LAYOUTS"),
        QStringLiteral("Layouts"), {}, {compiletest::sectionLayout(QStringLiteral("L1"), true, true, 0, 0)});
    writeSettings(2, {{2, QStringLiteral("P-LAYOUTS")}});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    EXPECT_EQ(window->size(), QSize(1500, 450));
    EXPECT_EQ(sheet.shownModeView(), sheet.basicCompileView());

    sheet.createNewFormat();
    EXPECT_EQ(window->size(), QSize(675, 550)) << "an editor never shown opens at its minimum";
    EXPECT_EQ(sheet.shownModeView(), sheet.formatEditorController()->view());
    window->resize(800, 700);
    // Asking for the mode already shown changes nothing, not even the size.
    sheet.setShowsFormatEditor_animate(true, true);
    EXPECT_EQ(window->size(), QSize(800, 700));
    sheet.setShowsFormatEditor_animate(false, true);
    EXPECT_EQ(window->size(), QSize(1500, 450));
    EXPECT_EQ(sheet.lastExpandedWindowSize(), QSize(800, 700));

    sheet.showLayoutsChooser();
    auto* chooser = dynamic_cast<PLMCompileSectionsLayoutChooserStandIn*>(sheet.sectionLayoutsChooser());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->formatName, QStringLiteral("Layouts"));
    EXPECT_EQ(window->size(), QSize(900, 500));
    // The editor opened from the chooser returns to it.
    sheet.createNewFormat();
    EXPECT_TRUE(sheet.showingLayoutsChooser());
    sheet.setShowsFormatEditor_animate(false, true);
    EXPECT_EQ(sheet.shownModeView(), chooser->view());
    EXPECT_EQ(chooser->reopenCount, 1);
    sheet.setShowsSectionLayoutsChooser(false);
    EXPECT_EQ(sheet.shownModeView(), sheet.basicCompileView());

    sheet.close();
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("BasicCompileSize")), QStringLiteral("{1500, 450}"));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("CompileFormatEditorSize")), QStringLiteral("{800, 700}"));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("CompileLayoutsChooerSize")), QStringLiteral("{900, 500}"));
}

TEST_F(CompileSheetWindow, OnlySizesOfModesShownReachTheDefaults)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.close();
    EXPECT_FALSE(defaults.stringForKey(QStringLiteral("BasicCompileSize")).isEmpty());
    EXPECT_TRUE(defaults.objectForKey(QStringLiteral("CompileFormatEditorSize")).isNull());
    EXPECT_TRUE(defaults.objectForKey(QStringLiteral("CompileLayoutsChooerSize")).isNull());
}

TEST_F(CompileSheetWindow, AnUnreadableSettingsFileIsKeptAsideBeforeTheFirstSave)
{
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    const QByteArray damaged = "<CompileSettings><ProjectSettings>";
    documenttest::writeBytes(settingsPath(), damaged);
    documenttest::writeBytes(settingsPath() + QStringLiteral(".damaged"), "earlier");
    PLMCompileDraftSheetController& sheet = openSheet();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("The compile settings of this project could not be read."));
    EXPECT_EQ(sheet.currentFormatIdentifier(), PLMCompileDefaultFormatIdentifier);
    sheet.close();
    openSheet();
    EXPECT_EQ(alerts.size(), 1) << "told once";
    // Nothing touched the file until the save, which keeps it under a free name.
    EXPECT_EQ(documenttest::readBytes(settingsPath()), damaged);
    EXPECT_TRUE(sheet.saveCompileSettings());
    EXPECT_EQ(documenttest::readBytes(settingsPath() + QStringLiteral(".damaged")), QByteArray("earlier"));
    EXPECT_EQ(
        documenttest::readBytes(QFileInfo(settingsPath()).absolutePath() + QStringLiteral("/compile.xml-1.damaged")),
        damaged);
    PLMProjectCompileSettingsDataManager reread;
    EXPECT_TRUE(reread.readFromURL(QUrl::fromLocalFile(settingsPath())));
    // Later saves replace the good file as usual.
    EXPECT_TRUE(sheet.saveCompileSettings());
    EXPECT_FALSE(
        QFileInfo::exists(QFileInfo(settingsPath()).absolutePath() + QStringLiteral("/compile.xml-2.damaged")));
}

TEST_F(CompileSheetWindow, TheWindowIsDrivenByItsControls)
{
    writeFormat(projectFormats() + QStringLiteral("/Mine.plmformat"), QStringLiteral("P-MINE"), QStringLiteral("Mine"),
        compilesheettest::types({1, 2}));
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    compilesheetwindowtest::screenshot(window, QStringLiteral("1-opened"));

    QComboBox* popUp = sheet.fileTypePopUp();
    auto choose = [popUp](quint64 type) {
        popUp->setCurrentIndex(popUp->findData(type));
        Q_EMIT popUp->activated(popUp->currentIndex());
    };
    choose(1);
    EXPECT_EQ(sheet.selectedCompileFileType(), 1u);
    compilesheetwindowtest::screenshot(window, QStringLiteral("2-pdf"));
    choose(2);
    EXPECT_EQ(sheet.selectedCompileFileType(), 2u);

    QListWidget* table = sheet.formatsTableView();
    const QRect rect = table->visualItemRect(table->item(int(rowOf(sheet, QStringLiteral("P-MINE")))));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(sheet.currentFormatIdentifier(), QStringLiteral("P-MINE"));
    compilesheetwindowtest::screenshot(window, QStringLiteral("3-format"));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(document->compileDraftSheetController().get(), &sheet);
    EXPECT_EQ(sheet.document(), nullptr) << "closing leaves the document until the next opening";
}
