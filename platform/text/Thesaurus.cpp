/*
 * Finds the installed thesaurus files for a language and looks words up in them through libmythes.
 * forLanguage turns a language code into file names, tries them folder by folder and shares one
 * object per data file. meanings encodes the word as the files are encoded, and decodes everything
 * it returns before the library's result is released.
 */
#include "Thesaurus.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio> // mythes.hxx uses FILE without including it
#include <mythes.hxx>

namespace platform {

namespace thesaurus {

QStringList thesaurusFolders()
{
    // The variable replaces the usual folders and does not add to them.
    if (qEnvironmentVariableIsSet("PLM_MYTHES_DIR"))
        return {qEnvironmentVariable("PLM_MYTHES_DIR")};
    return {QStringLiteral("/usr/share/mythes"), QStringLiteral("/usr/share/myspell/dicts")};
}

} // namespace thesaurus

std::shared_ptr<Thesaurus> Thesaurus::forLanguage(const QString& language)
{
    // One thesaurus per file, whichever code found it.
    static QHash<QString, std::shared_ptr<Thesaurus>> cache;
    QString code = language;
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (code.isEmpty())
        return nullptr;
    for (const QString& folder : thesaurus::thesaurusFolders()) {
        const QDir dir(folder);
        QStringList candidates {QStringLiteral("th_%1_v2").arg(code), QStringLiteral("th_%1").arg(code)};
        // A code without a region also tries the regional files, sorted by name so that the choice
        // does not depend on directory order. chopped(4) takes off ".dat", so "th_en_US_v2.dat"
        // gives the candidate "th_en_US_v2".
        if (!code.contains(QLatin1Char('_'))) {
            for (const QString& file :
                dir.entryList({QStringLiteral("th_%1_*.dat").arg(code)}, QDir::Files, QDir::Name))
                candidates.append(file.chopped(4));
        }
        for (const QString& name : candidates) {
            const QString index = dir.filePath(name + QStringLiteral(".idx"));
            const QString data = dir.filePath(name + QStringLiteral(".dat"));
            if (!QFile::exists(index) || !QFile::exists(data))
                continue;
            // The key is the data file and not the code, so "en" and "en_US" share one object when
            // both lead to the same file. The cache keeps its own reference, so a thesaurus stays
            // loaded after its users let go.
            std::shared_ptr<Thesaurus>& cached = cache[data];
            if (!cached)
                cached = std::make_shared<Thesaurus>(index, data);
            return cached;
        }
    }
    return nullptr;
}

Thesaurus::Thesaurus(const QString& indexPath, const QString& dataPath)
    : m_thesaurus(
        std::make_unique<MyThes>(QFile::encodeName(indexPath).constData(), QFile::encodeName(dataPath).constData()))
{
    const char* encoding = m_thesaurus->get_th_encoding();
    m_encoding = encoding ? QByteArray(encoding).trimmed() : QByteArray("UTF-8");
}

Thesaurus::~Thesaurus() = default;

QList<Thesaurus::Meaning> Thesaurus::meanings(const QString& word) const
{
    const QString name = QString::fromLatin1(m_encoding);
    QStringEncoder encoder(name.toUtf8().constData());
    QStringDecoder decoder(name.toUtf8().constData());
    // When Qt does not know the encoding, both directions change to UTF-8 together, so that the
    // lookup and its results agree.
    if (!encoder.isValid() || !decoder.isValid()) {
        encoder = QStringEncoder(QStringEncoder::Utf8);
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    // The lookup is made with the lower-cased word.
    const QByteArray key = encoder.encode(word.toLower());
    mentry* entries = nullptr;
    const int count = m_thesaurus->Lookup(key.constData(), int(key.size()), &entries);
    QList<Meaning> result;
    for (int i = 0; i < count; ++i) {
        Meaning meaning;
        meaning.definition = decoder.decode(QByteArray(entries[i].defn ? entries[i].defn : ""));
        meaning.definition.replace(QLatin1Char('|'), QLatin1Char(' '));
        for (int j = 0; j < entries[i].count; ++j) {
            const QString synonym = decoder.decode(QByteArray(entries[i].psyns[j]));
            // Only the first synonym can be dropped, when the definition already ends with it:
            // "(noun) dog" followed by "dog". Later synonyms stay even if they match.
            if (!meaning.definition.endsWith(synonym) || j > 0)
                meaning.synonyms.append(synonym);
        }
        result.append(meaning);
    }
    // The entries belong to the library and go back with the same count; by now the result holds
    // only decoded copies.
    if (entries)
        m_thesaurus->CleanUpAfterLookup(&entries, count);
    return result;
}

} // namespace platform
