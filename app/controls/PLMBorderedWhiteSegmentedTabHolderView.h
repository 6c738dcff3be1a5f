#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <QWidget>

// The holder of a segmented control of tabs: a one-point frame whose top edge runs through the control's
// vertical middle, broken where the control sits. Without a control it draws nothing of its own.
class PLM_EXPORT PLMBorderedWhiteSegmentedTabHolderView : public QWidget {
    Q_OBJECT
public:
    explicit PLMBorderedWhiteSegmentedTabHolderView(QWidget* parent = nullptr);

    // A control inside this view (not owned).
    QWidget* segmentedControl() const { return m_segmentedControl; }
    void setSegmentedControl(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_segmentedControl;
};
