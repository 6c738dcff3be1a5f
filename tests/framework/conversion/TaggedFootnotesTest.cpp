// Tagged footnotes ("[1]" in an inline footnote, its text in another inline footnote that begins with the
// same tag) become standard inline footnotes.
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/text/JXTextAttributes.h"

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;

namespace {

// Builds a text from pieces; a piece in "⟦...⟧" is an inline footnote (values 1, 2 ... so that footnotes
// side by side stay apart).
MutableAttributedString textOf(std::initializer_list<QString> pieces)
{
    // A piece counts as a footnote only if the marks enclose it completely. Cutting one character
    // from each end turns "⟦[1]⟧" into "[1]", so the tag's own square brackets stay in the text
    // and the marks do not.
    MutableAttributedString text;
    int footnotes = 0;
    for (const QString& piece : pieces) {
        if (piece.startsWith(u'⟦') && piece.endsWith(u'⟧'))
            append(text, piece.mid(1, piece.size() - 2), with(base(), {{JXFootnoteAttributeName, ++footnotes}}));
        else
            append(text, piece, base());
    }
    return text;
}

// The text with its footnotes written back in "⟦...⟧" (true values as "⟦!...⟧").
QString shown(const AttributedString& text)
{
    // Goes through the text run by run: each lookup starts at position, and position then moves to
    // the end of the run it reported. Footnotes with different values therefore get separate marks
    // even when they touch.
    QString result;
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant value
            = text.attribute(JXFootnoteAttributeName, position, &run, Range(position, text.length() - position));
        const QString part = text.string().mid(run.location, run.length);
        // The type of the value tells the two kinds apart. textOf gives its footnotes integers, so
        // "⟦!" can only come from a value set during the conversion, and a footnote left alone
        // still shows as "⟦".
        if (!value.isValid())
            result += part;
        else
            result += (value.typeId() == QMetaType::Bool ? QStringLiteral("⟦!") : QStringLiteral("⟦")) + part + u'⟧';
        position = run.max();
    }
    return result;
}

TEST(TaggedFootnotes, ReferencesTakeTheirDefinitions)
{
    struct Case {
        const char* name;
        MutableAttributedString text;
        QString expected;
    };
    // A definition leaves the text together with the whitespace before it, but not the whitespace
    // after it. In the second case the line break after "Start." goes and the one before "Body"
    // stays, which leaves a single break. A footnote that holds only a tag is a reference, so
    // "[2]" twice without any text defines nothing and both stay.
    const Case cases[] = {
        {"definition at the end", textOf({"Body", "⟦[1]⟧", " more.\n\n  ", "⟦[1] The sentence. ⟧"}),
            QStringLiteral("Body⟦!The sentence.⟧ more.")},
        {"definition before its reference",
            textOf({"Start.\n", "⟦[note] Early text.⟧", "\nBody", "⟦ [note] ⟧", " end."}),
            QStringLiteral("Start.\nBody⟦!Early text.⟧ end.")},
        {"two references, one definition", textOf({"A", "⟦[x]⟧", " B", "⟦[x]⟧", ".\n", "⟦[x] Shared.⟧"}),
            QStringLiteral("A⟦!Shared.⟧ B⟦!Shared.⟧.")},
        {"no definition", textOf({"A", "⟦[9]⟧", " and", "⟦plain note⟧"}), QStringLiteral("A⟦[9]⟧ and⟦plain note⟧")},
        {"tag alone and empty brackets", textOf({"A", "⟦[]⟧", " B", "⟦[2]⟧", " C ", "⟦[2]⟧"}),
            QStringLiteral("A⟦[]⟧ B⟦[2]⟧ C ⟦[2]⟧")},
        {"whitespace after another footnote stays", textOf({"A", "⟦[1]⟧", " B", "⟦other⟧", "⟦[1] Def.⟧"}),
            QStringLiteral("A⟦!Def.⟧ B⟦other⟧")},
        {"letter case of the tag counts", textOf({"A", "⟦[a]⟧", " B\n", "⟦[A] Upper.⟧"}),
            QStringLiteral("A⟦[a]⟧ B\n⟦[A] Upper.⟧")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            shown(JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(c.text)),
            c.expected)
            << c.name;
    }
}

TEST(TaggedFootnotes, DefinitionLookupAndWhitespace)
{
    // Positions: "Text " fills 0 to 4, the reference 5 to 7, the whitespace 8 to 11, and the
    // definition starts at 12.
    const MutableAttributedString text = textOf({"Text ", "⟦[1]⟧", " \n\t ", "⟦[1]   Defined here.  ⟧"});
    Range range;
    const std::optional<AttributedString> found = JXAttributedStringPlumener::
        attributedFootnoteInAttributedStringWithTag_effectiveRangeIncludingExtraWhitespace(
            text, QStringLiteral("[1]"), &range);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->string(), QStringLiteral("Defined here."));
    // The range covers more than the returned text: four whitespace characters and the whole
    // footnote of 21, tag and padding included, so 25 from position 8. Deleting it leaves no gap
    // behind.
    EXPECT_EQ(range, Range(8, text.length() - 8));
    // The same range variable is passed again while it still holds the earlier result, so the
    // check after this one shows that a failed lookup overwrites it with "not found".
    EXPECT_FALSE(
        JXAttributedStringPlumener::attributedFootnoteInAttributedStringWithTag_effectiveRangeIncludingExtraWhitespace(
            text, QStringLiteral("[2]"), &range));
    EXPECT_TRUE(range.isNotFound());
    // With no text before position 0 there is nothing to add, and the range comes back as it was.
    EXPECT_EQ(
        JXAttributedStringPlumener::rangeIncludingPreviousWhitespaceExceptingFootnotesFromRange(text, Range(0, 2)),
        Range(0, 2));
    // Only whitespace back to the footnote before: the range starts right after it.
    EXPECT_EQ(
        JXAttributedStringPlumener::rangeIncludingPreviousWhitespaceExceptingFootnotesFromRange(text, Range(12, 3)),
        Range(8, 7));
}

} // namespace
