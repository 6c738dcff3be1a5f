// The rollover holder's fades between its plain title and its control, and the cell view whose text field's
// font fits the cell's width.
#include "framework/controls/JXFontShrinkingCellView.h"
#include "framework/controls/JXRolloverControlHolder.h"

#include "support/TextBuilders.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace jxrollovertest {

QFont cellFont(double size)
{
    return textbuilders::font(QStringLiteral("DejaVu Sans"), size);
}

void enter(QWidget& widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&widget, &event);
}

void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

int inkedPixels(QWidget& widget)
{
    QImage picture(widget.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
    return count;
}

} // namespace jxrollovertest

using namespace jxrollovertest;

TEST(JXRolloverControlHolder, ThePlainTitleGivesWayToTheControlAndComesBackAtOnce)
{
    JXRolloverControlHolder holder;
    holder.resize(160, 24);
    auto* popUp = new QComboBox(&holder);
    popUp->addItems({QStringLiteral("Chapter Heading"), QStringLiteral("Body")});
    popUp->setGeometry(holder.rect());
    holder.setControl(popUp);
    holder.awakeFromNib();
    EXPECT_TRUE(holder.drawsTitle());
    EXPECT_EQ(holder.controlOpacity(), 0.0);
    // The title is drawn from the holder, leaving the control as it was.
    const QString before = popUp->currentText();
    holder.setControl(nullptr);
    EXPECT_EQ(inkedPixels(holder), 0);
    holder.setControl(popUp);
    popUp->hide();
    EXPECT_GT(inkedPixels(holder), 20);
    popUp->show();
    EXPECT_EQ(popUp->currentText(), before);

    // In: the control fades in and the title goes half way through.
    enter(holder);
    EXPECT_TRUE(holder.drawsTitle());
    QTRY_VERIFY_WITH_TIMEOUT(!holder.drawsTitle(), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(holder.controlOpacity(), 1.0, 2000);

    // Out during the next fade-in: the title is back at once, its pending hiding cancelled, the control fades.
    leave(holder);
    QTRY_COMPARE_WITH_TIMEOUT(holder.controlOpacity(), 0.0, 2000);
    enter(holder);
    QTest::qWait(JXRolloverControlHolder::FadeDuration / 5);
    leave(holder);
    EXPECT_TRUE(holder.drawsTitle());
    QTest::qWait(JXRolloverControlHolder::FadeDuration);
    EXPECT_TRUE(holder.drawsTitle());
    QTRY_COMPARE_WITH_TIMEOUT(holder.controlOpacity(), 0.0, 2000);
}

TEST(JXFontShrinkingCellView, TheFieldsFontFitsTheCellAndGrowsBackTowardsTheBaseSize)
{
    const QString text = QStringLiteral("Manuscript (Times New Roman)");
    const auto width = [&](double size) { return QFontMetricsF(cellFont(size)).horizontalAdvance(text); };
    ASSERT_LT(width(10) + 1, width(11));

    // Shown, as in a table, so each new size reaches the cell at once.
    JXFontShrinkingCellView cell;
    cell.show();
    cell.setFont(cellFont(13));
    EXPECT_EQ(cell.baseFontSize(), 13);
    cell.setStringValue(text);
    cell.resize(int(std::ceil(width(10))) + 2, 20);
    EXPECT_EQ(cell.font().pointSizeF(), 10);
    cell.resize(10, 20);
    EXPECT_EQ(cell.font().pointSizeF(), 6);
    cell.resize(2000, 20);
    EXPECT_EQ(cell.font().pointSizeF(), 13);
    EXPECT_EQ(cell.stringValue(), text);

    // The same font again changes nothing; a minimum at the base size switches fitting off.
    cell.resize(10, 20);
    const QFont shrunk = cell.font();
    cell.setFont(shrunk);
    EXPECT_EQ(cell.baseFontSize(), 13);
    cell.setMinFontSize(13);
    cell.resize(20, 20);
    EXPECT_EQ(cell.font().pointSizeF(), shrunk.pointSizeF());

    // A new text field takes over with its own font as the base.
    JXFontShrinkingCellView other;
    auto* field = new QLabel(text);
    field->setFont(cellFont(12));
    other.resize(int(std::ceil(width(10))) + 2, 20);
    other.setTextField(field);
    EXPECT_EQ(other.baseFontSize(), 12);
    EXPECT_EQ(field->font().pointSizeF(), 10);
}
