#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <memory>

namespace platform {

// The characters the installed fonts have between them (fontconfig's faces, the program's own among them):
// what no font has is drawn as a missing glyph, or not at all, whichever font the text asks for.
class PLM_PLATFORM_EXPORT FontCoverage {
public:
    // Characters of one script that no installed font has.
    struct Missing {
        QString script; // the script's Unicode name ("Khmer", "Han")
        qsizetype characters = 0;
        bool operator==(const Missing&) const = default;
    };

    // The fonts installed now.
    static FontCoverage installedFonts();

    bool hasCharacter(char32_t character) const;
    // The scripts of the text's characters that no installed font has, in the order they first come, with how
    // many such characters each has. Spaces, controls and characters that draw nothing are never missing; a
    // mark or a sign shared by several scripts counts with the script of the text before it.
    QList<Missing> missingScripts(QStringView text) const;
    // The writer's sentence for them ("Some characters could not be drawn ...: Khmer (3 characters)."); empty
    // when nothing is missing.
    static QString descriptionOfMissing(const QList<Missing>& missing);
    // Whether font is Qt's stand-in for characters no installed font has, which it draws as boxes: it has
    // neither a size nor tables, and its names may not be asked for (Qt 6.4 crashes on its family name).
    static bool isStandInForNoFont(const QRawFont& font);

private:
    struct Characters;
    explicit FontCoverage(std::shared_ptr<const Characters> characters);
    std::shared_ptr<const Characters> m_characters;
};

} // namespace platform
