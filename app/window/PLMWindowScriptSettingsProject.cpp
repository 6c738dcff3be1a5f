// The project as the script settings and conversion sheets see it.
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/window/PLMWindowMakers.h"

#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UndoManager.h"

namespace {

// Adapts a project to the narrow port that the script settings and conversion sheets use. Nearly
// all calls are passed on to one of the project's own ports, looked up anew each time, so no
// project state is kept here. The window and selection queries also cope with a project that has
// no main window. The installer registers a maker, and a caller of that maker owns the adapter it
// gets.
class PLMWindowScriptSettingsProject final : public PLMScriptSettingsProjectPort {
public:
    explicit PLMWindowScriptSettingsProject(PLMProjectPort& document)
        : m_document(document)
    {
    }

    const void* notificationObject() const override
    {
        return PLMProjectNotificationsPort::of(m_document).notificationObject();
    }
    QString projectPath() const override { return PLMProjectPathPort::of(m_document).projectPath(); }
    QWidget* window() const override
    {
        // The local shared pointer keeps the controller alive while its window is asked for;
        // without a controller the sheet gets a null window.
        const std::shared_ptr<platform::WindowController> window
            = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        return window ? window->window() : nullptr;
    }
    PLMScriptSettings currentScriptSettings() const override
    {
        return PLMProjectFormatsPort::of(m_document).currentScriptSettings();
    }
    QString customScriptSettingsPath() const override
    {
        return PLMProjectFormatsPort::of(m_document).customScriptSettingsPath();
    }
    void scriptSettingsDidChange() override
    {
        PLMProjectScriptFormatsPort::of(m_document).scriptSettingsFileDidChange();
    }
    void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) override
    {
        PLMProjectFormatsPort::of(m_document).orderFrontConvertScriptFormatSheetWithOldScriptFile(oldFormat);
    }
    QString userScriptFormatsFolder(bool create) const override
    {
        return PLMProjectScriptFormatsPort::of(m_document).userScriptFormatsFolder(create);
    }
    QString programScriptFormatsFolder() const override
    {
        return PLMProjectScriptFormatsPort::of(m_document).programScriptFormatsFolder();
    }
    PLMBinderDocumentList allBinderDocuments() const override
    {
        return PLMProjectItemsPort::of(m_document).allBinderDocuments();
    }
    PLMBinderDocumentList currentSelection() const override
    {
        // The cast gives null both for a missing controller and for one of another class, so a
        // single test covers the two and answers with an empty selection.
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
        return window ? window->currentSelection() : PLMBinderDocumentList();
    }
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
    }
    void textOfBinderDocumentWasReformatted(const PLMBinderDocumentPointer& item) override
    {
        // Undo steps recorded before the reformat are dropped, so undo cannot go back past it. An
        // item without an undo manager skips this and is still marked as changed below.
        if (platform::UndoManager* undo = PLMItemEditsPort::of(m_document).undoManagerForBinderDocument(item))
            undo->removeAllActions();
        PLMItemChangesPort::of(m_document)
            .markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 2, false);
    }
    QVariantList autoCompleteList() const override
    {
        return PLMProjectObjectsPort::of(m_document).projectCommands().autoCompleteList();
    }
    void setAutoCompleteList(const QVariantList& list) override
    {
        PLMProjectObjectsPort::of(m_document).projectCommands().setAutoCompleteList(list);
    }

private:
    // A reference without ownership: the project must outlive the adapter, and the unique pointer
    // given out by the maker does nothing to ensure it.
    PLMProjectPort& m_document;
};

} // namespace

void PLMWindowMakers::installScriptSettingsProjectMaker()
{
    // Captures nothing and receives the project as an argument, so one registered maker serves
    // every project.
    setScriptSettingsProjectMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMScriptSettingsProjectPort> {
        return std::make_unique<PLMWindowScriptSettingsProject>(document);
    });
}
