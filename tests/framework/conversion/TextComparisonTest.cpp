// Comparing two versions of a text through GNU diff: units by type, deleted text struck through and
// inserted text underlined, notes compared in brackets, and a missing or failing tool reported.
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <QColor>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
namespace Diff = JXAttributedStringDiffExtensions;

namespace textcomparisontest {

// The result with deleted passages as -{...} and inserted ones as +{...}.
QString marked(const AttributedString& text)
{
    // Runs without the attribute have to be reported too: their value is invalid, its string is
    // empty, and they reach the last branch, which adds them bare. Without them the unchanged text
    // would be missing from the result.
    QString result;
    text.enumerateAttribute(JXChangedTextAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range range, bool&) {
            const QString part = text.string().mid(range.location, range.length);
            if (value.toString() == QStringLiteral("OldText"))
                result += QStringLiteral("-{") + part + QLatin1Char('}');
            else if (value.toString() == QStringLiteral("NewText"))
                result += QStringLiteral("+{") + part + QLatin1Char('}');
            else
                result += part;
        });
    return result;
}

class TextComparison : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests of this fixture run the real program from this path, so there is nothing to
        // compare with when it is absent.
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/diff")))
            SKIP_OR_FAIL_IN_CI() << "GNU diff is not installed";
    }
    // The tool path is shared by the whole process, and one test points it elsewhere. GoogleTest
    // runs TearDown even after a failed assertion, so the next test finds the usual path again.
    void TearDown() override { JXStringDiffExtensions::setDiffToolPath(QStringLiteral("/usr/bin/diff")); }
};

TEST_F(TextComparison, UnitsByType)
{
    const AttributedString older(QStringLiteral("The quick brown fox jumps.\nSecond line stays.\n"), base());
    const AttributedString newer(QStringLiteral("The quick red fox jumps.\nSecond line stays.\n"), base());
    const QString wholeParagraph
        = QStringLiteral("-{The quick brown fox jumps.\n}+{The quick red fox jumps.\n}Second line stays.\n");
    const QString word = QStringLiteral("The quick -{brown}+{red} fox jumps.\nSecond line stays.\n");
    // The type selects the units to compare, and 0 gives the same result as 1, whole paragraphs
    // with their line breaks. With 2 the marked clause stops at the full stop, and the line break
    // stays outside as unchanged text. 7 is 1 + 2 + 4 and gives the same result as 4 alone, so the
    // finest unit wins.
    const struct {
        quint64 type;
        QString expected;
    } cases[] = {
        {0, wholeParagraph},
        {1, wholeParagraph},
        {2, QStringLiteral("-{The quick brown fox jumps.}+{The quick red fox jumps.}\nSecond line stays.\n")},
        {4, word},
        {7, word},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Error error;
        // The newer text comes first and the older one second. Swapping them would exchange the
        // deleted and inserted marks.
        const auto result
            = Diff::attributedStringShowingDifferencesFrom_type_diffAttributes_error(newer, older, c.type, {}, &error);
        ASSERT_TRUE(result) << error.localizedDescription().toStdString();
        EXPECT_EQ(marked(*result), c.expected);
    }

    // Leaves out the attributes and the error, so the checks below see the default look of the
    // changes.
    const auto result = Diff::attributedStringShowingDifferencesFrom_type_diffAttributes_error(newer, older, 7);
    ASSERT_TRUE(result);
    // Both words are in the result, the deleted one directly before the inserted one, so each can
    // be looked up by its text.
    const qsizetype oldWord = result->string().indexOf(QStringLiteral("brown"));
    const qsizetype newWord = result->string().indexOf(QStringLiteral("red"));
    EXPECT_EQ(result->attribute(StrikethroughStyleAttributeName, oldWord).toInt(), UnderlineStyle::Single);
    EXPECT_EQ(result->attribute(ForegroundColorAttributeName, oldWord).value<QColor>(),
        QColor::fromRgbF(0.706f, 0.271f, 0.298f));
    EXPECT_EQ(result->attribute(UnderlineStyleAttributeName, newWord).toInt(), UnderlineStyle::Single);
    EXPECT_EQ(result->attribute(ForegroundColorAttributeName, newWord).value<QColor>(),
        QColor::fromRgbF(0.29f, 0.478f, 0.655f));
    // Unchanged text keeps the font it came with.
    EXPECT_EQ(result->attribute(FontAttributeName, 0), base().value(FontAttributeName));
}

TEST_F(TextComparison, EmptyOlderEqualTextsNotesAndColours)
{
    MutableAttributedString noted;
    append(noted, QStringLiteral("Text with "), base());
    append(noted, QStringLiteral("a note"), with(base(), {{JXAnnotationAttributeName, QColor(Qt::red)}}));
    append(noted, QStringLiteral(" and more"), base());

    // A text compared with itself has no marks. The brackets around the note are in neither input;
    // the comparison adds them to the result.
    auto result = Diff::attributedStringShowingDifferencesFrom_type_diffAttributes_error(noted, noted, 7);
    ASSERT_TRUE(result);
    EXPECT_EQ(marked(*result), QStringLiteral("Text with [a note] and more"));

    // With an empty older text everything is new, and it comes back as one inserted passage, with
    // the note in its brackets.
    result = Diff::attributedStringShowingDifferencesFrom_type_diffAttributes_error(noted, AttributedString(), 7);
    ASSERT_TRUE(result);
    EXPECT_EQ(marked(*result), QStringLiteral("+{Text with [a note] and more}"));

    // Only background colours are given. The checks below expect them to take the place of the
    // default look, not to be added to it.
    const QVariantMap backgroundsOnly {
        {JXOldTextBackgroundColor, QColor(Qt::yellow)}, {JXNewTextBackgroundColor, QColor(Qt::green)}};
    // These inputs have no attributes at all, so any colour or line found in the result was put
    // there by the comparison.
    result = Diff::attributedStringShowingDifferencesFrom_type_diffAttributes_error(
        AttributedString(QStringLiteral("new words")), AttributedString(QStringLiteral("old words")), 4,
        backgroundsOnly);
    ASSERT_TRUE(result);
    EXPECT_EQ(marked(*result), QStringLiteral("-{old}+{new} words"));
    // The result reads "oldnew words", with the deleted word at 0 and the inserted one at 3.
    // Deleted text is struck through even though the given attributes do not ask for it, but
    // inserted text gets no underline and neither word gets a text colour.
    EXPECT_EQ(result->attribute(StrikethroughStyleAttributeName, 0).toInt(), UnderlineStyle::Single);
    EXPECT_FALSE(result->attribute(ForegroundColorAttributeName, 0).isValid());
    EXPECT_EQ(result->attribute(BackgroundColorAttributeName, 0).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(result->attribute(UnderlineStyleAttributeName, 3).isValid());
    EXPECT_EQ(result->attribute(BackgroundColorAttributeName, 3).value<QColor>(), QColor(Qt::green));
}

// A missing tool, or one that reports trouble (exit status 2), is an error, never a blank comparison.
TEST_F(TextComparison, MissingOrFailingToolIsAnError)
{
    const AttributedString older(QStringLiteral("old"));
    const AttributedString newer(QStringLiteral("new"));
    // The first path cannot be started at all; the second starts but is not a diff program. Both
    // ways of failing have to end in the same error.
    for (const QString& tool : {QStringLiteral("/nonexistent/diff"), QStringLiteral("/bin/sh")}) {
        JXStringDiffExtensions::setDiffToolPath(tool);
        // A new error for each tool, so that the message from the first cannot pass for one from
        // the second.
        Error error;
        EXPECT_FALSE(
            Diff::attributedStringShowingDifferencesFrom_type_diffAttributes_error(newer, older, 7, {}, &error))
            << tool.toStdString();
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not create diff'd text"));
        EXPECT_EQ(
            error.localizedRecoverySuggestion(), QStringLiteral("There was a problem creating the comparison text."));
        // The code is 0 even though the comparison failed, so a caller has to go by the missing
        // result and not by the code.
        EXPECT_EQ(error.code, 0);
    }
}

// Not part of the fixture: cutting strings needs no diff program, so this test also runs where
// none is installed.
TEST(TextComparisonUnits, CuttingIntoClausesAndWords)
{
    using namespace JXStringDiffExtensions;
    const QString sep = JXDiffChunkSeparatorString;
    // A separator follows every unit, including the last one, which has no punctuation. The space
    // after a comma or full stop belongs to the next clause.
    EXPECT_EQ(stringWithClausesSeparatedForDiff(QStringLiteral("One, two. Three")),
        "One," + sep + " two." + sep + " Three" + sep);
    // The full stop and the end of the string fall together here and give one separator, not a
    // second one for an empty clause.
    EXPECT_EQ(stringWithClausesSeparatedForDiff(QStringLiteral("End.")), "End." + sep);
    // Punctuation, spaces and line breaks are units of their own, so this short string gives six.
    // A changed comma then does not mark the word beside it.
    EXPECT_EQ(stringWithWordsSeparatedForDiff(QStringLiteral("Hi, you\nall")),
        "Hi" + sep + "," + sep + " " + sep + "you" + sep + "\n" + sep + "all" + sep);
    // "\r\n" counts as one line ending and stays with its paragraph, and the last paragraph needs
    // none. Joining the pieces gives back the original string.
    EXPECT_EQ(paragraphsForDiff(QStringLiteral("a\r\nb\nc")), QStringList({"a\r\n", "b\n", "c"}));
    // A line break ends a clause just as a comma does, and stays at the end of it.
    EXPECT_EQ(clausesForDiff(QStringLiteral("a, b\nc")), QStringList({"a,", " b\n", "c"}));
}

} // namespace textcomparisontest
