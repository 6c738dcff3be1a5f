#include "app/compileformats/PLMMultiMarkdownConversionTags.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::MutableAttributedString;
using platform::Range;
namespace Tags = PLMMultiMarkdownConversionTags;

TEST(MultiMarkdownConversionTags, TagCacheHoldsOnlyTagsWithoutSpaces)
{
    // The second <!b> gets a number of its own (2) although the same tag is already cached as 0.
    // The tag with spaces and the <$n> stay as typed.
    const QString original = QStringLiteral("a <!b> <!-- c --> <$n> (<!x>) <!b>");
    MutableAttributedString text(original);
    const auto cache = Tags::cacheMMDPlaceholderTagsInAttributedString(text);
    EXPECT_EQ(text.string(), QStringLiteral("a (!PLMTAG::0::) <!-- c --> <$n> ((!PLMTAG::1::)) (!PLMTAG::2::)"));
    EXPECT_EQ(cache.size(), 3);
    Tags::restoreCachedMMDPlaceholderTagsInAttributedString_fromCache(text, cache);
    EXPECT_EQ(text.string(), original);
}

TEST(MultiMarkdownConversionTags, TagsComeBackAsAttributesOnTheirText)
{
    // Offsets in the clean text: "One" 0 to 2, "two" 4 to 6, "three" 8 to 12, line breaks at 13
    // and 14, "four" 15 to 18.
    MutableAttributedString text(QStringLiteral("One two\nthree\n\nfour"));
    Tags::placeMMDTagsInText_startTag_endTag_range(
        text, QStringLiteral("(!::MMD:KWN:START::)"), QStringLiteral("(!::MMD:KWN:END::)"), {0, 3});
    // The range ends at the start of an empty paragraph: the end tag goes before its final line break.
    const qsizetype three = text.string().indexOf(QStringLiteral("three"));
    Tags::placeMMDTagsInText_startTag_endTag_range(
        text, QStringLiteral("(!::MMD:ANNOT:START:FF0000::)"), QStringLiteral("(!::MMD:ANNOT:END::)"), {three, 6});
    EXPECT_TRUE(text.string().contains(QStringLiteral("three(!::MMD:ANNOT:END::)\n\nfour")));
    // Each position is searched for again just before use, since tags placed earlier have shifted
    // the text.
    const qsizetype four = text.string().indexOf(QStringLiteral("four"));
    Tags::placeMMDTagsInText_startTag_endTag_range(
        text, QStringLiteral("(!::MMD:HEADER:START:2::)"), QStringLiteral("(!::MMD:HEADER:END::)"), {four, 4});
    const qsizetype two = text.string().indexOf(QStringLiteral("two"));
    Tags::placeMMDTagsInText_startTag_endTag_range(
        text, QStringLiteral("(!::MMD:PARA:STYLE:START:7::)"), QStringLiteral("(!::MMD:PARA:STYLE:END::)"), {two, 3});
    // An empty range gets no tags at all.
    Tags::placeMMDTagsInText_startTag_endTag_range(
        text, QStringLiteral("(!::MMD:X::)"), QStringLiteral("(!::Y::)"), {0, 0});
    EXPECT_FALSE(text.string().contains(QStringLiteral("(!::MMD:X::)")));

    Tags::mmdAddAttributeName_value_toText_forStartTag_endTag(text, JXKeepWithNextAttributeName, 1,
        QStringLiteral("(!::MMD:KWN:START::)"), QStringLiteral("(!::MMD:KWN:END::)"));
    // The value stands between the prefix and the closing "::)", so FF0000 comes back as the
    // colour red.
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(text, JXAnnotationAttributeName,
        Tags::TagValueKind::HexColor, QStringLiteral("(!::MMD:ANNOT:START:"), QStringLiteral("(!::MMD:ANNOT:END::)"));
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(text, QString(),
        Tags::TagValueKind::HeaderLevel, QStringLiteral("(!::MMD:HEADER:START:"),
        QStringLiteral("(!::MMD:HEADER:END::)"));
    // The 7 in the tag is a key into the map given last, and the attribute receives "style-uuid".
    Tags::mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(text, JXParagraphStyleIDAttributeName,
        Tags::TagValueKind::LookUp, QStringLiteral("(!::MMD:PARA:STYLE:START:"),
        QStringLiteral("(!::MMD:PARA:STYLE:END::)"), {{QStringLiteral("7"), QStringLiteral("style-uuid")}});

    // The fixed offsets below hold once every tag has gone, so the test stops here if one is left.
    ASSERT_EQ(text.string(), QStringLiteral("One two\nthree\n\nfour"));
    EXPECT_EQ(text.attribute(JXKeepWithNextAttributeName, 0).toInt(), 1);
    EXPECT_FALSE(text.attribute(JXKeepWithNextAttributeName, 3).isValid());
    EXPECT_EQ(text.attribute(JXAnnotationAttributeName, 8).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(text.attribute(JXAnnotationAttributeName, 14).isValid());
    EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, 4).toString(), QStringLiteral("style-uuid"));
    EXPECT_FALSE(text.attribute(JXParagraphStyleIDAttributeName, 3).isValid());
    // A header level is read from the paragraph style, not from an attribute of its own.
    const auto level = [&](qsizetype i) {
        return text.attribute(platform::ParagraphStyleAttributeName, i).value<platform::ParagraphStyle>().headerLevel();
    };
    EXPECT_EQ(level(16), 2);
    EXPECT_EQ(level(0), 0);
}
