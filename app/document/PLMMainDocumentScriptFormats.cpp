// The project's script format: its file in the package and switching it from the script formats menu.

#include "app/document/PLMMainDocument.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>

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

PLMProjectScriptFormat::Result PLMMainDocument::changeScriptSettings(const QString& choice)
{
    const PLMProjectScriptFormat::Sources sources = m_scriptFormatSources.value_or(PLMProjectScriptFormat::Sources {
        JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("ScriptFormats"), false),
        QStringLiteral(":/ScriptFormats")});
    PLMProjectScriptFormat format(customScriptSettingsPath(), sources, m_scriptFormatReader);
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
    platform::NotificationCenter::defaultCenter().post(PLMScriptSettingsDidChangeNotification, notificationObject());
    updateChangeCount(platform::DocumentChangeType::Done);
    if (result.openConversionSheet && m_convertScriptFormatSheetOpener)
        m_convertScriptFormatSheetOpener(result.oldFormat);
    // The sheet has read the old format by now.
    if (result.oldFormatIsTemporaryCopy)
        QFile::remove(result.oldFormat);
    return result;
}
