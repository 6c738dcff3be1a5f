#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/conversion/JXPlainTextScreenplay.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMProjectCommandRegistrar;
class PLMProjectMainWindowState;
class PLMProjectPort;
class PLMDocumentWindowCommandsPort;
class QObject;

// The project's script format: its file in the package, read once and kept until the file changes, the element
// tables its writers and readers take from it, the script settings sheets, the folders the formats come from,
// and the script format commands. The document owns it; main thread only.
class PLM_EXPORT PLMProjectScriptFormats : public PLMProjectScriptFormatsPort, public PLMProjectFormatsPort {
public:
    // The main window's commands find the focused editor (none without a main window).
    // The main window state gives the window's commands.
    PLMProjectScriptFormats(PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow);
    ~PLMProjectScriptFormats() override;

    QString userScriptFormatsFolder(bool create) const override;
    QString programScriptFormatsFolder() const override;
    void scriptSettingsFileDidChange() override;
    bool projectHasScriptText() const override;
    const JXScreenplayTextHelper& currentScriptHelper() const override;
    PLMScriptSettingsSheetsPort* scriptSettingsSheets() override;
    void setScriptFormatReader(PLMProjectScriptFormat::Reader reader) override;
    void setScriptFormatSources(PLMProjectScriptFormat::Sources sources) override;
    void setScriptSettingsPanelOpener(std::function<void()> opener) override;
    void setConvertScriptFormatSheetOpener(std::function<void(const QString&)> opener) override;

    // The sheets refer to the project: they go while it is still whole.
    void closeScriptSettingsSheets();

    // Registers "changeScriptSettings" (the sending menu item's represented object names the format),
    // "orderFrontScriptSettingsPanel" and "orderFrontConvertScriptFormatSheet".
    void registerCommands(PLMProjectCommandRegistrar& registrar);

    // What the document answers for the format (see there).
    PLMProjectScriptFormat::Result changeScriptSettings(const QString& choice);
    PLMScriptSettings currentScriptSettings() const override;
    qint64 currentScriptwritingElementTag() const override;
    QMap<qint64, platform::Attributes> FCFScriptElementFormats() const override;
    QList<QVariantMap> FDXScriptElements() const override { return FDXScriptElementsIncludingColors(true); }
    QList<QVariantMap> FDXScriptElementsIncludingColors(bool includeColors) const override;
    QVariantMap fountainScriptElementInfo() const;
    QVariantMap fountainDocumentAttributes() const override;
    static QVariantMap fountainDocumentAttributesWithFountainInfo(const QVariantMap& fountainInfo);
    static QVariantMap defaultFountainDocumentAttributes();
    JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const override;
    QString customScriptSettingsPath() const override;
    void orderFrontScriptSettingsPanel();
    void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) override;

private:
    PLMProjectScriptFormat::Reader reader() const;

    PLMProjectPort& m_project;
    const PLMProjectMainWindowState& m_mainWindow;
    PLMProjectScriptFormat::Reader m_scriptFormatReader;
    std::function<void()> m_scriptSettingsPanelOpener;
    std::unique_ptr<PLMScriptSettingsSheetsPort> m_scriptSettingsSheets;
    // The current format and its element attributes, read again when the format file changes.
    struct ScriptFormatCache;
    mutable std::shared_ptr<ScriptFormatCache> m_scriptFormatCache;
    std::function<void(const QString&)> m_convertScriptFormatSheetOpener;
    std::optional<PLMProjectScriptFormat::Sources> m_scriptFormatSources;
};
