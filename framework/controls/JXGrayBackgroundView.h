#pragma once

#include "JXColorBox.h"

// A borderless box as a plain background: white in the light appearance, transparent in the dark one.
class JX_EXPORT JXGrayBackgroundView : public JXColorBox {
    Q_OBJECT
public:
    explicit JXGrayBackgroundView(QWidget* parent = nullptr);
    ~JXGrayBackgroundView() override;

    void updateForCurrentAppearance() override;
};
