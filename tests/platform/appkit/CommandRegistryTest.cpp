#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Responder.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// The test's own commands.
inline const platform::CommandId plain {u"plain"};
inline const platform::CommandId off {u"off"};
inline const platform::CommandId levelOne {u"levelOne"};
inline const platform::CommandId levelTwo {u"levelTwo"};
inline const platform::CommandId once {u"once"};
inline const platform::CommandId unknown {u"unknown"};
inline const platform::CommandId sometimes {u"sometimes"};

class RegisteringResponder : public platform::Responder {
public:
    RegisteringResponder()
    {
        commands().add(plain, [this](QObject* sender) { performed.append(sender); });
        commands().add(
            off, [this] { performed.append(nullptr); }, [](platform::MenuItemState&) { return false; });
        commands().add(
            {levelOne, levelTwo}, [this](QObject* sender) { tags.append(platform::senderTag(sender)); },
            [this](platform::MenuItemState& item) {
                item.state = item.tag == level ? platform::ControlState::On : platform::ControlState::Off;
                item.title = QStringLiteral("Level %1").arg(item.tag);
                return true;
            });
        // A command that takes itself away when it runs (a one-time offer).
        commands().add(once, [this] { commands().remove(once); });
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
        {plain, true, true, platform::ControlState::Off},
        {off, true, false, platform::ControlState::Off},
        {levelOne, true, true, platform::ControlState::On},
        {levelTwo, true, true, platform::ControlState::On},
        {unknown, false, false, platform::ControlState::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.name().toStdString());
        EXPECT_EQ(responder.answersCommand(c.id), c.handled);
        EXPECT_EQ(platform::ResponderChain::targetForAction(c.id, &responder), c.handled ? &responder : nullptr);
        platform::MenuItemState item;
        item.tag = 2;
        EXPECT_EQ(platform::ResponderChain::validate(c.id, &responder, item), c.enabled);
        EXPECT_EQ(item.state, c.state);
    }

    EXPECT_TRUE(platform::ResponderChain::sendAction(plain, &responder, &sender));
    EXPECT_TRUE(platform::ResponderChain::sendAction(levelTwo, &responder, &sender));
    EXPECT_FALSE(platform::ResponderChain::sendAction(unknown, &responder, &sender));
    EXPECT_EQ(responder.performed, QList<QObject*> {&sender});
    EXPECT_EQ(responder.tags, QList<qint64> {2});

    platform::MenuItemState titled;
    titled.tag = 1;
    responder.commandEnabled(levelOne, titled);
    EXPECT_EQ(titled.title, QStringLiteral("Level 1"));
    EXPECT_EQ(titled.state, platform::ControlState::Off);
}

TEST(CommandRegistry, AHandlerMayRemoveItsOwnCommandAndAReplacedOneRunsTheNewHandler)
{
    RegisteringResponder responder;
    EXPECT_TRUE(platform::ResponderChain::sendAction(once, &responder));
    EXPECT_FALSE(responder.answersCommand(once));
    EXPECT_FALSE(platform::ResponderChain::sendAction(once, &responder));

    // A replacement that wraps what it replaces: the form kept before runs from inside the new one.
    int replaced = 0;
    const platform::CommandRegistry::Perform before = responder.commands().performer(plain);
    ASSERT_TRUE(before);
    responder.commands().add(plain, [&replaced, before](QObject* sender) {
        ++replaced;
        before(sender);
    });
    platform::ResponderChain::sendAction(plain, &responder);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(responder.performed, QList<QObject*> {nullptr});
    EXPECT_FALSE(responder.commands().performer(unknown));
    EXPECT_FALSE(responder.commands().validator(plain)) << "registered without a state";
}

// A command answered only at times is, the rest of the time, as if not registered: the chain goes past it.
TEST(CommandRegistry, ACommandRegisteredWhileAConditionHoldsIsAnsweredOnlyThen)
{
    RegisteringResponder responder;
    bool answering = false;
    int runs = 0;
    responder.commands().addWhile(
        sometimes, [&answering] { return answering; }, [&runs](QObject*) { ++runs; },
        [](platform::MenuItemState& item) {
            item.title = QStringLiteral("Now");
            return true;
        });

    platform::MenuItemState item;
    EXPECT_FALSE(responder.answersCommand(sometimes));
    EXPECT_EQ(platform::ResponderChain::targetForAction(sometimes, &responder), nullptr);
    EXPECT_FALSE(platform::ResponderChain::sendAction(sometimes, &responder));
    EXPECT_FALSE(responder.commands().validate(sometimes, item).has_value());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(responder.commands().ids().contains(sometimes)) << "still registered";

    answering = true;
    EXPECT_TRUE(responder.answersCommand(sometimes));
    EXPECT_TRUE(platform::ResponderChain::sendAction(sometimes, &responder));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(platform::ResponderChain::validate(sometimes, &responder, item));
    EXPECT_EQ(item.title, QStringLiteral("Now"));
}
