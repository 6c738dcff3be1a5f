// Switching an editor pane's view mode, the view mode a group keeps, the lock in place, and the selection
// and content queries of the pane (items selected, on screen, for full screen, splitting at the selection).

#include "EditorPaneTestSupport.h"

#include "app/editor/PLMGroupViewController.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/ScrollView.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

using editorpanetest::ScopedDefault;

namespace viewmodestest {

// An outline as a tree of rows: the given top-level items, each expandable while it has children.
class TreeOutliner : public PLMGroupViewController {
public:
    explicit TreeOutliner(QWidget* view)
        : m_view(view)
    {
    }
    QWidget* view() const override { return m_view; }
    unsigned mode() const override { return 0; }
    void setContents(const PLMBinderDocumentList& items, unsigned) override
    {
        m_top = items;
        m_expanded.clear();
        m_selected.clear();
    }
    PLMBinderDocumentList contents() const override { return m_top; }
    qsizetype numberOfRows() const override { return rows().size(); }
    PLMBinderDocumentPointer itemAtRow(qsizetype row) const override
    {
        const PLMBinderDocumentList all = rows();
        return row >= 0 && row < all.size() ? all.at(row) : nullptr;
    }
    bool isRowCollapsed(qsizetype row) const override
    {
        const PLMBinderDocumentPointer item = itemAtRow(row);
        return item && item->childCount() > 0 && !m_expanded.contains(item->uniqueID());
    }
    void expandRow(qsizetype row) override
    {
        ++expansions;
        m_expanded.insert(itemAtRow(row)->uniqueID());
    }
    QList<qsizetype> selectedRows() const override
    {
        QList<qsizetype> rowsNow;
        const PLMBinderDocumentList all = rows();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (m_selected.contains(all.at(i)->uniqueID()))
                rowsNow.append(i);
        return rowsNow;
    }
    void selectRows(const QList<qsizetype>& selection) override
    {
        m_selected.clear();
        for (const qsizetype row : selection)
            m_selected.insert(itemAtRow(row)->uniqueID());
    }

    int expansions = 0;

private:
    PLMBinderDocumentList rows() const
    {
        PLMBinderDocumentList all;
        std::function<void(const PLMBinderDocumentList&)> add = [&](const PLMBinderDocumentList& level) {
            for (const PLMBinderDocumentPointer& item : level) {
                all.append(item);
                if (m_expanded.contains(item->uniqueID()))
                    add(item->binderChildren());
            }
        };
        add(m_top);
        return all;
    }

    QWidget* m_view;
    PLMBinderDocumentList m_top;
    QSet<QString> m_expanded;
    QSet<QString> m_selected;
};

} // namespace viewmodestest

class ViewModesTest : public EditorPaneTest {
protected:
    QStringList selectedTitles() const
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& selected : pane->selectedItems())
            titles.append(selected->title());
        return titles;
    }
    QVariant historyViewMode() const
    {
        return pane->navigationHistory().at(pane->currentDocHistoryIndex()).toMap().value(QStringLiteral("ViewMode"));
    }
};

TEST_F(ViewModesTest, SwitchingTheModeStoresItForTheContentAndRecordsItInTheHistory)
{
    struct Case {
        QStringList titles;
        unsigned before; // set through setEditorViewMode first
        unsigned asked;
        unsigned contentType;
        unsigned effective;
        unsigned singleField;
        unsigned groupsField;
    };
    const Case cases[] = {
        // A childless text asked for Plumenings shows as a single document; the next group opens joined.
        {{"Loose 1"}, 2, 1, 1, 0, 0, 1},
        // Already a single document: nothing changes, not even the groups mode.
        {{"Loose 1"}, 0, 1, 1, 0, 0, 2},
        {{"Loose 1"}, 0, 3, 1, 3, 3, 2},
        {{"Scene 3"}, 0, 1, 2, 1, 1, 2},
        {{"Scene 3"}, 0, 2, 2, 2, 2, 2},
        {{"Chapter"}, 2, 3, 4, 3, 0, 3},
        {{"Chapter"}, 2, 1, 4, 1, 0, 1},
        {{"Chapter"}, 3, 0, 4, 0, 0, 0},
        {{"Loose 1", "Loose 2"}, 2, 3, 5, 3, 0, 3},
        {{"Loose 1", "Loose 2"}, 3, 1, 5, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 from %2 to %3").arg(c.titles.join(u',')).arg(c.before).arg(c.asked).toStdString());
        pane->setEditorGroupsViewMode(2);
        pane->setBinderDocuments({});
        pane->setBinderDocuments(items(c.titles));
        pane->setEditorViewMode(c.before);
        ASSERT_TRUE(finishLoading());
        pane->setEditorViewMode(c.asked);
        ASSERT_TRUE(finishLoading());
        EXPECT_EQ(pane->editorContentType(), c.contentType);
        EXPECT_EQ(pane->editorViewMode(), c.effective);
        EXPECT_EQ(pane->editorSingleDocumentViewMode(), c.singleField);
        EXPECT_EQ(pane->editorGroupsViewMode(), c.groupsField);
        EXPECT_EQ(historyViewMode(), QVariant(c.effective));
    }
}

TEST_F(ViewModesTest, TheSelectionIsCarriedAcrossModes)
{
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_EQ(pane->editorViewMode(), 2u);
    pane->selectItems(items({"Scene 2"}));
    EXPECT_EQ(selectedTitles(), QStringList {"Scene 2"});

    // Cards become rows.
    pane->setEditorViewMode(3);
    EXPECT_EQ(selectedTitles(), QStringList {"Scene 2"});
    EXPECT_EQ(pane->inspectedBinderDocUUID(), item("Scene 2")->uniqueID());

    // To the joined text and back: the item the inspector showed becomes the selected card.
    pane->setEditorViewMode(1);
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(pane->inspectedBinderDocument(), item("Scene 2"));
    pane->setEditorViewMode(2);
    EXPECT_EQ(selectedTitles(), QStringList {"Scene 2"});

    // Several selected cards, then the outliner.
    pane->selectItems(items({"Scene 1", "Scene 3"}));
    pane->setEditorViewMode(3);
    EXPECT_EQ(selectedTitles(), (QStringList {"Scene 1", "Scene 3"}));
    EXPECT_TRUE(pane->inspectedBinderDocUUID().isEmpty());
}

TEST_F(ViewModesTest, AGroupKeepsItsLockedViewModeAndTheProjectIsMarkedChanged)
{
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setEditorViewMode(3);
    document->setHasChanges(false);
    EXPECT_EQ(pane->lockedGroupViewMode(), -1);
    pane->toggleLockBinderDocGroupViewMode();
    EXPECT_EQ(item("Chapter")->groupViewType(), 3);
    EXPECT_TRUE(document->hasChanges());

    // Another folder in the corkboard; the locked folder comes back in the outliner, the other in the corkboard.
    pane->setBinderDocuments(items({"Pictures"}));
    pane->setEditorViewMode(2);
    pane->setBinderDocuments(items({"Chapter"}));
    EXPECT_EQ(pane->editorViewMode(), 3u);
    pane->setBinderDocuments(items({"Pictures"}));
    EXPECT_EQ(pane->editorViewMode(), 2u);

    // Switching the locked folder's mode stores the new one in it.
    pane->setBinderDocuments(items({"Chapter"}));
    document->setHasChanges(false);
    pane->setEditorViewMode(1);
    pane->updateChangedLockedGroupViewModeIfNecessary();
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(item("Chapter")->groupViewType(), 1);
    EXPECT_TRUE(document->hasChanges());

    // Unlocking; and a folder without a locked mode keeps none when its mode changes.
    pane->toggleLockBinderDocGroupViewMode();
    EXPECT_EQ(item("Chapter")->groupViewType(), -1);
    EXPECT_EQ(pane->defaultGroupViewMode(), -1);
    pane->setBinderDocuments(items({"Pictures"}));
    pane->setEditorViewMode(3);
    pane->updateChangedLockedGroupViewModeIfNecessary();
    EXPECT_EQ(item("Pictures")->groupViewType(), -1);

    // Two items: no group to lock.
    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    EXPECT_FALSE(pane->canToggleLockBinderDocGroupViewMode());
    pane->toggleLockBinderDocGroupViewMode();
    EXPECT_EQ(item("Loose 1")->groupViewType(), -1);
}

TEST_F(ViewModesTest, LockedInPlaceAndShowingAnItemInItsGroup)
{
    pane->setBinderDocuments(items({"Loose 1"}));
    pane->toggleLockedInPlace();
    EXPECT_TRUE(pane->lockedInPlace());
    pane->setBinderDocuments(items({"Loose 2"}));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 1"});
    pane->toggleLockedInPlace();
    pane->setBinderDocuments(items({"Loose 2"}));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 2"});

    // In context: the lock goes, the parent shows in the groups mode with the item selected.
    pane->setLockedInPlace(true);
    pane->setEditorGroupsViewMode(3);
    pane->showBinderDocumentInGroupContext(item("Scene 2"));
    EXPECT_FALSE(pane->lockedInPlace());
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Chapter"});
    EXPECT_EQ(pane->editorViewMode(), 3u);
    EXPECT_EQ(selectedTitles(), QStringList {"Scene 2"});
    // A picture's group with the joined text as groups mode shows as a corkboard.
    pane->setEditorGroupsViewMode(1);
    pane->showBinderDocumentInGroupContext(item("Picture"));
    EXPECT_EQ(pane->editorViewMode(), 2u);
    EXPECT_EQ(selectedTitles(), QStringList {"Picture"});
}

TEST_F(ViewModesTest, SelectingItemsInOutlineAndCorkboard)
{
    auto outliner = std::make_unique<viewmodestest::TreeOutliner>(pane->view());
    viewmodestest::TreeOutliner* tree = outliner.get();
    pane->setOutlinerController(std::move(outliner));
    pane->setBinderDocuments(items({"Draft"}));
    pane->setEditorViewMode(3);

    // Three levels down in a collapsed outline: its two ancestors open and it is selected.
    pane->selectItems(items({"Subscene B"}));
    EXPECT_EQ(tree->expansions, 2);
    EXPECT_EQ(selectedTitles(), QStringList {"Subscene B"});
    EXPECT_FALSE(pane->isDisplayingTextOfBinderDocument(item("Subscene B")));

    // Nothing of the wanted items on the board: kept with avoidEmpty, emptied without.
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setEditorViewMode(2);
    pane->selectItems(items({"Scene 1"}));
    pane->setAltEditorIgnoresSelectionChange(true);
    pane->selectItems_avoidCreatingEmptySelection(items({"Loose 1"}), true);
    EXPECT_EQ(selectedTitles(), QStringList {"Scene 1"});
    EXPECT_FALSE(pane->altEditorIgnoresSelectionChange());
    pane->selectItems(items({"Loose 1"}));
    EXPECT_TRUE(selectedTitles().isEmpty());

    // Full screen: the selection, or every text card.
    EXPECT_EQ(pane->binderDocumentsForFullScreen(), items({"Scene 1", "Scene 2", "Scene 3"}));
    pane->selectItems(items({"Scene 2"}));
    EXPECT_EQ(pane->binderDocumentsForFullScreen(), items({"Scene 2"}));
    pane->setBinderDocuments(items({"Pictures"}));
    EXPECT_FALSE(pane->canGoFullScreen());

    // Joined: the answer the list of the joined texts gives, found without making the list.
    pane->setEditorViewMode(1);
    for (const char* shown : {"Chapter", "Pictures"}) {
        pane->setBinderDocuments(items({shown}));
        EXPECT_EQ(pane->canGoFullScreen(), !pane->binderDocumentsForFullScreen().isEmpty()) << shown;
    }
    pane->setBinderDocuments(items({"Chapter"}));
    EXPECT_TRUE(pane->canGoFullScreen());
}

TEST_F(ViewModesTest, SplittingAtTheSelection)
{
    pane->view()->show();
    pane->view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane->view()));

    struct Case {
        const char* name;
        QStringList titles;
        unsigned mode;
        // Where the selection goes: in the item's own text ("Loose one.", 10 characters), or in the joined
        // text relative to the second component's text (negative: inside its title).
        qsizetype location;
        qsizetype length;
        bool asTitle;
        bool splits;
    };
    const Case cases[] = {
        {"start", {"Loose 1"}, 0, 0, 0, false, false},
        {"start with title", {"Loose 1"}, 0, 0, 3, true, false},
        {"middle", {"Loose 1"}, 0, 5, 0, false, true},
        {"end", {"Loose 1"}, 0, 10, 0, false, false},
        {"end with empty title", {"Loose 1"}, 0, 10, 0, true, false},
        {"end with title", {"Loose 1"}, 0, 6, 4, true, true},
        {"end without using it as title", {"Loose 1"}, 0, 6, 4, false, false},
        {"joined: component start", {"Loose 1", "Loose 2"}, 1, 0, 0, false, false},
        {"joined: inside", {"Loose 1", "Loose 2"}, 1, 3, 0, false, true},
        {"joined: component end", {"Loose 1", "Loose 2"}, 1, 10, 0, false, false},
        {"joined: component end with title", {"Loose 1", "Loose 2"}, 1, 6, 4, true, true},
        {"joined: inside the title", {"Loose 1", "Loose 2"}, 1, -3, 0, false, false},
    };
    PLMProjectDisplayPort::of(*document).textDisplayOptions().editPlumeningsShowsTitles = true;
    pane->aggregateTextStorage()->setShowsTitles(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->setBinderDocuments(items(c.titles));
        pane->setEditorViewMode(c.mode);
        ASSERT_TRUE(finishLoading());
        JXBaseTextView* text = pane->textView();
        text->setFocus();
        ASSERT_TRUE(editorpanetest::waitFor([text] { return text->hasFocus(); }));
        qsizetype start = 0;
        if (c.mode == 1) {
            ASSERT_EQ(pane->aggregateTextStorage()->titleRanges().size(), 2);
            start = pane->aggregateTextStorage()->textRanges().at(1).location;
        }
        text->setSelectedRange(platform::Range(start + c.location, c.length));
        bool copyholder = true;
        EXPECT_EQ(pane->canSplitCurrentBinderDocumentUsingSelectionAsTitle_willSplitCopyholder(c.asTitle, &copyholder),
            c.splits);
        EXPECT_FALSE(copyholder);
        const platform::Range own = pane->selectedRangeOfCurrentBinderDocumentTextStorageCheckingCopyholder(false);
        if (c.location >= 0)
            EXPECT_EQ(own, platform::Range(c.location, c.length));
        else
            EXPECT_TRUE(own.isNotFound());
        pane->setBinderDocuments({});
    }
}

TEST_F(ViewModesTest, AGroupOfManyItemsScrollsInsideThePaneInsteadOfStretchingIt)
{
    // Enough items that a list of their titles would be far taller than the pane.
    const PLMBinderDocumentPointer folder = item(QStringLiteral("Empty"));
    for (int i = 0; i < 300; ++i) {
        auto scene = PLMBinderDocument::initLeaf();
        scene->setType(PLMBinderDocument::TextType);
        scene->setTitle(QStringLiteral("Scene %1").arg(i + 1));
        folder->addChild(scene);
    }
    pane->view()->show();
    for (const unsigned mode : {2u, 3u}) {
        SCOPED_TRACE(mode == 2 ? "corkboard" : "outliner");
        pane->setEditorViewMode(mode);
        pane->setBinderDocuments({folder});
        QCoreApplication::processEvents();
        ASSERT_EQ(pane->editorViewMode(), mode);
        EXPECT_LT(pane->view()->minimumSizeHint().height(), 500);
        EXPECT_EQ(pane->view()->height(), 500);
        QWidget* shown = pane->currentView();
        ASSERT_TRUE(shown);
        // The group view's own scroll area holds the items: it is no taller than the pane and has them to scroll.
        QAbstractScrollArea* area = qobject_cast<QAbstractScrollArea*>(shown);
        if (!area)
            area = platform::enclosingScrollArea(shown);
        ASSERT_TRUE(area);
        EXPECT_LE(area->viewport()->height(), 500);
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        pane->setBinderDocuments({});
    }
}
