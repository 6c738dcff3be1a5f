/*
 * Holds four colours, two for each appearance, and funnels every change through
 * updateForCurrentAppearance(), which picks the current fill and recolours the border lines that
 * exist. The lines are child views created and deleted on request, and the guarded pointers to
 * them double as the has-border state. Resizing only moves the lines.
 */
#include "JXHeaderFooterView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

JXHeaderFooterView::JXHeaderFooterView(QWidget* parent)
    : QWidget(parent)
{
    // The border colours are worked out once from the palette at construction. Later appearance
    // changes choose between the stored colours and do not derive them again.
    const QPalette palette = this->palette();
    m_lightModeBackgroundColor = QColor::fromRgbF(0.98f, 0.98f, 0.98f);
    m_darkModeBackgroundColor = QColor::fromRgbF(0.15f, 0.15f, 0.15f);
    m_lightModeBorderColor = platform::quaternaryLabelColor(palette);
    m_darkModeBorderColor = platform::tertiaryLabelColor(palette);
    updateForCurrentAppearance();
}

JXHeaderFooterView::~JXHeaderFooterView() = default;

void JXHeaderFooterView::setHasTopBorder(bool has)
{
    // Without this check a second request would create another line and lose the pointer to the
    // first.
    if (has == hasTopBorder())
        return;
    if (has) {
        m_topBorderView = new JXHFDividerView(this);
        m_topBorderView->setObjectName(QStringLiteral("topBorderView"));
        placeBorderViews();
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_topBorderView->show();
        updateForCurrentAppearance();
    } else {
        // The QPointer becomes null when the view is deleted, which makes hasTopBorder() false
        // without a separate reset.
        delete m_topBorderView.data();
    }
}

void JXHeaderFooterView::setHasBottomBorder(bool has)
{
    if (has == hasBottomBorder())
        return;
    if (has) {
        m_bottomBorderView = new JXHFDividerView(this);
        m_bottomBorderView->setObjectName(QStringLiteral("bottomBorderView"));
        placeBorderViews();
        m_bottomBorderView->show();
        // The new line has no valid colour yet and would draw nothing without this call.
        updateForCurrentAppearance();
    } else {
        delete m_bottomBorderView.data();
    }
}

void JXHeaderFooterView::placeBorderViews()
{
    // The lines keep to their edges over the bar's full width, above the bar's own controls.
    if (m_topBorderView) {
        m_topBorderView->setGeometry(0, 0, width(), 1);
        m_topBorderView->raise();
    }
    if (m_bottomBorderView) {
        // In a bar 30 high the bottom line is at y 29, the last row inside it. In a bar 1 high
        // both lines share row 0 and the bottom one, raised last, covers the other.
        m_bottomBorderView->setGeometry(0, height() - 1, width(), 1);
        m_bottomBorderView->raise();
    }
}

void JXHeaderFooterView::setLightModeBackgroundColor(const QColor& color)
{
    m_lightModeBackgroundColor = color;
    updateForCurrentAppearance();
}

void JXHeaderFooterView::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkModeBackgroundColor = color;
    updateForCurrentAppearance();
}

void JXHeaderFooterView::setLightModeBorderColor(const QColor& color)
{
    m_lightModeBorderColor = color;
    updateForCurrentAppearance();
}

void JXHeaderFooterView::setDarkModeBorderColor(const QColor& color)
{
    m_darkModeBorderColor = color;
    updateForCurrentAppearance();
}

void JXHeaderFooterView::updateForCurrentAppearance()
{
    const bool dark = JXViewAdditions::usesDarkMode(this);
    m_fillColor = dark ? m_darkModeBackgroundColor : m_lightModeBackgroundColor;
    const QColor border = dark ? m_darkModeBorderColor : m_lightModeBorderColor;
    // Either pointer may be null, as each border is optional.
    for (JXHFDividerView* line : {m_topBorderView.data(), m_bottomBorderView.data()})
        if (line)
            line->setFillColor(border);
    update();
}

void JXHeaderFooterView::paintEvent(QPaintEvent* event)
{
    // An invalid background colour leaves the bar without a fill; the border lines are child views
    // and still paint themselves.
    if (!m_fillColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), m_fillColor);
}

void JXHeaderFooterView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBorderViews();
}

void JXHeaderFooterView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateForCurrentAppearance();
}

bool JXHeaderFooterView::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Entering a window: its palette says the appearance.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        updateForCurrentAppearance();
    return result;
}
