#include "app/window/PLMQuickReferencePanelList.h"

#include "app/document/PLMMainDocument.h"

#include <QTimer>

PLMQuickReferencePanelList::PLMQuickReferencePanelList(PLMMainDocument* document)
    : m_document(document)
{
}

PLMQuickReferencePanelList::~PLMQuickReferencePanelList()
{
    for (const auto& panel : m_panels) {
        panel->setProjectServices(nullptr);
        panel->clearMainDocument();
    }
}

PLMQuickReferencePanelController* PLMQuickReferencePanelList::panelForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return nullptr;
    for (const auto& panel : m_panels) {
        if (panel->binderDocumentUUID() == item->uniqueID())
            return panel.get();
    }
    return nullptr;
}

void PLMQuickReferencePanelList::showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || PLMBinderDocument::isRootTypeCode(item->type()))
        return;
    if (PLMQuickReferencePanelController* panel = panelForBinderDocument(item)) {
        panel->reopen();
        panel->showWindow();
        return;
    }
    auto panel = std::make_shared<PLMQuickReferencePanelController>();
    panel->setMainDocument(m_document);
    panel->setProjectServices(this);
    m_panels.push_back(panel);
    panel->showWithBinderDocument_settings(item, storedSettingsForBinderDocumentUUID(item->uniqueID()));
}

QList<QWidget*> PLMQuickReferencePanelList::openPanels() const
{
    QList<QWidget*> windows;
    for (const auto& panel : m_panels) {
        if (panel->isWindowLoaded() && !panel->window()->isHidden())
            windows.append(panel->window());
    }
    return windows;
}

std::optional<QVariantMap> PLMQuickReferencePanelList::storedSettingsForBinderDocumentUUID(const QString& uuid) const
{
    const auto found = m_settings.constFind(uuid);
    return found == m_settings.cend() ? std::nullopt : std::optional<QVariantMap>(*found);
}

void PLMQuickReferencePanelList::saveQuickReferenceSettingsForController(PLMQuickReferencePanelController& panel)
{
    if (const std::optional<QVariantMap> settings = panel.currentSettings();
        settings && !panel.binderDocumentUUID().isEmpty())
        m_settings.insert(panel.binderDocumentUUID(), *settings);
}

void PLMQuickReferencePanelList::forgetQuickReferenceSettingsForBinderDocumentUUID(const QString& uuid)
{
    m_settings.remove(uuid);
}

void PLMQuickReferencePanelList::destroyQuickReferencePanelController(PLMQuickReferencePanelController& panel)
{
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it) {
        if (it->get() != &panel)
            continue;
        std::shared_ptr<PLMQuickReferencePanelController> kept = *it;
        m_panels.erase(it);
        kept->setProjectServices(nullptr);
        kept->clearMainDocument();
        if (kept->isWindowLoaded())
            kept->window()->hide();
        // The panel may be in the middle of one of its own handlers: it goes once that returns.
        QTimer::singleShot(0, [kept] {});
        return;
    }
}

void PLMQuickReferencePanelList::destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(
    const QUrl& url, PLMQuickReferencePanelController& keep)
{
    for (const auto& panel : std::vector(m_panels)) {
        if (panel.get() != &keep && panel->externalURL() == url)
            destroyQuickReferencePanelController(*panel);
    }
}

void PLMQuickReferencePanelList::destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(
    const PLMBinderDocumentPointer& item, PLMQuickReferencePanelController& keep)
{
    if (!item)
        return;
    for (const auto& panel : std::vector(m_panels)) {
        if (panel.get() != &keep && panel->binderDocumentUUID() == item->uniqueID())
            destroyQuickReferencePanelController(*panel);
    }
}
