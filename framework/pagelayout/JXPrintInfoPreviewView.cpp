/*
 * Draws a scaled picture of one printed page in a widget and lets the user step through the pages
 * with two arrow buttons. The delegate supplies the page count, the header and footer texts, the
 * description and the margin reversal, and it is asked afresh at each drawing, so nothing it
 * answers is cached. Painting goes from paintEvent to drawRect, which fits the paper into the view
 * and derives a scale that the margins, trim insets, fonts and crop marks are multiplied by.
 * Header and footer texts are first scaled, split into lines and measured, and only then placed
 * against each other. Mouse presses set a flag that drawButton shows, and the release turns it
 * into a call of setCurrentPage.
 */
#include "JXPrintInfoPreviewView.h"

#include "framework/foundation/JXLengthUnits.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/drawing/JXStringHeightUtilities.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QIcon>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jxprintinfopreviewview {

// Halves away from zero, as the page picture's positions are rounded.
double rounded(double value)
{
    return std::round(value);
}

// One line of an attributed text: its runs' pieces with their fonts and colours.
struct Piece {
    QString text;
    QFont font;
    QColor color;
};
// The height follows the tallest font met on the line, including fonts of empty parts, so a blank
// line without pieces still takes room.
struct Line {
    std::vector<Piece> pieces;
    double width = 0;
    double height = 0;
};

// The text laid out line by line (header and footer parts are short: one line each, or a few).
std::vector<Line> linesOfText(const platform::AttributedString& text)
{
    // Starting with one line lets the first run append to lines.back() straight away. A run
    // boundary does not begin a new line, only a line break does: runs "ab" and "c\nd" give the
    // lines "abc" and "d".
    std::vector<Line> lines(1);
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Range range = text.runRange(run);
        const platform::Attributes& attributes = text.runAttributes(run);
        const QFont font = JXStringMetrics::fontAttribute(attributes);
        const QColor color = JXStringMetrics::colorAttribute(attributes);
        const QStringList parts = text.string().mid(range.location, range.length).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // The first part of a run continues the line the previous run ended on; each further
            // part follows a line break.
            if (i > 0)
                lines.emplace_back();
            Line& line = lines.back();
            const QSizeF size = JXStringMetrics::singleLineSize(parts.at(i), font);
            // Taken before the test for emptiness, so that in "a\n\nb" the middle line keeps the
            // height of its font instead of collapsing to nothing.
            line.height = std::max(line.height, size.height());
            if (!parts.at(i).isEmpty()) {
                line.pieces.push_back({parts.at(i), font, color});
                line.width += size.width();
            }
        }
    }
    // An empty last line (a text ending in a line break) takes no room.
    if (lines.size() > 1 && lines.back().pieces.empty())
        lines.pop_back();
    return lines;
}

QSizeF sizeOfLines(const std::vector<Line>& lines)
{
    QSizeF size;
    for (const Line& line : lines) {
        size.setWidth(std::max(size.width(), line.width));
        size.setHeight(size.height() + line.height);
    }
    return size;
}

// Pieces of one line share the same top y. The x position advances by the same singleLineSize that
// linesOfText summed, so the drawn width agrees with the width used to place the part; change both
// together.
void drawLines(QPainter& painter, const std::vector<Line>& lines, QPointF topLeft)
{
    double y = topLeft.y();
    for (const Line& line : lines) {
        double x = topLeft.x();
        for (const Piece& piece : line.pieces) {
            JXStringMetrics::drawSingleLine(painter, piece.text, piece.font, piece.color, QPointF(x, y));
            x += JXStringMetrics::singleLineSize(piece.text, piece.font).width();
        }
        y += line.height;
    }
}

// A measured header or footer part.
struct Part {
    // Laid out in fonts that are already scaled, so the sizes compare directly with distances in
    // the page picture.
    std::vector<Line> lines;
    double width = 0;
    double height = 0;
};

// An absent text and an empty one both give no part, and the callers then skip that position
// entirely. Scaling comes before measuring, because font sizes have a lower limit and a width
// measured at full size could not simply be multiplied.
std::optional<Part> partFromText(const std::optional<platform::AttributedString>& text, double scale)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    Part part;
    part.lines = linesOfText(JXPrintInfoPreviewView::attributedString_withFontScaledBy(*text, scale));
    const QSizeF size = sizeOfLines(part.lines);
    part.width = size.width();
    part.height = size.height();
    return part;
}

// Text centred in a box at the largest size up to maxSize that fits it, user's font, black at 25%; drawn
// only when asked. Answers the bottom of the text.
double drawFittedGreyText(QPainter& painter, const QString& text, const QRectF& box, double maxSize, bool draw)
{
    QColor grey(Qt::black);
    grey.setAlphaF(0.25);
    const platform::Attributes base {
        {platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont())},
        {platform::ForegroundColorAttributeName, QVariant::fromValue(grey)}};
    const platform::Attributes fitted = JXStringHeightUtilities::drawingAttributesToFitSize_fromAttributes_maxFontSize(
        text, box.size(), base, maxSize);
    const QFont font = JXStringMetrics::fontAttribute(fitted);
    const QSizeF size = JXStringMetrics::singleLineSize(text, font);
    // Only the offsets are rounded, not the box: in a box at x 10 and 100 wide, a text 41 wide is
    // offset by 29.5, rounded to 30, and starts at 40.
    const QPointF origin(
        box.x() + rounded((box.width() - size.width()) / 2), box.y() + rounded((box.height() - size.height()) / 2));
    if (draw)
        JXStringMetrics::drawSingleLine(painter, text, font, grey, origin);
    // Computed even when nothing is drawn, since drawRect places the paper's name from this value.
    return origin.y() + size.height();
}

QString inchesText(double points)
{
    // The number is written with the user's locale, so the decimal sign has to be asked for as
    // well and may not be assumed to be a point.
    QString text = QLocale().toString(JXLengthByConvertingUnits(JXPointsUnit, JXInchesUnit, points), 'f', 2);
    // At most two and at least no fraction digits.
    const QString decimal = QLocale().decimalPoint();
    // Zeros are stripped only behind a decimal sign, which also stops the loop: 720 points give
    // "10.00", then "10.", then "10", and the zero of the ten survives. 612 points give "8.50" and
    // end as "8.5".
    if (text.contains(decimal)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(decimal))
            text.chop(decimal.size());
    }
    return text;
}

} // namespace jxprintinfopreviewview

JXPrintInfoPreviewView::JXPrintInfoPreviewView(QWidget* parent)
    : QWidget(parent)
{
}

JXPrintInfoPreviewView::~JXPrintInfoPreviewView() = default;

void JXPrintInfoPreviewView::setPrintInfo(const platform::PrintInfo& printInfo)
{
    m_printInfo = printInfo;
    update();
}

// The page is checked against the delegate's count at the time of the call. Without a delegate the
// count is 0 and every page becomes 1, so set the delegate before choosing a page.
void JXPrintInfoPreviewView::setCurrentPage(quint64 page)
{
    if (page == 0 || page > pageCount())
        page = 1;
    m_currentPage = page;
    update();
}

void JXPrintInfoPreviewView::setHeaderMargin(double margin)
{
    m_headerMargin = margin;
    update();
}

void JXPrintInfoPreviewView::setFooterMargin(double margin)
{
    m_footerMargin = margin;
    update();
}

void JXPrintInfoPreviewView::setDrawsDividersForHeaders(bool draws)
{
    m_drawsDividersForHeaders = draws;
    update();
}

void JXPrintInfoPreviewView::setDrawsDividersForFooters(bool draws)
{
    m_drawsDividersForFooters = draws;
    update();
}

void JXPrintInfoPreviewView::setTrimInsets(const QMarginsF& insets)
{
    m_trimInsets = insets;
    update();
}

quint64 JXPrintInfoPreviewView::pageCount() const
{
    // The delegate's methods take a non-const view, hence the cast in this const method. The count
    // is not stored, so two calls may differ if the delegate's answer changes in between.
    return m_delegate ? m_delegate->numberOfPagesForPrintInfoPreviewView(const_cast<JXPrintInfoPreviewView&>(*this))
                      : 0;
}

bool JXPrintInfoPreviewView::hasPrinterMarks() const
{
    return m_trimInsets.top() > 0 || m_trimInsets.left() > 0 || m_trimInsets.bottom() > 0 || m_trimInsets.right() > 0;
}

// Used both for drawing and for hit testing, so a button can't be drawn in one place and clicked
// in another. The 7 in front of the 16 wide square is matched on the right side; in a view 101
// high the top is 42.5, rounded to 43.
QRectF JXPrintInfoPreviewView::leftButtonRect() const
{
    const QRectF bounds(rect());
    return {jxprintinfopreviewview::rounded(bounds.left() + 7),
        jxprintinfopreviewview::rounded(bounds.top() + (bounds.height() - 16) / 2), 16, 16};
}

QRectF JXPrintInfoPreviewView::rightButtonRect() const
{
    const QRectF bounds(rect());
    // 23 is the button's 16 plus the same gap of 7: in a view 200 wide the button covers 177 to
    // 193.
    return {jxprintinfopreviewview::rounded(bounds.right() - 23),
        jxprintinfopreviewview::rounded(bounds.top() + (bounds.height() - 16) / 2), 16, 16};
}

QString JXPrintInfoPreviewView::paperLabel() const
{
    const QString name = m_printInfo.paperName();
    // A name longer than 25 characters or shaped like a UUID falls through to the measured size.
    if (!name.isEmpty() && name.size() <= 25 && !JXStringAdditions::isUUID(name))
        return name;
    QSizeF paper = m_printInfo.paperSize();
    // With marks the label states the trimmed size, not the sheet's: paper of 630 by 810 points
    // with insets of 9 on each side is labelled as 612 by 792 points, that is 8.5" x 11".
    if (hasPrinterMarks()) {
        paper.rwidth() -= m_trimInsets.left() + m_trimInsets.right();
        paper.rheight() -= m_trimInsets.top() + m_trimInsets.bottom();
    }
    using jxprintinfopreviewview::inchesText;
    const QString inch = QStringLiteral("\"");
    return QStringLiteral("%1%2 x %3%4").arg(inchesText(paper.width()), inch, inchesText(paper.height()), inch);
}

platform::AttributedString JXPrintInfoPreviewView::attributedString_withFontScaledBy(
    const platform::AttributedString& text, double scale)
{
    platform::MutableAttributedString scaled(text);
    // The runs are read from the unchanged source text while the copy is written, so new
    // attributes can't shift the ranges being walked.
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const QVariant value = text.runAttributes(run).value(platform::FontAttributeName);
        QFont font
            = value.canConvert<QFont>() && value.isValid() ? value.value<QFont>() : platform::FontManager::userFont();
        // QFont refuses sizes of zero or less, so tiny scales stop at one point: 12 points at 0.25
        // become 3, at 0.05 they become 1 and not 0.6.
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
        scaled.addAttribute(platform::FontAttributeName, QVariant::fromValue(font), text.runRange(run));
    }
    return scaled;
}

void JXPrintInfoPreviewView::drawPrintMarkLineFromPoint_toPoint_lineWidth(
    QPainter& painter, QPointF from, QPointF to, double width)
{
    // White under black, so that the mark shows over any background.
    QPainterPath path(from);
    path.lineTo(to);
    // Three times the width leaves a white rim as wide as the black line on either side. Flat caps
    // end both strokes exactly at the given points, so the gap to the trim corner is kept.
    painter.strokePath(path, QPen(Qt::white, width * 3, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(path, QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
}

// The scale must be the one pageRect was made with, because insets, mark length, gap and line
// width are in paper units and are converted here.
void JXPrintInfoPreviewView::drawPrintingMarksInPageRect_scale(
    QPainter& painter, const QRectF& pageRect, double scale) const
{
    if (!hasPrinterMarks())
        return;
    const double length = 14.174 * scale;
    const double gap = 8.504 * scale;
    const double width = 0.25 * scale;
    const double top = m_trimInsets.top() * scale;
    const double left = m_trimInsets.left() * scale;
    const double bottom = m_trimInsets.bottom() * scale;
    const double right = m_trimInsets.right() * scale;
    const double x = pageRect.x(), y = pageRect.y(), w = pageRect.width(), h = pageRect.height();
    // Draws a pair of marks at one height, one outside the left trim edge and one outside the
    // right. With scale 1, the page at x 0 and a left inset of 30, the left mark runs from 7.322
    // to 21.496, which leaves the gap of 8.504 before the trim edge.
    auto horizontal = [&](double atY) {
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, {x + left - gap - length, atY}, {x + left - gap, atY}, width);
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, {x + w - right + gap, atY}, {x + w - right + gap + length, atY}, width);
    };
    auto vertical = [&](double atX) {
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, {atX, y + top - gap - length}, {atX, y + top - gap}, width);
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, {atX, y + h - bottom + gap}, {atX, y + h - bottom + gap + length}, width);
    };
    // An edge gets its pair of marks only if its own inset is above 0; an edge without trim
    // coincides with the paper's edge.
    if (top > 0)
        horizontal(y + top);
    if (bottom > 0)
        horizontal(y + h - bottom);
    if (left > 0)
        vertical(x + left);
    if (right > 0)
        vertical(x + w - right);
}

bool JXPrintInfoPreviewView::usesDarkAppearance() const
{
    // Lightness runs from 0 to 255, so the window colour counts as dark in the lower half.
    return palette().color(QPalette::Window).lightness() < 128;
}

// The arrow is first painted into an image of its own, so that recolouring touches the arrow alone
// and the opacity applies to it as a whole.
void JXPrintInfoPreviewView::drawButton(
    QPainter& painter, const QRectF& rect, bool left, bool pressed, bool usable, bool dark) const
{
    const QIcon icon = QIcon::fromTheme(left ? QStringLiteral("go-previous") : QStringLiteral("go-next"));
    // Twice the pixels with a device pixel ratio of 2: the painting below still uses the button's
    // own coordinates, but the result stays sharp on dense screens.
    QImage image(rect.size().toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn further down; an image
        // should not be read while a painter is still active on it.
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        const QRectF square(0, 0, rect.width(), rect.height());
        if (!icon.isNull()) {
            icon.paint(&imagePainter, square.toRect());
        } else {
            // No theme: a plain arrow head.
            QPainterPath arrow;
            const double inset = 4;
            if (left) {
                arrow.moveTo(square.right() - inset, square.top() + inset - 1);
                arrow.lineTo(square.left() + inset, square.center().y());
                arrow.lineTo(square.right() - inset, square.bottom() - inset + 1);
            } else {
                arrow.moveTo(square.left() + inset, square.top() + inset - 1);
                arrow.lineTo(square.right() - inset, square.center().y());
                arrow.lineTo(square.left() + inset, square.bottom() - inset + 1);
            }
            imagePainter.strokePath(arrow, QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        if (dark) {
            // SourceIn keeps the alpha already in the image and replaces the colour, so only the
            // arrow's shape turns white. This relies on the transparent fill above; on an opaque
            // image the whole square would become white.
            imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            imagePainter.fillRect(square, Qt::white);
        }
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Being unusable outranks being pressed, so an arrow that can't step stays at the faintest
    // level.
    painter.setOpacity(!usable ? 0.1 : (pressed ? 0.6 : 0.3));
    painter.drawImage(rect, image);
    painter.restore();
}

void JXPrintInfoPreviewView::drawRect(QPainter& painter, const QRectF& dirtyRect)
{
    using jxprintinfopreviewview::rounded;
    // Cleared before any early return, so a drawing that shows no page does not leave the
    // rectangles of an earlier one behind.
    m_lastPageRect = {};
    m_lastTextAreaRect = {};
    const QRectF bounds(rect());
    const QRectF dirty = dirtyRect.intersected(bounds);
    const quint64 pages = pageCount();
    if (pages == 0)
        return;
    painter.save();
    painter.setClipRect(dirty);
    const bool dark = usesDarkAppearance();

    // The page in its proportions, centred in the room the buttons leave.
    const double side = pages >= 2 ? 30 : 0;
    const QRectF area = bounds.adjusted(side, 10, -side, -10);
    const QSizeF paper = m_printInfo.paperSize();
    // A print setup without a paper size has nothing to show (and nothing to divide by).
    if (!(paper.width() > 0) || !(paper.height() > 0) || area.width() <= 0 || area.height() <= 0) {
        painter.restore();
        return;
    }
    // The tighter direction decides. A view of 200 by 240 with two pages leaves an area of 140 by
    // 220; for paper of 612 by 792 the ratios are 0.229 and 0.278, so the page becomes 140 by 181
    // and starts at x 30 and y 30.
    const double scale = std::min(area.width() / paper.width(), area.height() / paper.height());
    const QSizeF pageSize(rounded(paper.width() * scale), rounded(paper.height() * scale));
    const QRectF page(area.x() + rounded((area.width() - pageSize.width()) / 2),
        area.y() + rounded((area.height() - pageSize.height()) / 2), pageSize.width(), pageSize.height());
    m_lastPageRect = page;

    // A soft shadow below the paper.
    painter.save();
    painter.setPen(Qt::NoPen);
    // The rings shrink from 2 outside the page's size to exactly that size, all moved down by 2,
    // so the shade builds up inwards. It shows 2 at the sides, up to 4 below and nothing above,
    // since the white paper is painted over the rest.
    for (int ring = 3; ring >= 1; --ring) {
        QColor shadow(Qt::black);
        shadow.setAlphaF(0.4 / 3);
        painter.setBrush(shadow);
        painter.drawRect(page.translated(0, 2).adjusted(-ring + 1, -ring + 1, ring - 1, ring - 1));
    }
    painter.fillRect(page, Qt::white);
    painter.restore();

    const quint64 current = m_currentPage;
    double top = rounded(m_printInfo.topMargin() * scale);
    double bottom = rounded(m_printInfo.bottomMargin() * scale);
    double left = rounded(m_printInfo.leftMargin() * scale);
    double right = rounded(m_printInfo.rightMargin() * scale);
    // Only the print margins change places, and before the trim insets are added: the insets
    // belong to the physical edges of the sheet and stay where they are.
    if (m_delegate && m_delegate->printInfoPreviewView_pageShouldReverseMargins(*this, current))
        std::swap(left, right);
    if (hasPrinterMarks()) {
        top += m_trimInsets.top() * scale;
        bottom += m_trimInsets.bottom() * scale;
        left += m_trimInsets.left() * scale;
        right += m_trimInsets.right() * scale;
    }
    const QRectF text(page.x() + left, page.y() + top, page.width() - left - right, page.height() - top - bottom);
    // Together with the page rectangle this is set before the dirty tests, so it is valid after a
    // partial repaint too.
    m_lastTextAreaRect = text;
    if (text.intersects(dirty)) {
        QColor outline(Qt::black);
        outline.setAlphaF(0.2);
        QPen pen(outline, 1);
        pen.setDashPattern({3, 3});
        pen.setDashOffset(0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Moving in by half a unit puts a pen of width 1 fully inside the area, and on whole
        // pixels when the area's edges are whole.
        painter.drawRect(text.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawPrintingMarksInPageRect_scale(painter, page, scale);

    // The page kind's name, in grey inside the text area.
    double descriptionBottom = 0;
    const QString description
        = m_delegate ? m_delegate->printInfoPreviewView_descriptionForPage(*this, current) : QString();
    if (!description.isEmpty()) {
        // An eighth is left free on each side. The box is a third of the height and has a third of
        // the remaining room above it: in an area 180 high it is 60 high, begins 40 down and
        // leaves 80 below.
        const double inset = rounded(text.width() * 0.125);
        const double height = rounded(text.height() / 3);
        const QRectF box(
            text.x() + inset, text.y() + rounded((text.height() - height) / 3), text.width() - 2 * inset, height);
        // The test skips boxes that large margins have squeezed to nothing. The text is measured
        // even outside the dirty rectangle, because the label's box below depends on its bottom;
        // otherwise a partial repaint would put the paper's name elsewhere than a full one.
        if (box.width() > 0 && box.height() > 0)
            descriptionBottom
                = jxprintinfopreviewview::drawFittedGreyText(painter, description, box, 24, box.intersects(dirty));
    }
    // The paper's name at the bottom of the text area.
    const QString label = paperLabel();
    if (!label.isEmpty()) {
        const double height
            = descriptionBottom > 0 ? rounded((text.bottom() - descriptionBottom) * 0.25) : text.height() / 6;
        const QRectF box(text.x(), text.bottom() - height, text.width(), height);
        if (box.intersects(dirty) && box.width() > 0 && box.height() > 0)
            jxprintinfopreviewview::drawFittedGreyText(painter, label, box, 18, true);
    }

    using jxprintinfopreviewview::partFromText;
    // Headers: left, then centre and right where they fit beside what is drawn.
    if (m_delegate) {
        // The band is the room above the text area, but no more than 72 paper units, so in a deep
        // top margin the headers stay near the paper's edge.
        const double band = std::min(text.top() - page.top(), 72 * scale);
        const std::optional<jxprintinfopreviewview::Part> parts[]
            = {partFromText(m_delegate->printInfoPreviewView_leftHeaderTextForPage(*this, current), scale),
                partFromText(m_delegate->printInfoPreviewView_centerHeaderTextForPage(*this, current), scale),
                partFromText(m_delegate->printInfoPreviewView_rightHeaderTextForPage(*this, current), scale)};
        double leftEnd = text.left();
        // -1 means that no header has set a bottom yet; the view's own positions are not negative
        // here, so it can't be mistaken for one.
        double headerBottom = -1;
        for (int index = 0; index < 3; ++index) {
            const auto& part = parts[index];
            if (!part)
                continue;
            const double w = part->width, h = part->height;
            double y = m_headerMargin > 0 ? rounded(page.top() + m_headerMargin * scale)
                                          : rounded(page.top() + (band - h) / 2);
            // A header that would reach into the text area is moved up to end at its top edge.
            if (y + h > text.top())
                y = text.top() - h;
            if (index == 0) {
                // A left text wider than the text area is left out altogether. leftEnd then keeps
                // its start value, which frees the whole width for the centre and right texts.
                if (w <= text.width()) {
                    jxprintinfopreviewview::drawLines(painter, part->lines, {text.left(), y});
                    leftEnd = text.left() + w;
                    headerBottom = y + h + 1;
                }
                continue;
            }
            const double x = index == 1 ? rounded(text.left() + (text.width() - w) / 2) : text.right() - w;
            // Each text must begin at or after the end of the one before it. In an area from 0 to
            // 200 with a left text 60 wide, a centre text 60 wide starts at 70 and fits; leftEnd
            // becomes 130, and a right text 70 wide starts at exactly 130 and is still drawn.
            if (x >= leftEnd && text.right() - leftEnd >= w) {
                jxprintinfopreviewview::drawLines(painter, part->lines, {x, y});
                if (index == 1)
                    leftEnd = x + w;
            }
            headerBottom = headerBottom <= 0 ? y + h + 1 : std::max(headerBottom, y + h + 1);
        }
        if (m_drawsDividersForHeaders && headerBottom > 0) {
            // Rounding up and adding a half centres the line of width 1 on a pixel row: a bottom
            // of 41.2 gives 42.5, which fills 42 to 43.
            const double y = std::ceil(headerBottom) + 0.5;
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(QPointF(text.left(), y), QPointF(text.right(), y));
        }

        // Footers, the same way upwards from the bottom edge; centre and right need more than their width.
        const double footerBand = std::min(page.bottom() - text.bottom(), 72 * scale);
        const std::optional<jxprintinfopreviewview::Part> footers[]
            = {partFromText(m_delegate->printInfoPreviewView_leftFooterTextForPage(*this, current), scale),
                partFromText(m_delegate->printInfoPreviewView_centerFooterTextForPage(*this, current), scale),
                partFromText(m_delegate->printInfoPreviewView_rightFooterTextForPage(*this, current), scale)};
        leftEnd = text.left();
        double footerTop = -1;
        for (int index = 0; index < 3; ++index) {
            const auto& part = footers[index];
            if (!part)
                continue;
            const double w = part->width, h = part->height;
            // Without a margin the text is centred in its band.
            const double unrounded = m_footerMargin > 0 ? page.bottom() - m_footerMargin * scale - h
                                                        : page.bottom() - (footerBand + h) / 2;
            // The counterpart of the headers' limit: a footer may not rise above the bottom of the
            // text area and is pushed down instead.
            const double y = std::max(rounded(unrounded), text.bottom());
            if (index == 0) {
                if (w <= text.width()) {
                    jxprintinfopreviewview::drawLines(painter, part->lines, {text.left(), y});
                    leftEnd = text.left() + w;
                    footerTop = y - 1;
                }
                continue;
            }
            const double x = index == 1 ? rounded(text.left() + (text.width() - w) / 2) : text.right() - w;
            // Stricter than for headers: in an area from 0 to 200 with leftEnd at 130, a right
            // text 70 wide has exactly its width left and is not drawn.
            if (x >= leftEnd && text.right() - leftEnd > w) {
                jxprintinfopreviewview::drawLines(painter, part->lines, {x, y});
                if (index == 1)
                    leftEnd = x + w;
            }
            // The smallest top counts, so that the divider lies above the tallest footer.
            footerTop = footerTop <= 0 ? y - 1 : std::min(footerTop, y - 1);
        }
        if (m_drawsDividersForFooters && footerTop > 0) {
            // Rounded away from the text, here upwards: a top of 186 gives 185.5, the pixel row
            // just above it.
            const double y = std::floor(footerTop) - 0.5;
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(QPointF(text.left(), y), QPointF(text.right(), y));
        }
    }

    if (pages >= 2) {
        // The usable conditions passed here are the same ones mousePressEvent tests; keep them
        // alike, or a faint arrow would react to clicks.
        if (leftButtonRect().intersects(dirty))
            drawButton(painter, leftButtonRect(), true, m_leftButtonIsPressed, current > 1, dark);
        if (rightButtonRect().intersects(dirty))
            drawButton(painter, rightButtonRect(), false, m_rightButtonIsPressed, current < pages, dark);
    }
    painter.restore();
}

void JXPrintInfoPreviewView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawRect(painter, event ? QRectF(event->rect()) : QRectF(rect()));
}

// A press only marks the button; the page changes on release. Qt sends the release to the widget
// that took the press even if the pointer has left it, so the flag does not stay set.
void JXPrintInfoPreviewView::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (m_currentPage > 1 && leftButtonRect().contains(point)) {
        m_leftButtonIsPressed = true;
        update(leftButtonRect().toAlignedRect());
    } else if (m_currentPage < pageCount() && rightButtonRect().contains(point)) {
        m_rightButtonIsPressed = true;
        update(rightButtonRect().toAlignedRect());
    }
}

void JXPrintInfoPreviewView::mouseReleaseEvent(QMouseEvent*)
{
    // Wherever the mouse is let go, a pressed button steps.
    if (m_leftButtonIsPressed) {
        // The flag is cleared before stepping, so the repaint asked for by setCurrentPage shows
        // the button released.
        m_leftButtonIsPressed = false;
        setCurrentPage(m_currentPage > 1 ? m_currentPage - 1 : 1);
    } else if (m_rightButtonIsPressed) {
        m_rightButtonIsPressed = false;
        // The count is asked again because it may have dropped since the press. On the last page,
        // 3 of 3, the minimum of 4 and 3 stays at 3; without it setCurrentPage would jump back to
        // page 1.
        setCurrentPage(std::min(m_currentPage + 1, pageCount()));
    } else {
        return;
    }
    update();
}
