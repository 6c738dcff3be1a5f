#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class MyThes;

namespace platform {

// The thesaurus of a language: the mythes files of the office suites' thesaurus packages
// (/usr/share/mythes/th_en_US_v2.idx and .dat for mythes-en-us), read with libmythes.
class PLM_PLATFORM_EXPORT Thesaurus {
public:
    struct Meaning {
        QString definition; // "(noun)|dog" gives "(noun) dog"
        QStringList synonyms;
    };

    // The thesaurus of the language ("en_US", "en-US"; "en" finds the first installed en_ one); null when
    // none is installed.
    static std::shared_ptr<Thesaurus> forLanguage(const QString& language);
    Thesaurus(const QString& indexPath, const QString& dataPath);
    ~Thesaurus();

    QList<Meaning> meanings(const QString& word) const;

private:
    std::unique_ptr<MyThes> m_thesaurus;
    QByteArray m_encoding;
};

} // namespace platform
