// The project's search strings file: what is written (and left out), what reads back, and how damaged
// files read.

#include "ProjectFilesTestSupport.h"

#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"

using namespace projectfilestest;

// Replaces the alert presenter for the length of each test, so that an alert is recorded in the
// two lists instead of shown. GoogleTest makes a new fixture object for each test, so both lists
// start empty.
class SearchIndexFiles : public ProjectFilesTest {
protected:
    void SetUp() override
    {
        ProjectFilesTest::SetUp();
        // The presenter captures this fixture, and setPresenter hands back the one it replaces,
        // which is kept so TearDown can restore it.
        m_previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            alertDetails.append(alert.informativeText);
            // A default response returns at once, so no test waits for a button.
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        // Has to run before the fixture is destroyed, or a later alert would call a lambda whose
        // object is gone. The steps undo SetUp in reverse order.
        platform::Alert::setPresenter(m_previousPresenter);
        ProjectFilesTest::TearDown();
    }

    // Creates the parent folders first, then writes. A failed ASSERT here returns from this helper
    // only, not from the test that called it.
    void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(platform::writeDataToFileAtomically(bytes, path));
    }

    PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    QStringList alerts;
    // Grows in step with alerts, one entry for each alert.
    QStringList alertDetails;

private:
    platform::Alert::Presenter m_previousPresenter;
};

TEST_F(SearchIndexFiles, ProjectStringsAreWrittenInUUIDOrderWithoutEmptyItemsAndReadBack)
{
    // The five values stand in the order title, text, synopsis, notes, comments, which differs
    // from the order of the elements in the file. The literal is split after \x01 because a hex
    // escape takes every hex digit that follows, and the b and e of "bell" would be read as part
    // of it.
    const PLMSearchIndexStringsTable strings {
        {QStringLiteral("B-2"),
            {QStringLiteral("Scene"),
                QStringLiteral("Text with ]]> and \x01"
                               "bell"),
                {}, {}, {}}},
        {QStringLiteral("A-1"),
            {QStringLiteral("Chapter"), QStringLiteral("Body"), QStringLiteral("Syn"), QStringLiteral("Note"),
                QStringLiteral("Comment")}},
        {QStringLiteral("C-3"), {}},
        {QStringLiteral("D-4"), {{}, {}, {}, QStringLiteral("Only notes"), {}}},
    };
    const QString path = pathFor(QStringLiteral("search.indexes"));
    ASSERT_TRUE(generator.saveSearchIndexes_toPath(strings, path));
    // The entries go in as B-2, A-1, C-3, D-4 and come out sorted, without C-3, whose fields are
    // all empty. Empty fields of the other items get no element either. In B-2 the > of ]]> is
    // escaped, as XML requires in text, and the control character is dropped because XML 1.0 can't
    // hold it.
    EXPECT_EQ(readBytes(path),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SearchIndexes Version=\"1.0\">\n"
        "    <Documents>\n"
        "        <Document ID=\"A-1\">\n"
        "            <Title>Chapter</Title>\n"
        "            <Synopsis>Syn</Synopsis>\n"
        "            <Text>Body</Text>\n"
        "            <Comments>Comment</Comments>\n"
        "            <Notes>Note</Notes>\n"
        "        </Document>\n"
        "        <Document ID=\"B-2\">\n"
        "            <Title>Scene</Title>\n"
        "            <Text>Text with ]]&gt; and bell</Text>\n"
        "        </Document>\n"
        "        <Document ID=\"D-4\">\n"
        "            <Notes>Only notes</Notes>\n"
        "        </Document>\n"
        "    </Documents>\n"
        "</SearchIndexes>\n");

    const std::optional<PLMSearchIndexStringsTable> read = generator.searchIndexesAtPath(path);
    ASSERT_TRUE(read);
    // What reads back differs from what was saved in two places: the empty item is missing, and
    // the control character is gone from the text of B-2.
    PLMSearchIndexStringsTable expected = strings;
    expected.remove(QStringLiteral("C-3"));
    expected[QStringLiteral("B-2")].text = QStringLiteral("Text with ]]> and bell");
    EXPECT_EQ(*read, expected);
    EXPECT_TRUE(alerts.isEmpty());
}

// The file is written in parts as the items are printed: a project of many items (several parts) reads back
// whole, and the bytes are those the whole tree prints; one of no items keeps an empty list.
TEST_F(SearchIndexFiles, ProjectStringsOfManyItemsAreWrittenInPartsAndOfNoneAsAnEmptyList)
{
    const QString path = pathFor(QStringLiteral("search.indexes"));
    // Without items the Documents element is still written, in its short form.
    ASSERT_TRUE(generator.saveSearchIndexes_toPath({}, path));
    EXPECT_EQ(readBytes(path),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SearchIndexes Version=\"1.0\">\n    <Documents/>\n"
        "</SearchIndexes>\n");
    const std::optional<PLMSearchIndexStringsTable> none = generator.searchIndexesAtPath(path);
    // An empty list reads as a table with no entries, which is distinct from the missing result a
    // refused file gives.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());

    PLMSearchIndexStringsTable strings;
    // The same items are also built into one whole tree, as the reference for the bytes that the
    // saving code writes.
    platform::XMLElement documents = platform::XMLElement::create(QStringLiteral("Documents"));
    for (int item = 0; item < 3000; ++item) {
        // Padding to five digits makes the order of the loop equal the sorted order of the saved
        // file; unpadded, ITEM-10 would sort before ITEM-9, and the tree keeps its children in the
        // order they are added.
        const QString uuid = QStringLiteral("ITEM-%1").arg(item, 5, 10, QLatin1Char('0'));
        // Each item tests something in printing: <&> needs escaping, the accented letter takes two
        // bytes in UTF-8, and a carriage return survives an XML read only when written as a
        // character reference. Item 7, for example, has 200 times the letter h and, since 7 % 7 is
        // 0, notes too.
        strings.insert(uuid,
            {QStringLiteral("Scene %1 <&>").arg(item),
                QString(QString(200, QLatin1Char('a' + item % 26)) + u"\r\n\u00e9"), {},
                item % 7 == 0 ? QStringLiteral("notes") : QString(), {}});
        documents.addChild(generator.XMLElementForDocumentSearchStrings_docIDString(strings.value(uuid), uuid));
    }
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("SearchIndexes"));
    root.addAttribute(platform::XMLNode::attribute(QStringLiteral("Version"), QStringLiteral("1.0")));
    root.addChild(documents);
    platform::XMLDocument tree = platform::XMLDocument::create(root);
    // Version and encoding make up the XML declaration, which the saved file starts with, so the
    // tree needs both to match it.
    tree.setVersion(QStringLiteral("1.0"));
    tree.setCharacterEncoding(QStringLiteral("UTF-8"));

    ASSERT_TRUE(generator.saveSearchIndexes_toPath(strings, path));
    const QByteArray written = readBytes(path);
    // Makes sure the project is a large one: the 3000 texts hold 200 letters each, and those
    // 600,000 bytes alone exceed the 524,288 asked for.
    EXPECT_GT(written.size(), 512 * 1024);
    EXPECT_EQ(written,
        tree.XMLData(platform::XMLNodeOption::PrettyPrint | platform::XMLNodeOption::PreserveCDATA
            | platform::XMLNodeOption::CompactEmptyElement));
    // The data made in memory has to equal the file as well, so the two ways of writing can't
    // drift apart.
    EXPECT_EQ(generator.XMLDataFromSearchIndexes(strings), written);
    const std::optional<PLMSearchIndexStringsTable> read = generator.searchIndexesAtPath(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), strings.size());
    // Item 7 has a title, a text and notes, so this one comparison covers the escaped characters,
    // the line ending and an optional field.
    EXPECT_EQ(read->value(QStringLiteral("ITEM-00007")), strings.value(QStringLiteral("ITEM-00007")));
}

TEST_F(SearchIndexFiles, ProjectFileReadingSkipsWhatItCannotPlaceAndRefusesDamage)
{
    const QString path = pathFor(QStringLiteral("search.indexes"));
    // Each entry is odd in one way: a Document without an ID, another element that has one, a
    // repeated ID, and an unknown child. None of them makes the read fail. The second X replaces
    // the first as a whole, so the text "first" isn't merged into it.
    write(path,
        "<SearchIndexes Version=\"1.0\"><Documents>"
        "<Document ID=\"X\"><Text>first</Text></Document>"
        "<Document><Title>no id</Title></Document>"
        "<Other ID=\"Y\"><Title>not a document</Title></Other>"
        "<Document ID=\"X\"><Notes>second</Notes><Unknown>u</Unknown></Document>"
        "</Documents></SearchIndexes>");
    const std::optional<PLMSearchIndexStringsTable> read = generator.searchIndexesAtPath(path);
    ASSERT_TRUE(read);
    // A later entry replaces an earlier one; a Document without Title reads an empty title.
    EXPECT_EQ(*read, (PLMSearchIndexStringsTable {{QStringLiteral("X"), {{}, {}, {}, QStringLiteral("second"), {}}}}));

    struct Case {
        const char* name;
        QByteArray bytes;
        // True expects a table without entries, false expects no table at all.
        bool readsEmpty;
        bool alerts;
    };
    // Three outcomes are told apart: a proper root without a list is an empty index, another root
    // is refused silently, and XML that breaks off is refused with an alert.
    const Case cases[] = {
        {"no Documents element", "<SearchIndexes Version=\"1.0\"/>", true, false},
        {"foreign root", "<Snapshots><Documents/></Snapshots>", false, false},
        {"truncated", "<SearchIndexes Version=\"1.0\"><Documents><Document ID=\"X\"><Text>cut", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list would otherwise carry an alert from one case into the count of the next.
        alerts.clear();
        write(path, c.bytes);
        const std::optional<PLMSearchIndexStringsTable> result = generator.searchIndexesAtPath(path);
        EXPECT_EQ(result.has_value(), c.readsEmpty);
        if (result)
            EXPECT_TRUE(result->isEmpty());
        EXPECT_EQ(alerts.size(), c.alerts ? 1 : 0);
        // The title says what happened; the parser's words are the detail.
        if (c.alerts && !alerts.isEmpty()) {
            EXPECT_EQ(alerts.first(), QStringLiteral("The search indexes could not be read."));
            // The details aren't cleared between cases, so the last entry is the one that belongs
            // to this read.
            EXPECT_TRUE(alertDetails.last().endsWith(QStringLiteral("The project rebuilds them from its items.")));
            // Being longer than the fixed closing sentence shows that something stands before it.
            EXPECT_GT(alertDetails.last().size(), QStringLiteral("The project rebuilds them from its items.").size());
        }
    }
    alerts.clear();
    // A file that doesn't exist gives no table but, unlike a damaged one, no alert.
    EXPECT_FALSE(generator.searchIndexesAtPath(pathFor(QStringLiteral("missing.indexes"))));
    EXPECT_TRUE(alerts.isEmpty());
}

// The texts are held one byte a character where they fit and as UTF-16 where not; either way the file holds
// them as UTF-8, byte for byte as the strings themselves would be written, and reads them back the same.
TEST_F(SearchIndexFiles, TextsHeldPackedOrWideAreWrittenAndReadAsTheirCharacters)
{
    // The narrow form reaches beyond Latin-1: curly quotes, the dash, the euro sign and the oe
    // ligature count as narrow, and each has a single byte in Windows-1252. The last text holds
    // characters without one, among them an emoji that takes two UTF-16 units, and is expected to
    // be wide.
    const struct {
        const char* id;
        QString text;
        bool narrow;
    } cases[] = {
        {"ascii", QStringLiteral("Plain words."), true},
        {"typography", QStringLiteral(u"\u201CIt\u2019s late\u201D \u2014 \u2026 \u20AC \u2122 \u0152uvre"), true},
        {"latin-1", QStringLiteral(u"Caf\u00E9 na\u00EFve \u00A9 \u00FF"), true},
        {"beyond", QStringLiteral(u"Gr\u0151ber \u4E2D \U0001F600"), false},
    };
    PLMSearchIndexStringsTable strings;
    for (const auto& testCase : cases)
        strings.insert(QString::fromLatin1(testCase.id), {QStringLiteral("T"), testCase.text, {}, {}, {}});
    const QString path = pathFor(QStringLiteral("search.indexes"));
    ASSERT_TRUE(generator.saveSearchIndexes_toPath(strings, path));
    const QByteArray written = readBytes(path);
    const std::optional<PLMSearchIndexStringsTable> read = generator.searchIndexesAtPath(path);
    ASSERT_TRUE(read);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.id);
        // Looks for the characters as raw UTF-8, not as character references; the euro sign, for
        // example, has to appear as its three bytes. The plain search works because none of these
        // texts holds a character that XML escapes.
        EXPECT_TRUE(written.contains(QByteArray("<Text>" + testCase.text.toUtf8() + "</Text>")));
        const PLMSearchIndexStrings entry = read->value(QString::fromLatin1(testCase.id));
        EXPECT_EQ(entry.text.toString(), testCase.text);
        // Checks the form chosen on reading, as the entry comes from the file and not from the
        // table that was saved.
        EXPECT_EQ(entry.text.isNarrow(), testCase.narrow);
    }
    EXPECT_EQ(*read, strings);
    // Written again from what was read: the same bytes.
    ASSERT_TRUE(generator.saveSearchIndexes_toPath(*read, path));
    // Shows that the form a text is held in after reading leaves no trace in the file.
    EXPECT_EQ(readBytes(path), written);
}
