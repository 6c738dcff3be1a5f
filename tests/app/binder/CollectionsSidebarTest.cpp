// The collections sidebar of a real project window: the header bar for each page and its height, hiding and
// showing the tab list at its remembered height, the divider's limits and saved frames, the colours and
// appearance of the lists in light and dark mode, the footer's colour and divider, and binder submenus whose
// icons are made only when they open.

#include "CollectionsTestSupport.h"

#include "app/binderview/PLMBinderFooterView.h"
#include "app/binderview/PLMBinderHeaderView.h"
#include "app/metadata/PLMViewAppearance.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/TableView.h"
#include "support/DisplayRun.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

namespace collectionssidebartest {

// Allows each channel to be one step off, because colours given as fractions and then blended are
// rounded to 8 bits on the way: 0.77 of 255 is 196.35. Alpha isn't compared.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
        && std::abs(a.blue() - b.blue()) <= 1;
}

// The application in a dark palette for the test's length.
class DarkApplication {
public:
    // The palette is saved in the initialiser list, before the body replaces it. Processing events
    // lets widgets react to the change before the test goes on.
    DarkApplication()
        : m_original(QApplication::palette())
    {
        QApplication::setPalette(PLMViewAppearance::darkPalette());
        QApplication::processEvents();
    }
    // Restoring in the destructor also covers a test that leaves early through a failed assertion,
    // so the dark palette doesn't carry over into the next test.
    ~DarkApplication()
    {
        QApplication::setPalette(m_original);
        QApplication::processEvents();
    }

private:
    QPalette m_original;
};

// Undoes the display's gamma for each channel and weights the results by how bright the eye finds
// them. White gives 1 and black 0, while a mid grey of 0.5 gives only about 0.21, which is why
// plain channel averages won't do for a contrast ratio.
double relativeLuminance(const QColor& colour)
{
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The luminance contrast ratio of a picture's drawn pixels (their mean colour, as the eye blends a small
// icon) with the background it is drawn on.
double contrastWithBackground(const QImage& picture, const QColor& background)
{
    // The loop below weights each pixel by its alpha itself, so it works on colours that are not
    // premultiplied.
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    double red = 0, green = 0, blue = 0, weight = 0;
    for (int y = 0; y < straight.height(); ++y) {
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb pixel = straight.pixel(x, y);
            // A half-covered edge pixel counts about half and a transparent one not at all, so the
            // empty area around an icon doesn't affect its mean colour.
            const double alpha = qAlpha(pixel) / 255.0;
            red += qRed(pixel) * alpha;
            green += qGreen(pixel) * alpha;
            blue += qBlue(pixel) * alpha;
            weight += alpha;
        }
    }
    // A fully transparent picture would divide by zero below. It counts as the lowest possible
    // contrast, 1, so an empty icon fails the check instead of passing it.
    if (weight == 0)
        return 1;
    const double icon = relativeLuminance(
        QColor::fromRgbF(float(red / weight / 255), float(green / weight / 255), float(blue / weight / 255)));
    const double back = relativeLuminance(background);
    // Taking the larger over the smaller makes the ratio independent of which side is lighter. It
    // runs from 1 for equal luminance to 21 for black on white, which is 1.05 / 0.05.
    return (std::max(icon, back) + 0.05) / (std::min(icon, back) + 0.05);
}

} // namespace collectionssidebartest

using namespace collectionssidebartest;

// Adds shortcuts to the sidebar's parts. They dereference the controller's pointers, so open() has
// to run before any of them is used.
class CollectionsSidebarTest : public CollectionsTest {
protected:
    // With the tab list shown unless told otherwise.
    void open(bool tabListShown = true)
    {
        // Sets the stored visibility through the callback given to openWindow, so a test can start
        // with the list hidden instead of collapsing it afterwards. Those are different cases,
        // because collapsing also stores a height.
        openWindow([tabListShown](PLMMainDocument& project) {
            PLMProjectDisplayPort::of(project).crossPlatformUIStates().collectionsListVisible = tabListShown;
        });
        // Lets pending layout finish, so that heights read straight after open() are the real
        // ones.
        QApplication::processEvents();
    }
    PLMBinderHeaderView& header() const { return *collections().headerView(); }
    PLMBinderFooterView& footer() const { return *collections().footerView(); }
    PLMSplitView& split() const { return *collections().splitView(); }
    // Pane 0 of the split view is the tab list and pane 1 holds the binder, so positions of
    // divider 0 are heights of the tab list.
    int tabListHeight() const { return split().paneExtent(0); }
    QRect headerFrameInPageArea() const { return header().geometry(); }
};

TEST_F(CollectionsSidebarTest, TheHeaderShowsOnEveryPageButTheUnhoistedBinderAndFollowsTheHoistedTitle)
{
    open();
    auto ideas = addCollection(QStringLiteral("Ideas"), {"s1", "a"});
    // The plain binder page needs no header. Hoisting a folder, below, brings it up without
    // changing the page.
    EXPECT_FALSE(collections().isHeaderViewVisible());
    EXPECT_TRUE(header().isHidden());

    document->binderController()->setHoistedDocument(item(QStringLiteral("Chapter")));
    EXPECT_TRUE(collections().isHeaderViewVisible());
    EXPECT_EQ(header().title(), QStringLiteral("Chapter"));
    EXPECT_TRUE(header().hidesColorChooser()) << "the binder's colour comes from the preferences";
    EXPECT_TRUE(collections().isCloseCollectionButtonVisible());
    // Renames the item through the document, not the header, so the header has to pick up the new
    // title by itself.
    document->setTitleOfBinderDocumentWithUniqueID_newTitle(uuids[QStringLiteral("Chapter")], QStringLiteral("Act I"));
    EXPECT_EQ(header().title(), QStringLiteral("Act I"));
    // The page area starts below the header, 25 points high with the tab list shown.
    QApplication::processEvents();
    EXPECT_EQ(header().height(), 25);
    // The page's top edge must equal the header's height: with a difference the header would cover
    // the first row or leave a gap.
    EXPECT_EQ(controller->binderTabView()->geometry().top(), 25);

    collections().goToCollection(ideas);
    EXPECT_EQ(header().title(), QStringLiteral("Ideas"));
    EXPECT_FALSE(header().hidesColorChooser());
    // The three kinds of page differ here: an arbitrary collection has a colour chooser and no
    // icon, while the search results have an icon and no chooser.
    EXPECT_FALSE(collections().isBinderHeaderIconVisible());
    collections().goToCollection(collections().searchResultsCollection());
    EXPECT_TRUE(collections().isBinderHeaderIconVisible());
    EXPECT_TRUE(header().hidesColorChooser());

    // Without the tab list the header is 30 points high.
    collections().setTabListViewCollapsed(true);
    QApplication::processEvents();
    EXPECT_EQ(header().height(), 30);
    EXPECT_EQ(controller->binderTabView()->geometry().top(), 30);
    collections().setTabListViewCollapsed(false);
    EXPECT_EQ(header().height(), 25);

    // Clicking the header shows the collection in the editor.
    collections().goToCollection(ideas);
    // The click lands near the header's top left corner. The editor then holds the collection's
    // representative item, so the members are read from that item's children.
    QTest::mouseClick(&header(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(titlesOf(controller->mainDocumentViewController()->firstBinderDocument()->binderChildren()),
        (QStringList {"s1", "a"}));
}

TEST_F(CollectionsSidebarTest, TheTabListComesBackAtItsStoredHeightOfAtLeastAHundredPoints)
{
    // Starts with the list hidden, so no height has been stored by a collapse.
    open(false);
    EXPECT_TRUE(collections().isTabListViewCollapsed());
    EXPECT_TRUE(split().isHidden());
    // While the list is hidden the binder's holder sits directly in the binder view and the split
    // view isn't used. Showing the list moves the holder into the split view, as checked below.
    EXPECT_EQ(collections().binderHolder()->parentWidget(), controller->binderView());

    // Hidden at load: nothing stored, so it comes back 100 points high.
    collections().setTabListViewCollapsed(false);
    QApplication::processEvents();
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().collectionsListVisible);
    EXPECT_EQ(collections().binderHolder()->parentWidget(), &split());
    EXPECT_EQ(tabListHeight(), 100);

    struct Case {
        int dragTo;
        int stored;
    };
    // The height is stored when the list collapses and read when it comes back: dragged to 160, it
    // is stored as 160 and reopens at 160. The second round shows that a new height replaces the
    // old one.
    for (const Case& c : {Case {160, 160}, Case {230, 230}}) {
        split().setPositionOfDivider(c.dragTo, 0);
        collections().setTabListViewCollapsed(true);
        EXPECT_FALSE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().collectionsListVisible);
        EXPECT_EQ(document->UIStateForKey(PLMCollectionsController::collectionsHeightKey()).toInt(), c.stored);
        collections().setTabListViewCollapsed(false);
        QApplication::processEvents();
        EXPECT_EQ(tabListHeight(), c.stored);
    }
    // A stored height below 100 is ignored.
    collections().setTabListViewCollapsed(true);
    // Written directly into the stored state, because the divider can't be dragged below 100. It
    // has to happen while the list is collapsed, as collapsing stores the current height and would
    // overwrite it.
    document->setUIElementState_forKey(40, PLMCollectionsController::collectionsHeightKey());
    collections().setTabListViewCollapsed(false);
    QApplication::processEvents();
    EXPECT_GE(tabListHeight(), 100);
}

TEST_F(CollectionsSidebarTest, TheDividerKeepsBothPanesAHundredPointsHighAndItsFramesAreSavedAfterAPause)
{
    open();
    const int height = split().height();
    // The limits can only be told apart when the split view has clearly more room than the two
    // minimum heights together.
    ASSERT_GT(height, 300);
    split().setPositionOfDivider(20, 0);
    EXPECT_EQ(tabListHeight(), 100);
    // Aims at 20 points for the lower pane and must stop at 100, as the drag to 20 did for the
    // upper one.
    split().setPositionOfDivider(height - 20, 0);
    EXPECT_EQ(split().paneExtent(1), 100);
    EXPECT_FALSE(collections().splitView_canCollapseSubview(split(), collections().binderHolder()));
    // The area that takes the mouse is larger than the line drawn: two points are added above and
    // below, so a line at 150 that is 1 high becomes 148 with a height of 5.
    EXPECT_EQ(collections().splitView_effectiveRect_forDrawnRect_ofDividerAtIndex(split(), QRect(0, 150, 200, 1), 0),
        QRect(0, 148, 200, 5));

    split().setPositionOfDivider(180, 0);
    const QStringList frames = split().subviewFrameStrings();
    // Must run straight after the move. Saving waits for a pause so that a drag doesn't write at
    // each step, and any wait here could let the save happen first.
    EXPECT_NE(document->UIStateForKey(PLMCollectionsController::splitFrameAutosaveName()).toStringList(), frames)
        << "not at once";
    EXPECT_TRUE(waitUntil([&] {
        return document->UIStateForKey(PLMCollectionsController::splitFrameAutosaveName()).toStringList() == frames;
    }));

    // A smaller sidebar keeps the tab list's height while both panes fit.
    controller->window()->resize(controller->window()->width(), controller->window()->height() - 80);
    QApplication::processEvents();
    EXPECT_EQ(tabListHeight(), 180);
}

TEST_F(CollectionsSidebarTest, ListsBarsAndDividerTakeThePagesColour)
{
    open();
    const QColor binderWhite = Qt::white;
    setDefault(PLMBinderBackgroundColor, binderWhite);
    auto steel = addCollection(QStringLiteral("Steel"), {"s1"});
    auto night = addCollection(QStringLiteral("Night"), {"s2"});
    const QColor steelColor = QColor::fromRgbF(0.77f, 0.85f, 0.88f);
    const QColor nightColor = QColor::fromRgbF(0.1f, 0.12f, 0.3f);
    // Indexes 2 and 3 are the two new collections in the order they were added, behind the binder
    // and the search results.
    collections().setCollectionColor_forCollectionAtIndex(steelColor, 2);
    collections().setCollectionColor_forCollectionAtIndex(nightColor, 3);

    collections().goToCollection(steel);
    platform::TableView& table = *controller->arbitraryCollectionTable();
    EXPECT_TRUE(near(table.palette().color(QPalette::Base), steelColor));
    EXPECT_TRUE(near(footer().backgroundColor(), steelColor));
    EXPECT_TRUE(near(header().backgroundColor(), steelColor));
    // The divider needs to stand out from the page in both modes, so it is the page's colour
    // blended a quarter towards black for light mode and 0.3 towards white for dark mode.
    EXPECT_TRUE(near(split().backgroundColor(), JXColorAdditions::blendedColor(steelColor, 0.25, Qt::black)));
    EXPECT_TRUE(near(split().darkModeBackgroundColor(), JXColorAdditions::blendedColor(steelColor, 0.3, Qt::white)));
    // A light colour in light mode agrees with the application, so the table gets no look of its
    // own.
    EXPECT_EQ(PLMViewAppearance::appearance(&table), PLMViewAppearance::Appearance::Inherited);
    EXPECT_FALSE(collections().removeButton()->isHidden());

    // A dark colour in light mode: white title, the dark look for the bars and the list.
    collections().goToCollection(night);
    // The application is still in light mode here. The look follows the collection's colour, since
    // dark text and light controls would be hard to read on it.
    EXPECT_EQ(header().titleTextField()->palette().color(QPalette::WindowText).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(PLMViewAppearance::appearance(&table), PLMViewAppearance::Appearance::Dark);
    EXPECT_TRUE(near(table.palette().color(QPalette::Base), nightColor)) << "the list keeps its colour";
    EXPECT_TRUE(PLMViewAppearance::showsDarkAppearance(&footer()));
    EXPECT_TRUE(PLMViewAppearance::showsDarkAppearance(&header()));

    // Back to the binder: the footer takes the binder's colour again.
    collections().selectBinderTab();
    // The footer is shared by the pages, so the previous collection's colour has to be replaced
    // when the page changes.
    EXPECT_TRUE(near(footer().backgroundColor(), binderWhite));
    EXPECT_TRUE(collections().removeButton()->isHidden());
    // The preference changes while the binder page is already up, so the footer must react to the
    // change itself and not just to a change of page.
    setDefault(PLMBinderBackgroundColor, QColor(250, 240, 200));
    EXPECT_TRUE(near(footer().backgroundColor(), QColor(250, 240, 200))) << "and follows it";
}

TEST_F(CollectionsSidebarTest, DarkModeBlendsACollectionsColourTowardsBlackByThePreference)
{
    open();
    auto pale = addCollection(QStringLiteral("Pale"), {"s1"});
    const QColor paleColor = QColor::fromRgbF(1.0f, 0.95f, 0.73f);
    collections().setCollectionColor_forCollectionAtIndex(paleColor, 2);
    platform::TableView& table = *controller->arbitraryCollectionTable();
    DarkApplication dark;
    struct Case {
        double factor;
        QColor shown;
        PLMViewAppearance::Appearance appearance;
    };
    // At 0.7 the pale colour becomes dark enough to agree with dark mode, so the list inherits its
    // look. At 0 nothing is blended, the list stays pale, and it needs the light look for readable
    // text.
    for (const Case& c : {Case {0.7, JXColorAdditions::blendedColor(paleColor, 0.7, Qt::black),
                              PLMViewAppearance::Appearance::Inherited},
             Case {0, paleColor, PLMViewAppearance::Appearance::Light}}) {
        SCOPED_TRACE(c.factor);
        // Set before the page is opened, and the binder page is shown again at the end of each
        // round, so the new factor is applied by a real change of page.
        setDefault(PLMDarkModeBackgroundBlendingFactor, c.factor);
        collections().goToCollection(pale);
        EXPECT_TRUE(near(table.palette().color(QPalette::Base), c.shown));
        EXPECT_TRUE(near(footer().backgroundColor(), c.shown));
        EXPECT_TRUE(near(header().backgroundColor(), paleColor)) << "the header keeps the collection's own";
        // A colour left light in dark mode gives its list the light look.
        EXPECT_EQ(PLMViewAppearance::appearance(&table), c.appearance);
        collections().selectBinderTab();
    }
    // With the dark mode flag false the colour comes back unchanged, even with a factor of 0.7.
    EXPECT_TRUE(near(PLMCollectionsController::colorBlendedForDarkMode(paleColor, false, 0.7), paleColor));
}

TEST(CollectionsSidebarRules, ATableTakesTheOtherLookOnlyWhenItsColourIsAtOddsWithTheMode)
{
    using PLMViewAppearance::Appearance;
    const QColor darkColor = QColor::fromRgbF(0.2f, 0.2f, 0.3f);
    const QColor lightColor = QColor::fromRgbF(0.9f, 0.9f, 0.8f);
    struct Case {
        QColor color;
        bool darkMode;
        Appearance appearance;
    };
    // A dark colour in light mode asks for the dark look and a light colour in dark mode for the
    // light one. Where colour and mode agree the result is Inherited, so the table follows the
    // application.
    for (const Case& c : {Case {darkColor, false, Appearance::Dark}, Case {lightColor, false, Appearance::Inherited},
             Case {lightColor, true, Appearance::Light}, Case {darkColor, true, Appearance::Inherited}}) {
        EXPECT_EQ(PLMCollectionsController::tableAppearanceForBackgroundColor(c.color, c.darkMode), int(c.appearance))
            << c.color.name().toStdString() << c.darkMode;
    }
}

TEST_F(CollectionsSidebarTest, TheFootersDividerShowsOnlyWhileTheListAboveScrolls)
{
    open();
    QApplication::processEvents();
    JXOutlineView& list = binder();
    // If the binder already scrolled at the start, the missing divider below would be no evidence,
    // so the test stops here in that case.
    ASSERT_FALSE(list.verticalScrollBar()->isVisible()) << "the fixture's binder fits";
    EXPECT_FALSE(footer().drawsDivider());
    // Taller rows make the same few items overflow the view, so no extra items are needed.
    list.setRowHeight(120);
    // Layout happens later, through events, so both states are polled. The scroll bar is awaited
    // first, which separates a list that never scrolled from a footer that didn't notice.
    EXPECT_TRUE(waitUntil([&] { return list.verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return footer().drawsDivider(); }));
    // The gradient style darkens the line's middle by 30 % towards black.
    footer().setFooterStyle(PLMBinderFooterView::GradientDivider);
    EXPECT_TRUE(near(
        footer().currentDividerColor(), JXColorAdditions::blendedColor(footer().backgroundColor(), 0.3, Qt::black)));
}

TEST_F(CollectionsSidebarTest, ABinderSubmenuGetsItsIconsOnlyWhenItIsAboutToShow)
{
    open();
    PLMBinderController& binderController = *PLMBinderController::of(document->binderController());
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    // Adds s6 to s10 at the end of the chapter, which brings it to the ten children asserted
    // below, one for each menu item.
    for (int i = 6; i <= 10; ++i) {
        const PLMBinderDocumentPointer scene
            = binderController.preparedNewDefaultDocumentForGroup_title_currentTextMode(
                chapter, QString("s%1").arg(i), 0);
        binderController.insertBinderDocument_inParent_atIndex(scene, chapter, -1);
    }
    ASSERT_EQ(chapter->childCount(), 10);
    platform::MenuItem holder(QStringLiteral("Chapter"));
    document
        ->setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
            holder, chapter, platform::CommandId {u"goToBinderDocument"}, nullptr, {}, false, QString());
    platform::Menu* submenu = holder.submenu();
    ASSERT_TRUE(submenu);
    ASSERT_EQ(submenu->numberOfItems(), 10);
    // The submenu is complete in number and titles but has no pictures yet, which keeps building
    // the menu cheap for large folders.
    for (const platform::MenuItem* entry : submenu->items())
        EXPECT_TRUE(entry->image().isNull()) << entry->title().toStdString();
    // Raises the signal a menu sends before it opens, so no menu has to be shown on screen.
    submenu->aboutToShow();
    for (int i = 0; i < 10; ++i) {
        const platform::MenuItem* entry = submenu->itemAtIndex(i);
        EXPECT_FALSE(entry->image().isNull());
        // Compared with the document's icon for the child at the same position, which also proves
        // that the icons went to the right items.
        EXPECT_EQ(entry->image(), document->iconForBinderDocument(chapter->binderChildren().at(i)))
            << entry->title().toStdString();
    }
}

// In the dark appearance a folder's icon, plain or with a synopsis of its own, stands out from the binder's dark
// rows without being selected.
TEST_F(CollectionsSidebarTest, FolderIconsContrastWithTheDarkBinder)
{
    // Made before the window opens, so the binder and its icons are dark from the start and not
    // switched afterwards.
    DarkApplication dark;
    open();
    PLMBinderDocumentPointer part = item(QStringLiteral("Part"));
    PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    ASSERT_TRUE(part && chapter);
    // Part gets a synopsis so that its icon is the variant for a folder with text of its own. The
    // assertion that follows makes sure the two cases below really differ.
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(part->uniqueID(), QStringLiteral("The crossing"));
    ASSERT_TRUE(document->binderDocumentHasSynopsis(*part));
    JXOutlineView* binder = PLMBinderController::of(document->binderController())->outlineView();
    ASSERT_TRUE(binder);
    const QColor background = binder->backgroundColor();
    // The measured contrast means something for dark mode only if the background is dark, so a
    // light one ends the test.
    ASSERT_LT(background.lightnessF(), 0.5) << "the binder's rows are dark";
    const struct {
        const char* name;
        PLMBinderDocumentPointer folder;
    } cases[] = {{"a folder", chapter}, {"a folder with a synopsis", part}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Image icon = document->iconForBinderDocument(c.folder);
        ASSERT_FALSE(icon.isNull());
        // Small icons lose their thin lines first, so the ratio is checked at both sizes: 16
        // pixels, and 32 as needed for the same icon on a double-density screen.
        for (const int pixels : {16, 32}) {
            const QImage picture = icon.rasterised(QSize(pixels, pixels));
            ASSERT_FALSE(picture.isNull());
            EXPECT_GE(contrastWithBackground(picture, background), 3.0) << pixels << " pixels";
        }
    }
}

// Pictures of the sidebar in a light and a dark palette, for looking at: run under xvfb-run with
// QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set. Offscreen, this executable's DisplayRun test runs it on a display of
// its own.
TEST_F(CollectionsSidebarTest, TheSidebarsPagesOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    const auto shoot = [](const QString& name) {
        // Gives the window time to lay out and paint, because the picture is taken from the screen
        // and not from the widget.
        QTest::qWait(300);
        QScreen* screen = QGuiApplication::primaryScreen();
        // A failed assertion in the lambda leaves only the lambda, so the remaining pictures are
        // still attempted.
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->grabWindow(0).save(QDir(testtools::screenshotFolder()).filePath(name)));
    };
    for (const bool darkPalette : {false, true}) {
        // Created before the window opens and destroyed at the end of the round, after the
        // document has been closed, so no window is repainted in the other palette during the
        // pictures.
        std::unique_ptr<DarkApplication> dark = darkPalette ? std::make_unique<DarkApplication>() : nullptr;
        open();
        const QString suffix = darkPalette ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        auto ideas = addCollection(QStringLiteral("Ideas for the second act"), {"s1", "s2", "a", "child"});
        collections().setCollectionColor_forCollectionAtIndex(QColor::fromRgbF(0.8f, 0.93f, 1.0f), 2);
        collections().selectBinderTab();
        shoot(QStringLiteral("sidebar-binder") + suffix);
        document->binderController()->setHoistedDocument(item(QStringLiteral("Chapter")));
        shoot(QStringLiteral("sidebar-hoisted") + suffix);
        // Ends the hoisting so the collection picture isn't taken with the binder still narrowed
        // to one chapter.
        document->binderController()->setHoistedDocument(nullptr);
        collections().goToCollection(ideas);
        shoot(QStringLiteral("sidebar-collection") + suffix);
        // The next round opens a project of its own under the other palette, so this one is closed
        // and released first.
        document->close();
        document.reset();
    }
}
