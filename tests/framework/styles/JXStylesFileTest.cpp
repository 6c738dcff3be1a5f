/*
 * Checks the XML form of styles in both directions: the exact text the writer produces, what the
 * reader accepts, and what it refuses. Static functions of the manager turn a list into bytes and
 * a file into an optional list, so no manager object or delegate is needed. The writer tests start
 * from sampleStyles, while the reader tests pass short XML strings through a helper that first
 * writes them to the temporary folder. An empty optional means that the file holds no readable
 * styles root, which is different from a list with no styles in it.
 */
#include "framework/styles/JXStylesManager.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/TextList.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "tests/framework/PackageRTFCodecScope.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

class StylesFileTest : public TemporaryFolderTest {
protected:
    // Attributes travel through the file as RTF, so the codec must be there for reading and
    // writing alike.
    UsingPackageRTFCodec codec;

    std::optional<JXStyleList> read(const QByteArray& xml, bool* repaired = nullptr)
    {
        // Writes to the same file at each call, replacing the previous text, and passes no error
        // object because callers look only at the result and the repaired flag.
        return JXStylesManager::stylesFromXMLAtURL(writeFile(QStringLiteral("styles.xml"), xml), nullptr, repaired);
    }

    // The one style of a file whose root holds only the given style element.
    JXStyleRef readOne(const char* styleElement)
    {
        const std::optional<JXStyleList> styles
            = read(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Styles>") + QByteArray(styleElement)
                + QByteArray("</Styles>"));
        // A file that cannot be read and one with another number of styles both give null. Callers
        // that dereference the result at once rely on passing exactly one element.
        if (!styles || styles->size() != 1)
            return nullptr;
        return styles->first();
    }
};

// Four styles that between them cover the three types and the four combinations of the font flags:
// neither, size, both and face. The tests address them by position, so their order matters.
JXStyleList sampleStyles()
{
    JXStyleRef body = JXStyle::create();
    body->setUUID(QStringLiteral("11111111-AAAA-BBBB-CCCC-000000000001"));
    // The ampersand and the quotation marks have to be escaped inside an XML attribute.
    body->setName(QStringLiteral("Body & \"Text\""));
    body->setType(JXStyleType::Paragraph);
    body->setAttributes({});

    JXStyleRef heading = JXStyle::create();
    heading->setUUID(QStringLiteral("11111111-AAAA-BBBB-CCCC-000000000002"));
    heading->setName(QStringLiteral("Heading"));
    heading->setType(JXStyleType::ParagraphAndCharacter);
    heading->setAffectsFontSize(true);
    heading->setShortcut(QStringLiteral("4"));
    // Points to a style in the same list, so the link can be checked against the UUID read back at
    // position 0.
    heading->setNextStyleUUID(body->uuid());
    // QColor keeps 16 bits for a channel. 0.6 times 65535 is 39321 and 0.2 times 65535 is 13107,
    // so the short decimals in the file lead back to an equal colour.
    heading->setHighlightBoxColor(QColor::fromRgbF(1.0f, 0.6f, 0.2f));
    heading->setAttributes({});

    JXStyleRef code = JXStyle::create();
    code->setUUID(QStringLiteral("11111111-AAAA-BBBB-CCCC-000000000003"));
    code->setName(QStringLiteral("Code"));
    code->setType(JXStyleType::Character);
    code->setAffectsFont(true);
    code->setAffectsFontSize(true);
    code->setShortcut(QString(""));
    code->setAttributes({});

    JXStyleRef list = JXStyle::create();
    list->setUUID(QStringLiteral("11111111-AAAA-BBBB-CCCC-000000000004"));
    list->setName(QStringLiteral("Numbered"));
    list->setType(JXStyleType::Paragraph);
    list->setAffectsFont(true);
    // One list without options and one that prepends its enclosing marker, so the written form can
    // be checked with and without the Prepend attribute.
    list->setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."), 0u),
        std::make_shared<platform::TextList>(
            QStringLiteral("{lower-alpha})"), platform::TextList::PrependEnclosingMarker)});
    list->setAttributes({});
    return {body, heading, code, list};
}

TEST_F(StylesFileTest, WriteReadWriteIsByteIdenticalAndValid)
{
    // The sample styles, then the built-in ones with their fonts and paragraph styles.
    const JXStyleList styles = sampleStyles() + JXStylesManager::defaultStyles();
    const QByteArray written = JXStylesManager::XMLDataFromStyles(styles);
    const QString path = writeFile(QStringLiteral("styles.xml"), written);
    REQUIRE_TOOL("xmllint");
    const testtools::ToolResult lint = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();

    const std::optional<JXStyleList> read = JXStylesManager::stylesFromXMLAtURL(path);
    ASSERT_TRUE(read.has_value());
    // The four sample styles and the eleven built-in ones, so the first built-in style is at
    // position 4.
    ASSERT_EQ(read->size(), 15);
    // Writing the styles again and comparing bytes covers whatever the format holds, including
    // fonts and paragraph styles that are not checked one by one below.
    EXPECT_EQ(JXStylesManager::XMLDataFromStyles(*read), written);
    const QFont titleFont = read->at(4)->attributes().value<QFont>(platform::FontAttributeName);
    EXPECT_EQ(titleFont.pointSizeF(), 28);

    const JXStyle& heading = *read->at(1);
    EXPECT_EQ(heading.uuid(), QStringLiteral("11111111-AAAA-BBBB-CCCC-000000000002"));
    EXPECT_EQ(heading.type(), JXStyleType::ParagraphAndCharacter);
    EXPECT_FALSE(heading.affectsFont());
    EXPECT_TRUE(heading.affectsFontSize());
    EXPECT_EQ(heading.shortcut(), QStringLiteral("4"));
    EXPECT_EQ(heading.nextStyleUUID(), read->at(0)->uuid());
    EXPECT_EQ(heading.highlightBoxColor(), QColor::fromRgbF(1.0f, 0.6f, 0.2f));
    EXPECT_EQ(read->at(0)->name(), QStringLiteral("Body & \"Text\""));
    // A style with both flags off is written without FontChange and reads back without flag keys.
    EXPECT_FALSE(read->at(0)->contains(JXStyleAffectsFontKey));
    EXPECT_FALSE(read->at(0)->contains(JXStyleAffectsFontSizeKey));
    EXPECT_TRUE(read->at(2)->hasShortcut()); // an empty shortcut entry is kept
    EXPECT_EQ(read->at(2)->shortcut(), QString());
    const auto lists = read->at(3)->textLists();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0]->markerFormat(), QStringLiteral("{decimal}."));
    EXPECT_EQ(lists[0]->listOptions(), 0u);
    EXPECT_EQ(lists[1]->listOptions(), unsigned(platform::TextList::PrependEnclosingMarker));
}

TEST_F(StylesFileTest, WriterFormOfEachStyle)
{
    const QString written = QString::fromUtf8(JXStylesManager::XMLDataFromStyles(sampleStyles()));
    EXPECT_TRUE(written.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Styles>\n")));
    // Ends with the closing bracket of the tag, so the check also shows that a style without
    // flags, box, next style or shortcut gets none of those attributes.
    EXPECT_TRUE(written.contains(QStringLiteral(
        "<Style Name=\"Body &amp; &quot;Text&quot;\" ID=\"11111111-AAAA-BBBB-CCCC-000000000001\" Type=\"Para\">")));
    // Fixes the order of the attributes as well as their form; the box is written as red, green
    // and blue from 0 to 1 with one decimal here.
    EXPECT_TRUE(written.contains(QStringLiteral(
        "<Style Name=\"Heading\" ID=\"11111111-AAAA-BBBB-CCCC-000000000002\" Type=\"Para+Char\" FontChange=\"Size\" "
        "Box=\"1.0 0.6 0.2\" Next=\"11111111-AAAA-BBBB-CCCC-000000000001\" Shortcut=\"4\">")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Type=\"Char\" FontChange=\"Face+Size\" Shortcut=\"\">")));
    EXPECT_TRUE(written.contains(QStringLiteral("Type=\"Para\" FontChange=\"Face\">")));
    // The first item has no option set and is written without a Prepend attribute, not with a
    // negative value.
    EXPECT_TRUE(written.contains(QStringLiteral("<Lists>\n            <ListItem>{decimal}.</ListItem>\n            "
                                                "<ListItem Prepend=\"Yes\">{lower-alpha})</ListItem>")));

    // A style without UUID gets a new ID at every write; one without attributes an empty Format element.
    JXStyleRef bare = JXStyle::create();
    const QByteArray first = JXStylesManager::XMLDataFromStyles({bare});
    EXPECT_NE(first, JXStylesManager::XMLDataFromStyles({bare}));
    // The ID made for the file is not stored back, so the style object stays without one.
    EXPECT_FALSE(bare->contains(JXStyleUUIDKey));
    EXPECT_TRUE(first.contains("<Format>"));
    const std::optional<JXStyleList> read = JXStylesManager::stylesFromXMLAtURL(writeFile("bare.xml", first));
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_TRUE(read->first()->hasAttributes()); // what the RTF of no attributes reads as
}

TEST_F(StylesFileTest, ReaderIsLenient)
{
    struct Case {
        const char* element;
        qint64 type;
        std::optional<bool> affectsFont; // nullopt: no key
        std::optional<bool> affectsFontSize;
    };
    // Type is matched as a whole word in any case: PARA is known, while Paragraph is not and gives
    // 0. An unknown FontChange such as Bold sets both flags to false, whereas a tag without
    // FontChange leaves both keys out.
    const Case cases[] = {
        {"<Style Name=\"A\" ID=\"X\" Type=\"PARA\"/>", 2, std::nullopt, std::nullopt},
        {"<Style Name=\"A\" ID=\"X\" Type=\"Paragraph\"/>", 0, std::nullopt, std::nullopt},
        {"<Style Name=\"A\" ID=\"X\" Type=\"char\"/>", 1, std::nullopt, std::nullopt},
        {"<Style Name=\"A\" ID=\"X\"/>", 0, std::nullopt, std::nullopt},
        {"<Style Name=\"A\" ID=\"X\" FontChange=\"SIZE\"/>", 0, false, true},
        {"<Style Name=\"A\" ID=\"X\" FontChange=\"face\"/>", 0, true, false},
        {"<Style Name=\"A\" ID=\"X\" FontChange=\"FACE+size\"/>", 0, true, true},
        {"<Style Name=\"A\" ID=\"X\" FontChange=\"Bold\"/>", 0, false, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.element);
        const JXStyleRef style = readOne(testCase.element);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->type(), testCase.type);
        // Looks at the key and not at the flag, because a key that is absent and one that holds
        // false have to be told apart.
        EXPECT_EQ(style->contains(JXStyleAffectsFontKey), testCase.affectsFont.has_value());
        EXPECT_EQ(style->contains(JXStyleAffectsFontSizeKey), testCase.affectsFontSize.has_value());
        if (testCase.affectsFont)
            EXPECT_EQ(style->affectsFont(), *testCase.affectsFont);
        if (testCase.affectsFontSize)
            EXPECT_EQ(style->affectsFontSize(), *testCase.affectsFontSize);
        EXPECT_TRUE(style->hasAttributes()); // no Format element: empty attributes
    }

    // A bare element: empty name, a new UUID, type 0; any element name counts as a style.
    const JXStyleRef bare = readOne("<Other/>");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->name(), QString(""));
    // The length of a UUID without braces: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(bare->uuid().size(), 36);
    EXPECT_EQ(bare->type(), 0);

    // Colours that do not parse drop the box only.
    EXPECT_EQ(readOne("<Style Box=\"0 0 1\"/>")->highlightBoxColor(), QColor(Qt::blue));
    EXPECT_FALSE(readOne("<Style Box=\"blue\"/>")->highlightBoxColor().isValid());
    // Two numbers are too few for red, green and blue, so there is no colour at all rather than a
    // partly filled one.
    EXPECT_FALSE(readOne("<Style Box=\"0 1\"/>")->highlightBoxColor().isValid());
    // The attributes after the bad colour are still read.
    EXPECT_EQ(readOne("<Style Box=\"0 1\" Next=\"N\" Shortcut=\"\"/>")->nextStyleUUID(), QStringLiteral("N"));

    // Lists: none without items; "YES" in any case prepends.
    EXPECT_FALSE(readOne("<Style><Lists/></Style>")->contains(JXStyleTextListsKey));
    const auto lists = readOne("<Style><Lists><ListItem Prepend=\"YES\">{decimal}</ListItem>"
                               "<ListItem Prepend=\"true\">{disc}</ListItem></Lists></Style>")
                           ->textLists();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0]->listOptions(), unsigned(platform::TextList::PrependEnclosingMarker));
    // Prepend counts only when it says yes; the value true leaves the option off.
    EXPECT_EQ(lists[1]->listOptions(), 0u);
    EXPECT_EQ(lists[1]->markerFormat(), QStringLiteral("{disc}"));
}

TEST_F(StylesFileTest, WhatIsNoStylesFile)
{
    // A root without styles is a valid file with an empty list, not a failed read.
    EXPECT_EQ(read("<?xml version=\"1.0\"?>\n<Styles/>")->size(), 0);
    // Blank text and comments between the elements are skipped and do not count as styles.
    EXPECT_EQ(read("<Styles>\n    \n    <!-- note -->\n    <Style ID=\"A\"/>\n    \n</Styles>")->size(), 1);

    platform::Error error;
    EXPECT_FALSE(JXStylesManager::stylesFromXMLAtURL(pathFor("missing.xml"), &error));
    // The error code tells a file that is not there from one that cannot be understood.
    EXPECT_EQ(error.code, platform::FileReadNoSuchFileError);
    EXPECT_FALSE(read("<Comments><Style/></Comments>"));
    EXPECT_FALSE(read("plain text, no XML"));
    EXPECT_FALSE(read(""));

    // A damaged file that only a tidying read can read is read, and says so.
    bool repaired = false;
    // Cut off inside the second tag. Only the first style is checked, which leaves open what the
    // repair makes of the broken one.
    const std::optional<JXStyleList> styles = read("<Styles><Style ID=\"A\" Name=\"Kept\"/><Style ID=\"B\"", &repaired);
    ASSERT_TRUE(styles.has_value());
    EXPECT_TRUE(repaired);
    EXPECT_EQ(styles->first()->name(), QStringLiteral("Kept"));
    // The flag is still true from the read before, so this shows that an undamaged file sets it
    // back to false.
    read("<Styles/>", &repaired);
    EXPECT_FALSE(repaired);
}

} // namespace
