#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Responder.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

class RegisteringResponder : public platform::Responder {
public:
    RegisteringResponder()
    {
        commands().add(QStringLiteral("plain"), [this](QObject* sender) { performed.append(sender); });
        commands().add(
            QStringLiteral("off"), [this] { performed.append(nullptr); },
            [](platform::MenuItemState&) { return false; });
        commands().add(
            {QStringLiteral("levelOne"), QStringLiteral("levelTwo")},
            [this](QObject* sender) { tags.append(platform::senderTag(sender)); },
            [this](platform::MenuItemState& item) {
                item.state = item.tag == level ? platform::ControlState::On : platform::ControlState::Off;
                item.title = QStringLiteral("Level %1").arg(item.tag);
                return true;
            });
        // A command that takes itself away when it runs (a one-time offer).
        commands().add(QStringLiteral("once"), [this] { commands().remove(QStringLiteral("once")); });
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
        const char* id;
        bool handled;
        bool enabled;
        platform::ControlState state;
    };
    const Case cases[] = {
        {"plain", true, true, platform::ControlState::Off},
        {"off", true, false, platform::ControlState::Off},
        {"levelOne", true, true, platform::ControlState::On},
        {"levelTwo", true, true, platform::ControlState::On},
        {"unknown", false, false, platform::ControlState::Off},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(responder.handlesAction(id), c.handled) << c.id;
        EXPECT_EQ(platform::ResponderChain::targetForAction(id, &responder), c.handled ? &responder : nullptr) << c.id;
        platform::MenuItemState item;
        item.tag = 2;
        EXPECT_EQ(platform::ResponderChain::validate(id, &responder, item), c.enabled) << c.id;
        EXPECT_EQ(item.state, c.state) << c.id;
    }

    EXPECT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("plain"), &responder, &sender));
    EXPECT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("levelTwo"), &responder, &sender));
    EXPECT_FALSE(platform::ResponderChain::sendAction(QStringLiteral("unknown"), &responder, &sender));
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
    EXPECT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("once"), &responder));
    EXPECT_FALSE(responder.handlesAction(QStringLiteral("once")));
    EXPECT_FALSE(platform::ResponderChain::sendAction(QStringLiteral("once"), &responder));

    int replaced = 0;
    responder.commands().add(QStringLiteral("plain"), [&replaced] { ++replaced; });
    platform::ResponderChain::sendAction(QStringLiteral("plain"), &responder);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(responder.performed.isEmpty());
}
