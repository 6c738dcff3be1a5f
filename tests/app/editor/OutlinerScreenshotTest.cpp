// The outliner on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it
// sorts the rows by a header click and types a synopsis that grows its row, and leaves pictures of both; the
// progress and pop-up columns draw with their cells (also offscreen).
// Offscreen, this executable's DisplayRun test runs it on a display of its own.
#include "EditorPaneTestSupport.h"

#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/controls/JXPopUpButtonCell.h"
#include "framework/controls/JXProgressBarCell.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>

class OutlinerScreenshotTest : public EditorPaneTest {
protected:
    // The pane on the screen at that size with the Chapter in its outliner; outliner is the outliner's controller.
    void showChapterOutline(QSize size, PLMOutlinerController** outliner)
    {
        pane->view()->resize(size);
        pane->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->view()));
        pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
        pane->setEditorViewMode(3);
        *outliner = dynamic_cast<PLMOutlinerController*>(pane->outlinerController());
        ASSERT_NE(*outliner, nullptr);
    }
};

TEST_F(OutlinerScreenshotTest, SortedByAHeaderAndASynopsisGrowingItsRow)
{
    REQUIRE_DISPLAY_RUN();
    const auto shoot = [](const QString& name) {
        QTest::qWait(300);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->grabWindow(0).save(QDir(testtools::screenshotFolder()).filePath(name)));
    };
    PLMOutlinerController* outliner = nullptr;
    ASSERT_NO_FATAL_FAILURE(showChapterOutline(QSize(760, 520), &outliner));
    PLMOutlinerView& view = outliner->outlinerView();
    const int title = view.columnWithIdentifier(QStringLiteral("title"));
    // Two clicks on the title header: descending.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
            QPoint(view.header()->sectionViewportPosition(title) + 20, view.header()->height() / 2));
        QTest::qWait(100);
    }
    ASSERT_TRUE(outliner->isOutlinerSorted());
    EXPECT_TRUE(outliner->sortDescending());
    EXPECT_EQ(outliner->itemAtRow(0)->title(), QStringLiteral("Scene 3"));
    shoot(QStringLiteral("outliner-sorted.png"));

    // A synopsis typed into the first row grows it line by line.
    const double before = outliner->heightOfRowByItem(outliner->itemAtRow(0));
    view.setFocus();
    view.selectRowIndexes(platform::IndexSet {0}, false);
    view.editColumn_row_withEvent_select(title, 0, nullptr, false);
    platform::TextView* editor = view.fieldEditor(false);
    ASSERT_NE(editor, nullptr);
    editor->setSelectedRange(platform::Range(editor->string().size(), 0));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor,
        QStringLiteral("The storm breaks over the harbour at dawn, and every boat that went out in the night "
                       "comes home but one, whose lantern the watchers on the pier keep looking for."));
    QTest::qWait(200);
    const double after = outliner->heightOfRowByItem(outliner->itemAtRow(0));
    EXPECT_GT(after, before + 10);
    EXPECT_GE(editor->height(), int(after) - 20);
    shoot(QStringLiteral("outliner-growing-synopsis.png"));
}

// The progress columns draw a target progress bar and the label, status and target type columns a pop-up,
// each with the cell the outliner keeps for it; a row without a target leaves its progress cells empty.
TEST_F(OutlinerScreenshotTest, ProgressAndPopUpColumnsDrawWithTheirCells)
{
    PLMOutlinerController* outliner = nullptr;
    ASSERT_NO_FATAL_FAILURE(showChapterOutline(QSize(1500, 420), &outliner));
    // A custom list field besides the standard columns.
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
        = {QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("mood")},
            {PLMCustomMetaDataTitleKey, QStringLiteral("Mood")}, {PLMCustomMetaDataTypeKey, qint64(2)},
            {PLMCustomMetaDataListOptionsKey,
                QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(4)},
                    {PLMCustomMetaDataListItemNameKey, QStringLiteral("Calm")}}}}}};
    outliner->setAllColumnIdentifiers(outliner->allColumnIdentifiers() << QStringLiteral("mood"));
    for (const char* identifier : {"label", "status", "targetCountType", "progress", "totalProgress", "mood"})
        if (outliner->outlinerView().columnWithIdentifier(QString::fromLatin1(identifier)) < 0)
            outliner->addColumn(QString::fromLatin1(identifier));
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    // One word of a two-word target: half way.
    document
        ->setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
            scene->uniqueID(), 2, 0, 0, false, false, 0, false);
    PLMOutlinerView& view = outliner->outlinerView();
    view.reloadData();
    view.resize(1480, 400);
    QApplication::processEvents();

    for (const char* identifier : {"progress", "totalProgress"})
        EXPECT_NE(dynamic_cast<JXProgressBarCell*>(outliner->cellForColumn(QString::fromLatin1(identifier))), nullptr)
            << identifier;
    for (const char* identifier : {"label", "status", "targetCountType", "mood"})
        EXPECT_NE(dynamic_cast<JXPopUpButtonCell*>(outliner->cellForColumn(QString::fromLatin1(identifier))), nullptr)
            << identifier;
    EXPECT_EQ(outliner->cellForColumn(QStringLiteral("title")), nullptr);

    const int row = view.rowForItem(scene);
    const int other = view.rowForItem(item(QStringLiteral("Scene 2")));
    ASSERT_GE(row, 0);
    ASSERT_GE(other, 0);
    // Another row selected: the row drawn holds only its cells.
    view.selectRowIndexes(platform::IndexSet {view.rowForItem(item(QStringLiteral("Scene 3")))});
    QApplication::processEvents();
    const QImage shot = view.viewport()->grab().toImage();
    const int progress = view.columnWithIdentifier(QStringLiteral("progress"));
    const QRect cell = view.frameOfCellAtColumn_row(progress, row);
    ASSERT_FALSE(cell.isEmpty());
    // The bar: the cell drawn by the same cell, set up for the row, over the row's background.
    JXProgressBarCell expectedCell;
    expectedCell.setControlSize(JXControlSize::Small);
    ASSERT_TRUE(outliner->prepareProgressBarCell(expectedCell, QStringLiteral("progress"), scene));
    EXPECT_DOUBLE_EQ(expectedCell.doubleValue(), 50.0);
    QImage expected(cell.size(), shot.format());
    expected.fill(shot.pixel(cell.topLeft() + QPoint(1, 1)));
    {
        QPainter painter(&expected);
        expectedCell.drawInteriorWithFrame_inView(painter, QRectF(QPointF(0, 0), cell.size()), &view);
    }
    const QImage drawn = shot.copy(cell);
    const QRect bar = expectedCell.barRectForCellFrame(QRectF(QPointF(0, 0), cell.size())).toAlignedRect();
    ASSERT_FALSE(bar.isEmpty());
    int differing = 0;
    int barPixels = 0;
    QSet<QRgb> barColours;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x) {
            ++barPixels;
            barColours.insert(drawn.pixel(x, y));
            const QColor a = drawn.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 12 || std::abs(a.green() - b.green()) > 12
                || std::abs(a.blue() - b.blue()) > 12)
                ++differing;
        }
    EXPECT_LT(differing, barPixels / 20) << "the progress cell holds the bar the progress bar cell draws";
    EXPECT_GT(barColours.size(), 1) << "a bar, not an empty cell";
    // No target: an empty cell, all one colour.
    JXProgressBarCell unused;
    EXPECT_FALSE(outliner->prepareProgressBarCell(unused, QStringLiteral("progress"), item(QStringLiteral("Scene 2"))));
    const QImage empty = shot.copy(view.frameOfCellAtColumn_row(progress, other).adjusted(2, 2, -2, -2));
    QSet<QRgb> emptyColours;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            emptyColours.insert(empty.pixel(x, y));
    EXPECT_EQ(emptyColours.size(), 1);

    // The pop-up's arrows are drawn at the right of each pop-up column's cell.
    auto* popUp = static_cast<JXPopUpButtonCell*>(outliner->cellForColumn(QStringLiteral("targetCountType")));
    for (const char* identifier : {"label", "status", "targetCountType", "mood"}) {
        SCOPED_TRACE(identifier);
        const QRect popUpCell
            = view.frameOfCellAtColumn_row(view.columnWithIdentifier(QString::fromLatin1(identifier)), row);
        const QRect arrows
            = popUp->jxIndicatorFrameForCellFrame_isFlipped(popUp->cellFrameForRowRect(QRectF(popUpCell)), true)
                  .toAlignedRect();
        ASSERT_TRUE(popUpCell.contains(arrows.center()));
        const QRgb background = shot.pixel(popUpCell.topLeft() + QPoint(2, 2));
        int ink = 0;
        for (int y = arrows.top(); y <= arrows.bottom(); ++y)
            for (int x = arrows.left(); x <= arrows.right(); ++x)
                ink += shot.pixel(x, y) != background;
        EXPECT_GT(ink, 2);
    }
    if (testtools::isDisplayRun())
        EXPECT_TRUE(shot.save(QDir(testtools::screenshotFolder()).filePath(QStringLiteral("outliner-cells.png"))));

    // The pop-ups' titles and the texts stand on the line of the row's other texts, whatever the row spacing
    // and also in a column just ticked in the columns menu: the lowest ink of "No Label", "No Status" and the
    // word count's digit is level with that of the section type's "Section" (none has descenders).
    if (view.columnWithIdentifier(QStringLiteral("words")) < 0)
        pane->toggleOutlinerColumnVisible(QStringLiteral("words"));
    ASSERT_GE(view.columnWithIdentifier(QStringLiteral("words")), 0);
    for (const double spacing : {10.0, 6.0, 0.0}) {
        SCOPED_TRACE(spacing);
        outliner->setRowSpacing(spacing);
        QApplication::processEvents();
        const QImage rows = view.viewport()->grab().toImage();
        const auto inkBottom = [&](const char* identifier) {
            const QRect cell
                = view.frameOfCellAtColumn_row(view.columnWithIdentifier(QString::fromLatin1(identifier)), row);
            const QColor ground = rows.pixelColor(cell.topLeft() + QPoint(1, 1));
            int bottom = -1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left() + 2; x < cell.left() + cell.width() * 6 / 10; ++x)
                    if (std::abs(rows.pixelColor(x, y).lightnessF() - ground.lightnessF()) > 0.3)
                        bottom = std::max(bottom, y);
            return bottom;
        };
        const int text = inkBottom("sectionType");
        ASSERT_GE(text, 0) << "the section type is drawn";
        for (const char* identifier : {"label", "status", "words"})
            EXPECT_LE(std::abs(inkBottom(identifier) - text), 1) << identifier;
    }

    // A press on a target type pop-up opens its list at once; the chosen entry is stored.
    const int type = view.columnWithIdentifier(QStringLiteral("targetCountType"));
    const QRect typeCell = view.frameOfCellAtColumn_row(type, row);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, typeCell.center());
    auto* box = view.viewport()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->view()->isVisible()) << "the list is open";
    QStringList entries;
    for (int index = 0; index < box->count(); ++index)
        entries.append(box->itemText(index));
    EXPECT_EQ(entries, outliner->choicesForColumn(QStringLiteral("targetCountType")));
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {row});
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(scene->targetCountType(), 1);
}

// A Keywords text wider than its column ends inside it, short of the Word Count column beside it, in the light
// and the dark appearance at any row spacing: the column's last pixels hold no ink and the word count's cell
// is drawn as in a row without keywords.
TEST_F(OutlinerScreenshotTest, KeywordsEndInsideTheirColumnBesideTheWordCount)
{
    pane->view()->resize(900, 300);
    pane->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->view()));
    PLMProjectKeywordsModel& keywords = PLMProjectObjectsPort::of(*document).keywordsServices().keywordsModel();
    QVariantList list;
    for (const auto& [name, colour] : {std::pair {"Lighthouse keeper", QColor(Qt::red)},
             std::pair {"Storm over the harbour", QColor(Qt::green)}, std::pair {"Lost lantern", QColor(Qt::blue)}})
        list << QVariantMap {{PLMKeywordIDKey,
            keywords.keywordWithTitle_creatingIfNecessary_preferredColor(QString::fromLatin1(name), true, colour)
                ->keywordID()}};
    const PLMBinderDocumentPointer tagged = item(QStringLiteral("Scene 1"));
    const PLMBinderDocumentPointer plain = item(QStringLiteral("Scene 2"));
    tagged->setKeywords(list);
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(3);
    auto* outliner = dynamic_cast<PLMOutlinerController*>(pane->outlinerController());
    ASSERT_NE(outliner, nullptr);
    PLMOutlinerView& view = outliner->outlinerView();
    for (const char* identifier : {"allKeywords", "words"})
        if (view.columnWithIdentifier(QString::fromLatin1(identifier)) < 0)
            pane->toggleOutlinerColumnVisible(QString::fromLatin1(identifier));
    const int keywordsColumn = view.columnWithIdentifier(QStringLiteral("allKeywords"));
    const int wordsColumn = view.columnWithIdentifier(QStringLiteral("words"));
    ASSERT_GE(keywordsColumn, 0);
    ASSERT_EQ(view.header()->visualIndex(wordsColumn), view.header()->visualIndex(keywordsColumn) + 1);
    // A third of the keywords' text: too narrow whatever the font.
    const QString shown
        = tagged->keywordStringFromProjectKeywords_joinedByString(document->keywordLookup(), QStringLiteral(", "));
    outliner->setColumnWidth(
        QStringLiteral("allKeywords"), std::ceil(QFontMetricsF(view.font()).horizontalAdvance(shown) / 3));
    view.reloadData();
    view.selectRowIndexes(platform::IndexSet {view.rowForItem(item(QStringLiteral("Scene 3")))});
    const QPalette light = pane->view()->palette();
    QPalette dark = light;
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::AlternateBase})
        dark.setColor(role, QColor(30, 30, 30));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        dark.setColor(role, QColor(230, 230, 230));
    for (const bool darkAppearance : {false, true}) {
        pane->view()->setPalette(darkAppearance ? dark : light);
        for (const double spacing : {0.0, 6.0, 10.0}) {
            SCOPED_TRACE(testing::Message() << (darkAppearance ? "dark" : "light") << ", spacing " << spacing);
            outliner->setRowSpacing(spacing);
            QApplication::processEvents();
            const QImage shot = view.viewport()->grab().toImage();
            const QRect cell = view.frameOfCellAtColumn_row(keywordsColumn, view.rowForItem(tagged));
            ASSERT_FALSE(cell.isEmpty());
            const QColor ground = shot.pixelColor(cell.topLeft() + QPoint(1, 1));
            const auto inked = [&](int x, int y) {
                return std::abs(shot.pixelColor(x, y).lightnessF() - ground.lightnessF()) > 0.15;
            };
            int ink = 0;
            int edgeInk = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    (x >= cell.right() - 1 ? edgeInk : ink) += inked(x, y);
            EXPECT_GT(ink, 10) << "the keywords are drawn";
            EXPECT_EQ(edgeInk, 0) << "the text ends short of the column's edge";
            const QImage words = shot.copy(view.frameOfCellAtColumn_row(wordsColumn, view.rowForItem(tagged)));
            const QImage alone = shot.copy(view.frameOfCellAtColumn_row(wordsColumn, view.rowForItem(plain)));
            EXPECT_EQ(words, alone) << "nothing of the keywords reaches the word count";
        }
    }
}
