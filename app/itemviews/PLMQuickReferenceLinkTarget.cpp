/*
 * Chooses a link's target in two ways: panels and the composition inspector are decided here,
 * while the project window and its inspector translate the editor pane's own answer. The lock
 * counts just for the inspector.
 */
#include "app/itemviews/PLMQuickReferenceLinkTarget.h"

#include "app/ports/PLMEditorPanePort.h"
#include "platform/appkit/Event.h"

PLMQuickReferenceLinkTarget quickReferenceLinkTarget(
    PLMQuickReferencePlacement placement, qint64 openMode, quint64 modifierFlags, bool currentEditorIsLocked)
{
    using T = PLMQuickReferenceLinkTarget;
    using P = PLMQuickReferencePlacement;
    const bool command = modifierFlags & platform::ModifierFlag::Command;
    if (placement == P::Panel || placement == P::CompositionInspector) {
        if (placement == P::CompositionInspector && openMode == 0)
            return T::CompositionWindow;
        // The open mode has no say here: Command shows the item in place, a plain click in a
        // panel.
        return command ? T::ThisView : T::QuickReferencePanel;
    }
    // In the project window the editor pane's table applies.
    switch (PLMEditorPanePort::linkOpenPlaceForMode_modifierFlags(openMode, modifierFlags)) {
    case PLMLinkOpenPlace::Nowhere:
        return T::Nothing;
    case PLMLinkOpenPlace::ThisEditor:
        // The inspector is not an editor itself, so "this editor" means the project window's
        // current one.
        if (placement == P::Inspector)
            return currentEditorIsLocked ? T::QuickReferencePanel : T::CurrentEditor;
        return T::ThisView;
    case PLMLinkOpenPlace::OtherEditor:
        return T::OtherEditor;
    case PLMLinkOpenPlace::QuickReference:
        return T::QuickReferencePanel;
    case PLMLinkOpenPlace::DockedCopyholder:
        return T::DockedCopyholder;
    }
    return T::Nothing;
}
