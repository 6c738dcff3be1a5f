// The single-item viewer on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, it leaves pictures of a text item, a compared snapshot and a PDF. Offscreen, this
// executable's DisplayRun test runs it on a display of its own.

#include "../editor/EditorPaneTestSupport.h"

#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTest>

namespace quickrefscreenshottest {

// Lets the event loop run for 400 ms before grabbing, so that pending layout, loading and painting
// can reach the widget. A picture that cannot be written fails the expectation but does not stop
// the pictures that follow.
void shoot(QWidget* view, const QString& name)
{
    QTest::qWait(400);
    const QString folder = testtools::screenshotFolder();
    EXPECT_TRUE(view->grab().save(QDir(folder).filePath(name)));
}

} // namespace quickrefscreenshottest

class QuickReferenceScreenshotTest : public EditorPaneTest { };

TEST_F(QuickReferenceScreenshotTest, TextThenComparedSnapshotThenPDF)
{
    REQUIRE_DISPLAY_RUN();
    using quickrefscreenshottest::shoot;
    PLMQuickReferenceViewController viewer;
    viewer.setMainDocument_interfaceType(document.get(), PLMTextEditorInterfaceType::QuickReference);
    QWidget* view = viewer.view();
    view->resize(520, 420);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));

    viewer.setBinderDocument(item(QStringLiteral("Loose 2")));
    shoot(view, QStringLiteral("quickref-text.png"));

    // The UUID names the item whose present text the old text is compared with, and UseAltText is
    // the key that asks for the comparison.
    const QVariantMap snapshot {
        {QStringLiteral("SnapshotInfo"), QVariantMap {{QStringLiteral("Text"), QStringLiteral("Loose and free two.")}}},
        {QStringLiteral("SnapshotBinderUUID"), item(QStringLiteral("Loose 2"))->uniqueID()},
        {QStringLiteral("SnapshotTitle"), QStringLiteral("Earlier")}, {QStringLiteral("SnapshotTextMode"), 0},
        {QStringLiteral("UseAltText"), true}};
    ASSERT_TRUE(viewer.loadSnapshotInfo(snapshot));
    EXPECT_TRUE(viewer.isDisplayingComparedSnapshot());
    shoot(view, QStringLiteral("quickref-compared-snapshot.png"));

    const QString pdf = pathFor(QStringLiteral("pages.pdf"));
    {
        // The block ends before the file is loaded: the painter is destroyed first, then the
        // writer, which completes the PDF on disk.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(28);
        painter.setFont(font);
        // QPdfWriter counts 1200 units to the inch by default, so the text's baseline starts half
        // an inch to the right and one inch down.
        painter.drawText(QPointF(600, 1200), QStringLiteral("Page one of the file"));
    }
    viewer.loadURL(QUrl::fromLocalFile(pdf));
    EXPECT_EQ(viewer.selectedPage(), QStringLiteral("PDF"));
    shoot(view, QStringLiteral("quickref-pdf.png"));
}
