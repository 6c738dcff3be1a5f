/*
 * Resolves which formatting applies to a package's new text, imported plain text, footnotes and
 * footnote marker. Most getters go through projectPreferencesForPackage, which lays the values
 * read from the package's settings file over built-in defaults, and then choose between that
 * result and the application's user defaults by the override flag. File contents and decoded
 * application attributes sit in function-local statics shared by all callers, so a save has to
 * drop its file's entry before anyone reads again. The writing direction is applied last, on top
 * of whichever attributes were chosen.
 */
#include "app/preferences/PLMProjectFormattingPreferences.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace plmprojectformattingpreferences {

const QString UsesCustomFootnotesFontKey = QStringLiteral("PLMUsesCustomFootnotesFont");
const QString FootnotesFontKey = QStringLiteral("PLMFootnotesFont");
// Read as an integer, not a flag: only the value 1 selects the custom import font.
const QString PlainTextImportUsesCustomFontKey = QStringLiteral("PLMPlainTextImportUsesCustomFont");
const QString PlainTextImportFontKey = QStringLiteral("PLMPlainTextImportFont");
const QString InspectorFootnotesUseFootnotesFontKey = QStringLiteral("PLMInspectorFootnotesUseFootnotesFont");

// Holds the replacement writer for the whole process. An empty std::function tests false, which
// sends saves to PLMXMLGenerator.
PLMProjectFormattingPreferences::Writer& writerOverride()
{
    static PLMProjectFormattingPreferences::Writer writer;
    return writer;
}

// What was read from a package's file, while its time and size stay.
struct CachedFile {
    QDateTime modified;
    qint64 size = -1;
    PLMProjectPreferences stored;
};

QHash<QString, CachedFile>& fileCache()
{
    static QHash<QString, CachedFile> cache;
    return cache;
}

// Returns the file's own values, with fields left unset where the file gave none; the defaults are
// added by projectPreferencesForPackage. The returned value is a copy, so callers may change it
// without touching the cache.
PLMProjectPreferences storedPreferencesAtPath(const QString& path)
{
    const QFileInfo info(path);
    auto& cache = fileCache();
    if (!info.isFile()) {
        // A missing file drops its entry, so a file that later reappears with the same time and
        // size is still read afresh.
        cache.remove(path);
        return {};
    }
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    // Both time and size must match. A file cached at 900 bytes is parsed again if it is now 905
    // bytes, even with an unchanged time.
    if (const auto it = cache.constFind(path); it != cache.cend() && it->modified == modified && it->size == size)
        return it->stored;
    CachedFile entry {modified, size, PLMXMLGenerator::sharedInstance().projectPreferencesAtPath(path)};
    cache.insert(path, entry);
    return entry.stored;
}

// The application's attributes of new text, decoded again only when the stored data changes.
platform::Attributes applicationTextAttributes()
{
    static QByteArray cachedData;
    static platform::Attributes cachedAttributes;
    static bool cached = false;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QVariant value = defaults.objectForKey(PLMEditorTextAttributes);
    // A value of another type counts as no data and so yields empty attributes rather than a
    // decoding attempt.
    const QByteArray data = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
    if (!cached || data != cachedData) {
        cachedData = data;
        // Data that cannot be decoded also becomes empty attributes, and that result is cached
        // too, so a bad value is not decoded again on each call.
        cachedAttributes = data.isEmpty()
            ? platform::Attributes()
            : PLMPreferenceValues::attributesFromValue(value).value_or(platform::Attributes());
        cached = true;
    }
    return cachedAttributes;
}

// 0 means left to right and 1 right to left; any other number, such as -1, leaves the direction
// natural.
platform::WritingDirection preferredWritingDirection()
{
    const qint64 stored = platform::UserDefaults::standard().integerForKey(PLMDefaultWritingDirection);
    if (stored == 0)
        return platform::WritingDirection::LeftToRight;
    if (stored == 1)
        return platform::WritingDirection::RightToLeft;
    return platform::WritingDirection::Natural;
}

QFont footnotesFontOrUserFont(const std::optional<QFont>& font)
{
    return font ? *font : platform::FontManager::userFont(10);
}

} // namespace plmprojectformattingpreferences

using namespace plmprojectformattingpreferences;

// Sets every field that projectPreferencesForPackage merges, which is what lets that method
// promise complete settings. A field added to the merge needs a value here as well. The marker
// values are read from the user defaults at each call, so they can change while the program runs.
PLMProjectPreferences PLMProjectFormattingPreferences::defaultProjectPreferences()
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(36);
    style.setTabStops({platform::TextTab(platform::TextAlignment::Left, 36)});
    style.setLineHeightMultiple(1.5);
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    PLMProjectPreferences preferences;
    preferences.overrideFormattingPreferences = false;
    preferences.textAttributes = platform::Attributes {
        {platform::FontAttributeName,
            QVariant::fromValue(JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Times New Roman"), 12))},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    preferences.useCustomFootnotesFont = false;
    preferences.footnotesFont = JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Times New Roman"), 10);
    preferences.footnotesUseMarker = defaults.boolForKey(PLMFootnotesUseMarkerInNewProjects);
    // Tests for the key rather than for an empty string: a marker deliberately stored as empty
    // stays empty, and the asterisk is used only when nothing was stored.
    preferences.footnoteMarker = defaults.hasKey(PLMFootnoteMarkerForNewProjects)
        ? defaults.stringForKey(PLMFootnoteMarkerForNewProjects)
        : QStringLiteral("*");
    return preferences;
}

// An empty package gives an empty path, which saving treats as failure. Without this check QDir
// would take the empty name as the current directory.
QString PLMProjectFormattingPreferences::projectPreferencesPathForPackage(const QString& packagePath)
{
    if (packagePath.isEmpty())
        return {};
    return QDir(packagePath).filePath(QStringLiteral("Settings/projectpreferences.xml"));
}

// Merges field by field, so a file holding only a footnote marker still gets the default text
// attributes and font.
PLMProjectPreferences PLMProjectFormattingPreferences::projectPreferencesForPackage(const QString& packagePath)
{
    PLMProjectPreferences preferences = defaultProjectPreferences();
    if (packagePath.isEmpty())
        return preferences;
    const PLMProjectPreferences stored = storedPreferencesAtPath(projectPreferencesPathForPackage(packagePath));
    // What was read always wins.
    if (stored.overrideFormattingPreferences)
        preferences.overrideFormattingPreferences = stored.overrideFormattingPreferences;
    if (stored.textAttributes)
        preferences.textAttributes = stored.textAttributes;
    if (stored.useCustomFootnotesFont)
        preferences.useCustomFootnotesFont = stored.useCustomFootnotesFont;
    if (stored.footnotesFont)
        preferences.footnotesFont = stored.footnotesFont;
    if (stored.footnotesUseMarker)
        preferences.footnotesUseMarker = stored.footnotesUseMarker;
    if (stored.footnoteMarker)
        preferences.footnoteMarker = stored.footnoteMarker;
    return preferences;
}

bool PLMProjectFormattingPreferences::saveProjectPreferences_forPackage(
    const PLMProjectPreferences& preferences, const QString& packagePath, const void* document)
{
    const QString path = projectPreferencesPathForPackage(packagePath);
    if (path.isEmpty())
        return false;
    // The settings folder may not exist yet in a package that has never stored preferences. The
    // result of the write below decides whether the save succeeded.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Writer& writer = writerOverride();
    const bool written = writer ? writer(preferences, path)
                                : PLMXMLGenerator::sharedInstance().saveProjectPreferences_toPath(preferences, path);
    // Dropped explicitly because a rewrite of equal length within the file system's time
    // resolution would look unchanged. It happens before the success check, as a failed write may
    // have altered the file, and before the notification, so observers that read back get the new
    // values.
    fileCache().remove(path);
    if (!written)
        return false;
    if (document)
        platform::NotificationCenter::defaultCenter().post(PLMProjectPreferencesDidChangeNotification, document);
    return true;
}

void PLMProjectFormattingPreferences::setWriterForTesting(Writer writer)
{
    writerOverride() = std::move(writer);
}

bool PLMProjectFormattingPreferences::isTextFormattingOverriddenForPackage(const QString& packagePath)
{
    return !packagePath.isEmpty()
        && projectPreferencesForPackage(packagePath).overrideFormattingPreferences.value_or(false);
}

// The result carries a paragraph style in every case, even when the chosen attributes are empty.
// An overriding project replaces the application's attributes completely; the two sets are not
// mixed.
platform::Attributes PLMProjectFormattingPreferences::defaultTextAttributesForPackage(const QString& packagePath)
{
    platform::Attributes attributes;
    if (!packagePath.isEmpty()) {
        const PLMProjectPreferences preferences = projectPreferencesForPackage(packagePath);
        if (preferences.overrideFormattingPreferences.value_or(false))
            attributes = preferences.textAttributes.value_or(platform::Attributes());
        else
            attributes = applicationTextAttributes();
    } else {
        attributes = applicationTextAttributes();
    }
    const platform::WritingDirection direction = preferredWritingDirection();
    const QVariant stored = attributes.value(platform::ParagraphStyleAttributeName);
    const bool hasStyle = stored.canConvert<platform::ParagraphStyle>();
    platform::ParagraphStyle style = hasStyle ? stored.value<platform::ParagraphStyle>() : platform::ParagraphStyle();
    // Judged on the style as it was: no style counts as left alignment.
    const platform::TextAlignment alignment = hasStyle ? style.alignment() : platform::TextAlignment::Left;
    style.setBaseWritingDirection(direction);
    // With direction right to left and a left-aligned style, the alignment becomes natural;
    // centred text matches neither branch and stays centred. A natural direction changes no
    // alignment.
    if (direction == platform::WritingDirection::LeftToRight && alignment == platform::TextAlignment::Right)
        style.setAlignment(platform::TextAlignment::Natural);
    else if (direction == platform::WritingDirection::RightToLeft && alignment == platform::TextAlignment::Left)
        style.setAlignment(platform::TextAlignment::Natural);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

std::optional<platform::Attributes> PLMProjectFormattingPreferences::defaultPlainTextImportAttributesForPackage(
    const QString& packagePath)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Without the custom font, imported text starts like any new text of the project.
    if (defaults.integerForKey(PlainTextImportUsesCustomFontKey) != 1)
        return defaultTextAttributesForPackage(packagePath);
    const QVariant stored = defaults.objectForKey(PlainTextImportFontKey);
    if (!stored.isValid())
        return std::nullopt;
    // A stored font that cannot be decoded falls back to the fixed pitch font, unlike a missing
    // one, which returns nothing. From here on the package plays no part: the custom import font
    // is the same for all projects.
    const QFont font = PLMPreferenceValues::fontFromValue(stored).value_or(platform::FontManager::userFixedPitchFont());
    platform::ParagraphStyle style;
    style.setBaseWritingDirection(preferredWritingDirection());
    return platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

std::optional<QFont> PLMProjectFormattingPreferences::defaultFootnotesFontForPackage(const QString& packagePath)
{
    if (!packagePath.isEmpty()) {
        const PLMProjectPreferences preferences = projectPreferencesForPackage(packagePath);
        if (preferences.overrideFormattingPreferences.value_or(false)) {
            // An overriding project has the final word: when it uses no custom footnotes font, the
            // answer is nothing, and the application's font is not consulted.
            if (!preferences.useCustomFootnotesFont.value_or(false))
                return std::nullopt;
            return footnotesFontOrUserFont(preferences.footnotesFont);
        }
    }
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (!defaults.boolForKey(UsesCustomFootnotesFontKey))
        return std::nullopt;
    return footnotesFontOrUserFont(PLMPreferenceValues::fontForKey(defaults, FootnotesFontKey));
}

platform::Attributes PLMProjectFormattingPreferences::defaultInspectorFootnotesAttributesForPackage(
    const QString& packagePath)
{
    platform::Attributes attributes = PLMPreferences::defaultInspectorCommentAttributes();
    // The font replaces that of the comment attributes only when this setting is on and footnotes
    // have a font of their own; the other comment attributes are kept.
    if (platform::UserDefaults::standard().boolForKey(InspectorFootnotesUseFootnotesFontKey)) {
        if (const std::optional<QFont> font = defaultFootnotesFontForPackage(packagePath))
            attributes.insert(platform::FontAttributeName, QVariant::fromValue(*font));
    }
    return attributes;
}

// The override flag is not consulted, so a marker works in a project that otherwise uses the
// application's formatting. An empty package path gets the marker chosen for new projects. A
// marker that is switched on but empty gives the same null string as one switched off.
QString PLMProjectFormattingPreferences::inspectorFootnoteMarkerForPackage(const QString& packagePath)
{
    const PLMProjectPreferences preferences = projectPreferencesForPackage(packagePath);
    const QString marker = preferences.footnoteMarker.value_or(QString());
    if (!preferences.footnotesUseMarker.value_or(false) || marker.isEmpty())
        return {};
    return marker;
}
