// The project's compile engine, made on first use.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMCollection.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/compile/PLMCompileRevisionColors.h"
#include "app/document/PLMProjectImportServices.h"
#include "app/ports/PLMProjectPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include <QColor>

namespace maindocumentcompilesettings {

// The compile engine's questions about the project, answered by the document that owns the engine (and so
// outlives it). Formats and templates keep the answers of an engine without those stores.
class PLMDocumentCompileDraftProject : public PLMCompileDraftProject {
public:
    explicit PLMDocumentCompileDraftProject(const PLMMainDocument& document)
        : m_document(document)
    {
    }

    // A document whose URL is not a local file answers an empty path, whatever projectPath() would
    // say.
    QString projectPath() const override
    {
        return m_document.fileURL().isLocalFile() ? m_document.projectPath() : QString();
    }
    // Empty when the project has no draft folder.
    QString draftFolderUUID() const override
    {
        const PLMBinderDocumentPointer draft = m_document.binderController()->draftFolder();
        return draft ? draft->uniqueID() : QString();
    }
    bool hasBinderDocumentWithUniqueID(const QString& uuid) const override
    {
        return m_document.binderDocumentForUniqueID(uuid) != nullptr;
    }
    bool hasCollectionWithIdentifier(const QString& identifier) const override
    {
        // An empty identifier matches nothing, not even a collection whose own identifier is
        // empty; null entries are passed over.
        for (const std::shared_ptr<PLMCollection>& collection : PLMProjectModelsPort::of(m_document).collections()) {
            if (collection && !identifier.isEmpty() && collection->uniqueIdentifier() == identifier)
                return true;
        }
        return false;
    }
    bool hasCustomMetaDataFieldWithIdentifier(const QString& identifier) const override
    {
        // A field map without the identifier key reads as an empty string, so without the
        // isEmpty() test an empty identifier would match such a field.
        for (const QVariant& field : m_document.customMetaDataList()) {
            if (!identifier.isEmpty() && field.toMap().value(PLMCustomMetaDataIdentifierKey).toString() == identifier)
                return true;
        }
        return false;
    }

    // The formats the engine read from its three folders.
    QVariantMap compileFormatOptionsForIdentifier(const QString& identifier) const override
    {
        // Until setEngine() has run there is no engine to ask, and the base class answers instead.
        return m_engine ? m_engine->compileFormatOptionsForIdentifier(identifier)
                        : PLMCompileDraftProject::compileFormatOptionsForIdentifier(identifier);
    }
    qint64 locationForFormatWithIdentifier(const QString& identifier) const override
    {
        if (!m_engine)
            return PLMCompileDraftProject::locationForFormatWithIdentifier(identifier);
        // An answer of 0 or less does not tell whether the format exists, so that is asked
        // separately: 2 stays 2, while 0 stays 0 for a format the engine has and becomes -1 for
        // one it lacks.
        const qint64 location = m_engine->locationForFormatWithIdentifier(identifier);
        return location > 0 ? location : (m_engine->hasExistingCompileFormatWithIdentifier(identifier) ? 0 : -1);
    }
    void setEngine(const PLMCompileDraftHelper* engine) { m_engine = engine; }

private:
    const PLMMainDocument& m_document;
    // Not owned, and null until setEngine() is called.
    const PLMCompileDraftHelper* m_engine = nullptr;
};

} // namespace maindocumentcompilesettings

PLMCompileDraftHelper& PLMMainDocument::compileDraftHelper()
{
    if (!m_compileDraftHelper) {
        // The engine needs the services to be constructed and the services need the engine to
        // answer about formats, so the link back is set afterwards, as a plain pointer that makes
        // no ownership cycle. The settings load last, when format questions already reach the
        // engine and m_compileDraftHelper is set, so a nested call here returns this engine
        // instead of making a second one.
        auto services = std::make_shared<maindocumentcompilesettings::PLMDocumentCompileDraftProject>(*this);
        m_compileDraftHelper = std::make_unique<PLMCompileDraftHelper>(*this, services);
        services->setEngine(m_compileDraftHelper.get());
        m_compileDraftHelper->loadLastUsedSettings();
    }
    return *m_compileDraftHelper;
}
