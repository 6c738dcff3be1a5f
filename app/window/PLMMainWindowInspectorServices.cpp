/*
 * Answers the inspector's questions about the project window and passes its edits on. Requests
 * about stored data go to the project document, which may be absent: reads then fall back to a
 * plain value such as null, empty or zero, and writes do nothing. Requests about what is on screen
 * mostly go to the followed editor, which is the one the inspector is locked to or else the
 * current one, looked up anew on each call. Link clicks combine both: the document finds the item,
 * and the window or an editor shows it.
 */
#include "app/window/PLMMainWindowInspectorServices.h"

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

#include "app/metadata/PLMSectionTypesModel.h"
#include <QMimeData>

namespace {

// A locked editor wins over the current one, so the inspector keeps describing it while the user
// works elsewhere. The result may be null and callers check it.
PLMDocumentViewController* followedEditor(PLMMainWindowController& window)
{
    if (PLMDocumentViewController* locked = window.lockedInspectorDocumentViewController())
        return locked;
    return window.currentDocumentViewController();
}

} // namespace

// The window is used without null checks, so it must stay alive as long as this object answers
// calls. The document may be null, and the methods test for that.
PLMMainWindowInspectorServices::PLMMainWindowInspectorServices(
    PLMMainWindowController& window, PLMProjectPort* document)
    : m_window(&window)
    , m_document(document)
{
}

PLMBinderDocumentPointer PLMMainWindowInspectorServices::binderDocumentForUniqueID(const QString& uuid) const
{
    return m_document ? m_document->binderDocumentForUniqueID(uuid) : nullptr;
}

bool PLMMainWindowInspectorServices::followedEditorIsDisplayingSnapshot() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    if (!editor)
        return false;
    // While the docked quick reference pane has the focus, its snapshot state is the one asked
    // for, not that of the main editor around it.
    return editor->dockedQuickRefPaneHasFirstResponder() ? editor->dockedQuickRefIsDisplayingSnapshot()
                                                         : editor->isDisplayingSnapshot();
}

PLMBinderDocumentPointer PLMMainWindowInspectorServices::followedEditorInspectedBinderDocument() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor ? editor->inspectedBinderDocument() : nullptr;
}

platform::TextView* PLMMainWindowInspectorServices::followedEditorInspectedTextView() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor ? editor->inspectedTextView() : nullptr;
}

qint64 PLMMainWindowInspectorServices::storedInspectorViewMode() const
{
    // Without a project the answer is 0, which callers cannot tell from a stored 0.
    return m_document ? m_document->crossPlatformUIStates().inspectorViewMode : 0;
}

void PLMMainWindowInspectorServices::setStoredInspectorViewMode(qint64 mode)
{
    // Assigns straight into the state object that the document returns by reference, the same one
    // storedInspectorViewMode() reads.
    if (m_document)
        m_document->crossPlatformUIStates().inspectorViewMode = mode;
}

std::shared_ptr<JXTextStorage> PLMMainWindowInspectorServices::notesTextStorageForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document ? m_document->notesTextStorageForBinderDocument(item) : nullptr;
}

std::shared_ptr<platform::TextStorage> PLMMainWindowInspectorServices::synopsisTextStorageForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_document ? m_document->synopsisTextStorageForBinderDocument(item) : nullptr;
}

void PLMMainWindowInspectorServices::setTitleOfBinderDocument(const QString& uuid, const QString& title)
{
    if (m_document)
        m_document->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

QString PLMMainWindowInspectorServices::pathOfIndexCardPictureForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    return m_document ? m_document->pathOfIndexCardPictureForBinderDocument(item) : QString();
}

QString PLMMainWindowInspectorServices::filePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document ? m_document->filePathForBinderDocument(item) : QString();
}

void PLMMainWindowInspectorServices::setHasChanges()
{
    // Only sets the flag; this class offers no way to clear it.
    if (m_document)
        m_document->setHasChanges(true);
}

// Walks the model's list by index but hands out tags, because a tag is what
// setLabelOfBinderDocument() expects back. The pairs keep the list's order, and the result is
// empty without a project.
QList<std::pair<qint64, QString>> PLMMainWindowInspectorServices::labelEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    if (m_document)
        for (qsizetype index = 0; index < m_document->labelAndStatusModel().labelList().size(); ++index) {
            const qint64 tag = m_document->labelAndStatusModel().labelTagForIndex(index);
            entries.append({tag, m_document->labelAndStatusModel().labelNameForTag(tag)});
        }
    return entries;
}

// Built like labelEntries(), but from the status list: a tag from here belongs in
// setStatusOfBinderDocument(), not in the label setter.
QList<std::pair<qint64, QString>> PLMMainWindowInspectorServices::statusEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    if (m_document)
        for (qsizetype index = 0; index < m_document->labelAndStatusModel().statusList().size(); ++index) {
            const qint64 tag = m_document->labelAndStatusModel().statusTagForIndex(index);
            entries.append({tag, m_document->labelAndStatusModel().statusNameForTag(tag)});
        }
    return entries;
}

void PLMMainWindowInspectorServices::setLabelOfBinderDocument(const QString& uuid, qint64 tag)
{
    // The model's setter works on lists, so a single change goes in as one tag and one identifier.
    if (m_document)
        m_document->labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs({tag}, {uuid});
}

void PLMMainWindowInspectorServices::setStatusOfBinderDocument(const QString& uuid, qint64 tag)
{
    if (m_document)
        m_document->labelAndStatusModel().setStatusItems_forBinderDocumentsWithUniqueIDs({tag}, {uuid});
}

void PLMMainWindowInspectorServices::setIncludeInCompileOfBinderDocument(const QString& uuid, bool include)
{
    if (m_document)
        m_document->setIncludeInExport_forBinderDocumentsWithUniqueIDs({include}, {uuid});
}

void PLMMainWindowInspectorServices::markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes)
{
    // The final false means that a change notification is not forced; whether one goes out is left
    // to the document.
    if (m_document)
        m_document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changes, false);
}

bool PLMMainWindowInspectorServices::binderDocumentHasComments(const PLMBinderDocumentPointer& item) const
{
    return m_document && m_document->binderDocumentHasComments(item);
}

bool PLMMainWindowInspectorServices::binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return false;
    // An entry counts only when its value has text. Values "" and "Paris" give true at the second
    // one; if all are empty the answer is false, as for an item with no entries.
    for (const QVariant& value : item->customMetaData())
        if (!value.toString().isEmpty())
            return true;
    return false;
}

bool PLMMainWindowInspectorServices::projectHasProjectBookmarks() const
{
    return m_document && !m_document->projectBookmarks().isEmpty();
}

QString PLMMainWindowInspectorServices::displayTitleForBinderDocument(const PLMBinderDocument& item) const
{
    // Without a project the item's own title stands in for the display title.
    return m_document ? m_document->displayTitleForBinderDocument(item) : item.title();
}

const void* PLMMainWindowInspectorServices::notificationObject() const
{
    return m_document ? m_document->notificationObject() : nullptr;
}

PLMProjectDocumentServices* PLMMainWindowInspectorServices::projectDocumentServices() const
{
    return m_document;
}

// Returns true once the click has been dealt with, which includes showing the not found alert and
// a mode that opens nothing. False means an outside link that was not opened, a project link
// without an identifier, or no project to look the item up in.
bool PLMMainWindowInspectorServices::openClickedLink(const QVariant& link, quint64 modifierFlags)
{
    // Links of other kinds are settled before the project is needed, so they are tried even
    // without a document.
    if (!JXURLAdditions::isCustomTextLink(link))
        return PLMTextEditorController::openOutsideLink(link) == PLMLinkClickResult::OpenedOutside;
    const QString itemID = JXURLAdditions::plumenerLinkUniqueID(link);
    if (itemID.isEmpty() || !m_document)
        return false;
    // A link that passed through a URL may come back with its identifier in lower case.
    PLMBinderDocumentPointer item = m_document->binderDocumentForUniqueID(itemID);
    // The identifier is tried as given first and in upper case only after a miss: ab12 finds an
    // item stored as AB12 on the second try.
    if (!item)
        item = m_document->binderDocumentForUniqueID(itemID.toUpper());
    if (!item) {
        PLMDocumentViewController::alertDocumentLinkNotFound();
        return true;
    }
    PLMDocumentViewController* current = m_window->currentDocumentViewController();
    // The open mode and the modifier keys choose the place together, so the same link can open
    // elsewhere with a key held.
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
        // Reached both when there is no current editor and when it is locked in place, so the item
        // is still shown without disturbing a locked editor.
        m_window->showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
        break;
    case PLMLinkOpenPlace::OtherEditor:
        // The window is asked for an editor other than the current one, and false means the item
        // was not opened there. That case, and having no current editor, fall through to the quick
        // reference.
        if (current && m_window->openBinderDocuments_inOtherDocumentViewControllerThan({item}, current))
            break;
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

platform::UndoManager* PLMMainWindowInspectorServices::notesUndoManagerForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    // The item is tested here as well, so the document is never asked for the undo manager of a
    // null item.
    return m_document && item ? m_document->notesUndoManagerForBinderDocument(item) : nullptr;
}

platform::UndoManager* PLMMainWindowInspectorServices::projectUndoManager()
{
    return m_document ? m_document->undoManager() : nullptr;
}

QColor PLMMainWindowInspectorServices::currentRevisionColor() const
{
    // Every editor of the window answers the project's revision colour; any of them serves.
    PLMDocumentViewController* editor = m_window->currentDocumentViewController();
    // An editor may have no writing text editor, so both steps are checked; the fallback is an
    // invalid colour, which callers can detect with isValid().
    PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    return text ? text->currentRevisionColor() : QColor();
}

PLMEditorPaneWindowServices* PLMMainWindowInspectorServices::documentLinkServices()
{
    // The window itself implements the editor panes' services, so no separate object is needed for
    // links.
    return m_window;
}

void PLMMainWindowInspectorServices::revealInspectorIfNecessaryAndMakeKey(bool makeKey)
{
    m_window->revealInspectorIfNecessaryAndMakeKey(makeKey);
}

PLMSearchResultsServices* PLMMainWindowInspectorServices::searchResultsController() const
{
    return m_window->searchResultsController();
}

QString PLMMainWindowInspectorServices::binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    PLMBinderController* binder = m_window->binderController();
    // An empty path stands for a missing binder controller or a null item.
    return binder && item ? binder->pathOfBinderDocument(item) : QString();
}

// View mode 1 is the one that counts as joined texts. Any other mode, a missing editor, or focus
// in the docked pane gives false.
bool PLMMainWindowInspectorServices::followedEditorShowsJoinedTexts() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    // The docked copyholder always shows one text.
    return editor && !editor->dockedQuickRefPaneHasFirstResponder() && editor->editorViewMode() == 1;
}

PLMBinderDocumentList PLMMainWindowInspectorServices::followedEditorBinderDocumentsAffectedByChangesToRanges(
    const QList<platform::Range>& ranges) const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    return editor ? editor->binderDocumentsAffectedByChangesToRanges(ranges) : PLMBinderDocumentList();
}

double PLMMainWindowInspectorServices::followedEditorTextScaleFactor() const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    const PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    // With no text editor to ask, the factor is 1.0, which leaves sizes unchanged when multiplied.
    return text ? text->textScaleFactor() : 1.0;
}

void PLMMainWindowInspectorServices::zoomFollowedEditorText(bool zoomIn)
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    PLMTextEditorController* text = editor ? editor->writingTextEditor() : nullptr;
    // Zooming acts on the same text editor that followedEditorTextScaleFactor() reads; without one
    // the request is dropped.
    if (!text)
        return;
    if (zoomIn)
        text->zoomIn();
    else
        text->zoomOut();
}

bool PLMMainWindowInspectorServices::commentsUseTextScale() const
{
    // The negated test makes the answer true without a project; otherwise the stored option
    // decides.
    return !m_document || m_document->textDisplayOptions().commentsUseTextScale;
}

double PLMMainWindowInspectorServices::commentsScaleFactor() const
{
    return m_document ? m_document->textDisplayOptions().commentsScaleFactor : 1.0;
}

platform::Attributes PLMMainWindowInspectorServices::defaultInspectorFootnoteAttributes() const
{
    // The document is passed on even when null, which leaves the choice of attributes in that case
    // to the preferences controller.
    return PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForMainDocument(m_document);
}

QString PLMMainWindowInspectorServices::inspectorFootnoteMarker() const
{
    return PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(m_document);
}

// Gives nullopt when there is no project to take completions from. An empty list is a different
// answer: the project was asked and had nothing to offer.
std::optional<QStringList> PLMMainWindowInspectorServices::commentCompletions(
    const QString& partialWord, const QStringList& words) const
{
    if (!m_document)
        return std::nullopt;
    return PLMProjectCommands::completions(
        m_document->projectCommands().autoCompleteList(), partialWord, words, -1, false);
}

bool PLMMainWindowInspectorServices::saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
{
    // Evaluated from left to right, so saving is attempted only with both a project and an item.
    // False covers a missing one as well as a save that did not succeed.
    return m_document && item && m_document->saveIndexCardPictureFile_forBinderDocument(path, item);
}

bool PLMMainWindowInspectorServices::saveIndexCardPictureData(
    const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
{
    return m_document && item
        && m_document->saveIndexCardPictureData_withOriginalFilename_forBinderDocument(data, filename, item);
}

// Has three outcomes: nullopt when the drag carries no binder items, a null pointer when it does
// but they are not from a local drag of this project's binder, and otherwise the first dragged
// item. Callers must test the optional before the pointer.
std::optional<PLMBinderDocumentPointer> PLMMainWindowInspectorServices::firstLocallyDraggedBinderDocument(
    const platform::DraggingInfo& info) const
{
    if (!info.data || !info.data->hasFormat(PLMPasteboardTypeBinderItem))
        return std::nullopt;
    PLMBinderController* binder = m_document ? m_document->binderController() : nullptr;
    // Locality is checked before draggedItems() is read, because that list says nothing about a
    // drag begun elsewhere. The empty test protects first() below.
    if (!binder || !binder->binderDocumentsDragIsLocal(info) || binder->draggedItems().isEmpty())
        return PLMBinderDocumentPointer();
    return binder->draggedItems().first();
}

QColor PLMMainWindowInspectorServices::tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // An invalid colour means no tint, whether the option is off or there is no project or item.
    if (!m_document || !item || !m_document->projectDisplayOptions().tintIndexCardsWithLabelColor())
        return {};
    return m_document->labelAndStatusModel().tintedLabelColorForBinderDocument_backgroundColorType(
        item.get(), PLMLabelAndStatusModel::IndexCardBackground);
}

QList<std::pair<QString, QString>> PLMMainWindowInspectorServices::sectionTypeEntries() const
{
    QList<std::pair<QString, QString>> entries;
    if (!m_document)
        return entries;
    // A type lacking either key still yields a pair, with an empty string in that place, so the
    // result matches the model's types in number and order.
    for (const QVariant& type : m_document->sectionTypesModel().sectionTypes()) {
        const QVariantMap entry = type.toMap();
        entries.append(
            {entry.value(QStringLiteral("Identifier")).toString(), entry.value(QStringLiteral("Name")).toString()});
    }
    return entries;
}

QString PLMMainWindowInspectorServices::effectiveSectionTypeNameForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    // The model takes the item by reference, so a null pointer has to be caught before it is
    // dereferenced.
    return m_document && item ? m_document->sectionTypesModel().sectionTypeNameForBinderDocument(*item) : QString();
}

PLMBinderDocumentPointer PLMMainWindowInspectorServices::ancestorDeterminingDefaultSectionTypeForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    return m_document && item
        ? m_document->sectionTypesModel().ancestorDeterminingDefaultSectionTypeForBinderDocument(*item)
        : nullptr;
}

void PLMMainWindowInspectorServices::setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
{
    if (m_document)
        m_document->sectionTypesModel().setSectionTypes_forBinderDocumentsWithUniqueIDs({identifier}, {uuid});
}

void PLMMainWindowInspectorServices::setDefaultSubdocumentSectionTypeOfBinderDocument(
    const QString& uuid, const QString& identifier)
{
    // This sets the default that applies to the item's subdocuments; the item's own type goes
    // through setSectionTypeOfBinderDocument().
    if (m_document)
        m_document->sectionTypesModel().setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
            {identifier}, {uuid});
}

void PLMMainWindowInspectorServices::setCreatedDateOfBinderDocument(const QString& uuid, const QDateTime& date)
{
    // An invalid date is dropped here, so a default-constructed QDateTime cannot replace the
    // stored one.
    if (m_document && date.isValid())
        m_document->labelAndStatusModel().setCreatedDates_forBinderDocumentsWithUniqueIDs({date}, {uuid});
}

void PLMMainWindowInspectorServices::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    if (m_document)
        m_document->orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

// Uses the same lookup as the insertion below, so it can serve to decide whether that command is
// offered.
bool PLMMainWindowInspectorServices::hasMediaPlayerForTimeStamp() const
{
    return m_window->currentMediaPlayerView() != nullptr;
}

bool PLMMainWindowInspectorServices::insertMediaFileTimeStampIntoTextView(platform::TextView& textView)
{
    // The player is looked up again at the moment of insertion, since it may have gone after
    // hasMediaPlayerForTimeStamp() was asked. Without one the text view is left alone and the
    // answer is false.
    const PLMMediaPlayerViewing* player = m_window->currentMediaPlayerView();
    return player && PLMProjectCommands::insertMediaFileTimeStampFromPlayerView_intoTextView(*player, textView);
}

PLMInspectorTextOptions PLMMainWindowInspectorServices::projectTextOptions() const
{
    PLMInspectorTextOptions options;
    // Without a project the default values of PLMInspectorTextOptions stand.
    if (!m_document)
        return options;
    options.continuousSpellChecking = m_document->projectDisplayOptions().isContinuousSpellCheckingEnabled();
    options.automaticQuoteSubstitution = m_document->projectDisplayOptions().isAutomaticQuoteSubstitutionEnabled();
    options.automaticDashSubstitution = m_document->projectDisplayOptions().isAutomaticDashSubstitutionEnabled();
    options.showsFootnoteNumbers = m_document->projectDisplayOptions().showsInspectorFootnoteNumbering();
    return options;
}

PLMProjectKeywordsServices* PLMMainWindowInspectorServices::projectKeywordsServices()
{
    // The pointer refers to an object the document hands out by reference, so it should not be
    // kept longer than the document lives.
    return m_document ? &m_document->keywordsServices() : nullptr;
}

PLMProjectBookmarksServices* PLMMainWindowInspectorServices::projectBookmarksServices()
{
    return m_document ? &m_document->bookmarksServices() : nullptr;
}

bool PLMMainWindowInspectorServices::storedInspectorShowsProjectBookmarks() const
{
    return m_document && m_document->crossPlatformUIStates().inspectorShowsProjectBookmarks;
}

void PLMMainWindowInspectorServices::setStoredInspectorShowsProjectBookmarks(bool shows)
{
    if (m_document)
        m_document->crossPlatformUIStates().inspectorShowsProjectBookmarks = shows;
}

bool PLMMainWindowInspectorServices::storedInspectorShowsSimilarTexts() const
{
    return m_document && m_document->crossPlatformUIStates().inspectorShowsSimilarTexts;
}

void PLMMainWindowInspectorServices::setStoredInspectorShowsSimilarTexts(bool shows)
{
    if (m_document)
        m_document->crossPlatformUIStates().inspectorShowsSimilarTexts = shows;
}

namespace {

// Maps a section number to its stored flag, so that reading and writing share one numbering: 2,
// for example, is the general metadata. The pointer leads into the given state object and is good
// only while that exists. A new section needs a case here, or its state is neither read nor
// written.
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

bool PLMMainWindowInspectorServices::storedInspectorSectionCollapsed(qint64 section) const
{
    const bool* flag = m_document ? storedCollapsedFlag(m_document->crossPlatformUIStates(), section) : nullptr;
    // The fallback counts only when there is no flag. Without a project, section 3 (custom
    // metadata) is collapsed and the others are open; with one, the stored flag decides, and an
    // unknown section such as 7 is open.
    return flag ? *flag : section == 3;
}

void PLMMainWindowInspectorServices::setStoredInspectorSectionCollapsed(qint64 section, bool collapsed)
{
    // The flag is null without a project or for a section outside 0 to 4, and the change is then
    // ignored.
    if (bool* flag = m_document ? storedCollapsedFlag(m_document->crossPlatformUIStates(), section) : nullptr)
        *flag = collapsed;
}

bool PLMMainWindowInspectorServices::storedUIStateWasReadFromLegacySettings() const
{
    return m_document && m_document->crossPlatformUIStates().didReadFromLegacyPropertyListSettings;
}

bool PLMMainWindowInspectorServices::projectDefinesCustomMetaDataFields() const
{
    return m_document && !m_document->customMetaDataList().isEmpty();
}

QString PLMMainWindowInspectorServices::projectPackagePath() const
{
    return m_document ? m_document->projectPath() : QString();
}

// Finds where an item's text lies in the inspected view, which may show that text alone or as one
// part of several joined texts. Gives nullopt when the view shows neither or the item is not a
// text.
std::optional<platform::Range> PLMMainWindowInspectorServices::followedEditorRangeOfTextOfBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    const PLMDocumentViewController* editor = followedEditor(*m_window);
    platform::TextView* view = editor ? editor->inspectedTextView() : nullptr;
    if (!view || !item || !m_document || !item->isTextType())
        return std::nullopt;
    const std::shared_ptr<JXTextStorage> storage = m_document->mainTextStorageForBinderDocument(item);
    if (!storage)
        return std::nullopt;
    // Compares storage objects, not their contents, so two items with equal texts are never
    // confused. A text of 120 characters shown alone gives the range from 0 with length 120.
    if (view->textStorage() == storage.get())
        return platform::Range(0, storage->length());
    const std::shared_ptr<JXAggregateTextStorage>& joined = editor->aggregateTextStorage();
    // The view must show the joined storage itself; the editor may have one while the inspected
    // view displays something else.
    if (!joined || view->textStorage() != joined.get())
        return std::nullopt;
    const QList<std::shared_ptr<platform::TextStorage>> components = joined->componentTextStorages();
    // The position among the components selects the range: a match at index 2 gives the range of
    // the third joined text.
    for (qsizetype index = 0; index < components.size(); ++index)
        if (components[index] == storage)
            return joined->rangeOfTextStorageForComponentAtIndex(index);
    return std::nullopt;
}

QVariant PLMMainWindowInspectorServices::UIStateForKey(const QString& key) const
{
    // An invalid QVariant is returned without a project, so callers need their own default for
    // that case.
    return m_document ? m_document->UIStateForKey(key) : QVariant();
}

void PLMMainWindowInspectorServices::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    if (m_document)
        m_document->setUIElementState_forKey(value, key);
}

PLMSnapshotStoreServices* PLMMainWindowInspectorServices::snapshotStoreServices()
{
    return m_document ? &m_document->snapshotStoreServices() : nullptr;
}

bool PLMMainWindowInspectorServices::loadSnapshotInfoInFollowedEditorCopyholder(const QVariantMap& description)
{
    PLMDocumentViewController* editor = followedEditor(*m_window);
    // False covers both a missing editor and a snapshot that the editor did not load.
    return editor && editor->loadSnapshotInfoInAssistantEditor(description);
}
