// Counter tags numbered across a compiled text: every kind, restarts, sub-numbers, streams, references,
// linked references and linked hierarchical numbers.

#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

using platform::MutableAttributedString;
using platform::Range;

namespace compileautonumberingtest {

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Spells the number through ICU directly, bypassing the formatter under test, so the expected
// words come from a second path instead of being typed in by hand for each locale.
QString icuSpellOut(const char* locale, qint64 number)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale), status);
    icu::UnicodeString out;
    format.format(static_cast<int64_t>(number), out);
    // EXPECT rather than ASSERT, because a function that returns a value cannot use the ASSERT
    // macros. After a failure the function still returns whatever out holds.
    EXPECT_TRUE(U_SUCCESS(status));
    // Both string types hold UTF-16, so the length counts the same units. The constructor copies
    // them, which matters because the buffer belongs to the local out.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

// GoogleTest builds a new fixture for every test, so no test sees the engine state of another.
// Within one test all calls to numbered() share the engine.
class AutoNumbering : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed locale and time zone keep spelled-out words and digit grouping independent of
        // the machine the tests run on.
        engine.setPlaceholderEnvironment({QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc(), {}});
    }

    QString numbered(const QString& text) const
    {
        MutableAttributedString string(text);
        engine.autoNumberText(string);
        return string.string();
    }

    PLMCompileDraftHelper engine;
};

TEST_F(AutoNumbering, EveryKindCountsOnItsOwnWithRestartsEscapesAndStreams)
{
    // The name is only printed when the case fails.
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    // Which tags share a counter shows in the results. <$N> and <$n> share one (1 2), as do <$t>
    // and <$T> (One Two), while <$r> and <$R>, <$l> and <$L>, and <$w> and <$W> count apart, so
    // <$L> after 26 <$l> gives A. Each <$n> starts <$sn> again at 1. A stream reference repeats
    // the last number, or shows ? before the first, but a named tag can be referred to ahead of
    // its place, and its second use repeats its number. An escaped tag loses its backslash and
    // takes no number.
    const std::vector<Case> cases {
        {"titles", "Chapter <$n>\nChapter <$n>\nChapter <$n>", "Chapter 1\nChapter 2\nChapter 3"},
        {"restart tag anywhere before", "<$n> <$n> <$rst_n>x <$n>", "1 2 x 1"},
        {"restart directly before", "<$n> <$n> <$rst><$n>", "1 2 1"},
        {"upper-case n", "<$N> <$n>", "1 2"},
        {"roman", "<$r><$r><$r><$r> <$R><$R><$R><$R>", "iiiiiiiv IIIIIIIV"},
        {"upper-case restart form", "<$R> <$RST_R><$R>", "I I"},
        {"letters", repeated("<$l> ", 26) + "<$L>", "a b c d e f g h i j k l m n o p q r s t u v w x y z A"},
        {"27 letters", repeated("<$l>", 26) + " <$l>", "abcdefghijklmnopqrstuvwxyz aa"},
        {"kinds apart", "<$n> <$r> <$n> <$r>", "1 i 2 ii"},
        {"words", "<$w> <$t> <$T> <$W>", "one One Two ONE"},
        {"sub-numbers", "<$n> <$sn> <$sn> <$n> <$sn>", "1 1 2 2 1"},
        {"sub-number restart", "<$sn> <$sn> <$rst_sn><$sn>", "1 2 1"},
        {"stream", "Fig. <$n:fig> Fig. <$n:fig> see <$n#fig>", "Fig. 1 Fig. 2 see 2"},
        {"reference before the stream", "see <$n#fig> Fig. <$n:fig>", "see ? Fig. 1"},
        {"streams apart from the counter", "<$n> <$n:fig> <$n> <$n:tab> <$n:fig>", "1 1 2 1 2"},
        {"stream restart", "<$n:fig> <$n:fig> <$rst_fig><$n:fig>", "1 2 1"},
        {"named tag referred to before", "see <$n#fig:map>. <$n:fig:intro> <$n:fig:map> again <$n:fig:map>",
            "see 2. 1 2 again 2"},
        {"escapes", "\\<$n> <$n> \\<$rst> x \\<$n:fig>", "<$n> 1 <$rst> x <$n:fig>"},
        {"restart after the last tag", "<$n> <$rst_n>", "1 "},
        {"reference without a stream", "see <$n#tab>", "see <$n#tab>"},
        {"no tags", "Plain text with <$unknown>.", "Plain text with <$unknown>."},
    };
    // All cases run on the same engine, so they also require that each autoNumberText call starts
    // its counters afresh.
    for (const Case& test : cases)
        EXPECT_EQ(numbered(test.text), test.expected) << test.name;
}

TEST_F(AutoNumbering, WordsAreTheLocaleSpellOutOfTheNumber)
{
    for (const char* locale : {"en_US", "fr_FR"}) {
        platform::NumberFormatter words(platform::NumberFormatter::Style::SpellOut);
        words.setLocale(QLocale(QString::fromLatin1(locale)));
        // French is irregular at 71 and 99, which it builds on sixty and eighty, and 1234 and
        // 80000 add compounds with hundreds and thousands.
        for (const qint64 number : {1, 17, 21, 71, 99, 101, 1234, 80000}) {
            const QString icu = icuSpellOut(locale, number);
            EXPECT_EQ(
                PLMCompilationTextMethods::numberString(number, &words, PLMCompilationTextMethods::NumberCaseLower),
                icu.toLower())
                << locale << " " << number;
            EXPECT_EQ(
                PLMCompilationTextMethods::numberString(number, &words, PLMCompilationTextMethods::NumberCaseUpper),
                icu.toUpper())
                << locale << " " << number;
        }
    }
    // Replaces the English environment from SetUp, so the <$w> tag itself has to follow the
    // engine's locale.
    engine.setPlaceholderEnvironment({QLocale(QLocale::French, QLocale::France), QTimeZone::utc(), {}});
    // Section indexes start at 0, so index 20 is the 21st word. The comma is a usable separator
    // because none of the words up to 21 contains one.
    EXPECT_EQ(numbered(repeated(QStringLiteral("<$w>,"), 21)).section(u',', 20, 20), icuSpellOut("fr_FR", 21));
}

// Three item sections: two figures in the first two, then references linked to items.
TEST_F(AutoNumbering, LinkedReferencesShowTheNumberInForceAtTheLinkedItem)
{
    MutableAttributedString text;
    // Appends a text and marks it as belonging to the item. The start must be read before the
    // append, since the old length is where the new text begins.
    const auto section = [&](const QString& uuid, const QString& string) {
        const qsizetype at = text.length();
        text.append(platform::AttributedString(string));
        text.addAttribute(
            PLMBinderDocTitleInfo, QVariantMap {{QStringLiteral("BinderUUID"), uuid}}, Range(at, string.size()));
    };
    section(QStringLiteral("A"), QStringLiteral("Figure <$n:fig>\n"));
    section(QStringLiteral("B"), QStringLiteral("Figure <$n:fig> and <$n:fig>\n"));
    section(QStringLiteral("C"), QStringLiteral("See <$n#fig>, <$n#fig>, <$n#fig> and <$n#fig>."));
    // Links the reference with the zero-based index which. The search starts at at + 1, so the
    // initial -1 makes the first one begin at 0. The 8 is the length of <$n#fig>.
    const auto link = [&](int which, const QString& uuid) {
        qsizetype at = -1;
        for (int i = 0; i <= which; ++i)
            at = text.string().indexOf(QStringLiteral("<$n#fig>"), at + 1);
        text.addAttribute(platform::LinkAttributeName, QString(QStringLiteral("plumlnk://") + uuid), Range(at, 8));
    };
    link(0, QStringLiteral("B"));
    link(1, QStringLiteral("C"));
    link(2, QStringLiteral("GONE"));
    engine.autoNumberText(text);
    EXPECT_EQ(text.string(), QStringLiteral("Figure 1\nFigure 2 and 3\nSee 1, 3, ?? and 3."));
}

TEST_F(AutoNumbering, LinkedHierarchicalNumbersShowTheLinkedItemsNumber)
{
    MutableAttributedString text(QStringLiteral("See <$hn>, <$hn>, <$hn> and <$hn>."));
    // Each <$hn> is 5 long, and the first three start at 4, 11 and 18. The fourth has no link and
    // has to stay as written.
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://A"), Range(4, 5));
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://GONE"), Range(11, 5));
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("https://example.org"), Range(18, 5));
    // The number is entered by hand, so only the linking step is exercised here.
    engine.numbering().documentHierarchicalNumberingInfo.insert(QStringLiteral("A"), QStringLiteral("2.1"));
    engine.updateLinkedHierarchicalNumberingInText(text);
    EXPECT_EQ(text.string(), QStringLiteral("See 2.1, ??, ?? and <$hn>."));
    // The step empties the table once it has used it, so the numbers must be filled in again
    // before another pass.
    EXPECT_TRUE(engine.numbering().documentHierarchicalNumberingInfo.isEmpty());
}

TEST_F(AutoNumbering, NumbersTakeTheFontTheTagExpects)
{
    const QFont expected(QStringLiteral("Serif"), 20);
    MutableAttributedString text(QStringLiteral("Chapter <$R>"));
    // The tag covers characters 8 to 11 of 12. The plain font is then set over the whole text, tag
    // included, so the number can only get Serif from the expected font.
    text.addAttribute(PLMExpectedFont, expected, Range(8, 4));
    text.addAttribute(platform::FontAttributeName, QFont(QStringLiteral("Mono"), 9), Range(0, 12));
    engine.autoNumberText(text);
    // ASSERT, because the font lookups below need a character at index 8.
    ASSERT_EQ(text.string(), QStringLiteral("Chapter I"));
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 8).value<QFont>(), expected);
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 0).value<QFont>().family(), QStringLiteral("Mono"));
}

TEST_F(AutoNumbering, ThousandsOfTagsAreNumberedInOrder)
{
    // More tags than one-by-one editing handles, so the text is rebuilt once.
    QString text;
    QString expected;
    // Running past 999 brings in the grouping separator, as in 1,000.
    for (int i = 1; i <= 1200; ++i) {
        text += QStringLiteral("Chapter <$n> <$sn> <$n:fig> ");
        const QString number = QLocale(QLocale::English).toString(i);
        // Both %1 markers take the same number, as the main counter and the fig stream advance
        // together. The 1 between them is <$sn>, restarted by every <$n>.
        expected += QStringLiteral("Chapter %1 1 %1 ").arg(number);
    }
    const QString result = numbered(text);
    // Index of the first difference. If one text is a prefix of the other it is the shorter
    // length, hence the separate size check. On failure only 80 characters around that place are
    // printed, not the whole text.
    const qsizetype differs
        = std::mismatch(result.cbegin(), result.cend(), expected.cbegin(), expected.cend()).first - result.cbegin();
    EXPECT_EQ(result.size(), expected.size());
    EXPECT_EQ(differs, expected.size()) << result.mid(qMax<qsizetype>(0, differs - 40), 80).toStdString();
}

// The tag search looks for the caseless opening and compares the rest: it finds what a search of the whole
// tag ignoring case finds, escaped or not, overlapping or at the very end.
TEST(TagOccurrences, MatchASearchOfTheWholeTag)
{
    // Plain reference search to compare with. It steps one character at a time, so overlapping
    // hits are considered too.
    const auto wholeTagSearch = [](const QString& text, const QString& target, Qt::CaseSensitivity cs, bool escaped) {
        QList<qsizetype> found;
        for (qsizetype at = text.indexOf(target, 0, cs); at >= 0; at = text.indexOf(target, at + 1, cs)) {
            if (PLMCompileTextEdits::isEscapedAt(text, at) != escaped)
                continue;
            // An unescaped hit that starts inside the last one kept is dropped: after a
            // 4-character tag at 10, the next can start at 14. Escaped hits are all kept.
            if (!found.isEmpty() && !escaped && at < found.constLast() + target.size())
                continue;
            found.append(at);
        }
        return found;
    };
    // Covers accented letters in both cases, openings nested in one another, and tags cut off at
    // the end of the text.
    const QStringList texts {QStringLiteral("<$n> <$N> <$rst_N><$RST_n> \\<$n> <$<$n>"),
        QStringLiteral("<$\u00c9t\u00e9> <$\u00e9T\u00c9> <$\u00e9t"), QStringLiteral("<$n"),
        QStringLiteral("<$$n>>$n> $N <$$N>"), QStringLiteral("plain text")};
    // Some targets lack the <$ opening and one is nothing but the opening, so the search cannot
    // rely on a complete tag.
    const QStringList targets {QStringLiteral("<$n>"), QStringLiteral("<$rst_n>"), QStringLiteral("<$\u00e9t\u00e9>"),
        QStringLiteral("$n>"), QStringLiteral("n>"), QStringLiteral("<$")};
    for (const QString& text : texts)
        for (const QString& target : targets)
            for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
                for (const bool escaped : {false, true})
                    EXPECT_EQ(PLMCompileTextEdits::occurrences(text, target, cs, escaped),
                        wholeTagSearch(text, target, cs, escaped))
                        << text.toStdString() << " / " << target.toStdString() << " cs " << int(cs) << " escaped "
                        << escaped;
}

TEST(RestartTags, AreRemovedExceptEscapedOnes)
{
    // Tags go whatever their case. The two escaped ones lose only the backslash, and <$rst_ x>
    // stays because a name with a space does not make it a restart tag.
    QString text = QStringLiteral("a<$rst_n>b<$RST>c\\<$rst_x>d\\<$rst>e<$rst_ x>");
    PLMCompilationTextMethods::removeAllRestartTags(text);
    EXPECT_EQ(text, QStringLiteral("abc<$rst_x>d<$rst>e<$rst_ x>"));
}

} // namespace compileautonumberingtest
