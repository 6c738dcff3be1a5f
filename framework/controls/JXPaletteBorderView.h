#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A view with a hairline along its bottom edge, separating a palette area.
class JX_EXPORT JXPaletteBorderView : public QWidget {
    Q_OBJECT
public:
    explicit JXPaletteBorderView(QWidget* parent = nullptr);
    ~JXPaletteBorderView() override;

    // The line's colour: the tertiary label colour when the application is dark, else a blue grey.
    QColor lineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
