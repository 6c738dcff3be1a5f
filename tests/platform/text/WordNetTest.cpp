/*
 * Checks dictionary and thesaurus lookups against the databases installed on the machine, then
 * against a small damaged database written for the purpose. The dictionary tests run from a word
 * to its base forms, to its index entry, and on to the senses whose text comes from the data
 * files. Lookups through the shared instance need the real database, so those tests first ask
 * whether it is installed; the damage test builds its own instances from a folder path.
 */
#include "platform/text/WordNet.h"
#include "platform/text/Thesaurus.h"
#include "support/ExternalTool.h"
#include "support/LanguageData.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using platform::WordNet;

TEST(WordNetTest, BaseFormsFollowTheExceptionListsAndTheRegularEndings)
{
    if (!wordNetInstalled())
        SKIP_OR_FAIL_IN_CI() << "wordnet-base is not installed";
    struct Case {
        const char* word;
        WordNet::PartOfSpeech partOfSpeech;
        QStringList expected;
    };
    // An empty list means that the word has no base form as that part of speech: "the" is a word,
    // but no verb. "Boxes" shows that case is ignored, and "better" that the word itself comes
    // before the forms from the exception list.
    const Case cases[] = {
        {"dogs", WordNet::Noun, {"dog"}},
        {"Boxes", WordNet::Noun, {"box"}},
        {"women", WordNet::Noun, {"woman"}},
        {"went", WordNet::Verb, {"go"}},
        {"running", WordNet::Verb, {"run"}},
        {"was", WordNet::Verb, {"be"}},
        {"better", WordNet::Adjective, {"better", "good", "well"}},
        {"quickly", WordNet::Adverb, {"quickly"}},
        {"ice cream", WordNet::Noun, {"ice cream"}},
        {"xqzzy", WordNet::Noun, {}},
        {"the", WordNet::Verb, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordNet::shared().baseForms(QString::fromUtf8(c.word), c.partOfSpeech), c.expected) << c.word;
    const WordNet::Entry* dog = WordNet::shared().entry(QStringLiteral("dog"), WordNet::Noun);
    // The pointer is null for an unknown word, so the test has to stop here before reading through
    // it.
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->senseCount, 7);
    EXPECT_EQ(dog->offsets.size(), 7);
    EXPECT_GE(dog->taggedSenseCount, 1);
}

TEST(WordNetTest, SensesReadTheirSynonymsAndGlossFromTheDataFiles)
{
    if (!wordNetInstalled())
        SKIP_OR_FAIL_IN_CI() << "wordnet-base is not installed";
    const QList<WordNet::Sense> senses = WordNet::shared().senses(QStringLiteral("dog"));
    ASSERT_GE(senses.size(), 8); // seven nouns and a verb
    // No part of speech is passed, so all of them are searched, nouns first and the verb last.
    EXPECT_EQ(senses.first().partOfSpeech, WordNet::Noun);
    EXPECT_TRUE(senses.first().words.contains(QStringLiteral("Canis familiaris")));
    EXPECT_TRUE(senses.first().gloss.startsWith(QStringLiteral("a member of the genus Canis")));
    EXPECT_EQ(senses.last().partOfSpeech, WordNet::Verb);
}

class WordNetFilesTest : public TemporaryFolderTest { };

TEST_F(WordNetFilesTest, AMissingOrDamagedDatabaseAnswersNothing)
{
    WordNet missing(pathFor(QStringLiteral("none")));
    EXPECT_FALSE(missing.isAvailable());
    EXPECT_TRUE(missing.senses(QStringLiteral("dog")).isEmpty());
    // An index line cut short and an offset beyond the data file.
    writeFile(QStringLiteral("db/index.noun"), "  1 licence line\ncat n 1\ndog n 1 0 1 0 99999\n");
    // The file holds six bytes, so offset 99999 from the index line of "dog" lies far past its
    // end.
    writeFile(QStringLiteral("db/data.noun"), "short\n");
    WordNet damaged(pathFor(QStringLiteral("db")));
    EXPECT_TRUE(damaged.isAvailable());
    // The line "cat n 1" stops before its offsets, and the word then counts as unknown instead of
    // as an entry with no senses.
    EXPECT_TRUE(damaged.baseForms(QStringLiteral("cat"), WordNet::Noun).isEmpty());
    const QList<WordNet::Sense> senses = damaged.senses(QStringLiteral("dog"));
    ASSERT_EQ(senses.size(), 1);
    EXPECT_TRUE(senses.first().gloss.isEmpty());
}

TEST(ThesaurusTest, SynonymsOfTheLanguagesThesaurusOrNoneWithoutOne)
{
    const std::shared_ptr<platform::Thesaurus> english = platform::Thesaurus::forLanguage(QStringLiteral("en_US"));
    if (!english) {
        if (testtools::runningInCI())
            ADD_FAILURE() << "mythes-en-us is not installed";
        GTEST_SKIP();
    }
    // These compare pointers: the short and the hyphenated spelling must give the very object
    // loaded for en_US, not an equal copy.
    EXPECT_EQ(platform::Thesaurus::forLanguage(QStringLiteral("en")), english);
    EXPECT_EQ(platform::Thesaurus::forLanguage(QStringLiteral("en-US")), english);
    EXPECT_EQ(platform::Thesaurus::forLanguage(QStringLiteral("br_FR")), nullptr);
    const QList<platform::Thesaurus::Meaning> meanings = english->meanings(QStringLiteral("Dog"));
    ASSERT_FALSE(meanings.isEmpty());
    EXPECT_TRUE(meanings.first().definition.startsWith(QStringLiteral("(noun)")))
        << meanings.first().definition.toStdString();
    EXPECT_TRUE(meanings.first().synonyms.contains(QStringLiteral("Canis familiaris")));
    EXPECT_TRUE(english->meanings(QStringLiteral("xqzzy")).isEmpty());
}
