#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributedString.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace platform {
class PrintableView;
}

// What the focused editor pane shows for printing, and its content. The project document prints through
// this; the editor pane answers it (PLMEditorPrinting).
class PLM_EXPORT PLMDocumentPrintingSource {
public:
    enum PrintingType : int {
        NothingPrintable = 0,
        TextPrinting = 1,
        PDFPrinting = 2,
        ImagePrinting = 3,
        WebArchivePrinting = 4,
        IndexCardsPrinting = 5,
        OutlinePrinting = 6,
    };

    virtual ~PLMDocumentPrintingSource();

    virtual int documentPrintingType() const = 0;
    virtual bool canPrint() const { return documentPrintingType() != NothingPrintable; }
    virtual QString printJobTitle() const = 0;
    // The title of the pane's header bar (the title of printed index cards).
    virtual QString headerViewTitle() const { return printJobTitle(); }

    // Text: the text to print, built for the page layout options and print settings.
    virtual platform::AttributedString textToPrintWithPageLayoutAttributes_printInfo(
        const QVariantMap& pageLayoutAttributes, const platform::PrintInfo& printInfo)
        = 0;
    // The page header of a printing type in the font; nothing for none.
    virtual std::optional<platform::AttributedString> headerTextForDocumentPrintingType_font_pageLayoutAttributes(
        int type, const QFont& font, const QVariantMap& pageLayoutAttributes);
    // Image: the picture shown.
    virtual QImage imageForPrinting() const { return {}; }
    // PDF: the file shown.
    virtual QString pdfPathForPrinting() const { return {}; }
    // Web archive: the web view's printable document view (nothing until web views print).
    virtual platform::PrintableView* webDocumentViewForPrinting(bool printsBackgrounds);
    // Outline: the shown items and the outliner mode (1 several items shown, 2 the items themselves).
    virtual PLMBinderDocumentList binderDocuments() const = 0;
    virtual unsigned outlinerMode() const { return 0; }
    // Index cards: the corkboard's cards in their order.
    virtual PLMBinderDocumentList indexCards() const { return {}; }
};
