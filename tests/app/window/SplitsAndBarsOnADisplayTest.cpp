// On a display: the binder divider dragged, the project closed and opened again, comes back with the same
// frames and one divider between the panes; the project search bar and the format bar in the light and
// the dark appearance, against small references of their right ends.

#include "WindowTestSupport.h"

#include "app/controls/PLMAccessoryHeaderView.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/foundation/Geometry.h"
#include "support/DisplayRun.h"

#include <QApplication>
#include <QDir>
#include <QSplitterHandle>
#include <QTest>

namespace {

QPalette darkApplicationPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(28, 28, 28));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(50, 50, 50));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return palette;
}

// The right end of a bar (no controls there): eight columns over its whole height.
QImage rightEnd(QWidget& bar)
{
    const QImage picture = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int columns = 8;
    return picture.copy(picture.width() - columns - 2, 0, columns, picture.height());
}

// The picture matches the reference kept with the tests within the tolerance per channel; without a
// reference (PLM_WRITE_REFERENCES set) it is written as one.
::testing::AssertionResult matchesReference(const QImage& picture, const QString& name, int tolerance = 6)
{
    const QString path
        = QDir(QString::fromLocal8Bit(qgetenv("PLM_TEST_DATA_DIR"))).filePath(QStringLiteral("controls/") + name);
    if (!qgetenv("PLM_WRITE_REFERENCES").isEmpty())
        picture.save(path);
    QImage reference(path);
    if (reference.isNull())
        return ::testing::AssertionFailure() << "no reference picture " << path.toStdString();
    reference = reference.convertToFormat(QImage::Format_RGB32);
    if (reference.size() != picture.size())
        return ::testing::AssertionFailure()
            << name.toStdString() << ": size " << picture.width() << "x" << picture.height() << ", reference "
            << reference.width() << "x" << reference.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor a = picture.pixelColor(x, y);
            const QColor b = reference.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > tolerance || std::abs(a.green() - b.green()) > tolerance
                || std::abs(a.blue() - b.blue()) > tolerance)
                return ::testing::AssertionFailure()
                    << name.toStdString() << ": pixel " << x << "," << y << " is " << a.name().toStdString()
                    << ", reference " << b.name().toStdString();
        }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(ProjectWindowTest, TheDraggedBinderDividerComesBackAfterClosingOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    controller->window()->resize(1100, 700);
    QTest::qWait(100);
    PLMSplitView* split = qobject_cast<PLMSplitView*>(controller->mainSplitController()->binderSplitView());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->dividerThickness(), 1);
    QSplitterHandle* handle = split->handle(1);
    ASSERT_NE(handle, nullptr);
    const int before = split->paneExtent(0);
    // A drag of the divider by 60 points, as the pointer does it.
    const QPoint start = handle->rect().center();
    const QPointF startOnScreen = handle->mapToGlobal(QPointF(start));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 6; ++step) {
        // The handle moves along: its own coordinates of the pointer stay at the start.
        QMouseEvent move(QEvent::MouseMove, QPointF(start), startOnScreen + QPointF(10 * step, 0), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::qWait(20);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start);
    QTest::qWait(400);
    // The grab margins of a one-pixel divider put the line up to 2 points from where the pointer holds it.
    EXPECT_NEAR(split->paneExtent(0), before + 60, 2);
    const QStringList frames = split->subviewFrameStrings();
    EXPECT_TRUE(controller->window()->grab().save(
        QDir(testtools::screenshotFolder()).filePath(QStringLiteral("binder-divider-dragged.png"))));

    // Quitting: the last save writes the UI state with the frames.
    document->canCloseDocument(nullptr);
    document->close();
    document.reset();
    openWindow();
    controller->window()->resize(1100, 700);
    QTest::qWait(200);
    PLMSplitView* reopened = qobject_cast<PLMSplitView*>(controller->mainSplitController()->binderSplitView());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->subviewFrameStrings(), frames);
    const QRectF binder = platform::rectFromString(reopened->subviewFrameStrings().value(0));
    const QRectF rest = platform::rectFromString(reopened->subviewFrameStrings().value(1));
    EXPECT_EQ(rest.x(), binder.x() + binder.width() + 1) << "one divider between the panes";
    EXPECT_TRUE(controller->window()->grab().save(
        QDir(testtools::screenshotFolder()).filePath(QStringLiteral("binder-divider-reopened.png"))));
}

TEST_F(ProjectWindowTest, TheSearchBarAndTheFormatBarInLightAndDarkOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    const QPalette original = QApplication::palette();
    openWindow();
    controller->window()->resize(1100, 700);
    controller->sidebars().setContentViewShowsTextFormatBar(true);
    controller->showProjectSearch();
    QTest::qWait(300);
    PLMAccessoryHeaderView* searchBar = controller->sidebars().searchView();
    QWidget* formatBar = controller->formatBarController()->view();
    ASSERT_TRUE(searchBar && formatBar);
    EXPECT_EQ(searchBar->barStyle(), 0);
    const QDir pictures(testtools::screenshotFolder());
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? darkApplicationPalette() : original);
        QTest::qWait(300);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(searchBar->grab().save(pictures.filePath(QStringLiteral("search-bar-%1.png").arg(look))));
        EXPECT_TRUE(formatBar->grab().save(pictures.filePath(QStringLiteral("format-bar-%1.png").arg(look))));
        // Both in the window colour with a 10 % divider along the bottom.
        const QColor window = QApplication::palette().color(QPalette::Window);
        const QImage searchEnd = rightEnd(*searchBar);
        EXPECT_EQ(searchEnd.pixelColor(2, 2).rgb(), window.rgb());
        EXPECT_NE(searchEnd.pixelColor(2, searchEnd.height() - 1).rgb(), window.rgb());
        EXPECT_TRUE(matchesReference(searchEnd, QStringLiteral("search-bar-end-%1.png").arg(look)));
        EXPECT_TRUE(matchesReference(rightEnd(*formatBar), QStringLiteral("format-bar-end-%1.png").arg(look)));
    }
    QApplication::setPalette(original);
}
