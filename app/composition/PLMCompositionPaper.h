#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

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

// The paper until the framework's fading view comes: the colour drawn at the alpha, the child filling it.
class PLM_EXPORT PLMCompositionPaperStandIn final : public QWidget, public PLMCompositionPaper {
    Q_OBJECT
public:
    explicit PLMCompositionPaperStandIn(QWidget* parent = nullptr);
    QWidget* view() override { return this; }
    void setPaperColor(const QColor& color) override;
    QColor paperColor() const override { return m_color; }
    void setAlphaComponent(double alpha) override;
    double alphaComponent() const override { return m_alpha; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
    double m_alpha = 1.0;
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

// A plain stand-in until the framework's spinning indicator panel comes: a busy bar with "Loading…".
class PLM_EXPORT PLMCompositionLoadingPanelStandIn final : public PLMCompositionLoadingPanel {
public:
    PLMCompositionLoadingPanelStandIn();
    ~PLMCompositionLoadingPanelStandIn() override;
    void show(QWidget* window) override;
    void hide() override;
    bool isVisible() const override;

private:
    std::unique_ptr<QWidget> m_panel;
};
