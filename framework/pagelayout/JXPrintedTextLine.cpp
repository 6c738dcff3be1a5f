#include "JXPrintedTextLine.h"

#include "platform/appkit/PDFTextLayer.h"

#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace JXPrintedTextLine {

void draw(QPainter& painter, const QString& text, Qt::Alignment alignment, QRectF rect)
{
    // One line: line breaks and tabs read as spaces, as drawText reads them in a single line without expanded
    // tabs.
    QString string = text;
    for (QChar& c : string) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    const auto layOut = [&] {
        auto made = std::make_unique<QTextLayout>(string, painter.font(), painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(painter.layoutDirection());
        made->setTextOption(option);
        made->beginLayout();
        QTextLine first = made->createLine();
        if (first.isValid()) {
            first.setLineWidth(0x01000000);
            first.setPosition(QPointF(0, 0));
        }
        made->endLayout();
        return made;
    };
    // A PDF's text layer keeps the lines laid out: a running header is the same line on page after page.
    platform::PDFTextLayer* layer = platform::PDFTextLayer::forPainter(painter);
    std::unique_ptr<QTextLayout> made;
    QTextLayout* const layout = layer
        ? &layer->keptLineLayout(string, painter.font(), painter.layoutDirection(), layOut)
        : (made = layOut()).get();
    if (layout->lineCount() < 1)
        return;
    const QTextLine line = layout->lineAt(0);
    // The advance, not the natural width: they differ where a right-to-left run ends in a fallback face.
    const double width = line.horizontalAdvance();
    double x = 0;
    if (alignment & Qt::AlignRight)
        x = rect.width() - width;
    else if (alignment & Qt::AlignHCenter)
        x = (rect.width() - width) / 2;
    const QPointF at(rect.x() + x, rect.y());
    const bool clipped = !rect.contains(QRectF(at, QSizeF(width, line.height())));
    if (clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    if (!layer || !layer->addLine(painter, line, at, {}))
        line.draw(&painter, at);
    if (clipped)
        painter.restore();
}

} // namespace JXPrintedTextLine
