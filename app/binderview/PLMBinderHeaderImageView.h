#pragma once

#include "app/PlumenerExport.h"

#include <QLabel>

// An image inside the binder header bar: a right click on it shows the bar's menu.
class PLM_EXPORT PLMBinderHeaderImageView : public QLabel {
    Q_OBJECT
public:
    explicit PLMBinderHeaderImageView(QWidget* parent = nullptr);
    ~PLMBinderHeaderImageView() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
