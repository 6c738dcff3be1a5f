// A header's line drawn by the page layout sits where QPainter::drawText would put it, in every alignment, for
// right-to-left and mixed text, line breaks and tabs, and is clipped where drawText clips.

#include "framework/pagelayout/JXPrintedTextLine.h"

#include "support/TextRecordingDevice.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

using testsupport::TextRecordingDevice;
using Item = testsupport::TextRecordingEngine::Item;

TEST(JXPrintedTextLine, SitsWhereDrawTextPutsTheLineAndClipsAsItDoes)
{
    const QStringList texts {QStringLiteral("Chapter Eleven: Wolf\u2019s Tea 123"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 12"),
        QStringLiteral("\u0633\u0644\u0627\u0645 Tea"), QStringLiteral("One\nTwo\rThree"),
        QStringLiteral("Left\tRight & more"), QStringLiteral("A title far too long for the narrow box it is given")};
    const QRectF wide(72.3, 30.7, 467.4, 20);
    const QRectF narrow(72.3, 30.7, 90, 20);
    for (const char* family : {"DejaVu Sans", "Nimbus Sans", "DejaVu Serif"}) {
        for (const double size : {9.0, 10.5, 12.0}) {
            for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
                for (const QString& text : texts) {
                    const QRectF rect = text.startsWith(u'A') ? narrow : wide;
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                                     .arg(QLatin1String(family))
                                     .arg(size)
                                     .arg(int(alignment))
                                     .arg(text)
                                     .toStdString());
                    TextRecordingDevice device;
                    QPainter painter(&device);
                    QFont font(QString::fromLatin1(family));
                    font.setPointSizeF(size);
                    painter.setFont(font);
                    painter.drawText(rect, int(alignment | Qt::AlignTop | Qt::TextSingleLine), text);
                    const std::vector<Item> expected = device.take();
                    JXPrintedTextLine::draw(painter, text, alignment, rect);
                    const std::vector<Item> drawn = device.take();
                    ASSERT_FALSE(expected.empty());
                    ASSERT_EQ(drawn.size(), expected.size());
                    for (size_t i = 0; i < expected.size(); ++i) {
                        EXPECT_EQ(drawn[i].text, expected[i].text);
                        EXPECT_DOUBLE_EQ(drawn[i].at.x(), expected[i].at.x()) << drawn[i].text.toStdString();
                        EXPECT_DOUBLE_EQ(drawn[i].at.y(), expected[i].at.y()) << drawn[i].text.toStdString();
                        EXPECT_EQ(drawn[i].clipped, expected[i].clipped) << drawn[i].text.toStdString();
                    }
                    EXPECT_FALSE(painter.hasClipping());
                }
            }
        }
    }
}
