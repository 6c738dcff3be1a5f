/*
 * Asks a view for its context menu with a given text and selection, turns the menu into indented
 * lines and compares them with the expected ones, in full or only at the start. The expected lines
 * are put together from shared blocks for clipboard, colours, font, look-up and counts, so a
 * changed item is edited in one place. Delegate flags are set before the menu is requested,
 * because the menu is built on request. The last two tests call the view directly, for the text
 * given to the guesses and for the styles menu.
 */
#include "framework/text/contextmenu/MenuFixture.h"
#include "framework/text/tables/TableFixture.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/desktop/JXWebSearchHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/SharingService.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextList.h"
#include "support/ExternalTool.h"

#include <QUrl>
#include <gtest/gtest.h>

using menufixture::MenuFixture;
using platform::AttributedString;
using platform::Range;
using platform::SpellChecker;

namespace {

// Adds no line end after the last part, so a result can itself be a part of a larger block. An
// empty part would leave an empty line.
QString lines(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(u'\n');
}

// Depends on whether this machine can compose mail. The text carries its own leading line end and
// is added with a plus, so that nothing at all remains when sharing is missing.
QString share()
{
    return platform::SharingService::canComposeEmail()
        ? QStringLiteral("\n---\nShare >\n  Email [shareSelectedText->view]")
        : QString();
}

// The indent is two spaces inside Writing Tools and empty in the read-only menu, where the same
// items stand at the top level. The web search title is asked from the helper, so the expectation
// follows the search service in use.
QString lookUpItems(const QString& indent)
{
    return lines({indent + "Look Up in Dictionary and Thesaurus [lookUpSelectedRangeInDictionary->view]",
        indent + "---", indent + "Search with Spotlight [lookUpSelectedRangeInSpotlight->view]",
        indent + platform::localized(JXWebSearchHelper::sharedInstance().menuName())
            + " [lookUpSelectedRangeInGoogle->view]",
        indent + "Search in Wikipedia [lookUpSelectedRangeInWikipedia->view]"});
}

const QString Clipboard = lines(
    {"Cut [cut->view]", "Copy [copy->view]", "Paste [paste->view]", "Paste and Match Style [pasteAsPlainText->view]"});

// "(colours)" is what the dump writes in place of the submenu's items. The closing separator
// belongs to the block, so the next item can follow directly.
const QString Colours = lines({"Text Color > (colours)", "Highlight Color > (colours)", "---"});

// Bold and Italic send the same action and are told apart only by their tags, 2 and 1.
const QString Font = lines({"Font >", "  Show Fonts [orderFrontFontPanel->none]", "  Bold [changeFontTrait->view] #2",
    "  Italic [changeFontTrait->view] #1", "  Underline [underline->view]", "  Strikethrough [strikethrough->view]"});

// What follows the clipboard items of a full editing menu outside a table; counts: the Words and Chars
// lines ("" for none).
QString editingTail(const QString& counts)
{
    // The counts come right after the look-up items because they still belong to the Writing Tools
    // submenu, hence their indent of two. The line end before them is added only when there are
    // counts, or an empty line would appear.
    return lines({"---", Colours, "Spelling and Grammar >", "  Show Spelling and Grammar [showGuessPanel->view]",
               "  Check Document Now [checkSpelling->view]", Font, "Speech >", "  Start Speaking [startSpeaking->view]",
               "  Stop Speaking [stopSpeaking->view]", "Writing Tools >", lookUpItems("  ")})
        + (counts.isEmpty() ? QString() : u'\n' + counts) + share();
}

// The separator is part of the block and disappears together with the counts.
QString counts(const char* words, const char* chars)
{
    return lines({"  ---", QStringLiteral("  Words: %1 (disabled)").arg(QLatin1String(words)),
        QStringLiteral("  Chars: %1 (disabled)").arg(QLatin1String(chars))});
}

AttributedString linked(const QString& text, Range range, const QVariant& link)
{
    platform::MutableAttributedString result(text);
    result.addAttribute(platform::LinkAttributeName, link, range);
    return AttributedString(result);
}

// Switches the shared checker to English when it is not already, and the language stays switched
// for whatever runs later. False means that the dictionary could not be set.
bool englishDictionary()
{
    return SpellChecker::shared().language() == QLatin1String("en_US")
        || SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
}

const QString LinkText = QStringLiteral("Read the user guide now");
// Covers "user guide", characters 9 to 18 of 23.
const Range LinkRange(9, 10);

TEST(ContextualMenu, AWholeLinkGivesTheLinkItems)
{
    MenuFixture f;
    // The selection equals the link's range, which is what brings the link items. It holds 2 of
    // the 5 words and 10 of the 23 characters, the figures expected at the end of the menu.
    f.setText(linked(LinkText, LinkRange, QUrl(QStringLiteral("https://example.com/guide"))), LinkRange);
    EXPECT_EQ(f.menu().toStdString(),
        lines({"Open Link [openSelectedLinkFromContextualMenu->view]", "Copy Link [copyLinkFromContextualMenu->view]",
                  "Edit Link... [orderFrontLinkPanel->view]", "Remove Link [unlink->view]", "---",
                  "Look Up \"user guide\" [lookUpSelectedRangeInPopover->view]", "---", Clipboard,
                  editingTail(counts("2 of 5", "10 of 23"))})
            .toStdString());
}

TEST(ContextualMenu, PartOfALinkGivesTheSpellingBlockInstead)
{
    MenuFixture f;
    // Selects only "guide", 5 characters from 14, inside the link. The address is a string here
    // and a QUrl in the test before, so both ways of storing a link are met.
    f.setText(linked(LinkText, LinkRange, QStringLiteral("https://example.com/guide")), Range(14, 5));
    // "guide" is spelled right: no spelling items either.
    EXPECT_EQ(f.menu().toStdString(),
        lines({"Look Up \"guide\" [lookUpSelectedRangeInPopover->view]", "---", Clipboard,
                  editingTail(counts("1 of 5", "5 of 23"))})
            .toStdString());
}

TEST(ContextualMenu, AnItemLinkOffersOnlyTheDelegatesOpenItem)
{
    // The program's item links are stored as strings and as URLs; neither passes the view's link tests.
    for (const QVariant& link :
        {QVariant(QStringLiteral("plumlnk://ABC-123")), QVariant(QUrl(QStringLiteral("PlumLnk://ABC-123")))}) {
        MenuFixture f;
        f.delegate.opensItems = true;
        f.setText(linked(LinkText, LinkRange, link), LinkRange);
        EXPECT_TRUE(f.menu().startsWith(QStringLiteral("Open Item [openLinkedItem->none]\n---\nLook Up")))
            << f.menu().toStdString();
        // The same fixture can be used again, since the next menu call asks the delegate anew.
        // Without the delegate's item nothing about the link is left, and the look-up item comes
        // first.
        f.delegate.opensItems = false;
        EXPECT_TRUE(f.menu().startsWith(QStringLiteral("Look Up"))) << f.menu().toStdString();
    }
}

TEST(ContextualMenu, AWebAddressGivesOpenAndMakeLink)
{
    MenuFixture f;
    // The address is plain text without a link attribute: 24 characters after "See ". The items
    // must therefore come from recognising the selected characters.
    f.setText(AttributedString(QStringLiteral("See https://example.org/page soon")), Range(4, 24));
    EXPECT_TRUE(f.menu().startsWith(lines({"Open URL [openSelectedTextAsLinkFromContextualMenu->view]",
        "Make Link [makeSelectedTextLinkFromContextualMenu->view]", "---",
        "Look Up \"https://example.org/page\" [lookUpSelectedRangeInPopover->view]"})))
        << f.menu().toStdString();
}

TEST(ContextualMenu, AMisspelledWordGivesItsGuessesOrNone)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    // Ends in the middle of an item on purpose: it is only used with startsWith, and the word
    // looked up differs between the two cases.
    const QString spelling = lines({"---", "Ignore Spelling [ignoreSelectedSpellingFromContextualMenu->view]",
        "Learn Spelling [learnSelectedSpellingFromContextualMenu->view]", "---", "Look Up"});
    {
        MenuFixture f;
        f.setText(AttributedString(QStringLiteral("A speling mistake")), Range(2, 7));
        QStringList guesses;
        // The expected guesses come from the same checker the view uses, so the test does not
        // depend on the word list of one dictionary.
        for (const QString& guess : SpellChecker::shared().guessesForWord(QStringLiteral("speling")))
            guesses.append(guess + QStringLiteral(" [changeSelectedSpellingFromContextualMenu->view]"));
        // With no guesses the comparison below would be looking for the wrong menu.
        ASSERT_FALSE(guesses.isEmpty());
        EXPECT_TRUE(f.menu().startsWith(guesses.join(u'\n') + u'\n' + spelling)) << f.menu().toStdString();
    }
    {
        // A word hunspell has nothing for.
        const QString word = QStringLiteral("Qxzqxzqxzqxzqxz");
        // Makes sure of the premise: with a dictionary that does offer something, "No Guesses
        // Found" would rightly be missing.
        ASSERT_TRUE(SpellChecker::shared().guessesForWord(word).isEmpty());
        MenuFixture f;
        f.setText(AttributedString(word + QStringLiteral(" here")), Range(0, word.size()));
        EXPECT_TRUE(f.menu().startsWith(QStringLiteral("No Guesses Found (disabled)\n") + spelling))
            << f.menu().toStdString();
    }
}

TEST(ContextualMenu, ALearnedWordCanBeUnlearned)
{
    const QString word = QStringLiteral("Vexmorlith");
    // Teaches the shared checker, not one of this view's own, so the word has to be taken out
    // again below.
    SpellChecker::shared().learnWord(word);
    MenuFixture f;
    f.setText(AttributedString(QStringLiteral("The ") + word + QStringLiteral(" came")), Range(4, word.size()));
    const QString menu = f.menu();
    // The menu has already been stored as text, so the word can be unlearned before anything is
    // compared and does not linger for later tests.
    SpellChecker::shared().unlearnWord(word);
    EXPECT_TRUE(menu.startsWith(
        QStringLiteral("Unlearn Spelling [unlearnSelectedSpellingFromContextualMenu->view]\n---\nLook Up")))
        << menu.toStdString();
}

TEST(ContextualMenu, LongLookUpStringsAreShortenedInTheTitle)
{
    struct Case {
        qsizetype length;
        const char* shown;
    };
    const QString text = QStringLiteral("abcdefghij klmnopqrst uvwxyzABCD");
    // 24 characters are shown whole, while 30 are cut to the first 24 with three dots added.
    for (const Case& c : {Case {24, "abcdefghij klmnopqrst uv"}, Case {30, "abcdefghij klmnopqrst uv..."}}) {
        MenuFixture f;
        f.setText(AttributedString(text), Range(0, c.length));
        const QString title = QStringLiteral("Look Up \"%1\" [lookUpSelectedRangeInPopover->view]").arg(c.shown);
        EXPECT_TRUE(f.menu().startsWith(title)) << f.menu().toStdString();
        // The delegate's look-up hook is given the string as the title shows it.
        EXPECT_EQ(f.delegate.lookUpStrings.value(0).toStdString(), std::string(c.shown));
    }
}

TEST(ContextualMenu, AnInsertionPointInATableCellEndsAfterTheDelegatesItems)
{
    // Two rows of two cells, with the insertion point in the first. That is why only Move Row Down
    // and Move Column Right are expected: there is nothing above or to the left.
    tablefixture::TablesFixture f(QStringLiteral("a|b/c|d"));
    menufixture::MenuDelegate delegate;
    delegate.addsItem = true;
    f.view->setDelegate(&delegate);
    f.select(0, 0);
    const QString menu = menufixture::dumpMenu(*f.view->menuForEvent(nullptr), f.view.get());
    // The delegate is declared after the fixture and so destroyed before it; the view must let go
    // of it first.
    f.view->setDelegate(nullptr);
    // The border items share one action and differ by tag. Remove All Borders has tag 0, which the
    // dump leaves out.
    EXPECT_EQ(menu.toStdString(),
        lines({"Table >", "  Table... [orderFrontTablePanel->none]", "  ---",
                  "  Add Row Above [addTextTableRowsAbove->none]", "  Add Row Below [addTextTableRowsBelow->none]",
                  "  ---", "  Add Column Before [addTextTableColumnBefore->none]",
                  "  Add Column After [addTextTableColumnAfter->none]", "  ---",
                  "  Move Row Down [moveTableRowsDown->none]", "  ---",
                  "  Move Column Right [moveTableColumnsRight->none]", "  ---",
                  "  Delete Row [deleteTextTableRows->none]", "  Delete Column [deleteTextTableColumn->none]", "  ---",
                  "  Borders >", "    Remove All Borders [removeTextTableBorders->view]", "    ---",
                  "    Remove Vertical Borders [removeTextTableBorders->view] #1",
                  "    Remove Horizontal Borders [removeTextTableBorders->view] #2", "    ---",
                  "    Remove Left Border [removeTextTableBorders->view] #3",
                  "    Remove Right Border [removeTextTableBorders->view] #4",
                  "    Remove Top Border [removeTextTableBorders->view] #5",
                  "    Remove Bottom Border [removeTextTableBorders->view] #6", "  ---",
                  "  Distribute Rows Evenly [distributeTextTableRowsEvenly->none]",
                  "  Distribute Columns Evenly [distributeTextTableColumnsEvenly->none]", "  ---",
                  "  Remove Table [removeTextTable->none]", "---", Clipboard, "---", "Custom [customCommand->none]"})
            .toStdString());
    // One entry, true: the delegate was asked once and told that the selection is in a table.
    EXPECT_EQ(delegate.tableFlags, QList<bool> {true});
}

TEST(ContextualMenu, ATableWithMergedRowsOffersOnlyThePanelAndRemoval)
{
    // Makes "a" two rows high by giving its block row 0, span 2 and column 0, span 1. The only
    // cell written in the second row, "c", then has to move to column 1, as column 0 is taken by
    // "a".
    const auto rowSpanning = [](platform::TextTableBlock& block, qsizetype row, qsizetype column) {
        if (row == 0 && column == 0)
            block = platform::TextTableBlock(block.table(), 0, 2, 0, 1);
        if (row == 1)
            block = platform::TextTableBlock(block.table(), 1, 1, 1, 1);
    };
    tablefixture::TablesFixture f(QStringLiteral("a|b/c"), {}, rowSpanning);
    f.select(1, 0);
    // Row, column, border and distribution items must be absent, so the separator after the panel
    // item is followed at once by Remove Table.
    EXPECT_TRUE(menufixture::dumpMenu(*f.view->menuForEvent(nullptr), f.view.get())
                    .startsWith(lines({"Table >", "  Table... [orderFrontTablePanel->none]", "  ---",
                        "  Remove Table [removeTextTable->none]", "---", "Cut"})));
}

TEST(ContextualMenu, FormattingOnlyKeepsStyleTheDelegatesItemsColoursFontAndShare)
{
    MenuFixture f;
    JXStylesManager styles;
    // Keeps styles saved on this machine out of the menu, leaving those set here.
    styles.setReadsStylesFromDisk(false);
    JXStyleRef body = JXStyle::create();
    body->setName(QStringLiteral("Body"));
    body->setUUID(QStringLiteral("B"));
    styles.setStyles({body});
    f.delegate.styles = &styles;
    f.delegate.formattingOnly = true;
    f.delegate.addsItem = true;
    // The whole link is selected on purpose: even then no link, clipboard or look-up items may
    // appear.
    f.setText(linked(LinkText, LinkRange, QUrl(QStringLiteral("https://example.com"))), LinkRange);
    const QString menu = f.menu();
    // The styles manager supplies the expected submenu itself, with the options the view is
    // expected to use, so its items are not listed here.
    const QString styleMenu = menufixture::dumpMenu(
        *styles
             .menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
                 jxcommand::applyStyle, &styles, false, QString(), true, true, false),
        f.view.get());
    // Splitting and joining indents the second and later lines of the submenu; the first gets its
    // two spaces separately.
    EXPECT_EQ(menu.toStdString(),
        QString(lines({"---", "Style >", QStringLiteral("  ") + styleMenu.split(u'\n').join(QStringLiteral("\n  ")),
                    "---", "Custom [customCommand->none]", "---", Colours, Font})
            + share())
            .toStdString());
    // Guards against two equally empty style menus comparing equal. The target is the styles
    // manager, not the view, hence "other".
    EXPECT_TRUE(menu.contains(QStringLiteral("Body [applyStyle->other]")));
    EXPECT_EQ(f.delegate.tableFlags, QList<bool> {false});
}

TEST(ContextualMenu, AViewThatIsNotEditableGivesTheReadOnlyMenu)
{
    MenuFixture f;
    f.view->setEditable(false);
    f.setText(AttributedString(QStringLiteral("Some words")), Range(0, 4));
    // Cut, Paste, formatting and counts are gone, and the look-up items stand at the top level
    // instead of under Writing Tools.
    EXPECT_EQ(f.menu().toStdString(),
        QString(lines({lookUpItems(QString()), "---", "Copy [copy->view]", "---", "Speech >",
                    "  Start Speaking [startSpeaking->view]", "  Stop Speaking [stopSpeaking->view]"})
            + share())
            .toStdString());
}

TEST(ContextualMenu, AnEditablePlainTextKeepsThePlatformsMenu)
{
    MenuFixture f;
    f.view->setRichText(false);
    f.setText(AttributedString(QStringLiteral("Plain")), Range(0, 5));
    // Compared in full, so an added look-up, font or counts item would fail the test.
    EXPECT_EQ(f.menu().toStdString(),
        lines({"Undo [undo->view]", "Redo [redo->view]", "---", "Cut [cut->view]", "Copy [copy->view]",
                  "Paste [paste->view]", "Delete [delete->view]", "---", "Select All [selectAll->view]"})
            .toStdString());
}

TEST(ContextualMenu, AnInsertionPointAtTheStartCountsNothing)
{
    MenuFixture f;
    f.setText(AttributedString(QStringLiteral("Three short words")), Range(0, 0));
    // With nothing selected and nothing before the insertion point there are neither look-up items
    // nor counts.
    EXPECT_EQ(f.menu().toStdString(), lines({Clipboard, editingTail(QString())}).toStdString());
    // Further in, the words and characters before the insertion point count.
    f.view->setSelectedRange(Range(6, 0));
    // Before position 6 stand "Three" and a space: one word of three, 6 characters of 17.
    EXPECT_TRUE(f.menu().contains(counts("1 of 3", "6 of 17"))) << f.menu().toStdString();
}

TEST(ContextualMenu, AListParagraphOffersRenumbering)
{
    MenuFixture f;
    platform::ParagraphStyle style;
    style.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
    // The number is ordinary text between two tabs, while the list itself sits in the paragraph
    // style. Position 5 falls inside "Item".
    f.setText(AttributedString(QStringLiteral("\t1.\tItem\n"),
                  {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}),
        Range(5, 0));
    EXPECT_TRUE(f.menu().startsWith(lines({"Re-number List [renumberSelectedList->view]", "---", "Cut"})))
        << f.menu().toStdString();
}

TEST(ContextualMenu, GuessesOfALongTextSeeTwoThousandCharactersEachSide)
{
    struct Case {
        const char* what;
        qsizetype length;
        Range range;
        qsizetype contextLength;
        Range moved;
    };
    // Up to 10000 characters the text is taken whole. One more and it is cut to 2000 on each side:
    // for 5 characters at 5000 it runs from 3000 to 7005, 4005 long, with the word now at 2000. At
    // 1500 nothing is cut in front, giving 0 to 3505; at 9990 it runs from 7990 to the end, 2011
    // long.
    const Case cases[] = {
        {"short text whole", 10000, Range(5000, 5), 10000, Range(5000, 5)},
        {"long text cut both sides", 10001, Range(5000, 5), 4005, Range(2000, 5)},
        {"near the start only the end is cut", 10001, Range(1500, 5), 3505, Range(1500, 5)},
        {"near the end only the start is cut", 10001, Range(9990, 5), 2011, Range(2000, 5)},
    };
    for (const Case& c : cases) {
        // The letters then run through the alphabet again and again, so a context cut a few
        // characters off shows up as different text. With one repeated letter the last comparison
        // could not fail.
        QString text(c.length, u'a');
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(u'a' + i % 26));
        Range moved;
        const QString context = JXBaseTextView::spellingGuessContextForRange(text, c.range, &moved);
        EXPECT_EQ(context.size(), c.contextLength) << c.what;
        EXPECT_EQ(moved, c.moved) << c.what;
        // Ties the two results together: the moved range must pick the same characters out of the
        // context as the old one did out of the text.
        EXPECT_EQ(context.mid(moved.location, moved.length), text.mid(c.range.location, c.range.length)) << c.what;
    }
}

TEST(StylesPopUp, ThePositioningItemIsTheTypingAttributesStyle)
{
    MenuFixture f;
    JXStylesManager styles;
    styles.setReadsStylesFromDisk(false);
    JXStyleRef body = JXStyle::create();
    body->setName(QStringLiteral("Body"));
    body->setUUID(QStringLiteral("B"));
    styles.setStyles({body});
    f.setText(AttributedString(QStringLiteral("Some text")), Range(0, 0));
    platform::MenuItem* positioning = nullptr;
    // The delegate has no styles manager yet, which must give no menu at all.
    EXPECT_FALSE(f.view->stylesContextualMenu(&positioning)) << "no styles manager, no menu";
    f.delegate.styles = &styles;
    // Changes a copy and sets it back. The style is named by its UUID, "B", while the title
    // expected below is its name.
    platform::Attributes typing = f.view->typingAttributes();
    typing.insert(JXCharacterStyleIDAttributeName, QStringLiteral("B"));
    f.view->setTypingAttributes(typing);
    // The menu is held in a variable while the raw item pointer filled in beside it is read.
    std::unique_ptr<platform::Menu> menu = f.view->stylesContextualMenu(&positioning);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(positioning);
    EXPECT_EQ(positioning->title(), QStringLiteral("Body"));
    // The location lies in the view's visible part.
    f.view->show();
    EXPECT_TRUE(f.view->rect().contains(f.view->stylesContextualMenuLocation().toPoint()));
}

} // namespace
