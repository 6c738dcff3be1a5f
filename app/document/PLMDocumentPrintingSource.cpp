#include "PLMDocumentPrintingSource.h"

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
