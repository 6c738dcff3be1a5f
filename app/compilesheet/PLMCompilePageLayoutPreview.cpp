/*
 * Turns the header and footer texts of a compile format into a list of sample pages and shows them
 * in a popover. updatePageLayoutPreview() reads the format, output type and project options from
 * the sheet, has the list built by a temporary engine, and stores it before it touches the view,
 * whose delegate is this object. The view is built once, on the first update, and later updates
 * only reconfigure it. Showing the popover refreshes nothing once the view exists, so a change of
 * format or type has to be followed by updatePageLayoutPreview(); only the printer's marks option
 * is followed by a signal.
 */
#include "PLMCompilePageLayoutPreview.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace compilepagelayoutpreview {

// The six texts of a kind of page: left, centre and right header, then the footers.
QStringList keys(const QString& kind)
{
    // The kind sits in the middle of the key: "FirstPage" gives
    // "PLMCompileFormatFirstPageLeftHeaderString" first, and an empty kind gives the key of the
    // regular pages, "PLMCompileFormatLeftHeaderString".
    QStringList list;
    for (const char* place : {"Header", "Footer"}) {
        for (const char* side : {"Left", "Center", "Right"})
            list << QStringLiteral("PLMCompileFormat%1%2%3String").arg(kind, QLatin1String(side), QLatin1String(place));
    }
    return list;
}

// Must stay in the same order as the list from keys(), because the two are matched by index alone.
const char* const entryKeys[]
    = {"leftHeader", "centerHeader", "rightHeader", "leftFooter", "centerFooter", "rightFooter"};

} // namespace compilepagelayoutpreview

PLMCompilePageLayoutPreview::PLMCompilePageLayoutPreview(PLMCompileDraftSheetHost& sheet)
    : m_sheet(sheet)
{
}

PLMCompilePageLayoutPreview::~PLMCompilePageLayoutPreview()
{
    // The connection has the options record as its context, not this object, and its lambda holds
    // this pointer. The record can live longer than the preview, so the connection has to be cut
    // by hand.
    QObject::disconnect(m_marksConnection);
    if (m_view)
        m_view->setDelegate(nullptr);
}

QToolButton* PLMCompilePageLayoutPreview::makeButton(QWidget* parent)
{
    m_button = new QToolButton(parent);
    m_button->setObjectName(QStringLiteral("pageLayoutPreviewButton"));
    m_button->setToolTip(platform::localized("Page Layout Preview"));
    const QIcon icon = QIcon::fromTheme(QStringLiteral("document-page-setup"));
    if (icon.isNull())
        m_button->setText(platform::localized("Page"));
    else
        m_button->setIcon(icon);
    // The button is the context object, so the connection ends when its parent deletes it.
    QObject::connect(m_button, &QToolButton::clicked, m_button, [this] { showPageLayoutPreviewPopover(m_button); });
    return m_button;
}

void PLMCompilePageLayoutPreview::
    addHeaderFootersToPageLayoutPreview_keys_tempCompileHelper_formatCompileOptions_pageNumber(QVariantMap& entry,
        const QStringList& keys, PLMCompileDraftHelper& engine, const QVariantMap& formatOptions, qint64 pageNumber)
{
    using platform::TextAlignment;
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    // Indexes 0 to 2 are header texts and 3 to 5 footer texts, and the remainder by 3 gives the
    // side. Index 4, for example, is the centre footer: 4 % 3 = 1 selects Center, and the text is
    // stored under "centerFooter".
    for (int index = 0; index < 6 && index < keys.size(); ++index) {
        const QVariant value = formatOptions.value(keys.at(index));
        // A text the format does not have leaves its key out of the entry, while an empty string
        // that is present still goes through the engine.
        if (!value.isValid() || value.isNull())
            continue;
        const QString text = value.toString();
        const TextAlignment alignment = alignments[index % 3];
        const platform::AttributedString preview = index < 3
            ? engine.attributedHeaderComponentPreviewFromString_pageNumber_alignment(text, pageNumber, alignment)
            : engine.attributedFooterComponentPreviewFromString_pageNumber_alignment(text, pageNumber, alignment);
        entry.insert(QString::fromLatin1(compilepagelayoutpreview::entryKeys[index]), QVariant::fromValue(preview));
    }
}

QVariantList PLMCompilePageLayoutPreview::pageLayoutPreviewListForFormatCompileOptions_fileType_compileDraftHelper(
    const QVariantMap& formatOptions, quint64 fileType, PLMCompileDraftHelper& engine)
{
    using compilepagelayoutpreview::keys;
    QVariantList list;
    auto add = [&](const QString& kind, qint64 page, const QString& description, bool verso = false) {
        QVariantMap entry;
        addHeaderFootersToPageLayoutPreview_keys_tempCompileHelper_formatCompileOptions_pageNumber(
            entry, keys(kind), engine, formatOptions, page);
        entry.insert(QStringLiteral("description"), description);
        if (verso)
            entry.insert(QStringLiteral("isVerso"), true);
        list << entry;
    };
    // Final Draft has one kind of page.
    if (fileType == PLMCompileOutputType::FinalDraftFDX) {
        add(QString(), 1, platform::localized("Main Body"));
        return list;
    }
    const bool first = formatOptions.value(PLMCompileFormatDifferentFirstPageHeaderAndFooter).toBool();
    const bool newPages = formatOptions.value(PLMCompileFormatDifferentNewPageHeaderAndFooter).toBool();
    const bool verso = formatOptions.value(PLMCompileFormatDifferentAlternatePageHeaderAndFooter).toBool();
    const bool back = formatOptions.value(PLMCompileFormatDifferentBackMatterHeaderAndFooter).toBool();
    // n is the page number of the first page after the opening ones, and m that of the first
    // regular page. With first pages that count, new pages, verso and back matter all on, the
    // samples are numbered 1, 2, 3, 4 and 5. With only back matter on, the main body is page 1 and
    // the back matter page 2.
    const qint64 n = first && formatOptions.value(PLMCompileFormatCountFirstPages).toBool() ? 2 : 1;
    const qint64 m = newPages ? n + 1 : n;
    // The same first-page texts get a different label depending on where the regular headers
    // start: a value below 1, which a missing setting also gives, names them front matter.
    if (first)
        add(QStringLiteral("FirstPage"), 1,
            formatOptions.value(PLMCompileFormatFirstPageForRegularHeaderAndFooter).toLongLong() < 1
                ? platform::localized("Front Matter")
                : platform::localized("First Pages"));
    if (newPages)
        add(QStringLiteral("NewPage"), n, platform::localized("New Pages"));
    add(QString(), m, verso ? platform::localized("Recto Pages") : platform::localized("Main Body"));
    if (verso)
        add(QStringLiteral("Alternate"), m + 1, platform::localized("Verso Pages"), true);
    // Comes after the verso sample when there is one, so its number moves up by one then: with m =
    // 3 it is 5 with verso pages and 4 without.
    if (back)
        add(QStringLiteral("BackMatter"), verso ? m + 2 : m + 1, platform::localized("Back Matter"));
    return list;
}

QVariantList PLMCompilePageLayoutPreview::pageLayoutPreviewListForFormatCompileOptions_fileType(
    const QVariantMap& formatOptions, quint64 fileType) const
{
    PLMCompileDraftHelper* projectEngine = m_sheet.compileDraftHelper();
    PLMProjectPort* project = m_sheet.mainDocument();
    if (!projectEngine || !project)
        return {};
    // An engine of its own, so that the document's engine keeps its settings.
    PLMCompileDraftHelper engine(*project, projectEngine->sharedServices());
    // The engine needs all four settings before the list is built, since the header and footer
    // previews are made by calls on it.
    engine.setProjectCompileOptions(m_sheet.projectCompileOptions()->values());
    engine.setFormatCompileOptions(formatOptions);
    engine.setFormatSettings(m_sheet.formatSettingsValues());
    engine.setCompileFileType(fileType);
    return pageLayoutPreviewListForFormatCompileOptions_fileType_compileDraftHelper(formatOptions, fileType, engine);
}

void PLMCompilePageLayoutPreview::updatePageLayoutPreview()
{
    const QVariantMap& options = m_sheet.formatCompileOptions();
    const quint64 type = m_sheet.selectedCompileFileType();
    m_pageLayoutPreviews = pageLayoutPreviewListForFormatCompileOptions_fileType(options, type);
    if (!m_view) {
        m_popoverView = std::make_unique<QWidget>();
        m_popoverView->setObjectName(QStringLiteral("pageLayoutPreviewPopoverView"));
        auto* layout = new QVBoxLayout(m_popoverView.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new JXPrintInfoPreviewView(m_popoverView.get());
        m_view->setObjectName(QStringLiteral("pageLayoutPreviewView"));
        m_view->setDelegate(this);
        layout->addWidget(m_view);
    }
    const PLMOptionsRecordPointer& projectOptions = m_sheet.projectCompileOptions();
    // A weak pointer is kept so that the preview does not prolong the life of old options. When
    // the sheet has a new record, or the old one is gone, the comparison fails and the connection
    // moves to the current record, which leaves one connection at a time.
    if (m_observedOptions.lock() != projectOptions) {
        QObject::disconnect(m_marksConnection);
        m_observedOptions = projectOptions;
        m_marksConnection = QObject::connect(
            projectOptions.get(), &PLMOptionsRecord::valueChanged, projectOptions.get(), [this](const QString& key) {
                // Other options can change often without affecting the preview, so only this key
                // triggers a rebuild.
                if (key == PLMCompileProjectAddPrintMarks)
                    printerMarksSettingChanged();
            });
    }
    // The one flag decides both the trim added to the print info and the insets given to the view
    // below, so the two have to be set from the same value.
    const bool marks = projectOptions->value(PLMCompileProjectAddPrintMarks).toBool();
    m_view->setPrintInfo(
        PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            options, m_sheet.mainDocument(), marks));
    double header = 0, footer = 0;
    PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        &header, &footer, options, type);
    m_view->setHeaderMargin(header);
    m_view->setFooterMargin(footer);
    m_view->setTrimInsets(marks ? QMarginsF(36, 36, 36, 36) : QMarginsF());
    // The new list can be shorter than the old one, so the view goes back to its first page
    // instead of keeping a page that may no longer exist.
    m_view->setCurrentPage(1);
    // Divider lines are drawn for print and PDF only; for other types the format's divider options
    // are ignored.
    const bool printOrPDF = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
    m_view->setDrawsDividersForHeaders(printOrPDF && options.value(PLMCompileFormatDrawsHeaderDividers).toBool());
    m_view->setDrawsDividersForFooters(printOrPDF && options.value(PLMCompileFormatDrawsFooterDividers).toBool());
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    // The engine is asked last, only for types not already accepted, and without an engine those
    // types count as having no page layout.
    m_supportsPageLayout = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF
        || type == PLMCompileOutputType::FinalDraftFDX
        || (engine && engine->compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, options));
    if (m_button)
        m_button->setEnabled(m_supportsPageLayout);
}

void PLMCompilePageLayoutPreview::printerMarksSettingChanged()
{
    updatePageLayoutPreview();
}

void PLMCompilePageLayoutPreview::showPageLayoutPreviewPopover(QWidget* button)
{
    if (!button)
        return;
    // Ensures there is a view to put in the popover when nothing has called
    // updatePageLayoutPreview() yet.
    if (!m_view)
        updatePageLayoutPreview();
    if (!m_popover) {
        m_popover = std::make_unique<platform::Popover>();
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        // The unique pointer gives up the container here and is null from now on; m_view still
        // points to the preview inside it.
        m_popover->setContentView(m_popoverView.release());
    }
    // Square: as tall as the area above the button's bar allows.
    QWidget* bar = button->parentWidget();
    QWidget* area = bar ? bar->parentWidget() : nullptr;
    // With an area 700 high and a bar of 40, the side is 700 - 40 - 50 = 610. An area of 250 would
    // give 160, so the minimum of 220 applies. Without an area, 400 is used as its height.
    const int side = std::max(220, (area ? area->height() : 400) - (bar ? bar->height() : 0) - 50);
    if (QWidget* content = m_popover->contentView())
        content->setFixedSize(side, side);
    m_popover->showRelativeToRect_ofView_preferredEdge(QRectF(button->rect()), button, platform::RectEdge::MaxY);
}
