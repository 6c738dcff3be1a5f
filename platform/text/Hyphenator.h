#pragma once

#include "platform/PlatformExport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

typedef struct _HyphenDict HyphenDict;

namespace platform {

// Where words may be broken at a line end, from libhyphen's patterns and the hyphenation dictionaries
// installed in the usual folders (/usr/share/hyphen ...: "hyph_en_US.dic"). A language without a dictionary
// has no break points. Answers are kept per language and word, so laying out a text again asks libhyphen
// nothing. Thread-safe: paragraphs are broken into lines on worker threads too.
class PLM_PLATFORM_EXPORT Hyphenator {
public:
    static Hyphenator& shared();
    Hyphenator();
    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

    // The offsets inside the word (UTF-16, 1 to length - 1) before which it may be broken, ascending. Only
    // words of letters (and combining marks) break; a break that would respell the word (the patterns of some
    // languages change letters there) is left out, as the text never changes.
    QList<int> breakPointsInWord(const QString& word, const QString& language);
    // Whether a dictionary for the language ("en_US", "de-DE", "fr") is installed.
    bool hasDictionaryForLanguage(const QString& language);
    // The dictionary file for the language: the exact one, else one of its base language; empty when none.
    static QString dictionaryPathForLanguage(const QString& language);
    // The folders searched, in order.
    static QStringList dictionaryFolders();
    // How many words were handed to libhyphen so far (the rest came from the cache).
    quint64 computedWordCount() const;

private:
    struct Dictionary;
    Dictionary* dictionaryFor(const QString& language);

    mutable std::mutex m_lock;
    QHash<QString, std::shared_ptr<Dictionary>> m_dictionaries;
    quint64 m_computed = 0;
};

} // namespace platform
