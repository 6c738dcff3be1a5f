#pragma once

#include "JXColorBox.h"

// A borderless box filled with its light-mode colour, or the window background colour when it has none and
// always in the dark appearance.
class JX_EXPORT JXBackgroundBox : public JXColorBox {
    Q_OBJECT
public:
    explicit JXBackgroundBox(QWidget* parent = nullptr);
    ~JXBackgroundBox() override;

    QColor lightModeFillColor() const { return m_lightModeFillColor; }
    // Shown from the next move to a window or change of appearance.
    void setLightModeFillColor(const QColor& color);

    void updateForCurrentAppearance() override;

private:
    QColor m_lightModeFillColor;
};
