#include "SpellingGuesser.h"

#include <hunspell/hunspell.hxx>
#include <memory>

namespace platform {

namespace spellingguesser {

// Enough for the marked words of a screenful and more; older words make room.
constexpr size_t QueueLimit = 128;
constexpr qsizetype CacheLimit = 4096;

} // namespace spellingguesser

std::mutex& SpellingGuesser::dictionaryLifetimeLock()
{
    static std::mutex lock;
    return lock;
}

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
    m_idle.wait(lock, [this] { return m_stopping || (m_queue.empty() && !m_busy); });
}

std::string SpellingGuesser::encode(const QString& word) const
{
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellingGuesser::decode(const std::string& word) const
{
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

void SpellingGuesser::run()
{
    std::unique_ptr<Hunspell> dictionary;
    for (;;) {
        QString word;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_busy = false;
            m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            word = m_queue.front();
            m_queue.pop_front();
            m_busy = true;
        }
        if (!dictionary) {
            std::lock_guard<std::mutex> lifetime(dictionaryLifetimeLock());
            dictionary = std::make_unique<Hunspell>(m_affPath.constData(), m_dicPath.constData());
            for (const QString& learned : m_learnedWords)
                dictionary->add(encode(learned));
        }
        QStringList guesses;
        for (const std::string& guess : dictionary->suggest(encode(word)))
            guesses.append(decode(guess));
        store(word, guesses);
    }
    std::lock_guard<std::mutex> lifetime(dictionaryLifetimeLock());
    dictionary.reset();
}

} // namespace platform
