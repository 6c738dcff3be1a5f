// Edit > Spelling and Grammar: the spelling panel is reached from the menu, on the focused text.
#include "ShellTestSupport.h"

#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/SpellingPanel.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QVBoxLayout>

using SpellingMenu = ShellTest;

// The same menu item is judged twice, first with the text's focus cleared and then with it set, so
// the focus alone accounts for the change.
TEST_F(SpellingMenu, ShowSpellingAndGrammarOpensThePanelOnTheFocusedText)
{
    auto shell = makeShell();
    platform::Menu* spelling = shell->delegate().mainMenu().menu(QStringLiteral("spellingMenu"));
    ASSERT_TRUE(spelling);
    QStringList titles;
    // Separators are written as "---", so the comparison below checks the grouping and order of
    // the items as well as their titles.
    for (const platform::MenuItem* item : spelling->items())
        titles << (item->isSeparator() ? QStringLiteral("---") : item->title());
    EXPECT_EQ(titles,
        (QStringList {"Show Spelling and Grammar", "Check Document Now", "---", "Check Spelling While Typing",
            "Check Grammar With Spelling"}));
    platform::MenuItem* show = spelling->itemWithTitle(QStringLiteral("Show Spelling and Grammar"));
    ASSERT_TRUE(show);

    // Nothing to check without a focused text.
    QWidget window;
    // The window owns the layout, and through it the view: both go with the window when the test
    // ends, so neither is deleted here.
    auto* layout = new QVBoxLayout(&window);
    auto* view = new platform::TextView();
    layout->addWidget(view);
    view->setString(QStringLiteral("A speling mistake."));
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    view->clearFocus();
    // Updated after each focus change, before the enabled state is read; otherwise the check could
    // see the state from before it.
    spelling->update();
    EXPECT_FALSE(show->isEnabled());

    view->setFocus();
    QCoreApplication::processEvents();
    spelling->update();
    ASSERT_TRUE(show->isEnabled());
    ASSERT_TRUE(show->performAction());
    platform::SpellingPanel& panel = platform::SpellingPanel::shared();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.textView(), view);
    // Its language pop-up shows the language the text is checked in.
    EXPECT_EQ(panel.selectedLanguage(), platform::SpellChecker::shared().language());
    // The panel is shared across the process, so it would otherwise stay visible for later tests.
    panel.hide();
}
