#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

// The background of a filter bar: near white (dark: near black) with a one-point line along its bottom.
class PLM_EXPORT PLMFilteringHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit PLMFilteringHeaderView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A light grey background in the light appearance; nothing of its own in the dark.
class PLM_EXPORT PLMLightGrayBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit PLMLightGrayBackgroundView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
