/*
 * Checks how dictionaries of Qt and platform values become XML and return. Single values go
 * through the helpers written() and decoded(), which pin the element form of each type and what
 * the decoder accepts or drops. The text attributes container is tested on its own, since part of
 * it travels as RTF. The file tests then write whole dictionaries, read them back, compare the
 * bytes of a second writing and try files that are absent or damaged.
 */
#include "framework/foundation/JXTextAttributesContainer.h"
#include "framework/foundation/JXXMLDictionaryDecoder.h"
#include "framework/foundation/JXXMLDictionaryEncoder.h"
#include "platform/foundation/Exception.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QPoint>
#include <gtest/gtest.h>

using platform::XMLElement;

namespace {

// Writes an element without content as <k/>, the form the expected texts use.
const platform::XMLNodeOptions compact = platform::XMLNodeOption::CompactEmptyElement;

// With a key the element is named after it and carries a Type attribute. With a null key, as for
// members of an array, the type itself becomes the element name.
QString written(const QVariant& value, const QString& key = u"k"_qs)
{
    return JXXMLDictionaryEncoder::elementForObject_key(value, key).XMLString(compact);
}

QVariant decoded(const QString& xml)
{
    return JXXMLDictionaryDecoder::objectForElement_options(XMLElement::fromXMLString(xml), 0);
}

// A dictionary with a value of every type the format carries.
QVariantMap everyValueForm()
{
    platform::PrintInfo printInfo;
    printInfo.setPaperName(u"iso-a4"_qs);
    printInfo.setLeftMargin(40);
    printInfo.dictionary().insert(platform::PrintPagesDown, 3);
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, QFont(u"Helvetica"_qs, 12));
    // Holds characters that XML reserves, so the text returns intact only if the container's typed
    // entries are escaped.
    attributes.insert(u"PLMLabel"_qs, u"Red & <blue>"_qs);
    // Several values are awkward on purpose. Name holds quotes, markup, the end mark of a CDATA
    // section and non-ASCII letters. Big is one beyond 2^53 in size, which a double cannot hold
    // exactly, so it is lost if integers pass through one. Data contains a zero byte and therefore
    // states its length, 3 + 6 = 9; its literal is split because the b of "binary" would otherwise
    // be read as part of the \xFF escape.
    return {
        {u"Name"_qs, u"Draft & \"Notes\" <1> ]]> Ελληνικά"_qs},
        {u"Empty"_qs, u""_qs},
        {u"Flag"_qs, true},
        {u"Off"_qs, false},
        {u"Count"_qs, 42},
        {u"Big"_qs, qlonglong(-9007199254740993LL)},
        {u"Ratio"_qs, 2.5},
        {u"Data"_qs,
            QByteArray("\x00\x01\xFF"
                       "binary",
                9)},
        {u"Colour"_qs, QColor::fromRgbF(1, 0.5f, 0)},
        {u"Font"_qs, *platform::FontManager::fontWithName(u"Times-Roman"_qs, 11)},
        {u"When"_qs, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC).toLocalTime()},
        {u"Where"_qs, QUrl(u"file:///tmp/a%20b.txt"_qs)},
        {u"Page"_qs, QVariant::fromValue(printInfo)},
        {u"Style"_qs, QVariant::fromValue(JXTextAttributesContainer(attributes, {u"PLMLabel"_qs}))},
        {u"List"_qs, QVariantList {u"a"_qs, 1, QVariantList {u"b"_qs}, QVariantMap {{u"x"_qs, 2.25}}}},
        {u"Nested"_qs, QVariantMap {{u"Inner"_qs, QVariantMap {{u"Deep"_qs, u"yes"_qs}}}}},
    };
}

} // namespace

TEST(JXXMLDictionary, ElementForms)
{
    struct Case {
        QVariant value;
        // The text expected under the key k, then the one expected with a null key.
        QString keyed, unkeyed;
    };
    // Integers include the largest unsigned 64-bit value, which would not fit a signed type. A
    // float is written with its own shortest digits, 0.1, and not with those it gains when widened
    // to double. Dictionary entries come out sorted by key, as QVariantMap keeps them, so b and a
    // are written as a, b.
    const Case cases[] = {
        {true, u"<k Type=\"Bool\">Yes</k>"_qs, u"<Bool>Yes</Bool>"_qs},
        {3, u"<k Type=\"Int\">3</k>"_qs, u"<Int>3</Int>"_qs},
        {std::numeric_limits<quint64>::max(), u"<k Type=\"Int\">18446744073709551615</k>"_qs,
            u"<Int>18446744073709551615</Int>"_qs},
        {2.5, u"<k Type=\"Real\">2.5</k>"_qs, u"<Real>2.5</Real>"_qs},
        {0.1f, u"<k Type=\"Real\">0.1</k>"_qs, u"<Real>0.1</Real>"_qs},
        {u"a < b"_qs, u"<k Type=\"String\">a &lt; b</k>"_qs, u"<String>a &lt; b</String>"_qs},
        {QByteArray("hello"), u"<k Type=\"Data\">aGVsbG8=</k>"_qs, u"<Data>aGVsbG8=</Data>"_qs},
        {QColor::fromRgbF(1, 0, 0), u"<k Type=\"Color\">1.0 0.0 0.0</k>"_qs, u"<Color>1.0 0.0 0.0</Color>"_qs},
        {QUrl(u"http://x.org/a"_qs), u"<k Type=\"URL\">http://x.org/a</k>"_qs, u"<URL>http://x.org/a</URL>"_qs},
        {*platform::FontManager::fontWithName(u"Helvetica"_qs, 12), u"<k Size=\"12.0\" Type=\"Font\">Helvetica</k>"_qs,
            u"<Font Size=\"12.0\">Helvetica</Font>"_qs},
        {QVariantList {u"s"_qs, QVariantList {u"t"_qs}},
            u"<k Type=\"Array\"><String>s</String><Array><String>t</String></Array></k>"_qs,
            u"<Array><String>s</String><Array><String>t</String></Array></Array>"_qs},
        {QStringList {u"s"_qs}, u"<k Type=\"Array\"><String>s</String></k>"_qs,
            u"<Array><String>s</String></Array>"_qs},
        {QVariantMap {{u"b"_qs, 1}, {u"a"_qs, u"x"_qs}},
            u"<k Type=\"Dict\"><a Type=\"String\">x</a><b Type=\"Int\">1</b></k>"_qs,
            u"<Dict><a Type=\"String\">x</a><b Type=\"Int\">1</b></Dict>"_qs},
        {QVariant::fromValue(JXTextAttributesContainer()), u"<k Type=\"TextAttribs\"/>"_qs, u"<TextAttribs/>"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.value), c.keyed);
        EXPECT_EQ(written(c.value, {}), c.unkeyed);
    }
    const XMLElement page
        = JXXMLDictionaryEncoder::elementForObject_key(QVariant::fromValue(platform::PrintInfo()), u"Page"_qs);
    EXPECT_EQ(page.attributes().last().name(), u"Type"_qs); // after the element's own attributes
    // The paper size stands first, so a page element has a fixed order of attributes and its text
    // can be compared.
    EXPECT_EQ(page.attributes().first().name(), u"PaperSize"_qs);
}

TEST(JXXMLDictionary, UnsupportedValuesRaise)
{
    struct Case {
        QVariant value;
        QString className;
    };
    // The reason names the class of the value that failed. An invalid QVariant is reported as
    // (null), and for the nested dictionary it is the inner QPoint that is named, not the map
    // around it.
    const Case cases[] = {{QVariant(QSize(1, 2)), u"QSize"_qs}, {QVariant(), u"(null)"_qs},
        {QVariantMap {{u"inner"_qs, QVariant(QPoint(1, 1))}}, u"QPoint"_qs}};
    for (const Case& c : cases) {
        try {
            // The exception has to come out of the call for the whole dictionary: one bad value
            // stops the encoding and is not left out silently.
            JXXMLDictionaryEncoder::XMLRepresentationFromDictionary_rootElementName({{u"Bad"_qs, c.value}}, {});
            ADD_FAILURE() << "no exception for " << c.className.toStdString();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.name(), u"JXXMLDictionaryEncoder: could not encode object."_qs);
            EXPECT_EQ(e.reason(), c.className + u" is not a valid class for encoding."_qs);
        }
    }
}

TEST(JXXMLDictionary, Decoding)
{
    struct Case {
        QString xml;
        QVariant value; // invalid: dropped
    };
    // The decoder is lenient about some input and drops the rest. For Bool, the word no in any
    // case is false, while empty text and 0 are true. Integers are read up to the first character
    // that is no digit, so " 12abc" is 12, and come back as 64-bit values. Base64 with a line
    // break is refused. An undecodable array member is left out, which moves later ones forward:
    // 1, Mystery, s becomes 1, s. Of two entries with the same key the last one wins, so a is 2.
    const Case cases[] = {
        {u"<k Type=\"Bool\"/>"_qs, true},
        {u"<k Type=\"Bool\">0</k>"_qs, true},
        {u"<k Type=\"Bool\">nO</k>"_qs, false},
        {u"<k Type=\"bool\">No</k>"_qs, false},
        {u"<Bool>Yes</Bool>"_qs, true},
        {u"<k Type=\"Int\"> 12abc</k>"_qs, 12LL},
        {u"<Int>7</Int>"_qs, 7LL},
        {u"<k Type=\"Real\">1e3</k>"_qs, 1000.0},
        {u"<k Type=\"String\"/>"_qs, u""_qs},
        {u"<k Type=\"\">text</k>"_qs, QVariant()}, // an empty Type falls back to the name "k"
        {u"<string>lower-case type word</string>"_qs, u"lower-case type word"_qs},
        {u"<k Type=\"Data\">aGVsbG8=</k>"_qs, QByteArray("hello")},
        {u"<k Type=\"Data\">aGVs\nbG8=</k>"_qs, QVariant()},
        {u"<k Type=\"Data\">####</k>"_qs, QVariant()},
        {u"<k Type=\"Color\">0 0  1</k>"_qs, QVariant()},
        {u"<k Type=\"URL\"></k>"_qs, QVariant()},
        {u"<k Type=\"Set\">1</k>"_qs, QVariant()},
        {u"<k Type=\"Font\" Size=\"9\">No Such Font Anywhere</k>"_qs, QVariant()},
        {u"<k Type=\"Array\">\n  <Int>1</Int>\n  <Mystery>2</Mystery>\n  <String>s</String>\n</k>"_qs,
            QVariantList {1LL, u"s"_qs}},
        {u"<k Type=\"Dict\"><a Type=\"Int\">1</a><a Type=\"Int\">2</a><b Type=\"Odd\"/></k>"_qs,
            QVariantMap {{u"a"_qs, 2LL}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decoded(c.xml), c.value) << c.xml.toStdString();
    // Unreadable dates are the exception to dropping: they become the current time, which is why
    // the check allows a minute of difference.
    const QDateTime now = decoded(u"<k Type=\"Date\">not a date</k>"_qs).toDateTime();
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 60);
    // A decoder made from an empty element has no dictionary at all, which callers can tell from
    // an empty one.
    EXPECT_FALSE(JXXMLDictionaryDecoder(XMLElement()).dictionary());
}

TEST(JXXMLDictionary, TextAttributesContainer)
{
    platform::ParagraphStyle heading;
    heading.setHeaderLevel(2);
    platform::Attributes attributes;
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(heading));
    attributes.insert(platform::FontAttributeName, QFont(u"Helvetica"_qs, 12));
    attributes.insert(u"PLMTag"_qs, 5);
    attributes.insert(u"NotCustom"_qs, u"not written"_qs);
    // Only attributes named in the key list are written as typed entries. PLMTag is listed and
    // present, Missing has no value, and NotCustom has a value but is not listed, so one typed
    // entry remains.
    const JXTextAttributesContainer container(attributes, {u"PLMTag"_qs, u"Missing"_qs});
    const XMLElement element = container.XMLRepresentation();
    EXPECT_EQ(element.name(), u"TextAttribs"_qs);
    // The header level is stored as an attribute of the element, beside the RTF and not inside it.
    EXPECT_EQ(element.attributeForName(u"HeaderLevel"_qs).stringValue(), u"2"_qs);
    // One child for the RTF and one for PLMTag; nothing is written for Missing.
    ASSERT_EQ(element.childElements().size(), 2);
    EXPECT_EQ(element.childElements()[0].name(), u"RTF"_qs);
    // As CDATA the RTF stands in the file without XML escapes.
    EXPECT_TRUE(element.childElements()[0].childAtIndex(0).isCDATA());
    EXPECT_EQ(element.childElements()[1].XMLString(), u"<PLMTag Type=\"Int\">5</PLMTag>"_qs);

    const JXTextAttributesContainer reread
        = JXTextAttributesContainer::textAttributesContainerFromXMLRepresentation(element);
    ASSERT_TRUE(reread.textAttributes());
    // The attributes went through the platform's RTF.
    EXPECT_TRUE(element.childElements()[0].stringValue().startsWith(u"{\\rtf1"_qs));
    EXPECT_EQ(reread.textAttributes()->value<QFont>(platform::FontAttributeName).family(), u"Helvetica"_qs);
    EXPECT_EQ(reread.textAttributes()->value<QFont>(platform::FontAttributeName).pointSizeF(), 12);
    EXPECT_EQ(
        reread.textAttributes()->value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName).headerLevel(),
        2);
    // The tag went in as an int and returns as a 64-bit integer, like other decoded integers.
    EXPECT_EQ(reread.textAttributes()->value(u"PLMTag"_qs), QVariant(5LL));
    EXPECT_FALSE(reread.textAttributes()->contains(u"NotCustom"_qs));
    // The keys are rebuilt from the entries found in the element, so Missing does not come back.
    EXPECT_EQ(reread.customAttributeKeys(), QStringList {u"PLMTag"_qs});
    // Read back, it writes the same element again.
    EXPECT_EQ(reread.XMLRepresentation().XMLString(), element.XMLString());

    // HeaderLevel alone makes a paragraph style.
    const JXTextAttributesContainer levelOnly = JXTextAttributesContainer::textAttributesContainerFromXMLRepresentation(
        XMLElement::fromXMLString(u"<TextAttribs HeaderLevel=\"3\"><RTF></RTF></TextAttribs>"_qs));
    EXPECT_EQ(levelOnly.textAttributes()
                  ->value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName)
                  .headerLevel(),
        3);
    // Without attributes there is no RTF child either, and the element is empty.
    EXPECT_EQ(JXTextAttributesContainer().XMLRepresentation().childCount(), 0);
}

// Gives the file tests a suite name of their own; googletest does not allow TEST and TEST_F in the
// same suite.
class JXXMLDictionaryFiles : public TemporaryFolderTest { };

TEST_F(JXXMLDictionaryFiles, WrittenFilesAreValidAndReadBackEqual)
{
    // An empty dictionary still makes a complete file, a root element with its version, and must
    // read back as an empty map and not as a failure.
    const QString emptyPath = pathFor(u"empty.xml"_qs);
    ASSERT_TRUE(
        JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName({}, emptyPath, u"FolderSyncSettings"_qs));
    EXPECT_EQ(readFile(emptyPath),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FolderSyncSettings Version=\"1.0\"/>\n"));
    EXPECT_EQ(JXXMLDictionaryDecoder::dictionaryFromFile(emptyPath), QVariantMap());

    const QVariantMap everything = everyValueForm();
    const QString path = pathFor(u"settings.xml"_qs);
    ASSERT_TRUE(
        JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(everything, path, u"FolderSyncSettings"_qs));
    const std::optional<QVariantMap> reread = JXXMLDictionaryDecoder::dictionaryFromFile_options(path, 2);
    ASSERT_TRUE(reread);
    // Comparing the keys first shows any entry that was dropped on the way; the loop below then
    // needs to compare only the values.
    EXPECT_EQ(reread->keys(), everything.keys());
    for (auto it = everything.begin(); it != everything.end(); ++it) {
        if (it.key() != u"Style"_qs) {
            // Count was an int and returns as a 64-bit integer. QVariant compares numbers of
            // different integer types by value, so the two are equal.
            EXPECT_EQ(reread->value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // The container's attributes went through RTF, which gives every character a paragraph style and
    // more: its font and its typed entry come back.
    const JXTextAttributesContainer style = reread->value(u"Style"_qs).value<JXTextAttributesContainer>();
    ASSERT_TRUE(style.textAttributes());
    EXPECT_EQ(style.textAttributes()->value<QFont>(platform::FontAttributeName).family(), u"Helvetica"_qs);
    EXPECT_EQ(style.textAttributes()->value(u"PLMLabel"_qs), QVariant(u"Red & <blue>"_qs));
    EXPECT_EQ(style.customAttributeKeys(), QStringList {u"PLMLabel"_qs});
    // Read and written again, the file is the same.
    const QString again = pathFor(u"again.xml"_qs);
    // Equal bytes show that the first reading lost nothing the writer uses, and that the order of
    // entries and attributes is stable.
    ASSERT_TRUE(
        JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(*reread, again, u"FolderSyncSettings"_qs));
    EXPECT_EQ(readFile(again), readFile(path));

    // Comes after the checks that need no outside program. xmllint with --noout prints no document
    // and returns 0 if it can parse the file, which confirms the format with a parser other than
    // the one under test.
    REQUIRE_TOOL("xmllint");
    for (const QString& file : {emptyPath, path}) {
        const testtools::ToolResult result = testtools::runTool(u"xmllint"_qs, {u"--noout"_qs, file});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.constData();
    }
}

TEST_F(JXXMLDictionaryFiles, FailuresGiveNothing)
{
    // The parent folder does not exist and is not created, so the writer reports false.
    EXPECT_FALSE(JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(
        {{u"a"_qs, 1}}, pathFor(u"missing-folder/settings.xml"_qs), u"R"_qs));
    // A file that is absent and one that holds no XML give the same result, no dictionary, and
    // neither raises an exception.
    EXPECT_FALSE(JXXMLDictionaryDecoder::dictionaryFromFile(pathFor(u"none.xml"_qs)));
    EXPECT_FALSE(JXXMLDictionaryDecoder::dictionaryFromFile(writeFile(u"bad.xml"_qs, "no XML here")));
    // Damaged but mendable files are read by the tidy retry.
    const std::optional<QVariantMap> mended = JXXMLDictionaryDecoder::dictionaryFromFile(
        writeFile(u"mended.xml"_qs, "<R Version=\"1.0\"><a Type=\"Int\">1</a><b Type=\"String\">x & y</b>"));
    // This file has a bare ampersand in b and lacks the closing tag of R, either of which makes it
    // invalid XML. The entry a, which stands before the damage, must still be read with its type.
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->value(u"a"_qs), QVariant(1LL));
}
