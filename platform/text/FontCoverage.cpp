#include "platform/text/FontCoverage.h"

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>

namespace platform {

struct FontCoverage::Characters {
    FcCharSet* set = nullptr;
    // The first 128 looked up once: most of most texts.
    std::array<bool, 128> ascii {};

    Characters()
        : set(FcCharSetCreate())
    {
    }
    ~Characters()
    {
        if (set)
            FcCharSetDestroy(set);
    }
    Characters(const Characters&) = delete;
    Characters& operator=(const Characters&) = delete;
};

namespace {

// Characters no font is asked to draw: controls, spaces (shaped as a space when a font lacks them), formatting
// characters and the others Unicode lets a renderer leave out, and the attachment character (its picture is
// drawn in its place).
bool drawsNothing(char32_t character)
{
    if (character < 0x20 || (character >= 0x7f && character < 0xa0) || character == 0xfffc)
        return true;
    switch (u_charType(UChar32(character))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SURROGATE:
        return true;
    default:
        break;
    }
    return u_hasBinaryProperty(UChar32(character), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

QString nameOfScript(UScriptCode script, char32_t character)
{
    switch (script) {
    case USCRIPT_COMMON:
        return QStringLiteral("Symbols");
    case USCRIPT_INHERITED:
        return QStringLiteral("Marks");
    case USCRIPT_UNKNOWN:
        return u_charType(UChar32(character)) == U_PRIVATE_USE_CHAR ? QStringLiteral("Private use")
                                                                    : QStringLiteral("Unknown");
    default:
        break;
    }
    const char* name = uscript_getName(script);
    return name ? QString::fromLatin1(name).replace(u'_', u' ') : QStringLiteral("Unknown");
}

} // namespace

FontCoverage::FontCoverage(std::shared_ptr<const Characters> characters)
    : m_characters(std::move(characters))
{
}

FontCoverage FontCoverage::installedFonts()
{
    auto characters = std::make_shared<Characters>();
    if (characters->set) {
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
        if (pattern && objects) {
            if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
                for (int i = 0; i < fonts->nfont; ++i) {
                    FcCharSet* set = nullptr;
                    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &set) == FcResultMatch && set)
                        FcCharSetMerge(characters->set, set, nullptr);
                }
                FcFontSetDestroy(fonts);
            }
        }
        if (objects)
            FcObjectSetDestroy(objects);
        if (pattern)
            FcPatternDestroy(pattern);
        for (char32_t c = 0; c < 128; ++c)
            characters->ascii[c] = FcCharSetHasChar(characters->set, c);
    }
    return FontCoverage(std::move(characters));
}

bool FontCoverage::hasCharacter(char32_t character) const
{
    if (character < 128)
        return m_characters->ascii[character];
    return m_characters->set && FcCharSetHasChar(m_characters->set, character);
}

QList<FontCoverage::Missing> FontCoverage::missingScripts(QStringView text) const
{
    QList<Missing> missing;
    // The script of the text before: what a shared sign or a mark belongs to.
    UScriptCode before = USCRIPT_COMMON;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        char32_t character = text[i].unicode();
        if (character < 128) {
            if ((character | 0x20) >= 'a' && (character | 0x20) <= 'z')
                before = USCRIPT_LATIN;
            // Where no font has even these, they are named with the rest below.
            if (character < 0x20 || m_characters->ascii[character])
                continue;
        }
        if (QChar::isHighSurrogate(character) && i + 1 < length && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(UChar32(character), &status);
        if (U_FAILURE(status))
            script = USCRIPT_UNKNOWN;
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED)
            script = before == USCRIPT_COMMON ? script : before;
        else
            before = script;
        if (drawsNothing(character) || hasCharacter(character))
            continue;
        const QString name = nameOfScript(script, character);
        auto known = std::find_if(missing.begin(), missing.end(), [&](const Missing& m) { return m.script == name; });
        if (known == missing.end())
            missing.append({name, 1});
        else
            ++known->characters;
    }
    return missing;
}

QString FontCoverage::descriptionOfMissing(const QList<Missing>& missing)
{
    if (missing.isEmpty())
        return {};
    QStringList parts;
    for (const Missing& script : missing)
        parts << QStringLiteral("%1 (%2 %3)")
                     .arg(script.script)
                     .arg(script.characters)
                     .arg(script.characters == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
    return QStringLiteral("Some characters could not be drawn because no installed font has them: %1.")
        .arg(parts.join(QStringLiteral(", ")));
}

} // namespace platform
