/*
 * Small widgets for table cells, independent of each other, that turn a cell's value or state into
 * what is drawn. The chip view computes its squares anew at each paint, the progress and text
 * cells pass values on to a child widget, and the tool-tip field asks its supplier at the moment
 * of the event. The pop-up cell keeps title and background style itself and pushes both into the
 * hosted button through one private method, which its setters for button, title and style all end
 * with.
 */
#include "JXSmallCellViews.h"

#include "JXCellEditorHeightWatcher.h"
#include "framework/controls/JXProgressBar.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <cmath>

// --- Keyword chips -----------------------------------------------------------------------------------------

JXKeywordsCellView::JXKeywordsCellView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void JXKeywordsCellView::setColors(const QList<QColor>& colors)
{
    m_colors = colors;
    update();
}

QVariant JXKeywordsCellView::objectValue() const
{
    return QVariant::fromValue(m_colors);
}

void JXKeywordsCellView::setObjectValue(const QVariant& value)
{
    setColors(value.value<QList<QColor>>());
}

void JXKeywordsCellView::setRowHeight(double height)
{
    m_rowHeight = height;
    update();
}

// Works from its arguments alone, so the layout can be checked without a widget. With bounds 100
// by 40, rowHeight 16 and 10 chips, side is 16; 160 exceeds 100, so 6 go in a row, 2 rows fit, and
// chip 6 starts the second row at x 0, y 16.
QList<QRectF> JXKeywordsCellView::chipRects(const QRectF& bounds, double rowHeight, qsizetype count)
{
    QList<QRectF> rects;
    if (count <= 0)
        return rects;
    // A row height of zero or less, or one taller than the cell, is ignored, and the chips are
    // centred in the full height.
    const double band = rowHeight > 0 && rowHeight <= bounds.height() ? rowHeight : bounds.height();
    double side = std::min(16.0, band);
    // The lower bound also keeps side above zero for an empty cell, which the divisions by side
    // below depend on.
    if (side <= 4.0)
        side = 4.0;
    const double top = bounds.y() + std::floor((band - side) / 2);
    if (count * side <= bounds.width()) {
        for (qsizetype i = 0; i < count; ++i)
            rects.append(QRectF(bounds.x() + i * side, top, side, side));
        return rects;
    }
    const qsizetype perRow = qsizetype(std::floor(bounds.width() / side));
    const qsizetype rows = qsizetype(std::floor(bounds.height() / side));
    // Either factor can be 0: when the chips do not fit one row and the cell is 3 high, side is 4,
    // rows is 0 and no chip is returned.
    const qsizetype shown = std::min(count, perRow * rows);
    for (qsizetype i = 0; i < shown; ++i)
        rects.append(QRectF(bounds.x() + (i % perRow) * side, top + (i / perRow) * side, side, side));
    return rects;
}

void JXKeywordsCellView::paintEvent(QPaintEvent* event)
{
    const QList<QRectF> rects = chipRects(rect(), m_rowHeight, m_colors.size());
    if (rects.isEmpty())
        return;
    QPainter painter(this);
    const QRectF visible = event->rect();
    painter.setClipRect(visible);
    // chipRects returns no more squares than there are colours and keeps their order, so i indexes
    // both lists.
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (rects[i].intersects(visible))
            painter.fillRect(rects[i].adjusted(1, 1, -1, -1), m_colors[i]);
    }
}

// --- Progress bar cell -------------------------------------------------------------------------------------

JXProgressBarCellView::JXProgressBarCellView(QWidget* parent)
    : QWidget(parent)
    , m_progressBar(new JXProgressBar(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progressBar);
}

JXProgressBarCellView::~JXProgressBarCellView() = default;

void JXProgressBarCellView::setObjectValue(const QVariant& value)
{
    // The value is kept as given, so objectValue() returns an invalid one unchanged while the bar
    // stands at 0.
    m_objectValue = value;
    m_progressBar->setDoubleValue(value.isValid() ? value.toDouble() : 0.0);
}

double JXProgressBarCellView::minValue() const
{
    return m_progressBar->minValue();
}

void JXProgressBarCellView::setMinValue(double value)
{
    m_progressBar->setMinValue(value);
}

double JXProgressBarCellView::maxValue() const
{
    return m_progressBar->maxValue();
}

void JXProgressBarCellView::setMaxValue(double value)
{
    m_progressBar->setMaxValue(value);
}

// --- Tool-tip text field -----------------------------------------------------------------------------------

QString JXToolTipTextField::currentToolTip()
{
    return m_supplier ? m_supplier(*this) : QString();
}

bool JXToolTipTextField::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Asked for each time, so that it tells the state of the moment.
        const QString tip = currentToolTip();
        const auto* help = static_cast<QHelpEvent*>(event);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, rect());
        // Also with an empty answer the event ends here, so QLineEdit does not go on to show a tip
        // set through setToolTip.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

// --- Growing rows ------------------------------------------------------------------------------------------

JXResizingTextCellView::JXResizingTextCellView(QWidget* parent)
    : QWidget(parent)
    , m_textField(new QLabel(this))
    , m_editorWatcher(std::make_unique<JXCellEditorHeightWatcher>(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textField);
    m_textField->setTextFormat(Qt::PlainText);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, true);
}

JXResizingTextCellView::~JXResizingTextCellView() = default;

QString JXResizingTextCellView::stringValue() const
{
    return m_textField->text();
}

void JXResizingTextCellView::setStringValue(const QString& value)
{
    m_textField->setText(value);
}

bool JXResizingTextCellView::wraps() const
{
    return m_textField->wordWrap();
}

void JXResizingTextCellView::setWraps(bool wraps)
{
    m_textField->setWordWrap(wraps);
}

bool JXResizingTextCellView::hasFocusRing() const
{
    return m_textField->testAttribute(Qt::WA_MacShowFocusRect);
}

void JXResizingTextCellView::setHasFocusRing(bool has)
{
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, has);
}

void JXResizingTextCellView::setFieldEditor(platform::TextView* editor)
{
    // Without wrapping the watcher gets null, which also ends a watch on an earlier editor.
    // Wrapping is read at this call, so it has to be set before the edit begins.
    m_editorWatcher->setEditor(editor && wraps() ? editor : nullptr);
}

bool JXResizingTextCellView::isObservingFieldEditor() const
{
    return m_editorWatcher->editor() != nullptr;
}

// --- Pop-up buttons ----------------------------------------------------------------------------------------

JXPopUpButtonCellView::JXPopUpButtonCellView(QWidget* parent)
    : QWidget(parent)
{
}

void JXPopUpButtonCellView::setPopUpButton(QPushButton* button)
{
    m_popUpButton = button;
    showPulldownTitle();
}

void JXPopUpButtonCellView::setAttributedPulldownTitle(const platform::AttributedString& title)
{
    m_pulldownTitle = title;
    showPulldownTitle();
}

void JXPopUpButtonCellView::setBackgroundStyle(platform::CellBackgroundStyle style)
{
    m_backgroundStyle = style;
    showPulldownTitle();
}

QFont JXPopUpButtonCellView::buttonFont() const
{
    // Without a button, or once the button is deleted and the QPointer has become null, the cell's
    // own font answers.
    return m_popUpButton ? m_popUpButton->font() : font();
}

void JXPopUpButtonCellView::setButtonFont(const QFont& font)
{
    if (m_popUpButton)
        m_popUpButton->setFont(font);
}

void JXPopUpButtonCellView::showPulldownTitle()
{
    QMenu* menu = m_popUpButton ? m_popUpButton->menu() : nullptr;
    // Until a title is set, or while the button has no menu or an empty one, its text and palette
    // stay untouched. The menu has to be filled before one of the setters runs for the title to
    // reach it.
    if (!m_pulldownTitle || !menu || menu->actions().isEmpty())
        return;
    const QString title = m_pulldownTitle->string();
    menu->actions().first()->setText(title);
    m_popUpButton->setText(title);
    // The title's own colour, unless the selected row's emphasis asks for the selected-text colour.
    QColor color = m_pulldownTitle->isEmpty()
        ? QColor()
        : m_pulldownTitle->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>();
    // Emphasis wins over the title's own colour, which would be hard to read on the selection's
    // background.
    if (m_backgroundStyle == platform::CellBackgroundStyle::Emphasized)
        color = palette().color(QPalette::Active, QPalette::HighlightedText);
    // Stored before the fallback below, so an invalid colour still tells callers that the button's
    // default is in use.
    m_displayedTitleColor = color;
    QPalette buttonPalette = m_popUpButton->palette();
    // The fallback comes from the application's palette, not the button's: the button's may still
    // hold the highlighted colour set here while the row was selected.
    buttonPalette.setColor(QPalette::ButtonText,
        color.isValid() ? color : QApplication::palette(m_popUpButton).color(QPalette::ButtonText));
    m_popUpButton->setPalette(buttonPalette);
}
