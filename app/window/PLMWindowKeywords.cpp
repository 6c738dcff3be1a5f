/*
 * Answers the keyword code's questions about the project window by finding that window afresh on
 * each call. The installed maker creates one adapter per request, bound to its document. Each
 * method goes through the document's main window port and casts the controller it finds. Nothing
 * is cached, so a window that is absent or of another type simply yields an empty selection, no
 * search or a null widget.
 */
#include "app/window/PLMWindowKeywords.h"

#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"

void PLMWindowMakers::installKeywordsMaker()
{
    PLMDocumentKeywords::setMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMDocumentKeywords> {
        return std::make_unique<PLMWindowKeywords>(document);
    });
}

PLMBinderDocumentList PLMWindowKeywords::currentSelectionIncludingAllEditorDocuments() const
{
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
    return window ? window->currentSelectionIncludingAllEditorDocuments() : PLMBinderDocumentList();
}

void PLMWindowKeywords::keywordSearchWithString_type_includesMultipleKeywords(
    const QString& searchString, qint64 type, bool multipleKeywords)
{
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
    if (PLMSearchResultsPort* search = window ? window->searchResultsController() : nullptr)
        search->keywordSearchWithString_type_includesMultipleKeywords(searchString, type, multipleKeywords);
}

QWidget* PLMWindowKeywords::projectWindow() const
{
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
    return window ? window->window() : nullptr;
}
