#pragma once

// The commands the item viewers (quick reference and copyholder) answer, by id (the action name menus,
// toolbars and shortcuts send). The PDF display commands are the text editor room's.

#include <QString>

namespace plmcommand {

// The text's display: pages, line numbers, scale.
inline const QString toggleWrapToPage = QStringLiteral("toggleWrapToPage");
inline const QString toggleTwoUp = QStringLiteral("toggleTwoUp");
inline const QString toggleLineNumbers = QStringLiteral("toggleLineNumbers");
inline const QString toggleLineNumbersInFives = QStringLiteral("toggleLineNumbersInFives");
inline const QString scaleTextView = QStringLiteral("scaleTextView");

// Script mode and its elements.
inline const QString changeTextMode = QStringLiteral("changeTextMode");
inline const QString recapitalizeScript = QStringLiteral("recapitalizeScript");
inline const QString showScriptElementsPopupMenu = QStringLiteral("showScriptElementsPopupMenu");
inline const QString changeCurrentScriptElement = QStringLiteral("changeCurrentScriptElement");

// The shown item: its format, links, outside editors, the binder and collections.
inline const QString convertFormatOfSelectedDocuments = QStringLiteral("convertFormatOfSelectedDocuments");
inline const QString createPlumenerLink = QStringLiteral("createPlumenerLink");
inline const QString updatePlumenerLinksToUseTargetTitles = QStringLiteral("updatePlumenerLinksToUseTargetTitles");
inline const QString openInExternalEditor = QStringLiteral("openInExternalEditor");
inline const QString revealInBinder = QStringLiteral("revealInBinder");
inline const QString addToCollection = QStringLiteral("addToCollection");

// The viewer's history.
inline const QString navigateBack = QStringLiteral("navigateBack");
inline const QString navigateForward = QStringLiteral("navigateForward");
inline const QString clearNavigationHistory = QStringLiteral("clearNavigationHistory");

// PDFs and media.
inline const QString togglePDFViewAutoScales = QStringLiteral("togglePDFViewAutoScales");
inline const QString makePDFViewActualSize = QStringLiteral("makePDFViewActualSize");
inline const QString sizePDFViewToFit = QStringLiteral("sizePDFViewToFit");
inline const QString toggleBacktrack = QStringLiteral("toggleBacktrack");
inline const QString playOrPauseMedia = QStringLiteral("playOrPauseMedia");
inline const QString stepMediaBackward = QStringLiteral("stepMediaBackward");
inline const QString stepMediaForward = QStringLiteral("stepMediaForward");

// The copyholder: its neighbours, and the item in a panel or Quick Look.
inline const QString goToBinderDocument = QStringLiteral("goToBinderDocument");
inline const QString goToNextBinderDocument = QStringLiteral("goToNextBinderDocument");
inline const QString goToPreviousBinderDocument = QStringLiteral("goToPreviousBinderDocument");
inline const QString openAsQuickReference = QStringLiteral("openAsQuickReference");
inline const QString openInQuickLook = QStringLiteral("openInQuickLook");

} // namespace plmcommand
