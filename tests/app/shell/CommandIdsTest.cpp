// Every command id is defined once: the rooms' ids headers together hold each name and each string once, no
// other constant in the program spells one of their strings again, and no id the main menu sends is defined twice
// in app/ (the platform's standard commands, such as copy and undo, keep their names in the platform, and the
// framework text view's its own). Every id the main menu and its key equivalents send is found in exactly one ids
// header (a room's, the framework's or the platform's), and no source of the program spells an id as a literal
// where it sends or names a command.

#include "app/document/PLMProjectMenuCommandIds.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMWindowCommandIds.h"
#include "platform/appkit/MenuItem.h"
#include "tests/support/CommandIdDefinitions.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString sourceRoot()
{
    return qEnvironmentVariable("PLM_SOURCE_DIR");
}

QString readSource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using commandids::constantDefinition;

// The string values of every string constant of the program's sources, by value, with where each stands.
QHash<QString, QStringList> stringConstantsBelow(const QStringList& folders)
{
    return commandids::stringConstantsBelow(sourceRoot(), folders);
}

// Every id the headers define, by value, with the header and name of each definition.
QHash<QString, QStringList> idDefinitions()
{
    QStringList missing;
    QHash<QString, QStringList> definitions = commandids::idDefinitions(sourceRoot(), &missing);
    EXPECT_TRUE(missing.isEmpty()) << "unread: " << missing.join(QStringLiteral(", ")).toStdString();
    return definitions;
}

// The places where a source spells a command id as a literal while it sends or names a command: as the id of
// a command call (sendAction, answersCommand, runCommand, commandEnabled, performAction, a menu's
// itemWithAction/indexOfItemWithAction, a control's setAction, a registry's add/replace) or as the action of a
// menu item it builds (addItem, a new MenuItem, the main menu's item/titledItem). A literal that merely equals an
// id elsewhere (a settings key, a kind of item, a delayed perform's key) is no command and is not read.
QStringList literalCommandIdsIn(const QString& text, const QSet<QString>& ids)
{
    static const QString literal = QStringLiteral(R"re((?:QStringLiteral\(|QLatin1String\(|u)?"([A-Za-z]\w*:?)")re");
    static const QList<QRegularExpression> forms {
        QRegularExpression(
            QStringLiteral(R"re(\b(?:sendAction|answersCommand|runCommand|commandEnabled|performAction|)re"
                           R"re(itemWithAction|indexOfItemWithAction|setAction|add|replace)\(\s*)re")
            + literal),
        QRegularExpression(
            QStringLiteral(R"re(\b(?:addItem|MenuItem>?|item|titledItem)\((?:[^;"]|"(?:[^"\\]|\\.)*")*?,\s*)re")
            + literal),
    };
    QStringList found;
    for (const QRegularExpression& form : forms) {
        for (const QRegularExpressionMatch& match : form.globalMatch(text)) {
            if (ids.contains(match.captured(1)))
                found.append(QStringLiteral("line %1: %2")
                                 .arg(text.left(match.capturedStart()).count(u'\n') + 1)
                                 .arg(match.captured(1)));
        }
    }
    return found;
}

} // namespace

TEST(CommandIds, EachIdIsDefinedOnceAndNoOtherConstantSpellsItAgain)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    QString header;
    for (const QString& path : commandids::appIdHeaders(sourceRoot())) {
        const QString text = readSource(sourceRoot() + u'/' + path);
        EXPECT_FALSE(text.isEmpty()) << path.toStdString();
        header += text;
    }
    ASSERT_FALSE(header.isEmpty());

    QHash<QString, QString> valueByName;
    QHash<QString, QString> nameByValue;
    for (const QRegularExpressionMatch& match : constantDefinition().globalMatch(header)) {
        const QString name = match.captured(1);
        const QString value = match.captured(2);
        EXPECT_FALSE(valueByName.contains(name)) << name.toStdString() << " is defined twice";
        EXPECT_FALSE(nameByValue.contains(value))
            << value.toStdString() << " is the id of " << nameByValue.value(value).toStdString() << " and of "
            << name.toStdString();
        valueByName.insert(name, value);
        nameByValue.insert(value, name);
    }
    ASSERT_GT(valueByName.size(), 300);
    // The constants the header defines are the ones the program reads.
    EXPECT_EQ(plmcommand::takeSnapshotsOfSelection, valueByName.value(QStringLiteral("takeSnapshotsOfSelection")));
    EXPECT_EQ(plmcommand::compile, QStringLiteral("compile"));

    const QHash<QString, QStringList> constants
        = stringConstantsBelow({QStringLiteral("app"), QStringLiteral("framework"), QStringLiteral("platform")});
    for (auto it = nameByValue.cbegin(); it != nameByValue.cend(); ++it) {
        const QStringList& places = constants.value(it.key());
        EXPECT_EQ(places.size(), 1) << it.key().toStdString()
                                    << " is defined in: " << places.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(CommandIds, NoIdTheMainMenuSendsIsDefinedTwiceInTheProgramsOwnCode)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QHash<QString, QStringList> constants = stringConstantsBelow({QStringLiteral("app")});
    PLMMainMenu menu;
    const QList<platform::MenuItem*> items = menu.allItems();
    ASSERT_GT(items.size(), 100);
    int defined = 0;
    for (const platform::MenuItem* item : items) {
        const QString id = item->actionName();
        if (id.isEmpty())
            continue;
        const QStringList& places = constants.value(id);
        EXPECT_LE(places.size(), 1) << id.toStdString()
                                    << " is defined in: " << places.join(QStringLiteral(", ")).toStdString();
        defined += places.isEmpty() ? 0 : 1;
    }
    // Most of the menus' commands are the program's own and named by the rooms' ids headers.
    EXPECT_GT(defined, 200);
}

TEST(CommandIds, EveryIdTheMainMenuAndItsShortcutsSendIsFoundInExactlyOneDefinition)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QHash<QString, QStringList> definitions = idDefinitions();
    PLMMainMenu menu;
    int withShortcut = 0;
    for (const platform::MenuItem* item : menu.allItems()) {
        const QString id = item->actionName();
        if (id.isEmpty())
            continue;
        withShortcut += item->shortcut().isEmpty() ? 0 : 1;
        const QStringList& places = definitions.value(id);
        EXPECT_EQ(places.size(), 1) << id.toStdString() << " (" << item->title().toStdString()
                                    << ") is defined in: " << places.join(QStringLiteral(", ")).toStdString();
    }
    // The key equivalents are the menu items' own.
    EXPECT_GT(withShortcut, 0);
}

TEST(CommandIds, NoOtherConstantSpellsAStandardOrTextViewIdAgain)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QHash<QString, QStringList> definitions = idDefinitions();
    const QHash<QString, QStringList> constants
        = stringConstantsBelow({QStringLiteral("app"), QStringLiteral("framework"), QStringLiteral("platform")});
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString()
                                        << " is an id of: " << it.value().join(QStringLiteral(", ")).toStdString();
        QStringList places = constants.value(it.key());
        EXPECT_EQ(places.size(), 1) << it.key().toStdString()
                                    << " is defined in: " << places.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(CommandIds, TheLiteralScanFindsEveryFormThatSendsOrNamesACommandAndNoOther)
{
    const QSet<QString> ids {QStringLiteral("undo"), QStringLiteral("openInEditor"), QStringLiteral("group")};
    struct Case {
        const char* source;
        bool found;
    };
    const Case cases[] {
        {R"(b.item("in Editor", "openInEditor", nullptr, 4018);)", true},
        {R"(b.titledItem(title, "undo");)", true},
        {R"(menu.addItem(platform::localized("Undo"), QStringLiteral("undo"));)", true},
        {"menu.addItem(\n    platform::localized(\"Open, then Edit\"), QStringLiteral(\"openInEditor\"));", true},
        {R"(auto item = std::make_unique<MenuItem>(title, QStringLiteral("undo"));)", true},
        {R"(commands().add(QStringLiteral("undo"), [this] { undo(); });)", true},
        {R"(registrar.replace(QStringLiteral("group"), [this](QObject*) { group(); });)", true},
        {R"(view.runCommand(QStringLiteral("undo"), nullptr);)", true},
        {R"(if (view.answersCommand(QLatin1String("undo"))))", true},
        {R"(window->commandEnabled(u"openInEditor"))", true},
        {R"(platform::ResponderChain::sendAction(QStringLiteral("undo"), nullptr, this);)", true},
        {R"(button->setAction(QStringLiteral("group"));)", true},
        {R"(menu.indexOfItemWithAction(QStringLiteral("undo"));)", true},
        // Named by the id, or a literal that is no command.
        {R"(b.item("in Editor", id::openInEditor, nullptr, 4018);)", false},
        {R"(commands().add(platform::command::undo, [this] { undo(); });)", false},
        {R"(record.insert(QStringLiteral("type"), QStringLiteral("group"));)", false},
        {R"(if (kind == QLatin1String("group")))", false},
        {R"(platform::cancelPreviousPerformRequests(this, QStringLiteral("undo"));)", false},
        {R"(menu.addItem(platform::localized("Group"), plmcommand::group); label(QStringLiteral("group"));)", false},
        {R"(b.item("Append To:");)", false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(!literalCommandIdsIn(QString::fromUtf8(test.source), ids).isEmpty(), test.found) << test.source;
}

TEST(CommandIds, NoSourceOfTheProgramSpellsACommandIdWhereItSendsOrNamesACommand)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QList<QString> definedIds = idDefinitions().keys();
    const QSet<QString> ids(definedIds.cbegin(), definedIds.cend());
    ASSERT_FALSE(ids.isEmpty());
    const QStringList idHeaders = commandids::appIdHeaders(sourceRoot());
    int scanned = 0;
    QDirIterator files(sourceRoot() + QStringLiteral("/app"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next().mid(sourceRoot().size() + 1);
        if (idHeaders.contains(path))
            continue;
        ++scanned;
        const QStringList found = literalCommandIdsIn(readSource(sourceRoot() + u'/' + path), ids);
        EXPECT_TRUE(found.isEmpty()) << path.toStdString()
                                     << " spells command ids: " << found.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_GT(scanned, 100);
}
