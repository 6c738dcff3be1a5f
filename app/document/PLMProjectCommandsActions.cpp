// The project's menu commands (those of the quick reference panels and the window's text handed to its window
// part), the comments margin's scale, committing edits everywhere and showing the package in the file manager.
#include "app/document/PLMProjectCommands.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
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

void PLMProjectCommands::setCommentsUseTextScale(bool follows)
{
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsUseTextScale = follows;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(follows, QStringLiteral("CommentsUseTextScale"));
    platform::UserDefaults::standard().setBool(PLMNewProjectCommentsUseTextScale, follows);
    platform::NotificationCenter::defaultCenter().post(PLMCommentsScaleSettingsDidChangeNotification,
        PLMProjectNotificationsPort::of(m_document).notificationObject());
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsScaleFactor = 1.0;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(1.0, QStringLiteral("CommentsScaleFactor"));
}

void PLMProjectCommands::setCommentsScaleFactor(double factor)
{
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsScaleFactor = factor;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(factor, QStringLiteral("CommentsScaleFactor"));
    platform::NotificationCenter::defaultCenter().post(PLMCommentsScaleSettingsDidChangeNotification,
        PLMProjectNotificationsPort::of(m_document).notificationObject());
}

QVariantMap PLMProjectCommands::commentPopoverOptionsForUIType(int) const
{
    const PLMDocumentTextDisplayOptions& options = PLMProjectDisplayPort::of(m_document).textDisplayOptions();
    QVariantMap popover {{JXTextCommentPopoverScaleFactor, options.commentsScaleFactor},
        {JXTextCommentPopoverScaleMatchesTextView, options.commentsUseTextScale}};
    if (PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().showsInspectorFootnoteNumbering())
        popover.insert(JXTextCommentPopoverShowsFootnoteNumber, true);
    return popover;
}

bool PLMProjectCommands::isFullScreen() const
{
    return m_makers.compositionModeShowing && m_makers.compositionModeShowing(m_document);
}

void PLMProjectCommands::showProjectInFinder()
{
    const QString package = PLMProjectPathPort::of(m_document).projectPath();
    if (package.isEmpty())
        return;
    // The freedesktop file-manager interface selects the package in its folder.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList {QUrl::fromLocalFile(package).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        platform::Workspace::openURL(QUrl::fromLocalFile(QFileInfo(package).absolutePath()));
}

// --- Menu commands that reach the window ----------------------------------------------------------------------

void PLMProjectCommands::performAction(const QString& action, QObject* sender)
{
    const qint64 tag = platform::senderTag(sender);
    if (action == u"setRevisionMode" || action == u"changeRevisionMode") {
        changeRevisionMode(tag);
        return;
    }
    if (PLMProjectWindowCommandsPort* window = windowCommands(); window && window->performAction(action, sender))
        return;
    if (action == u"orderFrontSaveAsTemplateSheet") {
        orderFrontSaveAsTemplateSheet();
        return;
    }
    if (action == u"toggleFullScreenCompositionMode") {
        toggleFullScreenCompositionMode();
        return;
    }
    if (action == u"orderFrontProjectStatisticsSheet" || action == u"orderFrontWritingHistorySheet") {
        const auto& sheet = action == u"orderFrontProjectStatisticsSheet" ? m_makers.projectStatisticsSheet
                                                                          : m_makers.writingHistorySheet;
        if (sheet)
            sheet(m_document);
        return;
    }
    if (action == u"orderFrontProjectTargetsPanel") {
        PLMProjectObjectsPort::of(m_document).orderFrontProjectTargetsPanel();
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
        PLMProjectWindowCommandsPort* window = windowCommands();
        if (PLMMediaPlayerViewing* player = m_makers.mediaPlayerForTimeStamp
                ? m_makers.mediaPlayerForTimeStamp(m_document)
                : playerViewForTimeStamp();
            player && window)
            window->insertMediaFileTimeStamp(*player, *textView);
    } else if (action == u"addSelectedTextToAutoCompleteList")
        addSelectedTextToAutoCompleteList(*textView);
}

void PLMProjectCommands::updateItemState(const QString& action, platform::MenuItemState& item) const
{
    using platform::ControlState;
    if (action == u"setRevisionMode" || action == u"changeRevisionMode") {
        const quint64 level = item.tag < 0 ? 0 : quint64(item.tag);
        item.state = level == revisionMode() ? ControlState::On : ControlState::Off;
    } else if (const PLMProjectWindowCommandsPort* window = windowCommands()) {
        window->updateItemState(action, item);
    }
}

std::optional<bool> PLMProjectCommands::validateAction(const QString& action, platform::MenuItemState&) const
{
    // Commands whose windows are not there yet stay off; otherwise the project's general rules decide.
    if (action == u"orderFrontSaveAsTemplateSheet" && !m_makers.saveAsTemplateSheet)
        return false;
    if (action == u"toggleFullScreenCompositionMode" && !m_makers.enterCompositionMode && !isFullScreen())
        return false;
    if (action == u"orderFrontProjectStatisticsSheet" && !m_makers.projectStatisticsSheet)
        return false;
    if (action == u"orderFrontWritingHistorySheet" && !m_makers.writingHistorySheet)
        return false;
    if (action == u"orderFrontProjectTargetsPanel"
        && !PLMProjectTargetValuesPort::of(m_document).canOrderFrontProjectTargetsPanel())
        return false;
    if (action == u"orderFrontFindByFormattingPanel" && !formattingFinderPanelShower())
        return false;
    return std::nullopt;
}

// --- The window's part ------------------------------------------------------------------------------------------

PLMProjectWindowCommandsPort* PLMProjectCommands::windowCommands() const
{
    if (!m_windowCommands) {
        if (const PLMProjectWindowCommandsPort::Maker& maker = PLMProjectWindowCommandsPort::maker())
            m_windowCommands = maker(const_cast<PLMProjectCommands&>(*this), m_document);
    }
    return m_windowCommands.get();
}

PLMQuickReferencePanelList& PLMProjectCommands::quickReferencePanelList()
{
    PLMProjectWindowCommandsPort* window = windowCommands();
    if (!window)
        qFatal("The quick reference panels are made by the window layer: PLMWindowMakers::install() was not called");
    return window->quickReferencePanelList();
}

bool PLMProjectCommands::hasQuickReferencePanelList() const
{
    return m_windowCommands && m_windowCommands->hasQuickReferencePanelList();
}

void PLMProjectCommands::reopenQuickReferencePanelsFromPreviousSession()
{
    if (PLMProjectWindowCommandsPort* window = windowCommands())
        window->reopenQuickReferencePanelsFromPreviousSession();
}

void PLMProjectCommands::closeQuickReferencePanels()
{
    if (m_windowCommands)
        m_windowCommands->closeQuickReferencePanels();
}

void PLMProjectCommands::toggleFullScreenCompositionMode()
{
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
    if (const auto& main = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        main && main->isWindowLoaded())
        JXWindowAdditions::endEditingAndCommit(main->window());
    if (m_windowCommands)
        m_windowCommands->endEditingInQuickReferencePanels();
}

PLMMediaPlayerViewing* PLMProjectCommands::playerViewForTimeStamp() const
{
    const PLMProjectWindowCommandsPort* window = windowCommands();
    return window ? window->playerViewForTimeStamp() : nullptr;
}

void PLMProjectCommands::copyWithoutAnnotationsOrFootnotes()
{
    if (PLMProjectWindowCommandsPort* window = windowCommands())
        window->copyWithoutAnnotationsOrFootnotes();
    else
        platform::beep();
}
