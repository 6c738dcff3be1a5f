// The pane's footer shows its text editor's statistics against the shown item's target and its zoom pop-up,
// and its target bar moves with every edit.

#include "EditorPaneTestSupport.h"

#include "app/texteditor/PLMTextEditorController.h"
#include "framework/controls/JXPopoverTextField.h"
#include "framework/controls/JXProgressBar.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/text/TextStorage.h"

#include <QComboBox>
#include <QToolButton>

TEST_F(EditorPaneTest, FooterStatisticsAndTargetBarFollowTheText)
{
    platform::NumberFormatter& formatter = PLMTextEditorController::statisticsNumberFormatter();
    const QLocale saved = formatter.locale();
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    PLMTextEditorController* editor = pane->writingTextEditor();
    ASSERT_TRUE(editor);
    editor->setShowsLiveWordCount(true);
    editor->setShowsLiveCharacterCount(false);
    editor->setShowsLivePageCount(false);

    const PLMBinderDocumentPointer loose = item(QStringLiteral("Loose 1"));
    loose->setTargetCount(1000);
    loose->setTargetMinimum(3);
    pane->setBinderDocuments({loose});
    // The field sits in the footer of the text.
    auto* field = pane->view()->findChild<JXPopoverTextField*>(QStringLiteral("statisticsTextField"));
    ASSERT_EQ(field, editor->statisticsTextField());
    // So do the zoom pop-up and the page controls, which show only with pages.
    EXPECT_EQ(pane->view()->findChild<QComboBox*>(QStringLiteral("textScalePopup")), editor->textScalePopup());
    ASSERT_EQ(pane->view()->findChild<QToolButton*>(QStringLiteral("nextPageButton")), editor->nextPageButton());
    EXPECT_TRUE(editor->nextPageButton()->isHidden());
    EXPECT_EQ(editor->statisticsFooterText().string(), QStringLiteral("(2)/1,000 words"));

    platform::TextStorage* text = editor->layoutManager()->textStorage();
    ASSERT_TRUE(text);
    text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" and three more"));
    editor->finishPendingStatistics();
    EXPECT_EQ(editor->statisticsFooterText().string(), QStringLiteral("5/1,000 words"));
    // 5 of 1,000 words on the bar's percentage scale.
    EXPECT_DOUBLE_EQ(pane->targetProgressBar()->maxValue(), 100);
    EXPECT_DOUBLE_EQ(pane->targetProgressBar()->doubleValue(), 0.5);
    loose->setTargetCount(0);
    loose->setTargetMinimum(0);
    formatter.setLocale(saved);
}
