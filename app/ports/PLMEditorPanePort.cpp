/*
 * Works out where a clicked item link opens from the preference and the held modifier keys alone,
 * with no pane state read.
 */
#include "app/ports/PLMEditorPanePort.h"

#include "platform/appkit/Event.h"

PLMEditorPanePort::~PLMEditorPanePort() = default;

PLMLinkOpenPlace PLMEditorPanePort::linkOpenPlaceForMode_modifierFlags(qint64 mode, quint64 modifierFlags)
{
    const bool command = modifierFlags & platform::ModifierFlag::Command;
    // Command wins when both keys are held: in mode 0, Command with Option gives OtherEditor, not
    // QuickReference.
    const bool option = !command && (modifierFlags & platform::ModifierFlag::Option);
    using P = PLMLinkOpenPlace;
    switch (mode) {
    case 0:
        return command ? P::OtherEditor : option ? P::QuickReference : P::ThisEditor;
    case 1:
        return command ? P::QuickReference : option ? P::ThisEditor : P::OtherEditor;
    case 2:
        return command ? P::OtherEditor : option ? P::ThisEditor : P::QuickReference;
    case 3:
        return command ? P::QuickReference : option ? P::ThisEditor : P::DockedCopyholder;
    // An unknown preference opens nowhere, whatever keys are held.
    default:
        return P::Nowhere;
    }
}
