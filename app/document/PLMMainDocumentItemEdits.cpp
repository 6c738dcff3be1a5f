// Undoable edits of item titles, synopses, custom metadata values and compile inclusion, and the project's
// text display options (their toggles: PLMTextDisplayToggles).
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

// --- The display toggles and their commands (PLMTextDisplayToggles) -------------------------------------------

namespace plmtextdisplaytoggles {

const QString toggleTitlesAction = QStringLiteral("toggleEditPlumeningsTitles");
const QString toggleGroupTitlesAction = QStringLiteral("togglePlumeningsTitlesForGroupsOnly");
const QString toggleInvisiblesAction = QStringLiteral("toggleShowsInvisibles");
const QString toggleMarkupAction = QStringLiteral("toggleHidesMarkup");
const QString toggleTargetsAction = QStringLiteral("toggleProjectTargets");

} // namespace plmtextdisplaytoggles

PLMTextDisplayToggles::PLMTextDisplayToggles(PLMMainDocument& document)
    : m_document(document)
{
}

PLMTextDisplayToggles& PLMTextDisplayToggles::of(PLMMainDocument& document)
{
    return document.m_textDisplayToggles;
}

const PLMTextDisplayToggles& PLMTextDisplayToggles::of(const PLMMainDocument& document)
{
    return document.m_textDisplayToggles;
}

PLMCrossPlatformUIStates& PLMTextDisplayToggles::crossPlatformUIStates()
{
    return *m_document.m_uiStates;
}

bool PLMTextDisplayToggles::plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item || !onlyShowsPlumeningsTitlesGroups() || !item->isLeaf())
        return true;
    if (item->childCount() == 0)
        return false;
    return platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMTreatDocumentsWithChildrenAsGroups"));
}

QColor PLMTextDisplayToggles::currentAnnotationColor() const
{
    return m_options.currentAnnotationColor.isValid() ? m_options.currentAnnotationColor
                                                      : JXColorAdditions::redAnnotationColor();
}

void PLMTextDisplayToggles::setCurrentAnnotationColor(const QColor& color)
{
    if (color == m_options.currentAnnotationColor)
        return;
    m_options.currentAnnotationColor = color;
    m_document.setUIElementState_forKey(
        platform::UserDefaults::encodeColor(color), PLMMainDocument::annotationColorAutosaveName());
    plmitemedits::post(m_document, PLMDocumentTextDisplayOptionsDidChangeNotification,
        {{PLMDocumentTextDisplayOptionKey, QStringLiteral("currentAnnotationColor")}});
}

void PLMTextDisplayToggles::setTextDisplayOption(
    bool PLMDocumentTextDisplayOptions::*option, bool value, const QString& key)
{
    m_options.*option = value;
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        m_document.notificationObject(), {{PLMDocumentTextDisplayOptionKey, key}});
}

void PLMTextDisplayToggles::setEditPlumeningsShowsTitles(bool shows)
{
    m_document.m_uiStates->showsPlumeningsTitles = shows;
    setTextDisplayOption(
        &PLMDocumentTextDisplayOptions::editPlumeningsShowsTitles, shows, QStringLiteral("editPlumeningsShowsTitles"));
}

void PLMTextDisplayToggles::toggleEditPlumeningsTitles()
{
    setEditPlumeningsShowsTitles(!editPlumeningsShowsTitles());
}

void PLMTextDisplayToggles::setOnlyShowsPlumeningsTitlesGroups(bool only)
{
    m_document.m_uiStates->onlyShowsPlumeningsTitlesGroups = only;
    setTextDisplayOption(&PLMDocumentTextDisplayOptions::onlyShowsPlumeningsTitlesGroups, only,
        QStringLiteral("onlyShowsPlumeningsTitlesGroups"));
}

void PLMTextDisplayToggles::togglePlumeningsTitlesForGroupsOnly()
{
    setOnlyShowsPlumeningsTitlesGroups(!onlyShowsPlumeningsTitlesGroups());
}

void PLMTextDisplayToggles::setShowsInvisibles(bool shows)
{
    m_document.m_uiStates->showsInvisibles = shows;
    setTextDisplayOption(&PLMDocumentTextDisplayOptions::showsInvisibles, shows, QStringLiteral("showsInvisibles"));
}

void PLMTextDisplayToggles::toggleShowsInvisibles()
{
    setShowsInvisibles(!showsInvisibles());
}

void PLMTextDisplayToggles::setHidesMarkup(bool hides)
{
    m_document.setUIElementState_forKey(hides, PLMMainDocument::hideMarkupAutosaveName());
    setTextDisplayOption(&PLMDocumentTextDisplayOptions::hidesMarkup, hides, QStringLiteral("hidesMarkup"));
}

void PLMTextDisplayToggles::toggleHidesMarkup()
{
    setHidesMarkup(!hidesMarkup());
}

bool PLMTextDisplayToggles::handlesDisplayOrTargetsAction(const QString& action)
{
    using namespace plmtextdisplaytoggles;
    return action == toggleTitlesAction || action == toggleGroupTitlesAction || action == toggleInvisiblesAction
        || action == toggleMarkupAction || action == toggleTargetsAction;
}

bool PLMTextDisplayToggles::validateDisplayOrTargetsAction(const QString& action, platform::MenuItemState& item) const
{
    using namespace plmtextdisplaytoggles;
    const auto checked = [&item](bool on) {
        item.state = on ? platform::ControlState::On : platform::ControlState::Off;
        return true;
    };
    if (action == toggleTitlesAction)
        return checked(editPlumeningsShowsTitles());
    if (action == toggleGroupTitlesAction) {
        checked(onlyShowsPlumeningsTitlesGroups());
        return editPlumeningsShowsTitles();
    }
    if (action == toggleInvisiblesAction)
        return checked(showsInvisibles());
    if (action == toggleMarkupAction)
        return checked(hidesMarkup());
    checked(m_document.projectTargetsPanelIsVisible());
    return m_document.m_projectTargets.canOrderFrontProjectTargetsPanel();
}

bool PLMTextDisplayToggles::performDisplayOrTargetsAction(const QString& action)
{
    using namespace plmtextdisplaytoggles;
    if (action == toggleTitlesAction)
        toggleEditPlumeningsTitles();
    else if (action == toggleGroupTitlesAction)
        togglePlumeningsTitlesForGroupsOnly();
    else if (action == toggleInvisiblesAction)
        toggleShowsInvisibles();
    else if (action == toggleMarkupAction)
        toggleHidesMarkup();
    else if (action == toggleTargetsAction)
        m_document.orderFrontProjectTargetsPanel();
    else
        return false;
    return true;
}

// --- PLMProjectMenus

void PLMProjectMenus::setFullScreenBackgroundImageInfo(const QVariantMap& info)
{
    m_document.m_project.fullScreenBackdrop = info;
    plmitemedits::post(m_document, PLMDocumentTextDisplayOptionsDidChangeNotification,
        {{PLMDocumentTextDisplayOptionKey, QStringLiteral("fullScreenBackgroundImageInfo")}});
}
