#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/controls/JXPopUpToolbarItem.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/controls/JXToolbarItemImages.h"
#include "framework/controls/JXViewToolbarItem.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/Toolbar.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMimeData>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString PopoverID = QStringLiteral("popover");
const QString PlainPopoverID = QStringLiteral("plainPopover");
const QString PopUpID = QStringLiteral("popUp");
const QString CapsulePopUpID = QStringLiteral("capsulePopUp");

// A 40-point image drawn in one colour.
platform::Image squareImage()
{
    return platform::Image::drawn(QSizeF(40, 40), [](QPainter& painter) { painter.fillRect(0, 0, 40, 40, Qt::red); });
}

// The toolbar's delegate: makes the items, answers validation when told to, keeps popovers open when told
// to, and takes drops it is told to take.
class Delegate : public platform::ToolbarDelegate,
                 public JXPopoverToolbarItemDelegate,
                 public JXDragWellToolbarItemDelegate {
public:
    std::unique_ptr<platform::ToolbarItem> toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        platform::Toolbar&, const QString& identifier, bool) override
    {
        if (identifier == PopoverID) {
            auto item = JXPopoverToolbarItem::asCapsule(identifier, {QStringLiteral("public.text")});
            item->setImage(squareImage());
            item->setIconTintColor(Qt::blue);
            return item;
        }
        if (identifier == PlainPopoverID) {
            auto item = JXPopoverToolbarItem::withToolbarSizeMode(identifier, 1);
            item->setImage(squareImage());
            return item;
        }
        if (identifier == PopUpID) {
            auto item = std::make_unique<JXPopUpToolbarItem>(identifier, 1);
            item->setImage(squareImage());
            return item;
        }
        if (identifier == CapsulePopUpID)
            return JXPopUpToolbarItem::asCapsule(identifier);
        return std::make_unique<JXViewToolbarItem>(identifier);
    }
    QStringList toolbarAllowedItemIdentifiers(platform::Toolbar&) override { return defaults; }
    QStringList toolbarDefaultItemIdentifiers(platform::Toolbar&) override { return defaults; }
    std::optional<bool> validateToolbarItem(platform::ToolbarItem&) override { return answer; }
    bool shouldClosePopoverForToolbarItem(JXPopoverToolbarItem&) override { return closes; }
    bool dragWellToolbarItem_acceptDrag(platform::ToolbarItem& item, const platform::DraggingInfo&) override
    {
        dropsOn.push_back(item.itemIdentifier());
        return takesDrops;
    }

    QStringList defaults {PopoverID, PlainPopoverID, PopUpID, CapsulePopUpID, QStringLiteral("view")};
    std::optional<bool> answer;
    bool closes = true;
    bool takesDrops = true;
    QStringList dropsOn;
};

// A receiver of "act" that enables it as told.
const platform::CommandId act {u"act"};

class Receiver : public platform::Responder {
public:
    Receiver()
    {
        commands().add(
            act, [] {}, [this](platform::MenuItemState&) { return enables; });
    }
    bool enables = true;
};

class ListController : public platform::ViewController {
protected:
    std::unique_ptr<QWidget> makeView() override
    {
        auto view = std::make_unique<QWidget>();
        view->setObjectName(QStringLiteral("popoverContent"));
        view->resize(160, 120);
        return view;
    }
};

} // namespace

class ToolbarItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolbar.setDelegate(&delegate);
        window.resize(700, 300);
        toolbar.installInWindow(&window);
        window.show();
        QCoreApplication::processEvents();
    }
    template <typename T> T* item(const QString& identifier) const
    {
        for (platform::ToolbarItem* placed : toolbar.items())
            if (placed->itemIdentifier() == identifier)
                return dynamic_cast<T*>(placed);
        return nullptr;
    }
    void changeSizeMode(int mode)
    {
        toolbar.setSizeMode(platform::Toolbar::SizeMode(mode));
        platform::NotificationCenter::defaultCenter().post(JXToolbarItemImages::JXToolbarWillChangeSizeModeNotification,
            &toolbar, {{JXToolbarItemImages::NewSizeModeKey, mode}});
    }

    Delegate delegate;
    platform::Toolbar toolbar {QStringLiteral("ToolbarItemsTest")};
    QMainWindow window;
};

// Plain items follow the size mode with 32- and 24-point images (the owner's image never resized); capsules
// ignore it, with their tinted image unscaled and the arrow 12 points from the right edge.
TEST_F(ToolbarItems, SizeModesSwitchImagesAndCapsulesIgnoreThem)
{
    auto* plain = item<JXPopoverToolbarItem>(PlainPopoverID);
    auto* capsule = item<JXPopoverToolbarItem>(PopoverID);
    auto* popUp = item<JXPopUpToolbarItem>(PopUpID);
    auto* capsulePopUp = item<JXPopUpToolbarItem>(CapsulePopUpID);
    ASSERT_TRUE(plain && capsule && popUp && capsulePopUp);
    EXPECT_FALSE(capsule->allowsSizeChange());
    EXPECT_EQ(plain->shownImage().size(), QSizeF(32, 32));
    EXPECT_EQ(popUp->button()->image().size(), QSizeF(32, 32));
    EXPECT_EQ(popUp->button()->arrowRect().x(), 30);
    EXPECT_EQ(popUp->minSize(), QSize(38, 32));
    EXPECT_EQ(capsule->shownImage().size(), QSizeF(40, 40));
    EXPECT_EQ(capsule->button()->minimumSize(), QSize(46, 27));

    changeSizeMode(2);
    EXPECT_EQ(plain->shownImage().size(), QSizeF(24, 24));
    EXPECT_EQ(plain->minSize(), QSize(24, 24));
    EXPECT_EQ(plain->originalImage().size(), QSizeF(40, 40));
    EXPECT_EQ(popUp->button()->image().size(), QSizeF(24, 24));
    EXPECT_EQ(popUp->minSize(), QSize(31, 24));
    EXPECT_EQ(popUp->button()->arrowRect().x(), 23);
    EXPECT_TRUE(popUp->button()->usesSmallToolbarSizeMode());
    // The capsules stay as they were.
    EXPECT_EQ(capsule->shownImage().size(), QSizeF(40, 40));
    EXPECT_EQ(capsule->button()->minimumSize(), QSize(46, 27));
    EXPECT_EQ(capsulePopUp->minSize(), QSize(46, 27));
    capsulePopUp->button()->resize(46, 27);
    EXPECT_EQ(capsulePopUp->button()->arrowRect(), QRectF(34, 11, 7, 4));

    // Back to regular; validation also puts the image right when a notification was missed.
    changeSizeMode(1);
    EXPECT_EQ(plain->shownImage().size(), QSizeF(32, 32));
    EXPECT_EQ(popUp->button()->arrowRect().x(), 30);
    toolbar.setSizeMode(platform::Toolbar::SizeMode::Small);
    toolbar.validateVisibleItems();
    EXPECT_EQ(plain->shownImage().size(), QSizeF(24, 24));
    EXPECT_EQ(popUp->button()->image().size(), QSizeF(24, 24));

    // The capsule's image is tinted: no red left.
    const QImage shown = capsule->shownImage().rasterised(QSize(40, 40));
    EXPECT_EQ(shown.pixelColor(20, 20).rgb(), QColor(Qt::blue).rgb());
}

// The view item's rules and the pop-up item's rules, each in order.
TEST_F(ToolbarItems, ValidationOfViewAndPopUpItems)
{
    Receiver receiver;
    auto* view = item<JXViewToolbarItem>(QStringLiteral("view"));
    ASSERT_TRUE(view);
    auto* control = new platform::SegmentedControl();
    control->setSegmentCount(2);
    view->setView(control);
    view->setAction(act);
    EXPECT_EQ(control->action(), act);

    struct Row {
        const char* name;
        std::optional<bool> delegateAnswer;
        platform::CommandId action;
        bool withTarget;
        bool receiverEnables;
        bool enabled;
    };
    const Row rows[] = {
        {"the delegate decides", false, act, true, true, false},
        {"no action", std::nullopt, platform::CommandId(), true, true, false},
        {"no receiver", std::nullopt, act, false, true, false},
        {"the receiver refuses", std::nullopt, act, true, false, false},
        {"the receiver enables", std::nullopt, act, true, true, true},
    };
    auto* popUp = item<JXPopUpToolbarItem>(PopUpID);
    ASSERT_TRUE(popUp);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delegate.answer = row.delegateAnswer;
        receiver.enables = row.receiverEnables;
        for (platform::ToolbarItem* validated :
            {static_cast<platform::ToolbarItem*>(view), static_cast<platform::ToolbarItem*>(popUp)}) {
            validated->setAction(row.action);
            validated->setTarget(row.withTarget ? &receiver : nullptr);
        }
        toolbar.validateVisibleItems();
        EXPECT_EQ(view->isEnabled(), row.enabled);
        EXPECT_EQ(popUp->isEnabled(), row.enabled);
    }

    // A pure menu (shown at once, no action) is always enabled, even against the delegate; with an action it
    // is validated like any item.
    delegate.answer = false;
    popUp->setShowsMenuImmediately(true);
    popUp->setAction(platform::CommandId());
    toolbar.validateVisibleItems();
    EXPECT_TRUE(popUp->isEnabled());
    EXPECT_EQ(popUp->button()->menuDelay(), 0);
    EXPECT_EQ(popUp->button()->rightArrowZoneWidth(), 0);
    popUp->setAction(act);
    toolbar.validateVisibleItems();
    EXPECT_FALSE(popUp->isEnabled());
    popUp->setShowsMenuImmediately(false);
    EXPECT_EQ(popUp->button()->menuDelay(), 0.6);
    EXPECT_EQ(popUp->button()->rightArrowZoneWidth(), 15);

    // A view that sends no action is enabled unless the delegate decides; a container with one button
    // forwards to the button, with two it keeps what is set to itself.
    delegate.answer.reset();
    auto* container = new QWidget();
    auto* button = new JXActionAndMenuButton(container);
    (new QHBoxLayout(container))->addWidget(button);
    view->setView(container);
    EXPECT_EQ(view->controlView(), button);
    view->setAction(act);
    view->setToolTip(QStringLiteral("Act."));
    EXPECT_EQ(button->action(), act);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Act."));
    new QWidget(container);
    EXPECT_EQ(view->controlView(), container);
    view->setAction(platform::CommandId {u"other"});
    EXPECT_EQ(view->action(), platform::CommandId());
    toolbar.validateVisibleItems();
    EXPECT_TRUE(view->isEnabled());
}

// Dragging the popover by its background detaches it into the owner's window; a later click brings that
// window forward with a shake instead of a second popover.
TEST_F(ToolbarItems, ADetachedPopoverIsBroughtForwardNotReopened)
{
    auto* popover = item<JXPopoverToolbarItem>(PopoverID);
    ASSERT_TRUE(popover);
    ListController content;
    QWidget detached;
    detached.resize(200, 160);
    popover->setViewController(&content);
    popover->setDetachableWindow(&detached);
    popover->showPopover();
    ASSERT_TRUE(popover->isPopoverShown());
    platform::Popover* shown = popover->popover();
    QWidget* view = content.view();

    // A drag on the content's background (the plain view takes no mouse).
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(80, 60));
    QTest::mouseMove(view, QPoint(120, 90));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(120, 90));
    EXPECT_TRUE(shown->isDetached());
    EXPECT_FALSE(popover->isPopoverShown());
    EXPECT_TRUE(detached.isVisible());
    EXPECT_EQ(view->window(), &detached);

    popover->showPopover();
    EXPECT_FALSE(popover->isPopoverShown());
    EXPECT_EQ(view->window(), &detached);
    const std::unique_ptr<QPropertyAnimation> shake = JXPopoverToolbarItem::shakeAnimation(detached);
    EXPECT_EQ(shake->duration(), 300);
    EXPECT_EQ(shake->keyValues().size(), 12);
    EXPECT_EQ(shake->keyValueAt(1 / 11.0).toPoint(), detached.pos() - QPoint(4, 0));

    // Closed, the next click opens a popover again, which takes the content back.
    detached.hide();
    popover->showPopover();
    EXPECT_TRUE(popover->isPopoverShown());
    EXPECT_NE(view->window(), &detached);
}

// A delegate answering no keeps the popover open; after it closes the next click builds a fresh one; without
// a view controller a click beeps.
TEST_F(ToolbarItems, TheDelegateKeepsAPopoverOpen)
{
    auto* popover = item<JXPopoverToolbarItem>(PopoverID);
    ListController content;
    popover->setViewController(&content);
    popover->showPopover();
    delegate.closes = false;
    popover->popover()->performClose();
    EXPECT_TRUE(popover->isPopoverShown());
    delegate.closes = true;
    popover->showPopover();
    EXPECT_FALSE(popover->isPopoverShown());
    EXPECT_EQ(popover->popover(), nullptr);
    popover->setPopoverBehavior(0);
    popover->showPopover();
    ASSERT_TRUE(popover->isPopoverShown());
    EXPECT_EQ(popover->popover()->behavior(), platform::Popover::Behavior::ApplicationDefined);
    popover->popover()->close();

    int beeps = 0;
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    auto* plain = item<JXPopoverToolbarItem>(PlainPopoverID);
    plain->showPopover();
    platform::setBeepHandler(previous);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(plain->isPopoverShown());
}

// Drops of the registered types go to the toolbar's delegate; the highlight goes away in every case; a
// toolbar without such a delegate refuses; an item without drag types has a plain button.
TEST_F(ToolbarItems, DragWellDrops)
{
    auto* popover = item<JXPopoverToolbarItem>(PopoverID);
    auto* well = qobject_cast<JXDragWellToolbarButton*>(popover->button());
    ASSERT_TRUE(well);
    EXPECT_FALSE(qobject_cast<JXDragWellToolbarButton*>(item<JXPopoverToolbarItem>(PlainPopoverID)->button()));
    QMimeData text;
    text.setData(QStringLiteral("public.text"), "words");
    QMimeData other;
    other.setData(QStringLiteral("public.image"), "pixels");
    platform::DraggingInfo info;
    info.data = &other;
    EXPECT_EQ(well->draggingEntered(info), platform::DragOperation::None);
    EXPECT_FALSE(well->isDragHighlighted());
    info.data = &text;
    EXPECT_EQ(well->draggingEntered(info), platform::DragOperation::Generic);
    EXPECT_TRUE(well->isDragHighlighted());
    EXPECT_TRUE(well->performDragOperation(info));
    EXPECT_FALSE(well->isDragHighlighted());
    EXPECT_EQ(delegate.dropsOn, QStringList {PopoverID});
    delegate.takesDrops = false;
    well->draggingEntered(info);
    EXPECT_FALSE(well->performDragOperation(info));
    EXPECT_FALSE(well->isDragHighlighted());

    // A toolbar whose delegate takes no drops.
    JXDragWellToolbarButton lone;
    JXViewToolbarItem loneItem(QStringLiteral("lone"));
    lone.setToolbarItem(&loneItem);
    lone.registerForDraggedTypes({QStringLiteral("public.text")});
    lone.draggingEntered(info);
    EXPECT_FALSE(lone.performDragOperation(info));
    EXPECT_FALSE(lone.isDragHighlighted());
}
