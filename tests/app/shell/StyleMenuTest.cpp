/*
 * Fills a style menu from a manager that holds two small styles and checks the items, shortcuts,
 * commands and submenus, then fills it without a manager and checks what is left. One helper makes
 * the styles, the other flattens a menu into strings so that one expectation covers its whole
 * order. The same menu objects go through every fill, so the later checks rest on the earlier
 * fills having left them usable.
 */
#include "app/shell/PLMStyleMenu.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// The uuid doubles as the name, so "Body" is also the title looked up in the menu. Without a
// shortcut the setter is skipped, which is why Emph is listed without keys.
JXStyleRef namedStyle(const QString& uuid, qint64 type, const QString& shortcut = QString())
{
    JXStyleRef style = JXStyle::create();
    style->setUUID(uuid);
    style->setName(uuid);
    style->setType(type);
    style->setAttributes({{QStringLiteral("NSFont"), QFont(QStringLiteral("DejaVu Sans"), 14)}});
    if (!shortcut.isEmpty())
        style->setShortcut(shortcut);
    return style;
}

QStringList titlesWithKeys(const platform::Menu& menu)
{
    QStringList lines;
    for (const platform::MenuItem* item : menu.items()) {
        lines.append(item->isSeparator()
                ? QStringLiteral("-")
                : item->title() + (item->shortcut().isEmpty() ? QString() : u' ' + item->shortcut().toString()));
    }
    return lines;
}

TEST(StyleMenu, FormatStyleMenuListsTheProjectsStylesWithTheirShortcutsAndCommands)
{
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    manager.setStyles(
        {namedStyle("Body", JXStyleType::ParagraphAndCharacter, "1"), namedStyle("Emph", JXStyleType::Character)});
    // Declared after the manager and so destroyed before it: the items target the manager.
    platform::Menu styleMenu;
    auto* redefine = new platform::Menu(QStringLiteral("Redefine Style"), &styleMenu);
    auto* remove = new platform::Menu(QStringLiteral("Delete Style"), &styleMenu);

    // Filled twice, as opening and a change of the styles do: the submenus stay and nothing doubles.
    for (int round = 0; round < 2; ++round)
        PLMStyleMenu::fill(styleMenu, redefine, remove, &manager);
    // The bare shortcut "1" shows up as Ctrl+Alt+1. Body applies to paragraphs and characters, yet
    // is listed once, under the paragraph styles.
    EXPECT_EQ(titlesWithKeys(styleMenu),
        (QStringList {"No Style Ctrl+Alt+0", "-", "Paragraph Styles", "Body Ctrl+Alt+1", "-", "Character Styles",
            "Emph", "-", "New Style...", "Redefine Style", "Delete Style", "-", "Copy Style", "Paste Style", "-",
            "Select Current Style Range", "Select All Text With Current Style", "Select Next Text With Same Style",
            "Select Previous Text With Same Style", "Select Similar Formatting", "-", "Show Styles Panel",
            "Import Styles..."}));
    EXPECT_EQ(styleMenu.itemWithTitle(QStringLiteral("Redefine Style"))->submenu(), redefine);
    EXPECT_EQ(titlesWithKeys(*redefine), (QStringList {"Paragraph Styles", "Body", "-", "Character Styles", "Emph"}));
    // Index 0 is the group heading, so index 1 is Body.
    EXPECT_EQ(remove->itemAtIndex(1)->actionName(), jxcommand::deleteStyle);
    EXPECT_EQ(styleMenu.itemWithTitle(QStringLiteral("Body"))->target(), &manager);
    EXPECT_TRUE(styleMenu.itemWithTitle(QStringLiteral("Body"))->hasFormattedTitle());

    // Without a project only the commands remain, disabled.
    PLMStyleMenu::fill(styleMenu, redefine, remove, nullptr);
    EXPECT_EQ(styleMenu.itemAtIndex(0)->title(), QStringLiteral("New Style..."));
    EXPECT_FALSE(styleMenu.itemAtIndex(0)->isEnabled());
    EXPECT_EQ(redefine->numberOfItems(), 0);
}

} // namespace
