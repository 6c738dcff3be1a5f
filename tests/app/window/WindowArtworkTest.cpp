// Every image the project window names has artwork: the desktop icon theme's (breeze under a bare display) or
// the project's own, never a generic stand-in; the toolbar at the window's opening size shows every default
// item with its image and no cut title, in light and dark. On a display (QT_QPA_PLATFORM=xcb under Xvfb) the
// window's pictures are left in PLM_SCREENSHOT_DIR; offscreen, the display-run test starts that run.

#include "WindowTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/controls/JXBasicHeaderSelectionButton.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMSplitButtonImages.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/JXPopUpToolbarItem.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/appkit/Toolbar.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/IconThemeFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace windowartworktest {

// The images the window's code names, by where they show. Toolbar items are checked as built (below); these
// are the names asked for elsewhere or only in some states.
const std::pair<const char*, QStringList> namedImagesByPlace[] = {
    {"toolbar states and segments",
        {"TBTypewriterOnTemplate", "TBWrapToEditorTemplate", "TBScriptModeOnTemplate", "TBMoveUpTemplate",
            "TBMoveDownTemplate", "TBMoveLeftTemplate", "TBMoveRightTemplate", "TBDocSegmentTemplate",
            "TBPlumeningsSegmentTemplate", "TBPlumeningsSegment-lockedTemplate", "TBCorkboardSegmentTemplate",
            "TBCorkboardSegment-lockedTemplate", "TBOutlinerSegmentTemplate", "TBOutlinerSegment-lockedTemplate",
            "TBColorsTemplate"}},
    {"editor header and footer",
        {"Header_HistoryBack", "Header_HistoryForward", "Header_DocPrevious", "Header_DocNext",
            "Header_InspectorLockTemplate", "JXLockedTemplate", "Footer_OpenInOtherEditor", "Footer_OpenInCopyholder",
            "Footer_CBOptions", "Footer_GoToPage", "Footer_Target"}},
    {"corkboard footer",
        {"TouchBarCorkboardGridTemplate", "TouchBarCorkboardFreeformTemplate", "TouchBarCorkboardRowsTemplate",
            "TouchBarCorkboardColumnsTemplate", "TouchBarCorkboardLabelsTemplate"}},
    {"inspector", {"note.text", "bookmark", "tag", "camera", "text.bubble", "minus", "ellipsis.circle"}},
    {"format bar",
        {"FormatBar_StylesTemplate", "FormatBar_StylesCharOnlyTemplate", "FormatBar_StylesParaOnlyTemplate"}},
    {"layouts",
        {"TBLayouts", "LayoutDefaultTemplate", "LayoutThreePaneTemplate", "LayoutEditorTemplate",
            "LayoutCorkboardTemplate", "LayoutCenteredOutlineTemplate", "LayoutDualNavigationTemplate",
            "LayoutFullScreenTemplate", "LayoutNormal"}},
    {"media, bookmarks and choosers",
        {"movie", "polaroid-sound", "SmallBookmark", "TouchBarNoLabelTemplate", "CrescentMoonTemplate"}},
};

// Where a name's picture comes from through the table: the icon theme or the project's SVG, or nowhere (empty).
QString sourceOfImageName(const QString& name, const QSet<QString>& breeze)
{
    const platform::ThemeImages::Entry* entry = platform::ThemeImages::entryForImageName(name);
    if (!entry)
        return {};
    QString source = testtools::sourceOfIconName(entry->iconName, breeze);
    for (const QString& emblem : {entry->emblemName, entry->cornerEmblemName})
        if (!emblem.isEmpty() && testtools::sourceOfIconName(emblem, breeze).isEmpty())
            source.clear();
    return source;
}

// The binder's pictures (items, roots, overlays, collections, bookmarks, labels) and the split buttons' six
// states, as their own code names them.
QStringList binderAndSplitImageNames()
{
    QStringList names = PLMApplicationImages::drawnImageNames();
    names << QStringLiteral("LabelChipTemplate");
    for (const QString& letter : {QStringLiteral("None"), QStringLiteral("H"), QStringLiteral("V")})
        for (const bool on : {true, false}) {
            const auto [image, alternate] = PLMSplitButtonImages::imageNames(letter, on);
            names << image << alternate;
        }
    return names;
}

// The segmented control an item shows, itself or in its container.
platform::SegmentedControl* segmentedControlOf(QWidget* view)
{
    if (auto* control = dynamic_cast<platform::SegmentedControl*>(view))
        return control;
    for (QWidget* child : view ? view->findChildren<QWidget*>() : QList<QWidget*>())
        if (auto* control = dynamic_cast<platform::SegmentedControl*>(child))
            return control;
    return nullptr;
}

// Whether an item of the toolbar shows an image (items without one of their own: the title view, the
// search field and the spaces).
::testing::AssertionResult showsImage(platform::ToolbarItem& item)
{
    const QString identifier = item.itemIdentifier();
    if (auto* popUp = dynamic_cast<JXPopUpToolbarItem*>(&item))
        return popUp->button()->image().isNull() ? ::testing::AssertionFailure() << "no image"
                                                 : ::testing::AssertionSuccess();
    if (auto* popover = dynamic_cast<JXPopoverToolbarItem*>(&item))
        return popover->shownImage().isNull() ? ::testing::AssertionFailure() << "no image"
                                              : ::testing::AssertionSuccess();
    if (auto* control = segmentedControlOf(item.view())) {
        for (int segment = 0; segment < control->segmentCount(); ++segment)
            if (control->imageForSegment(segment).isNull())
                return ::testing::AssertionFailure() << "segment " << segment << " has no image";
        return ::testing::AssertionSuccess();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(item.view()))
        return button->icon().isNull() ? ::testing::AssertionFailure() << "no icon" : ::testing::AssertionSuccess();
    if (!item.image().isNull())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "neither an image nor a button";
}

bool hasOwnArtwork(const QString& identifier)
{
    return identifier != PLMToolbarTargetsAndSearchItemIdentifier && identifier != PLMToolbarSearchFieldItemIdentifier
        && identifier != platform::ToolbarFlexibleSpaceItemIdentifier
        && identifier != platform::ToolbarSpaceItemIdentifier && identifier != platform::ToolbarSeparatorItemIdentifier
        && identifier != PLMToolbarChangeLabelItemIdentifier && identifier != PLMToolbarChangeStatusItemIdentifier
        && identifier != PLMToolbarChangeIconItemIdentifier;
}

QPalette darkWindowPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(42, 46, 50));
    palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
    palette.setColor(QPalette::Base, QColor(27, 30, 32));
    palette.setColor(QPalette::AlternateBase, QColor(35, 38, 41));
    palette.setColor(QPalette::Text, QColor(239, 240, 241));
    palette.setColor(QPalette::Button, QColor(49, 54, 59));
    palette.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    return palette;
}

// Every visible item of the toolbar sits inside the bar (none went into the overflow menu), and every view and
// label is at least as wide as what it shows: its image and arrow, its title, its label under it.
void expectNothingCutOrOverflowing(platform::Toolbar& toolbar, bool someOverflow = false)
{
    QToolBar* bar = toolbar.bar();
    for (platform::ToolbarItem* item : toolbar.items()) {
        const QString identifier = item->itemIdentifier();
        SCOPED_TRACE(identifier.toStdString());
        QWidget* view = item->view();
        if (!view || identifier == platform::ToolbarFlexibleSpaceItemIdentifier
            || identifier == platform::ToolbarSpaceItemIdentifier)
            continue;
        if (someOverflow && !view->isVisibleTo(bar))
            continue;
        EXPECT_TRUE(view->isVisibleTo(bar)) << "in the overflow menu";
        const QRect placed(view->mapTo(bar, QPoint(0, 0)), view->size());
        EXPECT_TRUE(bar->rect().contains(placed)) << "outside the bar";
        if (auto* button = qobject_cast<QToolButton*>(view))
            EXPECT_GE(button->width(), button->sizeHint().width()) << "button narrower than its contents";
        if (auto* popUp = dynamic_cast<JXPopUpToolbarItem*>(item)) {
            const JXPopUpToolbarButton* button = popUp->button();
            EXPECT_LE(button->imageRect().right(), button->arrowRect().left()) << "image under the arrow";
            EXPECT_GE(button->imageRect().left(), 0);
        }
        if (auto* label = view->parentWidget()->findChild<QLabel*>(QStringLiteral("toolbarItemLabel"))) {
            if (!label->isVisibleTo(bar))
                continue;
            EXPECT_EQ(label->text(), item->label());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << "label cut";
            const QRect labelPlaced(label->mapTo(bar, QPoint(0, 0)), label->size());
            EXPECT_TRUE(bar->rect().contains(labelPlaced)) << "label outside the bar";
        }
    }
}

} // namespace windowartworktest

using namespace windowartworktest;

// The program's own inspector, so that its pane buttons show in the pictures; the makers it installs (of the inspector
// and of the bookmark and keyword views) are put back as they were for the tests after these.
class WindowArtworkTest : public ProjectWindowTest {
protected:
    void installInspector()
    {
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
        setBookmarksPanelMaker(savedBookmarksPanelMaker);
        setBookmarksPopoverMaker(savedBookmarksPopoverMaker);
        setKeywordsPanelMaker(savedKeywordsPanelMaker);
        setKeywordsPopoverMaker(savedKeywordsPopoverMaker);
    }
    const PLMBookmarksPanelMaker savedBookmarksPanelMaker = bookmarksPanelMaker();
    const PLMBookmarksPopoverMaker savedBookmarksPopoverMaker = bookmarksPopoverMaker();
    const PLMKeywordsPanelMaker savedKeywordsPanelMaker = keywordsPanelMaker();
    const PLMKeywordsPopoverMaker savedKeywordsPopoverMaker = keywordsPopoverMaker();
};

// The images the window names: each one the table maps to an icon in the installed breeze theme under its
// own name, or to the project's SVG, or one the project's code draws; and a session through the window's views
// asks the named-image look-up for nothing that ends without a picture.
TEST_F(WindowArtworkTest, EveryImageTheWindowNamesHasArtwork)
{
    const QSet<QString> breeze = testtools::iconNamesOfTheme(QStringLiteral("breeze"));
    if (breeze.isEmpty()) {
        SKIP_OR_FAIL_IN_CI() << "breeze-icon-theme is not installed (scripts/install-deps --for run)";
    }
    for (const auto& [place, names] : namedImagesByPlace) {
        for (const QString& name : names) {
            EXPECT_FALSE(sourceOfImageName(name, breeze).isEmpty()) << place << ": " << name.toStdString();
            EXPECT_FALSE(platform::Image::imageNamed(name).isNull()) << place << ": " << name.toStdString();
        }
    }
    // The binder's item icons, label indicators and split buttons come from the same table.
    for (const QString& name : binderAndSplitImageNames()) {
        EXPECT_FALSE(sourceOfImageName(name, breeze).isEmpty()) << "binder and splits: " << name.toStdString();
        EXPECT_FALSE(PLMApplicationImages::imageNamed(name).isNull()) << name.toStdString();
        EXPECT_FALSE(platform::Image::imageNamed(name).isNull()) << name.toStdString();
    }

    platform::ThemeImages::clearUnresolvedImageNames();
    touchedDefaults << PLMMainToolbarIdentifier;
    platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    openWindow();
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    // Every item the toolbar offers, as the customisation palette builds it, shows an image.
    platform::Toolbar& toolbar = *controller->toolbar();
    for (const QString& identifier : controller->windowToolbar().toolbarAllowedItemIdentifiers(toolbar)) {
        // The segmented controls are the window's own, checked below.
        if (!hasOwnArtwork(identifier) || identifier == PLMToolbarViewModeItemIdentifier
            || identifier == PLMToolbarMoveUpDownItemIdentifier || identifier == PLMToolbarMoveLeftRightItemIdentifier
            || identifier == PLMToolbarMoveAllItemIdentifier)
            continue;
        const std::unique_ptr<platform::ToolbarItem> item
            = controller->windowToolbar().toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
                toolbar, identifier, false);
        ASSERT_TRUE(item) << identifier.toStdString();
        EXPECT_TRUE(showsImage(*item)) << identifier.toStdString();
    }
    for (platform::SegmentedControl* control : {controller->windowToolbar().viewModeSegmentedControl(),
             controller->windowToolbar().moveUpDownSegmentedControl(),
             controller->windowToolbar().moveLeftRightSegmentedControl(),
             controller->windowToolbar().moveAllSegmentedControl()}) {
        ASSERT_TRUE(control);
        for (int segment = 0; segment < control->segmentCount(); ++segment)
            EXPECT_FALSE(control->imageForSegment(segment).isNull()) << segment;
    }
    // The views a writer goes through: a document, the corkboard, the outliner, plumenings, the format bar.
    selectInBinder({QStringLiteral("Chapter")});
    for (const unsigned mode : {2u, 3u, 1u, 0u}) {
        controller->mainDocumentViewController()->setEditorViewMode(mode);
        controller->updateToolbar();
        QCoreApplication::processEvents();
    }
    controller->sidebars().setContentViewShowsTextFormatBar(true);
    QCoreApplication::processEvents();
    // In the label-only mode a button whose image follows the editor's state keeps showing its title.
    toolbar.insertItemWithItemIdentifier_atIndex(PLMToolbarTextModeItemIdentifier, 0);
    toolbar.setDisplayMode(platform::Toolbar::DisplayMode::LabelOnly);
    auto* scriptButton = qobject_cast<QToolButton*>(toolbar.items().first()->view());
    ASSERT_TRUE(scriptButton);
    EXPECT_EQ(scriptButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
    controller->updateToolbar();
    EXPECT_EQ(scriptButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_FALSE(scriptButton->icon().isNull());
    toolbar.setDisplayMode(platform::Toolbar::DisplayMode::IconOnly);
    EXPECT_EQ(scriptButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Names that found nothing must have been drawn by the project's code meanwhile (it registers what it draws).
    for (const QString& name : platform::ThemeImages::unresolvedImageNames())
        EXPECT_FALSE(platform::Image::imageNamed(name).isNull())
            << "asked for and drawn by nothing: " << name.toStdString();
}

// The window at its opening size: inside the screen, the binder, the editor and the inspector in view, every
// default toolbar item in the bar with its image and nothing cut; in the icon-only mode the toolbar starts in
// and with titles under the images; in light and dark; with every item the palette offers, the overflow menu
// holds the rest. Pictures: toolbar-artwork-{light,dark}{,-labels}.png and toolbar-artwork-all-items.png.
TEST_F(WindowArtworkTest, TheOpeningWindowInLightAndDarkOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    if (testtools::iconThemeFolder(QStringLiteral("breeze")).isEmpty()) {
        SKIP_OR_FAIL_IN_CI() << "breeze-icon-theme is not installed (scripts/install-deps --for run)";
    }
    installInspector();
    const QPalette original = QApplication::palette();
    touchedDefaults << PLMMainToolbarIdentifier;
    const QDir pictures(testtools::screenshotFolder());
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
        QApplication::setPalette(dark ? darkWindowPalette() : original);
        openWindow();
        EXPECT_EQ(QIcon::themeName(), platform::ThemeImages::bundledThemeName(dark));
        QWidget* window = controller->window();
        selectInBinder({QStringLiteral("s1")});
        controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
        controller->updateToolbar();
        QTest::qWait(400);
        EXPECT_EQ(window->size(), QSize(1200, 760));
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        for (QWidget* pane : {controller->binderView(), controller->mainDocumentViewController()->view(),
                 static_cast<QWidget*>(controller->inspectorView())}) {
            ASSERT_TRUE(pane);
            EXPECT_TRUE(pane->isVisible());
            EXPECT_GE(pane->width(), 150);
        }
        EXPECT_TRUE(controller->isBinderVisible() && controller->isInspectorVisible());
        platform::Toolbar& toolbar = *controller->toolbar();
        EXPECT_EQ(toolbar.itemIdentifiers(), controller->windowToolbar().toolbarDefaultItemIdentifiers(toolbar));
        for (platform::ToolbarItem* item : toolbar.items())
            if (hasOwnArtwork(item->itemIdentifier()))
                EXPECT_TRUE(showsImage(*item)) << item->itemIdentifier().toStdString();
        expectNothingCutOrOverflowing(toolbar);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(window->grab().save(pictures.filePath(QStringLiteral("toolbar-artwork-%1.png").arg(look))));

        toolbar.setDisplayMode(platform::Toolbar::DisplayMode::IconAndLabel);
        QTest::qWait(300);
        int labels = 0;
        for (platform::ToolbarItem* item : toolbar.items())
            if (auto* label = item->view()
                    ? item->view()->parentWidget()->findChild<QLabel*>(QStringLiteral("toolbarItemLabel"))
                    : nullptr;
                label && label->isVisible())
                ++labels;
        EXPECT_GE(labels, 9);
        expectNothingCutOrOverflowing(toolbar);
        EXPECT_TRUE(window->grab().save(pictures.filePath(QStringLiteral("toolbar-artwork-%1-labels.png").arg(look))));
        if (!dark) {
            // Every item the palette offers, more than the bar holds: the rest waits behind the overflow button.
            QVariantMap configuration = toolbar.configurationDictionary();
            configuration.insert(platform::ToolbarItemIdentifiersKey,
                controller->windowToolbar().toolbarAllowedItemIdentifiers(toolbar));
            toolbar.setConfigurationFromDictionary(configuration);
            QTest::qWait(300);
            auto* overflow = toolbar.bar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            ASSERT_TRUE(overflow);
            EXPECT_TRUE(overflow->isVisible());
            int waiting = 0;
            for (platform::ToolbarItem* item : toolbar.items())
                if (item->view() && !item->view()->isVisibleTo(toolbar.bar()))
                    ++waiting;
            EXPECT_GT(waiting, 0);
            expectNothingCutOrOverflowing(toolbar, true);
            EXPECT_TRUE(window->grab().save(pictures.filePath(QStringLiteral("toolbar-artwork-all-items.png"))));
        }
        document->close();
        document.reset();
    }
    QApplication::setPalette(original);
}

namespace windowartworktest {

// The mean lightness of the picture's visible pixels (0 black, 1 white); -1 when it shows none. Thin arrows
// at small sizes have few opaque pixels: the half-covered ones count as well.
double inkOf(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    double lightness = 0;
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (const QColor color = pixels.pixelColor(x, y); color.alpha() > 96) {
                lightness += color.lightnessF();
                ++count;
            }
    return count > 4 ? lightness / count : -1;
}

double inkOf(const QIcon& icon)
{
    return inkOf(icon.pixmap(QSize(32, 32)).toImage());
}

// What the window shows of named images, as pixels: one of each kind of place.
struct ShownImages {
    double viewModeSegment = -1;
    double inspectorPaneButton = -1;
    double headerArrow = -1;
    double footerTarget = -1;
    double splitButton = -1;
    QImage draftInBinder;
};

} // namespace windowartworktest

// The images already on screen follow a change to the dark appearance and back: the toolbar's, the inspector's,
// the editor's header, footer and split buttons and the binder's icons are drawn again from breeze-dark (or
// breeze), the line icons in light ink on the dark palette.
TEST_F(WindowArtworkTest, ImagesOnScreenFollowTheAppearance)
{
    if (testtools::iconThemeFolder(QStringLiteral("breeze-dark")).isEmpty()) {
        SKIP_OR_FAIL_IN_CI() << "breeze-icon-theme is not installed (scripts/install-deps --for run)";
    }
    installInspector();
    const QPalette original = QApplication::palette();
    openWindow();
    selectInBinder({QStringLiteral("s1")});
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    controller->updateToolbar();
    QCoreApplication::processEvents();
    const auto shown = [&] {
        ShownImages images;
        if (platform::SegmentedControl* control = controller->windowToolbar().viewModeSegmentedControl())
            images.viewModeSegment = inkOf(control->imageForSegment(0));
        QWidget* window = controller->window();
        if (auto* pane = window->findChild<JXBasicHeaderSelectionButton*>(QStringLiteral("notesTabButton")))
            images.inspectorPaneButton = inkOf(pane->emptyImage().rasterised(QSize(32, 32)));
        if (auto* back = window->findChild<QToolButton*>(QStringLiteral("back")))
            images.headerArrow = inkOf(back->icon());
        if (auto* target = window->findChild<QToolButton*>(QStringLiteral("targetButton")))
            images.footerTarget = inkOf(target->icon());
        if (QAbstractButton* split = controller->editors().toggleSplitTypeButton1())
            images.splitButton = inkOf(split->icon());
        // The binder paints each row with the cell its delegate sets up then, as here.
        JXOutlineView& outline = binder();
        if (auto* cell = dynamic_cast<JXImageAndTextCellView*>(outline.delegate()->viewForTableColumn(
                outline, &outline.tableColumns().front(), item(QStringLiteral("Draft")))))
            images.draftInBinder = cell->image().rasterised(QSize(16, 16));
        return images;
    };
    const ShownImages light = shown();
    for (const auto& [place, ink] : {std::pair {"toolbar", light.viewModeSegment},
             std::pair {"inspector", light.inspectorPaneButton}, std::pair {"header", light.headerArrow},
             std::pair {"footer", light.footerTarget}, std::pair {"split button", light.splitButton}})
        ASSERT_GE(ink, 0) << place << " shows no image";
    ASSERT_FALSE(light.draftInBinder.isNull());

    QApplication::setPalette(darkWindowPalette());
    QTest::qWait(50);
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze-dark"));
    const ShownImages dark = shown();
    EXPECT_GT(dark.viewModeSegment, light.viewModeSegment + 0.3) << "toolbar";
    EXPECT_GT(dark.inspectorPaneButton, light.inspectorPaneButton + 0.3) << "inspector";
    EXPECT_GT(dark.headerArrow, light.headerArrow + 0.3) << "editor header";
    EXPECT_GT(dark.footerTarget, light.footerTarget + 0.3) << "editor footer";
    EXPECT_GT(dark.splitButton, light.splitButton + 0.3) << "split button";
    EXPECT_GT(inkOf(dark.draftInBinder), inkOf(light.draftInBinder) + 0.3) << "binder";
    // The binder's rows are painted again with breeze-dark's draft folder (its colours are breeze's), the icon
    // the binder's look-up gives in this appearance.
    EXPECT_EQ(
        dark.draftInBinder, platform::ThemeImages::imageNamed(QStringLiteral("BinderDraft")).rasterised(QSize(16, 16)));

    QApplication::setPalette(original);
    QTest::qWait(50);
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    const ShownImages again = shown();
    EXPECT_NEAR(again.viewModeSegment, light.viewModeSegment, 0.02);
    EXPECT_NEAR(again.inspectorPaneButton, light.inspectorPaneButton, 0.02);
    EXPECT_EQ(again.draftInBinder, light.draftInBinder);
    EXPECT_EQ(light.draftInBinder,
        platform::ThemeImages::imageNamed(QStringLiteral("BinderDraft")).rasterised(QSize(16, 16)));
}

namespace windowartworktest {

// The desktop settings a run on a display would otherwise take from this session, left out for a scope.
class NoDesktopSettings {
public:
    NoDesktopSettings()
    {
        for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                 "QT_QPA_PLATFORMTHEME", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            if (qEnvironmentVariableIsSet(name))
                m_saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
    }
    ~NoDesktopSettings()
    {
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }
    NoDesktopSettings(const NoDesktopSettings&) = delete;
    NoDesktopSettings& operator=(const NoDesktopSettings&) = delete;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

} // namespace windowartworktest

TEST(WindowArtworkDisplayRun, TheOpeningWindowOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    // A bare X display: no desktop names an icon theme or a platform theme.
    const NoDesktopSettings bare;
    // The artwork check runs there as well: a bare X display without desktop settings gets breeze.
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("WindowArtworkTest.*"),
        {QStringLiteral("toolbar-artwork-light.png"), QStringLiteral("toolbar-artwork-dark.png"),
            QStringLiteral("toolbar-artwork-light-labels.png"), QStringLiteral("toolbar-artwork-dark-labels.png"),
            QStringLiteral("toolbar-artwork-all-items.png")}));
}
