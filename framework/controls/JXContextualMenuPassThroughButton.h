#pragma once

#include "framework/AppKitExport.h"

#include <QPushButton>

// A button that shows its superview's context menu instead of one of its own.
class JX_EXPORT JXContextualMenuPassThroughButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
