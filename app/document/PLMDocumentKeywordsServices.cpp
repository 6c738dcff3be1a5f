/*
 * Backs the keyword views of one project, calling the project port directly for the keyword tree,
 * items, metadata and settings sheets. Reads and edits of keywords go to the list inside the
 * project contents, so this object keeps no second copy of its own. The model is created with the
 * object, whereas the panel waits for the first request. Selection, search and window requests
 * have neutral answers here, which an object from the installed maker can replace.
 */
#include "app/document/PLMDocumentKeywordsServices.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMWindowPort.h"

#include "app/projectfiles/PLMProjectIndexContents.h"
#include <QFileInfo>

// Reads the project contents at once to build the model, so these must be available before the
// services are constructed.
PLMDocumentKeywordsServices::PLMDocumentKeywordsServices(PLMProjectPort& document)
    : m_document(document)
    , m_model(std::make_unique<PLMProjectKeywordsModel>(
          static_cast<PLMMetadataProjectPort&>(document), document.projectContents().keywords))
{
}

// The reset runs while the model and the project reference are still intact, so a closing panel
// can still use both.
PLMDocumentKeywordsServices::~PLMDocumentKeywordsServices()
{
    // The panel's views refer to these services: they go first.
    m_panel.reset();
}

namespace {

// Constructed on first use, which makes it independent of the order in which static objects in
// different files are initialized.
PLMDocumentKeywordsServices::Maker& installedKeywordsServicesMaker()
{
    static PLMDocumentKeywordsServices::Maker maker;
    return maker;
}

} // namespace

// Takes the function by value and moves it into place, so a temporary is not copied. Services that
// already exist keep their type.
void PLMDocumentKeywordsServices::setMaker(Maker maker)
{
    installedKeywordsServicesMaker() = std::move(maker);
}

// The caller owns the result. Whatever an installed maker returns is passed on without a check, so
// a maker should deliver an object.
std::unique_ptr<PLMDocumentKeywordsServices> PLMDocumentKeywordsServices::make(PLMProjectPort& document)
{
    if (const Maker& maker = installedKeywordsServicesMaker())
        return maker(document);
    return std::make_unique<PLMDocumentKeywordsServices>(document);
}

// A read-only view of the live list, not a snapshot: later edits through keywordRoots() show up in
// a reference kept from here.
const PLMKeywordList& PLMDocumentKeywordsServices::keywords() const
{
    return m_document.projectContents().keywords;
}

QStringList PLMDocumentKeywordsServices::allKeywordStrings() const
{
    return m_model->allKeywordStrings();
}

// Changing the list does not by itself mark the project as edited; that takes a call to
// setHasChanges().
PLMKeywordList& PLMDocumentKeywordsServices::keywordRoots()
{
    return m_document.projectContents().keywords;
}

const void* PLMDocumentKeywordsServices::notificationObject() const
{
    return m_document.notificationObject();
}

platform::UndoManager* PLMDocumentKeywordsServices::undoManager()
{
    return m_document.undoManager();
}

void PLMDocumentKeywordsServices::setHasChanges()
{
    m_document.setHasChanges(true);
}

PLMBinderDocumentList PLMDocumentKeywordsServices::allBinderDocuments() const
{
    return m_document.allBinderDocuments();
}

PLMBinderDocumentPointer PLMDocumentKeywordsServices::binderDocumentForUniqueID(const QString& uuid) const
{
    return m_document.binderDocumentForUniqueID(uuid);
}

QString PLMDocumentKeywordsServices::uniqueIdentifier() const
{
    return m_document.uniqueIdentifier();
}

// The name keeps its extension, as in Novel.x for /tmp/Novel.x. It is empty as long as the project
// has no local file URL.
QString PLMDocumentKeywordsServices::projectFileName() const
{
    const QUrl url = m_document.fileURL();
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : QString();
}

// Returned by value, so a caller must write its altered list back through the setter below for a
// change to last.
QList<qint64> PLMDocumentKeywordsServices::keywordExpandedItemIDs() const
{
    return m_document.crossPlatformUIStates().keywordExpandedItemIDs;
}

void PLMDocumentKeywordsServices::setKeywordExpandedItemIDs(const QList<qint64>& identifiers)
{
    m_document.crossPlatformUIStates().keywordExpandedItemIDs = identifiers;
}

QVariant PLMDocumentKeywordsServices::UIStateForKey(const QString& key) const
{
    return m_document.UIStateForKey(key);
}

void PLMDocumentKeywordsServices::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    m_document.setUIElementState_forKey(value, key);
}

PLMBinderDocumentList PLMDocumentKeywordsServices::currentSelectionIncludingAllEditorDocuments() const
{
    return PLMBinderDocumentList();
}

// Does nothing and reports nothing, so a caller cannot learn from it whether a search took place.
void PLMDocumentKeywordsServices::keywordSearchWithString_type_includesMultipleKeywords(
    const QString& searchString, qint64 type, bool multipleKeywords)
{
    Q_UNUSED(searchString);
    Q_UNUSED(type);
    Q_UNUSED(multipleKeywords);
}

QWidget* PLMDocumentKeywordsServices::projectWindow() const
{
    return nullptr;
}

// Returns null while no maker is installed. Once made, the panel stays the same object until these
// services are destroyed, and ownership remains here.
PLMKeywordsPanelServices* PLMDocumentKeywordsServices::keywordsPanelCreatingIfNecessary()
{
    if (!m_panel && keywordsPanelMaker())
        m_panel = keywordsPanelMaker()(*this);
    return m_panel.get();
}

QVariantList PLMDocumentKeywordsServices::customMetaDataList() const
{
    return m_document.customMetaDataList();
}

// Passes both lists on whole, without comparing their lengths or looking up the identifiers first.
void PLMDocumentKeywordsServices::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    m_document.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
}

void PLMDocumentKeywordsServices::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    m_document.orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

void PLMDocumentKeywordsServices::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    m_document.orderFrontProjectSettingsSheetForCustomMetaDataWithKey(identifier);
}
