// Copy and paste of the writing views through the real clipboard: the program's formatted text keeps
// styles, inline notes and linked comments; RTF and plain text give other programs the comments inline;
// RTF written by LibreOffice pastes with its formatting and picture; comment cards dropped on the text anchor
// or move their comment; file drops take pictures only.
#include "app/textview/PLMTextView.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "tests/framework/styles/StyleTestSupport.h"

#include "support/ExternalTool.h"
#include "support/PictureBytes.h"
#include "support/RangePrinting.h"
#include <QBuffer>
#include <QTemporaryDir>

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Range;

namespace zrtpasteboardtest {

// A writing view on a document's text, taking part in a styles manager with one style ("Body"); it may
// refuse every change.
struct PasteEditor : ZRTTextViewDelegate {
    std::shared_ptr<JXTextStorage> storage;
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    std::unique_ptr<PLMTextView> view;
    // Not owned: the manager has to outlive the editor, so a test declares its BodyStyles first.
    // Null means that the view has no styles manager.
    JXStylesManager* styles = nullptr;
    // While true, the delegate turns down each change the view asks about; a test can switch it on
    // after its text has been set up.
    bool refusesChanges = false;

    explicit PasteEditor(const platform::AttributedString& text, JXStylesManager* stylesManager = nullptr)
        : storage(std::make_shared<JXTextStorage>(text))
        , styles(stylesManager)
    {
        storage->addLayoutManager(manager);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(600, platform::TextContainer::Unlimited));
        manager->addTextContainer(container);
        view = std::make_unique<PLMTextView>(container);
        view->resize(600, 300);
        // Rich text and graphics are both switched on, since the tests paste formatted text and
        // expect pictures to arrive as attachments.
        view->setRichText(true);
        view->setImportsGraphics(true);
        view->setDelegate(this);
        // No event loop closes undo groups between commands here, so the steps are bounded by act.
        view->undoManager()->setGroupsByEvent(false);
    }
    // The view is destroyed after this body has run, so it must let go of its delegate first.
    ~PasteEditor() override
    {
        view->setDelegate(nullptr);
        storage->removeLayoutManager(manager.get());
    }
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>&, const std::optional<QStringList>&) override
    {
        // False is a refusal, while the empty optional gives no verdict and leaves the decision to
        // the view.
        return refusesChanges ? std::optional<bool>(false) : std::nullopt;
    }
    template <typename Command> auto act(Command command)
    {
        // The command must return a value, which is kept until its undo group is closed and then
        // handed on to the test.
        platform::UndoManager& undo = *view->undoManager();
        view->breakUndoCoalescing();
        undo.beginUndoGrouping();
        auto result = command();
        undo.endUndoGrouping();
        return result;
    }
    JXCommentRef commentAt(qsizetype index) const
    {
        // Gives null where the character carries no comment, which the tests use to check that an
        // anchor has gone.
        return platform::identityObject<JXComment>(storage->attribute(JXCommentAttributeName, index));
    }
    Range anchorOf(qsizetype index) const
    {
        // The storage fills in the run around the index that has the same comment value, searched
        // within the whole text. That run is the comment's anchor.
        Range range;
        storage->attribute(JXCommentAttributeName, index, &range, Range(0, storage->length()));
        return range;
    }
};

struct BodyStyles {
    JXStylesManager manager;
    BodyStyles()
    {
        // Reading from disk is off before the style is set, so the styles saved on the machine
        // that runs the tests play no part.
        manager.setReadsStylesFromDisk(false);
        manager.setStyles({styletests::style(QStringLiteral("Body"), JXStyleType::Paragraph, false, false, {})});
    }
};

// The reference points into the clipboard's own data, so it holds until the clipboard gets new
// content. If there is no data, the expectation fails and an empty object stands in, which spares
// the caller a null reference.
const QMimeData& clipboardData()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_NE(data, nullptr);
    static QMimeData empty;
    return data ? *data : empty;
}

// A dragged comment card, as the margin writes it.
std::unique_ptr<QMimeData> commentCard(const JXCommentRef& comment, Range anchor)
{
    auto data = std::make_unique<QMimeData>();
    // The card carries the encoded comment, the range it was dragged from and its ID. The range
    // counts in the text the card came from, which need not be the one it is dropped on.
    data->setData(JXPasteboardTypeComment,
        platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("Data"), comment->encodeWithCoder()},
            {QStringLiteral("Range"), anchor.toString()}, {QStringLiteral("ID"), comment->uniqueID()}}));
    return data;
}

// The view point in the middle of the character.
QPointF pointOfCharacter(PasteEditor& editor, qsizetype index)
{
    // The character index serves as a glyph index, which holds for plain words with one glyph to a
    // character. The rectangle is in container coordinates, so the container's origin is added to
    // get a point in the view.
    const QRectF glyph = editor.manager->boundingRectForGlyphRange(Range(index, 1), *editor.view->textContainer());
    return glyph.center() + editor.view->textContainerOrigin();
}

} // namespace zrtpasteboardtest

using zrtpasteboardtest::PasteEditor;

TEST(ZRTTextViewPasteboard, ACopyKeepsStylesNotesAndCommentsInTheProgramAndGivesOthersTheCommentInline)
{
    zrtpasteboardtest::BodyStyles styles;
    PasteEditor source(platform::AttributedString(QStringLiteral("Some brave words. Aside"),
                           {{JXParagraphStyleIDAttributeName, QStringLiteral("Body")}}),
        &styles.manager);
    // Indexes 18 to 22 are "Aside"; the comment added next is anchored to "brave", 5 to 9.
    source.storage->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(18, 5));
    const JXCommentRef comment
        = source.storage->addComment_atRange(platform::AttributedString(QStringLiteral("check this")), Range(5, 5));
    ASSERT_TRUE(comment);
    source.view->setSelectedRange(Range(0, source.storage->length()));
    source.view->copy();

    const QMimeData& data = zrtpasteboardtest::clipboardData();
    ASSERT_TRUE(data.hasFormat(JXPasteboardTypeFormattedText));
    ASSERT_TRUE(data.hasFormat(ZRTPasteboardTypeRTF));
    // Plain text has no place for a linked comment, so the comment's words must appear within the
    // text itself.
    EXPECT_TRUE(data.text().contains(QStringLiteral("check this"))) << data.text().toStdString();
    EXPECT_TRUE(data.text().contains(QStringLiteral("Aside")));

    // Into a second view: styles, the annotation and the comment, which is a new note there.
    PasteEditor target(platform::AttributedString(QStringLiteral("")), &styles.manager);
    target.view->setSelectedRange(Range(0, 0));
    target.view->paste();
    EXPECT_EQ(target.view->string(), QStringLiteral("Some brave words. Aside"));
    EXPECT_EQ(target.storage->attribute(JXParagraphStyleIDAttributeName, 2).toString(), QStringLiteral("Body"));
    // The information about pasted styles must not stay behind in the text once the paste has
    // dealt with it.
    EXPECT_FALSE(target.storage->attribute(JXPastedParaStyleInfoAttributeName, 2).isValid());
    EXPECT_TRUE(target.storage->attribute(JXAnnotationAttributeName, 20).isValid());
    EXPECT_FALSE(target.storage->attribute(JXAnnotationAttributeName, 8).isValid());
    const JXCommentRef pasted = target.commentAt(6);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->string(), QStringLiteral("check this"));
    // The pasted comment gets an ID of its own, so that the original and the copy can be told
    // apart.
    EXPECT_NE(pasted->uniqueID(), comment->uniqueID());
    // The target was empty, so the anchor keeps its numbers: "brave" is again at 5 to 9.
    EXPECT_EQ(target.anchorOf(6), Range(5, 5));
    EXPECT_EQ(target.storage->comments().size(), 1);

    // What another program reads of the RTF: the comment stands in the text.
    REQUIRE_TOOL("soffice");
    QTemporaryDir folder;
    const QString rtfPath = folder.filePath(QStringLiteral("copy.rtf"));
    QFile file(rtfPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data.data(ZRTPasteboardTypeRTF));
    // Closing writes out what is still buffered, which has to happen before another process reads
    // the file.
    file.close();
    const testtools::ToolResult converted
        = testtools::convertWithLibreOffice(rtfPath, QStringLiteral("txt"), folder.path());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QFile text(folder.filePath(QStringLiteral("copy.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString plain = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(plain.contains(QStringLiteral("brave"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("check this"))) << plain.toStdString();
}

TEST(ZRTTextViewPasteboard, OneWholeAnnotationCopiesAsItsTextAndSeveralRangesJoinWithLineFeeds)
{
    PasteEditor editor(platform::AttributedString(QStringLiteral("Body words Aside")));
    editor.storage->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(11, 5));
    // The selection is exactly the annotation, 11 to 15, with no body text around it. Its words
    // are then copied as ordinary text, without the mark of a note.
    editor.view->setSelectedRange(Range(11, 5));
    QMimeData single;
    editor.view->writeSelectionToPasteboard(single);
    const std::optional<platform::MutableAttributedString> rtf
        = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
            single.data(ZRTPasteboardTypeRTF), nullptr, {});
    ASSERT_TRUE(rtf);
    // The trimming allows for a line end that the way through RTF may add.
    EXPECT_EQ(rtf->string().trimmed(), QStringLiteral("Aside"));
    EXPECT_FALSE(rtf->attribute(JXAnnotationAttributeName, 0).isValid());
    EXPECT_EQ(single.text(), QStringLiteral("Aside"));

    // The ranges are "Body" and "words", and the space at 4 belongs to neither. The line feed in
    // the result therefore comes from the joining, not from the text.
    editor.view->setSelectedRanges({Range(0, 4), Range(5, 5)}, platform::SelectionAffinity::Downstream, false);
    QMimeData two;
    editor.view->writeSelectionToPasteboard(two);
    EXPECT_EQ(two.text(), QStringLiteral("Body\nwords"));
    // Nothing in the selection is an attachment, so the format that carries files along with RTF
    // is not offered.
    EXPECT_FALSE(two.formats().contains(QStringLiteral("com.apple.flat-rtfd")));
    const auto formatted = JXFormattedTextPasteboard::attributedStringWithData(two.data(JXPasteboardTypeFormattedText));
    ASSERT_TRUE(formatted);
    EXPECT_EQ(formatted->string(), QStringLiteral("Body\nwords"));
}

TEST(ZRTTextViewPasteboard, RTFThatLibreOfficeWritesPastesWithBoldItalicAndThePicture)
{
    REQUIRE_TOOL("soffice");
    QTemporaryDir folder;
    const QByteArray png = testpictures::png(QSize(12, 12), Qt::darkGreen);
    // A flat OpenDocument file is a single XML file, so styles, text and picture can be put
    // together here in memory. The picture goes in as base64 and is anchored as a character, which
    // gives it a place in the line.
    const QByteArray fodt = QByteArrayLiteral(
                                R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="T2" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
</office:automatic-styles>
<office:body><office:text><text:p><text:span text:style-name="T1">Bold</text:span> and <text:span text:style-name="T2">italic</text:span> <draw:frame draw:name="pic" text:anchor-type="as-char" svg:width="0.5in" svg:height="0.5in"><draw:image><office:binary-data>)")
        + png.toBase64()
        + QByteArrayLiteral(
            "</office:binary-data></draw:image></draw:frame></text:p></office:text></office:body></office:document>\n");
    const QString input = folder.filePath(QStringLiteral("fixture.fodt"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fodt);
    file.close();
    const testtools::ToolResult converted
        = testtools::convertWithLibreOffice(input, QStringLiteral("rtf"), folder.path());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QFile rtf(folder.filePath(QStringLiteral("fixture.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    // The clipboard takes ownership of the data passed to setMimeData, so it is made with new and
    // not deleted here.
    auto data = new QMimeData;
    data->setData(ZRTPasteboardTypeRTF, rtf.readAll());
    // Plain text is offered next to the RTF. Had the paste picked that one, the bold, the italic
    // and the picture would be missing below.
    data->setText(QStringLiteral("Bold and italic"));
    QGuiApplication::clipboard()->setMimeData(data);

    // With round brackets this line would declare a function instead of an editor; the braces rule
    // that reading out.
    PasteEditor editor {platform::AttributedString(QString())};
    editor.view->paste();
    const QString text = editor.view->string();
    const qsizetype bold = text.indexOf(QStringLiteral("Bold"));
    const qsizetype italic = text.indexOf(QStringLiteral("italic"));
    ASSERT_GE(bold, 0) << text.toStdString();
    ASSERT_GE(italic, 0);
    // The fonts are read one character into each word, away from the border where the formatting
    // changes.
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, bold + 1).value<QFont>().bold());
    EXPECT_FALSE(editor.storage->attribute(platform::FontAttributeName, italic + 1).value<QFont>().bold());
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, italic + 1).value<QFont>().italic());
    // A picture stands in the text as one attachment character, whose attribute holds the
    // attachment itself.
    const qsizetype attachment = text.indexOf(platform::AttachmentCharacter);
    ASSERT_GE(attachment, 0) << "no picture in the pasted text";
    const auto picturePasted = platform::identityObject<platform::TextAttachment>(
        editor.storage->attribute(platform::AttachmentAttributeName, attachment));
    ASSERT_TRUE(picturePasted);
    EXPECT_FALSE(picturePasted->image().isNull());
}

TEST(ZRTTextViewPasteboard, ACommentCardAnchorsOrMovesItsCommentAndARefusalChangesNothing)
{
    // A comment from elsewhere is one the text does not contain yet, so it is added instead of
    // moved.
    struct Case {
        const char* name;
        bool footnote;
        bool refused;
        bool fromElsewhere;
    };
    for (const Case& c : {Case {"move", false, false, false}, Case {"move footnote", true, false, false},
             Case {"from elsewhere", false, false, true}, Case {"refused", false, true, false}}) {
        SCOPED_TRACE(c.name);
        // "alpha" is at 0 to 4, "beta" at 6 to 9 and "gamma" at 11 to 15. The comment starts on
        // "alpha" and the card is dropped on "gamma".
        PasteEditor editor(platform::AttributedString(QStringLiteral("alpha beta gamma")));
        const JXCommentRef comment = c.footnote
            ? editor.storage->addFootnoteComment_atRange(
                platform::AttributedString(QStringLiteral("note")), Range(0, 5))
            : editor.storage->addComment_atRange(platform::AttributedString(QStringLiteral("note")), Range(0, 5));
        ASSERT_TRUE(comment);
        // Kept as a string of its own, to be compared after the move has replaced the comment's
        // ID.
        const QString oldID = comment->uniqueID();
        JXCommentRef dragged = comment;
        if (c.fromElsewhere) {
            dragged = JXComment::create(platform::AttributedString(QStringLiteral("other text")));
        }
        // The foreign card names Range(40, 3), which lies beyond the 16 characters of this text.
        // The anchor must therefore come from the selection and not from the card.
        const auto card = zrtpasteboardtest::commentCard(dragged, c.fromElsewhere ? Range(40, 3) : Range(0, 5));
        // Set after the comment was added, so the refusal applies to the drop alone.
        editor.refusesChanges = c.refused;
        editor.view->setSelectedRange(Range(12, 0)); // inside "gamma"
        const bool read = editor.act([&] { return editor.view->readSelectionFromPasteboard(*card, false); });
        if (c.refused) {
            EXPECT_FALSE(read);
            // After a refusal the comment is still on "alpha" under its old ID and "gamma" has
            // none; a move that removed first and asked later would fail here.
            ASSERT_TRUE(editor.commentAt(1));
            EXPECT_EQ(editor.commentAt(1)->uniqueID(), oldID);
            EXPECT_FALSE(editor.commentAt(12));
            continue;
        }
        EXPECT_TRUE(read);
        const JXCommentRef moved = editor.commentAt(12);
        ASSERT_TRUE(moved);
        // A bare caret anchors the comment to the word around it: from 12 the range widens to 11
        // to 15.
        EXPECT_EQ(editor.anchorOf(12), Range(11, 5));
        EXPECT_NE(moved->uniqueID(), oldID);
        // The link on the text has to follow the new ID, or a click would lead to a comment that
        // is no longer there.
        EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 12).toString(), moved->linkURL());
        // After a move "alpha" is bare and one comment remains. With a foreign card the old
        // comment stays where it was, which makes two.
        EXPECT_EQ(bool(editor.commentAt(1)), c.fromElsewhere);
        EXPECT_EQ(editor.storage->comments().size(), c.fromElsewhere ? 2 : 1);
        const QString expected = c.fromElsewhere ? QStringLiteral("Add Comment")
            : c.footnote                         ? QStringLiteral("Move Footnote")
                                                 : QStringLiteral("Move Comment");
        EXPECT_EQ(editor.view->undoManager()->undoActionName(), expected);
    }
}

TEST(ZRTTextViewPasteboard, AFootnoteOnItsMarkerMovesTheMarkerAndADropOntoASelectionAnchorsThere)
{
    PasteEditor editor(platform::AttributedString(QStringLiteral("One* two three")));
    editor.view->setFootnoteMarker(QStringLiteral("*"));
    // The footnote is anchored to the marker alone, the "*" at index 3.
    const JXCommentRef footnote
        = editor.storage->addFootnoteComment_atRange(platform::AttributedString(QStringLiteral("fn")), Range(3, 1));
    ASSERT_TRUE(footnote);
    // The caret goes to the end, at 14. Taking the old marker out shortens the text before it, so
    // the new marker lands at 13.
    editor.view->setSelectedRange(Range(editor.storage->length(), 0));
    const auto card = zrtpasteboardtest::commentCard(footnote, Range(3, 1));
    EXPECT_TRUE(editor.act([&] { return editor.view->readCommentFromPasteboard(*card); }));
    EXPECT_EQ(editor.view->string(), QStringLiteral("One two three*"));
    ASSERT_TRUE(editor.commentAt(13));
    EXPECT_EQ(editor.anchorOf(13), Range(13, 1));
    EXPECT_EQ(editor.storage->comments().size(), 1);
    EXPECT_EQ(editor.view->undoManager()->undoActionName(), QStringLiteral("Move Footnote"));
    // Removing the old marker and typing the new one are one step, so a single undo restores the
    // text.
    editor.view->undoManager()->undo();
    EXPECT_EQ(editor.view->string(), QStringLiteral("One* two three"));

    // Dropped onto selected text, a comment anchors to the whole selection.
    PasteEditor target(platform::AttributedString(QStringLiteral("first second third")));
    // Indexes 6 to 17 are "second third". The drop point, over character 9, falls inside the
    // selection, so the anchor is all 12 characters and not just the word under the pointer.
    target.view->setSelectedRange(Range(6, 12));
    const JXCommentRef comment = JXComment::create(platform::AttributedString(QStringLiteral("dropped")));
    const auto other = zrtpasteboardtest::commentCard(comment, Range(0, 3));
    // The event keeps a bare pointer to the card's data, which must stay alive until the drop has
    // been handled.
    QDropEvent drop(
        zrtpasteboardtest::pointOfCharacter(target, 9), Qt::CopyAction, other.get(), Qt::LeftButton, Qt::NoModifier);
    target.view->performDragOperation(&drop, nullptr);
    ASSERT_TRUE(target.commentAt(7));
    EXPECT_EQ(target.anchorOf(7), Range(6, 12));
    EXPECT_EQ(target.commentAt(7)->string(), QStringLiteral("dropped"));
}

TEST(ZRTTextViewPasteboard, FilesComeInOnlyWhenAllArePictures)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words");
    file.close();

    PasteEditor editor(platform::AttributedString(QStringLiteral("text")));
    editor.view->setSelectedRange(Range(4, 0));
    // One text file among the pictures is enough to turn the whole drop down; the picture is not
    // taken by itself, and the text stays as it was.
    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(notes)});
    EXPECT_FALSE(editor.view->readSelectionFromPasteboard(mixed, false));
    EXPECT_EQ(editor.view->string(), QStringLiteral("text"));

    QMimeData pictures;
    pictures.setUrls({QUrl::fromLocalFile(picture)});
    EXPECT_TRUE(editor.view->readSelectionFromPasteboard(pictures, false));
    // The picture comes in at the caret, after "text", as a single attachment character.
    EXPECT_EQ(editor.view->string(), QStringLiteral("text") + platform::AttachmentCharacter);
}
