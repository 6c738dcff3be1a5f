// Keys, double clicks and the context menu on the corkboard: Delete, Return and Space, a double click on a
// card's icon or on the board's background (a new card or the level above), Quick Look, and the completions
// of the card editors.

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>

namespace plmcorkboardkeys {

// objectForKey is asked first so that a stored false is told apart from a key that has no value.
// Only the latter gives the fallback, which is why each caller passes its own default.
bool preference(const char* key, bool fallback)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString name = QString::fromLatin1(key);
    return defaults.objectForKey(name).isValid() ? defaults.boolForKey(name) : fallback;
}

} // namespace plmcorkboardkeys

using plmcorkboardkeys::preference;

// Control deletes the selected items through the pane, whatever the board shows. Without it the
// key can only take items out of a shown collection, and anywhere else it beeps. Each path returns
// true, the beeps included.
bool PLMCorkboardController::corkboardViewDidReceiveDeleteKeyEvent_modifierFlags(
    JXCorkboardView& view, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        m_pane.deleteSelectedItems(nullptr);
        return true;
    }
    const PLMBinderDocumentPointer shown = paneItem();
    PLMCollectionsPort* collections
        = mainWindowController() ? mainWindowController()->collectionsController() : nullptr;
    // Removal needs a collection that holds its own list of items. Search collections are left out
    // here and end in the beep, as does an ordinary container.
    if (shown && shown->representedCollection() && !shown->representedCollection()->isSearchType() && collections) {
        collections->removeBinderDocuments_fromArbitraryCollection(
            corkboardSelectedItems(), shown->representedCollection());
        // The cards that were selected have just left the collection, so the selection change is
        // announced with the view as its object.
        platform::NotificationCenter::defaultCenter().post(JXCorkboardViewSelectionDidChangeNotification, &view);
        return true;
    }
    platform::beep();
    return true;
}

// Return has two meanings, chosen by a preference that counts as on when unset: add a new item, or
// edit the title of the first selected card. Adding works without a selection, editing needs one.
bool PLMCorkboardController::corkboardViewDidReceiveReturnKeyEvent_modifierFlags(
    JXCorkboardView& view, Qt::KeyboardModifiers)
{
    const PLMBinderDocumentList selected = corkboardSelectedItems();
    if (preference("PLMCreateNewItemsOnReturn", true)) {
        PLMEditorPaneWindowPort* window = mainWindowController();
        if (!window || !m_pane.canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, true)) {
            platform::beep();
            return true;
        }
        std::optional<qint64> label;
        // On a board arranged by label the new item takes the label of the last selected card, and
        // so belongs to the same thread. In other arrangements, or with nothing selected, label
        // stays empty.
        if (arrangement() == 2 && !selected.isEmpty())
            label = selected.last()->label();
        window->addNewItemOfKind_sender_label(PLMNewItemKind::Default, &view, label);
        return true;
    }
    if (selected.isEmpty()) {
        platform::beep();
        return true;
    }
    view.editCardTitleAtIndex_select(cardIndexForBinderDocument(selected.first()), true);
    return true;
}

// Space either opens each selected item in a Quick Reference window or loads the selection into
// this pane. The preference is off when unset, so loading is the usual result.
bool PLMCorkboardController::corkboardViewDidReceiveSpaceKeyEvent_modifierFlags(
    JXCorkboardView&, Qt::KeyboardModifiers modifiers)
{
    const PLMBinderDocumentList selected = corkboardSelectedItems();
    if (selected.isEmpty()) {
        platform::beep();
        return true;
    }
    PLMEditorPaneWindowPort* window = mainWindowController();
    if (preference("PLMSpaceOpensQuickReferenceInCorkboardAndOutliner", false)) {
        if (window)
            for (const PLMBinderDocumentPointer& item : selected)
                window->showQuickReferenceForBinderDocument_modifierFlags(
                    item, platform::Event::modifierFlagsFromQt(modifiers));
        return true;
    }
    // Only loading replaces the pane's contents, so the lock is tested after the Quick Reference
    // branch, which works in a locked pane too.
    if (m_pane.lockedInPlace()) {
        platform::beep();
        return true;
    }
    // Editing ends before the contents change, while the card being edited is still on the board.
    if (window)
        window->endEditing();
    m_pane.setBinderDocuments(selected);
    return true;
}

// The indexes from the view decide what is opened, not the current selection. An absent or empty
// set opens nothing, yet the answer is still true.
std::optional<bool> PLMCorkboardController::corkboardView_quickLookForCardIndexes(
    JXCorkboardView&, const std::optional<platform::IndexSet>& indexes)
{
    if (indexes && !indexes->isEmpty())
        if (PLMEditorPaneWindowPort* window = mainWindowController())
            for (const PLMBinderDocumentPointer& item : binderDocumentsForCardsAtIndexes(*indexes))
                window->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
    return true;
}

void PLMCorkboardController::corkboardIconDoubleClick()
{
    const PLMBinderDocumentList selected = corkboardSelectedItems();
    // Opening by icon is meant for one card: none or several selected cards do nothing, without a
    // beep.
    if (selected.size() != 1)
        return;
    // The space key respects the lock and beeps; a double click on the icon lifts it before
    // loading the item.
    m_pane.setLockedInPlace(false);
    m_pane.setBinderDocuments(selected);
}

// Alt asks for the project's custom icons menu. If there is no project or no such menu, the
// ordinary context menu comes up instead, so Alt is not a dead end.
std::optional<QMenu*> PLMCorkboardController::corkboardView_menuForCardsAtIndexes(
    JXCorkboardView& view, const platform::IndexSet&)
{
    view.setFocus(Qt::OtherFocusReason);
    // The view passes no event along, so the modifier is read from the application's current
    // keyboard state.
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier)
        if (PLMProjectPort* document = mainDocument()) {
            // The menu lives until the next one is asked for.
            m_customIconsMenu = PLMProjectCustomIconsPort::of(document)->customIconsMenu();
            if (m_customIconsMenu)
                return static_cast<QMenu*>(m_customIconsMenu.get());
        }
    return m_contextMenu.data();
}

// The action is 0 for going up a level and 1 for a new card; any other value does nothing. The
// parent and index are settled first, then the item is prepared, labelled and placed, inserted,
// and finally opened for editing.
bool PLMCorkboardController::corkboardViewDidReceiveDoubleClickOnBackground_nextCardIndex_threadIndex(
    JXCorkboardView& view, qsizetype next, qsizetype thread)
{
    if (m_mode == 2)
        return true;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString actionKey = QStringLiteral("PLMCorkboardBackgroundDoubleClickAction");
    qint64 choice = defaults.objectForKey(actionKey).isValid() ? defaults.integerForKey(actionKey) : 2;
    const int board = view.corkboardArrangement();
    // Freeform and label boards have preferences of their own, on when unset, that override the
    // general action. The stored choice therefore counts there only after they are turned off.
    if (board == JXCorkboardView::Freeform && preference("PLMCorkboardFreeformDoubleClicksAlwaysCreateNewCard", true))
        choice = 1;
    if (board == JXCorkboardView::LabelThreads
        && preference("PLMCorkboardLabelThreadDoubleClicksAlwaysCreateNewCard", true))
        choice = 1;
    const QPointF click = view.backgroundDoubleClickLocation();
    if (choice == 0) {
        PLMBinderDocumentPointer item;
        if (m_mode == 0) {
            item = m_pane.firstBinderDocument();
        } else {
            const qsizetype section = view.indexOfSectionAtPoint(click);
            item = section >= 0 ? m_contents.value(section) : nullptr;
        }
        // An item without a parent is already at the top, so the double click is taken and nothing
        // changes.
        const PLMBinderDocumentPointer up = item ? item->binderParent() : nullptr;
        if (!up)
            return true;
        m_pane.setBinderDocuments({up});
        m_pane.setEditorViewMode(2);
        // The item just left is selected last, once the pane shows the parent's contents, of which
        // it is one.
        m_pane.selectItems({item});
        return true;
    }
    if (choice != 1)
        return true;

    const qsizetype cards = view.numberOfCards();
    PLMBinderDocumentPointer parent;
    qsizetype index = -1;
    if (m_mode == 1) {
        const qsizetype section = view.indexOfSectionAtPoint(click);
        parent = section >= 0 ? m_contents.value(section) : nullptr;
        if (!parent)
            return true;
        // A next card outside 0 to cards - 1 means that no card follows the click, so the new one
        // goes to the end of the section's item.
        if (next < 0 || next >= cards) {
            index = parent->childCount();
        } else {
            qsizetype first = 0;
            const qsizetype nextSection = view.sectionIndexForCardIndex_cardOffset(next, &first);
            // Card indexes run on across sections, while the insertion index counts within one
            // parent. With sections of 3 and 4 cards, next = 5 in the second gives 5 - 3 = 2. A
            // click behind the last card of the first gives next = 3, which lies in the other
            // section, so the new card is appended there.
            index = nextSection != section ? parent->childCount() : next - first;
        }
    } else {
        parent = currentItem();
        index = next < 0 || next >= cards ? cards : next;
    }
    PLMEditorPaneWindowPort* window = mainWindowController();
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    // These checks come before anything is created, so a refusal leaves no half-made item behind.
    // The test of parent comes first because the later ones use it.
    if (!parent || !window || !binder || !document
        || (parent->representedCollection() && parent->representedCollection()->isSearchType())
        || !window->canAddNewFilesWithTextOnly_toParent(true, parent)) {
        platform::beep();
        return true;
    }
    const PLMBinderDocumentList siblings = parent->binderChildren();
    // The new item follows the text mode of the sibling before it: index 3 reads sibling 2. At
    // index 0, or past the end of the children, the mode is 0.
    const quint64 textMode = index > 0 && index - 1 < siblings.size() ? siblings.at(index - 1)->textMode() : 0;
    const PLMBinderDocumentPointer item = binder->preparedNewDefaultDocumentForGroup_currentTextMode(parent, textMode);
    if (!item)
        return true;
    // The thread number is an index into the label list, not a label tag, and has to be
    // translated. A negative thread leaves the label as prepared.
    if (thread >= 0)
        item->setLabel(PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelTagForIndex(thread));
    if (board == JXCorkboardView::Freeform) {
        // Freeform coordinates are counted in card widths, on both axes. With w = 300 a click at
        // (450, 600) gives (1.0, 2.0); a click at x = 100 would give a negative x and is held at
        // 0.
        const double w = view.fixedSizeCardWidth() > 0 ? view.fixedSizeCardWidth() : 300;
        // The card's top edge is centred on the click, never left of or above the board.
        const QPointF at(std::max(0.0, (click.x() - w / 2) / w), std::max(0.0, click.y() / w));
        parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(at, QDateTime::currentDateTimeUtc(), *item);
    }
    // The insertion is the undoable step: the undo stack stays.
    PLMCollectionsPort* collections = window->collectionsController();
    // An item that stands for a collection gets the new item through the collections controller,
    // as an entry in that collection. In other cases it goes into the binder below the parent.
    if (standsForCollection(parent) && collections && parent->representedCollection())
        collections->addNewItem_toArbitraryCollection_atIndex(item, parent->representedCollection(), index);
    else
        binder->insertBinderDocument_inParent_atIndex(item, parent, index);
    // The new card has no index until the board is reloaded, so the lookup has to come after this.
    reload();
    const qsizetype card = cardIndexForBinderDocument(item);
    if (card != JXCorkboardView::NotFound) {
        view.selectCardIndexes_byExtendingSelection_bringToFront({card}, false, false);
        view.editCardAtIndex_withEvent_select(card, nullptr, true);
    }
    return true;
}

std::optional<QStringList> PLMCorkboardController::corkboardView_completions_forPartialWord(
    JXCorkboardView&, const QStringList& words, const QString& partialWord)
{
    PLMProjectPort* project = mainDocument();
    // Without a project there is no word list, and the empty optional says so.
    if (!project)
        return std::nullopt;
    return PLMProjectCommands::completions(PLMProjectObjectsPort::of(project)->projectCommands().autoCompleteList(),
        partialWord, words, -1, PLMProjectCommands::offersOnlyProjectWords());
}
