#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXFirstResponderNotifier.h"

#include <QWidget>

// The panel (a tool window) counterpart of JXResponderNotifyingWindow: the same first-responder
// notifications, without the warning for a responder of another window, and modifier-key changes told to
// the application delegate.
class JX_EXPORT JXResponderNotifyingPanel : public QWidget {
    Q_OBJECT
public:
    explicit JXResponderNotifyingPanel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
    ~JXResponderNotifyingPanel() override;

    bool makeFirstResponder(QObject* responder) { return m_responders->makeFirstResponder(responder); }
    QObject* firstResponder() const { return m_responders->firstResponder(); }

private:
    JXFirstResponderNotifier* m_responders; // a child
};
