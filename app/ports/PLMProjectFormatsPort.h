#pragma once

#include "app/PlumenerExport.h"
#include "framework/conversion/JXPlainTextScreenplay.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class PLMProjectPort;
struct PLMScriptSettings;

// The project's script format as its writers and readers use it: the format and its file, the element tables,
// the element at the caret and the conversion sheet; for the script editors, the screenplay readers and
// writers, and imports.
// The project's script formats object implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectFormatsPort {
public:
    virtual ~PLMProjectFormatsPort();

    // This part of a project (null for null).
    static PLMProjectFormatsPort& of(PLMProjectPort& project);
    static const PLMProjectFormatsPort& of(const PLMProjectPort& project);
    static PLMProjectFormatsPort* of(PLMProjectPort* project);
    static const PLMProjectFormatsPort* of(const PLMProjectPort* project);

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

    // "Settings/scriptformat.xml" of the package: the project's own script format (none: the screenplay).
    virtual QString customScriptSettingsPath() const = 0;
    virtual void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) = 0;
};
