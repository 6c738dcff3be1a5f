#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

// A plain header strip: near-white with one-point lines at its top and bottom in the light appearance, only
// the two lines in the dark.
class PLM_EXPORT JXBasicHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit JXBasicHeaderView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
