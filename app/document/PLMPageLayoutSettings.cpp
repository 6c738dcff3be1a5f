/*
 * Keeps a project's printing options as a map of key to value, starting from a built-in table of
 * defaults and reading and writing them as a property list in the project's settings folder.
 * Reading lays the stored values over the defaults, so callers get a usable value even from an
 * older or partial file. The object holds one working copy: the constructor loads it, a setter
 * replaces it, saving writes it out and then announces the change, and reverting loads it again.
 * The static helpers work on a map passed to them, turning stored values into fonts and margins,
 * and need no object.
 */
#include "PLMPageLayoutSettings.h"

#include "app/ports/PLMProjectFoldersPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXLengthUnits.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFileInfo>

namespace plmpagelayoutsettings {

// One row of the defaults table. The key is a reference, so it must name a string that outlives
// the row, as the constants of the header do; a string built in place would be gone once the list
// is made.
struct Entry {
    const QString& key;
    QVariant value;
};

// The options in their listed order; the fonts are filled in by the caller (their defaults follow the
// installed fonts and the preferences).
QList<Entry> defaultEntries()
{
    // The margins are in the unit stored beside them: 2.54 with unit 0 (centimetres) is one inch.
    // Change the numbers and the unit together. The empty values only hold the fonts' places in
    // the order of keys.
    return {
        {PLMPageLayoutTopMarginKey, 2.54},
        {PLMPageLayoutBottomMarginKey, 2.54},
        {PLMPageLayoutLeftMarginKey, 2.54},
        {PLMPageLayoutRightMarginKey, 2.54},
        {PLMPageLayoutMarginUnitsKey, qint64(0)},
        {PLMPageLayoutAvoidsWidowsAndOrphansKey, false},
        {PLMPageLayoutPrintPageNumbersKey, true},
        {PLMPageLayoutPrintFilenameAndDateKey, true},
        {PLMPageLayoutRemoveAnnotationsKey, false},
        {PLMPageLayoutInsertCommentsKey, true},
        {PLMPageLayoutOverrideFontKey, false},
        {PLMPageLayoutPrintingFontKey, {}},
        {PLMPageLayoutPrintTitleKey, false},
        {PLMPageLayoutPrintMetaDataKey, false},
        {PLMPageLayoutPrintSynopsisKey, false},
        {PLMPageLayoutPrintTextKey, true},
        {PLMPageLayoutPrintNotesKey, false},
        {PLMPageLayoutScaleImagesToFitKey, false},
        {PLMPageLayoutPrintWebBackgroundsKey, false},
        {PLMPageLayoutIndexCardsPrintTitlesKey, true},
        {PLMPageLayoutIndexCardsPrintCardNumbersKey, false},
        {PLMPageLayoutIndexCardsPrintKeywordsKey, false},
        {PLMPageLayoutIndexCardsIgnoreTitlesOnlyKey, false},
        {PLMPageLayoutIndexCardsPrintLabelKey, true},
        {PLMPageLayoutIndexCardsPrintCuttingGuideKey, true},
        {PLMPageLayoutIndexCardsForceLandscapeKey, false},
        {PLMPageLayoutIndexCardsEmboldenTitlesKey, true},
        {PLMPageLayoutIndexCardsOverrideFontKey, false},
        {PLMPageLayoutIndexCardsFontKey, {}},
        {PLMPageLayoutOutlinePrintTitlesKey, true},
        {PLMPageLayoutOutlinePrintSynopsesKey, true},
        {PLMPageLayoutOutlinePrintLabelAndStatusKey, false},
        {PLMPageLayoutOutlinePrintKeywordsKey, false},
        {PLMPageLayoutOutlinePrintCustomMetaDataKey, false},
        {PLMPageLayoutOutlineIndentLevelsKey, true},
        {PLMPageLayoutOutlinerPrintFilenameKey, false},
        {PLMPageLayoutOutlinePrintWordCountKey, false},
        {PLMPageLayoutOutlinePrintCharacterCountKey, false},
        {PLMPageLayoutOutlinePrintTargetsKey, false},
        {PLMPageLayoutOutlinePrefixTitlesWithNumberKey, false},
        {PLMPageLayoutOutlineFontKey, {}},
    };
}

} // namespace plmpagelayoutsettings

PLMPageLayoutSettings::PLMPageLayoutSettings(PLMProjectPort* document, const void* notificationObject)
    : m_document(document)
    , m_notificationObject(notificationObject)
{
    // The path is built from m_document, which the initializer list has already set.
    m_attributes = m_document ? pageLayoutAttributesAtPath(optionsFilePath()) : defaultPageLayoutAttributes();
}

QString PLMPageLayoutSettings::optionsFilePath() const
{
    // Worked out at each use, since the settings folder can change. Without a document the name
    // would be relative to the current directory, so the constructor, saving and reverting all
    // test m_document first.
    return QDir(m_document ? PLMProjectFoldersPort::of(*m_document).settingsFolderPath() : QString())
        .filePath(QStringLiteral("pagesetup.plist"));
}

QStringList PLMPageLayoutSettings::pageLayoutKeys()
{
    QStringList keys;
    for (const plmpagelayoutsettings::Entry& entry : plmpagelayoutsettings::defaultEntries())
        keys.append(entry.key);
    return keys;
}

QVariantMap PLMPageLayoutSettings::defaultPageLayoutAttributes()
{
    QVariantMap attributes;
    for (const plmpagelayoutsettings::Entry& entry : plmpagelayoutsettings::defaultEntries())
        attributes.insert(entry.key, entry.value);
    // These inserts replace the empty values from the table, so they must come after the loop. The
    // map then carries real fonts, and saving it writes them to the file like the other options.
    attributes.insert(PLMPageLayoutPrintingFontKey, attributeValueForFont(defaultPrintingFont()));
    attributes.insert(
        PLMPageLayoutIndexCardsFontKey, attributeValueForFont(PLMPreferences::defaultIndexCardsTextFont()));
    attributes.insert(PLMPageLayoutOutlineFontKey, attributeValueForFont(PLMPreferences::defaultOutlinerFont()));
    return attributes;
}

QVariantMap PLMPageLayoutSettings::pageLayoutAttributesAtPath(const QString& path)
{
    // Loaded first, so that a missing file, a folder at that path, an unreadable list or one whose
    // root is an array all end in plain defaults.
    QVariantMap attributes = defaultPageLayoutAttributes();
    if (!QFileInfo(path).isFile())
        return attributes;
    const std::optional<QVariant> read = platform::readPropertyListFile(path);
    if (!read || read->typeId() != QMetaType::QVariantMap)
        return attributes;
    const QVariantMap stored = read->toMap();
    // A stored value replaces the default of the same key without a check of its type. A file
    // holding only a top margin of 3 gives 3 there and 2.54 for the other margins.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        attributes.insert(it.key(), it.value());
    return attributes;
}

std::optional<QFont> PLMPageLayoutSettings::fontFromAttributeValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    // A missing or non-numeric size converts to 0 and so becomes 12 below.
    double size = map.value(PLMPageLayoutFontSizeKey).toDouble();
    if (size <= 0)
        size = 12;
    const QString postScriptName = map.value(PLMPageLayoutFontPostScriptNameKey).toString();
    // The PostScript name comes first because it names one exact face, such as a bold one; the
    // family alone is the second choice when that face cannot be found.
    if (!postScriptName.isEmpty()) {
        if (std::optional<QFont> font = platform::FontManager::fontWithName(postScriptName, size))
            return font;
    }
    const QString family = map.value(PLMPageLayoutFontFamilyKey).toString();
    if (!family.isEmpty()) {
        if (std::optional<QFont> font = platform::FontManager::fontWithName(family, size))
            return font;
    }
    return std::nullopt;
}

QVariantMap PLMPageLayoutSettings::attributeValueForFont(const QFont& font)
{
    // Qt answers -1 for the point size of a font set in pixels; such a font is stored with 12.
    return {{PLMPageLayoutFontPostScriptNameKey, platform::FontManager::postScriptName(font)},
        {PLMPageLayoutFontFamilyKey, platform::FontManager::familyName(font)},
        {PLMPageLayoutFontSizeKey, font.pointSizeF() > 0 ? font.pointSizeF() : 12.0}};
}

QFont PLMPageLayoutSettings::defaultPrintingFont()
{
    return JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Courier"), 12);
}

QFont PLMPageLayoutSettings::printingFont(const QVariantMap& attributes)
{
    // The default serves when the key is absent, the value is no dictionary, or neither stored
    // name gives a font.
    return fontFromAttributeValue(attributes.value(PLMPageLayoutPrintingFontKey)).value_or(defaultPrintingFont());
}

QFont PLMPageLayoutSettings::indexCardsFont(const QVariantMap& attributes)
{
    return fontFromAttributeValue(attributes.value(PLMPageLayoutIndexCardsFontKey))
        .value_or(PLMPreferences::defaultIndexCardsTextFont());
}

QFont PLMPageLayoutSettings::outlineFont(const QVariantMap& attributes)
{
    return fontFromAttributeValue(attributes.value(PLMPageLayoutOutlineFontKey))
        .value_or(PLMPreferences::defaultOutlinerFont());
}

QFont PLMPageLayoutSettings::fontWithFamily_size_fallback(const QString& family, double size, const QFont& fallback)
{
    if (size <= 0)
        size = 12;
    // The family is checked before the lookup because fontWithName is also given PostScript names
    // in this class; a name that is no family must lead to the fallback.
    if (family.isEmpty() || !platform::FontManager::isFamilyAvailable(family))
        return fallback;
    if (std::optional<QFont> font = platform::FontManager::fontWithName(family, size))
        return *font;
    return fallback;
}

QString PLMPageLayoutSettings::marginUnitSuffix(qint64 unit)
{
    // The numbers are the stored unit values that marginInPoints hands to the length conversion,
    // so both must agree on them. 0 and unknown numbers show as centimetres.
    switch (unit) {
    case 1:
        return QStringLiteral("\"");
    case 2:
        return QStringLiteral("p");
    case 3:
        return QStringLiteral("pt");
    default:
        return QStringLiteral("cm");
    }
}

double PLMPageLayoutSettings::marginInPoints(const QVariantMap& attributes, const QString& key)
{
    const QVariant value = attributes.value(key);
    // 72 points is one inch, the same as the default margin of 2.54 cm, so a map without the key
    // prints like a default one. A stored 0 is valid and stays 0.
    if (!value.isValid() || value.isNull())
        return 72;
    return JXLengthByConvertingUnits(
        int(attributes.value(PLMPageLayoutMarginUnitsKey).toLongLong()), JXPointsUnit, value.toDouble());
}

bool PLMPageLayoutSettings::savePageLayoutAttributes()
{
    // Nothing to write to: false here comes without an alert.
    if (!m_document)
        return false;
    const QString path = optionsFilePath();
    // The folder may not exist yet; mkpath also succeeds when it does.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!platform::writePropertyListFile(m_attributes, path)) {
        // The options stay for this session; the user learns they were not kept.
        JXRunAlertPanel(platform::localized("The page setup could not be saved."),
            platform::localized("Plumener could not write the page setup into the project. Please check file "
                                "permissions on the project."),
            QString(), QString(), QString(), QString());
        return false;
    }
    // Posted only after the file is written, because those who print read the options from the
    // file and would otherwise find the old ones.
    platform::NotificationCenter::defaultCenter().post(
        PLMPageLayoutSettingsDidChangeNotification, m_notificationObject);
    return true;
}

void PLMPageLayoutSettings::revertPageLayoutAttributes()
{
    // Drops edits that were not saved, including those kept after a failed save. No notification
    // is posted, as the file has not changed.
    m_attributes = m_document ? pageLayoutAttributesAtPath(optionsFilePath()) : defaultPageLayoutAttributes();
}
