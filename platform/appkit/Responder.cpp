/*
 * Routes a command to the object that should carry it out. sendAction and validate both pick their
 * receiver through targetForAction, which asks the explicit target or walks a freshly built chain
 * until a responder answers, so an item is validated against the same responder that would run it.
 * The chain starts at the focus of the command window, which a ScopedCommandWindow can override.
 * Attachments of responders to widgets live in the program's singletons, so the code that uses
 * them also has to cope with exit, when that table is gone.
 */
#include "Responder.h"

#include "platform/appkit/AppKitSingletons.h"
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

namespace appkitsingletons {

namespace {
// A plain bool has no destructor, so it can still be read after the static instance has been
// destroyed.
bool singletonsGone = false;
} // namespace

Singletons::Singletons() = default;

Singletons::~Singletons()
{
    // The documents the implicit controller still holds detach from the registry, which is still here.
    implicitDocumentController.reset();
    // Set after the reset above, because detaching still needs the table; from here on
    // singletons() answers nullptr, even before the members are destroyed.
    singletonsGone = true;
}

Singletons* singletons()
{
    static Singletons instance;
    return singletonsGone ? nullptr : &instance;
}

} // namespace appkitsingletons

namespace responderregistry {

// The window a ScopedCommandWindow names (null once that window is gone: no window then), and whether one does.
QPointer<QWidget>& commandWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

// Counts the scopes alive. A null window pointer alone cannot tell "no scope" from "a scope whose
// window is null or gone"; the depth can.
int& commandWindowDepth()
{
    static int depth = 0;
    return depth;
}

bool commandWindowIsSet()
{
    return commandWindowDepth() > 0;
}

QWidget* commandWindowOverride()
{
    return commandWindowPointer().data();
}

// Widget -> attached responder; null once the program's singletons are gone at exit.
QHash<const QWidget*, Responder*>* attachments()
{
    appkitsingletons::Singletons* singletons = appkitsingletons::singletons();
    return singletons ? &singletons->responderAttachments : nullptr;
}

// Skips null and keeps the first position of a duplicate, so a widget that is also its own
// attached responder is asked once.
void appendOnce(std::vector<Responder*>& chain, Responder* responder)
{
    if (responder && std::find(chain.begin(), chain.end(), responder) == chain.end())
        chain.push_back(responder);
}

} // namespace responderregistry

Responder::~Responder()
{
    // Drops the table entries that name this object, so a later chain cannot reach a destroyed
    // responder.
    ResponderChain::detach(this);
}

namespace responderregistry {

} // namespace responderregistry

bool Responder::answersCommand(const CommandId& action) const
{
    if (m_commands.contains(action))
        return true;
    // The question recurses through forwarding targets, so these must not form a circle.
    const Responder* forwarded = commandForwardingTarget();
    return forwarded && forwarded->answersCommand(action);
}

void Responder::runCommand(const CommandId& action, QObject* sender)
{
    if (m_commands.perform(action, sender))
        return;
    if (Responder* forwarded = commandForwardingTarget(); forwarded && forwarded->answersCommand(action))
        forwarded->runCommand(action, sender);
}

bool Responder::commandEnabled(const CommandId& action, MenuItemState& item)
{
    // An empty optional means the registry has no say. A registered false is a real answer and
    // ends here, without asking the forwarding target.
    if (const std::optional<bool> registered = m_commands.validate(action, item))
        return *registered;
    if (Responder* forwarded = commandForwardingTarget())
        return forwarded->answersCommand(action) && forwarded->commandEnabled(action, item);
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
    QHash<const QWidget*, Responder*>* table = responderregistry::attachments();
    if (!table)
        return;
    if (!responder) {
        table->remove(widget);
        return;
    }
    // Read before insert adds or replaces the entry: replacing one responder by another must not
    // add a second destroyed connection.
    const bool known = table->contains(widget);
    table->insert(widget, responder);
    if (!known) {
        // The widget serves only as a key here and is not dereferenced, as it is already being
        // destroyed. The table is fetched again because the widget may outlive the singletons.
        QObject::connect(widget, &QObject::destroyed, [widget] {
            if (QHash<const QWidget*, Responder*>* attached = responderregistry::attachments())
                attached->remove(widget);
        });
    }
}

void detach(Responder* responder)
{
    QHash<const QWidget*, Responder*>* table = responderregistry::attachments();
    if (!table)
        return;
    // One responder may be attached to several widgets, so the whole table is walked.
    for (auto it = table->begin(); it != table->end();) {
        if (it.value() == responder)
            it = table->erase(it);
        else
            ++it;
    }
}

Responder* attachedResponder(const QWidget* widget)
{
    const QHash<const QWidget*, Responder*>* table = responderregistry::attachments();
    return table ? table->value(widget, nullptr) : nullptr;
}

std::vector<Responder*> chainFrom(QWidget* widget)
{
    std::vector<Responder*> chain;
    Document* document = nullptr;
    for (QWidget* current = widget; current; current = current->parentWidget()) {
        responderregistry::appendOnce(chain, dynamic_cast<Responder*>(current));
        Responder* attached = attachedResponder(current);
        responderregistry::appendOnce(chain, attached);
        // The innermost window controller that has a document supplies it, but it is appended
        // after the loop, so widgets further out come before it.
        if (auto* controller = dynamic_cast<WindowController*>(attached); controller && !document)
            document = controller->document();
        // A dialog's parentWidget() leads on to its owner window; stopping here keeps that
        // window's responders off the chain.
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

QWidget* commandWindow()
{
    // A scope with a null or destroyed window gives nullptr rather than the active window, so only
    // the application's responders are then reached.
    if (responderregistry::commandWindowIsSet())
        return responderregistry::commandWindowOverride();
    return QApplication::activeWindow();
}

QWidget* firstResponderWidget()
{
    QWidget* window = commandWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

Responder* targetForAction(const CommandId& action, Responder* target)
{
    // An explicit target that does not answer ends the search; the chain is not tried instead.
    if (target)
        return target->answersCommand(action) ? target : nullptr;
    for (Responder* responder : chainFrom(firstResponderWidget())) {
        if (responder->answersCommand(action))
            return responder;
    }
    return nullptr;
}

bool sendAction(const CommandId& action, Responder* target, QObject* sender)
{
    Responder* receiver = targetForAction(action, target);
    if (!receiver)
        return false;
    receiver->runCommand(action, sender);
    return true;
}

bool validate(const CommandId& action, Responder* target, MenuItemState& item)
{
    Responder* receiver = targetForAction(action, target);
    // Overwrites whatever commandEnabled stored in item.enabled, while a state or title it set is
    // kept.
    item.enabled = receiver && receiver->commandEnabled(action, item);
    return item.enabled;
}

} // namespace ResponderChain

// The initializers save the outer scope's window, and whether there was one, before the body
// replaces them.
ScopedCommandWindow::ScopedCommandWindow(QWidget* window)
    : m_previous(responderregistry::commandWindowPointer().data())
    , m_hadPrevious(responderregistry::commandWindowIsSet())
{
    QWidget* top = window ? window->window() : nullptr;
    responderregistry::commandWindowPointer() = top;
    ++responderregistry::commandWindowDepth();
}

ScopedCommandWindow::~ScopedCommandWindow()
{
    --responderregistry::commandWindowDepth();
    // An outer window destroyed in the meantime comes back as null while the depth still marks its
    // scope as set. Scopes must end in the reverse order of their creation.
    responderregistry::commandWindowPointer() = m_hadPrevious ? m_previous : nullptr;
}

} // namespace platform
