#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// The floating strip of a full-screen window: a borderless, shadowless, see-through panel kept above the
// window's other views. It is a child of the window (top-level windows cannot be placed on every display
// server), so "floating" means raised over its siblings; modifier-key changes go to the same handler as the
// window's.
class JX_EXPORT JXFullScreenControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit JXFullScreenControlPanel(QWidget* window);
    ~JXFullScreenControlPanel() override;

    // The content view holds the strip's controls and fills the panel.
    QWidget* contentView() const { return m_contentView; }
    // Raises the panel over its siblings and shows it.
    void orderFront();
    void setBackgroundColor(const QColor& color);

Q_SIGNALS:
    // The content view took the panel's new frame (its layout is done): what is fitted to its width follows.
    void contentFrameDidChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* m_contentView = nullptr;
    QColor m_backgroundColor;
};
