#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

// Posted on the default centre with the control's view as object: before a click selects another tab
// (user info "ClickedTabIndex", the tab being selected) and after it did. Selecting by code posts nothing.
inline const QString JXSegmentedTextTabControlWillChangeTabNotification
    = QStringLiteral("JXSegmentedTextTabControlWillChangeTabNotification");
inline const QString JXSegmentedTextTabControlDidChangeTabNotification
    = QStringLiteral("JXSegmentedTextTabControlDidChangeTabNotification");

// The row of text tabs over a pane's tab view (a QTabWidget whose own bar is hidden; the tabs' texts are
// the labels). The preferences window reaches the framework's segmented text tab control only through
// this; until that control is built a row of flat buttons stands in.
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

    // Makes the control as a child of the parent (which owns its view). The framework's control replaces
    // the stand-in through setFactory.
    using Factory = std::function<PLMSegmentedTabControl*(QWidget* parent)>;
    static PLMSegmentedTabControl* make(QWidget* parent);
    static void setFactory(Factory factory);
};
