// Printing through the print dialog keeps the paper, orientation and margins the page set-up gave: the
// dialog's own printer starts from the printer's defaults (US Letter portrait), which must not win over them.

#include "platform/appkit/PrintOperation.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Two A4 landscape pages, a word at the right edge of the printable area of each.
class LandscapePagesView : public platform::PrintableView {
public:
    static constexpr QSizeF paper {841.89, 595.28};
    QWidget* printedWidget() override { return &m_widget; }
    bool knowsPageRange(qint64& first, qint64& count) override
    {
        first = 1;
        count = 2;
        return true;
    }
    QRectF rectForPage(qint64 page) override { return QRectF(QPointF(0, double(page - 1) * paper.height()), paper); }
    void drawPageContentInRect(QPainter& painter, QRectF rect) override
    {
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        painter.drawText(QRectF(rect.left() + 85, rect.top() + 72, rect.width() - 85 - 72, 40),
            Qt::AlignRight | Qt::AlignTop, QStringLiteral("Margin"));
    }

private:
    QWidget m_widget;
};

QString pdfInfo(const QString& pdf)
{
    return QString::fromUtf8(testtools::runTool(QStringLiteral("pdfinfo"), {pdf}).standardOutput);
}

} // namespace

TEST(PrintDialogPaper, ThePageSetUpsPaperAndOrientationReachThePrintedFile)
{
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    LandscapePagesView view;
    platform::PrintInfo info;
    info.setPaperName(QStringLiteral("A4"));
    info.setPaperSize(LandscapePagesView::paper);
    info.setOrientation(platform::PaperOrientation::Landscape);
    info.setLeftMargin(85);
    platform::PrintOperation operation(view, info);

    // The writer prints to a file from the dialog, as the desktop's own print dialog offers it.
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "the print dialog is up";
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
            const int toFile = printers->count() - 1;
            printers->setCurrentIndex(toFile);
        }
        ASSERT_TRUE(fileName) << "the dialog's file field";
        fileName->setText(pdf);
        answered = true;
        dialog->accept();
    });
    ASSERT_TRUE(operation.run(nullptr));
    ASSERT_TRUE(answered);

    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s*([0-9.]+) x ([0-9.]+)")).match(pdfInfo(pdf));
    ASSERT_TRUE(size.hasMatch()) << pdfInfo(pdf).toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 1) << size.captured(0).toStdString();
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 1) << size.captured(0).toStdString();
    // The word at the printable area's right edge is on the page, not cut off.
    const QString bbox = QString::fromUtf8(
        testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
            .standardOutput);
    const QRegularExpressionMatch word
        = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>Margin</word>"))
              .match(bbox);
    ASSERT_TRUE(word.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(word.captured(2).toDouble(), 841.89 - 72, 3);
}
