// A window's copy of a menu: it lists the menu's items as the menu's update hook makes them, shows their keys
// without taking them, and validates and runs them from its own window's focus even while another window is
// in front.

#include "platform/appkit/MirroredMenu.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::Menu;
using platform::MenuItem;
using platform::MirroredMenu;

namespace {

// A field that answers "bump" while it may, counting what it was sent.
class BumpField : public QLineEdit, public platform::Responder {
public:
    bool handlesAction(const QString& action) const override { return action == QStringLiteral("bump"); }
    void performAction(const QString&, QObject* sender) override
    {
        ++bumps;
        senders << sender;
    }
    bool validateAction(const QString&, platform::MenuItemState&) override { return answers; }

    bool answers = true;
    int bumps = 0;
    QList<QObject*> senders;
};

struct TestWindow {
    TestWindow()
        : window(std::make_unique<QWidget>())
        , field(new BumpField)
    {
        auto* layout = new QHBoxLayout(window.get());
        layout->addWidget(field);
    }
    std::unique_ptr<QWidget> window;
    BumpField* field;
};

bool showAndFocus(TestWindow& test)
{
    test.window->show();
    test.window->activateWindow();
    if (!QTest::qWaitForWindowActive(test.window.get()))
        return false;
    test.field->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&] { return test.field->hasFocus(); }, 5000);
}

MenuItem* itemTitled(Menu& menu, const QString& title)
{
    for (MenuItem* item : menu.items()) {
        if (item->title() == title)
            return item;
    }
    return nullptr;
}

} // namespace

TEST(MirroredMenu, EachCopyActsOnItsOwnWindow)
{
    platform::Application application;
    TestWindow behind;
    TestWindow front;
    ASSERT_TRUE(showAndFocus(behind));
    ASSERT_TRUE(showAndFocus(front));
    front.field->answers = false;

    Menu source(QStringLiteral("Edit"));
    MenuItem* bump
        = source.addItem(QStringLiteral("Bump"), platform::CommandId {u"bump"}, QKeySequence(QStringLiteral("Ctrl+J")));
    bump->setTag(7);
    auto* more = new Menu(QStringLiteral("More"));
    more->addItem(QStringLiteral("Bump Again"), platform::CommandId {u"bump"});
    source.addSubmenuItem(more);
    int updates = 0;
    source.setNeedsUpdateHandler([&](Menu& menu) {
        ++updates;
        if (!itemTitled(menu, QStringLiteral("Added")))
            menu.addItem(QStringLiteral("Added"), platform::CommandId {u"bump"});
    });

    MirroredMenu behindCopy(source, *behind.window);
    MirroredMenu frontCopy(source, *front.window);
    behindCopy.updateItemsForReading();
    frontCopy.updateItemsForReading();
    EXPECT_GE(updates, 2) << "the menu's update hook fills each copy";
    QStringList titles;
    for (const MenuItem* item : behindCopy.items())
        titles << item->title();
    EXPECT_EQ(titles, (QStringList {QStringLiteral("Bump"), QStringLiteral("More"), QStringLiteral("Added")}));

    MenuItem* behindBump = itemTitled(behindCopy, QStringLiteral("Bump"));
    MenuItem* frontBump = itemTitled(frontCopy, QStringLiteral("Bump"));
    ASSERT_TRUE(behindBump && frontBump);
    EXPECT_NE(behindBump, frontBump);
    EXPECT_EQ(behindBump->tag(), 7);
    // The key is shown, and stays the menu's item's alone.
    EXPECT_TRUE(behindBump->shortcut().isEmpty());
    EXPECT_EQ(behindBump->text().section(u'\t', 1),
        QKeySequence(QStringLiteral("Ctrl+J")).toString(QKeySequence::NativeText));
    EXPECT_EQ(bump->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));

    // Validated against each window's focus: the field in front refuses, the one behind answers.
    ASSERT_EQ(QApplication::activeWindow(), front.window.get());
    EXPECT_TRUE(behindBump->validate());
    EXPECT_FALSE(frontBump->validate());
    EXPECT_TRUE(bump->isEnabled()) << "validating a copy leaves the menu's item as it was";

    // Chosen from the copy of the window behind: done there, with the menu's item as the sender.
    behindBump->trigger();
    EXPECT_EQ(behind.field->bumps, 1);
    EXPECT_EQ(front.field->bumps, 0);
    EXPECT_EQ(behind.field->senders.value(0), bump);
    EXPECT_TRUE(bump->isEnabled());

    // A submenu has its own copy for the window, made as it is read.
    MenuItem* moreItem = itemTitled(behindCopy, QStringLiteral("More"));
    ASSERT_TRUE(moreItem);
    auto* moreCopy = qobject_cast<MirroredMenu*>(moreItem->submenu());
    ASSERT_TRUE(moreCopy);
    EXPECT_EQ(moreCopy->source(), more);
    moreCopy->updateItemsForReading();
    MenuItem* again = itemTitled(*moreCopy, QStringLiteral("Bump Again"));
    ASSERT_TRUE(again);
    again->trigger();
    EXPECT_EQ(behind.field->bumps, 2);
    EXPECT_EQ(front.field->bumps, 0);

    // An item the menu lost leaves the copy as it is next read; the others stay the same objects.
    source.setNeedsUpdateHandler({});
    source.removeItem(itemTitled(source, QStringLiteral("Added")));
    behindCopy.updateItemsForReading();
    EXPECT_FALSE(itemTitled(behindCopy, QStringLiteral("Added")));
    EXPECT_EQ(itemTitled(behindCopy, QStringLiteral("Bump")), behindBump);

    // With its window gone a copy does nothing.
    behind.window.reset();
    EXPECT_FALSE(behindBump->performAction());
    EXPECT_FALSE(behindBump->validatedEnabledState());
}
