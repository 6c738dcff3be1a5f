#pragma once

#include <QString>

// The commands the composition window answers itself: those of its strip's buttons, and the menus' commands it
// performs for the text it shows. The zoom and next-view commands are in PLMControlsCommandIds.h.
namespace plmcommand {
// The strip's buttons.
inline const QString navigateBack = QStringLiteral("navigateBack");
inline const QString navigateForward = QStringLiteral("navigateForward");
inline const QString goToPreviousBinderDocument = QStringLiteral("goToPreviousBinderDocument");
inline const QString goToNextBinderDocument = QStringLiteral("goToNextBinderDocument");
inline const QString showCurrentDocumentsInContext = QStringLiteral("showCurrentDocumentsInContext");
inline const QString goToSelectedDocuments = QStringLiteral("goToSelectedDocuments");
inline const QString toggleTypewriterScrolling = QStringLiteral("toggleTypewriterScrolling");
// The strip's close button (the id keeps the colon its sender gives it).
inline const QString closeFullScreen = QStringLiteral("close:");
inline const QString fadeWindowIn = QStringLiteral("fadeWindowIn");
inline const QString fadeWindowOut = QStringLiteral("fadeWindowOut");
// The menus' commands.
inline const QString toggleFullScreenCompositionMode = QStringLiteral("toggleFullScreenCompositionMode");
inline const QString changeTextMode = QStringLiteral("changeTextMode");
inline const QString toggleLineNumbers = QStringLiteral("toggleLineNumbers");
inline const QString toggleLineNumbersInFives = QStringLiteral("toggleLineNumbersInFives");
inline const QString toggleWrapToPage = QStringLiteral("toggleWrapToPage");
inline const QString toggleTwoUp = QStringLiteral("toggleTwoUp");
inline const QString scrollToNextPage = QStringLiteral("scrollToNextPage");
inline const QString scrollToPreviousPage = QStringLiteral("scrollToPreviousPage");
inline const QString addNewTextItem = QStringLiteral("addNewTextItem");
inline const QString addNewDefaultItem = QStringLiteral("addNewDefaultItem");
inline const QString addNewGroupItem = QStringLiteral("addNewGroupItem");
inline const QString sortSelectedItems = QStringLiteral("sortSelectedItems");
inline const QString toggleInspector = QStringLiteral("toggleInspector");
inline const QString changeInspectorViewMode = QStringLiteral("changeInspectorViewMode");
inline const QString goToBinderDocument = QStringLiteral("goToBinderDocument");
inline const QString toggleHighlightTextSelection = QStringLiteral("toggleHighlightTextSelection");
inline const QString revealInBinder = QStringLiteral("revealInBinder");
inline const QString addToCollection = QStringLiteral("addToCollection");
inline const QString openAsQuickReference = QStringLiteral("openAsQuickReference");
inline const QString createPlumenerLink = QStringLiteral("createPlumenerLink");
inline const QString updatePlumenerLinksToUseTargetTitles = QStringLiteral("updatePlumenerLinksToUseTargetTitles");
// The project's script commands, which the composition window lets through only while its text allows them.
inline const QString showScriptElementsPopupMenu = QStringLiteral("showScriptElementsPopupMenu");
inline const QString changeCurrentScriptElement = QStringLiteral("changeCurrentScriptElement");
inline const QString convertFormatOfSelectedDocuments = QStringLiteral("convertFormatOfSelectedDocuments");
inline const QString recapitalizeScript = QStringLiteral("recapitalizeScript");
} // namespace plmcommand
