// The extended RTF reader: what the extended writer wrote comes back with its styles, comments, notes,
// pictures and links; other writers' RTF (8-bit text, Symbol bullets, long texts) reads as the fix-ups say.
#include "ExtendedRTFTexts.h"
#include "PackageRTFTexts.h"

#include "framework/PackageRTFCodecScope.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
namespace Reader = JXAttributedStringAdditions;

namespace extendedrtfreadertest {

// Round trips are built from a few helpers here: text is appended with attributes, written() turns
// it into RTF, readBack() reads that again, and at() and commentAt() look up attributes by a word
// of the text. This function makes the value map that the JXRTFStyles option takes for one style,
// and projectStyles() collects five of them as the default for writing and reading alike. Type 0
// is used for the paragraph styles and type 1 for the character styles. Tests about other writers'
// RTF skip the writer and hand their bytes straight to readBack().
QVariantMap styleValues(const QString& uuid, const QString& name, qint64 type, const QFont& font)
{
    JXStyle made;
    made.setUUID(uuid);
    made.setName(name);
    made.setType(type);
    made.setAttributes({{FontAttributeName, font}});
    made.setAffectsFont(true);
    made.setAffectsFontSize(true);
    return made.values();
}

const QVariantList& projectStyles()
{
    // Built once, on the first call, and shared by the tests that use it. One name has a letter
    // beyond ASCII and two hold a comma, so that matching by name is tried on more than plain
    // words.
    static const QVariantList styles {
        styleValues(QStringLiteral("STYLE-HEADING"), QStringLiteral("Heading 1"), 0, font(18, true)),
        styleValues(QStringLiteral("STYLE-BODY"), QStringLiteral("Flie\u00dftext"), 0, font(12)),
        styleValues(QStringLiteral("STYLE-ASIDE"), QStringLiteral("Notes, Asides"), 0, font(11)),
        styleValues(QStringLiteral("STYLE-STRESS"), QStringLiteral("Stress"), 1, font(12, false, true)),
        styleValues(QStringLiteral("STYLE-MARK"), QStringLiteral("Mark, Word"), 1, font(12, true)),
    };
    return styles;
}

JXCommentRef comment(const QString& text, const QString& author, bool footnote = false)
{
    // The author is set just when one is given; otherwise the comment keeps what create() gave it.
    const JXCommentRef made = JXComment::create(AttributedString(text), footnote);
    if (!author.isEmpty())
        made->setAuthor(author);
    return made;
}

Attributes styled(const QString& paragraphStyle, const QString& characterStyle = {})
{
    // The character style ID is left out when empty, so that such text has no attribute at all
    // instead of an empty ID.
    Attributes attributes = base();
    attributes.insert(JXParagraphStyleIDAttributeName, paragraphStyle);
    if (!characterStyle.isEmpty())
        attributes.insert(JXCharacterStyleIDAttributeName, characterStyle);
    return attributes;
}

QByteArray written(const AttributedString& text, const QVariantMap& options = {{JXRTFStyles, projectStyles()}})
{
    // Writes the whole text. A failure is recorded and an empty array returned, so the calling
    // test goes on without dereferencing an empty optional.
    const std::optional<QByteArray> data = Reader::extendedRTFFromRange_documentAttributes_RTFAttributes(
        text, Range(0, text.length()), extendedrtftexts::richDocumentAttributes(), options);
    EXPECT_TRUE(data);
    return data.value_or(QByteArray());
}

MutableAttributedString readBack(const QByteArray& data, const QVariantMap& options = {{JXRTFStyles, projectStyles()}})
{
    // A failed read is reported together with the RTF that caused it, and the caller gets an empty
    // text. Input that is meant to be refused must therefore go to the reader directly.
    const std::optional<MutableAttributedString> read
        = Reader::initWithExtendedRTF_documentAttributes_RTFAttributes(data, nullptr, options);
    EXPECT_TRUE(read) << data.toStdString();
    return read.value_or(MutableAttributedString());
}

// The user defaults that decide the form of imported notes, restored afterwards.
class ExtendedRTFReader : public testing::Test {
protected:
    void TearDown() override
    {
        // The keys are removed, not set to false, so that nothing of a test's choice stays behind.
        // TearDown also runs after a failed ASSERT, so the next test starts from the defaults in
        // that case as well.
        UserDefaults::standard().removeObject(JXRTFImportCommentsInline);
        UserDefaults::standard().removeObject(JXRTFImportFootnotesInline);
    }
    static void setNotesInline(bool comments, bool footnotes)
    {
        UserDefaults::standard().setBool(JXRTFImportCommentsInline, comments);
        UserDefaults::standard().setBool(JXRTFImportFootnotesInline, footnotes);
    }
};

qsizetype at(const AttributedString& text, const QString& word)
{
    // Finds the first occurrence, so a test must pick a word that does not come earlier in the
    // text. A missing word is recorded as a failure and gives 0 instead of -1, which keeps the
    // index usable for attribute lookups.
    const qsizetype index = text.string().indexOf(word);
    EXPECT_GE(index, 0) << word.toStdString() << " in " << text.string().toStdString();
    return std::max<qsizetype>(index, 0);
}

JXCommentRef commentAt(const AttributedString& text, const QString& word)
{
    // The result is null where no comment lies at the word, so callers assert it before they use
    // it.
    return identityObject<JXComment>(text.attribute(JXCommentAttributeName, at(text, word)));
}

// A comment over its anchor, its text after the anchor, as compile hands comments to the writer.
void commented(MutableAttributedString& text, const QString& anchor, const QString& remark, const QString& author)
{
    // One comment object goes on both runs, under two attributes: that shared identity is what
    // ties the remark to its anchor.
    const JXCommentRef made = comment(remark, author);
    append(text, anchor, with(base(), {{JXCommentAttributeName, identityValue(made)}}));
    // The remark becomes part of the string itself, so a text built this way must pass through
    // withoutCommentTexts() before it is compared with what was read.
    append(text, remark, with(base(), {{JXLinkedCommentAttributeName, identityValue(made)}}));
}

// Gives the text a reader should see: "Before anchor0Remark 0. after." becomes "Before anchor0
// after.".
QString withoutCommentTexts(const AttributedString& text)
{
    QString result;
    text.enumerateAttribute(
        JXLinkedCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // Runs without the attribute are visited too, with an invalid value, and those are the
            // ones to keep.
            if (!value.isValid())
                result += text.string().mid(run.location, run.length);
        });
    return result;
}

TEST_F(ExtendedRTFReader, StyleIDsComeBackFromTheWritersStyleSheet)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Chapter \u00c9t\u00e9\n"), styled(QStringLiteral("STYLE-HEADING")));
    append(text, QStringLiteral("Body with "), styled(QStringLiteral("STYLE-BODY")));
    // This run carries a paragraph and a character style at once; both IDs must survive, each
    // under its own attribute.
    append(text, QStringLiteral("stressed"), styled(QStringLiteral("STYLE-BODY"), QStringLiteral("STYLE-STRESS")));
    append(text, QStringLiteral(" and "), styled(QStringLiteral("STYLE-BODY")));
    append(text, QStringLiteral("marked"), styled(QStringLiteral("STYLE-BODY"), QStringLiteral("STYLE-MARK")));
    append(text, QStringLiteral(" words.\n"), styled(QStringLiteral("STYLE-BODY")));
    append(text, QStringLiteral("An aside."), styled(QStringLiteral("STYLE-ASIDE")));
    const MutableAttributedString read = readBack(written(text));
    EXPECT_EQ(read.string(), text.string());
    // A missing attribute reads as an empty string here, which is how the check for " and " shows
    // that no character style is set there.
    const auto style
        = [&read](const QString& name, const QString& word) { return read.attribute(name, at(read, word)).toString(); };
    EXPECT_EQ(style(JXParagraphStyleIDAttributeName, QStringLiteral("Chapter")), QStringLiteral("STYLE-HEADING"));
    EXPECT_EQ(style(JXParagraphStyleIDAttributeName, QStringLiteral("Body")), QStringLiteral("STYLE-BODY"));
    EXPECT_EQ(style(JXParagraphStyleIDAttributeName, QStringLiteral("aside")), QStringLiteral("STYLE-ASIDE"));
    EXPECT_EQ(style(JXCharacterStyleIDAttributeName, QStringLiteral("stressed")), QStringLiteral("STYLE-STRESS"));
    EXPECT_EQ(style(JXCharacterStyleIDAttributeName, QStringLiteral("marked")), QStringLiteral("STYLE-MARK"));
    // The words between two character styles must have none, so the first style ends where its
    // word ends.
    EXPECT_EQ(style(JXCharacterStyleIDAttributeName, QStringLiteral(" and ")), QString());

    // Without the project's styles the text reads the same, with no style IDs.
    const MutableAttributedString plain = readBack(written(text), {});
    // The styles are missing on the reading side alone: written() still puts the project's style
    // sheet into the RTF.
    EXPECT_EQ(plain.string(), text.string());
    EXPECT_FALSE(plain.attribute(JXParagraphStyleIDAttributeName, 0).isValid());
}

TEST_F(ExtendedRTFReader, CommentsKeepTheirAuthorsAndTakeOneColourEach)
{
    // The two lists run in parallel: colours.at(i) is the colour expected for the comment of
    // authors.at(i).
    struct Case {
        QStringList authors;
        QList<QColor> colours;
    };
    // With a single author the comment takes the default colour. With three, the colours follow
    // the order in which the authors appear: yellow, red, blue.
    const Case cases[] {
        {{QStringLiteral("Ann Author")}, {JXComment::defaultCommentColor()}},
        {{QStringLiteral("Ann Author"), QStringLiteral("Bob Writer"), QStringLiteral("Cy \u00c9diteur")},
            {JXColorAdditions::yellowCommentColor(), JXColorAdditions::redCommentColor(),
                JXColorAdditions::blueCommentColor()}},
    };
    for (const Case& c : cases) {
        MutableAttributedString text;
        for (qsizetype i = 0; i < c.authors.size(); ++i) {
            append(text, QStringLiteral("Before "), base());
            commented(text, QStringLiteral("anchor%1").arg(i), QStringLiteral("Remark %1.").arg(i), c.authors.at(i));
            append(text, QStringLiteral(" after.\n"), base());
        }
        const QByteArray data = written(text);
        const MutableAttributedString read = readBack(data);
        // The text written ends in "after." and a line feed, and the reader drops one closing line
        // feed, so it is added back before the two are compared.
        EXPECT_EQ(read.string() + u'\n', withoutCommentTexts(text)) << data.toStdString();
        for (qsizetype i = 0; i < c.authors.size(); ++i) {
            const QString anchor = QStringLiteral("anchor%1").arg(i);
            const JXCommentRef found = commentAt(read, anchor);
            ASSERT_TRUE(found) << anchor.toStdString();
            // The lookup also fills in the run around the anchor, which must be the anchor word
            // exactly, without "Before " or " after.".
            Range range;
            read.attribute(JXCommentAttributeName, at(read, anchor), &range);
            EXPECT_EQ(read.string().mid(range.location, range.length), anchor);
            EXPECT_FALSE(found->isFootnote());
            EXPECT_EQ(found->text().string().trimmed(), QStringLiteral("Remark %1.").arg(i));
            EXPECT_EQ(found->author(), c.authors.at(i));
            EXPECT_EQ(found->color(), c.colours.at(i)) << c.authors.at(i).toStdString();
        }
    }
}

// Word processors may put two annotations on one range: they become one comment holding both texts.
TEST_F(ExtendedRTFReader, TwoAnnotationsOnOneRangeJoin)
{
    // Both ranges open before the same words, but the first annotation stands between the two
    // range ends, so the second range closes after the first annotation has been read.
    const QByteArray rtf
        = "{\\rtf1\\ansi\\pard Before {\\*\\atrfstart 1}{\\*\\atrfstart 2}both words{\\*\\atrfend 1}"
          "{\\*\\atnid A}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation{\\*\\atnref 1}\\pard First.}"
          "{\\*\\atrfend 2}{\\*\\atnid A}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation{\\*\\atnref 2}\\pard Second.}"
          " after.\\par}";
    const MutableAttributedString read = readBack(rtf, {});
    EXPECT_EQ(read.string(), QStringLiteral("Before both words after."));
    Range range;
    const JXCommentRef joined
        = identityObject<JXComment>(read.attribute(JXCommentAttributeName, at(read, QStringLiteral("both")), &range));
    ASSERT_TRUE(joined);
    EXPECT_EQ(read.string().mid(range.location, range.length), QStringLiteral("both words"));
    // The two texts are joined in the order of their annotations, with one line feed between them.
    EXPECT_EQ(joined->text().string(), QStringLiteral("First.\nSecond."));
    EXPECT_EQ(joined->author(), QStringLiteral("Ann"));
    // Both annotations name Ann, so there is one author and the colour stays the default.
    EXPECT_EQ(joined->color(), JXComment::defaultCommentColor());
}

TEST_F(ExtendedRTFReader, NotesFollowTheImportDefaults)
{
    MutableAttributedString text;
    append(text, QStringLiteral("An inline note"), base());
    append(text, QStringLiteral("Inline footnote text."), with(base(), {{JXFootnoteAttributeName, 1}}));
    append(text, QStringLiteral(" and a linked note"), base());
    // Compile hands linked footnotes to the writer inline, of kind 2.
    append(text, QStringLiteral("Linked footnote text."), with(base(), {{JXFootnoteAttributeName, 2}}));
    append(text, QStringLiteral(", a "), base());
    commented(text, QStringLiteral("commented"), QStringLiteral("A remark."), QStringLiteral("Ann"));
    append(text, QStringLiteral(" word."), base());
    // Written once and read twice below: the change in the result comes from the import defaults
    // alone.
    const QByteArray data = written(text);

    // Defaults off: footnotes linked, the comment over its word.
    const MutableAttributedString linked = readBack(data);
    // Both notes contain "footnote text" and the surrounding sentence does not, so one search
    // covers the two of them.
    EXPECT_FALSE(linked.string().contains(QStringLiteral("footnote text"))) << linked.string().toStdString();
    QStringList footnotes;
    linked.enumerateAttribute(
        JXCommentAttributeName, Range(0, linked.length()), {}, [&footnotes](const QVariant& value, Range, bool&) {
            if (const JXCommentRef note = identityObject<JXComment>(value); note && note->isFootnote())
                footnotes.append(note->text().string().trimmed());
        });
    // Kind 1 and kind 2 were written, yet both come back as linked footnotes, in text order.
    EXPECT_EQ(
        footnotes, QStringList({QStringLiteral("Inline footnote text."), QStringLiteral("Linked footnote text.")}));
    ASSERT_TRUE(commentAt(linked, QStringLiteral("commented")));
    EXPECT_EQ(commentAt(linked, QStringLiteral("commented"))->author(), QStringLiteral("Ann"));
    EXPECT_FALSE(linked.attribute(JXFootnoteAttributeName, at(linked, QStringLiteral("word"))).isValid());

    // Defaults on: both footnotes inline at their marks, the comment an inline annotation after its word.
    setNotesInline(true, true);
    // The defaults have to be set before this call, since they act while the RTF is read.
    const MutableAttributedString inlined = readBack(data);
    for (const QString& note : {QStringLiteral("Inline footnote text."), QStringLiteral("Linked footnote text.")}) {
        // The footnote written as kind 2 comes back as kind 1, because the import default and not
        // the kind written decides the form.
        EXPECT_EQ(inlined.attribute(JXFootnoteAttributeName, at(inlined, note)).toInt(), 1) << note.toStdString();
    }
    EXPECT_TRUE(inlined.attribute(JXAnnotationAttributeName, at(inlined, QStringLiteral("A remark."))).isValid());
    // The remark now stands in the text itself, so its anchor no longer carries a comment.
    EXPECT_FALSE(inlined.attribute(JXCommentAttributeName, at(inlined, QStringLiteral("commented"))).isValid());
}

// Word processors write a note's text with paragraph settings of its own ("\pard ... \li0 ... \par"): the
// paragraph holding the note's mark keeps its list, indents, spacing and table cell, and the note keeps its text.
TEST_F(ExtendedRTFReader, NotesLeaveTheSettingsOfTheirParagraph)
{
    // Defines list 1 with one decimal level and ties \ls1 to it, which the list item case needs
    // for its \ls1\ilvl0 to mean anything.
    const QByteArray header = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Helvetica;}})"
                              R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelstartat1)"
                              R"({\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid1}})"
                              R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})";
    // Leaves two groups open, the footnote's and the one inside it, so a body that uses this must
    // close both with "}}" after the note's text. Its \sa180, \li0 and \fi0 are the settings that
    // must not reach the paragraph around it.
    const QByteArray wordNote = R"({\super\chftn}{\*\footnote\chftn\~\plain\pard {\pard \ql \f0 \sa180 \li0 \fi0 )";
    // The expected measures are in points while RTF counts in twentieths of a point: \li360 gives
    // a head indent of 18, \sb240 a spacing before of 12 and \sa180 a spacing after of 9.
    struct Case {
        const char* name;
        QByteArray body;
        double headIndent, spacingBefore, spacingAfter;
        bool listed, inCell;
        QString note;
    };
    // The cases differ in how the note is written: with or without \*, with \pard inside, with one
    // or two paragraphs, and once as an annotation. The list item has \sa0 while its note has
    // \sa180, so a leak would show as a spacing of 9 instead of 0.
    const Case cases[] {
        {"list item",
            R"({\pard \ql \f0 \sa0 \li360 \fi-360\ls1\ilvl0\tx360 {\listtext\tab 1.\tab} And in list items.)" + wordNote
                + R"(In list.\par}} After.\par}{\pard \ql \f0 \sa0 \li360 \fi-360\ls1\ilvl0\tx360 Next.\par})",
            18, 0, 0, true, false, QStringLiteral("In list.")},
        {"indented paragraph",
            R"({\pard \ql \f0 \sa180 \li720 \fi0 Notes can go in quotes.)" + wordNote
                + R"(In quote.\par}} After.\par})",
            36, 0, 9, false, false, QStringLiteral("In quote.")},
        {"note of two paragraphs",
            R"(\pard\sb240\li1440 Notes can be long.{\footnote\pard\li0\sb0 First block.\par\pard\li0 Second block.\par})"
            R"( After.\par)",
            72, 12, 0, false, false, QStringLiteral("First block.\nSecond block.")},
        {"table cell",
            R"(\trowd\cellx3000\pard\intbl\li200 In a cell.{\footnote\pard\plain First.\par\pard Second.\par})"
            R"( After.\cell\row\pard Below.\par)",
            10, 0, 0, false, true, QStringLiteral("First.\nSecond.")},
        {"comment in a table cell",
            R"(\trowd\cellx3000\pard\intbl\li200 In a cell.{\*\annotation\pard\plain One.\par\pard\sa180 Two.\par})"
            R"( After.\cell\row\pard Below.\par)",
            10, 0, 0, false, true, QStringLiteral("One.\nTwo.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MutableAttributedString read = readBack(header + c.body + "}", {});
        const QString& string = read.string();
        // Searching backwards from here and from the first full stop must end at the same line
        // break, or at none (-1) for both. A break left over from the note would lie between the
        // two positions and make them differ.
        const qsizetype mark = at(read, QStringLiteral("After."));
        // The note's paragraph breaks went with the note: the mark's paragraph is whole.
        EXPECT_EQ(string.lastIndexOf(u'\n', mark), string.lastIndexOf(u'\n', at(read, QStringLiteral("."))))
            << string.toStdString();
        // Before the note as after it.
        for (const qsizetype index : {qsizetype(0), mark}) {
            // Position 0 lies before the note and the mark after it, so settings lost at the note
            // show up as a difference between the two rounds.
            const ParagraphStyle style = read.attribute(ParagraphStyleAttributeName, index).value<ParagraphStyle>();
            EXPECT_DOUBLE_EQ(style.headIndent(), c.headIndent) << index;
            EXPECT_DOUBLE_EQ(style.paragraphSpacingBefore(), c.spacingBefore) << index;
            EXPECT_DOUBLE_EQ(style.paragraphSpacing(), c.spacingAfter) << index;
            // Exactly one list, and below exactly one cell block: a second entry would mean that
            // the paragraph had been nested in itself.
            EXPECT_EQ(style.textLists().size(), c.listed ? 1 : 0) << index;
            EXPECT_EQ(style.textBlocks().size(), c.inCell ? 1 : 0) << index;
        }
        if (c.listed)
            EXPECT_TRUE(string.startsWith(QStringLiteral("\t1.\t"))) << string.toStdString();
        // Footnotes and comments are collected alike here, since the last case is a comment and
        // the others are footnotes.
        QStringList notes;
        read.enumerateAttribute(
            JXCommentAttributeName, Range(0, read.length()), {}, [&notes](const QVariant& value, Range, bool&) {
                if (const JXCommentRef note = identityObject<JXComment>(value))
                    notes.append(note->text().string().trimmed());
            });
        // A single entry is expected, so a note of two paragraphs must not come back as two notes.
        EXPECT_EQ(notes, QStringList {c.note});
    }
}

TEST_F(ExtendedRTFReader, PicturesAndItemLinksComeBack)
{
    MutableAttributedString text;
    append(text, QStringLiteral("See "), base());
    append(text, QStringLiteral("the scene"),
        with(base(),
            {{LinkAttributeName, QUrl(QStringLiteral("x-plumener-item:///6C1F3B2A-0000-4000-8000-000000000001"))}}));
    append(text, QStringLiteral(" and the map "), base());
    text.append(imageText(pngData(40, 30), QStringLiteral("map.png")));
    append(text, QStringLiteral(" here."), base());
    const QByteArray data = written(text);
    const MutableAttributedString read = readBack(data);
    // The comparison takes in the attachment character that stands for the picture, so the picture
    // must come back as one character in the same place. The message shows just the first 3000
    // bytes, as the picture's data would flood it.
    EXPECT_EQ(read.string(), text.string()) << data.left(3000).toStdString();
    EXPECT_EQ(read.attribute(LinkAttributeName, at(read, QStringLiteral("scene"))).toUrl(),
        QUrl(QStringLiteral("x-plumener-item:///6C1F3B2A-0000-4000-8000-000000000001")));
    // The picture is found through its attachment character, the single one in this text.
    const auto attachment = identityObject<TextAttachment>(
        read.attribute(AttachmentAttributeName, at(read, QString(QChar(AttachmentCharacter)))));
    ASSERT_TRUE(attachment);
    EXPECT_FALSE(attachment->image().isNull());
}

// A package written to disk and read back keeps its picture and its annotation; a range outside the text
// writes nothing, and a folder without the text reads as nothing.
TEST_F(ExtendedRTFReader, RTFDPackagesComeBackFromDisk)
{
    // A named object, so it lives until the end of the test and covers the writing as well as the
    // reading.
    const UsingPackageRTFCodec codec;
    MutableAttributedString text;
    append(text, QStringLiteral("The map "), base());
    text.append(imageText(pngData(40, 30), QStringLiteral("map.png")));
    append(text, QStringLiteral(" and a "), base());
    append(text, QStringLiteral("remark"), with(base(), {{JXAnnotationAttributeName, QColor(Qt::red)}}));
    append(text, QStringLiteral(" word "), base());
    const JXCommentRef linked = comment(QStringLiteral("Check the bridge."), QStringLiteral("Ann Author"));
    // Unlike commented(), this puts no remark into the string, so the text read back can be
    // compared with the original as it stands.
    append(text, QStringLiteral("anchored"), with(base(), {{JXCommentAttributeName, identityValue(linked)}}));
    append(text, QStringLiteral(" here."), base());

    const std::shared_ptr<FileWrapper> package = Reader::extendedRTFDFileWrapperFromRange_documentAttributes(
        text, Range(0, text.length()), extendedrtftexts::richDocumentAttributes());
    ASSERT_TRUE(package && package->isDirectory());
    // The folder and the package in it are deleted when this object goes out of scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Scene.rtfd"));
    ASSERT_TRUE(package->writeToPath(path));
    // Read again from the path and not taken from the wrapper in memory, so the files on disk are
    // what is tested.
    const std::shared_ptr<FileWrapper> fromDisk = FileWrapper::fromPath(path);
    ASSERT_TRUE(fromDisk);
    const std::optional<MutableAttributedString> read
        = Reader::initWithExtendedRTFDFileWrapper_documentAttributes(*fromDisk, nullptr);
    ASSERT_TRUE(read);
    // The original has no white space at either end, so trimming removes nothing but what the
    // round trip added.
    EXPECT_EQ(read->string().trimmed(), text.string());
    const auto attachment = identityObject<TextAttachment>(
        read->attribute(AttachmentAttributeName, at(*read, QString(QChar(AttachmentCharacter)))));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->image().size(), QSize(40, 30));
    EXPECT_TRUE(read->attribute(JXAnnotationAttributeName, at(*read, QStringLiteral("remark"))).isValid());
    // The linked comment keeps its range, its text and its author.
    Range anchor;
    const JXCommentRef back = identityObject<JXComment>(
        read->attribute(JXCommentAttributeName, at(*read, QStringLiteral("anchored")), &anchor));
    ASSERT_TRUE(back);
    // The word "anchored" has eight characters, and the comment must cover them and nothing more.
    EXPECT_EQ(anchor, Range(at(*read, QStringLiteral("anchored")), 8));
    EXPECT_EQ(back->text().string(), QStringLiteral("Check the bridge."));
    EXPECT_EQ(back->author(), QStringLiteral("Ann Author"));

    // The range starts at the very end of the text, so none of its five characters exist.
    EXPECT_FALSE(Reader::extendedRTFDFileWrapperFromRange_documentAttributes(
        text, Range(text.length(), 5), extendedrtftexts::richDocumentAttributes()));
    EXPECT_FALSE(Reader::initWithExtendedRTFDFileWrapper_documentAttributes(*FileWrapper::directory(), nullptr));
}

TEST_F(ExtendedRTFReader, OtherWritersFixUps)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const Case cases[] {
        // Bytes beyond ASCII in the document's code page, in the text and in a style name.
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0 Times;}{\\stylesheet{\\s1\\ql Flie\xdftext;}}"
         "\\pard\\s1 Caf\xe9 na\xefve \x93quoted\x94\\par}",
            QStringLiteral("Caf\u00e9 na\u00efve \u201cquoted\u201d")},
        {"{\\rtf1\\mac\\pard Caf\x8e\\par}", QStringLiteral("Caf\u00e9")},
        // The Symbol font's private bullet, with its fallback character.
        {"{\\rtf1\\ansi\\pard\\u-3913?\\tab Item\\par}", QStringLiteral("\u2022\tItem")},
        // One closing line feed goes, a second stays.
        {"{\\rtf1\\ansi\\pard One\\par}", QStringLiteral("One")},
        {"{\\rtf1\\ansi\\pard One\\par\\par}", QStringLiteral("One\n")},
        // User text that reads like a tag keeps its characters.
        {"{\\rtf1\\ansi\\pard Type <<<<START_PLMV_CMMT>>>> and \\{\\\\PLMV_FN= here\\par}",
            QStringLiteral("Type <<<<START_PLMV_CMMT>>>> and {\\PLMV_FN= here")},
    };
    // The name is given here in Unicode and must match the style sheet's name once its byte DF has
    // been decoded.
    const QVariantList styles {styleValues(QStringLiteral("BODY"), QStringLiteral("Flie\u00dftext"), 0, font(12))};
    for (const Case& c : cases) {
        const MutableAttributedString read = readBack(c.rtf, {{JXRTFStyles, styles}});
        EXPECT_EQ(read.string(), c.text) << c.rtf.toStdString();
    }
    // The first case alone has a style sheet, and its paragraph uses \s1.
    EXPECT_EQ(readBack(cases[0].rtf, {{JXRTFStyles, styles}}).attribute(JXParagraphStyleIDAttributeName, 0).toString(),
        QStringLiteral("BODY"));
    // Calls the reader directly because no result is the right answer here, which readBack() would
    // report as a failure.
    EXPECT_FALSE(Reader::initWithExtendedRTF_documentAttributes_RTFAttributes("Not RTF at all", nullptr, {}));
}

// A highlight that ends right before a letter, a space or a group keeps every character after it and
// ends there, as word processors write it.
TEST_F(ExtendedRTFReader, HighlightsEndWithoutTakingTheNextWord)
{
    // After the word's own delimiting space, " three" keeps its space.
    const QByteArray rtf = "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue0;}\\pard A \\highlight1 "
                           "marked\\highlight0Normal one \\highlight1 two\\highlight0  three \\highlight1 four "
                           "\\highlight0{\\b five}\\par}";
    const MutableAttributedString read = readBack(rtf, {});
    // The positions looked up below depend on this exact string, so a mismatch ends the test.
    // "marked" is followed at once by "Normal", and "five" comes from the group right after
    // \highlight0.
    ASSERT_EQ(read.string(), QStringLiteral("A markedNormal one two three four five"));
    for (const char* word : {"marked", "two", "four"})
        EXPECT_EQ(read.attribute(BackgroundColorAttributeName, at(read, QString::fromLatin1(word))).value<QColor>(),
            QColor(255, 255, 0))
            << word;
    for (const char* word : {"Normal", "three", "five"})
        EXPECT_FALSE(read.attribute(BackgroundColorAttributeName, at(read, QString::fromLatin1(word))).isValid())
            << word;
}

TEST_F(ExtendedRTFReader, PasteboardRichTextIsTheExtendedRTF)
{
    // The codec is shared by every text view, so the original is kept and put back right after the
    // installed one has been fetched. That happens before the first check, so a failing check
    // cannot leave the wrong codec behind.
    const RichTextPasteboardCodec original = TextView::richTextPasteboardCodec();
    Reader::installExtendedRTFPasteboardCodec();
    const RichTextPasteboardCodec codec = TextView::richTextPasteboardCodec();
    TextView::setRichTextPasteboardCodec(original);
    EXPECT_EQ(codec.mimeType, QStringLiteral("text/rtf"));
    MutableAttributedString text;
    append(text, QStringLiteral("Copied "), base());
    commented(text, QStringLiteral("words"), QStringLiteral("A remark."), QStringLiteral("Ann"));
    append(text, QStringLiteral(" and a note"), base());
    append(text, QStringLiteral("Note text."), with(base(), {{JXFootnoteAttributeName, 1}}));
    append(text, QStringLiteral(" here."), base());
    const QByteArray copied = codec.write(text);
    // The plain control words show that the note and the comment are copied in RTF's own form,
    // which other programs can read too.
    EXPECT_TRUE(copied.contains("\\annotation")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("\\footnote")) << copied.toStdString();
    const std::optional<AttributedString> pasted = codec.read(copied);
    ASSERT_TRUE(pasted);
    // Neither the remark nor the note's text may show up in the pasted string.
    EXPECT_EQ(pasted->string(), QStringLiteral("Copied words and a note here."));
    ASSERT_TRUE(commentAt(*pasted, QStringLiteral("words")));
    EXPECT_EQ(commentAt(*pasted, QStringLiteral("words"))->author(), QStringLiteral("Ann"));
    EXPECT_FALSE(codec.read("no rtf"));
}

// Texts over ten million characters (picture data not counted) skip the costly steps; a long text's
// "\ri0" shows as a tail indent of 432 points, which is taken back.
TEST_F(ExtendedRTFReader, LongTextsSkipTheCostlySteps)
{
    const QString head = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0 Times;}{\\colortbl;\\red255\\green255\\blue0;}"
                                        "{\\stylesheet{\\s1\\ql Heading 1;}}");
    // The picture's data is written as hex digits, two for each byte of the PNG.
    QString picture
        = QStringLiteral("{\\pict\\pngblip\\picw1\\pich1 ") + QString::fromLatin1(pngData(1, 1).toHex()) + u'}';
    // Kept because the call below rewrites picture in place: the document gets the full group,
    // while the length is reckoned with the short tag.
    const QString pictureGroup = picture;
    JXRTFImageInfo images;
    JXMutableStringRTFHelperMethods::
        convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
            picture, false, false, &images);
    // Shows that the group really was replaced; otherwise picture.size() below would still be the
    // length of the full data.
    ASSERT_EQ(images.size(), 1);
    // Makes a document of the given length as the reader counts it, that is, after the picture has
    // become a tag.
    const auto document = [&](qsizetype length, bool rightMarginWord) -> QString {
        // The two tail values are in twentieths of a point: 8640 is 432 points, the value that may
        // be taken back, and 8620 is 431, which must stay. \ri0 stands in the last paragraph, away
        // from the one it affects.
        const QString body = QStringLiteral("\\pard\\s1\\outlinelevel0 Title\\par\\pard\\plmtail8640 Wide\\par"
                                            "\\pard\\plmtail8620 Narrow\\par\\pard ")
            + (rightMarginWord ? QStringLiteral("\\ri0 ") : QString()) + QStringLiteral("End\\par}");
        // The \* tells a reader to skip a group it does not know, so the padding adds length but
        // no text. The extra 1 in the sum is the group's closing brace.
        const QString padStart = QStringLiteral("{\\*\\plmpad ");
        // The picture group becomes a short tag, so its data does not count.
        const qsizetype padding = length - (head.size() + picture.size() + padStart.size() + 1 + body.size());
        return head + pictureGroup + padStart + QString(padding, u'x') + u'}' + body;
    };
    // Both options belong to the costly steps: with them done, "Title" gets the ID H1 and, from
    // \outlinelevel0, the tag "[level 0]".
    const QVariantMap options {
        {JXRTFStyles, QVariantList {styleValues(QStringLiteral("H1"), QStringLiteral("Heading 1"), 0, font(18))}},
        {JXRTFOutlineTagFormat, QStringLiteral("[level %@]")}};
    struct Case {
        qsizetype length;
        bool rightMarginWord;
        bool styled;
        double wideTail;
    };
    // At exactly the limit the costly steps still run and the indent stays at 432; one character
    // more and they are skipped. Over the limit the indent goes back to 0 if the text contains
    // \ri0, and stays 432 if it does not.
    const Case cases[] {{Reader::JXExtendedRTFReaderSizeLimit, true, true, 432},
        {Reader::JXExtendedRTFReaderSizeLimit + 1, true, false, 0},
        {Reader::JXExtendedRTFReaderSizeLimit + 1, false, false, 432}};
    for (const Case& c : cases) {
        const MutableAttributedString read = readBack(document(c.length, c.rightMarginWord).toLatin1(), options);
        EXPECT_EQ(read.attribute(JXParagraphStyleIDAttributeName, at(read, QStringLiteral("Title"))).toString(),
            c.styled ? QStringLiteral("H1") : QString())
            << c.length;
        // The style ID and the outline tag come and go together, so one flag serves both checks.
        EXPECT_EQ(read.string().contains(QStringLiteral("[level 0]")), c.styled) << c.length;
        const auto tail = [&read](const QString& word) {
            return read.attribute(ParagraphStyleAttributeName, at(read, word)).value<ParagraphStyle>().tailIndent();
        };
        EXPECT_DOUBLE_EQ(tail(QStringLiteral("Wide")), c.wideTail) << c.length;
        // One point below the special value, so it stays the same in all three cases.
        EXPECT_DOUBLE_EQ(tail(QStringLiteral("Narrow")), 431) << c.length;
    }
}

} // namespace extendedrtfreadertest
