// The attributes of printed footnote markers, and linked-comment text put into the body turned into
// inline annotations.
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/notes/JXAttributedStringLinkedCommentAnnotations.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/FontManager.h"

#include "support/TextBuilders.h"

#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;

namespace {

// The marker takes its font from the character just before the range, or from the first character
// when the range starts at 0. The runs cover 0 to 7, 8 to 14 and 15 to 17, so Range(8, 2) reads
// character 7 (Times 11) and Range(10, 0) reads character 9 (Helvetica 13).
TEST(FootnoteMarkers, MarkerAttributesFollowTheTextBefore)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Opening "),
        with(base(), {{FontAttributeName, font(QStringLiteral("Times"), 11, true, true)}}));
    append(text, QStringLiteral("middle "), with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 13)}}));
    append(text, QStringLiteral("end"), with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 12)}}));
    struct Case {
        const char* name;
        Range range;
        bool superscript;
        bool smaller;
        QString family;
        double size;
    };
    // The smaller sizes are two thirds of the text's size in whole points: 11 gives 7.33 and so 7,
    // 13 gives 8.67 and so 9, and 12 gives exactly 8.
    const Case cases[] = {
        {"at the start: the first character's font, neither bold nor italic", Range(0, 0), false, false, "Times", 11},
        {"after the first run, smaller", Range(8, 2), true, true, "Times", 7},
        {"inside the second run, smaller", Range(10, 0), false, true, "Helvetica", 9},
        {"after the last character", Range(18, 0), true, false, "Helvetica", 12},
        {"12 points smaller", Range(18, 0), true, true, "Helvetica", 8},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Attributes attributes = JXAttributedStringFootnoteProcessing::
            footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
                text, test.range, test.superscript, test.smaller);
        const QFont made = attributes.value(FontAttributeName).value<QFont>();
        EXPECT_EQ(FontManager::familyName(made), test.family);
        EXPECT_EQ(made.pointSizeF(), test.size);
        EXPECT_FALSE(FontManager::traits(made) & (BoldFontMask | ItalicFontMask));
        EXPECT_EQ(attributes.value(SuperscriptAttributeName), test.superscript ? QVariant(1) : QVariant());
        // Font and, when asked for, superscript are the whole result, so anything else carried
        // over from the text raises the count and fails here.
        EXPECT_EQ(attributes.size(), test.superscript ? 2 : 1);
    }
    // Empty text has no character to take a font from, so the user font is expected instead.
    const Attributes empty
        = JXAttributedStringFootnoteProcessing::footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
            AttributedString(), Range(0, 0), false, false);
    EXPECT_EQ(empty.value(FontAttributeName).value<QFont>(), FontManager::userFont());
}

// The linked-comment attribute gives way to an annotation colour only where the comment has a
// colour. "Body " covers 0 to 4, "first" 5 to 9 and "second" 10 to 15.
TEST(CommentAnnotations, ColouredLinkedCommentTextBecomesAnnotations)
{
    const auto coloured = JXComment::create(AttributedString(QStringLiteral("first")));
    coloured->setColor(QColor::fromRgbF(1, 0.5, 0));
    const auto plain = JXComment::create(AttributedString(QStringLiteral("second")));
    // A default QColor is invalid, which makes this the comment without a colour.
    plain->setColor(QColor());
    MutableAttributedString text;
    append(text, QStringLiteral("Body "), base());
    append(text, QStringLiteral("first"), with(base(), {{JXLinkedCommentAttributeName, identityValue(coloured)}}));
    append(text, QStringLiteral("second"), with(base(), {{JXLinkedCommentAttributeName, identityValue(plain)}}));
    // Kept to show that the conversion works on a copy and leaves its argument as it was.
    const MutableAttributedString before = text;

    const MutableAttributedString converted
        = JXAttributedStringPlumener::attributedStringByConvertingLinkedCommentsToAnnotations(text);
    EXPECT_EQ(text, before);
    EXPECT_EQ(converted.string(), text.string());
    Range run;
    const QVariant annotation = converted.attribute(JXAnnotationAttributeName, 5, &run, Range(0, converted.length()));
    EXPECT_EQ(run, Range(5, 5));
    // The blend is seven tenths black, so each component keeps 0.3 of its value: red 1 becomes
    // 0.3, green 0.5 becomes 0.15 and blue stays 0.
    EXPECT_EQ(annotation.value<QColor>(), blendedColor(coloured->color(), 0.7, QColor(Qt::black)));
    EXPECT_EQ(annotation.value<QColor>(), QColor::fromRgbF(0.3f, 0.15f, 0));
    EXPECT_FALSE(converted.attribute(JXLinkedCommentAttributeName, 5).isValid());
    // The uncoloured run must come through with all its attributes, the linked comment included.
    EXPECT_EQ(converted.attributedSubstring(Range(10, 6)), text.attributedSubstring(Range(10, 6)));
}

} // namespace
