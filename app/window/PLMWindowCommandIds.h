#pragma once

#include <QString>

// The ids of the project window's own commands: closing the project, compiling, the project search and
// settings, the clipboard, the toolbar, full screen and the layouts (the action names its menus, toolbar and
// shortcuts send), each defined once; the owner that does a command's work registers it under its id.
namespace plmcommand {

// The window's own.
inline const QString closePlumenerProject = QStringLiteral("closePlumenerProject");
inline const QString closePlumenerProjectAndClearUISettings = QStringLiteral("closePlumenerProjectAndClearUISettings");
inline const QString compile = QStringLiteral("compile");
inline const QString hiddenRevealInFinderAction = QStringLiteral("hiddenRevealInFinderAction");
inline const QString loadExportableDescendantsOfGroup = QStringLiteral("loadExportableDescendantsOfGroup");
inline const QString orderFrontSynopsisFinder = QStringLiteral("orderFrontSynopsisFinder");
inline const QString orderFrontProjectSettingsSheet = QStringLiteral("orderFrontProjectSettingsSheet");
inline const QString performZoom = QStringLiteral("performZoom");
inline const QString searchUsingToolbarNavigationView = QStringLiteral("searchUsingToolbarNavigationView");
inline const QString showProjectSearch = QStringLiteral("showProjectSearch");
inline const QString appendClipboardToDocument = QStringLiteral("appendClipboardToDocument");
inline const QString appendClipboardToNotes = QStringLiteral("appendClipboardToNotes");
inline const QString createClippingFromClipboard = QStringLiteral("createClippingFromClipboard");
inline const QString openURLInBrowser = QStringLiteral("openURLInBrowser");

// The toolbar.
inline const QString moveSelectionFromToolbarSegment = QStringLiteral("moveSelectionFromToolbarSegment");
inline const QString runToolbarCustomizationPalette = QStringLiteral("runToolbarCustomizationPalette");
inline const QString toggleToolbarShown = QStringLiteral("toggleToolbarShown");

// Full screen and the layouts.
inline const QString toggleFullScreen = QStringLiteral("toggleFullScreen");
inline const QString loadBuiltInLayout = QStringLiteral("loadBuiltInLayout");
inline const QString loadSelectedLayout = QStringLiteral("loadSelectedLayout");
inline const QString orderFrontManageLayoutsPanel = QStringLiteral("orderFrontManageLayoutsPanel");
inline const QString exportSelectedLayout = QStringLiteral("exportSelectedLayout");
inline const QString importLayout = QStringLiteral("importLayout");
inline const QString updateSelectedLayout = QStringLiteral("updateSelectedLayout");
inline const QString toggleShowBuildInLayoutsInMenus = QStringLiteral("toggleShowBuildInLayoutsInMenus");
inline const QString toggleUseLayoutForFullScreen = QStringLiteral("toggleUseLayoutForFullScreen");

} // namespace plmcommand
