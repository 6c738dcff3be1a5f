/*
 * Drives the window controller's clipping and append commands and compares the text storages, the
 * binder tree, the undo managers and the saved project index with what is expected. Appended text
 * goes to the focused editor's text, to the other editor's text when the focused one shows a
 * corkboard, or into a new clipping when no editor shows a text. The fixture sets the defaults for
 * separator and title prompt before each test, and puts back the shared alert presenter and title
 * prompt afterwards.
 */
#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextView.h"
#include "tests/support/ExternalTool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

class ClippingsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // Starts without a title prompt and with two line breaks; the custom separator shows up
        // once a test sets the number of breaks to 0.
        setDefault(QStringLiteral("PLMClippingServicesPromptForTitle"), false);
        setDefault(QStringLiteral("PLMClippingSeparatorBreaks"), 2);
        setDefault(QStringLiteral("PLMClippingCustomSeparator"), QStringLiteral("* * *"));
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            // The first button accepts what an alert offers, which the test without any open text
            // relies on to get its clipping.
            return platform::Alert::Response {platform::AlertFirstButtonReturn};
        });
    }
    void TearDown() override
    {
        // Restored before the fixture goes away, because the installed presenter captures this.
        platform::Alert::setPresenter(previousPresenter);
        // A prompt set by one test would otherwise still answer in the next.
        PLMWindowItemCommands::setClippingTitlePrompt({});
        ProjectWindowTest::TearDown();
    }
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }
    std::shared_ptr<JXTextStorage> textOf(const QString& name) const
    {
        return document->mainTextStorageForBinderDocument(item(name));
    }
    // Reads the index from disk, so pending saves have to be finished before the call. The first
    // .plumx file that opens is used; with none the result is empty.
    QString indexXML() const
    {
        for (const QFileInfo& file : QDir(packagePath).entryInfoList({QStringLiteral("*.plumx")}, QDir::Files)) {
            QFile index(file.filePath());
            if (index.open(QIODevice::ReadOnly))
                return QString::fromUtf8(index.readAll());
        }
        return {};
    }

    QStringList alerts;
    platform::Alert::Presenter previousPresenter;
};

TEST_F(ClippingsTest, TheFirstClippingMakesTheClippingsFolderAtTheEndAndLaterOnesJoinIt)
{
    REQUIRE_TOOL("xmllint");
    openWindow();
    PLMBinderController* binder = controller->binderController();
    const qsizetype topLevel = binder->contents().size();
    controller->createClippingFromString(QStringLiteral("From the web."));
    // Has to stop on failure, because the next line takes the last top-level item to be the new
    // folder.
    ASSERT_EQ(binder->contents().size(), topLevel + 1);
    const PLMBinderDocumentPointer folder = binder->contents().last();
    EXPECT_EQ(folder->title(), QStringLiteral("Clippings"));
    EXPECT_EQ(folder->type(), PLMBinderDocument::FolderType);
    controller->createClippingFromAttributedString_withTitle(
        platform::AttributedString(QStringLiteral("Second.")), QStringLiteral("Quote"));
    EXPECT_EQ(binder->contents().size(), topLevel + 1);
    ASSERT_EQ(folder->binderChildren().size(), 2);
    const PLMBinderDocumentPointer first = folder->binderChildren().first();
    EXPECT_TRUE(first->title().startsWith(QStringLiteral("Clipping [")));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(first)->string(), QStringLiteral("From the web."));
    EXPECT_EQ(folder->binderChildren().last()->title(), QStringLiteral("Quote"));
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Quote")});
    EXPECT_FALSE(document->undoManager() && document->undoManager()->canUndo());

    ASSERT_TRUE(document->saveDocument(nullptr));
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    const QString xml = indexXML();
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml.toUtf8(),
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/ProjectIndex.rng"))));
    // A missing Clippings title gives -1 and fails the comparison.
    EXPECT_GT(
        xml.indexOf(QStringLiteral("<Title>Clippings</Title>")), xml.indexOf(QStringLiteral("<Title>Trash</Title>")));
}

TEST_F(ClippingsTest, AppendedTextFollowsTheSeparatorAndTitleAndUndoesAsOneStep)
{
    openWindow();
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    JXBaseTextView* view = mainPane()->firstTextView();
    ASSERT_TRUE(view);
    const auto text = textOf(QStringLiteral("s1"));
    ASSERT_EQ(view->textStorage(), text.get());
    struct Case {
        qint64 breaks;
        const char* before;
        const char* expected;
    };
    // With 0 breaks the custom separator stands on a line of its own; otherwise that many line
    // breaks go between, so 2 puts one blank line before "Added". An empty text gets no separator
    // at all, and "Added" is then the whole text.
    const Case cases[] = {
        {0, "Scene 1.", "Scene 1.\n* * *\nAdded"},
        {1, "Scene 1.", "Scene 1.\nAdded"},
        {2, "Scene 1.", "Scene 1.\n\nAdded"},
        {2, "", "Added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaks);
        setDefault(QStringLiteral("PLMClippingSeparatorBreaks"), c.breaks);
        text->setAttributedString(platform::AttributedString(QString::fromUtf8(c.before)));
        controller->appendStringToCurrentTextDocument(QStringLiteral("Added"));
        EXPECT_EQ(text->string(), QString::fromUtf8(c.expected));
    }

    // With a title asked for: the title line goes between, and one undo removes it all.
    setDefault(QStringLiteral("PLMClippingServicesPromptForTitle"), true);
    // Any panel title other than the expected one gets an empty title back, which is not a cancel,
    // and the comparison below then fails for want of "Found".
    PLMWindowItemCommands::setClippingTitlePrompt(
        [](const QString& panelTitle, const QString&) -> std::optional<QString> {
            return panelTitle == QStringLiteral("New Clipping for Novel") ? QStringLiteral("Found") : QString();
        });
    text->setAttributedString(platform::AttributedString(QStringLiteral("Scene 1.")));
    // Clears the steps left by the cases above, so that the single undo below can only take back
    // this append.
    view->undoManager()->removeAllActions();
    controller->appendStringToCurrentTextDocument(QStringLiteral("Added"));
    // The number of breaks is still 2 from the last case: two line breaks, the title, one line
    // break, then the text.
    EXPECT_EQ(text->string(), QStringLiteral("Scene 1.\n\nFound\nAdded"));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Append Clipping"));
    view->undoManager()->undo();
    EXPECT_EQ(text->string(), QStringLiteral("Scene 1."));

    // A cancelled title changes nothing.
    PLMWindowItemCommands::setClippingTitlePrompt(
        [](const QString&, const QString&) -> std::optional<QString> { return std::nullopt; });
    controller->appendStringToCurrentTextDocument(QStringLiteral("Added"));
    EXPECT_EQ(text->string(), QStringLiteral("Scene 1."));
}

TEST_F(ClippingsTest, ACorkboardInTheFocusedEditorSendsTheTextToTheOtherEditors)
{
    openWindow();
    controller->setDocumentSplitType(2);
    supportingPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    mainPane()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    mainPane()->setEditorViewMode(2);
    mainPane()->makeCurrentViewFirstResponder();
    // Waits because the change of current editor may follow the focus only after events have run.
    ASSERT_TRUE(waitUntil([&] { return controller->currentEditor() == mainPane(); }));
    controller->appendStringToCurrentTextDocument(QStringLiteral("Added"));
    EXPECT_EQ(textOf(QStringLiteral("s2"))->string(), QStringLiteral("Scene 2.\n\nAdded"));
    EXPECT_EQ(textOf(QStringLiteral("s1"))->string(), QStringLiteral("Scene 1."));

    // Notes go to the focused editor's item, whatever its type.
    controller->appendStringToCurrentDocumentNotes(QStringLiteral("A note."));
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(QStringLiteral("Chapter")))->string(),
        QStringLiteral("A note."));

    // No editor shows a text: the offer of a clipping.
    controller->setDocumentSplitType(0);
    alerts.clear();
    const qsizetype topLevel = controller->binderController()->contents().size();
    controller->appendStringToCurrentTextDocument(QStringLiteral("Homeless"));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Could not append text")});
    // The presenter accepts the offer, and as this project has no Clippings folder yet, the
    // clipping adds one at the top level.
    EXPECT_EQ(controller->binderController()->contents().size(), topLevel + 1);
}

TEST_F(ClippingsTest, AppendingInsideAJoinedTextLeavesNoUndoStepOnThatText)
{
    openWindow();
    PLMDocumentViewController* pane = mainPane();
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(1);
    // Loading the joined text may go on after the mode is set, so the view and its storage are
    // looked at only once it has finished.
    ASSERT_TRUE(waitUntil([&] { return !pane->isLoadingAggregateText(); }));
    JXBaseTextView* view = pane->firstTextView();
    ASSERT_TRUE(view && view->textStorage() == pane->aggregateTextStorage().get());
    const auto last = textOf(QStringLiteral("s5"));
    // Steps recorded on the joined text, on the last scene's own text, and an unrelated one.
    int unrelated = 0;
    // Four steps on three managers: the first three have the joined storage or the last scene's
    // text as their target and have to go, while the fourth has another target and has to stay.
    // The document's manager holds one of each kind, so steps have to be removed by target;
    // clearing the whole manager would lose the unrelated one.
    pane->aggregateTextUndoManager()->registerUndo(view->textStorage(), [] {});
    document->undoManagerForBinderDocument(item(QStringLiteral("s5")))->registerUndo(last.get(), [] {});
    document->undoManager()->registerUndo(last.get(), [] {});
    document->undoManager()->registerUndo(&unrelated, [&unrelated] { ++unrelated; });

    controller->appendStringToCurrentTextDocument(QStringLiteral("Added"));
    EXPECT_EQ(last->string(), QStringLiteral("Scene 5.\n\nAdded"));
    EXPECT_FALSE(pane->aggregateTextUndoManager()->canUndo());
    EXPECT_FALSE(document->undoManagerForBinderDocument(item(QStringLiteral("s5")))->canUndo());
    ASSERT_TRUE(document->undoManager()->canUndo());
    // Runs the one step left: unrelated goes from 0 to 1, and nothing can be undone after it, so
    // the step for the last scene is gone from this manager too.
    document->undoManager()->undo();
    EXPECT_EQ(unrelated, 1);
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_EQ(pane->editorViewMode(), 0u);
}

TEST_F(ClippingsTest, TheClipboardsRichTextIsAppendedWithItsFormatting)
{
    openWindow();
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    const platform::RichTextPasteboardCodec& codec = platform::TextView::richTextPasteboardCodec();
    // The clipboard takes ownership of this object in setMimeData(), so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(codec.mimeType,
        codec.write(platform::AttributedString(QStringLiteral("Rich"),
            {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::systemFont(31))}})));
    // Different words in the two formats show which one was read.
    data->setText(QStringLiteral("Plain"));
    QGuiApplication::clipboard()->setMimeData(data);
    controller->itemCommands().appendClipboardToDocument();
    const auto text = textOf(QStringLiteral("s1"));
    EXPECT_EQ(text->string(), QStringLiteral("Scene 1.\n\nRich"));
    // Looks at the last character, which lies inside the appended run; its size of 31 shows that
    // the formatting came along with the words.
    EXPECT_EQ(text->attribute(platform::FontAttributeName, text->length() - 1).value<QFont>().pointSizeF(), 31.0);

    // Plain text only: the project's new text formatting, filed as a clipping.
    QGuiApplication::clipboard()->setText(QStringLiteral("Only plain"));
    // setText() has replaced the earlier clipboard data, so no rich text is left to choose.
    controller->itemCommands().createClippingFromClipboard();
    const PLMBinderDocumentPointer clipping
        = controller->binderController()->contents().last()->binderChildren().last();
    EXPECT_EQ(document->mainTextStorageForBinderDocument(clipping)->string(), QStringLiteral("Only plain"));
    // The clipboard outlives the test, so it is emptied for whatever runs next.
    QGuiApplication::clipboard()->clear();
}
