#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "JXHFDividerView.h"

// The plain bar above or below a list or pane that holds its buttons and labels: a flat fill and, on
// request, a one-point line along its top and/or bottom edge, with separate colours for the light and the
// dark appearance. The colours are applied again whenever the bar enters a window, its appearance changes,
// a line is added or a colour is set.
class JX_EXPORT JXHeaderFooterView : public QWidget {
    Q_OBJECT
public:
    explicit JXHeaderFooterView(QWidget* parent = nullptr);
    ~JXHeaderFooterView() override;

    bool hasTopBorder() const { return m_topBorderView != nullptr; }
    void setHasTopBorder(bool has);
    bool hasBottomBorder() const { return m_bottomBorderView != nullptr; }
    void setHasBottomBorder(bool has);
    // Present exactly while their line is shown.
    JXHFDividerView* topBorderView() const { return m_topBorderView; }
    JXHFDividerView* bottomBorderView() const { return m_bottomBorderView; }

    QColor lightModeBackgroundColor() const { return m_lightModeBackgroundColor; }
    void setLightModeBackgroundColor(const QColor& color);
    QColor darkModeBackgroundColor() const { return m_darkModeBackgroundColor; }
    void setDarkModeBackgroundColor(const QColor& color);
    QColor lightModeBorderColor() const { return m_lightModeBorderColor; }
    void setLightModeBorderColor(const QColor& color);
    QColor darkModeBorderColor() const { return m_darkModeBorderColor; }
    void setDarkModeBorderColor(const QColor& color);

    // The fill shown now.
    QColor fillColor() const { return m_fillColor; }
    void updateForCurrentAppearance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeBorderViews();

    QPointer<JXHFDividerView> m_topBorderView;
    QPointer<JXHFDividerView> m_bottomBorderView;
    QColor m_lightModeBackgroundColor;
    QColor m_darkModeBackgroundColor;
    QColor m_lightModeBorderColor;
    QColor m_darkModeBorderColor;
    QColor m_fillColor;
};
