#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A light divider line: white at 85 % opacity.
class JX_EXPORT JXWhiteDividerView : public QWidget {
    Q_OBJECT
public:
    explicit JXWhiteDividerView(QWidget* parent = nullptr);
    ~JXWhiteDividerView() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
