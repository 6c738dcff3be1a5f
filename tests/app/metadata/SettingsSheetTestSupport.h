#pragma once

// The project settings sheet on a small opened project: opening it on a pane, confirming, and saving the
// project, closing it and reading it again to see what reached its files.

#include "tests/app/document/DocumentTestSupport.h"

#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "platform/appkit/Beep.h"

#include <QWidget>

class SettingsSheetTest : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        for (const auto& opened : {document, other}) {
            if (opened && opened->projectSettingsSheetController())
                opened->projectSettingsSheetController()->close();
        }
        if (other)
            other->close();
        platform::setBeepHandler(m_previousBeep);
        OpenedProjectTest::TearDown();
    }

    static PLMProjectSettingsSheetController& openSheet(PLMMainDocument& project, qint64 tab)
    {
        project.orderFrontProjectSettingsSheetWithSelectedTab(tab);
        return *project.projectSettingsSheetController();
    }
    PLMProjectSettingsSheetController& openSheet(qint64 tab) { return openSheet(*document, tab); }

    // Saves and closes the project as the user does, then opens it again from its package.
    void saveAndReopen()
    {
        ASSERT_TRUE(document->saveDocument(nullptr));
        if (document->projectSettingsSheetController())
            document->projectSettingsSheetController()->close();
        document->canCloseDocument(nullptr);
        document->close();
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }

    // Closes the project, lets the change add to its fixture, writes the package again and opens it.
    void rewriteProject(const std::function<void(documenttest::ProjectBuilder&)>& change)
    {
        document->close();
        change(project->builder);
        project->builder.write();
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }

    // A second small project, opened beside the first.
    PLMMainDocument& openOtherProject()
    {
        otherProject = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Other.plum")));
        other = open(otherProject->builder.path);
        EXPECT_TRUE(other);
        other->makeWindowControllers();
        return *other;
    }

    int beeps = 0;
    std::unique_ptr<documenttest::SmallProject> otherProject;
    std::shared_ptr<PLMMainDocument> other;

private:
    std::function<void()> m_previousBeep;
};
