#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXFirstResponderNotifier.h"
#include "platform/appkit/Responder.h"

#include <QMainWindow>
#include <QWidget>

// The program's windows: each announces its first-responder changes (JXFirstResponderNotifier, with a
// warning for a responder from an unrelated window) and tells the application delegate of modifier-key
// changes (JXFlagsNotifier). Full-screen frames need no correction here: the window manager keeps them.
class JX_EXPORT JXResponderNotifyingWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit JXResponderNotifyingWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~JXResponderNotifyingWindow() override;

    bool makeFirstResponder(QObject* responder) { return m_responders->makeFirstResponder(responder); }
    QObject* firstResponder() const { return m_responders->firstResponder(); }

private:
    JXFirstResponderNotifier* m_responders; // a child
};

// The preferences window: a colour chosen in the colour panel that none of its controls takes stops here
// rather than changing the text of a project window.
class JX_EXPORT JXPreferencesWindow : public JXResponderNotifyingWindow, public platform::Responder {
    Q_OBJECT
public:
    // Answers "changeColor" by doing nothing.
    explicit JXPreferencesWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

// A window that only tells the application delegate of modifier-key changes.
class JX_EXPORT JXFlagsNotifyingWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit JXFlagsNotifyingWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

// A panel (a tool window) that only tells the application delegate of modifier-key changes.
class JX_EXPORT JXFlagsNotifyingPanel : public QWidget {
    Q_OBJECT
public:
    explicit JXFlagsNotifyingPanel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
};

// A panel that never takes the keyboard: its controls act on the window that stays active.
class JX_EXPORT JXNonActivatingPanel : public QWidget {
    Q_OBJECT
public:
    explicit JXNonActivatingPanel(QWidget* parent = nullptr);
    bool canBecomeKeyWindow() const { return false; }
};
