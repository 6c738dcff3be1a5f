#include "PLMDocumentPrintingSource.h"

#include "app/editor/PLMEditorPrinting.h"

PLMDocumentPrintingSource::~PLMDocumentPrintingSource() = default;

std::optional<platform::AttributedString>
PLMDocumentPrintingSource::headerTextForDocumentPrintingType_font_pageLayoutAttributes(
    int, const QFont&, const QVariantMap&)
{
    return std::nullopt;
}

platform::PrintableView* PLMDocumentPrintingSource::webDocumentViewForPrinting(bool)
{
    return nullptr;
}


std::unique_ptr<PLMDocumentPrintingSource> PLMDocumentPrintingSource::sourceForDocumentViewController(
    PLMDocumentViewController* controller)
{
    if (!controller)
        return nullptr;
    return std::make_unique<PLMEditorPrinting>(*controller);
}
