// The project's menu commands (those of the quick reference panels and the window's text handed to its window
// part), the comments margin's scale, committing edits everywhere and showing the package in the file manager.
#include "app/document/PLMProjectCommands.h"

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
#include <QHash>
#include <QSet>
#include <QUrl>

void PLMProjectCommands::setCommentsUseTextScale(bool follows)
{
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsUseTextScale = follows;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(follows, QStringLiteral("CommentsUseTextScale"));
    platform::UserDefaults::standard().setBool(PLMNewProjectCommentsUseTextScale, follows);
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, PLMProjectNotificationObject(m_document));
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsScaleFactor = 1.0;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(1.0, QStringLiteral("CommentsScaleFactor"));
}

void PLMProjectCommands::setCommentsScaleFactor(double factor)
{
    PLMProjectDisplayPort::of(m_document).textDisplayOptions().commentsScaleFactor = factor;
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(factor, QStringLiteral("CommentsScaleFactor"));
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, PLMProjectNotificationObject(m_document));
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

namespace {

// The revision-mode commands are answered before the window's part is asked.
bool isRevisionModeAction(const QString& action)
{
    static const QSet<QString> actions {QStringLiteral("setRevisionMode"), QStringLiteral("changeRevisionMode")};
    return actions.contains(action);
}

} // namespace

void PLMProjectCommands::performAction(const QString& action, QObject* sender)
{
    const qint64 tag = platform::senderTag(sender);
    if (isRevisionModeAction(action)) {
        changeRevisionMode(tag);
        return;
    }
    if (PLMProjectWindowCommandsPort* window = windowCommands(); window && window->performAction(action, sender))
        return;
    static const QHash<QString, void (*)(PLMProjectCommands&)> commands {
        {QStringLiteral("orderFrontSaveAsTemplateSheet"),
            [](PLMProjectCommands& c) { c.orderFrontSaveAsTemplateSheet(); }},
        {QStringLiteral("toggleFullScreenCompositionMode"),
            [](PLMProjectCommands& c) { c.toggleFullScreenCompositionMode(); }},
        {QStringLiteral("orderFrontProjectStatisticsSheet"),
            [](PLMProjectCommands& c) {
                if (c.makers().projectStatisticsSheet)
                    c.makers().projectStatisticsSheet(c.document());
            }},
        {QStringLiteral("orderFrontWritingHistorySheet"),
            [](PLMProjectCommands& c) {
                if (c.makers().writingHistorySheet)
                    c.makers().writingHistorySheet(c.document());
            }},
        {QStringLiteral("orderFrontProjectTargetsPanel"),
            [](PLMProjectCommands& c) { PLMProjectObjectsPort::of(c.document()).orderFrontProjectTargetsPanel(); }},
        {QStringLiteral("orderFrontFindByFormattingPanel"),
            [](PLMProjectCommands& c) {
                if (const PLMFormattingFinderPanelShower& show = formattingFinderPanelShower())
                    show();
            }},
        {QStringLiteral("showProjectInFinder"), [](PLMProjectCommands& c) { c.showProjectInFinder(); }},
        {QStringLiteral("copyWithoutAnnotationsOrFootnotes"),
            [](PLMProjectCommands& c) { c.copyWithoutAnnotationsOrFootnotes(); }},
    };
    if (const auto command = commands.constFind(action); command != commands.cend()) {
        (*command)(*this);
        return;
    }

    // The rest act on the key window's text view.
    static const QHash<QString, void (*)(PLMProjectCommands&, platform::TextView&, qint64 tag)> textCommands {
        {QStringLiteral("insertCurrentDate"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64) {
                c.insertString_intoTextView_actionName(currentDateString(), textView, QStringLiteral("Insert Date"));
            }},
        {QStringLiteral("insertAutoNumber"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64 tag) {
                c.insertString_intoTextView_actionName(
                    autoNumberPlaceholderForTag(tag), textView, QStringLiteral("Insert Auto-Number"));
            }},
        {QStringLiteral("insertDraftWordCount"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64 tag) {
                c.insertString_intoTextView_actionName(
                    draftCountPlaceholder(true, tag), textView, QStringLiteral("Insert Draft Word Count"));
            }},
        {QStringLiteral("insertDraftCharacterCount"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64 tag) {
                c.insertString_intoTextView_actionName(
                    draftCountPlaceholder(false, tag), textView, QStringLiteral("Insert Draft Character Count"));
            }},
        {QStringLiteral("insertEndnoteMarker"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64) {
                c.insertEndnoteMarkerIntoTextView(textView);
            }},
        {QStringLiteral("insertMediaFileTimeStamp"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64) {
                PLMProjectWindowCommandsPort* window = c.windowCommands();
                if (PLMMediaPlayerViewing* player = c.makers().mediaPlayerForTimeStamp
                        ? c.makers().mediaPlayerForTimeStamp(c.document())
                        : c.playerViewForTimeStamp();
                    player && window)
                    window->insertMediaFileTimeStamp(*player, textView);
            }},
        {QStringLiteral("addSelectedTextToAutoCompleteList"),
            [](PLMProjectCommands& c, platform::TextView& textView, qint64) {
                c.addSelectedTextToAutoCompleteList(textView);
            }},
    };
    const auto textCommand = textCommands.constFind(action);
    if (textCommand == textCommands.cend())
        return;
    if (platform::TextView* textView = keyTextView())
        (*textCommand)(*this, *textView, tag);
}

void PLMProjectCommands::updateItemState(const QString& action, platform::MenuItemState& item) const
{
    using platform::ControlState;
    if (isRevisionModeAction(action)) {
        const quint64 level = item.tag < 0 ? 0 : quint64(item.tag);
        item.state = level == revisionMode() ? ControlState::On : ControlState::Off;
    } else if (const PLMProjectWindowCommandsPort* window = windowCommands()) {
        window->updateItemState(action, item);
    }
}

std::optional<bool> PLMProjectCommands::validateAction(const QString& action, platform::MenuItemState&) const
{
    // Commands whose windows are not there yet stay off; otherwise the project's general rules decide.
    static const QHash<QString, bool (*)(const PLMProjectCommands&)> staysOff {
        {QStringLiteral("orderFrontSaveAsTemplateSheet"),
            [](const PLMProjectCommands& c) { return !c.makers().saveAsTemplateSheet; }},
        {QStringLiteral("toggleFullScreenCompositionMode"),
            [](const PLMProjectCommands& c) { return !c.makers().enterCompositionMode && !c.isFullScreen(); }},
        {QStringLiteral("orderFrontProjectStatisticsSheet"),
            [](const PLMProjectCommands& c) { return !c.makers().projectStatisticsSheet; }},
        {QStringLiteral("orderFrontWritingHistorySheet"),
            [](const PLMProjectCommands& c) { return !c.makers().writingHistorySheet; }},
        {QStringLiteral("orderFrontProjectTargetsPanel"),
            [](const PLMProjectCommands& c) {
                return !PLMProjectTargetValuesPort::of(c.document()).canOrderFrontProjectTargetsPanel();
            }},
        {QStringLiteral("orderFrontFindByFormattingPanel"),
            [](const PLMProjectCommands&) { return !formattingFinderPanelShower(); }},
    };
    if (const auto off = staysOff.constFind(action); off != staysOff.cend() && (*off)(*this))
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
