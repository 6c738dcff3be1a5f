#pragma once

#include <QObject>

class PLMQuickReferencePanelController;

// Watches a quick reference panel's window for what the panel answers itself: the maximise command (which
// takes the panel's standard frame instead of the whole screen), size changes (remembered for new panels)
// and palette changes (the label chips are drawn again).
class PLMQuickReferencePanelWindowEvents : public QObject {
public:
    explicit PLMQuickReferencePanelWindowEvents(PLMQuickReferencePanelController& panel)
        : m_panel(panel)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PLMQuickReferencePanelController& m_panel;
};
