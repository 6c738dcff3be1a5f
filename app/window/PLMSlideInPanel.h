#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <QWidget>

// The panel that holds a hidden sidebar's split view (the binder's or the inspector's) while the sidebar is
// out of the project window's layout. It is a hidden child of the project window, made on the first hide;
// closing it keeps it for the next one. In full screen it slides in over the window's edge
// (PLMSlideInSidebars); outside full screen it stays out of sight.
class PLM_EXPORT PLMSlideInPanel : public QWidget {
    Q_OBJECT
public:
    explicit PLMSlideInPanel(QWidget* window);
    ~PLMSlideInPanel() override;

    // The view that fills the panel (none: empty).
    QWidget* contentView() const { return m_contentView; }
    void setContentView(QWidget* view);
    // Gives the content view up, without a parent.
    QWidget* takeContentView();
    bool isSlideInPanel() const { return true; }

private:
    QPointer<QWidget> m_contentView;
};
