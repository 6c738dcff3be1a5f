/*
 * Checks words against a hunspell dictionary, the learned words and the words ignored per
 * document, and finds guesses for misspelled ones. Choosing a language just records the paths of
 * its two files; the dictionary is read on a worker thread, started by a read-ahead or by the
 * first check, and whoever needs it first waits for the future and takes the result. m_loadingLock
 * covers starting that read and taking its result, while the guesser's lifetime lock covers making
 * and dropping dictionaries. The guesser holds copies of the paths and learned words, so it is
 * thrown away whenever either changes.
 */
#include "SpellChecker.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/ThreadPriority.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/SpellingGuesser.h"
#include "platform/text/TextBoundaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <functional>
#include <hunspell/hunspell.hxx>
#include <utility>

namespace platform {

namespace spelling {

// The order is the order of preference, as dictionaryBase takes the first match. A folder can come
// up twice, because the standard data locations commonly include /usr/share as well.
QStringList dictionaryFolders()
{
    QStringList folders = {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
        QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/local/share/hunspell")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(data + QStringLiteral("/hunspell"));
    return folders;
}

// Gives the path without its suffix, such as "/usr/share/hunspell/en_US", and a null string when
// no folder holds both files. A .dic without its .aff does not count.
QString dictionaryBase(const QString& language)
{
    for (const QString& folder : dictionaryFolders()) {
        const QString base = folder + u'/' + language;
        if (QFileInfo::exists(base + QStringLiteral(".dic")) && QFileInfo::exists(base + QStringLiteral(".aff")))
            return base;
    }
    return QString();
}

// Words with digits are no spelling matter.
bool worthChecking(QStringView word)
{
    for (QChar c : word) {
        if (c.isDigit())
            return false;
    }
    // An empty word is not worth checking either, so isWordCorrect takes it as correct.
    return !word.isEmpty();
}

} // namespace spelling

const QString SpellChecker::LanguageDefaultsKey = QStringLiteral("NSPreferredSpellServerLanguage");

// Built on first use, so the user defaults are read once; a language written there later does not
// change a checker that already exists.
SpellChecker& SpellChecker::shared()
{
    static SpellChecker checker(
        defaultPersonalDictionaryPath(), UserDefaults::standard().stringForKey(LanguageDefaultsKey));
    return checker;
}

SpellChecker::SpellChecker()
    : SpellChecker(defaultPersonalDictionaryPath())
{
}

SpellChecker::SpellChecker(const QString& personalDictionaryPath)
    : SpellChecker(personalDictionaryPath, QString())
{
}

SpellChecker::SpellChecker(const QString& personalDictionaryPath, const QString& preferredLanguage)
    : m_personalDictionaryPath(personalDictionaryPath)
{
    // The languages are tried in turn: preferred, locale, US English. A try costs no dictionary
    // read, since setLanguage just looks for the files. When all fail, m_hasDictionary stays false
    // and every word passes as correct.
    loadPersonalDictionary();
    if (!preferredLanguage.isEmpty() && setLanguage(preferredLanguage))
        return;
    if (!setLanguage(QLocale().name()))
        setLanguage(QStringLiteral("en_US"));
}

// An empty path, given when there is no writable data folder, makes loading and saving do nothing,
// so the list lives in memory.
QString SpellChecker::defaultPersonalDictionaryPath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString application = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Plumener")
                                                                              : QCoreApplication::applicationName();
    return data + u'/' + application + QStringLiteral("/personal-dictionary.txt");
}

void SpellChecker::loadPersonalDictionary()
{
    if (m_personalDictionaryPath.isEmpty())
        return;
    QFile file(m_personalDictionaryPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A word a line; a damaged or huge file gives what it holds up to a sane size.
    const QByteArray content = file.read(16 * 1024 * 1024);
    for (const QString& line : QString::fromUtf8(content).split(u'\n')) {
        // Trimming also takes off the carriage return of a file with Windows line ends, which
        // would otherwise become part of the word.
        const QString word = line.trimmed();
        if (!word.isEmpty())
            m_learned.insert(word);
    }
}

bool SpellChecker::savePersonalDictionary() const
{
    // A list kept in memory has nothing to save, which counts as success.
    if (m_personalDictionaryPath.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(m_personalDictionaryPath).absolutePath());
    QStringList words = m_learned.values();
    // A set has no fixed order; sorting makes the same words give the same file. Learning "pear"
    // and then "apple" writes "apple\npear\n", and an empty list writes an empty file.
    words.sort();
    QByteArray data = words.join(u'\n').toUtf8();
    if (!words.isEmpty())
        data += '\n';
    return writeDataToFileAtomically(data, m_personalDictionaryPath);
}

// Resetting the guesser joins its thread, and dropDictionary waits for a read that has begun, so
// no worker of this checker outlives it.
SpellChecker::~SpellChecker()
{
    m_guesser.reset();
    dropDictionary();
}

// Starts the read even while the read-ahead is held, because a direct check cannot wait for a
// paint. Gives null when the language has no dictionary.
Hunspell* SpellChecker::dictionary() const
{
    // Checks may come from more than one thread; the first of them takes the dictionary from the worker.
    const std::lock_guard<std::mutex> taking(m_loadingLock);
    if (!m_loadBegun)
        startLoadingLocked();
    // get() leaves the future invalid, so the result is moved out once and later calls return the
    // stored pointer.
    if (m_loading.valid()) {
        LoadedDictionary loaded = m_loading.get();
        m_dictionary = std::move(loaded.dictionary);
        m_utf8 = loaded.utf8;
    }
    return m_dictionary.get();
}

Hunspell* SpellChecker::dictionaryIfLoading() const
{
    {
        // The lock is let go before dictionary() takes it again; std::mutex is not recursive, and
        // holding it across the call would deadlock.
        const std::lock_guard<std::mutex> taking(m_loadingLock);
        if (!m_loadBegun)
            return nullptr;
    }
    return dictionary();
}

void SpellChecker::beginLoadingDictionary() const
{
    const std::lock_guard<std::mutex> taking(m_loadingLock);
    // During the hold the request is just noted, for releaseReadAhead to carry out.
    if (m_readAheadHeld)
        m_readAheadAsked = true;
    else if (!m_loadBegun)
        startLoadingLocked();
}

bool SpellChecker::isDictionaryReady() const
{
    const std::lock_guard<std::mutex> taking(m_loadingLock);
    if (!m_hasDictionary || m_dictionary)
        return true;
    // A finished read counts as ready although nobody has taken its result yet: the check that
    // takes it will not block. Before a read begins the future is invalid, and the answer is
    // false.
    return m_loading.valid() && m_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool SpellChecker::viewChecksWaitForTheRead() const
{
    return m_viewChecksWaitForTheRead;
}

namespace {

// Sees the first paint of any widget and then lets the event loop finish that frame before it reports.
class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(std::function<void()> painted)
        : m_painted(std::move(painted))
    {
    }

protected:
    // Installed on the application, it sees the events of the objects in the main thread. It
    // passes them on unchanged, and m_seen lets the first paint alone set the timer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

public:
    // Reached from the first paint or from the three-second timer, whichever comes first. Emptying
    // m_painted before the call keeps the callback from running twice, and deleting the watcher
    // cancels a timer still pending on it.
    void report()
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
        if (m_painted)
            std::exchange(m_painted, nullptr)();
        deleteLater();
    }

private:
    std::function<void()> m_painted;
    bool m_seen = false;
};

} // namespace

// Does nothing without an application object, as there would be no event loop to wait for. A read
// already begun cannot be held back, so then no watcher is installed and view checks stay as they
// were.
void SpellChecker::holdReadAheadUntilFirstPaint()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    {
        const std::lock_guard<std::mutex> taking(m_loadingLock);
        if (m_loadBegun)
            return;
        m_readAheadHeld = true;
    }
    m_viewChecksWaitForTheRead = true;
    auto* watcher = new FirstPaintWatcher([this] { releaseReadAhead(); });
    watcher->setParent(application);
    application->installEventFilter(watcher);
    // A start that paints nothing (no window to show) reads the dictionary a little later all the same.
    QTimer::singleShot(3000, watcher, [watcher] { watcher->report(); });
}

// Carries out a request noted during the hold, unless a direct check has started the read
// meanwhile. Without such a request nothing is read here; a later beginLoadingDictionary starts
// it.
void SpellChecker::releaseReadAhead()
{
    const std::lock_guard<std::mutex> taking(m_loadingLock);
    if (!m_readAheadHeld)
        return;
    m_readAheadHeld = false;
    if (std::exchange(m_readAheadAsked, false) && !m_loadBegun)
        startLoadingLocked();
}

bool SpellChecker::hasBegunLoadingDictionary() const
{
    const std::lock_guard<std::mutex> taking(m_loadingLock);
    return m_loadBegun;
}

void SpellChecker::startLoadingLocked() const
{
    // Set even when there is no dictionary, so that later calls do not try again; dropDictionary
    // clears it when the language changes.
    m_loadBegun = true;
    if (!m_hasDictionary)
        return;
    // Made under the lock every dictionary is made under, as the guesser's are.
    m_loading = std::async(std::launch::async, [aff = m_affPath, dic = m_dicPath, learned = m_learned.values()] {
        // Read behind the main thread, which may be opening a project or showing a window meanwhile.
        lowerCurrentThreadPriority();
        LoadedDictionary loaded;
        // The task must not take m_loadingLock: dictionary() holds that lock while it waits for
        // this result.
        std::lock_guard<std::mutex> lifetime(SpellingGuesser::dictionaryLifetimeLock());
        loaded.dictionary = std::make_unique<Hunspell>(aff.constData(), dic.constData());
        loaded.utf8 = QString::fromStdString(loaded.dictionary->get_dict_encoding())
                          .compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive)
            == 0;
        for (const QString& word : learned)
            loaded.dictionary->add(encodeWord(word, loaded.utf8));
        return loaded;
    });
}

// The encoding is known once the dictionary has been read, so this call may start that read and
// wait for it.
bool SpellChecker::utf8() const
{
    dictionary();
    return m_utf8;
}

void SpellChecker::dropDictionary()
{
    // Takes the result of a read under way first; otherwise the old language's dictionary could
    // still arrive after the new one is chosen. When no read has begun, none is started.
    dictionaryIfLoading();
    std::lock_guard<std::mutex> lifetime(SpellingGuesser::dictionaryLifetimeLock());
    m_dictionary.reset();
    m_hasDictionary = false;
    const std::lock_guard<std::mutex> taking(m_loadingLock);
    // Lets the next check start a read for whichever language is set then.
    m_loadBegun = false;
}

QStringList SpellChecker::availableLanguages()
{
    QStringList languages;
    for (const QString& folder : spelling::dictionaryFolders()) {
        // The complete base name cuts off the last suffix alone, so "a.b.dic" gives "a.b", the
        // name dictionaryBase can find again. A language installed in several folders is listed
        // once.
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files)) {
            if (QFileInfo::exists(folder + u'/' + file.completeBaseName() + QStringLiteral(".aff"))
                && !languages.contains(file.completeBaseName()))
                languages.append(file.completeBaseName());
        }
    }
    languages.sort();
    return languages;
}

QString SpellChecker::displayNameForLanguage(const QString& language)
{
    const QLocale locale(language);
    // For a code it does not know, QLocale falls back to another locale, so the code must begin
    // with the language found before its name is used.
    if (locale.language() == QLocale::C || !language.startsWith(QLocale::languageToCode(locale.language())))
        return language;
    const QString name = QLocale::languageToString(locale.language());
    // QLocale fills in a likely territory for a bare language. Asking for the underscore keeps
    // "en" as "English", while "en_GB" becomes "English (United Kingdom)".
    return language.contains(u'_') && locale.territory() != QLocale::AnyTerritory
        ? QStringLiteral("%1 (%2)").arg(name, QLocale::territoryToString(locale.territory()))
        : name;
}

// When the dictionary is not installed, returns false before touching anything, so the current
// language stays in use.
bool SpellChecker::setLanguage(const QString& language)
{
    const QString base = spelling::dictionaryBase(language);
    if (base.isEmpty())
        return false;
    const QByteArray aff = QFile::encodeName(base + QStringLiteral(".aff"));
    const QByteArray dic = QFile::encodeName(base + QStringLiteral(".dic"));
    // The guesser works from the old language's files and cache; prefetchGuessesForWords makes a
    // new one when next needed.
    m_guesser.reset();
    dropDictionary();
    m_affPath = aff;
    m_dicPath = dic;
    m_language = language;
    m_hasDictionary = true;
    return true;
}

std::string SpellChecker::encode(const QString& word) const
{
    return encodeWord(word, utf8());
}

std::string SpellChecker::encodeWord(const QString& word, bool utf8)
{
    return utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

bool SpellChecker::isWordCorrect(const QString& word, qint64 documentTag) const
{
    if (!m_hasDictionary || !spelling::worthChecking(word))
        return true;
    // Learned and ignored words match exactly as written, case and apostrophe included. Looking
    // here first also spares them the wait for the dictionary.
    if (m_learned.contains(word) || m_ignored.value(documentTag).contains(word))
        return true;
    // Typographic apostrophes are spelled like straight ones.
    QString plain = word;
    plain.replace(QChar(0x2019), u'\'');
    return dictionary()->spell(encode(plain));
}

QStringList SpellChecker::guessesForWord(const QString& word) const
{
    QStringList guesses;
    if (!m_hasDictionary)
        return guesses;
    // An empty list in the cache is an answer too: it means hunspell had no guesses, and it is
    // returned without asking again. With no guesser yet, the guesses are worked out on the spot
    // and not kept.
    if (m_guesser) {
        if (std::optional<QStringList> found = m_guesser->cachedGuesses(word))
            return *found;
    }
    guesses = rankedSuggestions(*dictionary(), word, utf8());
    if (m_guesser)
        m_guesser->store(word, guesses);
    return guesses;
}

void SpellChecker::prefetchGuessesForWords(const QStringList& words)
{
    if (!m_hasDictionary || words.isEmpty())
        return;
    // Made with the first words handed over. Asking for utf8() here waits for the checker's own
    // dictionary if it is not read yet.
    if (!m_guesser)
        m_guesser = std::make_unique<SpellingGuesser>(m_affPath, m_dicPath, m_learned.values(), utf8());
    m_guesser->prefetch(words);
}

void SpellChecker::waitForPrefetchedGuesses()
{
    if (m_guesser)
        m_guesser->waitUntilIdle();
}

QStringList SpellChecker::guessesForWordRange(Range range, const QString& text) const
{
    const Range word = clampRange(range, text.size());
    return word.length > 0 ? guessesForWord(text.mid(word.location, word.length)) : QStringList();
}

Range SpellChecker::firstMisspelledWordRange(const QString& text, Range range, qint64 documentTag) const
{
    if (m_hasDictionary) {
        // The ranges found are positions in the whole text, not offsets into the range given, so
        // they can be returned as they are.
        for (const Range& word : wordRanges(text, range)) {
            if (!isWordCorrect(text.mid(word.location, word.length), documentTag))
                return word;
        }
    }
    return Range::notFound();
}

QList<Range> SpellChecker::misspelledWordRanges(const QString& text, Range range, qint64 documentTag) const
{
    QList<Range> misspelled;
    if (!m_hasDictionary)
        return misspelled;
    for (const Range& word : wordRanges(text, range)) {
        if (!isWordCorrect(text.mid(word.location, word.length), documentTag))
            misspelled.append(word);
    }
    return misspelled;
}

bool SpellChecker::learnWord(const QString& word)
{
    const QString learned = word.trimmed();
    // The file holds a word a line, so a word with a line break would come back as two. Nothing is
    // learned then, and true means that no save failed.
    if (learned.isEmpty() || learned.contains(u'\n'))
        return true;
    m_learned.insert(learned);
    // The guesser was given a copy of the learned words, and its cached guesses predate this one.
    // Dropping it waits for the word it is working on.
    m_guesser.reset();
    // If no read has begun, the insertion above is enough: the read adds all learned words itself.
    if (Hunspell* loaded = dictionaryIfLoading())
        loaded->add(encode(learned));
    return savePersonalDictionary();
}

bool SpellChecker::unlearnWord(const QString& word)
{
    const QString learned = word.trimmed();
    m_learned.remove(learned);
    m_guesser.reset();
    if (Hunspell* loaded = dictionaryIfLoading())
        loaded->remove(encode(learned));
    return savePersonalDictionary();
}

// Kept as given, without trimming, and never added to the dictionary, so cached guesses stay
// valid. Tags from uniqueSpellDocumentTag start at 1, which leaves 0 for checks made without a
// tag.
void SpellChecker::ignoreWord(const QString& word, qint64 documentTag)
{
    m_ignored[documentTag].insert(word);
}

QStringList SpellChecker::ignoredWords(qint64 documentTag) const
{
    QStringList words = m_ignored.value(documentTag).values();
    words.sort();
    return words;
}

} // namespace platform
