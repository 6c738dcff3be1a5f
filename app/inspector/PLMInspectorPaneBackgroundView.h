#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

// The background of an inspector pane: white, or a faint grey while the pane's first section is collapsed;
// nothing of its own in the dark appearance.
class PLM_EXPORT PLMInspectorPaneBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit PLMInspectorPaneBackgroundView(QWidget* parent = nullptr);

    bool usesGrayBackground() const { return m_usesGrayBackground; }
    void setUsesGrayBackground(bool uses);
    // The fill for the current appearance; invalid in the dark one.
    QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_usesGrayBackground = false;
};
