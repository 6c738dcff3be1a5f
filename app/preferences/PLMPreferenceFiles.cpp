// Preference and theme files: what they hold, how they are written and loaded, and their presets.
#include "app/preferences/PLMPreferenceFiles.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QColor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSet>
#include <algorithm>

namespace plmpreferencefiles {

// Moves settings between the shared defaults and property list files, and manages named copies of
// those files. Saving picks a list of key names, preferencesDictionary turns them into a map and
// the map is written to disk; loading reads the map back, and loadPreferences_isTheme filters,
// converts and stores it key by key. The static key lists decide both what a theme save writes and
// what a theme load accepts, so a key missing from them can do neither. Names that depend on the
// appearance may carry a "Light" or "Dark" suffix, which most steps strip before looking in the
// lists. The preset functions add folder, name and overwrite handling around the same save and
// load calls.
const QString AppAppearanceKey = QStringLiteral("AppAppearance");
// Read only when the default theme is loaded in dark mode, to decide whether to ask about the
// light theme as well.
const QString FilesLightEditorsKey = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
// Kept as plain source text and passed through platform::localized when an alert is shown, by the
// preference save and the theme save alike.
const QString WriteFailure = QStringLiteral(
    "There was a problem writing the file to disk. Check that the file name is valid and that you have "
    "permissions to write to this location.");

// Keeps the order of the names, which selectedThemeKeys relies on when it reads
// themeSelectionFlags by index. The names are read as Latin-1.
QStringList keyList(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// Works on the text alone: "PLMTextBackgroundColorDark" loses 4 characters and gives
// "PLMTextBackgroundColor", while a name without either suffix comes back unchanged. It does not
// know whether the suffix really marks a variant, so callers check the result against
// isAppearanceSpecificName or a key list.
QString themeBaseName(const QString& key)
{
    if (key.endsWith(QLatin1String("Light")))
        return key.chopped(5);
    if (key.endsWith(QLatin1String("Dark")))
        return key.chopped(4);
    return key;
}

// Callers test both the key and its themeBaseName. When the key itself fails but the base name
// passes, the key is a suffixed variant; when the key itself passes, it is the plain name and
// still needs a variant chosen for it.
bool isAppearanceSpecificName(const QString& key)
{
    return PLMPreferences::preferenceNameRequiresAppearanceSpecificSuffix(key);
}

bool appearanceIsDark()
{
    return PLMPreferences::isDarkAppearance();
}

// The pointers stay valid because each list is a function-local static that lives until the
// program ends. A new theme group has to be added here too, or a theme that mixes it with
// full-screen keys would still count as composition mode only.
QList<const QStringList*> groupsOtherThanCompositionMode()
{
    using namespace PLMPreferenceFiles;
    return {&mainThemePreferenceKeys(), &binderThemePreferenceKeys(), &outlinerThemePreferenceKeys(),
        &corkboardFontThemePreferenceKeys(), &headerBarThemePreferenceKeys(), &plumeningsTitleThemePreferenceKeys(),
        &plumeningsSeparatorThemePreferenceKeys(), &darkModeThemePreferenceKeys()};
}

// A file name made of the preset's name: no path separators, control characters or leading dots.
QString presetFileName(const QString& name)
{
    QString cleaned;
    // "../My:Theme" first becomes "..MyTheme" here, then "MyTheme" once the dots are removed. A
    // name made only of dropped characters ends up empty, which savePreset refuses.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('\\')
            || c.category() == QChar::Other_Control)
            continue;
        cleaned.append(c);
    }
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    return cleaned.trimmed();
}

// Builds a colour from the text components of an archived colour. A colour space other than 1 to
// 4, a missing one (read as 0) or too few components gives nothing, so the caller can tell "no
// colour" from black.
std::optional<QColor> colorFromArchivedFields(const QVariantMap& fields)
{
    const qint64 space = fields.value(QStringLiteral("NSColorSpace")).toLongLong();
    auto components = [](const QVariant& value) {
        QList<double> list;
        // The bytes can end in a null character, which trimmed() does not strip; it is removed so
        // that the last number still parses.
        const QString text = QString::fromLatin1(value.toByteArray()).trimmed().remove(QChar(0));
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            list.append(part.toDouble());
        return list;
    };
    if (space == 1 || space == 2) {
        const QList<double> c = components(fields.value(QStringLiteral("NSRGB")));
        // Opacity is optional: "0.5 0.25 1" has three parts and gets an alpha of 1.0, "0.5 0.25 1
        // 0.4" gets 0.4.
        if (c.size() >= 3)
            return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c.size() > 3 ? c[3] : 1.0));
    } else if (space == 3 || space == 4) {
        const QList<double> c = components(fields.value(QStringLiteral("NSWhite")));
        // One grey value fills all three channels, with an optional alpha after it: "0.5 0.8"
        // gives red, green and blue 0.5 at opacity 0.8.
        if (!c.isEmpty())
            return QColor::fromRgbF(float(c[0]), float(c[0]), float(c[0]), float(c.size() > 1 ? c[1] : 1.0));
    }
    return std::nullopt;
}

// Used when LoadHooks has no confirmAppearanceChange of its own. Only an answer of 1000 counts as
// agreement; the last argument is the key under which the alert can be suppressed.
bool confirmAppearanceChange()
{
    return JXRunAlertPanel(platform::localized("App appearance will change."),
               platform::localized("This theme will change the application appearance. You can change it back again "
                                   "at any time via the Plumener > Appearance menu."),
               platform::localized("OK"), platform::localized("Cancel"), {},
               QStringLiteral("PLMSuppressAppearanceChangeWarning"))
        == 1000;
}

// Used when LoadHooks has no askResetLightThemeToo. Any answer other than 1000 means that only the
// dark values are reset; it does not cancel the load.
bool askResetLightThemeToo()
{
    return JXRunAlertPanel(platform::localized("Reset light theme too?"),
               platform::localized("The main editors are currently set to use a light theme even in dark mode. Would "
                                   "you like to reset the light theme too?"),
               platform::localized("Reset Both"), platform::localized("Reset Dark Theme Only"), {}, {})
        == 1000;
}

} // namespace plmpreferencefiles

using namespace plmpreferencefiles;

namespace PLMPreferenceFiles {

// Besides being saved as a group, these names decide whether a theme carries and applies an
// appearance: themeKeysIncludeMainColors looks them up here. Adding a key therefore also affects
// when the appearance question is asked. Suffixed variants are not listed; they are matched
// through their base name.
const QStringList& mainThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMNotesHaveLines", "PLMTargetProgressBarsUseSmoothColorTransition",
        "PLMTargetProgressBarsUseCustomColors", "PLMLabelTintOpacity", "PLMDrawBorderAroundCurrentLineHighlights",
        "PLMDarkModeBackgroundBlendingFactor", "PLMOutlinerUsesAlternateRowColors", "PLMOutlinerHasVerticalGridLines",
        "PLMOutlinerHasHorizontalGridLines", "PLMOutlinerOnlyShowsHorizontalGridlinesForFixedRowHeights",
        "PLMBinderSelectionFollowsBackgroundColor", "PLMBinderBackgroundColor", "PLMSearchResultsBackgroundColor",
        "PLMOutlinerBackgroundColor", "PLMOutlinerGridColor", "PLMMediaBackgroundColor",
        "PLMCommentPaneBackgroundColor", "PLMScratchpadTextBackgroundColor", "PLMTextBackgroundColor",
        "PLMPageBackgroundColor", "PLMPlumeningTitlesForegroundColor", "PLMPlumeningTitlesBackgroundColor",
        "PLMFixedWidthBackgroundColor", "PLMNotesBackgroundColor", "PLMFootnoteCommentsBackgroundColor",
        "PLMSearchHighlightColor", "PLMSearchUnderlineColor", "PLMInvisibleCharactersColor", "PLMInsertionPointColor",
        "PLMTextSelectionColor", "PLMCurrentLineHighlightColor", "PLMTextLinkColor", "PLMOutlinerGroupTitleTextColor",
        "PLMOutlinerSynopsisTextColor", "PLMBookmarksPreviewTextBackgroundColor", "PLMIndexCardsBackgroundColor",
        "PLMIndexCardsStampColor", "PLMQuickReferencePaperColor", "PLMQuickReferenceNotesBackgroundColor",
        "PLMQuickReferenceMediaBackgroundColor", "PLMQuickReferencePageBackgroundColor",
        "PLMQuickReferenceCommentsBackgroundColor", "PLMQuickReferenceCurrentLineHighlightColor",
        "PLMSnapshotBackgroundColor", "PLMSnapshotComparisonOldTextColor", "PLMSnapshotComparisonNewTextColor",
        "PLMTargetProgressStartColor", "PLMTargetProgressMidwayColor", "PLMTargetProgressEndColor",
        "PLMTargetProgressOverflowColor", "PLMIndexCardsStampOpacity", "PLMCorkboardSnapToGridOpacity",
        "PLMCorkboardDrawsShadows", "PLMCorkboardUsesCompactLabelThreads", "PLMIndexCardTheme",
        "PLMCorkboardBackgroundType", "PLMCorkboardBackgroundImagePath", "PLMCorkboardBackgroundImageURLBookmarkData",
        "PLMCorkboardBackgroundColor", "PLMCorkboardFreeformBackgroundType", "PLMCorkboardFreeformBackgroundImagePath",
        "PLMCorkboardFreeformBackgroundImageURLBookmarkData", "PLMCorkboardFreeformBackgroundColor",
        "PLMCorkboardLabelViewBackgroundType", "PLMCorkboardLabelViewBackgroundImagePath",
        "PLMCorkboardLabelViewBackgroundImageURLBookmarkData", "PLMCorkboardLabelViewBackgroundColor",
        "PLMCenterEditPlumeningsTitles", "PLMUnderlineEditPlumeningsTitles",
        "PLMEditPlumeningsTitlesUseBackgroundColor", "PLMDrawShadowAroundPages", "PLMUnderlineLinks"});
    return list;
}

// Has no selection flag of its own. These keys go along with the main group, and only while the
// appearance is dark, both in a saved theme and in the default theme.
const QStringList& darkModeThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMDarkModeShouldOverrideTextColor", "PLMDarkModeTextColor",
        "PLMDarkModeTextOverrideType", "PLMDarkModeShouldOverrideInspectorTextColor", "PLMDarkModeInspectorTextColor",
        "PLMDarkModeInspectorTextOverrideType", "PLMDarkModeShouldOverrideScratchpadTextColor",
        "PLMDarkModeScratchpadTextColor", "PLMDarkModeScratchpadTextOverrideType"});
    return list;
}

// The group that themeKeysIncludeCompositionModeOptionsOnly looks for. A key that is also put in
// another group would not spoil that test, because this list is looked at first.
const QStringList& fullScreenThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMFullScreenOverrideTextColor", "PLMFullScreenTextColor",
        "PLMFullScreenTextOverrideType", "PLMFullScreenOverrideInspectorTextColor", "PLMFullScreenInspectorTextColor",
        "PLMFullScreenInspectorTextOverrideType", "PLMFullScreenScrollerType", "PLMFullScreenPaperColor",
        "PLMFullScreenPlumeningTitlesForegroundColor", "PLMFullScreenPlumeningTitlesBackgroundColor",
        "PLMFullScreenBackgroundColor", "PLMFullScreenSynopsisBackgroundColor", "PLMFullScreenNotesBackgroundColor",
        "PLMFullScreenBookmarksPreviewTextBackgroundColor", "PLMFullScreenCommentsBackgroundColor",
        "PLMFullScreenInsertionPointColor", "PLMFullScreenSelectionColor", "PLMFullScreenCurrentLineHighlightColor",
        "PLMFullScreenInspectorUsesDarkAppearance"});
    return list;
}

const QStringList& binderThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMBinderFont", "PLMBinderRowSpacing"});
    return list;
}

const QStringList& outlinerThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMOutlinerFont", "PLMOutlinerTitleFont", "PLMOutlinerSynopsisFont",
        "PLMOutlinerTitlesOnlyUseBaseOutlinerFont", "PLMOutlinerWithSynopsesRowSpacing",
        "PLMOutlinerTitlesOnlyRowSpacing"});
    return list;
}

const QStringList& corkboardFontThemePreferenceKeys()
{
    static const QStringList list
        = keyList({"PLMIndexCardsTitleFont", "PLMPhotographsTitleFont", "PLMIndexCardsTextFont", "PLMStatusStampFont"});
    return list;
}

const QStringList& headerBarThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMHeaderBarFont"});
    return list;
}

// Three of these four names are in the main group as well, so a list holding just this group also
// satisfies themeKeysIncludeMainColors. A theme saved with both groups lists them twice, which is
// harmless because the values end up in a map.
const QStringList& plumeningsTitleThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMEditPlumeningsTitleFont", "PLMCenterEditPlumeningsTitles",
        "PLMUnderlineEditPlumeningsTitles", "PLMEditPlumeningsTitlesUseBackgroundColor"});
    return list;
}

const QStringList& plumeningsSeparatorThemePreferenceKeys()
{
    static const QStringList list = keyList({"PLMPlumeningsSeparatorType", "PLMPlumeningsScriptSeparatorType",
        "PLMPlumeningsDoNotShowSeparatorsAboveTitles", "PLMPlumeningsTitleSizeReductionPerLevel",
        "PLMPlumeningsTitlesMinimumSize", "PLMPlumeningsDisplayPageBreakBeforeFolders",
        "PLMPlumeningsDisplayPageBreakBeforeFiles"});
    return list;
}

// The list of names a theme file may set. Some names occur twice, which does not matter for the
// lookups made on load, but the length is not a count of distinct keys.
QStringList allPossibleThemeKeys()
{
    return mainThemePreferenceKeys() + fullScreenThemePreferenceKeys() + binderThemePreferenceKeys()
        + outlinerThemePreferenceKeys() + corkboardFontThemePreferenceKeys() + headerBarThemePreferenceKeys()
        + plumeningsTitleThemePreferenceKeys() + plumeningsSeparatorThemePreferenceKeys()
        + darkModeThemePreferenceKeys();
}

// Loading treats these names apart from the others: the value is taken as a path and checked
// against the disk before it is stored.
const QStringList& userSpecificPathPreferenceKeys()
{
    static const QStringList list = keyList({"PLMScratchPadNotesFolderPath", "PLMCorkboardBackgroundImagePath",
        "PLMCorkboardFreeformBackgroundImagePath", "PLMAutomaticBackupPath"});
    return list;
}

// The order is part of the contract. The first flag stands for the main group, and the flags after
// it line up one by one with the groups array in selectedThemeKeys, so a new flag needs its group
// at the matching place there.
const QStringList& themeSelectionFlags()
{
    static const QStringList list
        = keyList({"PLMPreferencesThemeIncludesMainColors", "PLMPreferencesThemeIncludesFullScreen",
            "PLMPreferencesThemeIncludesBinderFont", "PLMPreferencesThemeIncludesOutlinerFonts",
            "PLMPreferencesThemeIncludesCorkboardFonts", "PLMPreferencesThemeIncludesHeaderBarFont",
            "PLMPreferencesThemeIncludesPlumeningsTitles", "PLMPreferencesThemeIncludesPlumeningsSeparators"});
    return list;
}

// One matching key is enough, either as listed or with its "Light" or "Dark" suffix removed. An
// empty list gives false.
bool themeKeysIncludeMainColors(const QStringList& list)
{
    const QStringList& main = mainThemePreferenceKeys();
    return std::any_of(list.begin(), list.end(), [&main](const QString& key) {
        return main.contains(key)
            || ((key.endsWith(QLatin1String("Light")) || key.endsWith(QLatin1String("Dark")))
                && main.contains(themeBaseName(key)));
    });
}

// Needs at least one full-screen key and no key from another theme group. Names in no group at
// all, such as "AppAppearance", are passed over, and an empty list gives false.
bool themeKeysIncludeCompositionModeOptionsOnly(const QStringList& list)
{
    bool composition = false;
    const QList<const QStringList*> others = groupsOtherThanCompositionMode();
    for (const QString& key : list) {
        // Strips the suffix only if the key is a real variant, so a name that merely happens to
        // end in "Dark" is looked up whole.
        const QString name
            = !isAppearanceSpecificName(key) && isAppearanceSpecificName(themeBaseName(key)) ? themeBaseName(key) : key;
        if (fullScreenThemePreferenceKeys().contains(name)) {
            composition = true;
            continue;
        }
        // The key is tried both as written and without its suffix; a hit in another group settles
        // the answer at once.
        for (const QStringList* group : others) {
            if (group->contains(key) || group->contains(name))
                return false;
        }
    }
    return composition;
}

// Not a plain query: when it answers true, the first flag has just been switched on, so a second
// call in a row would normally answer false.
bool themePreferencesAreAllUnticked()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& flag : themeSelectionFlags()) {
        if (defaults.boolForKey(flag))
            return false;
    }
    // The write goes through the controller rather than the defaults object, so that controls
    // bound to the flag follow.
    platform::UserDefaultsController::shared().setValue(themeSelectionFlags().first(), true);
    return true;
}

// Feeds the load when no dictionary is given. The separator group is not in the list, so loading
// the default theme leaves those settings as they are.
QVariantMap defaultThemePreferences()
{
    QStringList list = mainThemePreferenceKeys() + binderThemePreferenceKeys() + outlinerThemePreferenceKeys()
        + corkboardFontThemePreferenceKeys() + headerBarThemePreferenceKeys() + fullScreenThemePreferenceKeys()
        + plumeningsTitleThemePreferenceKeys();
    const bool isDark = appearanceIsDark();
    if (isDark)
        list += darkModeThemePreferenceKeys();
    const QVariantMap defaults = PLMPreferences::initializedDefaults();
    QVariantMap result;
    for (const QString& name : list) {
        // Appearance-dependent names are stored under the full key of the current variant, so the
        // load finds a suffix already there in dark mode and does not choose one again.
        const QString key = isAppearanceSpecificName(name)
            ? (isDark ? PLMDarkAppearanceKey(name) : PLMLightAppearanceKey(name))
            : name;
        const QVariant value = defaults.value(key);
        // A key without a registered default is left out, so the load does not touch its current
        // value.
        if (value.isValid())
            result.insert(key, value);
    }
    return result;
}

// For preferences, a name that depends on the appearance yields up to two entries, light and dark;
// for a theme, each name yields at most one. Keys without a value are omitted, so loading the file
// elsewhere leaves them unchanged.
QVariantMap preferencesDictionary(const std::optional<QStringList>& wanted, bool isTheme)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QStringList list;
    if (wanted) {
        list = *wanted;
    } else {
        // The registered defaults can hold both variants of one setting. Both are reduced to the
        // base name and listed once, since the loop below fetches light and dark itself from that
        // one name.
        QSet<QString> seen;
        for (const QString& key : platform::UserDefaultsController::shared().initialValues().keys()) {
            QString name = key;
            if (!isAppearanceSpecificName(key) && isAppearanceSpecificName(themeBaseName(key)))
                name = themeBaseName(key);
            if (!seen.contains(name)) {
                seen.insert(name);
                list.append(name);
            }
        }
    }
    QVariantMap dictionary;
    // The appearance is recorded only if main keys are present. A theme of fonts alone carries
    // none, so loading it neither asks about nor switches the appearance.
    if (isTheme && themeKeysIncludeMainColors(list))
        dictionary.insert(AppAppearanceKey, appearanceIsDark() ? QStringLiteral("Dark") : QStringLiteral("Light"));
    for (const QString& key : std::as_const(list)) {
        // A theme describes one appearance, so the value is read and written under the name as
        // given, without splitting it into variants.
        if (!isAppearanceSpecificName(key) || isTheme) {
            const QVariant value = defaults.objectForKey(key);
            if (value.isValid())
                dictionary.insert(key, value);
            continue;
        }
        // The light value goes into the file under the plain name. This matches the load, where a
        // plain appearance-dependent name in a preference file is stored as the light variant.
        const QVariant light = defaults.objectForKey(PLMLightAppearanceKey(key));
        if (light.isValid())
            dictionary.insert(key, light);
        const QVariant darkValue = defaults.objectForKey(PLMDarkAppearanceKey(key));
        if (darkValue.isValid())
            dictionary.insert(PLMDarkAppearanceKey(key), darkValue);
    }
    return dictionary;
}

// Shows no alert; a false result is left for the callers to report in their own words.
bool savePreferencesWithKeys_isTheme_toPath(const std::optional<QStringList>& wanted, bool isTheme, const QString& path)
{
    return platform::writePropertyListFile(preferencesDictionary(wanted, isTheme), path);
}

bool savePreferencesToPath(const QString& path)
{
    if (savePreferencesWithKeys_isTheme_toPath(std::nullopt, false, path))
        return true;
    JXRunAlertPanel(platform::localized("The preferences file could not be saved."), platform::localized(WriteFailure),
        platform::localized("OK"), {}, {}, {});
    return false;
}

// Collects the keys of the ticked groups. The result is empty when no flag is set, which
// saveThemeToPath reports as an empty theme.
QStringList selectedThemeKeys()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QStringList list;
    const QStringList& flags = themeSelectionFlags();
    if (defaults.boolForKey(flags[0])) {
        list += mainThemePreferenceKeys();
        if (appearanceIsDark())
            list += darkModeThemePreferenceKeys();
    }
    const QStringList* groups[] = {&fullScreenThemePreferenceKeys(), &binderThemePreferenceKeys(),
        &outlinerThemePreferenceKeys(), &corkboardFontThemePreferenceKeys(), &headerBarThemePreferenceKeys(),
        &plumeningsTitleThemePreferenceKeys(), &plumeningsSeparatorThemePreferenceKeys()};
    // groups[index] belongs to flags[index + 1], because flag 0 was handled above: index 0 pairs
    // flag 1 with the full-screen keys and index 6 pairs flag 7 with the separators. The limit of
    // 7 must grow with the array.
    for (int index = 0; index < 7; ++index) {
        if (defaults.boolForKey(flags[index + 1]))
            list += *groups[index];
    }
    return list;
}

// Reports both the empty selection and a failed write itself, so callers need no alert of their
// own after a false result.
bool saveThemeToPath(const QString& path)
{
    const QStringList list = selectedThemeKeys();
    if (list.isEmpty()) {
        JXRunAlertPanel(platform::localized("Empty theme could not be saved."),
            platform::localized("Please select some settings to save into the theme."), {}, {}, {}, {});
        return false;
    }
    if (savePreferencesWithKeys_isTheme_toPath(list, true, path))
        return true;
    JXRunAlertPanel(platform::localized("The theme file could not be saved."), platform::localized(WriteFailure),
        platform::localized("OK"), {}, {}, {});
    return false;
}

QVariant valueInStoredForm(const QString& key, const QVariant& value)
{
    // Only raw bytes can be an archive; strings, numbers and maps are already in the stored form
    // and pass straight through.
    if (value.typeId() != QMetaType::QByteArray)
        return value;
    std::optional<platform::KeyedUnarchiver> unarchiver = platform::KeyedUnarchiver::fromData(value.toByteArray());
    // Bytes that are not a keyed archive are real data for some keys, so they are kept unchanged.
    if (!unarchiver)
        return value;
    // The decoders must be set before decodeRootObject runs, since that call is what uses them to
    // turn an archived object into a value.
    unarchiver->setClassDecoder(QStringLiteral("NSColor"),
        [](platform::KeyedUnarchiver& archive,
            const platform::KeyedUnarchiver::Object& object) -> std::optional<QVariant> {
            QVariantMap fields;
            // Only the fields that colorFromArchivedFields reads are collected. A colour archived
            // with a space it does not handle yields no value here.
            for (const QString& field :
                {QStringLiteral("NSColorSpace"), QStringLiteral("NSRGB"), QStringLiteral("NSWhite")}) {
                if (const std::optional<QVariant> member = archive.decodeObjectForKey(object, field))
                    fields.insert(field, *member);
            }
            if (const std::optional<QColor> color = colorFromArchivedFields(fields))
                return QVariant(platform::UserDefaults::encodeColor(*color));
            return std::nullopt;
        });
    unarchiver->setClassDecoder(QStringLiteral("NSFont"),
        [](platform::KeyedUnarchiver& archive,
            const platform::KeyedUnarchiver::Object& object) -> std::optional<QVariant> {
            const std::optional<QVariant> name = archive.decodeObjectForKey(object, QStringLiteral("NSName"));
            const std::optional<QVariant> size = archive.decodeObjectForKey(object, QStringLiteral("NSSize"));
            // A font without a name cannot be looked up, so it is rejected, while a missing size
            // is tolerated and stored as 0.0.
            if (!name || name->toString().isEmpty())
                return std::nullopt;
            // The archive gives a single name, which fills both the PostScript name and the
            // family.
            QVariantMap font {{QStringLiteral("PostScriptName"), name->toString()},
                {QStringLiteral("Family"), name->toString()}, {QStringLiteral("Size"), size ? size->toDouble() : 0.0}};
            return QVariant(font);
        });
    const std::optional<QVariant> decoded = unarchiver->decodeRootObject();
    // A colour must arrive as a string and a font as a map. Any other root keeps the original
    // bytes, so nothing is lost by trying to decode.
    if (!decoded || !(decoded->typeId() == QMetaType::QString || decoded->typeId() == QMetaType::QVariantMap)) {
        qInfo().noquote() << "Preference" << key << "holds an archive of another kind; it is kept as it is.";
        return value;
    }
    return *decoded;
}

// One instance for the whole program, created on first use. Hooks left empty are skipped, or
// replaced by the built-in alerts in the case of the two questions.
LoadHooks& LoadHooks::shared()
{
    static LoadHooks hooks;
    return hooks;
}

// Runs in a fixed order: questions and the appearance switch, willLoad, the writes, the refresh
// for the current appearance, then didLoad. Both false returns come before willLoad, so a refused
// load changes no setting and the two hooks always come as a pair. True means the load ran, even
// if every key was ignored.
bool loadPreferences_isTheme(const std::optional<QVariantMap>& preferences, bool isTheme)
{
    if (!preferences && !isTheme)
        return false;
    LoadHooks& hooks = LoadHooks::shared();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    bool resetBoth = false;
    if (isTheme) {
        const bool current = appearanceIsDark();
        if (preferences && themeKeysIncludeMainColors(preferences->keys())) {
            const QString asked = preferences->value(AppAppearanceKey).toString();
            // "Dark" in any letter case becomes "dark", and "SystemDefault" becomes an empty
            // target. Anything else, including a theme without the entry, counts as "light".
            const QString target = asked == QLatin1String("SystemDefault")
                ? QString()
                : (asked.compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0 ? QStringLiteral("dark")
                                                                                  : QStringLiteral("light"));
            // Asks only if the theme would really switch between light and dark. An empty target
            // skips the question but is still passed to ensureAppAppearance.
            if (!target.isEmpty() && (target == QLatin1String("dark")) != current
                && !(hooks.confirmAppearanceChange ? hooks.confirmAppearanceChange() : confirmAppearanceChange()))
                return false;
            if (hooks.ensureAppAppearance)
                hooks.ensureAppAppearance(target);
        } else if (!preferences && current && defaults.boolForKey(FilesLightEditorsKey)) {
            resetBoth = hooks.askResetLightThemeToo ? hooks.askResetLightThemeToo() : askResetLightThemeToo();
        }
    }
    if (hooks.willLoad)
        hooks.willLoad();
    // Read again instead of reusing the earlier value, because ensureAppAppearance may just have
    // switched the appearance. The plain names of a theme must go to the variant that is now in
    // use.
    const bool nowDark = appearanceIsDark();
    const QVariantMap source = preferences ? *preferences : defaultThemePreferences();
    const QStringList themeKeys = allPossibleThemeKeys();
    const QVariantMap initial = controller.initialValues();
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        QString key = it.key();
        QVariant value = it.value();
        // The appearance entry has already been dealt with above and is not a preference to store.
        if (!value.isValid() || key == AppAppearanceKey)
            continue;
        // The name without a variant suffix, used for lookups; key keeps its suffix. Later on, key
        // == name shows that no variant has been chosen yet.
        const QString name
            = !isAppearanceSpecificName(key) && isAppearanceSpecificName(themeBaseName(key)) ? themeBaseName(key) : key;
        // Only what the program knows and a file of this kind may set: a theme cannot move the backups, a
        // preference file cannot bring in keys that mean nothing here.
        const bool allowed
            = isTheme ? themeKeys.contains(name) : (initial.contains(key) || isAppearanceSpecificName(name));
        if (!allowed) {
            qInfo().noquote() << "Ignored the preference" << key << "of a loaded" << (isTheme ? "theme" : "file");
            continue;
        }
        if (userSpecificPathPreferenceKeys().contains(key)) {
            const QString path = value.toString();
            // An empty or absent path skips the key, so the path set on this machine stays in
            // force instead of being cleared.
            if (path.isEmpty() || !QFileInfo::exists(path))
                continue;
            controller.setValue(key, value);
            continue;
        }
        value = valueInStoredForm(key, value);
        // A theme loaded in dark mode stores plain "X" as "XDark"; in light mode, or from a
        // preference file, it goes to the light variant. A key that already had a suffix differs
        // from name and is stored as it stands.
        if (key == name && isAppearanceSpecificName(key))
            key = isTheme && nowDark ? PLMDarkAppearanceKey(key) : PLMLightAppearanceKey(key);
        controller.setValue(key, value);
        // Can only apply to the default theme in dark mode. Each dark value just written is
        // matched by the registered default of its light counterpart, if there is one.
        if (resetBoth && key.endsWith(QLatin1String("Dark"))) {
            const QString light = PLMLightAppearanceKey(themeBaseName(key));
            const QVariant lightDefault = initial.value(light);
            if (lightDefault.isValid())
                controller.setValue(light, lightDefault);
        }
    }
    // Must follow the loop: the writes went to the light and dark variants, and this call brings
    // the settings in use in line with them.
    PLMPreferences::updatePreferencesForCurrentAppearance();
    if (hooks.didLoad)
        hooks.didLoad();
    if (isTheme && themeKeysIncludeCompositionModeOptionsOnly(source.keys()) && hooks.compositionThemeDidLoad)
        hooks.compositionThemeDidLoad();
    return true;
}

// A file that cannot be read, or whose root is not a dictionary, is passed on as no dictionary.
// For preferences that means false and no change; for a theme it loads the default theme.
bool loadPreferencesFromFile_isTheme(const QString& path, bool isTheme)
{
    const std::optional<QVariant> read = platform::readPropertyListFile(path);
    std::optional<QVariantMap> dictionary;
    if (read && read->typeId() == QMetaType::QVariantMap)
        dictionary = read->toMap();
    return loadPreferences_isTheme(dictionary, isTheme);
}

bool loadDefaultTheme()
{
    return loadPreferences_isTheme(std::nullopt, true);
}

QString presetsFolderPath(bool create)
{
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Themes"), create);
}

// Gives base names without the extension, in the order the directory lists them; callers sort. The
// extension is compared without regard to case, and "My.Theme.ptheme" gives "My.Theme", as only
// the last suffix is cut. No folder means no names.
QStringList presetNames(const QString& extension)
{
    const QString folder = presetsFolderPath(false);
    if (folder.isEmpty())
        return {};
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
            names.append(info.completeBaseName());
    }
    return names;
}

QStringList preferencePresetNamesFromDisk()
{
    QStringList names = presetNames(QStringLiteral("prefs"));
    // Ignores letter case, so "apple" comes before "Zebra"; the theme list below sorts by
    // character code and puts "Zebra" first.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Opens and parses each theme file to learn its appearance, so the cost grows with the number of
// presets. The result is not cached.
QList<ThemePresetInfo> themePresetInfoFromDiskContainsDarkThemes(bool* containsDark)
{
    QStringList names = presetNames(QStringLiteral("ptheme"));
    std::sort(names.begin(), names.end());
    QList<ThemePresetInfo> infos;
    bool anyDark = false;
    const QDir folder(presetsFolderPath(false));
    for (const QString& name : std::as_const(names)) {
        const std::optional<QVariant> read
            = platform::readPropertyListFile(folder.filePath(name + QStringLiteral(".ptheme")));
        // A file that cannot be read or lacks the entry stays in the list and counts as not dark.
        const bool isDark = read && read->toMap().value(AppAppearanceKey).toString().toLower() == QLatin1String("dark");
        anyDark = anyDark || isDark;
        infos.append({name, isDark});
    }
    if (containsDark)
        *containsDark = anyDark;
    return infos;
}

// Returns nothing for an unusable name, a folder problem, a declined overwrite and a failed write
// alike; the caller cannot tell these apart.
std::optional<QString> savePreset(const QString& name, bool isTheme)
{
    const QString fileName = presetFileName(name);
    if (fileName.isEmpty())
        return std::nullopt;
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    const QString folder = QDir(support).filePath(QStringLiteral("Themes"));
    const QFileInfo folderInfo(folder);
    // Checked before trying to create the folder, so that a plain file in the way gets its own
    // message rather than the general one about a failed creation.
    if (folderInfo.exists() && !folderInfo.isDir()) {
        JXRunAlertPanel(platform::localized("The preferences preset could not be created."),
            platform::localized("The preferences preset file could not be created because a file entitled \"Themes\" "
                                "already exists in ~/Library/Application Support/Plumener but is not a directory."),
            {}, {}, {}, {});
        return std::nullopt;
    }
    if (!folderInfo.exists() && (support.isEmpty() || !QDir().mkpath(folder))) {
        JXRunAlertPanel(platform::localized("There was a problem creating the \"Themes\" folder."),
            platform::localized(isTheme ? "The preferences theme file could not be created because Plumener was unable "
                                          "to create a \"Themes\" folder in ~/Library/Application Support/Plumener."
                                        : "The preferences preset file could not be created because Plumener was "
                                          "unable to create a \"Themes\" folder in ~/Library/Application "
                                          "Support/Plumener."),
            {}, {}, {}, {});
        return std::nullopt;
    }
    const QString path
        = QDir(folder).filePath(fileName + (isTheme ? QStringLiteral(".ptheme") : QStringLiteral(".prefs")));
    // The question comes before the save and names the cleaned file name, which can differ from
    // what the user typed.
    if (QFileInfo::exists(path)) {
        const qint64 answer = isTheme
            ? JXRunAlertPanel(platform::localized("Overwrite existing theme?"),
                platform::localized(
                    "A theme preset with the name \"%1\" already exists. Would you like to overwrite it?")
                    .arg(fileName),
                platform::localized("OK"), platform::localized("Cancel"), {}, {})
            : JXRunAlertPanel(platform::localized("Overwrite existing preset?"),
                platform::localized(
                    "A preferences preset with the name \"%1\" already exists. Would you like to overwrite it?")
                    .arg(fileName),
                platform::localized("OK"), platform::localized("Cancel"), {}, {});
        if (answer != 1000)
            return std::nullopt;
    }
    // Both calls show their own alerts on failure, so nothing more is reported here.
    const bool written = isTheme ? saveThemeToPath(path) : savePreferencesToPath(path);
    if (!written)
        return std::nullopt;
    return path;
}

std::optional<QString> savePreferencesPreset(const QString& name)
{
    return savePreset(name, false);
}

std::optional<QString> saveThemePreset(const QString& name)
{
    return savePreset(name, true);
}

// A missing file gives false before any question is shown. With ask false the file is removed at
// once; true means that the removal itself succeeded.
bool deletePreset(const QString& name, bool isTheme, bool ask)
{
    const QString path = QDir(presetsFolderPath(false))
                             .filePath(name + (isTheme ? QStringLiteral(".ptheme") : QStringLiteral(".prefs")));
    if (!QFileInfo::exists(path))
        return false;
    if (ask) {
        const qint64 answer = isTheme
            ? JXRunAlertPanel(platform::localized("Delete theme preset?"),
                platform::localized(
                    "Are you sure you want to delete the \"%1\" theme preset? This action cannot be undone.")
                    .arg(name),
                platform::localized("OK"), platform::localized("Cancel"), {}, {})
            : JXRunAlertPanel(platform::localized("Delete Preferences preset?"),
                platform::localized(
                    "Are you sure you want to delete the \"%1\" Preferences preset? This action cannot be undone.")
                    .arg(name),
                platform::localized("OK"), platform::localized("Cancel"), {}, {});
        if (answer != 1000)
            return false;
    }
    return QFile::remove(path);
}

// A theme name without a file falls through to the default theme, which is how the empty name of
// the "Default" menu item can be passed here. A missing preference preset gives false.
bool loadPreset(const QString& name, bool isTheme)
{
    const QString path = QDir(presetsFolderPath(false))
                             .filePath(name + (isTheme ? QStringLiteral(".ptheme") : QStringLiteral(".prefs")));
    return loadPreferencesFromFile_isTheme(path, isTheme);
}

// Builds the list afresh from disk on each call, so added or deleted presets show up the next time
// it is asked for.
QList<ThemeMenuItem> themeMenuItems()
{
    bool anyDark = false;
    const QList<ThemePresetInfo> infos = themePresetInfoFromDiskContainsDarkThemes(&anyDark);
    if (infos.isEmpty())
        return {};
    // Icons are all or nothing. With a dark "Night" and a light "Paper", "Default" and "Paper" get
    // the blank icon and "Night" the moon; if no theme is dark, every icon name is empty.
    const QString blank = anyDark ? QStringLiteral("ThemeBlankIcon") : QString();
    QList<ThemeMenuItem> items {{platform::localized("Default"), QString(), blank}};
    for (const ThemePresetInfo& info : infos)
        items.append({info.name, info.name,
            anyDark ? (info.isDark ? QStringLiteral("CrescentMoonTemplate") : blank) : QString()});
    return items;
}

} // namespace PLMPreferenceFiles
