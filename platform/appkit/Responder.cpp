#include "Responder.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace responderregistry {

// Widget -> attached responder; the widget's destruction ends the entry.
QHash<const QWidget*, Responder*>& attachments()
{
    static QHash<const QWidget*, Responder*> table;
    return table;
}

void appendOnce(std::vector<Responder*>& chain, Responder* responder)
{
    if (responder && std::find(chain.begin(), chain.end(), responder) == chain.end())
        chain.push_back(responder);
}

} // namespace responderregistry

Responder::~Responder()
{
    ResponderChain::detach(this);
}

bool Responder::handlesAction(const QString&) const
{
    return false;
}

void Responder::performAction(const QString&, QObject*) { }

bool Responder::validateAction(const QString&, MenuItemState&)
{
    return true;
}

qint64 senderTag(const QObject* sender)
{
    if (const auto* item = qobject_cast<const MenuItem*>(sender))
        return item->tag();
    return sender ? sender->property("tag").toLongLong() : 0;
}

QVariant senderRepresentedObject(const QObject* sender)
{
    if (const auto* item = qobject_cast<const MenuItem*>(sender))
        return item->representedObject();
    return sender ? sender->property("representedObject") : QVariant();
}

namespace ResponderChain {

void attach(QWidget* widget, Responder* responder)
{
    if (!widget)
        return;
    auto& table = responderregistry::attachments();
    if (!responder) {
        table.remove(widget);
        return;
    }
    const bool known = table.contains(widget);
    table.insert(widget, responder);
    if (!known) {
        QObject::connect(widget, &QObject::destroyed, [widget] { responderregistry::attachments().remove(widget); });
    }
}

void detach(Responder* responder)
{
    auto& table = responderregistry::attachments();
    for (auto it = table.begin(); it != table.end();) {
        if (it.value() == responder)
            it = table.erase(it);
        else
            ++it;
    }
}

Responder* attachedResponder(const QWidget* widget)
{
    return responderregistry::attachments().value(widget, nullptr);
}

std::vector<Responder*> chainFrom(QWidget* widget)
{
    std::vector<Responder*> chain;
    Document* document = nullptr;
    for (QWidget* current = widget; current; current = current->parentWidget()) {
        responderregistry::appendOnce(chain, dynamic_cast<Responder*>(current));
        Responder* attached = attachedResponder(current);
        responderregistry::appendOnce(chain, attached);
        if (auto* controller = dynamic_cast<WindowController*>(attached); controller && !document)
            document = controller->document();
        if (current->isWindow())
            break;
    }
    responderregistry::appendOnce(chain, document);
    if (Application* application = Application::instance()) {
        responderregistry::appendOnce(chain, application);
        responderregistry::appendOnce(chain, application->delegate());
    }
    responderregistry::appendOnce(chain, DocumentController::sharedIfExists());
    return chain;
}

QWidget* firstResponderWidget()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

Responder* targetForAction(const QString& action, Responder* target)
{
    if (target)
        return target->handlesAction(action) ? target : nullptr;
    for (Responder* responder : chainFrom(firstResponderWidget())) {
        if (responder->handlesAction(action))
            return responder;
    }
    return nullptr;
}

bool sendAction(const QString& action, Responder* target, QObject* sender)
{
    Responder* receiver = targetForAction(action, target);
    if (!receiver)
        return false;
    receiver->performAction(action, sender);
    return true;
}

bool validate(const QString& action, Responder* target, MenuItemState& item)
{
    Responder* receiver = targetForAction(action, target);
    item.enabled = receiver && receiver->validateAction(action, item);
    return item.enabled;
}

} // namespace ResponderChain

} // namespace platform
