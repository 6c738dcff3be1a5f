#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXSegmentedTextTabControl.h"

#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

// The row of text tabs over a pane's tab view (a QTabWidget whose own bar is hidden; the tabs' texts are
// the labels): the framework's segmented text tab control, which posts its will/did-change notifications
// (JXSegmentedTextTabControl.h) with its view as object. Selecting by code posts nothing.
class PLM_EXPORT PLMSegmentedTabControl {
public:
    virtual ~PLMSegmentedTabControl() = default;
    virtual QWidget* view() = 0;
    virtual void setTabView(QTabWidget* tabView) = 0;
    virtual qint64 selectedSegmentIndex() const = 0;
    virtual void setSelectedSegmentIndex(qint64 index) = 0;
    // (n - 1) x 30 + n x the larger of the widest label (plus 10, at least 30) and the minimum.
    virtual double minWidthToFitAllSegmentsWithMinSegmentWidth(double minimum) const = 0;
    // What a click on the segment does: the two notifications around the selection, or nothing for the
    // selected segment or one that does not exist.
    virtual void clickSegment(qint64 index) = 0;

    // Makes the control as a child of the parent (which owns its view): the framework's control, or what a
    // factory set with setFactory makes (tests), an empty factory going back to the framework's.
    using Factory = std::function<PLMSegmentedTabControl*(QWidget* parent)>;
    static PLMSegmentedTabControl* make(QWidget* parent);
    static void setFactory(Factory factory);
};
