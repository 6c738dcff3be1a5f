/*
 * Holds the ids of commands that are answered outside any one project's document, by the
 * application, its delegate and the document controller. The constants are namespace-scope
 * objects; should CommandId's constructor run at start-up, a global in a source file that uses one
 * must be defined after this header is included, so that the id is built first. The same namespace
 * spans the other command id headers, so a name added here must not already be taken there.
 */
#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The commands the application, its delegate and the document controller answer.
// The document controller.
inline const platform::CommandId openFavoriteProject {u"openFavoriteProject"};
inline const platform::CommandId clearProjectFavorites {u"clearProjectFavorites"};
// The application delegate: the start panel, the Help menu and the application-wide panels.
inline const platform::CommandId newProjectFromTemplate {u"newProjectFromTemplate"};
inline const platform::CommandId showHelp {u"showHelp"};
// The goTo ids carry a page's name and no address, so moving a page to a new address needs no
// change to them.
inline const platform::CommandId goToSupportPage {u"goToSupportPage"};
inline const platform::CommandId goToUserForums {u"goToUserForums"};
inline const platform::CommandId goToHomePage {u"goToHomePage"};
inline const platform::CommandId goToPlumenerWebPage {u"goToPlumenerWebPage"};
inline const platform::CommandId goToReleaseNotesWebPage {u"goToReleaseNotesWebPage"};
inline const platform::CommandId visitFacebook {u"visitFacebook"};
inline const platform::CommandId visitTwitter {u"visitTwitter"};
inline const platform::CommandId visitInstagram {u"visitInstagram"};
inline const platform::CommandId showNewsletterPanel {u"showNewsletterPanel"};
inline const platform::CommandId showListOfPlaceholderTags {u"showListOfPlaceholderTags"};
inline const platform::CommandId orderFrontAuthorizedPathsPanel {u"orderFrontAuthorizedPathsPanel"};
inline const platform::CommandId importThemes {u"importThemes"};
inline const platform::CommandId saveTheme {u"saveTheme"};
// One letter group apart from backUpProjectNow in PLMProjectMenuCommandIds.h, which belongs to a
// single project's document; take care when completing the name in an editor.
inline const platform::CommandId backUpAllProjectsNow {u"backUpAllProjectsNow"};
inline const platform::CommandId toggleScratchPad {u"toggleScratchPad"};
inline const platform::CommandId openBibliographyManager {u"openBibliographyManager"};
inline const platform::CommandId revealApplicationSupportFolder {u"revealApplicationSupportFolder"};
// AppKit's application object has an action of this same name, so the spelling has to stay as the
// framework has it.
inline const platform::CommandId orderFrontStandardAboutPanel {u"orderFrontStandardAboutPanel"};
inline const platform::CommandId showPreferences {u"showPreferences"};
inline const platform::CommandId orderFrontLayoutsPanel {u"orderFrontLayoutsPanel"};
inline const platform::CommandId showNameGenerator {u"showNameGenerator"};
inline const platform::CommandId toggleStylesPanel {u"toggleStylesPanel"};
inline const platform::CommandId showQuotations {u"showQuotations"};
// The appearance items of the View menu.
inline const platform::CommandId changeAppAppearance {u"changeAppAppearance"};
// Neither appearance id says which appearance was picked; the choice has to travel beside the id.
inline const platform::CommandId changeEditorAppearance {u"changeEditorAppearance"};

// The Templates menu's items shown while Alt is held.
inline const platform::CommandId chooseExternalTemplatesFolder {u"chooseExternalTemplatesFolder"};
inline const platform::CommandId showExternalTemplatesFolder {u"showExternalTemplatesFolder"};

} // namespace plmcommand
