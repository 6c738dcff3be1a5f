// The main menu's items for the text being written in: Copy Special of the Edit menu, the font and ruler
// clipboard of the Format menu and the linguistic focus panel of Writing Tools, each enabled by the focused text
// and doing its work there.

#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXLinguisticFocusController.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>

namespace {

// Drives menu items through a PLMMainMenu against a text view focused in a real project window.
// Each test opens the window, has focusedText fill and focus the view, then finds an item by its
// command rather than its place in the menu and validates or performs it. The items are never
// handed the view, so keyboard focus is what ties them to it, and focusedText has to run before
// any item is used. Results are read back from the system clipboard, the view's text storage or
// the shared panel.
class TextClipboardMenuItemsTest : public ProjectWindowTest {
protected:
    // The first text of the chapter in the main editor, focused, holding the given text.
    platform::TextView& focusedText(const platform::AttributedString& text)
    {
        PLMDocumentViewController& pane = *controller->mainDocumentViewController();
        pane.setBinderDocuments({item(QStringLiteral("s1"))});
        // EXPECT rather than ASSERT, here and below: a fatal assertion returns without a value,
        // which a function returning a reference can't do.
        EXPECT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
        platform::TextView& view = *pane.firstTextView();
        // Replaces the whole content, so the offsets used by the tests count from the start of the
        // given string.
        view.textStorage()->setAttributedString(text);
        // Focus is asked for again on each poll, because a single request may come before the
        // window is ready to give it.
        EXPECT_TRUE(waitUntil([&] {
            view.setFocus(Qt::OtherFocusReason);
            return QApplication::focusWidget() == &view;
        }));
        return view;
    }

    // GoogleTest builds a new fixture for each test, so no test sees a menu that another has used.
    PLMMainMenu menu;
};

} // namespace

TEST_F(TextClipboardMenuItemsTest, CopySpecialPutsTheSelectionOnTheClipboardAsMarkup)
{
    openWindow();
    // The ampersand shows whether a format escapes it, the newline how it parts paragraphs. The
    // string is 15 characters: 0 to 8 the first paragraph, 9 the newline, 10 to 14 "three".
    platform::TextView& text = focusedText(platform::AttributedString(QStringLiteral("one & two\nthree")));
    const struct {
        platform::CommandId action;
        QString title;
        QString clipboard;
    } cases[] = {
        {jxcommand::copyAsBasicHTMLUsingP, QStringLiteral("Copy as Basic HTML (Paragraphs)"),
            QStringLiteral("<p>one &amp; two</p>\n<p>three</p>")},
        {jxcommand::copyAsBasicHTMLUsingBr, QStringLiteral("Copy as Basic HTML (Line Breaks)"),
            QStringLiteral("one &amp; two\n<br>\nthree")},
        {jxcommand::copyAsMarkdown, QStringLiteral("Copy as Markdown"), QStringLiteral("one & two\n\nthree")},
    };
    for (const auto& c : cases) {
        // Names the command in any failure, since all the cases share the same assertions.
        SCOPED_TRACE(c.action.name().toStdString());
        platform::MenuItem* found = menu.itemWithAction(c.action);
        ASSERT_TRUE(found && found->parentMenu());
        platform::MenuItem& item = *found;
        EXPECT_EQ(item.parentMenu()->title(), QStringLiteral("Copy Special"));
        // Nothing selected: nothing to copy.
        text.setSelectedRange({3, 0});
        EXPECT_FALSE(item.validate());
        // Location and length: all 15 characters, newline included, so both paragraphs are copied.
        text.setSelectedRange({0, 15});
        // Emptied for each case, so that text left by the case before can't pass for this one's
        // result.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(item.performAction());
        EXPECT_EQ(item.title(), c.title);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
    }
    ASSERT_TRUE(menu.itemWithAction(jxcommand::copyAsHTML));
    platform::MenuItem& html = *menu.itemWithAction(jxcommand::copyAsHTML);
    EXPECT_EQ(html.title(), QStringLiteral("Copy as HTML"));
    // Just the first paragraph, without its newline; "three" must then be absent from the markup.
    // The check looks for fragments and not the whole string, leaving the surrounding markup free
    // to vary.
    text.setSelectedRange({0, 9});
    ASSERT_TRUE(html.performAction());
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("one &amp; two"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("three"))) << copied.toStdString();
    // Copying must leave the text itself as it was.
    EXPECT_EQ(text.string(), QStringLiteral("one & two\nthree"));
}

TEST_F(TextClipboardMenuItemsTest, FontAndRulerItemsCarryTheFormattingOfOneParagraphToAnother)
{
    openWindow();
    QFont plain(QStringLiteral("Helvetica"));
    plain.setPointSizeF(12);
    QFont bold = plain;
    bold.setBold(true);
    platform::MutableAttributedString styled(platform::AttributedString(
        QStringLiteral("first line\nsecond line"), {{platform::FontAttributeName, plain}}));
    // Only "first", characters 0 to 4, turns bold; the rest of the text keeps the plain font.
    styled.addAttribute(platform::FontAttributeName, bold, {0, 5});
    platform::ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    // Eleven characters are the first line with its newline at 10, so the centred style covers
    // that whole paragraph and stops where the second begins, at 11.
    styled.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(centred), {0, 11});
    platform::TextView& text = focusedText(styled);
    // Reads the storage afresh at each call, so the same lambda serves before and after pasting.
    const auto fontAt = [&](qsizetype at) {
        return text.textStorage()->attribute(platform::FontAttributeName, at).value<QFont>();
    };
    const auto alignmentAt = [&](qsizetype at) {
        return text.textStorage()
            ->attribute(platform::ParagraphStyleAttributeName, at)
            .value<platform::ParagraphStyle>()
            .alignment();
    };
    // The second line must start out neither bold nor centred, or the checks after pasting would
    // prove nothing.
    ASSERT_FALSE(fontAt(11).bold());
    ASSERT_NE(alignmentAt(11), platform::TextAlignment::Center);

    // All four are checked before any is dereferenced below; a missing one ends the test here.
    for (const platform::CommandId& action : {platform::command::copyFont, platform::command::pasteFont,
             platform::command::copyRuler, platform::command::pasteRuler})
        ASSERT_TRUE(menu.itemWithAction(action)) << action.name().toStdString();
    platform::MenuItem& copyFont = *menu.itemWithAction(platform::command::copyFont);
    platform::MenuItem& pasteFont = *menu.itemWithAction(platform::command::pasteFont);
    platform::MenuItem& copyRuler = *menu.itemWithAction(platform::command::copyRuler);
    platform::MenuItem& pasteRuler = *menu.itemWithAction(platform::command::pasteRuler);
    EXPECT_EQ(copyFont.title(), QStringLiteral("Copy Font"));
    EXPECT_EQ(pasteFont.title(), QStringLiteral("Paste Font"));
    EXPECT_EQ(copyRuler.title(), QStringLiteral("Copy Ruler"));
    ASSERT_TRUE(copyFont.parentMenu() && pasteFont.parentMenu() && copyRuler.parentMenu());
    EXPECT_EQ(copyFont.parentMenu()->title(), QStringLiteral("Font"));
    EXPECT_EQ(pasteFont.parentMenu(), copyFont.parentMenu());
    EXPECT_EQ(copyRuler.parentMenu(), pasteRuler.parentMenu());

    // The bold, centred first word, onto the second line.
    text.setSelectedRange({1, 2});
    // Font and ruler are both copied before either is pasted, so the second copy must not displace
    // the first.
    ASSERT_TRUE(copyFont.performAction());
    ASSERT_TRUE(copyRuler.performAction());
    // Selects "second", characters 11 to 16. The font should change on just these, hence bold at
    // 16 but not at the space at 17, while the alignment is read from the paragraph they begin.
    text.setSelectedRange({11, 6});
    ASSERT_TRUE(pasteFont.performAction());
    ASSERT_TRUE(pasteRuler.performAction());
    EXPECT_TRUE(fontAt(11).bold());
    EXPECT_TRUE(fontAt(16).bold());
    EXPECT_FALSE(fontAt(17).bold());
    EXPECT_EQ(alignmentAt(11), platform::TextAlignment::Center);
    EXPECT_EQ(text.string(), QStringLiteral("first line\nsecond line"));

    // A text that may not change takes nothing pasted.
    text.setEditable(false);
    // Copying only reads, so it stays enabled while both paste items go dark.
    EXPECT_TRUE(copyFont.validate());
    EXPECT_FALSE(pasteFont.validate());
    EXPECT_FALSE(pasteRuler.validate());
    text.setEditable(true);
}

TEST_F(TextClipboardMenuItemsTest, LinguisticFocusOpensThePanelForTheFocusedText)
{
    openWindow();
    focusedText(platform::AttributedString(QStringLiteral("The cat sat.")));
    ASSERT_TRUE(menu.itemWithAction(jxcommand::orderFrontLinguisticFocusPanel));
    platform::MenuItem& item = *menu.itemWithAction(jxcommand::orderFrontLinguisticFocusPanel);
    EXPECT_EQ(item.title(), QStringLiteral("Linguistic Focus..."));
    ASSERT_TRUE(item.parentMenu());
    EXPECT_EQ(item.parentMenu()->title(), QStringLiteral("Writing Tools"));
    // The same shared instance that the menu item is expected to show, so its window can be
    // watched from here.
    JXLinguisticFocusController& panel = JXLinguisticFocusController::sharedInstance();
    ASSERT_TRUE(item.performAction());
    EXPECT_TRUE(waitUntil([&] { return panel.window() && panel.window()->isVisible(); }));
    // The shared controller isn't owned by the fixture, so its panel is closed here rather than
    // left open for later tests.
    panel.close();
}
