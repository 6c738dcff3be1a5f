#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

// The plain background of an area of the compile window: white, or a near-black grey in a dark palette, with
// a hairline along its top and bottom edges only.
class PLM_EXPORT PLMCompileBackgroundView : public QWidget {
public:
    explicit PLMCompileBackgroundView(QWidget* parent = nullptr);

    // Whether it draws dark: the lightness of its palette's window colour.
    bool drawsDark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
