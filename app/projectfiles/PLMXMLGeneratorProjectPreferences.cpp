// The project preferences file "Settings/projectpreferences.xml": the project's own default text
// attributes, footnote font and marker, which replace the application's when the override is on.
#include "PLMXMLGenerator.h"

#include "app/projectfiles/PLMProjectPreferences.h"
#include "app/projectfiles/PLMUIStatesXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/FontManager.h"

#include <QFileInfo>
#include <QUrl>

namespace plmprojectpreferencesfile {

platform::XMLElement boolElement(const QString& name, bool value)
{
    return platform::XMLElement::create(name, JXXMLStringValueFromBool(value));
}

} // namespace plmprojectpreferencesfile

// The legacy flag changes the form of two elements only, the text attributes and the footnotes
// font; their names and everything else are the same in both forms. Unset attributes and an unset
// font leave their element out, whereas the flags and the marker are written in any case.
QByteArray PLMXMLGenerator::XMLDataFromProjectPreferences(const PLMProjectPreferences& preferences, bool legacy) const
{
    using namespace plmprojectpreferencesfile;
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("ProjectPreferences"));
    root.addAttribute(platform::XMLNode::attribute(QStringLiteral("Version"), QStringLiteral("1.0")));
    // An unset flag is written as false. After saving and reading back, it is therefore a set
    // false and no longer unset.
    root.addChild(boolElement(
        QStringLiteral("UseProjectPreferences"), preferences.overrideFormattingPreferences.value_or(false)));
    if (preferences.textAttributes) {
        const QString name = QStringLiteral("TextFormatRTFData");
        root.addChild(legacy ? JXXMLElementWithHexadecimalDataFromTextAttributes(preferences.textAttributes, name)
                             : JXXMLElementFromTextAttributes(preferences.textAttributes, name));
    }
    root.addChild(
        boolElement(QStringLiteral("UseCustomFootnotesFont"), preferences.useCustomFootnotesFont.value_or(false)));
    if (preferences.footnotesFont) {
        const QString name = QStringLiteral("FootnotesFont");
        // The legacy form spells the font out as two attributes: a PostScript name and a point
        // size. The current form leaves the whole element to the shared font helper.
        if (legacy) {
            platform::XMLElement font = platform::XMLElement::create(name);
            font.addAttribute(platform::XMLNode::attribute(QStringLiteral("Name"),
                JXStringUtilities::validXMLString(platform::FontManager::postScriptName(*preferences.footnotesFont))));
            font.addAttribute(platform::XMLNode::attribute(
                QStringLiteral("Size"), JXStringFromDouble(preferences.footnotesFont->pointSizeF())));
            root.addChild(font);
        } else {
            root.addChild(JXXMLElementFromFont(preferences.footnotesFont, name));
        }
    }
    // The marker's text is the element's content, and whether to use it is an attribute, so a
    // marker can be kept while it is switched off.
    platform::XMLElement marker = platform::XMLElement::create(QStringLiteral("FootnoteMarker"),
        JXStringUtilities::validXMLString(preferences.footnoteMarker.value_or(QString())));
    marker.addAttribute(platform::XMLNode::attribute(
        QStringLiteral("UseMarker"), JXXMLStringValueFromBool(preferences.footnotesUseMarker.value_or(false))));
    root.addChild(marker);

    return PLMUIStatesXML::documentData(root);
}

bool PLMXMLGenerator::saveProjectPreferences_toPath(const PLMProjectPreferences& preferences, const QString& path) const
{
    return platform::writeDataToFileAtomically(XMLDataFromProjectPreferences(preferences, false), path);
}

bool PLMXMLGenerator::saveLegacyProjectPreferences_toPath(
    const PLMProjectPreferences& preferences, const QString& path) const
{
    return platform::writeDataToFileAtomically(XMLDataFromProjectPreferences(preferences, true), path);
}

// Starts from preferences with nothing set and fills in what the file contains. A missing file or
// a document without a root returns them untouched, so a caller sees no difference between no file
// and a file without known elements.
PLMProjectPreferences PLMXMLGenerator::projectPreferencesAtPath(const QString& path) const
{
    PLMProjectPreferences preferences;
    if (!QFileInfo(path).isFile())
        return preferences;
    const platform::XMLElement root
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path))
              .rootElement();
    if (root.isNull())
        return preferences;
    const PLMXMLElementReading::FirstChildElements children(root);
    // The field is assigned only if the element is there. This keeps "not stated" apart from a
    // stated false, which the writer's value_or(false) would otherwise hide.
    if (const std::optional<QString> use = children.text(QStringLiteral("UseProjectPreferences")))
        preferences.overrideFormattingPreferences = JXBoolFromXMLStringValue(*use);
    // Reading takes no legacy flag: the same helper receives the element whichever way it was
    // saved.
    if (const platform::XMLElement text = children[QStringLiteral("TextFormatRTFData")]; !text.isNull()) {
        if (std::optional<platform::Attributes> attributes = JXTextAttributesFromXMLElement(text);
            attributes && !attributes->isEmpty())
            preferences.textAttributes = std::move(attributes);
    }
    if (const std::optional<QString> custom = children.text(QStringLiteral("UseCustomFootnotesFont")))
        preferences.useCustomFootnotesFont = JXBoolFromXMLStringValue(*custom);
    if (const platform::XMLElement font = children[QStringLiteral("FootnotesFont")]; !font.isNull())
        preferences.footnotesFont = JXFontFromXMLElement(font);
    // Marker text and its switch come from the same element, so both are filled in together or not
    // at all.
    if (const platform::XMLElement marker = children[QStringLiteral("FootnoteMarker")]; !marker.isNull()) {
        preferences.footnoteMarker = PLMXMLElementReading::text(marker);
        // Without a "UseMarker" attribute an empty string goes to the conversion, so the switch
        // still gets a value whenever the element exists.
        preferences.footnotesUseMarker
            = JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(marker, QStringLiteral("UseMarker")));
    }
    return preferences;
}
