#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXHeaderFooterView.h"

// The title bar of an inspector section: a line along its bottom edge and none along its top, unless the bar
// is moved to the foot of its pane (where it takes a top border instead).
class PLM_EXPORT PLMInspectorBarView : public JXHeaderFooterView {
    Q_OBJECT
public:
    explicit PLMInspectorBarView(QWidget* parent = nullptr);
};
