#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/PLMHeaderBackgroundView.h"

#include <QPointer>

// A header background that keeps one child centred horizontally whenever its own size changes (the pane
// buttons of the inspector).
class PLM_EXPORT PLMInspectorHeaderBackgroundView : public PLMHeaderBackgroundView {
    Q_OBJECT
public:
    explicit PLMInspectorHeaderBackgroundView(QWidget* parent = nullptr);

    QWidget* centeredView() const { return m_centeredView; }
    // Not owned; a child of this view.
    void setCenteredView(QWidget* view);
    // Moves the centred view to x = round((width - its width) / 2), keeping its y and size.
    void centerView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_centeredView;
};
