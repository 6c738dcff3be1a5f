/*
 * Keeps one text view's settings in memory and moves them between three places: the preferences
 * that supply defaults, a dictionary in the project's UI states, and an XML element. Loaders start
 * from the defaults, lay the stored values over them and post the did-load notification once the
 * fields are set. Simple setters go through one helper that rewrites the whole dictionary, but
 * only while cross-platform saving is off. The zoom is stored in the UI states in both modes. The
 * document, the saving mode and then the key must be set, in that order, because setting the key
 * reads the stored entry at once.
 */
#include "PLMTextEditorSettingsManager.h"

#include "app/projectfiles/PLMUIStatesXML.h"

#include "app/ports/PLMBinderProjectPort.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/xml/XMLElement.h"

namespace plmtexteditorsettings {

const QString hasMultiplePagesKey = QStringLiteral("hasMultiplePages");
const QString usesFacingPagesKey = QStringLiteral("usesFacingPages");
const QString isRulerVisibleKey = QStringLiteral("isRulerVisible");
const QString showsLineNumbersKey = QStringLiteral("showsLineNumbers");
const QString lineNumberingIntervalKey = QStringLiteral("lineNumberingInterval");
const QString usesTypewriterScrollingKey = QStringLiteral("usesTypewriterScrolling");
const QString textFocusModeKey = QStringLiteral("textFocusMode");
const QString textScaleFactorKey = QStringLiteral("textScaleFactor");

// A zoom preference in percent; 100 % when it is not set (or not a usable zoom).
double zoomPreference(const QString& key)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 percent = defaults.hasKey(key) ? defaults.integerForKey(key) : 100;
    // A stored 150 gives 1.5. Zero and negative percentages give 1.0, so a bad preference cannot
    // shrink the text to nothing.
    return percent > 0 ? double(percent) / 100.0 : 1.0;
}

} // namespace plmtexteditorsettings

PLMTextEditorSettingsManager::PLMTextEditorSettingsManager()
    : PLMTextEditorSettingsManager(false)
{
}

// Only defaults are filled in here. Until a document and a key are set there is no entry to read,
// and the setters change memory only.
PLMTextEditorSettingsManager::PLMTextEditorSettingsManager(bool fullScreen)
    : m_fullScreen(fullScreen)
{
    applyDefaultValues();
}

// Assigns the fields directly instead of through the setters, so nothing is stored or posted. The
// loaders for a whole project call it first; a value that their source does not hold then falls
// back to its default and not to whatever the object held before.
void PLMTextEditorSettingsManager::applyDefaultValues()
{
    using namespace plmtexteditorsettings;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    m_rulerVisible = false;
    m_showsLineNumbers = false;
    m_lineNumberingInterval = 1;
    m_textFocusMode = 0;
    // Full screen has its own preferences for layout, facing pages, typewriter scrolling and zoom,
    // so the two kinds of object can start out differently in the same project.
    if (m_fullScreen) {
        m_wrapsToPage = defaults.boolForKey(PLMFullScreenUsesPageLayoutInNewProjects);
        m_usesFacingPages = defaults.boolForKey(PLMFullScreenPageLayoutUsesFacingPagesInNewProjects);
        m_usesTypewriterScrolling = defaults.boolForKey(PLMFullScreenUseTypewriterModeInNewProjects);
        m_textScaleFactor = zoomPreference(PLMFullScreenDefaultTextZoom);
    } else {
        m_wrapsToPage = defaults.boolForKey(PLMWrapToPageInNewProjects);
        m_usesFacingPages = defaults.boolForKey(PLMUseFacingPagesInNewProjects);
        // No preference is consulted for this outside full screen; it starts off.
        m_usesTypewriterScrolling = false;
        m_textScaleFactor = zoomPreference(PLMDefaultTextZoom);
    }
}

// Gives an invalid variant when the document or the key is missing. Callers test for a map, so no
// entry and an entry of another type are handled alike.
QVariant PLMTextEditorSettingsManager::storedEntry() const
{
    if (!m_mainDocument || m_propertyListKey.isEmpty())
        return {};
    return m_mainDocument->UIStateForKey(m_propertyListKey);
}

// The document and the saving mode have to be set before this call: the entry is read from the
// document, and the mode decides whether all its values or just the zoom are taken.
void PLMTextEditorSettingsManager::setPropertyListKey(const QString& key)
{
    m_propertyListKey = key;
    const QVariant entry = storedEntry();
    if (entry.typeId() == QMetaType::QVariantMap)
        loadTextSettings_isNewProject_readNonCrossPlatformValuesOnly(
            entry.toMap(), false, m_supportsCrossPlatformSaving);
}

// With cross-platform saving on, a setter changes only the field; the new value reaches the
// project when XMLRepresentationWithName is next asked for the element. With it off, the whole
// dictionary is stored right away.
void PLMTextEditorSettingsManager::changed()
{
    if (!m_supportsCrossPlatformSaving)
        updateNonCrossPlatformSettings();
}

void PLMTextEditorSettingsManager::setRulerVisible(bool visible)
{
    m_rulerVisible = visible;
    changed();
}

void PLMTextEditorSettingsManager::setWrapsToPage(bool wraps)
{
    m_wrapsToPage = wraps;
    changed();
}

void PLMTextEditorSettingsManager::setUsesFacingPages(bool uses)
{
    m_usesFacingPages = uses;
    changed();
}

void PLMTextEditorSettingsManager::setUsesTypewriterScrolling(bool uses)
{
    m_usesTypewriterScrolling = uses;
    changed();
}

void PLMTextEditorSettingsManager::setShowsLineNumbers(bool shows)
{
    m_showsLineNumbers = shows;
    changed();
}

void PLMTextEditorSettingsManager::setLineNumberingInterval(qint64 interval)
{
    m_lineNumberingInterval = interval == 1 || interval == 5 ? interval : 1;
    changed();
}

void PLMTextEditorSettingsManager::setTextFocusMode(qint64 mode)
{
    m_textFocusMode = mode;
    changed();
}

// Does not go through changed(), because the zoom belongs to the UI states in both modes and would
// otherwise not be stored while cross-platform saving is on.
void PLMTextEditorSettingsManager::setTextScaleFactor(double factor)
{
    m_textScaleFactor = factor;
    updateNonCrossPlatformSettings();
}

// Replaces the entire entry under the key, so the dictionary must be complete for the current
// mode. Without a document or key it does nothing, which lets the setters be used before the
// object is attached.
void PLMTextEditorSettingsManager::updateNonCrossPlatformSettings()
{
    if (m_mainDocument && !m_propertyListKey.isEmpty())
        m_mainDocument->setUIElementState_forKey(textSettingsAsDictionary(), m_propertyListKey);
}

QVariantMap PLMTextEditorSettingsManager::textSettingsAsDictionary() const
{
    using namespace plmtexteditorsettings;
    QVariantMap dictionary;
    // With cross-platform saving on, only the zoom goes in, so the UI states hold no second copy
    // of values that the XML element carries. With it off, the result has all eight keys.
    if (!m_supportsCrossPlatformSaving) {
        dictionary.insert(hasMultiplePagesKey, m_wrapsToPage);
        dictionary.insert(usesFacingPagesKey, m_usesFacingPages);
        dictionary.insert(isRulerVisibleKey, m_rulerVisible);
        dictionary.insert(showsLineNumbersKey, m_showsLineNumbers);
        dictionary.insert(lineNumberingIntervalKey, m_lineNumberingInterval);
        dictionary.insert(usesTypewriterScrollingKey, m_usesTypewriterScrolling);
        dictionary.insert(textFocusModeKey, m_textFocusMode);
    }
    dictionary.insert(textScaleFactorKey, m_textScaleFactor);
    return dictionary;
}

// Reads every key whatever the saving mode, as both flags are false. The values are not stored in
// the UI states by this call, and no dictionary means no change and no notification.
void PLMTextEditorSettingsManager::setTextSettingsFromDictionary(const std::optional<QVariantMap>& dictionary)
{
    if (dictionary)
        loadTextSettings_isNewProject_readNonCrossPlatformValuesOnly(*dictionary, false, false);
}

// Lays the dictionary over the current values: a key that is absent leaves its field alone, except
// for the focus mode. Fields are assigned directly, so loading never writes back to the entry
// being read.
void PLMTextEditorSettingsManager::loadTextSettings_isNewProject_readNonCrossPlatformValuesOnly(
    const QVariantMap& dictionary, bool isNewProject, bool readNonCrossPlatformValuesOnly)
{
    using namespace plmtexteditorsettings;
    if (!readNonCrossPlatformValuesOnly) {
        // In a new project, page wrapping, typewriter scrolling and focus mode keep their present
        // values, which come from the writer's preferences when the defaults were applied just
        // before.
        if (!isNewProject) {
            if (dictionary.contains(hasMultiplePagesKey))
                m_wrapsToPage = dictionary.value(hasMultiplePagesKey).toBool();
            if (dictionary.contains(usesTypewriterScrollingKey))
                m_usesTypewriterScrolling = dictionary.value(usesTypewriterScrollingKey).toBool();
            // A missing key turns the focus mode off instead of keeping the old one. Dictionaries
            // made by addLegacySettingsToDictionary have no such key.
            m_textFocusMode = dictionary.value(textFocusModeKey, 0).toLongLong();
        }
        if (dictionary.contains(usesFacingPagesKey))
            m_usesFacingPages = dictionary.value(usesFacingPagesKey).toBool();
        // A full-screen object in a new project ignores the stored ruler state and keeps its own,
        // which is hidden after the defaults.
        if (dictionary.contains(isRulerVisibleKey) && !(m_fullScreen && isNewProject))
            m_rulerVisible = dictionary.value(isRulerVisibleKey).toBool();
        if (dictionary.contains(showsLineNumbersKey))
            m_showsLineNumbers = dictionary.value(showsLineNumbersKey).toBool();
        if (dictionary.contains(lineNumberingIntervalKey))
            m_lineNumberingInterval = dictionary.value(lineNumberingIntervalKey).toLongLong();
    }
    // Stands outside the block above because the zoom is the one value read in both modes. A new
    // project keeps the zoom from the preferences.
    if (!isNewProject && dictionary.contains(textScaleFactorKey))
        m_textScaleFactor = dictionary.value(textScaleFactorKey).toDouble();
    postDidLoad();
}

// Has to come after the last field is assigned, since the editors take the values from the object
// that is posted.
void PLMTextEditorSettingsManager::postDidLoad()
{
    platform::NotificationCenter::defaultCenter().post(PLMTextEditorSettingsDidLoadNotification, this);
}

// The default case covers 2 but also 0 and unknown modes, so callers must leave out the element
// when the mode is 0, or "off" would be read back as sentence focus.
QString PLMTextEditorSettingsManager::stringValueForTextFocusMode(qint64 mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Line");
    case 3:
        return QStringLiteral("Para");
    default:
        return QStringLiteral("Sentence");
    }
}

// Ignores case, and gives 0 for empty or unknown text, so an absent element reads as off. Mode 3
// is written as "Para" and comes back as 3.
qint64 PLMTextEditorSettingsManager::textFocusModeFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("line"))
        return 1;
    if (lower == QLatin1String("sentence"))
        return 2;
    if (lower == QLatin1String("para"))
        return 3;
    return 0;
}

// The zoom is not part of the element, because it stays in the UI states. An absent TextFocusMode
// stands for off, and full-screen objects write no line numbers.
platform::XMLElement PLMTextEditorSettingsManager::XMLRepresentationWithName(const QString& name) const
{
    using namespace PLMUIStatesXML;
    platform::XMLElement element = platform::XMLElement::create(name);
    addBoolChild(element, QStringLiteral("ShowRuler"), m_rulerVisible);
    platform::XMLElement pageLayout = addBoolChild(element, QStringLiteral("PageLayout"), m_wrapsToPage);
    addBoolAttribute(pageLayout, QStringLiteral("Facing"), m_usesFacingPages);
    addBoolChild(element, QStringLiteral("TypewriterScrolling"), m_usesTypewriterScrolling);
    if (m_textFocusMode != 0)
        addChild(element, QStringLiteral("TextFocusMode"), stringValueForTextFocusMode(m_textFocusMode));
    if (!m_fullScreen) {
        platform::XMLElement lineNumbers = addBoolChild(element, QStringLiteral("LineNumbers"), m_showsLineNumbers);
        addAttribute(lineNumbers, QStringLiteral("Interval"), JXXMLStringValueFromInteger(m_lineNumberingInterval));
    }
    return element;
}

// With cross-platform saving off the element is ignored and the UI states' dictionary is the only
// source. Otherwise the values are built up in order: defaults, then the stored zoom, then the
// element.
void PLMTextEditorSettingsManager::loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(
    const platform::XMLElement& element, bool isNewProject)
{
    using namespace PLMUIStatesXML;
    if (!m_supportsCrossPlatformSaving) {
        loadPropertyListSettingsForNewProject(isNewProject);
        return;
    }
    applyDefaultValues();
    if (!isNewProject) {
        const QVariant entry = storedEntry();
        const QString key = plmtexteditorsettings::textScaleFactorKey;
        if (entry.typeId() == QMetaType::QVariantMap && entry.toMap().contains(key))
            m_textScaleFactor = entry.toMap().value(key).toDouble();
    }
    readBool(element, QStringLiteral("ShowRuler"), m_rulerVisible);
    if (const platform::XMLElement pageLayout = child(element, QStringLiteral("PageLayout")); !pageLayout.isNull()) {
        // A new project takes page wrapping from the preferences but still follows the element for
        // facing pages.
        if (!isNewProject)
            m_wrapsToPage = JXBoolFromXMLStringValue(PLMXMLElementReading::text(pageLayout));
        readBoolAttribute(pageLayout, QStringLiteral("Facing"), m_usesFacingPages);
    }
    if (const platform::XMLElement lineNumbers = child(element, QStringLiteral("LineNumbers")); !lineNumbers.isNull()) {
        m_showsLineNumbers = JXBoolFromXMLStringValue(PLMXMLElementReading::text(lineNumbers));
        m_lineNumberingInterval = JXIntegerFromXMLStringValue(
            PLMXMLElementReading::attributeOrEmpty(lineNumbers, QStringLiteral("Interval")));
    }
    // A new project stops here, so typewriter scrolling keeps its preference and the focus mode
    // stays off. Its zoom is stored at once, replacing the entry that was passed over above.
    if (isNewProject) {
        postDidLoad();
        updateNonCrossPlatformSettings();
        return;
    }
    readBool(element, QStringLiteral("TypewriterScrolling"), m_usesTypewriterScrolling);
    m_textFocusMode
        = textFocusModeFromStringValue(childText(element, QStringLiteral("TextFocusMode")).value_or(QString()));
    postDidLoad();
}

// Serves existing projects too, through the flag. For a new one the result is stored, so that the
// entry holds the values taken from the preferences instead of those it came with.
void PLMTextEditorSettingsManager::loadPropertyListSettingsForNewProject(bool isNewProject)
{
    applyDefaultValues();
    const QVariant entry = storedEntry();
    if (entry.typeId() == QMetaType::QVariantMap)
        loadTextSettings_isNewProject_readNonCrossPlatformValuesOnly(entry.toMap(), isNewProject, false);
    if (isNewProject)
        updateNonCrossPlatformSettings();
}

// Writes the full set whatever the saving mode; textSettingsAsDictionary would give only the zoom
// while cross-platform saving is on. An entry already under the key is replaced.
void PLMTextEditorSettingsManager::addLegacySettingsToDictionary(QVariantMap& dictionary) const
{
    using namespace plmtexteditorsettings;
    if (m_propertyListKey.isEmpty())
        return;
    dictionary.insert(m_propertyListKey,
        QVariantMap {{hasMultiplePagesKey, m_wrapsToPage}, {usesFacingPagesKey, m_usesFacingPages},
            {isRulerVisibleKey, m_rulerVisible}, {showsLineNumbersKey, m_showsLineNumbers},
            {lineNumberingIntervalKey, m_lineNumberingInterval},
            {usesTypewriterScrollingKey, m_usesTypewriterScrolling}, {textScaleFactorKey, m_textScaleFactor}});
}
