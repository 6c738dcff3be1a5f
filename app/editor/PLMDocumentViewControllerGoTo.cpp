// Moving an editor pane to other items directly: the previous and next item of the sidebar's list, an item
// by identifier (within the joined text when it is a part of it), an ancestor from the path menu, a random
// item, a collection, the other pane's content and a snapshot in the other pane.

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/textview/ZRTTextView.h"
#include "framework/foundation/JXRandom.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"

namespace plmpanegoto {

// Moves a pane by finding a target item and then either replacing the pane's documents or, when
// the target is a part of the joined text (mode 1), moving the insertion point to it. Previous and
// next are worked out from the window's current collection by one neighbour function, which serves
// both the enabled checks and the moves, so the two agree. A locked pane refuses new documents, so
// commands that should override the lock release it first. Joined parts are located through the
// aggregate text storage, whose component index is turned into a character range.
qsizetype indexByIdentity(const PLMBinderDocumentList& list, const PLMBinderDocumentPointer& item)
{
    if (!item)
        return -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) == item)
            return i;
    }
    return -1;
}

bool optionKeyHeld()
{
    // The modifier is read from the event being handled, so this gives a useful answer only while
    // the command is running.
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

} // namespace plmpanegoto

// --- Previous and next

PLMBinderDocumentPointer PLMDocumentViewController::currentNavigableBinderDocument() const
{
    // In a search or collection list a pane with a single document steps from that document,
    // whatever part of it is current.
    if (m_mainWindowController && m_mainWindowController->isShowingSearchOrCollection()
        && m_binderDocumentUUIDs.size() == 1)
        return firstBinderDocument();
    const PLMBinderDocumentPointer current = currentBinderDocument();
    // In the joined text of a group selected in the sidebar, its first part steps from the group itself.
    if (editorViewMode() == 1 && current && !binderDocumentsForPlumeningsUUIDs().isEmpty()
        && binderDocumentsForPlumeningsUUIDs().first() == current->uniqueID() && m_mainWindowController) {
        // Example: group G holds parts A and B and is the only selection. With the insertion point
        // in A the stepping starts from G, but with it in B it starts from B. If something else is
        // selected, A counts as itself.
        const PLMBinderDocumentList selection = m_mainWindowController->binderOrSearchSelection();
        if (selection.size() == 1 && selection.first() == firstBinderDocument())
            return firstBinderDocument();
    }
    return current;
}

PLMBinderDocumentPointer PLMDocumentViewController::neighbourOfNavigableBinderDocument(int step) const
{
    using plmpanegoto::indexByIdentity;
    if (m_editorContentType == 0 || !m_mainWindowController)
        return nullptr;
    const PLMBinderDocumentList list = m_mainWindowController->allBinderDocumentsInCurrentCollection();
    qsizetype index = indexByIdentity(list, currentNavigableBinderDocument());
    // The current item may be absent from the list, for example a part of a group that a search
    // did not find. The pane's first document then serves as the starting place.
    if (index < 0)
        index = indexByIdentity(list, firstBinderDocument());
    // The index itself is tested along with the sum: a missing item has index -1, and a step of 1
    // would turn that into 0, which looks like a valid place. At the other end, index 2 in a list
    // of three gives 3 and so no neighbour.
    const qsizetype neighbour = index + step;
    if (index < 0 || neighbour < 0 || neighbour >= list.size())
        return nullptr;
    return list.at(neighbour);
}

bool PLMDocumentViewController::canGoToNextBinderDocument() const
{
    return neighbourOfNavigableBinderDocument(1) != nullptr;
}

bool PLMDocumentViewController::canGoToPreviousBinderdocument() const
{
    return neighbourOfNavigableBinderDocument(-1) != nullptr;
}

bool PLMDocumentViewController::headerViewCanGoToNextDocument(PLMHeaderView& headerView)
{
    // A header view other than this pane's own gets false.
    return &headerView == m_headerView && canGoToNextBinderDocument();
}

bool PLMDocumentViewController::headerViewCanGoToPreviousDocument(PLMHeaderView& headerView)
{
    return &headerView == m_headerView && canGoToPreviousBinderdocument();
}

void PLMDocumentViewController::goToNextBinderDocument()
{
    goToNeighbourBinderDocument(1);
}

void PLMDocumentViewController::goToPreviousBinderDocument()
{
    goToNeighbourBinderDocument(-1);
}

void PLMDocumentViewController::goToNeighbourBinderDocument(int step)
{
    const PLMBinderDocumentPointer neighbour = neighbourOfNavigableBinderDocument(step);
    if (!neighbour) {
        platform::beep();
        return;
    }
    // A neighbour exists only when there is a window controller, so the pointer needs no test
    // here. In a search or collection list the document is replaced outright, which requires
    // lifting the lock.
    if (m_mainWindowController->isShowingSearchOrCollection() && m_binderDocumentUUIDs.size() == 1) {
        setLockedInPlace(false);
        setBinderDocuments({neighbour});
        return;
    }
    // Stepping between parts of the joined text only moves the insertion point, so the lock may
    // stay. It is released when the step leaves that text.
    if (!binderDocumentIsPartOfCurrentEditPlumeningsSession(neighbour))
        setLockedInPlace(false);
    goToBinderDocumentWithUniqueID(neighbour->uniqueID());
}

void PLMDocumentViewController::selectBinderDocumentInCurrentCollection(const PLMBinderDocumentPointer& item)
{
    if (item && m_mainWindowController)
        m_mainWindowController->selectBinderDocumentsInCurrentCollection({item});
}

bool PLMDocumentViewController::binderDocumentIsPartOfCurrentEditPlumeningsSession(
    const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return false;
    if (editorViewMode() == 1 && binderDocumentsForPlumeningsUUIDs().contains(item->uniqueID()))
        return true;
    // Outside the joined text the pane must hold exactly this item; one of several documents does
    // not count.
    return m_binderDocumentUUIDs == QStringList {item->uniqueID()};
}

// --- Going to an item

bool PLMDocumentViewController::goToBinderDocumentWithUniqueID(const QString& uuid)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    if (!item)
        return false;
    if (editorViewMode() == 1 && binderDocumentsForPlumeningsUUIDs().contains(uuid)) {
        JXBaseTextView* text = firstTextView();
        // The view must really be showing the aggregate storage, because the ranges computed below
        // are positions in that storage and would point to unrelated places in another text.
        if (!text || m_shownTextStorage != m_aggregateTextStorage
            || text->textStorage() != m_aggregateTextStorage.get())
            return false;
        const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingTextStorage(m_mainDocument
                ? PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item).get()
                : nullptr);
        // Both -1 and NotFound are treated as "not a component", and neither may reach the range
        // lookup.
        if (index < 0 || index == platform::Range::NotFound)
            return false;
        const platform::Range whole = m_aggregateTextStorage->rangeOfEntireComponentAtIndex(index);
        // A length of 0 places the insertion point at the start of the part and selects nothing.
        text->setSelectedRange(platform::Range(whole.location, 0));
        m_currentBinderDocUUID = uuid;
        // Typewriter scrolling keeps the caret's line centred itself; otherwise the part starts at the top.
        auto* writing = dynamic_cast<ZRTTextView*>(text);
        // The exception for typewriter scrolling applies only while the pane does not show several
        // pages. A text view of another class merely scrolls far enough to make the place visible.
        if (writing && !(writing->usesTypewriterScrolling() && !hasMultiplePages()))
            writing->scrollRangeToTop(platform::Range(whole.location, 0));
        else
            text->scrollRangeToVisible(platform::Range(whole.location, 0));
        updateHeaderViewWithCurrentDocument();
        return true;
    }
    // A locked pane keeps what it shows.
    setBinderDocuments({item});
    // Comparing the result tells the caller whether the item was really taken, which is false when
    // a lock kept the former content.
    return m_binderDocumentUUIDs == QStringList {uuid};
}

void PLMDocumentViewController::goToBinderDocument(const QString& uuid)
{
    // In the joined text the lock stays. A part of that text can still be reached, while an item
    // outside it is left to the lock.
    if (editorViewMode() != 1)
        setLockedInPlace(false);
    goToBinderDocumentWithUniqueID(uuid);
}

void PLMDocumentViewController::revealCurrentDocumentsInAncestorWithUniqueID(const QString& uuid)
{
    PLMBinderController* binder = binderController();
    // The former documents are noted before they are replaced, because they are what gets selected
    // inside the ancestor afterwards.
    const PLMBinderDocumentList former = binderDocuments();
    const PLMBinderDocumentPointer ancestor = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    if (!ancestor)
        return;
    setBinderDocuments({ancestor});
    // Read after the ancestor is set, so that a mode which changed along with the content is the
    // one used.
    const unsigned mode = editorViewMode();
    if (mode == 2 || mode == 3)
        selectItems(former);
    if (mode != 1 && m_mainWindowController)
        m_mainWindowController->revealBinderDocumentsInBinder(binderDocuments());
}

void PLMDocumentViewController::goToBinderDocumentInCurrentPath(const QString& uuid)
{
    setLockedInPlace(false);
    revealCurrentDocumentsInAncestorWithUniqueID(uuid);
}

void PLMDocumentViewController::goToRandomBinderDocument()
{
    PLMBinderDocumentList candidates;
    if (m_mainDocument) {
        for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_mainDocument)->allBinderDocuments()) {
            if (!PLMBinderDocument::isRootTypeCode(item->type()))
                candidates.append(item);
        }
    }
    if (candidates.isEmpty()) {
        platform::beep();
        return;
    }
    // The upper bound is one less than the count, so the index stays within the list; with a
    // single candidate both bounds are 0. The item already shown is not excluded and may be drawn
    // again.
    setBinderDocuments({candidates.at(JXRandomInteger(0, candidates.size() - 1))});
}

bool PLMDocumentViewController::goToCollectionWithIdentifier(const QString& identifier)
{
    bool known = false;
    if (m_mainDocument) {
        for (const std::shared_ptr<PLMCollection>& collection : PLMProjectModelsPort::of(m_mainDocument)->collections())
            known = known || collection->uniqueIdentifier() == identifier;
    }
    // An unknown or empty identifier ends here, before the pane is emptied below.
    if (!known || identifier.isEmpty())
        return false;
    setBinderDocuments({});
    const PLMBinderDocumentPointer representation = collectionRepresentationForIdentifier(identifier);
    if (!representation)
        return false;
    setBinderDocuments({representation});
    return true;
}

void PLMDocumentViewController::goToCollection(const QString& identifier)
{
    setLockedInPlace(false);
    goToCollectionWithIdentifier(identifier);
}

void PLMDocumentViewController::scrollEditPlumeningComponentForBinderDocumentToVisible(
    const PLMBinderDocumentPointer& item)
{
    JXBaseTextView* text = firstTextView();
    if (!item || !m_mainDocument || !text || m_shownTextStorage != m_aggregateTextStorage
        || !binderDocumentsForPlumeningsUUIDs().contains(item->uniqueID()))
        return;
    const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingTextStorage(
        PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item).get());
    if (index < 0 || index == platform::Range::NotFound)
        return;
    // The order matters for a part taller than the visible area: the whole part is scrolled into
    // view first and its start second, so the beginning is what remains visible.
    text->scrollRangeToVisible(m_aggregateTextStorage->rangeOfTextStorageForComponentAtIndex(index));
    const platform::Range whole = m_aggregateTextStorage->rangeOfEntireComponentAtIndex(index);
    text->scrollRangeToVisible(platform::Range(whole.location, 0));
    text->setSelectedRange(platform::Range(whole.location, 0));
}

// --- The other pane

void PLMDocumentViewController::matchSplitDocuments()
{
    setLockedInPlace(false);
    PLMDocumentViewController* other
        = m_mainWindowController ? m_mainWindowController->splitDocumentViewControllerFor(this) : nullptr;
    if (!other)
        return;
    // The other pane's own lock decides whether it takes the items; the view mode it takes either way.
    other->setBinderDocuments(binderDocumentsCopyForOtherSplit());
    other->setEditorViewMode(editorViewMode());
}

void PLMDocumentViewController::viewSnapshotInOtherEditor(const QVariantMap& description)
{
    if (description.isEmpty() || !m_mainWindowController) {
        platform::beep();
        return;
    }
    // Works on a copy, so the extra key for Option does not reach the caller's description.
    QVariantMap snapshot = description;
    if (plmpanegoto::optionKeyHeld())
        snapshot.insert(QStringLiteral("UseAltText"), true);
    if (!m_mainWindowController->loadSnapshot_inOtherDocumentViewControllerThan(snapshot, this))
        platform::beep();
}
