// Stretches of texts joined in one pass read back exactly as the same stretches appended one by one, whatever
// form the texts keep their characters in (an edited long text with its gap and lazily moved runs, a text
// built from long strings in pieces, a short one), with equal runs merged where stretches meet.
#include "platform/text/JoinedAttributedString.h"
#include "platform/foundation/Exception.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

using platform::AttributedString;
using platform::Attributes;
using platform::JoinedAttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

Attributes joinTagged(int tag)
{
    return Attributes {{QStringLiteral("T"), tag}};
}

// A long text edited in its middle: it keeps a gap there and the starts of the later runs shifted.
MutableAttributedString joinEditedLongText()
{
    MutableAttributedString text;
    for (int index = 0; index < 30; ++index)
        text.append(AttributedString(QString(3'000, QChar(u'a' + index % 26)), joinTagged(index % 4)));
    text.setAttributedString(AttributedString(text.string(), {}));
    for (int index = 0; index < 30; ++index)
        text.addAttributes(joinTagged(index % 4), Range(index * 3'000, 3'000));
    text.replaceCharacters(Range(45'000, 0), QStringLiteral("typed"));
    text.deleteCharacters(Range(45'010, 3));
    return text;
}

// Long strings appended to a long text: it keeps them as pieces.
MutableAttributedString joinTextInPieces()
{
    MutableAttributedString text;
    for (int index = 0; index < 30; ++index) {
        text.append(AttributedString(QString(3'000, QChar(u'A' + index % 26)), joinTagged(index % 3)));
        text.append(AttributedString(QStringLiteral("\n"), joinTagged(9)));
    }
    return text;
}

AttributedString joinAppendedOneByOne(const std::vector<JoinedAttributedString::Stretch>& stretches)
{
    MutableAttributedString built;
    for (const JoinedAttributedString::Stretch& stretch : stretches)
        built.append(stretch.text->attributedSubstring(stretch.range));
    return built;
}

void joinExpectSameRuns(const AttributedString& joined, const AttributedString& reference)
{
    ASSERT_EQ(joined.string(), reference.string());
    EXPECT_TRUE(joined == reference);
    ASSERT_EQ(joined.runCount(), reference.runCount());
    for (qsizetype run = 0; run < joined.runCount(); ++run) {
        EXPECT_EQ(joined.runRange(run), reference.runRange(run)) << run;
        EXPECT_TRUE(joined.runAttributes(run) == reference.runAttributes(run)) << run;
    }
}

} // namespace

TEST(JoinedAttributedString, ReadsAsTheStretchesAppendedOneByOneFromTextsOfEveryForm)
{
    const MutableAttributedString edited = joinEditedLongText();
    const MutableAttributedString pieces = joinTextInPieces();
    const AttributedString shortText(QStringLiteral("<tag>"), joinTagged(1));
    const AttributedString sameTag(QStringLiteral("xx"), joinTagged(0));
    const AttributedString plain(QStringLiteral("plain"));
    const struct {
        const char* name;
        std::vector<JoinedAttributedString::Stretch> stretches;
    } cases[] = {
        {"across the gap and the shifted runs",
            {{&edited, Range(0, 44'990)}, {&shortText, Range(0, 5)}, {&edited, Range(44'990, 40'000)}}},
        {"across pieces, cut inside runs",
            {{&pieces, Range(2'999, 9'100)}, {&plain, Range(0, 5)}, {&pieces, Range(50'000, 40'030)}}},
        // Tag 0 ends the first stretch and starts the second: one run where they meet, as appending makes it.
        {"equal runs meeting", {{&edited, Range(2'000, 1'000)}, {&sameTag, Range(0, 2)}, {&edited, Range(12'000, 10)}}},
        {"empty stretches between", {{&plain, Range(0, 0)}, {&shortText, Range(1, 3)}, {&edited, Range(5, 0)}}},
        {"the whole of each text", {{&edited, Range(0, edited.length())}, {&pieces, Range(0, pieces.length())}}},
    };
    for (const auto& [name, stretches] : cases) {
        SCOPED_TRACE(name);
        joinExpectSameRuns(JoinedAttributedString(stretches), joinAppendedOneByOne(stretches));
    }
    EXPECT_TRUE(JoinedAttributedString({}).isEmpty());
}

TEST(JoinedAttributedString, AStretchOutsideItsTextRaises)
{
    const AttributedString text(QStringLiteral("short"), joinTagged(1));
    for (const Range range : {Range(3, 3), Range(-1, 2), Range(6, 0)})
        EXPECT_THROW(JoinedAttributedString({{&text, range}}), platform::Exception) << range.toString().toStdString();
}

TEST(JoinedAttributedString, ATextThatAdoptsAJoinedTextEditsOnWithoutChangingIt)
{
    const MutableAttributedString edited = joinEditedLongText();
    const AttributedString shortText(QStringLiteral("<tag>"), joinTagged(1));
    const JoinedAttributedString joined({{&edited, Range(0, 30'000)}, {&shortText, Range(0, 5)}});
    const AttributedString before = joinAppendedOneByOne({{&edited, Range(0, 30'000)}, {&shortText, Range(0, 5)}});

    MutableAttributedString adopting = joinTextInPieces();
    MutableAttributedString copying = joinTextInPieces();
    adopting.adoptAttributedString(joined);
    copying.setAttributedString(joined);
    joinExpectSameRuns(adopting, copying);
    for (MutableAttributedString* text : {&adopting, &copying}) {
        text->replaceCharacters(Range(10, 2), QStringLiteral("typed"));
        text->addAttribute(QStringLiteral("U"), 2, Range(29'000, 1'005));
    }
    joinExpectSameRuns(adopting, copying);
    // The joined text it took stays as it was.
    joinExpectSameRuns(joined, before);
}
