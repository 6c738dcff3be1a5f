#pragma once

#include "framework/AppKitExport.h"

#include <QPushButton>

// A push button whose title shrinks to fit its title rectangle (in a translated interface) once its window
// is built (awakeFromNib) and after each new title.
class JX_EXPORT JXAutoShrinkingButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit JXAutoShrinkingButtonCell(const QString& title = QString(), QWidget* parent = nullptr);

    // Called by the builder of the window once the button has its place and size.
    virtual void awakeFromNib();
    void setTitle(const QString& title);

protected:
    void shrinkTitle();
};

// The button form: its title also shrinks after each change of its size (fonts never grow back).
class JX_EXPORT JXAutoShrinkingButton : public JXAutoShrinkingButtonCell {
    Q_OBJECT
public:
    using JXAutoShrinkingButtonCell::JXAutoShrinkingButtonCell;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
