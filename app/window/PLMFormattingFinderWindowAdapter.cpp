// Find by Formatting's view of the frontmost project window: its focused editor (or docked copyholder),
// the items to search and where a match is shown.

#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"
#include "framework/foundation/desktop/JXDocumentControllerAdditions.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/DocumentController.h"

#include <QApplication>
#include <QWidget>

namespace plmwindowformattingfinderservices {

// Works out each answer afresh instead of remembering a view, so it follows the user between
// calls. The methods that look at the shown text try the same places in the same order: the
// composition window in front, the copyholder with the focus, then the current editor. Keep that
// order alike in all of them, or the text searched and the item reported could come from different
// places. The shared pointer keeps the project alive as long as the adapter.
class FormattingFinderWindowAdapter : public PLMFormattingFinderWindowPort {
public:
    explicit FormattingFinderWindowAdapter(std::shared_ptr<PLMProjectPort> document)
        : m_document(std::move(document))
    {
    }

    JXStylesManager* stylesManager() const override
    {
        return &PLMProjectModelsPort::of(m_document.get())->stylesManager();
    }
    QColor revisionColorForLevel(int level) const override { return PLMProjectCommands::revisionColorForMode(level); }
    platform::Image revisionIconForLevel(int level) const override
    {
        return PLMProjectCommands::revisionModeIconForTag(level);
    }

    JXBaseTextView* currentTextView() const override
    {
        if (PLMCompositionMode* composition = compositionInFront())
            return composition->compositionTextView();
        if (PLMDockedCopyholder* copyholder = focusedCopyholder())
            return copyholder->textView();
        PLMDocumentViewController* editor = this->editor();
        if (!editor)
            return nullptr;
        const PLMBinderDocumentPointer item = editor->currentBinderDocument();
        // Only the editor is checked for a text item; the composition window and the copyholder
        // give their view as it is. Callers must expect null.
        return item && item->isTextType() ? editor->firstTextView() : nullptr;
    }

    PLMBinderDocumentList itemsToSearch(bool editorItemsOnly, bool* joined) const override
    {
        // Cleared first, so that every early return leaves a defined answer. The pointer may be
        // null when the caller does not need it.
        if (joined)
            *joined = false;
        if (!editorItemsOnly)
            return PLMProjectItemsPort::of(m_document.get())->allBinderDocuments();
        if (PLMCompositionMode* composition = compositionInFront()) {
            if (joined)
                *joined = composition->compositionJoinedText() != nullptr;
            return composition->binderDocuments();
        }
        if (PLMDockedCopyholder* copyholder = focusedCopyholder())
            return copyholder->binderDocument() ? PLMBinderDocumentList {copyholder->binderDocument()}
                                                : PLMBinderDocumentList();
        PLMDocumentViewController* editor = this->editor();
        if (!editor)
            return {};
        // Mode 1 is joined text, where the items come from the editor's list of editable ones and
        // the caller is told that they are joined. In other modes the items given to the editor
        // are returned.
        if (editor->editorViewMode() == 1) {
            if (joined)
                *joined = true;
            return editor->binderDocumentsAvailableForEditPlumenings();
        }
        return editor->binderDocuments();
    }

    PLMBinderDocumentPointer currentItem() const override
    {
        if (PLMCompositionMode* composition = compositionInFront())
            return composition->compositionCurrentItem();
        if (PLMDockedCopyholder* copyholder = focusedCopyholder())
            return copyholder->binderDocument();
        PLMDocumentViewController* editor = this->editor();
        return editor ? editor->currentBinderDocument() : nullptr;
    }

    JXAggregateTextStorage* joinedText() const override
    {
        if (PLMCompositionMode* composition = compositionInFront())
            return composition->compositionJoinedText();
        PLMDocumentViewController* editor = this->editor();
        // A focused copyholder takes the place of the editor, so the editor's joined text does not
        // count then, even if it is on show.
        if (!editor || focusedCopyholder() || editor->editorViewMode() != 1)
            return nullptr;
        return editor->aggregateTextStorage().get();
    }

    // Tells whether the current text view already holds the item's text. In joined text the item's
    // storage must be one of the parts; otherwise the item must be the one shown.
    bool textViewShowsItem(const PLMBinderDocument& item) const override
    {
        JXBaseTextView* view = currentTextView();
        if (!view || !item.isTextType())
            return false;
        if (PLMCompositionMode* composition = compositionInFront()) {
            if (JXAggregateTextStorage* joined = composition->compositionJoinedText())
                return joinedTextHolds(*joined, item);
            const PLMBinderDocumentPointer current = composition->compositionCurrentItem();
            return current && current->uniqueID() == item.uniqueID();
        }
        if (PLMDockedCopyholder* copyholder = focusedCopyholder())
            return copyholder->binderDocument().get() == &item;
        PLMDocumentViewController* editor = this->editor();
        if (!editor)
            return false;
        // The composition window and the copyholder are ruled out by now, so this can only be the
        // editor's joined text.
        if (JXAggregateTextStorage* joined = joinedText())
            return joinedTextHolds(*joined, item);
        const PLMBinderDocumentPointer current = editor->currentBinderDocument();
        // Only the single-document mode counts: an item that is current in the corkboard or
        // outliner is not shown as text.
        return current.get() == &item && editor->editorViewMode() == 0;
    }

    std::shared_ptr<platform::TextStorage> mainTextStorage(const PLMBinderDocumentPointer& item) const override
    {
        return PLMItemTextStoragesPort::of(m_document.get())->mainTextStorageForBinderDocument(item);
    }

    // Each branch loads the item where needed and selects the match before the shared steps below,
    // which rely on the view's selection. With no place to show it, the call does nothing.
    void showMatch(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        JXBaseTextView* view = nullptr;
        if (PLMCompositionMode* composition = compositionInFront()) {
            composition->selectRangeOfBinderDocument(item, range);
            view = composition->compositionTextView();
        } else if (PLMDockedCopyholder* copyholder = focusedCopyholder()) {
            // The item is changed before the selection is set, because the range belongs to that
            // item's text.
            if (copyholder->binderDocument() != item)
                copyholder->setBinderDocument(item);
            view = copyholder->textView();
            if (view)
                view->setSelectedRange(range);
        } else if (PLMDocumentViewController* editor = this->editor()) {
            // Selected in place in the joined text, else the item is opened on its own.
            editor->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, false);
            // Asked for after the load, so that it is the view the item ended up in.
            view = editor->firstTextView();
        }
        if (!view)
            return;
        // Scrolls to the view's own selection rather than to the range passed in, since the two
        // differ in joined text. A match at 5 in an item whose text starts at 100 is selected at
        // 105.
        view->scrollRangeToVisible(view->selectedRange());
        // The window is brought forward as well, since the view can take key input only in the
        // active window.
        if (QWidget* window = view->window()) {
            window->raise();
            window->activateWindow();
        }
        view->setFocus(Qt::OtherFocusReason);
    }

    QString titleOfLinkedItem(const QString& uniqueID) const override
    {
        // Links keep the identifier as it stands in the text; look-ups ignore case.
        for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_document.get())->allBinderDocuments()) {
            // The first item whose identifier matches gives the title, so a link to "ab12" finds
            // "AB12". With no match the title is empty.
            if (item->uniqueID().compare(uniqueID, Qt::CaseInsensitive) == 0)
                return PLMMetadataProjectPort::of(m_document.get())->displayTitleForBinderDocument(*item);
        }
        return {};
    }

private:
    // Compares text storages, not items: the item's main storage is looked up and then searched
    // for among the parts. The look-up by identifier yields the shared pointer that the port
    // takes.
    bool joinedTextHolds(const JXAggregateTextStorage& joined, const PLMBinderDocument& item) const
    {
        const std::shared_ptr<platform::TextStorage> own
            = PLMItemTextStoragesPort::of(m_document.get())
                  ->mainTextStorageForBinderDocument(
                      PLMProjectItemsPort::of(m_document.get())->binderDocumentForUniqueID(item.uniqueID()));
        const qsizetype component = own ? joined.indexOfComponentContainingTextStorage(own.get()) : -1;
        // Both ends are checked, so a result outside the parts counts as not found. With 3 parts,
        // 0 to 2 mean yes, while -1 and 3 mean no.
        return component >= 0 && component < joined.numberOfComponents();
    }
    // The project's composition window when it shows and is the main window: it came to the front after the
    // project window (panels such as the finder's own never count as main).
    PLMCompositionMode* compositionInFront() const
    {
        PLMCompositionMode* composition = compositionModeOfDocument(*m_document);
        if (!composition || !composition->isShowing() || !composition->compositionWindow())
            return nullptr;
        // The plain case; the walk below is needed when another window, such as the finder's
        // panel, is active.
        if (QApplication::activeWindow() == composition->compositionWindow())
            return composition;
        const platform::Application* application = platform::Application::instance();
        if (!application)
            return nullptr;
        PLMMainWindowController* window = this->window();
        const QWidget* projectWindow = window ? window->window() : nullptr;
        // Whichever of the two windows is listed first decides. Panel, composition, project gives
        // the composition window; panel, project, composition gives null, and so the project
        // window is used.
        for (const QWidget* shown : application->orderedWindows()) {
            if (shown == composition->compositionWindow())
                return composition;
            if (shown == projectWindow)
                return nullptr;
        }
        return nullptr;
    }
    PLMMainWindowController* window() const
    {
        // Null when the project has no main window controller or one of another type. The null
        // passes on through editor and focusedCopyholder, so callers check only the last result.
        return dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(m_document.get())->mainWindowController().get());
    }
    PLMDocumentViewController* editor() const
    {
        PLMMainWindowController* window = this->window();
        return window ? window->currentEditor() : nullptr;
    }
    PLMDockedCopyholder* focusedCopyholder() const
    {
        PLMDocumentViewController* editor = this->editor();
        PLMDockedCopyholder* copyholder = editor ? editor->dockedCopyholder() : nullptr;
        // A copyholder that is open without the focus is passed over, and the editor stays the
        // target.
        return copyholder && copyholder->hasFocus() ? copyholder : nullptr;
    }

    std::shared_ptr<PLMProjectPort> m_document;
};

// Makes a new adapter for the project in front at the time of the call, owned by the caller. Null
// means that no project is in front. The adapter stays with that project even if another comes
// forward later.
std::unique_ptr<PLMFormattingFinderWindowPort> servicesForFrontmostProject()
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (!controller)
        return nullptr;
    auto document = PLMProjectDocumentPort::projectOf(JXDocumentControllerAdditions::frontmostDocument(*controller));
    if (!document)
        return nullptr;
    return std::make_unique<FormattingFinderWindowAdapter>(std::move(document));
}

} // namespace plmwindowformattingfinderservices

// Find by Formatting asks through the port for the frontmost project's window.
void PLMWindowMakers::installFormattingFinderServicesMaker()
{
    // Only the function is registered here; no adapter exists until it is called.
    setFormattingFinderServicesMaker(&plmwindowformattingfinderservices::servicesForFrontmostProject);
}
