#pragma once

#include "platform/PlatformExport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace platform {

// WordNet's English lexical database as Debian installs it (package wordnet-base, /usr/share/wordnet): the
// index and data files of nouns, verbs, adjectives and adverbs and their morphology exception lists. The
// index of a part of speech is read on its first use; glosses are read from the data files on request.
class PLM_PLATFORM_EXPORT WordNet {
public:
    enum PartOfSpeech { Noun = 0, Verb, Adjective, Adverb };
    static constexpr int PartOfSpeechCount = 4;

    struct Sense {
        PartOfSpeech partOfSpeech;
        QStringList words; // the synonyms of the sense, spaces for underscores
        QString gloss;
    };
    // What the index says of one base form.
    struct Entry {
        int senseCount = 0;
        int taggedSenseCount = 0; // senses counted in the tagged texts WordNet was built from
        QList<qint64> offsets; // of its senses in the data file, most frequent first
    };

    // The database of the usual folder (or of $PLM_WORDNET_DIR when set).
    static WordNet& shared();
    explicit WordNet(const QString& folder);

    bool isAvailable() const;
    QString folder() const { return m_folder; }

    // The base forms of a word for a part of speech that the index holds: the word itself, its exception
    // list's forms and the forms of the regular endings ("dogs" gives "dog", "went" "go"), lower-cased.
    QStringList baseForms(const QString& word, PartOfSpeech partOfSpeech) const;
    // The index entry of a base form; null when absent.
    const Entry* entry(const QString& baseForm, PartOfSpeech partOfSpeech) const;
    // The senses of every base form of the word, nouns first, each part of speech in WordNet's order.
    QList<Sense> senses(const QString& word) const;

private:
    struct Tables {
        bool loaded = false;
        QHash<QString, Entry> index;
        QHash<QString, QStringList> exceptions;
    };
    const Tables& tables(PartOfSpeech partOfSpeech) const;
    Sense readSense(PartOfSpeech partOfSpeech, qint64 offset) const;

    QString m_folder;
    mutable std::array<Tables, PartOfSpeechCount> m_tables;
};

} // namespace platform
