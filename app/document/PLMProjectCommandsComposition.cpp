// What the rest of the project asks about composition mode: whether it hides the project window, whether
// it has the keyboard, and leaving it where it stands between the writer and the project window.

#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMImportProjectPort.h"

#include <QApplication>
#include <QWidget>

namespace plmprojectcommandscomposition {

QWidget* shownCompositionWindow(const PLMProjectPort& document)
{
    const PLMCompositionMode* mode = compositionModeOfDocument(document);
    QWidget* window = mode && mode->isShowing() ? mode->compositionWindow() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

} // namespace plmprojectcommandscomposition

bool PLMProjectCommands::compositionWindowIsOnProjectWindowScreen() const
{
    const QWidget* composition = plmprojectcommandscomposition::shownCompositionWindow(m_document);
    if (!composition)
        return false;
    const QWidget* project = PLMImportProjectPort::of(m_document).projectWindow();
    // With one screen the composition window always covers the project window.
    return !project || QGuiApplication::screens().size() <= 1 || project->screen() == composition->screen();
}

bool PLMProjectCommands::isMainWindowHiddenByFullScreenCompositionWindow() const
{
    const QWidget* project = PLMImportProjectPort::of(m_document).projectWindow();
    if (!project || !project->isVisible())
        return true;
    return isFullScreen() && compositionWindowIsOnProjectWindowScreen();
}

void PLMProjectCommands::closeFullScreenCompositionModeIfOnSameScreenAsMainWindow()
{
    if (isFullScreen() && compositionWindowIsOnProjectWindowScreen())
        toggleFullScreenCompositionMode();
}

bool PLMProjectCommands::fullScreenHasFirstResponder() const
{
    const QWidget* key = QApplication::activeWindow();
    const QWidget* focus = key ? key->focusWidget() : nullptr;
    if (!focus)
        return isFullScreen();
    const QWidget* composition = plmprojectcommandscomposition::shownCompositionWindow(m_document);
    return composition && key == composition && composition->isAncestorOf(focus);
}
