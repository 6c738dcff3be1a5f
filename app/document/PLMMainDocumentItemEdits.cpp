// What the saver keeps of a synopsis being edited until its storage takes it.
#include "PLMMainDocument.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMProjectMenus.h"
#include "app/document/PLMTextDisplayToggles.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

// --- PLMProjectSaver

void PLMProjectSaver::cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item)
{
    if (text.isNull() || !item)
        return;
    if (text == m_document.synopsisStringForBinderDocument(item)) {
        setEditedSynopsisInfo(std::nullopt);
        return;
    }
    setEditedSynopsisInfo(EditedSynopsis {item->uniqueID(), text});
    // Neither the text nor the synopsis storage changed yet: the item is only marked unsaved.
    m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, false);
}
