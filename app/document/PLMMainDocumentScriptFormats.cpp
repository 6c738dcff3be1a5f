// The project's script format: its file in the package, the script settings sheets, and the element tables the
// screenplay writers and readers take from it. Switching it from the script formats menu belongs to the
// project window.

#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/script/JXFountainDocumentAttributes.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/MenuItem.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// A helper set up with the format's elements and units.
JXScreenplayTextHelper helperForSettings(const PLMScriptSettings& settings)
{
    JXScreenplayTextHelper helper;
    helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
    helper.setScriptElements(settings.elements);
    return helper;
}

} // namespace

QString PLMMainDocument::customScriptSettingsPath() const
{
    return QDir(projectPath()).filePath(QStringLiteral("Settings/scriptformat.xml"));
}

bool PLMMainDocument::projectHasScriptText() const
{
    for (const Pointer& item : allBinderDocuments()) {
        if (item->textMode() != 0 && characterCountForBinderDocument(item) > 0)
            return true;
    }
    return false;
}

struct PLMMainDocument::ScriptFormatCache {
    bool exists = false;
    QDateTime modified;
    qint64 size = 0;
    PLMScriptSettings settings;
    JXScreenplayTextHelper helper;
};

const JXScreenplayTextHelper& PLMMainDocument::currentScriptHelper() const
{
    const QFileInfo file(customScriptSettingsPath());
    if (m_scriptFormatCache && m_scriptFormatCache->exists == file.exists()
        && m_scriptFormatCache->modified == file.lastModified() && m_scriptFormatCache->size == file.size())
        return m_scriptFormatCache->helper;
    auto cache = std::make_shared<ScriptFormatCache>();
    cache->exists = file.exists();
    cache->modified = file.lastModified();
    cache->size = file.size();
    const PLMProjectScriptFormat::Reader reader
        = m_scriptFormatReader ? m_scriptFormatReader : PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath;
    if (const std::optional<PLMScriptSettings> settings
        = PLMProjectScriptFormat(file.filePath(), {}, reader).currentSettings())
        cache->settings = *settings;
    else
        cache->settings = {platform::localized("Screenplay"), JXScreenplayTextHelper::defaultScreenplayElements(), 0};
    cache->helper = helperForSettings(cache->settings);
    m_scriptFormatCache = std::move(cache);
    return m_scriptFormatCache->helper;
}

PLMScriptSettings PLMMainDocument::currentScriptSettings() const
{
    currentScriptHelper();
    return m_scriptFormatCache->settings;
}

QMap<qint64, platform::Attributes> PLMMainDocument::FCFScriptElementFormats() const
{
    return PLMScriptElementTables::FCFScriptElementFormats(currentScriptHelper().scriptElementAttributes());
}

QList<QVariantMap> PLMMainDocument::FDXScriptElementsIncludingColors(bool includeColors) const
{
    const JXScreenplayTextHelper& helper = currentScriptHelper();
    return PLMScriptElementTables::FDXScriptElementsIncludingColors(
        helper.scriptElements(), helper.scriptElementAttributes(), includeColors);
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes PLMMainDocument::plainTextScreenplayAttributes() const
{
    const JXScreenplayTextHelper& helper = currentScriptHelper();
    return PLMScriptElementTables::plainTextScreenplayAttributes(
        helper.scriptElements(), helper.scriptElementAttributes());
}

QVariantMap PLMMainDocument::fountainScriptElementInfo() const
{
    return currentScriptHelper().fountainScriptElementInfo();
}

QVariantMap PLMMainDocument::fountainDocumentAttributesWithFountainInfo(const QVariantMap& info)
{
    QVariantMap attributes;
    const auto copy = [&](const char* infoKey, const QString& attribute) {
        if (info.contains(QLatin1String(infoKey)))
            attributes.insert(attribute, info.value(QLatin1String(infoKey)));
    };
    copy("ParagraphStyles", JXFountainElementStylesDocumentAttribute);
    copy("Fonts", JXFountainElementFontsDocumentAttribute);
    copy("TextColors", JXFountainElementTextColorsDocumentAttribute);
    const QVariantMap keepWithNext = info.value(QStringLiteral("KWNElements")).toMap();
    if (!keepWithNext.isEmpty())
        attributes.insert(JXFountainKeepWithNextElementsAttribute, QStringList(keepWithNext.keys()));
    attributes.insert(JXFountainCommentAttributesDocumentAttribute,
        PLMPreferences::defaultInspectorCommentAttributes().toVariantMap());
    return attributes;
}

QVariantMap PLMMainDocument::defaultFountainDocumentAttributes()
{
    return fountainDocumentAttributesWithFountainInfo(JXScreenplayTextHelper::defaultFountainScriptElementInfo());
}

QVariantMap PLMMainDocument::fountainDocumentAttributes() const
{
    return fountainDocumentAttributesWithFountainInfo(fountainScriptElementInfo());
}

PLMScriptSettingsSheetsPort* PLMMainDocument::scriptSettingsSheets()
{
    if (!m_scriptSettingsSheets && scriptSettingsSheetsMaker())
        m_scriptSettingsSheets = scriptSettingsSheetsMaker()(makeScriptSettingsProject(*this));
    return m_scriptSettingsSheets.get();
}

void PLMMainDocument::orderFrontScriptSettingsPanel()
{
    if (m_scriptSettingsPanelOpener)
        m_scriptSettingsPanelOpener();
    else if (PLMScriptSettingsSheetsPort* sheets = scriptSettingsSheets())
        sheets->orderFrontScriptSettingsPanel();
}

void PLMMainDocument::orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat)
{
    if (m_convertScriptFormatSheetOpener)
        m_convertScriptFormatSheetOpener(oldFormat);
    else if (PLMScriptSettingsSheetsPort* sheets = scriptSettingsSheets())
        sheets->orderFrontConvertScriptFormatSheetWithOldScriptFile(oldFormat);
}

void PLMMainDocument::scriptSettingsFileDidChange()
{
    m_scriptFormatCache.reset();
    platform::NotificationCenter::defaultCenter().post(PLMScriptSettingsDidChangeNotification, notificationObject());
}

QString PLMMainDocument::userScriptFormatsFolder(bool create) const
{
    if (m_scriptFormatSources)
        return m_scriptFormatSources->userFolder;
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("ScriptFormats"), create);
}

QString PLMMainDocument::programScriptFormatsFolder() const
{
    return m_scriptFormatSources ? m_scriptFormatSources->programFolder : QStringLiteral(":/ScriptFormats");
}

// The script formats menu of a project window: switching the project's format (the focused editor then shows
// it in script mode), the element at the caret of the focused editor, and whether the selection converts. The
// focused editor is the window's commands' to find.

qint64 PLMMainDocument::currentScriptwritingElementTag() const
{
    const PLMDocumentWindowCommandsPort* commands = m_menuCommands.windowCommands();
    return commands ? commands->currentScriptwritingElementTag() : -1;
}

bool PLMMainDocument::canConvertScriptFormats() const
{
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && item->isTextType();
    });
}

namespace {

using ScriptFormatCommand = void (*)(PLMMainDocument&, const QObject* sender);

const QHash<QString, ScriptFormatCommand>& scriptFormatCommands()
{
    static const QHash<QString, ScriptFormatCommand> commands {
        {QStringLiteral("changeScriptSettings"),
            [](PLMMainDocument& document, const QObject* sender) {
                const auto* item = qobject_cast<const platform::MenuItem*>(sender);
                document.changeScriptSettings(item ? item->representedObject().toString() : QString());
            }},
        {QStringLiteral("orderFrontScriptSettingsPanel"),
            [](PLMMainDocument& document, const QObject*) { document.orderFrontScriptSettingsPanel(); }},
        {QStringLiteral("orderFrontConvertScriptFormatSheet"),
            [](PLMMainDocument& document, const QObject*) { document.orderFrontConvertScriptFormatSheet(); }},
    };
    return commands;
}

} // namespace

bool PLMMainDocument::handlesScriptFormatAction(const QString& action)
{
    return scriptFormatCommands().contains(action);
}

bool PLMMainDocument::performScriptFormatAction(const QString& action, const QObject* sender)
{
    const auto command = scriptFormatCommands().constFind(action);
    if (command == scriptFormatCommands().cend())
        return false;
    (*command)(*this, sender);
    return true;
}

PLMProjectScriptFormat::Result PLMMainDocument::changeScriptSettings(const QString& choice)
{
    const PLMProjectScriptFormat::Sources sources = m_scriptFormatSources.value_or(PLMProjectScriptFormat::Sources {
        JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("ScriptFormats"), false),
        QStringLiteral(":/ScriptFormats")});
    PLMProjectScriptFormat format(customScriptSettingsPath(), sources,
        m_scriptFormatReader ? m_scriptFormatReader : PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath);
    const PLMProjectScriptFormat::Result result = format.changeScriptSettings(choice, projectHasScriptText(), [] {
        return JXRunAlertPanel(platform::localized("Overwrite current script settings?"),
                   platform::localized("You are currently using a custom script format that is not available in the "
                                       "script templates. Changing the script settings will cause your custom "
                                       "settings to be overwritten (note that you can save your current settings for "
                                       "later use via the Script Settings panel). Continue anyway?"),
                   platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            == 1000;
    });
    if (!result.errorTitle.isEmpty())
        JXRunAlertPanel(
            result.errorTitle, result.errorMessage, platform::localized("OK"), QString(), QString(), QString());
    if (!result.changed)
        return result;
    m_scriptFormatCache.reset();
    // The program's own formats carry English names that the project keeps in the user's language.
    if (result.copiedFromProgramFolder)
        PLMScriptFormatFile::localizeScriptSettingsXMLFileAtPath(customScriptSettingsPath());
    platform::NotificationCenter::defaultCenter().post(PLMScriptSettingsDidChangeNotification, notificationObject());
    // The focused editor goes into script mode to show the new format.
    if (PLMDocumentWindowCommandsPort* commands = m_menuCommands.windowCommands())
        commands->showScriptFormatInFocusedEditor(choice);
    updateChangeCount(platform::DocumentChangeType::Done);
    if (result.openConversionSheet)
        orderFrontConvertScriptFormatSheetWithOldScriptFile(result.oldFormat);
    // The sheet has read the old format by now.
    if (result.oldFormatIsTemporaryCopy)
        QFile::remove(result.oldFormat);
    return result;
}
