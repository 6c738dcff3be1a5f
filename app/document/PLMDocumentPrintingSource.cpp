#include "PLMDocumentPrintingSource.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/texteditor/PLMMediaController.h"
#include "platform/text/TextStorage.h"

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

namespace plmdocumentprintingsource {

// The editor pane as a printing source, from what it shows now.
class EditorPaneSource : public PLMDocumentPrintingSource {
public:
    explicit EditorPaneSource(PLMDocumentViewController& controller)
        : m_controller(controller)
    {
    }

    int documentPrintingType() const override
    {
        if (m_controller.binderDocuments().isEmpty())
            return NothingPrintable;
        const unsigned mode = m_controller.editorViewMode();
        if (mode == 2)
            return IndexCardsPrinting;
        if (mode == 3)
            return OutlinePrinting;
        if (PLMMediaController* media = m_controller.mediaController()) {
            switch (media->documentType()) {
            case PLMMediaController::ImageType:
                return ImagePrinting;
            case PLMMediaController::PDFType:
                return PDFPrinting;
            case PLMMediaController::WebType:
                return WebArchivePrinting;
            default:
                break;
            }
        }
        return m_controller.shownTextStorage() ? TextPrinting : NothingPrintable;
    }

    QString printJobTitle() const override { return m_controller.headerViewTitle(); }

    platform::AttributedString textToPrintWithPageLayoutAttributes_printInfo(
        const QVariantMap&, const platform::PrintInfo&) override
    {
        const platform::TextStorage* storage = m_controller.shownTextStorage();
        return storage ? platform::AttributedString(static_cast<const platform::AttributedString&>(*storage))
                       : platform::AttributedString();
    }

    QImage imageForPrinting() const override
    {
        PLMMediaController* media = m_controller.mediaController();
        return media ? media->currentImage() : QImage();
    }

    QString pdfPathForPrinting() const override
    {
        PLMMediaController* media = m_controller.mediaController();
        return media ? media->mediaURL().toLocalFile() : QString();
    }

    PLMBinderDocumentList binderDocuments() const override { return m_controller.binderDocuments(); }
    unsigned outlinerMode() const override { return m_controller.outlinerMode(); }
    PLMBinderDocumentList indexCards() const override { return m_controller.corkboardContents(); }

private:
    PLMDocumentViewController& m_controller;
};

} // namespace plmdocumentprintingsource

std::unique_ptr<PLMDocumentPrintingSource> PLMDocumentPrintingSource::sourceForDocumentViewController(
    PLMDocumentViewController* controller)
{
    if (!controller)
        return nullptr;
    return std::make_unique<plmdocumentprintingsource::EditorPaneSource>(*controller);
}
