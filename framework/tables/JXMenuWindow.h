#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// The menu-like surface that results drop down in: an opaque rounded panel (radius 4) with a shadow. It is
// no top-level window (Wayland cannot place one, and a popup would take the keyboard from the field that
// drives it) but an overlay that its owner lays over a window's content; "attached" means it is shown as a
// child of that window. Main thread.
class JX_EXPORT JXMenuWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr double CornerRadius = 4.0;

    explicit JXMenuWindow(QWidget* parent = nullptr);
    ~JXMenuWindow() override;

    // The view that holds the content (the owner pins its list to all four edges).
    QWidget* contentView() const { return m_contentView; }

    // Shows the surface over the window's content, above its other children; detaching hides it and hands
    // it back to the owner.
    void attachToWindow(QWidget* window);
    void detach(QWidget* owner);
    // The window it is attached to, none while detached.
    QWidget* attachedWindow() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_contentView;
};
