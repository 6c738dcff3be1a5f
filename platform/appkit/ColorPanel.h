#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QColorDialog;

namespace platform {

// The program's one colour panel, a non-modal colour dialog. A colour the user chooses in it is sent as the
// command "changeColor" along the responder chain (sender: the panel, which carries the colour in its
// "color" property), as the platform's shared colour panel does. The dialog is made on first use and goes
// with the application object.
class PLM_PLATFORM_EXPORT ColorPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    static ColorPanel& shared();
    // Whether the shared panel was made (asking does not make it).
    static bool sharedPanelExists();

    QColor color() const;
    // Shows the colour without sending it.
    void setColor(const QColor& color);

    bool isVisible() const;
    // Shows the panel and brings it to the front.
    void orderFront();
    void close();
    QColorDialog* dialog() const;

    // Sends the colour the user chose to the first responder that answers "changeColor" (the one of the
    // window that was active before the panel, while the panel is).
    void sendColor(const QColor& color);

    ~ColorPanel() override;

private:
    ColorPanel();

    QColorDialog* m_dialog = nullptr;
    QPointer<QWidget> m_lastWindow;
    bool m_settingColor = false;
};

} // namespace platform
