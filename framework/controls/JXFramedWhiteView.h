#pragma once

#include "JXColorBox.h"

// A white box framed by a light grey line (in the dark appearance the control background framed by the
// tertiary label colour); subviews added keep clear of the frame.
class JX_EXPORT JXFramedWhiteView : public JXColorBox {
    Q_OBJECT
public:
    explicit JXFramedWhiteView(QWidget* parent = nullptr);
    ~JXFramedWhiteView() override;

    void updateForCurrentAppearance() override;

protected:
    bool nudgesSubviews() const override { return true; }
};
