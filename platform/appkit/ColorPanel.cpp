/*
 * Wraps one non-modal colour dialog and routes the user's choices to the window being worked in. A
 * change in the dialog reaches sendColor, which picks a start widget and runs the command on the
 * first responder in the chain that answers it. m_settingColor separates the user's changes from
 * those made by code, and m_lastWindow remembers where focus was before the dialog took it.
 */
#include "ColorPanel.h"

#include "platform/appkit/ApplicationShared.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QColorDialog>

namespace platform {

ColorPanel& ColorPanel::shared()
{
    // The panel's widgets must go before the application object does.
    return ApplicationShared<ColorPanel>::get([]() -> ColorPanel* { return new ColorPanel(); });
}

bool ColorPanel::sharedPanelExists()
{
    return ApplicationShared<ColorPanel>::exists();
}

ColorPanel::ColorPanel()
    : m_dialog(new QColorDialog())
{
    m_dialog->setWindowTitle(localized("Colors"));
    m_dialog->setOptions(QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    m_dialog->setModal(false);
    connect(m_dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
        if (!m_settingColor)
            sendColor(color);
    });
    // Working in the panel makes it the active window here: the colour goes to the window that was active
    // before it.
    m_lastWindow = QApplication::activeWindow();
    // Focus moving to nothing or into the dialog leaves the remembered window alone; being a
    // QPointer, it turns null when that window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() != m_dialog)
            m_lastWindow = now->window();
    });
}

ColorPanel::~ColorPanel()
{
    delete m_dialog;
}

QColor ColorPanel::color() const
{
    return m_dialog->currentColor();
}

void ColorPanel::setColor(const QColor& color)
{
    // The dialog emits currentColorChanged during setCurrentColor; the flag keeps that signal from
    // being sent on as a user's choice.
    m_settingColor = true;
    m_dialog->setCurrentColor(color);
    m_settingColor = false;
}

bool ColorPanel::isVisible() const
{
    return m_dialog->isVisible();
}

void ColorPanel::orderFront()
{
    m_dialog->show();
    m_dialog->raise();
}

void ColorPanel::close()
{
    m_dialog->hide();
}

QColorDialog* ColorPanel::dialog() const
{
    return m_dialog;
}

void ColorPanel::sendColor(const QColor& color)
{
    // Updates the dialog before dispatch, since the receiver reads the colour from the sender.
    setColor(color);
    QWidget* start = ResponderChain::firstResponderWidget();
    // Without a focus widget in the remembered window, the window itself starts the chain.
    if ((!start || start->window() == m_dialog) && m_lastWindow)
        start = m_lastWindow->focusWidget() ? m_lastWindow->focusWidget() : m_lastWindow.data();
    else if (start && start->window() == m_dialog)
        start = nullptr;
    const CommandId& action = command::changeColor;
    for (Responder* responder : ResponderChain::chainFrom(start)) {
        if (responder->answersCommand(action)) {
            responder->runCommand(action, this);
            return;
        }
    }
}

} // namespace platform
