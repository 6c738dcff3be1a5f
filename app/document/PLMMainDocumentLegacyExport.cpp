/*
 * Lets a legacy project export read and steer a document through the
 * PLMLegacyProjectExportServices interface instead of PLMMainDocument itself. An adapter holding
 * only a reference to the document turns each question into one call on it or on one of its
 * helpers. The document creates the adapter on request and hands over ownership. Two pairs of
 * calls need care from the export: holding and releasing automatic work, and beginning and ending
 * temporary text storage access. The adapter keeps no record of either, so it cannot undo them.
 */
#include "PLMMainDocument.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/PLMLegacyProjectExportServices.h"
#include "platform/appkit/WindowController.h"

#include <QCoreApplication>
#include <QFileInfo>

// Destroying any derived services object also runs this base destructor, so the program needs this
// one definition to link.
PLMLegacyProjectExportServices::~PLMLegacyProjectExportServices() = default;

namespace maindocumentlegacyexport {

// The export's questions, answered by the document it was made for (which outlives the export).
class DocumentLegacyProjectExportServices : public PLMLegacyProjectExportServices {
public:
    // Explicit, so that a document is never silently converted into an adapter. Only the reference
    // is stored.
    explicit DocumentLegacyProjectExportServices(PLMMainDocument& document)
        : m_document(document)
    {
    }

    QString projectPath() const override { return m_document.projectPath(); }
    QWidget* windowForSheet() const override { return m_document.windowForSheet(); }
    // Saving reports its outcome through the returned bool, which comes unchanged from the
    // document; the export has to look at it before relying on the files on disk.
    bool saveProject() override
    {
        // As the Save command sends it.
        return m_document.saveDocument(QCoreApplication::instance());
    }
    // Passing true is not undone when the adapter is destroyed, so every way out of the export,
    // failures included, has to pass false again.
    void setAutomaticWorkHeld(bool held) override { m_document.setAutomaticWorkHeld(held); }

    PLMBinderDocumentList allBinderDocuments() const override { return m_document.allBinderDocuments(); }
    // Generated anew from the binder on each call. An export that needs the same identifiers
    // throughout should keep the first result.
    PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const override
    {
        return m_document.mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles();
    }
    // No map is handed over, so the document generates its own with the same method that answers
    // mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(). The binder should therefore not change
    // between the two requests, or the index may disagree with the map the export holds.
    std::optional<QByteArray> legacyProjectIndexData(platform::Error* error) override
    {
        return m_document.legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(std::nullopt, error);
    }

    // This and the following path methods only ask the document for a path. Nothing here checks
    // that a file exists there.
    QString textFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.filePathForBinderDocument(item);
    }
    QString commentsFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.commentsFilePathForBinderDocument(item);
    }
    QString stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.stylesFilePathForBinderDocument(item);
    }
    QString notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.notesFilePathForBinderDocument(item);
    }
    QString notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.notesStylesFilePathForBinderDocument(item);
    }
    QString synopsisFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.synopsisFilePathForBinderDocument(item);
    }
    // The document's method has a different name from the interface's, unlike the other path
    // questions.
    QString indexCardPicturePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_document.pathOfIndexCardPictureForBinderDocument(item);
    }

    // Must be matched by endTemporaryTextStoragesAccess(), also when the export stops early. Text
    // storages are meant to be asked for between the two calls.
    void beginTemporaryTextStoragesAccess() override { m_document.beginTemporaryTextStoragesAccess(); }
    void endTemporaryTextStoragesAccess() override { m_document.endTemporaryTextStoragesAccess(); }
    // Returns shared ownership, so a storage the caller keeps stays alive even after temporary
    // access has ended.
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return m_document.mainTextStorageForBinderDocument(item);
    }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return m_document.notesTextStorageForBinderDocument(item);
    }

    PLMSearchIndexStringsTable searchIndexStrings() const override { return m_document.searchIndexStrings(); }
    // Not const, as the options are reached through the document's compile helper rather than read
    // from the document.
    QVariantMap projectCompileOptions() override { return m_document.compileDraftHelper().projectCompileOptions(); }
    QVariantMap platformSpecificUIStates() const override { return m_document.platformSpecificUIStates(); }
    QVariantMap legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map) override
    {
        return m_document.legacyUISettingsWithBinderIDAndTitleMap(map);
    }
    // Takes the list from the cross-platform UI states and returns it by value, so later changes
    // to those states do not alter the caller's list.
    QList<qint64> keywordExpandedItemIDs() const override
    {
        return m_document.crossPlatformUIStates().keywordExpandedItemIDs;
    }

private:
    // Not owned; nothing here extends the document's life.
    PLMMainDocument& m_document;
};

} // namespace maindocumentlegacyexport

// Each call makes a separate adapter that the caller owns. It refers to this document and must be
// dropped before the document is destroyed.
std::unique_ptr<PLMLegacyProjectExportServices> PLMMainDocument::legacyProjectExportServices()
{
    return std::make_unique<maindocumentlegacyexport::DocumentLegacyProjectExportServices>(*this);
}
