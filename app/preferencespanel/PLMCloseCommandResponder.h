#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Responder.h"

#include <QObject>

class QWidget;

// Lets a window without a window controller (the preferences window) close on the Close command: File ›
// Close from the menus reaches it on the responder chain, and its key (Ctrl+W) closes it when no menu bar on
// screen takes that key. Made a child of the window, it goes with it.
class PLM_EXPORT PLMCloseCommandResponder : public QObject, public platform::Responder {
public:
    explicit PLMCloseCommandResponder(QWidget& window);
    ~PLMCloseCommandResponder() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};
