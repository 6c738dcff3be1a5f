// The reader of old non-keyed archives: strings, colours, fonts and attribute dictionaries taken out, in
// both byte orders, shared strings and objects named again by reference, and damaged data refused without
// reading past its end.

#include "platform/foundation/NonKeyedArchive.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "support/NonKeyedArchiveBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(NonKeyedArchive, AttributedStringCharactersInBothByteOrders)
{
    for (bool bigEndian : {false, true}) {
        // Three of these characters lie outside ASCII: the 23 UTF-16 units take 28 bytes in UTF-8.
        // A reader that mixed up a count of bytes with one of characters would cut or garble the
        // text, which plain letters would not reveal.
        const QString text = QStringLiteral("Check the date – café ✓");
        EXPECT_EQ(NonKeyedArchive::stringFromArchivedAttributedString(
                      NonKeyedArchiveBuilder::attributedString(text, bigEndian)),
            text)
            << bigEndian;
    }
}

TEST(NonKeyedArchive, ColoursOfTheRGBAndGreyModels)
{
    // QColor keeps its channels in 16 bits, so 0.5 comes back as about 0.500008. The tolerance of
    // 1e-4 covers that rounding but not a loss to 8 bits, where 0.5 would become 128/255, about
    // 0.502.
    const std::optional<QColor> rgb = NonKeyedArchive::colorFromArchivedColor(
        NonKeyedArchiveBuilder::rgbColor(QColor::fromRgbF(1.0f, 0.5f, 0.25f, 1.0f)));
    ASSERT_TRUE(rgb);
    EXPECT_NEAR(rgb->redF(), 1.0, 1e-4);
    EXPECT_NEAR(rgb->greenF(), 0.5, 1e-4);
    EXPECT_NEAR(rgb->blueF(), 0.25, 1e-4);

    // Grey with integral components, which the archiver stores as plain integers.
    NonKeyedArchiveBuilder grey;
    // After the 3 that selects the model, "ff" announces two floats, white and then alpha. The
    // first is written as the integer 1 and the second as a real 0.5, so a reader has to accept
    // either form for one type code.
    grey.sharedString("@").beginObject("NSColor").sharedString("c").integer(3).sharedString("ff");
    grey.integer(1).real(0.5f).endObject();
    const std::optional<QColor> white = NonKeyedArchive::colorFromArchivedColor(grey.data());
    ASSERT_TRUE(white);
    EXPECT_EQ(white->red(), 255);
    EXPECT_NEAR(white->alphaF(), 0.5, 0.01);

    // This object is complete and well formed but carries no components to build a colour from.
    // The result has to be an empty optional, not a default QColor.
    NonKeyedArchiveBuilder named;
    named.sharedString("@").beginObject("NSColor").sharedString("c").integer(6).endObject();
    EXPECT_FALSE(NonKeyedArchive::colorFromArchivedColor(named.data()));
}

TEST(NonKeyedArchive, ReferencesNameEarlierStringsAndClasses)
{
    // Two strings in one array-like object: the second names its type encoding and class by reference.
    NonKeyedArchiveBuilder archive;
    // Strings and objects are numbered apart, so what a reference means depends on where it
    // stands. The 4 below is read where a class is due and gives object 4, NSString, although
    // shared string 4 is the second "NSObject". The 5 is read where a type encoding is due and
    // gives "+", not object 5.
    archive.sharedString("@").beginObject("NSArray");
    archive.reference(0).beginObject("NSString").sharedString("+").unsharedString("first").endObject();
    // Objects so far: the array 0, its class 1, NSObject 2, the first string 3, NSString 4, NSObject 5;
    // shared strings: "@", "NSArray", "NSObject", "NSString", "NSObject", "+".
    archive.reference(0).raw("\x84").reference(4).reference(5).unsharedString("second").endObject();
    archive.endObject();
    const std::optional<QList<NonKeyedArchive::Value>> values = NonKeyedArchive::decode(archive.data());
    ASSERT_TRUE(values);
    // The array is the single top-level value. Both strings belong inside it, so a reader that
    // lost track of the object ends would show here as a different count.
    ASSERT_EQ(values->size(), 1);
    const NonKeyedArchive::Value& array = values->first();
    EXPECT_EQ(array.className, QStringLiteral("NSArray"));
    ASSERT_EQ(array.contents.size(), 2);
    EXPECT_EQ(array.contents[1].className, QStringLiteral("NSString"));
    // The default that value(0) returns for an empty list turns missing contents into a failed
    // comparison instead of an index out of range.
    EXPECT_EQ(array.contents[1].contents.value(0).bytes, QByteArray("second"));
}

TEST(NonKeyedArchive, DamagedDataGivesNothing)
{
    const QByteArray good = NonKeyedArchiveBuilder::attributedString(QStringLiteral("Text"));
    QByteArray hugeLength = NonKeyedArchiveBuilder().sharedString("@").beginObject("NSString").data();
    // Read in little-endian order, the four length bytes make 2147483647, and nothing follows
    // them. The length has to be compared with what is left before it is used to read or allocate.
    hugeLength.append("\x84\x01+\x82\xff\xff\xff\x7f", 8); // a string claiming 2 GiB
    QByteArray deep = NonKeyedArchiveBuilder().data();
    // Each round opens an object and does not close it, so the next one lands inside it: 200
    // rounds make 200 levels. The explicit size of 10 is needed because the bytes contain a zero,
    // at which a plain C string would end.
    for (int i = 0; i < 200; ++i)
        deep.append("\x84\x01@\x84\x84\x84\x01X\x00\x85", 10);
    QByteArray badReference = NonKeyedArchiveBuilder().data();
    // A new object begins here and its class is given as a reference, though no class has been
    // read yet.
    badReference.append("\x84\x01@\x84\x99", 5);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"another signature", QByteArray("\x04\x0bstreamtypex\x81\xe8\x03", 17)},
        {"cut short", good.left(good.size() - 9)},
        {"string longer than the data", hugeLength},
        {"nested too deeply", deep},
        {"reference to nothing read", badReference},
        {"unknown type", NonKeyedArchiveBuilder().sharedString("?").integer(1).data()},
    };
    for (const auto& [name, data] : cases) {
        EXPECT_FALSE(NonKeyedArchive::decode(data)) << name;
        // An empty string would count as a result here, because the check is on the optional and
        // not on its text.
        EXPECT_FALSE(NonKeyedArchive::stringFromArchivedAttributedString(data)) << name;
    }
}

TEST(NonKeyedArchive, FontsByNameAndSize)
{
    // 13.5 has an exact binary form, so it survives the way through a float and can be compared as
    // a double.
    const std::optional<QFont> font
        = NonKeyedArchive::fontFromArchivedFont(NonKeyedArchiveBuilder::font("Courier", 13.5f));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), QStringLiteral("Courier"));
    EXPECT_DOUBLE_EQ(font->pointSizeF(), 13.5);

    // No name, no size, or a size no font has.
    EXPECT_FALSE(NonKeyedArchive::fontFromArchivedFont(NonKeyedArchiveBuilder::font("", 12)));
    EXPECT_FALSE(NonKeyedArchive::fontFromArchivedFont(NonKeyedArchiveBuilder::font("Courier", 0)));
    EXPECT_FALSE(NonKeyedArchive::fontFromArchivedFont(NonKeyedArchiveBuilder::font("Courier", 5000)));
    NonKeyedArchiveBuilder nameOnly;
    // The object closes straight after the name, where the size would be due.
    nameOnly.sharedString("@").beginObject("NSFont").sharedString("*").sharedString("Courier").endObject();
    EXPECT_FALSE(NonKeyedArchive::fontFromArchivedFont(nameOnly.data()));
    EXPECT_FALSE(NonKeyedArchive::fontFromArchivedFont(NonKeyedArchiveBuilder::rgbColor(Qt::red)));
}

TEST(NonKeyedArchive, AttributeDictionariesGiveFontColourAndParagraphLayout)
{
    NonKeyedArchiveBuilder::Paragraph paragraph;
    // The archived 2 has to come out as Center. Taken over as a Qt alignment flag, it would mean
    // AlignRight.
    paragraph.alignment = 2;
    // The two indents differ so that neither can stand in for the other. Both are expected back as
    // stored: 28 is not made relative to the 10, which would give 18 or 38.
    paragraph.firstLineHeadIndent = 28;
    paragraph.headIndent = 10;
    paragraph.lineSpacing = 4;
    const std::optional<QVariantMap> attributes = NonKeyedArchive::attributesFromArchivedAttributes(
        NonKeyedArchiveBuilder::attributes("Times New Roman", 14, QColor(255, 0, 0), paragraph));
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->value(FontAttributeName).value<QFont>().family(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(attributes->value(FontAttributeName).value<QFont>().pointSizeF(), 14);
    EXPECT_EQ(attributes->value(ForegroundColorAttributeName).value<QColor>(), QColor(255, 0, 0));
    const ParagraphStyle style = attributes->value(ParagraphStyleAttributeName).value<ParagraphStyle>();
    EXPECT_EQ(style.alignment(), TextAlignment::Center);
    EXPECT_DOUBLE_EQ(style.firstLineHeadIndent(), 28);
    EXPECT_DOUBLE_EQ(style.headIndent(), 10);
    EXPECT_DOUBLE_EQ(style.lineSpacing(), 4);

    // A bad font leaves its entry out; a dictionary claiming more entries than it holds gives nothing.
    NonKeyedArchiveBuilder partly;
    partly.sharedString("@").beginObject("NSDictionary").sharedString("i").integer(1);
    partly.appendString("NSFont").appendFont("Courier", 0).endObject();
    // An empty optional does not equal an empty map, so this demands a dictionary that was read
    // and has no usable entry. The overstated count below must give no map at all.
    EXPECT_EQ(NonKeyedArchive::attributesFromArchivedAttributes(partly.data()), QVariantMap());
    NonKeyedArchiveBuilder overstated;
    overstated.sharedString("@").beginObject("NSDictionary").sharedString("i").integer(40);
    overstated.appendString("NSFont").appendFont("Courier", 12).endObject();
    EXPECT_FALSE(NonKeyedArchive::attributesFromArchivedAttributes(overstated.data()));
    EXPECT_FALSE(NonKeyedArchive::attributesFromArchivedAttributes(NonKeyedArchiveBuilder::font("Courier", 12)));
}
