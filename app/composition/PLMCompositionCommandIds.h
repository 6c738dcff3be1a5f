#pragma once

#include <QString>

// The ids of the commands the composition window answers itself: those of its strip's buttons, and the
// project's script commands it lets through. The menus' commands it performs for what it shows are in
// PLMCompositionTextCommandIds.h, PLMCompositionItemCommandIds.h and PLMCompositionBinderCommandIds.h; the zoom
// and next-view commands are the controls' (app/controls/PLMViewCommandIds.h).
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

// The project's script commands, which the composition window lets through only while its text allows them.
inline const QString showScriptElementsPopupMenu = QStringLiteral("showScriptElementsPopupMenu");
inline const QString changeCurrentScriptElement = QStringLiteral("changeCurrentScriptElement");
inline const QString convertFormatOfSelectedDocuments = QStringLiteral("convertFormatOfSelectedDocuments");
inline const QString recapitalizeScript = QStringLiteral("recapitalizeScript");

} // namespace plmcommand
