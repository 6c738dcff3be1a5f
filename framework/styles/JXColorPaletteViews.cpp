// Plain palette views: cells of colours in rows, painted and hit-tested by one small widget.

#include "JXColorPaletteViews.h"

#include "framework/foundation/JXColorPanelAdditions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

JXColorPaletteViewsDelegate::~JXColorPaletteViewsDelegate() = default;

namespace jxcolorpaletteviews {

// A grid of colour cells; an invalid colour cell stands for no colour (white, crossed out in red).
class ColorCellsView : public QWidget {
public:
    // The delegate is a plain pointer that the view does not own, so it must outlive the view or
    // be null. At least one column is kept because the cell geometry divides by it; an empty row
    // view asks for 0.
    ColorCellsView(QList<QColor> colors, int columns, QWidget* parent, JXColorPaletteViewsDelegate* delegate)
        : QWidget(parent)
        , m_colors(std::move(colors))
        , m_columns(std::max(1, columns))
        , m_delegate(delegate)
    {
        setProperty("selectedColor", QColor());
    }

    QRectF cellRect(int index) const
    {
        // Rounds up so that a partly filled last row gets its height: 77 colours in 11 columns
        // give 87 / 11 = 7 rows, 12 give 2.
        const int rows = int((m_colors.size() + m_columns - 1) / m_columns);
        const double w = double(width()) / m_columns;
        const double h = rows > 0 ? double(height()) / rows : 0;
        // The inset of 1 on each side leaves a gap of 2 between neighbouring cells.
        return QRectF((index % m_columns) * w, (index / m_columns) * h, w, h).adjusted(1, 1, -1, -1);
    }

    int cellAt(QPointF point) const
    {
        for (int index = 0; index < m_colors.size(); ++index) {
            // Undoes the inset of cellRect, so a click in a gap still hits a cell. On a shared
            // edge the lower index wins.
            if (cellRect(index).adjusted(-1, -1, 1, 1).contains(point))
                return index;
        }
        return -1;
    }

    // Picks the colour of the cell as a click does.
    void pickCell(int index)
    {
        // Takes the -1 that cellAt returns for a point outside the cells.
        if (index < 0 || index >= m_colors.size())
            return;
        // The property is set before the delegate hears of the pick, because the receiver of the
        // resulting action reads the colour from this view.
        setProperty("selectedColor", m_colors.at(index));
        if (m_delegate)
            m_delegate->colorPaletteView_didPickColor(this, m_colors.at(index));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int index = 0; index < m_colors.size(); ++index) {
            const QRectF cell = cellRect(index);
            const QColor& color = m_colors.at(index);
            painter.fillRect(cell, color.isValid() ? color : QColor(Qt::white));
            if (!color.isValid()) {
                painter.setPen(QPen(Qt::red, 1.5));
                painter.drawLine(cell.bottomLeft(), cell.topRight());
            }
            painter.setPen(QColor(0, 0, 0, 40));
            painter.drawRect(cell.adjusted(0, 0, -0.5, -0.5));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The cell under the release counts, not the one under the press, so dragging off the view
        // before letting go picks nothing.
        if (event->button() == Qt::LeftButton)
            pickCell(cellAt(event->position()));
    }

private:
    QList<QColor> m_colors;
    int m_columns;
    JXColorPaletteViewsDelegate* m_delegate;
};

} // namespace jxcolorpaletteviews

using jxcolorpaletteviews::ColorCellsView;

namespace JXColorPaletteViews {

QSize pickerViewDefaultSize()
{
    return QSize(163, 137);
}

QList<QColor> swatchColors()
{
    return JXColorPanelAdditions::userSwatchColors().value_or(QList<QColor>());
}

QSize swatchViewDefaultSize()
{
    const qsizetype count = swatchColors().size();
    // Rounds up to full rows of ten, matching the column count in makeSwatchView: 23 swatches take
    // 3 rows and a height of 48, none take 0.
    const int rows = int((count + 9) / 10);
    return QSize(163, rows * 16);
}

QList<QColor> pickerColors()
{
    // Eleven hues in six steps from light to dark, then a row of greys.
    QList<QColor> colors;
    // Dividing by 11 stops the hue at 10/11, since 1.0 would be the same red as 0. Over the six
    // steps saturation rises from 0.25 to 1.0 while brightness falls from 1.0 to 0.4.
    for (int hue = 0; hue < 11; ++hue) {
        for (int step = 0; step < 6; ++step)
            colors.append(QColor::fromHsvF(hue / 11.0f, 0.25f + step * 0.15f, 1.0f - step * 0.12f));
    }
    // Dividing by 9 makes the ten greys run from pure black to pure white.
    for (int step = 0; step < 10; ++step)
        colors.append(QColor::fromRgbF(step / 9.0f, step / 9.0f, step / 9.0f));
    return colors;
}

QWidget* makePickerView(QWidget* parent, JXColorPaletteViewsDelegate* delegate)
{
    // The invalid colour in front becomes the "no colour" cell. With 66 hues and 10 greys that
    // makes 77 cells, which fill 7 rows of 11.
    QList<QColor> colors {QColor()};
    colors += pickerColors();
    auto* view = new ColorCellsView(colors, 11, parent, delegate);
    view->setObjectName(QStringLiteral("JXColorPickerView"));
    view->resize(pickerViewDefaultSize());
    return view;
}

QWidget* makeSwatchView(QWidget* parent, JXColorPaletteViewsDelegate* delegate)
{
    // The swatches are copied when the view is made; later changes to them do not reach an
    // existing view.
    auto* view = new ColorCellsView(swatchColors(), 10, parent, delegate);
    view->setObjectName(QStringLiteral("JXSwatchColorPickerView"));
    view->resize(swatchViewDefaultSize());
    return view;
}

QWidget* makeRowView(const QList<QColor>& colors, QWidget* parent, JXColorPaletteViewsDelegate* delegate)
{
    // As many columns as colours keeps them all in a single row.
    auto* view = new ColorCellsView(colors, int(colors.size()), parent, delegate);
    view->setObjectName(QStringLiteral("JXColorPickerRowView"));
    view->resize(pickerViewDefaultSize().width(), 18);
    return view;
}

QWidget* makeShowColorsButton(const QString& title, QWidget* parent, JXColorPaletteViewsDelegate* delegate)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("JXHighlightedButton"));
    button->setText(title);
    button->setAutoRaise(true);
    button->setProperty("tag", qint64(-1));
    button->setIcon(QIcon::fromTheme(QStringLiteral("color-management")));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With the button as context, the connection ends when the button is destroyed. The delegate
    // is captured as a plain pointer and has to live as long as the button.
    QObject::connect(button, &QToolButton::clicked, button, [button, delegate] {
        if (delegate)
            delegate->showColorPanelFromPalette(button);
    });
    return button;
}

} // namespace JXColorPaletteViews
