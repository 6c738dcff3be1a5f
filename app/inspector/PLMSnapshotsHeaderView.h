#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXHeaderFooterView.h"

// The snapshots pane's header bar. Made in code it has a bottom border only; laid out in a pane's interface it
// is bordered above and below. Either way it draws no fill of its own, so the pane shows through.
class PLM_EXPORT PLMSnapshotsHeaderView : public JXHeaderFooterView {
    Q_OBJECT
public:
    enum Origin { MadeInCode, FromInterface };
    explicit PLMSnapshotsHeaderView(Origin origin = MadeInCode, QWidget* parent = nullptr);
};
