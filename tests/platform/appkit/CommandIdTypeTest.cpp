// A command goes only by its id: every place that registers, sends or validates a command, a menu item, a toolbar
// item and its menu form, a control, a rules row, a key binding and a comparison takes a platform::CommandId and
// refuses a string, whether a literal, a QStringLiteral, a QString variable, a QLatin1String or a const char*
// local. Each form below is planted with every kind of string, and the compiler is asked whether it builds; the
// same form with an id must build, so that a form misspelt here cannot pass for a refusal. An id is made from its
// name only where it is defined (CommandId name {u"..."} in an id header); scripts/check-layers keeps those to
// the id headers.
#include "platform/appkit/ActionControl.h"
#include "platform/appkit/CommandId.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/Toolbar.h"
#include "platform/text/TextView.h"

#include <QHash>
#include <QLatin1String>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>

namespace {

using platform::CommandId;

// A row of a table of validation rules, as the program's rooms keep them: the command and the rule that says
// whether it is enabled.
struct ValidationRulesRow {
    CommandId command;
    std::optional<bool> (*rule)(platform::MenuItemState&) = nullptr;
};

// A view whose key bindings send the bound command by its id, as the text view does.
struct KeyBoundView {
    bool doCommand(const CommandId& command);
};

// Each concept holds one expression: a form refused must be the only one it asks about.

// Registering.
template <class Id>
concept Registers = requires(platform::CommandRegistry registry, Id id) { registry.add(id, std::function<void()> {}); };
template <class Id>
concept RegistersWithItsState = requires(platform::CommandRegistry registry, Id id) {
    registry.add(id, platform::CommandRegistry::Perform {}, platform::CommandRegistry::Validate {});
};
template <class Id>
concept RegistersSeveral = requires(platform::CommandRegistry registry, Id id) {
    registry.add({id, id}, platform::CommandRegistry::Perform {});
};
template <class Id>
concept Removes = requires(platform::CommandRegistry registry, Id id) { registry.remove(id); };
template <class Id>
concept RegistersWhileItAnswers = requires(platform::CommandRegistry registry, Id id) {
    registry.addWhile(id, platform::CommandRegistry::Answers {}, platform::CommandRegistry::Perform {});
};
template <class Id>
concept LooksUp = requires(const platform::CommandRegistry& registry, Id id) { registry.contains(id); };
template <class Id>
concept LooksUpAHandler = requires(const platform::CommandRegistry& registry, Id id) { registry.performer(id); };

// Sending.
template <class Id>
concept Sends = requires(Id id) { platform::ResponderChain::sendAction(id); };
template <class Id>
concept FindsTheTarget = requires(Id id) { platform::ResponderChain::targetForAction(id); };
template <class Id>
concept RunsOnAResponder = requires(platform::Responder& responder, Id id) { responder.runCommand(id, nullptr); };
template <class Id>
concept AsksAResponder = requires(const platform::Responder& responder, Id id) { responder.answersCommand(id); };
template <class Id>
concept PerformsInARegistry
    = requires(const platform::CommandRegistry& registry, Id id) { registry.perform(id, nullptr); };

// Validating.
template <class Id>
concept ValidatesAlongTheChain = requires(platform::MenuItemState& item, Id id) {
    platform::ResponderChain::validate(id, nullptr, item);
};
template <class Id>
concept ValidatesOnAResponder = requires(platform::Responder& responder, platform::MenuItemState& item, Id id) {
    responder.commandEnabled(id, item);
};
template <class Id>
concept ValidatesInARegistry
    = requires(const platform::CommandRegistry& registry, platform::MenuItemState& item, Id id) {
          registry.validate(id, item);
      };

// A menu item.
template <class Id>
concept MakesAMenuItem = requires(Id id) { new platform::MenuItem(QString(), id); };
template <class Id>
concept SetsAMenuItemsAction = requires(platform::MenuItem& item, Id id) { item.setActionName(id); };
template <class Id>
concept AddsAMenuItem = requires(platform::Menu& menu, Id id) { menu.addItem(QString(), id); };
template <class Id>
concept FindsAMenuItem = requires(const platform::Menu& menu, Id id) { menu.itemWithAction(id); };
template <class Id>
concept FindsAMenuItemsIndex = requires(const platform::Menu& menu, Id id) { menu.indexOfItemWithAction(id); };

// A toolbar item and its menu form.
template <class Id>
concept SetsAToolbarItemsAction = requires(platform::ToolbarItem& item, Id id) { item.setAction(id); };
template <class Id>
concept MakesAMenuForm = requires(Id id) { platform::ToolbarItem::MenuForm {QString(), id}; };
template <class Id>
concept SetsAMenuFormsAction = requires(platform::ToolbarItem::MenuForm& form, Id id) { form.action = id; };

// A control.
template <class Id>
concept SetsAControlsAction = requires(platform::ActionControl& control, Id id) { control.setAction(id); };
template <class Id>
concept SetsASegmentedControlsAction = requires(platform::SegmentedControl& control, Id id) { control.setAction(id); };

// A rules row, alone or in a table by command.
template <class Id>
concept FillsARulesRow = requires(Id id) { ValidationRulesRow {id, nullptr}; };
template <class Id>
concept KeysATableOfRules = requires(Id id) { QHash<CommandId, ValidationRulesRow> {{id, ValidationRulesRow {}}}; };

// A key binding.
template <class Id>
concept BindsAKey = requires(KeyBoundView& view, Id id) { view.doCommand(id); };
template <class Id>
concept BindsAKeyOnTheTextView = requires(platform::TextView& view, Id id) { view.doCommand(id); };

// A comparison, either way round.
template <class Id>
concept Compares = requires(const CommandId& command, Id id) { command == id; };
template <class Id>
concept ComparesTheOtherWay = requires(const CommandId& command, Id id) { id == command; };
template <class Id>
concept ComparesUnequal = requires(const CommandId& command, Id id) { command != id; };

// The form takes an id (a constant of an id header, a copy of one) ...
#define PLM_TAKES_AN_ID(Form)                                                                                          \
    static_assert(Form<CommandId>, #Form " takes a command id");                                                     \
    static_assert(Form<const CommandId&>, #Form " takes a command id constant");                                     \
    static_assert(Form<decltype(platform::command::copy)>, #Form " takes an id header's constant")

// ... and refuses each kind of string: QStringLiteral("x") and a QString variable, a QLatin1String("x"), a
// const char* local, the literal "x", and u"x", the spelling an id header defines an id from.
#define PLM_REFUSES_STRINGS(Form)                                                                                      \
    PLM_TAKES_AN_ID(Form);                                                                                             \
    static_assert(!Form<QString>, #Form " refuses a QString");                                                       \
    static_assert(!Form<const QString&>, #Form " refuses a QString variable");                                       \
    static_assert(!Form<QLatin1String>, #Form " refuses a QLatin1String");                                           \
    static_assert(!Form<const char*>, #Form " refuses a const char* local");                                         \
    static_assert(!Form<const char (&)[2]>, #Form " refuses a literal");                                             \
    static_assert(!Form<const char16_t (&)[2]>, #Form " refuses a literal id name outside its definition")

PLM_REFUSES_STRINGS(Registers);
PLM_REFUSES_STRINGS(RegistersWithItsState);
PLM_REFUSES_STRINGS(RegistersSeveral);
PLM_REFUSES_STRINGS(Removes);
PLM_REFUSES_STRINGS(RegistersWhileItAnswers);
PLM_REFUSES_STRINGS(LooksUp);
PLM_REFUSES_STRINGS(LooksUpAHandler);
PLM_REFUSES_STRINGS(Sends);
PLM_REFUSES_STRINGS(FindsTheTarget);
PLM_REFUSES_STRINGS(RunsOnAResponder);
PLM_REFUSES_STRINGS(AsksAResponder);
PLM_REFUSES_STRINGS(PerformsInARegistry);
PLM_REFUSES_STRINGS(ValidatesAlongTheChain);
PLM_REFUSES_STRINGS(ValidatesOnAResponder);
PLM_REFUSES_STRINGS(ValidatesInARegistry);
PLM_REFUSES_STRINGS(MakesAMenuItem);
PLM_REFUSES_STRINGS(SetsAMenuItemsAction);
PLM_REFUSES_STRINGS(AddsAMenuItem);
PLM_REFUSES_STRINGS(FindsAMenuItem);
PLM_REFUSES_STRINGS(FindsAMenuItemsIndex);
PLM_REFUSES_STRINGS(SetsAToolbarItemsAction);
PLM_REFUSES_STRINGS(MakesAMenuForm);
PLM_REFUSES_STRINGS(SetsAMenuFormsAction);
PLM_REFUSES_STRINGS(SetsAControlsAction);
PLM_REFUSES_STRINGS(SetsASegmentedControlsAction);
PLM_REFUSES_STRINGS(FillsARulesRow);
PLM_REFUSES_STRINGS(KeysATableOfRules);
PLM_REFUSES_STRINGS(BindsAKey);
PLM_REFUSES_STRINGS(BindsAKeyOnTheTextView);
PLM_REFUSES_STRINGS(Compares);
PLM_REFUSES_STRINGS(ComparesTheOtherWay);
PLM_REFUSES_STRINGS(ComparesUnequal);

// No string becomes an id, and an id is no string: its name is asked for by name().
static_assert(!std::is_constructible_v<CommandId, QString>);
static_assert(!std::is_constructible_v<CommandId, const char*>);
static_assert(!std::is_constructible_v<CommandId, QLatin1String>);
static_assert(!std::is_convertible_v<const char16_t (&)[2], CommandId>);
static_assert(!std::is_convertible_v<CommandId, QString>);
static_assert(!std::is_convertible_v<CommandId, const QString&>);
// Made from its literal only, explicitly, as the id headers define it.
static_assert(std::is_constructible_v<CommandId, const char16_t (&)[5]>);

#undef PLM_REFUSES_STRINGS
#undef PLM_TAKES_AN_ID

} // namespace

// The forms above, run with a constant: the id registered, sent, validated and carried by items is the one asked
// for, under its name.
TEST(CommandIdType, AnIdHeadersConstantGoesWhereverACommandGoes)
{
    int performed = 0;
    platform::CommandRegistry registry;
    registry.add(platform::command::copy, [&performed] { ++performed; });
    EXPECT_TRUE(registry.contains(platform::command::copy));
    EXPECT_FALSE(registry.contains(platform::command::paste));
    EXPECT_TRUE(registry.perform(platform::command::copy, nullptr));
    EXPECT_FALSE(registry.perform(platform::command::paste, nullptr));
    EXPECT_EQ(performed, 1);

    platform::Menu menu;
    platform::MenuItem* item = menu.addItem(QStringLiteral("Copy"), platform::command::copy);
    EXPECT_EQ(item->actionName(), platform::command::copy);
    EXPECT_EQ(menu.itemWithAction(platform::command::copy), item);
    EXPECT_EQ(menu.indexOfItemWithAction(platform::command::paste), -1);

    platform::ToolbarItem toolbarItem(QStringLiteral("Copy"));
    toolbarItem.setAction(platform::command::copy);
    EXPECT_EQ(toolbarItem.action(), platform::command::copy);

    const ValidationRulesRow row {platform::command::copy};
    EXPECT_EQ(row.command, item->actionName());
    EXPECT_NE(row.command, platform::command::paste);
    EXPECT_EQ(platform::command::copy.name(), QStringLiteral("copy"));
    EXPECT_EQ(platform::command::deleteSelection.name(), QStringLiteral("delete"));
    EXPECT_TRUE(CommandId().isNull());
}
