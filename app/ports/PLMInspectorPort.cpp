/*
 * Holds one process-wide inspector maker and builds the fallback inspector, which has a bare
 * widget as its view. The base class answers both link commands with a beep, and the fallback
 * inherits that. A lock change goes out through the default notification center, carrying the
 * object the window port supplies.
 */
#include "app/ports/PLMInspectorPort.h"

#include "app/ports/PLMInspectorWindowPort.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QWidget>

PLMInspectorPort::~PLMInspectorPort() = default;

namespace {
PLMInspectorMaker& storedInspectorMaker()
{
    // Built on first use, so a maker can be set even during static initialisation; it stays empty
    // until then.
    static PLMInspectorMaker maker;
    return maker;
}
} // namespace

void setInspectorMaker(PLMInspectorMaker maker)
{
    storedInspectorMaker() = std::move(maker);
}

// Test the result before calling it: an empty std::function throws.
const PLMInspectorMaker& inspectorMaker()
{
    return storedInspectorMaker();
}

void PLMInspectorPort::createPlumenerLink()
{
    platform::beep();
}

void PLMInspectorPort::updatePlumenerLinksToUseTargetTitles()
{
    platform::beep();
}

namespace {

// The window's inspector pane while the program installed none.
class EmptyInspector : public PLMInspectorPort {
public:
    explicit EmptyInspector(PLMInspectorWindowPort& window)
        : m_window(&window)
        , m_view(new QWidget())
    {
        m_view->setObjectName(QStringLiteral("inspectorView"));
    }
    ~EmptyInspector() override
    {
        // The view goes with the window that holds it; a view no window took goes with the inspector.
        if (m_view && !m_view->parentWidget())
            delete m_view;
    }
    QWidget* view() const override { return m_view; }
    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked) override
    {
        if (locked == m_locked)
            return;
        // Stored before posting, so an observer that calls isLocked() already reads the new state.
        m_locked = locked;
        platform::NotificationCenter::defaultCenter().post(
            PLMInspectorDidChangeLockedStateNotification, m_window->notificationObject());
    }
    PLMBinderDocumentPointer binderDocument() const override { return m_item; }
    void setBinderDocument(const PLMBinderDocumentPointer& item) override { m_item = item; }

private:
    // Not owned; it must outlive every setLocked call.
    PLMInspectorWindowPort* m_window;
    // Turns null when a parent widget deletes the view, which prevents a second delete in the
    // destructor.
    QPointer<QWidget> m_view;
    PLMBinderDocumentPointer m_item;
    bool m_locked = false;
};

} // namespace

std::unique_ptr<PLMInspectorPort> emptyInspector(PLMInspectorWindowPort& window)
{
    return std::make_unique<EmptyInspector>(window);
}
