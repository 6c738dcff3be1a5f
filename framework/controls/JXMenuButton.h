#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QToolButton>

class QMenu;

// A button that drops its menu down below itself as soon as the mouse button goes down on it, without
// waiting for the release. Its own target and action are fixed on showing the menu: setting others does
// nothing.
class JX_EXPORT JXMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit JXMenuButton(QWidget* parent = nullptr);

    QMenu* menu() const { return m_menu; }
    // The menu shown, every item of it (not owned).
    void setMenu(QMenu* menu);
    void showMenu();
    void setAction(const QString&) { }
    void setTarget(QObject*) { }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QMenu> m_menu;
};
