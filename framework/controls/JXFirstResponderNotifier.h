#pragma once

#include "framework/AppKitExport.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Posted on the default centre (object: the window) before and after a window's first responder changes.
// "NewFirstResponder" (will change) and "OldFirstResponder" (did change) carry the QObject; a change to or
// from none carries no userInfo. Observers of the did-change notification ask the window for the new one.
inline const QString JXWindowFirstResponderWillChangeNotification
    = QStringLiteral("JXWindowFirstResponderWillChangeNotification");
inline const QString JXWindowFirstResponderDidChangeNotification
    = QStringLiteral("JXWindowFirstResponderDidChangeNotification");

// The first responder of one window and its announcements. Qt moves the focus without asking the window,
// so a move the program makes goes through makeFirstResponder (will-change, the move, did-change), and a
// move the user makes (a click, Tab) is heard from QApplication::focusChanged and announced with both
// notifications afterwards. Focus leaving for another window is no change: the window keeps its focus
// widget for when it comes back. Main thread.
class JX_EXPORT JXFirstResponderNotifier : public QObject {
    Q_OBJECT
public:
    // logsForeignResponders: makeFirstResponder writes a warning for a widget of an unrelated window.
    JXFirstResponderNotifier(QWidget* window, bool logsForeignResponders);
    ~JXFirstResponderNotifier() override;

    // The window's focus widget, or none (the window itself is then first responder).
    QObject* firstResponder() const;
    // Gives the widget the focus (none: the window keeps it itself) and answers whether it took it; a
    // widget that takes no focus, a disabled one or an object that is no widget refuses. Asking for the
    // current first responder posts nothing; a refusal posts only the will-change notification.
    bool makeFirstResponder(QObject* responder);
    // Whether the window is the window or an ancestor (through parents or transient parents) of it.
    static bool isSameOrChildWindow(const QWidget* window, const QWidget* candidate);

private:
    void focusChanged(QWidget* old, QWidget* now);
    void postWillChange(QObject* newResponder);
    void postDidChange(QObject* oldResponder);

    QPointer<QWidget> m_window;
    QPointer<QObject> m_current;
    bool m_logsForeignResponders;
    bool m_changing = false;
    QMetaObject::Connection m_focusConnection;
};
