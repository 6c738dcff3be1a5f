#pragma once

#include "app/PlumenerExport.h"
#include "app/script/PLMProjectScriptFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Script format files: the XML form (root "PlumenerScriptFormat") and the older property-list form, read
// into script element dictionaries; the program's own formats localised in place; the formats on offer.
namespace PLMScriptFormatFile {

// The format's title, script element dictionaries and units; none when the file reads in neither form.
PLM_EXPORT std::optional<PLMScriptSettings> scriptSettingsFromXMLFileAtPath(const QString& path);
// The same with the elements in the editable form when bindingsCompatible is on.
PLM_EXPORT std::optional<PLMScriptSettings> scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(
    const QString& path, bool bindingsCompatible);
// The UTF-8 XML of the settings, whose elements are editable dictionaries when bindingsCompatible is on and
// script element dictionaries otherwise. The caller writes it.
PLM_EXPORT QByteArray scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(
    const PLMScriptSettings& settings, bool bindingsCompatible);
// "(" + the text made valid for XML + ")".
PLM_EXPORT QString validXMLStringValueEnclosedInBrackets(const QString& string);
// Whether the path is one of the program's own formats (":/ScriptFormats/...").
PLM_EXPORT bool isScriptFormatPathContainedInAppBundle(const QString& path);
// The display title; "Untitled Script Format" when the file gives none.
PLM_EXPORT QString titleOfScriptFormatAtPath(const QString& path);
// Rewrites the format's name, element titles and completions localised; a file it cannot read stays.
PLM_EXPORT void localizeScriptSettingsXMLFileAtPath(const QString& path);
// The text without its first and last character (at least two characters), else unchanged.
PLM_EXPORT QString stringValueWithBracketsRemoved(const QString& string);

// One entry of the script formats menu: its title and the represented object (a file name or
// "SCREENPLAY_DEFAULT").
struct MenuEntry {
    QString title;
    QString representedObject;
    bool operator==(const MenuEntry&) const = default;
};
// The built-in screenplay, then the "xml" files of both folders sorted together by file name.
PLM_EXPORT QList<MenuEntry> scriptFormatsMenuEntries(const QString& userFolder, const QString& programFolder);

} // namespace PLMScriptFormatFile
