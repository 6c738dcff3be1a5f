/*
 * Drives the list commands for cycling, menus, markers, the list panel and indenting, and checks
 * both the text and the list formats in the paragraph styles. The markers are real characters in
 * the storage, so a command changes the string and moves the indexes behind it, and paragraphs are
 * looked up by their words. ListViewFixture builds three paragraphs in nested lists. Whether the
 * user is still cycling is kept for all views together, so the cycling tests reset it before their
 * first press. The last test sends a finished text through RTF and LibreOffice to see whether real
 * lists arrive.
 */
#include "FormattingFixture.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextListPopUp.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextListPanel.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"
#include "support/RangePrinting.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace {

using Lists = QList<std::shared_ptr<platform::TextList>>;

// The format is a list holding the marker and its options, the same shape that formatsAt gets from
// a TextList, so the two can be compared by value.
QVariant format(const char* marker, qint64 options = 0)
{
    return JXListFormat::make(QString::fromLatin1(marker), options);
}

// The substring has to occur in the text, and its first occurrence decides which paragraph is
// read.
Lists listsAt(platform::TextStorage& storage, const QString& substring)
{
    return storage.attribute(platform::ParagraphStyleAttributeName, storage.string().indexOf(substring))
        .value<ParagraphStyle>()
        .textLists();
}

// The formats of the item's lists, outermost first.
QVariantList formatsAt(platform::TextStorage& storage, const QString& substring)
{
    QVariantList formats;
    for (const auto& list : listsAt(storage, substring))
        formats.append(JXListFormat::ofTextList(*list));
    return formats;
}

// A view whose text is "one", "two", "three" with the paragraphs in lists of these formats (by depth).
struct ListViewFixture : FormattingFixture {
    // The outer list has one entry for each paragraph, three at most since there are only three
    // words. An inner list gives the formats of the lists around that paragraph, from the
    // outermost to the innermost.
    explicit ListViewFixture(const QList<QVariantList>& paragraphFormats)
    {
        static const QStringList words {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        platform::MutableAttributedString text;
        // Paragraphs with the same formats down to some depth have to share one TextList object
        // there, not merely equal ones. This map hands out the object already made.
        std::map<QString, std::shared_ptr<platform::TextList>> made;
        for (qsizetype i = 0; i < paragraphFormats.size(); ++i) {
            Lists lists;
            QString key;
            for (const QVariant& each : paragraphFormats.at(i)) {
                // The key grows with the depth and so names the whole path. For a disc list within
                // a disc list it has one part at first and then two, which keeps the inner list
                // apart from the outer one.
                key += each.toList().value(0).toString() + each.toList().value(1).toString() + u'|';
                // Asking the map for a new key puts a null pointer there. Through the reference
                // the new list is stored in the map for later paragraphs too.
                std::shared_ptr<platform::TextList>& list = made[key];
                if (!list)
                    list = JXListFormat::textList(each);
                lists.append(list);
            }
            ParagraphStyle style;
            style.setTextLists(lists);
            // The line break gets the style of the paragraph it ends. The last paragraph has none,
            // so no empty line follows it.
            text.append(AttributedString(words.at(i) + (i + 1 < paragraphFormats.size() ? u"\n" : u""),
                {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
        }
        setText(text);
        // Renumbering needs the text and its styles in place, so it comes after setText. The event
        // loop pass then ends the open undo group, and clearing the stack leaves only the steps of
        // the command under test.
        view->renumberTextListAtIndex(0);
        QCoreApplication::processEvents();
        view->undoManager()->removeAllActions();
    }
};

// The lists need at least one format, because the paragraphs around "two" are put into the first
// of them.
struct CycleCase {
    const char* name;
    QVariantList lists; // of "two", outermost first
    qint64 tag; // 1 backwards
    QVariant expected; // the innermost list of "two" afterwards
};

// One press after a pause: the cycle order's next format, from the parent's for a nested list out of order;
// a nested list under a parent numbered with prepended markers takes the parent's format.
TEST(ListCommands, CycleTable)
{
    // A nested disc list under a disc list has its parent's format, so it takes the one after
    // that, circle. A circle list there is already one step past the parent and goes on to square.
    // The box is not part of the cycle and starts it at disc.
    const CycleCase cases[] = {
        {"forwards from the last", {format("{lower-roman})")}, 0, format("{hyphen}")},
        {"backwards from the first", {format("{hyphen}")}, 1, format("{lower-roman})")},
        {"one level of numbers", {format("{decimal}.")}, 0, format("{lower-alpha})")},
        {"nested like its parent", {format("{disc}"), format("{disc}")}, 0, format("{circle}")},
        {"nested in order", {format("{disc}"), format("{circle}")}, 0, format("{square}")},
        {"nested under prepended numbers", {format("{decimal}.", 1), format("{disc}")}, 0, format("{decimal}.", 1)},
        {"outside the cycle", {format("{box}")}, 0, format("{disc}")},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The neighbours are in the outer list only, so a nested "two" stands alone on its level.
        ListViewFixture f({{c.lists.first()}, c.lists, {c.lists.first()}});
        f.view->setSelectedRange(Range(f.storage().string().indexOf("two") + 1, 0));
        // A press in an earlier test may have left the cycling state on, and a nested list would
        // then walk on from its own format.
        f.view->resetIsCyclingListStyle(f.view.get());
        // A plain object with a tag is enough as a sender, since the command reads the direction
        // from that property.
        QObject sender;
        sender.setProperty("tag", c.tag);
        f.view->runCommand(jxcommand::cycleListStyle, &sender);
        const QVariantList after = formatsAt(f.storage(), "two");
        // The sizes must agree before the last format and those in front of it are taken, so a
        // list lost or added on the way stops the row here.
        ASSERT_EQ(after.size(), c.lists.size());
        EXPECT_EQ(after.last(), c.expected);
        EXPECT_EQ(after.mid(0, after.size() - 1), c.lists.mid(0, c.lists.size() - 1)) << "enclosing lists stay";
        EXPECT_EQ(f.closeUndoStep(), QStringLiteral("Change List Style"));
    }
}

// Presses within a second walk the innermost list from its own format; the reset one second after the last
// press (here the clock is the test's) makes the next press start from the parent's again.
TEST(ListCommands, PressesWithinASecondWalkOn)
{
    ListViewFixture f({{format("{disc}")}, {format("{disc}"), format("{disc}")}, {format("{disc}")}});
    f.view->setSelectedRange(Range(f.storage().string().indexOf("two"), 0));
    f.view->resetIsCyclingListStyle(f.view.get());
    const AttributedString before = f.text();
    f.view->cycleListStyle(nullptr);
    EXPECT_EQ(formatsAt(f.storage(), "two").last(), format("{circle}"));
    EXPECT_TRUE(JXBaseTextView::isCyclingListStyle());
    // The pending request shows that the press arranged for its own reset. The test does not wait
    // for it but makes the call itself.
    EXPECT_TRUE(platform::hasPendingPerformRequests(f.view.get(), QStringLiteral("_resetIsCyclingListStyle")));
    // The list is still being cycled, so this press goes from circle to square.
    f.view->cycleListStyle(nullptr);
    EXPECT_EQ(formatsAt(f.storage(), "two").last(), format("{square}"));
    // Each marker stands between two tabs. That of "two" has changed to the small square, while
    // its neighbours keep their bullets.
    EXPECT_EQ(f.storage().string(), "\t\u2022\tone\n\t\u25AA\ttwo\n\t\u2022\tthree");

    // A second passes.
    f.view->resetIsCyclingListStyle(nullptr);
    EXPECT_TRUE(JXBaseTextView::isCyclingListStyle()) << "another object's reset is not this view's";
    f.view->resetIsCyclingListStyle(f.view.get());
    EXPECT_FALSE(JXBaseTextView::isCyclingListStyle());
    // The list stands at square, which is not the format after the parent's disc. With the cycling
    // state off the press starts from the parent again and gives circle, not whatever follows
    // square.
    f.view->cycleListStyle(nullptr);
    EXPECT_EQ(formatsAt(f.storage(), "two").last(), format("{circle}")) << "after a pause: one step after the parent's";

    EXPECT_TRUE(f.undoGivesBack(before)) << "the presses of one event are one step";
    // The last press has asked for another delayed reset. It is cancelled while the view still
    // exists, and the shared state is then cleared by hand so that the next test does not start in
    // the middle of a cycle.
    platform::cancelPreviousPerformRequests(f.view.get());
    f.view->resetIsCyclingListStyle(f.view.get());
}

// The list menus: a standard format applies, "None" removes, a format outside the menu does nothing; a
// marker makes a list and no marker removes it; the last pop-up item opens the list panel.
TEST(ListCommands, MenusMarkersAndPanel)
{
    EXPECT_EQ(JXBaseTextView::changeListStyleFromMenuTempPopUp().numberOfItems(), 17);
    EXPECT_EQ(JXBaseTextView::cycleListTempPopUp().numberOfItems(), 19);

    FormattingFixture f;
    f.setText(AttributedString(QStringLiteral("one\ntwo")));
    f.view->selectAll();
    const AttributedString plain = f.text();
    platform::MenuItem item(QStringLiteral("Numbers"));
    item.setRepresentedObject(format("{upper-alpha}."));
    f.view->runCommand(jxcommand::changeListStyleFromMenu, &item);
    EXPECT_EQ(f.storage().string(), "\tA.\tone\n\tB.\ttwo");
    // Closing the step here keeps the list in an undo group of its own. The undo further down then
    // takes back only the removal and returns to the listed text, not to the plain one.
    EXPECT_EQ(f.closeUndoStep(), QStringLiteral("Change List Style"));
    const AttributedString listed = f.text();

    item.setRepresentedObject(format("{lower-greek}."));
    f.view->changeListStyleFromMenu(&item);
    EXPECT_EQ(f.text(), listed) << "not a format of the menu";
    // This item has no represented object, and that is how the command knows that the list should
    // go.
    platform::MenuItem none(QStringLiteral("None"));
    f.view->changeListStyleFromMenu(&none);
    EXPECT_EQ(f.storage().string(), plain.string());
    EXPECT_TRUE(f.undoGivesBack(listed));

    // The markers have come and gone since the first selection, so the whole text is selected
    // anew.
    f.view->selectAll();
    f.view->makeSelectionListWithMarker_options(QString(), 0);
    EXPECT_EQ(f.storage().string(), plain.string()) << "no marker: no list";
    f.view->makeSelectionListWithMarker_options(QStringLiteral("{decimal})"), 0);
    EXPECT_EQ(f.storage().string(), "\t1)\tone\n\t2)\ttwo");

    // The pop-up is a shared object, and the command gets it as its sender and goes by the item
    // selected in it.
    JXTextListPopUp& popUp = JXBaseTextView::changeListStyleFromMenuTempPopUp();
    popUp.selectItemAtIndex(popUp.numberOfItems() - 1);
    const AttributedString beforePanel = f.text();
    f.view->changeListStyle(&popUp);
    EXPECT_TRUE(platform::TextListPanel::shared().isVisible());
    EXPECT_EQ(platform::TextListPanel::shared().textView(), f.view.get());
    // Opening the panel must not touch the text yet, since no format has been chosen.
    EXPECT_EQ(f.text(), beforePanel);
    platform::TextListPanel::shared().hide();

    // Lists need paragraph styles, which a plain text view does not offer, so the command has to
    // be disabled there.
    f.view->setRichText(false);
    platform::MenuItemState state;
    EXPECT_FALSE(f.view->commandEnabled(jxcommand::cycleListStyle, state));
}

// Indenting a selection of list items nests them and keeps their paragraphs selected; outdenting takes them
// back; a mixed selection moves its indents by a step.
TEST(ListCommands, IndentingListItems)
{
    ListViewFixture f({{format("{decimal}.")}, {format("{decimal}.")}, {format("{decimal}.")}});
    // Eight characters from "two" take in its line break and the marker "3." with both tabs, and
    // end just before "three". The third paragraph is only touched at its marker, yet it must be
    // nested as well.
    f.view->setSelectedRange(Range(f.storage().string().indexOf("two"), 8));
    f.view->increaseIndents();
    // The nested items form a new list that counts from 1 again.
    EXPECT_EQ(f.storage().string(), "\t1.\tone\n\t1.\ttwo\n\t2.\tthree");
    // The first line takes eight characters: two tabs, "1.", "one" and the line break. The
    // selection has grown to cover both nested paragraphs in full, markers included.
    EXPECT_EQ(f.view->selectedRange(), Range(8, f.storage().length() - 8));
    EXPECT_EQ(listsAt(f.storage(), "three").size(), 2);
    f.view->decreaseIndents();
    // Back on the outer level the items join the first list again, so the numbers run on to 3.
    EXPECT_EQ(f.storage().string(), "\t1.\tone\n\t2.\ttwo\n\t3.\tthree");

    FormattingFixture mixed;
    mixed.setText(AttributedString(QStringLiteral("plain\n")));
    mixed.view->selectAll();
    mixed.view->increaseIndents();
    // Without a list the command moves the indent by one step of 18 points.
    EXPECT_DOUBLE_EQ(
        mixed.storage().attribute(platform::ParagraphStyleAttributeName, 0).value<ParagraphStyle>().headIndent(), 18);
}

class ListsLibreOffice : public TemporaryFolderTest { };

// Bullet, numbered and nested lists made by the commands, written as RTF, open in LibreOffice with the same
// list kinds, nesting and numbers.
TEST_F(ListsLibreOffice, ListsMadeByCommandsOpenAsLists)
{
    REQUIRE_TOOL("soffice");
    FormattingFixture f;
    f.setText(
        AttributedString(QStringLiteral("Shopping\napples\npears\nSteps\nfirst\ndetail\nmore detail\nsecond\nEnd")));
    // Selects from the first occurrence of one text to the end of the first occurrence of the
    // other. The string is read anew each time, because the markers put in by earlier commands
    // shift the indexes. The length is counted in bytes, so the texts passed in have to be plain
    // ASCII.
    const auto select = [&](const char* from, const char* to) {
        const QString string = f.storage().string();
        const qsizetype start = string.indexOf(QString::fromUtf8(from));
        const qsizetype end = string.indexOf(QString::fromUtf8(to)) + qsizetype(strlen(to));
        f.view->setSelectedRange(Range(start, end - start));
    };
    select("apples", "pears");
    f.view->makeSelectionListWithMarker_options(QStringLiteral("{disc}"), 0);
    select("first", "second");
    f.view->makeSelectionListWithMarker_options(QStringLiteral("{decimal}."), 0);
    select("detail", "more detail");
    // Indenting comes first, because the marker is meant for a nested list. Set on the outer level
    // it would change the format there and add no nesting.
    f.view->increaseIndents();
    select("detail", "more detail");
    f.view->makeSelectionListWithMarker_options(QStringLiteral("{lower-alpha}."), 0);
    // The item after the nested ones goes on with 2, which shows that the outer list was not
    // split. The test stops here if the text is wrong, since a conversion would then say nothing
    // about the RTF.
    ASSERT_EQ(f.storage().string(),
        "Shopping\n\t\u2022\tapples\n\t\u2022\tpears\nSteps\n\t1.\tfirst\n\ta.\tdetail\n\tb.\tmore "
        "detail\n\t2.\tsecond\nEnd");

    const QString rtf = writeFile(QStringLiteral("lists.rtf"), platform::RtfWriter::write(f.text()));
    const testtools::ToolResult result = testtools::convertWithLibreOffice(rtf, QStringLiteral("html"), folder());
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QFile file(pathFor(QStringLiteral("lists.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(file.readAll());
    // The structure alone: the body without fonts, styles and white space.
    html = html.mid(html.indexOf(QStringLiteral("<body")));
    // The body tag may carry attributes, so the cut is made behind its closing bracket and not
    // after a fixed length.
    html = html.mid(html.indexOf(u'>') + 1);
    html.truncate(html.indexOf(QStringLiteral("</body>")));
    // Taking out all white space also joins words and attributes. That is why the expected text
    // has "moredetail" and "oltype", the latter from an ol tag with a type.
    html.remove(QRegularExpression(QStringLiteral("</?font[^>]*>| style=\"[^\"]*\"|\\s+")));
    EXPECT_EQ(html,
        "<p>Shopping</p><ul><li><p>apples</p><li><p>pears</p></ul><p>Steps</p>"
        "<ol><li><p>first</p><oltype=\"a\"><li><p>detail</p><li><p>moredetail</p></ol><li><p>second</p></ol>"
        "<p>End</p>");
}

} // namespace
