#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include "framework/conversion/JXPDFQuartzFilter.h"
#include "framework/pagelayout/JXPageLayoutViewPrintingDelegate.h"
#include "platform/foundation/IndexSet.h"
#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class JXPageLayoutView;
class PLMCompileDraftHelper;
class QTemporaryDir;
class QWidget;
struct PLMPDFLinkEntry;
struct PLMPDFOutlineNode;

// Prints a compiled text or writes it as a PDF file: lays it out in a page view set up for printing (page
// preparation, headers and footers, page numbers), runs the print job, and finishes a PDF (links, outline,
// document information) before it replaces the destination. One job per compile; it also answers the
// page view's questions about headers and footers while the job runs.
class PLM_EXPORT PLMCompilePrintJob : public JXPageLayoutViewPrintingDelegate {
public:
    explicit PLMCompilePrintJob(PLMCompileDraftHelper& engine);
    ~PLMCompilePrintJob() override;

    // The print operation: prints the view through the print dialog (no path) or saves it as a PDF file at
    // path; answers whether the job finished (false: cancelled or failed, with a message).
    using PrintRunner = std::function<bool(JXPageLayoutView& view, const QString& pdfPath, QString* message)>;
    void setPrintRunner(PrintRunner runner) { m_printRunner = std::move(runner); }
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    struct Result {
        bool succeeded = false;
        QString errorMessage; // why the job did not finish
        QStringList warnings; // the file was written, but not all as asked
    };
    // Prints (no destination) or writes the PDF at destination. A cancelled or failed job leaves an existing
    // destination as it was; the finished file replaces it by rename. Tag names go on the file as its
    // freedesktop tags.
    Result printCompiledText(const platform::AttributedString& text, const QString& destination = {},
        const QStringList& tagNames = {}, const QString& jobTitle = {});

    // The page view set up for printing the text; the link entries and page number info when asked.
    std::unique_ptr<JXPageLayoutView> draftPrintingViewForText_PDFLinkInfo_pageNumberInfo(
        const platform::AttributedString& text, QVariantList* linkInfo, QVariantMap* pageNumberInfo);

    // --- Headers and footers

    void buildHeaderAndFooterInformationForPrintView(JXPageLayoutView& view);
    void clearHeaderAndFooterInformation();
    PLMBinderDocumentPointer binderDocumentForPrintingView_onPage(JXPageLayoutView& view, qint64 realPage) const;
    void getFirstPagesForRegularHeaderAndFooter_andBackMatterHeaderAndFooter_forPrintView(
        qint64* regular, qint64* backMatter, JXPageLayoutView& view);
    const std::optional<platform::IndexSet>& newSectionPageNumbers() const { return m_newSectionPageNumbers; }
    const std::optional<platform::IndexSet>& singlePageNumbers() const { return m_singlePageNumbers; }
    const QHash<qint64, PLMBinderDocumentPointer>& headerFooterBinderDocumentInfo() const
    {
        return m_headerFooterBinderDocumentInfo;
    }

    std::optional<platform::AttributedString> pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(
        JXPageLayoutView& view, const platform::AttributedString& header, qint64 realPageNumber,
        qint64 displayedPageNumber, bool isBlank) override;
    std::optional<platform::AttributedString> pageLayoutView_shouldPrintFooter_forPage_printedPageNumber_isBlankPage(
        JXPageLayoutView& view, const platform::AttributedString& footer, qint64 realPageNumber,
        qint64 displayedPageNumber, bool isBlank) override;
    bool pageLayoutView_shouldUseNewPagesHeaderAndFooterForPage_isBlankPage(
        JXPageLayoutView& view, qint64 realPageNumber, bool isBlank) override;

    // --- PDF links and outline

    static platform::AttributedString attributedStringByRemovingLinksFromNewlinesInText(
        const platform::AttributedString& text);
    QVariantList PDFLinkInfoForPrintView_pageNumberInfo(JXPageLayoutView& view, const QVariantMap& pageNumberInfo);
    QVariantList footnotePDFLinkInfoForPrintView(JXPageLayoutView& view);
    static void removeAllPlumenerLinksInText(platform::MutableAttributedString& text);
    // The finishing's link entries for the link info the two calls above give.
    static QList<PLMPDFLinkEntry> PDFLinkEntriesForLinkInfo(const QVariantList& linkInfo);
    // The outline nodes of the page number info, nested as the items are in the binder (flat for a
    // collection); none unless the format asks for an outline and print on demand is off.
    QList<PLMPDFOutlineNode> PDFOutlineNodesForPageNumberInfo(const QVariantMap& pageNumberInfo);

    // --- Cover page

    // The project's cover item: an item by UUID, the first image of the front matter, or nothing.
    PLMBinderDocumentPointer pdfCoverBinderDocument() const;
    // A PDF compile with a cover item whose file loads as an image (loaded once and kept for the page).
    bool willInsertPDFCover() const;
    // Writes the cover as a one-page PDF; its trim and bleed boxes (PDF coordinates, empty for none).
    bool writeCoverPageToPath(const QString& path, QRectF* trimBox, QRectF* bleedBox) const;

    // The filter settings for image reduction and PDF/X (nothing when neither is asked for).
    std::optional<JXPDFQuartzFilter> temporaryQuartzFilter(bool pdfx) const;

private:
    // The file after the filter pass and the PDF/X-1a conversion (each only when asked and possible; a
    // failure keeps the file as it was and is told in the warnings).
    QString filteredAndConvertedPDF(
        const QString& path, const QTemporaryDir& folder, bool pdfx, QStringList* warnings) const;
    std::optional<platform::AttributedString> headerOrFooterAnswer(
        const platform::AttributedString& text, qint64 realPage, bool isBlank) const;

    PLMCompileDraftHelper& m_engine;
    mutable bool m_coverLoaded = false;
    mutable std::optional<QImage> m_coverImage;
    PrintRunner m_printRunner;
    QWidget* m_dialogParent = nullptr;
    std::optional<platform::IndexSet> m_newSectionPageNumbers;
    std::optional<platform::IndexSet> m_singlePageNumbers;
    QHash<qint64, PLMBinderDocumentPointer> m_headerFooterBinderDocumentInfo;
};
