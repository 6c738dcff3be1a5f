#pragma once

#include "app/PlumenerExport.h"
#include "app/tools/PLMQuotesView.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The borderless, shadowed panel of the quotations: it closes on a left click anywhere in it and when it
// stops being the active window; every other event passes on as usual.
class PLM_EXPORT PLMQuotesPanel : public QWidget {
    Q_OBJECT
public:
    explicit PLMQuotesPanel(QWidget* parent = nullptr);

    // The transparent band around the content in which the panel draws its own shadow: a frameless
    // translucent window gets none from the window system.
    static constexpr int ShadowMargin = 14;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Shows a new quotation in the one panel each time; closing only hides the panel.
class PLM_EXPORT PLMQuotesPanelController {
public:
    PLMQuotesPanelController();
    ~PLMQuotesPanelController();

    static PLMQuotesPanelController& shared();
    void showWindow();
    PLMQuotesPanel& panel() const { return *m_panel; }
    PLMQuotesView& quotesView() const { return *m_quotesView; }

private:
    std::unique_ptr<PLMQuotesPanel> m_panel;
    QPointer<PLMQuotesView> m_quotesView;
};
