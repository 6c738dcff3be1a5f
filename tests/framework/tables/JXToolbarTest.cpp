// The framework's toolbar: its mode notices, the fixed size mode, the centred item and the switches of its
// context menu; drag-well items following the size mode and handing drops to the toolbar's delegate.

#include "framework/tables/JXToolbar.h"
#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/tables/JXDragWellToolbarItem.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Both keys live in the standard user defaults, outside any one toolbar, so TearDown removes them
// to keep a setting from reaching the next test.
const QString CentredKey = QStringLiteral("JXToolbarTestCentresItem");
const QString MonochromeKey = QStringLiteral("JXToolbarTestMonochrome");
const QString CentredItem = QStringLiteral("CentredItem");
const QString WellItem = QStringLiteral("WellItem");
// The well item registers this type and the drop handler reads the data under it, so both must use
// the same string.
const QString DragType = QStringLiteral("com.quorvane.plumener.pasteboard.binderItem");

// Builds the toolbar's items and also receives the drops on the well, which lets one object stand
// behind both roles.
class Delegate : public platform::ToolbarDelegate, public JXDragWellToolbarItemDelegate {
public:
    std::unique_ptr<platform::ToolbarItem> toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        platform::Toolbar&, const QString& identifier, bool) override
    {
        if (identifier == CentredItem) {
            auto item = std::make_unique<platform::ToolbarItem>(identifier);
            // The context menu quotes this label in its entry, which becomes Center "Quick
            // Search".
            item->setLabel(QStringLiteral("Quick Search"));
            item->setMinSize(QSize(200, 25));
            item->setView(new QWidget());
            return item;
        }
        if (identifier == WellItem) {
            std::unique_ptr<JXDragWellToolbarItem> item = JXDragWellToolbarItem::asCapsule(identifier);
            item->registerForDraggedTypes({DragType});
            return item;
        }
        // The flexible space in the default list is not built here; it gets null like any other
        // identifier.
        return nullptr;
    }
    QStringList toolbarAllowedItemIdentifiers(platform::Toolbar&) override { return {CentredItem, WellItem}; }
    QStringList toolbarDefaultItemIdentifiers(platform::Toolbar&) override
    {
        // The order matters: tests take the well with items().first() and the centred item with
        // items().last(), and the flexible space before the centred item is what can push it to
        // the middle.
        return {WellItem, platform::ToolbarFlexibleSpaceItemIdentifier, CentredItem};
    }
    bool dragWellToolbarItem_acceptDrag(platform::ToolbarItem& item, const platform::DraggingInfo& info) override
    {
        // Joins item and payload into one entry, so a drop of "s1" on the well is recorded as
        // "WellItem:s1".
        drops << item.itemIdentifier() + QLatin1Char(':') + QString::fromUtf8(info.data->data(DragType));
        return true;
    }
    QStringList drops;
};

// Turns the notifications of one toolbar into short strings in order of arrival. The observers
// capture this, so the object must stay where it was built.
class Notices {
public:
    explicit Notices(const JXToolbar& toolbar)
    {
        for (const QString& name : {JXToolbarWillChangeSizeModeNotification, JXToolbarDidChangeSizeModeNotification,
                 JXToolbarDidChangeDisplayModeNotification, JXToolbarDidShowOrHideNotification})
            m_tokens.push_back(platform::observe(name, &toolbar, [this](const platform::Notification& note) {
                // Nine characters go from the front and twelve from the end, so
                // JXToolbarDidShowOrHideNotification becomes "DidShowOrHide".
                QString entry = note.name.mid(9).chopped(12); // "JXToolbar...Notification"
                // A notice that carries the new size mode gets its number added: changing to Small
                // gives "WillChangeSizeMode2". One without the key keeps the bare name.
                if (note.userInfo.contains(JXToolbarItemImages::NewSizeModeKey))
                    entry += QString::number(note.userInfo.value(JXToolbarItemImages::NewSizeModeKey).toInt());
                seen << entry;
            }));
    }
    // Hands over the entries and empties the list, so each step is compared with its own notices
    // alone.
    QStringList take() { return std::exchange(seen, {}); }
    QStringList seen;

private:
    std::vector<platform::ObserverToken> m_tokens;
};

// Pixel size and logical size are equal, and every pixel is opaque black, so a tint can be checked
// at any point.
platform::Image squareImage(int side)
{
    QImage pixels(side, side, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::black);
    return platform::Image::fromQImage(pixels, QSizeF(side, side));
}

class JXToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolbar.setDelegate(&delegate);
        toolbar.setAllowsUserCustomization(true);
    }
    void TearDown() override
    {
        platform::UserDefaults::standard().removeObject(CentredKey);
        platform::UserDefaults::standard().removeObject(MonochromeKey);
    }
    QStringList menuTitles()
    {
        QStringList titles;
        // A new menu is built on each call, because its entries depend on the toolbar's present
        // settings and items. It is freed on return, so only the texts leave this method.
        const std::unique_ptr<QMenu> menu = toolbar.contextMenu();
        for (QAction* entry : menu->actions())
            titles << (entry->isSeparator() ? QStringLiteral("--") : entry->text());
        return titles;
    }

    // Members are destroyed in reverse order, so the toolbar goes first, while the delegate and
    // the window it was given still exist.
    QMainWindow window;
    Delegate delegate;
    JXToolbar toolbar {QStringLiteral("JXToolbarTestToolbar")};
};

} // namespace

TEST_F(JXToolbarTest, SizeAndDisplayModesAreAnnounced)
{
    toolbar.installInWindow(&window);
    // Created after the toolbar is installed, so notices sent by the installation are not
    // recorded.
    Notices notices(toolbar);
    struct Step {
        const char* name;
        std::function<void()> run;
        QStringList expected;
    };
    using Mode = platform::Toolbar::SizeMode;
    // Steps run in order and build on each other: "small again" repeats the mode set just before.
    // Setting the same size mode still sends the Did notice but no Will, the same display mode
    // sends nothing, and hiding is announced even when already hidden.
    const Step steps[] = {
        {"to small", [&] { toolbar.setSizeMode(Mode::Small); }, {"WillChangeSizeMode2", "DidChangeSizeMode"}},
        {"small again", [&] { toolbar.setSizeMode(Mode::Small); }, {"DidChangeSizeMode"}},
        {"to regular", [&] { toolbar.setSizeMode(Mode::Regular); }, {"WillChangeSizeMode1", "DidChangeSizeMode"}},
        {"display mode", [&] { toolbar.setDisplayMode(platform::Toolbar::DisplayMode::LabelOnly); },
            {"DidChangeDisplayMode"}},
        {"same display mode", [&] { toolbar.setDisplayMode(platform::Toolbar::DisplayMode::LabelOnly); }, {}},
        {"hidden", [&] { toolbar.setVisible(false); }, {"DidShowOrHide"}},
        {"hidden again", [&] { toolbar.setVisible(false); }, {"DidShowOrHide"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(notices.take(), step.expected);
    }
    // The steps end in regular size with labels only, and the bar keeps these settings although
    // the toolbar is hidden.
    EXPECT_EQ(toolbar.bar()->iconSize(), QSize(32, 32));
    EXPECT_EQ(toolbar.bar()->toolButtonStyle(), Qt::ToolButtonTextOnly);

    // Size changes off: the mode of that moment holds and nothing changes or is told.
    toolbar.setAllowsSizeMode(false);
    toolbar.setSizeMode(Mode::Small);
    EXPECT_TRUE(notices.take().isEmpty());
    EXPECT_EQ(toolbar.sizeMode(), Mode::Regular);
    EXPECT_EQ(toolbar.bar()->iconSize(), QSize(32, 32));
    EXPECT_FALSE(menuTitles().contains(QStringLiteral("Use Small Size")));
    toolbar.setAllowsSizeMode(true);
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("Use Small Size")));
    // With changes allowed again the mode set while they were off has not been applied by itself,
    // so it is set once more.
    toolbar.setSizeMode(Mode::Small);
    EXPECT_EQ(toolbar.bar()->iconSize(), QSize(24, 24));
}

TEST_F(JXToolbarTest, TheContextMenuSwitchesCentringAndMonochromeIcons)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setBool(CentredKey, true);
    // Keeps the "Use Small Size" entry out of the menu, so that the list below holds just the
    // entries under test.
    toolbar.setAllowsSizeMode(false);
    // Centring takes three things together: this identifier, the name of a preference key, and a
    // true value under that key.
    toolbar.setOptionalCenteredItemIdentifier(CentredItem);
    toolbar.setOptionalCenteredItemPreferenceName(CentredKey);
    toolbar.setMonochromeToolbarPreferenceName(MonochromeKey);
    toolbar.installInWindow(&window);
    EXPECT_EQ(toolbar.centeredItemIdentifier(), CentredItem);

    // Each added entry stands between two separators, before the customisation entry.
    EXPECT_EQ(menuTitles(),
        (QStringList {"Icon and Text", "Icon Only", "Text Only", "--", "Center \"Quick Search\"", "--",
            "Use Monochrome Icons", "--", "Customize Toolbar…"}));

    // The entries flip the defaults; the centring follows at once.
    std::unique_ptr<QMenu> menu = toolbar.contextMenu();
    // Looks entries up by object name, which does not change with the item's label.
    const auto entry = [&menu](const QString& name) { return menu->findChild<QAction*>(name); };
    ASSERT_TRUE(entry(QStringLiteral("centerToolbarItem")));
    EXPECT_TRUE(entry(QStringLiteral("centerToolbarItem"))->isChecked());
    entry(QStringLiteral("centerToolbarItem"))->trigger();
    EXPECT_FALSE(defaults.boolForKey(CentredKey));
    EXPECT_TRUE(toolbar.centeredItemIdentifier().isEmpty());
    entry(QStringLiteral("monochromeToolbarIcons"))->trigger();
    EXPECT_TRUE(defaults.boolForKey(MonochromeKey));
    // The menu entry left the key false, so this toggle makes it true again and restores the
    // centring for the position checks below.
    toolbar.jxToggleCenteredItemPreference();
    EXPECT_EQ(toolbar.centeredItemIdentifier(), CentredItem);

    // The flexible space before the centred view puts it in the middle of the bar.
    window.resize(900, 300);
    window.show();
    QApplication::processEvents();
    platform::ToolbarItem* centred = toolbar.items().last();
    ASSERT_EQ(centred->itemIdentifier(), CentredItem);
    QWidget* view = centred->view();
    // The view's centre is mapped into the bar's coordinates and may be 6 pixels off: in a bar 900
    // wide anything from 444 to 456 passes.
    EXPECT_NEAR(view->mapTo(toolbar.bar(), view->rect().center()).x(), toolbar.bar()->width() / 2, 6);
    window.resize(1200, 300);
    // Several rounds leave room for layout work that posts further events after the resize.
    for (int pass = 0; pass < 10; ++pass)
        QApplication::processEvents();
    EXPECT_NEAR(view->mapTo(toolbar.bar(), view->rect().center()).x(), toolbar.bar()->width() / 2, 6);

    // Once the item is gone, its entry is too; an empty key name stops the centring.
    toolbar.removeItemAtIndex(toolbar.items().size() - 1);
    EXPECT_FALSE(menuTitles().contains(QStringLiteral("Center \"Quick Search\"")));
    toolbar.setOptionalCenteredItemPreferenceName(QString());
    EXPECT_TRUE(toolbar.centeredItemIdentifier().isEmpty());
}

TEST_F(JXToolbarTest, DragWellItemsFollowTheSizeModeAndHandDropsToTheDelegate)
{
    toolbar.installInWindow(&window);
    auto* well = dynamic_cast<JXDragWellToolbarItem*>(toolbar.items().first());
    ASSERT_TRUE(well);
    EXPECT_TRUE(well->usesCapsuleStyle());
    // The image is black, so the red pixel read below can come only from this tint.
    well->setIconTintColor(Qt::red);
    well->setImage(squareImage(20));
    toolbar.setSizeMode(platform::Toolbar::SizeMode::Small);
    toolbar.validateVisibleItems();
    // A capsule keeps its image's size and tint whatever the toolbar's size.
    EXPECT_EQ(well->shownImage().size(), QSizeF(20, 20));
    EXPECT_EQ(well->shownImage().rasterised(QSize(20, 20)).pixelColor(10, 10), QColor(Qt::red));
    // Without an action it is disabled.
    EXPECT_FALSE(well->isEnabled());

    // A regular item shows the 24-point image in a small toolbar and the 32-point one otherwise.
    JXDragWellToolbarItem regular(QStringLiteral("Regular"));
    regular.setImage(squareImage(64));
    EXPECT_EQ(regular.shownImage().size(), QSizeF(32, 32));
    // 2 is the number of the Small mode, as in the "WillChangeSizeMode2" notice. The fixed mode
    // counts once size changes are off, and the image is then updated explicitly.
    regular.setFixedSizeMode(2);
    regular.setAllowsSizeChange(false);
    regular.updateTintedImage();
    EXPECT_EQ(regular.shownImage().size(), QSizeF(24, 24));

    QMimeData data;
    data.setData(DragType, "s1");
    platform::DraggingInfo info;
    // The info holds a pointer to the data, so the QMimeData must outlive each call that uses it.
    info.data = &data;
    EXPECT_NE(well->button()->draggingEntered(info), platform::DragOperation::None);
    // The highlight comes on as an accepted drag enters and goes off once the drop is performed.
    EXPECT_TRUE(well->button()->isDragHighlighted());
    EXPECT_TRUE(well->button()->performDragOperation(info));
    EXPECT_FALSE(well->button()->isDragHighlighted());
    EXPECT_EQ(delegate.drops, QStringList {QStringLiteral("WellItem:s1")});
    QMimeData other;
    other.setText(QStringLiteral("text"));
    info.data = &other;
    // This data holds plain text and not the registered type, so the well refuses it on entry.
    EXPECT_EQ(well->button()->draggingEntered(info), platform::DragOperation::None);
}
