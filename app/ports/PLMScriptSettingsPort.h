#pragma once

// What the script settings sheet and the script format conversion sheet (app/scriptsettings) ask of their
// project and window, and what the project asks of those sheets (made by the maker they install at start).
// The window answers for the project (PLMWindowMakers installs its maker); the sheets' tests use a fake.

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
struct PLMScriptSettings;

class PLMProjectPort;
class JXTextStorage;
class QWidget;

// Posted (object: the script settings sheet) after a format was saved into the user's format folder: the
// application rebuilds its script format menu.
inline const QString PLMScriptSettingsSheetControllerDidUpdateAvailableScriptFormatsNotification
    = QStringLiteral("PLMScriptSettingsSheetControllerDidUpdateAvailableScriptFormatsNotification");

// What the script settings sheet and the script format conversion sheet ask of their project.
class PLM_EXPORT PLMScriptSettingsProjectPort {
public:
    virtual ~PLMScriptSettingsProjectPort();

    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;
    virtual QString projectPath() const = 0;
    // The project window the sheets go on; null headless.
    virtual QWidget* window() const = 0;

    // --- The format
    // The project's format, or the built-in screenplay.
    virtual PLMScriptSettings currentScriptSettings() const = 0;
    // "Settings/scriptformat.xml" of the package.
    virtual QString customScriptSettingsPath() const = 0;
    // After the format file was rewritten: the cached format is dropped and the change posted.
    virtual void scriptSettingsDidChange() = 0;
    // Offers the conversion of the script text from the old format (a file path or "SCREENPLAY_DEFAULT").
    virtual void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) = 0;
    // The user's "ScriptFormats" folder (made when asked) and the program's own formats.
    virtual QString userScriptFormatsFolder(bool create) const = 0;
    virtual QString programScriptFormatsFolder() const = 0;

    // --- Items, for the conversion
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentList currentSelection() const = 0;
    virtual std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The item's text undo history goes and the item is marked changed (its text reformatted).
    virtual void textOfBinderDocumentWasReformatted(const PLMBinderDocumentPointer& item) = 0;
    virtual QVariantList autoCompleteList() const = 0;
    virtual void setAutoCompleteList(const QVariantList& list) = 0;
};

// What the project asks of its script sheets; made on first use by the maker installed at launch and owned
// by the project document.
class PLM_EXPORT PLMScriptSettingsSheetsPort {
public:
    virtual ~PLMScriptSettingsSheetsPort();

    virtual void orderFrontScriptSettingsPanel() = 0;
    // The old format's path, the built-in token, or empty for a plain conversion.
    virtual void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) = 0;
};

using PLMScriptSettingsSheetsMaker
    = std::function<std::unique_ptr<PLMScriptSettingsSheetsPort>(std::unique_ptr<PLMScriptSettingsProjectPort>)>;
PLM_EXPORT void setScriptSettingsSheetsMaker(PLMScriptSettingsSheetsMaker maker);
PLM_EXPORT const PLMScriptSettingsSheetsMaker& scriptSettingsSheetsMaker();
// The project's side of the sheets.
PLM_EXPORT std::unique_ptr<PLMScriptSettingsProjectPort> makeScriptSettingsProject(PLMProjectPort& document);
// Made by the maker the project window installs (PLMWindowMakers); null without one.
using PLMScriptSettingsProjectMaker
    = std::function<std::unique_ptr<PLMScriptSettingsProjectPort>(PLMProjectPort& document)>;
PLM_EXPORT void setScriptSettingsProjectMaker(PLMScriptSettingsProjectMaker maker);
