/*
 * Exercises a responder's command table both directly and through ResponderChain. The responder
 * fills its table in its constructor, pairing an id with a handler and, for some, a validator. The
 * tests then ask for a command's target, validate a menu item or send the action, and read the
 * lists the handlers append to, which tell whether a handler ran and with which sender.
 */
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Responder.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

class RegisteringResponder : public platform::Responder {
public:
    RegisteringResponder()
    {
        // Added without a validator, so the command counts as enabled whenever it is registered.
        commands().add(platform::CommandId {u"plain"}, [this](QObject* sender) { performed.append(sender); });
        // The validator refuses, which leaves the command handled but disabled. The null entry
        // would betray a run in performed.
        commands().add(
            platform::CommandId {u"off"}, [this] { performed.append(nullptr); },
            [](platform::MenuItemState&) { return false; });
        // Two ids share one handler and one validator; the tag, not the id, tells the choices
        // apart.
        commands().add(
            {platform::CommandId {u"levelOne"}, platform::CommandId {u"levelTwo"}},
            [this](QObject* sender) { tags.append(platform::senderTag(sender)); },
            [this](platform::MenuItemState& item) {
                // With level at 2, an item tagged 2 is On and one tagged 1 is Off.
                item.state = item.tag == level ? platform::ControlState::On : platform::ControlState::Off;
                item.title = QStringLiteral("Level %1").arg(item.tag);
                return true;
            });
        // A command that takes itself away when it runs (a one-time offer).
        commands().add(platform::CommandId {u"once"}, [this] { commands().remove(platform::CommandId {u"once"}); });
    }
    QList<QObject*> performed;
    QList<qint64> tags;
    qint64 level = 2;
};

} // namespace

TEST(CommandRegistry, AResponderAnswersPerformsAndValidatesWhatItRegistered)
{
    RegisteringResponder responder;
    QObject sender;
    sender.setProperty("tag", 2);

    struct Case {
        platform::CommandId id;
        bool handled;
        bool enabled;
        platform::ControlState state;
    };
    const Case cases[] = {
        {platform::CommandId {u"plain"}, true, true, platform::ControlState::Off},
        {platform::CommandId {u"off"}, true, false, platform::ControlState::Off},
        {platform::CommandId {u"levelOne"}, true, true, platform::ControlState::On},
        {platform::CommandId {u"levelTwo"}, true, true, platform::ControlState::On},
        {platform::CommandId {u"unknown"}, false, false, platform::ControlState::Off},
    };
    for (const Case& c : cases) {
        const platform::CommandId& id = c.id;
        const std::string name = id.name().toStdString();
        EXPECT_EQ(responder.handlesAction(id.name()), c.handled) << name;
        EXPECT_EQ(platform::ResponderChain::targetForAction(id, &responder), c.handled ? &responder : nullptr) << name;
        platform::MenuItemState item;
        // The tag equals level, so the levelOne row expects On as well as levelTwo. The rows whose
        // validator sets no state keep the Off the item starts with.
        item.tag = 2;
        EXPECT_EQ(platform::ResponderChain::validate(id, &responder, item), c.enabled) << name;
        EXPECT_EQ(item.state, c.state) << name;
    }

    EXPECT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"plain"}, &responder, &sender));
    EXPECT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"levelTwo"}, &responder, &sender));
    EXPECT_FALSE(platform::ResponderChain::sendAction(platform::CommandId {u"unknown"}, &responder, &sender));
    // One entry shows that sending the unknown command reached no handler.
    EXPECT_EQ(responder.performed, QList<QObject*> {&sender});
    EXPECT_EQ(responder.tags, QList<qint64> {2});

    platform::MenuItemState titled;
    titled.tag = 1;
    responder.validateAction(QStringLiteral("levelOne"), titled);
    EXPECT_EQ(titled.title, QStringLiteral("Level 1"));
    EXPECT_EQ(titled.state, platform::ControlState::Off);
}

TEST(CommandRegistry, AHandlerMayRemoveItsOwnCommandAndAReplacedOneRunsTheNewHandler)
{
    RegisteringResponder responder;
    // The handler erases the entry it is running from, so the call has to survive the loss of that
    // entry.
    EXPECT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"once"}, &responder));
    EXPECT_FALSE(responder.handlesAction(QStringLiteral("once")));
    EXPECT_FALSE(platform::ResponderChain::sendAction(platform::CommandId {u"once"}, &responder));

    int replaced = 0;
    // Adding under an id already in use replaces the handler; performed staying empty shows that
    // the old one no longer runs.
    responder.commands().add(platform::CommandId {u"plain"}, [&replaced] { ++replaced; });
    platform::ResponderChain::sendAction(platform::CommandId {u"plain"}, &responder);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(responder.performed.isEmpty());
}
