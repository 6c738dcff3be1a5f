#pragma once

#include "framework/AppKitExport.h"

#include <QLineEdit>

// A text field that shows its superview's context menu instead of the editing menu.
class JX_EXPORT JXContextualMenuPassThroughTextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
