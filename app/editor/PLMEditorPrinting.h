#pragma once

#include "app/document/PLMDocumentPrintingSource.h"

#include <QDateTime>
#include <functional>
#include <memory>

class PLMDocumentViewController;
class PLMPDFPrintingView;
class QTemporaryDir;
class PLMProjectPort;
class PLMMediaController;

namespace platform {
class MutableAttributedString;
}

// What an editor pane prints: the pane's own content, or its docked copyholder's while that has the keyboard
// focus. Text is assembled from the shown items' titles, metadata, synopses, texts and notes as the page
// layout options ask, then prepared for the page view (notes, numbers, links and image tags resolved).
class PLM_EXPORT PLMEditorPrinting : public PLMDocumentPrintingSource {
public:
    explicit PLMEditorPrinting(PLMDocumentViewController& pane);
    ~PLMEditorPrinting() override;

    bool canPrint() const override;
    int documentPrintingType() const override;
    QString printJobTitle() const override;
    QString headerViewTitle() const override;
    platform::AttributedString textToPrintWithPageLayoutAttributes_printInfo(
        const QVariantMap& pageLayoutAttributes, const platform::PrintInfo& printInfo) override;
    std::optional<platform::AttributedString> headerTextForDocumentPrintingType_font_pageLayoutAttributes(
        int type, const QFont& font, const QVariantMap& pageLayoutAttributes) override;
    QImage imageForPrinting() const override;
    QString pdfPathForPrinting() const override;
    // The shown web page as the web view lays it out for print (a PDF file of this printing's own).
    platform::PrintableView* webDocumentViewForPrinting(bool printsBackgrounds) override;
    PLMBinderDocumentList binderDocuments() const override;
    unsigned outlinerMode() const override;
    PLMBinderDocumentList indexCards() const override;

    // The items' pieces joined with separators, before the preparation for printing. joinedText: the pane
    // shows them as one joined text (its title rules apply); titleSize gives an item's title size there.
    struct Assembly {
        PLMBinderDocumentList items;
        bool joinedText = false;
        bool copyholderFocused = false;
        std::function<std::optional<double>(const PLMBinderDocumentPointer&)> titleSize;
    };
    static platform::MutableAttributedString assembledTextToPrint(
        PLMProjectPort& document, const Assembly& assembly, const QVariantMap& pageLayoutAttributes);
    // Footnotes and comments converted, numbers resolved, links formatted, annotations and image tags.
    static platform::AttributedString preparedTextToPrint(
        PLMProjectPort& document, platform::MutableAttributedString& text, const QVariantMap& pageLayoutAttributes);

    // The moment the header names (now unless set, for tests).
    static void setHeaderDateForTesting(const std::optional<QDateTime>& date);

private:
    bool copyholderFocused() const;
    PLMMediaController* copyholderMediaController() const;
    bool copyholderShowsSnapshot() const;

    PLMDocumentViewController& m_pane;
    std::unique_ptr<QTemporaryDir> m_webPrintFolder;
    std::unique_ptr<PLMPDFPrintingView> m_webPrintView;
};
