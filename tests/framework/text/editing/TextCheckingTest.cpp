/*
 * Checks how a view filters proposed capitalisations, and how it replaces quotes and dashes during
 * typing. The filter tests pass hand-made checking results straight to
 * resultsFilteredForCapitalization, with HookView standing in for the program's own say and
 * counting how often it is asked. The table at the middle gives one case to each run of the
 * parameterised test. The typing test instead sends key events to a focused view and compares the
 * final string.
 */
#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/text/TextView.h"
#include "support/RangePrinting.h"

#include <QKeyEvent>
#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using platform::TextCheckingResult;
namespace TextCheckingType = platform::TextCheckingType;

namespace {

// A view whose program answers the capitalisation hook as the test says.
class HookView : public JXBaseTextView {
public:
    bool answer = true;
    int asked = 0;
    bool jxShouldAutoCapitalizeRange_isCapitalizingI(Range, bool) override
    {
        ++asked;
        return answer;
    }
};

// One row of the table: the two switches, the program's answer, and the text before, as proposed
// and as expected after the filter.
struct FilterCase {
    const char* name;
    bool disablesCapitalization;
    bool disablesCapI;
    bool hookAnswer;
    const char* original;
    const char* proposed;
    const char* expected; // nullptr: dropped
};

// GoogleTest finds this by argument type and prints the name of the case instead of the raw bytes
// of the struct.
void PrintTo(const FilterCase& filter, std::ostream* out)
{
    *out << filter.name;
}

class CapitalizationFilter : public ::testing::TestWithParam<FilterCase> { };

TEST_P(CapitalizationFilter, KeepsDropsOrReduces)
{
    const FilterCase& filter = GetParam();
    HookView view;
    view.setDisablesSystemAutoCapitalization(filter.disablesCapitalization);
    view.setDisablesSystemAutoCapI(filter.disablesCapI);
    view.answer = filter.hookAnswer;
    // The two characters in front make the word start at 2, so a filter that ignored the start of
    // the range would fail.
    const QString text = QStringLiteral("x ") + QString::fromUtf8(filter.original) + QStringLiteral(" y");
    // strlen counts bytes, which equals the length in the QString only while the originals in the
    // table are plain ASCII.
    const Range range(2, qsizetype(strlen(filter.original)));
    // A result of another type; it must come through unchanged and first, whatever the switches
    // say.
    const TextCheckingResult quote {TextCheckingType::Quote, Range(0, 1), QStringLiteral("\u201C")};
    const TextCheckingResult correction {TextCheckingType::Correction, range, QString::fromUtf8(filter.proposed)};
    const QList<TextCheckingResult> filtered = view.resultsFilteredForCapitalization(text, {quote, correction});
    ASSERT_GE(filtered.size(), 1);
    EXPECT_EQ(filtered.first(), quote);
    if (!filter.expected) {
        EXPECT_EQ(filtered.size(), 1);
        return;
    }
    ASSERT_EQ(filtered.size(), 2);
    // A reduced correction keeps its range and changes only its replacement.
    EXPECT_EQ(filtered.at(1).range, range);
    EXPECT_EQ(filtered.at(1).replacementString, QString::fromUtf8(filter.expected));
}

INSTANTIATE_TEST_SUITE_P(Switches, CapitalizationFilter,
    ::testing::Values(
        // Both switches clear and the program agrees: every capitalisation passes.
        FilterCase {"clear_word", false, false, true, "monday", "Monday", "Monday"},
        FilterCase {"clear_i", false, false, true, "i", "I", "I"},
        // The program says no.
        FilterCase {"hook_no_word", false, false, false, "monday", "Monday", nullptr},
        FilterCase {"hook_no_i", false, false, false, "i", "I", nullptr},
        // Capitals off, capital I on.
        FilterCase {"caps_off_word", true, false, true, "monday", "Monday", nullptr},
        FilterCase {"caps_off_i", true, false, true, "i", "I", "I"},
        // Capital I off only.
        FilterCase {"capi_off_word", false, true, true, "monday", "Monday", "Monday"},
        FilterCase {"capi_off_i", false, true, true, "i", "I", nullptr},
        // Both off.
        FilterCase {"both_off_i", true, true, true, "i", "I", nullptr},
        FilterCase {"both_off_word", true, true, true, "monday", "Monday", nullptr},
        // With punctuation fixed as well: the punctuation stays, the capital goes.
        FilterCase {"punct_caps_off", true, false, true, "dont.", "Don't", "don't"},
        FilterCase {"punct_clear", false, false, true, "dont.", "Don't", "Don't"},
        FilterCase {"punct_i_capi_off", false, true, true, "i;ll", "I'll", "i'll"},
        FilterCase {"punct_i_caps_off", true, false, true, "i;ll", "I'll", "I'll"},
        // Not capitalisation: other letters, or another length, pass whatever the switches.
        FilterCase {"spelling", true, true, false, "teh", "The", "The"},
        FilterCase {"length", true, true, false, "im", "I'm", "I'm"},
        FilterCase {"one_char_punct", true, true, false, ",", ".", "."}));

TEST(CapitalizationFilterHook, AskedWithCapitalIOnlyWhenNoSwitchDecides)
{
    HookView view;
    const QString text = QStringLiteral("i went");
    view.resultsFilteredForCapitalization(text, {{TextCheckingType::Correction, Range(0, 1), QStringLiteral("I")}});
    EXPECT_EQ(view.asked, 1);
    view.setDisablesSystemAutoCapI(true);
    view.resultsFilteredForCapitalization(text, {{TextCheckingType::Correction, Range(0, 1), QStringLiteral("I")}});
    EXPECT_EQ(view.asked, 1);
    // Results that reach beyond the text pass untouched.
    const TextCheckingResult beyond {TextCheckingType::Correction, Range(4, 9), QStringLiteral("WENTWENTW")};
    // The range ends at 13 in a text of 6 characters. The replacement is as long as the range, so
    // a difference in length is not what lets it through.
    EXPECT_EQ(view.resultsFilteredForCapitalization(text, {beyond}), QList<TextCheckingResult> {beyond});
}

TEST(TypingSubstitutions, QuotesAndDashesAsTyped)
{
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back at the end.
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormattingFixture fixture;
    // Fixed quotes make the result independent of the settings of the user who runs the test.
    JXGeneralBaseTextViewMethods::setUserQuotesForTesting(
        {QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")});
    fixture.view->setAutomaticQuoteSubstitutionEnabled(true);
    fixture.view->setAutomaticDashSubstitutionEnabled(true);
    fixture.view->setFocus();
    const auto type = [&](const QString& characters) {
        for (const QChar c : characters) {
            // The key code is 0 and the character travels as the event's text, so the view must
            // work from the text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(fixture.view.get(), &press);
        }
    };
    // The first quote opens, the two hyphens become one dash, the next quote closes and the
    // apostrophe becomes the closing single quote.
    type(QStringLiteral("\"Wait--\" it's"));
    // The quote after the dash closes the one opened before it.
    EXPECT_EQ(fixture.view->string(), QStringLiteral("\u201CWait\u2014\u201D it\u2019s"));
    // The quotes and the default locale are shared by the whole process, so both are reset for
    // later tests.
    JXGeneralBaseTextViewMethods::setUserQuotesForTesting({});
    QLocale::setDefault(previousLocale);
}

} // namespace
