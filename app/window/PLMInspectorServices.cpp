/*
 * Keeps one process-wide inspector maker, answers the link commands with a beep by default, and
 * builds a simple inspector out of labels in one column. Its setters store the new state first and
 * then write it into a label, so the text queries read back what is on screen. Only a change of
 * the lock is announced to others.
 */
#include "app/window/PLMInspectorServices.h"

#include "app/document/PLMMainDocument.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QVBoxLayout>

PLMInspectorServices::~PLMInspectorServices() = default;

PLMInspectorWindowServices::~PLMInspectorWindowServices() = default;

namespace {
PLMInspectorMaker& storedInspectorMaker()
{
    // Built on first use, so a maker can be set during static initialisation whatever the order of
    // the units.
    static PLMInspectorMaker maker;
    return maker;
}
} // namespace

void setInspectorMaker(PLMInspectorMaker maker)
{
    storedInspectorMaker() = std::move(maker);
}

const PLMInspectorMaker& inspectorMaker()
{
    return storedInspectorMaker();
}

void PLMInspectorServices::createPlumenerLink()
{
    platform::beep();
}

void PLMInspectorServices::updatePlumenerLinksToUseTargetTitles()
{
    platform::beep();
}

PLMInspectorStandIn::PLMInspectorStandIn(PLMMainDocument* document)
    : m_document(document)
{
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("inspectorView"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* heading = new QLabel(platform::localized("Inspector"), m_view);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    m_lock = new QLabel(m_view);
    m_lock->setObjectName(QStringLiteral("inspectorLock"));
    m_lock->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_lock);
    m_title = new QLabel(m_view);
    m_title->setObjectName(QStringLiteral("inspectorTitle"));
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    m_pane = new QLabel(m_view);
    m_pane->setObjectName(QStringLiteral("inspectorPane"));
    m_pane->setAlignment(Qt::AlignHCenter);
    m_pane->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_pane);
    layout->addStretch(1);
    // Comes last because it writes into the pane label made above.
    changeInspectorViewMode(0);
}

PLMInspectorStandIn::~PLMInspectorStandIn()
{
    // The view goes with the window that holds it; a view no window took goes with the stand-in.
    if (m_view && !m_view->parentWidget())
        delete m_view;
}

void PLMInspectorStandIn::setLocked(bool locked)
{
    // Setting the same state again posts nothing, so an observer may repeat it without a loop.
    if (locked == m_locked)
        return;
    // Stored before the post: observers run inside it and already get the new answer from
    // isLocked.
    m_locked = locked;
    if (m_lock)
        m_lock->setText(locked ? QStringLiteral("\U0001F512 ") + platform::localized("Locked") : QString());
    platform::NotificationCenter::defaultCenter().post(
        PLMInspectorDidChangeLockedStateNotification, m_document ? m_document->notificationObject() : nullptr);
}

void PLMInspectorStandIn::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_item = item;
    // Counts null and repeated items too, even once the labels are gone.
    ++m_itemsShown;
    if (!m_title)
        return;
    if (!item)
        m_title->setText(platform::localized("No Item"));
    else
        m_title->setText(m_document ? m_document->displayTitleForBinderDocument(*item) : item->title());
}

QString PLMInspectorStandIn::titleText() const
{
    return m_title ? m_title->text() : QString();
}

QString PLMInspectorStandIn::lockText() const
{
    return m_lock ? m_lock->text() : QString();
}

void PLMInspectorStandIn::changeInspectorViewMode(qint64 tag)
{
    static const char* const names[] = {"Notes", "Bookmarks", "Metadata", "Snapshots", "Comments & Footnotes"};
    // Tag -2 becomes mode 2, "Metadata"; 7 or -3 falls outside 0 to 4, which would overrun the
    // names, and leaves mode and label as they were.
    const qint64 mode = tag == -1 ? 0 : tag == -2 ? 2 : tag;
    if (mode < 0 || mode > 4)
        return;
    m_mode = mode;
    if (m_pane)
        m_pane->setText(platform::localized(names[mode]));
}

QString PLMInspectorStandIn::paneText() const
{
    return m_pane ? m_pane->text() : QString();
}
