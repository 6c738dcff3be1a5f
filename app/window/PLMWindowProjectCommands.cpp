// The project's commands on its windows: the menu commands that reach the window, its panes and its panels,
// the comments margin's scale, committing edits everywhere and showing the package in the file manager.
#include "app/document/PLMProjectCommands.h"
#include "app/metadata/PLMProjectDisplayOptions.h"

#include "app/document/PLMCompositionModeEntry.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/textview/PLMTextViewProjectServices.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMWindowCompositionModeSource.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

// Chooses whether comments follow the text view's scale. The choice goes to the live display
// options, the project's interface state and the user defaults, so the three have to be changed
// together.
void PLMProjectCommands::setCommentsUseTextScale(bool follows)
{
    m_document.textDisplayOptions().commentsUseTextScale = follows;
    m_document.setUIElementState_forKey(follows, QStringLiteral("CommentsUseTextScale"));
    platform::UserDefaults::standard().setBool(PLMNewProjectCommentsUseTextScale, follows);
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, m_document.notificationObject());
    // A factor set earlier does not survive the switch: 1.5 becomes 1.0 whether follows is true or
    // false.
    m_document.textDisplayOptions().commentsScaleFactor = 1.0;
    m_document.setUIElementState_forKey(1.0, QStringLiteral("CommentsScaleFactor"));
}

void PLMProjectCommands::setCommentsScaleFactor(double factor)
{
    // Set before the notification goes out, so that an observer reading the options finds the new
    // factor.
    m_document.textDisplayOptions().commentsScaleFactor = factor;
    m_document.setUIElementState_forKey(factor, QStringLiteral("CommentsScaleFactor"));
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, m_document.notificationObject());
}

// Builds the options from the display options at each call, the same for whatever UI type is
// passed. A factor of 1.25 with following off gives 1.25 and false under the two scale keys.
QVariantMap PLMProjectCommands::commentPopoverOptionsForUIType(int) const
{
    const PLMDocumentTextDisplayOptions& options = m_document.textDisplayOptions();
    QVariantMap popover {{JXTextCommentPopoverScaleFactor, options.commentsScaleFactor},
        {JXTextCommentPopoverScaleMatchesTextView, options.commentsUseTextScale}};
    // The key is left out when numbering is off, not set to false, so a reader has to take a
    // missing key as off.
    if (m_document.projectDisplayOptions().showsInspectorFootnoteNumbering())
        popover.insert(JXTextCommentPopoverShowsFootnoteNumber, true);
    return popover;
}

// Full screen here means composition mode, not the window's own full-screen state. Without the
// hook the answer is false.
bool PLMProjectCommands::isFullScreen() const
{
    return m_makers.compositionModeShowing && m_makers.compositionModeShowing(m_document);
}

// Leaves composition mode if it is showing, otherwise enters it with documents chosen from the
// main window. Entering needs that window, at least one document and the hook; lacking one of
// them, it beeps.
void PLMProjectCommands::toggleFullScreenCompositionMode()
{
    // Tested first, so that leaving depends on neither a main window nor a document to compose.
    if (isFullScreen()) {
        if (m_makers.leaveCompositionMode)
            m_makers.leaveCompositionMode(m_document);
        return;
    }
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    if (!window) {
        platform::beep();
        return;
    }
    // Commits a field edit and gives the focus back: the focus decides what is composed.
    JXWindowAdditions::endEditingAndCommit(window->window());
    if (PLMDocumentViewController* pane = window->currentEditor())
        pane->updateViewStateForCurrentBinderDocument();
    const PLMCompositionModeEntry entry
        = PLMCompositionModeEntry::chooseDocuments(PLMWindowCompositionModeSource(*window));
    if (entry.documents.isEmpty() || !m_makers.enterCompositionMode) {
        platform::beep();
        return;
    }
    m_makers.enterCompositionMode(m_document, entry);
}

void PLMProjectCommands::endEditingInAllEditableAreas()
{
    if (const auto& main = m_document.mainWindowController(); main && main->isWindowLoaded())
        JXWindowAdditions::endEditingAndCommit(main->window());
    // Asked before the list itself is fetched: a project without one has no panels to commit.
    if (!m_document.hasQuickReferencePanelList())
        return;
    for (PLMQuickReferencePanelController* panel : m_document.quickReferencePanelList().panels()) {
        if (panel->isWindowLoaded())
            JXWindowAdditions::endEditingAndCommit(panel->window());
    }
}

// Asks the desktop's file manager over D-Bus to show the package, and opens the containing folder
// when that fails. A project with an empty path is left alone.
void PLMProjectCommands::showProjectInFinder()
{
    const QString package = m_document.projectPath();
    if (package.isEmpty())
        return;
    // The freedesktop file-manager interface selects the package in its folder.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, so the path goes in as a file URL inside a
    // list even for one item.
    call << QStringList {QUrl::fromLocalFile(package).toString()} << QString();
    // Blocks the caller until the reply, for at most 3000 milliseconds. An error or a timeout
    // comes back as a message of another type, which leads to the fallback.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    // absolutePath() drops the last component: for /work/Novel.project it opens /work.
    if (reply.type() != QDBusMessage::ReplyMessage)
        platform::Workspace::openURL(QUrl::fromLocalFile(QFileInfo(package).absolutePath()));
}

// --- Menu commands that reach the window ----------------------------------------------------------------------

void PLMProjectCommands::performAction(const QString& action, QObject* sender)
{
    // Serves the commands that carry a choice in their tag: the revision mode, the auto-number and
    // the draft counts. A handled action returns from its branch; an unknown one has no effect.
    const qint64 tag = platform::senderTag(sender);
    if (action == u"setRevisionMode" || action == u"changeRevisionMode") {
        changeRevisionMode(tag);
        return;
    }
    PLMQuickReferencePanelList& panels = m_document.quickReferencePanelList();
    if (action == u"openBinderDocumentAsQuickReference") {
        const PLMBinderDocumentPointer item = m_document.binderDocumentForSender(sender);
        if (!item || item->isSpecialRootFolderType())
            platform::beep();
        else
            panels.showQuickReferencePanelForBinderDocument_allowRootDocs(item, false);
        return;
    }
    if (action == u"reopenExternalBookmarkAsQuickReference") {
        panels.reopenExternalBookmarkAsQuickReference(platform::senderRepresentedObject(sender).toString());
        return;
    }
    if (action == u"closeAllQuickReferencePanels") {
        panels.closeAllQuickReferencePanels();
        return;
    }
    if (action == u"toggleFloatQuickReferencePanels") {
        panels.toggleFloatQuickReferencePanels();
        return;
    }
    if (action == u"orderFrontSaveAsTemplateSheet") {
        orderFrontSaveAsTemplateSheet();
        return;
    }
    if (action == u"toggleFullScreenCompositionMode") {
        toggleFullScreenCompositionMode();
        return;
    }
    if (action == u"orderFrontProjectStatisticsSheet" || action == u"orderFrontWritingHistorySheet") {
        // The two commands differ in the hook alone. An unset hook does nothing here, and
        // validateAction turns the item off in that case.
        const auto& sheet = action == u"orderFrontProjectStatisticsSheet" ? m_makers.projectStatisticsSheet
                                                                          : m_makers.writingHistorySheet;
        if (sheet)
            sheet(m_document);
        return;
    }
    if (action == u"orderFrontProjectTargetsPanel") {
        m_document.orderFrontProjectTargetsPanel();
        return;
    }
    if (action == u"orderFrontFindByFormattingPanel") {
        if (const PLMFormattingFinderPanelShower& show = formattingFinderPanelShower())
            show();
        return;
    }
    if (action == u"showProjectInFinder") {
        showProjectInFinder();
        return;
    }
    if (action == u"copyWithoutAnnotationsOrFootnotes") {
        copyWithoutAnnotationsOrFootnotes();
        return;
    }
    // The commands from here on work on the key text view and end silently without one. A command
    // that needs no text view belongs above this line.
    platform::TextView* textView = keyTextView();
    if (!textView)
        return;
    if (action == u"insertCurrentDate")
        insertString_intoTextView_actionName(currentDateString(), *textView, QStringLiteral("Insert Date"));
    else if (action == u"insertAutoNumber")
        insertString_intoTextView_actionName(
            autoNumberPlaceholderForTag(tag), *textView, QStringLiteral("Insert Auto-Number"));
    else if (action == u"insertDraftWordCount")
        insertString_intoTextView_actionName(
            draftCountPlaceholder(true, tag), *textView, QStringLiteral("Insert Draft Word Count"));
    else if (action == u"insertDraftCharacterCount")
        insertString_intoTextView_actionName(
            draftCountPlaceholder(false, tag), *textView, QStringLiteral("Insert Draft Character Count"));
    else if (action == u"insertEndnoteMarker")
        insertEndnoteMarkerIntoTextView(*textView);
    else if (action == u"insertMediaFileTimeStamp") {
        // The hook, when set, replaces playerViewForTimeStamp() altogether: if it finds no player
        // there is no second search and nothing is inserted.
        if (PLMMediaPlayerViewing* player = m_makers.mediaPlayerForTimeStamp
                ? m_makers.mediaPlayerForTimeStamp(m_document)
                : playerViewForTimeStamp())
            insertMediaFileTimeStampFromPlayerView_intoTextView(*player, *textView);
    } else if (action == u"addSelectedTextToAutoCompleteList")
        addSelectedTextToAutoCompleteList(*textView);
}

void PLMProjectCommands::updateItemState(const QString& action, platform::MenuItemState& item) const
{
    using platform::ControlState;
    if (action == u"setRevisionMode" || action == u"changeRevisionMode") {
        // A negative tag counts as mode 0. Cast directly, -1 would become the largest quint64 and
        // match no ordinary mode.
        const quint64 level = item.tag < 0 ? 0 : quint64(item.tag);
        item.state = level == revisionMode() ? ControlState::On : ControlState::Off;
    } else if (action == u"toggleFloatQuickReferencePanels") {
        item.state = m_document.quickReferencePanelList().shouldFloatQuickReferencePanels() ? ControlState::On
                                                                                            : ControlState::Off;
    }
}

std::optional<bool> PLMProjectCommands::validateAction(const QString& action, platform::MenuItemState&) const
{
    // Commands whose windows are not there yet stay off; otherwise the project's general rules decide.
    if (action == u"orderFrontSaveAsTemplateSheet" && !m_makers.saveAsTemplateSheet)
        return false;
    // Even without the entering hook the item is not turned off here while composition mode is
    // showing, so that the mode can be left.
    if (action == u"toggleFullScreenCompositionMode" && !m_makers.enterCompositionMode && !isFullScreen())
        return false;
    if (action == u"orderFrontProjectStatisticsSheet" && !m_makers.projectStatisticsSheet)
        return false;
    if (action == u"orderFrontWritingHistorySheet" && !m_makers.writingHistorySheet)
        return false;
    if (action == u"orderFrontProjectTargetsPanel" && !m_document.canOrderFrontProjectTargetsPanel())
        return false;
    if (action == u"orderFrontFindByFormattingPanel" && !formattingFinderPanelShower())
        return false;
    return std::nullopt;
}

// Finds the player whose time a time stamp takes; null when there is no main window or no active
// player in the panes it looks at.
PLMMediaPlayerViewing* PLMProjectCommands::playerViewForTimeStamp() const
{
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    if (!window)
        return nullptr;
    // Goes from pane to media controller to active player and gives null where a link is missing,
    // so a pane without media needs no case of its own.
    const auto playerOf = [](const PLMDocumentViewController* pane) -> PLMMediaPlayerViewing* {
        return pane && pane->mediaController() ? pane->mediaController()->activeMediaPlayerView() : nullptr;
    };
    PLMDocumentViewController* focused = window->currentDocumentViewController();
    // Kept as the fallback: if both panes of a split have a player, the other pane's replaces this
    // one; if the focused pane alone has one, it stays.
    PLMMediaPlayerViewing* player = playerOf(focused);
    // With two panes the other pane's player wins: the text is typed beside it.
    if (window->documentViewControllerIsSplit())
        if (PLMMediaPlayerViewing* other = playerOf(window->splitDocumentViewControllerFor(focused)))
            player = other;
    return player;
}

bool PLMProjectCommands::insertMediaFileTimeStampFromPlayerView_intoTextView(
    const PLMMediaPlayerViewing& player, platform::TextView& textView)
{
    return insertString_intoTextView_actionName(
        mediaTimeStampForSeconds(player.currentTimeInSeconds()), textView, QStringLiteral("Insert Media Time Stamp"));
}

// Puts the selected text on the clipboard as mimeDataWithoutNotes builds it. With nothing selected
// it beeps and leaves the clipboard as it was.
void PLMProjectCommands::copyWithoutAnnotationsOrFootnotes()
{
    auto* view = dynamic_cast<ZRTTextView*>(keyTextView());
    QList<platform::Range> ranges;
    if (view) {
        for (const platform::Range& range : view->selectedRanges()) {
            // A bare insertion point is a range of length 0. Dropping those leaves the list empty
            // when no text is selected, which the test below relies on.
            if (range.length > 0)
                ranges.append(range);
        }
    }
    // A missing view also leaves the list empty, so the first test ends the condition before view
    // is dereferenced. Keep this order.
    if (ranges.isEmpty() || !view->textStorage()) {
        platform::beep();
        return;
    }
    // The clipboard takes ownership of the mime data, hence release(); otherwise it would be
    // deleted twice.
    QGuiApplication::clipboard()->setMimeData(mimeDataWithoutNotes(*view->textStorage(), ranges).release());
}
