/*
 * Adapts a document to the auto-complete services interface. Reads and writes of the list are
 * forwarded to the document's project commands, writing also marks the document changed, and the
 * element titles come from its current script settings. Nothing is cached here, so each call asks
 * the document again.
 */
#include "app/document/PLMAutoCompleteListServices.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/JXScriptElementKeys.h"

PLMAutoCompleteListServices::~PLMAutoCompleteListServices() = default;

namespace plmautocompletelistservices {

class DocumentServices : public PLMAutoCompleteListServices {
public:
    explicit DocumentServices(PLMMainDocument& document)
        : m_document(document)
    {
    }
    const void* notificationObject() const override { return m_document.notificationObject(); }
    QVariantList autoCompleteList() const override { return m_document.projectCommands().autoCompleteList(); }
    void setAutoCompleteList(const QVariantList& list) override
    {
        m_document.projectCommands().setAutoCompleteList(list);
        m_document.setHasChanges(true);
    }
    QList<std::optional<QString>> scriptElementTitles() const override
    {
        QList<std::optional<QString>> titles;
        // One entry per element keeps positions aligned; an element without the title key gives no
        // value, as distinct from one whose title is empty.
        for (const QVariantMap& element : m_document.currentScriptSettings().elements)
            titles.append(element.contains(JXScriptElementTitleKey)
                    ? std::optional<QString>(element.value(JXScriptElementTitleKey).toString())
                    : std::nullopt);
        return titles;
    }

private:
    // Held by reference, so the document must outlive this object.
    PLMMainDocument& m_document;
};

} // namespace plmautocompletelistservices

std::unique_ptr<PLMAutoCompleteListServices> makeAutoCompleteListServices(PLMMainDocument& document)
{
    return std::make_unique<plmautocompletelistservices::DocumentServices>(document);
}
