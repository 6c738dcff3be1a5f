#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXFadingView.h"

#include <QColor>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

class JXProgressIndicator;

// The paper of composition mode: a view filled with the paper colour at an alpha that fades, holding the text
// editor's scroll view. Its frame in the window is the paper's size and place.
class PLM_EXPORT PLMCompositionPaper {
public:
    virtual ~PLMCompositionPaper();
    virtual QWidget* view() = 0;
    virtual void setPaperColor(const QColor& color) = 0;
    virtual QColor paperColor() const = 0;
    // A paper colour that is a texture (pattern) takes no fade of its own.
    virtual bool paperColorIsPattern() const { return false; }
    virtual void setAlphaComponent(double alpha) = 0;
    virtual double alphaComponent() const = 0;
};

// The paper: the framework's fading view, filled with the paper colour (or texture, which takes no fade) at
// its alpha, the text editor's scroll view filling it.
class PLM_EXPORT PLMCompositionFadingPaper final : public JXFadingView, public PLMCompositionPaper {
    Q_OBJECT
public:
    explicit PLMCompositionFadingPaper(QWidget* parent = nullptr);
    QWidget* view() override { return this; }
    void setPaperColor(const QColor& color) override { setBackgroundColor(color); }
    void setPaperBrush(const QBrush& brush) { setBackground(brush); }
    QColor paperColor() const override { return background().color(); }
    bool paperColorIsPattern() const override { return !allowsFade(); }
    void setAlphaComponent(double alpha) override { JXFadingView::setAlphaComponent(std::clamp(alpha, 0.0, 1.0)); }
    double alphaComponent() const override { return JXFadingView::alphaComponent(); }
};

// The panel shown over the composition window while a large joined text loads.
class PLM_EXPORT PLMCompositionLoadingPanel {
public:
    virtual ~PLMCompositionLoadingPanel();
    // Centred over the window (or the screen while the window is hidden), its indicator spinning.
    virtual void show(QWidget* window) = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
};

// The loading panel: a small borderless panel with a spinning indicator (animated on its own, so it turns
// while the joined text is made) and "Loading…".
class PLM_EXPORT PLMCompositionLoadingTextPanel final : public PLMCompositionLoadingPanel {
public:
    PLMCompositionLoadingTextPanel();
    ~PLMCompositionLoadingTextPanel() override;
    void show(QWidget* window) override;
    void hide() override;
    bool isVisible() const override;
    QWidget* panel() const { return m_panel.get(); }
    JXProgressIndicator* progressIndicator() const { return m_progressIndicator; }

private:
    std::unique_ptr<QWidget> m_panel;
    JXProgressIndicator* m_progressIndicator = nullptr;
};
