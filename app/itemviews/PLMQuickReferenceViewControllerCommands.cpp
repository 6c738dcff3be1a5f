/*
 * Registers the viewer's commands in the controller's command registry and carries them out. Each
 * entry pairs a perform function with a validator, and the validators read a ValidationState taken
 * afresh when the registry asks about an item. Performing goes to whichever collaborator holds the
 * feature: the text editor controller, the media controller, the screenplay formatting, or the
 * project window for work on binder items. The window, the project and the formatting are
 * optional, so their handlers test for them before use. The three history commands are kept apart
 * from the rest, because they come and go with a switch while the viewer is alive.
 */
#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/commands/PLMTextEditorCommandIds.h"
#include "platform/appkit/CommandRegistry.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/textview/PLMTextView.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"

#include <QGuiApplication>
#include <cmath>
#include <functional>

namespace quickrefcommands {

platform::ControlState stateFor(bool on)
{
    return on ? platform::ControlState::On : platform::ControlState::Off;
}

// What the validators read, taken once per validation.
struct ValidationState {
    // Null when no binder item is shown, so validators test it before they use it or pass it on in
    // a list.
    PLMBinderDocumentPointer shown;
    bool textShown = false;
    // Also true for a snapshot, where textShown alone can be false; page layout commands use this
    // one, while commands that change the item's text mode or format use textShown.
    bool textOrSnapshot = false;
    bool pages = false;
    bool audioOrVideo = false;
    bool focused = false;
};

} // namespace quickrefcommands

using namespace quickrefcommands;

// Gathers the answers from the controller and its text editor at the moment of asking. Nothing is
// cached between validations, so a change of item, page or focus shows up the next time an item is
// validated.
quickrefcommands::ValidationState PLMQuickReferenceViewController::validationState() const
{
    ValidationState state;
    state.shown = binderDocument();
    state.textShown = isTextDocumentVisible();
    state.textOrSnapshot = isDisplayingTextDocumentOrSnapshot();
    state.pages = m_textEditor->hasMultiplePages();
    // The null test comes first because type() is called through the item pointer; with no item
    // the flag is simply false.
    state.audioOrVideo = state.shown && state.shown->type() == PLMBinderDocument::MediaType;
    state.focused = m_textEditor->textViewHasFirstResponder();
    return state;
}

// The registry runs the validator stored with the command, which may write the check mark into the
// item before it answers.
bool PLMQuickReferenceViewController::validateUserInterfaceItem(
    const platform::CommandId& action, platform::MenuItemState& item)
{
    return commandEnabled(action, item);
}

// Builds the entries that last as long as the viewer. Shared validators and the small wrappers
// come first, then one add call per command. The history commands are left to
// setAllowsHistoryNavigation.
void PLMQuickReferenceViewController::registerCommands()
{
    using Controller = PLMQuickReferenceViewController;
    using Perform = std::function<void(Controller&, QObject*)>;
    using Validator = std::function<bool(Controller&, const ValidationState&, platform::MenuItemState&)>;
    // Turns controller-style functions into the shapes the registry takes, binding this and
    // building the ValidationState at call time. The functions are captured by value, since the
    // parameters are gone when add returns. The entries hold a bare this, so they must not be run
    // after the controller is destroyed.
    const auto add = [this](const platform::CommandId& id, Perform perform, Validator validate) {
        platform::CommandRegistry::Validate validation;
        // An empty validator must leave the validation empty too: wrapping it regardless would
        // give the registry a callable that throws std::bad_function_call when used.
        if (validate)
            validation
                = [this, validate](platform::MenuItemState& item) { return validate(*this, validationState(), item); };
        commands().add(
            id, [this, perform](QObject* sender) { perform(*this, sender); }, validation);
    };
    // Asks the media controller directly and ignores the state, because PDF mode depends on what
    // the media viewer holds and not on the type of the binder item.
    const Validator inPDFMode = [](Controller& c, const ValidationState&, platform::MenuItemState&) {
        return c.m_mediaController->inPDFMode();
    };
    const Validator textShown
        = [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.textShown; };
    // The media player's commands, for the player the viewer shows.
    const auto toPlayer = [](void (PLMMediaPlayerViewing::*command)()) {
        // Captures only the member function pointer and looks the player up on each call, so the
        // command reaches the player active at that time. With no active player it does nothing.
        return [command](Controller& c, QObject*) {
            if (PLMMediaPlayerViewing* player = c.m_mediaController->activeMediaPlayerView())
                (player->*command)();
        };
    };
    // Goes by the type of the shown item, so the media commands are off when no binder item is
    // shown.
    const Validator audioOrVideo
        = [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.audioOrVideo; };
    add(
        plmcommand::toggleWrapToPage,
        [](Controller& c, QObject*) {
            // The switch is tested here as well as in the validator, so running the command
            // without validating it first still changes nothing where wrapping to the page is not
            // allowed.
            if (c.m_allowsWrapToPage)
                c.m_textEditor->setHasMultiplePages(!c.m_textEditor->hasMultiplePages());
        },
        [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
            return s.textOrSnapshot && c.m_allowsWrapToPage;
        });
    add(
        plmcommand::toggleTwoUp,
        [](Controller& c, QObject*) {
            if (c.m_allowsWrapToPage)
                c.m_textEditor->setUsesFacingPages(!c.m_textEditor->usesFacingPages());
        },
        [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
            // Facing pages need a page layout to begin with, and they are not offered for vertical
            // text.
            return s.textOrSnapshot && s.pages && c.m_allowsWrapToPage && !c.m_textEditor->usesVerticalTextLayout();
        });
    add(
        plmcommand::toggleLineNumbers,
        [](Controller& c, QObject*) {
            c.m_textEditor->setShowsLineNumberingRuler(!c.m_textEditor->showsLineNumberingRuler());
        },
        [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
            // The mark is set before the answer is worked out, so a disabled item still shows the
            // ruler's real setting.
            item.state = stateFor(c.m_textEditor->showsLineNumberingRuler());
            return c.m_allowsLineNumbering && !s.pages;
        });
    add(
        plmcommand::toggleLineNumbersInFives,
        [](Controller& c, QObject*) {
            // Switches between numbering every line and every fifth: an interval of 1 becomes 5,
            // and 5 becomes 1. Whatever other interval was set also goes to 1.
            c.m_textEditor->setLineNumberingInterval(c.m_textEditor->lineNumberingInterval() == 1 ? 5 : 1);
        },
        [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
            const PLMTextEditorController& editor = *c.m_textEditor;
            item.state = stateFor(editor.lineNumberingInterval() == 5);
            // The interval matters only while numbers can be seen, so both the line numbering
            // setting and the ruler itself must be on, and the text must not be laid out in pages.
            return c.m_allowsLineNumbering && !s.pages && editor.showsLineNumberingRuler() && editor.isRulerVisible();
        });
    add(
        plmcommand::changeTextMode, [](Controller& c, QObject*) { c.changeTextMode(); }, textShown);
    add(
        plmcommand::recapitalizeScript,
        [](Controller& c, QObject*) {
            if (c.m_screenplayFormatting)
                c.m_screenplayFormatting->recapitalizeScript();
        },
        [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.focused; });
    add(
        plmcommand::showScriptElementsPopupMenu,
        [](Controller& c, QObject*) {
            if (c.m_screenplayFormatting)
                c.m_screenplayFormatting->showElementsMenu();
        },
        [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
            // Mode 0 is the one without script elements to offer; the menu is available in every
            // other mode.
            return s.textShown && c.m_textEditor->textMode() != 0;
        });
    add(
        plmcommand::changeCurrentScriptElement,
        [](Controller& c, QObject* sender) {
            if (c.m_screenplayFormatting)
                c.m_screenplayFormatting->changeCurrentElement(sender);
        },
        [](Controller& c, const ValidationState&, platform::MenuItemState&) {
            // Reads the mode from the formatting object and not from the editor. The two agree
            // because setTextMode passes the editor's mode on, so a path that changes the editor's
            // mode alone would leave this answer stale.
            return c.m_screenplayFormatting && c.m_screenplayFormatting->textMode() == 1;
        });
    add(
        plmcommand::convertFormatOfSelectedDocuments,
        [](Controller& c, QObject*) { c.convertFormatOfSelectedDocuments(); }, textShown);
    add(
        plmcommand::createPlumenerLink, [](Controller& c, QObject* sender) { c.createPlumenerLink(sender); },
        [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
            // The focus test must stay first: it stands guard over the dereference of the first
            // text view. A selection where editing would affect a comment gets no link.
            return s.focused
                && !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*c.firstTextView());
        });
    add(
        plmcommand::updatePlumenerLinksToUseTargetTitles,
        [](Controller& c, QObject*) { c.updatePlumenerLinksToUseTargetTitles(); },
        [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
            // Focus and window are both tested before the text view is dereferenced and the window
            // asked; the command is offered only if the selected ranges contain such links.
            return s.focused && c.m_window
                && c.m_window->textViewContainsPlumenerLinksInSelectedRanges(*c.firstTextView());
        });
    add(
        plmcommand::scaleTextView, [](Controller& c, QObject* sender) { c.m_textEditor->scaleTextView(sender); },
        [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
            // Positive tags are percentages. The product is rounded because a factor such as 1.15
            // times 100 can come out just under 115, and cutting it off would give 114 and lose
            // the check mark. Tags of zero or below keep the state they came with.
            if (item.tag > 0)
                item.state = stateFor(item.tag == qint64(std::round(c.m_textEditor->textScaleFactor() * 100.0)));
            if (c.selectedPage() != QStringLiteral("TEXT"))
                return false;
            // In a page layout every scale is offered. Without pages there is no page to fit, so
            // the two fitting tags are disabled and the rest stay enabled.
            return s.pages || (item.tag != PLMTextScaleFitWidthTag && item.tag != PLMTextScaleFitPageTag);
        });
    add(
        jxcommand::zoomIn, [](Controller& c, QObject*) { c.zoomIn(); },
        [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canZoomIn(); });
    add(
        jxcommand::zoomOut, [](Controller& c, QObject*) { c.zoomOut(); },
        [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canZoomOut(); });
    add(
        plmcommand::openInExternalEditor, [](Controller& c, QObject*) { c.openInExternalEditor(); },
        [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
            return s.shown && c.m_window && c.m_window->canOpenBinderDocumentsInExternalEditor({s.shown});
        });
    add(
        plmcommand::revealInBinder, [](Controller& c, QObject*) { c.revealInBinder(); },
        [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.shown != nullptr; });
    add(
        plmcommand::addToCollection, [](Controller& c, QObject* sender) { c.addToCollection(sender); },
        [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
            if (!s.shown)
                return false;
            const QString identifier = item.representedObject.toString();
            PLMCollectionsPort* collections = c.m_window ? c.m_window->collectionsController() : nullptr;
            // With no identifier, or no collections to ask, there is nothing to check membership
            // against, so the item stays enabled.
            if (identifier.isEmpty() || !collections)
                return true;
            const auto collection = collections->collectionWithUniqueIdentifier(identifier);
            // Disabled only when the collection is found and already contains the shown item. An
            // identifier that matches no collection leaves the item enabled, and addToCollection
            // then answers with a beep.
            return !collection || !collections->collection_containsBinderDocuments(collection, {s.shown});
        });
    add(
        plmcommand::togglePDFPagesMode,
        [](Controller& c, QObject* sender) {
            // The chosen pages mode travels as the sender's tag, so one handler serves all the
            // menu items for this command.
            c.m_mediaController->togglePDFPagesMode(int(platform::senderTag(sender)));
        },
        inPDFMode);
    add(
        plmcommand::togglePDFContinuousMode,
        [](Controller& c, QObject* sender) {
            c.m_mediaController->togglePDFContinuousMode(int(platform::senderTag(sender)));
        },
        inPDFMode);
    add(
        plmcommand::toggleBacktrack, [](Controller& c, QObject*) { c.m_mediaController->toggleBacktrack(); },
        [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
            item.state = stateFor(c.m_mediaController->isBacktrackEnabled());
            return s.audioOrVideo;
        });
    add(plmcommand::playOrPauseMedia, toPlayer(&PLMMediaPlayerViewing::playOrPause), audioOrVideo);
    add(plmcommand::stepMediaBackward, toPlayer(&PLMMediaPlayerViewing::stepBackward), audioOrVideo);
    add(plmcommand::stepMediaForward, toPlayer(&PLMMediaPlayerViewing::stepForward), audioOrVideo);
}

// Removing before adding lets this be called repeatedly: a second call with true replaces the
// entries, and a call with false ends with them gone. The history itself is not touched, so
// entries gathered earlier are still there when navigation is allowed again.
void PLMQuickReferenceViewController::setAllowsHistoryNavigation(bool allows)
{
    m_allowsHistoryNavigation = allows;
    // Only a viewer that keeps a history answers its commands.
    for (const platform::CommandId& id :
        {plmcommand::navigateBack, plmcommand::navigateForward, plmcommand::clearNavigationHistory})
        commands().remove(id);
    if (!allows)
        return;
    using Controller = PLMQuickReferenceViewController;
    using Perform = std::function<void(Controller&, QObject*)>;
    using Validator = std::function<bool(Controller&, const ValidationState&, platform::MenuItemState&)>;
    // Unlike the helper in registerCommands this one always wraps the validator, so a validator
    // must be given here.
    const auto add = [this](const platform::CommandId& id, Perform perform, Validator validate) {
        commands().add(
            id, [this, perform](QObject* sender) { perform(*this, sender); },
            [this, validate](platform::MenuItemState& item) { return validate(*this, validationState(), item); });
    };
    // Answered only while history navigation is allowed: otherwise the commands go on to the responders behind.
    add(
        plmcommand::navigateBack, [](Controller& c, QObject*) { c.navigateBack(); },
        [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canNavigateBack(); });
    add(
        plmcommand::navigateForward, [](Controller& c, QObject*) { c.navigateForward(); },
        [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canNavigateForward(); });
    add(
        plmcommand::clearNavigationHistory, [](Controller& c, QObject*) { c.clearNavigationHistory(); },
        [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.hasNavigationHistory(); });
}

// Brings editor, script formatting and binder item to the same mode, in that order. The formatting
// is given the mode the editor reports after the change, not the argument. The project is not
// marked as changed here; changeTextMode does that for the user's command.
void PLMQuickReferenceViewController::setTextMode(quint64 mode)
{
    m_textEditor->setTextMode(mode);
    if (m_screenplayFormatting)
        m_screenplayFormatting->setTextMode(m_textEditor->textMode());
    const PLMBinderDocumentPointer item = binderDocument();
    // Without an item only the editor and formatting change. An item already in this mode ends
    // here too, so setting the same mode twice posts no second notification.
    if (!item || item->textMode() == mode)
        return;
    // The item gets its new mode before the notification goes out, so observers that read the item
    // find the new value. The notification carries a list with this single item and is posted only
    // when there is a project to name as its object.
    item->setTextMode(mode);
    if (m_mainDocument)
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
            PLMProjectNotificationObject(m_mainDocument),
            {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
}

void PLMQuickReferenceViewController::changeTextMode()
{
    // Mode 1 goes to 0 and everything else goes to 1, so 0 becomes 1 and so does 2.
    setTextMode(m_textEditor->textMode() == 1 ? 0 : 1);
    if (m_mainDocument)
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
}

// The modifier keys are read when the command runs, and the options are shown unless Alt is down.
// The viewer's own window is passed along, or null while there is no view.
void PLMQuickReferenceViewController::convertFormatOfSelectedDocuments()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !m_window)
        return;
    // Option converts at once with the last options.
    m_window->convertFormatOfBinderDocuments_showOptions_forWindow(
        {shown}, !(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier), view() ? view()->window() : nullptr);
}

// The target comes from the sender, while the shown item is passed as the place the link is made
// in, even if it is null. Without a text view or window nothing happens.
void PLMQuickReferenceViewController::createPlumenerLink(QObject* sender)
{
    ZRTTextView* text = firstTextView();
    if (!text || !m_window)
        return;
    m_window->createPlumenerLinkInTextView_forBinderDocument_linkID(
        *text, binderDocument(), PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender));
}

void PLMQuickReferenceViewController::updatePlumenerLinksToUseTargetTitles()
{
    ZRTTextView* text = firstTextView();
    if (!text || !m_window) {
        platform::beep();
        return;
    }
    m_window->updatePlumenerLinksInTextViewToUseTargetTitles(*text);
}

// A missing window, missing collections or an unknown identifier all end as a null collection, so
// the single test below covers them together with a missing item, and each gives a beep.
void PLMQuickReferenceViewController::addToCollection(QObject* sender)
{
    const PLMBinderDocumentPointer shown = binderDocument();
    PLMCollectionsPort* collections = m_window ? m_window->collectionsController() : nullptr;
    const auto collection = collections
        ? collections->collectionWithUniqueIdentifier(platform::senderRepresentedObject(sender).toString())
        : nullptr;
    if (!shown || !collection) {
        platform::beep();
        return;
    }
    collections->addBinderDocuments_toArbitraryCollection({shown}, collection);
}

void PLMQuickReferenceViewController::openInExternalEditor()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !m_window) {
        platform::beep();
        return;
    }
    m_window->openBinderDocumentsInExternalEditor_appPath({shown}, QString());
}

// The project commands are reached through the main document and the binder through the window. A
// viewer with a window but no main document therefore skips the closing step and still reveals the
// item.
void PLMQuickReferenceViewController::revealInBinder()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !m_window)
        return;
    // The binder is seen only once composition mode no longer covers the project window.
    if (m_mainDocument)
        PLMProjectObjectsPort::of(m_mainDocument)
            ->projectCommands()
            .closeFullScreenCompositionModeIfOnSameScreenAsMainWindow();
    m_window->revealBinderDocumentsInBinder({shown});
}

// Zooming follows the selected page: PDF and web pages ask the media viewer, the text page asks
// the text editor, and other pages such as an image or a message answer false. The four zoom
// methods share this split, so a page added to one must be added to all.
bool PLMQuickReferenceViewController::canZoomIn() const
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        return m_mediaController->canZoomIn();
    return page == QStringLiteral("TEXT") && m_textEditor->canZoomIn();
}

bool PLMQuickReferenceViewController::canZoomOut() const
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        return m_mediaController->canZoomOut();
    return page == QStringLiteral("TEXT") && m_textEditor->canZoomOut();
}

// Looks the page up again instead of relying on an earlier validation; on a page that cannot zoom,
// neither branch runs and nothing changes.
void PLMQuickReferenceViewController::zoomIn()
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        m_mediaController->zoomIn();
    else if (page == QStringLiteral("TEXT"))
        m_textEditor->zoomIn();
}

void PLMQuickReferenceViewController::zoomOut()
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        m_mediaController->zoomOut();
    else if (page == QStringLiteral("TEXT"))
        m_textEditor->zoomOut();
}
