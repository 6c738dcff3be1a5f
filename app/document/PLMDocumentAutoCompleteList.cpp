/*
 * Gives the auto-complete editor access to one project's list through a small port, and keeps no
 * copy of the data. Reads and writes go straight to the project's commands, and a write also marks
 * the project as changed. Titles of script elements come from the current script settings at each
 * call. Callers obtain the port from the factory function at the end.
 */
#include "app/document/PLMDocumentAutoCompleteList.h"

#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"

namespace plmdocumentautocompletelist {

class PLMDocumentAutoCompleteList : public PLMAutoCompleteListPort {
public:
    explicit PLMDocumentAutoCompleteList(PLMProjectPort& document)
        : m_document(document)
    {
    }
    // Identifies the project as the sender, so that observers can tell its notifications from
    // another project's.
    const void* notificationObject() const override { return PLMProjectNotificationObject(m_document); }
    QVariantList autoCompleteList() const override
    {
        return PLMProjectObjectsPort::of(m_document).projectCommands().autoCompleteList();
    }
    void setAutoCompleteList(const QVariantList& list) override
    {
        PLMProjectObjectsPort::of(m_document).projectCommands().setAutoCompleteList(list);
        // Storing the list is paired with the change mark here, so callers need not set it.
        PLMProjectChangesPort::of(m_document).setHasChanges(true);
    }
    QList<std::optional<QString>> scriptElementTitles() const override
    {
        // An element without a title yields an empty optional instead of being skipped, so
        // positions match those of the elements.
        QList<std::optional<QString>> titles;
        for (const QVariantMap& element : PLMProjectFormatsPort::of(m_document).currentScriptSettings().elements)
            titles.append(element.contains(JXScriptElementTitleKey)
                    ? std::optional<QString>(element.value(JXScriptElementTitleKey).toString())
                    : std::nullopt);
        return titles;
    }

private:
    // Not owned; the project must outlive this object.
    PLMProjectPort& m_document;
};

} // namespace plmdocumentautocompletelist

std::unique_ptr<PLMAutoCompleteListPort> makeDocumentAutoCompleteList(PLMProjectPort& document)
{
    return std::make_unique<plmdocumentautocompletelist::PLMDocumentAutoCompleteList>(document);
}
