// The project's commands on its windows: the comments margin's scale, committing edits everywhere and showing
// the package in the file manager.
#include "app/document/PLMProjectCommands.h"

#include "app/document/PLMCompositionModeEntry.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMWindowCompositionModeSource.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

// Stores the choice in three places: the live display options, the project's UI state and the user
// defaults. The scale factor set by setCommentsScaleFactor goes only to the first two, so it stays
// with the project.
void PLMProjectCommands::setCommentsUseTextScale(bool follows)
{
    m_document.textDisplayOptions().commentsUseTextScale = follows;
    m_document.setUIElementState_forKey(follows, QStringLiteral("CommentsUseTextScale"));
    platform::UserDefaults::standard().setBool(PLMNewProjectCommentsUseTextScale, follows);
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, m_document.notificationObject());
    // Switching the mode in either direction drops the earlier factor, say 1.5, back to 1.0 in
    // both the live options and the saved state, so the two must be written together.
    m_document.textDisplayOptions().commentsScaleFactor = 1.0;
    m_document.setUIElementState_forKey(1.0, QStringLiteral("CommentsScaleFactor"));
}

void PLMProjectCommands::setCommentsScaleFactor(double factor)
{
    // The factor is stored as given, with no range check here, so the caller has to pass a usable
    // value.
    m_document.textDisplayOptions().commentsScaleFactor = factor;
    m_document.setUIElementState_forKey(factor, QStringLiteral("CommentsScaleFactor"));
    // Posted after both stores hold the new factor, so an observer that reads either one gets the
    // current value.
    platform::NotificationCenter::defaultCenter().post(
        PLMCommentsScaleSettingsDidChangeNotification, m_document.notificationObject());
}

// The UI type is ignored: every kind of popover gets the same scale options.
QVariantMap PLMProjectCommands::commentPopoverOptionsForUIType(int) const
{
    const PLMDocumentTextDisplayOptions& options = m_document.textDisplayOptions();
    QVariantMap popover {{JXTextCommentPopoverScaleFactor, options.commentsScaleFactor},
        {JXTextCommentPopoverScaleMatchesTextView, options.commentsUseTextScale}};
    // The key is present only when numbering is shown; a reader has to take a missing key as
    // false.
    if (m_document.showsInspectorFootnoteNumbering())
        popover.insert(JXTextCommentPopoverShowsFootnoteNumber, true);
    return popover;
}

bool PLMProjectCommands::isFullScreen() const
{
    // An unset hook counts as not showing, so the commands still work where composition mode was
    // not supplied.
    return m_makers.compositionModeShowing && m_makers.compositionModeShowing(m_document);
}

// Asks isFullScreen which way to go. Leaving needs only the hook, while entering needs a main
// window and at least one document to compose, and beeps when either is missing.
void PLMProjectCommands::toggleFullScreenCompositionMode()
{
    if (isFullScreen()) {
        if (m_makers.leaveCompositionMode)
            m_makers.leaveCompositionMode(m_document);
        return;
    }
    // The cast gives null both for no controller and for one of another type, so a single test
    // covers the two cases.
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    if (!window) {
        platform::beep();
        return;
    }
    // Commits a field edit and gives the focus back: the focus decides what is composed.
    JXWindowAdditions::endEditingAndCommit(window->window());
    // Runs before the documents are chosen, so the current editor's view state is up to date when
    // composition mode starts.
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
    // The loaded test comes first so that window() is asked only of a controller that already has
    // its window.
    if (const auto& main = m_document.mainWindowController(); main && main->isWindowLoaded())
        JXWindowAdditions::endEditingAndCommit(main->window());
    if (!m_document.hasQuickReferencePanelList())
        return;
    for (PLMQuickReferencePanelController* panel : m_document.quickReferencePanelList().panels()) {
        if (panel->isWindowLoaded())
            JXWindowAdditions::endEditingAndCommit(panel->window());
    }
}

void PLMProjectCommands::showProjectInFinder()
{
    const QString package = m_document.projectPath();
    if (package.isEmpty())
        return;
    // The freedesktop file-manager interface selects the package in its folder.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList {QUrl::fromLocalFile(package).toString()} << QString();
    // Blocks the caller for at most 3000 ms. An error or a timeout gives a message that is not a
    // reply, and then the folder holding the package is opened without selecting it.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        platform::Workspace::openURL(QUrl::fromLocalFile(QFileInfo(package).absolutePath()));
}
