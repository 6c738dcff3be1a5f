// Table membership of paragraphs, replacing text inside a cell, removing attachments and recognising texts
// that hold nothing but inline footnotes.
#include "TableTexts.h"

#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextList.h"

#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"
#include "support/TextBuilders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform;
using namespace tabletexts;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
namespace Copies = JXAttributedStringAdditions;
namespace Edits = JXMutableAttributedStringAdditions;

namespace {

TEST(TextBlocks, RangesAreTestedForTableCells)
{
    const MutableAttributedString text = textWithTable();
    struct Case {
        Range range;
        bool expected;
    };
    // The cells fill positions 7 to 18 and "After" starts at 19. A single cell character is
    // enough: Range(6, 1) holds only the line break of "Before", while Range(6, 2) also takes in
    // the "A" at 7. An empty range holds no characters, so it gives false even at position 8,
    // inside a cell.
    for (const Case& test :
        {Case {Range(8, 0), false}, Case {Range(0, 7), false}, Case {Range(6, 1), false}, Case {Range(6, 2), true},
            Case {Range(16, 1), true}, Case {Range(19, 6), false}, Case {Range(0, text.length()), true}})
        EXPECT_EQ(Copies::rangeContainsTextBlocks(text, test.range), test.expected)
            << test.range.toString().toStdString();
}

TEST(TextBlocks, RemovingTextBlocksChangesOnlyTheRange)
{
    MutableAttributedString text = textWithTable();
    // A list in the first cell stays when the cell goes.
    const auto list = std::make_shared<TextList>(QStringLiteral("{decimal}"));
    // The style is read from the cell and written back with the list added, so the paragraph keeps
    // its table block. A new style would take it out of the table before the removal is tested.
    ParagraphStyle listed = text.attribute(ParagraphStyleAttributeName, 7).value<ParagraphStyle>();
    listed.setTextLists({list});
    text.addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(listed), Range(7, 3));

    // From inside "A1" to inside "B1".
    Edits::removeTextBlocksInRange(text, Range(8, 3));
    // The removal works on exactly the characters 8, 9 and 10 and does not widen to whole
    // paragraphs. The "A" at 7 and the rest of "B1" from 11 stay in the table, although their
    // neighbours in the same paragraph have left it.
    for (qsizetype index = 0; index < text.length(); ++index)
        EXPECT_EQ(inTable(text, index), index >= 7 && index < 19 && !(index >= 8 && index < 11)) << index;
    const ParagraphStyle removed = text.attribute(ParagraphStyleAttributeName, 8).value<ParagraphStyle>();
    // The lists hold shared pointers, which compare by address, so this expects the very same list
    // object and not just an equal one.
    EXPECT_EQ(removed.textLists(), QList<std::shared_ptr<TextList>>({list}));

    // The copy of a range: same characters, none in a table.
    const MutableAttributedString table = textWithTable();
    // Positions 5 to 18: the last two characters of "Before\n" and all four cells, so the copy has
    // to deal with plain and table text together.
    const MutableAttributedString copy = Copies::attributedSubstringWithoutTextBlocksFromRange(table, Range(5, 14));
    EXPECT_EQ(copy.string(), table.string().mid(5, 14));
    EXPECT_FALSE(Copies::rangeContainsTextBlocks(copy, Range(0, copy.length())));
    // The copy was stripped, but the text it was taken from still has its cells.
    EXPECT_TRUE(Copies::rangeContainsTextBlocks(table, Range(0, table.length())));
}

TEST(TextBlocks, ReplacementsInsideACellStayInTheCell)
{
    // The last field says whether the first character of the replacement should belong to a table
    // afterwards.
    struct Case {
        const char* name;
        MutableAttributedString text;
        Range range;
        QString expected;
        bool replacementInTable;
    };
    const MutableAttributedString table = textWithTable();
    // The replacement takes its cell from the text around it. At 19 only the character before it
    // is in a table, and that is enough, although "After" follows. At the start of a text nothing
    // comes before, so the cell has to come from the character after it. When the whole text is
    // replaced, or was empty, no neighbour is left and the result is plain.
    const Case cases[] = {
        {"insertion at the end of a cell's paragraph", table, Range(9, 0), "Before\nA1 new\nB1\nA2\nB2\nAfter\n", true},
        {"replacing a cell's characters", table, Range(13, 2), "Before\nA1\nB1\n new\nB2\nAfter\n", true},
        {"insertion after the table", table, Range(19, 0), "Before\nA1\nB1\nA2\nB2\n newAfter\n", true},
        {"insertion in plain text", table, Range(3, 0), "Bef newore\nA1\nB1\nA2\nB2\nAfter\n", false},
        {"insertion at the start of a text that starts in a cell", table.attributedSubstring(Range(7, 6)), Range(0, 0),
            " newA1\nB1\n", true},
        {"the whole text replaced", table.attributedSubstring(Range(7, 3)), Range(0, 3), " new", false},
        {"insertion into an empty text", MutableAttributedString(), Range(0, 0), " new", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The edit changes its argument in place and the cases are const, so each one works on its
        // own copy.
        MutableAttributedString text = test.text;
        Edits::replaceCharactersMaintainingTextBlocksInRange_withAttributedString(
            text, test.range, AttributedString(QStringLiteral(" new"), with(base(), {{JXFootnoteAttributeName, 1}})));
        EXPECT_EQ(text.string(), test.expected);
        EXPECT_EQ(inTable(text, test.range.location), test.replacementInTable);
        // The replacement keeps its own other attributes.
        EXPECT_EQ(text.attribute(JXFootnoteAttributeName, test.range.location), QVariant(1));
    }
}

class Attachments : public TemporaryFolderTest {
protected:
    // An attachment character holding the file wrapper.
    static AttributedString attachment(std::shared_ptr<FileWrapper> wrapper)
    {
        // The wrapper may be null, which gives an attachment without a file. The attribute is
        // still set then, unlike on a bare attachment character.
        return AttributedString(QString(AttachmentCharacter),
            with(base(), {{AttachmentAttributeName, identityValue(TextAttachment::make(std::move(wrapper)))}}));
    }

    // The format is passed explicitly, so the content does not depend on the extension in the
    // name. The save is checked with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    QString writeImage(const QString& name, const char* format)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels; filling it gives the file defined content.
        image.fill(Qt::darkCyan);
        const QString path = pathFor(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

TEST_F(Attachments, OnlyNonImageFilesAreRemoved)
{
    const QString png = writeImage(QStringLiteral("picture.png"), "PNG");
    const QString jpeg = writeImage(QStringLiteral("photo.jpg"), "JPEG");
    const QString notes = writeFile(QStringLiteral("notes.txt"), "plain words");
    // Written for its folder: "bundle" is attached below as a directory, which is neither an image
    // nor a regular file.
    writeFile(QStringLiteral("bundle/inside.txt"), "inside");
    const QString link = pathFor(QStringLiteral("linked.png"));
    ASSERT_TRUE(QFile::link(png, link));

    // The letters between the attachments show in the result which attachment went. The finished
    // text has six letters and nine attachment characters, with the link at position 9.
    MutableAttributedString text;
    const auto piece = [&text](const QString& string) { append(text, string, base()); };
    piece(QStringLiteral("a"));
    text.append(attachment(FileWrapper::fromPath(png)));
    piece(QStringLiteral("b"));
    text.append(attachment(FileWrapper::fromPath(notes)));
    piece(QStringLiteral("c"));
    text.append(attachment(FileWrapper::fromPath(jpeg)));
    piece(QStringLiteral("d"));
    text.append(attachment(FileWrapper::fromPath(pathFor(QStringLiteral("bundle")))));
    piece(QStringLiteral("e"));
    text.append(attachment(FileWrapper::fromPath(link)));
    piece(QStringLiteral("f"));
    text.append(attachment(FileWrapper::regularFile("%PDF-1.4", QStringLiteral("figure.pdf"))));
    text.append(attachment(FileWrapper::regularFile("%!PS-Adobe-3.0 EPSF-3.0", QStringLiteral("figure.eps"))));
    text.append(attachment(FileWrapper::regularFile("{\\rtf1}", QStringLiteral("letter.rtf"))));
    text.append(attachment(nullptr));
    // Makes sure the wrapper stands for the link itself. If it had followed the link, the case
    // would only repeat the plain PNG.
    ASSERT_TRUE(FileWrapper::fromPath(link)->isSymbolicLink());

    const MutableAttributedString kept = Copies::attributedStringByRemovingNonImageAttachments(text);
    const QString o = QString(AttachmentCharacter);
    // No attachment is left between "b" and "c", where notes.txt was, while the folder between "d"
    // and "e" stays. Three of the four characters after "f" remain, so 15 characters become 13.
    EXPECT_EQ(kept.string(),
        QStringLiteral("a") + o + QStringLiteral("bc") + o + QStringLiteral("d") + o + QStringLiteral("e") + o
            + QStringLiteral("f") + o + o + o);
    // The linked image is still the same attachment, and the text itself is unchanged.
    EXPECT_EQ(kept.attribute(AttachmentAttributeName, 8), text.attribute(AttachmentAttributeName, 9));
    // The link moved from 9 to 8 in the copy because only notes.txt was removed before it. The
    // source keeps its full length.
    EXPECT_EQ(text.length(), 15);
    EXPECT_TRUE(Copies::imageTypes().contains(QStringLiteral("image/png")));
    EXPECT_TRUE(Copies::imageTypes().contains(QStringLiteral("application/pdf")));
}

TEST_F(Attachments, AllAttachmentCharactersAreRemoved)
{
    const auto wrapper = FileWrapper::regularFile("words", QStringLiteral("a.txt"));
    MutableAttributedString only;
    // Three attachments in a row with nothing between them: removing one must not make the search
    // step over the next, and the result may be empty.
    for (int i = 0; i < 3; ++i)
        only.append(attachment(wrapper));
    EXPECT_EQ(Copies::attributedStringWithoutAttachments(only).length(), 0);

    // Other characters keep their attributes, even one that carries an attachment by mistake, and an
    // attachment character without an attachment stays.
    MutableAttributedString mixed;
    // Positions in the mixed text: "one " at 0 to 3, a real attachment at 4, the "x" at 5, a bare
    // attachment character at 6 and " two" from 7. Only the character at 4 has both the attachment
    // character and the attribute, and only it goes.
    append(mixed, QStringLiteral("one "), with(base(), {{ForegroundColorAttributeName, QColor(Qt::red)}}));
    mixed.append(attachment(wrapper));
    append(mixed, QStringLiteral("x"),
        with(base(), {{AttachmentAttributeName, identityValue(TextAttachment::make(wrapper))}}));
    append(mixed, QString(AttachmentCharacter) + QStringLiteral(" two"), base());
    const MutableAttributedString without = Copies::attributedStringWithoutAttachments(mixed);
    EXPECT_EQ(without.string(), QStringLiteral("one x") + QString(AttachmentCharacter) + QStringLiteral(" two"));
    // Comparing substrings covers attributes as well as characters, so the red colour has to
    // survive.
    EXPECT_EQ(without.attributedSubstring(Range(0, 4)), mixed.attributedSubstring(Range(0, 4)));
    // The "x" has moved from 5 to 4 and still carries its attachment attribute.
    EXPECT_TRUE(without.attribute(AttachmentAttributeName, 4).isValid());
}

TEST(NoteOnlyTexts, FootnotesAndWhiteSpaceOnly)
{
    // Each pair is a string and the name of the attribute that marks it as a note; an empty name
    // leaves the string plain.
    const auto text = [](std::initializer_list<std::pair<QString, QString>> pieces) {
        MutableAttributedString made;
        for (const auto& [string, note] : pieces) {
            Attributes attributes = base();
            if (!note.isEmpty())
                attributes.insert(note, 1);
            append(made, string, attributes);
        }
        return made;
    };
    const QString footnote = JXFootnoteAttributeName;
    const QString annotation = JXAnnotationAttributeName;
    struct Case {
        const char* name;
        MutableAttributedString text;
        bool expected;
    };
    // At least one footnote is required, so white space alone and the empty text give false. An
    // annotation does not count as a footnote, and its text counts as other content: it spoils a
    // text that also has a footnote.
    const Case cases[] = {
        {"a footnote between spaces and line breaks", text({{"  \n", ""}, {"The note.", footnote}, {" \n\n ", ""}}),
            true},
        {"a footnote alone", text({{"The note.", footnote}}), true},
        {"a visible letter besides", text({{" ", ""}, {"The note.", footnote}, {" x", ""}}), false},
        {"an annotation besides", text({{"The note.", footnote}, {"Remark", annotation}}), false},
        {"an annotation only", text({{"Remark", annotation}}), false},
        {"spaces only", text({{"  \n ", ""}}), false},
        {"empty", MutableAttributedString(), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Copies::containsFootnotesAndWhitespaceOnly(test.text), test.expected) << test.name;
}

} // namespace
