#include "framework/text/JXDirectSpeech.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "support/RangePrinting.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;

namespace {

QStringList pieces(const QString& text, const QList<Range>& ranges)
{
    QStringList result;
    for (const Range& range : ranges)
        result.append(text.mid(range.location, range.length));
    return result;
}

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

} // namespace

TEST(JXDirectSpeechTest, IcuGivesEachLanguageItsQuotationMarks)
{
    EXPECT_EQ(JXDirectSpeech::quotesForLanguage(QStringLiteral("en_US")), strings({"“", "”", "‘", "’"}));
    EXPECT_EQ(JXDirectSpeech::quotesForLanguage(QStringLiteral("de_DE")), strings({"„", "“", "‚", "‘"}));
    EXPECT_EQ(JXDirectSpeech::quotesForLanguage(QStringLiteral("fr_FR")).value(0), QStringLiteral("«"));
    EXPECT_EQ(JXDirectSpeech::quotesForLanguage(QStringLiteral("es_ES")).mid(0, 2), strings({"«", "»"}));
}

TEST(JXDirectSpeechTest, GeneralRulesFindQuotationsAndEmDashParagraphs)
{
    struct Case {
        const char* language;
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        // A straight quote after a digit is an inch mark; at the start of the text or after a space it opens.
        {"en_US", "He is 6\" tall. \"Hi,\" she said.", strings({"\"Hi,\""})},
        {"en_US", "\"Start", strings({"\"Start"})},
        {"en_US", "x\"y\" z", {}},
        // The apostrophe of don’t is followed by a letter: not the closing mark.
        {"en_US", "‘I don’t know,’ she said.", strings({"‘I don’t know,’"})},
        {"en_US", "'Tis the season's 'end' now", strings({"'Tis the season's 'end'"})},
        // An unclosed quotation runs to the end of its paragraph; scanning goes on in the next.
        {"en_US", "“Wait for me\nShe ran. “Go.”", strings({"“Wait for me", "“Go.”"})},
        // Em-dash paragraphs: a dash and a space (or a no-break space) at the start, three characters at least.
        {"en_US", "Narration.\n— Yes, sir.\nMore.", strings({"— Yes, sir."})},
        {"en_US", "—\u00A0Oui.", strings({"—\u00A0Oui."})},
        {"en_US", "—Yes.\n", {}},
        {"en_US", "— \nx", {}},
        {"en_US", "A — dash inside", {}},
        // With the language's closing mark the range ends after it.
        {"en_US", "— Yes,” he said.", strings({"— Yes,”"})},
        {"de_DE", "— Ja,“ sagte er.", strings({"— Ja,“"})},
        // A quotation inside an em-dash paragraph ends the dash range and is a range of its own; the rest of
        // the paragraph is not speech.
        {"en_US", "— He said “stop” and left.", strings({"— He said ", "“stop”"})},
        // Em-dash paragraphs in a gap come before the quotation after it.
        {"en_US", "— First one.\nThen “two” and\n— three.", strings({"— First one.", "“two”", "— three."})},
        {"de_DE", "Er sagte: „Komm her“ und ging. ‚Gut‘, dachte sie.", strings({"„Komm her“", "‚Gut‘"})},
        {"fr_FR", "Il dit : « Viens » et part.", strings({"« Viens »"})},
        {"es_ES", "Dijo «hola» y se fue.", strings({"«hola»"})},
        {"en_US", "Nothing spoken here.", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QList<Range> ranges = JXDirectSpeech::generalDirectSpeechRangesForText_quotes(
            AttributedString(text), JXDirectSpeech::quotesForLanguage(QString::fromLatin1(c.language)));
        EXPECT_EQ(pieces(text, ranges), c.expected) << c.language << ": " << c.text;
    }
}

TEST(JXDirectSpeechTest, EmDashListItemsAreNotDialogue)
{
    platform::ParagraphStyle listStyle;
    listStyle.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{hyphen}"))});
    platform::MutableAttributedString text;
    text.append(AttributedString(
        QStringLiteral("— a list item\n"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(listStyle)}}));
    text.append(AttributedString(QStringLiteral("— Spoken.")));
    const QList<Range> ranges = JXDirectSpeech::generalDirectSpeechRangesForText_quotes(text, {});
    EXPECT_EQ(pieces(text.string(), ranges), QStringList {QStringLiteral("— Spoken.")});
}

TEST(JXDirectSpeechTest, SpanishRulesSplitDashParagraphsAndTakeGuillemets)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"—Hola —dijo Juan—. ¿Vienes?", strings({"—Hola ", "—. ¿Vienes?"})},
        {"—Hola —dijo «bien» Juan—. Sí.", strings({"—Hola ", "«bien»", "—. Sí."})},
        {"—Solo esto.", strings({"—Solo esto."})},
        {"—Uno —dijo—, dos —y calló", strings({"—Uno ", "—, dos "})},
        // A paragraph opening with a right guillemet continues the dialogue only right after dialogue; empty
        // paragraphs change nothing.
        {"—Hola.\n\n»Sigo hablando.", strings({"—Hola.", "»Sigo hablando."})},
        {"Narración.\n»No.", {}},
        {"Dijo «ven» y «ya", strings({"«ven»"})},
        {"Nada que decir.", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(pieces(text, JXDirectSpeech::spanishDirectSpeechRangesForText(AttributedString(text))), c.expected)
            << c.text;
    }
}

TEST(JXDirectSpeechTest, QuotePairsAndOpenerSearch)
{
    const QString text = QStringLiteral("a <<b>> c <<d\ne>>");
    const QStringList pair {QStringLiteral("<<"), QStringLiteral(">>")};
    const AttributedString attributed(text);
    EXPECT_EQ(pieces(text,
                  JXDirectSpeech::speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(
                      pair, attributed, Range(0, text.size()), true)),
        (QStringList {QStringLiteral("<<b>>"), QStringLiteral("<<d")}));
    EXPECT_EQ(pieces(text,
                  JXDirectSpeech::speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(
                      pair, attributed, Range(0, text.size()), false)),
        QStringList {QStringLiteral("<<b>>")});
    EXPECT_TRUE(JXDirectSpeech::speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(
        {QStringLiteral("<<")}, attributed, Range(0, text.size()), true)
                    .isEmpty());
    // The earliest wins; at the same place the earlier opener of the list.
    EXPECT_EQ(JXDirectSpeech::findOpenQuotes_inString_range(
                  {QStringLiteral(">>"), QStringLiteral("<"), QStringLiteral("<<")}, text, Range(0, text.size())),
        Range(2, 1));
    EXPECT_EQ(JXDirectSpeech::findOpenQuotes_inString_range({QStringLiteral("<<")}, text, Range(3, 6)),
        Range(Range::NotFound, 0));
}

TEST(JXDirectSpeechTest, MultiCharacterQuotesAreSearchedAsStrings)
{
    // A language whose marks are longer than one character (as French with its spaces could be).
    const QStringList quotes {
        QStringLiteral("«\u00A0"), QStringLiteral("\u00A0»"), QStringLiteral("‹"), QStringLiteral("›")};
    const QString text = QStringLiteral("Il dit «\u00A0oui\u00A0» puis «non» et ‹ ici ›.");
    EXPECT_EQ(pieces(text, JXDirectSpeech::generalDirectSpeechRangesForText_quotes(AttributedString(text), quotes)),
        (QStringList {QStringLiteral("«\u00A0oui\u00A0»"), QStringLiteral("‹ ici ›")}));
}
