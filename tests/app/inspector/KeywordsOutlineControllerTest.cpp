/*
 * Exercises edits of the keyword tree through the outline controller: adding, dropping, renaming,
 * pasting, moving, removing, sorting and searching. Each test fills the project's root list where
 * it needs keywords and then builds an outline over it, selects the keywords a command should act
 * on, and checks the tree afterwards. Undo runs on the project's own manager, which the keyword
 * steps share with other steps of the project. Where binder items use keywords, the tests also
 * check that their entries follow the tree through removal, undo and redo.
 */
#include "KeywordsTestSupport.h"

#include "app/itemviews/PLMKeywordsOutlineController.h"
#include "framework/tables/JXNodeClass.h"
#include "platform/appkit/DragOperation.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

// One outline over the project's tree, with its two columns.
struct OutlineFixture {
    // The project is borrowed, not owned, so it must be declared before the fixture and outlive
    // it. Two fixtures may share one project, as the pop-over test does.
    explicit OutlineFixture(FakeKeywordsProject& project)
    {
        view.addTableColumn({QStringLiteral("KEYWORD"), QStringLiteral("Keyword"), 150, 10, 1000, true});
        view.addTableColumn({QStringLiteral("COLOR"), QString(), 20, 10, 1000, false});
        view.setOutlineTableColumn(QStringLiteral("KEYWORD"));
        controller.setKeywordsOutlineView(&view);
        controller.setMainDocument(&project);
    }
    void select(const PLMKeywordList& keywords)
    {
        // A list of keyword pointers does not convert to a list of base node pointers by itself,
        // so it is copied element by element.
        JXBaseNodeList nodes(keywords.begin(), keywords.end());
        controller.selectItems(nodes);
    }
    // The title goes in by row, as an edit in the view would, so the keyword must be showing. For
    // a child, expand the parent first.
    void rename(const PLMKeywordPointer& keyword, const QString& title)
    {
        controller.changeTitle(view.rowForItem(JXOutlineController::itemOfNode(keyword)), title);
    }
    // Declared before the controller, so that it is destroyed after it.
    JXOutlineView view;
    PLMKeywordsOutlineController controller;
};

// Covers just the list it is given and does not go down into children, unlike identifiersOf.
QStringList titlesOf(const PLMKeywordList& keywords)
{
    QStringList titles;
    for (const PLMKeywordPointer& keyword : keywords)
        titles.append(keyword->title());
    return titles;
}

// Walks the whole tree, each keyword followed by its children before the next root. A tree of Cast
// (8) holding Anna (9) and Ben (10), then Local (7), gives {8, 9, 10, 7}.
QList<qint64> identifiersOf(const PLMKeywordList& keywords)
{
    QList<qint64> identifiers;
    for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(keywords))
        identifiers.append(keyword->keywordID());
    return identifiers;
}

} // namespace

TEST(KeywordsOutline, HandsOutIdentifiersFromTheHighestInTheTree)
{
    FakeKeywordsProject empty;
    OutlineFixture outline(empty);
    outline.controller.addSiblingKeyword();
    outline.controller.addSiblingKeyword();
    // Numbering in an empty tree starts at 0, so 0 is a real identifier and cannot serve as a mark
    // for none.
    EXPECT_EQ(identifiersOf(empty.roots), (QList<qint64> {0, 1}));

    // Free lower identifiers are not reused.
    FakeKeywordsProject project;
    project.roots = {makeKeyword(QStringLiteral("A"), 3), makeKeyword(QStringLiteral("B"), 41)};
    OutlineFixture panel(project);
    // Asking does not use the number up: the child added next still gets 42.
    EXPECT_EQ(panel.controller.nextKeywordID(), 42);
    panel.select({project.roots.first()});
    panel.controller.addChildKeyword();
    EXPECT_EQ(project.roots.first()->keywordChildren().first()->keywordID(), 42);

    // The pop-over's outline takes over the panel's counter (and, paired, the panel's selection: both new
    // keywords follow the selected child).
    OutlineFixture popover(project);
    popover.controller.setSyncedOutlineController(&panel.controller);
    panel.controller.addSiblingKeyword();
    popover.controller.addSiblingKeyword();
    // All three new keywords are children of A, so they stand between 3 and 41. The panel hands
    // out 43 and the pop-over goes on with 44.
    EXPECT_EQ(identifiersOf(project.roots), (QList<qint64> {3, 42, 43, 44, 41}));
    // The root count is still two, since the additions went below A, and the panel's own contents
    // agree with it.
    EXPECT_EQ(panel.controller.contents().size(), project.roots.size());
}

TEST(KeywordsOutline, DroppedForeignKeywordsGetNewIdentifiersAndMovesKeepThem)
{
    FakeKeywordsProject project;
    project.roots = {makeKeyword(QStringLiteral("Local"), 7)};
    OutlineFixture outline(project);
    // None of the identifiers 1 to 3 clashes with the local 7, yet all are replaced. The new ones
    // count on from the highest in the tree, giving 8, 9 and 10 to parent and children in turn.
    const PLMKeywordPointer foreign = makeKeyword(
        QStringLiteral("Cast"), 1, {makeKeyword(QStringLiteral("Anna"), 2), makeKeyword(QStringLiteral("Ben"), 3)});
    QMimeData data;
    data.setData(PLMPasteboardTypeInternalKeyword, JXNodeClass::archivedNodes({foreign}));
    data.setText(QStringLiteral("Cast"));
    platform::DraggingInfo info;
    info.data = &data;
    // No parent item and index -1 mean a drop on the outline as a whole, and the keyword lands at
    // the end of the roots.
    ASSERT_TRUE(outline.controller.outlineView_acceptDrop_item_childIndex(outline.view, info, nullptr, -1));
    ASSERT_EQ(project.roots.size(), 2);
    const PLMKeywordPointer cast = project.roots.last();
    EXPECT_EQ(identifiersOf({cast}), (QList<qint64> {8, 9, 10}));
    // The unique IDs are renewed too, for the children as well as the root, so the dropped tree
    // shares no identity with its source.
    EXPECT_NE(cast->uniqueID(), foreign->uniqueID());
    EXPECT_NE(cast->keywordChildren().first()->uniqueID(), foreign->keywordChildren().first()->uniqueID());

    // Moving inside the tree keeps every identifier.
    outline.select({cast});
    outline.controller.moveSelectedKeywordsUp();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"Cast", "Local"}));
    EXPECT_EQ(identifiersOf(project.roots), (QList<qint64> {8, 9, 10, 7}));
    outline.select({project.roots.last()});
    outline.controller.moveSelectedKeywordsRight();
    EXPECT_EQ(identifiersOf(project.roots), (QList<qint64> {8, 9, 10, 7}));
    // Moving right puts Local below Cast as its last child. The walk gives the same identifiers
    // before and after, so it is this count that shows the move took place.
    EXPECT_EQ(project.roots.size(), 1);
}

TEST(KeywordsOutline, RenamesKeepTitlesUnique)
{
    FakeKeywordsProject project;
    const PLMKeywordPointer edited = makeKeyword(QStringLiteral("Edited"), 1);
    // The edited keyword sits below love-3 while love is a root, so the clashes tested here are
    // with a parent and its sibling: titles must be unique across levels, not just among siblings.
    project.roots = {makeKeyword(QStringLiteral("love"), 2), makeKeyword(QStringLiteral("love-3"), 3, {edited})};
    OutlineFixture outline(project);
    // Without this the edited child has no row for the rename to address.
    outline.view.expandItem(JXOutlineController::itemOfNode(project.roots.last()));
    struct Case {
        QString typed, expected;
    };
    // Love clashes with love despite the case and takes the first free number, Love-1. Love-3
    // clashes with love-3, and its own number is raised to 4 instead of a second suffix being
    // added. The two Draft titles clash with nothing and stay as typed, whether or not the ending
    // is a number.
    for (const Case& c : {Case {"Love", "Love-1"}, Case {"Love-3", "Love-4"}, Case {"Draft-0", "Draft-0"},
             Case {"Draft-x", "Draft-x"}}) {
        outline.rename(edited, c.typed);
        EXPECT_EQ(edited->title(), c.expected) << c.typed.toStdString();
    }
    // Its own title stays, and the project is still marked changed.
    const int marks = project.changeMarks;
    // The first rename differs from the present title in case alone, the second not at all. The
    // keyword does not count as a clash with itself, and each call adds one mark, hence two.
    outline.rename(edited, QStringLiteral("draft-x"));
    EXPECT_EQ(edited->title(), QStringLiteral("draft-x"));
    outline.rename(edited, QStringLiteral("draft-x"));
    EXPECT_EQ(project.changeMarks, marks + 2);
}

TEST(KeywordsOutline, TitlesFromTextAndPaste)
{
    // Commas and line breaks separate titles, pieces of nothing but blanks are dropped, and a tab
    // inside a title becomes a space.
    EXPECT_EQ(PLMKeywordsOutlineController::keywordTitlesFromStringArray({"red, green\nblue", " ,\t, \n\n", "a\tb"}),
        (QStringList {"red", "green", "blue", "a b"}));
    // Sixty characters: 48 x, two spaces and ten y. The result shows that a long title is cut and
    // that no blanks are left at its end.
    const QString sixty = QStringLiteral("x").repeated(48) + QStringLiteral("  ") + QStringLiteral("y").repeated(10);
    EXPECT_EQ(PLMKeywordsOutlineController::keywordTitlesFromStringArray({sixty}),
        (QStringList {QStringLiteral("x").repeated(48)}));

    FakeKeywordsProject project;
    project.roots = {makeKeyword(QStringLiteral("First"), 0), makeKeyword(QStringLiteral("Last"), 1)};
    OutlineFixture outline(project);
    // The selection decides where the paste goes: right after First, not at the end.
    outline.select({project.roots.first()});
    QApplication::clipboard()->setText(QStringLiteral("red, green\nblue"));
    ASSERT_TRUE(outline.controller.outlineViewCanAcceptPaste());
    outline.controller.acceptPasteInOutlineView();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"First", "red", "green", "blue", "Last"}));
    // The highest identifier was 1, so the pasted three get 2, 3 and 4 in the order of the text.
    EXPECT_EQ(identifiersOf(project.roots), (QList<qint64> {0, 2, 3, 4, 1}));
    EXPECT_EQ(titlesOf(outline.controller.selectedKeywords()), (QStringList {"red", "green", "blue"}));
    // One undo takes the three away.
    project.document.undo.undo();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"First", "Last"}));
}

TEST(KeywordsOutline, MovesAmongSiblingsAndRefusalsBeep)
{
    FakeKeywordsProject project;
    const PLMKeywordPointer child = makeKeyword(QStringLiteral("A1"), 10);
    // The size is read before the append, so A to E get the identifiers 0 to 4, clear of the
    // child's 10.
    for (const char* title : {"A", "B", "C", "D", "E"})
        project.roots.append(makeKeyword(QString::fromLatin1(title), project.roots.size()));
    project.roots.first()->setKeywordChildren({child});
    OutlineFixture outline(project);
    outline.view.expandItem(JXOutlineController::itemOfNode(project.roots.first()));

    // B and D are not neighbours. Each passes the keyword just above it, so they stay apart
    // instead of being gathered, and a single undo puts both back.
    outline.select({project.roots.at(1), project.roots.at(3)});
    outline.controller.moveSelectedKeywordsUp();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"B", "A", "D", "C", "E"}));
    EXPECT_EQ(titlesOf(outline.controller.selectedKeywords()), (QStringList {"B", "D"}));
    project.document.undo.undo();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"A", "B", "C", "D", "E"}));

    BeepCounter beeps;
    // A1 lies below A while C is a root, and keywords with different parents cannot be moved
    // together. That gives the first beep; the second comes from moving A up when it is already
    // first.
    outline.select({child, project.roots.at(2)});
    EXPECT_FALSE(outline.controller.canMoveKeywords());
    outline.controller.moveSelectedKeywordsDown();
    outline.select({project.roots.first()});
    outline.controller.moveSelectedKeywordsUp();
    EXPECT_EQ(beeps.beeps, 2);

    // Left takes a child out after its former parent.
    outline.select({child});
    outline.controller.moveSelectedKeywordsLeft();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"A", "A1", "B", "C", "D", "E"}));
}

TEST(KeywordsOutline, RemovingUsedKeywordsAsksAndUndoGivesItemsTheirKeywordsBack)
{
    FakeKeywordsProject project;
    const PLMKeywordPointer child = makeKeyword(QStringLiteral("Child"), 2);
    project.roots = {makeKeyword(QStringLiteral("Parent"), 1, {child}), makeKeyword(QStringLiteral("Unused"), 3)};
    const PLMBinderDocumentPointer scene = project.document.add(project.document.draft, QStringLiteral("Scene"));
    // The scene uses the child, not the parent that will be removed, so the question must depend
    // on the whole subtree and not just on the selected keyword.
    scene->setKeywords(keywordEntries({2}));
    OutlineFixture outline(project);

    // An earlier step of the project (a binder move) must survive every keyword edit below.
    int binderMove = 0;
    // Registered first, this step lies below all keyword steps on the stack. The counter shows
    // whether it has been undone.
    project.document.undo.registerUndo(&binderMove, [&binderMove] { ++binderMove; });

    outline.select({project.roots.first()});
    {
        AlertAnswers cancel(platform::AlertSecondButtonReturn);
        outline.controller.removeKeywords();
        EXPECT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(project.roots.size(), 2);
    EXPECT_EQ(scene->keywords(), keywordEntries({2}));

    // Created after the cancelled attempt, so it records just what the confirmed removal posts.
    PostRecorder updated(PLMBinderDocumentsKeywordsWereUpdatedNotification, project.notificationObject());
    {
        AlertAnswers ok(platform::AlertFirstButtonReturn);
        outline.controller.removeKeywords();
    }
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"Unused"}));
    EXPECT_TRUE(scene->keywords().isEmpty());
    EXPECT_EQ(updated.changedTitles(), (QStringList {"Scene"}));

    // One undo restores the subtree and the scene's entry together.
    project.document.undo.undo();
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"Parent", "Unused"}));
    EXPECT_EQ(scene->keywords(), keywordEntries({2}));

    // A keyword nobody uses goes without asking; a sort then drops only the tree's own steps.
    outline.select({project.roots.last()});
    {
        // Were a question asked, this answer would cancel the removal, so the case would fail on
        // the count and also leave Unused in the tree.
        AlertAnswers none(platform::AlertSecondButtonReturn);
        outline.controller.removeKeywords();
        EXPECT_EQ(none.shown, 0);
    }
    outline.controller.addSiblingKeyword();
    // Sorting takes the keyword steps off the undo stack but leaves the binder step. The next undo
    // therefore reaches the binder move, raising its counter to 1, and the sorted tree stays as it
    // is.
    outline.controller.sortKeywordsAscending(false);
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"Untitled", "Parent"}));
    ASSERT_TRUE(project.document.undo.canUndo());
    project.document.undo.undo();
    EXPECT_EQ(binderMove, 1);
    EXPECT_EQ(titlesOf(project.roots), (QStringList {"Untitled", "Parent"}));
}

TEST(KeywordsOutline, UndoingAnAddedKeywordStripsItAndRedoGivesItBack)
{
    FakeKeywordsProject project;
    OutlineFixture outline(project);
    outline.controller.addSiblingKeyword();
    // Read now, because the undo below empties the root list.
    const qint64 added = project.roots.first()->keywordID();
    const PLMBinderDocumentPointer scene = project.document.add(project.document.draft, QStringLiteral("Scene"));
    // The scene gets the keyword after the addition was recorded, so the undo has to find the
    // items that use it when it runs. Redo must then give the entry back with the same identifier.
    scene->setKeywords(keywordEntries({added}));
    project.document.undo.undo();
    EXPECT_TRUE(project.roots.isEmpty());
    EXPECT_TRUE(scene->keywords().isEmpty());
    project.document.undo.redo();
    EXPECT_EQ(project.roots.size(), 1);
    EXPECT_EQ(scene->keywords(), keywordEntries({added}));
}

TEST(KeywordsOutline, SearchesAndAppliesTheSelectedKeywords)
{
    FakeKeywordsProject project;
    project.roots = {makeKeyword(QStringLiteral("Anna"), 1), makeKeyword(QStringLiteral("Ben"), 2)};
    const PLMBinderDocumentPointer scene = project.document.add(project.document.draft, QStringLiteral("Scene"));
    OutlineFixture outline(project);

    // With nothing selected the search text is a lone asterisk and is not flagged as holding
    // several keywords.
    outline.controller.searchUsingSelectedKeywords();
    outline.select(project.roots);
    outline.controller.searchUsingSelectedKeywords();
    // Changing the type stores it in the project's UI state and searches again at once, which
    // makes the third search. Its text is the asterisk although both keywords are still selected.
    outline.controller.changeSearchType(2);
    ASSERT_EQ(project.searches.size(), 3);
    EXPECT_EQ(project.searches.at(0).text, QStringLiteral("*"));
    EXPECT_FALSE(project.searches.at(0).multiple);
    EXPECT_EQ(project.searches.at(1).text, QStringLiteral("Anna, Ben"));
    EXPECT_EQ(project.searches.at(2).text, QStringLiteral("*"));
    EXPECT_EQ(project.uiState.value(QStringLiteral("KeywordSearchType")).toLongLong(), 2);

    BeepCounter beeps;
    // The draft itself is no target for keywords, so applying them beeps. With the scene selected
    // both are added in order.
    project.selection = {project.document.draft};
    outline.controller.applySelectedKeywordsToSelectedDocuments();
    EXPECT_EQ(beeps.beeps, 1);
    project.selection = {scene};
    outline.controller.applySelectedKeywordsToSelectedDocuments();
    EXPECT_EQ(scene->keywords(), keywordEntries({1, 2}));
}
