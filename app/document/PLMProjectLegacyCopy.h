#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectLegacyCopyPort.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"

class PLMMainDocument;

// What a copy of the project in the previous format ("1.5") takes of it: the compile options and the
// project's title and authors, the older keys of the UI state, the expanded keywords; the item files and
// the project index it takes are the document's. It reads the document's state as it is, and is defined
// beside it (PLMMainDocumentLegacyCopy.cpp).
class PLM_EXPORT PLMProjectLegacyCopy : public PLMProjectLegacyCopyPort {
public:
    explicit PLMProjectLegacyCopy(PLMMainDocument& document);

    PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const override;
    QVariantMap projectCompileOptions() override;
    QList<qint64> keywordExpandedItemIDs() const override;

    QString notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    const QVariantMap& platformSpecificUIStates() const override;
    // The older UI settings keys of the project's UI state, for the exported "Settings/ui.plist".
    QVariantMap legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map) override;
    std::optional<QByteArray> legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
        const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error = nullptr) override;

    // The project's title and author names from its compile settings.
    PLMLegacyProjectProperties legacyProjectProperties();
    // Tells the shared UI state what its older keys need of the project (name, columns, binder rows).
    void updateLegacyUIStatesProjectInfo();

private:
    PLMMainDocument& m_document;
};
