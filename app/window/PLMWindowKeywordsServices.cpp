/*
 * Does for the keywords services what PLMWindowKeywords does for keywords, but asks the document
 * itself for its main window controller instead of going through a port. The maker hands out a new
 * object bound to the given document. Each call casts the controller again, so it follows the
 * window of the moment; without a suitable one, the selection is empty, the search does nothing
 * and the widget is null.
 */
#include "app/window/PLMWindowKeywordsServices.h"

#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"

void PLMWindowMakers::installKeywordsServicesMaker()
{
    PLMDocumentKeywordsServices::setMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMDocumentKeywordsServices> {
        return std::make_unique<PLMWindowKeywordsServices>(document);
    });
}

PLMBinderDocumentList PLMWindowKeywordsServices::currentSelectionIncludingAllEditorDocuments() const
{
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    return window ? window->currentSelectionIncludingAllEditorDocuments() : PLMBinderDocumentList();
}

void PLMWindowKeywordsServices::keywordSearchWithString_type_includesMultipleKeywords(
    const QString& searchString, qint64 type, bool multipleKeywords)
{
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    if (PLMSearchResultsPort* search = window ? window->searchResultsController() : nullptr)
        search->keywordSearchWithString_type_includesMultipleKeywords(searchString, type, multipleKeywords);
}

QWidget* PLMWindowKeywordsServices::projectWindow() const
{
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    return window ? window->window() : nullptr;
}
