/*
 * Turns compiled text into a paged print view and either prints it or writes it as a PDF.
 * printCompiledText drives the run: it has the view built and the header and footer facts
 * collected page by page, hands the view to the print runner, and for a PDF goes on to finishing,
 * filtering, conversion and a final rename. This object is the view's printing delegate during the
 * run, and its answers rest on members filled just before the runner starts and cleared just after
 * it. Those members count pages from 1, while some index sets given to the view count from 0.
 */
#include "app/compile/PLMCompilePrintJob.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/MakoPDFConverter.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompilePrintPages.h"
#include "app/compile/PLMPDFFinishing.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/pagelayout/JXKWNTypesetter.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/ReleaseOnWorker.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontCoverage.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>

using platform::AttributedString;
using platform::IndexSet;
using platform::Range;

namespace compileprintjob {

// The form feed character, which stands in the text where a page is forced to end.
constexpr QChar JobPageBreak = QChar(0x000C);

// Only the presence of the attribute matters, so split runs are good enough and the walk stops at
// the first valid value.
bool textCarries(const AttributedString& text, const QString& name)
{
    bool found = false;
    text.enumerateAttribute(name, Range(0, text.length()),
        platform::EnumerationOption::LongestEffectiveRangeNotRequired, [&](const QVariant& value, Range, bool& stop) {
            if (value.isValid()) {
                found = true;
                stop = true;
            }
        });
    return found;
}

// A stretch of text that prints as a blank page: only white space, or only the blank-page tag.
bool isBlankSegment(const QString& segment)
{
    const QString trimmed = segment.trimmed();
    // An empty stretch, as between two page breaks in a row, counts as blank too, since all_of is
    // true for an empty range.
    if (std::all_of(
            segment.begin(), segment.end(), [](QChar c) { return platform::isWhitespaceOrNewline(c.unicode()); }))
        return true;
    // The tag must be all there is apart from white space around it; a page with the tag and other
    // text is not blank.
    return trimmed.compare(QStringLiteral("<$blank_page>"), Qt::CaseInsensitive) == 0;
}

// The quoted parts are literal text. The closing Z marks universal time in a PDF date, so the
// clock has to be read in UTC and not in local time.
QString pdfDateNow()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
}

} // namespace compileprintjob
using namespace compileprintjob;

PLMCompilePrintJob::PLMCompilePrintJob(PLMCompileDraftHelper& engine)
    : m_engine(engine)
{
}

PLMCompilePrintJob::~PLMCompilePrintJob() = default;

// An empty destination means printing, otherwise a PDF is written there. Failures up to the
// printed file, a full disk and a failed rename end the call with an error; later steps that fail
// only add a warning, and the best file made so far is saved.
PLMCompilePrintJob::Result PLMCompilePrintJob::printCompiledText(
    const AttributedString& text, const QString& destination, const QStringList& tagNames, const QString& jobTitle)
{
    (void)jobTitle;
    Result result;
    const QVariantMap& format = m_engine.formatCompileOptions();
    const QVariantMap& project = m_engine.projectCompileOptions();
    const bool pdf = !destination.isEmpty();

    // Temporary files live beside the destination (so that the finished file can replace it by rename) in
    // one private folder that goes with this call.
    std::optional<QTemporaryDir> folder;
    QString rawPath;
    if (pdf) {
        // The sweep comes before the new folder is made and looks only in the destination's own
        // folder. The owner part of the pattern is optional, so folder names without it match too.
        // The time limit is in seconds, 86400 for one day.
        const QFileInfo target(destination);
        // What a compile killed here left (its folder names its process; an older one's lay a day untouched).
        static const QRegularExpression leftover(QStringLiteral("^\\.plum-pdf-(?:(?<owner>%1)-)?[A-Za-z0-9]{6}$")
                                                     .arg(platform::temporaryOwnerTokenPattern()));
        platform::removeTemporariesOfEndedOwners(target.absolutePath(), leftover, 24 * 60 * 60);
        folder.emplace(platform::ownedTemporaryTemplate(target.absolutePath(), QStringLiteral(".plum-pdf-")));
        // The folder cannot be made when, for example, the destination's folder is not writable.
        // That is reported before any layout work is done.
        if (!folder->isValid()) {
            result.errorMessage
                = QStringLiteral("The PDF file could not be written to \"%1\".").arg(target.absolutePath());
            return result;
        }
        rawPath = folder->filePath(QStringLiteral("print.pdf"));
    }

    // Both stay empty when printing: null pointers tell the view builder that nobody wants links
    // or page numbers.
    QVariantList linkInfo;
    QVariantMap pageNumberInfo;
    std::unique_ptr<JXPageLayoutView> view = draftPrintingViewForText_PDFLinkInfo_pageNumberInfo(
        text, pdf ? &linkInfo : nullptr, pdf ? &pageNumberInfo : nullptr);
    // The delegate and the page facts must be in place before the runner starts, since the header
    // and footer questions are answered from them.
    view->setPrintingDelegate(this);
    buildHeaderAndFooterInformationForPrintView(*view);
    QString message;
    PrintRunner runner = m_printRunner;
    // A runner set from outside takes the place of both ways of output. The default one tells them
    // apart by the path: empty opens the print dialog, anything else writes the file.
    if (!runner) {
        runner = [this](JXPageLayoutView& printed, const QString& path, QString* error) {
            if (path.isEmpty())
                return printed.printWithDialog(m_dialogParent);
            return printed.writePDFToFile(path, error);
        };
    }
    // Cleared right before the run, so that an earlier failed write elsewhere is not taken for the
    // reason of this one.
    platform::clearLastWriteFailure();
    const bool finished = runner(*view, rawPath, &message);
    // Done on success and on failure alike, before any return, so the view keeps no pointer to
    // this object and the page facts do not leak into the next run.
    view->setPrintingDelegate(nullptr);
    clearHeaderAndFooterInformation();
    if (!finished) {
        // The cut file stays in the private folder, which goes with this call: the old output is kept whole.
        // It goes before the room is measured, which it would take up.
        if (pdf && platform::lastWriteFailureWasDiskFull()) {
            folder.reset();
            message = platform::diskFullDescription(destination);
        } else if (pdf)
            // The work file's name means nothing to the writer: the file they chose is named.
            message.replace(QStringLiteral("\u201cprint.pdf\u201d"),
                QStringLiteral("\u201c%1\u201d").arg(QFileInfo(destination).fileName()));
        // A runner that fails without a message is taken as cancelled. The dialog branch of the
        // default runner never sets one.
        result.errorMessage = message.isEmpty() ? QStringLiteral("The print job was cancelled.") : message;
        return result;
    }
    // Characters no installed font has are drawn as boxes or not at all: the writer hears which.
    if (const QString missing = platform::FontCoverage::descriptionOfMissing(
            platform::FontCoverage::installedFonts().missingScripts(view->textStorage()->string()));
        !missing.isEmpty())
        result.warnings << missing;
    // A print job ends here; it has no file to finish, but the font warning above still reaches
    // the caller.
    if (!pdf) {
        result.succeeded = true;
        return result;
    }

    // Points to the newest usable file. Each later step moves it on only when it succeeded, so a
    // failed step leaves the previous file to be saved.
    QString outputPath = rawPath;
    {
        const bool printOnDemand = format.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool();
        PLMPDFFinishRequest request;
        // Print on demand gets neither links nor outline, and the finishing is told to remove the
        // annotations already in the file.
        if (!printOnDemand) {
            request.links = PDFLinkEntriesForLinkInfo(linkInfo);
            if (!pageNumberInfo.isEmpty())
                request.outline = PDFOutlineNodesForPageNumberInfo(pageNumberInfo);
        }
        // What the links and the outline were read from: nothing reads it again.
        platform::releaseOnWorker(std::move(linkInfo));
        platform::releaseOnWorker(std::move(pageNumberInfo));
        request.removeAllAnnotations = printOnDemand;
        if (willInsertPDFCover()) {
            request.coverPDFPath = folder->filePath(QStringLiteral("cover.pdf"));
            // If the cover cannot be made, the path is emptied so that the finishing does not look
            // for a file that is not there, and the PDF is saved without it.
            if (!writeCoverPageToPath(request.coverPDFPath, &request.coverTrimBox, &request.coverBleedBox)) {
                request.coverPDFPath.clear();
                result.warnings << QStringLiteral("The cover page could not be made.");
            }
        }
        request.info.title = m_engine.metaDataProjectTitle();
        request.info.author = m_engine.metaDataAuthorName();
        const QVariant subjects = project.value(PLMCompileProjectDocumentSubjects);
        // The setting may hold one string or a list. A list of "History" and "Ships" is written as
        // "History, Ships".
        request.info.subject = subjects.typeId() == QMetaType::QString
            ? subjects.toString()
            : subjects.toStringList().join(QStringLiteral(", "));
        const QVariant keywords = project.value(PLMCompileProjectDocumentKeywords);
        // A single string is split at its commas: "sea, ships" gives "sea" and " ships", and the
        // loop below trims the second to "ships".
        request.info.keywords = keywords.typeId() == QMetaType::QString
            ? keywords.toString().split(u',', Qt::SkipEmptyParts)
            : keywords.toStringList();
        for (QString& keyword : request.info.keywords)
            keyword = keyword.trimmed();
        request.info.creator = QStringLiteral("Plumener (%1)").arg(QStringLiteral(PLUMENER_VERSION));
        request.info.date = pdfDateNow();
        const QString finishedPath = folder->filePath(QStringLiteral("finished.pdf"));
        QString error;
        // The finishing reads the printed file once: whether it opens at all is its answer too.
        bool unreadable = false;
        // Cleared once more, because the finishing has its own failure to report and the branches
        // below tell a full disk from other causes by it.
        platform::clearLastWriteFailure();
        if (PLMPDFFinishing::finishPDF(rawPath, finishedPath, request, &error, &unreadable)) {
            outputPath = finishedPath;
        } else if (platform::lastWriteFailureWasDiskFull() || error.contains(QLatin1String("No space left on device"))
            || error.contains(QLatin1String("Disk quota exceeded"))) {
            // The finished file did not fit beside the destination: the old output stays, and the disk is named
            // rather than the work file that could not be written, with the room left once the work files went.
            folder.reset();
            result.errorMessage = platform::diskFullDescription(destination);
            return result;
        } else if (unreadable) {
            result.warnings << QStringLiteral("The printed PDF could not be opened again; it was saved without "
                                              "links, outline or document information.");
        } else {
            result.warnings
                << QStringLiteral("The PDF could not be finished (%1); it was saved as printed.").arg(error);
        }
        // A file that could not be opened again is not passed on to the filter or the converter,
        // which would have to read it too. It is saved just as it was printed.
        if (!unreadable) {
            const bool pdfx = printOnDemand || format.value(PLMCompileFormatPDFConvertToGenericPDFX1a).toBool();
            outputPath = filteredAndConvertedPDF(outputPath, *folder, pdfx, &result.warnings);
        }
    }

    // The finished file replaces the destination in one step.
    if (std::rename(QFile::encodeName(outputPath).constData(), QFile::encodeName(destination).constData()) != 0) {
        result.errorMessage = QStringLiteral("The PDF file could not be saved as \"%1\".").arg(destination);
        return result;
    }
    // Tags are set only once the file stands under its final name, and a failure here does not
    // undo the saved PDF.
    if (!tagNames.isEmpty() && !JXFileManagerExtensions::setTagNames_forFileAtPath(tagNames, destination))
        result.warnings << QStringLiteral("The tags could not be set on the PDF file.");
    result.succeeded = true;
    return result;
}

// Gives no filter when neither PDF/X nor a smaller file is wanted. Bleed box, trim box and
// flattening follow pdfx, the image settings follow the project's reduction option, and the two
// can be on together.
std::optional<JXPDFQuartzFilter> PLMCompilePrintJob::temporaryQuartzFilter(bool pdfx) const
{
    const QVariantMap& project = m_engine.projectCompileOptions();
    const bool reduce = project.value(PLMCompileProjectPDFReduceFileSize).toBool();
    if (!pdfx && !reduce)
        return std::nullopt;
    JXPDFQuartzFilter filter;
    filter.setFilterName(QStringLiteral("Plumener PDF"));
    filter.setReducesFileSize(reduce);
    filter.setAddsBleedBox(pdfx);
    filter.setAddsTrimBox(pdfx);
    filter.setFlattensTransparency(pdfx);
    if (reduce) {
        // Images are reduced either by scale (2) or by resolution (1). The value not in use is set
        // to 0; for another type both keep the filter's defaults.
        const qint64 type = project.value(PLMCompileProjectPDFImageResolutionCompressionType).toLongLong();
        if (type == 2) {
            filter.setImageScaleFactor(project.value(PLMCompileProjectPDFImageScale).toDouble());
            filter.setImageResolution(0);
        } else if (type == 1) {
            filter.setImageResolution(project.value(PLMCompileProjectPDFImageResolution).toDouble());
            filter.setImageScaleFactor(0);
        }
        filter.setUsesImageScaleInterpolation(true);
        filter.setImageCompressionQualityFactor(project.value(PLMCompileProjectPDFImageCompressionQuality).toDouble());
        filter.setMaxImageSize(project.value(PLMCompileProjectPDFImageMaxSize).toLongLong());
        filter.setMinImageSize(0);
    }
    return filter;
}

// Runs up to two steps, each reading the file the one before left in current. A step that fails
// adds a warning and leaves current alone, so the returned path is the input itself when nothing
// worked or nothing was asked for.
QString PLMCompilePrintJob::filteredAndConvertedPDF(
    const QString& path, const QTemporaryDir& folder, bool pdfx, QStringList* warnings) const
{
    QString current = path;
    // Image reduction: one Ghostscript pass with the filter's settings (PDF/X conversion follows apart).
    if (std::optional<JXPDFQuartzFilter> filter = temporaryQuartzFilter(pdfx); filter && filter->reducesFileSize()) {
        filter->writeQuartzFilterToPath(folder.filePath(QStringLiteral("plum-pdf.qfilter")));
        const QString gs = JXPDFQuartzFilter::ghostscriptPath();
        const QString filtered = folder.filePath(QStringLiteral("filtered.pdf"));
        if (gs.isEmpty()) {
            *warnings << QStringLiteral("Ghostscript is not installed: the PDF was not filtered.");
        } else {
            QProcess process;
            // Declared after the process, so it is destroyed before the process it refers to.
            const platform::ChildProcessTether tether(process);
            process.start(gs, filter->ghostscriptArguments(current, filtered));
            // Waits at most 300000 ms, which is five minutes. A timeout, a crash, a nonzero exit
            // code or a missing output file all count as failure, and a process still running is
            // killed when process goes out of scope.
            if (process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit
                && process.exitCode() == 0 && QFile::exists(filtered))
                current = filtered;
            else
                *warnings << QStringLiteral("The PDF could not be filtered; it was saved unfiltered.");
        }
    }
    if (pdfx) {
        const QString converted = folder.filePath(QStringLiteral("pdf-temp.pdf"));
        QString message;
        if (MakoPDFConverter::sharedConverter().convertPDFAtPath_toPDFX1aAtPath(current, converted, &message))
            current = converted;
        else
            *warnings
                << QStringLiteral("The PDF could not be converted to PDF/X-1a (%1); it is a plain PDF.").arg(message);
    }
    return current;
}

// The order matters throughout: prepare the text, lay it out, let the passes that move text run,
// and only then derive page lists, first pages, page numbers and links, all of which depend on
// where the pages finally break. linkInfo and pageNumberInfo may be null when the caller does not
// need them.
std::unique_ptr<JXPageLayoutView> PLMCompilePrintJob::draftPrintingViewForText_PDFLinkInfo_pageNumberInfo(
    const AttributedString& compiledText, QVariantList* linkInfo, QVariantMap* pageNumberInfo)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    const QVariantMap& project = m_engine.projectCompileOptions();
    const bool forPrint = m_engine.compileFileType() == PLMCompileOutputType::Print;
    // The same flag widens the print info here and sets the trim insets further down. The two
    // belong together, so a change to one needs the other.
    const bool printMarks = project.value(PLMCompileProjectAddPrintMarks).toBool();
    const platform::PrintInfo printInfo
        = PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            format, m_engine.mainDocument(), printMarks);

    platform::MutableAttributedString text(PLMCompilePrintPages::workAroundHPCourierItalicBugForText_printInfo(
        compiledText, printInfo, m_engine.compileFileType()));
    PLMCompilePrintPages::reduceSizeOfPageBreakCharactersInTextForPrinting(text);
    AttributedString prepared = text;
    // Needed only when links are collected for a PDF.
    if (linkInfo)
        prepared = attributedStringByRemovingLinksFromNewlinesInText(prepared);

    auto view = std::make_unique<JXPageLayoutView>(QRectF(0, 0, 100, 100));
    view->setLayoutOrientation(0);
    view->setPrintInfo(printInfo);

    // This is a copy that is filled in over the rest of the method; nothing in it reaches the view
    // before setPrintingOptions.
    JXPageLayoutView::PrintingOptions options = view->printingOptions();
    PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        &options.headerMargin, &options.footerMargin, format, m_engine.compileFileType());
    // The printable area is respected only on paper, whatever the format says for a PDF.
    options.headerAndFooterMarginsRespectImageablePageBounds = forPrint
        && (format.value(PLMCompileFormatUseProjectPageSetup).toBool()
            || format.value(PLMCompileFormatPageHeaderAndFooterRespectPrintableArea).toBool());
    if (printMarks)
        view->setTrimInsets(QMarginsF(36, 36, 36, 36));
    view->layoutManager()->setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling::ProportionallyDown);
    platform::LayoutHyphenation::setFactor(
        *view->layoutManager(), format.value(PLMCompileFormatUseHyphenation).toBool() ? 0.9f : 0.0f);
    auto typesetter = std::make_unique<JXKWNTypesetter>();
    // Widow and orphan control stays off in the typesetter because separate passes below take care
    // of it. Keep-with-next is switched on only if the text has such paragraphs at all.
    typesetter->setAvoidsWidowsAndOrphans(false);
    typesetter->setAllowsKeepWithNext(textCarries(prepared, JXKeepWithNextAttributeName));
    view->layoutManager()->setTypesetter(std::move(typesetter));

    const bool avoidWidows = format.value(PLMCompileFormatAvoidWidowsAndOrphans).toBool();
    // Text with footnotes goes its own way: it is laid out once without them, the footnote rules
    // are set, and then the footnotes are placed by processFootnotesForPrintingIfNecessary. The
    // rules must be set before that call, which works from them.
    if (textCarries(prepared, JXPageViewFootnoteAttributeName)) {
        view->setPrintingSupportsFootnotes(true);
        view->setFootnotesDividerStyle(format.value(PLMCompileFormatFootnoteSeparatorStyle).toLongLong());
        view->setUpForPrintingWithText_processFootnotes(prepared, false);
        view->ensureLayoutForAll();
        view->setAllowSplitFootnotesAcrossPages(
            format.value(PLMCompileFormatAllowFootnotesToSplitAcrossPages).toBool());
        view->setKeepFootnotesAtBottomOfPage(format.value(PLMCompileFormatKeepFootnotesAtBottomOfPage).toBool());
        view->setCenterSingleLineFootnotes(format.value(PLMCompileFormatCenterSingleLineFootnotes).toBool());
        // The general widow setting covers the footnotes as well; the format's own footnote
        // setting can only add to it.
        view->setProcessWidowAndOrphanControlWithFootnotes(avoidWidows);
        view->setAvoidWidowsAndOrphansInFootnotes(
            format.value(PLMCompileFormatFootnotesAvoidWidowsAndOrphans).toBool() || avoidWidows);
        view->processFootnotesForPrintingIfNecessary();
    } else {
        view->setUpForPrintingWithText_processFootnotes(prepared, false);
        view->ensureLayoutForAll();
        // Printed screenplays keep their speeches together by their own pass (widows and orphans included).
        if (format.value(PLMCompileFormatScreenplayFixScriptElementsAcrossPages).toBool())
            m_engine.insertMoresAndContdsIfNecessaryForScriptElementsInPrintView(*view);
        else if (avoidWidows)
            view->adjustLayoutToAvoidWidowsAndOrphans();
    }

    PLMCompilePrintPages::replaceBlankLinesAtTopOrBottomOfPagesInPrintingViewIfNecessary(*view, format);
    PLMCompilePrintPages::performPageRestartAutonumberingInPrintView(*view);
    // The two passes above may have changed the text, so the layout is completed again before
    // pages are counted and sorted into right and left ones.
    view->ensureLayoutForAll();
    IndexSet recto, verso;
    PLMCompilePrintPages::getRectoPageIndexes_versoPageIndexes_forPrintView(&recto, &verso, *view);
    view->setRectoPageIndexesForPrinting(recto);
    view->setVersoPageIndexesForPrinting(verso);
    view->setIgnoredPagesIndexesForPrinting(PLMCompilePrintPages::nonPrintingPagesforPrintingView(*view));

    const bool firstPages = format.value(PLMCompileFormatDifferentFirstPageHeaderAndFooter).toBool();
    const bool alternate = format.value(PLMCompileFormatDifferentAlternatePageHeaderAndFooter).toBool();
    const bool newPages = format.value(PLMCompileFormatDifferentNewPageHeaderAndFooter).toBool();
    const bool backMatter = format.value(PLMCompileFormatDifferentBackMatterHeaderAndFooter).toBool();
    const AttributedString header = m_engine.attributedHeaderString();
    const AttributedString footer = m_engine.attributedFooterString();
    // A kind that is switched off stays empty and is not even asked for, so it cannot make anyText
    // true below.
    const AttributedString firstHeader = firstPages ? m_engine.attributedFirstPageHeaderString() : AttributedString();
    const AttributedString firstFooter = firstPages ? m_engine.attributedFirstPageFooterString() : AttributedString();
    const AttributedString altHeader = alternate ? m_engine.attributedAlternateHeaderString() : AttributedString();
    const AttributedString altFooter = alternate ? m_engine.attributedAlternateFooterString() : AttributedString();
    const AttributedString newHeader = newPages ? m_engine.attributedNewPagesHeaderString() : AttributedString();
    const AttributedString newFooter = newPages ? m_engine.attributedNewPagesFooterString() : AttributedString();
    const AttributedString backHeader = backMatter ? m_engine.attributedBackMatterHeaderString() : AttributedString();
    const AttributedString backFooter = backMatter ? m_engine.attributedBackMatterFooterString() : AttributedString();
    const bool anyText = !header.isEmpty() || !footer.isEmpty() || !firstHeader.isEmpty() || !firstFooter.isEmpty()
        || !altHeader.isEmpty() || !altFooter.isEmpty() || !newHeader.isEmpty() || !newFooter.isEmpty()
        || !backHeader.isEmpty() || !backFooter.isEmpty();
    // With no text of any kind the view keeps the header and footer texts it already had.
    // Otherwise only the kinds switched on overwrite theirs.
    if (anyText) {
        options.headerText = header;
        options.footerText = footer;
        if (firstPages) {
            options.firstPagesHeaderText = firstHeader;
            options.firstPagesFooterText = firstFooter;
        }
        if (alternate) {
            options.alternateHeaderText = altHeader;
            options.alternateFooterText = altFooter;
        }
        if (newPages) {
            options.sectionStartHeaderText = newHeader;
            options.sectionStartFooterText = newFooter;
        }
        if (backMatter) {
            options.backMatterHeaderText = backHeader;
            options.backMatterFooterText = backFooter;
        }
    }
    options.usesVerticalHeadersAndFooters = format.value(PLMCompileFormatUsesVerticalHeadersAndFooters).toBool();
    options.drawsDividersForHeaders = format.value(PLMCompileFormatDrawsHeaderDividers).toBool();
    options.drawsDividersForFooters = format.value(PLMCompileFormatDrawsFooterDividers).toBool();

    qint64 firstRegular = 1, firstBack = JXPageLayoutView::NotFound;
    getFirstPagesForRegularHeaderAndFooter_andBackMatterHeaderAndFooter_forPrintView(&firstRegular, &firstBack, *view);
    options.hasDifferentHeaderAndFooterForFirstPages = firstPages;
    // Leaving the first pages out of the count is possible only when they have headers and footers
    // of their own.
    options.countsFirstPages = firstPages ? format.value(PLMCompileFormatCountFirstPages).toBool() : true;
    options.usesAlternatingPagesForPrinting = alternate;
    options.hasDifferentHeaderAndFooterForBackMatter = backMatter;
    view->setPrintingOptions(options);
    view->setFirstRealPageForRegularHeaderAndFooter(firstRegular);
    view->setFirstRealPageForBackMatterHeaderAndFooter(firstBack);

    // Links need the page number facts too, so the facts are gathered if either result is wanted.
    QVariantMap info;
    // The cover is announced here because it adds a page in front of the text; printCompiledText
    // asks willInsertPDFCover again when it adds that page.
    PLMCompilePrintPages::processPageNumberVariablesInPrintView_pageNumberInfo(
        *view, willInsertPDFCover(), (linkInfo || pageNumberInfo) ? &info : nullptr);
    if (pageNumberInfo)
        *pageNumberInfo = info;
    if (linkInfo) {
        // Reads the facts gathered just above, so it cannot come before them. Footnote links are
        // added behind the others.
        QVariantList entries = PDFLinkInfoForPrintView_pageNumberInfo(*view, info);
        entries += footnotePDFLinkInfoForPrintView(*view);
        *linkInfo = entries;
    }
    // Links mean nothing on paper, so a print compile drops them even when the project keeps
    // hyperlinks.
    if (forPrint || project.value(PLMCompileProjectRemoveAllHyperlinks).toBool()) {
        if (platform::TextStorage* storage = view->textStorage())
            removeAllPlumenerLinksInText(*storage);
    }
    // Comes last, after the final change to the text.
    view->updatePrintedPagesAndViewsMap();
    return view;
}

// --- Headers and footers

void PLMCompilePrintJob::buildHeaderAndFooterInformationForPrintView(JXPageLayoutView& view)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    QHash<qint64, PLMBinderDocumentPointer> pageItems;
    // No value means that the format does not use the feature, so nothing is collected for it.
    // Page 1 opens a section without a break before it.
    std::optional<IndexSet> newSections, singles;
    if (format.value(PLMCompileFormatDifferentNewPageHeaderAndFooter).toBool())
        newSections = IndexSet {1};
    if (format.value(PLMCompileFormatNoHeaderOrFooterOnSinglePages).toBool())
        singles = IndexSet {};
    IndexSet blanks, seen;
    qint64 nextUnmapped = 1;
    qsizetype segmentStart = 0;
    PLMBinderDocumentPointer current = binderDocumentForPrintingView_onPage(view, 1);
    const platform::TextStorage* storage = view.textStorage();
    const qint64 pageCount = qint64(view.realPageCount());
    const IndexSet& withFootnotes = view.indexesOfPagesWithFootnotes();
    if (storage) {
        const QString& text = storage->string();
        for (qsizetype i = text.indexOf(JobPageBreak); i >= 0; i = text.indexOf(JobPageBreak, i + 1)) {
            const qint64 page = view.realPageNumberForCharacterAtIndex(i);
            // A break that the layout places on no real page is passed over.
            if (page < 1 || page > pageCount)
                continue;
            // The text after a break starts on the next page, so a break on page 4 makes page 5
            // the start of a section.
            if (newSections)
                newSections->add(page + 1);
            // A stretch fills exactly one page when its break is on page 1 or on the page right
            // after the last break. With breaks on pages 1, 2 and 4, pages 1 and 2 stand alone,
            // while pages 3 and 4 form one stretch.
            const qint64 lastSeen = seen.isEmpty() ? 0 : *std::prev(seen.end());
            if ((page == 1 || (!seen.isEmpty() && page == lastSeen + 1)) && !withFootnotes.contains(page - 1)) {
                // Blank pages go in counted from 0 and single pages from 1, so page 3 is entered
                // as 2 or as 3. A page is never put in both sets here.
                if (isBlankSegment(text.mid(segmentStart, i - segmentStart)))
                    blanks.add(page - 1);
                else if (singles)
                    singles->add(page);
            }
            // A break on the last page but one leaves the rest of the text alone on the last page.
            // No further break would report that page, so it is judged here.
            if (page == pageCount - 1) {
                if (isBlankSegment(text.mid(i + 1)))
                    blanks.add(pageCount - 1);
                else if (singles)
                    singles->add(pageCount);
            }
            // With breaks on pages 2 and 5 of 7, pages 1 to 2 go to the first item, 3 to 5 to the
            // second, and the rest is filled in after the loop.
            if (current)
                for (qint64 p = nextUnmapped; p <= page; ++p)
                    pageItems.insert(p, current);
            nextUnmapped = page + 1;
            // If no item starts on the next page, the current one runs on, so a break inside an
            // item does not end it.
            if (PLMBinderDocumentPointer next = binderDocumentForPrintingView_onPage(view, page + 1))
                current = next;
            seen.add(page);
            segmentStart = i + 1;
        }
    }
    if (current)
        for (qint64 p = nextUnmapped; p <= pageCount; ++p)
            pageItems.insert(p, current);
    m_headerFooterBinderDocumentInfo = pageItems;
    // An empty set is stored as no value, so the delegate methods need to test only one thing.
    m_newSectionPageNumbers = newSections && !newSections->isEmpty() ? newSections : std::nullopt;
    m_singlePageNumbers = singles && !singles->isEmpty() ? singles : std::nullopt;
    if (!blanks.isEmpty())
        view.setBlankPageIndexesForPrinting(blanks);
}

void PLMCompilePrintJob::clearHeaderAndFooterInformation()
{
    m_newSectionPageNumbers.reset();
    m_singlePageNumbers.reset();
    m_headerFooterBinderDocumentInfo.clear();
}

// Finds the item that starts on the page, not the one that merely continues there, by its title
// attribute. The result is null for a page without text, without such a start, or when there is no
// binder.
PLMBinderDocumentPointer PLMCompilePrintJob::binderDocumentForPrintingView_onPage(
    JXPageLayoutView& view, qint64 realPage) const
{
    const Range range = view.characterRangeForPage(realPage);
    const platform::TextStorage* storage = view.textStorage();
    PLMBinderTree* binder = m_engine.binderController();
    if (range.isNotFound() || range.length == 0 || !storage || !binder)
        return {};
    QString uuid;
    storage->enumerateAttribute(PLMBinderDocTitleInfo, range, {}, [&](const QVariant& value, Range run, bool& stop) {
        if (!value.isValid())
            return;
        Range whole;
        storage->attribute(PLMBinderDocTitleInfo, run.location, &whole);
        // The walk is cut to the page, so a run from 480 to 520 on a page starting at 500 is
        // reported at 500. Its full range shows that it began earlier, and it is left out.
        if (whole.location < range.location)
            return;
        uuid = value.toMap().value(QStringLiteral("BinderUUID")).toString();
        stop = true;
    });
    return uuid.isEmpty() ? PLMBinderDocumentPointer() : binder->binderDocumentForUniqueID(uuid);
}

// Starts from fixed answers, page 1 for the regular texts and NotFound for the back matter, and
// keeps a question open only while the format, the settings and a matter folder all allow it to be
// searched. Only open questions are then answered from the text.
void PLMCompilePrintJob::getFirstPagesForRegularHeaderAndFooter_andBackMatterHeaderAndFooter_forPrintView(
    qint64* regularOut, qint64* backOut, JXPageLayoutView& view)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    const quint64 type = m_engine.compileFileType();
    const QString identifier = format.value(PLMCompileFormatIdentifier).toString();
    const QVariantMap& settings = m_engine.formatSettings();
    qint64 regular = 1, back = JXPageLayoutView::NotFound;
    bool regularOpen = false, backOpen = false;
    if (format.value(PLMCompileFormatDifferentFirstPageHeaderAndFooter).toBool()) {
        // A page number above 0 in the format is final; 0 or less asks for the page to be found.
        const qint64 given = format.value(PLMCompileFormatFirstPageForRegularHeaderAndFooter).toLongLong();
        if (given > 0)
            regular = given;
        else
            regularOpen = true;
    }
    backOpen = format.value(PLMCompileFormatDifferentBackMatterHeaderAndFooter).toBool();
    if (regularOpen
        && !PLMCompileDraftHelper::addFrontMatterforCompileFileType_formatIdentifier_formatSettings(
            type, identifier, settings))
        regularOpen = false;
    if (backOpen
        && !PLMCompileDraftHelper::addBackMatterforCompileFileType_formatIdentifier_formatSettings(
            type, identifier, settings))
        backOpen = false;
    PLMBinderDocumentList frontItems, backItems;
    // The folder itself counts as matter only when it is a text without children; otherwise its
    // text descendants are what to look for.
    auto matterItems = [](const PLMBinderDocumentPointer& folder) {
        PLMBinderDocumentList items;
        if (folder->isTextType() && folder->binderChildren().isEmpty())
            items << folder;
        items += folder->textBasedDescendants();
        return items;
    };
    if (regularOpen) {
        if (PLMBinderDocumentPointer folder
            = m_engine
                  .frontMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(
                      type, identifier, settings, m_engine.projectCompileOptions()))
            frontItems = matterItems(folder);
        else
            regularOpen = false;
    }
    if (backOpen) {
        if (PLMBinderDocumentPointer folder
            = m_engine.backMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(
                type, identifier, settings, m_engine.projectCompileOptions()))
            backItems = matterItems(folder);
        else
            backOpen = false;
    }
    PLMBinderTree* binder = m_engine.binderController();
    const platform::TextStorage* storage = view.textStorage();
    if ((regularOpen || backOpen) && storage && binder) {
        storage->enumerateAttribute(
            PLMBinderDocTitleInfo, Range(0, storage->length()), {}, [&](const QVariant& value, Range run, bool& stop) {
                if (!value.isValid())
                    return;
                const PLMBinderDocumentPointer item
                    = binder->binderDocumentForUniqueID(value.toMap().value(QStringLiteral("BinderUUID")).toString());
                if (!item)
                    return;
                // Runs come in text order, so the first item outside the front matter fixes the
                // regular page. Back matter is looked for only once that question is closed, and
                // the walk stops when both are.
                if (regularOpen) {
                    if (!frontItems.contains(item)) {
                        regular = view.realPageNumberForCharacterAtIndex(run.location);
                        regularOpen = false;
                    }
                } else if (backOpen && backItems.contains(item)) {
                    back = view.realPageNumberForCharacterAtIndex(run.location);
                    backOpen = false;
                }
                stop = !regularOpen && !backOpen;
            });
    }
    if (regularOpen)
        regular = 1;
    if (regularOut)
        *regularOut = regular;
    if (backOut)
        *backOut = back;
}

// Gives an empty string for a page that must stay bare, the text unchanged when it has no title
// tags, and otherwise a copy with the titles filled in. Each page starts from the view's text
// again, so titles of one page never carry over to another.
std::optional<AttributedString> PLMCompilePrintJob::headerOrFooterAnswer(
    const AttributedString& text, qint64 realPage, bool isBlank) const
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    if ((m_singlePageNumbers && m_singlePageNumbers->contains(realPage))
        || (isBlank && format.value(PLMCompileFormatNoHeaderOrFooterOnBlankPages).toBool()))
        return AttributedString();
    static const QString titleTag = QStringLiteral("<$sectiontitle>");
    static const QString parentTag = QStringLiteral("<$sectionParentTitle>");
    const QString& string = text.string();
    const bool hasTitle
        = !StringEscapeParsing::rangeOfUnescapedString_options(string, titleTag, platform::CaseInsensitiveSearch)
               .isNotFound();
    const bool hasParent
        = !StringEscapeParsing::rangeOfUnescapedString_options(string, parentTag, platform::CaseInsensitiveSearch)
               .isNotFound();
    // Most of the work below is spared when no unescaped title tag is present.
    if (!hasTitle && !hasParent)
        return text;
    QString title, parentTitle;
    bool parentFound = false;
    const PLMBinderDocumentPointer item = m_headerFooterBinderDocumentInfo.value(realPage);
    if (item) {
        title = item->displayTitleForMainDocument(m_engine.mainDocument());
        if (title.isEmpty())
            title = QStringLiteral("Untitled Section");
        if (const PLMBinderDocumentPointer parent = item->binderParent()) {
            parentTitle = parent->displayTitleForMainDocument(m_engine.mainDocument());
            parentFound = !parentTitle.isEmpty();
        }
    } else {
        // Equal length plus a found tag means that the text is nothing but the tag. Such a header
        // is dropped on a page without an item, while one with other text falls back to the
        // project's short title.
        if ((hasTitle && string.size() == titleTag.size()) || (hasParent && string.size() == parentTag.size()))
            return AttributedString();
        title = m_engine.metaDataAbbreviatedProjectTitle();
    }
    if (!parentFound)
        parentTitle = (hasParent && string.size() == parentTag.size()) ? QString() : QStringLiteral("Untitled Part");

    platform::MutableAttributedString result(text);
    auto replaceAll = [&](const QString& tag, const QString& value, bool exactCase) {
        qsizetype from = 0;
        while (true) {
            const QString& current = result.string();
            const qsizetype found = current.indexOf(tag, from, exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            if (found < 0)
                return;
            // An odd number of backslashes escapes the tag. One before it leaves the tag in the
            // text, two are an escaped backslash and the tag is replaced.
            qsizetype slashes = 0;
            for (qsizetype k = found - 1; k >= 0 && current.at(k) == u'\\'; --k)
                ++slashes;
            if (slashes % 2 == 1) {
                from = found + tag.size();
                continue;
            }
            result.replaceCharacters(Range(found, tag.size()), value);
            // Continues behind the inserted title, so a title that contains the tag itself cannot
            // loop for ever.
            from = found + value.size();
        }
    };
    // The upper-case tags must go first and match exactly. The passes that ignore case would
    // otherwise take them too and put the title in without capitals.
    replaceAll(QStringLiteral("<$SECTIONTITLE>"), title.toUpper(), true);
    replaceAll(titleTag, title, false);
    replaceAll(QStringLiteral("<$SECTIONPARENTTITLE>"), parentTitle.toUpper(), true);
    replaceAll(parentTag, parentTitle, false);

    // Titles may carry Markdown emphasis; it becomes formatting where the titles were put.
    const bool underlines
        = platform::UserDefaults::standard().boolForKey(JXMarkdownConversionSupportsUnderlineDefaultsKey);
    // Ignores case so that titles inserted in capitals are found as well. An empty title is
    // refused, since it would be found at every position without moving forward.
    auto convertOccurrences = [&](const QString& value) {
        if (value.isEmpty())
            return;
        qsizetype from = 0;
        while (true) {
            const qsizetype found = result.string().indexOf(value, from, Qt::CaseInsensitive);
            if (found < 0)
                return;
            // Removing emphasis marks shortens the text, so each change is carried on. If a title
            // of 6 characters at 10 loses 2 asterisks, the second call gets length 4 and the
            // search goes on behind what is left.
            qsizetype change = 0, underscoreChange = 0;
            JXMutableAttributedStringMarkdown::convertAsterisksInRange_changeInLength(
                result, Range(found, value.size()), &change);
            JXMutableAttributedStringMarkdown::convertUnderscoresInRange_useUnderlines_changeInLength(
                result, Range(found, value.size() + change), underlines, &underscoreChange);
            from = found + value.size() + change + underscoreChange;
        }
    };
    if (hasTitle)
        convertOccurrences(title);
    if (hasParent)
        convertOccurrences(parentTitle);
    return AttributedString(result);
}

std::optional<AttributedString>
PLMCompilePrintJob::pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(
    JXPageLayoutView&, const AttributedString& header, qint64 realPageNumber, qint64, bool isBlank)
{
    return headerOrFooterAnswer(header, realPageNumber, isBlank);
}

std::optional<AttributedString>
PLMCompilePrintJob::pageLayoutView_shouldPrintFooter_forPage_printedPageNumber_isBlankPage(
    JXPageLayoutView&, const AttributedString& footer, qint64 realPageNumber, qint64, bool isBlank)
{
    return headerOrFooterAnswer(footer, realPageNumber, isBlank);
}

bool PLMCompilePrintJob::pageLayoutView_shouldUseNewPagesHeaderAndFooterForPage_isBlankPage(
    JXPageLayoutView&, qint64 realPageNumber, bool)
{
    // False when the format has no separate texts for new pages, because the set then has no
    // value.
    return m_newSectionPageNumbers && m_newSectionPageNumbers->contains(realPageNumber);
}
