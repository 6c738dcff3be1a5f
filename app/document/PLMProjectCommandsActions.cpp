// The project's menu commands (those of the quick reference panels and the window's text handed to its window
// part), the comments margin's scale, committing edits everywhere and showing the package in the file manager.
#include "app/document/PLMProjectCommands.h"

#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/document/PLMProjectCommandRegistrar.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectWindowCommandsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include <QWidget>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

// Stores the choice in three places: the live display options that the popovers and views read,
// the project's own UI state, and a user default that is shared beyond this project. A new place
// that changes the setting should come through here so that the three stay in step.
void PLMProjectCommands::setCommentsUseTextScale(bool follows)
{
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsUseTextScale = follows;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(follows, QStringLiteral("CommentsUseTextScale"));
    platform::UserDefaults::standard().setBool(PLMNewProjectCommentsUseTextScale, follows);
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, PLMProjectNotificationObject(m_document));
    // Choosing either way drops a factor set earlier: after setCommentsScaleFactor(1.5), a call
    // here leaves 1.0 in both the live options and the project's UI state.
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsScaleFactor = 1.0;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(1.0, QStringLiteral("CommentsScaleFactor"));
}

// The factor is kept as given, so limits on its range are up to the caller. It goes to the live
// options and the project's UI state but to no user default, so it stays with this project.
void PLMProjectCommands::setCommentsScaleFactor(double factor)
{
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsScaleFactor = factor;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(factor, QStringLiteral("CommentsScaleFactor"));
    // Posted after both stores, so an observer that reads the options in answer to it finds the
    // new factor.
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, PLMProjectNotificationObject(m_document));
}

QVariantMap PLMProjectCommands::commentPopoverOptionsForUIType(int) const
{
    // The reference reads the live options, but the map takes copies of the values. A map built
    // before a scale change keeps the old scale and has to be asked for again.
    const PLMDocumentTextDisplayOptions& options = PLMProjectDisplayPort::of(m_document).textDisplayOptions();
    QVariantMap popover {{JXTextCommentPopoverScaleFactor, options.commentsScaleFactor},
        {JXTextCommentPopoverScaleMatchesTextView, options.commentsUseTextScale}};
    // The footnote key is present only when the display options ask for numbering. Otherwise it is
    // absent rather than false, so a reader has to treat a missing key as off.
    if (PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().showsInspectorFootnoteNumbering())
        popover.insert(JXTextCommentPopoverShowsFootnoteNumber, true);
    return popover;
}

bool PLMProjectCommands::isFullScreen() const
{
    // The first test guards the call, since calling an empty std::function throws. With no maker
    // installed the answer is simply false.
    return m_makers.compositionModeShowing && m_makers.compositionModeShowing(m_document);
}

void PLMProjectCommands::showProjectInFinder()
{
    // Without a path there is nothing to show, and the method ends before it reaches the session
    // bus.
    const QString package = PLMProjectPathPort::of(m_document).projectPath();
    if (package.isEmpty())
        return;
    // The freedesktop file-manager interface selects the package in its folder.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs followed by a startup ID string. The arguments must go in
    // with this order and these types, which is why the single package is wrapped in a string
    // list.
    call << QStringList {QUrl::fromLocalFile(package).toString()} << QString();
    // Blocks the calling thread for at most 3000 ms, that is three seconds. No session bus, no
    // file manager offering the interface, or a timeout all come back as something other than a
    // reply message, and so lead to the fallback below.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    // The fallback opens the folder that holds the package, without selecting it: for
    // /home/user/Books/Novel it opens /home/user/Books.
    if (reply.type() != QDBusMessage::ReplyMessage)
        platform::Workspace::openURL(QUrl::fromLocalFile(QFileInfo(package).absolutePath()));
}

// --- The commands ----------------------------------------------------------------------------------------------

void PLMProjectCommands::registerCommands(
    PLMProjectCommandRegistrar& registrar, std::function<PLMProjectCommands&()> commands)
{
    using platform::MenuItemState;
    using Perform = PLMProjectCommandRegistrar::Perform;
    using Validate = PLMProjectCommandRegistrar::Validate;
    // Off while the command's window has no maker.
    const auto whileMade = [commands](bool (*made)(const PLMProjectCommands&)) -> Validate {
        // The command object is asked for at each validation, not at registration, so a maker
        // installed later turns the command on. The test is a plain function pointer, so only
        // lambdas without captures can be passed.
        return [commands, made](MenuItemState&) { return made(commands()); };
    };

    // The revision levels carry their check marks whatever the rules answer.
    const Validate revisionLevelMark = [commands](MenuItemState& item) {
        // Negative tags become level 0 before the unsigned conversion. Without this, -1 would turn
        // into 18446744073709551615 and never match a level.
        const quint64 level = item.tag < 0 ? 0 : quint64(item.tag);
        item.state = level == commands().revisionMode() ? platform::ControlState::On : platform::ControlState::Off;
        return true;
    };
    registrar.add(
        plmcommand::setRevisionMode,
        [commands](QObject* sender) { commands().changeRevisionMode(platform::senderTag(sender)); }, revisionLevelMark);

    // The quick reference panels' commands are the window's part's.
    const auto toWindowPart = [commands](const platform::CommandId& id) -> Perform {
        // The identifier is captured by value because the handler is kept by the registrar and
        // outlives this function. Without a window part the command does nothing.
        return [commands, id](QObject* sender) {
            if (PLMProjectWindowCommandsPort* window = commands().windowCommands())
                window->performAction(id, sender);
        };
    };
    for (const platform::CommandId& id : {plmcommand::openBinderDocumentAsQuickReference,
             plmcommand::reopenExternalBookmarkAsQuickReference, plmcommand::closeAllQuickReferencePanels})
        registrar.add(id, toWindowPart(id));
    registrar.add(plmcommand::toggleFloatQuickReferencePanels,
        toWindowPart(plmcommand::toggleFloatQuickReferencePanels), [commands](MenuItemState& item) {
            // The window part sets the item's state. The answer is true even without that part, so
            // the item then stays enabled with its state untouched.
            if (const PLMProjectWindowCommandsPort* window = commands().windowCommands())
                window->updateItemState(plmcommand::toggleFloatQuickReferencePanels, item);
            return true;
        });

    registrar.add(
        plmcommand::orderFrontSaveAsTemplateSheet, [commands] { commands().orderFrontSaveAsTemplateSheet(); },
        whileMade([](const PLMProjectCommands& c) { return bool(c.makers().saveAsTemplateSheet); }));
    // Showing composition mode is enough to keep the command on, so it can still be used to leave
    // the mode when no maker for entering is installed.
    registrar.add(
        plmcommand::toggleFullScreenCompositionMode, [commands] { commands().toggleFullScreenCompositionMode(); },
        whileMade([](const PLMProjectCommands& c) { return c.makers().enterCompositionMode || c.isFullScreen(); }));
    // The statistics sheets, once their maker is installed.
    using Sheet = std::function<void(PLMProjectPort&)> PLMProjectWindowMakers::*;
    // One loop serves both sheets through a pointer to the member that holds each maker. The
    // handlers keep that pointer, not the maker itself, and look the maker up at each use.
    for (const auto& [id, sheet] : {std::pair<platform::CommandId, Sheet> {plmcommand::orderFrontProjectStatisticsSheet,
                                        &PLMProjectWindowMakers::projectStatisticsSheet},
             std::pair<platform::CommandId, Sheet> {
                 plmcommand::orderFrontWritingHistorySheet, &PLMProjectWindowMakers::writingHistorySheet}}) {
        // The init capture copies the member pointer, since a structured binding cannot be
        // captured directly in C++17.
        registrar.add(
            id,
            [commands, sheet = sheet] {
                PLMProjectCommands& c = commands();
                // Checked again here because performing does not depend on a validation just
                // before it, and an empty maker must not be called.
                if (c.makers().*sheet)
                    (c.makers().*sheet)(c.document());
            },
            [commands, sheet = sheet](MenuItemState&) { return bool(commands().makers().*sheet); });
    }
    // Here the shared helper asks the targets port rather than looking for a maker.
    registrar.add(
        plmcommand::orderFrontProjectTargetsPanel,
        [commands] { PLMProjectObjectsPort::of(commands().document()).orderFrontProjectTargetsPanel(); },
        whileMade([](const PLMProjectCommands& c) {
            return PLMProjectTargetValuesPort::of(c.document()).canOrderFrontProjectTargetsPanel();
        }));
    // The shower is program-wide, not the project's, so neither lambda captures the command
    // object. It is fetched on each call, so one set after registration counts.
    registrar.add(
        plmcommand::orderFrontFindByFormattingPanel,
        [] {
            if (const PLMFormattingFinderPanelShower& show = formattingFinderPanelShower())
                show();
        },
        [](MenuItemState&) { return bool(formattingFinderPanelShower()); });
    // This command and the next register no validation of their own; their methods deal with a
    // missing path or window part when they run.
    registrar.add(plmcommand::showProjectInFinder, [commands] { commands().showProjectInFinder(); });
    registrar.add(
        plmcommand::copyWithoutAnnotationsOrFootnotes, [commands] { commands().copyWithoutAnnotationsOrFootnotes(); });

    // The rest act on the key window's text view (nothing without one).
    using TextWork = void (*)(PLMProjectCommands&, platform::TextView&, qint64 tag);
    // Adapts a function without captures to a handler: the key text view and the sender's tag are
    // looked up when the command runs, and without a text view it ends silently.
    const auto onKeyTextView = [commands](TextWork work) -> Perform {
        return [commands, work](QObject* sender) {
            PLMProjectCommands& c = commands();
            if (platform::TextView* textView = c.keyTextView())
                work(c, *textView, platform::senderTag(sender));
        };
    };
    registrar.add(
        plmcommand::insertCurrentDate, onKeyTextView([](PLMProjectCommands&, platform::TextView& textView, qint64) {
            insertString_intoTextView_actionName(currentDateString(), textView, QStringLiteral("Insert Date"));
        }));
    registrar.add(
        plmcommand::insertAutoNumber, onKeyTextView([](PLMProjectCommands&, platform::TextView& textView, qint64 tag) {
            insertString_intoTextView_actionName(
                autoNumberPlaceholderForTag(tag), textView, QStringLiteral("Insert Auto-Number"));
        }));
    // The flag picks words (true) or, in the command after this, characters (false). The sender's
    // tag passes through unchanged, so one command can serve several menu items.
    registrar.add(plmcommand::insertDraftWordCount,
        onKeyTextView([](PLMProjectCommands&, platform::TextView& textView, qint64 tag) {
            insertString_intoTextView_actionName(
                draftCountPlaceholder(true, tag), textView, QStringLiteral("Insert Draft Word Count"));
        }));
    registrar.add(plmcommand::insertDraftCharacterCount,
        onKeyTextView([](PLMProjectCommands&, platform::TextView& textView, qint64 tag) {
            insertString_intoTextView_actionName(
                draftCountPlaceholder(false, tag), textView, QStringLiteral("Insert Draft Character Count"));
        }));
    registrar.add(
        plmcommand::insertEndnoteMarker, onKeyTextView([](PLMProjectCommands&, platform::TextView& textView, qint64) {
            insertEndnoteMarkerIntoTextView(textView);
        }));
    registrar.add(plmcommand::insertMediaFileTimeStamp,
        onKeyTextView([](PLMProjectCommands& c, platform::TextView& textView, qint64) {
            PLMProjectWindowCommandsPort* window = c.windowCommands();
            // An installed maker decides alone: when it answers null, the window's panes are not
            // tried. The panes are asked only when no maker is set. Inserting also needs the
            // window part, so both must be there.
            if (PLMMediaPlayerViewing* player = c.makers().mediaPlayerForTimeStamp
                    ? c.makers().mediaPlayerForTimeStamp(c.document())
                    : c.playerViewForTimeStamp();
                player && window)
                window->insertMediaFileTimeStamp(*player, textView);
        }));
    registrar.add(plmcommand::addSelectedTextToAutoCompleteList,
        onKeyTextView([](PLMProjectCommands& c, platform::TextView& textView, qint64) {
            c.addSelectedTextToAutoCompleteList(textView);
        }));
}

// --- The window's part ------------------------------------------------------------------------------------------

PLMProjectWindowCommandsPort* PLMProjectCommands::windowCommands() const
{
    // Made once and then kept, in a mutable member so that const queries can trigger it. When no
    // maker is installed nothing is stored, and the next call tries again. The object stays owned
    // here; callers get a borrowed pointer.
    if (!m_windowCommands) {
        if (const PLMProjectWindowCommandsPort::Maker& maker = PLMProjectWindowCommandsPort::maker())
            m_windowCommands = maker(const_cast<PLMProjectCommands&>(*this), m_document);
    }
    return m_windowCommands.get();
}

PLMQuickReferencePanelList& PLMProjectCommands::quickReferencePanelList()
{
    PLMProjectWindowCommandsPort* window = windowCommands();
    // The method returns a reference, so it has no null to give back, and qFatal ends the program
    // instead. The other methods treat a missing window part as an ordinary case.
    if (!window)
        qFatal("The quick reference panels are made by the window layer: PLMWindowMakers::install() was not called");
    return window->quickReferencePanelList();
}

bool PLMProjectCommands::hasQuickReferencePanelList() const
{
    // Reads the member directly, so merely asking does not create the window part. Before first
    // use the answer is false.
    return m_windowCommands && m_windowCommands->hasQuickReferencePanelList();
}

void PLMProjectCommands::reopenQuickReferencePanelsFromPreviousSession()
{
    // Unlike closing, reopening goes through windowCommands() and so may create the window part.
    if (PLMProjectWindowCommandsPort* window = windowCommands())
        window->reopenQuickReferencePanelsFromPreviousSession();
}

void PLMProjectCommands::closeQuickReferencePanels()
{
    // Does not create the window part just to close panels: if it was never made, it has none
    // open.
    if (m_windowCommands)
        m_windowCommands->closeQuickReferencePanels();
}

void PLMProjectCommands::toggleFullScreenCompositionMode()
{
    // Leaving is decided first and uses only the makers. The return stands outside the inner
    // check, so while the mode shows, the call never goes on to the entering branch.
    if (isFullScreen()) {
        if (m_makers.leaveCompositionMode)
            m_makers.leaveCompositionMode(m_document);
        return;
    }
    if (PLMProjectWindowCommandsPort* window = windowCommands())
        window->toggleFullScreenCompositionMode();
    else
        platform::beep();
}

void PLMProjectCommands::endEditingInAllEditableAreas()
{
    // A window that has not been loaded holds no pending edits, so it is passed over rather than
    // asked for.
    if (const auto& main = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        main && main->isWindowLoaded())
        JXWindowAdditions::endEditingAndCommit(main->window());
    // Same rule for the panels: without a window part there are no panel edits to commit.
    if (m_windowCommands)
        m_windowCommands->endEditingInQuickReferencePanels();
}

PLMMediaPlayerViewing* PLMProjectCommands::playerViewForTimeStamp() const
{
    // Null means either no window part or no player showing; the time stamp command treats both
    // alike and inserts nothing.
    const PLMProjectWindowCommandsPort* window = windowCommands();
    return window ? window->playerViewForTimeStamp() : nullptr;
}

void PLMProjectCommands::copyWithoutAnnotationsOrFootnotes()
{
    // The copying itself is the window part's work; the beep in this method covers only the case
    // where that part cannot be made.
    if (PLMProjectWindowCommandsPort* window = windowCommands())
        window->copyWithoutAnnotationsOrFootnotes();
    else
        platform::beep();
}
