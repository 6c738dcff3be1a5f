#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Toolbar.h"

#include <QColor>

// A view whose image is drawn in a tint colour (none: as it is).
class JX_EXPORT JXIconTinting {
public:
    virtual ~JXIconTinting();
    virtual QColor iconTintColor() const = 0;
    virtual void setIconTintColor(const QColor& color) = 0;
};

// A toolbar item showing a control (a button, a segmented control, or a container holding one button)
// whose action, target, tool tip, image and tint are the control's, so that the toolbar's delegate treats
// it like an image item, validation included.
class JX_EXPORT JXViewToolbarItem : public platform::ToolbarItem {
public:
    explicit JXViewToolbarItem(const QString& identifier);
    ~JXViewToolbarItem() override;

    // The item's view when it is a button; else the view's only subview when that is a button; else the view.
    QWidget* controlView() const;

    platform::CommandId action() const override;
    void setAction(const platform::CommandId& action) override;
    platform::Responder* target() const override;
    void setTarget(platform::Responder* target) override;
    QString toolTip() const override;
    void setToolTip(const QString& toolTip) override;
    QIcon image() const override;
    void setImage(const QIcon& image) override;
    QColor iconTintColor() const;
    void setIconTintColor(const QColor& color);

    // The first rule that applies: the toolbar delegate's answer; a control without an action enabled; an
    // empty action disabled; no receiver (the control's target, else the chain from the control) disabled;
    // else the receiver's validation.
    void validate() override;

private:
    QWidget* imageTarget() const;
};

// The receiver of an action sent from a widget (the target when it handles it, else the first responder on
// the chain from the widget that does), and whether it enables the action; none when nothing handles it.
namespace JXToolbarItemValidation {
JX_EXPORT platform::Responder* targetForAction_from(
    const platform::CommandId& action, platform::Responder* target, QWidget* widget);
JX_EXPORT bool validateAction_target_from(
    const platform::CommandId& action, platform::Responder* target, QWidget* widget, qint64 tag);
} // namespace JXToolbarItemValidation
