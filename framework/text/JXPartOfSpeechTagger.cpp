/*
 * Tags an English text in three passes over one list of word tokens. The first gives numbers and
 * words from the closed lists their class; the second goes left to right and settles the open
 * words from their WordNet scores and their neighbours; the third turns the tokens into results
 * and joins runs of names. In the second pass the word before already has its class, while an open
 * word after is still Other, so the rules look that one up in the scores. The only state outside a
 * call is the shared tagger, the WordNet data and the word lists, which are built once.
 */
#include "JXPartOfSpeechTagger.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/WordNet.h"

#include <QHash>
#include <QSet>

using platform::Range;
using platform::WordNet;

namespace jxpartofspeechtagger {

// Splits a space-separated list into a set. The callers keep the result in a function-local
// static, so each list is built on its first use. Entries must be lower case, since they are
// compared with lower-cased words.
QSet<QString> wordSet(const char* words)
{
    QSet<QString> set;
    for (const QString& word : QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(word);
    return set;
}

// The closed classes, written for this tagger. A word in several lists takes the first class of this order
// unless its neighbours decide (see below).
const QSet<QString>& subjectPronouns()
{
    // The pronouns that make the next word a verb. They must stand in pronouns() too, because
    // closedClass() reads that list and the rules ask for the Pronoun class first.
    static const QSet<QString> words = wordSet("i you he she it we they who");
    return words;
}
const QSet<QString>& pronouns()
{
    // Possessives such as "my" and "their" are here and not among the determiners; the rules for
    // open words still treat them like a determiner, as the start of a noun phrase.
    static const QSet<QString> words = wordSet(
        "i me my mine myself you your yours yourself yourselves he him his himself she her hers herself it its itself "
        "we us our ours ourselves they them their theirs themselves who whom whose whoever whomever whatever "
        "whichever someone somebody something anyone anybody anything everyone everybody everything nobody nothing "
        "none oneself thee thou thy thine ye");
    return words;
}
const QSet<QString>& determiners()
{
    static const QSet<QString> words
        = wordSet("the a an this that these those every each either neither some any no all both few many much several "
                  "another such what which");
    return words;
}
const QSet<QString>& prepositions()
{
    static const QSet<QString> words = wordSet(
        "about above across after against along amid among amongst around at before behind below beneath beside "
        "besides between beyond by despite down during except for from in inside into like near of off on onto "
        "out outside over past since through throughout till to toward towards under underneath until unto up upon "
        "with within without via per");
    return words;
}
const QSet<QString>& conjunctions()
{
    static const QSet<QString> words = wordSet(
        "and but or nor yet so because although though while whereas if unless whether than as whenever wherever "
        "lest");
    return words;
}
const QSet<QString>& auxiliaries()
{
    // These get the same class as WordNet's verbs. Only the token's closed flag tells "has" from
    // "runs", and the rule for a word after an auxiliary depends on it.
    static const QSet<QString> words = wordSet("am is are was were be been being have has had having do does did "
                                               "will would shall should can could may might must ought");
    return words;
}
const QSet<QString>& adverbs()
{
    static const QSet<QString> words = wordSet(
        "not never very too also just then there here now still already always often again soon only even "
        "perhaps quite rather almost ever however once twice maybe sometimes seldom away back else when where why how");
    return words;
}
// Words WordNet classes by a rare sense ("can" the container, "will" the testament).
const QSet<QString>& pronounsBeforeVerbs()
{
    // The determiners that become pronouns when no noun seems to follow. Others, such as "the" or
    // "every", stay determiners whatever comes next.
    static const QSet<QString> words = wordSet("that this these those");
    return words;
}

// Walks back from the word over white space, opening quotes, dashes and brackets; the first other
// character decides. For "Go" in `end. "Go` it skips the quote and the space, meets the full stop
// and answers true.
bool startsSentence(const QString& text, qsizetype index)
{
    for (qsizetype i = index - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (platform::isWhitespace(c.unicode()) || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QChar(0x201C)
            || c == QChar(0x2018) || c == QChar(0x00AB) || c == QChar(0x2014) || c == QLatin1Char('(')) {
            continue;
        }
        return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char(':')
            || platform::isNewline(c.unicode());
    }
    // Nothing but skipped characters before the word: the start of the text starts a sentence.
    return true;
}

// The word to look up: lower case, typographic apostrophes straightened, possessive "'s" and contractions
// cut ("don't" gives "do", "can't" "can", "won't" "will", "it's" "it").
QString lookUpForm(const QString& word)
{
    QString lower = word.toLower();
    lower.replace(QChar(0x2019), QLatin1Char('\''));
    // These two come before the general "n't" rule, which would leave "wo" and "ca".
    if (lower == QLatin1String("won't"))
        return QStringLiteral("will");
    if (lower == QLatin1String("can't"))
        return QStringLiteral("can");
    if (lower.endsWith(QLatin1String("n't")))
        return lower.chopped(3);
    // An apostrophe at the very start cuts nothing, so "'tis" stays whole, while "dog's" gives
    // "dog" and "they're" gives "they".
    const qsizetype apostrophe = lower.indexOf(QLatin1Char('\''));
    if (apostrophe > 0)
        return lower.left(apostrophe);
    return lower;
}

// Number words, or words made only of digits, commas and full stops: "1,250" is a number, "3rd" is
// not because of its letters.
bool isNumber(const QString& word)
{
    static const QSet<QString> numberWords = wordSet("one two three four five six seven eight nine ten eleven twelve "
                                                     "twenty thirty forty fifty hundred thousand million");
    if (numberWords.contains(word.toLower()))
        return true;
    for (const QChar c : word) {
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

// Indexed by WordNet's part of speech. A score of 0 or more means the word exists in that class,
// even if none of its senses is tagged, so -1 must stay the mark for absence.
struct Scores {
    // Tagged senses (weighted) per open class: noun, verb, adjective, adverb; -1 when WordNet lacks it.
    double values[WordNet::PartOfSpeechCount] = {-1, -1, -1, -1};
    bool has(WordNet::PartOfSpeech part) const { return values[part] >= 0; }
    bool any() const
    {
        return has(WordNet::Noun) || has(WordNet::Verb) || has(WordNet::Adjective) || has(WordNet::Adverb);
    }
};

// Takes the highest score among the word's base forms for each class. An entry with 3 tagged
// senses out of 7 scores 3.07, one with none tagged out of 7 scores 0.07.
Scores scoresFor(const QString& word)
{
    Scores scores;
    const WordNet& wordNet = WordNet::shared();
    for (int part = 0; part < WordNet::PartOfSpeechCount; ++part) {
        for (const QString& form : wordNet.baseForms(word, WordNet::PartOfSpeech(part))) {
            const WordNet::Entry* entry = wordNet.entry(form, WordNet::PartOfSpeech(part));
            // Tagged senses decide; the number of senses breaks ties.
            const double score = entry->taggedSenseCount + entry->senseCount / 100.0;
            scores.values[part] = std::max(scores.values[part], score);
        }
    }
    return scores;
}

JXLexicalClass classOf(WordNet::PartOfSpeech part)
{
    switch (part) {
    case WordNet::Noun:
        return JXLexicalClass::Noun;
    case WordNet::Verb:
        return JXLexicalClass::Verb;
    case WordNet::Adjective:
        return JXLexicalClass::Adjective;
    case WordNet::Adverb:
        return JXLexicalClass::Adverb;
    }
    return JXLexicalClass::Other;
}

// The best of the allowed classes; Other when the word has none of them.
JXLexicalClass bestOf(const Scores& scores, std::initializer_list<WordNet::PartOfSpeech> allowed)
{
    // Only a higher score replaces the best so far, so on a tie the class listed first wins: the
    // order of the allowed list is a preference.
    JXLexicalClass best = JXLexicalClass::Other;
    double bestScore = -1;
    for (WordNet::PartOfSpeech part : allowed) {
        if (scores.has(part) && scores.values[part] > bestScore) {
            bestScore = scores.values[part];
            best = classOf(part);
        }
    }
    return best;
}

// The working record of one word. The second pass changes the token it is at and may also mark the
// one before it as a particle.
struct Token {
    Range range;
    QString word; // as written
    QString form; // lower-case look-up form
    bool sentenceStart = false;
    // Other also stands for an open word not yet reached by the second pass.
    JXLexicalClass lexicalClass = JXLexicalClass::Other;
    // Numbers count as closed too, with the class Other, so that the second pass leaves them
    // alone.
    bool closed = false; // from the lists, not WordNet
    bool particle = false; // "to" before a verb
};

// The order of the tests is the precedence between the lists. Other tells the caller that the word
// is open and has to be looked up in WordNet.
JXLexicalClass closedClass(const QString& form)
{
    if (pronouns().contains(form))
        return JXLexicalClass::Pronoun;
    if (auxiliaries().contains(form))
        return JXLexicalClass::Verb;
    if (determiners().contains(form))
        return JXLexicalClass::Determiner;
    if (prepositions().contains(form))
        return JXLexicalClass::Preposition;
    if (conjunctions().contains(form))
        return JXLexicalClass::Conjunction;
    if (adverbs().contains(form))
        return JXLexicalClass::Adverb;
    return JXLexicalClass::Other;
}

bool isCapitalised(const QString& word)
{
    return !word.isEmpty() && word.at(0).isUpper();
}

} // namespace jxpartofspeechtagger

using namespace jxpartofspeechtagger;

JXPartOfSpeechTagger::~JXPartOfSpeechTagger() = default;

namespace jxpartofspeechtagger {
// Null means the dictionary tagger. The pointer is not owned and never deleted here, so a tagger
// put in place must live until it is replaced.
JXPartOfSpeechTagger* sharedTagger = nullptr;
}

JXPartOfSpeechTagger& JXPartOfSpeechTagger::shared()
{
    static JXDictionaryPartOfSpeechTagger dictionaryTagger;
    return sharedTagger ? *sharedTagger : dictionaryTagger;
}

void JXPartOfSpeechTagger::setShared(JXPartOfSpeechTagger* tagger)
{
    sharedTagger = tagger;
}

// A prefix test, so "en", "en_GB" and "en-US" all pass. Without the WordNet data no language is
// supported.
bool JXDictionaryPartOfSpeechTagger::supportsLanguage(const QString& language) const
{
    return language.startsWith(QLatin1String("en")) && WordNet::shared().isAvailable();
}

// Does not check the language itself; callers ask supportsLanguage() first. The result is in text
// order, with ranges that index the whole text.
QList<JXTaggedToken> JXDictionaryPartOfSpeechTagger::tagsForString(const QString& text) const
{
    QList<Token> tokens;
    for (const Range& range : platform::wordRanges(text, Range(0, text.size()))) {
        Token token;
        token.range = range;
        token.word = text.mid(range.location, range.length);
        token.form = lookUpForm(token.word);
        token.sentenceStart = startsSentence(text, range.location);
        tokens.append(token);
    }

    // Closed classes first, so the open words can look at their neighbours.
    for (Token& token : tokens) {
        if (isNumber(token.word)) {
            token.closed = true;
            continue;
        }
        token.lexicalClass = closedClass(token.form);
        token.closed = token.lexicalClass != JXLexicalClass::Other;
    }

    QHash<QString, Scores> scoreCache;
    // Scores are kept per look-up form for the length of the call, because a word is often asked
    // for twice: as the neighbour of the word before it and then for itself.
    auto scores = [&](const QString& form) -> const Scores& {
        auto found = scoreCache.find(form);
        if (found == scoreCache.end())
            found = scoreCache.insert(form, scoresFor(form));
        return found.value();
    };

    // The direction matters: the rules below read the class already settled for the word before.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        const Token* previous = i > 0 ? &tokens.at(i - 1) : nullptr;
        const Token* next = i + 1 < tokens.size() ? &tokens.at(i + 1) : nullptr;
        if (token.closed) {
            // "that", "this" ... before a verb stand for a noun; "to" before a verb is a particle.
            if (token.lexicalClass == JXLexicalClass::Determiner && pronounsBeforeVerbs().contains(token.form) && next
                && (next->lexicalClass == JXLexicalClass::Verb
                    || (!next->closed
                        && bestOf(scores(next->form), {WordNet::Noun, WordNet::Verb, WordNet::Adjective})
                            == JXLexicalClass::Verb)
                    || next->closed)) {
                token.lexicalClass = JXLexicalClass::Pronoun;
            }
            continue;
        }
        // A copy: looking up the next word may grow the cache that holds this one.
        const Scores score = scores(token.form);
        // A capital counts as a name only inside a sentence, since the first word has one anyway.
        const bool properName = isCapitalised(token.word) && !token.sentenceStart && token.word != QLatin1String("I");
        // Unknown words, and names without a verb or adverb entry, need no neighbours: an unknown
        // word in "-ly" is taken for an adverb, the rest for nouns.
        if (!score.any() || (properName && !score.has(WordNet::Verb) && !score.has(WordNet::Adverb))) {
            token.lexicalClass = token.form.endsWith(QLatin1String("ly")) && !properName ? JXLexicalClass::Adverb
                                                                                         : JXLexicalClass::Noun;
            continue;
        }
        // The capital outweighs the verb senses too: "Mark" in "we saw Mark" is a noun.
        if (properName) {
            token.lexicalClass = JXLexicalClass::Noun;
            continue;
        }
        // The word's own best class, kept when no rule below applies, as for the first word of the
        // text. Nouns win ties.
        JXLexicalClass chosen = bestOf(score, {WordNet::Noun, WordNet::Verb, WordNet::Adjective, WordNet::Adverb});
        // The rules are tried in order and the first that fits wins. The last one passes over a
        // word that stands before an auxiliary: "leaves" in "the tree leaves are" is not forced to
        // a verb.
        if (previous) {
            const JXLexicalClass before = previous->lexicalClass;
            // A noun or adjective is expected after a determiner, a preposition, a possessive or
            // an adjective. "him", "them", "me" and "us" are left out because a verb may follow
            // them ("saw him run"); "her" is kept, as it is also a possessive.
            const bool afterNominalStart = before == JXLexicalClass::Determiner || before == JXLexicalClass::Preposition
                || (before == JXLexicalClass::Pronoun && !subjectPronouns().contains(previous->form)
                    && previous->form != QLatin1String("them") && previous->form != QLatin1String("him")
                    && previous->form != QLatin1String("me") && previous->form != QLatin1String("us"))
                || (before == JXLexicalClass::Adjective && !previous->closed);
            // A verb is expected after a subject pronoun, an auxiliary or "to". A word in "-ly"
            // after an auxiliary is left out, so the adverb in "is quickly done" is not made a
            // verb.
            const bool afterVerbStart
                = (before == JXLexicalClass::Pronoun && subjectPronouns().contains(previous->form))
                || (before == JXLexicalClass::Verb && previous->closed && !token.form.endsWith(QLatin1String("ly")))
                || previous->form == QLatin1String("to");
            // Has to come before the noun rule: "to" is in the preposition list, so "to run" would
            // otherwise give a noun.
            if (previous->form == QLatin1String("to") && score.has(WordNet::Verb)) {
                chosen = JXLexicalClass::Verb;
                tokens[i - 1].particle = true;
            } else if (afterNominalStart && (score.has(WordNet::Noun) || score.has(WordNet::Adjective))) {
                // An adjective only when a noun can follow it.
                const bool nounFollows = next && !next->closed && scores(next->form).has(WordNet::Noun);
                // With a noun possible next, the better of noun and adjective is taken; with none,
                // a word that can be both is a noun, and an adjective only if WordNet has no noun
                // for it.
                chosen = nounFollows ? bestOf(score, {WordNet::Noun, WordNet::Adjective})
                                     : (score.has(WordNet::Noun) ? JXLexicalClass::Noun : JXLexicalClass::Adjective);
            } else if (afterVerbStart && score.has(WordNet::Verb)) {
                // After a form of "be" a word is a verb only as a participle ("was barking") or
                // when it has no other class. After other auxiliaries, as in "can clear", the verb
                // stands.
                const bool be = QSet<QString> {QStringLiteral("am"), QStringLiteral("is"), QStringLiteral("are"),
                    QStringLiteral("was"), QStringLiteral("were"), QStringLiteral("be"), QStringLiteral("been"),
                    QStringLiteral("being")}
                                    .contains(previous->form);
                const bool participle
                    = token.form.endsWith(QLatin1String("ing")) || token.form.endsWith(QLatin1String("ed"));
                const JXLexicalClass complement = bestOf(score, {WordNet::Adjective, WordNet::Noun, WordNet::Adverb});
                if (be && !participle && complement != JXLexicalClass::Other)
                    chosen = complement; // "was clear", "is calm"
                else
                    chosen = JXLexicalClass::Verb;
            } else if (afterVerbStart && previous->closed && before == JXLexicalClass::Verb
                && score.has(WordNet::Adjective)) {
                // Reached only when WordNet has no verb for the word: after an auxiliary the
                // adjective wins even over a noun with a higher score.
                chosen = JXLexicalClass::Adjective;
            } else if (before == JXLexicalClass::Noun && !previous->closed && score.has(WordNet::Verb)
                && (token.form.endsWith(QLatin1String("ed")) || token.form.endsWith(QLatin1String("s")))
                && !(next && next->lexicalClass == JXLexicalClass::Verb)) {
                // "the dog barked", "the girl runs"
                chosen = JXLexicalClass::Verb;
            }
        }
        // Stored at once, because the next word reads it as the class before it.
        token.lexicalClass = chosen;
    }

    QList<JXTaggedToken> result;
    result.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens.at(i);
        // The mark on "to" is applied only here; the token itself keeps the class Preposition.
        JXLexicalClass lexicalClass = token.particle ? JXLexicalClass::Other : token.lexicalClass;
        // Names that follow one another ("New York") are one noun.
        if (!result.isEmpty() && lexicalClass == JXLexicalClass::Noun && isCapitalised(token.word)
            && !token.sentenceStart && i > 0 && isCapitalised(tokens.at(i - 1).word)
            && result.last().lexicalClass == JXLexicalClass::Noun
            && result.last().range.max() + 1 == token.range.location
            && text.at(token.range.location - 1) == QLatin1Char(' ')) {
            // Stretches the last result over the space and this name: "New" at 0, length 3, and
            // "York" at 4, length 4, become one range at 0 of length 8. A third name extends the
            // same range again. From here on there are fewer results than tokens, so the previous
            // word is read from the tokens.
            result.last().range.length = token.range.max() - result.last().range.location;
            continue;
        }
        result.append({token.range, lexicalClass});
    }
    return result;
}
