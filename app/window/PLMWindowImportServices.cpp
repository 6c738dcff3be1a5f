/*
 * Gives importers what they need of an open project by passing each request to the document or to
 * what hangs on it: the binder controller, the undo manager, the preferences and the main window.
 * Apart from the project-import services, made at the first request and then kept, nothing is
 * stored, so answers follow the project's present state. Requests about selection and display go
 * through the window and give an empty list, null or no action without one. Binder requests
 * dereference the binder controller directly, so the project must have one before they are made.
 */
#include "app/document/PLMDocumentImportServices.h"

#include "app/binder/PLMBinderController.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/document/PLMDocumentBinderPasteboard.h"
#include "app/document/PLMDocumentProjectImportServices.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectPort.h"
#include "app/preferences/PLMPreferencesPanelController.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/textview/PLMTextViewProjectServices.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include <QDir>

namespace plmwindowimportservices {

// The result is null both when the project has no window controller and when the controller is of
// another class, so callers test it. The raw pointer keeps nothing alive, which is why each
// request looks it up again instead of storing it.
PLMMainWindowController* windowOf(const PLMProjectPort& document)
{
    return dynamic_cast<PLMMainWindowController*>(document.mainWindowController().get());
}

} // namespace plmwindowimportservices

using plmwindowimportservices::windowOf;

// Only a reference is held, so the document has to outlive these services.
PLMDocumentImportServices::PLMDocumentImportServices(PLMProjectPort& document)
    : m_document(document)
{
}

PLMDocumentImportServices::~PLMDocumentImportServices() = default;

PLMBinderDocumentPointer PLMDocumentImportServices::draftFolder() const
{
    return m_document.binderController()->draftFolder();
}

PLMBinderDocumentPointer PLMDocumentImportServices::researchFolder() const
{
    return m_document.binderController()->researchFolder();
}

PLMBinderDocumentList PLMDocumentImportServices::topLevelBinderDocuments() const
{
    return m_document.binderController()->contents();
}

bool PLMDocumentImportServices::documentsContainDraftItems(const PLMBinderDocumentList& items) const
{
    return m_document.binderController()->documentsContainDraftItems(items);
}

// Folders have their own preparing call in the binder. A null title becomes an empty, non-null
// string on that path only; for other types the title goes on unchanged, null included.
PLMBinderDocumentPointer PLMDocumentImportServices::preparedNewDocumentWithTitle_type(const QString& title, qint64 type)
{
    PLMBinderController& binder = *m_document.binderController();
    if (type == PLMBinderDocument::FolderType)
        return binder.preparedNewGroupDocumentWithTitle(title.isNull() ? QStringLiteral("") : title);
    return binder.preparedNewDocumentWithTitle_type(title, type);
}

PLMBinderDocumentPointer PLMDocumentImportServices::preparedNewScriptDocumentWithTitle(const QString& title)
{
    return m_document.binderController()->preparedNewScriptDocumentWithTitle(title);
}

// An empty list stops here, so parent and index matter only when there is something to insert.
void PLMDocumentImportServices::insertBinderDocuments_inParent_atIndex(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    if (!items.isEmpty())
        m_document.binderController()->insertBinderDocuments_inParent_atIndex(items, parent, index);
}

PLMBinderDocumentList PLMDocumentImportServices::binderOrSearchSelection() const
{
    const PLMMainWindowController* window = windowOf(m_document);
    return window ? window->binderOrSearchSelection() : PLMBinderDocumentList {};
}

void PLMDocumentImportServices::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    if (PLMMainWindowController* window = windowOf(m_document))
        window->revealBinderDocumentsInBinder(items);
}

PLMBinderDocumentList PLMDocumentImportServices::currentSelection() const
{
    const PLMMainWindowController* window = windowOf(m_document);
    return window ? window->currentSelection() : PLMBinderDocumentList {};
}

// Climbs from each item through its parents, so nesting at any depth counts: with Trash > A > B,
// asking about B matches at the third step, and the trash folder itself matches at once. The loop
// variable is a copy because the climb overwrites it; the caller's list stays as it was. Null
// items are skipped.
bool PLMDocumentImportServices::documentsContainTrashItems(const PLMBinderDocumentList& items) const
{
    const PLMBinderDocumentPointer trash = m_document.binderController()->trashFolder();
    for (PLMBinderDocumentPointer item : items) {
        for (; item; item = item->binderParent()) {
            if (item == trash)
                return true;
        }
    }
    return false;
}

// The window gets the first chance to place the item; afterwards the item itself shows whether
// that worked. Both tests are needed, since an item at the top level is found in the binder's
// contents and not through a parent. The item must not be null.
void PLMDocumentImportServices::addNewItemAtSelection(const PLMBinderDocumentPointer& item)
{
    if (PLMMainWindowController* window = windowOf(m_document))
        window->addNewItemAtSelection(item);
    // Without a place from the window the item still goes in, where imports go by default: its files are
    // written already.
    if (!item->binderParent() && !m_document.binderController()->contents().contains(item)) {
        PLMProjectPort::Pointer parent;
        // The values null and -1 are what goes on to the insertion if the document leaves them
        // untouched.
        qsizetype index = -1;
        m_document.getImportParent_andIndex(&parent, &index);
        insertBinderDocuments_inParent_atIndex({item}, parent, index);
    }
}

void PLMDocumentImportServices::selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items)
{
    if (PLMMainWindowController* window = windowOf(m_document))
        window->selectBinderDocumentsInFirstResponder_undoable(items, false);
}

// Clears the undo history of the whole project, not just the steps of an import.
void PLMDocumentImportServices::removeAllUndoActions()
{
    if (platform::UndoManager* undo = m_document.undoManager())
        undo->removeAllActions();
}

PLMBinderPasteboardServices& PLMDocumentImportServices::itemFiles()
{
    return *m_document.binderController()->pasteboardDocument();
}

// Gives a null string, and creates nothing, while the project has no data folder. Otherwise the
// container is requested before the path is returned, so a caller can go on to write there. With
// data folder /P/Data and identifier X the path is /P/Data/X.
QString PLMDocumentImportServices::folderForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString data = m_document.dataFolderPath();
    if (data.isEmpty())
        return QString();
    m_document.createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    return QDir(data).filePath(item->uniqueID());
}

void PLMDocumentImportServices::updateSearchIndexStringsWithNewTitle_forBinderDocument(
    const QString& title, const PLMBinderDocumentPointer& item)
{
    m_document.updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
}

void PLMDocumentImportServices::saveSynopsisAsTextFileIfNecessaryForBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_document.saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
}

QVariantMap PLMDocumentImportServices::RTFImportAttributes() const
{
    return m_document.RTFImportAttributes();
}

QVariantMap PLMDocumentImportServices::docxImportOptions() const
{
    return m_document.docxImportOptions();
}

platform::Attributes PLMDocumentImportServices::plainTextImportAttributes() const
{
    // The argument of value_or is evaluated in any case, so the default text attributes are
    // fetched even when the plain text ones exist.
    return PLMProjectPreferencesController::defaultPlainTextImportAttributesForMainDocument(&m_document)
        .value_or(defaultTextAttributes());
}

platform::Attributes PLMDocumentImportServices::defaultTextAttributes() const
{
    return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&m_document);
}

platform::Attributes PLMDocumentImportServices::defaultNotesAttributes() const
{
    return PLMPreferencesPanelController::defaultNotesAttributes();
}

// Plain text has no link attributes, so its links are looked for in the characters. Other text is
// converted only if a link attribute occurs in it.
void PLMDocumentImportServices::convertLinksInImportedText(
    platform::MutableAttributedString& text, bool plainTextFamily)
{
    PLMBinderController& binder = *m_document.binderController();
    if (plainTextFamily) {
        PLMCompilationTextMethods::convertExternalPlainTextLinksToDocumentLinksWithBinderController(
            text, binder, m_document.projectPath());
    } else {
        bool hasLink = false;
        // Stretches without a link are reported too, with an invalid value, hence the isValid
        // test. Only the presence of a link matters, so split runs do no harm and the first hit
        // ends the search.
        text.enumerateAttribute(platform::LinkAttributeName, {0, text.length()},
            platform::EnumerationOption::LongestEffectiveRangeNotRequired,
            [&](const QVariant& value, platform::Range, bool& stop) {
                if (value.isValid()) {
                    hasLink = true;
                    stop = true;
                }
            });
        if (hasLink)
            PLMCompilationTextMethods::convertExternalLinksToDocumentLinksWithBinderController(
                text, binder, m_document.projectPath());
    }
    // Runs for both families and after the link conversion, whether or not a link was found.
    PLMCompilationTextMethods::convertDocumentUUIDTagsToDocumentLinksWithBinderController(text, binder);
}

QMap<qint64, platform::Attributes> PLMDocumentImportServices::FCFScriptElementFormats() const
{
    return m_document.FCFScriptElementFormats();
}

QList<QVariantMap> PLMDocumentImportServices::FDXScriptElements() const
{
    return m_document.FDXScriptElements();
}

// Colours that are not set are left out, so a position in the list need not match the position of
// its key: with three keys and the second unset, the third colour sits at index 1. The optional
// always holds a list, possibly an empty one.
std::optional<QList<QColor>> PLMDocumentImportServices::FDXRevisionColors() const
{
    QList<QColor> colours;
    for (const QString& key : PLMRevisionColorKeys) {
        if (const QColor colour = platform::UserDefaults::standard().colorForKey(key); colour.isValid())
            colours.append(colour);
    }
    return colours;
}

QVariantMap PLMDocumentImportServices::fountainDocumentAttributes() const
{
    return m_document.fountainDocumentAttributes();
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes
PLMDocumentImportServices::plainTextScreenplayAttributes() const
{
    return m_document.plainTextScreenplayAttributes();
}

void PLMDocumentImportServices::addWordToAutoCompleteList_scope(const QString& word, qint64 scope)
{
    m_document.projectCommands().addWordToAutoCompleteList_scope(word, scope);
}

QWidget* PLMDocumentImportServices::window() const
{
    PLMMainWindowController* window = windowOf(m_document);
    return window ? window->window() : nullptr;
}

// Made at the first call and returned again by later ones. This object keeps ownership, so callers
// must neither delete the pointer nor use it after these services are gone.
PLMProjectImportServices* PLMDocumentImportServices::projectImport()
{
    if (!m_projectImport)
        m_projectImport = std::make_unique<PLMDocumentProjectImportServices>(m_document);
    return m_projectImport.get();
}
