// The validation of the project document's commands in the menus, over the snapshot its menu commands
// (PLMProjectMenuCommands) take of the project and its focused text view.
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectMenuCommands.h"

#include "app/document/PLMProjectCommandValidation.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMWindowPort.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QWidget>

namespace {

// Decides whether a menu command is enabled, and adjusts its item, by asking a chain of validators
// in a fixed order. Commands whose subsystem is absent are refused first, then the project
// commands and the general validation rules may answer, then come the cases handled here, and the
// base document class takes what is left.
const QString backUpToCommand = QStringLiteral("backupProjectTo");

} // namespace

// The first answer wins, so moving a check changes which rule decides a command. The checks for
// absent subsystems must stay ahead of the validators, which could otherwise enable a command that
// has nothing to carry it out.
bool PLMMainDocument::validateAction(const QString& action, platform::MenuItemState& item)
{
    const PLMProjectCommandState state = m_menuCommands.validationState(action, item);
    // This runs before any return, so the item's state is brought up to date even when the command
    // ends up disabled.
    m_projectObjects.projectCommands().updateItemState(action, item);
    // Without the import subsystem (or, for splitting, its splitter) the Import commands stay off.
    if (PLMProjectImportExport::handlesImportAction(action) && !m_importExport->validateImportAction(action))
        return false;
    // Without the folder sync subsystem its commands stay off.
    if (PLMProjectImportExport::handlesFolderSyncAction(action) && !folderSyncingController())
        return false;
    // Without the export subsystem the Export commands stay off.
    if (PLMProjectImportExport::handlesExportAction(action) && action != QLatin1String("exportAsPlumener2Project")
        && !m_importExport->exportController())
        return false;
    // The condition tests whether there is an answer, not what it says. An optional holding false
    // ends the search and disables the command, while an empty one passes the action on.
    if (const std::optional<bool> answer = m_projectObjects.projectCommands().validateAction(action, item))
        return *answer;
    if (const std::optional<bool> answer = PLMProjectCommandValidation::validate(action, state, item))
        return *answer;
    // A backup needs a project on the local file system. An empty URL is not a local file either,
    // so the command is then off.
    if (action == backUpToCommand)
        return fileURL().isLocalFile();
    if (PLMTextDisplayToggles::handlesDisplayOrTargetsAction(action))
        return m_textDisplayToggles.validateDisplayOrTargetsAction(action, item);
    if (PLMProjectCustomIcons::handlesCustomIconAction(action))
        return m_customIcons.validateCustomIconAction(action);
    if (action == QLatin1String("toggleProjectKeywords")) {
        // Validating a menu must not create the keywords services, so they are asked for only if
        // already made. With no services or no panel the title falls back to "Show Project
        // Keywords".
        const PLMDocumentKeywords* keywords = m_projectObjects.keywordsServicesIfMade();
        const PLMKeywordsPanelPort* panel = keywords ? keywords->keywordsPanel() : nullptr;
        item.title
            = platform::localized(panel && panel->isVisible() ? "Hide Project Keywords" : "Show Project Keywords");
        // The title follows the panel, but enabling depends on there being a maker that can supply
        // one.
        return bool(keywordsPanelMaker());
    }
    if (action == QLatin1String("runPageLayout") || PLMProjectMenuCommands::handlesProjectSettingsAction(action)
        || PLMProjectScriptFormats::handlesScriptFormatAction(action))
        return true;
    return platform::Document::validateAction(action, item);
}
