// The inspector in a project window on a project of two texts that share a paragraph: Matching Text lists the
// other text, a double-click selects the shared paragraph in the editor, the sections collapse, and reopening
// the project keeps the splits and the collapsed sections.
#include "InspectorWindowTest.h"

#include "app/inspector/PLMInspectorBookmarksPane.h"
#include "app/inspector/PLMInspectorSections.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/inspector/PLMSimilarTextsArrayController.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/SplitView.h"
#include "platform/text/TextView.h"

#include "support/DisplayRun.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

const QString SharedParagraph = QStringLiteral(
    "The lighthouse keeper climbed the hundred steps at dusk and lit the great lamp for the ships that "
    "were still out beyond the reef.");

} // namespace

class InspectorSectionsInWindowTest : public InspectorWindowTest {
protected:
    void SetUp() override
    {
        InspectorWindowTest::SetUp();
        // A project of its own: two texts with one paragraph in common, and one that shares nothing.
        documenttest::ProjectBuilder builder(folder.filePath(QStringLiteral("Harbour.plum")));
        packagePath = builder.path;
        const qint64 text = PLMBinderDocument::TextType;
        uuids.insert(QStringLiteral("Morning"),
            builder
                .add(builder.draft, text, QStringLiteral("Morning"),
                    QStringLiteral("Morning came late to the harbour.\n") + SharedParagraph
                        + QStringLiteral("\nGulls argued over the scraps on the quay."))
                ->uniqueID());
        uuids.insert(QStringLiteral("Evening"),
            builder
                .add(builder.draft, text, QStringLiteral("Evening"),
                    QStringLiteral("Nobody in the village spoke of it.\n") + SharedParagraph
                        + QStringLiteral("\nThe storm broke at midnight."))
                ->uniqueID());
        uuids.insert(QStringLiteral("Ledger"),
            builder.add(builder.draft, text, QStringLiteral("Ledger"), QStringLiteral("Coal, rope, paraffin, tea."))
                ->uniqueID());
        uuids.insert(QStringLiteral("Draft"), builder.draft->uniqueID());
        builder.write();
        for (const char* suffix : {".notesSplitViewFrame", ".metaDataSplitViewFrame", ".bookmarksSplitViewFrame"}) {
            const QString key = platform::SplitView::autosaveDefaultsKey(
                QStringLiteral("Harbour.plum") + QString::fromLatin1(suffix));
            touchedDefaults << key;
            platform::UserDefaults::standard().removeObject(key);
        }
    }
    void shoot(const QString& name) const
    {
        if (!testtools::isDisplayRun())
            return;
        QTest::qWait(400);
        EXPECT_TRUE(controller->window()->grab().save(testtools::screenshotPath(name)));
    }
    void reopen()
    {
        // Closing as the program does: the project's state is saved first.
        document->canCloseDocument({});
        document->close();
        document.reset();
        controller = nullptr;
        openWindow();
    }
};

TEST_F(InspectorSectionsInWindowTest, MatchingTextSectionsAndSplitsOnADisplay)
{
    openWindow();
    controller->window()->resize(1200, 760);
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    editor->setBinderDocuments({item(QStringLiteral("Morning"))});
    ASSERT_TRUE(
        waitUntil([&] { return inspector() && inspector()->binderDocument() == item(QStringLiteral("Morning")); }));

    // Matching Text lists the other text that shares the paragraph, and only that one.
    inspector()->changeTab(1);
    PLMInspectorBookmarksPane* pane = inspector()->bookmarksPane();
    pane->changeBookmarksViewed(PLMInspectorBookmarksPane::MatchingText);
    PLMSimilarTextsArrayController& similar = pane->similarTextsController();
    ASSERT_TRUE(waitUntil([&] { return !similar.isReloading() && !similar.content().isEmpty(); }));
    ASSERT_EQ(similar.content().size(), 1);
    EXPECT_EQ(similar.content().first().binderUUID, uuids.value(QStringLiteral("Evening")));
    EXPECT_EQ(pane->bookmarksPopup()->currentText(), QStringLiteral("Matching Text"));

    // Selected, it is previewed with the shared words marked; a double-click selects the paragraph in the editor.
    pane->similarTextsTableView()->selectRowIndexes(platform::IndexSet {0}, false);
    ASSERT_TRUE(waitUntil([&] { return pane->previewedBinderDocument() == item(QStringLiteral("Evening")); }));
    ASSERT_TRUE(waitUntil([&] { return !pane->strongHighlights().isEmpty(); }));
    pane->selectAllSimilarTextMatches();
    platform::TextView* text = editor->inspectedTextView();
    ASSERT_TRUE(text);
    const qsizetype start = text->string().indexOf(SharedParagraph);
    ASSERT_GE(start, 0);
    QList<platform::Range> selected = text->selectedRanges();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_GE(selected.first().location, start);
    EXPECT_LE(selected.last().location + selected.last().length, start + SharedParagraph.size());
    qsizetype covered = 0;
    for (const platform::Range& range : selected)
        covered += range.length;
    EXPECT_GT(covered, SharedParagraph.size() * 3 / 4);
    // The selected row's match cell is highlighted like its title, with the score's pie drawn on it.
    JXTableView* table = pane->similarTextsTableView();
    const QImage cells = table->viewport()->grab().toImage();
    const QRect title = table->frameOfCellAtColumn_row(0, 0);
    const QRect cell = table->frameOfCellAtColumn_row(1, 0);
    const QRgb highlight = cells.pixel(title.left() + 2, title.top() + 2);
    EXPECT_EQ(cells.pixel(cell.left() + 2, cell.top() + 2), highlight);
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ink += cells.pixel(x, y) != highlight;
    EXPECT_GT(ink, 10) << "score " << similar.content().first().match;
    shoot(QStringLiteral("inspector-matching-text.png"));

    // The notes pane: the card in index-card proportions first, then the notes collapsed under it.
    inspector()->changeTab(0);
    QApplication::processEvents();
    PLMSplitView* notesSplit = inspector()->notesSplitView();
    EXPECT_EQ(inspector()->indexCardView()->height(),
        PLMInspectorSections::indexCardHeight(notesSplit->width(), notesSplit->height(), 1));
    inspector()->toggleNotesCollapsed();
    QApplication::processEvents();
    EXPECT_FALSE(inspector()->notesHolderView()->isVisible());
    shoot(QStringLiteral("inspector-notes-collapsed.png"));
    // Expanded again in index-card proportions; then the author drags the divider.
    inspector()->toggleNotesCollapsed();
    QApplication::processEvents();
    EXPECT_EQ(inspector()->indexCardView()->height(),
        PLMInspectorSections::indexCardHeight(notesSplit->width(), notesSplit->height(), 1));
    notesSplit->setPositionOfDivider(150, 0);
    ASSERT_EQ(inspector()->indexCardView()->height(), 150);
    // The metadata pane with its custom metadata open and its keywords collapsed.
    inspector()->changeTab(2);
    if (inspector()->isCustomMetaDataCollapsed())
        inspector()->toggleCustomMetaDataCollapsed();
    inspector()->toggleKeywordsCollapsed();
    QApplication::processEvents();
    EXPECT_FALSE(inspector()->keywordsHolderView()->isVisible());
    shoot(QStringLiteral("inspector-metadata-sections.png"));

    // Reopened, the project keeps its split and its collapsed sections.
    reopen();
    controller->window()->resize(1200, 760);
    editor = controller->mainDocumentViewController();
    editor->setBinderDocuments({item(QStringLiteral("Morning"))});
    ASSERT_TRUE(
        waitUntil([&] { return inspector() && inspector()->binderDocument() == item(QStringLiteral("Morning")); }));
    inspector()->changeTab(0);
    QApplication::processEvents();
    EXPECT_EQ(inspector()->indexCardView()->height(), 150);
    EXPECT_TRUE(inspector()->isKeywordsCollapsed());
    EXPECT_FALSE(inspector()->isCustomMetaDataCollapsed());
    EXPECT_FALSE(inspector()->isNotesCollapsed());
}
