// The road by which a set of binder items becomes what an editor pane shows: the item list, its content
// type, the view mode that applies, the history entry, and the display chosen for them.

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/editor/PLMSnapshotsMenu.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectRecentsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>

namespace plmpaneitems {

// Reads the preference anew on each call, so a changed setting takes effect at the next load
// without a cached copy to refresh.
bool boolDefault(const QString& key)
{
    return platform::UserDefaults::standard().boolForKey(key);
}

} // namespace plmpaneitems

// --- Entry points

void PLMDocumentViewController::setBinderDocuments(const PLMBinderDocumentList& items)
{
    // The short forms fill in defaults and end in the long form below, which does the work.
    // Leaving out exportableOnly means false, so a plain load also turns that setting off if it
    // was on.
    setBinderDocuments_fromSearchTable(items, false);
}

void PLMDocumentViewController::setBinderDocuments_fromSearchTable(const PLMBinderDocumentList& items, bool fromSearch)
{
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        items, fromSearch, false, false);
}

void PLMDocumentViewController::setBinderDocuments_fromSearchTable_includesExportableOnly(
    const PLMBinderDocumentList& items, bool fromSearch, bool exportableOnly)
{
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        items, fromSearch, exportableOnly, false);
}

void PLMDocumentViewController::setBinderDocuments_useNavigationTextSelection(
    const PLMBinderDocumentList& items, bool useNavigationSelection)
{
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        items, false, false, useNavigationSelection);
}

void PLMDocumentViewController::setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
    const std::optional<PLMBinderDocumentList>& givenItems, bool fromSearch, bool exportableOnly,
    bool useNavigationSelection)
{
    // An absent list and an empty one both load nothing, but they differ: the absent one skips the
    // unchanged test below, which is how reloadBinderDocuments forces its first pass.
    const PLMBinderDocumentList items = givenItems.value_or(PLMBinderDocumentList());
    const QStringList uuids = PLMBinderController::uniqueIDsForBinderDocuments(items);
    // Order counts in this comparison: A, B against B, A is a change and reloads. Equal lists end
    // the call before any view state or history is touched, so a caller that needs the same items
    // loaded again must empty the pane first.
    if (givenItems && uuids == m_binderDocumentUUIDs && exportableOnly == plumeningsIncludesExportableOnly())
        return;
    if (m_lockedInPlace)
        return;

    // What the pane shows now, so that afterwards only the undo actions of texts it stops showing go.
    const QList<const platform::TextStorage*> formerlyShown = textStoragesShown();

    cancelProcessAggregatedTextComponents();
    // The outgoing selection is saved while the old items are still loaded. During a move through
    // the history this is left out, and so is the new entry further down, so that going back or
    // forward doesn't add to the history.
    if (!m_history.inNavigation())
        savePlumeningsSelectedRangeInNavigationHistoryIfNecessary();

    // m_defaultGroupViewMode holds the pane's general mode while a group with a mode of its own is
    // shown, and -1 otherwise. In mode 2, a folder that asks for 3 stores 2 here and shows 3; the
    // next load puts 2 back. This comes before the search step, so that a search remembers the
    // general mode and not the folder's.
    if (m_defaultGroupViewMode != -1) {
        m_editorGroupsViewMode = unsigned(m_defaultGroupViewMode);
        m_defaultGroupViewMode = -1;
    }

    bool searchMode = false;
    // A search can force mode 0. The earlier mode is stored once: from mode 3, the first search
    // stores 3, a second leaves that alone although the mode is now 0, and the next load that
    // isn't a search returns to 3.
    if (fromSearch && plmpaneitems::boolDefault(PLMToggleEditorRegardlessDuringSearch)) {
        if (m_preSearchViewMode < 0)
            m_preSearchViewMode = int(m_editorGroupsViewMode);
        m_editorGroupsViewMode = 0;
        searchMode = true;
    } else if (m_preSearchViewMode >= 0) {
        m_editorGroupsViewMode = unsigned(m_preSearchViewMode);
        m_preSearchViewMode = -1;
    }

    // Selected ranges or media settings are written to the outgoing item now, because clearEditor
    // takes its text and media out of the views.
    updateViewStateForCurrentBinderDocument();
    // Stays true until the last line of the method, through the notification too. A return added
    // in between would leave it set.
    m_isReloadingDocuments = true;
    m_plumenings.setShouldUseNavigationTextSelection(useNavigationSelection);

    // A single item's corkboard or outliner carries over to groups.
    const unsigned newContentType = contentTypeForBinderDocuments(items);
    // m_editorContentType still describes the outgoing items here, while newContentType describes
    // the incoming ones. Going from a text shown in the outliner to several folders therefore
    // opens them in the outliner. The single mode has to be read before it is reset to 0 below.
    if ((m_editorContentType == 1 || m_editorContentType == 2)
        && (m_editorSingleDocumentViewMode == 2 || m_editorSingleDocumentViewMode == 3)
        && (newContentType == 3 || newContentType == 4 || newContentType == 5))
        m_editorGroupsViewMode = m_editorSingleDocumentViewMode;

    // A group that keeps its own view mode.
    if (!searchMode && items.size() == 1 && items.first()->treatAsFolder()) {
        // Values from 0 to 3 are view modes; others leave the general mode in force. During a
        // search that forces its mode, the folder's own isn't looked at.
        const qint64 groupViewType = items.first()->groupViewType();
        if (groupViewType >= 0 && groupViewType <= 3) {
            m_defaultGroupViewMode = int(m_editorGroupsViewMode);
            m_editorGroupsViewMode = unsigned(groupViewType);
        }
    }

    // Other items end the filter (the bar closes before the new items load).
    m_filterBar.endFilterForNewItems();
    clearEditor();
    m_corkboardOptions.resetDefaultCorkboardArrangement();
    m_editorSingleDocumentViewMode = 0;
    m_plumenings.setPlumeningsIncludesExportableOnly(exportableOnly);
    m_bars->setTargetCountType(items.isEmpty() ? 0 : items.first()->targetCountType());

    // The list is swapped after clearEditor, which still deals with the old items, and before
    // updateContentType, which looks up the new ones through it. A single item also becomes the
    // current one; none or several leave the current UUID empty.
    m_binderDocumentUUIDs = uuids;
    m_currentBinderDocUUID = uuids.size() == 1 ? uuids.first() : QString();
    m_inspection.setInspectedBinderDocUUID(m_currentBinderDocUUID == PLMMainEditorRepresentationUUID
                || m_currentBinderDocUUID == PLMSupportingEditorRepresentationUUID
            ? QString()
            : m_currentBinderDocUUID);

    // Both flags fall here. loadSnapshotInfo, loadWebURL and loadMediaFileFromPath raise theirs
    // after this call has returned; raised earlier, they would be lost.
    m_isDisplayingSnapshot = false;
    m_isDisplayingExternalMedia = false;
    // Storing an invalid QVariant empties the saved entries for an outside file, a web page or a
    // snapshot once binder items take their place. An empty list leaves the entries alone.
    if (!items.isEmpty() && m_mainDocument) {
        for (const QString& key : {mediaFilePathAutosaveName(), mediaFileBookmarkDataAutosaveName(),
                 webURLAutosaveName(), snapshotInfoAutosaveName()})
            PLMProjectUIStatesPort::of(m_mainDocument)->setUIElementState_forKey(QVariant(), key);
    }
    if (PLMEditorUIStates* states = editorStates())
        states->currentBinderDocumentIdentifiers = uuids;

    // The content type must be worked out first, since reloadEditor picks the display by it.
    updateContentType();
    reloadEditor();

    // A single item shown is the project's most recently viewed one (never a root or a collection's item).
    if (items.size() == 1 && m_mainDocument && !items.first()->isSpecialRootFolderType()
        && !items.first()->isRepresentedCollectionType())
        PLMProjectRecentsPort::of(m_mainDocument)->updateRecentDocumentsWithBinderDocument(items.first());
    if (!items.isEmpty() && !m_history.inNavigation())
        recordInNavigationHistory(items);

    m_headerView->updateNavigationArrows();
    // Cleared after both history tests above have read it, so that the next ordinary load is
    // recorded again.
    m_history.setInNavigation(false);
    // Only the undo actions of the texts no longer shown: the project's own steps (Move to Trash, grouping,
    // conversions) stay undoable across a change of what the pane shows.
    dropUndoActionsOfTextStoragesNoLongerShown(formerlyShown);
    // Listeners hear of the change once the new display and history are in place, but still with
    // m_isReloadingDocuments set.
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidChangeCurrentDocumentNotification, this);
    if (isCurrentEditor())
        if (PLMBinderController* binder = binderController())
            binder->updateSecondarySelectionHighlight();
    m_isReloadingDocuments = false;
}

void PLMDocumentViewController::reloadBinderDocuments()
{
    if (m_binderDocumentUUIDs.isEmpty())
        return;
    // Two passes are needed: the absent list gets past the unchanged test and empties the pane,
    // then the former items are compared with an empty list and count as a change. They must be
    // fetched before the first pass, which drops their UUIDs. The refreshing flag spans both, so
    // code that runs in between can tell this from a real emptying.
    const PLMBinderDocumentList former = binderDocuments();
    m_isRefreshingCurrentDocuments = true;
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        std::nullopt, false, plumeningsIncludesExportableOnly(), false);
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        former, false, plumeningsIncludesExportableOnly(), false);
    m_isRefreshingCurrentDocuments = false;
}

void PLMDocumentViewController::dropUndoActionsOfTextStoragesNoLongerShown(
    const QList<const platform::TextStorage*>& formerlyShown)
{
    // The project's undo stack holds steps of several texts, so actions are removed text by text,
    // matched by address. With A and B shown before and B and C now, just A's actions go.
    platform::UndoManager* projectUndo
        = m_mainDocument ? PLMProjectUndoPort::of(m_mainDocument)->undoManager() : nullptr;
    if (!projectUndo)
        return;
    const QList<const platform::TextStorage*> shown = textStoragesShown();
    for (const platform::TextStorage* storage : formerlyShown) {
        if (!shown.contains(storage))
            projectUndo->removeAllActions(storage);
    }
}

// --- Item list queries

PLMBinderDocumentList PLMDocumentViewController::binderDocuments() const
{
    // Items are looked up by UUID on each call, and those the binder doesn't find are left out.
    // Three UUIDs with one item gone give two items, so positions in this list needn't match those
    // in m_binderDocumentUUIDs.
    PLMBinderController* binder = binderController();
    if (!binder)
        return {};
    PLMBinderDocumentList items;
    for (const QString& uuid : m_binderDocumentUUIDs) {
        if (PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    return items;
}

PLMBinderDocumentPointer PLMDocumentViewController::binderDocumentAtIndex(qsizetype index) const
{
    PLMBinderController* binder = binderController();
    // The index counts in the UUID list, not in the list that binderDocuments returns. An index in
    // range can still give null when the binder has no item for that UUID.
    if (!binder || index < 0 || index >= m_binderDocumentUUIDs.size())
        return nullptr;
    return binder->binderDocumentForUniqueID(m_binderDocumentUUIDs.at(index));
}

PLMBinderDocumentPointer PLMDocumentViewController::firstBinderDocument() const
{
    return binderDocumentAtIndex(0);
}

qsizetype PLMDocumentViewController::indexOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item ? m_binderDocumentUUIDs.indexOf(item->uniqueID()) : -1;
}

bool PLMDocumentViewController::binderDocumentsContainBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return indexOfBinderDocument(item) >= 0;
}

bool PLMDocumentViewController::groupModeChangesArePersistent() const
{
    if (m_binderDocumentUUIDs.size() > 1)
        return true;
    const PLMBinderDocumentPointer item = firstBinderDocument();
    return item && item->treatAsFolder();
}

PLMBinderDocumentList PLMDocumentViewController::binderDocumentsCopyForOtherSplit() const
{
    // The loop replaces pointers in a local list, so this pane's own items stay as they are. A
    // representative item is swapped for the other editor's when both stand for the same
    // collection; otherwise it goes over unchanged, as ordinary items do.
    PLMBinderDocumentList items = binderDocuments();
    for (PLMBinderDocumentPointer& item : items) {
        const QString uuid = item->uniqueID();
        if (uuid != PLMMainEditorRepresentationUUID && uuid != PLMSupportingEditorRepresentationUUID)
            continue;
        PLMBinderController* binder = binderController();
        // The other editor's representative item of the same collection, where the window has one.
        const QString other = uuid == PLMMainEditorRepresentationUUID ? PLMSupportingEditorRepresentationUUID
                                                                      : PLMMainEditorRepresentationUUID;
        if (PLMBinderDocumentPointer representation = binder ? binder->binderDocumentForUniqueID(other) : nullptr;
            representation && representation->representedCollection() == item->representedCollection())
            item = representation;
    }
    return items;
}

PLMBinderDocumentPointer PLMDocumentViewController::currentBinderDocument() const
{
    PLMBinderController* binder = binderController();
    return binder && !m_currentBinderDocUUID.isEmpty() ? binder->binderDocumentForUniqueID(m_currentBinderDocUUID)
                                                       : nullptr;
}

// --- Content type and view mode

unsigned PLMDocumentViewController::contentTypeForBinderDocuments(const PLMBinderDocumentList& items)
{
    // The codes are 0 for nothing loaded, 1 for a document without children, 2 for one with
    // children shown as a document, 3 for the same treated as a group by preference, 4 for a
    // folder, collection or saved search, and 5 for several items. Codes up to 2 use the single
    // view mode and the rest the group mode, so the order of the numbers matters.
    if (items.isEmpty())
        return 0;
    if (items.size() > 1)
        return 5;
    const PLMBinderDocumentPointer& item = items.first();
    // This comes before the child count, so an empty folder is 4 and not 1.
    if (!item->isLeaf() || item->type() == PLMBinderDocument::EditorRepresentationType
        || item->type() == PLMBinderDocument::LegacySavedSearchType)
        return 4;
    if (item->childCount() == 0)
        return 1;
    return plmpaneitems::boolDefault(PLMTreatDocumentsWithChildrenAsGroups) ? 3 : 2;
}

void PLMDocumentViewController::updateContentType()
{
    m_editorContentType = contentTypeForBinderDocuments(binderDocuments());
}

unsigned PLMDocumentViewController::editorViewMode() const
{
    // Several items have no single view, so group mode 0 is reported as 1, joined text. The field
    // itself keeps 0: two texts are joined, and a folder loaded afterwards opens in mode 0 again.
    // reloadEditor works from the raw fields and makes the same translation itself.
    if (m_editorContentType <= 2)
        return m_editorSingleDocumentViewMode;
    if (m_editorContentType == 5 && m_editorGroupsViewMode == 0)
        return 1;
    return m_editorGroupsViewMode;
}

// --- Display

void PLMDocumentViewController::reloadEditor()
{
    // The focus is noted before the displays change, because Qt moves it away from a widget that
    // gets hidden.
    QWidget* focus = QApplication::focusWidget();
    const bool giveFocusBack = focus && view()->isAncestorOf(focus);

    cancelProcessAggregatedTextComponents();
    m_headerView->setEditable(!m_binderDocumentUUIDs.isEmpty());
    updateBinderDocumentsAvailableForEditPlumenings();

    const bool usesSingleMode = m_editorContentType == 1 || m_editorContentType == 2;
    const unsigned mode = usesSingleMode ? m_editorSingleDocumentViewMode : m_editorGroupsViewMode;
    // An empty pane is dealt with first, so a corkboard or outliner mode left from earlier still
    // ends in the No Selection message.
    if (m_editorContentType == 0) {
        reloadAndDisplaySingleDocumentView();
    } else if (mode == 0) {
        if (m_editorContentType == 5)
            reloadAndDisplayEditPlumenings();
        else
            reloadAndDisplaySingleDocumentView();
    } else if (mode == 1) {
        // A lone document without children has nothing to join, so mode 1 shows it as a single
        // item.
        if (m_editorContentType == 1) {
            reloadAndDisplaySingleDocumentView();
        } else {
            reloadAndDisplayEditPlumenings();
            if (m_editorContentType >= 3)
                m_inspection.setInspectedBinderDocUUID(m_currentBinderDocUUID);
        }
    } else if (mode == 2) {
        reloadAndDisplayCorkboard();
    } else if (mode == 3) {
        reloadAndDisplayOutliner();
    }

    // The corkboard and outliner places hold nothing while another display is up.
    const unsigned modeField = usesSingleMode ? m_editorSingleDocumentViewMode : m_editorGroupsViewMode;
    if (modeField != 2)
        m_corkboardPlace->clear();
    if (modeField != 3)
        m_outlinerPlace->clear();

    // While joined text is still loading, the focus is put off until the load is done, since the
    // text isn't complete yet.
    if (giveFocusBack) {
        if (isLoadingAggregateText())
            setAggregateTextShouldBecomeFirstResponderAfterLoad(true);
        else
            makeCurrentViewFirstResponder();
    }

    updateHeaderViewWithCurrentDocument();
    updateFooterViewMetaDataWithCurrentDocumentSettings();
    updateTargetCount();
    if (PLMEditorUIStates* states = editorStates()) {
        // Two values are kept: the raw group mode and the mode in effect. For several items in
        // group mode 0 they are 0 and 1.
        states->groupViewMode = m_editorGroupsViewMode;
        states->currentViewMode = editorViewMode();
    }
    if (m_mainWindowController) {
        m_mainWindowController->updateToolbarViewModeSegmentedControl();
        m_mainWindowController->synchronizeWindowTitleWithDocumentName();
        m_mainWindowController->updateSourceListKeyViewLoopForCurrentDocumentViewController();
    }
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidChangeInspectedDocumentNotification, this);
}

void PLMDocumentViewController::reloadAndDisplaySingleDocumentView()
{
    m_headerView->setNavigationButton(nullptr);
    // The message tab is the starting point, so a branch that shows neither text nor media has
    // just its message to set.
    QString content = MessageTab;
    QString footer = OtherFooterTab;
    const PLMBinderDocumentPointer item = firstBinderDocument();
    if (!item) {
        setMessage(platform::localized("No Selection"));
        m_docTypeTextField->clear();
    } else {
        const qint64 type = item->type();
        if (PLMBinderDocument::isRootTypeCode(type)) {
            QString name;
            if (m_mainDocument) {
                name = type == PLMBinderDocument::DraftFolderType
                    ? PLMItemFilesPort::of(m_mainDocument)->draftFolderName()
                    : type == PLMBinderDocument::ResearchFolderType
                    ? PLMItemFilesPort::of(m_mainDocument)->researchFolderName()
                    : PLMItemFilesPort::of(m_mainDocument)->trashFolderName();
            }
            setMessage(platform::localized("%1 Folder").arg(name));
            m_docTypeTextField->clear();
        } else if (item->isTextType()) {
            content = TextTab;
            footer = TextTab;
            reloadAllText();
        } else if ((type == PLMBinderDocument::WebArchiveType || type == PLMBinderDocument::PDFType) && m_mainDocument
            && !PLMItemFilesPort::of(m_mainDocument)->mayReadOutsideContentOfBinderDocument(item)) {
            // This branch has to stay ahead of the media one, which would hand the linked file to
            // the viewer. The message names the link's target instead.
            setMessage(
                platform::localized("This item's file is a link to \"%1\", outside the project, and is not shown.")
                    .arg(PLMItemFilesPort::of(m_mainDocument)->outsideTargetOfContentOfBinderDocument(item)));
        } else if (item->isMediaType()) {
            const QString path
                = m_mainDocument ? PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(item) : QString();
            m_mediaController->showMediaFileAtPath_type_options(path, type, mediaOptionsForBinderDocument(item));
            applySearchHighlightingIfNecessary();
            content = MediaTab;
            footer = MediaTab;
        } else if (type == PLMBinderDocument::EditorRepresentationType) {
            setMessage(platform::localized("Collection"));
        }
    }
    selectTabs(content, footer);
    m_textEditor->sizeTextViewToFitCurrentScale();
}

void PLMDocumentViewController::showPlace(const QString& tab, const QString& title)
{
    // The corkboard or outliner in the place shows the items; the place itself lists their titles only for
    // a pane that has no controller for it. A place that holds its view lists nothing: the word-wrapped list
    // of thousands of titles would ask the pane for its whole height and be laid out and painted under it.
    PLMGroupViewController* controller = tab == CorkboardTab ? static_cast<PLMGroupViewController*>(corkboard())
                                                             : static_cast<PLMGroupViewController*>(outliner());
    QLabel* place = tab == CorkboardTab ? m_corkboardPlace.data() : m_outlinerPlace.data();
    const auto list = [&](const QStringList& lines) {
        if (controller)
            place->clear();
        else
            place->setText(lines.join(QLatin1Char('\n')));
    };
    QStringList lines {title};
    // One item shows its children, several show themselves. Root folders among several are kept
    // for the corkboard and left out for the outliner.
    PLMBinderDocumentList shown;
    const PLMBinderDocumentList items = binderDocuments();
    if (items.size() == 1)
        shown = items.first()->binderChildren();
    else
        for (const PLMBinderDocumentPointer& item : items)
            if (!item->isSpecialRootFolderType() || tab == CorkboardTab)
                shown.append(item);
    if (!controller)
        for (const PLMBinderDocumentPointer& item : shown)
            lines.append(m_mainDocument
                    ? PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item)
                    : item->title());
    list(lines);
    // One group's children, several groups, or an arbitrary set.
    unsigned groupMode = items.size() == 1 ? 0 : 1;
    // The mode starts at 0 for one item and 1 for several, and one non-folder among several makes
    // it 2. Two folders give 1; two folders and a text give 2.
    for (const PLMBinderDocumentPointer& item : items) {
        if (items.size() > 1 && !item->treatAsFolder())
            groupMode = 2;
    }
    if (tab == CorkboardTab && corkboard()) {
        // One group keeps its arrangement; several groups keep label threads per editor.
        const PLMEditorUIStates* states = editorStates();
        // The stored arrangement is capped at 2, so a saved 5 becomes 2. For several items it is 2
        // with the label setting on and 0 otherwise, also when no states are at hand.
        if (items.size() == 1)
            corkboard()->setArrangement(unsigned(std::min<quint64>(items.first()->corkboardArrangement(), 2)));
        else
            corkboard()->setArrangement(states && states->corkboardMultipleFolderSelectionArrangedByLabel ? 2 : 0);
        if (states) {
            corkboard()->setThreadedViewUsesColumns(states->corkboardLabelThreadsUseColumns);
            corkboard()->setMultipleSectionsMode(
                unsigned(std::clamp<qint64>(states->corkboardMultipleSectionsArrangement, 0, 2)));
        }
    }
    const bool filtered = hasActiveFilter();
    // What is left in shown after this step feeds the title list, the controller and the item
    // count, so the filter has to come before all three.
    applyFilteredContents(tab, shown, groupMode);
    if (filtered && !controller) {
        lines = QStringList {title};
        for (const PLMBinderDocumentPointer& item : std::as_const(shown))
            lines.append(m_mainDocument
                    ? PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item)
                    : item->title());
        if (shown.isEmpty() && items.size() == 1)
            lines.append(
                platform::localized("\"%1\" contains no subdocuments matching filter.")
                    .arg(m_mainDocument
                            ? PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*items.first())
                            : items.first()->title()));
        list(lines);
    }
    if (controller)
        controller->setContents(shown, groupMode);
    m_itemCountTextField->setText(
        shown.size() == 1 ? platform::localized("1 item") : platform::localized("%1 items").arg(shown.size()));
    // The outline's groups and the sections of a corkboard of several groups can be jumped between.
    const bool navigable = !filtered && (tab == OutlinerTab || (items.size() > 1 && groupMode == 1));
    m_plumeningsNavigationButton->setToolTip(platform::localized("Navigate through sections."));
    // An active filter takes the button away, and so does a corkboard of one folder or of folders
    // mixed with other items.
    m_headerView->setNavigationButton(navigable ? m_plumeningsNavigationButton.data() : nullptr);
    selectTabs(tab, OutlineCorkFooterTab);
    updateCorkboardFooterButtons();
}

void PLMDocumentViewController::reloadAndDisplayCorkboard()
{
    showPlace(CorkboardTab, platform::localized("Corkboard"));
    const PLMBinderDocumentList items = binderDocuments();
    if (items.size() == 1) {
        items.first()->trimChildCorkboardInfo();
        // While the view mode is being switched the inspected item is kept; an ordinary load sets
        // it to the loaded item itself.
        if (!isSwitchingViewMode() && m_mainDocument)
            m_inspection.setInspectedBinderDocUUID(m_currentBinderDocUUID);
    }
}

void PLMDocumentViewController::reloadAndDisplayOutliner()
{
    showPlace(OutlinerTab, platform::localized("Outliner"));
}

void PLMDocumentViewController::clearEditor()
{
    // A title field in use gives up the focus here, while the pane still holds the outgoing UUIDs,
    // so whatever the loss of focus sets off still meets the old item.
    QWidget* focus = QApplication::focusWidget();
    if (focus && view()->isAncestorOf(focus) && focus == static_cast<QWidget*>(m_headerView->titleField()))
        m_headerView->setFocus();
    // Resets the background key that loadSnapshotInfo sets, so the next text doesn't inherit the
    // snapshot's.
    m_textEditor->setTextBackgroundPreferencesKey(QString());
    m_textEditor->setIsComparingSnapshot(false);
    m_mediaPlace->clear();
    m_mediaController->clearMedia();
    removeTextStorageIfNecessary();
}

void PLMDocumentViewController::setHeaderViewTitle(const QString& title)
{
    // For content with no binder item behind it: the title can't be edited, since there is nothing
    // to rename. Call it after the items are set, because reloadEditor refreshes the header and
    // would overwrite it.
    m_headerView->setStringValue(title);
    m_headerView->setStringValueForDisplayOnly(false);
    m_headerView->setEditable(false);
    m_headerView->setPrefix(QString());
    m_headerView->setPlaceholderString(QString());
}

QVariantMap PLMDocumentViewController::mediaOptionsForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return {};
    // The additions go into a copy of the item's settings, so they aren't stored with the item.
    QVariantMap options = item->mediaSettings();
    const QString title = m_mainDocument
        ? PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item)
        : item->title();
    if (!title.isEmpty())
        options.insert(QStringLiteral("LinkedFileTitle"), title);
    if (item->type() == PLMBinderDocument::PDFType && !item->mediaFileIsAlias())
        options.insert(QStringLiteral("AllowPDFMarkUp"), true);
    return options;
}

bool PLMDocumentViewController::updateViewStateForCurrentBinderDocument()
{
    // The view state belongs to one item, so several items and joined text have nowhere to write
    // it. The result tells whether the item was changed.
    if (m_binderDocumentUUIDs.size() != 1 || editorViewMode() == 1)
        return false;
    const PLMBinderDocumentPointer item = firstBinderDocument();
    if (!item)
        return false;
    bool changed = false;
    if (item->isTextType()) {
        JXBaseTextView* text = firstTextView();
        // The ranges are taken just when the view holds the shown text; from another text they
        // could lie past this item's end.
        if (text && text->textStorage() == shownTextStorage() && shownTextStorage()
            && item->selectedRanges() != text->selectedRanges()) {
            item->setSelectedRanges(text->selectedRanges());
            changed = true;
        }
    } else if (item->isMediaType()) {
        // The image's scale and turn, the PDF's page or the playback position go with the item.
        QVariantMap settings = item->mediaSettings();
        // The settings are updated in a local copy and stored when they differ, so an unchanged
        // view isn't written back and the method returns false.
        if (m_mediaController->updateMediaSettings_withCurrentViewSettingsForType(settings, item->type())
            && settings != item->mediaSettings()) {
            item->setMediaSettings(settings);
            changed = true;
        }
    }
    return changed;
}

bool PLMDocumentViewController::loadSnapshotInfo(const QVariantMap& given)
{
    QVariantMap description = given;
    // A dragged or restored description leaves the text behind: it is read again by the snapshot's date.
    if (m_mainDocument && !description.value(QStringLiteral("SnapshotInfo")).toMap().contains(QStringLiteral("Text")))
        description = PLMSnapshotsMenu::descriptionWithText(*m_mainDocument, description);
    const QVariant snapshot = description.value(QStringLiteral("SnapshotInfo"));
    if (!snapshot.isValid())
        return false;
    const QVariant textValue = snapshot.toMap().value(QStringLiteral("Text"));
    // The text may come as an attributed string or as plain text, which is wrapped in one. Other
    // types leave it unset. That or an empty title returns false before the pane has been touched.
    std::optional<platform::AttributedString> text;
    if (textValue.canConvert<platform::AttributedString>()
        && textValue.userType() == qMetaTypeId<platform::AttributedString>())
        text = textValue.value<platform::AttributedString>();
    else if (textValue.typeId() == QMetaType::QString)
        text = platform::AttributedString(textValue.toString());
    const QString title = description.value(QStringLiteral("SnapshotTitle")).toString();
    if (title.isEmpty() || !text)
        return false;
    // Asked to show the changes: the item's current text marked with its differences from the snapshot.
    if (description.value(QStringLiteral("UseAltText")).toBool() && m_mainDocument) {
        const PLMBinderDocumentPointer item
            = PLMProjectItemsPort::of(m_mainDocument)
                  ->binderDocumentForUniqueID(description.value(QStringLiteral("SnapshotBinderUUID")).toString());
        // If the item, its current text or the comparison is missing, text stays as it is and the
        // snapshot is shown without marks.
        if (const std::shared_ptr<JXTextStorage> current
            = item ? PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item) : nullptr) {
            if (auto marked
                = PLMQuickReferenceViewController::defaultSnapshotComparer()(m_mainDocument, *current, *text))
                text = *marked;
        }
    }

    // The pane is emptied first and the later steps depend on it: with items loaded, this call
    // resets the background key, the header and m_isDisplayingSnapshot, which are set again below.
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        PLMBinderDocumentList(), false, false, false);
    // One storage serves successive snapshots: it is made at the first and its whole range, from 0
    // to its length, is replaced for each.
    if (!m_snapshotTextStorage)
        m_snapshotTextStorage = std::make_shared<JXTextStorage>();
    m_snapshotTextStorage->replaceCharacters(platform::Range(0, m_snapshotTextStorage->length()), *text);
    attachTextStorage(m_snapshotTextStorage);
    m_textEditor->setTextBackgroundPreferencesKey(QStringLiteral("PLMSnapshotBackgroundColor"));
    if (JXBaseTextView* view = textView()) {
        view->setEditable(false);
        view->setSelectable(true);
    }
    selectTabs(TextTab, TextTab);
    m_headerView->setNavigationButton(nullptr);
    setHeaderViewTitle(title);
    m_textEditor->updateStatistics();
    m_isDisplayingSnapshot = true;
    m_headerView->updateNavigationArrows();
    if (m_mainDocument) {
        // Kept without the text, which the snapshot store gives back.
        QVariantMap stored = description;
        // The entry without Text goes over the full one, so the title, the item's UUID and the
        // rest stay. When this is loaded again, the missing Text makes descriptionWithText fetch
        // it.
        QVariantMap info = snapshot.toMap();
        info.remove(QStringLiteral("Text"));
        stored.insert(QStringLiteral("SnapshotInfo"), info);
        PLMProjectUIStatesPort::of(m_mainDocument)->setUIElementState_forKey(stored, snapshotInfoAutosaveName());
    }
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidChangeInspectedDocumentNotification, this);
    return true;
}

void PLMDocumentViewController::loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
    const PLMBinderDocumentPointer& item, platform::Range range, bool)
{
    if (!item || !m_mainDocument)
        return;
    // (The docked copyholder takes the result first when it has the focus; it comes with the copyholder.)
    const QString uuid = item->uniqueID();
    // An item that is already part of the joined text is gone to in place, without a reload. While
    // that text is still loading, the jump waits until it is done.
    if (editorViewMode() == 1 && binderDocumentsForPlumeningsUUIDs().contains(uuid)) {
        if (isLoadingAggregateText()) {
            goToDocInPlumeningsAfterLoad(uuid);
            return;
        }
        selectComponentOfBinderDocumentWithUniqueID(uuid);
        if (range.length == 0)
            return;
        // The range counts from the start of the item's own text and has to be converted before it
        // is used in the joined one. If there is no matching place, the component stays selected
        // and nothing scrolls.
        const platform::Range joined = m_aggregateTextStorage->aggregateRangeForComponentRange_inTextStorage(
            range, PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item).get());
        if (JXBaseTextView* text = firstTextView(); text && !joined.isNotFound()) {
            text->setSelectedRange(joined);
            scrollToSelectedRangeAfterLayoutIfNecessary();
        }
        return;
    }
    // A locked pane would refuse the load, so the lock is lifted, unless this item is already the
    // one loaded.
    if (m_binderDocumentUUIDs != QStringList {uuid})
        setLockedInPlace(false);
    // Without a range this is a plain load. With one it counts as a search, which by preference
    // can force mode 0, the mode in which the range is selected below.
    if (range.length == 0) {
        setBinderDocuments({item});
        return;
    }
    setBinderDocuments_fromSearchTable({item}, true);
    JXBaseTextView* text = firstTextView();
    // The end of the range is held against the text: a start of 95 and a length of 10 end at 105,
    // too far for 100 characters. The item is then shown without a selection.
    if (text && item->isTextType() && editorViewMode() == 0 && shownTextStorage()
        && range.max() <= shownTextStorage()->length()) {
        text->setSelectedRange(range);
        scrollToSelectedRangeAfterLayoutIfNecessary();
    }
}

void PLMDocumentViewController::loadWebURL(const QUrl& url)
{
    // Emptying the pane comes first because it clears the viewer, refreshes the header and lowers
    // m_isDisplayingExternalMedia; done later, it would undo the steps below.
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        PLMBinderDocumentList(), false, false, false);
    m_mediaController->loadWebURL(url);
    selectTabs(MediaTab, MediaTab);
    setHeaderViewTitle(url.toString());
    m_headerView->setIcon(QIcon::fromTheme(QStringLiteral("text-html")));
    m_isDisplayingExternalMedia = true;
    m_headerView->updateNavigationArrows();
    if (m_mainDocument)
        PLMProjectUIStatesPort::of(m_mainDocument)->setUIElementState_forKey(url.toString(), webURLAutosaveName());
}

bool PLMDocumentViewController::loadMediaFileFromPath(const QString& path)
{
    // The pane is emptied before the file is tested, so a false result can leave it without items,
    // whereas loadSnapshotInfo tests first.
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        PLMBinderDocumentList(), false, false, false);
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    // No binder item stands behind the file, so -1 is passed for its type and the options are
    // empty.
    m_mediaController->showMediaFileAtPath_type_options(path, -1, {});
    selectTabs(MediaTab, MediaTab);
    setHeaderViewTitle(path);
    m_headerView->setIcon(QFileIconProvider().icon(file));
    m_isDisplayingExternalMedia = true;
    m_headerView->updateNavigationArrows();
    // Not sandboxed here, so the path alone finds the file again (no bookmark data).
    if (m_mainDocument)
        PLMProjectUIStatesPort::of(m_mainDocument)->setUIElementState_forKey(path, mediaFilePathAutosaveName());
    return true;
}
