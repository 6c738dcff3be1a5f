// The pane hands its text editor the project's settings of the editor's text: they are applied once the text
// shows in a window, and every change the user makes goes back into them.

#include "EditorPaneTestSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/texteditor/PLMTextEditorController.h"

#include <QTest>

TEST_F(EditorPaneTest, TheProjectsTextSettingsAreAppliedAndKept)
{
    const QString name = QStringLiteral("TextSettingsPane");
    PLMTextEditorSettingsManager& settings = PLMProjectDisplayPort::of(*document)
                                                 .crossPlatformUIStates()
                                                 .editorStatesForAutosaveName(name)
                                                 .textEditorSettingsManager();
    settings.setWrapsToPage(true);
    settings.setTextScaleFactor(1.25);
    settings.setLineNumberingInterval(5);
    pane->setAutosaveName(name);
    pane->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->view()));

    pane->setBinderDocuments({item(QStringLiteral("Loose 1"))});
    PLMTextEditorController* editor = pane->writingTextEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->hasRestoredTextSettings());
    EXPECT_TRUE(editor->hasMultiplePages());
    EXPECT_EQ(editor->textScaleFactor(), 1.25);
    EXPECT_EQ(editor->lineNumberingInterval(), 5u);

    editor->zoomIn();
    EXPECT_EQ(settings.textScaleFactor(), 1.5);
    editor->setHasMultiplePages(false);
    EXPECT_FALSE(settings.wrapsToPage());
    editor->setShowsLineNumberingRuler(true);
    EXPECT_TRUE(settings.showsLineNumbers());
    EXPECT_EQ(settings.textScaleFactor(), 1.5) << "the zoom survives the way back to the text";
    pane->view()->hide();
}
