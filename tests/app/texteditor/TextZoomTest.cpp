// Zooming text: the steps (compared in whole percent), the custom percentage's limits, fitting pages, the
// zoom pop-up of a text editor, and the scale helper of the notes views (its stored scale, its inset that keeps
// its size on screen, and helpers of one project following each other).
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/texteditor/PLMZoomSteps.h"
#include "app/textview/PLMTextView.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"

#include "support/InMemoryUIStates.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Sets user defaults for one test and removes them afterwards.
struct ZoomDefaultsGuard {
    // Tests also append keys here directly when the code under test writes the default itself.
    QStringList keys;
    void set(const QString& key, const QVariant& value)
    {
        keys.append(key);
        platform::UserDefaults::standard().setObject(key, value);
    }
    // Runs even when an ASSERT leaves the test early. It removes the keys rather than restoring
    // earlier values, and a key listed twice does no harm.
    ~ZoomDefaultsGuard()
    {
        for (const QString& key : keys)
            platform::UserDefaults::standard().removeObject(key);
    }
};

// An item without data, such as a separator, holds an invalid QVariant that would convert to 0, so
// validity is checked before the tag is compared.
int itemsWithTag(const QComboBox& popup, qint64 tag)
{
    int count = 0;
    for (int i = 0; i < popup.count(); ++i)
        count += popup.itemData(i).isValid() && popup.itemData(i).toLongLong() == tag ? 1 : 0;
    return count;
}

// Stands in for an empty optional in the table below; no zoom factor is negative, so it can't be
// mistaken for a step.
constexpr double noStep = -1;

} // namespace

// (factor, zoom in, zoom out); noStep: no step that way.
TEST(TextZoom, StepsCompareWholePercent)
{
    struct Case {
        double factor, in, out;
    };
    // 1.004 counts as 100 %, so zooming out gives 0.9 and not 1.0. Factors outside the steps come
    // back to the nearest end: 10.0 has no step in but goes out to 8.0, and 0.3 has no step out
    // but goes in to 0.5.
    const Case cases[] = {
        {1.05, 1.1, 1.0},
        {1.1, 1.25, 1.0},
        {1.0, 1.1, 0.9},
        {1.004, 1.1, 0.9},
        {0.95, 1.0, 0.9},
        {8.0, noStep, 6.0},
        {0.5, 0.75, noStep},
        {10.0, noStep, 8.0},
        {0.3, 0.5, noStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(PLMZoomSteps::stepIn(c.factor).value_or(noStep), c.in);
        EXPECT_EQ(PLMZoomSteps::stepOut(c.factor).value_or(noStep), c.out);
    }
    // A typed percentage is held between 1 and 1000 before it becomes a factor, so 0 and -20 both
    // give 0.01 and 5000 gives 10.0.
    EXPECT_EQ(PLMZoomSteps::factorForCustomPercent(0), 0.01);
    EXPECT_EQ(PLMZoomSteps::factorForCustomPercent(-20), 0.01);
    EXPECT_EQ(PLMZoomSteps::factorForCustomPercent(5000), 10.0);
    EXPECT_EQ(PLMZoomSteps::factorForCustomPercent(137), 1.37);
}

// A text editor on 40 lines of text, with a log of the scale factors it hands out to be stored.
class TextEditorZoom : public ::testing::Test {
public:
    void SetUp() override
    {
        storage->addLayoutManager(editor.sharedLayoutManager());
        // The handler stands where the settings would be saved; a test reads the log to tell a
        // zoom that is stored from one that is merely applied.
        editor.setTextSettingsDidChangeHandler(
            [this](const PLMTextEditorTextSettings& settings) { stored.append(settings.textScaleFactor); });
        editor.textScrollView()->resize(600, 400);
        editor.textScrollView()->show();
    }
    // The storage is declared after the editor and so is destroyed first; the editor's layout
    // manager is taken off it while both still exist.
    void TearDown() override { storage->removeLayoutManager(editor.layoutManager()); }

    PLMTextEditorController editor;
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>(
        platform::AttributedString(QStringLiteral("A line of text to zoom.\n").repeated(40)));
    QList<double> stored;
};

TEST_F(TextEditorZoom, CommandsStepRescaleAndStore)
{
    // 1.05 lies between two steps, so the zoom in that follows must land on 1.1 and not add a
    // fixed amount.
    editor.rescaleTextViewWithNewScaleFactor(1.05);
    EXPECT_TRUE(stored.isEmpty()) << "applying a factor stores nothing";
    editor.zoomIn();
    EXPECT_EQ(editor.textScaleFactor(), 1.1);
    EXPECT_EQ(editor.textView()->scaleFactor(), 1.1);
    EXPECT_EQ(stored, QList<double>({1.1}));
    editor.zoomIn();
    EXPECT_EQ(editor.textScaleFactor(), 1.25);
    // Item 0 is a display of the current factor, not a fixed choice, so its text changes with
    // every zoom.
    EXPECT_EQ(editor.textScalePopup()->itemText(0), QStringLiteral("125%"));
    EXPECT_EQ(editor.currentTextScaleInPercent(), 125);

    // 8.0 is the highest step and 0.5 the lowest. The command is still called there, to show that
    // it leaves the factor alone even if a caller doesn't ask canZoomIn or canZoomOut first.
    editor.rescaleTextViewWithNewScaleFactor(8.0);
    EXPECT_FALSE(editor.canZoomIn());
    editor.zoomIn();
    EXPECT_EQ(editor.textScaleFactor(), 8.0);
    editor.rescaleTextViewWithNewScaleFactor(0.5);
    EXPECT_FALSE(editor.canZoomOut());
    editor.zoomOut();
    EXPECT_EQ(editor.textScaleFactor(), 0.5);
    editor.rescaleTextViewWithNewScaleFactor(0);
    editor.rescaleTextViewWithNewScaleFactor(-2);
    EXPECT_EQ(editor.textScaleFactor(), 0.5) << "a factor of 0 or less is ignored";
    // The settings still hold 1.25 from the second zoom in: neither the factors applied since then
    // nor the zoom commands without a step have stored anything.
    EXPECT_EQ(editor.textSettings().textScaleFactor, 1.25);

    // The pop-up's items are percentages; whichever is chosen, the first item shows the factor.
    QComboBox& popup = *editor.textScalePopup();
    // The item is looked up by its tag, because its index depends on what else the pop-up holds.
    for (int i = 0; i < popup.count(); ++i) {
        if (popup.itemData(i).toLongLong() == 200)
            popup.setCurrentIndex(i);
    }
    // The editor takes the percentage from the pop-up's current item, then item 0 is rewritten to
    // show 200%.
    editor.scaleTextView(&popup);
    EXPECT_EQ(editor.textScaleFactor(), 2.0);
    EXPECT_EQ(popup.itemText(0), QStringLiteral("200%"));
    EXPECT_EQ(stored.last(), 2.0);
}

TEST_F(TextEditorZoom, CustomSheetLimitsThePercentage)
{
    // Gives the sheet a known factor to start from: its field must open with 125.
    editor.rescaleTextViewWithNewScaleFactor(1.25);
    editor.scaleTextViewWithTag(PLMTextScaleCustomTag);
    ASSERT_NE(editor.textScaleSheet(), nullptr);
    EXPECT_EQ(editor.textScaleTextField()->value(), 125);
    EXPECT_EQ(editor.textScaleSheet()->windowModality(), Qt::WindowModal);
    // Each round opens the sheet again, since ending it closes it. Return code 1 accepts the typed
    // value and 0 cancels.
    for (const auto& [typed, factor] : {std::pair {0, 0.01}, {5000, 10.0}, {80, 0.8}}) {
        editor.scaleTextViewWithTag(PLMTextScaleCustomTag);
        editor.textScaleTextField()->setValue(typed);
        editor.endTextScaleSheetWithReturnCode(1);
        EXPECT_EQ(editor.textScaleFactor(), factor) << typed;
    }
    editor.scaleTextViewWithTag(PLMTextScaleCustomTag);
    editor.textScaleTextField()->setValue(300);
    editor.endTextScaleSheetWithReturnCode(0);
    // 0.8 is the factor accepted in the last round of the loop; the 300 typed afterwards must not
    // reach the text.
    EXPECT_EQ(editor.textScaleFactor(), 0.8) << "cancelling changes nothing";
    EXPECT_FALSE(editor.textScaleSheet()->isVisible());
}

TEST_F(TextEditorZoom, FitItemsBelongToPageView)
{
    QComboBox& popup = *editor.textScalePopup();
    // Counted before page view is switched on, so that the later counts don't depend on how many
    // percentages the pop-up offers.
    const int itemsInText = popup.count();
    EXPECT_EQ(editor.scaleFactorForTag(PLMTextScaleFitWidthTag), 1.0) << "no pages to fit outside page view";
    EXPECT_EQ(editor.scaleFactorForTag(PLMTextScaleFitPageTag), 1.0);

    editor.setHasMultiplePages(true);
    editor.updateScaleMenuForCurrentPageSetting();
    EXPECT_EQ(itemsWithTag(popup, PLMTextScaleFitWidthTag), 1);
    EXPECT_EQ(itemsWithTag(popup, PLMTextScaleFitPageTag), 1);
    // Three more items: the two fit items and the separator before them.
    EXPECT_EQ(popup.count(), itemsInText + 3);
    EXPECT_EQ(popup.itemData(popup.count() - 1).toLongLong(), PLMTextScaleCustomTag)
        << "the fit items stand before the custom item";

    // A clip view of 600 x 400 points on pages of 612 x 792: the page fits at 51 %, the width at 98 %.
    PLMTextEditorScrollView& scroll = *editor.textScrollView();
    // Scroll bars and frame take room from the scroll view, so it is enlarged by whatever its
    // content area lacks. One pass may not be enough, as a new size can change which bars show;
    // after three tries the ASSERT below stops the test instead of letting it compare wrong
    // factors.
    for (int attempt = 0; attempt < 3 && scroll.contentSize() != QSizeF(600, 400); ++attempt) {
        const QSizeF missing = QSizeF(600, 400) - scroll.contentSize();
        scroll.resize(scroll.width() + int(missing.width()), scroll.height() + int(missing.height()));
        scroll.tile();
    }
    ASSERT_EQ(scroll.contentSize(), QSizeF(600, 400));
    ASSERT_EQ(editor.pageLayoutView()->pageSize(), QSizeF(612, 792));
    // The tighter side decides: 400 / 792 = 0.505 against 600 / 612 = 0.980. In whole percent that
    // is 51, while fitting the width alone gives 98.
    EXPECT_EQ(editor.scaleFactorForTag(PLMTextScaleFitPageTag), 0.51);
    EXPECT_EQ(editor.scaleFactorForTag(PLMTextScaleFitWidthTag), 0.98);
    // Taken before zooming: as the pages are magnified and their text is not laid out again, the
    // count must be the same afterwards.
    const quint64 pagesUnzoomed = editor.pageLayoutView()->realPageCount();
    editor.scaleTextViewWithTag(PLMTextScaleFitPageTag);
    EXPECT_EQ(editor.textScaleFactor(), 0.51);
    EXPECT_EQ(editor.scaledPageViewPaperSize(), QSizeF(612 * 0.51, 792 * 0.51));
    // The page view is zoomed as a whole: pages and their text drawn smaller, the pages' text unchanged.
    EXPECT_EQ(editor.pageLayoutView()->magnification(), 0.51);
    EXPECT_EQ(editor.textView()->scaleFactor(), 0.51);
    EXPECT_EQ(editor.pageLayoutView()->realPageCount(), pagesUnzoomed);
    EXPECT_LE(editor.pageLayoutView()->width(), 600) << "a fitted page shows whole";

    // Leaving page view updates the pop-up by itself; no call to
    // updateScaleMenuForCurrentPageSetting is needed here.
    editor.setHasMultiplePages(false);
    EXPECT_EQ(itemsWithTag(popup, PLMTextScaleFitWidthTag), 0);
    EXPECT_EQ(itemsWithTag(popup, PLMTextScaleFitPageTag), 0);
    EXPECT_EQ(popup.count(), itemsInText) << "the separator before them goes too";
    EXPECT_EQ(editor.textScaleFactor(), 0.51) << "the zoom survives the switch";
    EXPECT_EQ(editor.textView()->scaleFactor(), 0.51);
    editor.setHasMultiplePages(true);
    EXPECT_EQ(editor.pageLayoutView()->magnification(), 0.51) << "and the way back into pages";
    editor.setHasMultiplePages(false);
}

// --- The scale helper

class TextScaleHelperTest : public ::testing::Test {
public:
    // The inset is set before a helper gets the view, because the helper takes what it finds there
    // as the inset at 100 %.
    void SetUp() override
    {
        view.setTextContainerInset(QSizeF(8, 6));
        view.resize(300, 200);
    }
    // Helpers are made inside the tests, so they are gone before the view and the project they
    // point to.
    platform::TextView view;
    InMemoryUIStates project;
    ZoomDefaultsGuard defaults;
};

TEST_F(TextScaleHelperTest, StepsAndCustomPercentage)
{
    PLMTextScaleHelper helper;
    helper.setTextView(&view);
    struct Case {
        double from;
        bool in;
        double to;
    };
    // The same steps as the text editor's, but here a missing step shows as an unchanged factor:
    // 8.0 stays 8.0 going in, and 0.5 stays 0.5 going out.
    const Case cases[] = {{1.0, true, 1.1}, {1.004, true, 1.1}, {0.95, true, 1.0}, {8.0, true, 8.0}, {1.0, false, 0.9},
        {0.5, false, 0.5}, {10.0, false, 8.0}, {1.05, true, 1.1}, {1.05, false, 1.0}};
    for (const Case& c : cases) {
        // Puts the helper at the starting factor without telling other helpers.
        helper.setScaleFactor_sendNotifications(c.from, false);
        c.in ? helper.zoomIn() : helper.zoomOut();
        EXPECT_EQ(helper.scaleFactor(), c.to) << c.from << (c.in ? " in" : " out");
    }
    helper.setScaleFactor(8.0);
    EXPECT_FALSE(helper.canZoomIn());
    helper.setScaleFactor(0.5);
    EXPECT_FALSE(helper.canZoomOut());

    for (const auto& [typed, factor] : {std::pair {0, 0.01}, {5000, 10.0}}) {
        // Tag -1 opens the custom sheet; a positive tag, such as 150 below, is a percentage
        // applied at once.
        helper.scaleTextViewWithTag(-1);
        helper.textScaleTextField()->setValue(typed);
        helper.endScaleTextSheetWithReturnCode(1);
        EXPECT_EQ(helper.scaleFactor(), factor) << typed;
    }
    helper.scaleTextViewWithTag(150);
    EXPECT_EQ(helper.scaleFactor(), 1.5);
    EXPECT_EQ(view.scaleFactor(), 1.5);
}

TEST_F(TextScaleHelperTest, TheInsetKeepsItsSizeOnScreen)
{
    PLMTextScaleHelper helper;
    helper.setTextView(&view);
    EXPECT_EQ(helper.textContainerInset(), QSizeF(8, 6));
    helper.setScaleFactor(2.0);
    // The view draws its inset scaled, so the helper divides by the factor: 8 / 2 = 4 and 6 / 2 =
    // 3. The results are whole numbers, so at 0.75 the width 8 / 0.75 = 10.67 becomes 11.
    EXPECT_EQ(view.textContainerInset(), QSizeF(4, 3));
    helper.setScaleFactor(0.75);
    // Worked out from the original 8 x 6, not from the 4 x 3 now in the view; otherwise rounding
    // errors would add up from zoom to zoom.
    EXPECT_EQ(view.textContainerInset(), QSizeF(11, 8));
    helper.setScaleFactor(2.0);
    // The helper takes the size wanted on screen and divides it at the present factor: 5 / 2 = 2.5
    // becomes 3 and 3 / 2 = 1.5 becomes 2.
    helper.setTextContainerInset(QSizeF(5, 3));
    EXPECT_EQ(view.textContainerInset(), QSizeF(3, 2)) << "halves round away from zero";
}

TEST_F(TextScaleHelperTest, TheScaleIsRememberedUnderItsName)
{
    // The default zoom is a percentage, while the stored scale is a factor: 125 here, 1.25 there.
    // It applies when nothing is stored under the name yet.
    defaults.set(PLMDefaultTextZoom, 125);
    {
        PLMTextScaleHelper helper;
        helper.setMainDocument(&project);
        helper.setTextView(&view);
        // Giving the name is what loads the scale, so the project and the view are set before it.
        helper.setAutosaveName(QStringLiteral("NotesScaleFactor"));
        EXPECT_EQ(helper.scaleFactor(), 1.25);
        EXPECT_EQ(view.scaleFactor(), 1.25);
        EXPECT_EQ(project.states.value(QStringLiteral("NotesScaleFactor")), QVariant(1.25)) << "stored at once";
        helper.zoomIn();
        EXPECT_EQ(project.states.value(QStringLiteral("NotesScaleFactor")).toDouble(), 1.5);
    }
    // A stored value of 0 or less gives 1.0, not the default zoom, which is still 125 % at this
    // point.
    for (const QVariant& stored : {QVariant(0.0), QVariant(-3.0)}) {
        project.states.insert(QStringLiteral("Odd"), stored);
        PLMTextScaleHelper helper;
        helper.setMainDocument(&project);
        helper.setAutosaveName(QStringLiteral("Odd"));
        EXPECT_EQ(helper.scaleFactor(), 1.0) << stored.toDouble();
    }
    // Without a project (the scratchpad) the user defaults keep it.
    defaults.keys.append(QStringLiteral("ScratchpadTextScaleFactor"));
    PLMTextScaleHelper scratchpad;
    scratchpad.setAutosaveName(QStringLiteral("ScratchpadTextScaleFactor"));
    EXPECT_EQ(platform::UserDefaults::standard().doubleForKey(QStringLiteral("ScratchpadTextScaleFactor")), 1.25);
    scratchpad.setScaleFactor(2.0);
    EXPECT_EQ(platform::UserDefaults::standard().doubleForKey(QStringLiteral("ScratchpadTextScaleFactor")), 2.0);
    PLMTextScaleHelper unnamed;
    unnamed.setAutosaveName(QString());
    EXPECT_EQ(unnamed.scaleFactor(), 1.0);
}

TEST_F(TextScaleHelperTest, HelpersOfOneProjectAndNameFollowEachOther)
{
    // Declared before the helpers, so that these views and the second project outlive them.
    platform::TextView otherView;
    platform::TextView scratchView;
    InMemoryUIStates otherProject;
    // Sets the name last, when the helper already knows which project to read the scale from. A
    // null view is allowed: such a helper just keeps a factor.
    auto make = [](PLMBinderProjectPort* document, platform::TextView* view, const QString& name) {
        auto helper = std::make_unique<PLMTextScaleHelper>();
        helper->setMainDocument(document);
        helper->setTextView(view);
        helper->setAutosaveName(name);
        return helper;
    };
    // The helper without a project writes to the user defaults under this name, which must not
    // leak into other tests.
    defaults.keys.append(QStringLiteral("NotesScaleFactor"));
    // Two helpers share project and name and must follow each other. The other three each differ
    // in one respect: the name, the project, or having no project.
    auto inspector = make(&project, &view, QStringLiteral("NotesScaleFactor"));
    auto composition = make(&project, &otherView, QStringLiteral("NotesScaleFactor"));
    auto otherName = make(&project, nullptr, QStringLiteral("QuickRefNotes"));
    auto otherProjectNotes = make(&otherProject, nullptr, QStringLiteral("NotesScaleFactor"));
    auto scratchpad = make(nullptr, &scratchView, QStringLiteral("NotesScaleFactor"));

    inspector->zoomIn();
    EXPECT_EQ(inspector->scaleFactor(), 1.1);
    EXPECT_EQ(composition->scaleFactor(), 1.1);
    EXPECT_EQ(otherView.scaleFactor(), 1.1);
    EXPECT_EQ(otherName->scaleFactor(), 1.0);
    EXPECT_EQ(otherProjectNotes->scaleFactor(), 1.0);
    EXPECT_EQ(scratchpad->scaleFactor(), 1.0) << "a helper without a project never follows";

    // Following works both ways: whichever of the two is changed, the other takes its factor.
    composition->setScaleFactor(2.0);
    EXPECT_EQ(inspector->scaleFactor(), 2.0);
    // The same name without a project leads to a different store, so 3.0 reaches neither the
    // inspector nor the project's state.
    scratchpad->setScaleFactor(3.0);
    EXPECT_EQ(inspector->scaleFactor(), 2.0);
    EXPECT_EQ(project.states.value(QStringLiteral("NotesScaleFactor")).toDouble(), 2.0);
}
