#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <future>
#include <memory>
#include <mutex>

class Hunspell;

namespace platform {

class SpellingGuesser;

// Spelling with hunspell and the dictionaries installed in the usual folders (/usr/share/hunspell ...).
// Optional at run time: without a dictionary for the language, nothing is misspelled.
//
// Words the user learns hold for every document (the personal list, kept one word a line in a file of the
// user's data folder, so they survive a restart); words the user ignores hold for one document, named by a
// tag (uniqueSpellDocumentTag), until that document closes.
class PLM_PLATFORM_EXPORT SpellChecker {
public:
    // The shared checker starts in the language last chosen in the spelling panel (kept in the user defaults
    // under LanguageDefaultsKey), else in the locale's, else in US English.
    static SpellChecker& shared();
    static const QString LanguageDefaultsKey;
    // The personal list in the default place ("<data folder>/<application>/personal-dictionary.txt").
    SpellChecker();
    // The personal list in the file given (none: kept in memory only).
    explicit SpellChecker(const QString& personalDictionaryPath);
    static QString defaultPersonalDictionaryPath();
    QString personalDictionaryPath() const { return m_personalDictionaryPath; }
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // The dictionary's language ("en_US"); setting one chooses its dictionary when installed. The dictionary
    // is read when checking first needs it (some 5 MB that a writer who checks nothing never pays for), on a
    // worker thread (hunspell takes tens of milliseconds over it): beginLoadingDictionary starts that read
    // ahead of the first check, and the first check or guess waits for it.
    QString language() const { return m_language; }
    bool setLanguage(const QString& language);
    void beginLoadingDictionary() const;
    // Whether the dictionary of the language was read (or is being read).
    bool hasBegunLoadingDictionary() const;
    // Whether a check would find the dictionary read (or there is none to read), without waiting for it.
    bool isDictionaryReady() const;
    // At start: the read ahead waits until a window has been painted first (it would take the core the window
    // is made and painted on), and views check no spelling before the dictionary is ready; they mark the words
    // once it is. A check or guess asked for directly still reads it at once.
    void holdReadAheadUntilFirstPaint();
    bool viewChecksWaitForTheRead() const;
    void setViewChecksWaitForTheRead(bool wait) { m_viewChecksWaitForTheRead = wait; }
    // Languages with an installed dictionary.
    static QStringList availableLanguages();
    // The name a language is shown by ("English (United Kingdom)" for "en_GB"); the code itself when the
    // locale system does not know it.
    static QString displayNameForLanguage(const QString& language);
    bool isAvailable() const { return m_hasDictionary; }

    bool isWordCorrect(const QString& word, qint64 documentTag = 0) const;
    QStringList guessesForWord(const QString& word) const;
    // Guesses take hunspell tens of milliseconds a word: the words continuous checking marks are handed here,
    // and their guesses are found on a worker thread, ready when a menu asks (guessesForWord answers from
    // them). Learning, forgetting and a new language drop what was found.
    void prefetchGuessesForWords(const QStringList& words);
    // Blocks until the handed words have their guesses (for checks and benchmarks).
    void waitForPrefetchedGuesses();
    // The guesses for the word that stands at the range of the text (the text around it is its context).
    QStringList guessesForWordRange(Range range, const QString& text) const;
    // The words of the range that are misspelled, in order.
    QList<Range> misspelledWordRanges(const QString& text, Range range, qint64 documentTag = 0) const;
    // The first of them; NotFound when there is none.
    Range firstMisspelledWordRange(const QString& text, Range range, qint64 documentTag = 0) const;

    // False when the personal list could not be saved: the change then holds until the program ends.
    bool learnWord(const QString& word);
    bool unlearnWord(const QString& word);
    bool hasLearnedWord(const QString& word) const { return m_learned.contains(word); }
    void ignoreWord(const QString& word, qint64 documentTag);
    QStringList ignoredWords(qint64 documentTag) const;
    qint64 uniqueSpellDocumentTag() { return ++m_lastTag; }
    void closeSpellDocument(qint64 documentTag) { m_ignored.remove(documentTag); }

private:
    struct LoadedDictionary {
        std::unique_ptr<Hunspell> dictionary;
        bool utf8 = true;
    };

    // The shared checker: the language chosen in the spelling panel when it has a dictionary, so that only
    // the dictionary used is read.
    SpellChecker(const QString& personalDictionaryPath, const QString& preferredLanguage);
    // The dictionary once read (null without one), starting its read when none began and waiting for it.
    Hunspell* dictionary() const;
    // The dictionary when its read began (waiting for it), else null: words learnt before the read are
    // added by the read itself.
    Hunspell* dictionaryIfLoading() const;
    // Starts the worker's read; under m_loadingLock.
    void startLoadingLocked() const;
    bool utf8() const;
    void dropDictionary();

    mutable std::mutex m_loadingLock;
    mutable std::future<LoadedDictionary> m_loading;
    mutable std::unique_ptr<Hunspell> m_dictionary;
    mutable bool m_utf8 = true;
    mutable bool m_loadBegun = false;
    mutable bool m_readAheadHeld = false;
    mutable bool m_readAheadAsked = false;
    bool m_viewChecksWaitForTheRead = false;
    void releaseReadAhead();
    bool m_hasDictionary = false;
    QByteArray m_affPath;
    QByteArray m_dicPath;
    std::unique_ptr<SpellingGuesser> m_guesser;
    QString m_language;
    QSet<QString> m_learned;
    QHash<qint64, QSet<QString>> m_ignored;
    qint64 m_lastTag = 0;

    QString m_personalDictionaryPath;

    void loadPersonalDictionary();
    bool savePersonalDictionary() const;
    std::string encode(const QString& word) const;
    static std::string encodeWord(const QString& word, bool utf8);
};

} // namespace platform
