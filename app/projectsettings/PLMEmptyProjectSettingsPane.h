#pragma once

#include "app/metadata/PLMProjectSettingsPane.h"

#include <QPointer>

// The page of a pane whose maker the program has not installed (the auto-complete pane of a sheet made without
// the application): empty, filling and saving nothing.
class PLM_EXPORT PLMEmptyProjectSettingsPane : public PLMProjectSettingsPane {
public:
    PLMEmptyProjectSettingsPane();
    ~PLMEmptyProjectSettingsPane() override;
    QWidget* paneView() override;

private:
    QPointer<QWidget> m_view;
};
