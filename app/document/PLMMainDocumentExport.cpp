/*
 * Runs the project's export commands by action name. The name is checked first, so an unknown one
 * returns false before anything is made. The Plumener 2 export then works on the document
 * directly, while the other actions go to one export controller, created on first need and kept.
 * If there is no controller the command beeps and still returns true, because the result says that
 * the action was recognised, not that something was exported.
 */
#include "app/document/PLMDocumentExport.h"
#include "app/document/PLMLegacyProjectExportCommand.h"
#include "app/document/PLMMainDocument.h"

#include "platform/appkit/Beep.h"

namespace {

const QString exportFilesAction = QStringLiteral("exportFiles");
const QString exportAsOPMLAction = QStringLiteral("exportAsOPML");
const QString exportOutlinerAction = QStringLiteral("exportOutlinerAsSeparatedValuesFile");
const QString exportAnnotationsAction = QStringLiteral("exportAnnotations");
// Made by the document itself: it needs no export controller.
const QString exportAsPlumener2ProjectAction = QStringLiteral("exportAsPlumener2Project");

} // namespace

PLMExportControllerPort* PLMMainDocument::exportController()
{
    // Without a maker the pointer stays null, and the next call tries again. m_exportServices must
    // be set before the maker runs, as it is dereferenced here.
    if (!m_exportController && exportControllerMaker())
        m_exportController = exportControllerMaker()(*m_exportServices);
    return m_exportController.get();
}

bool PLMMainDocument::handlesExportAction(const QString& action)
{
    return action == exportFilesAction || action == exportAsOPMLAction || action == exportOutlinerAction
        || action == exportAnnotationsAction || action == exportAsPlumener2ProjectAction;
}

bool PLMMainDocument::performExportAction(const QString& action)
{
    if (!handlesExportAction(action))
        return false;
    if (action == exportAsPlumener2ProjectAction) {
        PLMExportAsPlumener2Project(*this);
        return true;
    }
    // The last branch below has no test of its own: an action added to handlesExportAction without
    // a branch here would export the annotations.
    PLMExportControllerPort* controller = exportController();
    if (!controller)
        platform::beep();
    else if (action == exportFilesAction)
        controller->exportFiles();
    else if (action == exportAsOPMLAction)
        controller->exportAsOPML();
    else if (action == exportOutlinerAction)
        controller->exportOutlinerAsSeparatedValuesFile();
    else
        controller->exportAnnotations();
    return true;
}
