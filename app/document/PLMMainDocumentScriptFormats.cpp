// The project's script format under the document's own names: its file in the package, and what the format's
// owner (PLMProjectScriptFormats) answers. Switching it from the script formats menu belongs to the project
// window.

#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectScriptFormats.h"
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
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

QString PLMMainDocument::customScriptSettingsPath() const
{
    return m_scriptFormats->customScriptSettingsPath();
}

PLMProjectScriptFormat::Result PLMMainDocument::changeScriptSettings(const QString& choice)
{
    return m_scriptFormats->changeScriptSettings(choice);
}

PLMScriptSettings PLMMainDocument::currentScriptSettings() const
{
    return m_scriptFormats->currentScriptSettings();
}

QMap<qint64, platform::Attributes> PLMMainDocument::FCFScriptElementFormats() const
{
    return m_scriptFormats->FCFScriptElementFormats();
}

QList<QVariantMap> PLMMainDocument::FDXScriptElementsIncludingColors(bool includeColors) const
{
    return m_scriptFormats->FDXScriptElementsIncludingColors(includeColors);
}

QVariantMap PLMMainDocument::fountainScriptElementInfo() const
{
    return m_scriptFormats->fountainScriptElementInfo();
}

QVariantMap PLMMainDocument::fountainDocumentAttributes() const
{
    return m_scriptFormats->fountainDocumentAttributes();
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes PLMMainDocument::plainTextScreenplayAttributes() const
{
    return m_scriptFormats->plainTextScreenplayAttributes();
}

void PLMMainDocument::orderFrontScriptSettingsPanel()
{
    m_scriptFormats->orderFrontScriptSettingsPanel();
}

void PLMMainDocument::orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat)
{
    m_scriptFormats->orderFrontConvertScriptFormatSheetWithOldScriptFile(oldFormat);
}

// The script formats menu of a project window: switching the project's format (the focused editor then shows
// it in script mode), the element at the caret of the focused editor, and whether the selection converts. The
// focused editor is the window's commands' to find.

qint64 PLMMainDocument::currentScriptwritingElementTag() const
{
    return m_scriptFormats->currentScriptwritingElementTag();
}

bool PLMMainDocument::canConvertScriptFormats() const
{
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && item->isTextType();
    });
}
