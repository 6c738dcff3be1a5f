#pragma once

// Shared support of the application shell tests: fixture projects on disk, a recording start panel and the
// shell's preferences reset before each test.

#include "../document/DocumentTestSupport.h"

#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMShellPreferences.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>

// Counts what the launch asks of the start panel instead of showing a window.
class RecordingStartPanel : public PLMAppDelegate::StartPanel {
public:
    explicit RecordingStartPanel(int* shows)
        : m_shows(shows)
    {
    }
    void show() override
    {
        ++*m_shows;
        m_visible = true;
    }
    void close() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }

private:
    int* m_shows;
    bool m_visible = false;
};

class ShellTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        for (const QString& key : {PLMLastOpenDocuments, PLMOpensRecentProjectOnLaunch, PLMShowStartPanel,
                 PLMEnableAutomaticQuit, PLMAutomaticQuitPeriodInMinutes, PLMDocTabPathGroups})
            defaults.removeObject(key);
    }

    // A shell whose projects open headless (or with windows) and whose start panel records its showings.
    std::unique_ptr<PLMApplicationShell> makeShell(bool windows = false)
    {
        auto shell = std::make_unique<PLMApplicationShell>(PLMApplicationShell::Options {windows});
        shell->delegate().setStartPanel(std::make_unique<RecordingStartPanel>(&startPanelShows));
        return shell;
    }

    // A small fixture project at folder()/name.plum; answers its package path.
    QString makeProject(const QString& name)
    {
        projects.push_back(std::make_unique<documenttest::SmallProject>(pathFor(name + QStringLiteral(".plum"))));
        return projects.back()->builder.path;
    }

    // Opens the project at the path as File › Open does; null when it does not open.
    static std::shared_ptr<PLMMainDocument> openProject(PLMApplicationShell& shell, const QString& path)
    {
        std::shared_ptr<PLMMainDocument> project;
        shell.documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
            [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
                project = std::dynamic_pointer_cast<PLMMainDocument>(document);
            });
        return project;
    }

    static QStringList openPathsFrontToBack(PLMApplicationShell& shell)
    {
        QStringList paths;
        for (const auto& project : PLMDocumentController::projectsFrontToBack(shell.documentController()))
            paths.append(project->fileURL().toLocalFile());
        return paths;
    }

    static QStringList recordedPaths()
    {
        return platform::UserDefaults::standard().stringArrayForKey(PLMLastOpenDocuments);
    }

    int startPanelShows = 0;
    std::vector<std::unique_ptr<documenttest::SmallProject>> projects;
};
