/*
 * Answers an export's questions about the project window by looking up the document's window
 * controller afresh on each call, so that a document with no such window gives null, an empty list
 * or no value instead of failing.
 */
#include "app/window/PLMWindowExport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"

namespace {

PLMMainWindowController* exportWindowOf(const PLMProjectPort& document)
{
    // The cast gives null both when there is no controller and when it is of another class, so
    // callers need a single test.
    return dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(document).mainWindowController().get());
}

} // namespace

void PLMWindowMakers::installExportMaker()
{
    PLMDocumentExport::setMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMDocumentExport> {
        return std::make_unique<PLMWindowExport>(document);
    });
}

QWidget* PLMWindowExport::window() const
{
    PLMMainWindowController* window = exportWindowOf(m_document);
    return window && window->isWindowLoaded() ? window->window() : nullptr;
}

PLMBinderDocumentList PLMWindowExport::exportSelection() const
{
    PLMMainWindowController* window = exportWindowOf(m_document);
    return window ? window->currentSelectionIncludingAllEditorDocuments() : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMWindowExport::currentSelection() const
{
    PLMMainWindowController* window = exportWindowOf(m_document);
    return window ? window->currentSelection() : PLMBinderDocumentList();
}

std::optional<QString> PLMWindowExport::outlinerContentWithCellsSeparatedByString_includingAllColumns(
    const QString& separator, bool allColumns) const
{
    PLMMainWindowController* window = exportWindowOf(m_document);
    PLMDocumentViewController* editor = window ? window->currentEditor() : nullptr;
    // No value means there is no outliner to export, which a caller can tell apart from an
    // outliner whose content is an empty string.
    if (!editor || !editor->outlinerCanExportSeparatedValuesFile())
        return std::nullopt;
    return editor->outlinerContentWithCellsSeparatedByString_includingAllColumns(separator, allColumns);
}
