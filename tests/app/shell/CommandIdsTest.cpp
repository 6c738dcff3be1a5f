// Every command id is defined once: the ids header holds each name and each string once, no other constant in
// the program spells one of its strings again, and no id the main menu sends is defined twice in app/ (the
// platform's standard commands, such as copy and undo, keep their names in the platform).

#include "app/PLMCommandIds.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/MenuItem.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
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

// A constant whose value is a string literal: "const QString name = QStringLiteral("value")", in any of the
// spellings the code uses (inline, static, braces; the literal may wrap onto the next line).
const QRegularExpression& constantDefinition()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(const\s+QString\s+(\w+)\s*(?:=|\{)\s*QStringLiteral\(\s*"([^"]*)"\s*\))re"));
    return pattern;
}

// The string values of every string constant of the program's sources, by value, with where each stands.
QHash<QString, QStringList> stringConstantsBelow(const QStringList& folders)
{
    QHash<QString, QStringList> definitions;
    for (const QString& folder : folders) {
        QDirIterator files(sourceRoot() + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString text = readSource(path);
            for (const QRegularExpressionMatch& match : constantDefinition().globalMatch(text))
                definitions[match.captured(2)].append(path.mid(sourceRoot().size() + 1) + u' ' + match.captured(1));
        }
    }
    return definitions;
}

} // namespace

TEST(CommandIds, EachIdIsDefinedOnceAndNoOtherConstantSpellsItAgain)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QString header = readSource(sourceRoot() + QStringLiteral("/app/PLMCommandIds.h"));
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
    // Most of the menus' commands are the program's own and named by the ids header.
    EXPECT_GT(defined, 200);
}
