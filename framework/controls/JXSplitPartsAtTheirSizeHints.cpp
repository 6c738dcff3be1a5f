#include "framework/controls/JXSplitPartsAtTheirSizeHints.h"

#include <QSplitter>

void jxKeepSplitPartsAtTheirSizeHints(QSplitter& split)
{
    split.setChildrenCollapsible(false);
    const bool across = split.orientation() == Qt::Horizontal;
    for (int index = 0; index < split.count(); ++index) {
        QWidget* part = split.widget(index);
        // A part that may not shrink has its size hint for its least size wherever layouts ask (the split view's
        // own least size too), and follows the hint as the contents change.
        QSizePolicy policy = part->sizePolicy();
        if (across)
            policy.setHorizontalPolicy(QSizePolicy::MinimumExpanding);
        else
            policy.setVerticalPolicy(QSizePolicy::MinimumExpanding);
        part->setSizePolicy(policy);
    }
}
