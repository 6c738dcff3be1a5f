#pragma once

// What the tests of the road from the start panel to a new project set up and put back.

#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace templatestest {

// Closes the windows other tests left showing, so that they take no clicks from this one.
inline void closeShownWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
}

// The road to a new project as on a first day: no projects open last, no default template, new projects in the
// folder; the first-run questions are answered another time (the road starts at the chooser), and the built-in
// templates are the build tree's.
inline void beginNewProjectRoad(const QString& projectsFolder)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : {PLMLastOpenDocuments, PLMDefaultTemplatePath, PLMLastProjectDirectory})
        defaults.removeObject(key);
    defaults.setString(PLMLastProjectDirectory, projectsFolder);
    PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
    PLMTemplateXMLGenerator::setBuiltInTemplatesFolder(
        QDir(qEnvironmentVariable("PLM_BINARY_DIR"))
            .filePath(QStringLiteral("app/Default Support Folder/ProjectTemplates")));
}

// Puts back what beginNewProjectRoad changed for later tests.
inline void endNewProjectRoad()
{
    PLMTemplateXMLGenerator::setBuiltInTemplatesFolder({});
    PLMStartupPanelController::setModalRunner({});
    platform::UserDefaults::standard().removeObject(PLMLastProjectDirectory);
}

} // namespace templatestest
