// Lines, special characters, embedded and linked images, speech from the insertion point, and the clicks the
// view handles itself (a missing linked image, the remove button of an empty title in a joined text).
#include "TextCommandsSupport.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/aggregate/JoinedTextSupport.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/SpeechSynthesizer.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextTab.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace insertioncommandstest {

using platform::AttributedString;
using platform::Range;

// Named because it looks just like an ordinary space in a literal or a failure message.
const QChar NoBreakSpace(0x00A0);

// Defined again in this file's own namespace; a second non-static function with the same name and
// parameters in a shared one would clash when linking. A view that does not answer ends this
// helper but not the test that called it.
void perform(JXBaseTextView& view, const platform::CommandId& action, qint64 tag = 0)
{
    platform::MenuItem item(QStringLiteral("Command"), action);
    item.setTag(tag);
    ASSERT_TRUE(view.answersCommand(action)) << qPrintable(action.name());
    view.runCommand(action, &item);
}

// Callers check the returned pointer, and then its file wrapper, before using either.
std::shared_ptr<platform::TextAttachment> attachmentAt(CommandEditor& editor, qsizetype index)
{
    return platform::identityObject<platform::TextAttachment>(
        editor.storage->attribute(platform::AttachmentAttributeName, index));
}

// The lines are runs of underlined characters that are otherwise blank, so the test looks at text,
// underline and paragraph style together.
TEST(InsertionCommands, HorizontalLinesByTag)
{
    platform::PrintInfo print = platform::PrintInfo::sharedPrintInfo();
    // The expected position of the right margin, taken from the shared print settings and not
    // written as a number, so that it follows whatever paper they hold.
    const double textWidth = print.paperSize().width() - print.leftMargin() - print.rightMargin();
    // Tag 0 is a centred run of 100 characters and tag 2 a run of 40 with the default alignment.
    // Tag 1 needs a single space and a tab, because the tab stretches to a stop at the right
    // margin.
    const struct {
        qint64 tag;
        QString line;
        std::optional<platform::TextAlignment> alignment;
        bool tabAtRightMargin;
    } cases[] = {
        {0, QString(100, NoBreakSpace) + u'\n', platform::TextAlignment::Center, false},
        {1, QString(NoBreakSpace) + QStringLiteral("\t\n"), std::nullopt, true},
        {2, QString(40, NoBreakSpace) + u'\n', std::nullopt, false},
    };
    for (const auto& c : cases) {
        CommandEditor editor;
        editor.setText(AttributedString(QStringLiteral("a\nb"), fontAttributes(12)));
        // Places the insertion point between the line break and "b", so the new line has to become
        // a paragraph of its own and leave "b" after it.
        editor.select(2, 0);
        perform(*editor.view, jxcommand::insertHorizontalLine, c.tag);
        EXPECT_EQ(editor.string(), QStringLiteral("a\n") + c.line + u'b') << c.tag;
        EXPECT_EQ(editor.undoName(), QStringLiteral("Insert Line"));
        // Index of the inserted line break. For tag 1 the line has three characters, so this is 2
        // + 3 - 1 = 4 and the loop checks 2 and 3.
        const qsizetype lineEnd = 2 + c.line.size() - 1;
        for (qsizetype i = 2; i < lineEnd; ++i)
            ASSERT_EQ(editor.storage->attribute(platform::UnderlineStyleAttributeName, i).toInt(), 1)
                << c.tag << " " << i;
        // The line break itself must stay without an underline.
        EXPECT_FALSE(editor.storage->attribute(platform::UnderlineStyleAttributeName, lineEnd).isValid());
        const auto style
            = editor.storage->attribute(platform::ParagraphStyleAttributeName, 2).value<platform::ParagraphStyle>();
        EXPECT_EQ(style.alignment(), c.alignment.value_or(platform::ParagraphStyle().alignment())) << c.tag;
        if (c.tabAtRightMargin) {
            ASSERT_EQ(style.tabStops().size(), 1);
            // This stop carries the underlined tab across the full text width; at any other
            // position the line would end short of the margin or pass it.
            EXPECT_DOUBLE_EQ(style.tabStops().first().location(), textWidth);
        } else {
            EXPECT_EQ(style.tabStops(), platform::ParagraphStyle().tabStops()) << c.tag;
        }
    }
}

// The first command replaces the selected space, leaving the insertion point at 4. The second adds
// its character there without replacing anything, which moves the point on to 5.
TEST(InsertionCommands, SpecialCharactersReplaceTheSelection)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("one two"), fontAttributes(12)));
    editor.select(3, 1);
    perform(*editor.view, jxcommand::insertNoBreakSpace);
    EXPECT_EQ(editor.string(), u"one" + QString(NoBreakSpace) + u"two");
    EXPECT_EQ(editor.undoName(), QStringLiteral("Insert Non-Breaking Space"));
    perform(*editor.view, jxcommand::insertWordJoinerCharacter);
    EXPECT_EQ(editor.string(), u"one" + QString(NoBreakSpace) + QChar(0x2060) + u"two");
    EXPECT_EQ(editor.undoName(), QStringLiteral("Insert Word Joiner"));
    EXPECT_EQ(editor.view->selectedRange(), Range(5, 0));
}

// Collects the notifications that a linked image was inserted, so tests can check both that one
// came and that none did.
class LinkRecorder : public CommandEditor {
public:
    QStringList linked;
    void textView_didInsertLinkedImageFromFileURL(JXBaseTextView&, const QString& fileURL) override
    {
        linked.append(fileURL);
    }
};

// Needs no real picture: the path is never created, and the insertion still succeeds with a link
// to it.
TEST(InsertionCommands, LinkedImageNamesKeepTheFilesExtension)
{
    const QUrl photo = QUrl::fromLocalFile(QStringLiteral("/pictures/photo.JPG"));
    // The file's extension wins over a different or missing one, so cover.png becomes cover.JPG.
    // Upper and lower case count as equal, which is why cover.jpg is kept as written. An empty
    // name falls back to the file's own.
    const struct {
        QString preferred;
        QString expected;
    } cases[] = {
        {QStringLiteral("cover.jpg"), QStringLiteral("cover.jpg")},
        {QStringLiteral("cover.png"), QStringLiteral("cover.JPG")},
        {QStringLiteral("cover"), QStringLiteral("cover.JPG")},
        {QString(), QStringLiteral("photo.JPG")},
    };
    for (const auto& c : cases) {
        LinkRecorder editor;
        editor.setText(AttributedString(QStringLiteral("ab"), fontAttributes(12)));
        // An empty range at 1 inserts between the two letters, which puts the attachment character
        // at index 1.
        ASSERT_TRUE(editor.view->insertSymbolicImageWithDestinationURL_range_preferredFilename(
            photo, Range(1, 0), c.preferred));
        const auto attachment = attachmentAt(editor, 1);
        ASSERT_TRUE(attachment && attachment->fileWrapper());
        EXPECT_TRUE(attachment->fileWrapper()->isSymbolicLink());
        EXPECT_EQ(attachment->fileWrapper()->symbolicLinkDestinationURL(), photo);
        EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), c.expected) << c.preferred.toStdString();
        EXPECT_EQ(editor.undoName(), QStringLiteral("Insert Linked Image"));
        EXPECT_EQ(editor.linked, QStringList {photo.toString()});
    }
    LinkRecorder refused;
    refused.setText(AttributedString(QStringLiteral("ab")));
    // The editor now turns the change down. The call must report false, leave the text alone and
    // send no notification.
    refused.refuses = true;
    EXPECT_FALSE(refused.view->insertSymbolicImageWithDestinationURL_range_preferredFilename(photo, Range(1, 0)));
    EXPECT_EQ(refused.string(), QStringLiteral("ab"));
    EXPECT_TRUE(refused.linked.isEmpty());
}

class ImageInsertion : public TemporaryFolderTest {
protected:
    // The format is given explicitly, so the file is a PNG whatever the name says. Because the
    // function returns a value it uses EXPECT_TRUE; the ASSERT forms work in void functions only.
    QString writeImage(const QString& name)
    {
        QImage pixels(6, 4, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so without the fill the file's contents would
        // vary from run to run.
        pixels.fill(Qt::red);
        const QString path = pathFor(name);
        EXPECT_TRUE(pixels.save(path, "PNG"));
        return path;
    }
};

TEST_F(ImageInsertion, EmbeddedImageTakesTheFirstSelectedCharactersAttributesFromTheChosenFile)
{
    const QString path = writeImage(QStringLiteral("red.png"));
    std::optional<QUrl> answer = QUrl::fromLocalFile(path);
    QString shownTitle;
    // Stands in for the modal panel. It refers to the local variables, so resetting the answer
    // later makes the next panel count as cancelled.
    auto previous = platform::SavePanel::setPresenter([&](platform::SavePanel& panel, QWidget*) -> qint64 {
        shownTitle = panel.title;
        EXPECT_TRUE(panel.allowedFileTypes.contains(QStringLiteral("png")));
        if (!answer)
            return platform::ModalResponseCancel;
        panel.setURLs({*answer});
        return platform::ModalResponseOK;
    });
    CommandEditor editor(true);
    platform::MutableAttributedString text(AttributedString(QStringLiteral("abcd"), fontAttributes(12)));
    // Just "b" is 18 points and bold. The selection also takes in "c" at 12 points, so the check
    // for 18 shows that the first selected character decides.
    text.addAttributes(fontAttributes(18, true), Range(1, 1));
    editor.setText(text);
    editor.select(1, 2);
    perform(*editor.view, jxcommand::insertImageFromFile);
    EXPECT_EQ(shownTitle, QStringLiteral("Insert Image"));
    ASSERT_EQ(editor.string(), u'a' + QString(platform::AttachmentCharacter) + u'd');
    const auto attachment = attachmentAt(editor, 1);
    ASSERT_TRUE(attachment && attachment->fileWrapper());
    EXPECT_FALSE(attachment->fileWrapper()->isSymbolicLink());
    // Embedding stores the bytes of the file itself, unlike the linked form, whose wrapper is a
    // symbolic link.
    EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), TemporaryFolderTest::readFile(path));
    EXPECT_EQ(editor.storage->attribute(platform::FontAttributeName, 1).value<QFont>().pointSizeF(), 18);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Insert Image"));

    // Cancelled: nothing changes; a plain-text view beeps without a panel.
    answer.reset();
    // The title shows that the panel did appear before it was cancelled; the three characters from
    // the first insertion remain.
    perform(*editor.view, jxcommand::insertLinkedImageToFile);
    EXPECT_EQ(shownTitle, QStringLiteral("Insert Linked Image"));
    EXPECT_EQ(editor.string().size(), 3);
    // Images need rich text, so with it off the command is refused by a beep.
    editor.view->setRichText(false);
    editor.view->insertImageFromFile();
    EXPECT_EQ(editor.beeps, 1);
    platform::SavePanel::setPresenter(previous);
}

// The same double click is tried before and after the file disappears, with a single click at the
// end as a contrast.
TEST_F(ImageInsertion, DoubleClickOnALinkedImageWhoseFileIsGoneSaysSo)
{
    const QString path = writeImage(QStringLiteral("moved.png"));
    CommandEditor editor(true);
    editor.setText(AttributedString(QStringLiteral("ab"), fontAttributes(12)));
    ASSERT_TRUE(editor.view->insertSymbolicImageWithDestinationURL_range_preferredFilename(
        QUrl::fromLocalFile(path), Range(1, 0)));
    // Layout gives rectangles in the text container's coordinates, while mouseDown expects a point
    // in the view, hence the conversion below.
    const QList<QRectF> rects
        = editor.layout->rectsForCharacterRange(Range(1, 1), Range::notFound(), *editor.view->textContainer());
    ASSERT_FALSE(rects.isEmpty());
    const QPointF onImage = editor.view->viewRectFromContainerRect(rects.first()).center();
    QStringList alerts;
    // Records the alert in place of showing it, both texts joined by a bar so that one comparison
    // covers them.
    auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        alerts.append(alert.messageText + u'|' + alert.informativeText);
        return platform::Alert::Response {};
    });
    // The file is there: the platform handles the click.
    EXPECT_FALSE(editor.view->mouseDown(onImage, true));
    // Removed from disk only; the text keeps its link to the path, so the next double click finds
    // nothing there.
    QFile::remove(path);
    const AttributedString before(*editor.storage);
    EXPECT_TRUE(editor.view->mouseDown(onImage, true));
    // A single click on the missing image is not handled, so the list below must hold exactly one
    // alert.
    EXPECT_FALSE(editor.view->mouseDown(onImage, false));
    // The presenter refers to the local list and has to be replaced before the test ends.
    platform::Alert::setPresenter(previous);
    EXPECT_EQ(alerts,
        QStringList {QStringLiteral("The linked image could not be found.|No image file could be located at \"%1\".")
                         .arg(path)});
    EXPECT_EQ(AttributedString(*editor.storage), before);
}

TEST(InsertionCommands, ClickOnTheRemoveButtonOfAnEmptyTitleRemovesIt)
{
    joinedtext::JoinedTextEditor editor;
    editor.aggregate->setShowsTitles(true);
    editor.aggregate->setComponents(
        {joinedtext::component(joinedtext::document(QStringLiteral("first")), QStringLiteral("One")),
            joinedtext::component(joinedtext::document(QStringLiteral("second")), QStringLiteral("Two"))});
    // Clearing the text does not remove the title: it stays displayed as an empty one, with a
    // character of its own for the button to belong to.
    editor.aggregate->replaceCharacters(editor.aggregate->rangeOfTitleForComponentAtIndex(1), QString());
    // Asked for again after the edit, since emptying the title changed its range.
    const qsizetype titleCharacter = editor.aggregate->rangeOfTitleForComponentAtIndex(1).location;
    ASSERT_TRUE(editor.aggregate->emptyDisplayedTitleIndexes().contains(1));
    // The button's rectangle comes from the layout, so the text is laid out first.
    editor.layout->ensureLayoutForCharacterRange(Range(0, editor.aggregate->length()));
    const QRectF button
        = editor.layout->rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(titleCharacter);
    const QRectF viewButton = editor.view->viewRectFromContainerRect(button);

    // Beside the button: the platform's click.
    EXPECT_FALSE(editor.view->mouseDown(QPointF(viewButton.left() - 40, viewButton.center().y()), false));
    EXPECT_TRUE(editor.aggregate->emptyDisplayedTitleIndexes().contains(1));
    EXPECT_TRUE(editor.view->mouseDown(viewButton.center(), false));
    EXPECT_FALSE(editor.aggregate->emptyDisplayedTitleIndexes().contains(1));
    // Taking the title away leaves its component's text in place, and a search for the title now
    // finds no range.
    EXPECT_EQ(editor.aggregate->rangeOfTitleForComponentAtIndex(1), Range::notFound());
    EXPECT_EQ(editor.aggregate->string(), QStringLiteral("One\nfirst\n\nsecond"));
}

// Takes the place of real speech output. It always reports that it is not speaking, so toggling
// finds nothing to stop and starts instead.
class RecordingEngine : public platform::SpeechEngine {
public:
    QStringList spoken;
    bool speak(const QString& text) override
    {
        spoken.append(text);
        return true;
    }
    void stop() override { }
    bool isSpeaking() const override { return false; }
};

TEST(InsertionCommands, SpeakingFromTheInsertionPointLeavesItInPlace)
{
    auto engine = std::make_unique<RecordingEngine>();
    // Ownership moves to the synthesizer on the next line, so a plain pointer is kept for reading
    // the recorded text.
    RecordingEngine* recording = engine.get();
    auto previous = platform::SpeechSynthesizer::shared().setEngine(std::move(engine));
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("Skip this. Read this.")));
    // Index 11 is the "R" of "Read": the ten characters of the first sentence and a space come
    // before it. Speech runs from there to the end without turning that stretch into a selection.
    editor.select(11, 0);
    perform(*editor.view, jxcommand::toggleSpeaking);
    EXPECT_EQ(editor.view->selectedRanges(), QList<Range> {Range(11, 0)});
    // With a selection, just the selected "Skip" is spoken and the selection remains.
    editor.select(0, 4);
    editor.view->startSpeaking();
    // The recording engine comes back out and lives on for the checks below.
    const std::unique_ptr<platform::SpeechEngine> used
        = platform::SpeechSynthesizer::shared().setEngine(std::move(previous));
    ASSERT_EQ(used.get(), recording);
    EXPECT_EQ(recording->spoken, (QStringList {QStringLiteral("Read this."), QStringLiteral("Skip")}));
    EXPECT_EQ(editor.view->selectedRange(), Range(0, 4));
}

} // namespace insertioncommandstest
