/*
 * Checks the functions that store fonts, print settings, outline states and formatted text as XML
 * elements and read them back. Writing is compared as exact text, reading is fed incomplete, odd
 * and older input, and round trips tie the two together. Two pieces of shared state matter: the
 * RTF codec, which the formatted text tests install for their own scope, and the shared print
 * setup, which one test replaces and puts back. What a null or unusable element reads as differs
 * by type: a default, an empty value or nothing.
 */
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "platform/text/FontManager.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "support/QtPrinters.h"
#include "tests/framework/PackageRTFCodecScope.h"

#include <QPointF>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::PrintInfo;
using platform::XMLElement;

namespace {

// For results that may be empty. With these options an element without children is written as one
// tag and a CDATA section stays visible as such, where plain XMLString() would show neither.
const platform::XMLNodeOptions compactCDATA
    = platform::XMLNodeOption::CompactEmptyElement | platform::XMLNodeOption::PreserveCDATA;

XMLElement parsed(const QString& xml)
{
    return XMLElement::fromXMLString(xml);
}

} // namespace

TEST(JXXMLStructuredValues, Fonts)
{
    QFont helvetica = *platform::FontManager::fontWithName(u"Helvetica"_qs, 14);
    EXPECT_EQ(JXXMLElementFromFont(helvetica).XMLString(), u"<Font Size=\"14.0\">Helvetica</Font>"_qs);
    helvetica.setCapitalization(QFont::SmallCaps);
    EXPECT_EQ(JXXMLElementFromFont(helvetica, u"FootnotesFont"_qs).XMLString(),
        u"<FootnotesFont Size=\"14.0\" SmallCaps=\"Lower\">Helvetica</FootnotesFont>"_qs);
    // Writing no font gives Helvetica at 12 points, while reading an element that names no font
    // gives the user font instead.
    EXPECT_EQ(JXXMLElementFromFont(std::nullopt).XMLString(), u"<Font Size=\"12.0\">Helvetica</Font>"_qs);

    const QFont user = platform::FontManager::userFont();
    struct Case {
        QString xml;
        std::optional<QString> family; // nothing: no font
        double size = 0;
        bool smallCaps = false;
    };
    // A size that is zero or not a number becomes 12, but a missing Size attribute or a missing
    // name makes the whole element read as the user font. SmallCaps is matched without regard to
    // case: "ALL" and "lower" turn small capitals on, "Upper" does not. A name that matches no
    // font is the one case that yields no font at all.
    const Case cases[] = {
        {u"<Font Size=\"13.5\">Helvetica-Bold</Font>"_qs, u"Helvetica"_qs, 13.5},
        {u"<Font Size=\"0\">Times-Roman</Font>"_qs, u"Times"_qs, 12},
        {u"<Font Size=\"x\" Name=\"Courier\"/>"_qs, u"Courier"_qs, 12}, // the older form
        {u"<Font Size=\"10\" SmallCaps=\"ALL\">Helvetica</Font>"_qs, u"Helvetica"_qs, 10, true},
        {u"<Font Size=\"10\" SmallCaps=\"lower\">Helvetica</Font>"_qs, u"Helvetica"_qs, 10, true},
        {u"<Font Size=\"10\" SmallCaps=\"Upper\" NumberCase=\"OldStyle\">Helvetica</Font>"_qs, u"Helvetica"_qs, 10},
        {u"<Font Size=\"10\">No Such Font Anywhere</Font>"_qs, std::nullopt},
        {u"<Font>Helvetica</Font>"_qs, user.family(), user.pointSizeF()},
        {u"<Font Size=\"10\"/>"_qs, user.family(), user.pointSizeF()},
    };
    for (const Case& c : cases) {
        const std::optional<QFont> font = JXFontFromXMLElement(parsed(c.xml));
        ASSERT_EQ(font.has_value(), c.family.has_value()) << c.xml.toStdString();
        // The case without a font ends here, since the checks below dereference both optionals.
        if (!font)
            continue;
        EXPECT_EQ(platform::FontManager::familyName(*font), *c.family) << c.xml.toStdString();
        EXPECT_EQ(font->pointSizeF(), c.size) << c.xml.toStdString();
        EXPECT_EQ(font->capitalization() == QFont::SmallCaps, c.smallCaps) << c.xml.toStdString();
    }
    EXPECT_EQ(JXFontFromXMLElement(XMLElement())->family(), user.family());
    // Written and read back, a font keeps its name, size and small capitals.
    const std::optional<QFont> reread = JXFontFromXMLElement(JXXMLElementFromFont(helvetica));
    ASSERT_TRUE(reread);
    // Compared as written XML, so exactly the name, size and small capitals that are stored have
    // to match, not every property of QFont.
    EXPECT_EQ(JXXMLElementFromFont(*reread).XMLString(), JXXMLElementFromFont(helvetica).XMLString());
}

TEST(JXXMLStructuredValues, PrintSettings)
{
    // The shared setup is global to the process and gets replaced below, so it is kept for the end
    // of the test.
    const PrintInfo savedShared = PrintInfo::sharedPrintInfo();
    EXPECT_EQ(JXXMLElementFromPrintInfo(PrintInfo()).XMLString(),
        u"<PrintSettings PaperSize=\"612.0,792.0\" LeftMargin=\"72.0\" RightMargin=\"72.0\" TopMargin=\"90.0\" "
        "BottomMargin=\"90.0\" PaperType=\"Letter\" Orientation=\"Portrait\" HorizontalPagination=\"Clip\" "
        "VerticalPagination=\"Auto\" ScaleFactor=\"1.0\" HorizontallyCentered=\"Yes\" "
        "VerticallyCentered=\"Yes\"></PrintSettings>"_qs);
    EXPECT_EQ(JXXMLElementFromPrintInfo(std::nullopt).XMLString(compactCDATA), u"<PrintSettings/>"_qs);

    PrintInfo info;
    info.setPaperName(u"iso-a4"_qs);
    info.setPaperSize(QSizeF(595.28, 841.89));
    info.setLeftMargin(36);
    info.setOrientation(platform::PaperOrientation::Landscape);
    info.setHorizontalPagination(platform::PaginationMode::Fit);
    info.setScalingFactor(0.75);
    info.setVerticallyCentered(false);
    // These two entries live in the dictionary and are optional: each gets an attribute only when
    // present. PagesDown is never set, so its attribute must be missing, not zero.
    info.dictionary().insert(platform::PrintMustCollate, true);
    info.dictionary().insert(platform::PrintPagesAcross, 2);
    const XMLElement written = JXXMLElementFromPrintInfo(info, u"ProjectPrintSettings"_qs);
    EXPECT_EQ(written.attributeForName(u"PagesAcross"_qs).stringValue(), u"2"_qs);
    EXPECT_EQ(written.attributeForName(u"Collates"_qs).stringValue(), u"Yes"_qs);
    EXPECT_TRUE(written.attributeForName(u"PagesDown"_qs).isNull());
    EXPECT_EQ(written.attributes().last().name(), u"PagesAcross"_qs);
    const PrintInfo reread = JXPrintInfoFromXMLElement(written);
    EXPECT_EQ(JXXMLElementFromPrintInfo(reread, u"ProjectPrintSettings"_qs).XMLString(), written.XMLString());
    EXPECT_EQ(reread.dictionary().value(platform::PrintPagesAcross).toLongLong(), 2);

    // Reading starts from the shared setup and changes only what the element holds.
    PrintInfo shared;
    shared.setPaperName(u"na-legal"_qs);
    shared.setTopMargin(50);
    PrintInfo::setSharedPrintInfo(shared);
    struct Case {
        QString xml;
        QString paperName;
        platform::PaperOrientation orientation;
        platform::PaginationMode horizontal, vertical;
        double topMargin;
    };
    // The first element has no paper type or top margin, so na-legal and 50 come from the shared
    // setup. In the second an attribute that is present but unusable does not fall back to that
    // setup: the empty TopMargin reads as 0, not 50, "sideways" as portrait and "whatever" as
    // automatic.
    const Case cases[] = {
        {u"<P Orientation=\"LANDSCAPE\" HorizontalPagination=\"Fit\" VerticalPagination=\"Auto\"/>"_qs, u"na-legal"_qs,
            platform::PaperOrientation::Landscape, platform::PaginationMode::Fit, platform::PaginationMode::Automatic,
            50},
        {u"<P PaperType=\"iso-a5\" Orientation=\"sideways\" HorizontalPagination=\"clip\" "
         "VerticalPagination=\"whatever\" TopMargin=\"\"/>"_qs,
            u"iso-a5"_qs, platform::PaperOrientation::Portrait, platform::PaginationMode::Clip,
            platform::PaginationMode::Automatic, 0},
    };
    for (const Case& c : cases) {
        const PrintInfo read = JXPrintInfoFromXMLElement(parsed(c.xml));
        EXPECT_EQ(read.paperName(), c.paperName);
        EXPECT_EQ(read.orientation(), c.orientation);
        EXPECT_EQ(read.horizontalPagination(), c.horizontal);
        EXPECT_EQ(read.verticalPagination(), c.vertical);
        EXPECT_EQ(read.topMargin(), c.topMargin);
    }
    // Checked while na-legal is still shared: a null element bypasses the shared setup, so the
    // paper name is null.
    EXPECT_TRUE(JXPrintInfoFromXMLElement(XMLElement()).paperName().isNull()); // platform defaults
    // EXPECT checks carry on after a failure, so this line is still reached. An ASSERT added above
    // could return early and leave na-legal shared for the tests that follow.
    PrintInfo::setSharedPrintInfo(savedShared);
}

TEST(JXXMLStructuredValues, ExpandedState)
{
    // Strings and whole numbers become items; the point in third place is left out without an
    // error, so five values give four items. Reading returns strings throughout, 5 coming back as
    // "5".
    const XMLElement written
        = JXXMLElementFromOutlineExpandedState({u"A-1"_qs, 5, QVariant(QPointF(1, 2)), u"B-2"_qs, 7LL});
    EXPECT_EQ(written.XMLString(),
        u"<ExpandedState><ItemID>A-1</ItemID><ItemID>5</ItemID><ItemID>B-2</ItemID>"
        "<ItemID>7</ItemID></ExpandedState>"_qs);
    EXPECT_EQ(JXOutlineExpandedStateFromXMLElement(written), QStringList({u"A-1"_qs, u"5"_qs, u"B-2"_qs, u"7"_qs}));
    // The reader takes child elements whatever their name. Whitespace between them adds no entry,
    // while the empty Z counts as an empty string.
    EXPECT_EQ(JXOutlineExpandedStateFromXMLElement(parsed(u"<E>\n <ItemID>x</ItemID>\n <Other>y</Other><Z/></E>"_qs)),
        QStringList({u"x"_qs, u"y"_qs, u""_qs}));
    EXPECT_TRUE(JXOutlineExpandedStateFromXMLElement(XMLElement()).isEmpty());
}

TEST(JXXMLStructuredValues, FormattedText)
{
    // Has to outlive the calls below, as both writing and reading use the current codec. The text
    // holds the sequence that ends a CDATA section, to show that it comes through the round trip.
    UsingPackageRTFCodec codec;
    QFont helvetica(u"Helvetica"_qs);
    helvetica.setPointSizeF(13);
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, helvetica);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle()));
    AttributedString text(u"Chapter ]]> one"_qs, attributes);
    const XMLElement plain = JXXMLElementFromAttributedString(text);
    EXPECT_EQ(plain.name(), u"RTF"_qs);
    ASSERT_EQ(plain.childCount(), 1);
    EXPECT_TRUE(plain.childAtIndex(0).isCDATA());
    EXPECT_TRUE(plain.stringValue().startsWith(u"{\\rtf1"_qs));
    EXPECT_EQ(JXAttributedStringFromXMLElement(plain), text);

    // A styled text keeps its styles string inside the value.
    attributes.insert(JXParagraphStyleIDAttributeName, u"5E1F0C2A-0000-4000-8000-000000000001"_qs);
    const AttributedString styled(u"Styled"_qs, attributes);
    const XMLElement withStyles = JXXMLElementFromAttributedString(styled, u"Text"_qs);
    EXPECT_TRUE(
        withStyles.stringValue().startsWith(u"[STYLES]5E1F0C2A-0000-4000-8000-000000000001[/STYLES]{\\rtf1"_qs));
    EXPECT_EQ(JXAttributedStringFromXMLElement(withStyles), styled);

    // The older hexadecimal form, and contents that read as nothing.
    const QString hex = JXDataHexAdditions::hexadecimalRepresentation(JXXMLRTFCodec::current().packageRTF(text));
    EXPECT_EQ(JXAttributedStringFromXMLElement(XMLElement::create(u"RTF"_qs, hex)), text);
    // G is no hexadecimal digit, so the first content is neither RTF nor valid data. Both contents
    // give an empty text, not an error.
    for (const QString& content : {u"0G"_qs, u""_qs}) {
        EXPECT_TRUE(JXAttributedStringFromXMLElement(XMLElement::create(u"RTF"_qs, content)).isEmpty())
            << content.toStdString();
    }
    EXPECT_TRUE(JXAttributedStringFromXMLElement(XMLElement()).isEmpty());
    EXPECT_TRUE(JXXMLElementFromAttributedString(std::nullopt).isNull());
}

// Installs no codec on purpose and so depends on the scopes in other tests having ended. The
// element and its section are still written, but the characters of "text" are lost.
TEST(JXXMLStructuredValues, WithoutAnRTFCoderNothingIsStored)
{
    const XMLElement written = JXXMLElementFromAttributedString(AttributedString(u"text"_qs));
    EXPECT_EQ(written.XMLString(compactCDATA), u"<RTF><![CDATA[]]></RTF>"_qs);
    EXPECT_TRUE(JXAttributedStringFromXMLElement(written).isEmpty());
}

TEST(JXXMLStructuredValues, TextAttributesAndParagraphStyles)
{
    UsingPackageRTFCodec codec;
    QFont times(u"Times"_qs);
    times.setPointSizeF(11);
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, times);
    platform::ParagraphStyle heading;
    heading.setHeaderLevel(2);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(heading));

    const XMLElement rtf = JXXMLElementFromTextAttributes(attributes);
    EXPECT_EQ(rtf.name(), u"RTFTextAttributes"_qs);
    // Equality covers the heading's paragraph style too, so the header level has to survive the
    // trip through RTF.
    EXPECT_EQ(JXTextAttributesFromXMLElement(rtf), attributes);
    const XMLElement hex = JXXMLElementWithHexadecimalDataFromTextAttributes(attributes);
    EXPECT_EQ(hex.name(), u"TextFormatData"_qs);
    EXPECT_EQ(hex.childCount(), 1);
    // Hexadecimal data is stored as ordinary text and has its own reader, which takes the place of
    // the RTF one here.
    EXPECT_FALSE(hex.childAtIndex(0).isCDATA());
    EXPECT_EQ(JXTextAttributesFromHexadecimalDataInXMLElement(hex), attributes);
    // Bad digits and missing content yield no attributes at all, so a caller can tell failure from
    // a result. The attributed string reader above returns an empty text in such cases.
    EXPECT_FALSE(JXTextAttributesFromHexadecimalDataInXMLElement(XMLElement::create(u"T"_qs, u"0G"_qs)));
    EXPECT_FALSE(JXTextAttributesFromHexadecimalDataInXMLElement(XMLElement::create(u"T"_qs)));
    EXPECT_FALSE(JXTextAttributesFromXMLElement(XMLElement::create(u"T"_qs)));
    EXPECT_TRUE(JXXMLElementFromTextAttributes(std::nullopt).isNull());
    EXPECT_TRUE(JXXMLElementWithHexadecimalDataFromTextAttributes(std::nullopt).isNull());

    const XMLElement style = JXXMLElementFromParagraphStyle(heading);
    EXPECT_EQ(style.name(), u"RTFParagraphStyle"_qs);
    EXPECT_EQ(JXParagraphStyleFromXMLElement(style).headerLevel(), 2);
    const XMLElement hexStyle = JXXMLElementWithHexadecimalDataFromParagraphStyle(heading, u"Style"_qs);
    EXPECT_EQ(hexStyle.name(), u"Style"_qs);
    EXPECT_EQ(JXParagraphStyleFromHexadecimalDataInXMLElement(hexStyle).headerLevel(), 2);
    // A null element reads as the default style, so this reader's result can be used without a
    // check; writing no style gives a null element.
    EXPECT_EQ(JXParagraphStyleFromXMLElement(XMLElement()), platform::ParagraphStyle::defaultParagraphStyle());
    EXPECT_TRUE(JXXMLElementFromParagraphStyle(std::nullopt).isNull());
}
