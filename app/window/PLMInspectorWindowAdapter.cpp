/*
 * Answers the inspector's questions and carries out its edits by passing them on to the project's
 * ports and to the parts of its window. Questions about the text beside the inspector go to the
 * followed editor, which is the one the inspector is locked to or else the current one, looked up
 * afresh at each call. Project questions go through a port fetched from the document at the time
 * of the call. The document may be null: the setters then do nothing, and queries that test for it
 * give an empty or default answer.
 */
#include "app/window/PLMInspectorWindowAdapter.h"
#include "app/texteditor/PLMMediaTimeStamps.h"
#include "app/window/PLMWindowEditors.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include <QMimeData>

namespace {

// The locked editor wins over the current one, so moving the focus to another editor does not
// change what a locked inspector reports. The result may be null, and callers test it before use.
PLMDocumentViewController* followedEditor(const PLMInspectorWindowParts& window)
{
    if (PLMDocumentViewController* locked = window.editors.lockedInspectorEditor())
        return locked;
    return window.editors.currentEditor();
}

} // namespace

PLMInspectorWindowAdapter::PLMInspectorWindowAdapter(PLMInspectorWindowParts window, PLMProjectPort* document)
    : m_window(std::move(window))
    , m_document(document)
{
}

PLMBinderDocumentPointer PLMInspectorWindowAdapter::binderDocumentForUniqueID(const QString& uuid) const
{
    return m_document ? PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(uuid) : nullptr;
}

bool PLMInspectorWindowAdapter::followedEditorIsDisplayingSnapshot() const
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    if (!editor)
        return false;
    // One editor can show two things, its own text and the docked copyholder. Whichever has the
    // focus is asked, so a snapshot in the copyholder does not count while the focus is in the
    // main text.
    return editor->dockedQuickRefPaneHasFirstResponder() ? editor->dockedQuickRefIsDisplayingSnapshot()
                                                         : editor->isDisplayingSnapshot();
}

PLMBinderDocumentPointer PLMInspectorWindowAdapter::followedEditorInspectedBinderDocument() const
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    return editor ? editor->inspectedBinderDocument() : nullptr;
}

platform::TextView* PLMInspectorWindowAdapter::followedEditorInspectedTextView() const
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    return editor ? editor->inspectedTextView() : nullptr;
}

qint64 PLMInspectorWindowAdapter::storedInspectorViewMode() const
{
    return m_document ? PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().inspectorViewMode : 0;
}

void PLMInspectorWindowAdapter::setStoredInspectorViewMode(qint64 mode)
{
    // Assigns through the reference the port gives, so the next storedInspectorViewMode reads this
    // value. The mode is stored as given, without a range check.
    if (m_document)
        PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().inspectorViewMode = mode;
}

std::shared_ptr<JXTextStorage> PLMInspectorWindowAdapter::notesTextStorageForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document ? PLMItemTextStoragesPort::of(m_document)->notesTextStorageForBinderDocument(item) : nullptr;
}

std::shared_ptr<platform::TextStorage> PLMInspectorWindowAdapter::synopsisTextStorageForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document ? PLMItemTextStoragesPort::of(m_document)->synopsisTextStorageForBinderDocument(item) : nullptr;
}

void PLMInspectorWindowAdapter::setTitleOfBinderDocument(const QString& uuid, const QString& title)
{
    if (m_document)
        PLMItemEditsPort::of(m_document)->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

QString PLMInspectorWindowAdapter::pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document ? PLMItemFilesPort::of(m_document)->pathOfIndexCardPictureForBinderDocument(item) : QString();
}

QString PLMInspectorWindowAdapter::filePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document ? PLMItemFilesPort::of(m_document)->filePathForBinderDocument(item) : QString();
}

void PLMInspectorWindowAdapter::setHasChanges()
{
    if (m_document)
        PLMProjectChangesPort::of(m_document)->setHasChanges(true);
}

// Pairs each label's tag with its name, in the order of the model's list. The tag is what
// setLabelOfBinderDocument expects back; a position in this list is not a tag.
QList<std::pair<qint64, QString>> PLMInspectorWindowAdapter::labelEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    if (m_document)
        for (qsizetype index = 0;
             index < PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel().labelList().size(); ++index) {
            // Goes from index to tag and then from tag to name, so both halves of a pair come from
            // the same label even where tags do not run in step with the indexes.
            const qint64 tag
                = PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel().labelTagForIndex(index);
            entries.append(
                {tag, PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel().labelNameForTag(tag)});
        }
    return entries;
}

// Built like labelEntries but from the status list. Status tags and label tags are separate sets,
// so a tag from here belongs in setStatusOfBinderDocument only.
QList<std::pair<qint64, QString>> PLMInspectorWindowAdapter::statusEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    if (m_document)
        for (qsizetype index = 0;
             index < PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel().statusList().size(); ++index) {
            const qint64 tag
                = PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel().statusTagForIndex(index);
            entries.append(
                {tag, PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel().statusNameForTag(tag)});
        }
    return entries;
}

void PLMInspectorWindowAdapter::setLabelOfBinderDocument(const QString& uuid, qint64 tag)
{
    // The model's call takes a list of labels and a list of items, so a single edit goes in as two
    // lists of one. The status, section type, compile and date setters below do the same.
    if (m_document)
        PLMProjectMetadataModelsPort::of(m_document)
            ->labelAndStatusModel()
            .setLabels_forBinderDocumentsWithUniqueIDs({tag}, {uuid});
}

void PLMInspectorWindowAdapter::setStatusOfBinderDocument(const QString& uuid, qint64 tag)
{
    if (m_document)
        PLMProjectMetadataModelsPort::of(m_document)
            ->labelAndStatusModel()
            .setStatusItems_forBinderDocumentsWithUniqueIDs({tag}, {uuid});
}

void PLMInspectorWindowAdapter::setIncludeInCompileOfBinderDocument(const QString& uuid, bool include)
{
    if (m_document)
        PLMItemEditsPort::of(m_document)->setIncludeInExport_forBinderDocumentsWithUniqueIDs({include}, {uuid});
}

void PLMInspectorWindowAdapter::markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes)
{
    // The last argument leaves the change notification unforced.
    if (m_document)
        PLMItemChangesPort::of(m_document)
            ->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changes, false);
}

bool PLMInspectorWindowAdapter::binderDocumentHasComments(const PLMBinderDocumentPointer& item) const
{
    return m_document && PLMItemTextQueriesPort::of(m_document)->binderDocumentHasComments(item);
}

bool PLMInspectorWindowAdapter::binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return false;
    // Counts values, not fields: an item whose fields are all blank has no custom metadata. With
    // the values "" and "blue" the answer is true at the second. A value of spaces alone also
    // counts, since nothing is trimmed.
    for (const QVariant& value : item->customMetaData())
        if (!value.toString().isEmpty())
            return true;
    return false;
}

bool PLMInspectorWindowAdapter::projectHasProjectBookmarks() const
{
    return m_document && !PLMProjectBookmarkListPort::of(m_document)->projectBookmarks().isEmpty();
}

QString PLMInspectorWindowAdapter::displayTitleForBinderDocument(const PLMBinderDocument& item) const
{
    // Without a project the item's own title stands in, so a caller still has something to show.
    return m_document ? PLMMetadataProjectPort::of(m_document)->displayTitleForBinderDocument(item) : item.title();
}

const void* PLMInspectorWindowAdapter::notificationObject() const
{
    return m_document ? PLMProjectNotificationObject(m_document) : nullptr;
}

PLMBinderProjectPort* PLMInspectorWindowAdapter::projectDocumentServices() const
{
    return PLMBinderProjectPort::of(m_document);
}

// Tells whether the click has been dealt with, not whether something opened. True also covers a
// missing item the author was alerted to and a mode that opens links nowhere. False is left for an
// outside link that was not opened, a link without an identifier, and a window without a project.
bool PLMInspectorWindowAdapter::openClickedLink(const QVariant& link, quint64 modifierFlags)
{
    // Links that are not the project's own are settled here and never reach the item lookup. Of
    // the possible results only OpenedOutside counts as success.
    if (!JXURLAdditions::isCustomTextLink(link))
        return PLMTextEditorController::openOutsideLink(link) == PLMLinkClickResult::OpenedOutside;
    const QString itemID = JXURLAdditions::plumenerLinkUniqueID(link);
    if (itemID.isEmpty() || !m_document)
        return false;
    // A link that passed through a URL may come back with its identifier in lower case.
    PLMBinderDocumentPointer item = PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(itemID);
    // The spelling in the link is tried first, so upper case is only a second chance: an
    // identifier "ab12" is looked up as "ab12" and then as "AB12".
    if (!item)
        item = PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(itemID.toUpper());
    if (!item) {
        // The alert is the answer to this click, so true is returned and the caller need not try
        // the link again.
        PLMDocumentViewController::alertDocumentLinkNotFound();
        return true;
    }
    // May be null. Each case below that uses the editor tests it first.
    PLMDocumentViewController* current = m_window.editors.currentEditor();
    switch (PLMDocumentViewController::linkOpenPlaceForMode_modifierFlags(
        PLMDocumentViewController::clickedLinksOpenMode(), modifierFlags)) {
    case PLMLinkOpenPlace::Nowhere:
        break;
    case PLMLinkOpenPlace::ThisEditor:
        // The inspector has no text of its own to show the item in: the current editor does, unless the
        // author locked it in place.
        if (current && !current->lockedInPlace()) {
            current->setBinderDocuments({item});
            break;
        }
        // Reached with no current editor or with one locked in place. The item still opens, in a
        // quick reference window, and the locked editor keeps its content.
        m_window.panes.showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
        break;
    case PLMLinkOpenPlace::OtherEditor:
        // The other editor is named relative to the current one, so without a current editor there
        // is nothing to ask. In that case, or when the window reports that it could not open the
        // item there, control falls through to the quick reference.
        if (current && m_window.panes.openBinderDocuments_inOtherDocumentViewControllerThan({item}, current))
            break;
        [[fallthrough]];
    case PLMLinkOpenPlace::QuickReference:
        m_window.panes.showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
        break;
    case PLMLinkOpenPlace::DockedCopyholder:
        // The copyholder belongs to an editor. Without one nothing opens, and the click still
        // counts as dealt with.
        if (current)
            current->openDockedQuickReferenceBinderDocument(item);
        break;
    }
    return true;
}

platform::UndoManager* PLMInspectorWindowAdapter::notesUndoManagerForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    // Notes have an undo manager looked up by item, apart from the project's own one in
    // projectUndoManager. A null item gives null before the port is asked.
    return m_document && item ? PLMItemEditsPort::of(m_document)->notesUndoManagerForBinderDocument(item) : nullptr;
}

platform::UndoManager* PLMInspectorWindowAdapter::projectUndoManager()
{
    return m_document ? PLMProjectUndoPort::of(m_document)->undoManager() : nullptr;
}

QColor PLMInspectorWindowAdapter::currentRevisionColor() const
{
    // Every editor of the window answers the project's revision colour; any of them serves.
    PLMDocumentViewController* editor = m_window.editors.currentEditor();
    PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    // An invalid QColor means that no editor text is there to ask; callers can tell it from a real
    // colour with isValid().
    return text ? text->currentRevisionColor() : QColor();
}

PLMEditorPaneWindowPort* PLMInspectorWindowAdapter::documentLinkServices()
{
    // The address of a part of the window, so it is not null. The caller does not own it and must
    // not delete it.
    return &m_window.panes;
}

void PLMInspectorWindowAdapter::revealInspectorIfNecessaryAndMakeKey(bool makeKey)
{
    m_window.sidebars.revealInspectorIfNecessaryAndMakeKey(makeKey);
}

PLMSearchResultsPort* PLMInspectorWindowAdapter::searchResultsController() const
{
    return m_window.panes.searchResultsController();
}

QString PLMInspectorWindowAdapter::binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // Asks the window's binder controller, so the path does not depend on m_document. It is empty
    // without a binder controller or an item.
    PLMBinderController* binder = m_window.window.binderController();
    return binder && item ? binder->pathOfBinderDocument(item) : QString();
}

bool PLMInspectorWindowAdapter::followedEditorShowsJoinedTexts() const
{
    // View mode 1 is the one that counts as joined texts here. The focus is tested as well,
    // because the editor behind the copyholder may be in mode 1 while the text being worked on is
    // a single one.
    const PLMDocumentViewController* editor = followedEditor(m_window);
    // The docked copyholder always shows one text.
    return editor && !editor->dockedQuickRefPaneHasFirstResponder() && editor->editorViewMode() == 1;
}

PLMBinderDocumentList PLMInspectorWindowAdapter::followedEditorBinderDocumentsAffectedByChangesToRanges(
    const QList<platform::Range>& ranges) const
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    // The ranges are passed on unchanged, so they must be counted in the followed editor's text,
    // not in the inspector's own.
    return editor ? editor->binderDocumentsAffectedByChangesToRanges(ranges) : PLMBinderDocumentList();
}

double PLMInspectorWindowAdapter::followedEditorTextScaleFactor() const
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    const PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    // 1.0 leaves sizes unchanged when a caller multiplies by it, so a missing editor or text needs
    // no special case.
    return text ? text->textScaleFactor() : 1.0;
}

void PLMInspectorWindowAdapter::zoomFollowedEditorText(bool zoomIn)
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    // The editor pointer is const only for the lookup; the text controller it gives can be
    // changed. The size of a zoom step is left to that controller.
    PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    if (!text)
        return;
    if (zoomIn)
        text->zoomIn();
    else
        text->zoomOut();
}

bool PLMInspectorWindowAdapter::commentsUseTextScale() const
{
    // Without a project the comments follow the text scale, and commentsScaleFactor below answers
    // 1.0.
    return !m_document || PLMProjectDisplayPort::of(m_document)->textDisplayOptions().commentsUseTextScale;
}

double PLMInspectorWindowAdapter::commentsScaleFactor() const
{
    return m_document ? PLMProjectDisplayPort::of(m_document)->textDisplayOptions().commentsScaleFactor : 1.0;
}

platform::Attributes PLMInspectorWindowAdapter::defaultInspectorFootnoteAttributes() const
{
    return PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForMainDocument(m_document);
}

QString PLMInspectorWindowAdapter::inspectorFootnoteMarker() const
{
    return PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(m_document);
}

std::optional<QStringList> PLMInspectorWindowAdapter::commentCompletions(
    const QString& partialWord, const QStringList& words) const
{
    // No value means there was no project to ask, which differs from an empty list, where the
    // project was asked and had no match.
    if (!m_document)
        return std::nullopt;
    return PLMProjectCommands::completions(PLMProjectObjectsPort::of(m_document)->projectCommands().autoCompleteList(),
        partialWord, words, -1, PLMProjectCommands::offersOnlyProjectWords());
}

bool PLMInspectorWindowAdapter::saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
{
    // The port takes the path before the item, the reverse of this method's order. With no project
    // or no item nothing is saved and the answer is false.
    return m_document && item
        && PLMItemFilesPort::of(m_document)->saveIndexCardPictureFile_forBinderDocument(path, item);
}

bool PLMInspectorWindowAdapter::saveIndexCardPictureData(
    const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
{
    return m_document && item
        && PLMItemFilesPort::of(m_document)
               ->saveIndexCardPictureData_withOriginalFilename_forBinderDocument(data, filename, item);
}

// Has three answers. No value means that the drag carries no binder items at all; a null pointer
// means that it does, but not from this project's binder or with nothing dragged; otherwise it is
// the first dragged item. Dragging A, B and C gives A. Callers must test the optional and then the
// pointer inside it.
std::optional<PLMBinderDocumentPointer> PLMInspectorWindowAdapter::firstLocallyDraggedBinderDocument(
    const platform::DraggingInfo& info) const
{
    if (!info.data || !info.data->hasFormat(PLMPasteboardTypeBinderItem))
        return std::nullopt;
    PLMBinderController* binder
        = m_document ? PLMBinderController::of(PLMProjectBinderPort::of(m_document)->binderController()) : nullptr;
    // The order of the tests matters: the controller is checked before it is used, and the list is
    // known to hold something before first() is called on it below.
    if (!binder || !binder->binderDocumentsDragIsLocal(info) || binder->draggedItems().isEmpty())
        return PLMBinderDocumentPointer();
    return binder->draggedItems().first();
}

QColor PLMInspectorWindowAdapter::tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // An invalid colour means no tint: the project option is off, or the project or item is
    // missing. The item test also guards the raw pointer handed to the model.
    if (!m_document || !item
        || !PLMProjectDisplayOptionsPort::of(m_document)->projectDisplayOptions().tintIndexCardsWithLabelColor())
        return {};
    return PLMProjectMetadataModelsPort::of(m_document)
        ->labelAndStatusModel()
        .tintedLabelColorForBinderDocument_backgroundColorType(item.get(), PLMLabelAndStatusModel::IndexCardBackground);
}

QList<std::pair<QString, QString>> PLMInspectorWindowAdapter::sectionTypeEntries() const
{
    QList<std::pair<QString, QString>> entries;
    if (!m_document)
        return entries;
    for (const QVariant& type : PLMProjectMetadataModelsPort::of(m_document)->sectionTypesModel().sectionTypes()) {
        const QVariantMap entry = type.toMap();
        // A type without one of these keys gives an empty string in its place and still takes a
        // row, so the list keeps the length and order of the model's.
        entries.append(
            {entry.value(QStringLiteral("Identifier")).toString(), entry.value(QStringLiteral("Name")).toString()});
    }
    return entries;
}

QString PLMInspectorWindowAdapter::effectiveSectionTypeNameForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // The model takes the item by reference, so it must be tested before it is dereferenced. The
    // ancestor query below does so for the same reason.
    return m_document && item
        ? PLMProjectMetadataModelsPort::of(m_document)->sectionTypesModel().sectionTypeNameForBinderDocument(*item)
        : QString();
}

PLMBinderDocumentPointer PLMInspectorWindowAdapter::ancestorDeterminingDefaultSectionTypeForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    return m_document && item ? PLMProjectMetadataModelsPort::of(m_document)
                                    ->sectionTypesModel()
                                    .ancestorDeterminingDefaultSectionTypeForBinderDocument(*item)
                              : nullptr;
}

void PLMInspectorWindowAdapter::setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
{
    if (m_document)
        PLMProjectMetadataModelsPort::of(m_document)
            ->sectionTypesModel()
            .setSectionTypes_forBinderDocumentsWithUniqueIDs({identifier}, {uuid});
}

void PLMInspectorWindowAdapter::setDefaultSubdocumentSectionTypeOfBinderDocument(
    const QString& uuid, const QString& identifier)
{
    // Sets the type that the item's subdocuments get by default; the item's own type is set by
    // setSectionTypeOfBinderDocument.
    if (m_document)
        PLMProjectMetadataModelsPort::of(m_document)
            ->sectionTypesModel()
            .setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs({identifier}, {uuid});
}

void PLMInspectorWindowAdapter::setCreatedDateOfBinderDocument(const QString& uuid, const QDateTime& date)
{
    // An invalid date, such as one from text that did not parse, is dropped, and the stored
    // creation date stays.
    if (m_document && date.isValid())
        PLMProjectMetadataModelsPort::of(m_document)
            ->labelAndStatusModel()
            .setCreatedDates_forBinderDocumentsWithUniqueIDs({date}, {uuid});
}

void PLMInspectorWindowAdapter::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    if (m_document)
        PLMProjectObjectsPort::of(m_document)->orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

bool PLMInspectorWindowAdapter::hasMediaPlayerForTimeStamp() const
{
    return m_window.sidebars.currentMediaPlayerView() != nullptr;
}

bool PLMInspectorWindowAdapter::insertMediaFileTimeStampIntoTextView(platform::TextView& textView)
{
    // The player is looked up again at this moment, since it may have gone after
    // hasMediaPlayerForTimeStamp said yes. Without one the text stays untouched and the answer is
    // false.
    const PLMMediaPlayerViewing* player = m_window.sidebars.currentMediaPlayerView();
    return player && PLMMediaTimeStamps::insertMediaFileTimeStampFromPlayerView_intoTextView(*player, textView);
}

PLMInspectorTextOptions PLMInspectorWindowAdapter::projectTextOptions() const
{
    // A copy of the settings as they are now. Later changes in the project do not reach it, so
    // callers must ask again. Without a project it keeps the defaults of its type.
    PLMInspectorTextOptions options;
    if (!m_document)
        return options;
    options.continuousSpellChecking
        = PLMProjectDisplayOptionsPort::of(m_document)->projectDisplayOptions().isContinuousSpellCheckingEnabled();
    options.automaticQuoteSubstitution
        = PLMProjectDisplayOptionsPort::of(m_document)->projectDisplayOptions().isAutomaticQuoteSubstitutionEnabled();
    options.automaticDashSubstitution
        = PLMProjectDisplayOptionsPort::of(m_document)->projectDisplayOptions().isAutomaticDashSubstitutionEnabled();
    options.showsFootnoteNumbers
        = PLMProjectDisplayOptionsPort::of(m_document)->projectDisplayOptions().showsInspectorFootnoteNumbering();
    return options;
}

PLMProjectKeywordsPort* PLMInspectorWindowAdapter::projectKeywordsServices()
{
    // The object belongs to the project and not to the caller, so the pointer must not be used
    // after the project is gone.
    return m_document ? &PLMProjectObjectsPort::of(m_document)->keywordsServices() : nullptr;
}

PLMProjectBookmarksPort* PLMInspectorWindowAdapter::projectBookmarksServices()
{
    return m_document ? &PLMProjectObjectsPort::of(m_document)->bookmarksServices() : nullptr;
}

bool PLMInspectorWindowAdapter::storedInspectorShowsProjectBookmarks() const
{
    return m_document && PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().inspectorShowsProjectBookmarks;
}

void PLMInspectorWindowAdapter::setStoredInspectorShowsProjectBookmarks(bool shows)
{
    if (m_document)
        PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().inspectorShowsProjectBookmarks = shows;
}

bool PLMInspectorWindowAdapter::storedInspectorShowsSimilarTexts() const
{
    return m_document && PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().inspectorShowsSimilarTexts;
}

void PLMInspectorWindowAdapter::setStoredInspectorShowsSimilarTexts(bool shows)
{
    if (m_document)
        PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().inspectorShowsSimilarTexts = shows;
}

namespace {

// The one place that ties a section number to its stored flag, shared by the reader and the writer
// below so that they cannot disagree. These are not the pane numbers: section 1 is the notes,
// while pane 1 is the bookmarks. An unknown number gives null.
bool* storedCollapsedFlag(PLMCrossPlatformUIStates& states, qint64 section)
{
    switch (section) {
    case 0:
        return &states.inspectorSynopsisCollapsed;
    case 1:
        return &states.inspectorNotesCollapsed;
    case 2:
        return &states.inspectorGeneralMetaDataCollapsed;
    case 3:
        return &states.inspectorCustomMetaDataCollapsed;
    case 4:
        return &states.inspectorKeywordsCollapsed;
    default:
        return nullptr;
    }
}

} // namespace

bool PLMInspectorWindowAdapter::storedInspectorSectionCollapsed(qint64 section) const
{
    const bool* flag = m_document
        ? storedCollapsedFlag(PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates(), section)
        : nullptr;
    // A stored flag wins. Without one only section 3, the custom metadata, counts as collapsed:
    // with no project, 3 gives true and 0 gives false, and an unknown section such as 9 gives
    // false.
    return flag ? *flag : section == 3;
}

void PLMInspectorWindowAdapter::setStoredInspectorSectionCollapsed(qint64 section, bool collapsed)
{
    // The pointer leads into the project's own states, so the assignment changes them directly. An
    // unknown section or a missing project is ignored.
    if (bool* flag = m_document
            ? storedCollapsedFlag(PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates(), section)
            : nullptr)
        *flag = collapsed;
}

bool PLMInspectorWindowAdapter::storedUIStateWasReadFromLegacySettings() const
{
    return m_document
        && PLMProjectDisplayPort::of(m_document)->crossPlatformUIStates().didReadFromLegacyPropertyListSettings;
}

bool PLMInspectorWindowAdapter::projectDefinesCustomMetaDataFields() const
{
    // Asks whether the project has any fields at all; binderDocumentHasCustomMetaData asks whether
    // an item has filled one in.
    return m_document && !PLMBinderMetadataPort::of(m_document)->customMetaDataList().isEmpty();
}

QString PLMInspectorWindowAdapter::projectPackagePath() const
{
    return m_document ? PLMProjectPathPort::of(m_document)->projectPath() : QString();
}

// Finds where an item's text lies in the text the followed editor shows, alone or joined with
// others. No value means that it is not shown there, which differs from an empty range for an item
// shown without text.
std::optional<platform::Range> PLMInspectorWindowAdapter::followedEditorRangeOfTextOfBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    const PLMDocumentViewController* editor = followedEditor(m_window);
    platform::TextView* view = editor ? editor->inspectedTextView() : nullptr;
    if (!view || !item || !m_document || !item->isTextType())
        return std::nullopt;
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(m_document)->mainTextStorageForBinderDocument(item);
    if (!storage)
        return std::nullopt;
    // The view shows this item alone, so its range is the whole text: 120 characters give location
    // 0 and length 120. Storages are compared by identity, so another text with the same words
    // does not match.
    if (view->textStorage() == storage.get())
        return platform::Range(0, storage->length());
    const std::shared_ptr<JXAggregateTextStorage>& joined = editor->aggregateTextStorage();
    // Having a joined storage is not enough. The view must be showing it now, or the range would
    // point into a different text.
    if (!joined || view->textStorage() != joined.get())
        return std::nullopt;
    const QList<std::shared_ptr<platform::TextStorage>> components = joined->componentTextStorages();
    // The index of the matching component is turned into a range by the joined storage itself, so
    // this code need not know how the texts are put together.
    for (qsizetype index = 0; index < components.size(); ++index)
        if (components[index] == storage)
            return joined->rangeOfTextStorageForComponentAtIndex(index);
    return std::nullopt;
}

QVariant PLMInspectorWindowAdapter::UIStateForKey(const QString& key) const
{
    return m_document ? PLMProjectUIStatesPort::of(m_document)->UIStateForKey(key) : QVariant();
}

void PLMInspectorWindowAdapter::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    if (m_document)
        PLMProjectUIStatesPort::of(m_document)->setUIElementState_forKey(value, key);
}

PLMSnapshotStorePort* PLMInspectorWindowAdapter::snapshotStoreServices()
{
    return m_document ? &PLMProjectSnapshotsPort::of(m_document)->snapshotStoreServices() : nullptr;
}

bool PLMInspectorWindowAdapter::loadSnapshotInfoInFollowedEditorCopyholder(const QVariantMap& description)
{
    PLMDocumentViewController* editor = followedEditor(m_window);
    // The snapshot opens beside the editor the inspector follows, which for a locked inspector may
    // not be the current one. False means no editor, or that the editor did not load it.
    return editor && editor->loadSnapshotInfoInAssistantEditor(description);
}
