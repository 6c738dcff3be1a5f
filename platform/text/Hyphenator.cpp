/*
 * Finds where a word may be broken at a line end by running libhyphen's patterns for its language,
 * and keeps the answers. A query passes from breakPointsInWord to dictionaryFor, which loads the
 * language's pattern file on first request, then to that language's cached answers, and reaches
 * the library only when the word is not there. The dictionaries, their answers and the count of
 * computed words are shared state under m_lock. dictionaryFor does not lock, so its callers must
 * already hold it.
 */
#include "Hyphenator.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringConverter>
#include <hyphen.h>

#include <cstdlib>
#include <vector>

namespace platform {

// One language's patterns and the answers found with them.
struct Hyphenator::Dictionary {
    // Owned by this object and freed in the destructor, so a Dictionary is held by shared_ptr and
    // must not be copied.
    HyphenDict* patterns = nullptr;
    bool utf8 = true;
    QStringConverter::Encoding encoding = QStringConverter::Latin1;
    // Keyed by the word as asked, before lower-casing: "Word" and "word" are separate entries.
    QHash<QString, QList<int>> answers;

    ~Dictionary()
    {
        if (patterns)
            hnj_hyphen_free(patterns);
    }
};

namespace {

// A cache that outgrew this is started afresh (a long text in many languages stays well below it).
constexpr qsizetype MaximumCachedWordsPerLanguage = 200000;
// libhyphen's buffers are sized for words this long; longer ones are not broken.
constexpr qsizetype MaximumWordLength = 100;

// Marks count, so a decomposed accent stays inside its word; a digit, apostrophe or hyphen leaves
// the whole word without break points.
bool isWordCharacter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// Makes spellings of one locale share a dictionary entry: " de-DE.UTF-8" becomes "de_DE". Letter
// case is kept.
QString normalisedLanguage(const QString& language)
{
    QString name = language.trimmed();
    name.replace(u'-', u'_');
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

} // namespace

Hyphenator& Hyphenator::shared()
{
    static Hyphenator hyphenator;
    return hyphenator;
}

Hyphenator::Hyphenator() = default;
Hyphenator::~Hyphenator() = default;

QStringList Hyphenator::dictionaryFolders()
{
    QStringList folders = {QStringLiteral("/usr/share/hyphen"), QStringLiteral("/usr/local/share/hyphen")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(data + QStringLiteral("/hyphen"));
    return folders;
}

// The full name is tried in every folder before the bare language: for "de_AT", hyph_de_AT.dic in
// the last folder wins over hyph_de.dic in the first.
QString Hyphenator::dictionaryPathForLanguage(const QString& language)
{
    const QString name = normalisedLanguage(language);
    if (name.isEmpty())
        return QString();
    QStringList candidates = {name};
    const qsizetype separator = name.indexOf(u'_');
    if (separator > 0)
        candidates.append(name.left(separator));
    for (const QString& candidate : std::as_const(candidates)) {
        for (const QString& folder : dictionaryFolders()) {
            const QString path = folder + QStringLiteral("/hyph_") + candidate + QStringLiteral(".dic");
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

Hyphenator::Dictionary* Hyphenator::dictionaryFor(const QString& language)
{
    const QString name = normalisedLanguage(language);
    if (const auto found = m_dictionaries.constFind(name); found != m_dictionaries.constEnd())
        return found->get();
    std::shared_ptr<Dictionary> dictionary;
    const QString path = dictionaryPathForLanguage(name);
    if (!path.isEmpty()) {
        if (HyphenDict* patterns = hnj_hyphen_load(QFile::encodeName(path).constData())) {
            dictionary = std::make_shared<Dictionary>();
            dictionary->patterns = patterns;
            dictionary->utf8 = patterns->utf8 != 0;
            if (!dictionary->utf8) {
                // The older dictionaries name their 8-bit character set on their first line.
                if (const auto encoding = QStringConverter::encodingForName(patterns->cset))
                    dictionary->encoding = *encoding;
            }
        }
    }
    // A missing or unreadable dictionary is remembered too: no break points, and no second look.
    m_dictionaries.insert(name, dictionary);
    // The map holds its own reference, so the object outlives the local pointer.
    return dictionary.get();
}

bool Hyphenator::hasDictionaryForLanguage(const QString& language)
{
    std::lock_guard guard(m_lock);
    return dictionaryFor(language) != nullptr;
}

quint64 Hyphenator::computedWordCount() const
{
    std::lock_guard guard(m_lock);
    return m_computed;
}

// Answers ascending UTF-16 offsets into the word; offset 3 means a break before the character at
// index 3.
QList<int> Hyphenator::breakPointsInWord(const QString& word, const QString& language)
{
    // With two characters kept on either side, a word shorter than four has no place to break.
    if (word.size() < 4 || word.size() > MaximumWordLength)
        return {};
    for (QChar c : word) {
        if (!isWordCharacter(c))
            return {};
    }
    std::lock_guard guard(m_lock);
    Dictionary* dictionary = dictionaryFor(language);
    if (!dictionary)
        return {};
    if (const auto found = dictionary->answers.constFind(word); found != dictionary->answers.constEnd())
        return *found;
    ++m_computed;

    // The patterns are in lower case; the encoded word keeps, for every byte, the UTF-16 offset after it.
    const QString lower = word.toLower();
    QByteArray encoded;
    std::vector<int> offsetAfterByte;
    // Lower-casing can change the length (U+0130 becomes two code units). The offsets would then
    // not fit the word asked for, so it is left unbroken.
    if (lower.size() == word.size()) {
        QStringEncoder encoder(dictionary->utf8 ? QStringConverter::Utf8 : dictionary->encoding);
        for (qsizetype i = 0; i < lower.size(); ++i) {
            qsizetype length = 1;
            if (lower.at(i).isHighSurrogate() && i + 1 < lower.size())
                length = 2;
            const QByteArray bytes = encoder.encode(QStringView(lower).mid(i, length));
            // One character the dictionary's character set cannot express gives up the whole word.
            if (encoder.hasError() || bytes.isEmpty()) {
                encoded.clear();
                break;
            }
            encoded.append(bytes);
            i += length - 1;
            // For "über" in UTF-8 this gives 1, 1, 2, 3, 4: both bytes of the first letter end at
            // offset 1.
            offsetAfterByte.insert(offsetAfterByte.end(), size_t(bytes.size()), int(i + 1));
        }
    }
    QList<int> points;
    if (!encoded.isEmpty()) {
        const int size = int(encoded.size());
        // libhyphen requires five bytes beyond the word's length here.
        std::vector<char> hyphens(size_t(size) + 5, 0);
        char** replacements = nullptr;
        int* positions = nullptr;
        int* cuts = nullptr;
        HyphenDict* patterns = dictionary->patterns;
        const int failed = hnj_hyphen_hyphenate3(patterns, encoded.constData(), size, hyphens.data(), nullptr,
            &replacements, &positions, &cuts, patterns->lhmin, patterns->rhmin, patterns->clhmin, patterns->crhmin);
        if (!failed) {
            for (int byte = 0; byte + 1 < size; ++byte) {
                // An odd value allows a break after this byte, an even one does not.
                if (!(hyphens[size_t(byte)] & 1))
                    continue;
                // A break that changes the letters around it would respell the word.
                if (replacements && replacements[byte])
                    continue;
                const int offset = offsetAfterByte[size_t(byte)];
                // Only between whole characters, and never leaving a single letter on either side.
                if (offsetAfterByte[size_t(byte) + 1] == offset || offset < 2 || offset > word.size() - 2)
                    continue;
                if (points.isEmpty() || points.last() < offset)
                    points.append(offset);
            }
        }
        // The library allocates these arrays with malloc and leaves them to the caller;
        // replacements has one entry per byte of the word.
        if (replacements) {
            for (int byte = 0; byte < size; ++byte)
                std::free(replacements[byte]);
            std::free(replacements);
        }
        std::free(positions);
        std::free(cuts);
    }
    if (dictionary->answers.size() >= MaximumCachedWordsPerLanguage)
        dictionary->answers.clear();
    // Empty answers are stored too, so an unbreakable word is not computed again.
    dictionary->answers.insert(word, points);
    return points;
}

} // namespace platform
