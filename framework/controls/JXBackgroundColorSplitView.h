#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/SplitView.h"

#include <QColor>

// A split view whose dividers are filled with a chosen colour, another one in the dark appearance; without
// colours it draws the platform's dividers.
class JX_EXPORT JXBackgroundColorSplitView : public platform::SplitView {
    Q_OBJECT
public:
    explicit JXBackgroundColorSplitView(QWidget* parent = nullptr);
    ~JXBackgroundColorSplitView() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor darkModeBackgroundColor() const { return m_darkModeBackgroundColor; }
    void setDarkModeBackgroundColor(const QColor& color);
    // The colour a divider is filled with now; invalid when the platform's divider is drawn.
    QColor effectiveDividerColor() const;

    // Qt lays views out without constraints, so nothing needs pinning while a divider is dragged; the flag
    // is kept for the owners that set it.
    bool usesNestedAutoLayoutFix() const { return m_usesNestedAutoLayoutFix; }
    void setUsesNestedAutoLayoutFix(bool uses) { m_usesNestedAutoLayoutFix = uses; }

protected:
    bool drawsDividers() const override { return effectiveDividerColor().isValid(); }
    void drawDividerInRect(QPainter& painter, const QRect& rect, int dividerIndex) override;
    void changeEvent(QEvent* event) override;

private:
    void redisplayDividers();

    QColor m_backgroundColor;
    QColor m_darkModeBackgroundColor;
    bool m_usesNestedAutoLayoutFix = false;
};
