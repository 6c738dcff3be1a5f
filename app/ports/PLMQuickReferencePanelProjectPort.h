#pragma once

// What a quick reference panel (app/quickref) asks of the project that keeps it: storing and forgetting its
// settings and destroying it. The project's list of panels (PLMQuickReferencePanelList, app/window) answers; a
// panel without one keeps its settings to itself. The panel's tests use a fake.

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
class PLMQuickReferencePanelController;
class QUrl;

class PLM_EXPORT PLMQuickReferencePanelProjectPort {
public:
    virtual ~PLMQuickReferencePanelProjectPort();
    virtual void saveQuickReferenceSettingsForController(PLMQuickReferencePanelController& panel) = 0;
    virtual void forgetQuickReferenceSettingsForBinderDocumentUUID(const QString& uuid) = 0;
    virtual void destroyQuickReferencePanelController(PLMQuickReferencePanelController& panel) = 0;
    virtual void destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(
        const QUrl& url, PLMQuickReferencePanelController& keep)
        = 0;
    virtual void destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(
        const PLMBinderDocumentPointer& item, PLMQuickReferencePanelController& keep)
        = 0;
};
