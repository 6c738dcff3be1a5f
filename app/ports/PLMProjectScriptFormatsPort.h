#pragma once

#include "app/PlumenerExport.h"
#include "app/script/PLMProjectScriptFormat.h"

#include <QString>
#include <functional>

class PLMProjectPort;
class PLMScriptSettingsSheetsPort;
class JXScreenplayTextHelper;

// The project's script format as the script settings sheets, the window's script commands and the format's
// folders know it: the format read (and cached) from the package, its sheets, and where the formats come from.
// The project's script formats object implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectScriptFormatsPort {
public:
    virtual ~PLMProjectScriptFormatsPort();

    // This part of a project (null for null).
    static PLMProjectScriptFormatsPort& of(PLMProjectPort& project);
    static const PLMProjectScriptFormatsPort& of(const PLMProjectPort& project);
    static PLMProjectScriptFormatsPort* of(PLMProjectPort* project);
    static const PLMProjectScriptFormatsPort* of(const PLMProjectPort* project);

    // The user's "ScriptFormats" folder (made when asked) and the program's own formats.
    virtual QString userScriptFormatsFolder(bool create) const = 0;
    virtual QString programScriptFormatsFolder() const = 0;
    // After the sheet rewrote the project's format file: the cached format goes and the change is posted.
    virtual void scriptSettingsFileDidChange() = 0;

    // Whether some item in script mode holds text (then a format switch offers the conversion).
    virtual bool projectHasScriptText() const = 0;
    // The current format's elements and units, read again when the format file changes.
    virtual const JXScreenplayTextHelper& currentScriptHelper() const = 0;
    // The script settings and conversion sheets, made on first use by the maker installed at launch (null
    // without one); the openers below take their place when set.
    virtual PLMScriptSettingsSheetsPort* scriptSettingsSheets() = 0;

    // Tests read format files their own way; the default reads the XML and property-list forms.
    virtual void setScriptFormatReader(PLMProjectScriptFormat::Reader reader) = 0;
    // The folders the formats come from (tests give their own).
    virtual void setScriptFormatSources(PLMProjectScriptFormat::Sources sources) = 0;
    // The script settings and conversion sheets are opened through these (the old format's path, the built-in
    // token, or empty for a plain conversion); without them nothing shows.
    virtual void setScriptSettingsPanelOpener(std::function<void()> opener) = 0;
    virtual void setConvertScriptFormatSheetOpener(std::function<void(const QString&)> opener) = 0;
};
