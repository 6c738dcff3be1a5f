#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

class Hunspell;

namespace platform {

// The dictionary's guesses for a word, best first. Hunspell ranks the guesses for a capitalised word by the
// capitalised entries first ("Teh" gives "Te", "Th" and "Eh" before "The"); the ranking it gives the word in
// lower case is the one the writer means, so such a word gets those guesses, capitalised, ahead of the others.
QStringList rankedSuggestions(Hunspell& dictionary, const QString& word, bool utf8);

// Spelling guesses worked out ahead of need. Hunspell takes tens of milliseconds to guess for one word, too
// long for a contextual menu to wait; the spell checker hands this the words continuous checking marks, and
// a worker thread with a dictionary of its own finds their guesses while the user reads. The dictionary is
// made and dropped on the worker under the lock every dictionary of the program is made under, so that no
// two are made at once; only guessing runs beside the spell checker's own work.
class SpellingGuesser {
public:
    SpellingGuesser(QByteArray affPath, QByteArray dicPath, QStringList learnedWords, bool utf8);
    ~SpellingGuesser();
    SpellingGuesser(const SpellingGuesser&) = delete;
    SpellingGuesser& operator=(const SpellingGuesser&) = delete;

    // The lock under which dictionaries are made and dropped.
    static std::mutex& dictionaryLifetimeLock();

    // Queues the words not yet known; the queue keeps the latest words only.
    void prefetch(const QStringList& words);
    std::optional<QStringList> cachedGuesses(const QString& word) const;
    void store(const QString& word, const QStringList& guesses);
    // Blocks until the queue is worked off (for checks and benchmarks).
    void waitUntilIdle();

private:
    void run();
    std::string encode(const QString& word) const;

    const QByteArray m_affPath;
    const QByteArray m_dicPath;
    const QStringList m_learnedWords;
    const bool m_utf8;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QString> m_queue;
    QHash<QString, QStringList> m_cache;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
