// The toolbar's quick search over a fake project: which rows are gathered and in what order, the snippets of
// text matches, and where a chosen row is opened.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/search/PLMQuickSearch.h"
#include "app/search/PLMToolbarSearchResultsController.h"
#include "framework/tables/JXMenuTableView.h"
#include "platform/appkit/Event.h"

#include <QApplication>
#include <QHash>
#include <QListWidgetItem>
#include <QPalette>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace quicksearchtest {

using Kind = PLMQuickSearchRow::Kind;

// One project item with all the answers the port gives about it. The strings are kept here and not
// in the binder document, so a test can change them after a search and see how old rows behave.
struct Entry {
    PLMBinderDocumentPointer item;
    QString title;
    QString synopsis;
    QString text;
    bool trashed = false;
    bool root = false;
};

// One request to show an item: the place asked for, the item's identifier and the range to select,
// which is Range::notFound() when nothing is to be selected. The defaulted comparison lets whole
// lists of openings be compared in order.
struct Opening {
    QString where;
    QString uuid;
    platform::Range range;
    bool operator==(const Opening&) const = default;
};

// A project held as a plain list. The search reads items and strings from it, and the port's
// actions are only recorded, so a test can check what a chosen row asked for. Removing an entry
// stands for deleting the item: its identifier is then no longer found, even if a test still holds
// the pointer.
class FakeProject : public PLMQuickSearchWindowPort {
public:
    // The text comes before the synopsis here, but after it in Entry, so the initializer below
    // swaps them. The order of the calls is the project's order, which the expected rows depend
    // on.
    PLMBinderDocumentPointer add(const QString& title, const QString& text = {}, const QString& synopsis = {},
        bool trashed = false, bool root = false)
    {
        auto item = std::make_shared<PLMBinderDocument>();
        item->setType(PLMBinderDocument::TextType);
        entries.append({item, title, synopsis, text, trashed, root});
        return item;
    }
    // Finds by pointer identity. The result points into the list, so it must not be kept across an
    // add or a removal. Null means the item is not in the project.
    const Entry* entry(const PLMBinderDocumentPointer& item) const
    {
        for (const Entry& e : entries) {
            if (e.item == item)
                return &e;
        }
        return nullptr;
    }
    // Gives write access to an entry, so that a test can edit a text after the search. With equal
    // titles the first one added is found.
    Entry* entry(const QString& title)
    {
        for (Entry& e : entries) {
            if (e.title == title)
                return &e;
        }
        return nullptr;
    }

    PLMBinderDocumentList allBinderDocuments() const override
    {
        PLMBinderDocumentList items;
        for (const Entry& e : entries)
            items.append(e.item);
        return items;
    }
    // Null for an identifier whose entry has been removed; this is how a controller holding older
    // rows learns that the item is gone.
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        for (const Entry& e : entries) {
            if (e.item->uniqueID() == uuid)
                return e.item;
        }
        return nullptr;
    }
    // This and the other getters that read an entry use it without a null check, so the item must
    // still be in the list.
    QString displayTitle(const PLMBinderDocumentPointer& item) const override { return entry(item)->title; }
    QString synopsisString(const PLMBinderDocumentPointer& item) const override { return entry(item)->synopsis; }
    QString textString(const PLMBinderDocumentPointer& item) const override { return entry(item)->text; }
    bool isInTrash(const PLMBinderDocumentPointer& item) const override { return entry(item)->trashed; }
    bool isRootFolder(const PLMBinderDocumentPointer& item) const override { return entry(item)->root; }
    bool isTextItem(const PLMBinderDocumentPointer&) const override { return true; }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer&) const override { return {}; }
    QString binderPath(const PLMBinderDocumentPointer& item) const override { return entry(item)->title; }
    void loadInCurrentEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        openings.append({QStringLiteral("current"), item->uniqueID(), range});
    }
    void loadInOtherEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        openings.append({QStringLiteral("other"), item->uniqueID(), range});
    }
    void showQuickReferencePanel(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        openings.append({QStringLiteral("panel"), item->uniqueID(), range});
    }
    void runFullProjectSearch(const QString& searchString) override { fullSearches.append(searchString); }
    // Writes the bare identifier under a type of its own, so a test can read back which item was
    // dragged. It reports success for whatever item it is given.
    bool writeBinderItemDrag(QMimeData& data, const PLMBinderDocumentPointer& item, QObject*) override
    {
        data.setData(QStringLiteral("application/x-dragged-item"), item->uniqueID().toUtf8());
        return true;
    }
    // Counted rather than flagged, so a test can tell one closing for each drag from a single one.
    void closeSearchMenu() override { ++menusClosed; }

    QList<Entry> entries;
    int menusClosed = 0;
    QList<Opening> openings;
    QStringList fullSearches;
};

// Every character 7 points wide.
double fixedWidth(const QString& text)
{
    // size() counts UTF-16 units, so the dash and the curly quote used in these tests are one
    // character each.
    return 7.0 * text.size();
}

// The default width of 300 points holds 42 whole characters at 7 points each.
QList<PLMQuickSearchRow> gather(const FakeProject& project, const QString& search, double width = 300)
{
    return PLMQuickSearch::gatherRows(project, search, width, fixedWidth);
}

// The rows as "kind:string" for titles, synopses and headers, and the owning title for text rows.
QStringList describe(const FakeProject& project, const QList<PLMQuickSearchRow>& rows)
{
    QStringList out;
    for (const PLMQuickSearchRow& row : rows) {
        switch (row.kind) {
        case Kind::Header:
            out << QStringLiteral("#") + row.string;
            break;
        case Kind::Separator:
            out << QStringLiteral("-");
            break;
        case Kind::Title:
            out << QStringLiteral("T:") + row.string;
            break;
        case Kind::Synopsis:
            out << QStringLiteral("S:") + row.string;
            break;
        case Kind::Text:
            // The row's own string is a snippet that depends on the width, so the owner is named
            // instead. The item must still be in the project, since the title is read from its
            // entry.
            out << QStringLiteral("X:") + project.displayTitle(project.binderDocumentForUniqueID(row.uuid));
            break;
        case Kind::FullSearch:
            out << QStringLiteral("Full:") + row.string;
            break;
        }
    }
    return out;
}

} // namespace quicksearchtest

using namespace quicksearchtest;

TEST(QuickSearchGathering, TitlesSynopsesAndTextsInTheirGroups)
{
    FakeProject project;
    // The only match is in the synopsis of a root folder, so this item must give no row at all.
    project.add(QStringLiteral("Draft"), {}, QStringLiteral("moon root"), false, true);
    project.add(QStringLiteral("Moonrise"), QStringLiteral("No match here."), QStringLiteral("the moon"));
    // Added before Moonless but expected after it, although both titles start with the search; it
    // still comes ahead of Blue moon, which was added later.
    project.add(QStringLiteral("Moon trashed"), {}, {}, true);
    project.add(QStringLiteral("Blue moon"));
    project.add(QStringLiteral("moon"));
    // The match is in the synopsis alone. The row expected for it reads "S:Harbour", so a synopsis
    // row's string is the item's title and not its synopsis.
    project.add(QStringLiteral("Harbour"), {}, QStringLiteral("A Moon over it"));
    project.add(QStringLiteral("Moonless"), QStringLiteral("The moon was gone."));

    const QList<PLMQuickSearchRow> rows = gather(project, QStringLiteral("Moon"));
    // The exact title first, the start-of-title matches with the trashed one among the others; a title
    // match is not repeated under synopses (Moonrise), a root folder's synopsis is not listed, but a title
    // match's text matches are.
    EXPECT_EQ(describe(project, rows),
        (QStringList {"#Titles", "T:moon", "T:Moonrise", "T:Moonless", "T:Moon trashed", "T:Blue moon", "-",
            "#Synopses", "S:Harbour", "-", "#Text", "X:Moonless", "-", "Full:Full Project Search"}));
    // Row 11 is the only text row: six title rows with their header, a separator, two synopsis
    // rows, a separator and the text header stand before it. "The " takes 4 characters, so the
    // match is at 4.
    const PLMQuickSearchRow& text = rows.at(11);
    EXPECT_EQ(text.textRange, platform::Range(4, 4));
    EXPECT_EQ(text.string, QStringLiteral("The moon was gone."));

    // Without text matches there is no full search row; without any match there are no rows.
    EXPECT_EQ(describe(project, gather(project, QStringLiteral("Harbour"))), (QStringList {"#Titles", "T:Harbour"}));
    EXPECT_TRUE(gather(project, QStringLiteral("zebra")).isEmpty());
    // An empty search string counts as no search, not as one that matches everything.
    EXPECT_TRUE(gather(project, QString()).isEmpty());
}

TEST(QuickSearchGathering, TextMatchesAreDealtByTurnsAndGroupedByItem)
{
    FakeProject project;
    // "echo" stands at 0, 9, 18, 29 and 39, so three such items offer fifteen matches, more than
    // are listed.
    const QString five = QStringLiteral("echo one echo two echo three echo four echo five");
    project.add(QStringLiteral("A"), five);
    project.add(QStringLiteral("B"), five);
    project.add(QStringLiteral("C"), five);
    const QList<PLMQuickSearchRow> rows = gather(project, QStringLiteral("echo"));
    QStringList texts;
    QList<qsizetype> starts;
    for (const PLMQuickSearchRow& row : rows) {
        if (row.kind == Kind::Text) {
            texts << project.displayTitle(project.binderDocumentForUniqueID(row.uuid));
            // The rows of one item must follow its text, so the start of each match is kept beside
            // the owner's title.
            starts << row.textRange.location;
        }
    }
    // Four of A (turns one to four), three each of B and C: ten rows in all, grouped by item.
    EXPECT_EQ(texts, (QStringList {"A", "A", "A", "A", "B", "B", "B", "C", "C", "C"}));
    // The first four are A's matches in text order; the fifth is B's first, back at 0. A's match
    // at 39 is left out because the tenth row was reached in the fourth turn. Filling up item by
    // item would have given A and B five rows each and C none.
    EXPECT_EQ(starts.mid(0, 5), (QList<qsizetype> {0, 9, 18, 29, 0}));
    EXPECT_EQ(rows.last().kind, Kind::FullSearch);
}

TEST(QuickSearchGathering, QuotesMatchLooselyAndCaseIsIgnored)
{
    FakeProject project;
    // The title has a curly apostrophe and the search a straight one, in capitals, so both kinds
    // of loose matching are needed for this row.
    project.add(QStringLiteral("Don\u2019t Look"));
    EXPECT_EQ(
        describe(project, gather(project, QStringLiteral("DON'T"))), (QStringList {"#Titles", "T:Don\u2019t Look"}));
    // A search without punctuation is ruled out of a text by its first letter in either case.
    project.add(QStringLiteral("Harbour"), QStringLiteral("lOOk back"));
    // The first item is still in the project and matches by its title, so its group comes before
    // the text group.
    EXPECT_EQ(describe(project, gather(project, QStringLiteral("look"))),
        (QStringList {"#Titles", "T:Don\u2019t Look", "-", "#Text", "X:Harbour", "-", "Full:Full Project Search"}));
}

TEST(QuickSearchSnippet, CutsLongParagraphsAroundTheMatch)
{
    // A match 3000 characters into a paragraph of 5000 characters.
    QString paragraph;
    while (paragraph.size() < 5000)
        paragraph += QStringLiteral("lorem ipsum dolor sit amet ");
    // The filler is 27 characters long, so the loop stops at 5022 and the cut brings the paragraph
    // to exactly 5000.
    paragraph.truncate(5000);
    // Six characters replace six, so the length and all later positions stay as they were.
    paragraph.replace(3000, 6, QStringLiteral("MATCH!"));
    const QString text = QStringLiteral("First line.\n") + paragraph + QStringLiteral("\nLast line.");
    // The first line and its line break take 12 characters, which moves the match from 3000 in the
    // paragraph to 3012 in the text. The length of 5 leaves out the exclamation mark.
    const platform::Range match(12 + 3000, 5);
    // Room for 11, 28 and 285 characters: each far less than the paragraph, so it has to be cut
    // every time.
    for (double width : {80.0, 200.0, 2000.0}) {
        const QString snippet = PLMQuickSearch::textSnippetAroundRange_inString_width(match, text, width, fixedWidth);
        SCOPED_TRACE(width);
        ASSERT_TRUE(snippet.startsWith(QStringLiteral("...")));
        // The three dots are not counted as context. A snippet without the match would give -4 and
        // fail the lower bound.
        const qsizetype before = snippet.indexOf(QStringLiteral("MATCH")) - 3;
        // The lower bound holds even at 80 points: dots, 10 characters and the match are 18
        // characters or 126 points, so a snippet may be wider than asked rather than lose the
        // words before its match.
        EXPECT_GE(before, 10);
        EXPECT_LE(before, 25);
    }
}

TEST(QuickSearchSnippet, PunctuationTabsAndSpaces)
{
    const QString text = QStringLiteral("He said \u2014 then left.");
    // The dash is at 8, after "He said ". The whole text would fit into 500 points, yet a match
    // that is only punctuation is shown alone, without the words around it.
    EXPECT_EQ(PLMQuickSearch::textSnippetAroundRange_inString_width(platform::Range(8, 1), text, 500, fixedWidth),
        QStringLiteral("\u2014"));
    // Leading white space goes, tabs become spaces and pairs of spaces halve on either side of the match
    // (an odd run keeps the larger half), while the match keeps its own.
    const QString spaced = QStringLiteral("\t  One\tword   here  two  words\tafter     end");
    // The range covers both words and the two spaces between them, 10 characters, and these spaces
    // must survive.
    const platform::Range found(spaced.indexOf(QStringLiteral("two  words")), 10);
    // Before the match, the three spaces after "word" become two and the two after "here" become
    // one; behind it, the five after "after" become three. The width of 5000 leaves plenty of
    // room, so nothing is cut and only the white space changes.
    EXPECT_EQ(PLMQuickSearch::textSnippetAroundRange_inString_width(found, spaced, 5000, fixedWidth),
        QStringLiteral("One word  here two  words after   end"));
}

TEST(QuickSearchOpening, TitleAndSynopsisRowsDragTheirItemAndOtherRowsDoNotDrag)
{
    FakeProject project;
    const PLMBinderDocumentPointer titled = project.add(QStringLiteral("Comet"), QStringLiteral("A comet passes."));
    const PLMBinderDocumentPointer summed
        = project.add(QStringLiteral("Night"), QString(), QStringLiteral("The comet returns."));
    PLMToolbarSearchResultsController controller(project);
    // Set before the search, because the snippets are measured while the rows are made; with it
    // the result does not depend on the fonts of the machine.
    controller.setWidthMeasure(fixedWidth);
    // Comet gives a title row and a text row, Night a synopsis row, with headers, separators and
    // the full search row around them.
    controller.updateSearchResultsWithString_availableWidth(QStringLiteral("comet"), 300);
    EXPECT_TRUE(controller.tableView()->dragEnabled());
    const QList<PLMQuickSearchRow>& rows = controller.searchResults();
    QStringList dragged;
    for (int row = 0; row < rows.size(); ++row) {
        const std::unique_ptr<QMimeData> data = controller.dragDataForRow(row);
        const bool itemRow
            = rows[row].kind == PLMQuickSearchRow::Kind::Title || rows[row].kind == PLMQuickSearchRow::Kind::Synopsis;
        SCOPED_TRACE(row);
        // The text row has an item too, but must give no drag data, just like headers, separators
        // and the full search.
        EXPECT_EQ(bool(data), itemRow);
        if (data)
            dragged.append(QString::fromUtf8(data->data(QStringLiteral("application/x-dragged-item"))));
    }
    EXPECT_EQ(dragged, (QStringList {titled->uniqueID(), summed->uniqueID()}));
    // One closing for each of the two drags; the rows that gave no data left the menu alone.
    EXPECT_EQ(project.menusClosed, 2);
    // An index before the first row or just past the last gives null.
    EXPECT_FALSE(controller.dragDataForRow(-1));
    EXPECT_FALSE(controller.dragDataForRow(int(rows.size())));

    // An item deleted since the list was made cannot be dragged.
    project.entries.removeIf([&](const Entry& entry) { return entry.item == titled; });
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].kind == PLMQuickSearchRow::Kind::Title)
            EXPECT_FALSE(controller.dragDataForRow(row));
    }
}

TEST(QuickSearchOpening, RowsOpenWhereTheModifiersSay)
{
    FakeProject project;
    const PLMBinderDocumentPointer item = project.add(QStringLiteral("Scene"), QStringLiteral("A comet passes."));
    PLMToolbarSearchResultsController controller(project);
    controller.setWidthMeasure(fixedWidth);
    controller.updateSearchResultsWithString_availableWidth(QStringLiteral("comet"), 300);
    // The title does not contain the search, so the text match is row 1, between its header at 0
    // and the separator at 2, and the full search is row 3. The calls below rely on these numbers.
    ASSERT_EQ(describe(project, controller.searchResults()),
        (QStringList {"#Text", "X:Scene", "-", "Full:Full Project Search"}));
    // The list shows the rows; headers and separators cannot be chosen.
    ASSERT_EQ(controller.tableView()->count(), 4);
    EXPECT_FALSE(controller.tableView()->canSelectRow(0));
    EXPECT_TRUE(controller.tableView()->canSelectRow(1));
    EXPECT_TRUE(controller.tableView()->isSeparatorItem(2));

    // "comet" follows "A " in the text, so it starts at 2 and is 5 long.
    const platform::Range range(2, 5);
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(1, QStringLiteral("comet"), 0);
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(
        1, QStringLiteral("comet"), platform::ModifierFlag::Option);
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(
        1, QStringLiteral("comet"), platform::ModifierFlag::Shift);
    // With both keys down Option decides: the other editor is used and not the panel.
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(
        1, QStringLiteral("comet"), platform::ModifierFlag::Shift | platform::ModifierFlag::Option);
    // Compared as one list, so each call must have opened its item exactly once and in this order.
    EXPECT_EQ(project.openings,
        (QList<Opening> {{"current", item->uniqueID(), range}, {"other", item->uniqueID(), range},
            {"panel", item->uniqueID(), range}, {"other", item->uniqueID(), range}}));

    // Headers and separators open nothing; the last row runs the full search.
    project.openings.clear();
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(0, QStringLiteral("comet"), 0);
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(2, QStringLiteral("comet"), 0);
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(3, QStringLiteral("comet"), 0);
    EXPECT_TRUE(project.openings.isEmpty());
    // One entry for three calls: only row 3 started a full search, and it passed on the search
    // string and not the row's label.
    EXPECT_EQ(project.fullSearches, QStringList {QStringLiteral("comet")});

    // Text edited since the list was made: the stored range no longer marks the match, so the item opens
    // without a selection (in every place); a text cut short likewise.
    project.entry(QStringLiteral("Scene"))->text = QStringLiteral("Another comet passes.");
    // Characters 2 to 6 of the new text are "other". The word searched for is still there, at 8,
    // but it is not looked up again: the range is dropped.
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(1, QStringLiteral("comet"), 0);
    project.entry(QStringLiteral("Scene"))->text = QStringLiteral("A co");
    // "A co" has 4 characters while the stored range ends at 7, so the range must be checked
    // against the length as well.
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(
        1, QStringLiteral("comet"), platform::ModifierFlag::Shift);
    EXPECT_EQ(project.openings,
        (QList<Opening> {{"current", item->uniqueID(), platform::Range::notFound()},
            {"panel", item->uniqueID(), platform::Range::notFound()}}));

    // A deleted item opens nothing.
    project.openings.clear();
    // The test still holds the item, but its identifier can no longer be found in the project, and
    // that is what counts.
    project.entries.clear();
    controller.openSearchResultAtRowIndex_searchString_modifierFlags(1, QStringLiteral("comet"), 0);
    EXPECT_TRUE(project.openings.isEmpty());
}

// An untitled item's row shows the binder's faded title in italics; separator rows are marked as such.
TEST(QuickSearchRows, AnUntitledItemShowsItsFadedTitleAndSeparatorsDrawAsSeparators)
{
    // Only this test needs a placeholder; the other tests use the port's own default. An item with
    // a title gets an empty string.
    struct Placeholders : FakeProject {
        QString emptyTitlePlaceholder(const PLMBinderDocumentPointer& item) const override
        {
            return entry(item)->title.isEmpty() ? QStringLiteral("The comet returns") : QString();
        }
    } project;
    project.add(QStringLiteral("Comet"), QStringLiteral("A comet passes."));
    // Found by its synopsis, as there is no title to match. The synopsis ends in a full stop and
    // the placeholder does not, so the comparison below cannot take one for the other.
    project.add(QString(), QString(), QStringLiteral("The comet returns."));
    PLMToolbarSearchResultsController controller(project);
    controller.setWidthMeasure(fixedWidth);
    controller.updateSearchResultsWithString_availableWidth(QStringLiteral("comet"), 300);
    const QList<PLMQuickSearchRow>& rows = controller.searchResults();
    JXMenuTableView* table = controller.tableView();
    // Every row has its list item at the same index, separators included; the loop depends on it.
    ASSERT_EQ(table->count(), rows.size());
    int faded = 0;
    int separators = 0;
    for (int row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem* shown = table->item(row);
        if (rows[row].kind == PLMQuickSearchRow::Kind::Separator) {
            ++separators;
            EXPECT_TRUE(table->isSeparatorItem(row));
            // Not selectable, so neither a click nor the arrow keys can choose a separator.
            EXPECT_FALSE(shown->flags() & Qt::ItemIsSelectable);
            continue;
        }
        EXPECT_FALSE(table->isSeparatorItem(row));
        // Trimmed because item rows are indented with spaces.
        if (shown->text().trimmed() == QLatin1String("The comet returns")) {
            ++faded;
            EXPECT_TRUE(shown->font().italic());
            EXPECT_EQ(shown->foreground().color(), QApplication::palette().color(QPalette::PlaceholderText));
        } else if (rows[row].kind == PLMQuickSearchRow::Kind::Title) {
            // A real title keeps an upright font, so italics mark untitled items alone.
            EXPECT_FALSE(shown->font().italic());
        }
    }
    // Without these two counts the test would pass even if no faded row or no separator had been
    // made.
    EXPECT_EQ(faded, 1);
    EXPECT_GE(separators, 1);
}

// Separator rows are thin (8 points) between rows of the table's height, as laid out, as the rows' drawing asks
// and as the menu measures the list; headers stand at the left in the secondary colour, items one step in.
TEST(QuickSearchRows, SeparatorsAreThinAndHeadersAndItemsKeepTheirLook)
{
    FakeProject project;
    project.add(QStringLiteral("Comet"), QStringLiteral("A comet passes."));
    // Matches in synopsis and text but not in the title, so with Comet all three groups are
    // present: eleven rows, three of them separators.
    project.add(QStringLiteral("Dust"), QStringLiteral("A comet tail."), QStringLiteral("Comet dust."));
    PLMToolbarSearchResultsController controller(project);
    controller.setWidthMeasure(fixedWidth);
    controller.updateSearchResultsWithString_availableWidth(QStringLiteral("comet"), 300);
    const QList<PLMQuickSearchRow>& rows = controller.searchResults();
    JXMenuTableView* table = controller.tableView();
    table->resize(300, 600);
    // Set after the rows were made: the new height must reach the ordinary rows and leave the
    // separators thin.
    table->setRowHeight(22);
    ASSERT_EQ(table->count(), rows.size());

    int expectedContent = 0;
    int separators = 0;
    for (int row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        const bool separator = rows[row].kind == Kind::Separator;
        const int height = separator ? PLMToolbarSearchResultsController::SeparatorRowHeight : 22;
        separators += separator ? 1 : 0;
        expectedContent += height;
        // The same height is asked for in three ways: from the table, from the laid out item and
        // from the delegate. If they differed, rows would be drawn over each other or the menu
        // would get the wrong size.
        EXPECT_EQ(table->heightOfRow(row), height);
        EXPECT_EQ(table->visualItemRect(table->item(row)).height(), height);
        QStyleOptionViewItem option;
        // Takes font, palette and state from the table, as the delegate would be given them when
        // the list is laid out.
        option.initFrom(table);
        EXPECT_EQ(table->itemDelegate()->sizeHint(option, table->model()->index(row, 0)).height(), height);
        // Rows follow one another without gaps.
        if (row > 0)
            EXPECT_EQ(table->visualItemRect(table->item(row)).top(),
                table->visualItemRect(table->item(row - 1)).bottom() + 1);
        const QListWidgetItem* shown = table->item(row);
        if (rows[row].kind == Kind::Header) {
            // The secondary colour is the palette's placeholder colour, the same one that a faded
            // title uses.
            EXPECT_EQ(shown->foreground().color(), QApplication::palette().color(QPalette::PlaceholderText));
            EXPECT_FALSE(shown->text().startsWith(u' '));
        } else if (rows[row].kind == Kind::Title || rows[row].kind == Kind::Synopsis || rows[row].kind == Kind::Text) {
            // One step in is four spaces in the item's text itself, so code that reads a row's
            // text has to trim it.
            EXPECT_TRUE(shown->text().startsWith(QStringLiteral("    "))) << shown->text().toStdString();
            EXPECT_TRUE(shown->flags() & Qt::ItemIsSelectable);
        }
    }
    // Titles, synopses and text: two separators between the groups and one before the full search.
    EXPECT_EQ(separators, 3);
    // Eight rows of 22 and three separators of 8 make 200 points, the height the menu needs to
    // show the list without scrolling.
    EXPECT_EQ(table->contentHeight(), expectedContent);
}
