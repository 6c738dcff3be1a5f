// The window's drawn views at the scale factors of HiDPI screens. The toolkit reads QT_SCALE_FACTOR only when
// the application starts, so each factor gets a run of this executable of its own: it draws the binder, the
// collection tabs, the corkboard, the outliner, the inspector's card, the editor's header bar and the ruler,
// and writes where the ink of each row, card or tab lies, in points. Every factor gets a screen of the same
// size in points, so the views are laid out alike. The parent test compares the factors: every item has its
// ink, and at 1.5 and 2 it lies where it lies at 1 (nothing doubled, shifted or cut off).
#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/outline/PLMOutlinerView.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/tables/JXTabListView.h"
#include "platform/appkit/RulerView.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>

namespace {

const char* const reportVariable = "PLM_SCALE_FACTOR_REPORT";

// Dark pixels: the ink of titles and dark icons, not backgrounds, grid lines, tints or faint strokes, whose
// shade follows the pixel grid. A view of faded titles (the unselected tabs) takes a lighter limit.
bool isInkPixel(QRgb pixel, int darkest)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < darkest;
}

// The box of the ink inside `area` (in points of the widget) of the widget's picture, in points; empty
// without ink.
QRectF inkBoxIn(const QImage& picture, const QRect& area, qreal ratio, int darkest)
{
    const QRect pixels = QRect(QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
        QPoint(int(std::ceil((area.right() + 1) * ratio)) - 1, int(std::ceil((area.bottom() + 1) * ratio)) - 1))
                             .intersected(picture.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (isInkPixel(picture.pixel(x, y), darkest)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRectF(QPointF(left / ratio, top / ratio), QPointF((right + 1) / ratio, (bottom + 1) / ratio));
}

struct Item {
    QString name;
    QRect area;
};

QString boxText(const QRectF& box)
{
    return box.isEmpty() ? QStringLiteral("none")
                         : QStringLiteral("%1 %2 %3 %4")
                               .arg(box.left(), 0, 'f', 2)
                               .arg(box.top(), 0, 'f', 2)
                               .arg(box.right(), 0, 'f', 2)
                               .arg(box.bottom(), 0, 'f', 2);
}

// One line per item: "view/name" and where its ink lies, or "none".
class InkReport {
public:
    void add(const QString& view, QWidget& widget, const std::vector<Item>& items, int darkest = 110)
    {
        ASSERT_TRUE(widget.isVisible()) << view.toStdString();
        ASSERT_FALSE(items.empty()) << view.toStdString();
        const QPixmap grabbed = widget.grab();
        const qreal ratio = grabbed.devicePixelRatio();
        EXPECT_NEAR(ratio, widget.devicePixelRatioF(), 0.01) << view.toStdString();
        const QImage picture = grabbed.toImage().convertToFormat(QImage::Format_ARGB32);
        // Kept for a look when asked for.
        if (const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !folder.isEmpty())
            picture.save(
                QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(view, qEnvironmentVariable("QT_SCALE_FACTOR"))));
        for (const Item& item : items)
            m_lines << QStringLiteral("%1/%2 %3")
                           .arg(view, item.name, boxText(inkBoxIn(picture, item.area, ratio, darkest)));
    }
    // The same drawn into a picture of one pixel a point (a row dragged, a view printed), whatever the screen.
    void addPicture(const QString& view, QWidget& widget, const std::vector<Item>& items)
    {
        QImage picture(widget.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        widget.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        for (const Item& item : items)
            m_lines << QStringLiteral("%1/%2 %3").arg(view, item.name, boxText(inkBoxIn(picture, item.area, 1.0, 110)));
    }
    void write(const QString& path) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(m_lines.join(QLatin1Char('\n')).toUtf8());
    }

private:
    QStringList m_lines;
};

template <typename View> View* shownChildOf(QWidget* window)
{
    for (View* view : window->findChildren<View*>())
        if (view->isVisible())
            return view;
    return nullptr;
}

// Each row of an item view: the row's band across the viewport.
std::vector<Item> rowBandsOf(platform::ItemTableView& view, int count)
{
    std::vector<Item> rows;
    for (int row = 0; row < count; ++row)
        rows.push_back({QString::number(row), view.rectOfRow(row)});
    return rows;
}

class ScaleFactorRun : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(reportVariable))
            GTEST_SKIP() << "runs at a scale factor, started by ScaleFactors.ItemsKeepTheirPlaceAtEachFactor";
        ProjectWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        if (qEnvironmentVariableIsEmpty(reportVariable))
            return;
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
    }
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
};

struct FactorRun {
    QString factor;
    QMap<QString, QString> items;
    QByteArray output;
};

FactorRun runAtFactor(const QString& factor, const QString& folder)
{
    FactorRun run {factor, {}, {}};
    const QString reportPath = QDir(folder).filePath(QStringLiteral("ink-%1.txt").arg(factor));
    // A screen of 1600 x 1200 points at every factor, so that the window and its views are laid out alike.
    const QString screens = QDir(folder).filePath(QStringLiteral("screen-%1.json").arg(factor));
    QFile configuration(screens);
    if (!configuration.open(QIODevice::WriteOnly))
        return run;
    const double scale = factor.toDouble();
    configuration.write(QStringLiteral(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": %1, "height": %2,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                            .arg(std::lround(1600 * scale))
                            .arg(std::lround(1200 * scale))
                            .toUtf8());
    configuration.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
    environment.insert(QString::fromLatin1(reportVariable), reportPath);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=ScaleFactorRun.*"), QStringLiteral("--gtest_brief=1")});
    if (!child.waitForFinished(300000))
        child.kill();
    run.output = child.readAll();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || run.output.contains("SKIPPED"))
        return run;
    QFile report(reportPath);
    if (!report.open(QIODevice::ReadOnly | QIODevice::Text))
        return run;
    for (const QString& line : QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        run.items.insert(line.left(space), line.mid(space + 1));
    }
    return run;
}

// Ink boxes agree when their edges lie within two points (hinting moves glyphs by a pixel or so) and the
// width within two points and a twentieth; a finer screen may draw an icon's faint strokes lighter, so the
// ink may start later, inside the box.
bool sameInk(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split(QLatin1Char(' '));
    const QStringList b = actual.split(QLatin1Char(' '));
    if (a.size() != 4 || b.size() != 4)
        return false;
    const double left = b[0].toDouble() - a[0].toDouble();
    const double top = std::abs(a[1].toDouble() - b[1].toDouble());
    const double bottom = std::abs(a[3].toDouble() - b[3].toDouble());
    const double width = a[2].toDouble() - a[0].toDouble();
    const double right = std::abs(a[2].toDouble() - b[2].toDouble());
    return left >= -2 && b[0].toDouble() < a[2].toDouble() && top <= 2 && bottom <= 2 && right <= 2 + width / 20;
}

} // namespace

TEST_F(ScaleFactorRun, WritesWhereEachItemsInkLies)
{
    openWindow();
    QWidget* window = controller->window();
    window->resize(1280, 900);
    InkReport report;

    // The binder, nothing selected (a selected row draws its title light on the highlight).
    JXOutlineView& outline = binder();
    outline.selectRowIndexes({});
    QCoreApplication::processEvents();
    report.add(QStringLiteral("binder"), *outline.viewport(), rowBandsOf(outline, outline.numberOfRows()));
    report.addPicture(
        QStringLiteral("binder-picture"), *outline.viewport(), rowBandsOf(outline, outline.numberOfRows()));

    // The collection tabs over the binder.
    controller->sidebars().toggleCollections();
    QCoreApplication::processEvents();
    JXTabListView* tabs = shownChildOf<JXTabListView>(window);
    ASSERT_TRUE(tabs) << "the collection tabs show";
    std::vector<Item> tabItems;
    for (int tab = 0; tab < tabs->numberOfTabs(); ++tab)
        tabItems.push_back({QString::number(tab), tabs->qtRectFromView(tabs->frameOfTabAtIndex(tab)).toAlignedRect()});
    report.add(QStringLiteral("tabs"), *tabs, tabItems, 150);
    controller->sidebars().toggleCollections();

    // The chapter's scenes on the corkboard: each card's title band.
    pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane().setEditorViewMode(2);
    QCoreApplication::processEvents();
    JXCorkboardView* board = shownChildOf<JXCorkboardView>(window);
    ASSERT_TRUE(board) << "the corkboard shows";
    board->deselectAll();
    std::vector<Item> cards;
    for (qsizetype card = 0; card < board->numberOfCards(); ++card) {
        // The card's title band, icon and title, above its divider.
        const QRectF face = board->cardRects().array[card];
        const QRectF title = board->titleRectForCardAtIndex_iconOffset(card);
        cards.push_back({QString::number(card),
            QRectF(QPointF(face.left() + 3, face.top() + 3), QPointF(face.right() - 3, title.bottom() + 1))
                .toAlignedRect()});
    }
    report.add(QStringLiteral("corkboard"), *board, cards);

    // The same scenes in the outliner, and its column headers.
    pane().setEditorViewMode(3);
    QCoreApplication::processEvents();
    PLMOutlinerView* outliner = shownChildOf<PLMOutlinerView>(window);
    ASSERT_TRUE(outliner) << "the outliner shows";
    outliner->selectRowIndexes({});
    QCoreApplication::processEvents();
    report.add(QStringLiteral("outliner"), *outliner->viewport(), rowBandsOf(*outliner, outliner->numberOfRows()));
    QHeaderView* columns = outliner->header();
    report.add(QStringLiteral("outliner-header"), *columns, {{QStringLiteral("all"), columns->rect()}});

    // One scene as text: the header bar over it, the ruler and the inspector's index card.
    pane().setBinderDocuments({item(QStringLiteral("s1"))});
    pane().setEditorViewMode(0);
    auto* text = dynamic_cast<PLMEditorPaneTextEditor*>(pane().textEditorController());
    ASSERT_TRUE(text);
    text->controller().setRulerVisible(true);
    QCoreApplication::processEvents();
    PLMHeaderView* header = pane().headerView();
    report.add(QStringLiteral("header-bar"), *header, {{QStringLiteral("all"), header->rect()}});
    platform::RulerView* ruler = shownChildOf<platform::RulerView>(window);
    ASSERT_TRUE(ruler) << "the ruler shows";
    report.add(QStringLiteral("ruler"), *ruler, {{QStringLiteral("all"), ruler->rect()}});
    PLMInspectorViewController* inspector = dynamic_cast<PLMInspectorViewController*>(controller->inspector());
    ASSERT_TRUE(inspector);
    ASSERT_TRUE(waitUntil([&] { return inspector->binderDocument() == item(QStringLiteral("s1")); }));
    JXIndexCardView* card = inspector->indexCardView();
    ASSERT_TRUE(card);
    report.add(QStringLiteral("inspector-card"), *card,
        {{QStringLiteral("title"), QRect(0, 0, card->width(), int(card->actualHeaderHeight()))}});

    report.write(qEnvironmentVariable(reportVariable));
}

TEST(ScaleFactors, ItemsKeepTheirPlaceAtEachFactor)
{
    if (!qEnvironmentVariableIsEmpty(reportVariable))
        GTEST_SKIP() << "the run of one factor";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FactorRun base = runAtFactor(QStringLiteral("1"), folder.path());
    ASSERT_FALSE(base.items.isEmpty()) << base.output.toStdString();
    for (const char* view :
        {"binder", "tabs", "corkboard", "outliner", "outliner-header", "header-bar", "ruler", "inspector-card"})
        EXPECT_TRUE(std::any_of(base.items.keyBegin(), base.items.keyEnd(), [&](const QString& name) {
            return name.startsWith(QString::fromLatin1(view) + QLatin1Char('/'));
        })) << view;
    for (auto it = base.items.cbegin(); it != base.items.cend(); ++it)
        EXPECT_NE(it.value(), QStringLiteral("none")) << it.key().toStdString() << " has no ink at factor 1";
    for (const char* factor : {"1.5", "2"}) {
        const FactorRun scaled = runAtFactor(QString::fromLatin1(factor), folder.path());
        ASSERT_FALSE(scaled.items.isEmpty()) << scaled.output.toStdString();
        EXPECT_EQ(scaled.items.keys(), base.items.keys()) << "factor " << factor;
        for (auto it = base.items.cbegin(); it != base.items.cend(); ++it) {
            const QString at = scaled.items.value(it.key());
            EXPECT_TRUE(sameInk(it.value(), at)) << it.key().toStdString() << " at factor " << factor << ": "
                                                 << at.toStdString() << ", at 1: " << it.value().toStdString();
        }
    }
}
