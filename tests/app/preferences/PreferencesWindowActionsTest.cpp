// The preferences window's actions beside the bound controls: the formatting of new editor text taken from
// a text in another window, the styles sheet, the default zoom pop-up, the plain-text extensions table and
// the notice after a composition-mode theme.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceFiles.h"
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace preferencestest;

namespace preferenceswindowactionstest {

// Uses the system font, so a test can tell two runs of text apart by point size alone and needs no
// particular family installed.
QFont fontOfSize(double size)
{
    return platform::FontManager::systemFont(size);
}

// "Hello" in 11 points, " world" in 23 points, in a window of its own.
std::unique_ptr<QWidget> windowWithText(JXBaseTextView*& view)
{
    auto window = std::make_unique<QWidget>();
    // The view is a child of the window and is deleted with it. The caller's pointer is good only
    // for as long as the returned window is kept, even where the window itself is not used again.
    view = new JXBaseTextView(window.get());
    view->resize(300, 120);
    platform::MutableAttributedString text(
        QStringLiteral("Hello world"), {{platform::FontAttributeName, QVariant::fromValue(fontOfSize(11))}});
    // Range(5, 6) covers characters 5 to 10, so the second run starts at the space and not at the
    // "w". Only this run carries the comment attribute, which makes it the run that shows whether
    // such attributes are filtered out.
    text.setAttributes({{platform::FontAttributeName, QVariant::fromValue(fontOfSize(23))},
                           {QStringLiteral("PLMCommentAttribute"), QStringLiteral("note")}},
        platform::Range(5, 6));
    view->setAttributedString(text);
    return window;
}

// Reads the size back through the same decoding the program uses for its stored attributes. It
// gives 0 when nothing is stored, so a missing value fails a size comparison instead of crashing.
double storedFontSize()
{
    const auto stored
        = PLMPreferenceValues::attributesForKey(platform::UserDefaults::standard(), PLMEditorTextAttributes);
    return stored ? stored->value(platform::FontAttributeName).value<QFont>().pointSizeF() : 0;
}

// Answers the modal dialog that opens next: the value, or a cancel.
void answerNextInputDialog(std::optional<int> value)
{
    // The timer fires once an event loop runs, which here is the dialog's own modal loop. The
    // answer therefore has to be queued before the action that opens the dialog, because that
    // action does not return until the dialog is closed.
    QTimer::singleShot(0, [value] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no input dialog";
            return;
        }
        // An empty optional stands for the user cancelling. Any number, zero included, is typed in
        // and accepted.
        if (value) {
            dialog->setIntValue(*value);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// Reads the first column from top to bottom. A row without an item gives an empty string, so the
// list has one entry for each row and positions in it match row numbers.
QStringList tableTexts(const QTableWidget& table)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts.append(table.item(row, 0) ? table.item(row, 0)->text() : QString());
    return texts;
}

} // namespace preferenceswindowactionstest

using namespace preferenceswindowactionstest;

// Counts beeps instead of sounding them, and clears the hooks that the tests here place in shared
// objects. A test may set those hooks without undoing them itself.
class PreferencesWindowActions : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        // The handler captures the fixture, so the one it replaces is kept and put back in
        // TearDown, before the fixture is destroyed.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        platform::setBeepHandler(previousBeep);
        // Both hook holders are shared by the whole process. The lambdas put into them can refer
        // to a test's locals, such as a counter, and must not be called after that test has ended;
        // an empty front-project hook also means no project is in front for the next test.
        PLMPreferenceFolders::FrontProject::shared() = {};
        PLMPreferenceFiles::LoadHooks::shared().compositionThemeDidLoad = {};
        PreferencesTest::TearDown();
    }
    int beeps = 0;
    std::function<void()> previousBeep;
};

TEST_F(PreferencesWindowActions, AttributesComeFromTheSelectionsStartOrTheLastCharacterOrTheTypingAttributes)
{
    JXBaseTextView* view = nullptr;
    const std::unique_ptr<QWidget> window = windowWithText(view);
    const struct {
        // The selection's first character decides. {2, 6} runs across the border at 5 and still
        // gives 11, and {5, 0} gives 23 because an insertion point reads the character after it.
        // {11, 0} stands behind the last character, so character 10 is read instead.
        platform::Range selection;
        double size;
    } cases[] = {{{0, 0}, 11}, {{2, 6}, 11}, {{5, 0}, 23}, {{7, 2}, 23}, {{11, 0}, 23}};
    for (const auto& c : cases) {
        view->setSelectedRange(c.selection);
        const platform::Attributes attributes = PLMPreferenceFolders::textAttributesToApplyFromTextView(*view);
        EXPECT_EQ(attributes.value(platform::FontAttributeName).value<QFont>().pointSizeF(), c.size)
            << c.selection.location << "," << c.selection.length;
        // The program's own attributes (comments here) never become the default of new text.
        EXPECT_FALSE(attributes.contains(QStringLiteral("PLMCommentAttribute")));
    }
    // With the text emptied there is no character left to read, so the typing attributes are the
    // only source. Their size of 17 occurs nowhere in the earlier text and cannot be a leftover
    // from it.
    view->setString(QString());
    view->setTypingAttributes({{platform::FontAttributeName, QVariant::fromValue(fontOfSize(17))}});
    EXPECT_EQ(PLMPreferenceFolders::textAttributesToApplyFromTextView(*view)
                  .value(platform::FontAttributeName)
                  .value<QFont>()
                  .pointSizeF(),
        17.0);
}

// Takes the action down both of its paths: first with no text view to read, then with one in a
// second window. The beep count tells the two apart, as it must rise to 1 on the first call and
// stay there on the second.
TEST_F(PreferencesWindowActions, TheFormattingOfTheTextInAnotherWindowBecomesTheDefaultUndoably)
{
    PLMPreferencesWindow preferences;
    // Nothing to take it from: a beep and no change.
    preferences.applyCurrentTextAttributesToEditor();
    EXPECT_EQ(beeps, 1);
    // The persistent domain holds what has been written, whereas an ordinary lookup could also be
    // answered by a registered default. Checking the domain shows that nothing was stored.
    EXPECT_FALSE(defaults().persistentDomain().contains(PLMEditorTextAttributes));

    JXBaseTextView* view = nullptr;
    const std::unique_ptr<QWidget> other = windowWithText(view);
    // The order matters. The other window must be active with its text focused, and the events for
    // that handled, before the preferences window comes to the front; only then is there a text
    // view in another window for the action to find.
    other->show();
    other->activateWindow();
    view->setFocus();
    // Position 6 is the "w" of " world", inside the 23-point run, which is where the 23.0 expected
    // below comes from.
    view->setSelectedRange({6, 0});
    QCoreApplication::processEvents();
    preferences.showWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(preferences.firstRespondingTextViewInAnotherWindow(), view);

    preferences.applyCurrentTextAttributesToEditor();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(storedFontSize(), 23.0);
    // The sample text in the preferences window has to follow the stored default, so both are
    // checked for the same size.
    EXPECT_EQ(preferences.editorAttributesTextView()
                  ->attributes()
                  .value(platform::FontAttributeName)
                  .value<QFont>()
                  .pointSizeF(),
        23.0);
    // The change is registered with the sample text's own undo manager, not with that of the
    // window the formatting was taken from.
    platform::UndoManager* undo = preferences.editorAttributesTextView()->undoManager();
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Set Default Text Attributes"));
}

// Follows a font choice from the shared panel to the sample text and on to the stored default. The
// family and the size are chosen separately, to show that the second choice keeps the first.
TEST_F(PreferencesWindowActions, AFontChosenInTheFontsPanelIsShownInTheSampleAndStoredAsTheDefault)
{
    const std::optional<QFont> serif = platform::FontManager::fontWithName(QStringLiteral("DejaVuSerif"), 12);
    const std::optional<QFont> sans = platform::FontManager::fontWithName(QStringLiteral("DejaVuSans"), 12);
    if (!serif || !sans)
        SKIP_OR_FAIL_IN_CI() << "fonts-dejavu is not installed";
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::EditingPane));
    JXAttributesChangingTextView* sample = preferences.editorAttributesTextView();
    // The sample starts in the sans family, so a serif family found later can only have come from
    // the panel.
    sample->setAttributes({{platform::FontAttributeName, QVariant::fromValue(*sans)}});
    preferences.window()->activateWindow();
    QCoreApplication::processEvents();
    // The panel is opened for the text that has the focus. Without focus in the sample, the action
    // sent below would have no reason to end up there.
    ASSERT_TRUE(sample->hasFocus());
    const auto sampleFont = [sample] { return sample->attributes().value(platform::FontAttributeName).value<QFont>(); };
    // Decodes the stored value afresh on each call, so it can be used after each choice. With
    // nothing stored it gives a default QFont, whose family does not stand in for a stored one.
    const auto storedFont = [] {
        const auto stored
            = PLMPreferenceValues::attributesForKey(platform::UserDefaults::standard(), PLMEditorTextAttributes);
        return stored ? stored->value(platform::FontAttributeName).value<QFont>() : QFont();
    };

    // The Fonts panel is its own window: the user clicks in it, so it is the active window as the choice
    // is made; the choice still goes to the text the panel was opened for.
    // Format > Font > Show Fonts opens it on the sample's font.
    platform::FontPanel& panel = platform::FontPanel::shared();
    // The panel is first given the other font on purpose. Finding the sans family in it after the
    // action proves that opening the panel loaded the sample's font.
    panel.setPanelFont(*serif, false);
    // With no target given, the command is offered along the responder chain, and the result is
    // true only if something there handled it.
    ASSERT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"orderFrontFontPanel"}, nullptr, nullptr));
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(platform::FontManager::familyName(panel.panelFont()), platform::FontManager::familyName(*sans));
    panel.window()->activateWindow();
    QCoreApplication::processEvents();
    panel.chooseFamily(platform::FontManager::familyName(*serif));
    EXPECT_EQ(platform::FontManager::familyName(sampleFont()), platform::FontManager::familyName(*serif));
    EXPECT_EQ(platform::FontManager::familyName(storedFont()), platform::FontManager::familyName(*serif));
    panel.chooseSize(19);
    EXPECT_EQ(sampleFont().pointSizeF(), 19.0);
    EXPECT_EQ(storedFont().pointSizeF(), 19.0);
    // Choosing size 19 changes the size alone; the serif family chosen just before must still be
    // in the stored font.
    EXPECT_EQ(platform::FontManager::familyName(storedFont()), platform::FontManager::familyName(*serif));
    // The panel is a shared object that outlives the test, so it is closed here and not left open
    // over later ones.
    panel.close();
}

TEST_F(PreferencesWindowActions, TheStylesSheetTakesTheStylesOfTheProjectInFrontOrResetsThem)
{
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    ASSERT_FALSE(support.isEmpty());
    const QString stylesFile = QDir(support).filePath(QStringLiteral("default_styles.xml"));
    // A styles file left from an earlier run would make the copy below look successful, so the
    // test starts without one.
    QFile::remove(stylesFile);
    preferences.orderFrontStylesSettingsSheet();
    QDialog* sheet = preferences.stylesSettingsSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), preferences.window());
    auto* fromProject = sheet->findChild<QPushButton*>(QStringLiteral("updateDefaultStylesFromCurrentProject"));
    ASSERT_TRUE(fromProject);
    // Without a project in front the buttons that need one are off.
    EXPECT_FALSE(fromProject->isEnabled());
    // This button belongs to the window and not to the sheet, yet it depends on a front project in
    // the same way, so both are checked together.
    auto* width = preferences.window()->findChild<QPushButton*>(QStringLiteral("setEditorWidthToCurrent"));
    ASSERT_TRUE(width);
    EXPECT_FALSE(width->isEnabled());
    // Closing only hides the sheet. The same sheet and button pointers are used again below, so
    // they must stay valid when it is reopened.
    preferences.closeStylesSettingsSheet();

    QTemporaryDir folder;
    const QString package = folder.filePath(QStringLiteral("Novel.plum"));
    // The package needs no more than the Files folder with a styles.xml in it, as that is the one
    // file the action copies.
    ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/Files")));
    {
        // The inner block closes the file at its end, which flushes the text to disk before the
        // sheet's button copies it.
        QFile file(package + QStringLiteral("/Files/styles.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<styles project/>");
    }
    // The path is captured by value, because the hook stays installed until TearDown, after the
    // local string has gone.
    PLMPreferenceFolders::FrontProject::shared().packagePath = [package] { return package; };
    // Opening the sheet again is what refreshes the buttons here; between setting the hook and
    // this call nothing else tells the window that a project is in front.
    preferences.orderFrontStylesSettingsSheet();
    EXPECT_TRUE(fromProject->isEnabled());
    EXPECT_TRUE(width->isEnabled());
    fromProject->click();
    EXPECT_FALSE(sheet->isVisible());
    QFile copied(stylesFile);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // The styles are copied byte for byte. The short text written above is enough, as its content
    // is not interpreted on the way.
    EXPECT_EQ(copied.readAll(), QByteArray("<styles project/>"));
    copied.close();

    // Resetting means deleting the user's styles file, not writing default styles into it, so its
    // absence is the proof.
    preferences.orderFrontStylesSettingsSheet();
    sheet->findChild<QPushButton*>(QStringLiteral("resetStylesToDefaults"))->click();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(QFile::exists(stylesFile));
    // Neither button had anything to complain about: a beep here would mean that the copy or the
    // reset had been refused.
    EXPECT_EQ(beeps, 0);
}

TEST_F(PreferencesWindowActions, TheZoomPopUpStoresAChoiceOrAnotherValueAndShowsIt)
{
    PLMPreferencesWindow preferences;
    QComboBox* popUp = preferences.textScalePopUp();
    ASSERT_TRUE(popUp);
    // Row 0 is a display row that shows the zoom in force, and the choices come after it. That is
    // why the searches below must find a row above 0; findData gives -1 when there is none.
    EXPECT_EQ(
        popUp->itemText(0), QStringLiteral("%1%").arg(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom"))));

    const int item = popUp->findData(qint64(125));
    ASSERT_GT(item, 0);
    // Emitting the signal runs the same code as a user's choice but does not move the current row
    // by itself. The pop-up is expected to end on row 0 with that row's text rewritten to the new
    // value.
    popUp->activated(item);
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom")), 125);
    EXPECT_EQ(popUp->currentIndex(), 0);
    EXPECT_EQ(popUp->itemText(0), QStringLiteral("125%"));

    // The entry with the data -1 is not a zoom value; it opens a dialog that asks for one.
    const int other = popUp->findData(qint64(-1));
    ASSERT_GT(other, 0);
    // A cancelled dialog must leave the 125 stored before. It is tried ahead of the accepted
    // answer, so that a wrongly stored number would show.
    answerNextInputDialog(std::nullopt);
    popUp->activated(other);
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom")), 125);
    answerNextInputDialog(140);
    popUp->activated(other);
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom")), 140);
    EXPECT_EQ(popUp->itemText(0), QStringLiteral("140%"));

    // A change from elsewhere (a loaded preference file) shows as well.
    platform::UserDefaultsController::shared().setValue(QStringLiteral("PLMDefaultTextZoom"), 90);
    EXPECT_EQ(popUp->itemText(0), QStringLiteral("90%"));
}

TEST_F(PreferencesWindowActions, ThePlainTextExtensionsTableStoresEveryEditInsertionAndRemoval)
{
    PLMPreferencesWindow preferences;
    QTableWidget* table = preferences.importTextTypesTable();
    ASSERT_TRUE(table);
    // These six come from the registered defaults, as the test has stored nothing yet. The row
    // numbers used below count from this order.
    const QStringList registered {"log", "markdown", "md", "mmd", "tex", "xml"};
    EXPECT_EQ(tableTexts(*table), registered);

    // A new row goes after the selected one and is stored at once, empty.
    table->selectRow(1);
    preferences.insertNewImportTextType();
    EXPECT_EQ(PLMPreferenceFolders::importTextTypeExtensions(),
        (QStringList {"log", "markdown", "", "md", "mmd", "tex", "xml"}));
    // Setting the text acts as an edit by the user. The spaces and the leading dot are taken off
    // while the capital is kept, so " .Rst " becomes "Rst" in the store and in the cell itself.
    table->item(2, 0)->setText(QStringLiteral(" .Rst "));
    EXPECT_EQ(PLMPreferenceFolders::importTextTypeExtensions().value(2), QStringLiteral("Rst"));
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("Rst"));
    // In the defaults each row is a dictionary with the single key Extension, not a plain string.
    // Six registered rows and the inserted one make seven.
    const QVariantList stored = defaults().objectForKey(QStringLiteral("PLMImportableTextTypes")).toList();
    ASSERT_EQ(stored.size(), 7);
    EXPECT_EQ(stored.at(2).toMap(), (QVariantMap {{QStringLiteral("Extension"), QStringLiteral("Rst")}}));

    // Without a selection the new row goes at the end.
    table->clearSelection();
    preferences.insertNewImportTextType();
    EXPECT_EQ(table->rowCount(), 8);

    // The selection is cleared again so that the removal has nothing to act on, whatever the
    // insertion selected. The action then beeps and leaves all eight rows.
    table->clearSelection();
    preferences.removeSelectedImportTextTypes();
    EXPECT_EQ(beeps, 1);
    // Row 0 is "log". Removing it leaves seven rows, and the blank one added at the end is kept
    // and stored like any other.
    table->selectRow(0);
    preferences.removeSelectedImportTextTypes();
    EXPECT_EQ(PLMPreferenceFolders::importTextTypeExtensions(),
        (QStringList {"markdown", "Rst", "md", "mmd", "tex", "xml", ""}));

    // The table follows a change from elsewhere.
    PLMPreferenceFolders::setImportTextTypeExtensions({QStringLiteral("org")});
    EXPECT_EQ(tableTexts(*table), QStringList {"org"});
}

// The notice depends on two things together: the file is loaded as a theme, and its keys belong to
// composition mode alone. The loads below change one of these at a time and watch the counter.
TEST_F(PreferencesWindowActions, OnlyACompositionModeThemeTellsTheUser)
{
    int told = 0;
    PLMPreferenceFiles::LoadHooks::shared().compositionThemeDidLoad = [&told] { ++told; };
    const QStringList composition = PLMPreferenceFiles::fullScreenThemePreferenceKeys();
    ASSERT_FALSE(composition.isEmpty());
    const QString key = composition.first();
    // The key's own current value is loaded back, so the value is of a kind the key accepts and
    // loading it changes nothing that matters to the test.
    const QVariant value = platform::UserDefaults::standard().objectForKey(key);
    ASSERT_TRUE(value.isValid()) << key.toStdString();

    EXPECT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(QVariantMap {{key, value}}, true));
    EXPECT_EQ(told, 1);
    // One key from outside composition mode, here the binder's font, is enough to make it a
    // general theme. It still loads, but the count stays at 1.
    EXPECT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(
        QVariantMap {
            {key, value}, {QStringLiteral("PLMBinderFont"), defaults().objectForKey(QStringLiteral("PLMBinderFont"))}},
        true));
    EXPECT_EQ(told, 1);
    // A preference file of the same keys is no theme.
    EXPECT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(QVariantMap {{key, value}}, false));
    EXPECT_EQ(told, 1);
}
