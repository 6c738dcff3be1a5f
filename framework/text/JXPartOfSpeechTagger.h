#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>

// The word classes the linguistic focus tells apart (Other: numbers, particles, interjections and words of
// an unknown class).
enum class JXLexicalClass { Other = 0, Noun, Pronoun, Verb, Adjective, Adverb, Preposition, Conjunction, Determiner };

struct JXTaggedToken {
    platform::Range range;
    JXLexicalClass lexicalClass = JXLexicalClass::Other;
    bool operator==(const JXTaggedToken&) const = default;
};

// Gives every word of a text its word class (punctuation and white space are left out).
class JX_EXPORT JXPartOfSpeechTagger {
public:
    virtual ~JXPartOfSpeechTagger();
    // The language the tagger knows ("en"); other languages get nothing.
    virtual bool supportsLanguage(const QString& language) const = 0;
    virtual QList<JXTaggedToken> tagsForString(const QString& text) const = 0;

    // The application's tagger (a dictionary tagger over WordNet); tests may put another in its place
    // (nullptr restores it).
    static JXPartOfSpeechTagger& shared();
    static void setShared(JXPartOfSpeechTagger* tagger);
};

// An English tagger without a statistical model: the closed word classes from lists of its own (pronouns,
// determiners, prepositions, conjunctions, auxiliary verbs and common adverbs), the open ones from WordNet
// (the class with the most tagged senses among the word's base forms), corrected by the neighbouring words
// (a determiner or preposition before a word makes it a noun or adjective, a subject pronoun, "to" or an
// auxiliary a verb). Capitalised words inside a sentence that WordNet does not know are names, joined with
// the names that follow them into one noun. Its results are approximate.
class JX_EXPORT JXDictionaryPartOfSpeechTagger : public JXPartOfSpeechTagger {
public:
    bool supportsLanguage(const QString& language) const override;
    QList<JXTaggedToken> tagsForString(const QString& text) const override;
};
