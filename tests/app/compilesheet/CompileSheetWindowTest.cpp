// The compile window as a window: the sizes of its three modes, an unreadable settings file kept aside, and
// the window driven by keys and clicks (screenshots land in PLM_SCREENSHOT_DIR when it is set).

#include "CompileSheetTestSupport.h"
#include "CompileWindowAccessibility.h"

#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compileviews/PLMCompileSheetFieldCompletion.h"
#include "platform/appkit/WindowController.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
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
    // Each size as far as the screen shows the window (its frame included).
    const QSize room = platform::WindowController::visibleContentAreaForWindow(window).size();
    const auto fitted = [room](QSize size) { return size.boundedTo(room); };
    const auto stored
        = [&](QSize size) { return QStringLiteral("{%1, %2}").arg(fitted(size).width()).arg(fitted(size).height()); };
    EXPECT_EQ(window->size(), fitted(QSize(1500, 450)));
    EXPECT_EQ(sheet.shownModeView(), sheet.basicCompileView());

    sheet.createNewFormat();
    EXPECT_EQ(window->size(), fitted(QSize(675, 550))) << "an editor never shown opens at its minimum";
    EXPECT_EQ(sheet.shownModeView(), sheet.formatEditorController()->view());
    window->resize(fitted(QSize(800, 700)));
    // Asking for the mode already shown changes nothing, not even the size.
    sheet.setShowsFormatEditor_animate(true, true);
    EXPECT_EQ(window->size(), fitted(QSize(800, 700)));
    sheet.setShowsFormatEditor_animate(false, true);
    EXPECT_EQ(window->size(), fitted(QSize(1500, 450)));
    EXPECT_EQ(sheet.lastExpandedWindowSize(), fitted(QSize(800, 700)));

    sheet.showLayoutsChooser();
    auto* chooser = dynamic_cast<FakeLayoutsChooser*>(sheet.sectionLayoutsChooser());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->formatName, QStringLiteral("Layouts"));
    EXPECT_EQ(window->size(), fitted(QSize(900, 500)));
    // The editor opened from the chooser returns to it.
    sheet.createNewFormat();
    EXPECT_TRUE(sheet.showingLayoutsChooser());
    sheet.setShowsFormatEditor_animate(false, true);
    EXPECT_EQ(sheet.shownModeView(), chooser->view());
    EXPECT_EQ(chooser->reopenCount, 1);
    sheet.setShowsSectionLayoutsChooser(false);
    EXPECT_EQ(sheet.shownModeView(), sheet.basicCompileView());

    sheet.close();
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("BasicCompileSize")), stored(QSize(1500, 450)));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("CompileFormatEditorSize")), stored(QSize(800, 700)));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("CompileLayoutsChooerSize")), stored(QSize(900, 500)));
}

// Before any size is remembered the window opens with room for its panes, never below its minimum, and the
// contents list shows every column whole, its include column with the whole of its header.
TEST_F(CompileSheetWindow, AFirstShowingHasRoomForThePanesAndTheirColumns)
{
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QSize room = platform::WindowController::visibleContentAreaForWindow(window).size();
    EXPECT_EQ(window->size(), window->size().expandedTo(QSize(1100, 680).boundedTo(room)));
    EXPECT_LE(window->width(), 1500);
    EXPECT_LE(window->height(), 1000);
    EXPECT_EQ(window->minimumSize(), window->minimumSize().expandedTo(QSize(825, 450).boundedTo(room)));
    compilesheetwindowtest::screenshot(window, QStringLiteral("first-showing"));

    platform::TableView* contents = sheet.contentsPane().contentTableView();
    ASSERT_TRUE(contents);
    QHeaderView* header = contents->header();
    for (const int width : {window->width(), window->minimumWidth()}) {
        window->resize(width, window->height());
        QTest::qWait(50);
        SCOPED_TRACE(width);
        int total = 0;
        for (int column = 0; column < header->count(); ++column) {
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << contents->tableColumns().at(size_t(column)).title.toStdString();
            total += header->sectionSize(column);
        }
        EXPECT_LE(total, contents->viewport()->width()) << "no column lies beyond the list's edge";
    }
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

TEST_F(CompileSheetWindow, TypingAPlaceholderInAFieldOffersTheTagsItMayBecome)
{
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::MetaDataTab);
    auto* title = window->findChild<QLineEdit*>(QStringLiteral("titleTextField"));
    ASSERT_TRUE(title);
    title->clear();
    title->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([title] { return title->hasFocus(); }, 2000));
    auto* completion = window->findChild<PLMCompileSheetFieldCompletion*>();
    ASSERT_TRUE(completion);

    QTest::keyClicks(title, QStringLiteral("Book <$da"));
    ASSERT_TRUE(completion->completer());
    QAbstractItemView* list = completion->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    QStringList offered;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        offered << list->model()->index(row, 0).data().toString();
    EXPECT_EQ(offered, QStringList({"date>", "day>"}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(title->text(), QStringLiteral("Book <$day>"));
    EXPECT_FALSE(list->isVisible());

    // Outside a tag the completion key finds nothing and beeps; the text stays.
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    QTest::keyClicks(title, QStringLiteral(" x"));
    QTest::keyClick(title, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(title->text(), QStringLiteral("Book <$day> x"));
    // After "<$" the key offers every tag the field takes.
    QTest::keyClicks(title, QStringLiteral(" <$"));
    QTest::keyClick(title, Qt::Key_Escape, Qt::AltModifier);
    EXPECT_EQ(beeps, 2) << "no partial word yet";
    QTest::keyClicks(title, QStringLiteral("wc1"));
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(title->text(), QStringLiteral("Book <$day> x <$wc100>"));
    platform::setBeepHandler(previous);
    EXPECT_TRUE(window->isVisible()) << "the keys went to the field, not to the window's Escape";
}

// Every control of the window that takes the keyboard reads by a name that says what it is for, not by the
// value it holds; a pop-up by the label beside it (which comes as a relation too), not its value; the Include
// cells of the contents read as check boxes with their state.
TEST_F(CompileSheetWindow, EveryControlReadsByWhatItIsFor)
{
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QStringList unnamed;
    int controls = 0;
    // Each tab of the options in turn (its controls show only while it is chosen).
    for (qint64 tab = 0; tab < 6; ++tab) {
        sheet.setSelectedOptionsTab(tab);
        QCoreApplication::processEvents();
        controls += compilewindowaccessibility::checkControlNames(*window, QString(), unnamed);
    }
    EXPECT_GT(controls, 5);
    unnamed.removeDuplicates();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();

    // The Include cells are check boxes with the item's state.
    sheet.setSelectedOptionsTab(0);
    platform::TableView* contents = sheet.contentsPane().contentTableView();
    ASSERT_TRUE(contents);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(contents);
    ASSERT_TRUE(table && table->tableInterface());
    const int include = contents->columnWithIdentifier(PLMCompileContentsPane::IncludeColumn);
    ASSERT_GE(include, 0);
    const int rows = contents->model()->rowCount();
    ASSERT_GT(rows, 0);
    for (int row = 0; row < rows; ++row) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, include);
        ASSERT_TRUE(cell) << row;
        EXPECT_TRUE(cell->state().checkable) << row;
        EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Include")) << row;
        // The state the cell draws: the item's value.
        const bool included = contents->model()->data(contents->model()->index(row, include)).toBool();
        EXPECT_EQ(bool(cell->state().checked), included) << row;
    }

    // The format list reads its formats by name, without their indents.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(sheet.formatsTableView());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    for (int row = 0; row < sheet.formatsTableView()->count(); ++row) {
        const QString name = sheet.formatsTableView()->item(row)->data(Qt::AccessibleTextRole).toString();
        EXPECT_EQ(name, name.trimmed()) << row;
    }
}

// Tab goes through each tab of the options with no stop that is unnamed, a bare sign or only the value it shows.
TEST_F(CompileSheetWindow, TheTabOrderOfEachTabHasNoUnnamedStop)
{
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(window);
    auto* tabs = window->findChild<QStackedWidget*>(QStringLiteral("optionsTabView"));
    ASSERT_TRUE(tabs);
    ASSERT_GE(tabs->count(), 6);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        sheet.setSelectedOptionsTab(tab);
        QCoreApplication::processEvents();
        const QStringList unnamed = compilewindowaccessibility::unnamedTabStops(*window);
        EXPECT_TRUE(unnamed.isEmpty()) << "tab " << tab << ":\n" << unnamed.join(QLatin1Char('\n')).toStdString();
    }
}
