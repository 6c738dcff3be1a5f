/*
 * Connects the inspector to its project and window: it answers what the inspector shows and
 * carries edits back. Project data comes from the document, which may be null; reads then mostly
 * give an empty, null or default value and edits do nothing. Questions about the text on show go
 * through followedEditor, which chooses the editor anew at each call, so two calls in a row can
 * concern different editors. Clicked links and the revision colour use the window's current editor
 * instead, even while the inspector is locked to another. The inspector's stored view state lives
 * in the project's UI states, not here.
 */
#include "app/window/PLMWindowInspectorAdapter.h"
#include "app/texteditor/PLMMediaTimeStamps.h"

#include "app/binder/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMDocumentBookmarksServices.h"
#include "app/document/PLMDocumentKeywordsServices.h"
#include "app/document/PLMDocumentSnapshotStoreServices.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMProjectPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include <QMimeData>

namespace {

// An editor the inspector is locked to wins over the current one. With neither the result is null,
// and callers have to check for that.
PLMDocumentViewController* followedEditor(PLMMainWindowController& window)
{
    if (PLMDocumentViewController* locked = window.lockedInspectorDocumentViewController())
        return locked;
    return window.currentDocumentViewController();
}

} // namespace

// Both pointers are borrowed and must outlive the adapter. The window comes as a reference and is
// used without a check; the document may be null and is tested before it is dereferenced.
PLMWindowInspectorAdapter::PLMWindowInspectorAdapter(PLMMainWindowController& window, PLMProjectPort* document)
    : m_window(&window)
    , m_document(document)
{
}

PLMBinderDocumentPointer PLMWindowInspectorAdapter::binderDocumentForUniqueID(const QString& uuid) const
{
    return m_document ? m_document->binderDocumentForUniqueID(uuid) : nullptr;
}

// An editor can show one thing in its main area and another in its docked pane. The one with the
// keyboard decides, so moving the focus can change the answer although nothing was loaded.
bool PLMWindowInspectorAdapter::followedEditorIsDisplayingSnapshot() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    if (!editor)
        return false;
    return editor->dockedQuickRefPaneHasFirstResponder() ? editor->dockedQuickRefIsDisplayingSnapshot()
                                                         : editor->isDisplayingSnapshot();
}

PLMBinderDocumentPointer PLMWindowInspectorAdapter::followedEditorInspectedBinderDocument() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor ? editor->inspectedBinderDocument() : nullptr;
}

platform::TextView* PLMWindowInspectorAdapter::followedEditorInspectedTextView() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor ? editor->inspectedTextView() : nullptr;
}

qint64 PLMWindowInspectorAdapter::storedInspectorViewMode() const
{
    return m_document ? m_document->crossPlatformUIStates().inspectorViewMode : 0;
}

// The states come by reference, so the assignment changes the project's own copy and
// storedInspectorViewMode reads it back at once.
void PLMWindowInspectorAdapter::setStoredInspectorViewMode(qint64 mode)
{
    if (m_document)
        m_document->crossPlatformUIStates().inspectorViewMode = mode;
}

std::shared_ptr<JXTextStorage> PLMWindowInspectorAdapter::notesTextStorageForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document ? m_document->notesTextStorageForBinderDocument(item) : nullptr;
}

std::shared_ptr<platform::TextStorage> PLMWindowInspectorAdapter::synopsisTextStorageForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document ? m_document->synopsisTextStorageForBinderDocument(item) : nullptr;
}

void PLMWindowInspectorAdapter::setTitleOfBinderDocument(const QString& uuid, const QString& title)
{
    if (m_document)
        m_document->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

QString PLMWindowInspectorAdapter::pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document ? m_document->pathOfIndexCardPictureForBinderDocument(item) : QString();
}

QString PLMWindowInspectorAdapter::filePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document ? m_document->filePathForBinderDocument(item) : QString();
}

void PLMWindowInspectorAdapter::setHasChanges()
{
    if (m_document)
        m_document->setHasChanges(true);
}

// Goes from list position to tag and from tag to name, keeping the order of the project's list.
// The tag is what setLabelOfBinderDocument expects, not the position: if the third label has tag
// 7, its entry is {7, name} and 7 is the number to send back.
QList<std::pair<qint64, QString>> PLMWindowInspectorAdapter::labelEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    if (m_document)
        for (qsizetype index = 0; index < m_document->labelAndStatusModel().labelList().size(); ++index) {
            const qint64 tag = m_document->labelAndStatusModel().labelTagForIndex(index);
            entries.append({tag, m_document->labelAndStatusModel().labelNameForTag(tag)});
        }
    return entries;
}

// Works as labelEntries does, on the status list. Label tags and status tags are separate sets, so
// a tag from here belongs with setStatusOfBinderDocument only.
QList<std::pair<qint64, QString>> PLMWindowInspectorAdapter::statusEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    if (m_document)
        for (qsizetype index = 0; index < m_document->labelAndStatusModel().statusList().size(); ++index) {
            const qint64 tag = m_document->labelAndStatusModel().statusTagForIndex(index);
            entries.append({tag, m_document->labelAndStatusModel().statusNameForTag(tag)});
        }
    return entries;
}

// The model works on lists of tags and items; a single edit goes in as two lists of one element.
void PLMWindowInspectorAdapter::setLabelOfBinderDocument(const QString& uuid, qint64 tag)
{
    if (m_document)
        m_document->labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs({tag}, {uuid});
}

void PLMWindowInspectorAdapter::setStatusOfBinderDocument(const QString& uuid, qint64 tag)
{
    if (m_document)
        m_document->labelAndStatusModel().setStatusItems_forBinderDocumentsWithUniqueIDs({tag}, {uuid});
}

void PLMWindowInspectorAdapter::setIncludeInCompileOfBinderDocument(const QString& uuid, bool include)
{
    if (m_document)
        m_document->setIncludeInExport_forBinderDocumentsWithUniqueIDs({include}, {uuid});
}

// Passing false leaves it to the document whether this change is announced; the inspector does not
// force a notification.
void PLMWindowInspectorAdapter::markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes)
{
    if (m_document)
        m_document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changes, false);
}

bool PLMWindowInspectorAdapter::binderDocumentHasComments(const PLMBinderDocumentPointer& item) const
{
    return m_document && m_document->binderDocumentHasComments(item);
}

// A field counts only if its value reads as non-empty text: {a: "", b: "x"} gives true, {a: ""}
// gives false. The values come from the item itself, so this works without a project as well.
bool PLMWindowInspectorAdapter::binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return false;
    for (const QVariant& value : item->customMetaData())
        if (!value.toString().isEmpty())
            return true;
    return false;
}

bool PLMWindowInspectorAdapter::projectHasProjectBookmarks() const
{
    return m_document && !m_document->projectBookmarks().isEmpty();
}

// Without a project the item's own title stands in, so there is still something to show.
QString PLMWindowInspectorAdapter::displayTitleForBinderDocument(const PLMBinderDocument& item) const
{
    return m_document ? m_document->displayTitleForBinderDocument(item) : item.title();
}

const void* PLMWindowInspectorAdapter::notificationObject() const
{
    return m_document ? m_document->notificationObject() : nullptr;
}

PLMProjectDocumentServices* PLMWindowInspectorAdapter::projectDocumentServices() const
{
    return m_document;
}

// The result says whether the click has been dealt with, not whether an item was opened. It is
// true as well when the item is missing and the alert was shown, or when the chosen place is
// Nowhere. It is false for an outside link that was not opened outside, for a project link without
// an identifier, and for a project link when there is no project.
bool PLMWindowInspectorAdapter::openClickedLink(const QVariant& link, quint64 modifierFlags)
{
    if (!JXURLAdditions::isCustomTextLink(link))
        return PLMTextEditorController::openOutsideLink(link) == PLMLinkClickResult::OpenedOutside;
    const QString itemID = JXURLAdditions::plumenerLinkUniqueID(link);
    if (itemID.isEmpty() || !m_document)
        return false;
    // A link that passed through a URL may come back with its identifier in lower case.
    PLMBinderDocumentPointer item = m_document->binderDocumentForUniqueID(itemID);
    if (!item)
        item = m_document->binderDocumentForUniqueID(itemID.toUpper());
    // Both spellings failed, so the user is told. Returning true keeps the caller from treating
    // the click as still open.
    if (!item) {
        PLMDocumentViewController::alertDocumentLinkNotFound();
        return true;
    }
    PLMDocumentViewController* current = m_window->currentDocumentViewController();
    // The user's setting for clicked links and the modifier keys held during the click together
    // choose the place.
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
        // Reached without a current editor or with one locked in place; the quick reference shows
        // the item and leaves the locked editor's contents alone.
        m_window->showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
        break;
    case PLMLinkOpenPlace::OtherEditor:
        if (current && m_window->openBinderDocuments_inOtherDocumentViewControllerThan({item}, current))
            break;
        // Reached without a current editor, or when the window could not open the item in another
        // one. Falling through means the item still appears, in a quick reference.
        [[fallthrough]];
    case PLMLinkOpenPlace::QuickReference:
        m_window->showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
        break;
    case PLMLinkOpenPlace::DockedCopyholder:
        if (current)
            current->openDockedQuickReferenceBinderDocument(item);
        break;
    }
    return true;
}

// Undo of notes is asked for per item, apart from the project's undo manager below, so a null item
// gives null just as a missing project does.
platform::UndoManager* PLMWindowInspectorAdapter::notesUndoManagerForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document && item ? m_document->notesUndoManagerForBinderDocument(item) : nullptr;
}

platform::UndoManager* PLMWindowInspectorAdapter::projectUndoManager()
{
    return m_document ? m_document->undoManager() : nullptr;
}

// An invalid colour means that there is no current editor or that it has no text editor.
QColor PLMWindowInspectorAdapter::currentRevisionColor() const
{
    // Every editor of the window answers the project's revision colour; any of them serves.
    PLMDocumentViewController* editor = m_window->currentDocumentViewController();
    PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    return text ? text->currentRevisionColor() : QColor();
}

PLMEditorPaneWindowServices* PLMWindowInspectorAdapter::documentLinkServices()
{
    return m_window;
}

void PLMWindowInspectorAdapter::revealInspectorIfNecessaryAndMakeKey(bool makeKey)
{
    m_window->revealInspectorIfNecessaryAndMakeKey(makeKey);
}

PLMSearchResultsServices* PLMWindowInspectorAdapter::searchResultsController() const
{
    return m_window->searchResultsController();
}

// Uses the window's binder controller and not the document's, so a path can be had even when the
// adapter was made without a document.
QString PLMWindowInspectorAdapter::binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    PLMBinderController* binder = m_window->binderController();
    return binder && item ? binder->pathOfBinderDocument(item) : QString();
}

// While the docked copyholder has the keyboard the answer is false, even if the editor beside it
// joins several texts.
bool PLMWindowInspectorAdapter::followedEditorShowsJoinedTexts() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    // The docked copyholder always shows one text.
    return editor && !editor->dockedQuickRefPaneHasFirstResponder() && editor->editorViewMode() == 1;
}

PLMBinderDocumentList PLMWindowInspectorAdapter::followedEditorBinderDocumentsAffectedByChangesToRanges(
    const QList<platform::Range>& ranges) const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor ? editor->binderDocumentsAffectedByChangesToRanges(ranges) : PLMBinderDocumentList();
}

// Without a followed editor, or with one that has no text editor, the factor is 1.0, so text
// scaled by it keeps its size.
double PLMWindowInspectorAdapter::followedEditorTextScaleFactor() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    const PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    return text ? text->textScaleFactor() : 1.0;
}

// Finds the text editor the same way as followedEditorTextScaleFactor, so zooming changes the
// factor reported there. Without a text editor the request is dropped.
void PLMWindowInspectorAdapter::zoomFollowedEditorText(bool zoomIn)
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    if (!text)
        return;
    if (zoomIn)
        text->zoomIn();
    else
        text->zoomOut();
}

// Without a project this is true, unlike most yes-or-no answers here.
bool PLMWindowInspectorAdapter::commentsUseTextScale() const
{
    return !m_document || m_document->textDisplayOptions().commentsUseTextScale;
}

double PLMWindowInspectorAdapter::commentsScaleFactor() const
{
    return m_document ? m_document->textDisplayOptions().commentsScaleFactor : 1.0;
}

platform::Attributes PLMWindowInspectorAdapter::defaultInspectorFootnoteAttributes() const
{
    return PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForMainDocument(m_document);
}

QString PLMWindowInspectorAdapter::inspectorFootnoteMarker() const
{
    return PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(m_document);
}

// Without a project there is no word list to search, and the answer is nullopt, not an empty list.
std::optional<QStringList> PLMWindowInspectorAdapter::commentCompletions(
    const QString& partialWord, const QStringList& words) const
{
    if (!m_document)
        return std::nullopt;
    return PLMProjectCommands::completions(
        m_document->projectCommands().autoCompleteList(), partialWord, words, -1, false);
}

// False covers a missing project, a missing item and a failed save alike. The item is checked
// before anything is handed to the document.
bool PLMWindowInspectorAdapter::saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
{
    return m_document && item && m_document->saveIndexCardPictureFile_forBinderDocument(path, item);
}

bool PLMWindowInspectorAdapter::saveIndexCardPictureData(
    const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
{
    return m_document && item
        && m_document->saveIndexCardPictureData_withOriginalFilename_forBinderDocument(data, filename, item);
}

// There are three answers, so callers test the optional and then the pointer. Nullopt: the drag
// carries no binder items. A null pointer inside the optional: it carries some, but they were not
// dragged from this project's binder, or there is no binder to ask. Otherwise it is the first
// dragged item.
std::optional<PLMBinderDocumentPointer> PLMWindowInspectorAdapter::firstLocallyDraggedBinderDocument(
    const platform::DraggingInfo& info) const
{
    if (!info.data || !info.data->hasFormat(PLMPasteboardTypeBinderItem))
        return std::nullopt;
    PLMBinderController* binder = m_document ? m_document->binderController() : nullptr;
    // The order matters: the binder is checked before it is asked, and the empty list is ruled out
    // before first() is called below, which needs at least one element.
    if (!binder || !binder->binderDocumentsDragIsLocal(info) || binder->draggedItems().isEmpty())
        return PLMBinderDocumentPointer();
    return binder->draggedItems().first();
}

// An invalid colour means no tint. It is returned without a project or an item, and also when the
// project does not tint index cards with label colours.
QColor PLMWindowInspectorAdapter::tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!m_document || !item || !m_document->projectDisplayOptions().tintIndexCardsWithLabelColor())
        return {};
    return m_document->labelAndStatusModel().tintedLabelColorForBinderDocument_backgroundColorType(
        item.get(), PLMLabelAndStatusModel::IndexCardBackground);
}

// Each type is a map, from which the identifier and the name are taken, in the model's order. A
// missing key gives an empty string instead of dropping the entry, so the count matches the
// model's. The identifier, the first of the pair, is what the section type setters take.
QList<std::pair<QString, QString>> PLMWindowInspectorAdapter::sectionTypeEntries() const
{
    QList<std::pair<QString, QString>> entries;
    if (!m_document)
        return entries;
    for (const QVariant& type : m_document->sectionTypesModel().sectionTypes()) {
        const QVariantMap entry = type.toMap();
        entries.append(
            {entry.value(QStringLiteral("Identifier")).toString(), entry.value(QStringLiteral("Name")).toString()});
    }
    return entries;
}

// The model takes the item by reference, so a null item has to be caught before it is
// dereferenced; it gives a null string.
QString PLMWindowInspectorAdapter::effectiveSectionTypeNameForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document && item ? m_document->sectionTypesModel().sectionTypeNameForBinderDocument(*item) : QString();
}

PLMBinderDocumentPointer PLMWindowInspectorAdapter::ancestorDeterminingDefaultSectionTypeForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    return m_document && item
        ? m_document->sectionTypesModel().ancestorDeterminingDefaultSectionTypeForBinderDocument(*item)
        : nullptr;
}

void PLMWindowInspectorAdapter::setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
{
    if (m_document)
        m_document->sectionTypesModel().setSectionTypes_forBinderDocumentsWithUniqueIDs({identifier}, {uuid});
}

void PLMWindowInspectorAdapter::setDefaultSubdocumentSectionTypeOfBinderDocument(
    const QString& uuid, const QString& identifier)
{
    if (m_document)
        m_document->sectionTypesModel().setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
            {identifier}, {uuid});
}

// An invalid date is ignored, so a half-typed or cleared date field cannot wipe the stored
// creation date.
void PLMWindowInspectorAdapter::setCreatedDateOfBinderDocument(const QString& uuid, const QDateTime& date)
{
    if (m_document && date.isValid())
        m_document->labelAndStatusModel().setCreatedDates_forBinderDocumentsWithUniqueIDs({date}, {uuid});
}

void PLMWindowInspectorAdapter::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    if (m_document)
        m_document->orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

bool PLMWindowInspectorAdapter::hasMediaPlayerForTimeStamp() const
{
    return m_window->currentMediaPlayerView() != nullptr;
}

// Looks the player up again instead of relying on an earlier hasMediaPlayerForTimeStamp, since the
// player may have gone in between. The check comes before the dereference; without a player
// nothing is inserted and the result is false.
bool PLMWindowInspectorAdapter::insertMediaFileTimeStampIntoTextView(platform::TextView& textView)
{
    const PLMMediaPlayerViewing* player = m_window->currentMediaPlayerView();
    return player && PLMMediaTimeStamps::insertMediaFileTimeStampFromPlayerView_intoTextView(*player, textView);
}

// The result is a copy of the settings as they are now, so a later change in the project shows
// only after another call. Without a project the defaults of PLMInspectorTextOptions apply.
PLMInspectorTextOptions PLMWindowInspectorAdapter::projectTextOptions() const
{
    PLMInspectorTextOptions options;
    if (!m_document)
        return options;
    options.continuousSpellChecking = m_document->projectDisplayOptions().isContinuousSpellCheckingEnabled();
    options.automaticQuoteSubstitution = m_document->projectDisplayOptions().isAutomaticQuoteSubstitutionEnabled();
    options.automaticDashSubstitution = m_document->projectDisplayOptions().isAutomaticDashSubstitutionEnabled();
    options.showsFootnoteNumbers = m_document->projectDisplayOptions().showsInspectorFootnoteNumbering();
    return options;
}

// Points to an object the project provides; the caller does not own it and must not delete it.
PLMProjectKeywordsServices* PLMWindowInspectorAdapter::projectKeywordsServices()
{
    return m_document ? &m_document->keywordsServices() : nullptr;
}

PLMProjectBookmarksServices* PLMWindowInspectorAdapter::projectBookmarksServices()
{
    return m_document ? &m_document->bookmarksServices() : nullptr;
}

bool PLMWindowInspectorAdapter::storedInspectorShowsProjectBookmarks() const
{
    return m_document && m_document->crossPlatformUIStates().inspectorShowsProjectBookmarks;
}

void PLMWindowInspectorAdapter::setStoredInspectorShowsProjectBookmarks(bool shows)
{
    if (m_document)
        m_document->crossPlatformUIStates().inspectorShowsProjectBookmarks = shows;
}

bool PLMWindowInspectorAdapter::storedInspectorShowsSimilarTexts() const
{
    return m_document && m_document->crossPlatformUIStates().inspectorShowsSimilarTexts;
}

void PLMWindowInspectorAdapter::setStoredInspectorShowsSimilarTexts(bool shows)
{
    if (m_document)
        m_document->crossPlatformUIStates().inspectorShowsSimilarTexts = shows;
}

namespace {

// The one table from section number to stored flag, used for reading and for writing so that the
// two cannot drift apart. The pointer leads into the states passed in and is valid only as long as
// they are. Unknown numbers give null; a new section needs a case here before its state can be
// kept.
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

// A stored flag wins. Without one only section 3, the custom metadata, counts as collapsed: with
// no project, section 3 gives true and section 0 gives false, and an unknown section 7 gives false
// even with a project.
bool PLMWindowInspectorAdapter::storedInspectorSectionCollapsed(qint64 section) const
{
    const bool* flag = m_document ? storedCollapsedFlag(m_document->crossPlatformUIStates(), section) : nullptr;
    return flag ? *flag : section == 3;
}

// Without a project, or for a section that has no stored flag, the change is silently dropped.
void PLMWindowInspectorAdapter::setStoredInspectorSectionCollapsed(qint64 section, bool collapsed)
{
    if (bool* flag = m_document ? storedCollapsedFlag(m_document->crossPlatformUIStates(), section) : nullptr)
        *flag = collapsed;
}

bool PLMWindowInspectorAdapter::storedUIStateWasReadFromLegacySettings() const
{
    return m_document && m_document->crossPlatformUIStates().didReadFromLegacyPropertyListSettings;
}

bool PLMWindowInspectorAdapter::projectDefinesCustomMetaDataFields() const
{
    return m_document && !m_document->customMetaDataList().isEmpty();
}

QString PLMWindowInspectorAdapter::projectPackagePath() const
{
    return m_document ? m_document->projectPath() : QString();
}

// Tells where the item's text lies in the view the inspector follows. If the view shows that text
// alone, the range is all of it, so 120 characters give location 0 and length 120. If the view
// shows joined texts, it is the item's stretch within them. In all other cases the result is
// nullopt, which differs from the empty range of a text that is shown but has no characters.
std::optional<platform::Range> PLMWindowInspectorAdapter::followedEditorRangeOfTextOfBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    platform::TextView* view = editor ? editor->inspectedTextView() : nullptr;
    // Items that are not text are turned away before their text storage is requested.
    if (!view || !item || !m_document || !item->isTextType())
        return std::nullopt;
    const std::shared_ptr<JXTextStorage> storage = m_document->mainTextStorageForBinderDocument(item);
    if (!storage)
        return std::nullopt;
    // Compares the storage objects, not their contents: another text with the same words does not
    // count as this item's.
    if (view->textStorage() == storage.get())
        return platform::Range(0, storage->length());
    // The editor may hold joined texts while the inspected view shows something else. Ranges in a
    // storage the view does not show would point at the wrong characters, so the two have to be
    // the same object.
    const std::shared_ptr<JXAggregateTextStorage>& joined = editor->aggregateTextStorage();
    if (!joined || view->textStorage() != joined.get())
        return std::nullopt;
    const QList<std::shared_ptr<platform::TextStorage>> components = joined->componentTextStorages();
    // Positions in the component list are the same ones the joined storage takes for its ranges,
    // so the index found can be used directly.
    for (qsizetype index = 0; index < components.size(); ++index)
        if (components[index] == storage)
            return joined->rangeOfTextStorageForComponentAtIndex(index);
    return std::nullopt;
}

QVariant PLMWindowInspectorAdapter::UIStateForKey(const QString& key) const
{
    return m_document ? m_document->UIStateForKey(key) : QVariant();
}

void PLMWindowInspectorAdapter::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    if (m_document)
        m_document->setUIElementState_forKey(value, key);
}

PLMSnapshotStoreServices* PLMWindowInspectorAdapter::snapshotStoreServices()
{
    return m_document ? &m_document->snapshotStoreServices() : nullptr;
}

// The snapshot opens beside the editor the inspector follows, so with a locked inspector it goes
// to the locked editor and not the current one. False means that there was no editor or that the
// editor did not load it.
bool PLMWindowInspectorAdapter::loadSnapshotInfoInFollowedEditorCopyholder(const QVariantMap& description)
{
    PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor && editor->loadSnapshotInfoInAssistantEditor(description);
}
