#include "PLMSplitView.h"

#include <QEvent>

PLMSplitView::PLMSplitView(QWidget* parent)
    : platform::SplitView(parent)
{
}

PLMSplitView::~PLMSplitView() = default;

void PLMSplitView::setSinglePixel(bool singlePixel)
{
    setDividerThickness(singlePixel ? 1 : 9);
    update();
}

void PLMSplitView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    applyColors();
}

void PLMSplitView::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkModeBackgroundColor = color;
    applyColors();
}

bool PLMSplitView::usesDarkAppearance() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

QColor PLMSplitView::effectiveBackgroundColor() const
{
    if (usesDarkAppearance() && m_darkModeBackgroundColor.isValid())
        return m_darkModeBackgroundColor;
    return m_backgroundColor;
}

void PLMSplitView::changeEvent(QEvent* event)
{
    platform::SplitView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void PLMSplitView::applyColors()
{
    // The dividers are the splitter's handles; a sheet rule for this split view's handles alone colours them
    // (the handles of split views inside the panes keep their own look).
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PLMSplitView%1").arg(quintptr(this), 0, 16));
    const QColor color = effectiveBackgroundColor();
    const QString sheet = color.isValid() ? QStringLiteral("QSplitter#%1::handle { background: rgba(%2, %3, %4, %5); }")
                                                .arg(objectName())
                                                .arg(color.red())
                                                .arg(color.green())
                                                .arg(color.blue())
                                                .arg(color.alpha())
                                          : QString();
    if (sheet == m_appliedSheet)
        return;
    m_appliedSheet = sheet;
    setStyleSheet(sheet);
}
