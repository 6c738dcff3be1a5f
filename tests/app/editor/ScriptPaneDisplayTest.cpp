// A pane in script mode on a display: a short scene typed with Tab and Return only, real key events through
// the window system's focus; the footer shows the element pop-up and the prompt, the paragraphs their
// element indents. Run by this executable's DisplayRun test on an Xvfb display of its own.

#include "EditorPaneTestSupport.h"

#include "app/script/JXScreenplayEditorHelper.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"
#include "support/ScriptKeys.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

class ScriptPaneOnADisplay : public EditorPaneTest { };

TEST_F(ScriptPaneOnADisplay, AShortSceneTypedWithTabAndReturnOnly)
{
    REQUIRE_DISPLAY_RUN();
    // An empty script item: it starts with the first element.
    const PLMBinderDocumentPointer loose = item(QStringLiteral("Loose 1"));
    loose->setTextMode(1);
    const std::shared_ptr<JXTextStorage> content = document->mainTextStorageForBinderDocument(loose);
    ASSERT_TRUE(content);
    content->replaceCharacters(platform::Range(0, content->length()), QString());
    pane->setBinderDocuments({loose});
    QWidget* view = pane->view();
    view->setGeometry(40, 40, 900, 600);
    view->show();
    ASSERT_TRUE(
        testtools::waitFor([view] { return view->windowHandle() && view->windowHandle()->isExposed(); }, 20000));
    platform::TextView* text = pane->textView();
    PLMTextEditorController* editor = pane->writingTextEditor();
    ASSERT_TRUE(text && editor);
    ASSERT_EQ(editor->textMode(), 1u);
    view->activateWindow();
    text->setFocus();
    ASSERT_EQ(text->textStorage()->length(), 0);

    testtools::typeScriptKeys(
        text, QStringLiteral("int. kitchen\tnight\tRain lashes the window.\n\tmary\tquietly\nIs anyone there?"));
    const QString expected
        = QStringLiteral("INT. KITCHEN - NIGHT\nRain lashes the window.\nMARY\n(quietly)\nIs anyone there?");
    EXPECT_EQ(text->textStorage()->string(), expected);
    JXScreenplayEditorHelper* helper = editor->screenplayHelper();
    const QList<qint64> elements {0, 1, 2, 3, 4};
    QList<qint64> found;
    for (const QString& paragraph : {QStringLiteral("INT."), QStringLiteral("Rain"), QStringLiteral("MARY"),
             QStringLiteral("(quietly)"), QStringLiteral("Is anyone")})
        found.append(helper->elementTagAtIndex(expected.indexOf(paragraph)));
    EXPECT_EQ(found, elements);

    // The footer's script page: the pop-up names the element, the prompt where Tab and Return go.
    auto* popup = pane->footerView()->findChild<QComboBox*>(QStringLiteral("scriptElementsPopup"));
    auto* prompt = pane->footerView()->findChild<QLabel*>(QStringLiteral("scriptPromptField"));
    ASSERT_TRUE(popup && prompt);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(popup->currentText(), QStringLiteral("Dialogue"));
    EXPECT_EQ(prompt->text(), QStringLiteral("[Tab] Parenthetical, [Enter] Action"));

    // The indents: the character further in than the dialogue, the dialogue further than the action.
    platform::LayoutManager* layout = text->layoutManager();
    const auto left = [&](const QString& paragraph) {
        const qsizetype index = expected.indexOf(paragraph);
        return layout
            ->boundingRectForGlyphRange(
                layout->glyphRangeForCharacterRange(platform::Range(index, 1)), *text->textContainer())
            .left();
    };
    EXPECT_GT(left(QStringLiteral("MARY")), left(QStringLiteral("Is anyone")));
    EXPECT_GT(left(QStringLiteral("Is anyone")), left(QStringLiteral("Rain")));
    testtools::waitFor([] { return false; }, 300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(QStringLiteral("script-pane.png")));
}
