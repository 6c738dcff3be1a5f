// Commands on the selected items: binder separators, collections, bookmarks, selecting a group's contents,
// duplicates, hoisting, replacing a media file or an alias target, the folder of unique texts and quotes in
// titles. Also the dispatch and validation of these commands and of the link, copy and synopsis commands.

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binder/PLMCollectionsController.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProgressPanel.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using platform::Range;

namespace plmselectioncommands {

const QString SuppressCopyUniqueTextsWarning = QStringLiteral("PLMSuppressCopyUniqueTextsWarning");
// From this many text items on the scan for unique texts shows its progress.
constexpr qsizetype UniqueTextsPanelThreshold = 51;

const QStringList& selectionCommandActions()
{
    static const QStringList actions {QStringLiteral("createPlumenerLink"), QStringLiteral("copy"),
        QStringLiteral("copyAsPlumenerLinksToC"), QStringLiteral("copyTitledDocumentsAsPlumenerLinksToC"),
        QStringLiteral("copyAsStructuredPlumenerLinksList"),
        QStringLiteral("copyTitledDocumentsAsStructuredPlumenerLinksList"), QStringLiteral("copyDocumentLink"),
        QStringLiteral("copyDocumentLinkFromBinder"), QStringLiteral("copyTextOfSelectedDocuments"),
        QStringLiteral("toggleSelectedDocumentsAsBinderSeparators"), QStringLiteral("addToCollection"),
        QStringLiteral("addToNewCollection"), QStringLiteral("selectCurrent"),
        QStringLiteral("selectExportableSubdocuments"), QStringLiteral("duplicateSelectedItems"),
        QStringLiteral("simpleDuplicateSelectedItems"), QStringLiteral("changeMediaOrAliasSourceLocation"),
        QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder"), QStringLiteral("addSelectionToBookmarks"),
        QStringLiteral("removeSelectionFromBookmarks"), QStringLiteral("addBinderOrSearchSelectionToBookmarks"),
        QStringLiteral("removeBinderOrSearchSelectionFromBookmarks"), QStringLiteral("toggleHoistBinder"),
        QStringLiteral("educateQuotesInSelectedRanges"), QStringLiteral("straightenQuotesInSelectedRanges"),
        QStringLiteral("autoGenerateSynopsesOfSelectedDocuments"), QStringLiteral("appendSynopsesToMainText"),
        QStringLiteral("clearDocumentTitles"), QStringLiteral("clearDocumentSynopses")};
    return actions;
}

bool isWithinView(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Each item followed by all its descendants, depth first.
PLMBinderDocumentList itemsWithDescendants(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList list;
    for (const PLMBinderDocumentPointer& item : items) {
        list.append(item);
        list.append(item->binderDescendants());
    }
    return list;
}

// Copies a file, keeping its modification date unless asked to update it.
bool copyFile(const QString& source, const QString& target, bool updateFileDates)
{
    if (!QFile::copy(source, target))
        return false;
    if (!updateFileDates) {
        QFile copied(target);
        if (copied.open(QIODevice::ReadWrite))
            copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

// Copies a folder's files and subfolders; links are copied as links, so an alias stays an alias.
bool copyFolder(const QString& source, const QString& target, bool updateFileDates)
{
    if (!QDir().mkpath(target))
        return false;
    bool copiedAll = true;
    for (const QFileInfo& entry :
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString destination = QDir(target).filePath(entry.fileName());
        if (entry.isSymLink())
            copiedAll = QFile::link(entry.symLinkTarget(), destination) && copiedAll;
        else if (entry.isDir())
            copiedAll = copyFolder(entry.filePath(), destination, updateFileDates) && copiedAll;
        else
            copiedAll = copyFile(entry.filePath(), destination, updateFileDates) && copiedAll;
    }
    return copiedAll;
}

// The title a copy gets beside siblings of the same title: "Title copy", "Title copy 2" ...
QString uniqueTitle(const QString& title, const QStringList& taken)
{
    if (!taken.contains(title))
        return title;
    const QString copy = platform::localized("%1 copy").arg(title);
    if (!taken.contains(copy))
        return copy;
    for (int number = 2;; ++number) {
        const QString numbered = QStringLiteral("%1 %2").arg(copy).arg(number);
        if (!taken.contains(numbered))
            return numbered;
    }
}

// The file extensions of the MIME types (an open panel filters by extension).
QStringList extensionsOfMimeTypes(const QStringList& types)
{
    QStringList extensions;
    const QMimeDatabase database;
    for (const QString& type : types) {
        for (const QString& suffix : database.mimeTypeForName(type).suffixes()) {
            if (!extensions.contains(suffix))
                extensions.append(suffix);
        }
    }
    return extensions;
}

// Moves the file over the target in one step (the target, if any, is replaced, never first removed).
bool renameOver(const QString& source, const QString& target, QString* error)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A name for the new file beside the target, not in use.
QString temporaryPathBeside(const QString& target)
{
    const QFileInfo info(target);
    for (int attempt = 0;; ++attempt) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".%1.%2.replacing").arg(info.fileName(), JXStringUtilities::uniqueString()));
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
        if (attempt > 10)
            return candidate;
    }
}

void showReplacementError(const QString& fileName, const QString& reason)
{
    JXRunAlertPanel(platform::localized("The file could not be replaced."),
        platform::localized("\"%1\" could not be written: %2. The item keeps its file.").arg(fileName, reason),
        platform::localized("OK"), QString(), QString(), QString());
}

} // namespace plmselectioncommands

// --- Dispatch ------------------------------------------------------------------------------------------------

bool PLMMainWindowController::handlesSelectionCommandAction(const QString& action)
{
    return plmselectioncommands::selectionCommandActions().contains(action);
}

bool PLMMainWindowController::performSelectionCommandAction(const QString& action, QObject* sender)
{
    if (!handlesSelectionCommandAction(action))
        return false;
    static const QHash<QString, std::function<void(PLMMainWindowController&, QObject*)>> commands {
        {QStringLiteral("createPlumenerLink"), [](auto& c, QObject*) { c.createPlumenerLink(); }},
        {QStringLiteral("copy"), [](auto& c, QObject*) { c.copy(); }},
        {QStringLiteral("copyAsPlumenerLinksToC"), [](auto& c, QObject*) { c.copyAsPlumenerLinksToC(); }},
        {QStringLiteral("copyTitledDocumentsAsPlumenerLinksToC"),
            [](auto& c, QObject*) { c.copyTitledDocumentsAsPlumenerLinksToC(); }},
        {QStringLiteral("copyAsStructuredPlumenerLinksList"),
            [](auto& c, QObject*) { c.copyAsStructuredPlumenerLinksList(); }},
        {QStringLiteral("copyTitledDocumentsAsStructuredPlumenerLinksList"),
            [](auto& c, QObject*) { c.copyTitledDocumentsAsStructuredPlumenerLinksList(); }},
        {QStringLiteral("copyDocumentLink"), [](auto& c, QObject*) { c.copyDocumentLink(); }},
        {QStringLiteral("copyDocumentLinkFromBinder"), [](auto& c, QObject*) { c.copyDocumentLinkFromBinder(); }},
        {QStringLiteral("copyTextOfSelectedDocuments"), [](auto& c, QObject*) { c.copyTextOfSelectedDocuments(); }},
        {QStringLiteral("toggleSelectedDocumentsAsBinderSeparators"),
            [](auto& c, QObject*) { c.toggleSelectedDocumentsAsBinderSeparators(); }},
        {QStringLiteral("addToCollection"), [](auto& c, QObject* sender) { c.addToCollection(sender); }},
        {QStringLiteral("addToNewCollection"), [](auto& c, QObject*) { c.addToNewCollection(); }},
        {QStringLiteral("selectCurrent"), [](auto& c, QObject*) { c.selectCurrent(); }},
        {QStringLiteral("selectExportableSubdocuments"), [](auto& c, QObject*) { c.selectExportableSubdocuments(); }},
        {QStringLiteral("duplicateSelectedItems"), [](auto& c, QObject*) { c.duplicateSelectedItems(); }},
        {QStringLiteral("simpleDuplicateSelectedItems"), [](auto& c, QObject*) { c.simpleDuplicateSelectedItems(); }},
        {QStringLiteral("changeMediaOrAliasSourceLocation"),
            [](auto& c, QObject*) { c.changeMediaOrAliasSourceLocation(); }},
        {QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder"),
            [](auto& c, QObject*) { c.copyDocumentsWithUniqueMainTextToNewFolder(); }},
        {QStringLiteral("addSelectionToBookmarks"), [](auto& c, QObject*) { c.addSelectionToBookmarks(); }},
        {QStringLiteral("removeSelectionFromBookmarks"), [](auto& c, QObject*) { c.removeSelectionFromBookmarks(); }},
        {QStringLiteral("addBinderOrSearchSelectionToBookmarks"),
            [](auto& c, QObject*) { c.addBinderOrSearchSelectionToBookmarks(); }},
        {QStringLiteral("removeBinderOrSearchSelectionFromBookmarks"),
            [](auto& c, QObject*) { c.removeBinderOrSearchSelectionFromBookmarks(); }},
        {QStringLiteral("toggleHoistBinder"), [](auto& c, QObject*) { c.toggleHoistBinder(); }},
        {QStringLiteral("educateQuotesInSelectedRanges"), [](auto& c, QObject*) { c.educateQuotesInSelectedRanges(); }},
        {QStringLiteral("straightenQuotesInSelectedRanges"),
            [](auto& c, QObject*) { c.straightenQuotesInSelectedRanges(); }},
        {QStringLiteral("autoGenerateSynopsesOfSelectedDocuments"),
            [](auto& c, QObject*) { c.autoGenerateSynopsesOfSelectedDocuments(); }},
        {QStringLiteral("appendSynopsesToMainText"), [](auto& c, QObject*) { c.appendSynopsesToMainText(); }},
        {QStringLiteral("clearDocumentTitles"), [](auto& c, QObject*) { c.clearDocumentTitles(); }},
        {QStringLiteral("clearDocumentSynopses"), [](auto& c, QObject*) { c.clearDocumentSynopses(); }},
    };
    commands.value(action)(*this, sender);
    return true;
}

std::optional<bool> PLMMainWindowController::validateSelectionCommandAction(
    const QString& action, platform::MenuItemState& item)
{
    using namespace plmselectioncommands;
    if (!handlesSelectionCommandAction(action))
        return std::nullopt;
    PLMMainDocument* document = mainDocument();
    PLMBinderController* binder = binderController();
    if (!isWindowLoaded() || !document || !binder)
        return false;
    const QWidget* focus = firstResponder();
    const bool listFocus = sidebarListHasFocus() || isGroupViewOf(m_currentEditor, focus, true)
        || isGroupViewOf(m_currentEditor, focus, false);
    const auto plural = [&item](qsizetype count, const char* one, const char* more) {
        item.title = platform::localized(count < 2 ? one : more);
    };

    if (action == QStringLiteral("createPlumenerLink")) {
        const platform::TextView* textView = m_currentEditor ? m_currentEditor->firstTextView() : nullptr;
        return textView && textView->isEditable() && isWithinView(focus, textView);
    }
    if (action.startsWith(QStringLiteral("copy"))
        && action != QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder")) {
        if (!listFocus)
            return false;
        const PLMBinderDocumentList selection = currentSelection();
        if (action == QStringLiteral("copyDocumentLink"))
            return selection.size() == 1;
        if (action == QStringLiteral("copyDocumentLinkFromBinder"))
            return binderOrSearchSelection().size() == 1;
        if (action.startsWith(QStringLiteral("copyTitled")))
            return std::any_of(selection.cbegin(), selection.cend(),
                [](const PLMBinderDocumentPointer& selected) { return !selected->title().isEmpty(); });
        if (action == QStringLiteral("copyTextOfSelectedDocuments"))
            return std::any_of(
                selection.cbegin(), selection.cend(), [document](const PLMBinderDocumentPointer& selected) {
                    return selected->isTextType() && !document->textStringForBinderDocument(selected).isEmpty();
                });
        return !selection.isEmpty();
    }
    if (action == QStringLiteral("toggleSelectedDocumentsAsBinderSeparators")) {
        const PLMBinderDocumentList selection = currentSelection();
        plural(selection.size(), "Show as Binder Separator", "Show as Binder Separators");
        item.state = !selection.isEmpty() && selection.first()->binderSeparator() ? platform::ControlState::On
                                                                                  : platform::ControlState::Off;
        return focus == m_binder && !selection.isEmpty();
    }
    const PLMBinderDocumentList selectionW = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (action == QStringLiteral("addToCollection")) {
        if (selectionW.isEmpty())
            return false;
        if (!item.representedObject.isValid() || !m_collectionsController)
            return true;
        const auto collection
            = m_collectionsController->collectionWithUniqueIdentifier(item.representedObject.toString());
        return !collection || !m_collectionsController->collection_containsBinderDocuments(collection, selectionW);
    }
    if (action == QStringLiteral("addToNewCollection"))
        return !selectionW.isEmpty();
    if (action == QStringLiteral("selectCurrent"))
        return canSelectCurrentGroup();
    if (action == QStringLiteral("selectExportableSubdocuments"))
        return canSelectExportableSubdocuments();
    if (action == QStringLiteral("duplicateSelectedItems")
        || action == QStringLiteral("simpleDuplicateSelectedItems")) {
        if (focus == m_searchResultsTable.data() || dynamic_cast<const platform::TextView*>(focus))
            return false;
        const PLMBinderDocumentList selection = currentSelection();
        return !selection.isEmpty() && !binder->documentsContainTrashItems(selection);
    }
    if (action == QStringLiteral("changeMediaOrAliasSourceLocation")) {
        const bool alias = selectionW.size() == 1 && selectionW.first()->mediaFileIsAlias();
        item.title = platform::localized(alias ? "Change Alias Source..." : "Replace Media File...");
        if (selectionW.size() != 1)
            return false;
        return alias ? PLMBinderController::fileTypesForDocumentType(selectionW.first()->type()).has_value()
                     : selectionW.first()->isMediaType();
    }
    if (action == QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder"))
        return true;
    if (action == QStringLiteral("addSelectionToBookmarks"))
        return !selectionW.isEmpty() && !document->projectBookmarksContainAllBinderDocuments(selectionW);
    if (action == QStringLiteral("removeSelectionFromBookmarks"))
        return !selectionW.isEmpty() && document->projectBookmarksContainAnyOfBinderDocuments(selectionW);
    if (action == QStringLiteral("addBinderOrSearchSelectionToBookmarks")) {
        const PLMBinderDocumentList selection = binderOrSearchSelection();
        return !selection.isEmpty() && !document->projectBookmarksContainAllBinderDocuments(selection);
    }
    if (action == QStringLiteral("removeBinderOrSearchSelectionFromBookmarks")) {
        const PLMBinderDocumentList selection = binderOrSearchSelection();
        return !selection.isEmpty() && document->projectBookmarksContainAnyOfBinderDocuments(selection);
    }
    if (action == QStringLiteral("toggleHoistBinder")) {
        item.title = platform::localized(binder->hoistedDocument() ? "Unhoist Binder" : "Hoist Binder");
        return canToggleHoistBinder();
    }
    if (action == QStringLiteral("educateQuotesInSelectedRanges")
        || action == QStringLiteral("straightenQuotesInSelectedRanges"))
        return sidebarListHasFocus() && !currentSelection().isEmpty();
    if (action == QStringLiteral("autoGenerateSynopsesOfSelectedDocuments")) {
        const bool canUseSelection = autoGenerateSynopsisCanUseSelection();
        if (canUseSelection)
            item.title = platform::localized("Set Synopsis from Selection");
        else
            plural(selectionW.size(), "Set Synopsis from Main Text", "Set Synopses from Main Text");
        if (!windowIsKey() || selectionW.isEmpty())
            return false;
        if (canUseSelection)
            return true;
        if (selectionW.size() == 1)
            return document->binderDocumentHasText(selectionW.first());
        const bool someText = std::any_of(selectionW.cbegin(), selectionW.cend(),
            [document](const PLMBinderDocumentPointer& selected) { return document->binderDocumentHasText(selected); });
        return someText && (listFocus || (m_currentEditor && isWithinView(focus, m_currentEditor->firstTextView())));
    }
    if (action == QStringLiteral("appendSynopsesToMainText")) {
        const bool send = canSendSynopsesToMainText();
        if (selectionW.size() < 2)
            item.title = platform::localized(send ? "Send Synopsis to Main Text" : "Append Synopsis to Main Text");
        else
            item.title = platform::localized(send ? "Send Synopses to Main Text" : "Append Synopses to Main Text");
        const bool someSynopsis
            = std::any_of(selectionW.cbegin(), selectionW.cend(), [document](const PLMBinderDocumentPointer& selected) {
                  return document->binderDocumentHasSynopsis(selected);
              });
        const bool someText = std::any_of(selectionW.cbegin(), selectionW.cend(),
            [](const PLMBinderDocumentPointer& selected) { return selected->isTextType(); });
        const QWidget* synopsisView = m_inspector ? m_inspector->synopsisViewIfAvailable() : nullptr;
        return someSynopsis && someText
            && (listFocus || (m_currentEditor && isWithinView(focus, m_currentEditor->firstTextView()))
                || (synopsisView && focus == synopsisView));
    }
    if (action == QStringLiteral("clearDocumentTitles") || action == QStringLiteral("clearDocumentSynopses")) {
        const PLMBinderDocumentList items = currentSelectionIncludingAllEditorDocuments();
        if (action == QStringLiteral("clearDocumentTitles"))
            plural(items.size(), "Clear Title", "Clear Titles");
        else
            plural(items.size(), "Clear Synopsis", "Clear Synopses");
        return !items.isEmpty();
    }
    return true;
}

// --- Selections ------------------------------------------------------------------------------------------------

std::shared_ptr<PLMCollection> PLMMainWindowController::currentCollectionForFirstResponder() const
{
    const QWidget* focus = firstResponder();
    if (m_collectionsController && m_arbitraryCollectionTable && isShowingArbitraryCollection()
        && plmselectioncommands::isWithinView(focus, m_arbitraryCollectionTable))
        return m_collectionsController->currentCollection();
    if (isGroupViewOf(m_currentEditor, focus, true) || isGroupViewOf(m_currentEditor, focus, false)) {
        const PLMBinderDocumentPointer first = m_currentEditor->firstBinderDocument();
        if (first && first->isRepresentedCollectionType() && first->representedCollection()
            && !first->representedCollection()->isSearchType())
            return first->representedCollection();
    }
    return nullptr;
}

PLMBinderDocumentList PLMMainWindowController::currentSelectionIncludingAllEditorDocuments() const
{
    const QWidget* focus = firstResponder();
    const platform::TextView* textView = m_currentEditor ? m_currentEditor->firstTextView() : nullptr;
    if (textView && plmselectioncommands::isWithinView(focus, textView))
        return m_currentEditor->currentTextViewDocuments();
    return currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
}

// --- Separators, collections and bookmarks ----------------------------------------------------------------------

void PLMMainWindowController::toggleSelectedDocumentsAsBinderSeparators()
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMMainDocument* document = mainDocument();
    if (selection.isEmpty() || !document) {
        platform::beep();
        return;
    }
    const bool separator = !selection.first()->binderSeparator();
    for (const PLMBinderDocumentPointer& item : selection)
        item->setBinderSeparator(separator);
    document->setHasChanges(true);
    if (PLMBinderController* binder = binderController())
        binder->updateBinderSeparators();
}

void PLMMainWindowController::addToCollection(QObject* sender)
{
    const QVariant identifier = platform::senderRepresentedObject(sender);
    const auto collection = identifier.isValid() && m_collectionsController
        ? m_collectionsController->collectionWithUniqueIdentifier(identifier.toString())
        : nullptr;
    if (!collection) {
        platform::beep();
        return;
    }
    m_collectionsController->addBinderDocuments_toArbitraryCollection(
        currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true), collection);
}

void PLMMainWindowController::addToNewCollection()
{
    const PLMBinderDocumentList selection = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (selection.isEmpty() || !m_collectionsController) {
        platform::beep();
        return;
    }
    m_collectionsController->addBinderDocumentsToNewArbitraryCollection_revealNewCollection(selection, true);
}

void PLMMainWindowController::addSelectionToBookmarks()
{
    if (PLMMainDocument* document = mainDocument())
        document->addBinderDocumentsToBookmarks(currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
}

void PLMMainWindowController::removeSelectionFromBookmarks()
{
    if (PLMMainDocument* document = mainDocument())
        document->removeBinderDocumentsFromBookmarks(currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
}

void PLMMainWindowController::addBinderOrSearchSelectionToBookmarks()
{
    if (PLMMainDocument* document = mainDocument())
        document->addBinderDocumentsToBookmarks(binderOrSearchSelection());
}

void PLMMainWindowController::removeBinderOrSearchSelectionFromBookmarks()
{
    if (PLMMainDocument* document = mainDocument())
        document->removeBinderDocumentsFromBookmarks(binderOrSearchSelection());
}

// --- Selecting contents ----------------------------------------------------------------------------------------

namespace plmselectioncommands {

// The focused list's selection: the sidebar's while one of its lists has the focus, the focused editor's
// cards or rows while they have it; nothing otherwise. inEditor tells which.
PLMBinderDocumentList focusedSelectionSource(const PLMMainWindowController& controller, const QWidget* focus,
    bool sidebarFocus, PLMDocumentViewController* editor, bool editorListFocus, bool* inEditor)
{
    *inEditor = false;
    if (sidebarFocus)
        return controller.binderOrSearchSelection();
    if (editor && editorListFocus) {
        *inEditor = true;
        return editor->selectedItems();
    }
    Q_UNUSED(focus);
    return {};
}

} // namespace plmselectioncommands

bool PLMMainWindowController::canSelectCurrentGroup() const
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), m_currentEditor,
            isGroupViewOf(m_currentEditor, focus, true) || isGroupViewOf(m_currentEditor, focus, false), &inEditor);
    return std::any_of(
        source.cbegin(), source.cend(), [](const PLMBinderDocumentPointer& item) { return item->childCount() > 0; });
}

void PLMMainWindowController::selectCurrent()
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), m_currentEditor,
            isGroupViewOf(m_currentEditor, focus, true) || isGroupViewOf(m_currentEditor, focus, false), &inEditor);
    if (source.isEmpty())
        return;
    const PLMBinderDocumentList items = plmselectioncommands::itemsWithDescendants(source);
    if (inEditor)
        m_currentEditor->selectItems(items);
    else
        selectBinderDocumentsInCurrentCollection(items);
}

bool PLMMainWindowController::canSelectExportableSubdocuments() const
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), m_currentEditor,
            isGroupViewOf(m_currentEditor, focus, true) || isGroupViewOf(m_currentEditor, focus, false), &inEditor);
    return !source.isEmpty() && !exportableDescendantsFromSelection(source).isEmpty();
}

void PLMMainWindowController::selectExportableSubdocuments()
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), m_currentEditor,
            isGroupViewOf(m_currentEditor, focus, true) || isGroupViewOf(m_currentEditor, focus, false), &inEditor);
    if (source.isEmpty())
        return;
    const PLMBinderDocumentList items = exportableDescendantsFromSelection(source);
    if (items.isEmpty())
        return;
    if (inEditor)
        m_currentEditor->selectItems(items);
    else
        selectBinderDocumentsInCurrentCollection(items);
}

// --- Duplicates ------------------------------------------------------------------------------------------------

PLMBinderDocumentList
PLMMainWindowController::uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
    const PLMBinderDocumentList& items, bool includingChildren, bool andSnapshots, bool updateFileDates)
{
    using namespace plmselectioncommands;
    PLMMainDocument* document = mainDocument();
    PLMBinderController* binder = binderController();
    if (!document || !binder || items.isEmpty())
        return {};
    // The copies are made of the files: unsaved edits go to disk first.
    const PLMBinderDocumentList originals = includingChildren ? itemsWithDescendants(items) : items;
    if (std::any_of(originals.cbegin(), originals.cend(),
            [document](const PLMBinderDocumentPointer& item) { return document->binderDocumentIsUnsaved(item); }))
        document->saveDocument(nullptr);
    const QString projectPath = document->projectPath();
    PLMBinderDocumentList copies;
    PLMBinderDocumentList allCopies;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item || item->isSpecialRootFolderType())
            continue;
        const PLMBinderDocumentPointer copy = item->copyItem();
        if (!copy)
            continue;
        if (!includingChildren)
            copy->setBinderChildren({});
        for (const PLMBinderDocumentPointer& node : itemsWithDescendants({copy})) {
            const PLMBinderDocumentPointer original = document->binderDocumentForUniqueID(node->uniqueID());
            const QString originalFolder
                = original ? document->documentContainerPathForBinderDocument(original) : QString();
            const QString originalUUID = node->uniqueID();
            binder->assignUniqueID_toBinderDocument(QString(), node);
            if (!originalFolder.isEmpty() && QFileInfo(originalFolder).isDir())
                copyFolder(originalFolder, document->documentContainerPathForBinderDocument(node), updateFileDates);
            const QString snapshots
                = QDir(projectPath).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(originalUUID));
            if (andSnapshots && QFileInfo(snapshots).isDir())
                copyFolder(snapshots,
                    QDir(projectPath).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(node->uniqueID())),
                    updateFileDates);
            allCopies.append(node);
            if (m_copyingPanel && m_copyingPanel->isRunning()) {
                m_copyingPanel->setValue(m_copyingPanel->value() + 1);
                m_copyingPanel->runOnce();
            }
        }
        copies.append(copy);
    }
    if (!allCopies.isEmpty())
        document->rebuildSearchIndexStringsOfBinderDocuments(allCopies);
    return copies;
}

PLMBinderDocumentList PLMMainWindowController::
    copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index,
        bool copyDescendants, const std::shared_ptr<PLMCollection>& collection, qsizetype collectionIndex,
        bool makeTitlesUnique, bool select)
{
    PLMBinderController* binder = binderController();
    PLMMainDocument* document = mainDocument();
    if (!binder || !document)
        return {};
    const PLMBinderDocumentList copies = uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        items, copyDescendants, true, true);
    if (copies.isEmpty())
        return {};
    if (makeTitlesUnique) {
        QStringList taken;
        const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : binder->contents();
        for (const PLMBinderDocumentPointer& sibling : siblings)
            taken.append(sibling->title());
        for (const PLMBinderDocumentPointer& copy : copies) {
            copy->setTitle(plmselectioncommands::uniqueTitle(copy->title(), taken));
            taken.append(copy->title());
        }
    }
    binder->insertBinderDocuments_inParent_atIndex(copies, parent, index);
    if (collection && m_collectionsController)
        m_collectionsController->insertBinderDocuments_inArbitraryCollection_atIndex(
            copies, collection, collectionIndex);
    document->setHasChanges(true);
    clearProjectUndoHistory();
    if (select)
        selectBinderDocumentsInFirstResponder_undoable(copies, false);
    return copies;
}

void PLMMainWindowController::duplicateSelectedItemsWithDescendants(bool withDescendants)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || selection.isEmpty() || binder->documentsContainTrashItems(selection)
        || PLMBinderController::documentsContainUnmovableRootFolder(selection)) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer last = selection.last();
    const PLMBinderDocumentPointer parent = last->binderParent();
    const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : binder->contents();
    const qsizetype index = siblings.indexOf(last) + 1;
    const std::shared_ptr<PLMCollection> collection = currentCollectionForFirstResponder();
    qsizetype collectionIndex = -1;
    if (collection && collection->binderDocumentUUIDs()) {
        const qsizetype position = collection->binderDocumentUUIDs()->indexOf(last->uniqueID());
        collectionIndex = position < 0 ? -1 : position + 1;
    }
    if (copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
            selection, parent, index, withDescendants, collection, collectionIndex, withDescendants, true)
            .isEmpty())
        platform::beep();
}

// --- Hoisting ------------------------------------------------------------------------------------------------

bool PLMMainWindowController::canToggleHoistBinder() const
{
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded() || !isBinderVisible() || selectedBinderTabIdentifier() != PLMBinderTabIdentifier)
        return false;
    if (binder->hoistedDocument())
        return true;
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    return selection.size() == 1 && selection.first()->childCount() > 0
        && !binder->documentsContainTrashItems(selection);
}

void PLMMainWindowController::toggleHoistBinder()
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    if (binder->hoistedDocument()) {
        binder->setHoistedDocument(nullptr);
        return;
    }
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    if (!isWindowLoaded() || !isBinderVisible() || selectedBinderTabIdentifier() != PLMBinderTabIdentifier
        || selection.size() != 1) {
        platform::beep();
        return;
    }
    binder->setHoistedDocument(selection.first());
}

// --- Media files and alias targets ------------------------------------------------------------------------------

void PLMMainWindowController::changeMediaOrAliasSourceLocation()
{
    using namespace plmselectioncommands;
    const PLMBinderDocumentList selection = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (selection.size() != 1) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer item = selection.first();
    const bool alias = item->mediaFileIsAlias();
    if (!alias && !item->isMediaType()) {
        platform::beep();
        return;
    }
    const std::optional<QStringList> types = PLMBinderController::fileTypesForDocumentType(item->type());
    if (!types) {
        platform::beep();
        return;
    }
    const auto apply = [this, item, alias](const QString& path) {
        if (path.isEmpty())
            return;
        if (alias)
            changeAliasSourceLocationForBinderDocument_toFile(item, path);
        else
            replaceMediaFileForBinderDocument_withFile(item, path);
    };
    if (m_mediaFileChooser) {
        apply(m_mediaFileChooser(*types));
        return;
    }
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->allowedFileTypes = extensionsOfMimeTypes(*types);
    panel->beginSheetModalForWindow(isWindowLoaded() ? window() : nullptr, [panel, apply](qint64 response) {
        if (response == platform::ModalResponseOK && !panel->URLs().isEmpty())
            apply(panel->URLs().first().toLocalFile());
    });
}

namespace plmselectioncommands {

// The extension of the chosen file, or of the file a chosen link points to.
QString chosenExtension(const QString& path)
{
    const QFileInfo chosen(path);
    if (chosen.isSymLink()) {
        const QFileInfo target(chosen.symLinkTarget());
        if (target.exists())
            return target.suffix();
    }
    return chosen.suffix();
}

// The item takes the new extension and the views learn of the new file.
void postReplacement(PLMMainDocument& document, const PLMBinderDocumentPointer& item, bool media)
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification"), document.notificationObject(),
        {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    center.post(PLMBinderDocumentsWereConvertedNotification, document.notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    if (media)
        center.post(PLMBinderDocumentIndexCardPictureDidChangeNotification, document.notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    document.setHasChanges(true);
}

// Writes the new file beside the old under a temporary name and renames it into place; the old file goes
// only once the new one stands. make writes the temporary file. On failure nothing of the item changes.
bool replaceFile(
    const QString& oldPath, const QString& newPath, const std::function<bool(const QString&)>& make, QString* error)
{
    const QString temporary = temporaryPathBeside(newPath);
    if (!make(temporary)) {
        QFile::remove(temporary);
        *error = QFileInfo(QFileInfo(newPath).absolutePath()).isWritable()
            ? platform::localized("the new file could not be made")
            : platform::localized("the folder cannot be written to");
        return false;
    }
    if (!renameOver(temporary, newPath, error)) {
        QFile::remove(temporary);
        return false;
    }
    if (oldPath != newPath)
        QFile::remove(oldPath);
    return true;
}

} // namespace plmselectioncommands

bool PLMMainWindowController::changeAliasSourceLocationForBinderDocument_toFile(
    const PLMBinderDocumentPointer& item, const QString& path)
{
    using namespace plmselectioncommands;
    PLMMainDocument* document = mainDocument();
    if (!document || !item)
        return false;
    const QString oldPath = document->filePathForBinderDocument_resolvingAliases(item, false);
    const QString extension = chosenExtension(path);
    QFileInfo old(oldPath);
    QString base = old.dir().filePath(old.completeBaseName());
    if (old.suffix().compare(QStringLiteral("lnk"), Qt::CaseInsensitive) == 0)
        base = old.dir().filePath(QFileInfo(old.completeBaseName()).completeBaseName());
    const QString newPath = extension.isEmpty() ? base : base + u'.' + extension;
    // A chosen link is copied as the link it is; any other file gets a new link to it.
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() ? chosen.symLinkTarget() : chosen.absoluteFilePath();
    QString error;
    if (!replaceFile(
            oldPath, newPath, [&target](const QString& temporary) { return QFile::link(target, temporary); }, &error)) {
        showReplacementError(QFileInfo(newPath).fileName(), error);
        return false;
    }
    item->setPathExtension(extension);
    item->setAliasPath(target);
    postReplacement(*document, item, false);
    return true;
}

bool PLMMainWindowController::replaceMediaFileForBinderDocument_withFile(
    const PLMBinderDocumentPointer& item, const QString& path)
{
    using namespace plmselectioncommands;
    PLMMainDocument* document = mainDocument();
    if (!document || !item)
        return false;
    const QString oldPath = document->filePathForBinderDocument_resolvingAliases(item, false);
    const QString extension = chosenExtension(path);
    const QFileInfo old(oldPath);
    const QString base = old.dir().filePath(old.completeBaseName());
    const QString newPath = extension.isEmpty() ? base : base + u'.' + extension;
    const QFileInfo chosen(path);
    QString error;
    const bool replaced = replaceFile(
        oldPath, newPath,
        [&chosen](const QString& temporary) {
            // A chosen link is copied as it is.
            if (chosen.isSymLink())
                return QFile::link(chosen.symLinkTarget(), temporary);
            return QFile::copy(chosen.absoluteFilePath(), temporary);
        },
        &error);
    if (!replaced) {
        showReplacementError(QFileInfo(newPath).fileName(), error);
        return false;
    }
    item->setPathExtension(extension);
    postReplacement(*document, item, true);
    return true;
}

// --- The folder of unique texts ----------------------------------------------------------------------------------

void PLMMainWindowController::showModalCopyingPanelWithCount(qsizetype count)
{
    if (!m_copyingPanel)
        m_copyingPanel = std::make_unique<PLMProgressPanel>();
    m_copyingPanel->setTitle(platform::localized("Copying"));
    m_copyingPanel->setMessage(platform::localized("Copying documents..."));
    m_copyingPanel->setDeterminate(count > 0, double(count));
    m_copyingPanel->setValue(0);
    m_copyingPanel->begin();
}

void PLMMainWindowController::endModalCopyingPanel()
{
    if (m_copyingPanel && m_copyingPanel->isRunning())
        m_copyingPanel->end();
}

PLMBinderDocumentList PLMMainWindowController::binderDocumentsWithUniqueMainText() const
{
    PLMMainDocument* document = mainDocument();
    if (!document)
        return {};
    PLMBinderDocumentList kept;
    QSet<QString> texts;
    for (const PLMBinderDocumentPointer& item : document->allTextBinderDocuments()) {
        const QString text = document->textStringForBinderDocument(item).trimmed();
        if (text.isEmpty() || texts.contains(text))
            continue;
        texts.insert(text);
        kept.append(item);
        if (m_copyingPanel && m_copyingPanel->isRunning())
            m_copyingPanel->runOnce();
    }
    return kept;
}

void PLMMainWindowController::copyDocumentsWithUniqueMainTextToNewFolder()
{
    using namespace plmselectioncommands;
    PLMMainDocument* document = mainDocument();
    PLMBinderController* binder = binderController();
    if (!document || !binder)
        return;
    if (JXRunAlertPanel(platform::localized("Create Copy of Unique Text Documents"),
            platform::localized(
                "Plumener will scan through all the documents in the project checking for those whose main text "
                "appears more than once. A copy of every document that has unique main text will be placed in a "
                "'Unique Documents' folder at the bottom of the binder. For large projects, this process could "
                "take some time, and it may seem as though Plumener is not responding. Note that this process "
                "ignores notes and other elements, and is mainly intended for separating out unique documents "
                "after many files have been imported."),
            platform::localized("OK"), platform::localized("Cancel"), QString(), SuppressCopyUniqueTextsWarning)
        != platform::AlertFirstButtonReturn)
        return;
    const bool showsPanel = document->allTextBinderDocuments().size() >= UniqueTextsPanelThreshold;
    if (showsPanel)
        showModalCopyingPanelWithCount(0);
    PLMBinderDocumentList kept = binderDocumentsWithUniqueMainText();
    if (showsPanel) {
        m_copyingPanel->setDeterminate(true, double(kept.size()));
        m_copyingPanel->setValue(0);
    }
    std::stable_sort(
        kept.begin(), kept.end(), [](const PLMBinderDocumentPointer& a, const PLMBinderDocumentPointer& b) {
            return a->caseInsensitiveCompare(*b) < 0;
        });
    const PLMBinderDocumentList copies
        = uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(kept, false, true, false);
    const PLMBinderDocumentPointer folder
        = binder->preparedNewGroupDocumentWithTitle(platform::localized("Unique Documents"));
    binder->insertBinderDocument_inParent_atIndex(folder, nullptr, -1);
    if (!copies.isEmpty())
        binder->insertBinderDocuments_inParent_atIndex(copies, folder, -1);
    if (m_binder)
        m_binder->expandItem(folder);
    selectBinderDocumentsInFirstResponder_undoable({folder}, false);
    if (showsPanel)
        endModalCopyingPanel();
    document->setHasChanges(true);
    clearProjectUndoHistory();
}

// --- Quotes in titles ------------------------------------------------------------------------------------------

void PLMMainWindowController::educateQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMMainDocument* document = mainDocument();
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    if (!document || !undo)
        return;
    undo->beginUndoGrouping();
    // An off-screen text view curls the quotes as typing would.
    platform::TextView converter;
    converter.resize(200, 200);
    converter.setAutomaticQuoteSubstitutionEnabled(true);
    for (const PLMBinderDocumentPointer& item : items) {
        const QString title = item->title();
        if (title.isEmpty())
            continue;
        converter.setString(title);
        JXGeneralBaseTextViewMethods::educateQuotesInRange(converter, Range(0, title.size()));
        if (converter.string() != title)
            document->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), converter.string());
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized("Convert Quotes"));
}

void PLMMainWindowController::straightenQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMMainDocument* document = mainDocument();
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    const QStringList quotes = JXGeneralBaseTextViewMethods::userQuotes();
    if (!document || !undo || quotes.size() != 4)
        return;
    undo->beginUndoGrouping();
    for (const PLMBinderDocumentPointer& item : items) {
        const QString title = item->title();
        if (title.isEmpty())
            continue;
        QString straight = title;
        straight.replace(quotes.at(0), QStringLiteral("\""));
        straight.replace(quotes.at(1), QStringLiteral("\""));
        straight.replace(quotes.at(2), QStringLiteral("'"));
        straight.replace(quotes.at(3), QStringLiteral("'"));
        if (straight != title)
            document->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), straight);
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized("Convert Quotes"));
}
