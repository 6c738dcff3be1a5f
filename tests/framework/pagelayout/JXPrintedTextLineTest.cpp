// A header's line drawn by the page layout sits where QPainter::drawText would put it, in every alignment, for
// right-to-left and mixed text, line breaks and tabs, and is clipped where drawText clips; in a PDF, lines kept
// laid out from page to page read as Qt draws each page.

#include "framework/pagelayout/JXPrintedTextLine.h"

#include "platform/appkit/PrintOperation.h"
#include "support/ExternalTool.h"
#include "support/PDFPrintedBothWays.h"
#include "support/TextRecordingDevice.h"

#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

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

namespace {

// Pages of headers only: a running title, a section title that changes every few pages and the page's number,
// in two faces, some right to left, so that the PDF text layer's kept line layouts are met again, passed over
// and let go.
class HeaderPagesView : public platform::PrintableView {
public:
    static constexpr int Pages = 48;
    QWidget* printedWidget() override { return &m_widget; }
    bool knowsPageRange(qint64& first, qint64& count) override
    {
        first = 1;
        count = Pages;
        return true;
    }
    QRectF rectForPage(qint64 page) override { return QRectF(0, double(page - 1) * 300, 420, 300); }
    void drawPageBorderWithSize(QPainter& painter, QSizeF) override
    {
        const qint64 page = platform::PrintOperation::currentOperation()->currentPage();
        QFont font(QString::fromLatin1(page % 2 ? "DejaVu Serif" : "Nimbus Sans"));
        font.setPointSizeF(page % 3 ? 10 : 11.5);
        painter.setFont(font);
        painter.setLayoutDirection(page % 5 == 0 ? Qt::RightToLeft : Qt::LeftToRight);
        JXPrintedTextLine::draw(painter, QStringLiteral("The Running Title"), Qt::AlignLeft, QRectF(40, 20, 340, 20));
        JXPrintedTextLine::draw(painter, QStringLiteral("Section %1 \u05e9\u05dc\u05d5\u05dd").arg(page / 4),
            Qt::AlignRight, QRectF(40, 20, 340, 20));
        JXPrintedTextLine::draw(painter, QString::number(page), Qt::AlignHCenter, QRectF(40, 260, 340, 20));
    }

private:
    QWidget m_widget;
};

struct PlacedWord {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
};

std::vector<PlacedWord> wordsWithPlacesOf(const QString& pdf)
{
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    std::vector<PlacedWord> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromUtf8(result.standardOutput)))
        words.push_back({match.captured(4), match.captured(1).toDouble(), match.captured(2).toDouble(),
            match.captured(3).toDouble()});
    return words;
}

} // namespace

// The lines a PDF's text layer keeps laid out from page to page give every page its own words where Qt's engine
// draws them: none shows another page's line, face or direction.
TEST(JXPrintedTextLine, LinesKeptFromPageToPageInAPDFReadAsQtDrawsEachPage)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HeaderPagesView view;
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(420, 300));
    const testtools::PDFsPrintedBothWays pdfs = testtools::printBothWays(view, info, folder);
    ASSERT_TRUE(pdfs.printed());
    const QString& byQt = pdfs.byQt;
    const QString& byLayer = pdfs.byLayer;
    const std::vector<PlacedWord> expected = wordsWithPlacesOf(byQt);
    const std::vector<PlacedWord> written = wordsWithPlacesOf(byLayer);
    ASSERT_GE(expected.size(), size_t(HeaderPagesView::Pages * 6));
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written[i].text, expected[i].text) << i;
        EXPECT_NEAR(written[i].left, expected[i].left, 0.1) << i << " " << expected[i].text.toStdString();
        EXPECT_NEAR(written[i].top, expected[i].top, 0.1) << i << " " << expected[i].text.toStdString();
        EXPECT_NEAR(written[i].right, expected[i].right, 0.1) << i << " " << expected[i].text.toStdString();
    }
}
