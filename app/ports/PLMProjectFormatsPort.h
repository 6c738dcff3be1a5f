#pragma once

#include "app/PlumenerExport.h"
#include "framework/conversion/JXPlainTextScreenplay.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class PLMProjectPort;
class PLMProgressPanel;
struct PLMScriptSettings;
namespace platform {
class Menu;
class Responder;
} // namespace platform

// The project's styles in use, script format and element tables, and the readers' options; for the script
// editors, the screenplay readers and writers, and imports.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectFormatsPort {
public:
    virtual ~PLMProjectFormatsPort();

    // This part of a project (null for null).
    static PLMProjectFormatsPort& of(PLMProjectPort& project);
    static const PLMProjectFormatsPort& of(const PLMProjectPort& project);
    static PLMProjectFormatsPort* of(PLMProjectPort* project);
    static const PLMProjectFormatsPort* of(const PLMProjectPort* project);

    // The items whose main text (text-like items) or notes carry any style; a closed item counts only when
    // one of its styles files exists and is not empty.
    virtual QStringList uniqueIDsOfAllBinderDocumentsWithStyles() = 0;

    // The project's format, or the built-in screenplay when it has no format file or the file does not read.
    virtual PLMScriptSettings currentScriptSettings() const = 0;

    // The element of the key window's writing text view at its typing attributes, when its editor (the
    // main window's current pane or a quick reference panel) is in script mode; else -1.
    virtual qint64 currentScriptwritingElementTag() const = 0;

    // The element tables of the current format, for the FCF, FDX, Fountain and plain-text screenplay
    // writers and readers.
    virtual QMap<qint64, platform::Attributes> FCFScriptElementFormats() const = 0;
    virtual QList<QVariantMap> FDXScriptElements() const = 0;
    virtual QList<QVariantMap> FDXScriptElementsIncludingColors(bool includeColors) const = 0;
    virtual QVariantMap fountainDocumentAttributes() const = 0;
    virtual JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const = 0;

    // The readers' options, made anew on each call: the footnote marker and (with "PLMRTFImportMatchingStyles",
    // or for folder sync unless "PLMRTFDoNotSyncStyles") the project's styles; DOCX also the inline choices
    // and the project's style names and identifiers.
    virtual QVariantMap RTFImportAttributes() const = 0;
    virtual QVariantMap docxImportOptions() const = 0;
    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const QString& action, platform::Responder* target, const QVariantMap& info)
        = 0;

    // Fills the New From Template menu of the main menu as it opens.
    virtual void fillTemplatesMenu(platform::Menu& menu, platform::Responder* target) = 0;

    // The panel of search-string rebuilds (null until one was shown).
    virtual PLMProgressPanel* syncSearchStringsPanel() const = 0;

    // "Settings/scriptformat.xml" of the package: the project's own script format (none: the screenplay).
    virtual QString customScriptSettingsPath() const = 0;
    virtual void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) = 0;
};
