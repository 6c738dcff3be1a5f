#pragma once

#include "app/PlumenerExport.h"

#include <QToolButton>

// The disclosure triangle of an inspector section: on (pointing down) while the section is expanded, off
// (pointing right) while collapsed, and, when it allows one, a mixed state (pointing halfway) that shows a
// press on the section's title.
class PLM_EXPORT PLMInspectorCollapseButton : public QToolButton {
    Q_OBJECT
public:
    enum State { Off, On, Mixed };

    explicit PLMInspectorCollapseButton(QWidget* parent = nullptr);

    State state() const { return m_state; }
    // Mixed is ignored unless the button allows it.
    void setState(State state);
    bool allowsMixedState() const { return m_allowsMixedState; }
    void setAllowsMixedState(bool allows);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State m_state = On;
    bool m_allowsMixedState = false;
};
