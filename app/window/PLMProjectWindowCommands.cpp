// The project's commands on its window and its quick reference panels: the panels' commands, composition mode
// entered from the window's focus, the player a time stamp reads and copying the key text view without notes.
#include "app/window/PLMProjectWindowCommands.h"

#include "app/document/PLMCompositionModeEntry.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/texteditor/PLMMediaTimeStamps.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/window/PLMWindowCompositionModeSource.h"
#include "app/window/PLMWindowMakers.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

void PLMWindowMakers::installProjectWindowCommandsMaker()
{
    PLMProjectWindowCommandsPort::setMaker(
        [](PLMProjectCommands& commands, PLMProjectPort& document) -> std::unique_ptr<PLMProjectWindowCommandsPort> {
            return std::make_unique<PLMProjectWindowCommands>(commands, document);
        });
}

PLMProjectWindowCommands::PLMProjectWindowCommands(PLMProjectCommands& commands, PLMProjectPort& document)
    : m_commands(commands)
    , m_document(document)
{
    // The handlers below capture this object, so they hold only while it lives at the same
    // address. The class cannot be copied, which keeps that address fixed.
    platform::CommandRegistry& registry = registeredCommands();
    registry.add(plmcommand::openBinderDocumentAsQuickReference, [this](QObject* sender) {
        const PLMBinderDocumentPointer item = PLMProjectMenusPort::of(m_document).binderDocumentForSender(sender);
        if (!item || item->isSpecialRootFolderType())
            platform::beep();
        else
            quickReferencePanelList().showQuickReferencePanelForBinderDocument_allowRootDocs(item, false);
    });
    registry.add(plmcommand::reopenExternalBookmarkAsQuickReference, [this](QObject* sender) {
        // The sender carries the panel's own unique ID, as put there by
        // quickReferenceMenuItemsForWindowMenu, and not the address of the file or page.
        quickReferencePanelList().reopenExternalBookmarkAsQuickReference(
            platform::senderRepresentedObject(sender).toString());
    });
    registry.add(
        plmcommand::closeAllQuickReferencePanels, [this] { quickReferencePanelList().closeAllQuickReferencePanels(); });
    // Only the check mark: the command is always enabled.
    registry.add(
        plmcommand::toggleFloatQuickReferencePanels,
        [this] { quickReferencePanelList().toggleFloatQuickReferencePanels(); },
        [this](platform::MenuItemState& item) {
            // The mark answers for the present mode: shouldFloatQuickReferencePanels tests one bit
            // while composition mode shows and another otherwise, so the same menu item can change
            // its mark when the mode changes.
            item.state
                = PLMProjectObjectsPort::of(m_document).quickReferencePanelList().shouldFloatQuickReferencePanels()
                ? platform::ControlState::On
                : platform::ControlState::Off;
            return true;
        });
}

PLMProjectWindowCommands::~PLMProjectWindowCommands() = default;

PLMQuickReferencePanelList& PLMProjectWindowCommands::quickReferencePanelList()
{
    // The list is made on the first call. After closeQuickReferencePanels has reset the pointer,
    // the next call builds a new list with no panels in it, so code that only wants to look at
    // existing panels should test the pointer first.
    if (!m_quickReferencePanelList) {
        // The list keeps both addresses, so the document and the makers must outlive it.
        m_quickReferencePanelList
            = std::make_unique<PLMQuickReferencePanelList>(&m_document, &m_commands.windowMakers());
    }
    return *m_quickReferencePanelList;
}

void PLMProjectWindowCommands::reopenQuickReferencePanelsFromPreviousSession()
{
    quickReferencePanelList().reopenQuickReferencePanelsFromPreviousSessionIfNecessary();
}

void PLMProjectWindowCommands::toggleFullScreenCompositionMode()
{
    // Null stands for a project without a main window controller as well as for a controller of
    // another class; both end in a beep.
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
    if (!window) {
        platform::beep();
        return;
    }
    // Commits a field edit and gives the focus back: the focus decides what is composed.
    JXWindowAdditions::endEditingAndCommit(window->window());
    // This runs before the documents are chosen and composition mode is entered, and is skipped
    // when no editor is current.
    if (PLMDocumentViewController* pane = window->currentEditor())
        pane->updateViewStateForCurrentBinderDocument();
    // The source wraps the window only for this statement; from here on the entry alone carries
    // the choice.
    const PLMCompositionModeEntry entry
        = PLMCompositionModeEntry::chooseDocuments(PLMWindowCompositionModeSource(*window));
    const PLMProjectWindowMakers& makers = m_commands.windowMakers();
    // The maker is a callable that may be unset. It is tested together with the documents, so
    // neither an empty choice nor an unset maker reaches the call below.
    if (entry.documents.isEmpty() || !makers.enterCompositionMode) {
        platform::beep();
        return;
    }
    makers.enterCompositionMode(m_document, entry);
}

void PLMProjectWindowCommands::endEditingInQuickReferencePanels()
{
    // The member is tested instead of calling quickReferencePanelList(), which would make a list
    // just to find it empty.
    if (!m_quickReferencePanelList)
        return;
    for (PLMQuickReferencePanelController* panel : m_quickReferencePanelList->panels()) {
        if (panel->isWindowLoaded())
            JXWindowAdditions::endEditingAndCommit(panel->window());
    }
}

PLMMediaPlayerViewing* PLMProjectWindowCommands::playerViewForTimeStamp() const
{
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
    if (!window)
        return nullptr;
    // A missing pane, a pane without a media controller and a controller with no active player all
    // give null, so the callers below need no checks of their own.
    const auto playerOf = [](const PLMDocumentViewController* pane) -> PLMMediaPlayerViewing* {
        return pane && pane->mediaController() ? pane->mediaController()->activeMediaPlayerView() : nullptr;
    };
    // With one pane its own player is returned, or null. With two, say a player in the focused
    // pane and another beside it, the one beside it is returned; if the other pane has none, the
    // focused pane's player stands.
    PLMDocumentViewController* focused = window->currentDocumentViewController();
    PLMMediaPlayerViewing* player = playerOf(focused);
    // With two panes the other pane's player wins: the text is typed beside it.
    if (window->documentViewControllerIsSplit())
        if (PLMMediaPlayerViewing* other = playerOf(window->splitDocumentViewControllerFor(focused)))
            player = other;
    return player;
}

bool PLMProjectWindowCommands::insertMediaFileTimeStamp(
    const PLMMediaPlayerViewing& player, platform::TextView& textView)
{
    return PLMMediaTimeStamps::insertMediaFileTimeStampFromPlayerView_intoTextView(player, textView);
}

void PLMProjectWindowCommands::copyWithoutAnnotationsOrFootnotes()
{
    // If the focus is not in a text view of this class, the ranges stay empty. The test further
    // down then stops at isEmpty() and never reads the null view.
    auto* view = dynamic_cast<ZRTTextView*>(platform::ResponderChain::firstResponderWidget());
    QList<platform::Range> ranges;
    if (view) {
        // Bare insertion points are dropped: selections of lengths 0 and 4 leave just the one of
        // length 4, and a lone caret leaves nothing to copy, which beeps.
        for (const platform::Range& range : view->selectedRanges()) {
            if (range.length > 0)
                ranges.append(range);
        }
    }
    if (ranges.isEmpty() || !view->textStorage()) {
        platform::beep();
        return;
    }
    // The clipboard takes ownership of the data, hence the release().
    QGuiApplication::clipboard()->setMimeData(
        PLMProjectCommands::mimeDataWithoutNotes(*view->textStorage(), ranges).release());
}
