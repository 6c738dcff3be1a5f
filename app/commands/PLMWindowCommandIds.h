#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the project window's own commands: closing the project, compiling, the project search and
// settings, the clipboard, the toolbar, full screen and the layouts (the action names its menus, toolbar and
// shortcuts send), each defined once; the owner that does a command's work registers it under its id.
namespace plmcommand {

// The window's own.
inline const platform::CommandId closePlumenerProject {u"closePlumenerProject"};
inline const platform::CommandId closePlumenerProjectAndClearUISettings {u"closePlumenerProjectAndClearUISettings"};
inline const platform::CommandId compile {u"compile"};
inline const platform::CommandId hiddenRevealInFinderAction {u"hiddenRevealInFinderAction"};
inline const platform::CommandId loadExportableDescendantsOfGroup {u"loadExportableDescendantsOfGroup"};
inline const platform::CommandId orderFrontSynopsisFinder {u"orderFrontSynopsisFinder"};
inline const platform::CommandId orderFrontProjectSettingsSheet {u"orderFrontProjectSettingsSheet"};
inline const platform::CommandId performZoom {u"performZoom"};
inline const platform::CommandId searchUsingToolbarNavigationView {u"searchUsingToolbarNavigationView"};
inline const platform::CommandId showProjectSearch {u"showProjectSearch"};
inline const platform::CommandId appendClipboardToDocument {u"appendClipboardToDocument"};
inline const platform::CommandId appendClipboardToNotes {u"appendClipboardToNotes"};
inline const platform::CommandId createClippingFromClipboard {u"createClippingFromClipboard"};
inline const platform::CommandId openURLInBrowser {u"openURLInBrowser"};

// The toolbar.
inline const platform::CommandId runToolbarCustomizationPalette {u"runToolbarCustomizationPalette"};
inline const platform::CommandId toggleToolbarShown {u"toggleToolbarShown"};

// Full screen and the layouts.
inline const platform::CommandId loadBuiltInLayout {u"loadBuiltInLayout"};
inline const platform::CommandId loadSelectedLayout {u"loadSelectedLayout"};
inline const platform::CommandId orderFrontManageLayoutsPanel {u"orderFrontManageLayoutsPanel"};
inline const platform::CommandId exportSelectedLayout {u"exportSelectedLayout"};
inline const platform::CommandId importLayout {u"importLayout"};
inline const platform::CommandId updateSelectedLayout {u"updateSelectedLayout"};
inline const platform::CommandId toggleShowBuildInLayoutsInMenus {u"toggleShowBuildInLayoutsInMenus"};
inline const platform::CommandId toggleUseLayoutForFullScreen {u"toggleUseLayoutForFullScreen"};

} // namespace plmcommand
