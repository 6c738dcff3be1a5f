// Commands on the selected items: binder separators, collections, bookmarks, selecting a group's contents,
// hoisting and quotes in titles. Also the dispatch and validation of these commands and of the duplicate,
// replacement, link, copy and synopsis commands.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextView.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>

using platform::Range;

namespace plmselectioncommands {

const QStringList& selectionCommandActions()
{
    static const QStringList actions {QStringLiteral("createPlumenerLink"),
        QStringLiteral("updatePlumenerLinksToUseTargetTitles"), QStringLiteral("copy"),
        QStringLiteral("copyAsPlumenerLinksToC"), QStringLiteral("copyTitledDocumentsAsPlumenerLinksToC"),
        QStringLiteral("copyAsStructuredPlumenerLinksList"),
        QStringLiteral("copyTitledDocumentsAsStructuredPlumenerLinksList"), QStringLiteral("copyDocumentLink"),
        QStringLiteral("copyDocumentLinkFromBinder"), QStringLiteral("copyTextOfSelectedDocuments"),
        QStringLiteral("toggleSelectedDocumentsAsBinderSeparators"), QStringLiteral("addToCollection"),
        QStringLiteral("addToNewCollection"), QStringLiteral("selectCurrent"),
        QStringLiteral("selectExportableSubdocuments"), QStringLiteral("duplicateSelectedItems"),
        QStringLiteral("simpleDuplicateSelectedItems"), QStringLiteral("endDuplicateDocsSheet"),
        QStringLiteral("changeMediaOrAliasSourceLocation"),
        QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder"), QStringLiteral("addSelectionToBookmarks"),
        QStringLiteral("removeSelectionFromBookmarks"), QStringLiteral("addBinderOrSearchSelectionToBookmarks"),
        QStringLiteral("removeBinderOrSearchSelectionFromBookmarks"), QStringLiteral("toggleHoistBinder"),
        QStringLiteral("educateQuotesInSelectedRanges"), QStringLiteral("straightenQuotesInSelectedRanges"),
        QStringLiteral("autoGenerateSynopsesOfSelectedDocuments"), QStringLiteral("appendSynopsesToMainText"),
        QStringLiteral("clearDocumentTitles"), QStringLiteral("clearDocumentSynopses"),
        QStringLiteral("copyBinderDocumentsTo"), QStringLiteral("copyBinderDocumentsToProject"),
        QStringLiteral("stopModalCopy")};
    return actions;
}

// What the selection commands' validators read: the window's focus and the menu item they title.
struct SelectionValidation {
    PLMMainWindowController& window;
    PLMProjectPort& document;
    PLMBinderController& binder;
    const QWidget* focus = nullptr;
    bool listFocus = false;
    platform::MenuItemState& item;
    // The selection with the focused editor's item.
    std::function<const PLMBinderDocumentList&()> selectionW;

    void plural(qsizetype count, const char* one, const char* more)
    {
        item.title = platform::localized(count < 2 ? one : more);
    }
};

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
        {QStringLiteral("updatePlumenerLinksToUseTargetTitles"),
            [](auto& c, QObject*) { c.updatePlumenerLinksToUseTargetTitles(); }},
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
        {QStringLiteral("copyBinderDocumentsTo"), [](auto& c, QObject* sender) { c.copyBinderDocumentsTo(sender); }},
        {QStringLiteral("copyBinderDocumentsToProject"),
            [](auto& c, QObject* sender) { c.copyBinderDocumentsToProject(sender); }},
        {QStringLiteral("stopModalCopy"), [](auto& c, QObject*) { c.stopModalCopy(); }},
        {QStringLiteral("simpleDuplicateSelectedItems"), [](auto& c, QObject*) { c.simpleDuplicateSelectedItems(); }},
        {QStringLiteral("endDuplicateDocsSheet"), [](auto& c, QObject* sender) { c.endDuplicateDocsSheet(sender); }},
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
    PLMProjectPort* document = mainDocument();
    PLMBinderController* binder = binderController();
    if (!isWindowLoaded() || !document || !binder)
        return false;
    const QWidget* focus = firstResponder();
    const bool listFocus = m_editors->sidebarListHasFocus() || isGroupViewOf(currentEditor(), focus, true)
        || isGroupViewOf(currentEditor(), focus, false);
    // The selection with the focused editor's item, read once and only by the commands that need it: reading
    // it walks every selected row.
    std::optional<PLMBinderDocumentList> selectionWithEditorItem;
    plmselectioncommands::SelectionValidation context {*this, *document, *binder, focus, listFocus, item,
        [this, &selectionWithEditorItem]() -> const PLMBinderDocumentList& {
            if (!selectionWithEditorItem)
                selectionWithEditorItem = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
            return *selectionWithEditorItem;
        }};
    using Validator = std::function<bool(SelectionValidation&)>;
    const auto editsLinksInText = [](SelectionValidation& v) {
        PLMDocumentViewController* editor = v.window.currentEditor();
        const platform::TextView* textView = editor ? editor->firstTextView() : nullptr;
        return textView && textView->isEditable() && isWithinView(v.focus, textView);
    };
    // The copy commands need the focus in a list and a selection there.
    const auto copies = [](std::function<bool(SelectionValidation&, const PLMBinderDocumentList&)> enough) {
        return [enough](SelectionValidation& v) { return v.listFocus && enough(v, v.window.currentSelection()); };
    };
    const auto someSelected
        = [](SelectionValidation&, const PLMBinderDocumentList& selection) { return !selection.isEmpty(); };
    const auto someTitled = [](SelectionValidation&, const PLMBinderDocumentList& selection) {
        return std::any_of(selection.cbegin(), selection.cend(),
            [](const PLMBinderDocumentPointer& selected) { return !selected->title().isEmpty(); });
    };
    const auto duplicates = [](SelectionValidation& v) {
        if (v.focus == v.window.m_searchResultsTable.data() || dynamic_cast<const platform::TextView*>(v.focus))
            return false;
        const PLMBinderDocumentList selection = v.window.currentSelection();
        return !selection.isEmpty() && !v.binder.documentsContainTrashItems(selection);
    };
    const auto editsQuotes = [](SelectionValidation& v) {
        return v.window.editors().sidebarListHasFocus() && !v.window.currentSelection().isEmpty();
    };
    const auto clears = [](const char* one, const char* more) {
        return [one, more](SelectionValidation& v) {
            const PLMBinderDocumentList items = v.window.currentSelectionIncludingAllEditorDocuments();
            v.plural(items.size(), one, more);
            return !items.isEmpty();
        };
    };
    static const QHash<QString, Validator> validators {
        {QStringLiteral("createPlumenerLink"), editsLinksInText},
        {QStringLiteral("updatePlumenerLinksToUseTargetTitles"), editsLinksInText},
        {QStringLiteral("copyBinderDocumentsTo"),
            [](SelectionValidation& v) {
                return v.window.canCopySelectedBinderDocumentsToParent(
                    PLMProjectMenusPort::of(&v.document)->binderDocumentForRepresentedObject(v.item.representedObject));
            }},
        {QStringLiteral("copyBinderDocumentsToProject"),
            [](SelectionValidation& v) {
                return v.window.canCopyBinderDocumentsToProjectForMenuItem(v.item.representedObject);
            }},
        {QStringLiteral("stopModalCopy"), [](SelectionValidation&) { return true; }},
        {QStringLiteral("copy"), copies(someSelected)},
        {QStringLiteral("copyAsPlumenerLinksToC"), copies(someSelected)},
        {QStringLiteral("copyAsStructuredPlumenerLinksList"), copies(someSelected)},
        {QStringLiteral("copyTitledDocumentsAsPlumenerLinksToC"), copies(someTitled)},
        {QStringLiteral("copyTitledDocumentsAsStructuredPlumenerLinksList"), copies(someTitled)},
        {QStringLiteral("copyDocumentLink"),
            copies([](SelectionValidation&, const PLMBinderDocumentList& selection) { return selection.size() == 1; })},
        {QStringLiteral("copyDocumentLinkFromBinder"), copies([](SelectionValidation& v, const PLMBinderDocumentList&) {
             return v.window.binderOrSearchSelection().size() == 1;
         })},
        {QStringLiteral("copyTextOfSelectedDocuments"),
            copies([](SelectionValidation& v, const PLMBinderDocumentList& selection) {
                return std::any_of(
                    selection.cbegin(), selection.cend(), [&v](const PLMBinderDocumentPointer& selected) {
                        return selected->isTextType()
                            && !PLMItemTextQueriesPort::of(&v.document)
                                    ->textStringForBinderDocument(selected)
                                    .isEmpty();
                    });
            })},
        {QStringLiteral("toggleSelectedDocumentsAsBinderSeparators"),
            [](SelectionValidation& v) {
                const PLMBinderDocumentList selection = v.window.currentSelection();
                v.plural(selection.size(), "Show as Binder Separator", "Show as Binder Separators");
                v.item.state = !selection.isEmpty() && selection.first()->binderSeparator()
                    ? platform::ControlState::On
                    : platform::ControlState::Off;
                return v.focus == v.window.m_binder && !selection.isEmpty();
            }},
        {QStringLiteral("addToCollection"),
            [](SelectionValidation& v) {
                if (v.selectionW().isEmpty())
                    return false;
                PLMCollectionsController* collections = v.window.m_collectionsController.get();
                if (!v.item.representedObject.isValid() || !collections)
                    return true;
                const auto collection
                    = collections->collectionWithUniqueIdentifier(v.item.representedObject.toString());
                return !collection || !collections->collection_containsBinderDocuments(collection, v.selectionW());
            }},
        {QStringLiteral("addToNewCollection"), [](SelectionValidation& v) { return !v.selectionW().isEmpty(); }},
        {QStringLiteral("selectCurrent"), [](SelectionValidation& v) { return v.window.canSelectCurrentGroup(); }},
        {QStringLiteral("selectExportableSubdocuments"),
            [](SelectionValidation& v) { return v.window.canSelectExportableSubdocuments(); }},
        {QStringLiteral("duplicateSelectedItems"), duplicates},
        {QStringLiteral("simpleDuplicateSelectedItems"), duplicates},
        {QStringLiteral("changeMediaOrAliasSourceLocation"),
            [](SelectionValidation& v) {
                const PLMBinderDocumentList& selection = v.selectionW();
                const bool alias = selection.size() == 1 && selection.first()->mediaFileIsAlias();
                v.item.title = platform::localized(alias ? "Change Alias Source..." : "Replace Media File...");
                if (selection.size() != 1)
                    return false;
                return alias ? PLMBinderController::fileTypesForDocumentType(selection.first()->type()).has_value()
                             : selection.first()->isMediaType();
            }},
        {QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder"), [](SelectionValidation&) { return true; }},
        {QStringLiteral("addSelectionToBookmarks"),
            [](SelectionValidation& v) {
                return !v.selectionW().isEmpty()
                    && !PLMProjectBookmarkListPort::of(&v.document)
                            ->projectBookmarksContainAllBinderDocuments(v.selectionW());
            }},
        {QStringLiteral("removeSelectionFromBookmarks"),
            [](SelectionValidation& v) {
                return !v.selectionW().isEmpty()
                    && PLMProjectBookmarkListPort::of(&v.document)
                           ->projectBookmarksContainAnyOfBinderDocuments(v.selectionW());
            }},
        {QStringLiteral("addBinderOrSearchSelectionToBookmarks"),
            [](SelectionValidation& v) {
                const PLMBinderDocumentList selection = v.window.binderOrSearchSelection();
                return !selection.isEmpty()
                    && !PLMProjectBookmarkListPort::of(&v.document)
                            ->projectBookmarksContainAllBinderDocuments(selection);
            }},
        {QStringLiteral("removeBinderOrSearchSelectionFromBookmarks"),
            [](SelectionValidation& v) {
                const PLMBinderDocumentList selection = v.window.binderOrSearchSelection();
                return !selection.isEmpty()
                    && PLMProjectBookmarkListPort::of(&v.document)
                           ->projectBookmarksContainAnyOfBinderDocuments(selection);
            }},
        {QStringLiteral("toggleHoistBinder"),
            [](SelectionValidation& v) {
                v.item.title = platform::localized(v.binder.hoistedDocument() ? "Unhoist Binder" : "Hoist Binder");
                return v.window.canToggleHoistBinder();
            }},
        {QStringLiteral("educateQuotesInSelectedRanges"), editsQuotes},
        {QStringLiteral("straightenQuotesInSelectedRanges"), editsQuotes},
        {QStringLiteral("autoGenerateSynopsesOfSelectedDocuments"),
            [](SelectionValidation& v) {
                PLMMainWindowController& w = v.window;
                const bool canUseSelection = w.autoGenerateSynopsisCanUseSelection();
                if (canUseSelection)
                    v.item.title = platform::localized("Set Synopsis from Selection");
                else
                    v.plural(v.selectionW().size(), "Set Synopsis from Main Text", "Set Synopses from Main Text");
                if (!w.windowIsKey() || v.selectionW().isEmpty())
                    return false;
                if (canUseSelection)
                    return true;
                PLMProjectPort* document = &v.document;
                if (v.selectionW().size() == 1)
                    return PLMItemTextQueriesPort::of(document)->binderDocumentHasText(v.selectionW().first());
                const bool someText = std::any_of(v.selectionW().cbegin(), v.selectionW().cend(),
                    [document](const PLMBinderDocumentPointer& selected) {
                        return PLMItemTextQueriesPort::of(document)->binderDocumentHasText(selected);
                    });
                return someText
                    && (v.listFocus
                        || (w.currentEditor() && isWithinView(v.focus, w.currentEditor()->firstTextView())));
            }},
        {QStringLiteral("appendSynopsesToMainText"),
            [](SelectionValidation& v) {
                PLMMainWindowController& w = v.window;
                PLMProjectPort* document = &v.document;
                const bool send = w.canSendSynopsesToMainText();
                if (v.selectionW().size() < 2)
                    v.item.title
                        = platform::localized(send ? "Send Synopsis to Main Text" : "Append Synopsis to Main Text");
                else
                    v.item.title
                        = platform::localized(send ? "Send Synopses to Main Text" : "Append Synopses to Main Text");
                const bool someSynopsis = std::any_of(v.selectionW().cbegin(), v.selectionW().cend(),
                    [document](const PLMBinderDocumentPointer& selected) {
                        return PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(selected);
                    });
                const bool someText = std::any_of(v.selectionW().cbegin(), v.selectionW().cend(),
                    [](const PLMBinderDocumentPointer& selected) { return selected->isTextType(); });
                const QWidget* synopsisView = w.m_inspector ? w.m_inspector->synopsisViewIfAvailable() : nullptr;
                return someSynopsis && someText
                    && (v.listFocus || (w.currentEditor() && isWithinView(v.focus, w.currentEditor()->firstTextView()))
                        || (synopsisView && v.focus == synopsisView));
            }},
        {QStringLiteral("clearDocumentTitles"), clears("Clear Title", "Clear Titles")},
        {QStringLiteral("clearDocumentSynopses"), clears("Clear Synopsis", "Clear Synopses")},
    };
    const auto validator = validators.constFind(action);
    return validator == validators.cend() || (*validator)(context);
}

// --- Selections ------------------------------------------------------------------------------------------------

std::shared_ptr<PLMCollection> PLMMainWindowController::currentCollectionForFirstResponder() const
{
    const QWidget* focus = firstResponder();
    if (m_collectionsController && m_arbitraryCollectionTable && isShowingArbitraryCollection()
        && plmselectioncommands::isWithinView(focus, m_arbitraryCollectionTable))
        return m_collectionsController->currentCollection();
    if (isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false)) {
        const PLMBinderDocumentPointer first = currentEditor()->firstBinderDocument();
        if (first && first->isRepresentedCollectionType() && first->representedCollection()
            && !first->representedCollection()->isSearchType())
            return first->representedCollection();
    }
    return nullptr;
}

PLMBinderDocumentList PLMMainWindowController::currentSelectionIncludingAllEditorDocuments() const
{
    const QWidget* focus = firstResponder();
    const platform::TextView* textView = currentEditor() ? currentEditor()->firstTextView() : nullptr;
    if (textView && plmselectioncommands::isWithinView(focus, textView))
        return currentEditor()->currentTextViewDocuments();
    return currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
}

// --- Separators, collections and bookmarks ----------------------------------------------------------------------

void PLMMainWindowController::toggleSelectedDocumentsAsBinderSeparators()
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.isEmpty() || !document) {
        platform::beep();
        return;
    }
    const bool separator = !selection.first()->binderSeparator();
    for (const PLMBinderDocumentPointer& item : selection)
        item->setBinderSeparator(separator);
    PLMProjectChangesPort::of(document)->setHasChanges(true);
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
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->addBinderDocumentsToBookmarks(
            currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
}

void PLMMainWindowController::removeSelectionFromBookmarks()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->removeBinderDocumentsFromBookmarks(
            currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
}

void PLMMainWindowController::addBinderOrSearchSelectionToBookmarks()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->addBinderDocumentsToBookmarks(binderOrSearchSelection());
}

void PLMMainWindowController::removeBinderOrSearchSelectionFromBookmarks()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->removeBinderDocumentsFromBookmarks(binderOrSearchSelection());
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
        = plmselectioncommands::focusedSelectionSource(*this, focus, m_editors->sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    return std::any_of(
        source.cbegin(), source.cend(), [](const PLMBinderDocumentPointer& item) { return item->childCount() > 0; });
}

void PLMMainWindowController::selectCurrent()
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, m_editors->sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    if (source.isEmpty())
        return;
    const PLMBinderDocumentList items = plmselectioncommands::itemsWithDescendants(source);
    if (inEditor)
        currentEditor()->selectItems(items);
    else
        selectBinderDocumentsInCurrentCollection(items);
}

bool PLMMainWindowController::canSelectExportableSubdocuments() const
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, m_editors->sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    return !source.isEmpty() && !exportableDescendantsFromSelection(source).isEmpty();
}

void PLMMainWindowController::selectExportableSubdocuments()
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmselectioncommands::focusedSelectionSource(*this, focus, m_editors->sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    if (source.isEmpty())
        return;
    const PLMBinderDocumentList items = exportableDescendantsFromSelection(source);
    if (items.isEmpty())
        return;
    if (inEditor)
        currentEditor()->selectItems(items);
    else
        selectBinderDocumentsInCurrentCollection(items);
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

// --- Quotes in titles ------------------------------------------------------------------------------------------

void PLMMainWindowController::educateQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    platform::UndoManager* undo = document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr;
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
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(
                item->uniqueID(), converter.string());
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized("Convert Quotes"));
}

void PLMMainWindowController::straightenQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    platform::UndoManager* undo = document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr;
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
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), straight);
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized("Convert Quotes"));
}
