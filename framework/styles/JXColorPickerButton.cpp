// The colour picker button: its swatch, press-and-hold tracking and the palette popover.

#include "JXColorPickerButton.h"

#include "framework/controls/JXHighlightedButton.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>
#include <cmath>

namespace jxcolorpickerbutton {

QColor grey(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

// The first responder on the chain from the widget that answers the action.
platform::Responder* receiverFrom(QWidget* start, const platform::CommandId& action)
{
    // The chain is searched in order, so the responder nearest to the start widget wins when
    // several answer the action.
    for (platform::Responder* responder : platform::ResponderChain::chainFrom(start)) {
        if (responder->answersCommand(action))
            return responder;
    }
    return nullptr;
}

// Sends the palette's "Show Colors..." row to its button.
class PaletteResponder : public platform::Responder {
public:
    explicit PaletteResponder(JXColorPickerButton& button)
    {
        // Capturing the button by reference holds because the button owns this responder and
        // destroys it with its other members.
        commands().add(JXColorPickerButton::showColorPanelAction(),
            [&button](QObject* sender) { button.showColorPanelFromPalette(sender); });
    }
};

} // namespace jxcolorpickerbutton

using namespace jxcolorpickerbutton;

JXColorPickerButton::JXColorPickerButton(QWidget* parent)
    : QWidget(parent)
    , m_colors(defaultColors())
    , m_paletteResponder(std::make_unique<PaletteResponder>(*this))
{
    // By default a click leaves the keyboard focus where it is, so the widget being edited can
    // still receive the action. setUsesColorWellBehavior changes this.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, &JXColorPickerButton::holdDelayPassed);
    // Any other window becoming the focus window closes the palette.
    m_focusWindowConnection = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // A null window, as when the application loses focus, also gets past the next test and
        // closes the palette. Only the popover's own window may take the focus while it stays
        // open.
        if (!isShowingColorPalette())
            return;
        QWidget* popoverWindow = m_popover ? m_popover->window() : nullptr;
        if (window && popoverWindow && popoverWindow->windowHandle() == window)
            return;
        hidePalette();
    });
}

JXColorPickerButton::~JXColorPickerButton()
{
    // Disconnected by hand because the handler uses members that are gone before the QObject base
    // would drop the connection.
    disconnect(m_focusWindowConnection);
    if (m_popover)
        m_popover->setDelegate(nullptr);
}

QList<QColor> JXColorPickerButton::defaultColors()
{
    return {QColor(Qt::black), JXColorAdditions::redTextColor(), JXColorAdditions::greenTextColor(),
        JXColorAdditions::blueTextColor(), JXColorAdditions::grayTextColor()};
}

void JXColorPickerButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void JXColorPickerButton::setDefaultColor(const QColor& color)
{
    m_defaultColor = color;
    update();
}

// Falls back from the set colour to the default colour and then to black, so the swatch has a
// valid colour to paint in every case.
QColor JXColorPickerButton::shownColor() const
{
    if (m_color.isValid())
        return m_color;
    return m_defaultColor.isValid() ? m_defaultColor : QColor(Qt::black);
}

void JXColorPickerButton::setColors(const QList<QColor>& colors)
{
    // An empty list brings back the default colours instead of removing the row from the palette.
    m_colors = colors.isEmpty() ? defaultColors() : colors;
}

void JXColorPickerButton::setUsesColorWellBehavior(bool uses)
{
    m_colorWell = uses;
    setFocusPolicy(uses ? Qt::ClickFocus : Qt::NoFocus);
}

// --- Mouse
// -------------------------------------------------------------------------------------------------------------

void JXColorPickerButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    if (event->button() == Qt::RightButton) {
        if (!isShowingColorPalette())
            setShowsColorPalette(true);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Opening the palette at once starts no tracking, so the release that follows sends no action.
    // A delay of 0 or less makes each plain left press behave this way.
    if ((event->modifiers() & Qt::ControlModifier) || m_popoverDelay <= 0) {
        if (!isShowingColorPalette())
            setShowsColorPalette(true);
        return;
    }
    if (m_colorWell)
        setFocus(Qt::MouseFocusReason);
    m_tracking = true;
    m_highlighted = true;
    update();
    // Converts seconds to the milliseconds of the timer, so 0.25 becomes 250. Whichever comes
    // first decides: the timer opens the palette, a release sends the action.
    m_holdTimer.start(int(std::lround(m_popoverDelay * 1000)));
}

void JXColorPickerButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    // Leaving the button ends the tracking without an action.
    if (!rect().contains(event->position().toPoint())) {
        // Moving back in does not resume the press, since tracking has ended; a new press is
        // needed.
        m_holdTimer.stop();
        m_tracking = false;
        m_highlighted = false;
        update();
    }
}

void JXColorPickerButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    // The timer is stopped and the pressed look cleared before the action runs, so the palette
    // cannot open after a short click and the receiver finds the button at rest.
    m_holdTimer.stop();
    m_tracking = false;
    m_highlighted = false;
    update();
    if (rect().contains(event->position().toPoint()))
        sendAction(this, nullptr);
}

void JXColorPickerButton::holdDelayPassed()
{
    // Held still: the palette opens and the press sends nothing.
    if (!m_tracking)
        return;
    // Ending the tracking is what makes the later mouse release do nothing.
    m_tracking = false;
    m_highlighted = false;
    update();
    if (!isShowingColorPalette())
        setShowsColorPalette(true);
}

void JXColorPickerButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hidePalette();
    QWidget::changeEvent(event);
}

bool JXColorPickerButton::event(QEvent* event)
{
    // Closing before the parent changes means the button is still in its old window, which
    // setShowsColorPalette compares with that of the remembered focus widget.
    if (event->type() == QEvent::ParentAboutToChange || event->type() == QEvent::WindowDeactivate)
        hidePalette();
    return QWidget::event(event);
}

// --- Sending the action
// ------------------------------------------------------------------------------------------------

bool JXColorPickerButton::sendAction(QObject* sender, QWidget* chainStart)
{
    if (m_action.isEmpty())
        return false;
    if (m_target) {
        if (!m_target->answersCommand(m_action))
            return false;
        m_target->runCommand(m_action, sender);
        return true;
    }
    platform::Responder* receiver = chainStart ? receiverFrom(chainStart, m_action) : nullptr;
    if (!receiver)
        receiver = platform::ResponderChain::targetForAction(m_action);
    if (!receiver)
        return false;
    receiver->runCommand(m_action, sender);
    return true;
}

void JXColorPickerButton::sendActionWithColor_pickerView(
    const QColor& color, QObject* sender, bool closePalette, bool menuSender)
{
    const QColor previous = m_color;
    m_color = color.isValid() ? color : m_defaultColor;
    update();
    // A palette pick goes to the first responder of the moment the palette opened; a menu's to the key
    // window's.
    sendAction(sender, menuSender ? nullptr : m_firstResponder.data());
    if (!color.isValid() && !m_showsDefaultOnNil && previous.isValid()) {
        m_color = previous;
        update();
    }
    if (closePalette)
        hidePalette();
}

bool JXColorPickerButton::colorPaletteView_didPickColor(QWidget* pickerView, const QColor& color)
{
    sendActionWithColor_pickerView(color, pickerView, true, false);
    return true;
}

std::optional<bool> JXColorPickerButton::colorPickerView_didPickColor(JXColorPickerView& view, const QColor& color)
{
    return colorPaletteView_didPickColor(&view, color);
}

std::optional<bool> JXColorPickerButton::colorPickerRowView_didPickColor(
    JXColorPickerRowView& view, const QColor& color)
{
    return colorPaletteView_didPickColor(&view, color);
}

std::optional<bool> JXColorPickerButton::swatchColorPickerView_didPickColor(
    JXSwatchColorPickerView& view, const QColor& color)
{
    return colorPaletteView_didPickColor(&view, color);
}

void JXColorPickerButton::changeColorFromPalette(QObject* sender)
{
    const QVariant represented = platform::senderRepresentedObject(sender);
    sendActionWithColor_pickerView(
        represented.canConvert<QColor>() ? represented.value<QColor>() : QColor(), sender, false, true);
}

void JXColorPickerButton::changeColor(const QColor& color)
{
    setColor(color);
}

void JXColorPickerButton::showColorPanelFromPalette(QObject* sender)
{
    if (m_customColorPanelAction) {
        if (m_target && m_target->answersCommand(m_action))
            m_target->runCommand(m_action, sender);
        else if (!m_target)
            sendAction(sender, m_firstResponder.data());
    } else if (!platform::ColorPanel::shared().isVisible()) {
        platform::ColorPanel::shared().orderFront();
    }
    hidePalette();
}

// --- The palette
// -------------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> JXColorPickerButton::colorPaletteHolderView()
{
    const QSizeF picker = JXColorPickerView::defaultFrame().size();
    const QSizeF swatches = JXSwatchColorPickerView::defaultFrame().size();
    const int pickerWidth = int(picker.width());
    const int pickerHeight = int(picker.height());
    const int swatchHeight = int(swatches.height());
    int height = pickerHeight + 52;
    if (m_colors.isEmpty())
        height -= 19;
    if (swatchHeight > 0)
        height += swatchHeight + 1;
    auto holder = std::make_unique<QWidget>();
    holder->setObjectName(QStringLiteral("JXColorPaletteHolderView"));
    holder->resize(pickerWidth + 6, height);
    // Places a view given in rising coordinates (origin at the bottom left).
    const auto place
        = [height](QWidget* view, int x, int y, int w, int h) { view->setGeometry(x, height - y - h, w, h); };
    auto* showColors = new JXHighlightedButton(holder.get());
    showColors->setTitle(platform::localized("Show Colors..."));
    showColors->setIcon(JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(QStringLiteral("cp-showColors")));
    showColors->setTag(-1);
    showColors->setTarget(m_paletteResponder.get());
    showColors->setAction(showColorPanelAction());
    place(showColors, 0, 5, holder->width(), 21);
    int pickerY = 27;
    if (swatchHeight > 0) {
        auto* swatchView = new JXSwatchColorPickerView(holder.get());
        swatchView->setDelegate(this);
        place(swatchView, 3, 27, int(swatches.width()), swatchHeight);
        pickerY = 27 + swatchHeight + 1;
    }
    auto* pickerView = new JXColorPickerView(holder.get());
    pickerView->setDelegate(this);
    place(pickerView, 3, pickerY, pickerWidth, pickerHeight);
    if (!m_colors.isEmpty()) {
        auto* row = new JXColorPickerRowView(holder.get());
        row->setDelegate(this);
        // The chips are laid out for the row's size when the colours are set.
        place(row, 3, pickerY + pickerHeight + 1, pickerWidth, 18);
        row->setColors(m_colors);
    }
    return holder;
}

bool JXColorPickerButton::isShowingColorPalette() const
{
    return m_popover && m_popover->isShown();
}

void JXColorPickerButton::setShowsColorPalette(bool shows)
{
    if (shows) {
        if (!window() || !isEnabled())
            return;
        std::unique_ptr<QWidget> holder = colorPaletteHolderView();
        if (!holder)
            return;
        QWidget* focus = QApplication::focusWidget();
        m_firstResponder = focus && focus->window() == window() ? focus : nullptr;
        if (!m_popover) {
            m_popover = std::make_unique<platform::Popover>();
            m_popover->setBehavior(platform::Popover::Behavior::Transient);
        }
        if (m_holder && m_holder != holder.get())
            m_holder->deleteLater();
        m_holder = holder.release();
        m_popover->setContentView(m_holder);
        m_popover->setDarkAppearance(JXViewAdditions::usesDarkMode(this));
        m_loadingPopover = true;
        m_popover->showRelativeToRect_ofView_preferredEdge(QRectF(rect()), this, platform::RectEdge::MaxY);
        m_loadingPopover = false;
        return;
    }
    if (!m_popover)
        return;
    std::unique_ptr<platform::Popover> popover = std::move(m_popover);
    popover->close();
    if (m_firstResponder && m_firstResponder->window() == window())
        m_firstResponder->setFocus(Qt::OtherFocusReason);
    m_firstResponder = nullptr;
    if (m_holder)
        m_holder->deleteLater();
    m_holder = nullptr;
}

// --- Drawing
// -----------------------------------------------------------------------------------------------------------

bool JXColorPickerButton::drawsLightArrow() const
{
    if (!isEnabled())
        return false;
    const QColor rgb = shownColor().toRgb();
    return (rgb.redF() + rgb.greenF() + rgb.blueF()) / 3.0 < 0.3;
}

void JXColorPickerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const bool dark = JXViewAdditions::usesDarkMode(this);
    const double background = dark ? (m_highlighted ? 0.44 : 0.40) : (m_highlighted ? 0.94 : 0.97);
    QPainterPath outer;
    outer.addRoundedRect(bounds, 4, 4);
    painter.fillPath(outer, grey(background));

    const QRectF inner = bounds.adjusted(2, 2, -2, -2);
    QPainterPath swatch;
    swatch.addRoundedRect(inner, 2, 2);
    painter.fillPath(swatch, isEnabled() ? shownColor() : grey(0.95));
    painter.setPen(QPen(grey(0.0, m_highlighted ? 0.2 : 0.1), 1));
    painter.drawRoundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);

    // The pull-down arrow at the right.
    const double arrowWidth = 7;
    const double arrowHeight = 4;
    const double x = bounds.width() - 5 - arrowWidth;
    const double y = std::round((bounds.height() - arrowHeight) * 0.5);
    QPainterPath arrow;
    arrow.moveTo(x, y);
    arrow.lineTo(x + arrowWidth, y);
    arrow.lineTo(x + arrowWidth / 2, y + arrowHeight);
    arrow.closeSubpath();
    painter.fillPath(arrow, drawsLightArrow() ? grey(1.0, 0.9) : grey(0.0, 0.7));
}
