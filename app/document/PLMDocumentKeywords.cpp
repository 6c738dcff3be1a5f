/*
 * Connects the keyword views to one project's keyword tree, display states and undo manager. The
 * tree itself stays in the project contents; the views reach it by reference, while a model built
 * over it answers questions about the keywords as a whole. Calls are routed through the narrower
 * ports obtained with of(), each covering a part of the project. The keywords panel is created on
 * demand and holds a reference back to this object.
 */
#include "app/document/PLMDocumentKeywords.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMWindowPort.h"

#include "app/projectfiles/PLMProjectIndexContents.h"
#include <QFileInfo>

// The cast picks the metadata side of the project for the model. Both arguments come from the
// constructor's parameter rather than from m_document, so they do not depend on the order of the
// fields.
PLMDocumentKeywords::PLMDocumentKeywords(PLMProjectPort& document)
    : m_document(document)
    , m_model(std::make_unique<PLMProjectKeywordsModel>(static_cast<PLMMetadataProjectPort&>(document),
          PLMProjectModelsPort::of(document).projectContents().keywords))
{
}

// By this point any subclass part is already destroyed, so a panel that calls back while closing
// reaches the answers of this class, such as a null project window.
PLMDocumentKeywords::~PLMDocumentKeywords()
{
    // The panel's views refer to these services: they go first.
    m_panel.reset();
}

namespace {

// Shared by all projects in the process and empty until setMaker() is called.
PLMDocumentKeywords::Maker& installedDocumentKeywordsMaker()
{
    static PLMDocumentKeywords::Maker maker;
    return maker;
}

} // namespace

void PLMDocumentKeywords::setMaker(Maker maker)
{
    installedDocumentKeywordsMaker() = std::move(maker);
}

// An installed maker takes precedence; the plain class is built when the stored function is empty.
std::unique_ptr<PLMDocumentKeywords> PLMDocumentKeywords::make(PLMProjectPort& document)
{
    if (const Maker& maker = installedDocumentKeywordsMaker())
        return maker(document);
    return std::make_unique<PLMDocumentKeywords>(document);
}

const PLMKeywordList& PLMDocumentKeywords::keywords() const
{
    return PLMProjectModelsPort::of(m_document).projectContents().keywords;
}

QStringList PLMDocumentKeywords::allKeywordStrings() const
{
    return m_model->allKeywordStrings();
}

// The same list that keywords() returns, but open to changes. Edits act on the project contents
// directly, and the caller reports them with setHasChanges().
PLMKeywordList& PLMDocumentKeywords::keywordRoots()
{
    return PLMProjectModelsPort::of(m_document).projectContents().keywords;
}

const void* PLMDocumentKeywords::notificationObject() const
{
    return m_document.notificationObject();
}

// The project's own manager, so keyword edits share one undo history with the project's other
// edits.
platform::UndoManager* PLMDocumentKeywords::undoManager()
{
    return m_document.undoManager();
}

void PLMDocumentKeywords::setHasChanges()
{
    m_document.setHasChanges(true);
}

PLMBinderDocumentList PLMDocumentKeywords::allBinderDocuments() const
{
    return PLMProjectItemsPort::of(m_document).allBinderDocuments();
}

PLMBinderDocumentPointer PLMDocumentKeywords::binderDocumentForUniqueID(const QString& uuid) const
{
    return PLMProjectItemsPort::of(m_document).binderDocumentForUniqueID(uuid);
}

QString PLMDocumentKeywords::uniqueIdentifier() const
{
    return PLMProjectModelsPort::of(m_document).uniqueIdentifier();
}

// Gives the last path component: /tmp/Novel.x becomes Novel.x. A URL that is not a local file
// gives an empty string.
QString PLMDocumentKeywords::projectFileName() const
{
    const QUrl url = m_document.fileURL();
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : QString();
}

QList<qint64> PLMDocumentKeywords::keywordExpandedItemIDs() const
{
    return PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().keywordExpandedItemIDs;
}

// Replaces the stored list as a whole; to expand one more row, a caller must pass the earlier
// identifiers as well.
void PLMDocumentKeywords::setKeywordExpandedItemIDs(const QList<qint64>& identifiers)
{
    PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().keywordExpandedItemIDs = identifiers;
}

QVariant PLMDocumentKeywords::UIStateForKey(const QString& key) const
{
    return m_document.UIStateForKey(key);
}

void PLMDocumentKeywords::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    m_document.setUIElementState_forKey(value, key);
}

// Without a window nothing is selected, so callers get an empty list rather than an error.
PLMBinderDocumentList PLMDocumentKeywords::currentSelectionIncludingAllEditorDocuments() const
{
    return PLMBinderDocumentList();
}

void PLMDocumentKeywords::keywordSearchWithString_type_includesMultipleKeywords(
    const QString& searchString, qint64 type, bool multipleKeywords)
{
    Q_UNUSED(searchString);
    Q_UNUSED(type);
    Q_UNUSED(multipleKeywords);
}

QWidget* PLMDocumentKeywords::projectWindow() const
{
    return nullptr;
}

// Creation is retried on each call while there is no panel, then the existing one is returned. To
// look without creating, use keywordsPanel().
PLMKeywordsPanelPort* PLMDocumentKeywords::keywordsPanelCreatingIfNecessary()
{
    if (!m_panel && keywordsPanelMaker())
        m_panel = keywordsPanelMaker()(*this);
    return m_panel.get();
}

QVariantList PLMDocumentKeywords::customMetaDataList() const
{
    return m_document.customMetaDataList();
}

void PLMDocumentKeywords::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    PLMItemEditsPort::of(m_document)
        .setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
}

void PLMDocumentKeywords::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    PLMProjectObjectsPort::of(m_document).orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

void PLMDocumentKeywords::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    PLMProjectObjectsPort::of(m_document).orderFrontProjectSettingsSheetForCustomMetaDataWithKey(identifier);
}
