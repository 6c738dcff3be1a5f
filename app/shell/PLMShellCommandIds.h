/*
 * Gives the shell's commands their identifiers as strings, so that the code that sends a command
 * and the code that answers it can share one constant instead of repeating the text. Each
 * constant's text is the same as its name. The constants are inline, so that the header can be
 * included in many sources and still define one object for each name.
 */
#pragma once

#include <QString>

namespace plmcommand {

// The commands the application, its delegate and the document controller answer.
// The document controller.
inline const QString openFavoriteProject = QStringLiteral("openFavoriteProject");
inline const QString clearProjectFavorites = QStringLiteral("clearProjectFavorites");
// The application delegate: the start panel, the Help menu and the application-wide panels.
inline const QString newProjectFromTemplate = QStringLiteral("newProjectFromTemplate");
inline const QString showHelp = QStringLiteral("showHelp");
// Strings tell commands apart by content, so a new constant needs a text that no other command
// uses. A mistyped constant name fails to compile, while a mistyped literal compiles and simply
// names another command.
inline const QString goToSupportPage = QStringLiteral("goToSupportPage");
inline const QString goToUserForums = QStringLiteral("goToUserForums");
inline const QString goToHomePage = QStringLiteral("goToHomePage");
inline const QString goToPlumenerWebPage = QStringLiteral("goToPlumenerWebPage");
inline const QString goToReleaseNotesWebPage = QStringLiteral("goToReleaseNotesWebPage");
inline const QString visitFacebook = QStringLiteral("visitFacebook");
inline const QString visitTwitter = QStringLiteral("visitTwitter");
inline const QString showNewsletterPanel = QStringLiteral("showNewsletterPanel");
inline const QString showListOfPlaceholderTags = QStringLiteral("showListOfPlaceholderTags");
inline const QString orderFrontAuthorizedPathsPanel = QStringLiteral("orderFrontAuthorizedPathsPanel");
inline const QString importThemes = QStringLiteral("importThemes");
inline const QString saveTheme = QStringLiteral("saveTheme");
inline const QString backUpAllProjectsNow = QStringLiteral("backUpAllProjectsNow");
inline const QString toggleScratchPad = QStringLiteral("toggleScratchPad");
inline const QString openBibliographyManager = QStringLiteral("openBibliographyManager");
inline const QString revealApplicationSupportFolder = QStringLiteral("revealApplicationSupportFolder");
inline const QString orderFrontStandardAboutPanel = QStringLiteral("orderFrontStandardAboutPanel");
// QStringLiteral lays out the text at compile time, so copying a constant into a menu item copies
// no characters.
inline const QString showPreferences = QStringLiteral("showPreferences");
inline const QString orderFrontLayoutsPanel = QStringLiteral("orderFrontLayoutsPanel");
inline const QString showNameGenerator = QStringLiteral("showNameGenerator");
inline const QString toggleStylesPanel = QStringLiteral("toggleStylesPanel");
inline const QString showQuotations = QStringLiteral("showQuotations");
// The appearance items of the View menu.
inline const QString changeAppAppearance = QStringLiteral("changeAppAppearance");
inline const QString changeEditorAppearance = QStringLiteral("changeEditorAppearance");

} // namespace plmcommand
