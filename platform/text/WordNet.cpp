/*
 * Looks up English words in WordNet's files. A word is first reduced to the base forms that the
 * index holds, through the exception lists and the regular endings; the index entry of each form
 * then gives byte offsets into a data file, where the synonyms and gloss of a sense are read.
 * Index and exceptions are loaded once per part of speech and kept in m_tables, while data files
 * are opened again for each sense.
 */
#include "WordNet.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace wordnet {

// Indexed by PartOfSpeech, so the order must follow the enum.
const char* const FileSuffixes[WordNet::PartOfSpeechCount] = {"noun", "verb", "adj", "adv"};

// A rule that takes the suffix off a word and puts the ending in its place.
struct Detachment {
    const char* suffix;
    const char* ending;
};

// WordNet's regular inflections, per part of speech (its morphy rules).
const QList<Detachment>& detachments(WordNet::PartOfSpeech partOfSpeech)
{
    // The rules may produce words that do not exist, as baseForms keeps only what the index holds:
    // "boxes" gives "boxe" by the first rule and "box" by the one for "xes".
    static const QList<Detachment> nouns {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"},
        {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
    static const QList<Detachment> verbs {
        {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}};
    static const QList<Detachment> adjectives {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
    static const QList<Detachment> none;
    switch (partOfSpeech) {
    case WordNet::Noun:
        return nouns;
    case WordNet::Verb:
        return verbs;
    case WordNet::Adjective:
        return adjectives;
    // Adverbs have no regular endings; only the word itself and its exceptions count.
    default:
        return none;
    }
}

QString fromLemma(QString lemma)
{
    return lemma.replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace wordnet

WordNet& WordNet::shared()
{
    // The variable is read on the first call only; setting it later has no effect on the shared
    // database.
    static WordNet database(qEnvironmentVariableIsSet("PLM_WORDNET_DIR") ? qEnvironmentVariable("PLM_WORDNET_DIR")
                                                                         : QStringLiteral("/usr/share/wordnet"));
    return database;
}

WordNet::WordNet(const QString& folder)
    : m_folder(folder)
{
}

// Looks only for the noun index and takes it as the sign that the database is installed.
bool WordNet::isAvailable() const
{
    return QFile::exists(QDir(m_folder).filePath(QStringLiteral("index.noun")));
}

const WordNet::Tables& WordNet::tables(PartOfSpeech partOfSpeech) const
{
    Tables& tables = m_tables[partOfSpeech];
    if (tables.loaded)
        return tables;
    // Set before reading, so that a missing file is not tried again on every lookup; its table
    // then stays empty and words are simply not found.
    tables.loaded = true;
    const QString suffix = QLatin1String(wordnet::FileSuffixes[partOfSpeech]);
    QFile index(QDir(m_folder).filePath(QStringLiteral("index.") + suffix));
    if (index.open(QIODevice::ReadOnly)) {
        // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
        while (!index.atEnd()) {
            const QByteArray line = index.readLine();
            if (line.startsWith(' '))
                continue; // the licence
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Six is the least a line can have: the four fields at the start and the two sense
            // counts, with no pointers.
            if (fields.size() < 6)
                continue;
            const int pointerCount = fields.value(3).toInt();
            // The pointer symbols vary in number and push the rest back. With 2 of them, in fields
            // 4 and 5, the sense count is field 6, the tagged count field 7 and the offsets start
            // at field 8.
            const int senseAt = 4 + pointerCount;
            if (fields.size() < senseAt + 2)
                continue;
            Entry entry;
            entry.senseCount = fields.at(senseAt).toInt();
            entry.taggedSenseCount = fields.at(senseAt + 1).toInt();
            for (qsizetype i = senseAt + 2; i < fields.size(); ++i)
                entry.offsets.append(fields.at(i).toLongLong());
            tables.index.insert(wordnet::fromLemma(QString::fromUtf8(fields.first())), entry);
        }
    }
    QFile exceptions(QDir(m_folder).filePath(suffix + QStringLiteral(".exc")));
    if (exceptions.open(QIODevice::ReadOnly)) {
        while (!exceptions.atEnd()) {
            const QList<QByteArray> fields = exceptions.readLine().simplified().split(' ');
            if (fields.size() < 2)
                continue;
            // Forms are appended, so a word listed on several lines collects the forms of all of
            // them.
            QStringList& forms = tables.exceptions[wordnet::fromLemma(QString::fromUtf8(fields.first()))];
            for (qsizetype i = 1; i < fields.size(); ++i)
                forms.append(wordnet::fromLemma(QString::fromUtf8(fields.at(i))));
        }
    }
    return tables;
}

QStringList WordNet::baseForms(const QString& word, PartOfSpeech partOfSpeech) const
{
    const Tables& table = tables(partOfSpeech);
    // A typographic apostrophe becomes the plain one, so that both spellings find the same entry.
    const QString lower = word.toLower().replace(QChar(0x2019), QLatin1Char('\''));
    QStringList forms;
    // Every candidate passes through here: only forms in the index are kept, each once, in the
    // order found. The word itself comes first, then its exceptions, then the regular endings.
    auto add = [&](const QString& form) {
        if (!form.isEmpty() && table.index.contains(form) && !forms.contains(form))
            forms.append(form);
    };
    add(lower);
    for (const QString& form : table.exceptions.value(lower))
        add(form);
    for (const wordnet::Detachment& rule : wordnet::detachments(partOfSpeech)) {
        const QLatin1String suffix(rule.suffix);
        // The word must be longer than the suffix, so something is left in front of the ending:
        // "men" alone is not turned into "man" by the rule, but "firemen" gives "fireman".
        if (lower.size() > suffix.size() && lower.endsWith(suffix))
            add(lower.left(lower.size() - suffix.size()) + QLatin1String(rule.ending));
    }
    return forms;
}

const WordNet::Entry* WordNet::entry(const QString& baseForm, PartOfSpeech partOfSpeech) const
{
    const Tables& table = tables(partOfSpeech);
    auto found = table.index.constFind(baseForm);
    // The pointer leads into the loaded table, which is not changed after loading, so it holds as
    // long as this database does.
    return found == table.index.cend() ? nullptr : &found.value();
}

// When the file cannot be opened or the offset not reached, the sense comes back with its part of
// speech alone, without words or gloss.
WordNet::Sense WordNet::readSense(PartOfSpeech partOfSpeech, qint64 offset) const
{
    Sense sense {partOfSpeech, {}, {}};
    QFile data(QDir(m_folder).filePath(QStringLiteral("data.") + QLatin1String(wordnet::FileSuffixes[partOfSpeech])));
    if (!data.open(QIODevice::ReadOnly) || !data.seek(offset))
        return sense;
    // synset_offset lex_filenum ss_type w_cnt word lex_id [word lex_id...] p_cnt ... | gloss
    const QByteArray line = data.readLine();
    const qsizetype bar = line.indexOf(" | ");
    if (bar >= 0)
        sense.gloss = QString::fromUtf8(line.mid(bar + 3)).trimmed();
    // Only the part before the bar is split, so words of the gloss cannot be taken for fields.
    const QList<QByteArray> fields = line.left(bar < 0 ? line.size() : bar).simplified().split(' ');
    bool ok = false;
    // The word count is hexadecimal: "0a" means 10 words. They are in fields 4, 6, 8 and so on,
    // each followed by its lex_id, which is skipped. A count that cannot be read gives no words.
    const int wordCount = fields.value(3).toInt(&ok, 16);
    for (int i = 0; ok && i < wordCount && 4 + 2 * i < fields.size(); ++i) {
        QString word = wordnet::fromLemma(QString::fromUtf8(fields.at(4 + 2 * i)));
        // Adjectives may carry their syntactic marker: "big(a)".
        const qsizetype marker = word.indexOf(QLatin1Char('('));
        if (marker > 0)
            word.truncate(marker);
        sense.words.append(word);
    }
    return sense;
}

QList<WordNet::Sense> WordNet::senses(const QString& word) const
{
    QList<Sense> result;
    for (int part = 0; part < PartOfSpeechCount; ++part) {
        const auto partOfSpeech = PartOfSpeech(part);
        for (const QString& form : baseForms(word, partOfSpeech)) {
            // entry cannot give null here, because baseForms returns only forms that are in the
            // index of the same part of speech.
            for (qint64 offset : entry(form, partOfSpeech)->offsets)
                result.append(readSense(partOfSpeech, offset));
        }
    }
    return result;
}

} // namespace platform
