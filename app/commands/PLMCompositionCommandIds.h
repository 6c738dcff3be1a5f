#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the commands the composition window answers itself: those of its strip's buttons, and the
// project's script commands it lets through. The menus' commands it performs for what it shows are in
// PLMCompositionTextCommandIds.h, PLMCompositionItemCommandIds.h and PLMCompositionBinderCommandIds.h; the zoom
// and next-view commands are the controls' (app/commands/PLMViewCommandIds.h).
namespace plmcommand {

// The strip's buttons.
inline const platform::CommandId navigateBack {u"navigateBack"};
inline const platform::CommandId navigateForward {u"navigateForward"};
inline const platform::CommandId goToPreviousBinderDocument {u"goToPreviousBinderDocument"};
inline const platform::CommandId goToNextBinderDocument {u"goToNextBinderDocument"};
inline const platform::CommandId showCurrentDocumentsInContext {u"showCurrentDocumentsInContext"};
inline const platform::CommandId goToSelectedDocuments {u"goToSelectedDocuments"};
inline const platform::CommandId toggleTypewriterScrolling {u"toggleTypewriterScrolling"};
// The strip's close button (the id keeps the colon its sender gives it).
inline const platform::CommandId closeFullScreen {u"close:"};
inline const platform::CommandId fadeWindowIn {u"fadeWindowIn"};
inline const platform::CommandId fadeWindowOut {u"fadeWindowOut"};

// The project's script commands, which the composition window lets through only while its text allows them.
inline const platform::CommandId showScriptElementsPopupMenu {u"showScriptElementsPopupMenu"};
inline const platform::CommandId changeCurrentScriptElement {u"changeCurrentScriptElement"};
inline const platform::CommandId convertFormatOfSelectedDocuments {u"convertFormatOfSelectedDocuments"};
inline const platform::CommandId recapitalizeScript {u"recapitalizeScript"};

} // namespace plmcommand
