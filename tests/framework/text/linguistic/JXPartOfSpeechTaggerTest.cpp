/*
 * Checks the dictionary tagger in two ways: its precision on a hand-tagged sample, and its exact
 * output for one short sentence. The sample is turned back into plain text while the position and
 * tag of each word are noted; the tagger then gets only the plain text, and its tokens are looked
 * up by start position. Tags are compared as the short strings of tagName, which must therefore
 * match those in the sample. The tests need WordNet.
 */
#include "framework/text/JXPartOfSpeechTagger.h"
#include "platform/text/WordNet.h"
#include "support/ExternalTool.h"
#include "support/LanguageData.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>
#include <iostream>

using platform::Range;

namespace {

struct GoldText {
    QString text;
    // Punctuation is left out, so a token that the tagger makes of it finds no entry and counts as
    // wrong.
    QHash<qsizetype, std::pair<Range, QString>> tagsByStart; // word start -> range and tag
};

// Reads the hand-tagged sample: words joined by spaces, punctuation attached as its tag says.
GoldText readGoldText(const QString& path)
{
    GoldText gold;
    QFile file(path);
    // ASSERT macros cannot be used in a function that returns a value. If the file does not open,
    // atEnd is true at once and the empty result is caught by the caller's size check.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // True where the next word follows without a space: at the start of a line and after an
    // opening mark. "She/PR said/V ,/. “/( Go/V" becomes "She said, “Go".
    bool attachNext = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        for (const QString& item : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The last slash separates the tag, so a word may contain one: "and/or/C" gives
            // "and/or" and C.
            const qsizetype slash = item.lastIndexOf(QLatin1Char('/'));
            const QString word = item.left(slash);
            const QString tag = item.mid(slash + 1);
            if (tag == QLatin1String(".")) {
                gold.text += word;
                attachNext = false;
                continue;
            }
            if (!attachNext)
                gold.text += QLatin1Char(' ');
            if (tag == QLatin1String("(")) {
                gold.text += word;
                attachNext = true;
                continue;
            }
            // Must come before the word is appended, while the text's length is still the word's
            // start.
            gold.tagsByStart.insert(gold.text.size(), {Range(gold.text.size(), word.size()), tag});
            gold.text += word;
            attachNext = false;
        }
        gold.text += QLatin1Char('\n');
        attachNext = true;
    }
    return gold;
}

QString tagName(JXLexicalClass lexicalClass)
{
    switch (lexicalClass) {
    case JXLexicalClass::Noun:
        return QStringLiteral("N");
    case JXLexicalClass::Pronoun:
        return QStringLiteral("PR");
    case JXLexicalClass::Verb:
        return QStringLiteral("V");
    case JXLexicalClass::Adjective:
        return QStringLiteral("ADJ");
    case JXLexicalClass::Adverb:
        return QStringLiteral("ADV");
    case JXLexicalClass::Preposition:
        return QStringLiteral("P");
    case JXLexicalClass::Conjunction:
        return QStringLiteral("C");
    case JXLexicalClass::Determiner:
        return QStringLiteral("D");
    case JXLexicalClass::Other:
        return QStringLiteral("O");
    }
    return {};
}

} // namespace

TEST(JXPartOfSpeechTaggerTest, PrecisionOnAHandTaggedEnglishText)
{
    if (!wordNetInstalled())
        SKIP_OR_FAIL_IN_CI() << "wordnet-base is not installed";
    const GoldText gold
        = readGoldText(qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/linguistic/tagged-english.txt"));
    // Demands a sample large enough for the percentages to mean something, and stops here if it
    // could not be read.
    ASSERT_GT(gold.tagsByStart.size(), 300);
    JXDictionaryPartOfSpeechTagger tagger;
    ASSERT_TRUE(tagger.supportsLanguage(QStringLiteral("en_GB")));
    EXPECT_FALSE(tagger.supportsLanguage(QStringLiteral("de_DE")));

    QHash<QString, int> predicted;
    QHash<QString, int> correct;
    QStringList mistakes;
    for (const JXTaggedToken& token : tagger.tagsForString(gold.text)) {
        const QString tag = tagName(token.lexicalClass);
        // Counts what the tagger claims, so words it gives no token for do not lower the result:
        // this is precision, not recall.
        ++predicted[tag];
        const auto found = gold.tagsByStart.constFind(token.range.location);
        // Start, length and tag must all agree. Sample words cannot contain a space, so a token
        // such as "New York" counts as wrong even if its tag fits.
        const bool right = found != gold.tagsByStart.cend() && found->first == token.range && found->second == tag;
        if (right)
            ++correct[tag];
        else
            mistakes.append(gold.text.mid(token.range.location, token.range.length) + QLatin1Char('/') + tag);
    }
    for (const QString tag : {"N", "V", "ADJ", "ADV", "PR", "P", "C", "D"}) {
        std::cout << tag.toStdString() << ": " << correct.value(tag) << " of " << predicted.value(tag) << " ("
                  << (predicted.value(tag) ? 100.0 * correct.value(tag) / predicted.value(tag) : 0.0) << " %)\n";
    }
    std::cout << "wrong: " << mistakes.join(QLatin1Char(' ')).toStdString() << "\n";
    // Keeps the divisions below from dividing by zero.
    ASSERT_GT(predicted.value(QStringLiteral("N")), 0);
    ASSERT_GT(predicted.value(QStringLiteral("V")), 0);
    // The cast avoids integer division: 17 right of 20 gives 0.85 and passes, 16 of 20 gives 0.8
    // and fails.
    EXPECT_GE(double(correct.value(QStringLiteral("N"))) / predicted.value(QStringLiteral("N")), 0.85);
    EXPECT_GE(double(correct.value(QStringLiteral("V"))) / predicted.value(QStringLiteral("V")), 0.85);
}

TEST(JXPartOfSpeechTaggerTest, NamesContractionsAndNumbers)
{
    if (!wordNetInstalled())
        SKIP_OR_FAIL_IN_CI() << "wordnet-base is not installed";
    const QString text = QStringLiteral("We don’t live in New York since 1999, she said.");
    QStringList tagged;
    for (const JXTaggedToken& token : JXDictionaryPartOfSpeechTagger().tagsForString(text))
        tagged.append(
            text.mid(token.range.location, token.range.length) + QLatin1Char('/') + tagName(token.lexicalClass));
    // "don’t" stays one verb despite its apostrophe, "New York" is one noun token, the number is
    // Other, and the comma and full stop yield no token.
    EXPECT_EQ(tagged.join(QLatin1Char(' ')),
        QStringLiteral("We/PR don’t/V live/V in/P New York/N since/P 1999/O she/PR said/V"));
    EXPECT_TRUE(JXDictionaryPartOfSpeechTagger().tagsForString(QStringLiteral(" ,. ")).isEmpty());
}
