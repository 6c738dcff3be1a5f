// Undoable edits of item titles, synopses, custom metadata values and compile inclusion.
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

namespace plmitemedits {

void post(const PLMMainDocument& document, const QString& name, const QVariantMap& info = {})
{
    platform::NotificationCenter::defaultCenter().post(name, document.notificationObject(), info);
}

template <typename List> const typename List::value_type& valueAt(const List& values, qsizetype i)
{
    return i < values.size() ? values.at(i) : values.first();
}

// Registers the inverse of an item edit on the project's undo manager, named unless undoing or redoing.
void registerItemEditUndo(PLMMainDocument& document, std::function<void()> inverse, const QString& actionName)
{
    platform::UndoManager* undo = document.undoManager();
    if (!undo)
        return;
    undo->registerUndo(&document, std::move(inverse));
    if (!undo->isUndoing() && !undo->isRedoing())
        undo->setActionName(actionName);
}

} // namespace plmitemedits

// --- The item edits (PLMItemEdits) ------------------------------------------------------------------------------

PLMItemEdits::PLMItemEdits(PLMMainDocument& document)
    : m_document(document)
{
}

void PLMItemEdits::setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title)
{
    const PLMBinderDocumentPointer item = m_document.binderDocumentForUniqueID(uuid);
    if (!item || item->title() == title)
        return;
    const QString old = item->title();
    plmitemedits::registerItemEditUndo(
        m_document, [this, uuid, old] { setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, old); },
        platform::localized("Edit Title"));
    item->setTitle(title);
    m_document.updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
    item->setModifiedDate(QDateTime::currentDateTime());
    m_document.setHasChanges(true);
    plmitemedits::post(
        m_document, PLMBinderDocumentTitleDidChangeNotification, {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

void PLMItemEdits::setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis)
{
    m_document.m_saver.setEditedSynopsisInfo(std::nullopt);
    const PLMBinderDocumentPointer item = m_document.binderDocumentForUniqueID(uuid);
    const std::shared_ptr<platform::TextStorage> storage
        = item ? m_document.synopsisTextStorageForBinderDocument(item) : nullptr;
    if (!storage)
        return;
    const QString old = storage->string();
    const QString wanted = synopsis.isNull() ? QString(QLatin1String("")) : synopsis;
    if (old == wanted)
        return;
    plmitemedits::registerItemEditUndo(
        m_document, [this, uuid, old] { setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, old); },
        platform::localized("Edit Synopsis"));
    storage->replaceCharacters(platform::Range(0, storage->length()), wanted);
    m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMSynopsisChange, true);
    updateIconsAfterTextChangeWithNewLength_oldLength(wanted.size(), old.size());
}

void PLMItemEdits::updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength)
{
    if ((newLength == 0) != (oldLength == 0))
        plmitemedits::post(m_document, PLMIconStateOfTextDocumentsDidChangeNotification);
}

void PLMItemEdits::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    std::unique_ptr<PLMCustomMetaDataModel>& model = m_document.m_customMetaData;
    if (!model)
        model = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataProjectPort&>(m_document));
    model->adoptCustomMetaDataList(m_document.m_project.customMetaDataList);
    model->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
}

void PLMItemEdits::setIncludeInExport_forBinderDocumentsWithUniqueIDs(
    const QList<bool>& flags, const QStringList& uuids)
{
    if (flags.isEmpty())
        return;
    PLMBinderDocumentList items;
    QStringList foundUUIDs;
    QList<bool> oldFlags;
    QList<bool> newFlags;
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        const PLMBinderDocumentPointer item = m_document.binderDocumentForUniqueID(uuids.at(i));
        if (!item)
            continue;
        items.append(item);
        foundUUIDs.append(uuids.at(i));
        oldFlags.append(item->includeInExport());
        newFlags.append(plmitemedits::valueAt(flags, i));
    }
    if (items.isEmpty())
        return;
    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PLMBinderDocumentPointer& item = items.at(i);
        if (PLMBinderDocument::isRootTypeCode(item->type()) || item->includeInExport() == newFlags.at(i))
            continue;
        item->setIncludeInExport(newFlags.at(i));
        item->setModifiedDate(QDateTime::currentDateTime());
        changed = true;
    }
    // Flags that were set already make no undo step.
    if (!changed)
        return;
    plmitemedits::registerItemEditUndo(
        m_document,
        [this, oldFlags, foundUUIDs] { setIncludeInExport_forBinderDocumentsWithUniqueIDs(oldFlags, foundUUIDs); },
        uuids.size() == 1 ? platform::localized("Change Compile Setting")
                          : platform::localized("Change Compile Settings"));
    m_document.setHasChanges(true);
    plmitemedits::post(m_document, PLMBinderDocumentsMetaDataDidChangeNotification,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
}

// --- Title changes' behaviours, composition mode's text actions (PLMItemEdits) ------------------------------

void PLMItemEdits::checkForTitleChangeAutomaticBehaviorsForBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || item->type() != PLMBinderDocument::FolderType || item->title().isEmpty())
        return;
    const QString title = item->title();
    if (title == platform::localized("Front Matter") || title == platform::localized("Back Matter")) {
        if (item->iconFilename() == title)
            return;
        item->setIconFilename(title);
        m_document.setHasChanges(true);
        plmitemedits::post(m_document, PLMBinderIconSettingsDidChangeNotification);
    } else if (title == platform::localized("Templates") || title == platform::localized("Template Sheets")) {
        m_document.m_project.templateFolderUUID = item->uniqueID();
        m_document.setHasChanges(true);
        plmitemedits::post(m_document, PLMBinderIconSettingsDidChangeNotification);
    }
}

void PLMItemEdits::setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> composition)
{
    m_document.m_compositionTextActions = std::move(composition);
}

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

// --- PLMProjectMenus

void PLMProjectMenus::setFullScreenBackgroundImageInfo(const QVariantMap& info)
{
    m_document.m_project.fullScreenBackdrop = info;
    plmitemedits::post(m_document, PLMDocumentTextDisplayOptionsDidChangeNotification,
        {{PLMDocumentTextDisplayOptionKey, QStringLiteral("fullScreenBackgroundImageInfo")}});
}
