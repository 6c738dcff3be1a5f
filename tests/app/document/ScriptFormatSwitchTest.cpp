// Switching the project's script format from the menu: the file in the package, the change posted, and
// the conversion offered only when script text exists.

#include "DocumentTestSupport.h"

#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"

#include <QComboBox>
#include <QTest>

class ScriptFormatSwitch : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        documenttest::writeBytes(pathFor(QStringLiteral("user/Stage.xml")), "Stage");
        PLMProjectScriptFormatsPort::of(*document).setScriptFormatSources(
            {pathFor(QStringLiteral("user")), pathFor(QStringLiteral("program"))});
        PLMProjectScriptFormatsPort::of(*document).setConvertScriptFormatSheetOpener([this](const QString& old) {
            oldFormats.append(old);
            oldFormatContents.append(documenttest::readBytes(old));
        });
        platform::NotificationCenter::defaultCenter().addObserver(this, PLMScriptSettingsDidChangeNotification,
            document->notificationObject(), [this](const platform::Notification&) { ++posted; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        OpenedProjectTest::TearDown();
    }
    QStringList oldFormats;
    QList<QByteArray> oldFormatContents;
    int posted = 0;
};

TEST_F(ScriptFormatSwitch, ConversionOnlyWithScriptTextAndTheOldFormatCopyRemovedAfterwards)
{
    // No item in script mode: the format changes without the conversion sheet.
    EXPECT_TRUE(document->changeScriptSettings(QStringLiteral("Stage.xml")).changed);
    EXPECT_EQ(documenttest::readBytes(document->customScriptSettingsPath()), "Stage");
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(oldFormats.isEmpty());

    // The scene in script mode: back to the screenplay offers the conversion from a copy of "Stage",
    // which is gone once the sheet took it. (Unread formats count as custom: the question is answered OK.)
    item(project->scene)->setTextMode(1);
    ASSERT_TRUE(PLMProjectScriptFormatsPort::of(*document).projectHasScriptText());
    EXPECT_TRUE(document->changeScriptSettings(PLMScriptFormatScreenplayDefaultToken).changed);
    EXPECT_FALSE(QFileInfo::exists(document->customScriptSettingsPath()));
    ASSERT_EQ(oldFormats.size(), 1);
    EXPECT_EQ(oldFormatContents[0], "Stage");
    EXPECT_FALSE(QFileInfo::exists(oldFormats[0]));
    EXPECT_EQ(posted, 2);

    // The menu's command names the format by its item's represented object.
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"changeScriptSettings"}));
    platform::MenuItem stage(QStringLiteral("Stage"), platform::CommandId {u"changeScriptSettings"});
    stage.setRepresentedObject(QStringLiteral("Stage.xml"));
    document->runCommand(platform::CommandId {u"changeScriptSettings"}, &stage);
    EXPECT_EQ(documenttest::readBytes(document->customScriptSettingsPath()), "Stage");
    EXPECT_EQ(posted, 3);
    posted = 2;
    QFile::remove(document->customScriptSettingsPath());

    // A missing format: the alert, nothing posted.
    alerts.clear();
    EXPECT_FALSE(document->changeScriptSettings(QStringLiteral("Gone.xml")).changed);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Script settings error"));
    EXPECT_EQ(alerts[0].text, QStringLiteral("The specified script file could not be found."));
    EXPECT_EQ(posted, 2);
}

namespace {

QByteArray formatFile(const QByteArray& name, const QByteArray& titles)
{
    QByteArray elements;
    for (const QByteArray& title : titles.split(','))
        elements += "<Element><Title>" + title + "</Title><ParagraphFormat><Indent>"
            + QByteArray::number(elements.size()) + "</Indent></ParagraphFormat></Element>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlumenerScriptFormat Version=\"1.0\"><Name>" + name
        + "</Name><ScriptElements>" + elements + "</ScriptElements></PlumenerScriptFormat>\n";
}

} // namespace

TEST_F(ScriptFormatSwitch, FormatFilesAreReadForTheCurrentFormatTheQuestionAndTheElementTables)
{
    // No file, or one that does not read: the built-in screenplay.
    PLMScriptSettings current = document->currentScriptSettings();
    EXPECT_EQ(current.title, QStringLiteral("Screenplay"));
    EXPECT_EQ(current.elements.size(), 7);
    const QList<QVariantMap> builtInFDX = document->FDXScriptElements();
    ASSERT_EQ(builtInFDX.size(), 8); // seven elements and "General"
    EXPECT_EQ(builtInFDX[0].value(QStringLiteral("FDXElementType")), QStringLiteral("Scene Heading"));
    EXPECT_EQ(builtInFDX[0].value(QStringLiteral("FDXReturnKey")), QStringLiteral("Action"));
    EXPECT_EQ(builtInFDX[7].value(QStringLiteral("FDXElementType")), QStringLiteral("General"));

    // A program-only format is copied and localised; the user's copy of a format is taken as it is.
    documenttest::writeBytes(pathFor(QStringLiteral("program/Radio.xml")), formatFile("Radio", "Announcer,Speech,Cut"));
    documenttest::writeBytes(pathFor(QStringLiteral("user/Comic.xml")), formatFile("Comic", "Panel,Caption"));
    ASSERT_TRUE(document->changeScriptSettings(QStringLiteral("Radio.xml")).changed);
    current = document->currentScriptSettings();
    EXPECT_EQ(current.title, QStringLiteral("Radio"));
    ASSERT_EQ(current.elements.size(), 3);
    // A custom format not among the user's asks before it is replaced (the fixture answers OK).
    alerts.clear();
    ASSERT_TRUE(document->changeScriptSettings(QStringLiteral("Comic.xml")).changed);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Overwrite current script settings?"));
    EXPECT_EQ(documenttest::readBytes(document->customScriptSettingsPath()),
        documenttest::readBytes(pathFor(QStringLiteral("user/Comic.xml"))));
    // Now the project's format is one of the user's: no question.
    alerts.clear();
    ASSERT_TRUE(document->changeScriptSettings(QStringLiteral("Radio.xml")).changed);
    EXPECT_TRUE(alerts.isEmpty());

    // The tables follow the project's format: "Speech" is the dialogue, "Cut" the transition.
    const auto plainText = document->plainTextScreenplayAttributes();
    EXPECT_EQ(plainText.keys(), (QStringList {JXPlainTextScreenplayDialogue, JXPlainTextScreenplayTransition}));
    const QList<QVariantMap> fdx = document->FDXScriptElements();
    ASSERT_EQ(fdx.size(), 4);
    EXPECT_EQ(fdx[1].value(QStringLiteral("FDXElementType")), QStringLiteral("Speech"));
    EXPECT_EQ(fdx[2].value(QStringLiteral("FDXShortcut")), QStringLiteral("3"));
    EXPECT_EQ(document->FCFScriptElementFormats().keys(), (QList<qint64> {0, 1, 2, 3}));
    const QVariantMap fountain = document->fountainDocumentAttributes();
    EXPECT_EQ(fountain.value(QStringLiteral("JXFountainElementStylesDocumentAttribute")).toMap().size(), 6);
    EXPECT_TRUE(fountain.contains(QStringLiteral("JXFountainCommentAttributesDocumentAttribute")));
    EXPECT_FALSE(fountain.contains(QStringLiteral("JXFountainKeepWithNextElementsAttribute")));
    // The built-in screenplay keeps headings and characters with the next paragraph.
    EXPECT_EQ(PLMProjectScriptFormats::defaultFountainDocumentAttributes()
                  .value(QStringLiteral("JXFountainElementStylesDocumentAttribute"))
                  .toMap()
                  .size(),
        6);

    // The program's own format from its resources: copied writable, read back.
    PLMProjectScriptFormatsPort::of(*document).setScriptFormatSources(
        {pathFor(QStringLiteral("user")), QStringLiteral(":/ScriptFormats")});
    const PLMProjectScriptFormat::Result stage = document->changeScriptSettings(QStringLiteral("Stage Play.xml"));
    ASSERT_TRUE(stage.changed);
    EXPECT_TRUE(stage.copiedFromProgramFolder);
    EXPECT_TRUE(QFileInfo(document->customScriptSettingsPath()).isWritable());
    EXPECT_EQ(document->currentScriptSettings().title, QStringLiteral("Stage Play"));

    // An unreadable project file: the built-in screenplay again.
    documenttest::writeBytes(document->customScriptSettingsPath(), "broken");
    EXPECT_EQ(document->currentScriptSettings().elements.size(), 7);
}

TEST_F(ScriptFormatSwitch, TextEditorsFollowTheFormatAndKeepTheProjectsScriptWords)
{
    // A text editor on the project, its text view's changes checked by the editor as an owner does.
    struct Owner : PLMTextEditorControllerDelegate {
        PLMTextEditorController* editor = nullptr;
        std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView&, const QList<platform::Range>& ranges,
            const std::optional<QStringList>& strings) override
        {
            return editor->mainTextViewShouldChangeTextInRanges_replacementStrings(ranges, strings);
        }
    } owner;
    PLMTextEditorController editor;
    owner.editor = &editor;
    editor.setTextDelegate(&owner);
    editor.setMainDocument_interfaceType(document.get(), PLMTextEditorInterfaceType::Editor);
    const auto storage = std::make_shared<JXTextStorage>();
    storage->addLayoutManager(editor.sharedLayoutManager());
    PLMTextView& view = *editor.textView();
    view.setEditable(true);
    view.setSelectable(true);
    editor.setTextMode(1);
    JXScreenplayEditorHelper& helper = *editor.screenplayHelper();

    // A location typed in a scene heading goes to the project's script words, and comes back to the helper.
    QTest::keyClicks(&view, QStringLiteral("int. old dock"));
    QTest::keyClick(&view, Qt::Key_Return);
    const QVariantMap learnt {{QStringLiteral("word"), QStringLiteral("Old Dock")}, {QStringLiteral("scope"), 0}};
    EXPECT_TRUE(PLMProjectObjectsPort::of(*document).projectCommands().autoCompleteList().contains(learnt));
    EXPECT_TRUE(helper.scriptAutoCompleteList().contains(learnt));
    EXPECT_EQ(helper.autoCompleteListForElementTag(0), QStringList {QStringLiteral("Old Dock")});

    // A new format: the helper's elements, menu and pop-up follow it.
    documenttest::writeBytes(pathFor(QStringLiteral("program/Radio.xml")), formatFile("Radio", "Announcer,Speech,Cut"));
    ASSERT_TRUE(document->changeScriptSettings(QStringLiteral("Radio.xml")).changed);
    EXPECT_EQ(helper.elements().allElementTitles(),
        (QStringList {"Announcer", "Speech", "Cut", "General Text", "General Text (Centered)"}));
    EXPECT_EQ(editor.elementsPopup()->count(), 5);
    storage->removeLayoutManager(editor.layoutManager());
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
    editor.setTextDelegate(nullptr);
}
