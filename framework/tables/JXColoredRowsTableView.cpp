/*
 * Paints a table's row stripes from its own background colour. The palette's Base entry holds that
 * colour, and a cached flag tells whether it is white. Changes of background or palette refresh
 * the flag, and the drawing methods read it to choose between the base class's painting and their
 * own. Rows are filled through the delegate hook, and the area below them after the base class has
 * painted.
 */
#include "framework/tables/JXColoredRowsTableView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

JXColoredRowsTableView::JXColoredRowsTableView(QWidget* parent)
    : JXTableView(parent)
{
    updateWhiteBackground();
}

JXColoredRowsTableView::~JXColoredRowsTableView() = default;

QColor JXColoredRowsTableView::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

void JXColoredRowsTableView::setBackgroundColor(const QColor& color)
{
    const QColor background = color.isValid() ? color : QColor(Qt::white);
    for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
        QPalette colors = widget->palette();
        colors.setColor(QPalette::Base, background);
        colors.setColor(QPalette::Window, background);
        widget->setPalette(colors);
    }
    // The flag comes before the stripe update, which reads it to decide whether a tint goes into
    // the palette.
    updateWhiteBackground();
    jxUpdateAlternatingRowColors();
}

void JXColoredRowsTableView::setUsesAlternatingRowBackgroundColors(bool alternating)
{
    JXTableView::setUsesAlternatingRowBackgroundColors(alternating);
    jxUpdateAlternatingRowColors();
}

QColor JXColoredRowsTableView::alternateColor() const
{
    // Read from the application's palette, because this table's own AlternateBase entry can hold a
    // computed tint.
    if (m_hasWhiteBackground)
        return QApplication::palette().color(QPalette::AlternateBase);
    return JXColorAdditions::alternateRowColor(backgroundColor());
}

QColor JXColoredRowsTableView::rowViewBackgroundColorForRow(int row) const
{
    const QColor background = backgroundColor();
    // Row 0 gets the background and row 1 the alternate; a negative row also gets the background,
    // as -1 % 2 is -1 in C++.
    return row % 2 == 1 ? JXColorAdditions::alternateRowColor(background) : background;
}

void JXColoredRowsTableView::jxUpdateAlternatingRowColors()
{
    // The platform's own row drawing takes its stripe from the palette: give it this table's.
    if (!m_hasWhiteBackground) {
        const QColor alternate = JXColorAdditions::alternateRowColor(backgroundColor());
        for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
            QPalette colors = widget->palette();
            // Setting a palette sends a change event and repaints, so an entry that already
            // matches is left alone.
            if (colors.color(QPalette::AlternateBase) != alternate) {
                colors.setColor(QPalette::AlternateBase, alternate);
                widget->setPalette(colors);
            }
        }
    }
    viewport()->update();
}

void JXColoredRowsTableView::updateWhiteBackground()
{
    m_hasWhiteBackground = JXColorAdditions::isWhite(backgroundColor());
}

void JXColoredRowsTableView::changeEvent(QEvent* event)
{
    JXTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateWhiteBackground();
}

bool JXColoredRowsTableView::delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected)
{
    if (drawsOwnStripes())
        painter.fillRect(rect, row % 2 == 1 ? alternateColor() : backgroundColor());
    // The base call stands first in the ||, so it runs even when this class has filled the row.
    return JXTableView::delegateDrawRowBackground(painter, rect, row, selected) || drawsOwnStripes();
}

void JXColoredRowsTableView::paintEvent(QPaintEvent* event)
{
    JXTableView::paintEvent(event);
    if (!drawsOwnStripes())
        return;
    // The stripes go on below the last row, with the parity of the rows above.
    const int rows = numberOfRows();
    int pitch = std::max(1, int(rowHeight() + intercellSpacing().height()));
    int y = 0;
    if (rows > 0) {
        // With rows present, the last row's real height sets the spacing. QRect::bottom() is the
        // last pixel inside: a row at 40 with height 20 ends at 59, so the bands start at 60.
        pitch = std::max(1, rectOfRow(rows - 1).height());
        y = rectOfRow(rows - 1).bottom() + 1;
    }
    QPainter painter(viewport());
    const QRect clip = event->rect();
    // Numbering continues from the rows: after five rows (0 to 4) the first band is row 5, an
    // alternate one. The pitch is at least 1, so y always advances and the loop ends.
    for (int row = rows; y < clip.bottom() + 1; ++row, y += pitch) {
        const QRect band(0, y, viewport()->width(), pitch);
        if (band.intersects(clip))
            painter.fillRect(band.intersected(clip), row % 2 == 1 ? alternateColor() : backgroundColor());
    }
}
