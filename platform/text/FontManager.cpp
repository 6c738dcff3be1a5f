#include "FontManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace platform {

namespace fontmanager {

constexpr double defaultUserFontSize = 12;
constexpr double defaultFixedPitchFontSize = 11;
constexpr double defaultSystemFontSize = 13;

// A face as fontconfig describes it.
struct FontconfigFace {
    QString family;
    QString style;
    QString postScriptName;
    QString fullName;
    QString file;
    int index = 0; // of the face in its file (a collection holds several)
    QString fontFormat;
    int weight = QFont::Normal; // Qt's scale
    bool italic = false;
    int stretch = QFont::Unstretched;
};

QString stripFoundry(const QString& family)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QString stripped = family;
    return stripped.remove(foundry);
}

QString patternString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

FontconfigFace faceFromPattern(FcPattern* pattern)
{
    FontconfigFace face;
    face.family = patternString(pattern, FC_FAMILY);
    face.style = patternString(pattern, FC_STYLE);
    face.postScriptName = patternString(pattern, FC_POSTSCRIPT_NAME);
    face.fullName = patternString(pattern, FC_FULLNAME);
    face.file = patternString(pattern, FC_FILE);
    face.fontFormat = patternString(pattern, FC_FONTFORMAT);
    int value = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &value) == FcResultMatch)
        face.index = value;
    if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &value) == FcResultMatch)
        face.weight = FcWeightToOpenType(value);
    if (FcPatternGetInteger(pattern, FC_SLANT, 0, &value) == FcResultMatch)
        face.italic = value != FC_SLANT_ROMAN;
    if (FcPatternGetInteger(pattern, FC_WIDTH, 0, &value) == FcResultMatch)
        face.stretch = value;
    return face;
}

struct Cache {
    QMutex mutex;
    QHash<QString, std::optional<FontconfigFace>> matches;
    QHash<QString, std::optional<FontconfigFace>> lookups;
    QHash<QString, bool> available;
    QHash<QString, bool> fixedPitch;
    // The same answers by the font asked about: equal fonts make equal probes, and hashing a font costs far
    // less than spelling out its key (writers ask for every run of a long text).
    QHash<QFont, bool> fixedPitchByFont;
    QHash<QString, bool> faces; // by family, boldness and slant
    // The installed families, case-folded; made again when the application's fonts change.
    std::optional<QSet<QString>> installedFamilies;
    bool watchesFontDatabase = false;
    std::optional<QFont> userFont;
    std::optional<QFont> userFixedPitchFont;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// The face fontconfig draws for the family with that weight, slant and width (aliases applied).
std::optional<FontconfigFace> matchFace(const QString& family, int weight, bool italic, int stretch)
{
    const QString key = family + u'|' + QString::number(weight) + u'|' + QString::number(int(italic)) + u'|'
        + QString::number(stretch);
    Cache& shared = cache();
    {
        QMutexLocker locker(&shared.mutex);
        auto known = shared.matches.constFind(key);
        if (known != shared.matches.constEnd())
            return *known;
    }
    std::optional<FontconfigFace> result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, stretch > 0 ? stretch : FC_WIDTH_NORMAL);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &matchResult)) {
        result = faceFromPattern(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    QMutexLocker locker(&shared.mutex);
    shared.matches.insert(key, result);
    return result;
}

// The first installed face whose property (PostScript name, full name) has that value.
std::optional<FontconfigFace> findFace(const char* object, const QString& value)
{
    const QString key = QString::fromLatin1(object) + u'|' + value;
    Cache& shared = cache();
    {
        QMutexLocker locker(&shared.mutex);
        auto known = shared.lookups.constFind(key);
        if (known != shared.lookups.constEnd())
            return *known;
    }
    std::optional<FontconfigFace> result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(value.toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(
        FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < fonts->nfont && !result; ++i) {
            const FontconfigFace face = faceFromPattern(fonts->fonts[i]);
            // Listing matches any of a face's names; keep the face whose name it is.
            const QString& name = qstrcmp(object, FC_POSTSCRIPT_NAME) == 0 ? face.postScriptName : face.fullName;
            if (name.compare(value, Qt::CaseInsensitive) == 0 || qstrcmp(object, FC_FULLNAME) == 0)
                result = face;
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    QMutexLocker locker(&shared.mutex);
    shared.lookups.insert(key, result);
    return result;
}

QFont makeFont(const QString& family, int weight, bool italic, int stretch, double size)
{
    QFont font(family);
    font.setPointSizeF(size > 0 ? size : defaultUserFontSize);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    if (stretch > 0 && stretch != QFont::Unstretched)
        font.setStretch(stretch);
    return font;
}

bool isBold(int weight)
{
    return weight >= QFont::DemiBold;
}

// Whether the style of the family slants: italic or oblique (QFontDatabase::italic answers false for oblique
// faces such as DejaVu Sans Oblique, which the platform counts as italic).
bool styleIsSlanted(const QString& family, const QString& style)
{
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

// Whether the style names a width other than normal ("Condensed Bold" among DejaVu Sans's styles, because
// the condensed faces also carry the family's name).
bool styleNamesWidth(const QString& style)
{
    static const QRegularExpression widthWords(
        QStringLiteral("condensed|expanded|narrow|extended|compressed"), QRegularExpression::CaseInsensitiveOption);
    return style.contains(widthWords);
}

// Whether the family that draws the font has a face of that boldness and slant. Kept once asked, as the
// families are: compiling asks it for every run whose emphasis changes, and each answer builds a font per style.
bool hasFace(const QString& drawingFamily, bool bold, bool italic)
{
    const QString key = drawingFamily + u'|' + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-');
    Cache& shared = cache();
    {
        QMutexLocker locker(&shared.mutex);
        auto known = shared.faces.constFind(key);
        if (known != shared.faces.constEnd())
            return *known;
    }
    const QStringList styles = QFontDatabase::styles(drawingFamily);
    const bool found = std::any_of(styles.cbegin(), styles.cend(), [&](const QString& style) {
        return isBold(QFontDatabase::weight(drawingFamily, style)) == bold
            && styleIsSlanted(drawingFamily, style) == italic;
    });
    QMutexLocker locker(&shared.mutex);
    shared.faces.insert(key, found);
    return found;
}

// "Bold", "Italic", "Bold Italic" or "Regular" from the font's own settings.
QString faceWords(const QFont& font)
{
    const bool bold = isBold(font.weight());
    if (bold && font.italic())
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (font.italic())
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

std::optional<QFont> fontFromFamilyAndFace(const QString& family, const QString& face, double size)
{
    const QString words = face.toLower();
    int weight = QFont::Normal;
    if (words.contains(u"semibold") || words.contains(u"demibold"))
        weight = QFont::DemiBold;
    else if (words.contains(u"extrabold") || words.contains(u"ultrabold"))
        weight = QFont::ExtraBold;
    else if (words.contains(u"bold"))
        weight = QFont::Bold;
    else if (words.contains(u"black") || words.contains(u"heavy"))
        weight = QFont::Black;
    else if (words.contains(u"medium"))
        weight = QFont::Medium;
    else if (words.contains(u"light"))
        weight = QFont::Light;
    const bool italic = words.contains(u"italic") || words.contains(u"oblique");
    return makeFont(family, weight, italic, 0, size);
}

} // namespace fontmanager

namespace FontManager {

using namespace fontmanager;

QStringList availableFontFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        families.append(stripFoundry(family));
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}

bool isFamilyInstalled(const QString& family)
{
    if (family.isEmpty())
        return false;
    // Asked once per family by every font menu: the list of families is made once, not at every question.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return availableFontFamilies().contains(family, Qt::CaseInsensitive);
    const QString folded = family.toCaseFolded();
    Cache& shared = cache();
    {
        const QMutexLocker locker(&shared.mutex);
        if (shared.installedFamilies)
            return shared.installedFamilies->contains(folded);
        if (!shared.watchesFontDatabase) {
            shared.watchesFontDatabase = true;
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, [] {
                Cache& changed = cache();
                const QMutexLocker changing(&changed.mutex);
                changed.installedFamilies.reset();
            });
            // A later application (tests make several in one process) watches its own font database.
            QObject::connect(application, &QObject::destroyed, [] {
                Cache& ended = cache();
                const QMutexLocker ending(&ended.mutex);
                ended.installedFamilies.reset();
                ended.watchesFontDatabase = false;
            });
        }
    }
    // Read without the cache's lock, which the font database's change notice takes.
    QSet<QString> installed;
    for (const QString& name : availableFontFamilies())
        installed.insert(name.toCaseFolded());
    const bool found = installed.contains(folded);
    const QMutexLocker locker(&shared.mutex);
    shared.installedFamilies = std::move(installed);
    return found;
}

bool isFamilyAvailable(const QString& family)
{
    if (family.isEmpty())
        return false;
    Cache& shared = cache();
    {
        QMutexLocker locker(&shared.mutex);
        auto known = shared.available.constFind(family);
        if (known != shared.available.constEnd())
            return *known;
    }
    bool available = isFamilyInstalled(family);
    if (!available) {
        // fontconfig answers every family with some face; an alias is one that does not end in the face an
        // unknown family gets.
        const auto face = matchFace(family, QFont::Normal, false, 0);
        const auto fallback = matchFace(QStringLiteral("plumener-no-such-family"), QFont::Normal, false, 0);
        available = face && (!fallback || face->file != fallback->file);
    }
    QMutexLocker locker(&shared.mutex);
    shared.available.insert(family, available);
    return available;
}

QList<FontFace> availableMembersOfFontFamily(const QString& family)
{
    QList<FontFace> members;
    if (!isFamilyAvailable(family))
        return members;
    const QString drawing = drawingFamilyName(QFont(family));
    const QStringList styles = QFontDatabase::styles(drawing);
    // Faces of another width that merely share the family's name are not its members.
    const bool hasNormalWidth
        = std::any_of(styles.cbegin(), styles.cend(), [](const QString& style) { return !styleNamesWidth(style); });
    for (const QString& style : styles) {
        if (hasNormalWidth && styleNamesWidth(style))
            continue;
        const int weight = QFontDatabase::weight(drawing, style);
        const bool italic = styleIsSlanted(drawing, style);
        QFont font = makeFont(family, weight, italic, 0, defaultUserFontSize);
        FontFace face {postScriptName(font), style, platformWeight(weight), traits(font)};
        if (!members.contains(face))
            members.append(face);
    }
    std::stable_sort(members.begin(), members.end(), [](const FontFace& a, const FontFace& b) {
        return std::pair(a.weight, a.traits & ItalicFontMask) < std::pair(b.weight, b.traits & ItalicFontMask);
    });
    return members;
}

std::optional<QFont> fontWithName(const QString& name, double size)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    for (const char* object : {FC_POSTSCRIPT_NAME, FC_FULLNAME}) {
        if (const auto face = findFace(object, name))
            return makeFont(face->family, face->weight, face->italic, face->stretch, size);
    }
    if (isFamilyAvailable(name))
        return makeFont(name, QFont::Normal, false, 0, size);
    const qsizetype dash = name.lastIndexOf(u'-');
    if (dash > 0 && isFamilyAvailable(name.left(dash)))
        return fontFromFamilyAndFace(name.left(dash), name.mid(dash + 1), size);
    return std::nullopt;
}

std::optional<QFont> fontWithFamily(const QString& family, FontTraitMask traits, int weight, double size)
{
    if (!isFamilyAvailable(family))
        return std::nullopt;
    int qtWeightValue = qtWeight(weight);
    if (traits & BoldFontMask)
        qtWeightValue = std::max(qtWeightValue, int(QFont::Bold));
    if (traits & UnboldFontMask)
        qtWeightValue = QFont::Normal;
    const bool italic = (traits & ItalicFontMask) && !(traits & UnitalicFontMask);
    QFont font = makeFont(family, qtWeightValue, italic, 0, size);
    if (traits & SmallCapsFontMask)
        font.setCapitalization(QFont::SmallCaps);
    if (!hasFace(drawingFamilyName(font), isBold(qtWeightValue), italic))
        return std::nullopt;
    return font;
}

QString familyName(const QFont& font)
{
    return stripFoundry(font.family());
}

QString drawingFamilyName(const QFont& font)
{
    // Qt picks the family before the face, so the upright regular face answers for all of them: asking for the
    // font's own face would load it into Qt's font cache for good (style menus ask this of every style's font).
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    regular.setItalic(false);
    return stripFoundry(QFontInfo(regular).family());
}

QString postScriptName(const QFont& font)
{
    const QString family = familyName(font);
    if (isFamilyInstalled(family)) {
        const auto face = matchFace(family, font.weight(), font.italic(), font.stretch());
        if (face && !face->postScriptName.isEmpty())
            return face->postScriptName;
    }
    QString name = family;
    name.remove(u' ');
    const QString words = faceWords(font);
    return words == u"Regular" ? name : name + u'-' + QString(words).remove(u' ');
}

QString fullName(const QFont& font)
{
    const QString family = familyName(font);
    if (isFamilyInstalled(family)) {
        const auto face = matchFace(family, font.weight(), font.italic(), font.stretch());
        if (face && !face->fullName.isEmpty())
            return face->fullName;
    }
    const QString words = faceWords(font);
    return words == u"Regular" ? family : family + u' ' + words;
}

QString fontFormat(const QFont& font)
{
    const QString family = familyName(font);
    if (!isFamilyInstalled(family))
        return {};
    const auto face = matchFace(family, font.weight(), font.italic(), font.stretch());
    return face ? face->fontFormat : QString();
}

QString faceName(const QFont& font)
{
    const QString family = familyName(font);
    if (isFamilyInstalled(family)) {
        const auto face = matchFace(family, font.weight(), font.italic(), font.stretch());
        if (face && !face->style.isEmpty())
            return face->style;
    }
    return faceWords(font);
}

FontTraitMask traits(const QFont& font)
{
    FontTraitMask mask = 0;
    if (isBold(font.weight()))
        mask |= BoldFontMask;
    if (font.italic())
        mask |= ItalicFontMask;
    if (isFixedPitch(font))
        mask |= FixedPitchFontMask;
    if (font.capitalization() == QFont::SmallCaps)
        mask |= SmallCapsFontMask;
    if (font.stretch() > 0 && font.stretch() < QFont::Unstretched)
        mask |= CondensedFontMask;
    else if (font.stretch() > QFont::Unstretched)
        mask |= ExpandedFontMask;
    return mask;
}

int platformWeight(int qtWeightValue)
{
    // Qt's named weights (100 .. 900) onto the platform's scale (5 regular, 9 bold).
    static const std::pair<int, int> scale[]
        = {{100, 2}, {200, 3}, {300, 4}, {400, 5}, {500, 6}, {600, 8}, {700, 9}, {800, 10}, {900, 12}};
    const auto* nearest = std::min_element(std::begin(scale), std::end(scale), [&](const auto& a, const auto& b) {
        return std::abs(a.first - qtWeightValue) < std::abs(b.first - qtWeightValue);
    });
    return nearest->second;
}

int qtWeight(int platformWeightValue)
{
    static const int scale[16] = {100, 100, 100, 200, 300, 400, 500, 500, 600, 700, 800, 800, 900, 900, 900, 900};
    return scale[std::clamp(platformWeightValue, 0, 15)];
}

int weight(const QFont& font)
{
    return platformWeight(font.weight());
}

namespace {

// Whether the face fontconfig draws the available family's font with (aliases applied) has the same advance for a
// narrow and a wide letter, read from its file in font units (no rounding at all). Asking Qt instead loads the face
// into its font cache, which keeps it for good: the typeface menus ask this of every face of a family that is shown.
// Nothing when the face file cannot answer (a family not available, an unreadable file, a letter it lacks).
std::optional<bool> fixedPitchOfFaceFile(const QFont& font)
{
    const QString family = familyName(font);
    if (!isFamilyAvailable(family))
        return std::nullopt;
    const auto face = matchFace(family, font.weight(), font.italic(), font.stretch());
    if (!face || face->file.isEmpty())
        return std::nullopt;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    std::optional<bool> fixed;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, QFile::encodeName(face->file).constData(), face->index, &ftFace) == 0) {
        const FT_UInt narrowGlyph = FT_Get_Char_Index(ftFace, 'i');
        const FT_UInt wideGlyph = FT_Get_Char_Index(ftFace, 'M');
        FT_Fixed narrow = 0;
        FT_Fixed wide = 0;
        if (narrowGlyph != 0 && wideGlyph != 0 && FT_Get_Advance(ftFace, narrowGlyph, FT_LOAD_NO_SCALE, &narrow) == 0
            && FT_Get_Advance(ftFace, wideGlyph, FT_LOAD_NO_SCALE, &wide) == 0)
            fixed = narrow > 0 && narrow == wide;
        FT_Done_Face(ftFace);
    }
    FT_Done_FreeType(library);
    return fixed;
}

} // namespace

bool isFixedPitch(const QFont& font)
{
    // Qt's answer (QFontInfo::fixedPitch) is fontconfig's spacing of whichever face of the family it met
    // last, and some monospaced faces carry none (Nimbus Mono PS, Noto Sans Mono on some machines): the face
    // itself decides, by the advances of a narrow and a wide letter: read from its file, or else measured
    // large and unhinted so that no rounding makes them meet.
    Cache& shared = cache();
    {
        QMutexLocker locker(&shared.mutex);
        auto known = shared.fixedPitchByFont.constFind(font);
        if (known != shared.fixedPitchByFont.constEnd())
            return *known;
    }
    QFont probe = font;
    probe.setPointSizeF(48);
    probe.setHintingPreference(QFont::PreferNoHinting);
    probe.setCapitalization(QFont::MixedCase);
    probe.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    probe.setWordSpacing(0);
    const QString key = probe.key();
    {
        QMutexLocker locker(&shared.mutex);
        auto known = shared.fixedPitch.constFind(key);
        if (known != shared.fixedPitch.constEnd()) {
            shared.fixedPitchByFont.insert(font, *known);
            return *known;
        }
    }
    std::optional<bool> fixed = fixedPitchOfFaceFile(font);
    if (!fixed) {
        const QFontMetricsF metrics(probe);
        const double narrow = metrics.horizontalAdvance(QLatin1Char('i'));
        const double wide = metrics.horizontalAdvance(QLatin1Char('M'));
        fixed = narrow > 0 && std::abs(narrow - wide) < 0.01;
    }
    QMutexLocker locker(&shared.mutex);
    shared.fixedPitch.insert(key, *fixed);
    shared.fixedPitchByFont.insert(font, *fixed);
    return *fixed;
}

QStringList defaultFixedPitchFamilyCandidates()
{
    // The desktop's monospace family first, then the monospaced families Debian's common font packages bring.
    return {drawingFamilyName(QFontDatabase::systemFont(QFontDatabase::FixedFont)), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono"), QStringLiteral("Nimbus Mono PS"),
        QStringLiteral("Courier")};
}

QString firstFixedPitchFamily(const QStringList& candidates)
{
    for (const QString& family : candidates) {
        if (isFamilyAvailable(family)
            && isFixedPitch(makeFont(family, QFont::Normal, false, 0, defaultFixedPitchFontSize)))
            return family;
    }
    return {};
}

QFont convertFontToHaveTrait(const QFont& font, FontTraitMask traitsToAdd)
{
    QFont result = font;
    const QString drawing = drawingFamilyName(font);
    auto tryFace = [&](int weightValue, bool italic) {
        if (hasFace(drawing, isBold(weightValue), italic)) {
            result.setWeight(QFont::Weight(weightValue));
            result.setItalic(italic);
        }
    };
    if (traitsToAdd & BoldFontMask)
        tryFace(QFont::Bold, result.italic());
    if (traitsToAdd & UnboldFontMask)
        tryFace(QFont::Normal, result.italic());
    if (traitsToAdd & ItalicFontMask)
        tryFace(result.weight(), true);
    if (traitsToAdd & UnitalicFontMask)
        tryFace(result.weight(), false);
    if (traitsToAdd & SmallCapsFontMask)
        result.setCapitalization(QFont::SmallCaps);
    if (traitsToAdd & FixedPitchFontMask && !isFixedPitch(result))
        result = convertFontToFamily(result, familyName(userFixedPitchFont()));
    return result;
}

QFont convertFontToNotHaveTrait(const QFont& font, FontTraitMask traitsToRemove)
{
    FontTraitMask opposite = 0;
    if (traitsToRemove & BoldFontMask)
        opposite |= UnboldFontMask;
    if (traitsToRemove & ItalicFontMask)
        opposite |= UnitalicFontMask;
    QFont result = convertFontToHaveTrait(font, opposite);
    if (traitsToRemove & SmallCapsFontMask)
        result.setCapitalization(QFont::MixedCase);
    return result;
}

QFont convertFontToFamily(const QFont& font, const QString& family)
{
    if (!isFamilyAvailable(family))
        return font;
    QFont result = font;
    result.setFamily(family);
    result.setStretch(QFont::AnyStretch);
    const QString drawing = drawingFamilyName(result);
    const bool bold = isBold(font.weight());
    // The nearest face: as asked, then without italic, then without bold, then the regular face.
    const std::pair<bool, bool> preferences[]
        = {{bold, font.italic()}, {bold, false}, {false, font.italic()}, {false, false}};
    for (const auto& [wantBold, wantItalic] : preferences) {
        if (hasFace(drawing, wantBold, wantItalic)) {
            result.setWeight(wantBold ? font.weight() : QFont::Normal);
            result.setItalic(wantItalic);
            return result;
        }
    }
    // A family without an upright regular face (a script font): its first face.
    const QStringList styles = QFontDatabase::styles(drawing);
    result.setWeight(styles.isEmpty() ? QFont::Normal : QFont::Weight(QFontDatabase::weight(drawing, styles.first())));
    result.setItalic(!styles.isEmpty() && QFontDatabase::italic(drawing, styles.first()));
    return result;
}

QFont convertFontToSize(const QFont& font, double size)
{
    QFont result = font;
    if (size > 0)
        result.setPointSizeF(size);
    return result;
}

QFont userFont(double size)
{
    Cache& shared = cache();
    QMutexLocker locker(&shared.mutex);
    QFont font = shared.userFont.value_or(QFont(QStringLiteral("Helvetica"), int(defaultUserFontSize)));
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}

void setUserFont(const QFont& font)
{
    Cache& shared = cache();
    QMutexLocker locker(&shared.mutex);
    shared.userFont = font;
}

QFont userFixedPitchFont(double size)
{
    Cache& shared = cache();
    std::optional<QFont> chosen;
    {
        QMutexLocker locker(&shared.mutex);
        chosen = shared.userFixedPitchFont;
    }
    if (!chosen) {
        QString family = firstFixedPitchFamily(defaultFixedPitchFamilyCandidates());
        if (family.isEmpty())
            family = drawingFamilyName(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        chosen = makeFont(family, QFont::Normal, false, 0, defaultFixedPitchFontSize);
    }
    QFont font = *chosen;
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}

void setUserFixedPitchFont(const QFont& font)
{
    Cache& shared = cache();
    QMutexLocker locker(&shared.mutex);
    shared.userFixedPitchFont = font;
}

QFont systemFont(double size)
{
    return makeFont(drawingFamilyName(QFontDatabase::systemFont(QFontDatabase::GeneralFont)), QFont::Normal, false, 0,
        size > 0 ? size : defaultSystemFontSize);
}

QFont boldSystemFont(double size)
{
    QFont font = systemFont(size);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace FontManager

} // namespace platform
