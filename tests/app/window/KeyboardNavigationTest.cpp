// The keyboard reaches the menus and every view of the project window: F10 opens the first menu and Alt with a
// title's letter opens that menu, from the binder and from the text alike; Tab leaves the binder for the editor
// (no rename starts) and Shift+Tab or Ctrl+Tab leaves the text for the binder, except that Shift+Tab in a list
// item outdents it and stays; F2 renames the outliner's row.
#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/outline/PLMOutlinerView.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

// The tests send keys to the native window and not to a single widget, so menus, shortcuts and
// focus get their turn as they do when somebody types. A view is first given the keyboard by one
// of the focus helpers, then a key is sent, and then the test waits for the result, as activation,
// focus and popups come about through the event loop. What counts afterwards is who has the
// keyboard and whether the text or the title was left alone.
class KeyboardNavigationTest : public ProjectWindowTest {
protected:
    // The native window exists once the widget has been shown, so openWindow has to come before
    // this.
    QWindow* handle() const { return controller->window()->windowHandle(); }

    // The keyboard in the binder on a scene, or in the main editor's text.
    void focusBinder()
    {
        // With a row selected there is a title that Tab could start to edit, which is what one of
        // the tests rules out.
        selectInBinder({QStringLiteral("s1")});
        focus(&binder());
    }
    // Puts s1 in the main editor in view mode 0, which has a text view, and waits until that view
    // can be seen, as a hidden widget doesn't take the keyboard. The result is null if the editor
    // has no text view, so callers check it before use.
    JXBaseTextView* focusText()
    {
        PLMDocumentViewController& pane = *controller->mainDocumentViewController();
        pane.setBinderDocuments({item(QStringLiteral("s1"))});
        pane.setEditorViewMode(0);
        EXPECT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
        JXBaseTextView* text = pane.firstTextView();
        if (text)
            focus(text);
        return text;
    }
    void focus(QWidget* target)
    {
        QWidget* window = controller->window();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // window is activated before the focus is asked for.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(waitUntil([&] {
            // Asked again on each try and not just once, because something else may take the focus
            // while the window settles.
            if (QApplication::focusWidget() != target)
                target->setFocus(Qt::OtherFocusReason);
            return QApplication::focusWidget() == target;
        }));
    }
    // The keyboard may be with a widget inside the view, so descendants count as well. Without a
    // view or without a focus widget the answer is no.
    static bool holdsFocus(const QWidget* view)
    {
        const QWidget* focus = QApplication::focusWidget();
        return view && focus && (view == focus || view->isAncestorOf(focus));
    }
    static void closeMenus()
    {
        // A menu may have opened others, so popups are closed one after another until none is
        // active. One left open would receive the key meant for the next step.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(KeyboardNavigationTest, F10AndAltWithATitlesLetterOpenTheMenusFromTheBinderAndTheText)
{
    openWindow();
    // Static, so the menus live until the process ends and outlast the window they are installed
    // in.
    static PLMMainMenu menu;
    auto* window = qobject_cast<QMainWindow*>(controller->window());
    ASSERT_TRUE(window);
    menu.installInWindow(*window);
    ASSERT_TRUE(waitUntil([&] { return window->menuBar()->isVisible(); }));

    // No two titles share a letter.
    QSet<QChar> letters;
    for (const platform::Menu* top : menu.menus()) {
        const QString shown = top->menuAction()->text();
        // In Qt an ampersand marks the letter behind it. For "&File" the mark is at 0 and the
        // letter is the F at 1.
        const qsizetype mark = shown.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        ASSERT_GE(mark, 0) << top->title().toStdString() << " has no letter";
        // Compared in lower case, because Alt with a letter doesn't tell the cases apart. With a
        // shared letter, Alt could not single out one menu.
        EXPECT_FALSE(letters.contains(shown.at(mark + 1).toLower())) << shown.toStdString();
        letters.insert(shown.at(mark + 1).toLower());
        // The menu's own title keeps its text.
        EXPECT_FALSE(top->title().contains(u'&'));
    }

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The name under which the menu expected to open is looked up.
        const char* outlet;
    };
    const Case cases[] = {
        {"F10", Qt::Key_F10, Qt::NoModifier, "plumenerMenu"},
        {"Alt+F", Qt::Key_F, Qt::AltModifier, "fileMenu"},
        {"Alt+P", Qt::Key_P, Qt::AltModifier, "projectMenu"},
        {"Alt+O", Qt::Key_O, Qt::AltModifier, "formatMenu"},
    };
    for (const bool inText : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inText ? " in the text" : " in the binder"));
            QString before;
            JXBaseTextView* text = nullptr;
            if (inText) {
                text = focusText();
                ASSERT_TRUE(text);
                // Kept so that a letter that ended up in the text instead of opening a menu can be
                // noticed.
                before = text->string();
            } else {
                focusBinder();
            }
            QTest::keyClick(handle(), c.key, c.modifiers);
            EXPECT_TRUE(waitUntil([&] { return showsMenu(QApplication::activePopupWidget(), menu.menu(c.outlet)); }))
                << "open: "
                << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName().toStdString()
                                                      : std::string("none"));
            closeMenus();
            // The letter was not typed.
            if (text)
                EXPECT_EQ(text->string(), before);
        }
    }
}

TEST_F(KeyboardNavigationTest, TabLeavesTheBinderAndShiftTabOrCtrlTabTheTextForTheNextView)
{
    openWindow();
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();

    // Tab in the binder: the editor has the keyboard, no title is being edited, and typing goes nowhere near it.
    focusBinder();
    QTest::keyClick(handle(), Qt::Key_Tab);
    // Asks for the editor's current view, inside which the keyboard may be with any widget.
    EXPECT_TRUE(waitUntil([&] { return holdsFocus(pane.currentView()); }));
    EXPECT_FALSE(binder().isEditing());
    EXPECT_EQ(item(QStringLiteral("s1"))->title(), QStringLiteral("s1"));

    // Shift+Tab and Ctrl+Tab in the text: the binder has the keyboard, the text is as it was.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt reports Shift+Tab as a key of its own, Backtab, which is why that key stands with Shift
    // in two of the cases.
    const Case cases[] = {
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called in every round, because the round before has left the keyboard in the binder.
        JXBaseTextView* text = focusText();
        ASSERT_TRUE(text);
        const QString before = text->string();
        QTest::keyClick(handle(), c.key, c.modifiers);
        EXPECT_TRUE(waitUntil([&] { return binder().hasFocus(); }));
        EXPECT_EQ(text->string(), before);
    }
    // Tab in the text is still text.
    JXBaseTextView* text = focusText();
    ASSERT_TRUE(text);
    // With the caret at the very start, a typed tab has to be the first character.
    text->setSelectedRange({0, 0});
    QTest::keyClick(handle(), Qt::Key_Tab);
    EXPECT_TRUE(text->string().startsWith(u'\t'));
    EXPECT_TRUE(text->hasFocus());
}

TEST_F(KeyboardNavigationTest, ShiftTabInAListItemOutdentsItAndKeepsTheKeyboardInTheText)
{
    openWindow();
    JXBaseTextView* text = focusText();
    ASSERT_TRUE(text);
    text->selectAll();
    // Replaces the scene's text with three paragraphs, of which the middle one is moved in and out
    // below while its neighbours stay.
    text->insertText(QStringLiteral("alpha\nbeta item\ngamma"));
    text->selectAll();
    ASSERT_TRUE(text->setTextListForSelectedParagraphs(
        std::make_shared<platform::TextList>(QStringLiteral("{disc}")), QStringLiteral("Make List")));
    // The depth is the number of lists in the paragraph style where the words first occur: 1 on
    // the first level, 2 once nested. Words that aren't found give -1, so they can't be mistaken
    // for a paragraph outside a list.
    const auto depthOf = [&](const QString& words) {
        const qsizetype at = text->string().indexOf(words);
        return at < 0 ? qsizetype(-1)
                      : text->textStorage()
                            ->attribute(platform::ParagraphStyleAttributeName, at)
                            .value<platform::ParagraphStyle>()
                            .textLists()
                            .size();
    };
    // Puts the caret directly behind the first occurrence of the words, with nothing selected. For
    // "be" that is within "beta item".
    const auto caretAfter = [&](const QString& words) {
        text->setSelectedRange(platform::Range(text->string().indexOf(words) + words.size(), 0));
    };
    // Tab at the item's start nests it.
    text->setSelectedRange(platform::Range(text->string().indexOf(QStringLiteral("beta item")), 0));
    QTest::keyClick(handle(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return depthOf(QStringLiteral("beta item")) == 2; })) << text->string().toStdString();
    // The text with the nested item, kept to compare with after each undo.
    const QString nested = text->string();

    struct Case {
        const char* name;
        QString caretAfter;
    };
    const Case cases[] = {
        {"caret inside the item", QStringLiteral("be")},
        {"caret at its end", QStringLiteral("beta item")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caretAfter(c.caretAfter);
        QTest::keyClick(handle(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(waitUntil([&] { return depthOf(QStringLiteral("beta item")) == 1; }));
        EXPECT_TRUE(holdsFocus(text));
        EXPECT_FALSE(binder().hasFocus());
        // The marker is part of the text: a tab, a bullet and another tab before the words. Back
        // on the first level, the item has the same marker as its neighbours.
        EXPECT_EQ(text->string(), QStringLiteral("\t\u2022\talpha\n\t\u2022\tbeta item\n\t\u2022\tgamma"));
        // Ctrl+Z goes to the text and puts the item back in.
        QTest::keyClick(handle(), Qt::Key_Z, Qt::ControlModifier);
        // The undo is also what prepares the next case, which needs the item at depth 2 again.
        EXPECT_TRUE(waitUntil([&] { return depthOf(QStringLiteral("beta item")) == 2; }));
        EXPECT_EQ(text->string(), nested);
        EXPECT_TRUE(holdsFocus(text));
    }

    // A first-level item stays as it is, and so does the keyboard.
    for (const QString& after : {QStringLiteral("al"), QStringLiteral("alpha")}) {
        SCOPED_TRACE(after.toStdString());
        caretAfter(after);
        QTest::keyClick(handle(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Nothing is expected to change, so there is no result to wait for. Waiting events are
        // handled once so that a late change would show in the checks.
        QApplication::processEvents();
        // The middle item is still nested from the last undo, so the whole text is compared with
        // that state.
        EXPECT_EQ(text->string(), nested);
        EXPECT_EQ(depthOf(QStringLiteral("alpha")), 1);
        EXPECT_TRUE(holdsFocus(text));
        EXPECT_FALSE(binder().hasFocus());
    }
}

TEST_F(KeyboardNavigationTest, F2RenamesTheSelectedRowOfTheOutliner)
{
    openWindow();
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane.setEditorViewMode(3);
    // View mode 3 shows the outliner. Its controller may not have been made yet, so both it and
    // its view are waited for.
    ASSERT_TRUE(waitUntil([&] { return pane.outlinerControllerIfMade() && pane.outlinerControllerIfMade()->view(); }));
    auto* outliner = dynamic_cast<JXOutlineView*>(pane.outlinerControllerIfMade()->view());
    ASSERT_TRUE(outliner);
    ASSERT_TRUE(waitUntil([&] { return outliner->isVisible() && outliner->numberOfRows() > 2; }));
    // Rows count from 0, so this is the second one. An edit that wrongly began in the first row
    // would show as 0 below.
    outliner->selectRowIndexes(platform::IndexSet {qsizetype(1)});
    focus(outliner);
    QTest::keyClick(handle(), Qt::Key_F2);
    ASSERT_TRUE(waitUntil([&] { return outliner->isEditing(); }));
    EXPECT_EQ(outliner->editedRow(), 1);
    // The title, not another column.
    const platform::TableColumn* column = outliner->tableColumnAt(outliner->editedColumn());
    ASSERT_TRUE(column);
    EXPECT_EQ(column->identifier, PLMOutlinerView::titleColumnIdentifier);
}
