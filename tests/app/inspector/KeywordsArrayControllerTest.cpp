/*
 * Drives the inspector's keyword list directly and checks which entries it shows after loading,
 * typing, dropping, sorting and pasting. Most tests build one fixture, load entries into its item,
 * call the controller and compare the resulting identifiers in order; several also compare the
 * item, to see that the edit reached it. New keywords land in the project's root list, so its size
 * and last entry tell whether a title was matched or made. The copy and paste test goes through
 * the application's clipboard, which it overwrites.
 */
#include "KeywordsTestSupport.h"

#include "app/itemviews/PLMKeywordsArrayController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace {

// The inspector's list over one item of a project with keywords A (1), B (2), Zebra (3), apple (4).
struct ListFixture {
    // The highest identifier is 4, so the first keyword a test makes gets 5, the number the
    // typed-title and paste tests expect.
    ListFixture()
    {
        project.roots = {makeKeyword(QStringLiteral("A"), 1), makeKeyword(QStringLiteral("B"), 2),
            makeKeyword(QStringLiteral("Zebra"), 3), makeKeyword(QStringLiteral("apple"), 4)};
        item = project.document.add(project.document.draft, QStringLiteral("Scene"));
        list.setKeywordsTableView(&table);
        list.setMainDocument(&project);
    }
    // The entries go into the item before the list is given it, since the list reads them at that
    // point. Calling this again with the same item reloads the list.
    void show(const QList<qint64>& identifiers)
    {
        item->setKeywords(keywordEntries(identifiers));
        list.setBinderDocument(item);
    }
    // Follows the order of the selected rows. An entry without a keywordID would come out as 0 and
    // not be skipped.
    QList<qint64> selectedIDs() const
    {
        QList<qint64> identifiers;
        for (const QVariant& entry : list.selectedObjects())
            identifiers.append(entry.toMap().value(QStringLiteral("keywordID")).toLongLong());
        return identifiers;
    }
    // Members are destroyed in reverse order, so the list goes first, while the table and project
    // whose addresses it was given still exist.
    FakeKeywordsProject project;
    PLMBinderDocumentPointer item;
    JXTableView table;
    PLMKeywordsArrayController list;
};

} // namespace

// No keyword has identifier 99, so {2, 99, 1} becomes {2, 1} in both list and item, with the order
// kept. The count of 0 shows that this tidying is not reported as an edit of the project.
TEST(KeywordsList, ShowingDropsEntriesOfVanishedKeywords)
{
    ListFixture f;
    f.show({2, 99, 1});
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {2, 1}));
    EXPECT_EQ(f.item->keywords(), keywordEntries({2, 1}));
    EXPECT_EQ(f.project.changeMarks, 0);
}

// The add-keyword menu belongs to the table, which may outlive the list: opening it then fills nothing.
TEST(KeywordsList, ItsMenuOpensAfterTheListHasGone)
{
    JXTableView table;
    // QPointer turns null when its object is deleted, so the assertion after the block proves that
    // the menu did not go with the list.
    QPointer<QMenu> menu;
    {
        PLMKeywordsArrayController list;
        list.setKeywordsTableView(&table);
        menu = list.keywordsMenu();
    }
    ASSERT_TRUE(menu);
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(menu->actions().isEmpty());
}

// The cases run in turn on one list, so each expected value builds on the one before: {2}, then
// {2, 3}, {2, 3, 5} and {3, 5, 2}.
TEST(KeywordsList, TypedTitlesFindOrMakeKeywordsAndBlankTitlesMakeNone)
{
    ListFixture f;
    f.show({2});
    struct Case {
        QString typed;
        QList<qint64> expected;
        qsizetype keywords;
    };
    const QList<Case> cases {
        {QStringLiteral("   "), {2}, 4}, // blank: no keyword, the empty row goes
        {QStringLiteral("zebra"), {2, 3}, 4}, // another case finds the existing keyword
        {QStringLiteral("Harbour"), {2, 3, 5}, 5}, // new: a new root keyword of the project
        {QStringLiteral("b"), {3, 5, 2}, 5}, // already listed: the earlier row goes, the edited one stays
    };
    for (const Case& c : cases) {
        // An empty map appended at the end is the untitled row being edited. The size is read
        // again for the commit because the insertion raised it: with one entry the row goes in at
        // 1, and row 1 is committed.
        f.list.insertObject_atArrangedObjectIndex(QVariantMap(), f.list.arrangedObjects().size());
        f.list.commitTitle_atRow(c.typed, int(f.list.arrangedObjects().size() - 1));
        EXPECT_EQ(f.list.keywordIDs(), c.expected) << c.typed.toStdString();
        EXPECT_EQ(f.project.roots.size(), c.keywords) << c.typed.toStdString();
    }
    EXPECT_EQ(f.item->keywords(), keywordEntries({3, 5, 2}));
}

TEST(KeywordsList, DropsPlaceKeywordsTogetherAndRefuseForeignOnes)
{
    ListFixture f;
    f.show({2});
    QMimeData local;
    local.setData(PLMPasteboardTypeKeyword,
        PLMKeyword::pasteboardDataForKeywords({f.project.roots.at(0), f.project.roots.at(1)}));
    platform::DraggingInfo info;
    info.data = &local;
    // A drop proposed on a row, not between rows, is still answered with a move.
    EXPECT_EQ(f.list.tableView_validateDrop_proposedRow_proposedDropOperation(
                  f.table, info, 0, platform::TableViewDropOperation::On),
        platform::DragOperation::Move);
    ASSERT_TRUE(
        f.list.tableView_acceptDrop_row_dropOperation(f.table, info, 0, platform::TableViewDropOperation::Above));
    // B was listed already and is dropped again together with A. It is moved, not doubled, so the
    // result is {1, 2} and both dropped rows end up selected.
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {1, 2}));
    EXPECT_EQ(f.selectedIDs(), (QList<qint64> {1, 2}));

    // Keywords of another project, and payloads that are no keywords, are refused and change nothing.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(1000);
    // A known old date makes any stamp left by a refused drop show up as a difference.
    f.item->setModifiedDate(before);
    const int marks = f.project.changeMarks;
    QMimeData foreign;
    // This keyword has the same title and identifier as the project's own A, so neither can be
    // what tells the two apart.
    foreign.setData(
        PLMPasteboardTypeKeyword, PLMKeyword::pasteboardDataForKeywords({makeKeyword(QStringLiteral("A"), 1)}));
    QMimeData garbage;
    garbage.setData(PLMPasteboardTypeKeyword, QByteArray("bplist00 garbage"));
    QMimeData sharedGarbage;
    // This is a well-formed property list that holds a bare number, so the refusal has to come
    // from looking at its content.
    sharedGarbage.setData(PLMPasteboardTypeInspectorKeywordShared, platform::writeBinaryPropertyList(QVariant(7)));
    for (QMimeData* bad : {&foreign, &garbage, &sharedGarbage}) {
        info.data = bad;
        info.source = &f.table;
        EXPECT_FALSE(
            f.list.tableView_acceptDrop_row_dropOperation(f.table, info, 0, platform::TableViewDropOperation::Above));
    }
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {1, 2}));
    EXPECT_EQ(f.item->modifiedDate(), before);
    EXPECT_EQ(f.project.changeMarks, marks);
}

TEST(KeywordsList, SortCopyAndPaste)
{
    ListFixture f;
    f.show({4, 1, 3});
    f.list.sortKeywordsAscending(false);
    // The order is Zebra, apple, A, so case is ignored. Comparing character codes would put apple
    // first and give {4, 3, 1}.
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {3, 4, 1}));
    EXPECT_TRUE(f.selectedIDs().isEmpty());
    f.list.sortKeywordsAscending(true);
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {1, 4, 3}));

    f.show({1, 2});
    f.list.setSelectionIndexes({0, 1});
    f.list.copySelection();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->hasFormat(PLMPasteboardTypeKeywordsCopyPaste));
    EXPECT_EQ(copied->text(), QStringLiteral("A, B"));

    // Pasted into another item of the same project: the identifiers; from another project: the titles.
    const PLMBinderDocumentPointer other = f.project.document.add(f.project.document.draft, QStringLiteral("Other"));
    other->setKeywords(keywordEntries({3}));
    f.list.setBinderDocument(other);
    ASSERT_TRUE(f.list.canAcceptPaste());
    f.list.acceptPaste();
    // Pasted keywords go after the one already there.
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {3, 1, 2}));
    // Changing the identifier makes the same project pass for another one: the payload below still
    // names PROJECT-1.
    f.project.identifier = QStringLiteral("ANOTHER-PROJECT");
    other->setKeywords({});
    f.list.setBinderDocument(other);
    auto fromElsewhere = std::make_unique<QMimeData>();
    fromElsewhere->setData(PLMPasteboardTypeKeywordsCopyPaste,
        platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("KeywordIDs"), QVariantList {1}},
            {QStringLiteral("ProjectID"), QStringLiteral("PROJECT-1")}}));
    fromElsewhere->setText(QStringLiteral("A, Ocean"));
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(fromElsewhere.release());
    f.list.acceptPaste();
    // Identifier 1 in the payload would also fit this project's A, so the added 5 is what proves
    // the titles were used: A is found and Ocean is made.
    EXPECT_EQ(f.list.keywordIDs(), (QList<qint64> {1, 5}));
    EXPECT_EQ(f.project.roots.last()->title(), QStringLiteral("Ocean"));
}
