// The project's script format: its file in the package, the format's helpers and readers, the script settings
// sheets and the script formats menu's commands.

#include "app/document/PLMProjectScriptFormats.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectMainWindowState.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/script/JXFountainDocumentAttributes.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// --- PLMProjectScriptFormats

// The project's script format: its file in the package, the script settings sheets, and the element tables the
// screenplay writers and readers take from it.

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

// The window commands are fetched from mainWindow at each use, not here, so this object can be
// built before there are any.
PLMProjectScriptFormats::PLMProjectScriptFormats(PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow)
    : m_project(project)
    , m_mainWindow(mainWindow)
{
}

PLMProjectScriptFormats::~PLMProjectScriptFormats() = default;

// Worked out from the project path on every call, so it follows a project whose path changes. The
// file need not exist: currentScriptHelper() falls back to the standard screenplay elements.
QString PLMProjectScriptFormats::customScriptSettingsPath() const
{
    return QDir(PLMProjectPathPort::of(m_project).projectPath()).filePath(QStringLiteral("Settings/scriptformat.xml"));
}

// Answers -1 when there are no window commands to ask, so callers must accept that value as well
// as real tags.
qint64 PLMProjectScriptFormats::currentScriptwritingElementTag() const
{
    const PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    return commands ? commands->currentScriptwritingElementTag() : -1;
}

// An item counts only with a text mode other than 0 and at least one character, so an empty script
// item does not. The search stops at the first match. changeScriptSettings() passes the answer on
// to the format change.
bool PLMProjectScriptFormats::projectHasScriptText() const
{
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_project).allBinderDocuments()) {
        if (item->textMode() != 0 && PLMItemTextQueriesPort::of(m_project).characterCountForBinderDocument(item) > 0)
            return true;
    }
    return false;
}

// Both the cached settings and a change of format read through this, so a replaced reader applies
// to the two alike.
PLMProjectScriptFormat::Reader PLMProjectScriptFormats::reader() const
{
    return m_scriptFormatReader ? m_scriptFormatReader : PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath;
}

void PLMProjectScriptFormats::setScriptFormatReader(PLMProjectScriptFormat::Reader reader)
{
    m_scriptFormatReader = std::move(reader);
    // The cached settings came from the previous reader, and the file's date and size would not
    // show that the reader has changed.
    m_scriptFormatCache.reset();
}

void PLMProjectScriptFormats::setScriptFormatSources(PLMProjectScriptFormat::Sources sources)
{
    // The cache can stay: currentScriptHelper() reads the project's own file with empty sources,
    // so these folders have no effect on it.
    m_scriptFormatSources = std::move(sources);
}

void PLMProjectScriptFormats::setScriptSettingsPanelOpener(std::function<void()> opener)
{
    // While an opener is set it is used instead of the sheets; an empty function brings the sheets
    // back.
    m_scriptSettingsPanelOpener = std::move(opener);
}

void PLMProjectScriptFormats::setConvertScriptFormatSheetOpener(std::function<void(const QString&)> opener)
{
    m_convertScriptFormatSheetOpener = std::move(opener);
}

void PLMProjectScriptFormats::closeScriptSettingsSheets()
{
    // Pointers handed out by scriptSettingsSheets() must not be used after this. The next request
    // makes new sheets if a maker is set.
    m_scriptSettingsSheets.reset();
}

// The parsed format together with the state of the file it came from. A missing file is a state of
// its own, so the fallback settings are cached too.
struct PLMProjectScriptFormats::ScriptFormatCache {
    bool exists = false;
    QDateTime modified;
    qint64 size = 0;
    PLMScriptSettings settings;
    JXScreenplayTextHelper helper;
};

// Reads the format file again only when its existence, date or size differs from the cached state.
// With no file, the first call caches the standard elements under exists = false and later calls
// reuse them; once the file appears, exists differs and it is read. The reference points into the
// cache, so it must not be kept across a reset or a later call that may replace the cache.
const JXScreenplayTextHelper& PLMProjectScriptFormats::currentScriptHelper() const
{
    const QFileInfo file(customScriptSettingsPath());
    // A rewrite that leaves both date and size as they were passes this test, which is why code
    // that knows the file changed resets the cache itself.
    if (m_scriptFormatCache && m_scriptFormatCache->exists == file.exists()
        && m_scriptFormatCache->modified == file.lastModified() && m_scriptFormatCache->size == file.size())
        return m_scriptFormatCache->helper;
    auto cache = std::make_shared<ScriptFormatCache>();
    cache->exists = file.exists();
    cache->modified = file.lastModified();
    cache->size = file.size();
    // Empty sources are enough because only the project's own file is wanted. When it gives no
    // settings, the standard screenplay elements are used with paragraph units of 0.
    if (const std::optional<PLMScriptSettings> settings
        = PLMProjectScriptFormat(file.filePath(), {}, reader()).currentSettings())
        cache->settings = *settings;
    else
        cache->settings = {platform::localized("Screenplay"), JXScreenplayTextHelper::defaultScreenplayElements(), 0};
    // Built from the settings just stored, so that the helper and currentScriptSettings() always
    // describe the same format.
    cache->helper = helperForSettings(cache->settings);
    m_scriptFormatCache = std::move(cache);
    return m_scriptFormatCache->helper;
}

PLMScriptSettings PLMProjectScriptFormats::currentScriptSettings() const
{
    // Called for its effect: afterwards the cache exists and matches the file, so the next line
    // can use it without a check. The caller gets a copy that outlives the cache.
    currentScriptHelper();
    return m_scriptFormatCache->settings;
}

QMap<qint64, platform::Attributes> PLMProjectScriptFormats::FCFScriptElementFormats() const
{
    return PLMScriptElementTables::FCFScriptElementFormats(currentScriptHelper().scriptElementAttributes());
}

QList<QVariantMap> PLMProjectScriptFormats::FDXScriptElementsIncludingColors(bool includeColors) const
{
    // Fetched once, so the elements and their attributes come from the same reading of the file.
    const JXScreenplayTextHelper& helper = currentScriptHelper();
    return PLMScriptElementTables::FDXScriptElementsIncludingColors(
        helper.scriptElements(), helper.scriptElementAttributes(), includeColors);
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes
PLMProjectScriptFormats::plainTextScreenplayAttributes() const
{
    const JXScreenplayTextHelper& helper = currentScriptHelper();
    return PLMScriptElementTables::plainTextScreenplayAttributes(
        helper.scriptElements(), helper.scriptElementAttributes());
}

QVariantMap PLMProjectScriptFormats::fountainScriptElementInfo() const
{
    return currentScriptHelper().fountainScriptElementInfo();
}

// Translates the helper's info keys into document attributes. A key missing from the info gives no
// attribute, while the comment attributes are always added: info holding only "Fonts" yields two
// entries, the fonts and the comment attributes.
QVariantMap PLMProjectScriptFormats::fountainDocumentAttributesWithFountainInfo(const QVariantMap& info)
{
    QVariantMap attributes;
    const auto copy = [&](const char* infoKey, const QString& attribute) {
        if (info.contains(QLatin1String(infoKey)))
            attributes.insert(attribute, info.value(QLatin1String(infoKey)));
    };
    copy("ParagraphStyles", JXFountainElementStylesDocumentAttribute);
    copy("Fonts", JXFountainElementFontsDocumentAttribute);
    copy("TextColors", JXFountainElementTextColorsDocumentAttribute);
    // Only the keys of this map matter; its values are dropped. An empty or missing map leaves the
    // attribute out instead of storing an empty list.
    const QVariantMap keepWithNext = info.value(QStringLiteral("KWNElements")).toMap();
    if (!keepWithNext.isEmpty())
        attributes.insert(JXFountainKeepWithNextElementsAttribute, QStringList(keepWithNext.keys()));
    attributes.insert(JXFountainCommentAttributesDocumentAttribute,
        PLMPreferences::defaultInspectorCommentAttributes().toVariantMap());
    return attributes;
}

QVariantMap PLMProjectScriptFormats::defaultFountainDocumentAttributes()
{
    return fountainDocumentAttributesWithFountainInfo(JXScreenplayTextHelper::defaultFountainScriptElementInfo());
}

QVariantMap PLMProjectScriptFormats::fountainDocumentAttributes() const
{
    return fountainDocumentAttributesWithFountainInfo(fountainScriptElementInfo());
}

// Made on first use and kept until closeScriptSettingsSheets(). Answers null when no maker is set,
// so callers have to check.
PLMScriptSettingsSheetsPort* PLMProjectScriptFormats::scriptSettingsSheets()
{
    if (!m_scriptSettingsSheets && scriptSettingsSheetsMaker())
        m_scriptSettingsSheets = scriptSettingsSheetsMaker()(makeScriptSettingsProject(m_project));
    return m_scriptSettingsSheets.get();
}

// An opener that was set takes precedence; with neither opener nor sheets the command does
// nothing.
void PLMProjectScriptFormats::orderFrontScriptSettingsPanel()
{
    if (m_scriptSettingsPanelOpener)
        m_scriptSettingsPanelOpener();
    else if (PLMScriptSettingsSheetsPort* sheets = scriptSettingsSheets())
        sheets->orderFrontScriptSettingsPanel();
}

void PLMProjectScriptFormats::orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat)
{
    if (m_convertScriptFormatSheetOpener)
        m_convertScriptFormatSheetOpener(oldFormat);
    else if (PLMScriptSettingsSheetsPort* sheets = scriptSettingsSheets())
        sheets->orderFrontConvertScriptFormatSheetWithOldScriptFile(oldFormat);
}

void PLMProjectScriptFormats::scriptSettingsFileDidChange()
{
    // Dropped before the notification goes out, so that an observer asking for the settings gets
    // the file read afresh.
    m_scriptFormatCache.reset();
    platform::NotificationCenter::defaultCenter().post(
        PLMScriptSettingsDidChangeNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
}

QString PLMProjectScriptFormats::userScriptFormatsFolder(bool create) const
{
    // Sources that were set are returned as they are; create has no effect on them.
    if (m_scriptFormatSources)
        return m_scriptFormatSources->userFolder;
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("ScriptFormats"), create);
}

QString PLMProjectScriptFormats::programScriptFormatsFolder() const
{
    return m_scriptFormatSources ? m_scriptFormatSources->programFolder : QStringLiteral(":/ScriptFormats");
}

void PLMProjectScriptFormats::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    // The handlers capture this object, so they must not run after it is gone.
    registrar.add(plmcommand::changeScriptSettings, [this](QObject* sender) {
        // The chosen format travels as the menu item's represented object. Any other sender gives
        // an empty choice.
        const auto* item = qobject_cast<const platform::MenuItem*>(sender);
        changeScriptSettings(item ? item->representedObject().toString() : QString());
    });
    registrar.add(plmcommand::orderFrontScriptSettingsPanel, [this] { orderFrontScriptSettingsPanel(); });
    registrar.add(plmcommand::orderFrontConvertScriptFormatSheet,
        [this] { orderFrontConvertScriptFormatSheetWithOldScriptFile(QString()); });
}

// Lets the format object replace the project's file, then brings the rest up to date in a fixed
// order: cache, localized names, notification, editor, change count, conversion sheet and last the
// temporary copy. The old format's file has to survive until the sheet has been opened.
PLMProjectScriptFormat::Result PLMProjectScriptFormats::changeScriptSettings(const QString& choice)
{
    const PLMProjectScriptFormat::Sources sources = m_scriptFormatSources.value_or(PLMProjectScriptFormat::Sources {
        JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("ScriptFormats"), false),
        QStringLiteral(":/ScriptFormats")});
    PLMProjectScriptFormat format(customScriptSettingsPath(), sources, reader());
    const PLMProjectScriptFormat::Result result = format.changeScriptSettings(choice, projectHasScriptText(), [] {
        return JXRunAlertPanel(platform::localized("Overwrite current script settings?"),
                   platform::localized("You are currently using a custom script format that is not available in the "
                                       "script templates. Changing the script settings will cause your custom "
                                       "settings to be overwritten (note that you can save your current settings for "
                                       "later use via the Script Settings panel). Continue anyway?"),
                   platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            == 1000;
    });
    // Shown before the test for a change, so an error is reported whether or not the format
    // changed.
    if (!result.errorTitle.isEmpty())
        JXRunAlertPanel(
            result.errorTitle, result.errorMessage, platform::localized("OK"), QString(), QString(), QString());
    // Without a change, the cache, the observers and the project's change count are all left
    // alone.
    if (!result.changed)
        return result;
    m_scriptFormatCache.reset();
    // The program's own formats carry English names that the project keeps in the user's language.
    if (result.copiedFromProgramFolder)
        PLMScriptFormatFile::localizeScriptSettingsXMLFileAtPath(customScriptSettingsPath());
    // Posted only after the names were localized, since observers may read the file at once and
    // would otherwise see the English names.
    platform::NotificationCenter::defaultCenter().post(
        PLMScriptSettingsDidChangeNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
    // The focused editor goes into script mode to show the new format.
    if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
        commands->showScriptFormatInFocusedEditor(choice);
    m_project.updateChangeCount(platform::DocumentChangeType::Done);
    if (result.openConversionSheet)
        orderFrontConvertScriptFormatSheetWithOldScriptFile(result.oldFormat);
    // The sheet has read the old format by now.
    if (result.oldFormatIsTemporaryCopy)
        QFile::remove(result.oldFormat);
    // When the old format was a temporary copy, the path in the result names a file that has been
    // removed by now.
    return result;
}
