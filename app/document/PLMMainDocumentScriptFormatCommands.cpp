// The script formats menu of a project window: switching the project's format (the focused editor then shows
// it in script mode), the element at the caret of the focused editor, and whether the selection converts. The
// focused editor is the window's commands' to find.
#include "app/document/PLMMainDocument.h"

#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFile>

qint64 PLMMainDocument::currentScriptwritingElementTag() const
{
    const PLMDocumentWindowCommandsPort* commands = windowCommands();
    return commands ? commands->currentScriptwritingElementTag() : -1;
}

bool PLMMainDocument::canConvertScriptFormats() const
{
    const PLMBinderDocumentList selection = currentSelection();
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && item->isTextType();
    });
}

bool PLMMainDocument::handlesScriptFormatAction(const QString& action)
{
    return action == u"changeScriptSettings" || action == u"orderFrontScriptSettingsPanel"
        || action == u"orderFrontConvertScriptFormatSheet";
}

bool PLMMainDocument::performScriptFormatAction(const QString& action, const QObject* sender)
{
    if (action == u"changeScriptSettings") {
        const auto* item = qobject_cast<const platform::MenuItem*>(sender);
        changeScriptSettings(item ? item->representedObject().toString() : QString());
    } else if (action == u"orderFrontScriptSettingsPanel") {
        orderFrontScriptSettingsPanel();
    } else if (action == u"orderFrontConvertScriptFormatSheet") {
        orderFrontConvertScriptFormatSheet();
    } else {
        return false;
    }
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
    if (PLMDocumentWindowCommandsPort* commands = windowCommands())
        commands->showScriptFormatInFocusedEditor(choice);
    updateChangeCount(platform::DocumentChangeType::Done);
    if (result.openConversionSheet)
        orderFrontConvertScriptFormatSheetWithOldScriptFile(result.oldFormat);
    // The sheet has read the old format by now.
    if (result.oldFormatIsTemporaryCopy)
        QFile::remove(result.oldFormat);
    return result;
}
