#include "framework/notes/JXCommentedTextAdditions.h"

#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "tests/framework/PackageRTFCodecScope.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
namespace Storage = JXTextStorageCommentedTextStorageAdditions;
namespace Text = JXAttributedStringCommentedTextAdditions;

namespace {

class CommentsFileTest : public TemporaryFolderTest {
protected:
    // gtest builds a new fixture object for each test, so this member lasts from before the test
    // body until after TearDown().
    UsingPackageRTFCodec codec;

    // One test stores a first name to play the reader; left in the shared defaults, it would
    // become the author of notes in later tests.
    void TearDown() override { platform::UserDefaults::standard().removeObject(QStringLiteral("PLMUserFirstName")); }

    // Lets xmllint parse the file. With --noout it prints no document, so the exit code tells
    // whether the XML is well-formed and the error output explains a failure.
    void expectValidXML(const QString& path)
    {
        REQUIRE_TOOL("xmllint");
        const testtools::ToolResult lint
            = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    }

    // Wraps the given elements in a Comments root. The file name is the same on each call, so a
    // second fixture in one test replaces the first. An empty optional means that the file could
    // not be read as comments, which is not the same as an empty map.
    std::optional<JXCommentsInfo> readFixture(const QByteArray& comments)
    {
        return Storage::commentsFromURL(writeFile(QStringLiteral("content.comments"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Comments>\n" + comments + "\n</Comments>\n"));
    }
};

TEST_F(CommentsFileTest, EveryValueSurvivesWritingAndReading)
{
    JXTextStorage storage(QStringLiteral("one two three"));
    const JXCommentRef footnote
        = storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("See p. 3")), Range(0, 3));
    footnote->setFootnoteNumber(3);
    footnote->setCollapsed(true);
    footnote->setColor(QColor::fromRgbF(1.0f, 0.0f, 0.2f));
    // The literal is in two pieces because a hexadecimal escape goes on for as long as hexadecimal
    // digits follow: in one piece, the B of "Byron" would become part of the escape.
    footnote->setAuthor(QStringLiteral("Ada \x01"
                                       "Byron")); // a character XML cannot hold is dropped
    const JXCommentRef comment = storage.addComment_atRange(AttributedString(QStringLiteral("Plain")), Range(8, 5));
    comment->setAuthor(QString());
    comment->setFootnoteNumber(0);

    const QString path = pathFor(QStringLiteral("content.comments"));
    ASSERT_TRUE(Text::writeCommentsToURL(storage, path));
    expectValidXML(path);
    const QByteArray written = readFile(path);
    // The comparison is by bytes, so the order of the attributes, the spelling "Yes" and the
    // decimals of the colour are all fixed. A writer that changed one of them would fail here even
    // if its file read back correctly.
    const QByteArray expectedStart = "<Comment ID=\"" + footnote->uniqueID().toUtf8()
        + "\" Author=\"Ada Byron\" Footnote=\"Yes\" Number=\"3\" Collapsed=\"Yes\" Color=\"1.0 0.0 0.2\"><![CDATA[";
    EXPECT_TRUE(written.contains(expectedStart)) << written.toStdString();

    // Set after writing, so this name can enter the result only through reading. The comment
    // without a stored author takes it, while the footnote keeps its own.
    platform::UserDefaults::standard().setString(QStringLiteral("PLMUserFirstName"), QStringLiteral("Reader"));
    const std::optional<JXCommentsInfo> read = Storage::commentsFromURL(path);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2);
    const JXCommentRef readFootnote = read->value(footnote->uniqueID());
    ASSERT_NE(readFootnote, nullptr);
    EXPECT_TRUE(readFootnote->isFootnote());
    EXPECT_EQ(readFootnote->footnoteNumber(), 3);
    EXPECT_TRUE(readFootnote->isCollapsed());
    EXPECT_EQ(readFootnote->color(), QColor::fromRgbF(1.0f, 0.0f, 0.2f));
    EXPECT_EQ(readFootnote->author(), QStringLiteral("Ada Byron"));
    EXPECT_EQ(readFootnote->string(), QStringLiteral("See p. 3"));
    const JXCommentRef readComment = read->value(comment->uniqueID());
    EXPECT_EQ(readComment->author(), QStringLiteral("Reader")); // no author written: the reader's name
    EXPECT_EQ(readComment->footnoteNumber(), -1); // 0 is not written
    EXPECT_FALSE(readComment->isFootnote());
}

TEST_F(CommentsFileTest, FixturesOfOddFiles)
{
    // Later IDs win, elements without ID are skipped, bad numbers read 0, bad colours give no colour.
    const std::optional<JXCommentsInfo> read
        = readFixture("<Comment ID=\"A\" Number=\"x7\" Color=\"1 0\"><![CDATA[]]></Comment>\n"
                      "<Comment Number=\"4\"><![CDATA[]]></Comment>\n"
                      "<Comment ID=\"B\" Number=\"\" Color=\"\" Footnote=\"yes\" Collapsed=\"No\"/>\n"
                      "<Comment ID=\"A\" Number=\"12\" Color=\"0 0 1\" Footnote=\"true\"/>\n"
                      "<Note ID=\"C\"/>");
    ASSERT_TRUE(read.has_value());
    // Five elements give three entries: the one without an ID is dropped and the second A replaces
    // the first. The Note element is taken like a Comment, so the ID matters and the element's
    // name does not.
    EXPECT_EQ(read->keys(), QStringList({"A", "B", "C"}));
    // Number 12 and blue belong to the later A. Nothing remains of the earlier one with its number
    // "x7" and its colour of two parts.
    EXPECT_EQ(read->value("A")->footnoteNumber(), 12);
    EXPECT_EQ(read->value("A")->color(), QColor(Qt::blue));
    EXPECT_FALSE(read->value("A")->isFootnote()); // only "yes" in any case
    // An empty attribute is not the same as an absent one. B has an empty Number and Color and
    // gets 0 and no colour; C has neither attribute and gets -1 and the default colour.
    EXPECT_EQ(read->value("B")->footnoteNumber(), 0);
    EXPECT_FALSE(read->value("B")->color().isValid());
    EXPECT_TRUE(read->value("B")->isFootnote());
    EXPECT_FALSE(read->value("B")->isCollapsed());
    EXPECT_EQ(read->value("C")->footnoteNumber(), -1);
    EXPECT_EQ(read->value("C")->color(), JXComment::defaultCommentColor()); // absent: the default

    // The text as RTF in a CDATA section, and in the older form as hexadecimal digits of the RTF bytes.
    const QByteArray rtf = platform::RtfWriter::write(AttributedString(QStringLiteral("Caf\u00e9 note")));
    const std::optional<JXCommentsInfo> forms
        = readFixture("<Comment ID=\"CDATA\"><![CDATA[" + rtf + "]]></Comment>\n<Comment ID=\"HEX\">" + rtf.toHex()
            + "</Comment>\n<Comment ID=\"BAD\">not RTF at all</Comment>");
    ASSERT_TRUE(forms.has_value());
    EXPECT_EQ(forms->value("CDATA")->string(), QStringLiteral("Caf\u00e9 note"));
    EXPECT_EQ(forms->value("HEX")->string(), QStringLiteral("Caf\u00e9 note"));
    // Unreadable text costs the note its text but not its entry, so the ID can still be found from
    // a link.
    EXPECT_EQ(forms->value("BAD")->string(), QString()); // unreadable RTF: an empty text

    const std::optional<JXCommentsInfo> badNumber = readFixture("<Comment ID=\"D\" Number=\"abc\"/>");
    EXPECT_EQ(badNumber->value("D")->footnoteNumber(), 0);

    // Files that hold no comments.
    EXPECT_FALSE(Storage::commentsFromURL(writeFile("wrong.comments", "<Styles><Comment ID=\"A\"/></Styles>")));
    EXPECT_FALSE(Storage::commentsFromURL(writeFile("text.comments", "just text")));
    EXPECT_FALSE(Storage::commentsFromURL(pathFor("missing.comments")));
    // A Comments root without children is a readable file with no notes. It gives an empty map,
    // where the three files above give an empty optional, so a caller can tell "no comments" from
    // "not a comments file".
    EXPECT_TRUE(Storage::commentsFromURL(writeFile("empty.comments", "<Comments/>"))->isEmpty());
}

TEST_F(CommentsFileTest, ATextWithoutCommentsKeepsNoFile)
{
    // The file is there from the start, to show that saving a text without comments deletes it.
    // Left behind, it would no longer match the text.
    const QString path = writeFile(QStringLiteral("content.comments"), "<Comments/>");
    JXTextStorage storage(QStringLiteral("no comments"));
    // A null result, not an empty document, says that there is nothing to write.
    EXPECT_TRUE(Text::commentsXMLRepresentation(storage).isNull());
    EXPECT_TRUE(Text::writeCommentsToURL(storage, path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(Text::writeCommentsToURL(storage, path)); // no file: nothing to do
}

TEST_F(CommentsFileTest, LoadingAttachesCommentsAndKeepsADamagedFileAside)
{
    JXTextStorage original(QStringLiteral("alpha beta gamma"));
    const JXCommentRef comment = original.addComment_atRange(AttributedString(QStringLiteral("On beta")), Range(6, 4));
    const QString path = pathFor(QStringLiteral("content.comments"));
    ASSERT_TRUE(Text::writeCommentsToURL(original, path));

    // The text as its file has it: the anchor is a plain comment link.
    platform::MutableAttributedString fromFile(QStringLiteral("alpha beta gamma"));
    fromFile.addAttribute(platform::LinkAttributeName, comment->linkURL(), Range(6, 4));

    JXTextStorage loaded(fromFile);
    // The return value is the path to which a damaged file was moved, so an empty string means
    // that nothing was set aside.
    EXPECT_EQ(Storage::loadCommentsFromURL(loaded, path), QString());
    ASSERT_EQ(loaded.comments().size(), 1);
    EXPECT_EQ(loaded.comments().first()->uniqueID(), comment->uniqueID());
    EXPECT_EQ(loaded.comments().first()->string(), QStringLiteral("On beta"));
    EXPECT_EQ(loaded.rangeOfComment(loaded.comments().first()), Range(6, 4));

    // A damaged file leaves the links in the text and is moved out of the way of the next save.
    const QByteArray damaged = "<Styles/>";
    // This is well-formed XML; its root element is what makes it count as damaged.
    writeFile(QStringLiteral("content.comments"), damaged);
    JXTextStorage untouched(fromFile);
    EXPECT_EQ(Storage::loadCommentsFromURL(untouched, path), path + QStringLiteral(".damaged"));
    EXPECT_TRUE(untouched.comments().isEmpty());
    // The link still carries the ID, so the anchor is not lost while the comments cannot be read.
    EXPECT_EQ(untouched.attribute(platform::LinkAttributeName, 7).toString(), comment->linkURL());
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), damaged);
    EXPECT_FALSE(QFile::exists(path));
    // The text has no comments now, and saving such a text deletes the file at this path. Had the
    // damaged file not been moved, this call would have removed it.
    EXPECT_TRUE(Text::writeCommentsToURL(untouched, path)); // the next save deletes nothing of the user's
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), damaged);
}

TEST_F(CommentsFileTest, RegeneratedIdentifiersMatchInBothFiles)
{
    JXTextStorage storage(QStringLiteral("first second third"));
    const JXCommentRef first = storage.addComment_atRange(AttributedString(QStringLiteral("One")), Range(0, 5));
    const JXCommentRef second = storage.addComment_atRange(AttributedString(QStringLiteral("Two")), Range(13, 5));
    const QString commentsPath = pathFor(QStringLiteral("content.comments"));
    ASSERT_TRUE(Text::writeCommentsToURL(storage, commentsPath));
    // A text file naming the comments in its links, and the first ID once more outside a link.
    const QString rtf
        = QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"PLUMCMT://%1\"}{\\fldrslt first}} second "
                         "{\\field{\\*\\fldinst HYPERLINK \"plumcmt://%2\"}{\\fldrslt third}} id %3}")
              .arg(first->uniqueID().toLower(), second->uniqueID(), first->uniqueID());
    // The first link has its scheme in capitals and its ID in lower case, while the comments file
    // holds that ID in upper case, so matching must ignore case. The copy after "id" has no scheme
    // in front of it and must stay as it is.
    const QString textPath = writeFile(QStringLiteral("content.rtf"), rtf.toLatin1());

    // One call renews the IDs in both files. Renewing them in one file alone would cut the
    // comments off from their anchors.
    ASSERT_TRUE(Storage::regenerateCommentIdentifiersForTextFile_commentsFile(textPath, commentsPath));
    expectValidXML(commentsPath);
    const std::optional<JXCommentsInfo> renamed = Storage::commentsFromURL(commentsPath);
    ASSERT_TRUE(renamed && renamed->size() == 2);
    EXPECT_FALSE(renamed->contains(first->uniqueID()));
    const QString text = QString::fromLatin1(readFile(textPath));
    QStringList linkedIDs;
    // Splitting at the scheme puts an ID at the start of each part but the first, which mid(1)
    // drops. An ID is 36 characters long: 32 digits and four hyphens.
    for (const QString& part : text.split(QStringLiteral("plumcmt://"), Qt::SkipEmptyParts, Qt::CaseInsensitive).mid(1))
        linkedIDs.append(part.left(36));
    // keys() comes in sorted order, whereas the links come in the order of the text.
    linkedIDs.sort();
    EXPECT_EQ(linkedIDs, renamed->keys());
    EXPECT_TRUE(text.endsWith(" id " + first->uniqueID() + "}")); // not a link: unchanged

    // The text read back finds every comment of the file at its anchor.
    const std::optional<AttributedString> read = platform::RtfReader::read(readFile(textPath));
    ASSERT_TRUE(read.has_value());
    JXTextStorage reloaded(*read);
    Storage::loadCommentsFromURL(reloaded, commentsPath);
    QStringList anchoredIDs;
    for (const JXCommentRef& comment : reloaded.comments())
        anchoredIDs.append(comment->uniqueID());
    anchoredIDs.sort();
    EXPECT_EQ(anchoredIDs, renamed->keys());
    // The ID lists would match even if the new IDs of the two comments had been swapped. The text
    // at the first anchor rules that out.
    EXPECT_EQ(reloaded.comments().first()->string(), QStringLiteral("One"));

    // Nothing is written when a file is missing or unreadable.
    const QByteArray textBefore = readFile(textPath);
    writeFile(QStringLiteral("content.comments"), "<Broken");
    EXPECT_FALSE(Storage::regenerateCommentIdentifiersForTextFile_commentsFile(textPath, commentsPath));
    EXPECT_FALSE(Storage::regenerateCommentIdentifiersForTextFile_commentsFile(pathFor("none.rtf"), commentsPath));
    EXPECT_EQ(readFile(textPath), textBefore);
}

} // namespace
