/*
 * Paints a placeholder for editor text and lays a spinner with a label over it. The setters store
 * one look setting, move the spinner where its place depends on it, and ask for a repaint;
 * paintEvent then picks one of three layouts from the stored flags. Geometry flows one way:
 * textArea gives the column, the spinner's frame is derived from it, and the label's frame from
 * the spinner. Colours are read from the user defaults on construction, on a page view change and
 * on a change of parent, so a colour set by hand lasts only until such a read finds a valid one.
 */
#include "app/texteditor/PLMTextLoadingView.h"

#include "framework/foundation/PLMAppearance.h"
#include "framework/controls/JXProgressIndicator.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace textloadingview {

QColor initialBackground()
{
    return QColor::fromRgbF(0.98f, 0.98f, 0.98f);
}

} // namespace textloadingview

PLMTextLoadingView::PLMTextLoadingView(QWidget* parent)
    : QWidget(parent)
    , m_backgroundColor(textloadingview::initialBackground())
{
    setObjectName(QStringLiteral("PLMTextLoadingView"));
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    m_usesFixedWidth = defaults.boolForKey(PLMEditorUsesFixedWidth);
    m_centersFixedWidth = defaults.boolForKey(PLMEditorCenterFixedWidth);
    // Without a stored width the member's default of 500 stays in force.
    if (defaults.hasKey(PLMDesiredEditorWidth))
        m_paperWidth = defaults.doubleForKey(PLMDesiredEditorWidth);
    updateBackgroundColors();
}

PLMTextLoadingView::~PLMTextLoadingView() = default;

bool PLMTextLoadingView::isShowingProgress() const
{
    // isVisibleTo(this) answers for the spinner's own state even while this view is hidden;
    // isVisible() would then be false, and a request to stop the progress would be dropped as no
    // change.
    return m_progressIndicator && m_progressIndicator->isVisibleTo(this);
}

void PLMTextLoadingView::setShowProgress(bool show)
{
    if (show == isShowingProgress())
        return;
    if (show) {
        // The spinner and label are made on the first showing and reused afterwards.
        if (!m_progressIndicator) {
            m_progressIndicator = new JXProgressIndicator(this);
            m_textField = new QLabel(platform::localized(QStringLiteral("Loading text...")), this);
            QFont font = QApplication::font();
            font.setPointSizeF(20);
            m_textField->setFont(font);
            QPalette palette = m_textField->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
            m_textField->setPalette(palette);
            m_textField->setAutoFillBackground(false);
        }
        // Must follow the creation above: until the widgets exist, resizes and setting changes
        // skip the positioning.
        updateProgressPositionIfNecessary();
        m_progressIndicator->show();
        m_textField->show();
        static_cast<JXProgressIndicator*>(m_progressIndicator.data())->startAnimation();
    } else {
        // The pointer is set here, because a request to hide passes the check at the top only
        // while the spinner is showing.
        static_cast<JXProgressIndicator*>(m_progressIndicator.data())->stopAnimation();
        m_progressIndicator->hide();
        m_textField->hide();
    }
    update();
}

void PLMTextLoadingView::setUsesPageView(bool uses)
{
    m_usesPageView = uses;
    updateProgressPositionIfNecessary();
    updateBackgroundColors();
    update();
}

void PLMTextLoadingView::setUsesFixedWidth(bool uses)
{
    m_usesFixedWidth = uses;
    updateProgressPositionIfNecessary();
    update();
}

void PLMTextLoadingView::setCentersFixedWidth(bool centers)
{
    m_centersFixedWidth = centers;
    updateProgressPositionIfNecessary();
    update();
}

void PLMTextLoadingView::setPaperWidth(double width)
{
    m_paperWidth = width;
    updateProgressPositionIfNecessary();
    update();
}

void PLMTextLoadingView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void PLMTextLoadingView::setPaperColor(const QColor& color)
{
    m_paperColor = color;
    update();
}

QRectF PLMTextLoadingView::textArea() const
{
    QRectF area(rect());
    if (m_usesFixedWidth) {
        // The shift has to come before the width is narrowed, as it needs the full width: a view
        // 800 wide with paper 500 starts the column at 150. A view narrower than the paper gets a
        // negative left edge, so the column overhangs both sides equally.
        if (m_centersFixedWidth)
            area.moveLeft(area.x() + (area.width() - m_paperWidth) / 2);
        area.setWidth(m_paperWidth);
    }
    return area;
}

QRectF PLMTextLoadingView::progressIndicatorFrame() const
{
    const QRectF area = textArea();
    const QRectF bounds(rect());
    // 161 is the spinner's offset to the label (21) plus the label's width (140), so the pair is
    // centred as one. In a view 325 high the spinner's top is at (325 - 25) / 3 = 100.
    return QRectF(area.x() + (area.width() - 161) / 2, bounds.y() + (bounds.height() - 25) / 3, 16, 16);
}

QRectF PLMTextLoadingView::textFieldFrame() const
{
    const QRectF spinner = progressIndicatorFrame();
    return QRectF(spinner.x() + 21, spinner.y() - 5, 140, 25);
}

void PLMTextLoadingView::updateProgressPositionIfNecessary()
{
    if (!m_progressIndicator)
        return;
    m_progressIndicator->setGeometry(progressIndicatorFrame().toRect());
    m_textField->setGeometry(textFieldFrame().toRect());
}

void PLMTextLoadingView::updateBackgroundColors()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The light variants apply only in a dark window, and an absent preference counts as yes. Page
    // view then reads "PLMPageBackgroundColorLight" instead of "PLMPageBackgroundColor".
    const bool light = PLMAppearance::isDarkAppearance(this)
        && (!defaults.hasKey(PLMMainEditorUsesLightAppearanceInDarkMode)
            || defaults.boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode));
    auto keyed = [light](const QString& key) { return light ? key + QStringLiteral("Light") : key; };
    const QColor background
        = defaults.colorForKey(keyed(m_usesPageView ? PLMPageBackgroundColor : PLMFixedWidthBackgroundColor));
    const QColor paper = defaults.colorForKey(keyed(QStringLiteral("PLMTextBackgroundColor")));
    // A missing colour leaves the previous one in place, so painting still has a usable colour.
    if (background.isValid())
        m_backgroundColor = background;
    if (paper.isValid())
        m_paperColor = paper;
    update();
}

void PLMTextLoadingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Page view takes precedence over a fixed width when both are set.
    if (m_usesPageView) {
        painter.fillRect(rect(), m_backgroundColor);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // Repeats the vertical formula of progressIndicatorFrame, so the two must change together:
        // in a view 325 high the box spans 88 to 128, around the label at 95 to 120.
        box.addRoundedRect(QRectF((width() - 200) / 2.0, (height() - 25) / 3.0 - 12, 200, 40), 8, 8);
        painter.fillPath(box, m_paperColor);
    } else if (m_usesFixedWidth) {
        painter.fillRect(rect(), m_backgroundColor);
        painter.fillRect(textArea(), m_paperColor);
    } else {
        painter.fillRect(rect(), m_paperColor);
    }
}

void PLMTextLoadingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The spinner and label are in no layout, so each resize has to place them again.
    updateProgressPositionIfNecessary();
}

bool PLMTextLoadingView::event(QEvent* event)
{
    // The appearance is looked up for this widget, so a new parent may call for other colour
    // variants.
    if (event->type() == QEvent::ParentChange)
        updateBackgroundColors();
    return QWidget::event(event);
}
