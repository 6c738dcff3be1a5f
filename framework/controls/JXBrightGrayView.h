#pragma once

#include "JXColorBox.h"

// A very light grey box framed by a grey line (in the dark appearance the control background framed by the
// tertiary label colour); subviews added keep clear of the frame.
class JX_EXPORT JXBrightGrayView : public JXColorBox {
    Q_OBJECT
public:
    explicit JXBrightGrayView(QWidget* parent = nullptr);
    ~JXBrightGrayView() override;

    void updateForCurrentAppearance() override;

protected:
    bool nudgesSubviews() const override { return true; }
};
