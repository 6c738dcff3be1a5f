/*
 * Gathers the characters of all fonts fontconfig lists into one set, then answers from it which
 * characters of a text no font covers. installedFonts() takes that snapshot once; every copy of
 * the resulting object shares it read-only, so fonts added later show up only in a newly made one.
 * missingScripts() walks the text, asks hasCharacter() about each character and groups the
 * failures by script. descriptionOfMissing() turns that list into a sentence.
 */
#include "platform/text/FontCoverage.h"

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace platform {

// Two views of the same coverage: code points below 0x10000 are answered by the bitmap, those
// above by the set itself, so the set must outlive the building of the bitmap.
struct FontCoverage::Characters {
    FcCharSet* set = nullptr;
    // The first plane as a bitmap, read from the set's pages once: a look-up per character of a book.
    std::array<quint32, 0x10000 / 32> firstPlane {};

    Characters()
        : set(FcCharSetCreate())
    {
    }
    ~Characters()
    {
        if (set)
            FcCharSetDestroy(set);
    }
    // The set pointer has one owner: a copied pointer would be released twice.
    Characters(const Characters&) = delete;
    Characters& operator=(const Characters&) = delete;
};

namespace {

// Characters no font is asked to draw: controls, spaces (shaped as a space when a font lacks them), formatting
// characters and the others Unicode lets a renderer leave out, and the attachment character (its picture is
// drawn in its place).
bool drawsNothing(char32_t character)
{
    // The attachment character needs naming here because Unicode classes it as a symbol, which the
    // categories below let through.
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
    // Catches what the categories miss: variation selectors such as U+FE0F are marks by category,
    // yet ignorable.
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
        // Private use code points have no script of their own, so ICU reports them as unknown and
        // only the category tells them apart.
        return u_charType(UChar32(character)) == U_PRIVATE_USE_CHAR ? QStringLiteral("Private use")
                                                                    : QStringLiteral("Unknown");
    default:
        break;
    }
    const char* name = uscript_getName(script);
    // ICU joins words with underscores: "Old_Italic" becomes "Old Italic".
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
                    // The set found here still belongs to the listed pattern, so it is merged
                    // before the list is destroyed and not released separately.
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
        FcChar32 page[FC_CHARSET_MAP_SIZE];
        FcChar32 next = 0;
        // Each page covers 256 code points in eight words. The page at 0x1780 goes to words 188 to
        // 195, and the last one, 0xFF00, ends exactly at word 2048. Pages come in ascending order,
        // so the loop can stop at the first one beyond the bitmap.
        for (FcChar32 base = FcCharSetFirstPage(characters->set, page, &next);
             base != FC_CHARSET_DONE && base < 0x10000; base = FcCharSetNextPage(characters->set, page, &next))
            std::copy(std::begin(page), std::end(page), characters->firstPlane.begin() + base / 32);
    }
    return FontCoverage(std::move(characters));
}

bool FontCoverage::hasCharacter(char32_t character) const
{
    // U+1784 is bit 4 of word 188.
    if (character < 0x10000)
        return (m_characters->firstPlane[character / 32] >> (character % 32)) & 1;
    return m_characters->set && FcCharSetHasChar(m_characters->set, character);
}

QList<FontCoverage::Missing> FontCoverage::missingScripts(QStringView text) const
{
    // Scripts are looked up for the missing characters only (most have a font): a sign or a mark shared by
    // scripts takes the script of the nearest character before it that has one of its own.
    const auto scriptOf = [](char32_t character) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(UChar32(character), &status);
        return U_FAILURE(status) ? USCRIPT_UNKNOWN : script;
    };
    // The text before counts whether or not a font has it: a missing danda (U+0964, shared by
    // several scripts) after Devanagari letters that do have a font is still reported as
    // Devanagari.
    const auto scriptBefore = [&](qsizetype at) {
        // Within the paragraph, and not far: a long run of shared signs is named as signs.
        for (qsizetype k = at - 1; k >= 0 && k >= at - 64; --k) {
            char32_t before = text[k].unicode();
            if (before == u'\n' || before == 0x2029)
                break;
            // Walking backwards meets the low half of a pair first; stepping onto the high half
            // keeps the pair from being read as two lone surrogates.
            if (QChar::isLowSurrogate(before) && k > 0 && text[k - 1].isHighSurrogate()) {
                --k;
                before = QChar::surrogateToUcs4(text[k], text[k + 1]);
            }
            const UScriptCode script = scriptOf(before);
            if (script != USCRIPT_COMMON && script != USCRIPT_INHERITED)
                return script;
        }
        return USCRIPT_INVALID_CODE;
    };
    struct Count {
        UScriptCode script;
        char32_t first;
        qsizetype characters;
    };
    std::vector<Count> counts;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        // Keeps the start of the character, since i moves on to the low half of a pair; searching
        // back from i would meet the character's own high half.
        const qsizetype at = i;
        char32_t character = text[i].unicode();
        if (QChar::isHighSurrogate(character) && i + 1 < length && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // The bitmap test comes first because it is cheap and settles most text; ICU is asked only
        // about characters without a font. A lone surrogate is skipped here as drawing nothing.
        if (hasCharacter(character) || drawsNothing(character))
            continue;
        UScriptCode script = scriptOf(character);
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) {
            if (const UScriptCode before = scriptBefore(at); before != USCRIPT_INVALID_CODE)
                script = before;
        }
        // Missing characters tend to come in runs, so the script added last is tried before the
        // search.
        if (!counts.empty() && counts.back().script == script) {
            ++counts.back().characters;
            continue;
        }
        auto known = std::find_if(counts.begin(), counts.end(), [&](const Count& c) { return c.script == script; });
        if (known == counts.end())
            counts.push_back({script, character, 1});
        else
            ++known->characters;
    }
    QList<Missing> missing;
    for (const Count& count : counts) {
        const QString name = nameOfScript(count.script, count.first);
        // Different script codes can end up with the same name, such as "Unknown"; their counts
        // are added together so that a name is listed once.
        auto same = std::find_if(missing.begin(), missing.end(), [&](const Missing& m) { return m.script == name; });
        if (same == missing.end())
            missing.append({name, count.characters});
        else
            same->characters += count.characters;
    }
    return missing;
}

bool FontCoverage::isStandInForNoFont(const QRawFont& font)
{
    // Either sign is enough: a font that calls itself valid but has no size also counts.
    return !font.isValid() || font.pixelSize() <= 0;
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
    // Khmer with 3 and Han with 1 end the sentence as "Khmer (3 characters), Han (1 character)."
    return QStringLiteral("Some characters could not be drawn because no installed font has them: %1.")
        .arg(parts.join(QStringLiteral(", ")));
}

} // namespace platform
