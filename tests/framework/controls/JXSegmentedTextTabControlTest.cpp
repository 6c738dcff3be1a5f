// The text tab strip's layout of its segments and its clicks, which select tabs between notifications.
#include "framework/controls/JXSegmentedTextTabControl.h"

#include "platform/foundation/NotificationCenter.h"

#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace jxsegmentedtexttabcontroltest {

struct Posted {
    QString name;
    const void* object;
    qint64 clickedIndex;
};

struct Recorder {
    QList<Posted> posted;
    Recorder()
    {
        for (const QString& name :
            {JXSegmentedTextTabControlWillChangeTabNotification, JXSegmentedTextTabControlDidChangeTabNotification,
                JXSegmentedTextTabControlTabViewDidChangeTabNotification}) {
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this](const platform::Notification& n) {
                    posted.append(
                        {n.name, n.object, n.userInfo.value(QStringLiteral("ClickedTabIndex"), -1).toLongLong()});
                });
        }
    }
    ~Recorder() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList names() const
    {
        QStringList result;
        for (const Posted& p : posted)
            result.append(p.name);
        return result;
    }
};

QList<double> lefts(const QList<QRectF>& rects)
{
    QList<double> result;
    for (const QRectF& r : rects)
        result.append(r.x());
    return result;
}

QList<double> widths(const QList<QRectF>& rects)
{
    QList<double> result;
    for (const QRectF& r : rects)
        result.append(r.width());
    return result;
}

} // namespace jxsegmentedtexttabcontroltest

using namespace jxsegmentedtexttabcontroltest;

TEST(JXSegmentedTextTabControl, SegmentsAreCentredWithEvenGapsOrShareATightWidthEqually)
{
    const QRectF bounds(0, 0, 400, 24);
    QList<QRectF> rects = JXSegmentedTextTabControl::segmentRectsForNaturalWidths({40, 50, 60}, bounds);
    EXPECT_EQ(lefts(rects), (QList<double> {80, 150, 230}));
    EXPECT_EQ(widths(rects), (QList<double> {70, 80, 90}));
    EXPECT_EQ(rects.last().right(), 320);
    EXPECT_EQ(rects[0].height(), 24);

    // Not room for 10-point gaps: equal shares, the last one ending at the bounds' edge.
    rects = JXSegmentedTextTabControl::segmentRectsForNaturalWidths({140, 150, 120}, QRectF(0, 0, 401, 24));
    EXPECT_EQ(lefts(rects), (QList<double> {0, 134, 268}));
    EXPECT_EQ(widths(rects), (QList<double> {134, 134, 133}));
    // A single tab has a 30-point gap.
    rects = JXSegmentedTextTabControl::segmentRectsForNaturalWidths({50}, bounds);
    EXPECT_EQ(rects[0], QRectF(160, 0, 80, 24));

    // Labels narrower than 30 points count as 30; the widths for the header follow the same rule.
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("A"));
    tabs.addTab(new QWidget, QString());
    JXSegmentedTextTabControl control;
    control.resize(400, 24);
    control.setTabView(&tabs);
    ASSERT_EQ(control.segmentRects().size(), 2);
    EXPECT_EQ(widths(control.segmentRects()), (QList<double> {60, 60}));
    EXPECT_EQ(control.minSegmentWidthToFitText(), 30);
    EXPECT_EQ(control.minWidthToFitAllSegmentsWithMinSegmentWidth(80), 30 + 2 * 80);
}

TEST(JXSegmentedTextTabControl, AReleaseSelectsThePressedSegmentBetweenTheNotifications)
{
    QTabWidget tabs;
    for (const char* label : {"Import", "Export", "Sync"})
        tabs.addTab(new QWidget, QString::fromLatin1(label));
    JXSegmentedTextTabControl control;
    control.resize(400, 24);
    control.setTabView(&tabs);
    Recorder recorder;

    // Pressed on the third segment, released far outside the control.
    QTest::mousePress(&control, Qt::LeftButton, {}, control.segmentRects()[2].center().toPoint());
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(900, 300));
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(recorder.names(),
        (QStringList {JXSegmentedTextTabControlWillChangeTabNotification,
            JXSegmentedTextTabControlTabViewDidChangeTabNotification,
            JXSegmentedTextTabControlDidChangeTabNotification}));
    EXPECT_EQ(recorder.posted[0].clickedIndex, 2);
    EXPECT_EQ(recorder.posted[0].object, &control);

    // The selected segment again, a press between segments, and a selection by code: no will/did.
    recorder.posted.clear();
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRects()[2].center().toPoint());
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, 12));
    EXPECT_TRUE(recorder.posted.isEmpty());
    control.setSelectedSegmentIndex(0);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(recorder.names(), (QStringList {JXSegmentedTextTabControlTabViewDidChangeTabNotification}));
}

TEST(JXSegmentedTextTabControl, DrawsAPillUnderTheSelectedLabelOnly)
{
    QTabWidget tabs;
    for (const char* label : {"Formatting", "Options"})
        tabs.addTab(new QWidget, QString::fromLatin1(label));
    JXSegmentedTextTabControl control;
    control.resize(300, 24);
    control.setTabView(&tabs);
    tabs.setCurrentIndex(1);
    QImage picture(control.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    control.render(&picture);
    const auto darkPixels = [&](const QRectF& area) {
        int count = 0;
        const QRect r = area.toAlignedRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += qGray(picture.pixel(x, y)) < 200 ? 1 : 0;
        return count;
    };
    const QList<QRectF>& rects = control.segmentRects();
    // The pill fills most of the selected segment's middle; the other segment only has its label's ink.
    EXPECT_GT(darkPixels(rects[1]), 2 * darkPixels(rects[0]));

    // While the tab view has another number of tabs than there are segments, nothing is drawn.
    tabs.addTab(new QWidget, QStringLiteral("Third"));
    picture.fill(Qt::white);
    control.render(&picture);
    EXPECT_EQ(darkPixels(QRectF(0, 0, 300, 24)), 0);
}
