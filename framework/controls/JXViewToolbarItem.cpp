/*
 * Makes a toolbar item that holds a view pass its properties through to the control inside.
 * Action, target and tool tip go through controlView, image and tint through the stricter
 * imageTarget, and the lookup runs again on each call, so a replaced view is picked up without
 * further work. The base class's own values serve when there is no view, and for the image also
 * when no button is found. Validation asks the toolbar's delegate first and then searches for a
 * receiver with the functions at the end.
 */
#include "JXViewToolbarItem.h"

#include "platform/appkit/ActionControl.h"
#include "platform/appkit/Responder.h"

#include <QAbstractButton>
#include <QWidget>

namespace jxviewtoolbaritem {

QWidget* onlySubview(QWidget* view)
{
    // Grandchildren do not count. With no child or with two there is no single candidate, and the
    // result is null.
    const QList<QWidget*> children = view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return children.size() == 1 ? children.first() : nullptr;
}

} // namespace jxviewtoolbaritem

JXIconTinting::~JXIconTinting() = default;

JXViewToolbarItem::JXViewToolbarItem(const QString& identifier)
    : platform::ToolbarItem(identifier)
{
}

JXViewToolbarItem::~JXViewToolbarItem() = default;

QWidget* JXViewToolbarItem::controlView() const
{
    QWidget* item = view();
    if (!item || qobject_cast<QAbstractButton*>(item))
        return item;
    if (QWidget* only = jxviewtoolbaritem::onlySubview(item); only && qobject_cast<QAbstractButton*>(only))
        return only;
    return item;
}

platform::CommandId JXViewToolbarItem::action() const
{
    if (auto* control = dynamic_cast<platform::ActionControl*>(controlView()))
        return control->action();
    // A view that cannot hold an action reports an empty one, not the base class's value, which
    // setAction leaves untouched while a view is present.
    return controlView() ? platform::CommandId() : platform::ToolbarItem::action();
}

void JXViewToolbarItem::setAction(const platform::CommandId& action)
{
    if (QWidget* view = controlView()) {
        // A control without an action keeps none.
        if (auto* control = dynamic_cast<platform::ActionControl*>(view))
            control->setAction(action);
        return;
    }
    platform::ToolbarItem::setAction(action);
}

platform::Responder* JXViewToolbarItem::target() const
{
    if (auto* control = dynamic_cast<platform::ActionControl*>(controlView()))
        return control->target();
    return controlView() ? nullptr : platform::ToolbarItem::target();
}

void JXViewToolbarItem::setTarget(platform::Responder* target)
{
    if (QWidget* view = controlView()) {
        if (auto* control = dynamic_cast<platform::ActionControl*>(view))
            control->setTarget(target);
        return;
    }
    platform::ToolbarItem::setTarget(target);
}

QString JXViewToolbarItem::toolTip() const
{
    const QWidget* view = controlView();
    return view ? view->toolTip() : platform::ToolbarItem::toolTip();
}

void JXViewToolbarItem::setToolTip(const QString& toolTip)
{
    if (QWidget* view = controlView())
        view->setToolTip(toolTip);
    else
        platform::ToolbarItem::setToolTip(toolTip);
}

QWidget* JXViewToolbarItem::imageTarget() const
{
    // Unlike controlView, this gives null for a view that is neither a button nor tintable, which
    // sends image and setImage to the base class.
    QWidget* item = view();
    if (!item || qobject_cast<QAbstractButton*>(item) || dynamic_cast<JXIconTinting*>(item))
        return item;
    QWidget* only = jxviewtoolbaritem::onlySubview(item);
    return only && (qobject_cast<QAbstractButton*>(only) || dynamic_cast<JXIconTinting*>(only)) ? only : nullptr;
}

QIcon JXViewToolbarItem::image() const
{
    if (auto* button = qobject_cast<QAbstractButton*>(imageTarget()))
        return button->icon();
    return platform::ToolbarItem::image();
}

void JXViewToolbarItem::setImage(const QIcon& image)
{
    // A tintable view that is not a button also ends up in the else branch, since the cast to a
    // button fails.
    if (auto* button = qobject_cast<QAbstractButton*>(imageTarget()))
        button->setIcon(image);
    else
        platform::ToolbarItem::setImage(image);
}

QColor JXViewToolbarItem::iconTintColor() const
{
    auto* tinting = dynamic_cast<JXIconTinting*>(imageTarget());
    return tinting ? tinting->iconTintColor() : QColor();
}

void JXViewToolbarItem::setIconTintColor(const QColor& color)
{
    // Without a tintable view the colour is dropped, and iconTintColor goes on returning an
    // invalid one.
    if (auto* tinting = dynamic_cast<JXIconTinting*>(imageTarget()))
        tinting->setIconTintColor(color);
}

void JXViewToolbarItem::validate()
{
    platform::ToolbarDelegate* delegate = toolbar() ? toolbar()->delegate() : nullptr;
    // An empty optional means the delegate has no opinion; an answer of false is still an answer
    // and disables the item.
    if (const std::optional<bool> answer = delegate ? delegate->validateToolbarItem(*this) : std::nullopt) {
        setEnabled(*answer);
        return;
    }
    QWidget* view = controlView();
    auto* control = dynamic_cast<platform::ActionControl*>(view);
    if (!control) {
        setEnabled(true);
        return;
    }
    // The empty action is tested first, so no receiver is searched for it. The search starts at
    // the control, not at the item's outer view.
    setEnabled(!control->action().isEmpty()
        && JXToolbarItemValidation::validateAction_target_from(control->action(), control->target(), view, tag()));
}

namespace JXToolbarItemValidation {

platform::Responder* targetForAction_from(const platform::CommandId& action, platform::Responder* target, QWidget* widget)
{
    // A target that does not answer the action does not end the search; the widget's chain is
    // tried next.
    if (target && target->answersCommand(action))
        return target;
    for (platform::Responder* responder : platform::ResponderChain::chainFrom(widget))
        if (responder && responder->answersCommand(action))
            return responder;
    // The chain of the window in front, as menu items see it.
    return platform::ResponderChain::targetForAction(action);
}

bool validateAction_target_from(const platform::CommandId& action, platform::Responder* target, QWidget* widget, qint64 tag)
{
    platform::Responder* receiver = targetForAction_from(action, target, widget);
    // Having no receiver counts as disabled, which also keeps the call below from using a null
    // pointer.
    if (!receiver)
        return false;
    platform::MenuItemState state;
    // The tag lets a receiver tell apart several items that send the same action.
    state.tag = tag;
    return receiver->commandEnabled(action, state);
}

} // namespace JXToolbarItemValidation
