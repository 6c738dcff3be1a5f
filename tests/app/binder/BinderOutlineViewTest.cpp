/*
 * Drives a real controller and outline view over a small fixed binder, with the document, the main
 * window and the collections controller faked. A test sets its preferences, calls makeBinder, acts
 * through the controller or the view, and then checks the shown rows, the row display values or
 * what the fakes recorded. Items are found by title, so the titles in the binder are unique.
 * Preferences and the beep handler are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include "BinderOutlineTestSupport.h"

#include "framework/corkboard/PLMKeyword.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects what QAbstractItemModelTester reports (it reports through warnings in this mode).
class ModelTesterReports {
public:
    // A Qt message handler is a plain function with no object attached, so the messages go into a
    // static list. The list outlives each collector and has to be emptied here.
    ModelTesterReports()
    {
        reports().clear();
        m_previous = qInstallMessageHandler(&ModelTesterReports::handle);
    }
    // The handler is global to the process; without this, later tests would go on writing into the
    // list.
    ~ModelTesterReports() { qInstallMessageHandler(m_previous); }
    QStringList all() const { return reports(); }

private:
    static QStringList& reports()
    {
        static QStringList list;
        return list;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Other messages are dropped, not passed on to the previous handler, so ordinary warnings
        // stay silent while a collector exists.
        if (type != QtDebugMsg && message.contains(QStringLiteral("FAIL")))
            reports() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

// A preference that a test sets must be listed here, or its value stays behind for the tests that
// follow.
const QStringList preferenceKeys {PLMHideBinderIcons, PLMHideOnlyTextIcons, PLMCreateNewItemsOnReturn,
    PLMOptionDragCreatesDuplicates, PLMBinderBackgroundColor, PLMEmboldenBinderFolderTitles,
    PLMEmboldenBinderContainerTitles, PLMBinderShowsSecondarySelection, QStringLiteral("PLMLabelTintOpacity")};

// Holds the fakes, the view and the controller for one test. The controller does not exist until
// makeBinder runs, so item, select and cellFor may be called only after it.
class BinderOutlineViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearPreferences();
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The controller goes first because it observes some of the preferences; clearing them
        // would otherwise make it react during the teardown.
        controller.reset();
        platform::setBeepHandler(previousBeep);
        clearPreferences();
    }
    static void clearPreferences()
    {
        for (const QString& key : preferenceKeys)
            platform::UserDefaults::standard().removeObject(key);
    }

    // Draft(Chapter(t1, t2(s1, s2, s3)), Empty, Scene(note)), Research(Photo), Trash. The controller is made
    // here, after the test set its preferences, since it reads some of them when it is made.
    void makeBinder()
    {
        // On a second call in the same test this destroys the old controller while its outline
        // document still exists; the next line then replaces that too.
        controller = std::make_unique<PLMBinderController>();
        outlineDocument = std::make_unique<FakeOutlineDocument>(document, *controller);
        controller->setMainDocument(&document, &document);
        controller->setOutlineDocument(outlineDocument.get());
        controller->setMainWindowController(&window);
        controller->setCollectionsController(&collections);

        auto draft = makeItem(QStringLiteral("Draft"), PLMBinderDocument::DraftFolderType);
        auto chapter = makeItem(QStringLiteral("Chapter"), PLMBinderDocument::FolderType);
        auto t2 = makeItem(QStringLiteral("t2"));
        // The tree is built from the leaves up: each item gets its children before it is itself
        // handed to a parent.
        t2->setBinderChildren(
            {makeItem(QStringLiteral("s1")), makeItem(QStringLiteral("s2")), makeItem(QStringLiteral("s3"))});
        chapter->setBinderChildren({makeItem(QStringLiteral("t1")), t2});
        auto scene = makeItem(QStringLiteral("Scene"));
        scene->setBinderChildren({makeItem(QStringLiteral("note"))});
        draft->setBinderChildren({chapter, makeItem(QStringLiteral("Empty"), PLMBinderDocument::FolderType), scene});
        auto research = makeItem(QStringLiteral("Research"), PLMBinderDocument::ResearchFolderType);
        research->setBinderChildren({makeItem(QStringLiteral("Photo"), PLMBinderDocument::ImageType)});
        controller->setContents(
            {draft, research, makeItem(QStringLiteral("Trash"), PLMBinderDocument::TrashFolderType)});

        view.resize(300, 400);
        view.show();
        // Attached last, when the contents and the fakes are in place, so the view's first rows
        // already come from the finished tree.
        controller->setOutlineView(&view);
    }

    // Searches the controller's contents and not the view, so it also finds items under collapsed
    // parents. The first match wins, a root before its own descendants, and an unknown title gives
    // null. After a rename the old title no longer finds the item.
    PLMBinderDocumentPointer item(const QString& title) const
    {
        for (const auto& root : controller->contents()) {
            if (root->title() == title)
                return root;
            for (const auto& candidate : root->binderDescendants()) {
                if (candidate->title() == title)
                    return candidate;
            }
        }
        return nullptr;
    }
    // Lists titles from top to bottom as the view shows them. Children of a collapsed item have no
    // row and are left out, so expected lists depend on what was expanded before.
    QStringList rows() const
    {
        QStringList titles;
        for (int row = 0; row < view.numberOfRows(); ++row)
            titles << std::static_pointer_cast<PLMBinderDocument>(view.itemAtRow(row))->title();
        return titles;
    }
    // Replaces the selection. Each item needs a row at this moment: Chapter, for example, can be
    // selected only after Draft is expanded.
    void select(const QStringList& titles)
    {
        platform::IndexSet set;
        for (const QString& title : titles)
            set.add(view.rowForItem(item(title)));
        view.selectRowIndexes(set);
    }
    // Asks the controller for the cell of the first column. The cast is unchecked, so that column
    // must go on supplying this cell type.
    JXImageAndTextCellView& cellFor(const QString& title)
    {
        return *static_cast<JXImageAndTextCellView*>(
            controller->viewForTableColumn(view, view.tableColumnAt(0), item(title)));
    }

    // The controller receives raw pointers to these objects, so they are declared before it and
    // are destroyed after it.
    FakeProjectDocument document;
    FakeMainWindow window;
    FakeCollectionsController collections;
    JXOutlineView view;
    std::unique_ptr<PLMBinderController> controller;
    // Declared after the controller because it holds a reference to it. By member order alone it
    // would be destroyed first; the reset in TearDown makes the controller go before it.
    std::unique_ptr<FakeOutlineDocument> outlineDocument;
    int beeps = 0;
    std::function<void()> previousBeep;
};

// Builds the pasteboard data of a keyword drag: one archive per keyword, packed as a list into a
// binary property list. The caller owns the result and must keep it alive as long as a
// DraggingInfo points to it.
QMimeData* keywordDrag(const QList<qint64>& keywordIDs)
{
    QVariantList archives;
    for (const qint64 keywordID : keywordIDs) {
        const PLMKeywordPointer keyword = PLMKeyword::create();
        keyword->setKeywordID(keywordID);
        archives.append(keyword->encodeWithCoder());
    }
    auto* data = new QMimeData;
    data->setData(PLMPasteboardTypeKeyword, platform::writeBinaryPropertyList(archives));
    return data;
}

} // namespace

TEST_F(BinderOutlineViewTest, TheModelStaysSoundThroughInsertsMovesAndHoisting)
{
    makeBinder();
    ModelTesterReports reports;
    // Declared after the reports, so it is destroyed first and the collecting handler is still
    // installed for its whole life. It checks the model as rows are added, moved and removed.
    QAbstractItemModelTester tester(&view.outlineModel(), QAbstractItemModelTester::FailureReportingMode::Warning);

    view.expandItem(item("Draft"));
    view.expandItem(item("Chapter"));
    EXPECT_EQ(rows(), (QStringList {"Draft", "Chapter", "t1", "t2", "Empty", "Scene", "Research", "Trash"}));
    select({"t1"});

    const auto added = controller->preparedNewTextDocumentWithTitle(QStringLiteral("new"));
    // Inserting at 0 pushes t1 from row 2 down to row 3. The selection must follow the item and
    // not stay on the row number.
    controller->insertBinderDocument_inParent_atIndex(added, item("Chapter"), 0);
    EXPECT_EQ(rows(), (QStringList {"Draft", "Chapter", "new", "t1", "t2", "Empty", "Scene", "Research", "Trash"}));
    EXPECT_EQ(controller->outlineView()->selectedItems().value(0), platform::OutlineItem(item("t1")));

    // Expanded while it has no children, so that the moved items show up as rows at once.
    view.expandItem(item("Empty"));
    // The two items come from different parents, Chapter and Draft, and arrive in the order given.
    // Scene stays collapsed, so its note adds no row.
    controller->moveBinderDocuments_toParent_atIndex({item("t1"), item("Scene")}, item("Empty"), -1);
    EXPECT_EQ(rows(), (QStringList {"Draft", "Chapter", "new", "t2", "Empty", "t1", "Scene", "Research", "Trash"}));

    // Hoisting makes the children of Chapter the top level; Chapter itself and everything outside
    // it lose their rows.
    controller->setHoistedDocument(item("Chapter"));
    EXPECT_EQ(rows(), (QStringList {"new", "t2"}));
    view.expandItem(item("t2"));
    EXPECT_EQ(rows(), (QStringList {"new", "t2", "s1", "s2", "s3"}));
    controller->removeBinderDocument(item("s2"));
    EXPECT_EQ(rows(), (QStringList {"new", "t2", "s1", "s3"}));
    controller->setHoistedDocument(nullptr);
    EXPECT_EQ(rows().mid(0, 2), (QStringList {"Draft", "Chapter"}));
    document.undo.undo(); // the removal
    document.undo.undo(); // the move
    // The undo steps run newest first, and two of them leave the insertion in place, so "new" is
    // still there while t1 is back between it and t2.
    EXPECT_EQ(rows().mid(0, 5), (QStringList {"Draft", "Chapter", "new", "t1", "t2"}));
    EXPECT_EQ(reports.all(), QStringList());
}

// Hiding only text icons matters only while hiding is switched on, so the fourth case gives the
// same icons as the first.
TEST_F(BinderOutlineViewTest, IconsHideByThePreferences)
{
    struct Case {
        bool hideIcons;
        bool hideOnlyText;
        QStringList withIcons;
    };
    const std::vector<Case> cases {
        {false, false, {"Draft", "Chapter", "t1", "t2", "Photo"}},
        {true, false, {}},
        {true, true, {"Draft", "Chapter", "Photo"}}, // t2 has children but is still a text leaf
        {false, true, {"Draft", "Chapter", "t1", "t2", "Photo"}},
    };
    for (const Case& c : cases) {
        platform::UserDefaults::standard().setBool(PLMHideBinderIcons, c.hideIcons);
        platform::UserDefaults::standard().setBool(PLMHideOnlyTextIcons, c.hideOnlyText);
        // The binder is made anew for each case, after its preferences are set, so each controller
        // starts with the values of its case.
        makeBinder();
        QStringList withIcons;
        // The titles are collected in this order, so the expected lists above must keep it.
        for (const QString title : {"Draft", "Chapter", "t1", "t2", "Photo"}) {
            if (!controller->rowDisplayForBinderDocument(item(title), false).icon.isNull())
                withIcons << title;
        }
        EXPECT_EQ(withIcons, c.withIcons) << c.hideIcons << c.hideOnlyText;
    }
}

TEST_F(BinderOutlineViewTest, FoldersAndContainersTakeTheirFontTraitsAndCountAllDescendants)
{
    platform::UserDefaults::standard().setBool(PLMEmboldenBinderFolderTitles, true);
    makeBinder();
    // Set after makeBinder, which creates the outline document, and before setUpProjectBindings,
    // after which the controller reports the new value.
    outlineDocument->showsCounts = true;
    controller->setUpProjectBindings();
    EXPECT_TRUE(controller->showsSubdocumentsCount());

    struct Case {
        QString title;
        bool expandable;
        bool bold;
        std::optional<qint64> count;
    };
    const std::vector<Case> cases {
        {"Chapter", true, true, 5}, // t1, t2 and t2's three children
        {"Empty", true, true, std::nullopt}, // an empty folder: expandable, no count
        {"t2", true, false, 3}, // a text with children: the container traits (plain by default)
        {"t1", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controller->isItemExpandable(view, item(c.title)), c.expandable) << c.title.toStdString();
        const auto display = controller->rowDisplayForBinderDocument(item(c.title), false);
        EXPECT_EQ(display.font.bold(), c.bold) << c.title.toStdString();
        EXPECT_EQ(display.count, c.count) << c.title.toStdString();
    }

    platform::UserDefaults::standard().setBool(PLMEmboldenBinderContainerTitles, true); // observed
    EXPECT_TRUE(controller->rowDisplayForBinderDocument(item("t2"), false).font.bold());
    // Container titles are still bold at this point. Chapter turns plain although it has children,
    // so a folder follows the folder setting and not the container one.
    platform::UserDefaults::standard().setBool(PLMEmboldenBinderFolderTitles, false);
    EXPECT_FALSE(controller->rowDisplayForBinderDocument(item("Chapter"), false).font.bold());

    // A separator folder that is not bold is drawn one weight heavier.
    item("Empty")->setBinderSeparator(true);
    // Both folders have plain titles by now, so the separator flag alone accounts for the
    // difference in weight.
    EXPECT_GT(controller->rowDisplayForBinderDocument(item("Empty"), false).font.weight(),
        controller->rowDisplayForBinderDocument(item("Chapter"), false).font.weight());
}

TEST_F(BinderOutlineViewTest, FullWidthLabelsTintRowsAndMarkOnlySelectedCells)
{
    platform::UserDefaults::standard().setDouble(QStringLiteral("PLMLabelTintOpacity"), 0.5);
    makeBinder();
    // The row tint is blended with the view's background, so the expected colours below depend on
    // white. At opacity 0.5, green is halfway between white's 1 and red's 0.
    view.setBackgroundColor(Qt::white);
    outlineDocument->labelColors.insert(1, Qt::red);
    outlineDocument->showLabels = true;
    item("Chapter")->setLabel(1);
    view.expandItem(item("Draft"));

    auto display = controller->rowDisplayForBinderDocument(item("Chapter"), false);
    EXPECT_EQ(display.labelColor, QColor(Qt::red)); // without full width: the mark in the cell
    EXPECT_FALSE(display.rowBackgroundColor.isValid());

    outlineDocument->fullWidthLabels = true;
    display = controller->rowDisplayForBinderDocument(item("Chapter"), false);
    EXPECT_FALSE(display.labelColor.isValid());
    EXPECT_NEAR(display.rowBackgroundColor.greenF(), 0.5, 0.01); // halfway between white and red
    // For a selected row the mark comes back even with full width labels.
    EXPECT_EQ(controller->rowDisplayForBinderDocument(item("Chapter"), true).labelColor, QColor(Qt::red));
    JXTableRowView* rowView = view.rowViewAtRow(view.rowForItem(item("Chapter")), true);
    ASSERT_NE(rowView, nullptr);
    // The row view receives the pure label colour and the opacity separately, while the display
    // value above holds the colour already blended.
    EXPECT_EQ(rowView->labelBackgroundColor(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(rowView->labelBackgroundOpacity(), 0.5);

    // At full opacity nothing of the white background is left, so the blend is exactly red.
    platform::UserDefaults::standard().setDouble(QStringLiteral("PLMLabelTintOpacity"), 1.0); // bound
    EXPECT_EQ(controller->rowDisplayForBinderDocument(item("Chapter"), false).rowBackgroundColor, QColor(Qt::red));

    // The same row view is checked before, during and after the highlight, so the change has to
    // reach the existing view and be taken back from it.
    controller->displayLevelHighlightsForBinderDocuments({item("Chapter")});
    EXPECT_TRUE(rowView->drawsAttentionHighlight());
    EXPECT_FALSE(rowView->labelBackgroundColor().isValid());
    display = controller->rowDisplayForBinderDocument(item("Chapter"), false);
    EXPECT_FALSE(display.rowBackgroundColor.isValid()); // no tint under level highlights
    EXPECT_EQ(display.labelColor, QColor(Qt::red)); // the mark shows instead
    controller->clearLevelHighlights();
    EXPECT_FALSE(rowView->drawsAttentionHighlight());
    EXPECT_EQ(rowView->labelBackgroundColor(), QColor(Qt::red));

    // With the binder hidden a request for highlights is ignored. The list was emptied by the
    // clear above, so the check shows that nothing was added.
    window.binderVisible = false;
    controller->displayLevelHighlightsForBinderDocuments({item("Chapter")});
    EXPECT_TRUE(controller->levelHighlightedBinderDocuments().isEmpty());
}

TEST_F(BinderOutlineViewTest, EditingATitleIsOneUndoStepAndTheBinderWaitsMeanwhile)
{
    makeBinder();
    view.expandItem(item("Draft"));
    // Kept as a number because after the edit no item is called Chapter any more.
    const int row = view.rowForItem(item("Chapter"));
    int redrawsDuringEdit = 0;
    // Counts title notifications that arrive while the controller does not report a title change.
    // It must stay at 0, since observers use that state to hold back their redraw.
    const auto token = platform::observe(PLMBinderDocumentTitleDidChangeNotification, nullptr,
        [&](const auto&) { redrawsDuringEdit += controller->isChangingTitle() ? 0 : 1; });

    controller->doubleClickAction(row);
    auto* field = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Chapter"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Untitled Folder"));
    field->setText(QStringLiteral("Part One"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows().value(row), QStringLiteral("Part One"));
    EXPECT_EQ(outlineDocument->titleEdits, QStringList {"Part One"});
    EXPECT_EQ(redrawsDuringEdit, 0);
    EXPECT_EQ(document.undo.undoActionName(), QStringLiteral("Edit Title"));
    EXPECT_EQ(view.selectedRowIndexes(), (platform::IndexSet {qsizetype(row)}));

    // A widget released with deleteLater goes away only when its DeferredDelete event is
    // delivered. It is forced here so that findChild below cannot return the field of the first
    // edit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller->editTitleAtRow(view.rowForItem(item("Empty")));
    field = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Return); // the same title
    QCoreApplication::processEvents();
    // Still the one entry from "Part One": confirming an unchanged title is not an edit.
    EXPECT_EQ(outlineDocument->titleEdits.size(), 1);

    // A double click outside the rows has no title to edit and beeps.
    controller->doubleClickAction(-1);
    EXPECT_EQ(beeps, 1);
}

TEST_F(BinderOutlineViewTest, UntitledRowsShowThePlaceholderAndLeafFieldsAskForADocumentTitle)
{
    makeBinder();
    view.expandItem(item("Draft"));
    view.expandItem(item("Scene"));
    item("note")->setTitle(QString());
    // Reached by position, since its title is now empty: child 2 of Draft is Scene, and child 0 of
    // Scene is the note.
    const auto note = controller->contents().first()->binderChildAtIndex(2)->binderChildAtIndex(0);
    const auto display = controller->rowDisplayForBinderDocument(note, false);
    ASSERT_TRUE(display.placeholder.has_value());
    EXPECT_TRUE(display.placeholder->string().startsWith(QStringLiteral("First words of")));
    EXPECT_FALSE(controller->toolTipForCell(view, view.tableColumnAt(0), note).has_value());

    QLineEdit field;
    // A bare field is enough, as the controller sets the placeholder from the item. A text leaf
    // gets the document wording, where a folder gets "Untitled Folder".
    controller->tableCellTextFieldWillReceiveFirstResponder(field, note);
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Untitled Document"));
}

TEST_F(BinderOutlineViewTest, ExpandingAndCollapsingSaveTheExpandedStateButRestoringDoesNot)
{
    document.expandedIdentifiers = {};
    makeBinder();
    // Drops whatever was saved while the binder was set up, so only the three actions below are
    // counted.
    outlineDocument->savedExpandedStates.clear();
    view.expandItem(item("Draft"));
    view.expandItem(item("Chapter"));
    view.collapseItem(item("Chapter"));
    const QString draft = item("Draft")->uniqueID();
    const QString chapter = item("Chapter")->uniqueID();
    // Each action saves the complete list of expanded items, not just the change, so the collapse
    // saves Draft alone.
    EXPECT_EQ(outlineDocument->savedExpandedStates, (QList<QStringList> {{draft}, {draft, chapter}, {draft}}));

    outlineDocument->savedExpandedStates.clear();
    // Chapter is collapsed at this point, so the restore really opens a row, yet it must not write
    // the state back.
    view.restoreExpandedStateWithArray({draft, chapter});
    EXPECT_TRUE(outlineDocument->savedExpandedStates.isEmpty());
    EXPECT_TRUE(view.isItemExpanded(item("Chapter")));

    // A project opens with the rows it had.
    const PLMBinderDocumentList roots = controller->contents();
    // Fetched before the contents are emptied, because item searches the contents. The list of
    // roots above keeps the tree alive meanwhile.
    const PLMBinderDocumentPointer chapterItem = item("Chapter");
    // Set before the roots return, since the controller takes the rows to expand from the document
    // when it receives contents.
    document.expandedIdentifiers = {draft, chapter};
    controller->setContents({});
    EXPECT_EQ(view.numberOfRows(), 0);
    controller->setContents(roots);
    EXPECT_TRUE(view.isItemExpanded(chapterItem));
}

TEST_F(BinderOutlineViewTest, KeysOfTheBinder)
{
    makeBinder();
    select({"Research"});
    // Delete without Command only beeps. With Command it goes to the window, and the count of 1
    // shows that the first key deleted nothing.
    controller->outlineViewDidReceiveDeleteKey(0);
    EXPECT_EQ(beeps, 1);
    controller->outlineViewDidReceiveDeleteKey(platform::ModifierFlag::Command);
    EXPECT_EQ(window.deletions, 1);

    controller->outlineViewDidReceiveReturnKey(0);
    EXPECT_TRUE(view.isEditing());
    // Takes the focus away from the title field, so that the next Return is tried from the view
    // itself.
    view.setFocus();
    platform::UserDefaults::standard().setBool(PLMCreateNewItemsOnReturn, true);
    controller->outlineViewDidReceiveReturnKey(0);
    EXPECT_EQ(window.newItems, 1);
    platform::UserDefaults::standard().setBool(PLMCreateNewItemsOnReturn, false);
    view.deselectAll();
    // With nothing selected there is no title to edit, hence the second beep.
    controller->outlineViewDidReceiveReturnKey(0);
    EXPECT_EQ(beeps, 2);

    select({"Draft", "Trash"});
    controller->outlineViewDidReceiveSpaceKey(platform::ModifierFlag::Option);
    // The rows are given as 2 and 0, but the items are shown in row order, Draft before Trash. An
    // empty set is also answered with true and passed on as an empty list.
    EXPECT_TRUE(controller->quickLookForRows({2, 0}));
    EXPECT_TRUE(controller->quickLookForRows({}));
    using Shown = std::pair<QStringList, quint64>;
    EXPECT_EQ(outlineDocument->quickReferences,
        (QList<Shown> {{{"Draft", "Trash"}, platform::ModifierFlag::Option}, {{"Draft", "Trash"}, 0}, {{}, 0}}));
}

TEST_F(BinderOutlineViewTest, ContextMenusByModifiersAndSelection)
{
    makeBinder();
    QMenu context;
    QMenu trash;
    controller->setContextMenu(&context);
    controller->setTrashContextMenu(&trash);
    // Only the three roots have rows here: Draft 0, Research 1 and Trash 2. The row numbers below
    // rely on Draft staying collapsed.
    select({"Trash"});
    EXPECT_EQ(controller->menuForRows({2}, 0), &trash);
    EXPECT_EQ(controller->menuForRows({2}, platform::ModifierFlag::Option), &outlineDocument->iconsMenu);
    EXPECT_EQ(controller->menuForRows({2}, platform::ModifierFlag::Option | platform::ModifierFlag::Command),
        &outlineDocument->iconsMenu); // no project to copy to is remembered
    outlineDocument->remembersCopyToProject = true;
    EXPECT_EQ(controller->menuForRows({2}, platform::ModifierFlag::Option | platform::ModifierFlag::Command),
        &outlineDocument->copyToProjectMenu);
    // Option alone keeps giving the icons menu when a project is remembered; only Option with
    // Command reaches the copy menu.
    EXPECT_EQ(controller->menuForRows({2}, platform::ModifierFlag::Option), &outlineDocument->iconsMenu);
    EXPECT_EQ(controller->menuForRows({2}, platform::ModifierFlag::Command), &trash);
    select({"Trash", "Research"});
    // The trash menu is for a selection of Trash alone; a mixed one gets the general menu.
    EXPECT_EQ(controller->menuForRows({1, 2}, 0), &context);
}

TEST_F(BinderOutlineViewTest, KeywordsDropOntoItemsAndIntoEverySelectedItemOnce)
{
    makeBinder();
    platform::DraggingInfo info;
    std::unique_ptr<QMimeData> data(keywordDrag({4, 9}));
    info.data = data.get();
    info.sourceOperationMask = platform::DragOperation::Every;

    // A child index of -1 means a drop onto the item itself, and 0 or more a place between its
    // children.
    struct Case {
        QString target;
        int childIndex;
        bool local;
        quint64 expected;
    };
    const std::vector<Case> cases {
        {"Research", -1, true, platform::DragOperation::None}, // a root
        {"Trash", 0, true, platform::DragOperation::None}, // between rows
        {"", -1, true, platform::DragOperation::None}, // the top level
        {"Chapter", -1, false, platform::DragOperation::None}, // from another project
        {"Chapter", -1, true, platform::DragOperation::Copy},
    };
    // Needed for the later selection, as Chapter and Empty have rows only while Draft is expanded.
    view.expandItem(item("Draft"));
    for (const Case& c : cases) {
        outlineDocument->keywordDragIsLocal = c.local;
        EXPECT_EQ(
            controller->validateDrop(info, c.target.isEmpty() ? nullptr : item(c.target), c.childIndex), c.expected)
            << c.target.toStdString() << c.childIndex;
    }

    // Chapter already has keyword 4, so a drop of 4 and 9 adds only 9 to it, while Empty receives
    // both. The two end up with equal lists.
    item("Chapter")->setKeywords({QVariantMap {{PLMKeywordIDKey, 4}}});
    select({"Chapter", "Empty"});
    QList<QStringList> posted;
    const auto token = platform::observe(
        PLMBinderDocumentsKeywordsWereUpdatedNotification, &document, [&posted](const platform::Notification& n) {
            posted << titlesOf(n.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>());
        });
    // The target belongs to the selection, so the drop reaches all selected items and posts a
    // single notification that names both.
    EXPECT_TRUE(controller->acceptDrop(info, item("Empty"), -1));
    const QVariantList both {QVariantMap {{PLMKeywordIDKey, 4}}, QVariantMap {{PLMKeywordIDKey, 9}}};
    EXPECT_EQ(item("Chapter")->keywords(), both);
    EXPECT_EQ(item("Empty")->keywords(), both);
    EXPECT_TRUE(document.hasChanges);

    EXPECT_TRUE(controller->acceptDrop(info, item("t1"), -1)); // not selected: the target alone
    EXPECT_EQ(item("t1")->keywords(), both);
    EXPECT_EQ(posted, (QList<QStringList> {{"Chapter", "Empty"}, {"t1"}}));
}

TEST_F(BinderOutlineViewTest, OptionDropsOntoItemsAreRefusedUnlessOptionDuplicates)
{
    // PLMOptionDragCreatesDuplicates is left unset here, so holding Option does not stand for
    // duplicating.
    makeBinder();
    QMimeData items;
    items.setData(PLMPasteboardTypeBinderItem, QByteArray("x"));
    platform::DraggingInfo info;
    info.data = &items;
    info.modifierFlags = platform::ModifierFlag::Option;
    EXPECT_EQ(controller->validateDrop(info, item("Research"), -1), platform::DragOperation::None);

    std::unique_ptr<QMimeData> keywords(keywordDrag({1}));
    // The same dragging info with Option still held; only the data has changed, so the refusal
    // above depends on the kind of data.
    info.data = keywords.get();
    EXPECT_EQ(controller->validateDrop(info, item("Chapter"), -1), platform::DragOperation::Copy); // not binder items
}

TEST_F(BinderOutlineViewTest, TheSecondaryMarkerShowsTheFocusedEditorsItemWhenItIsNotSelected)
{
    makeBinder();
    controller->setShowsSecondarySelectionIndicator(true);
    window.editor.current = item("Research");
    select({"Draft"});
    // Called by hand because the fake editor's fields are plain values, and changing them tells
    // the controller nothing.
    controller->updateSecondarySelectionHighlight();
    const int research = view.rowForItem(item("Research"));
    EXPECT_EQ(controller->secondarySelectionRow(), research);
    ASSERT_NE(view.rowViewAtRow(research, false), nullptr);
    EXPECT_TRUE(view.rowViewAtRow(research, false)->showsSecondarySelectionIndicator());

    // The copyholder with the focus shows its own item.
    window.editor.copyholderHasFocus = true;
    window.editor.copyholderItem = item("Trash");
    controller->updateSecondarySelectionHighlight();
    // The marker moves as a whole: the row that had it must lose it when another row gains it.
    EXPECT_FALSE(view.rowViewAtRow(research, false)->showsSecondarySelectionIndicator());
    EXPECT_TRUE(view.rowViewAtRow(view.rowForItem(item("Trash")), false)->showsSecondarySelectionIndicator());

    select({"Trash"}); // selected: no marker
    controller->updateSecondarySelectionHighlight();
    const JXTableRowView* trash = view.rowViewAtRow(view.rowForItem(item("Trash")), false);
    // Without a row view there is nothing to draw a marker, so a null pointer passes as well.
    EXPECT_TRUE(!trash || !trash->showsSecondarySelectionIndicator());

    controller->setShowsSecondarySelectionIndicator(false);
    EXPECT_EQ(controller->secondarySelectionRow(), -1);
}

TEST_F(BinderOutlineViewTest, ADarkBackgroundGivesWhiteTitles)
{
    // Stored before makeBinder, so the controller starts with the dark colour; the second colour
    // is set while it is running and must reach both the contrast test and the view.
    platform::UserDefaults::standard().setColor(PLMBinderBackgroundColor, QColor(20, 20, 60));
    makeBinder();
    EXPECT_TRUE(controller->binderBackgroundContrastsWithWhite());
    EXPECT_TRUE(cellFor("Draft").tableBackgroundContrastsWithWhite());
    EXPECT_EQ(cellFor("Draft").effectiveTextColor(), QColor(Qt::white));

    platform::UserDefaults::standard().setColor(PLMBinderBackgroundColor, QColor(250, 250, 240)); // observed
    EXPECT_FALSE(controller->binderBackgroundContrastsWithWhite());
    EXPECT_EQ(view.backgroundColor(), QColor(250, 250, 240));
}
