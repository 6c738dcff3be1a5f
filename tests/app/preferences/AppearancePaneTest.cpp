// The Appearance pane: its categories, tabs and colour rows in both appearances, and the colour actions
// (a change kept for the appearance in use, a reset, an image as a colour, the corkboard backgrounds).
#include "PreferencesTestSupport.h"

#include "app/preferencespanel/PLMAppearancePane.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/preferencespanel/PLMSegmentedTabControl.h"
#include "framework/text/JXFontChoosingView.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

using namespace preferencestest;

namespace appearancepanetest {

// The first key decides whether a dark pane gains the category of light editors. The second is a
// plain key: it holds the colour in use, while the tests reach its two kept variants through
// PLMLightAppearanceKey and PLMDarkAppearanceKey.
const QString PaneTestLightEditors = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
const QString PaneTestTextBackground = QStringLiteral("PLMTextBackgroundColor");

// Keeps the order of the rows, so an index found in the result can be handed to selectColorRow, as
// selectColor does.
QStringList names(const QList<PLMAppearancePane::ColorRow>& rows)
{
    QStringList list;
    for (const auto& row : rows)
        list.append(row.name);
    return list;
}

// A PNG file of exactly the size asked for: a small image with padding after its end chunk (readers stop
// at the end chunk).
QString pngOfSize(const QString& folder, const QString& name, qint64 size)
{
    const QString path = folder + QLatin1Char('/') + name;
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30));
    image.save(path, "PNG");
    QFile file(path);
    // Append keeps the encoded image at the front of the file; opening for writing alone would
    // truncate it and leave nothing but zeros.
    file.open(QIODevice::Append);
    // The padding is the wanted size less what the encoder wrote, so the size asked for must be at
    // least that of the encoded 4 by 4 image. For a limit of N bytes and an image of 100, N - 100
    // zeros are added.
    file.write(QByteArray(size - file.size(), '\0'));
    file.close();
    return path;
}

} // namespace appearancepanetest

using namespace appearancepanetest;

// Each test starts with a live PLMPreferencesPanelController but no pane. A test first sets the
// appearance and the defaults it needs, then calls makePane; the tests that open a
// PLMPreferencesWindow use the pane of that window and leave the member here empty.
class AppearancePane : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        controller = std::make_unique<PLMPreferencesPanelController>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of creation: the pane goes while the controller still
        // exists, and both go before the base fixture is torn down.
        pane.reset();
        controller.reset();
        PreferencesTest::TearDown();
    }
    // Builds a pane and fills both of its lists, the colour rows and the categories. The helpers
    // that select by category or row need the lists filled, so tests go through here and do not
    // construct the pane directly.
    PLMAppearancePane& makePane()
    {
        pane = std::make_unique<PLMAppearancePane>();
        pane->setUpColorSettingsListAndReload(false);
        pane->updateAppearanceTableListAndReload(true);
        return *pane;
    }
    // Looks at written values only. An invalid result means that nothing was stored under the key,
    // even where a registered default exists; objectForKey falls back to that default, so the two
    // are not interchangeable in the checks.
    QVariant stored(const QString& key) { return defaults().persistentDomain().value(key); }
    // Selects the named row of a category's colours.
    void selectColor(int type, const QString& name)
    {
        // The category comes first because the row is looked up among the colours of the selected
        // category.
        pane->selectCategoryWithType(type);
        const int row = int(names(pane->colorRowsOfSelectedCategory()).indexOf(name));
        // An unknown name gives index -1. The assertion leaves this helper only, so the calling
        // test goes on with the earlier row still selected and the name in the failure message
        // tells which lookup went wrong.
        ASSERT_GE(row, 0) << name.toStdString();
        pane->selectColorRow(row);
    }

    std::unique_ptr<PLMPreferencesPanelController> controller;
    std::unique_ptr<PLMAppearancePane> pane;
};

TEST_F(AppearancePane, CategoriesAreSortedBetweenGeneralAndLightEditors)
{
    // The arguments are the dark appearance and the use of light editors. The extra category needs
    // both: light with light editors gives 16 entries, dark without them 16, dark with them 17.
    const auto light = PLMAppearancePane::categoryList(false, true);
    ASSERT_EQ(light.size(), 16);
    EXPECT_EQ(light.first().title, QStringLiteral("General Interface"));
    EXPECT_EQ(light[1].title, QStringLiteral("Binder"));
    EXPECT_EQ(light.last().title, QStringLiteral("Textual Marks"));
    // Starting at 2 compares Binder at index 1 with its successor, so only the first entry stands
    // outside the alphabetical order. The strict comparison also rules out two titles that differ
    // in case alone.
    for (qsizetype index = 2; index < light.size(); ++index)
        EXPECT_LT(light[index - 1].title.compare(light[index].title, Qt::CaseInsensitive), 0);
    EXPECT_EQ(PLMAppearancePane::categoryList(true, false).size(), 16);
    const auto dark = PLMAppearancePane::categoryList(true, true);
    ASSERT_EQ(dark.size(), 17);
    EXPECT_EQ(dark.last().type, PLMAppearancePane::LightEditors);

    // The live list follows the preference while dark.
    setDarkAppearance(true);
    // Written before the pane is built, so that the list starts from the shorter form and the
    // change below has something to add.
    defaults().setBool(PaneTestLightEditors, false);
    makePane();
    EXPECT_EQ(pane->appearanceContentsTableView()->count(), 16);
    // The write goes through the shared UserDefaultsController, and makePane is not called again:
    // the count must move from 16 to 17 and back to 16 by the pane's own reaction.
    platform::UserDefaultsController::shared().setValue(PaneTestLightEditors, true);
    EXPECT_EQ(pane->appearanceContentsTableView()->count(), 17);
    EXPECT_EQ(pane->appearanceRowOrderInfo().last().type, PLMAppearancePane::LightEditors);
    platform::UserDefaultsController::shared().setValue(PaneTestLightEditors, false);
    EXPECT_EQ(pane->appearanceContentsTableView()->count(), 16);
}

TEST_F(AppearancePane, ColourRowsDependOnTheAppearance)
{
    // The flags after the category are dark and light editors, in the order categoryList takes
    // them, followed by a third that matters for the composition mode below.
    const QStringList lightEditor
        = names(PLMAppearancePane::colorRows(PLMAppearancePane::MainEditor, false, false, false));
    EXPECT_EQ(lightEditor.size(), 6);
    EXPECT_FALSE(lightEditor.contains(QStringLiteral("Text")));
    const auto darkEditor = PLMAppearancePane::colorRows(PLMAppearancePane::MainEditor, true, false, false);
    ASSERT_EQ(darkEditor.size(), 7);
    // The dark appearance adds one row to the light six, and it is inserted second rather than
    // appended, so a row number does not mean the same colour in both appearances.
    EXPECT_EQ(darkEditor[1].name, QStringLiteral("Text"));
    EXPECT_EQ(darkEditor[1].key, QStringLiteral("PLMDarkModeTextColor"));
    EXPECT_TRUE(darkEditor[0].allowsImage);
    EXPECT_FALSE(darkEditor[1].allowsImage);

    // Plumenings titles keep their light colour only for light editors in the dark.
    const struct {
        bool dark, lightEditors;
        const char* key;
    } plumenings[] = {{false, true, "PLMPlumeningTitlesForegroundColor"},
        {true, false, "PLMPlumeningTitlesForegroundColor"}, {true, true, "PLMPlumeningTitlesForegroundColorLight"}};
    for (const auto& c : plumenings)
        EXPECT_EQ(PLMAppearancePane::colorRows(PLMAppearancePane::Plumenings, c.dark, c.lightEditors, false)[0].key,
            QString::fromLatin1(c.key));
    const auto lightRows = PLMAppearancePane::colorRows(PLMAppearancePane::LightEditors, true, true, false);
    ASSERT_EQ(lightRows.size(), 9);
    // These rows name the light variants themselves and not the plain keys, whose values change
    // with the appearance.
    for (const auto& row : lightRows)
        EXPECT_TRUE(row.key.endsWith(QLatin1String("Light"))) << row.key.toStdString();
    // The last flag adds exactly one row here, from 12 to 13.
    EXPECT_EQ(PLMAppearancePane::colorRows(PLMAppearancePane::CompositionMode, false, false, false).size(), 12);
    EXPECT_EQ(PLMAppearancePane::colorRows(PLMAppearancePane::CompositionMode, false, false, true).size(), 13);
    // These types have no colours under any setting, which is why all three flags are on: if a
    // flag could add rows, it would show here.
    for (const int type : {0, 3, 15})
        EXPECT_TRUE(PLMAppearancePane::colorRows(type, true, true, true).isEmpty());

    // The live table follows a change of the appearance.
    makePane();
    // The category is selected once, so the counts 6, 7 and 6 also show that the selection
    // survives each change of appearance while its rows are refilled.
    pane->selectCategoryWithType(PLMAppearancePane::MainEditor);
    EXPECT_EQ(pane->colorsTableView()->count(), 6);
    setDarkAppearance(true);
    EXPECT_EQ(pane->colorsTableView()->count(), 7);
    setDarkAppearance(false);
    EXPECT_EQ(pane->colorsTableView()->count(), 6);
}

TEST_F(AppearancePane, TabsFollowTheCategoryAndTheLastClickedTabIsRemembered)
{
    makePane();
    const struct {
        int type;
        // The lists are compared in order, so OPTIONS, FONTS, COLORS is the required sequence and
        // not just the required set.
        QStringList tabs;
    } cases[] = {{PLMAppearancePane::GeneralInterface, {"OPTIONS"}}, {PLMAppearancePane::FullScreen, {"OPTIONS"}},
        {PLMAppearancePane::Snapshots, {"COLORS"}}, {PLMAppearancePane::Scratchpad, {"COLORS"}},
        {PLMAppearancePane::PageView, {"OPTIONS", "COLORS"}},
        {PLMAppearancePane::Binder, {"OPTIONS", "FONTS", "COLORS"}}};
    PLMSegmentedTabControl* control = pane->appearanceSegmentedControl();
    ASSERT_TRUE(control);
    // The tab view's own bar stays hidden, as the segmented control does the switching. isHidden
    // reports the widget's own state and so works on a pane that was never shown, where isVisible
    // would be false for everything.
    EXPECT_TRUE(pane->appearanceTabView()->tabBar()->isHidden());
    // A hidden header hears of its new size only when shown: lay the row out as the shown header would.
    pane->appearanceHeaderView()->resize(600, 30);
    pane->fitTabControlInHeader();
    for (const auto& c : cases) {
        pane->selectCategoryWithType(c.type);
        EXPECT_EQ(pane->shownTabs(), c.tabs) << c.type;
        // The label row is as wide as its labels need (70 points a segment at least) and centred.
        const QRect row = control->view()->geometry();
        // The needed width may be fractional, so it is rounded up to whole pixels. With three
        // segments the minimum of 70 gives at least 210.
        EXPECT_EQ(row.width(), int(std::ceil(control->minWidthToFitAllSegmentsWithMinSegmentWidth(70)))) << c.type;
        // The header is 600 wide, so its middle is 300. QRect counts its right edge inclusively: a
        // row 210 wide placed at 195 ends at 404 and reports its centre as 299, hence the
        // tolerance of one.
        EXPECT_LE(std::abs(row.center().x() - 300), 1) << c.type;
    }
    pane->selectCategoryWithType(PLMAppearancePane::Binder);
    pane->clickTab(QStringLiteral("FONTS"));
    pane->selectCategoryWithType(PLMAppearancePane::PageView);
    // This category has no FONTS tab and falls back to OPTIONS. The fallback must not overwrite
    // the remembered tab, or the next category with fonts would open on OPTIONS.
    EXPECT_EQ(pane->currentTab(), QStringLiteral("OPTIONS"));
    EXPECT_EQ(pane->selectedAppearanceTabIdentifier(), QStringLiteral("FONTS"));
    pane->selectCategoryWithType(PLMAppearancePane::Outliner);
    EXPECT_EQ(pane->currentTab(), QStringLiteral("FONTS"));
    // The corkboard's colours tab holds the backgrounds of its three arrangements.
    pane->selectCategoryWithType(PLMAppearancePane::Corkboard);
    pane->clickTab(QStringLiteral("COLORS"));
    // Comparing the named view with the parent of the first pop-up shows that the controls really
    // sit on the page now in front, and not merely somewhere in the pane.
    EXPECT_EQ(pane->appearanceTabView()->currentWidget()->findChild<QWidget*>(
                  QStringLiteral("appearanceCorkboardColorOptionsView")),
        pane->corkboardBackgroundPopUp(0)->parentWidget());
}

TEST_F(AppearancePane, ADarkEditLandsInTheDarkVariantAndAResetWritesTheDarkDefaultToBoth)
{
    setDarkAppearance(true);
    makePane();
    // Read with objectForKey, so a registered default counts as the value before. The comparisons
    // further down then catch both a changed light value and one newly written.
    const QVariant lightBefore = defaults().objectForKey(PLMLightAppearanceKey(PaneTestTextBackground));
    selectColor(PLMAppearancePane::MainEditor, QStringLiteral("Editor"));
    pane->changePreferenceColor(QColor(10, 20, 30));
    const QString encoded = platform::UserDefaults::encodeColor(QColor(10, 20, 30));
    // The edit is written twice: to the plain key, which holds what is shown now, and to the dark
    // key, which keeps it for the next switch to dark.
    EXPECT_EQ(stored(PaneTestTextBackground), encoded);
    EXPECT_EQ(stored(PLMDarkAppearanceKey(PaneTestTextBackground)), encoded);
    EXPECT_EQ(defaults().objectForKey(PLMLightAppearanceKey(PaneTestTextBackground)), lightBefore);

    // The reset stores the default as a value of its own instead of removing the keys, which is
    // why the checks below can read it from the persistent domain.
    pane->useDefaultColor();
    const QVariant darkDefault
        = PLMPreferencesPanelController::defaultColors().value(PLMDarkAppearanceKey(PaneTestTextBackground));
    // Without this check two invalid values would compare as equal and the reset would seem to
    // work.
    ASSERT_TRUE(darkDefault.isValid());
    EXPECT_EQ(stored(PaneTestTextBackground), darkDefault);
    EXPECT_EQ(stored(PLMDarkAppearanceKey(PaneTestTextBackground)), darkDefault);
    EXPECT_EQ(defaults().objectForKey(PLMLightAppearanceKey(PaneTestTextBackground)), lightBefore);

    // A colour without light and dark variants resets to its registered default.
    selectColor(PLMAppearancePane::MainEditor, QStringLiteral("Text"));
    const QString start = QStringLiteral("PLMDarkModeTextColor");
    // The case below depends on this key having no variants. If it gained them, the reset would
    // take the path already covered above.
    ASSERT_FALSE(PLMPreferencesPanelController::preferenceNameRequiresAppearanceSpecificSuffix(start));
    const QVariant registered = defaults().registrationDomain().value(start);
    pane->changePreferenceColor(QColor(1, 2, 3));
    pane->useDefaultColor();
    ASSERT_TRUE(registered.isValid());
    // objectForKey accepts either way of resetting, by removing the stored value or by writing the
    // default. The next check makes sure that no dark key was invented for a colour without
    // variants.
    EXPECT_EQ(defaults().objectForKey(start), registered);
    EXPECT_FALSE(stored(PLMDarkAppearanceKey(start)).isValid());
}

TEST_F(AppearancePane, AnImageUpToAMegabyteBecomesTheColourAndALargerOneIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    makePane();
    selectColor(PLMAppearancePane::MainEditor, QStringLiteral("Editor"));
    EXPECT_FALSE(pane->imageButton()->isHidden());
    QStringList alerts;
    // Stands in for the alert window: it records the message and answers with the first button, so
    // nothing waits for a click.
    const auto previous = platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        alerts.append(alert.messageText);
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    const QVariant before = defaults().objectForKey(PaneTestTextBackground);
    // One byte over the limit is refused, and the file of exactly the limit below is accepted, so
    // the limit itself is still allowed.
    const QString tooLarge = pngOfSize(folder.path(), "large.png", PLMAppearancePane::MaximumTextureFileSize + 1);
    EXPECT_EQ(pane->useImageFileAsColor(tooLarge), PLMAppearancePane::ImageResult::TooLarge);
    EXPECT_EQ(defaults().objectForKey(PaneTestTextBackground), before);
    EXPECT_EQ(alerts, QStringList {"The image file \"large.png\" is too large to use as a texture."});

    const QString exact = pngOfSize(folder.path(), "exact.png", PLMAppearancePane::MaximumTextureFileSize);
    // The chooser replaces the file panel. This path covers the choice made through the button's
    // action, while the other cases hand the file over directly.
    pane->setImageChooser([exact] { return std::optional<QString>(exact); });
    pane->chooseCustomColorFromImage();
    const QVariant value = defaults().objectForKey(PaneTestTextBackground);
    EXPECT_TRUE(PLMAppearancePane::isImageColorValue(value));
    const std::optional<QBrush> brush = PLMAppearancePane::brushForColorValue(value);
    ASSERT_TRUE(brush);
    // The pixel is read back from the stored value and not from the file, so it shows that the
    // image itself went into the preference and survived the encoding.
    EXPECT_EQ(brush->textureImage().pixelColor(1, 1), QColor(200, 30, 30));
    // The light variant keeps the image too (the change was made in the light appearance).
    EXPECT_EQ(stored(PLMLightAppearanceKey(PaneTestTextBackground)), value);

    // Twelve bytes of text, far below the size limit, so the refusal can only come from the
    // content. The image chosen before must stay in place.
    QFile junk(folder.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    EXPECT_EQ(pane->useImageFileAsColor(junk.fileName()), PLMAppearancePane::ImageResult::Unreadable);
    EXPECT_EQ(defaults().objectForKey(PaneTestTextBackground), value);
    // The presenter refers to the local list of alerts, so it must not stay installed after this
    // test.
    platform::Alert::setPresenter(previous);
}

TEST_F(AppearancePane, CorkboardBackgroundsKeepAWorkingImageWhenThePanelIsCancelled)
{
    makePane();
    // Each arrangement has its own set of keys: the type of background, the path of the image and
    // its bookmark.
    const auto& freeform = PLMAppearancePane::backgroundKeys()[PLMAppearancePane::FreeformCorkboard];
    pane->setImageChooser([] { return std::optional<QString>(QStringLiteral("/pictures/cork.png")); });
    pane->chooseCorkboardBackground(PLMAppearancePane::FreeformCorkboard, 2);
    // The type matches the index in the pop-up: 0 is the colour, 2 the image. The colour well is
    // enabled for 0 and disabled for 2.
    EXPECT_EQ(defaults().integerForKey(freeform.type), 2);
    EXPECT_EQ(defaults().stringForKey(freeform.imagePath), QStringLiteral("/pictures/cork.png"));
    EXPECT_FALSE(pane->corkboardColorWell(PLMAppearancePane::FreeformCorkboard)->isEnabled());

    // An empty optional means that the panel was cancelled. A path is already stored at this
    // point, so type, path and pop-up all stay on the image.
    pane->setImageChooser([] { return std::optional<QString>(); });
    pane->chooseCorkboardBackground(PLMAppearancePane::FreeformCorkboard, 2);
    EXPECT_EQ(defaults().integerForKey(freeform.type), 2);
    EXPECT_EQ(defaults().stringForKey(freeform.imagePath), QStringLiteral("/pictures/cork.png"));
    EXPECT_EQ(pane->corkboardBackgroundPopUp(PLMAppearancePane::FreeformCorkboard)->currentIndex(), 2);

    // Planted by hand so that the check for its removal has something to remove. Leaving the image
    // type must clear the path and the bookmark together.
    defaults().setObject(freeform.imageBookmark, QByteArray("bookmark"));
    pane->chooseCorkboardBackground(PLMAppearancePane::FreeformCorkboard, 1);
    EXPECT_EQ(defaults().integerForKey(freeform.type), 1);
    EXPECT_FALSE(stored(freeform.imagePath).isValid());
    EXPECT_FALSE(stored(freeform.imageBookmark).isValid());
    pane->chooseCorkboardBackground(PLMAppearancePane::FreeformCorkboard, 0);
    EXPECT_TRUE(pane->corkboardColorWell(PLMAppearancePane::FreeformCorkboard)->isEnabled());
    // A cancelled panel from the colour keeps the colour.
    pane->chooseCorkboardBackground(PLMAppearancePane::FreeformCorkboard, 2);
    // The chooser still answers with a cancel, but the path was cleared when type 1 was chosen.
    // With no image to go on using, the type stays at 0 instead of becoming 2.
    EXPECT_EQ(defaults().integerForKey(freeform.type), 0);
}

TEST_F(AppearancePane, OverrideRowsShowTheirSwitchAndRowsBeyondTheListShowADisabledWhiteWell)
{
    setDarkAppearance(true);
    makePane();
    // This row exists in the dark appearance only, so the switch to dark has to come before the
    // pane is built and the row selected.
    selectColor(PLMAppearancePane::MainEditor, QStringLiteral("Text"));
    EXPECT_FALSE(pane->overrideSwitch()->isHidden());
    EXPECT_EQ(pane->overrideSwitch()->text(), QStringLiteral("Override text color with color:"));
    EXPECT_TRUE(pane->overrideSwitch()->isChecked());
    // The click goes through the switch as a user's would, so the stored flag and the state of the
    // colour well are both results of the binding.
    pane->overrideSwitch()->click();
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("PLMDarkModeShouldOverrideTextColor")));
    EXPECT_FALSE(pane->colorWell()->isEnabled());
    selectColor(PLMAppearancePane::InspectorAndNotes, QStringLiteral("Rich Text"));
    EXPECT_EQ(pane->overrideSwitch()->text(), QStringLiteral("Override comments only"));
    EXPECT_FALSE(pane->overrideSwitch()->isChecked()); // the flag (on) negated
    // Unlike the row before, this one keeps its colour well enabled while the switch is off: the
    // switch only narrows where the colour applies.
    EXPECT_TRUE(pane->colorWell()->isEnabled());
    selectColor(PLMAppearancePane::MainEditor, QStringLiteral("Media Background"));
    EXPECT_TRUE(pane->overrideSwitch()->isHidden());
    EXPECT_TRUE(pane->imageButton()->isHidden());

    // The selected category has 7 rows in the dark, so 40 is far past the end. Such a row must
    // give a white, disabled well and no default button, and not the colour of the row shown
    // before.
    pane->showPreferenceColorForRow(40);
    EXPECT_EQ(pane->wellColor(), QColor(Qt::white));
    EXPECT_FALSE(pane->colorWell()->isEnabled());
    EXPECT_FALSE(pane->defaultColorButton()->isEnabled());
}

TEST_F(AppearancePane, TheWindowsAppearancePaneHoldsTheBoundControlsAndFontsByCategory)
{
    PLMPreferencesWindow preferences;
    PLMAppearancePane* appearance = preferences.appearancePane();
    ASSERT_TRUE(appearance);
    EXPECT_EQ(preferences.paneView(PLMPreferencesWindow::AppearancePane), appearance->view());
    EXPECT_EQ(appearance->selectedCategoryType(), PLMAppearancePane::GeneralInterface);
    appearance->selectCategoryWithType(PLMAppearancePane::Binder);
    appearance->clickTab(QStringLiteral("FONTS"));
    QWidget* binderFont = preferences.fontChooser(QStringLiteral("PLMBinderFont"));
    ASSERT_TRUE(binderFont);
    // Finding the chooser by its key shows only that it exists; the ancestor check shows that it
    // lies on the tab page in front.
    EXPECT_TRUE(appearance->appearanceTabView()->currentWidget()->isAncestorOf(binderFont));
    // No tab is clicked this time: the fonts tab is remembered from the category before.
    appearance->selectCategoryWithType(PLMAppearancePane::Outliner);
    EXPECT_TRUE(appearance->appearanceTabView()->currentWidget()->isAncestorOf(
        preferences.fontChooser(QStringLiteral("PLMOutlinerTitleFont"))));
}

TEST_F(AppearancePane, TheWindowFollowsTheCategorysHeightKeepingItsTopEdge)
{
    PLMPreferencesWindow preferences;
    QMainWindow* window = preferences.window();
    window->move(40, 30);
    preferences.showWindow();
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::AppearancePane));
    // Lets the showing and the first layout finish before the top edge is read, since that edge is
    // the reference for the final position.
    QCoreApplication::processEvents();
    PLMAppearancePane* pane = preferences.appearancePane();
    const int top = window->geometry().top();
    // Runs the event loop until no height animation is running, for at most three seconds, then
    // fails if one still is. The animations are looked up again on each pass, so one that starts
    // or goes away in the meantime is handled. With none running it returns at once.
    const auto settle = [window] {
        QElapsedTimer timer;
        timer.start();
        const auto running = [window] {
            for (const auto* animation :
                window->findChildren<QPropertyAnimation*>(QStringLiteral("paneHeightAnimation"))) {
                if (animation->state() == QAbstractAnimation::Running)
                    return true;
            }
            return false;
        };
        while (running() && timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(running());
    };

    // A category of colours only keeps the height the pane was built with.
    pane->selectCategoryWithType(PLMAppearancePane::Snapshots);
    EXPECT_EQ(pane->fittedHeight(), pane->minimumAppearanceHeight());
    settle();
    const QRect low = window->geometry();
    EXPECT_EQ(low, preferences.frameForPaneHeight(pane->minimumAppearanceHeight()));

    // The category with the tallest options or fonts makes the window taller, downwards.
    int tallest = PLMAppearancePane::Snapshots;
    int tallestHeight = 0;
    // The tallest category is measured and not named, so the test holds when options move between
    // categories. fittedHeight is the target height and can be read without waiting for the
    // animation. On a tie the first category is kept.
    for (const PLMAppearancePane::CategoryEntry& entry : pane->appearanceRowOrderInfo()) {
        pane->selectCategoryWithType(entry.type);
        if (pane->fittedHeight() > tallestHeight)
            tallest = entry.type, tallestHeight = pane->fittedHeight();
    }
    // If no category were taller than the minimum, the window would have no reason to grow and the
    // checks below would mean nothing.
    ASSERT_GT(tallestHeight, pane->minimumAppearanceHeight());
    // Goes back to the low height first, so that the growth is measured from a known start and not
    // from whichever category the loop ended on.
    pane->selectCategoryWithType(PLMAppearancePane::Snapshots);
    settle();
    pane->selectCategoryWithType(tallest);
    settle();
    EXPECT_EQ(window->geometry(), preferences.frameForPaneHeight(tallestHeight));
    EXPECT_EQ(window->geometry().top(), top);
    EXPECT_GT(window->geometry().height(), low.height());

    // With another pane in front the window stays and the Appearance pane takes the height itself.
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::GeneralPane));
    // Taken after the other pane is in front, so it is the frame that must not move while the
    // hidden Appearance pane changes its category.
    const QRect general = window->geometry();
    pane->selectCategoryWithType(PLMAppearancePane::Snapshots);
    settle();
    EXPECT_EQ(window->geometry(), general);
    EXPECT_EQ(pane->view()->height(), pane->minimumAppearanceHeight());
}
