// Notes, comments, lists, tables and pictures as the DOCX writer writes them: the parts themselves, the
// schema and relationships of every part, LibreOffice's reading of them and the writer's own reader.
#include "DocxRichSample.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/docx/JXDocxWriter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;

namespace docxnotestables {

// Collects the parts in memory, so a test can look at them without writing or unzipping a file.
// The map sorts by part name and keeps one entry for a name: a second part of the same name would
// replace the first.
QMap<QString, QByteArray> partsOf(JXDocxWriter& writer)
{
    QMap<QString, QByteArray> parts;
    for (const auto& [name, data] : writer.packageParts())
        parts.insert(name, data);
    return parts;
}

// A name that is not in the map gives an empty string rather than a failure. Where a test goes on
// to index into the result, it first asserts that the text or the captured list has the expected
// size.
QString partText(const QMap<QString, QByteArray>& parts, const QString& name)
{
    return QString::fromUtf8(parts.value(name));
}

// Returns group 1 of each match, in text order and with duplicates kept, so a result can be
// compared with an expected sequence. The pattern therefore needs its wanted part in the first
// capturing group; other groups have to be written as (?:...).
QStringList captures(const QString& text, const QString& pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(1));
    return found;
}

// A file that cannot be opened reads as a null string, which callers see as empty, just as they
// would an empty file.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace docxnotestables

// Most tests here build a JXDocxWriter and look at its parts in memory. The two that need a real
// file, for LibreOffice and for the reader, get it from writeRichSample in the test's folder.
class JXDocxWriterNotesTablesTest : public TemporaryFolderTest {
protected:
    // The base name matters to the LibreOffice test: the converter keeps it, so the default
    // Rich.docx comes back as Rich.fodt, Rich.txt and Rich.pdf.
    QString writeRichSample(const QString& name = QStringLiteral("Rich.docx"))
    {
        const QString path = pathFor(name);
        platform::Error error;
        // This has to be an EXPECT, since gtest's ASSERT macros need a function that returns void.
        // After a failed write the path is still returned, and the caller then fails when it opens
        // the file.
        EXPECT_TRUE(
            JXDocxWriter::writeAttributedString_toPath_attributes_error(docxrichsample::richText(), path, {}, &error))
            << error.localizedRecoverySuggestion().toStdString();
        return path;
    }
};

// Notes are numbered per kind, inline ones first; each comment is one range with its reference after the
// range's end, also over two paragraphs; authors and the shared date are on the comments.
TEST_F(JXDocxWriterNotesTablesTest, NotesAndCommentsGoToTheirPartsWithReferencesInTheBody)
{
    JXDocxWriter writer(docxrichsample::richText());
    const QMap<QString, QByteArray> parts = docxnotestables::partsOf(writer);
    const QString document = docxnotestables::partText(parts, QStringLiteral("word/document.xml"));
    const QString footnotes = docxnotestables::partText(parts, QStringLiteral("word/footnotes.xml"));
    const QString endnotes = docxnotestables::partText(parts, QStringLiteral("word/endnotes.xml"));
    const QString comments = docxnotestables::partText(parts, QStringLiteral("word/comments.xml"));

    // The captures come in body order, so this checks the numbering as well as the count: ids rise
    // from 1 in the order in which the references stand in the text. Endnotes below start again at
    // 1.
    EXPECT_EQ(docxnotestables::captures(document, QStringLiteral("<w:footnoteReference w:id=\"(\\d+)\"")),
        QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(docxnotestables::captures(document, QStringLiteral("<w:endnoteReference w:id=\"(\\d+)\"")),
        QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // The placeholder that marks an inline note's place must be replaced by the reference, and the
    // note's text must move out of the body into its own part.
    EXPECT_FALSE(document.contains(QStringLiteral("{$NOTE_ANCHOR}")));
    EXPECT_FALSE(document.contains(QStringLiteral("An inline footnote.")));
    // Matching up to both tags pins the whole content of the run: the word before a note ends
    // right there, with nothing of the placeholder left behind it.
    EXPECT_TRUE(document.contains(QStringLiteral(">roof</w:t>")));
    // The inline note text comes first, the linked ones after, each with its own reference mark.
    EXPECT_LT(footnotes.indexOf(QStringLiteral("An inline footnote.")),
        footnotes.indexOf(QStringLiteral("A linked footnote.")));
    // One mark for each of the three references found in the body. The separator entry checked
    // next has the id -1, so it stays clear of the ids counted from 1.
    EXPECT_EQ(footnotes.count(QStringLiteral("<w:footnoteRef/>")), 3);
    EXPECT_EQ(footnotes.count(QStringLiteral("w:type=\"separator\" w:id=\"-1\"")), 1);
    EXPECT_EQ(endnotes.count(QStringLiteral("<w:endnoteRef/>")), 2);
    EXPECT_FALSE(footnotes.contains(QStringLiteral("{$NOTE_LABEL}")));

    // Ann occurs twice because these are two comments of hers; comments are not gathered by
    // author. The order is that of the entries in the comments part.
    EXPECT_EQ(docxnotestables::captures(comments, QStringLiteral("w:author=\"([^\"]+)\"")),
        QStringList({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("Cy")}));
    const QStringList dates = docxnotestables::captures(comments, QStringLiteral("w:date=\"([^\"]+)\""));
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(dates.size(), 4);
    EXPECT_TRUE(dates.first().endsWith(u'Z'));
    // All four dates equal the first one, so the writer stamps one time on the whole package and
    // does not ask the clock again for each comment.
    EXPECT_EQ(dates.count(dates.first()), 4);
    for (const QString& id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        const QString start = QStringLiteral("<w:commentRangeStart w:id=\"%1\"/>").arg(id);
        const QString end = QStringLiteral("<w:commentRangeEnd w:id=\"%1\"/>").arg(id);
        const QString reference = QStringLiteral("<w:commentReference w:id=\"%1\"/>").arg(id);
        // The counts of exactly one come before the position checks: indexOf gives -1 for a
        // missing string, and only with each string present do the comparisons below speak about
        // real positions.
        EXPECT_EQ(document.count(start), 1) << id.toStdString();
        EXPECT_EQ(document.count(end), 1) << id.toStdString();
        EXPECT_EQ(document.count(reference), 1) << id.toStdString();
        EXPECT_LT(document.indexOf(start), document.indexOf(end));
        EXPECT_LT(document.indexOf(end), document.indexOf(reference)) << id.toStdString();
    }
    // Cy's range starts in one paragraph and ends in the next.
    const QString cy = document.mid(document.indexOf(QStringLiteral("<w:commentRangeStart w:id=\"4\"/>")));
    EXPECT_LT(cy.indexOf(QStringLiteral("</w:p>")), cy.indexOf(QStringLiteral("<w:commentRangeEnd w:id=\"4\"/>")));
}

// A numbered list with a nested level, a bulleted list after it and a list in a footnote get three
// definitions of their own; the markers leave the text.
TEST_F(JXDocxWriterNotesTablesTest, ListsGetDefinitionsOfTheirOwn)
{
    JXDocxWriter writer(docxrichsample::richText());
    const QMap<QString, QByteArray> parts = docxnotestables::partsOf(writer);
    const QString document = docxnotestables::partText(parts, QStringLiteral("word/document.xml"));
    const QString footnotes = docxnotestables::partText(parts, QStringLiteral("word/footnotes.xml"));
    const QString numbering = docxnotestables::partText(parts, QStringLiteral("word/numbering.xml"));
    ASSERT_FALSE(numbering.isEmpty());
    // One numId is captured for each list paragraph, in text order. The five in the body are three
    // items of the numbered list, the nested one among them, and two bullets.
    const QStringList bodyLists = docxnotestables::captures(document, QStringLiteral("<w:numId w:val=\"(\\d+)\"/>"));
    const QStringList noteLists = docxnotestables::captures(footnotes, QStringLiteral("<w:numId w:val=\"(\\d+)\"/>"));
    ASSERT_EQ(bodyLists.size(), 5);
    ASSERT_EQ(noteLists.size(), 1);
    // The nested item shares the numId of the items around it, since nesting is told by the level
    // alone. The two bullets share another numId, and the list in the footnote has one that the
    // body does not use.
    EXPECT_EQ(bodyLists.mid(0, 3), QStringList(3, bodyLists.first()));
    EXPECT_EQ(bodyLists.at(3), bodyLists.at(4));
    EXPECT_NE(bodyLists.at(0), bodyLists.at(3));
    EXPECT_FALSE(bodyLists.contains(noteLists.first()));
    // Levels count from 0: the numbered list goes 0, 1, 0 and the bullets are both at 0.
    EXPECT_EQ(docxnotestables::captures(document, QStringLiteral("<w:ilvl w:val=\"(\\d+)\"/>")),
        QStringList(
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // The space at the end of the search string matters: without it, numId, numFmt and the root
    // element numbering would be counted too. The same goes for lvl and lvlText on the next line.
    EXPECT_EQ(numbering.count(QStringLiteral("<w:num ")), 3);
    // Each definition is written with nine levels, however few the text uses: 3 lists times 9
    // levels make 27.
    EXPECT_EQ(numbering.count(QStringLiteral("<w:lvl ")), 27);
    // Word draws the marker from the numbering definition. Were it left in the text as well, the
    // reader of the document would see it twice.
    EXPECT_FALSE(document.contains(QStringLiteral(">1.</w:t>")));
    EXPECT_TRUE(document.contains(QStringLiteral(">First item</w:t>")));
    // The numbered list: level 0 decimal with a full stop, level 1 lower letters with a parenthesis.
    const QString numbered = numbering.mid(
        numbering.indexOf(QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"").arg(bodyLists.first().toInt() - 1)));
    // No arg() is called on this literal or the next, so %1 and %2 stay as they are. They are the
    // level text's own placeholders for the counters of the first and second level, not Qt's.
    EXPECT_TRUE(numbered.contains(QStringLiteral(
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>")));
    EXPECT_TRUE(numbered.contains(
        QStringLiteral("<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText "
                       "w:val=\"%2)\"/>")));
    const QString bulleted = numbering.mid(
        numbering.indexOf(QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"").arg(bodyLists.at(3).toInt() - 1)));
    // Here arg() does fill in %1, the id. Because startsWith is used, the definition's opening is
    // fixed to the letter: the multi-level type comes first, and then level 0 with its bullet.
    EXPECT_TRUE(
        bulleted.startsWith(QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"><w:multiLevelType "
                                           "w:val=\"hybridMultilevel\"/><w:lvl w:ilvl=\"0\"><w:start "
                                           "w:val=\"1\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\uF0B7\"/>")
                                .arg(bodyLists.at(3).toInt() - 1)))
        << bulleted.left(400).toStdString();
}

// The level texts, formats and fonts of the marker formats, and the markers found at a paragraph's start.
TEST_F(JXDocxWriterNotesTablesTest, LevelTextsAndMarkers)
{
    const struct {
        QStringList formats; // outermost first
        // Goes to the last list of the case alone; the lists around it get 0.
        unsigned innermostOptions;
        const char* numberFormat;
        QString levelText;
        // True where the bullet needs a font of its own to look right. The plain hyphen is a
        // bullet too but needs none, so the format alone does not decide this.
        bool hasFonts;
    } cases[] = {
        {{QStringLiteral("{disc}")}, 0, "bullet", QString(QChar(0xF0B7)), true},
        {{QStringLiteral("{decimal}.")}, 0, "decimal", QStringLiteral("%1."), false},
        {{QStringLiteral("{decimal}."), QStringLiteral("{decimal}."), QStringLiteral("({lower-roman})")}, 0,
            "lowerRoman", QStringLiteral("(%3)"), false},
        {{QStringLiteral("-")}, 0, "bullet", QStringLiteral("-"), false},
        {{QStringLiteral("{circle}")}, 0, "bullet", QStringLiteral("o"), true},
        {{QStringLiteral("{decimal}."), QStringLiteral("{decimal}.")}, platform::TextList::PrependEnclosingMarker,
            "decimal", QStringLiteral("%1.%2."), false},
        {{QStringLiteral("{upper-roman}")}, 0, "upperRoman", QStringLiteral("%1"), false},
    };
    for (const auto& c : cases) {
        QList<std::shared_ptr<platform::TextList>> lists;
        // Builds the chain of nested lists from the outside in. With two formats, i = 0 gets
        // options 0 and i = 1, the last, gets the case's options.
        for (qsizetype i = 0; i < c.formats.size(); ++i)
            lists.append(std::make_shared<platform::TextList>(
                c.formats.at(i), i + 1 == c.formats.size() ? c.innermostOptions : 0u));
        QString format;
        QList<std::pair<QByteArray, QString>> fonts;
        // The level counts from 0, so the last list of three is level 2, and its placeholder is
        // %3, as in the case "({lower-roman})" giving "(%3)". With PrependEnclosingMarker the
        // enclosing level's text comes first: "%1." and "%2." make "%1.%2.".
        const QString text = JXDocxWriter::listLevelTextForTextLists_level_numberFormat_fontInfo(
            lists, lists.size() - 1, &format, &fonts);
        EXPECT_EQ(text, c.levelText) << c.formats.join(u' ').toStdString();
        EXPECT_EQ(format, QLatin1String(c.numberFormat)) << c.formats.join(u' ').toStdString();
        EXPECT_EQ(!fonts.isEmpty(), c.hasFonts) << c.formats.join(u' ').toStdString();
    }
    // Makes one run of each string and gives the number of marker ranges, or -1 when no marker is
    // found. That keeps "no marker" apart from a list of ranges that is empty.
    const auto markers = [](std::initializer_list<const char*> strings) {
        QList<JXDocxRunInfo> runs;
        for (const char* string : strings)
            runs.append({QString::fromUtf8(string), std::nullopt, false});
        const std::optional<QList<platform::Range>> ranges = JXDocxWriter::listMarkerRangesForRuns(runs);
        return ranges ? ranges->size() : qsizetype(-1);
    };
    // A marker is a tab, some text and a second tab at the start of the paragraph. Within one run
    // it is one range; spread over three runs, as in the next line, it takes three.
    EXPECT_EQ(markers({"\t1.\tWords"}), 1);
    EXPECT_EQ(markers({"\t", "1.", "\tWords"}), 3);
    // Nothing stands between the tabs, so this is ordinary text that begins with two tabs and has
    // to be kept as it is.
    EXPECT_EQ(markers({"\t\tWords"}), -1);
    EXPECT_EQ(markers({"\tno second tab"}), -1);
    EXPECT_EQ(markers({"Words"}), -1);

    // Levels 0 and 2 only: level 1 is put midway and the list is padded to nine levels.
    const auto first = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
    const auto third = std::make_shared<platform::TextList>(QStringLiteral("{lower-alpha}."));
    MutableAttributedString text;
    docxrichsample::appendListItem(text, {first}, QStringLiteral("1."), QStringLiteral("One"));
    // Three lists deep is level 2. No item of this text stands at level 1, so the writer meets no
    // marker or indent for it and has to fill the gap itself.
    docxrichsample::appendListItem(text, {first, first, third}, QStringLiteral("a."), QStringLiteral("Deep"));
    JXDocxWriter writer(text);
    const QString numbering
        = docxnotestables::partText(docxnotestables::partsOf(writer), QStringLiteral("word/numbering.xml"));
    // Nine levels mean a single definition: both items belong to the same list in spite of the gap
    // between their levels.
    EXPECT_EQ(numbering.count(QStringLiteral("<w:lvl ")), 9);
    // The filled-in level is a bullet with empty text that starts at 0, so it would show nothing
    // if it were used.
    EXPECT_TRUE(numbering.contains(QStringLiteral(
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"0\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\"/>")))
        << numbering.toStdString();
    // A list paragraph without a marker records no definition, and so refers to none.
    {
        MutableAttributedString unmarked;
        textbuilders::append(unmarked, QStringLiteral("No marker here\n"),
            docxrichsample::with(docxrichsample::plain(),
                {{platform::ParagraphStyleAttributeName, QVariant::fromValue(docxrichsample::listStyle({first}))}}));
        JXDocxWriter unmarkedWriter(unmarked);
        const QMap<QString, QByteArray> parts = docxnotestables::partsOf(unmarkedWriter);
        // The three checks belong together. A numbering reference in the body without the part, or
        // a content type entry for a part that is not there, would make the package contradict
        // itself.
        EXPECT_FALSE(parts.contains(QStringLiteral("word/numbering.xml")));
        EXPECT_FALSE(docxnotestables::partText(parts, QStringLiteral("word/document.xml"))
                         .contains(QStringLiteral("<w:numPr>")));
        EXPECT_FALSE(docxnotestables::partText(parts, QStringLiteral("[Content_Types].xml"))
                         .contains(QStringLiteral("numbering")));
    }
    // Level 0 at 36 points with its first tab at 18, level 2 at 108; the gap at 72.
    EXPECT_TRUE(numbering.contains(QStringLiteral("<w:ind w:start=\"720\" w:hanging=\"360\"/>")));
    EXPECT_TRUE(numbering.contains(QStringLiteral("<w:ind w:start=\"1440\"")));
}

// The table's grid, borders said once for the table, the merges and the placeholder for the cell that
// reaches down; a percentage width counts in fiftieths.
TEST_F(JXDocxWriterNotesTablesTest, TablesWithMergesBordersAndWidths)
{
    MutableAttributedString text;
    docxrichsample::appendTable(text);
    textbuilders::append(text, QStringLiteral("After\n"), docxrichsample::plain());
    JXDocxWriter writer(text);
    const QString document
        = docxnotestables::partText(docxnotestables::partsOf(writer), QStringLiteral("word/document.xml"));
    EXPECT_EQ(document.count(QStringLiteral("<w:tbl>")), 1);
    EXPECT_EQ(document.count(QStringLiteral("<w:tr>")), 3);
    // Three cells in the first row, three in the second with the placeholder counted, and two in
    // the last, where one cell is two columns wide: 3 + 3 + 2 = 8.
    EXPECT_EQ(document.count(QStringLiteral("<w:tc>")), 8) << document.toStdString();
    // The text width of 9360 twentieths of a point, or 468 points, is shared equally by three
    // columns: 9360 / 3 = 3120.
    EXPECT_EQ(document.count(QStringLiteral("<w:gridCol w:w=\"3120\"/>")), 3);
    EXPECT_TRUE(document.contains(QStringLiteral("<w:tblW w:w=\"9360\" w:type=\"dxa\"/>")));
    // Border sizes are in eighths of a point, so 8 is one point. Six is one entry for each of the
    // four outer edges and the two kinds of inside line; borders repeated in the cells would raise
    // the count.
    EXPECT_EQ(document.count(QStringLiteral("w:val=\"single\" w:sz=\"8\" w:color=\"000000\"")), 6);
    // The cell margin is in twentieths of a point: 40 is two points.
    EXPECT_TRUE(document.contains(QStringLiteral("<w:tblCellMar><w:top w:w=\"40\" w:type=\"dxa\"/>")));
    EXPECT_FALSE(document.contains(QStringLiteral("<w:tcBorders>")));
    // A vertical merge has no row count in the file. The top cell says restart, and the cell below
    // it says continue and holds just an empty paragraph, since a table cell must contain at least
    // one.
    EXPECT_TRUE(document.contains(QStringLiteral("<w:gridSpan w:val=\"1\"/><w:vMerge w:val=\"restart\"/>")));
    EXPECT_TRUE(document.contains(
        QStringLiteral("<w:tc><w:tcPr><w:gridSpan w:val=\"1\"/><w:vMerge w:val=\"continue\"/></w:tcPr><w:p/></w:tc>")));
    EXPECT_TRUE(document.contains(QStringLiteral("<w:gridSpan w:val=\"2\"/>")));
    EXPECT_TRUE(document.contains(QStringLiteral("</w:tbl><w:p>")));

    // A page break right after the table's last cell gets an empty paragraph outside the table first.
    MutableAttributedString broken;
    docxrichsample::appendTable(broken);
    // U+000C, the form feed, is the page break character in the text. It opens the paragraph that
    // directly follows the table.
    textbuilders::append(broken, QStringLiteral("\u000CNext page\n"), docxrichsample::plain());
    JXDocxWriter brokenWriter(broken);
    const QString brokenDocument
        = docxnotestables::partText(docxnotestables::partsOf(brokenWriter), QStringLiteral("word/document.xml"));
    const QString afterTable = brokenDocument.mid(brokenDocument.indexOf(QStringLiteral("</w:tbl>")));
    // Still three rows: the break must not add to the table.
    EXPECT_EQ(brokenDocument.count(QStringLiteral("<w:tr>")), 3);
    // In the text after the table, a paragraph has to close before the page break appears.
    EXPECT_LT(afterTable.indexOf(QStringLiteral("</w:p>")), afterTable.indexOf(QStringLiteral("w:type=\"page\"")))
        << afterTable.left(600).toStdString();

    // Row 0 of a two-column table is one cell two rows high at its end: the next row gets a placeholder at
    // its end; cells of their own borders write them; a 50 percent table is 2500 fiftieths and
    // its grid shares half the text width.
    const auto table = std::make_shared<platform::TextTable>(2);
    table->setContentWidth(50, platform::TextBlock::ValueType::Percentage);
    MutableAttributedString second;
    // The fields are the words, row, row span, column and border width. "tall" covers column 1 of
    // both rows, so no text stands for row 1, column 1. The 0.4 among the 0.5s makes the borders
    // differ, so they cannot be said once for the whole table.
    for (const auto& [words, row, rowSpan, column, border] :
        {std::tuple {"left", 0, 1, 0, 0.4}, std::tuple {"tall", 0, 2, 1, 0.5}, std::tuple {"below", 1, 1, 0, 0.5}}) {
        const auto block = std::make_shared<platform::TextTableBlock>(table, row, rowSpan, column, 1);
        block->setWidth(border, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
        ParagraphStyle style;
        style.setTextBlocks({block});
        // The newline ends the paragraph, and the block in its paragraph style is what ties it to
        // its cell.
        textbuilders::append(second, QString::fromLatin1(words) + u'\n',
            docxrichsample::with(
                docxrichsample::plain(), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    }
    JXDocxWriter secondWriter(second);
    const QString secondDocument
        = docxnotestables::partText(docxnotestables::partsOf(secondWriter), QStringLiteral("word/document.xml"));
    EXPECT_TRUE(secondDocument.contains(QStringLiteral("<w:tblW w:w=\"2500\" w:type=\"pct\"/>")));
    // Half of the text width of 9360 is 4680, and two equal columns of that are 2340 each.
    EXPECT_EQ(secondDocument.count(QStringLiteral("<w:gridCol w:w=\"2340\"/>")), 2) << secondDocument.toStdString();
    // One for each of the three cells with text; the placeholder cell writes no borders.
    EXPECT_EQ(secondDocument.count(QStringLiteral("<w:tcBorders>")), 3);
    const QString lastRow = secondDocument.mid(secondDocument.lastIndexOf(QStringLiteral("<w:tr>")));
    EXPECT_TRUE(lastRow.contains(QStringLiteral(">below</w:t>")));
    EXPECT_TRUE(lastRow.contains(QStringLiteral("<w:vMerge w:val=\"continue\"/>")));
}

// One picture met three times is stored once and drawn three times at its size; a picture that does not
// decode still gets a size and a name; a file that is no picture is left out.
TEST_F(JXDocxWriterNotesTablesTest, PicturesAreStoredOnceAndDrawnAtTheirSize)
{
    JXDocxWriter writer(docxrichsample::richText());
    const QMap<QString, QByteArray> parts = docxnotestables::partsOf(writer);
    QStringList media;
    for (const QString& name : parts.keys())
        if (name.startsWith(QLatin1String("word/media/")))
            media.append(name);
    // The whole list is compared, so a second copy under another name would fail here. The space
    // in a picture's file name becomes an underscore in the part name.
    EXPECT_EQ(media, QStringList({QStringLiteral("word/media/Cloud_Picture.png")}));
    EXPECT_EQ(parts.value(QStringLiteral("word/media/Cloud_Picture.png")), docxrichsample::pngData());
    const QString document = docxnotestables::partText(parts, QStringLiteral("word/document.xml"));
    // The drawing ids start at 1025 and rise with each drawing, not with each stored file: three
    // drawings of one picture still need three ids.
    EXPECT_EQ(docxnotestables::captures(document, QStringLiteral("<wp:docPr id=\"(\\d+)\"")),
        QStringList({QStringLiteral("1025"), QStringLiteral("1026"), QStringLiteral("1027")}));
    // Sizes are in EMU, 12700 to the point: 40 points are 508000 and 20 points are 254000.
    EXPECT_EQ(document.count(QStringLiteral("<wp:extent cx=\"508000\" cy=\"254000\"/>")), 3);
    const QStringList embeds = docxnotestables::captures(document, QStringLiteral("r:embed=\"([^\"]+)\""));
    ASSERT_EQ(embeds.size(), 3);
    // All three drawings use the same relationship id, so the single stored picture also has a
    // single relationship that the body refers to.
    EXPECT_EQ(embeds.count(embeds.first()), 3);
    EXPECT_TRUE(docxnotestables::partText(parts, QStringLiteral("[Content_Types].xml"))
                    .contains(QStringLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>")));

    MutableAttributedString text;
    // A picture in the text is the object replacement character U+FFFC with the attachment as its
    // attribute; without that character there would be nothing to hang the attachment on.
    const auto attach = [&text](const QByteArray& data, const QString& name) {
        const auto attachment = platform::TextAttachment::make(platform::FileWrapper::regularFile(data, name));
        textbuilders::append(text, QString(QChar(0xFFFC)),
            docxrichsample::with(
                docxrichsample::plain(), {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
    };
    attach(QByteArray("PICT data that does not decode"), QStringLiteral("old.pict"));
    attach(QByteArray("movie"), QStringLiteral("clip.mov"));
    attach(docxrichsample::pngData(), QStringLiteral("image.png"));
    // One more zero byte makes the content differ while the name stays the same. It may not be
    // taken for the picture before it, and so is stored as image-1.png.
    attach(docxrichsample::pngData() + QByteArray(1, '\0'), QStringLiteral("image.png"));
    JXDocxWriter second(text);
    const QMap<QString, QByteArray> secondParts = docxnotestables::partsOf(second);
    EXPECT_TRUE(secondParts.contains(QStringLiteral("word/media/old.pict")));
    EXPECT_FALSE(secondParts.contains(QStringLiteral("word/media/clip.mov")));
    EXPECT_TRUE(secondParts.contains(QStringLiteral("word/media/image.png")));
    EXPECT_TRUE(secondParts.contains(QStringLiteral("word/media/image-1.png")));
    const QString secondDocument = docxnotestables::partText(secondParts, QStringLiteral("word/document.xml"));
    // Without a decoded size the drawing falls back to 914400 EMU each way, which is one inch or
    // 72 points. Its id is 1025 because it is the first drawing of this text.
    EXPECT_TRUE(secondDocument.contains(
        QStringLiteral("<wp:extent cx=\"914400\" cy=\"914400\"/><wp:docPr id=\"1025\" name=\"old.pict\"/>")))
        << secondDocument.toStdString();
}

// Every part passes the schema, and every r:id of a part resolves in that part's own relationships, also a
// link and a picture inside a footnote.
TEST_F(JXDocxWriterNotesTablesTest, EveryPartPassesTheSchemaAndResolvesItsRelationships)
{
    MutableAttributedString text = docxrichsample::richText();
    // The note holds a link and a picture of its own, so the footnotes part needs relationships
    // too, apart from those of the body.
    MutableAttributedString note;
    textbuilders::append(note, QStringLiteral("See "), docxrichsample::plain());
    textbuilders::append(note, QStringLiteral("the site"),
        docxrichsample::with(
            docxrichsample::plain(), {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/"))}}));
    const auto attachment = platform::TextAttachment::make(
        platform::FileWrapper::regularFile(docxrichsample::pngData(), QStringLiteral("Cloud Picture.png")));
    textbuilders::append(note, QString(QChar(0xFFFC)),
        docxrichsample::with(
            docxrichsample::plain(), {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
    // The word that carries the footnote is itself a link to the same address. Thus one address
    // has to appear in the relationships of both the body and the footnotes.
    textbuilders::append(text, QStringLiteral("Linked"),
        docxrichsample::with(docxrichsample::plain(),
            {{JXDocxLinkedFootnoteAttributeName, QVariant::fromValue(platform::AttributedString(note))},
                {platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/"))}}));
    JXDocxWriter writer(text);
    const QMap<QString, QByteArray> parts = docxnotestables::partsOf(writer);
    REQUIRE_TOOL("xmllint");
    const QString schema
        = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("docx/wordprocessingml.rng"));
    int referenced = 0;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        // Pictures are not XML, so neither the schema nor the search for ids applies to them. The
        // content types and the relationship parts do go through the schema.
        if (it.key().startsWith(QLatin1String("word/media/")))
            continue;
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(it.value(), schema)) << it.key().toStdString();
        // Relationship parts have no relationships of their own, and the parts outside word/ are
        // not looked up in word/_rels.
        if (!it.key().startsWith(QLatin1String("word/")) || it.key().contains(QLatin1String("_rels")))
            continue;
        // For word/footnotes.xml the name after "word/" is footnotes.xml, which leads to
        // word/_rels/footnotes.xml.rels. If that part is absent, rels is empty and each id found
        // in the part fails.
        const QString rels = docxnotestables::partText(
            parts, QStringLiteral("word/_rels/%1.rels").arg(it.key().mid(QStringLiteral("word/").size())));
        for (const QString& id :
            docxnotestables::captures(QString::fromUtf8(it.value()), QStringLiteral("r:(?:id|embed)=\"([^\"]+)\""))) {
            EXPECT_TRUE(rels.contains(QStringLiteral("Id=\"%1\"").arg(id)))
                << it.key().toStdString() << " " << id.toStdString();
            ++referenced;
        }
    }
    // Shows that the loop really found ids to check. Six are certain: three pictures and the new
    // link in the body, and the link and the picture in the new footnote.
    EXPECT_GE(referenced, 6);
    const QString footnoteRels = docxnotestables::partText(parts, QStringLiteral("word/_rels/footnotes.xml.rels"));
    EXPECT_TRUE(footnoteRels.contains(QStringLiteral("Target=\"https://example.org/\"")));
    EXPECT_TRUE(footnoteRels.contains(QStringLiteral("Target=\"media/Cloud_Picture.png\"")));
    EXPECT_TRUE(docxnotestables::partText(parts, QStringLiteral("word/_rels/document.xml.rels"))
                    .contains(QStringLiteral("Target=\"https://example.org/\"")));
}

// LibreOffice reads the notes by class, the comments with their authors and ends, the lists with their
// markers and the table's spans; the picture is one media file, drawn three times at its size.
TEST_F(JXDocxWriterNotesTablesTest, LibreOfficeReadsNotesCommentsListsTablesAndPictures)
{
    REQUIRE_TOOL("soffice");
    const QString path = writeRichSample();
    const QString out = pathFor(QStringLiteral("converted"));
    QDir().mkpath(out);
    // The flat form of ODT is one XML file, so it can be searched as text without unpacking.
    ASSERT_EQ(testtools::convertWithLibreOffice(path, QStringLiteral("fodt"), out).exitCode, 0);
    const QString odt = docxnotestables::readFile(out + QStringLiteral("/Rich.fodt"));
    ASSERT_FALSE(odt.isEmpty());
    EXPECT_EQ(odt.count(QRegularExpression(QStringLiteral("<text:note [^>]*text:note-class=\"footnote\""))), 3);
    EXPECT_EQ(odt.count(QRegularExpression(QStringLiteral("<text:note [^>]*text:note-class=\"endnote\""))), 2);
    EXPECT_EQ(
        docxnotestables::captures(odt, QStringLiteral("<office:annotation[^>]*>\\s*<dc:creator>([^<]+)</dc:creator>")),
        QStringList({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("Cy")}))
        << odt.mid(odt.indexOf(QStringLiteral("<office:annotation"))).left(3000).toStdString();
    EXPECT_EQ(odt.count(QStringLiteral("<office:annotation-end ")), 4);
    EXPECT_EQ(odt.count(QStringLiteral("table:number-rows-spanned=\"2\"")), 1);
    EXPECT_EQ(odt.count(QStringLiteral("table:number-columns-spanned=\"2\"")), 1);
    // A spanned position is still written, as a covered cell: one below the cell that is two rows
    // high, and one beside the cell that is two columns wide.
    EXPECT_GE(odt.count(QStringLiteral("<table:covered-table-cell")), 2);
    EXPECT_TRUE(odt.contains(QStringLiteral("style:num-suffix=\".\" style:num-format=\"1\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("style:num-suffix=\")\" style:num-format=\"a\"")));
    // ODF counts list levels from 1, so level 1 here is the level 0 of the DOCX part.
    EXPECT_TRUE(odt.contains(QStringLiteral("<text:list-level-style-bullet text:level=\"1\"")));

    // In the text export LibreOffice writes the list labels out as characters, so this shows the
    // numbers it works out itself. That "2." follows the nested "a)" shows that the outer count
    // goes on past the nested item.
    ASSERT_EQ(testtools::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), out).exitCode, 0);
    const QString plain = docxnotestables::readFile(out + QStringLiteral("/Rich.txt"));
    EXPECT_TRUE(plain.contains(QStringLiteral("1. First item"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("2. Second item")));
    EXPECT_TRUE(plain.contains(QStringLiteral("a) Nested item")));
    // The bullet was written as U+F0B7 together with its font; LibreOffice turns that into the
    // ordinary bullet U+2022.
    EXPECT_TRUE(plain.contains(QStringLiteral("\u2022 First bullet")));

    REQUIRE_TOOL("zipinfo");
    const QString listing
        = QString::fromUtf8(testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), path}).standardOutput);
    // With -1, zipinfo prints one entry name per line, so the count is the number of media entries
    // in the file as written to disk.
    EXPECT_EQ(listing.count(QStringLiteral("word/media/")), 1) << listing.toStdString();

    REQUIRE_TOOL("pdfimages");
    const QString pdfFolder = pathFor(QStringLiteral("pdf"));
    QDir().mkpath(pdfFolder);
    const testtools::ToolResult pdf = testtools::convertWithLibreOffice(path, QStringLiteral("pdf"), pdfFolder);
    // Judged by the file that the next tool needs; the converter's own output is printed if it is
    // not there.
    ASSERT_TRUE(QFileInfo::exists(pdfFolder + QStringLiteral("/Rich.pdf")))
        << pdf.standardOutput.toStdString() << pdf.standardError.toStdString();
    const QString images = QString::fromUtf8(testtools::runTool(
        QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfFolder + QStringLiteral("/Rich.pdf")})
                                                 .standardOutput);
    // The header lines, then one line per drawn picture: 40 by 20 pixels at 72 pixels per inch.
    const QStringList lines = images.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lines.size(), 3) << images.toStdString();
    for (const QString& line : lines) {
        // The columns are padded with blanks; simplified() makes each gap a single space, so that
        // fields can be taken by position. Fields 3 and 4 are the pixel width and height, and 12
        // is the horizontal resolution: 40 pixels at 72 per inch are drawn 40 points wide, the
        // 508000 EMU of the drawing.
        const QStringList fields = line.simplified().split(u' ');
        ASSERT_GE(fields.size(), 14);
        EXPECT_EQ(fields.at(3), QStringLiteral("40"));
        EXPECT_EQ(fields.at(4), QStringLiteral("20"));
        EXPECT_EQ(fields.at(12), QStringLiteral("72")) << line.toStdString();
    }
}

// The writer's own reader gets back the notes of both kinds, the comments with their authors and ranges,
// the list markers and levels, the table's spans, borders and widths, and the picture's bytes.
TEST_F(JXDocxWriterNotesTablesTest, TheReaderGetsBackWhatWasWritten)
{
    const QString path = writeRichSample();
    JXDocxParser parser(QUrl::fromLocalFile(path));
    platform::Error error;
    ASSERT_TRUE(parser.readWithError(&error)) << error.localizedDescription().toStdString();
    ASSERT_TRUE(parser.attributedString);
    // This and the string below are references into the parser's result, so the parser has to live
    // to the end of the test.
    const platform::AttributedString& text = *parser.attributedString;
    const QString& string = text.string();
    QStringList footnotes, endnotes, comments;
    QList<std::pair<QString, QString>> commented;
    // A run ends wherever the attributes change. One comment may therefore arrive in several
    // pieces, which are joined again below.
    text.enumerateAttributes(
        platform::Range(0, text.length()), {}, [&](const Attributes& attributes, platform::Range range, bool&) {
            // The value may hold an attributed string or something that converts to a plain one;
            // both are brought down to their text.
            const auto noteText = [](const QVariant& value) {
                return value.metaType() == QMetaType::fromType<platform::AttributedString>()
                    ? value.value<platform::AttributedString>().string()
                    : value.toString();
            };
            if (const QVariant note = attributes.value(JXDocxLinkedFootnoteAttributeName); note.isValid())
                footnotes.append(noteText(note).trimmed());
            if (const QVariant note = attributes.value(JXDocxLinkedEndnoteAttributeName); note.isValid())
                endnotes.append(noteText(note).trimmed());
            if (const QVariant comment = attributes.value(JXDocxLinkedCommentAttributeName); comment.isValid()) {
                const QVariantMap value = comment.toMap();
                const QString author = value.value(JXDocxLinkedCommentAuthor).toString();
                // A new entry starts when there is none yet, or when the author or the comment's
                // text differs from the last entry. The order of the tests matters: both lists
                // grow together, so comments.last() is valid once commented is known not to be
                // empty. contains() is used because the stored text was trimmed and this one was
                // not.
                if (commented.isEmpty() || commented.last().first != author
                    || !noteText(value.value(JXDocxLinkedCommentText)).contains(comments.last()))
                    comments.append(noteText(value.value(JXDocxLinkedCommentText)).trimmed()),
                        commented.append({author, QString()});
                commented.last().second += string.mid(range.location, range.length);
            }
        });
    EXPECT_EQ(footnotes.size(), 3) << footnotes.join(u'|').toStdString();
    EXPECT_TRUE(footnotes.join(u'|').contains(QStringLiteral("An inline footnote.")));
    EXPECT_TRUE(footnotes.join(u'|').contains(QStringLiteral("A linked footnote.")));
    EXPECT_EQ(endnotes.size(), 2) << endnotes.join(u'|').toStdString();
    ASSERT_EQ(commented.size(), 4) << comments.join(u'|').toStdString();
    // The commented words have to come back exactly, with no space or neighbouring word, so the
    // range marks stand at the right characters.
    EXPECT_EQ(commented.at(0), std::pair(QStringLiteral("Ann"), QStringLiteral("storm")));
    EXPECT_EQ(commented.at(1), std::pair(QStringLiteral("Bob"), QStringLiteral("went")));
    EXPECT_EQ(commented.at(3).first, QStringLiteral("Cy"));
    // Cy's comment covers two paragraphs and so comes in at least two pieces; joined to one entry,
    // it begins in the first paragraph and ends in the second.
    EXPECT_TRUE(commented.at(3).second.startsWith(QStringLiteral("Over the first")));
    EXPECT_TRUE(commented.at(3).second.endsWith(QStringLiteral("and the second paragraph")));
    // Lists: markers back in the text, the nested level one list deeper.
    EXPECT_TRUE(string.contains(QStringLiteral("\t1.\tFirst item\n"))) << string.toStdString();
    EXPECT_TRUE(string.contains(QStringLiteral("\t2.\tSecond item\n")));
    const qsizetype nested = string.indexOf(QStringLiteral("Nested item"));
    // The position is used for an attribute lookup next, so a missing word must stop the test
    // here.
    ASSERT_GE(nested, 0);
    const ParagraphStyle nestedStyle
        = text.attribute(platform::ParagraphStyleAttributeName, nested).value<ParagraphStyle>();
    EXPECT_EQ(nestedStyle.textLists().size(), 2);
    const qsizetype bullet = string.indexOf(QStringLiteral("First bullet"));
    ASSERT_GE(bullet, 0);
    const ParagraphStyle bulletStyle
        = text.attribute(platform::ParagraphStyleAttributeName, bullet).value<ParagraphStyle>();
    ASSERT_EQ(bulletStyle.textLists().size(), 1);
    EXPECT_FALSE(bulletStyle.textLists().first()->isOrdered());
    // The table: B two rows high, G two columns wide, one-point borders, three equal columns.
    const auto cellAt = [&](const QString& words) -> std::shared_ptr<platform::TextTableBlock> {
        const qsizetype at = string.indexOf(words);
        if (at < 0)
            return nullptr;
        const ParagraphStyle style = text.attribute(platform::ParagraphStyleAttributeName, at).value<ParagraphStyle>();
        return style.textBlocks().isEmpty()
            ? nullptr
            : std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().last());
    };
    const auto b = cellAt(QStringLiteral("Cell B"));
    const auto g = cellAt(QStringLiteral("Cell G"));
    const auto i = cellAt(QStringLiteral("Cell I"));
    ASSERT_TRUE(b && g && i);
    EXPECT_EQ(b->rowSpan(), 2);
    EXPECT_EQ(g->columnSpan(), 2);
    // Rows and columns count from 0, so this is the bottom right cell of three by three. Its
    // column is 2 although it is the second cell of its row, because the cell before it takes
    // columns 0 and 1.
    EXPECT_EQ(i->startingRow(), 2);
    EXPECT_EQ(i->startingColumn(), 2);
    EXPECT_EQ(b->table()->numberOfColumns(), 3);
    EXPECT_DOUBLE_EQ(b->width(platform::TextBlock::Layer::Border, platform::TextBlock::Edge::MinX).value, 1);
    // The picture's bytes.
    int pictures = 0;
    text.enumerateAttribute(platform::AttachmentAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range, bool&) {
            // The type is checked first, so stretches of text without an attachment are passed
            // over and not counted.
            if (value.metaType() != QMetaType::fromType<std::shared_ptr<platform::TextAttachment>>())
                return;
            const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>();
            ++pictures;
            EXPECT_TRUE(attachment->fileWrapper());
            // EXPECT lets the code go on after a failure, so the wrapper is tested again before it
            // is used.
            if (attachment->fileWrapper())
                EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), docxrichsample::pngData());
        });
    // Stored once in the package, the picture is still met at each of its three places in the
    // text.
    EXPECT_EQ(pictures, 3);
}
