#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A borderless panel whose content view draws the window: frameless, translucent outside what the content
// draws, and able to take the keyboard.
class JX_EXPORT JXGrayRoundedPanel : public QWidget {
public:
    explicit JXGrayRoundedPanel(QWidget* parent = nullptr);
    QWidget* contentView() const { return m_contentView; }
    // The panel takes the view over; it fills the panel.
    void setContentView(QWidget* view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_contentView = nullptr;
};

// A rounded rectangle (radius 12) in light grey, or dark grey in the dark appearance.
class JX_EXPORT JXGrayRoundedPanelContentView : public QWidget {
public:
    explicit JXGrayRoundedPanelContentView(QWidget* parent = nullptr);
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
