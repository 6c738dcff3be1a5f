#pragma once

#include "framework/AppKitExport.h"

#include <QLineEdit>

// A text field that looks like a label: it shows the text background only under the mouse and while it is
// being edited.
class JX_EXPORT JXFirstResponderTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit JXFirstResponderTextField(QWidget* parent = nullptr);
    ~JXFirstResponderTextField() override;

    bool drawsBackground() const { return m_hovered || hasFocus(); }
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateFrame();

    bool m_hovered = false;
};
