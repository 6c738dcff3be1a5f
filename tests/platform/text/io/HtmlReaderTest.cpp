/*
 * Feeds HTML to the reader and checks the attributed text that comes back: its characters first,
 * then the attributes found at given offsets. Most tests go through one helper that supplies a 12
 * point serif font and reports a failed read, and a second helper fetches the paragraph style that
 * carries headings, lists and table cells. The picture tests write real files into a temporary
 * folder and vary the base address and the callbacks, which together decide whether a picture is
 * attached, replaced by text or dropped.
 */
#include "platform/text/io/HtmlReader.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::AttributedString;
using platform::Attributes;
using platform::HtmlReader;
using platform::ParagraphStyle;

namespace {

// A failed read is recorded with its HTML and an empty text is returned, so the caller's own
// checks still run. An ASSERT macro could not stand here, because it returns without a value.
AttributedString readOrFail(const QString& html, const QUrl& base = {})
{
    const auto text = HtmlReader::read(html, base, QFont(QStringLiteral("Serif"), 12));
    EXPECT_TRUE(text.has_value()) << html.toStdString();
    return text.value_or(AttributedString());
}

// Where no paragraph style is set, the conversion gives a default one, so callers can ask for its
// lists or blocks without checking first.
ParagraphStyle styleAt(const AttributedString& text, qsizetype at)
{
    return text.attribute(platform::ParagraphStyleAttributeName, at).value<ParagraphStyle>();
}

} // namespace

TEST(HtmlReader, CharacterFormattingHeadingsAndLinks)
{
    const AttributedString text = readOrFail(
        QStringLiteral("<!DOCTYPE html><html><head><title>T</title><style>p{}</style></head><body>\n"
                       "<h2 id=\"x\">Big  head</h2>\n<p>Plain <em>soft</em> and <strong>hard</strong>,\n <u>under</u> "
                       "<del>gone</del> x<sup>2</sup> <code>f()</code> <a href=\"page.html\">there</a> "
                       "<a href=\"plumlnk://AbC-1\">item</a> &amp; caf&#233;<br/>next line</p></body></html>"),
        QUrl(QStringLiteral("file:///base/dir/")));
    const QString& string = text.string();
    // The title and the style sheet leave no text, runs of white space shrink to one space, and
    // the line break becomes U+2028, which keeps both lines in one paragraph. Paragraphs are
    // separated by a newline, with none after the last.
    EXPECT_EQ(string,
        QStringLiteral("Big head\nPlain soft and hard, under gone x2 f() there item & caf\u00e9\u2028next line"));
    // Looks at the first occurrence of the searched text, so each string has to be chosen to occur
    // first inside the run that is meant.
    const auto at
        = [&](const QString& name, const QString& found) { return text.attribute(name, string.indexOf(found)); };
    const auto font = [&](const QString& found) { return at(platform::FontAttributeName, found).value<QFont>(); };
    EXPECT_EQ(styleAt(text, 0).headerLevel(), 2);
    EXPECT_TRUE(font(QStringLiteral("Big")).bold());
    // 12 is the size of the font that the helper passes in; a heading has to be larger than this
    // body size.
    EXPECT_GT(font(QStringLiteral("Big")).pointSizeF(), 12.0);
    EXPECT_EQ(styleAt(text, string.indexOf(QStringLiteral("Plain"))).headerLevel(), 0);
    EXPECT_FALSE(font(QStringLiteral("Plain")).bold());
    EXPECT_TRUE(font(QStringLiteral("soft")).italic());
    EXPECT_TRUE(font(QStringLiteral("hard")).bold());
    EXPECT_EQ(at(platform::UnderlineStyleAttributeName, QStringLiteral("under")).toInt(), 1);
    EXPECT_EQ(at(platform::StrikethroughStyleAttributeName, QStringLiteral("gone")).toInt(), 1);
    EXPECT_EQ(at(platform::SuperscriptAttributeName, QStringLiteral("2 ")).toInt(), 1);
    EXPECT_TRUE(font(QStringLiteral("f()")).families().contains(QStringLiteral("monospace")));
    EXPECT_EQ(at(platform::LinkAttributeName, QStringLiteral("there")).toUrl(),
        QUrl(QStringLiteral("file:///base/dir/page.html")));
    // The system's own links keep the identifier's case: they stay strings.
    EXPECT_EQ(at(platform::LinkAttributeName, QStringLiteral("item")).toString(), QStringLiteral("plumlnk://AbC-1"));
    // The ampersand follows directly after the second link, so an invalid value here shows that
    // the link ends with its element.
    EXPECT_FALSE(at(platform::LinkAttributeName, QStringLiteral("& ")).isValid());
}

TEST(HtmlReader, ListsNestAndNumberFromTheirStart)
{
    const AttributedString text = readOrFail(QStringLiteral(
        "<ol start=\"3\">\n<li>one</li>\n<li><p>two</p>\n<ul>\n<li>inner <em>a</em></li>\n</ul>\n</li>\n</ol>\n"
        "<p>after</p>"));
    const QString& string = text.string();
    // Markers are part of the text, each between two tabs. The numbers count on from start="3",
    // giving 3 and 4, and the paragraph element inside the second item adds no line of its own
    // between marker and text.
    EXPECT_EQ(string, QStringLiteral("\t3.\tone\n\t4.\ttwo\n\t\u2022\tinner a\nafter"));
    const ParagraphStyle one = styleAt(text, string.indexOf(QStringLiteral("one")));
    const ParagraphStyle two = styleAt(text, string.indexOf(QStringLiteral("two")));
    const ParagraphStyle inner = styleAt(text, string.indexOf(QStringLiteral("inner")));
    ASSERT_EQ(one.textLists().size(), 1);
    EXPECT_EQ(one.textLists().first()->startingItemNumber(), 3);
    EXPECT_TRUE(one.textLists().first()->isOrdered());
    EXPECT_EQ(two.textLists().first(), one.textLists().first()); // one list object for the whole list
    // The lists of a paragraph run from the outermost to the innermost: first is the numbered
    // list, last the bulleted one.
    ASSERT_EQ(inner.textLists().size(), 2);
    EXPECT_EQ(inner.textLists().first(), one.textLists().first());
    EXPECT_FALSE(inner.textLists().last()->isOrdered());
    EXPECT_GT(inner.headIndent(), one.headIndent());
    EXPECT_TRUE(styleAt(text, string.indexOf(QStringLiteral("after"))).textLists().isEmpty());
}

TEST(HtmlReader, TablesKeepTheirCellsSpansAndTable)
{
    const AttributedString text = readOrFail(QStringLiteral(
        "<p>before</p><table><thead><tr><th colspan=\"2\">Head</th></tr></thead>"
        "<tbody><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td></td></tr></tbody></table><p>after</p>"));
    const QString& string = text.string();
    // Each cell is a paragraph ending in a newline, so the empty cell is nothing but a newline,
    // which explains the two in a row before "after".
    EXPECT_EQ(string, QStringLiteral("before\nHead\na\nb\n\nafter"));
    struct Cell {
        qsizetype at;
        qsizetype row, rowSpan, column, columnSpan;
    };
    // The searched strings include the newline on purpose: a plain "a" would be found in "Head"
    // and a plain "b" in "before". The empty cell has no text to search for, so its offset is the
    // second of the two newlines. It sits in column 1, since the cell "a" reaches down from the
    // row above and fills column 0.
    const Cell cells[] {{string.indexOf(QStringLiteral("Head")), 0, 1, 0, 2},
        {string.indexOf(QStringLiteral("a\n")), 1, 2, 0, 1}, {string.indexOf(QStringLiteral("b\n")), 1, 1, 1, 1},
        {string.indexOf(QStringLiteral("\n\n")) + 1, 2, 1, 1, 1}};
    std::shared_ptr<platform::TextTable> table;
    for (const Cell& cell : cells) {
        // Names the cell's offset in failure messages, because every round of the loop runs the
        // same checks.
        SCOPED_TRACE(cell.at);
        const auto blocks = styleAt(text, cell.at).textBlocks();
        ASSERT_EQ(blocks.size(), 1);
        const auto block = std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
        ASSERT_TRUE(block);
        if (!table)
            table = block->table();
        // The first cell's table becomes the reference and the others must point to the same
        // object, as that is what ties the cells together.
        EXPECT_EQ(block->table(), table);
        EXPECT_EQ(block->startingRow(), cell.row);
        EXPECT_EQ(block->rowSpan(), cell.rowSpan);
        EXPECT_EQ(block->startingColumn(), cell.column);
        EXPECT_EQ(block->columnSpan(), cell.columnSpan);
    }
    // The table has two columns although its first row has a single cell, which spans both.
    EXPECT_EQ(table->numberOfColumns(), 2);
    EXPECT_TRUE(text.attribute(platform::FontAttributeName, 0).value<QFont>().bold() == false);
    EXPECT_TRUE(
        text.attribute(platform::FontAttributeName, string.indexOf(QStringLiteral("Head"))).value<QFont>().bold());
    EXPECT_TRUE(styleAt(text, string.indexOf(QStringLiteral("after"))).textBlocks().isEmpty());
}

TEST(HtmlReader, HugeSpansAreBoundedAndCostNoMoreThanSmallOnes)
{
    // A page's spans are outside input: bounded as browsers bound them, and the covered cells are not counted
    // one by one (which would not end for spans like these).
    const AttributedString text = readOrFail(QStringLiteral("<table><tr><td rowspan=\"2000000000\" "
                                                            "colspan=\"2000000000\">a</td><td>b</td></tr>"
                                                            "<tr><td>c</td></tr></table>"));
    const QString& string = text.string();
    // The fixed offsets used below depend on this exact string: a is at 0, b at 2 and c at 4, with
    // a newline after each. The test stops here if the string differs.
    ASSERT_EQ(string, QStringLiteral("a\nb\nc\n"));
    // Gives null both for text outside any block and for a block that is no table cell, so a
    // single assertion covers the three cells.
    const auto cellAt = [&](qsizetype at) {
        const auto blocks = styleAt(text, at).textBlocks();
        return blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
    };
    const auto a = cellAt(0), b = cellAt(2), c = cellAt(4);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->rowSpan(), 65534);
    EXPECT_EQ(a->columnSpan(), 1000);
    // The first cell starts at column 0 and is cut to 1000 columns, so its neighbour starts at 0 +
    // 1000.
    EXPECT_EQ(b->startingColumn(), 1000);
    EXPECT_EQ(c->startingRow(), 1);
    EXPECT_EQ(c->startingColumn(), 1000) << "the row below starts beside the spanning cell";
}

class HtmlReaderPictures : public TemporaryFolderTest { };

TEST_F(HtmlReaderPictures, PicturesAreReadThroughTheBaseURL)
{
    const QByteArray png = testpictures::png(QSize(4, 3), Qt::green);
    // With no bytes the picture file would be empty, and the comparison of contents further down
    // would prove nothing.
    ASSERT_FALSE(png.isEmpty());
    writeFile(QStringLiteral("pics/dot.png"), png);
    writeFile(QStringLiteral("pics/broken.png"), "not a picture");

    const QString html = QStringLiteral("<p>A <img src=\"pics/dot.png\" alt=\"dot\"/> B <img "
                                        "src=\"pics/missing.png\"/><img src=\"pics/broken.png\"/></p>");
    // The slash at the end matters: when a relative address is resolved, whatever follows the last
    // slash of the base is dropped, which would otherwise be the folder itself.
    const AttributedString text = readOrFail(html, QUrl::fromLocalFile(folder() + QStringLiteral("/")));
    // The picture that was read stands as one U+FFFC character at offset 2. The missing and the
    // broken one have no alt text and leave nothing behind, nor does the space before them remain
    // at the end.
    EXPECT_EQ(text.string(), QStringLiteral("A \uFFFC B"));
    const auto attachment
        = text.attribute(platform::AttachmentAttributeName, 2).value<std::shared_ptr<platform::TextAttachment>>();
    ASSERT_TRUE(attachment);
    ASSERT_TRUE(attachment->fileWrapper());
    // The attachment keeps the bytes of the file as they were, not a picture encoded anew.
    EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), png);
    EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), QStringLiteral("dot.png"));

    // Without the base the relative picture is not found: its alt text stands for it.
    EXPECT_EQ(readOrFail(html).string(), QStringLiteral("A dot B"));

    // The caller may put its own text there, told the picture's address, alt text and size.
    QList<HtmlReader::MissingPicture> missing;
    HtmlReader::Pictures pictures {{}, folder()};
    // The callback receives the attributes that apply at the picture's place and gives them to its
    // text, so that the text fits its surroundings. It writes to a local list by reference, which
    // must outlive the read.
    pictures.missing = [&missing](const HtmlReader::MissingPicture& picture, const Attributes& attributes) {
        missing << picture;
        return AttributedString(QStringLiteral("[?]"), attributes);
    };
    const std::optional<AttributedString> marked = HtmlReader::read(
        QStringLiteral("<p>A <img src=\"pics/missing.png\" alt=\" the  moon \" width=\"40px\" height=\"30\">"
                       "<img src=\"pics/broken.png\"> B</p>"),
        QUrl::fromLocalFile(folder() + QStringLiteral("/")), std::nullopt, pictures);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->string(), QStringLiteral("A [?][?] B"));
    // One call for the file that does not exist and one for the file that is no picture, in the
    // order of the page.
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing.at(0).url, QUrl::fromLocalFile(folder() + QStringLiteral("/pics/missing.png")));
    // White space at the ends is removed and runs inside are reduced to one space, so " the  moon
    // " arrives as "the moon".
    EXPECT_EQ(missing.at(0).alternativeText, QStringLiteral("the moon"));
    // A width of "40px" and a plain "30" are both read as numbers; a size the page does not give
    // arrives as 0, as the second picture shows.
    EXPECT_EQ(missing.at(0).width, 40);
    EXPECT_EQ(missing.at(0).height, 30);
    EXPECT_TRUE(missing.at(1).alternativeText.isEmpty());
    EXPECT_EQ(missing.at(1).width, 0);
}

TEST_F(HtmlReaderPictures, OnlyRegularFilesAreReadAsPictures)
{
    // A pipe nobody writes to would hold the reader for ever; a device like /dev/zero would never end.
    const QString pipe = pathFor(QStringLiteral("pipe.png"));
    // The file name is encoded the way Qt encodes names for the system, so the pipe is created at
    // the same path that the reader will look up.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const AttributedString text = readOrFail(
        QStringLiteral("<p>A <img src=\"pipe.png\"/>B</p>"), QUrl::fromLocalFile(folder() + QStringLiteral("/")));
    // The pipe lies inside the page's own folder, so it counts as an unreadable picture and gets
    // no mark; without alt text it leaves nothing.
    EXPECT_EQ(text.string(), QStringLiteral("A B"));
}

TEST(HtmlReader, NothingToReadGivesNoText)
{
    // A null string and one of white space alone give no value at all, which differs from a value
    // holding an empty text.
    EXPECT_FALSE(HtmlReader::read(QString()).has_value());
    EXPECT_FALSE(HtmlReader::read(QStringLiteral(" \n ")).has_value());
    // Broken markup is read as far as it goes.
    EXPECT_EQ(readOrFail(QStringLiteral("<p>open <b>bold")).string(), QStringLiteral("open bold"));
}

// A page may come from anyone: its pictures come from inside its own folder or from what it carries, and a
// local picture anywhere else (named directly, relatively or through a link) is left out with a mark.
TEST_F(HtmlReaderPictures, PicturesOutsideThePagesFolderAreLeftOutWithAMark)
{
    const QByteArray png = testpictures::png(QSize(2, 2), Qt::red);
    const QString outside = writeFile(QStringLiteral("elsewhere/secret.png"), png);
    writeFile(QStringLiteral("page/pics/own.png"), png);
    // The link itself lies in the page's folder while its target does not, so judging by the path
    // alone would let the picture in.
    ASSERT_TRUE(QFile::link(outside, pathFor(QStringLiteral("page/pics/linked.png"))));
    // The page file is never written: the address serves to name the folder that counts as the
    // page's own.
    const QUrl base = QUrl::fromLocalFile(pathFor(QStringLiteral("page/index.html")));

    struct Case {
        QString source;
        QString expected;
    };
    // The mark names the last part of the path and not the folders before it. For the link this is
    // the link's own name, "linked.png", and not that of its target.
    const QString mark = QStringLiteral("[Picture left out: %1]");
    const Case cases[] = {
        {QStringLiteral("pics/own.png"), QStringLiteral("\uFFFC")},
        {QUrl::fromLocalFile(outside).toString(), mark.arg(QStringLiteral("secret.png"))},
        {outside, mark.arg(QStringLiteral("secret.png"))},
        {QStringLiteral("../elsewhere/secret.png"), mark.arg(QStringLiteral("secret.png"))},
        {QStringLiteral("pics/linked.png"), mark.arg(QStringLiteral("linked.png"))},
    };
    for (const Case& c : cases) {
        const AttributedString text = readOrFail(QStringLiteral("<p><img src=\"%1\"/></p>").arg(c.source), base);
        EXPECT_EQ(text.string(), c.expected) << c.source.toStdString();
        // The case with its own picture must also carry the right bytes, since the placeholder
        // character alone does not tell which file was read.
        if (c.expected == QStringLiteral("\uFFFC")) {
            const auto attachment = text.attribute(platform::AttachmentAttributeName, 0)
                                        .value<std::shared_ptr<platform::TextAttachment>>();
            ASSERT_TRUE(attachment && attachment->fileWrapper());
            EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), png);
        }
    }
    // Without a local base there is no folder of its own: even a bare path is left out.
    EXPECT_EQ(readOrFail(QStringLiteral("<p><img src=\"%1\"/></p>").arg(outside),
                  QUrl(QStringLiteral("https://example.org/a/")))
                  .string(),
        QString());
    // With no base at all the path is taken as a local file and gets the mark, whereas under the
    // web base above nothing stands for the picture.
    EXPECT_EQ(readOrFail(QStringLiteral("<p><img src=\"%1\"/></p>").arg(outside)).string(),
        mark.arg(QStringLiteral("secret.png")));

    // What the page carries is used, whatever address it claims; a local picture beside it is not.
    HtmlReader::Pictures carried;
    // Answers with bytes for an address the page carries and with nullopt for any other, which
    // sends the reader back to its rules for local files.
    carried.resource = [&](const QUrl& url) -> std::optional<QByteArray> {
        if (url == QUrl(QStringLiteral("file:///archive/pic.png")))
            return png;
        return std::nullopt;
    };
    const auto archived = HtmlReader::read(
        QStringLiteral("<p><img src=\"pic.png\"/><img src=\"%1\"/></p>").arg(QUrl::fromLocalFile(outside).toString()),
        QUrl(QStringLiteral("file:///archive/page.html")), std::nullopt, carried);
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->string(), QStringLiteral("\uFFFC") + mark.arg(QStringLiteral("secret.png")));
}

// Numeric references to 128-159 read as the Windows-1252 characters of those bytes, in every form they are
// written in; the five bytes Windows-1252 leaves unassigned and references outside the range are left as they are.
TEST(HtmlReader, NumericReferencesOf128To159AreWindows1252Characters)
{
    QString all;
    for (int value = 128; value <= 159; ++value)
        all += QStringLiteral("&#%1;").arg(value);
    // The character at position n belongs to reference 128 + n: position 0 is the euro sign for
    // 128, position 31 is U+0178 for 159. The unassigned five stand as their own numbers, which
    // keeps the positions aligned.
    const QString expectedAll = QString::fromUtf16(u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030"
                                                   u"\u0160\u2039\u0152\u008D\u017D\u008F\u0090\u2018\u2019\u201C"
                                                   u"\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D"
                                                   u"\u017E\u0178");
    // The last group guards against decoding twice: "&amp;#150;" is an ampersand followed by plain
    // characters and must stay the text "&#150;" instead of turning into a dash. In the group
    // before it, 160 lies just past the range while 9f, which is 159, is its last value.
    const struct {
        const char* name;
        QString body;
        QString text;
    } cases[] {
        {"hexadecimal, either case", QStringLiteral("&#x93;quoted&#X94; &#x0085;"),
            QString::fromUtf16(u"\u201Cquoted\u201D \u2026")},
        {"decimal, leading zeros, no semicolon", QStringLiteral("5&#150;7 &#0128;9 &#151"),
            QString::fromUtf16(u"5\u20137 \u20AC9 \u2014")},
        {"outside the range", QStringLiteral("a&#160;b&#8364;&#x9f;"), QString::fromUtf16(u"a\u00A0b\u20AC\u0178")},
        {"escaped ampersand", QStringLiteral("&amp;#150; &#38;#150;"), QStringLiteral("&#150; &#150;")},
    };
    for (const auto& sample : cases) {
        const AttributedString text
            = readOrFail(QStringLiteral("<html><body><p>%1</p></body></html>").arg(sample.body));
        EXPECT_EQ(text.string().trimmed(), sample.text) << sample.name;
    }
    const AttributedString every = readOrFail(QStringLiteral("<html><body><p>%1</p></body></html>").arg(all));
    // The unassigned five are control characters, which the parser may keep or leave out.
    QString assigned = expectedAll;
    QString read = every.string().trimmed();
    // The five are removed from both sides, so the comparison holds whether they were kept or not,
    // and the other 27 must still match in order.
    for (const QChar control : {QChar(0x81), QChar(0x8D), QChar(0x8F), QChar(0x90), QChar(0x9D)}) {
        assigned.remove(control);
        read.remove(control);
    }
    EXPECT_EQ(read, assigned);
}
