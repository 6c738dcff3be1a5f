/*
 * Answers composition mode's questions by asking the window afresh on each call, so the answers
 * follow the current focus and selection and nothing is cached here.
 */
#include "app/window/PLMWindowCompositionModeSource.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"

bool PLMWindowCompositionModeSource::sidebarListHasFocus() const
{
    return m_window.editors().sourceListHasFirstResponder();
}

PLMBinderDocumentList PLMWindowCompositionModeSource::sidebarSelection() const
{
    return m_window.binderOrSearchSelection();
}

PLMBinderDocumentList PLMWindowCompositionModeSource::paneDocumentsForCompositionMode() const
{
    const PLMDocumentViewController* pane = m_window.currentEditor();
    return pane ? pane->binderDocumentsForFullScreen() : PLMBinderDocumentList();
}

int PLMWindowCompositionModeSource::paneViewMode() const
{
    const PLMDocumentViewController* pane = m_window.currentEditor();
    // No current editor gives 0 here, and an empty list or a null item in the neighbouring
    // methods, so callers need no pane check of their own.
    return pane ? int(pane->editorViewMode()) : 0;
}

PLMBinderDocumentPointer PLMWindowCompositionModeSource::inspectedBinderDocument() const
{
    const PLMDocumentViewController* pane = m_window.currentEditor();
    return pane ? pane->inspectedBinderDocument() : nullptr;
}
