#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/SplitView.h"

#include <QColor>

// A split view whose dividers can be one pixel thin and take a colour of their own, with another colour for
// the dark appearance (the split view's palette shows a dark window colour). Without a colour the divider
// keeps the style's look. Main thread only.
class JX_EXPORT PLMSplitView : public platform::SplitView {
    Q_OBJECT
public:
    explicit PLMSplitView(QWidget* parent = nullptr);
    ~PLMSplitView() override;

    bool isSinglePixel() const { return dividerThickness() == 1; }
    // One pixel, else the platform's thick divider of 9 pixels.
    void setSinglePixel(bool singlePixel);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Invalid: the ordinary colour serves the dark appearance too.
    QColor darkModeBackgroundColor() const { return m_darkModeBackgroundColor; }
    void setDarkModeBackgroundColor(const QColor& color);
    // The colour the dividers show now.
    QColor effectiveBackgroundColor() const;
    bool usesDarkAppearance() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QColor m_backgroundColor;
    QColor m_darkModeBackgroundColor;
};
