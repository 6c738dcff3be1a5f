// Older links files and project notes: the "Links" element written from texts and put back into them,
// comment anchors, the property-list form converted to XML (made by plistlib, comment texts and colours in
// non-keyed archives), and the project notes folder.

#include "ProjectFilesTestSupport.h"

#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/notes/JXComment.h"
#include "platform/text/AttributeNames.h"

#include "support/NonKeyedArchiveBuilder.h"
#include "support/QtPrinters.h"

#include <QTimeZone>
#include <QUrl>

using namespace projectfilestest;
using platform::Range;

namespace {

const PLMXMLGenerator& generator()
{
    return PLMXMLGenerator::sharedInstance();
}

// Builds the attribute value of a link to a document. The identifier may be an integer or a
// string, and the tests check which of the two a reader gives back.
QVariantMap linkTo(const QVariant& identifier)
{
    return {{PLMPlumenerLinkKey, identifier}};
}

// Gives a null pointer where the text has no comment at the index. If a range is passed, it
// receives the extent of the comment around that index.
std::shared_ptr<JXComment> commentAt(const platform::AttributedString& text, qsizetype index, Range* range = nullptr)
{
    return text.attribute(JXCommentAttributeName, index, range).value<std::shared_ptr<JXComment>>();
}

// Writes a property list with plistlib from a Python literal; the archives are passed in as hexadecimal.
bool writePlistWithPython(const QString& path, const QString& literal, const QMap<QString, QByteArray>& archives = {})
{
    QString script = QStringLiteral("import plistlib\n");
    // Each archive becomes a Python variable named after its map key, so the literal can use that
    // name where it needs the bytes.
    for (auto it = archives.cbegin(); it != archives.cend(); ++it)
        script += QStringLiteral("%1 = bytes.fromhex('%2')\n").arg(it.key(), QString::fromLatin1(it.value().toHex()));
    // Both placeholders are filled in one call, so a percent sign with a digit inside the path or
    // the literal is not taken for a placeholder.
    script += QStringLiteral("with open('%1', 'wb') as f:\n    plistlib.dump(%2, f, fmt=plistlib.FMT_BINARY)\n")
                  .arg(path, literal);
    // An error in the script or the literal ends python3 with a non-zero code, which makes this
    // return false.
    return testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script}).exitCode == 0;
}

} // namespace

class LegacyLinksAndNotes : public ProjectFilesTest {
protected:
    // Comment texts are stored as package RTF, which the program installs at start-up.
    void SetUp() override
    {
        ProjectFilesTest::SetUp();
        JXPackageRTFCodec::install();
    }
};

TEST_F(LegacyLinksAndNotes, LinksAndCommentsOfBothTextsTravelThroughTheElement)
{
    // The ranges below cover whole words: 4,7 is "chapter", 12,3 is "two" and 29,4 is "here".
    platform::MutableAttributedString main(QStringLiteral("See chapter two and the note here."));
    main.addAttribute(platform::LinkAttributeName, linkTo(qint64(12)), Range(4, 7));
    main.addAttribute(platform::LinkAttributeName, linkTo(QStringLiteral("UUID-1")), Range(12, 3));
    // A web address is a plain string and not a document link, so it must not appear among the
    // LinkID elements.
    main.addAttribute(platform::LinkAttributeName, QStringLiteral("https://example.org"), Range(20, 4));
    auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Check")), true);
    comment->setFootnoteNumber(2);
    main.addAttribute(JXCommentAttributeName, QVariant::fromValue(comment), Range(29, 4));
    platform::MutableAttributedString notes(QStringLiteral("Notes"));
    notes.addAttribute(platform::LinkAttributeName, linkTo(qint64(3)), Range(0, 5));

    const platform::XMLElement links
        = generator().legacyXMLElementForPlumenerLinksAndCommentsInMainText_notesText(&main, &notes);
    const QString xml = xmlText(links);
    // The comparison stops after the comment's range because what follows is checked by reading it
    // back. The comment's ID is made when it is created, so it is filled in here.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Links Version=\"1.0\" Anchor=\"RTF\"><PlumenerLinks><TextLinks>"
                                              "<LinkID Range=\"4,7\">12</LinkID><LinkID Range=\"12,3\">UUID-1</LinkID>"
                                              "</TextLinks><NotesLinks><LinkID Range=\"0,5\">3</LinkID></NotesLinks>"
                                              "</PlumenerLinks><CommentsAndFootnotes><Comment IsFootnote=\"Yes\" "
                                              "FootnoteNumber=\"2\" Collapsed=\"No\" ID=\"%1\"><Range>29,4</Range>")
                                   .arg(comment->uniqueID())))
        << xml.toStdString();
    const platform::AttributedString plain(QStringLiteral("No links"));
    // With nothing to record in either text the result is a null element, not an empty Links
    // element.
    EXPECT_TRUE(generator().legacyXMLElementForPlumenerLinksAndCommentsInMainText_notesText(&plain, &plain).isNull());

    // Positions recorded only in the file (no "Anchor") are put back into plain texts.
    platform::XMLElement fileOnly = links;
    // While the Anchor attribute says RTF, the links are expected in the text itself and the
    // stored ranges are not used for them. The first case of the next test shows this.
    fileOnly.removeAttributeForName(QStringLiteral("Anchor"));
    // The new text takes over the characters but no attributes, so whatever is found in it below
    // was put there by the restore.
    platform::MutableAttributedString restored(main.string());
    generator().restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(fileOnly, restored, false);
    EXPECT_EQ(restored.attribute(platform::LinkAttributeName, 5), QVariant(linkTo(qint64(12))));
    // Identifiers are read as integers when positions come from the file. "UUID-1" is not a
    // number, so the link is placed but points to 0.
    EXPECT_EQ(restored.attribute(platform::LinkAttributeName, 13), QVariant(linkTo(qint64(0)))) << "read as integer";
    // A restored link also gets an empty tooltip over its range.
    EXPECT_EQ(restored.attribute(platform::ToolTipAttributeName, 5), QVariant(QString()));
    Range range;
    // Index 30 lies inside the comment and not at its start, so the range reported has to reach
    // back to 29.
    const auto placed = commentAt(restored, 30, &range);
    ASSERT_TRUE(placed);
    EXPECT_EQ(range, Range(29, 4));
    EXPECT_EQ(placed->string(), QStringLiteral("Check"));
    EXPECT_TRUE(placed->isFootnote());
    EXPECT_EQ(placed->footnoteNumber(), 2);

    platform::MutableAttributedString restoredNotes(notes.string());
    // The last argument selects the NotesLinks part. Passing false here would place the links of
    // the main text instead.
    generator().restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(fileOnly, restoredNotes, true);
    EXPECT_EQ(restoredNotes.attribute(platform::LinkAttributeName, 0), QVariant(linkTo(qint64(3))));
}

TEST_F(LegacyLinksAndNotes, ReadingRulesOfLinksAndCommentAnchors)
{
    // Ten characters, so the range 8,5 in the table would end at 13, past the end.
    const QString text = QStringLiteral("0123456789");
    // The probe is the index at which the restored text is examined, and linked tells whether a
    // link is expected there.
    struct Case {
        const char* name;
        const char* links;
        qsizetype probe;
        bool linked;
    };
    // The value "rtf" counts as an anchor mark in lower case too. A range that runs past the end
    // is dropped and not shortened: index 8 exists in the text but stays without a link. Ranges of
    // zero length and elements not named Links are ignored as well.
    const Case cases[] = {
        {"anchors in the RTF",
            R"(<Links Anchor="rtf"><PlumenerLinks><TextLinks><LinkID Range="1,2">5</LinkID>)"
            "</TextLinks></PlumenerLinks></Links>",
            1, false},
        {"positions from the file",
            R"(<Links><PlumenerLinks><TextLinks><LinkID Range="1,2">5</LinkID>)"
            "</TextLinks></PlumenerLinks></Links>",
            1, true},
        {"past the end",
            R"(<Links><PlumenerLinks><TextLinks><LinkID Range="8,5">5</LinkID>)"
            "</TextLinks></PlumenerLinks></Links>",
            8, false},
        {"zero length",
            R"(<Links><PlumenerLinks><TextLinks><LinkID Range="3,0">5</LinkID>)"
            "</TextLinks></PlumenerLinks></Links>",
            3, false},
        {"another element",
            R"(<Other><PlumenerLinks><TextLinks><LinkID Range="1,2">5</LinkID>)"
            "</TextLinks></PlumenerLinks></Other>",
            1, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh text, since a link left by the case before would hide a
        // missing one.
        platform::MutableAttributedString target(text);
        generator().restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(
            parseElement(QLatin1String(c.links)), target, false);
        EXPECT_EQ(target.attribute(platform::LinkAttributeName, c.probe).isValid(), c.linked) << c.name;
    }

    // Comment anchors: one naming a comment with its ID in the file becomes that comment; one whose comment
    // carries no ID loses its link and the comment goes to its stored range; an unknown one loses its link.
    // Links read from RTF are URLs, which lower-case the comment ID and read an integer identifier as an
    // IPv4 address: both still name what they named.
    platform::MutableAttributedString anchored(QStringLiteral("Alpha beta gamma delta epsilon"));
    anchored.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("plumcmt://C1")), Range(0, 5));
    anchored.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("plumlnk://300")), Range(23, 7));
    // No comment in the file has the ID "C2", so this anchor cannot be matched. The second comment
    // has no ID and falls back to its own range.
    anchored.addAttribute(platform::LinkAttributeName, QStringLiteral("plumcmt://C2"), Range(6, 4));
    anchored.addAttribute(platform::LinkAttributeName, QStringLiteral("plumcmt://C9"), Range(11, 5));
    // Given as a string and not as a URL, so the capitals in "AB-12" are kept.
    anchored.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://AB-12"), Range(17, 5));
    // The range stored for C1 is 0,1 while its anchor covers 0,5. The two differ so that the check
    // below can tell which one was used.
    generator().restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(
        parseElement(QStringLiteral(
            R"(<Links Anchor="RTF"><CommentsAndFootnotes>)"
            R"(<Comment IsFootnote="No" Collapsed="Yes" ID="C1"><Range>0,1</Range></Comment>)"
            R"(<Comment IsFootnote="No" Collapsed="No"><Range>17,3</Range><Color>1.0 0.0 0.0</Color></Comment>)"
            R"(</CommentsAndFootnotes></Links>)")),
        anchored, false);
    Range range;
    const auto first = commentAt(anchored, 2, &range);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uniqueID(), QStringLiteral("C1"));
    EXPECT_TRUE(first->isCollapsed());
    EXPECT_EQ(range, Range(0, 5)) << "placed over the anchor, not the stored range";
    // The anchor itself is gone once its comment has been placed.
    EXPECT_FALSE(anchored.attribute(platform::LinkAttributeName, 2).isValid());
    EXPECT_FALSE(anchored.attribute(platform::LinkAttributeName, 7).isValid());
    EXPECT_FALSE(commentAt(anchored, 7));
    EXPECT_FALSE(anchored.attribute(platform::LinkAttributeName, 12).isValid());
    // The comment covers 17 to 19 and the document link 17 to 21. Both attributes exist side by
    // side on the same characters, and placing the comment leaves the link alone.
    const auto second = commentAt(anchored, 18, &range);
    ASSERT_TRUE(second);
    EXPECT_EQ(range, Range(17, 3));
    EXPECT_EQ(second->color(), QColor(255, 0, 0));
    EXPECT_EQ(anchored.attribute(platform::LinkAttributeName, 18), QVariant(linkTo(QStringLiteral("AB-12"))));
    // Identifiers that come from anchors in the text are strings, even when they are numbers.
    // Those read from LinkID elements are integers.
    EXPECT_EQ(anchored.attribute(platform::LinkAttributeName, 25), QVariant(linkTo(QStringLiteral("300"))));
}

TEST_F(LegacyLinksAndNotes, PropertyListLinksFilesConvertToXML)
{
    REQUIRE_TOOL("python3");
    const QString dictionaryPath = pathFor(QStringLiteral("7.links"));
    // The names text and color in the literal are the variables the helper makes from the
    // archives. The data includes a link of zero length, a comment whose text is no archive, and a
    // comment of zero length that has no flags.
    ASSERT_TRUE(writePlistWithPython(dictionaryPath,
        QStringLiteral("{'mainText': [{'LinkRange': '{5, 0}', 'LinkID': '7'}, {'LinkRange': '{5, 3}', 'LinkID': '12'}],"
                       " 'notesText': [{'LinkRange': '{0, 2}', 'LinkID': '4'}],"
                       " 'mainTextComments': [{'CommentRange': '{1, 4}', 'CommentText': text, 'CommentColor': color,"
                       " 'CommentIsFootnote': True, 'CommentIsCollapsed': True},"
                       " {'CommentRange': '{9, 2}', 'CommentText': b'damaged', 'CommentIsFootnote': False,"
                       " 'CommentIsCollapsed': False}, {'CommentRange': '{3, 0}', 'CommentText': text}]}"),
        {{QStringLiteral("text"), NonKeyedArchiveBuilder::attributedString(QStringLiteral("Fix this"))},
            {QStringLiteral("color"), NonKeyedArchiveBuilder::rgbColor(QColor(0, 0, 255))}}));
    const std::optional<QByteArray> data = generator().XMLLinksDataFromPlistLinkFileAtPath(dictionaryPath);
    ASSERT_TRUE(data);
    const platform::XMLElement links = parseElement(QString::fromUtf8(*data));
    // Without an Anchor attribute the ranges in the file decide, which is what a converted list
    // needs since its texts hold no anchors.
    EXPECT_TRUE(links.attributeForName(QStringLiteral("Anchor")).isNull());
    const QString xml = xmlText(links);
    // The single LinkID between the TextLinks tags shows that the link with the range {5, 0} was
    // dropped.
    EXPECT_TRUE(xml.contains(QStringLiteral("<TextLinks><LinkID Range=\"5,3\">12</LinkID></TextLinks>"
                                            "<NotesLinks><LinkID Range=\"0,2\">4</LinkID></NotesLinks>")))
        << xml.toStdString();

    // The converted file reads back: the comment made from the archives sits over its range.
    platform::MutableAttributedString text(QStringLiteral("0123456789AB"));
    generator().restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(links, text, false);
    Range range;
    const auto comment = commentAt(text, 2, &range);
    ASSERT_TRUE(comment);
    EXPECT_EQ(range, Range(1, 4));
    EXPECT_EQ(comment->string(), QStringLiteral("Fix this"));
    EXPECT_TRUE(comment->isFootnote());
    EXPECT_TRUE(comment->isCollapsed());
    EXPECT_EQ(comment->color(), QColor(0, 0, 255));
    // The comment is kept in spite of its unreadable text, so its place in the document is not
    // lost.
    const auto damaged = commentAt(text, 9);
    ASSERT_TRUE(damaged) << "undecodable text gives an empty comment";
    EXPECT_TRUE(damaged->string().isEmpty());
    // The property list holds the identifier as the string '12', and it is an integer after the
    // restore.
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 6), QVariant(linkTo(qint64(12))));

    // A property list may also be a plain array without the dictionary around it. Its entries are
    // then taken as links of the main text, and no elements for notes or comments are written.
    const QString arrayPath = pathFor(QStringLiteral("8.links"));
    ASSERT_TRUE(writePlistWithPython(arrayPath, QStringLiteral("[{'LinkRange': '{0, 4}', 'LinkID': '9'}]")));
    const std::optional<QByteArray> arrayData = generator().XMLLinksDataFromPlistLinkFileAtPath(arrayPath);
    ASSERT_TRUE(arrayData);
    EXPECT_EQ(xmlText(parseElement(QString::fromUtf8(*arrayData))),
        QStringLiteral("<Links Version=\"1.0\"><PlumenerLinks><TextLinks><LinkID Range=\"0,4\">9</LinkID>"
                       "</TextLinks></PlumenerLinks></Links>"));

    // A list without links gives no data at all, the same result as a file that does not exist.
    const QString emptyPath = pathFor(QStringLiteral("9.links"));
    ASSERT_TRUE(writePlistWithPython(emptyPath, QStringLiteral("{'mainText': []}")));
    EXPECT_FALSE(generator().XMLLinksDataFromPlistLinkFileAtPath(emptyPath));
    EXPECT_FALSE(generator().XMLLinksDataFromPlistLinkFileAtPath(pathFor(QStringLiteral("missing.links"))));
}

TEST_F(LegacyLinksAndNotes, NotesFolderWritesReadsBackAndRemovesLeftovers)
{
    const QString notesFolder = pathFor(QStringLiteral("ProjectNotes"));
    // The first note has text, the second has an identifier but no text, and the third has no
    // identifier.
    QList<PLMProjectNote> notes(3);
    notes[0].identifier = 1;
    notes[0].title = QStringLiteral("Ideas");
    platform::MutableAttributedString ideas(QStringLiteral("A villain with a conscience."));
    // 2,7 is the word "villain". The selection of the note uses the same range.
    ideas.addAttribute(platform::LinkAttributeName, linkTo(qint64(12)), Range(2, 7));
    notes[0].text = ideas;
    notes[0].selection = Range(2, 7);
    notes[1].identifier = 3;
    notes[1].title = QStringLiteral("Emptied");
    notes[2].title = QStringLiteral("Without identifier");
    // The folder has to exist before the old note file can be put into it.
    QDir().mkpath(notesFolder);
    // The extension is in capitals, unlike the one the generator writes, so the removal has to
    // find the file regardless of case.
    QFile leftover(QDir(notesFolder).filePath(QStringLiteral("Note-3.RTF")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("{\\rtf1 old}");
    // Closing writes the buffered bytes out, so the file is complete before the save looks at the
    // folder.
    leftover.close();

    // The set names the notes that have changes to save. The save also updates the list passed in,
    // where the first note gets its saved date.
    ASSERT_TRUE(generator().saveProjectNotes_toPath_unsavedNoteIDs(notes, notesFolder, {1, 3}));
    EXPECT_TRUE(QFileInfo::exists(QDir(notesFolder).filePath(QStringLiteral("Note-1.rtf"))));
    EXPECT_FALSE(leftover.exists()) << "an emptied note's file is removed";
    EXPECT_TRUE(notes[0].savedDate.isValid());

    const QList<PLMProjectNote> read = generator().projectNotesAtPath(notesFolder);
    // The note without an identifier is not read back, which leaves two.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].identifier, 1);
    EXPECT_EQ(read[0].title, QStringLiteral("Ideas"));
    // Trimming allows for a line break at the end that the RTF form may bring along.
    EXPECT_EQ(read[0].text.string().trimmed(), QStringLiteral("A villain with a conscience."));
    EXPECT_EQ(read[0].selection, Range(2, 7));
    Range linkRange;
    // Index 4 lies inside "villain". The identifier went in as the integer 12 and comes back as a
    // string, because it now travels as an anchor in the RTF.
    EXPECT_EQ(read[0]
                  .text.attribute(platform::LinkAttributeName, 4, &linkRange, Range(0, read[0].text.length()))
                  .toMap()
                  .value(PLMPlumenerLinkKey),
        QVariant(QStringLiteral("12")))
        << "a document link survives the note's RTF";
    EXPECT_EQ(linkRange, Range(2, 7));
    // The emptied note keeps its place in the index with its title, although its text file is
    // gone.
    EXPECT_EQ(read[1].identifier, 3);
    EXPECT_TRUE(read[1].text.isEmpty());

    // The note file is real RTF another program reads.
    if (!testtools::findTool(QStringLiteral("soffice")).isEmpty()) {
        const QString out = pathFor(QStringLiteral("converted"));
        QDir().mkpath(out);
        const testtools::ToolResult result = testtools::convertWithLibreOffice(
            QDir(notesFolder).filePath(QStringLiteral("Note-1.rtf")), QStringLiteral("txt"), out);
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_TRUE(
            readBytes(QDir(out).filePath(QStringLiteral("Note-1.txt"))).contains("A villain with a conscience."));
    }
}

TEST_F(LegacyLinksAndNotes, NotesIndexReadingRules)
{
    const QString notesFolder = pathFor(QStringLiteral("Notes"));
    QDir().mkpath(notesFolder);
    // The lambda returns nothing, as the ASSERT macros require. A failed one leaves the lambda but
    // not the test around it. The file is closed when the lambda ends, so the index is on disk
    // before it is read.
    const auto writeIndex = [&](const QByteArray& xml) {
        QFile file(QDir(notesFolder).filePath(QStringLiteral("index.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    };
    // The three notes lack a title, an ID and nothing, in that order.
    writeIndex(R"(<ProjectNotes Version="1.0"><Note ID="4" Modified="2020-01-02 03:04:05 +0100">)"
               R"(<SelectedTextRange>3,0</SelectedTextRange></Note><Note><Title>No ID</Title></Note>)"
               R"(<Note ID="5"><Title>Five</Title><SelectedTextRange>1,2</SelectedTextRange></Note></ProjectNotes>)");
    const QList<PLMProjectNote> notes = generator().projectNotesAtPath(notesFolder);
    // The note without an ID is skipped and the one after it is still read.
    ASSERT_EQ(notes.size(), 2);
    // The title that stands in for a missing one.
    EXPECT_EQ(notes[0].title, QStringLiteral("Note"));
    EXPECT_FALSE(notes[0].selection) << "a zero-length selection is none";
    // The offset is applied: 03:04:05 at +0100 is 02:04:05 in UTC.
    EXPECT_EQ(notes[0].savedDate, QDateTime(QDate(2020, 1, 2), QTime(2, 4, 5), Qt::UTC));
    EXPECT_EQ(notes[1].selection, Range(1, 2));

    // One index is well-formed with the wrong root, the other cannot be parsed. Both give an empty
    // list and no exception.
    for (const QByteArray& damaged : {QByteArray("<Other/>"), QByteArray("not xml <")}) {
        writeIndex(damaged);
        EXPECT_TRUE(generator().projectNotesAtPath(notesFolder).isEmpty());
    }
    EXPECT_TRUE(generator().projectNotesAtPath(pathFor(QStringLiteral("absent"))).isEmpty());
}

TEST_F(LegacyLinksAndNotes, TheMobileListMarksTextInPlaceOfLinksAndReadsWithoutAFolder)
{
    // The third note keeps its defaults and has no identifier. It is left out of the list, so the
    // counts below come to one "Yes" and one "No".
    QList<PLMProjectNote> notes(3);
    notes[0].identifier = 2;
    notes[0].title = QStringLiteral("Plot");
    platform::MutableAttributedString plot(QStringLiteral("Twist in act two."));
    plot.addAttribute(platform::LinkAttributeName, linkTo(qint64(12)), Range(0, 5));
    notes[0].text = plot;
    // A time in whole seconds, so the date can be equal after it has been through text.
    notes[0].savedDate = QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9), Qt::UTC);
    notes[1].identifier = 7;
    notes[1].title = QStringLiteral("Blank");
    notes[1].savedDate = notes[0].savedDate;

    const platform::XMLElement mobile = generator().mobileProjectNotesElementFromProjectNotes(notes);
    const QString written = xmlText(mobile);
    EXPECT_FALSE(written.contains(QStringLiteral("<Links"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("ID=\"2\""))) << written.toStdString();
    EXPECT_EQ(written.count(QStringLiteral("HasText=\"Yes\"")), 1) << written.toStdString();
    EXPECT_EQ(written.count(QStringLiteral("HasText=\"No\"")), 1) << written.toStdString();
    // The desktop list keeps the links and has no such mark.
    const QString desktop = xmlText(generator().projectNotesElementFromProjectNotes(notes));
    EXPECT_TRUE(desktop.contains(QStringLiteral("<Links"))) << desktop.toStdString();
    EXPECT_FALSE(desktop.contains(QStringLiteral("HasText"))) << desktop.toStdString();

    // This list tells whether a note has text but does not carry the text. The first note
    // therefore reads back with hasText true and an empty text, and no folder is needed.
    const QList<PLMProjectNote> read
        = generator().mobileProjectNotesWithoutTextFromProjectNotesXMLElement(parseElement(written));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].identifier, 2);
    EXPECT_EQ(read[0].title, QStringLiteral("Plot"));
    EXPECT_EQ(read[0].hasText, true);
    EXPECT_TRUE(read[0].text.isEmpty());
    EXPECT_FALSE(read[0].selection);
    EXPECT_EQ(read[0].savedDate, notes[0].savedDate);
    EXPECT_EQ(read[1].hasText, false);

    // The identifiers under a project index root's first notes list.
    const platform::XMLElement root = parseElement(
        QStringLiteral("<PlumenerProject><ProjectNotes><Note ID=\"4\"/><Note/><Note ID=\"9\"/></ProjectNotes>"
                       "<ProjectNotes><Note ID=\"5\"/></ProjectNotes></PlumenerProject>"));
    // The note without an ID is skipped. The 5 is missing because it stands in the second
    // ProjectNotes element.
    EXPECT_EQ(generator().mobileProjectNoteIDsFromPlumenerXMLElement(root), (QList<qint64> {4, 9}));
    // A root that holds no notes list gives an empty result.
    EXPECT_TRUE(generator().mobileProjectNoteIDsFromPlumenerXMLElement(parseElement(QStringLiteral("<X/>"))).isEmpty());
}
