#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectKeywordsPort.h"

#include <functional>
#include <memory>

class PLMProjectPort;

// The keyword views' services of one project document, over the document's own keyword tree; it also
// keeps the project's keywords panel (made by the installed maker on first need) and closes it with the
// project.
class PLM_EXPORT PLMDocumentKeywords : public PLMProjectKeywordsPort {
public:
    explicit PLMDocumentKeywords(PLMProjectPort& document);
    ~PLMDocumentKeywords() override;

    // The window's subclass (PLMWindowKeywords: its selection, its keyword search and its window) when the
    // window installed its maker (PLMWindowMakers), else this class, which answers as for a project without a window.
    using Maker = std::function<std::unique_ptr<PLMDocumentKeywords>(PLMProjectPort& document)>;
    static void setMaker(Maker maker);
    static std::unique_ptr<PLMDocumentKeywords> make(PLMProjectPort& document);

    const PLMKeywordList& keywords() const override;
    QStringList allKeywordStrings() const override;
    PLMProjectKeywordsModel& keywordsModel() override { return *m_model; }
    PLMKeywordList& keywordRoots() override;
    const void* notificationObject() const override;
    platform::UndoManager* undoManager() override;
    void setHasChanges() override;
    PLMBinderDocumentList allBinderDocuments() const override;
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override;
    QString uniqueIdentifier() const override;
    QString projectFileName() const override;
    QList<qint64> keywordExpandedItemIDs() const override;
    void setKeywordExpandedItemIDs(const QList<qint64>& identifiers) override;
    QVariant UIStateForKey(const QString& key) const override;
    void setUIElementState_forKey(const QVariant& value, const QString& key) override;
    PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const override;
    void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 type, bool multipleKeywords) override;
    QWidget* projectWindow() const override;
    PLMKeywordsPanelPort* keywordsPanelCreatingIfNecessary() override;
    PLMKeywordsPanelPort* keywordsPanel() const { return m_panel.get(); }
    QVariantList customMetaDataList() const override;
    void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier) override;
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) override;
    void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier) override;

protected:
    PLMProjectPort& m_document;
    std::unique_ptr<PLMProjectKeywordsModel> m_model;
    std::unique_ptr<PLMKeywordsPanelPort> m_panel;
};
