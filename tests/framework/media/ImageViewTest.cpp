/*
 * Drives an image view through its public calls and compares the result with rectangles worked out
 * by hand or with pictures made by ImageMagick. The first tests share a fixture holding one 200 by
 * 200 view, whose notifications and beeps are recorded as they happen. Both records grow through a
 * test, so expected counts are running totals and the order of the steps matters. The last two
 * tests build their own widgets, because one needs a scroll area around the view and the other
 * needs an active window with real keyboard focus.
 */
#include "framework/media/DraggableScrollView.h"
#include "framework/media/JXImageView.h"
#include "framework/media/JXImageViewToolsController.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// An image whose every pixel differs, so that any turn or mirror shows.
QImage asymmetricImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red climbs with x and green with y, so a turn swaps the two ramps and a mirror reverses one.
    // At 6 by 4, red runs 0, 42, 85, 127, 170, 212 and green 0, 63, 127, 191.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * 7 + y * 13) % 256));
    return image;
}

// The view as painted, its background left out.
QImage painted(JXImageView& view)
{
    QImage canvas(view.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so pixels the view leaves unpainted would otherwise
    // be random.
    canvas.fill(Qt::black);
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    return canvas;
}

// The second field of statm counts resident pages, taken here as 4096 bytes each: 25000 pages give
// 102400000 bytes. The result is -1 when the file cannot be opened or has fewer than two fields,
// which is why callers check that the value is positive.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

} // namespace

// Fixture that turns the view's side effects into plain data: names of notifications in order of
// arrival, the user info of the latest one, and a count of beeps.
class ImageView : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The handler is global and captures this fixture, so the one it replaces is kept and put
        // back in TearDown. Left in place, it would count into a destroyed object.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        view.resize(200, 200);
        // Names are appended but the user info is overwritten, so userInfo belongs to
        // posted.last().
        m_observer = platform::NotificationCenter::defaultCenter().addObserver(
            QString(), &view, [this](const platform::Notification& n) {
                posted.append(n.name);
                userInfo = n.userInfo;
            });
    }
    void TearDown() override
    {
        // The observer writes into posted and userInfo, so it has to go while the fixture still
        // exists. The base class is torn down last, mirroring SetUp.
        platform::NotificationCenter::defaultCenter().removeObserver(m_observer);
        platform::setBeepHandler(m_previousBeep);
        TemporaryFolderTest::TearDown();
    }

    JXImageView view;
    QStringList posted;
    QVariantMap userInfo;
    // Not reset within a test: the zoom test reads 1, 2, 3 and then 5.
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
    platform::ObserverId m_observer = 0;
};

TEST_F(ImageView, ZoomFactorAndItsLimits)
{
    // Without an image the factor is 0, not 1; the first image brings it to 1.0 and so also posts
    // a factor change, ahead of the image change.
    EXPECT_EQ(view.scaleFactor(), 0);
    view.setImage(asymmetricImage(40, 30));
    EXPECT_EQ(view.scaleFactor(), 1.0);
    EXPECT_EQ(
        posted, (QStringList {JXImageViewDidChangeScaleFactorNotification, JXImageViewDidChangeImageNotification}));

    // A zoom step that would pass a limit lands on it without a beep: 6.6 goes to 8.0, and below
    // 0.12 goes to 0.1. Only the next step, which can no longer move, beeps.
    view.setScaleFactor(6.6);
    view.zoomIn();
    EXPECT_DOUBLE_EQ(view.scaleFactor(), 8.0);
    view.zoomIn();
    EXPECT_EQ(beeps, 1);
    view.setScaleFactor(0.12);
    view.zoomOut();
    EXPECT_DOUBLE_EQ(view.scaleFactor(), 0.1);
    view.zoomOut();
    EXPECT_EQ(beeps, 2);
    // Too small a factor is clamped to 0.1. This call and the empty scale after it add one beep
    // between them, from 2 to 3.
    view.setScaleFactor(0.01);
    EXPECT_DOUBLE_EQ(view.scaleFactor(), 0.1);
    view.setScale(std::nullopt);
    EXPECT_EQ(beeps, 3);

    // Leaving free zoom resets the factor (its notification first); coming back keeps it.
    view.setScaleFactor(2.5);
    // Dropping the names gathered so far lets the next check compare the whole list, which proves
    // both the order and that nothing else was posted.
    posted.clear();
    view.setImageScaling(JXImageView::ScaleToFit);
    EXPECT_EQ(view.scaleFactor(), 1.0);
    EXPECT_EQ(
        posted, (QStringList {JXImageViewDidChangeScaleFactorNotification, JXImageViewDidChangeScaleTypeNotification}));
    // In a fitted mode neither direction can zoom, so each call beeps and the count goes from 3 to
    // 5.
    view.zoomIn();
    view.zoomOut();
    EXPECT_EQ(beeps, 5);
    view.setImageScaling(JXImageView::ScaleNone);
    view.setScaleFactor(1.5);
    // Setting the mode that is already in force must leave the factor at 1.5 instead of resetting
    // it.
    view.setImageScaling(JXImageView::ScaleNone);
    EXPECT_EQ(view.scaleFactor(), 1.5);
    // A pinch adds its magnification in hundredths.
    view.magnifyWithEvent(0.333);
    // Only whole hundredths count: 0.333 adds 0.33, so 1.5 becomes 1.83 and not 1.833.
    EXPECT_DOUBLE_EQ(view.scaleFactor(), 1.83);
}

TEST_F(ImageView, WhereTheImageIsDrawn)
{
    // One placement to try in the 200 by 200 view. The drawn rectangle is in view coordinates
    // after the turn, and negative origins mean the picture begins outside the view. As the
    // expected values show, alignment 1 is the top or left edge, 2 the bottom or right, and 0 the
    // centre.
    struct Case {
        QSize image;
        quint64 scaling;
        qint64 rotation;
        quint64 alignment;
        QRectF drawn;
    };
    // The turn comes before the fit. In the first row 800 by 400 becomes 400 by 800, is scaled by
    // 0.25 to 100 by 200, and is centred at x = (200 - 100) / 2 = 50. Results are rounded to whole
    // points: 300 by 100 fitted to width 200 is 66.67 high, giving 67 for both the height and the
    // top margin. Fitting 100 by 300 to the width doubles it to 600 high, so centring starts at
    // (200 - 600) / 2 = -200.
    const QList<Case> cases {
        {{800, 400}, JXImageView::ScaleToFit, 90, 0, {50, 0, 100, 200}},
        {{800, 400}, JXImageView::ScaleToFit, 0, 0, {0, 50, 200, 100}},
        {{800, 400}, JXImageView::ScaleToBounds, 0, 0, {0, 0, 200, 200}},
        // Fitting the width, taller than the view: top, centred (cut at both ends) or bottom.
        {{100, 300}, JXImageView::FitHorizontally, 0, 1, {0, 0, 200, 600}},
        {{100, 300}, JXImageView::FitHorizontally, 0, 0, {0, -200, 200, 600}},
        {{100, 300}, JXImageView::FitHorizontally, 0, 2, {0, -400, 200, 600}},
        // Shorter than the view: centred whatever the alignment.
        {{300, 100}, JXImageView::FitHorizontally, 0, 2, {0, 67, 200, 67}},
        {{300, 100}, JXImageView::FitVertically, 0, 1, {0, 0, 600, 200}},
        {{300, 100}, JXImageView::FitVertically, 0, 2, {-400, 0, 600, 200}},
        {{300, 100}, JXImageView::FitVertically, 90, 2, {67, 0, 67, 200}},
        {{40, 30}, JXImageView::ScaleNone, 90, 0, {85, 80, 30, 40}},
    };
    for (const Case& c : cases) {
        // The image goes in first: setting it puts the rotation back to 0 and would wipe out the
        // case's turn.
        view.setImage(asymmetricImage(c.image.width(), c.image.height()));
        view.setImageScaling(c.scaling);
        view.setImageRotation(c.rotation);
        view.setImageAlignment(c.alignment);
        EXPECT_EQ(view.drawnImageRect(), c.drawn)
            << c.image.width() << " mode " << c.scaling << " turn " << c.rotation << " align " << c.alignment;
        EXPECT_EQ(view.scaledImageSize(), c.drawn.size());
    }
    // Setting an image restarts the turn; the mode stays.
    view.setImage(asymmetricImage(10, 10));
    // This check depends on the last row of the table, which leaves a turn of 90 and free zoom
    // behind.
    EXPECT_EQ(view.imageRotation(), 0);
    EXPECT_EQ(view.imageScaling(), quint64(JXImageView::ScaleNone));
}

TEST_F(ImageView, TurnsAndGestures)
{
    view.setImage(asymmetricImage(10, 10));
    QList<qint64> turns;
    for (int i = 0; i < 4; ++i) {
        view.cycleRotation(false);
        turns.append(view.imageRotation());
    }
    // Each step takes off 90 degrees, and the value is kept above -180: after -90 comes 180, not
    // -180, then 90 and 0.
    EXPECT_EQ(turns, (QList<qint64> {-90, 180, 90, 0}));
    view.cycleRotation(true);
    EXPECT_EQ(view.imageRotation(), 90);
    view.setImageRotation(0);

    struct Case {
        double degrees;
        qint64 rotation;
    };
    // The gesture settles on the nearest quarter turn. 50 is past halfway and gives 90, 170 gives
    // 180, while exactly 45 stays at 0.
    for (const Case& c : {Case {50, 90}, Case {-50, -90}, Case {45, 0}, Case {170, 180}}) {
        view.setImageRotation(0);
        // The gesture angle belongs to the class, not to one view. Without clearing it, -50 would
        // be added to the 50 of the case before and give no turn.
        JXImageView::clearRotation();
        view.rotateWithEvent(c.degrees);
        EXPECT_EQ(view.imageRotation(), c.rotation) << c.degrees;
    }
    // The angle is forgotten a tenth of a second after the last event.
    EXPECT_NE(JXImageView::accumulatedGestureAngle(), JXImageView::NoGestureAngle);
    // qWait keeps the event loop running, so the delayed reset can happen; 150 ms leaves some room
    // beyond the 100 ms.
    QTest::qWait(150);
    EXPECT_EQ(JXImageView::accumulatedGestureAngle(), JXImageView::NoGestureAngle);
}

TEST_F(ImageView, TurnedAndMirroredAsImageMagickDoesIt)
{
    REQUIRE_TOOL("convert");
    const QImage source = asymmetricImage(6, 4);
    const QString input = pathFor(QStringLiteral("asymmetric.png"));
    ASSERT_TRUE(source.save(input));
    struct Case {
        qint64 rotation;
        bool horizontally;
        bool vertically;
        QStringList convert;
    };
    // The signs are opposite: a positive rotation here is counter-clockwise, while ImageMagick's
    // -rotate is clockwise for positive angles. The mirror options follow the rotation because the
    // view mirrors the picture as already turned; -flop swaps left and right, -flip top and
    // bottom.
    const QList<Case> cases {
        {90, true, false, {QStringLiteral("-rotate"), QStringLiteral("-90"), QStringLiteral("-flop")}},
        {-90, false, false, {QStringLiteral("-rotate"), QStringLiteral("90")}},
        {180, false, true, {QStringLiteral("-rotate"), QStringLiteral("180"), QStringLiteral("-flip")}},
        {0, true, true, {QStringLiteral("-flop"), QStringLiteral("-flip")}},
    };
    view.setDrawsBackground(false);
    for (const Case& c : cases) {
        view.setImage(source);
        view.setImageRotation(c.rotation);
        view.setFlippedHorizontally(c.horizontally);
        view.setFlippedVertically(c.vertically);
        // The view takes the size of the turned picture, 4 by 6 for a quarter turn of 6 by 4, so
        // there is no margin and the pixels can be compared one to one.
        view.resize(view.scaledImageSize().toSize());
        const QString output = pathFor(QStringLiteral("expected.png"));
        const testtools::ToolResult made
            = testtools::runTool(QStringLiteral("convert"), QStringList {input} + c.convert + QStringList {output});
        // The output name is the same for each case, so the test must stop here on failure; going
        // on could compare against the picture of the previous case.
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
        const QImage expected = QImage(output).convertToFormat(QImage::Format_RGB32);
        const QImage shown = painted(view);
        ASSERT_EQ(shown.size(), expected.size()) << c.convert.join(u' ').toStdString();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(
                    QColor(shown.pixel(x, y)).name().toStdString(), QColor(expected.pixel(x, y)).name().toStdString())
                    << x << "," << y << " " << c.convert.join(u' ').toStdString();
    }
}

TEST_F(ImageView, DropsAndDragsOut)
{
    const QString png = pathFor(QStringLiteral("Dropped.png"));
    ASSERT_TRUE(asymmetricImage(6, 4).save(png));
    const QString text = pathFor(QStringLiteral("notes.txt"));
    QFile(text).open(QIODevice::WriteOnly);

    QMimeData files;
    // The text file comes first on purpose: the view has to look past it to find the picture.
    files.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(png)});
    EXPECT_TRUE(view.canAcceptDrop(files));
    EXPECT_TRUE(view.acceptDrop(files));
    EXPECT_EQ(view.image().size(), QSize(6, 4));
    EXPECT_EQ(posted.last(), JXImageViewDidReceiveFileDragNotification);
    EXPECT_EQ(userInfo.value(QStringLiteral("Filename")).toString(), png);

    QMimeData onlyText;
    onlyText.setUrls({QUrl::fromLocalFile(text)});
    EXPECT_FALSE(view.canAcceptDrop(onlyText));
    EXPECT_FALSE(view.acceptDrop(onlyText));
    // A clipping without files goes to the delegate; without one it is refused.
    QMimeData clipping;
    clipping.setText(QStringLiteral("words"));
    EXPECT_FALSE(view.canAcceptDrop(clipping));
    // Two callbacks decide about data without files: one answers whether it may be dropped, the
    // other carries out the drop.
    view.validateDrop = [](const QMimeData& data) { return data.hasText(); };
    view.performDrop = [](const QMimeData&) { return true; };
    EXPECT_TRUE(view.canAcceptDrop(clipping));
    EXPECT_TRUE(view.acceptDrop(clipping));
    view.setAllowsDragLoading(false);
    EXPECT_FALSE(view.canAcceptDrop(files));

    // The image goes out as PNG and TIFF that other programs read.
    REQUIRE_TOOL("identify");
    // The clipping was accepted without touching the view's image, so the 6 by 4 picture dropped
    // earlier is what goes out.
    const std::unique_ptr<QMimeData> out = view.dragOutMimeData();
    for (const char* type : {"png", "tiff"}) {
        const QString path = pathFor(QStringLiteral("out.") + QLatin1String(type));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(out->data(QStringLiteral("image/") + QLatin1String(type)));
        // Closing flushes the bytes to disk before another program opens the file.
        file.close();
        const testtools::ToolResult identified = testtools::runTool(
            QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), path});
        EXPECT_EQ(identified.standardOutput, QByteArray(type).toUpper() + " 6x4");
    }
}

TEST_F(ImageView, ContextualMenuTitlesFollowTheMode)
{
    view.setImage(asymmetricImage(10, 10));
    view.setImageScaling(JXImageView::FitVertically);
    QStringList titles;
    for (QAction* action : view.contextualMenu()->actions())
        titles.append(action->text());
    // The order matters as well as the wording, since the checks below address modes by index 0 to
    // 2 and alignments by 4 to 6.
    EXPECT_EQ(titles,
        (QStringList {QStringLiteral("Scale To Fit"), QStringLiteral("Fit Horizontally"),
            QStringLiteral("Fit Vertically"), QString(), QStringLiteral("Align Left"), QStringLiteral("Align Center"),
            QStringLiteral("Align Right")}));
    EXPECT_TRUE(view.contextualMenu()->actions()[2]->isChecked());
    // Fitting the width leaves the height to overflow, so the same alignment entries now speak of
    // top and bottom.
    view.setImageScaling(JXImageView::FitHorizontally);
    EXPECT_EQ(view.contextualMenu()->actions()[4]->text(), QStringLiteral("Align Top"));
    EXPECT_EQ(view.contextualMenu()->actions()[6]->text(), QStringLiteral("Align Bottom"));
    view.contextualMenu()->actions()[6]->trigger();
    EXPECT_EQ(view.imageAlignment(), quint64(JXImageView::AlignEnd));
    EXPECT_EQ(posted.last(), JXImageViewDidChangeAlignmentTypeNotification);
}

TEST(ImageViewInScrollView, ZoomedPicturesScrollAndCostNoZoomedCopy)
{
    DraggableScrollView scroll;
    scroll.resize(1000, 800);
    auto* view = new JXImageView;
    scroll.setWidget(view);
    scroll.show();
    QImage picture(6000, 4000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    view->setImage(picture);
    view->setImageScaling(JXImageView::ScaleNone);
    view->setScaleFactor(0.1);
    // Smaller than the visible area: the view is the area, the picture centred in it.
    EXPECT_EQ(view->size(), scroll.viewport()->size());
    EXPECT_FALSE(scroll.canScroll());
    // Painting once before measuring keeps memory taken by a first paint out of the difference.
    view->grab();
    const qint64 before = residentBytes();
    ASSERT_GT(before, 0);
    view->setScaleFactor(8);
    view->setImageRotation(90);
    // The turn swaps the sides before the zoom: 4000 * 8 = 32000 wide and 6000 * 8 = 48000 high.
    EXPECT_EQ(view->scaledImageSize(), QSizeF(32000, 48000));
    EXPECT_EQ(view->size(), QSize(32000, 48000));
    EXPECT_TRUE(scroll.canScroll());
    QImage shown(scroll.viewport()->size(), QImage::Format_RGB32);
    view->render(&shown, QPoint(), QRegion(view->visibleRegion()));
    // A zoomed copy at four bytes a pixel would take 32000 * 48000 * 4, about 6.1 billion bytes,
    // so the limit of 100 MiB shows that none was made.
    EXPECT_LT(residentBytes() - before, 100ll * 1024 * 1024);
    EXPECT_EQ(shown.pixel(10, 10), QColor(Qt::darkCyan).rgb());

    // The hand drags the document from where the press started; a move of a point or less is none.
    scroll.beginDocumentDrag(QPoint(500, 500));
    scroll.dragDocument(QPoint(501, 501));
    EXPECT_FALSE(scroll.endDocumentDrag());
    scroll.beginDocumentDrag(QPoint(500, 500));
    scroll.dragDocument(QPoint(400, 300));
    scroll.dragDocument(QPoint(300, 200));
    EXPECT_TRUE(scroll.endDocumentDrag());
    // The distance is measured from the press, against the hand: 500 - 300 = 200 and 500 - 200 =
    // 300. Adding up the two moves instead would give 300 and 500.
    EXPECT_EQ(scroll.horizontalScrollBar()->value(), 200);
    EXPECT_EQ(scroll.verticalScrollBar()->value(), 300);
}

TEST(ImageToolsPanel, FollowsTheFocusedPicture)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* view = new JXImageView;
    auto* text = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(text);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // The controller follows keyboard focus, which a widget only gets in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setImage(asymmetricImage(40, 30));
    view->setImageScaling(JXImageView::ScaleToFit);
    view->setFocus();

    // The controller is shared by the whole process, so the test hides its panel again at the end.
    JXImageViewToolsController& tools = JXImageViewToolsController::sharedInstance();
    tools.orderFrontToolsPanel();
    ASSERT_NE(tools.toolsPanel(), nullptr);
    // Called by hand here, this makes the controller look up the focused view and bring its
    // controls up to date.
    tools.windowDidUpdate();
    ASSERT_EQ(tools.currentImageView(), view);
    EXPECT_TRUE(tools.scaleProportionallyCheckButton()->isChecked());
    EXPECT_FALSE(tools.slider()->isEnabled());
    EXPECT_FALSE(tools.minButton()->isEnabled());
    EXPECT_TRUE(tools.rotateButton()->isEnabled());

    // Unticking gives free zoom and the zoom controls.
    tools.scaleProportionallyCheckButton()->click();
    EXPECT_EQ(view->imageScaling(), quint64(JXImageView::ScaleNone));
    EXPECT_TRUE(tools.slider()->isEnabled());
    EXPECT_TRUE(tools.scaleToFitButton()->isEnabled());
    // Fit zooms without changing the mode, and the slider follows.
    tools.scaleToFitButton()->click();
    EXPECT_EQ(view->imageScaling(), quint64(JXImageView::ScaleNone));
    EXPECT_GT(view->scaleFactor(), 1.0);
    EXPECT_EQ(tools.slider()->value(), qRound(view->scaleFactor() * JXImageViewToolsController::SliderScale));
    tools.maxButton()->click();
    EXPECT_EQ(view->scaleFactor(), 8.0);
    // The slider holds whole numbers, the factor times SliderScale, so 250 stands for 2.5.
    tools.slider()->setValue(250);
    EXPECT_EQ(view->scaleFactor(), 2.5);
    tools.flipHorizontalButton()->click();
    EXPECT_TRUE(view->isFlippedHorizontally());
    tools.rotateButton()->click();
    EXPECT_EQ(view->imageRotation(), -90);

    // A text view in focus disables all but the panel; the panel stays.
    text->setFocus();
    tools.windowDidUpdate();
    EXPECT_EQ(tools.currentImageView(), nullptr);
    EXPECT_FALSE(tools.rotateButton()->isEnabled());
    EXPECT_FALSE(tools.scaleProportionallyCheckButton()->isEnabled());
    EXPECT_TRUE(tools.toolsPanel()->isVisible());

    // Hidden, it follows nothing; shown again, it picks up the focused picture.
    tools.toolsPanel()->hide();
    view->setFocus();
    tools.windowDidUpdate();
    EXPECT_EQ(tools.currentImageView(), nullptr);
    // Bringing the panel to the front looks up the focused view itself, with no further
    // windowDidUpdate.
    tools.orderFrontToolsPanel();
    EXPECT_EQ(tools.currentImageView(), view);
    // The button's state is read back from the view, which was mirrored before the focus moved
    // away.
    EXPECT_TRUE(tools.flipHorizontalButton()->isChecked());
    tools.toolsPanel()->hide();
}
