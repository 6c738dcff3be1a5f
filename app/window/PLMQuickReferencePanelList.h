#pragma once

#include "app/PlumenerExport.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/window/PLMQuickReferencePanels.h"

#include <QHash>
#include <QVariantMap>
#include <memory>
#include <vector>

// The quick reference panels of a project window: one panel per item, made on first use, shown again
// afterwards. A closed panel that shows an item stays (hidden); one that shows nothing or an outside address
// goes. Settings are kept per item for the session until the project keeps them in its UI state.
class PLM_EXPORT PLMQuickReferencePanelList : public PLMQuickReferencePanels,
                                              public PLMQuickReferencePanelProjectServices {
public:
    explicit PLMQuickReferencePanelList(PLMMainDocument* document);
    ~PLMQuickReferencePanelList() override;

    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override;
    QList<QWidget*> openPanels() const override;
    // The panel that shows the item, or null.
    PLMQuickReferencePanelController* panelForBinderDocument(const PLMBinderDocumentPointer& item) const;
    int numberOfPanels() const { return int(m_panels.size()); }
    std::optional<QVariantMap> storedSettingsForBinderDocumentUUID(const QString& uuid) const;

    void saveQuickReferenceSettingsForController(PLMQuickReferencePanelController& panel) override;
    void forgetQuickReferenceSettingsForBinderDocumentUUID(const QString& uuid) override;
    void destroyQuickReferencePanelController(PLMQuickReferencePanelController& panel) override;
    void destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(
        const QUrl& url, PLMQuickReferencePanelController& keep) override;
    void destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(
        const PLMBinderDocumentPointer& item, PLMQuickReferencePanelController& keep) override;

private:
    PLMMainDocument* m_document;
    std::vector<std::shared_ptr<PLMQuickReferencePanelController>> m_panels;
    QHash<QString, QVariantMap> m_settings;
};
