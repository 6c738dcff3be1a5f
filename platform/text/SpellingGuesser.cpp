/*
 * Ranks hunspell's guesses and works them out ahead of need on one worker thread. prefetch queues
 * words and wakes the worker, which stores each word's guesses in a cache that cachedGuesses reads
 * from the caller's thread. m_mutex guards the queue, the cache and the flags, and is not held
 * while hunspell guesses, so callers do not wait for that. The worker's dictionary belongs to
 * run() alone.
 */
#include "SpellingGuesser.h"

#include <hunspell/hunspell.hxx>
#include <memory>

namespace platform {

namespace spellingguesser {

// Enough for the marked words of a screenful and more; older words make room.
constexpr size_t QueueLimit = 128;
// A full cache is emptied whole: with 4096 words held, the next store clears them and leaves one.
constexpr qsizetype CacheLimit = 4096;
// As many guesses as hunspell gives at most.
constexpr qsizetype SuggestionLimit = 15;

QStringList suggestions(Hunspell& dictionary, const QString& word, bool utf8)
{
    QStringList guesses;
    for (const std::string& guess : dictionary.suggest(utf8 ? word.toStdString() : word.toLatin1().toStdString()))
        guesses.append(
            utf8 ? QString::fromStdString(guess) : QString::fromLatin1(guess.data(), qsizetype(guess.size())));
    return guesses;
}

// "Teh", not "TEH" or "iPhon": an upper-case letter followed by lower-case ones only.
bool isCapitalised(const QString& word)
{
    // Digits and apostrophes are passed over, but at least one lower-case letter is needed: "It's"
    // counts, "A1" and "A" do not.
    if (word.size() < 2 || !word.front().isUpper())
        return false;
    bool lower = false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (word.at(i).isUpper())
            return false;
        lower = lower || word.at(i).isLower();
    }
    return lower;
}

} // namespace spellingguesser

QStringList rankedSuggestions(Hunspell& dictionary, const QString& word, bool utf8)
{
    QStringList guesses = spellingguesser::suggestions(dictionary, word, utf8);
    if (!spellingguesser::isCapitalised(word))
        return guesses;
    QStringList ranked;
    for (QString guess : spellingguesser::suggestions(dictionary, word.toLower(), utf8)) {
        if (!guess.isEmpty())
            guess[0] = guess.at(0).toUpper();
        // Capitalising can give back the very word asked about, when its lower-case form has that
        // form among its guesses; it is no use as a guess.
        if (guess != word && !ranked.contains(guess))
            ranked.append(guess);
    }
    for (const QString& guess : std::as_const(guesses)) {
        if (!ranked.contains(guess))
            ranked.append(guess);
    }
    // Joining two lists can exceed what hunspell gives for one. With 12 guesses for the word as
    // written and 20 after joining, 15 are kept; with 18 as written, 18 are. The cut falls on the
    // end, where the guesses for the word as written stand.
    if (ranked.size() > std::max(spellingguesser::SuggestionLimit, guesses.size()))
        ranked.resize(std::max(spellingguesser::SuggestionLimit, guesses.size()));
    return ranked;
}

std::mutex& SpellingGuesser::dictionaryLifetimeLock()
{
    static std::mutex lock;
    return lock;
}

// The thread starts in the initialiser list, so m_thread must stay the last member declared: run()
// uses the others at once.
SpellingGuesser::SpellingGuesser(QByteArray affPath, QByteArray dicPath, QStringList learnedWords, bool utf8)
    : m_affPath(std::move(affPath))
    , m_dicPath(std::move(dicPath))
    , m_learnedWords(std::move(learnedWords))
    , m_utf8(utf8)
    , m_thread([this] { run(); })
{
}

SpellingGuesser::~SpellingGuesser()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep. The lock must be released before the join, as the worker needs it to see
        // the flag; a word already in hand is finished first.
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void SpellingGuesser::prefetch(const QStringList& words)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (const QString& word : words) {
            // A word already queued keeps its place. When a 129th word comes in, the oldest one
            // waiting is dropped.
            if (word.isEmpty() || m_cache.contains(word)
                || std::find(m_queue.begin(), m_queue.end(), word) != m_queue.end())
                continue;
            m_queue.push_back(word);
            if (m_queue.size() > spellingguesser::QueueLimit)
                m_queue.pop_front();
        }
    }
    m_wake.notify_one();
}

// No value means the word has not been worked out; an empty list means it has, without guesses.
std::optional<QStringList> SpellingGuesser::cachedGuesses(const QString& word) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto found = m_cache.constFind(word);
    if (found == m_cache.constEnd())
        return std::nullopt;
    return *found;
}

void SpellingGuesser::store(const QString& word, const QStringList& guesses)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_cache.size() >= spellingguesser::CacheLimit)
        m_cache.clear();
    m_cache.insert(word, guesses);
}

void SpellingGuesser::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough, since the last word may still be in work; m_busy covers it
    // until its guesses are stored.
    m_idle.wait(lock, [this] { return m_stopping || (m_queue.empty() && !m_busy); });
}

std::string SpellingGuesser::encode(const QString& word) const
{
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

void SpellingGuesser::run()
{
    std::unique_ptr<Hunspell> dictionary;
    for (;;) {
        QString word;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Cleared here, after the previous word was stored, so whoever waits for idleness
            // finds its guesses in the cache.
            m_busy = false;
            m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            word = m_queue.front();
            m_queue.pop_front();
            // Set under the same lock that took the word off the queue, so the worker never looks
            // idle in between.
            m_busy = true;
        }
        // Made for the first word, so a guesser that is handed none reads no dictionary. The
        // lifetime lock is released before guessing begins.
        if (!dictionary) {
            std::lock_guard<std::mutex> lifetime(dictionaryLifetimeLock());
            dictionary = std::make_unique<Hunspell>(m_affPath.constData(), m_dicPath.constData());
            for (const QString& learned : m_learnedWords)
                dictionary->add(encode(learned));
        }
        store(word, rankedSuggestions(*dictionary, word, m_utf8));
    }
    std::lock_guard<std::mutex> lifetime(dictionaryLifetimeLock());
    dictionary.reset();
}

} // namespace platform
