/*
 * Counts the non-empty paragraphs and table rows of a text view and paints their numbers beside
 * it. The line starts are cached: an edit of the observed storage only clears the cache and asks
 * for a redraw, and drawRect fetches the list again before it paints. Rebuilding the list also
 * fits the ruler's thickness to the count. visibleLabels then picks the starts inside the visible
 * character range and turns their line rectangles into ruler coordinates for
 * drawHashMarksAndLabelsInRect.
 */
#include "JXLineNumberingRulerView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

using platform::Range;

namespace jxlinenumbers {

bool endsParagraph(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar(0x2029);
}

std::shared_ptr<platform::TextTableBlock> outermostTableBlock(const QVariant& styleValue)
{
    if (!styleValue.canConvert<platform::ParagraphStyle>())
        return nullptr;
    // Only the first block of the paragraph style counts, so text in a table nested inside a cell
    // belongs to the row of the outer table. A first block that is not a table block gives null.
    const auto& blocks = styleValue.value<platform::ParagraphStyle>().textBlocks();
    return blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
}

} // namespace jxlinenumbers

namespace lnx = jxlinenumbers;

JXLineNumberingRulerView::JXLineNumberingRulerView(
    platform::ScrollView* scrollView, Qt::Orientation orientation, QWidget* parent)
    : JXRulerView(scrollView, orientation, parent)
{
    // Numbers only: no marker band.
    setReservedThicknessForMarkers(0);
    if (scrollView)
        setClientTextView(qobject_cast<platform::TextView*>(scrollView->documentView()));
}

JXLineNumberingRulerView::~JXLineNumberingRulerView() = default;

void JXLineNumberingRulerView::setClientTextView(platform::TextView* textView)
{
    // A repeated call for the same view keeps the running observation. The observation is part of
    // the test, so the early return applies only once observing has begun.
    if (textView == m_textView && m_editingObservation)
        return;
    m_editingObservation.reset();
    m_textView = textView;
    if (!textView)
        return;
    setClientView(textView, textView);
    // From any storage: the view may be given another one later.
    m_editingObservation = platform::observe(platform::TextStorageDidProcessEditingNotification, nullptr,
        [this](const platform::Notification& notification) { textStorageDidProcessEditing(notification); });
    invalidateLineIndexes();
}

QFont JXLineNumberingRulerView::numberFont() const
{
    if (m_font)
        return *m_font;
    // Derived on each call, so the numbers follow a later change of the application font; only the
    // size is fixed here.
    QFont font = QApplication::font();
    // The label font at the mini control size.
    font.setPointSizeF(9);
    return font;
}

void JXLineNumberingRulerView::setNumberFont(const std::optional<QFont>& font)
{
    m_font = font;
    setNeedsDisplayInRect(rect());
}

QColor JXLineNumberingRulerView::textColor() const
{
    return m_textColor.isValid() ? m_textColor : defaultTextColor();
}

void JXLineNumberingRulerView::setTextColor(const QColor& color)
{
    m_textColor = color;
    setNeedsDisplayInRect(rect());
}

QColor JXLineNumberingRulerView::defaultTextColor()
{
    return platform::secondaryLabelColor(QApplication::palette());
}

void JXLineNumberingRulerView::setRulerBackgroundColor(const QColor& color)
{
    setBackgroundColor(color);
    setNeedsDisplayInRect(rect());
}

void JXLineNumberingRulerView::setLineNumberingInterval(qsizetype interval)
{
    m_interval = interval;
    setNeedsDisplayInRect(rect());
}

platform::Attributes JXLineNumberingRulerView::textAttributes() const
{
    return {{platform::FontAttributeName, numberFont()}, {platform::ForegroundColorAttributeName, textColor()}};
}

const QList<qsizetype>& JXLineNumberingRulerView::lineIndexes()
{
    // Only a reset cache causes a recount: a view without text stores an empty list, which still
    // counts as computed. The returned reference points into the cache, so it must not be kept
    // across an invalidation.
    if (!m_lineIndexes)
        recalculateLinesIndexes();
    return *m_lineIndexes;
}

void JXLineNumberingRulerView::recalculateLinesIndexes()
{
    QList<qsizetype> starts;
    if (m_textView && m_textView->textStorage()) {
        const platform::TextStorage& text = *m_textView->textStorage();
        const QString& string = text.string();
        const qsizetype length = string.size();
        qsizetype index = 0;
        while (index < length) {
            qsizetype contentsEnd = index;
            while (contentsEnd < length && !lnx::endsParagraph(string.at(contentsEnd)))
                ++contentsEnd;
            qsizetype end = contentsEnd;
            // A "\r\n" pair is one terminator. In "a\r\n\nb" the first paragraph ends at 3, the
            // newline at 3 is an empty paragraph and gets no entry, and "b" starts at 4, so the
            // starts are {0, 4}.
            if (end < length)
                end += (string.at(end) == u'\r' && end + 1 < length && string.at(end + 1) == u'\n') ? 2 : 1;
            qsizetype next = end;
            if (contentsEnd > index) {
                starts.append(index);
                const Range row = tableRowRangeForLineStart_inText(index, text);
                // The row's end is where the next row begins, so the other cells and paragraphs of
                // this row add no starts of their own. Taking at least index + 1 keeps the loop
                // moving forward.
                if (row.length > 0)
                    next = std::max(row.max(), index + 1);
            }
            index = next;
        }
    }
    // Stored before the thickness is worked out, because requiredThickness takes its count from
    // the cache.
    m_lineIndexes = starts;
    const double required = requiredThickness();
    if (std::abs(ruleThickness() - required) > 1.0)
        setRuleThickness(required);
}

void JXLineNumberingRulerView::updateLineNumbers()
{
    invalidateLineIndexes();
    recalculateLinesIndexes();
    setNeedsDisplayInRect(rect());
}

// Joins the style runs from the table's start up to the first run that lies in a later row or has
// no table block. With row 0 at 10 to 19 and row 1 at 20 to 29, a line start of 20 gives location
// 10 and length 20; the caller uses only the end, 30.
Range JXLineNumberingRulerView::tableRowRangeForLineStart_inText(qsizetype lineStart, const platform::TextStorage& text)
{
    const Range none(Range::NotFound, 0);
    if (lineStart < 0 || lineStart >= text.length())
        return none;
    const auto block = lnx::outermostTableBlock(text.attribute(platform::ParagraphStyleAttributeName, lineStart));
    if (!block)
        return none;
    const Range table = text.rangeOfTextTable(block->table(), lineStart);
    if (table.location == Range::NotFound || table.length == 0)
        return none;
    const qsizetype row = block->startingRow();
    std::optional<Range> result;
    qsizetype index = table.location;
    while (index < table.max()) {
        Range run;
        const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, index, &run, table);
        const auto runBlock = lnx::outermostTableBlock(style);
        if (!runBlock || runBlock->startingRow() > row)
            break;
        result = result ? platform::unionRange(*result, run) : run;
        // Moves at least one character on, so an empty run cannot stall the loop.
        index = std::max(run.max(), index + 1);
    }
    return result ? *result : none;
}

double JXLineNumberingRulerView::requiredThickness()
{
    const qsizetype count = m_lineIndexes ? m_lineIndexes->size() : 0;
    // The logarithm gives the number of digits: 999 lines give 2 + 1 = 3 and 1000 give 3 + 1 = 4.
    // Zero has no logarithm and is treated as one digit.
    const int digits = count == 0 ? 1 : int(std::floor(std::log10(double(count)))) + 1;
    const QFontMetricsF metrics(platform::TextLayoutFonts::instance().layoutFont(numberFont()));
    // A row of eights replaces the real number, so the size depends on the digit count and font
    // alone and the ruler keeps its width between 100 and 999 lines.
    const QString eights(digits, u'8');
    const double size = orientation() == Qt::Vertical ? metrics.horizontalAdvance(eights) : metrics.height();
    // The ten extra points leave five on each side of the widest label. An advance of 20.4 becomes
    // 30.4 and is rounded up to 31, while an advance of 6 is raised to the minimum of 22.
    return std::ceil(std::max(size + 10.0, 22.0));
}

QList<JXLineNumberingRulerView::Label> JXLineNumberingRulerView::visibleLabels()
{
    QList<Label> labels;
    platform::TextView* view = m_textView;
    if (!view || !view->layoutManager() || !view->textStorage())
        return labels;
    const QList<qsizetype>& starts = lineIndexes();
    if (starts.isEmpty())
        return labels;
    platform::LayoutManager& layoutManager = *view->layoutManager();
    const double scale = view->scaleFactor() > 0 ? view->scaleFactor() : 1.0;
    // The visible part of the view (unscaled view coordinates).
    QRect visiblePixels = view->visibleRegion().boundingRect();
    // With no visible region, as for a view that is not shown, the whole view is used instead.
    if (visiblePixels.isEmpty())
        visiblePixels = view->rect();
    const QRectF visible(QPointF(visiblePixels.topLeft()) / scale, QSizeF(visiblePixels.size()) / scale);
    // The ruler may paint before the text view has laid out what shows.
    if (platform::TextContainer* container = view->textContainer())
        layoutManager.ensureLayoutForBoundingRect(visible.translated(-view->textContainerOrigin()), *container);
    // Must follow the layout request above, since the glyphs found for the rectangle depend on
    // what has been laid out.
    Range characters = layoutManager.characterRangeForGlyphRange(JXTextViewAdditions::glyphRangeForRect(*view, visible));
    // The test on each start below excludes the range's end. If the range ends at 50 and more text
    // follows, the extra character lets a line starting at 50 through.
    if (characters.max() < view->textStorage()->length())
        characters.length += 1;

    const QFontMetricsF metrics(platform::TextLayoutFonts::instance().layoutFont(numberFont()));
    const double width = this->width();
    const double height = this->height();
    for (qsizetype k = 0; k < starts.size(); ++k) {
        // The skipped lines still count. With an interval of 5, k = 4 and k = 9 pass and are
        // labelled 5 and 10; any interval below 2 labels every line.
        if (m_interval >= 2 && k % m_interval != m_interval - 1)
            continue;
        const qsizetype start = starts[k];
        if (start < characters.location || start >= characters.max())
            continue;
        const QRectF line = layoutManager.lineFragmentRectForGlyphAtIndex(
            layoutManager.glyphIndexForCharacterAtIndex(start), nullptr, true);
        if (line.height() <= 0)
            continue;
        const QRectF inView = view->viewRectFromContainerRect(line);
        // The ruler and the text view are separate widgets, so the point goes through screen
        // coordinates, which also accounts for scrolling.
        const QPointF topLeft = mapFromGlobal(view->mapToGlobal(inView.topLeft()));
        const double top = topLeft.y();
        const double lineHeight = inView.height();
        const QString label = QString::number(k + 1);
        const double labelWidth = metrics.horizontalAdvance(label);
        const double labelHeight = metrics.height();
        Label entry;
        entry.number = k + 1;
        // Only the rectangle's top left corner places the label. On a vertical ruler 31 wide, a
        // label 7 wide starts at 19 and ends five points before the edge; with top 100, line
        // height 20 and label height 12 it starts at 104. A horizontal ruler measures from its
        // right edge, so later lines stand further left.
        if (orientation() == Qt::Vertical)
            entry.rect = QRectF(width - labelWidth - 5.0, top + (lineHeight - labelHeight) / 2, width - 10.0, lineHeight);
        else
            entry.rect = QRectF(width - (top + lineHeight) + (lineHeight - labelWidth) / 2, height - labelHeight - 5.0,
                lineHeight, height - 10.0);
        labels.append(entry);
    }
    return labels;
}

void JXLineNumberingRulerView::drawRect(QPainter& painter, QRectF rect)
{
    // The thickness must be right before anything is drawn.
    lineIndexes();
    const QRectF bounds(0, 0, width(), height());
    const QRectF dirty = rect.intersected(bounds);
    const QColor background = backgroundColor();
    if (background.isValid()) {
        painter.fillRect(dirty, background);
        // An alpha of 51 out of 255 makes the border one fifth opaque, white on backgrounds that
        // contrast with white and black on the others.
        const QColor border = JXColorAdditions::contrastsWithWhite(background) ? QColor(255, 255, 255, 51)
                                                                               : QColor(0, 0, 0, 51);
        // A one-point line centred half a point inside the right edge.
        painter.fillRect(QRectF(bounds.right() - 1.0, 0, 1.0, bounds.height()), border);
    } else {
        // Without a background of its own, the ruler chooses its dark or light fill by the
        // palette's window colour.
        const bool dark = JXColorAdditions::contrastsWithWhite(palette().color(QPalette::Window));
        painter.fillRect(dirty, dark ? QColor::fromRgbF(0.17f, 0.17f, 0.17f) : QColor::fromRgbF(0.98f, 0.98f, 0.98f));
        const QRectF strip = QRectF(bounds.right() - 1, 0, 1, bounds.height()).intersected(dirty);
        if (!strip.isEmpty())
            painter.fillRect(strip, platform::quaternaryLabelColor(palette()));
    }
    drawHashMarksAndLabelsInRect(painter, rect);
    drawMarkersInRect(painter, rect);
}

void JXLineNumberingRulerView::drawHashMarksAndLabelsInRect(QPainter& painter, QRectF)
{
    const QList<Label> labels = visibleLabels();
    if (labels.isEmpty())
        return;
    painter.save();
    painter.setFont(platform::TextLayoutFonts::instance().layoutFont(numberFont()));
    painter.setPen(textColor());
    // Text starts at the rectangle's top left and is not clipped, so a label taller than its line
    // is still drawn whole.
    for (const Label& label : labels)
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::number(label.number));
    painter.restore();
}

void JXLineNumberingRulerView::setMarkers(const QList<platform::RulerMarker>&)
{
    // Hands on an empty list whatever the caller passes.
    platform::RulerView::setMarkers({});
}

void JXLineNumberingRulerView::addMarker(const platform::RulerMarker&) { }

void JXLineNumberingRulerView::textStorageDidProcessEditing(const platform::Notification& notification)
{
    // The observer is registered for every storage, so edits of other documents arrive here too
    // and are dropped.
    if (!m_textView || notification.object != m_textView->textStorage())
        return;
    invalidateLineIndexes();
    setNeedsDisplayInRect(rect());
}
