/*
 * Builds the compile options panel from a static table and shows the groups that suit an output
 * type. buildViews() creates every group once, hidden, and binds its controls to the options
 * controller. After that, update() empties the stack, gets an ordered list of group names from
 * layoutForConditions() and puts those groups back; before buildViews() it does nothing. Group
 * names tie the parts together, so each name that layoutForConditions() returns must exist in the
 * table. Changing the type only moves and hides widgets, and the bindings stay as they were made.
 */
#include "app/compilesheet/PLMCompileOptionsPane.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "app/controls/PLMOptionsController.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Number and Percent both become spin boxes and differ only in how they are bound. Label is plain
// text without an option.
enum class Control { Check, Number, Percent, Label };

// The key also becomes the control's object name, by which buildViews() finds some check boxes
// again. The limits matter only for the two spin box kinds.
struct OptionControl {
    Control kind;
    const char* key; // the project compile option, or the object name of a control without one
    const char* title;
    int minimum = 0;
    int maximum = 0;
};

// A group may have no controls: the two dividers are listed so that a view is made for them, and
// addGroup() draws their line.
struct OptionGroup {
    const char* name;
    std::vector<OptionControl> controls;
};

// Every group with its controls. Options read for many types sit in the group shown for all of them.
const std::vector<OptionGroup>& optionGroups()
{
    // Built on the first call and shared from then on. The order here does not decide the order on
    // screen, which comes from layoutForConditions(). Titles are kept untranslated and go through
    // platform::localized() when a control is made.
    static const std::vector<OptionGroup> groups {
        {"allFormatOptionViews",
            {{Control::Check, "PLMCompileProjectRemoveFootnotes", "Remove footnotes"},
                {Control::Check, "PLMCompileProjectRemoveComments", "Remove comments"},
                {Control::Check, "PLMCompileProjectRemoveInlineAnnotations", "Remove inline annotations"},
                {Control::Check, "PLMCompileProjectExportLinkedFootnotesAsEndnotes", "Export comments as endnotes"},
                {Control::Check, "PLMCompileProjectExportInlineFootnotesAsEndnotes", "Export footnotes as endnotes"},
                {Control::Check, "PLMCompileProjectDeleteStruckThroughText", "Delete struck-through text"},
                {Control::Check, "PLMCompileProjectRemoveTrailingWhitespace", "Remove trailing whitespace"},
                {Control::Check, "PLMCompileProjectRemoveAllHyperlinks", "Remove links"},
                {Control::Check, "PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses",
                    "Convert MultiMarkdown in titles and synopses to rich text"},
                {Control::Check, "PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText",
                    "Convert MultiMarkdown in notes and text to rich text"},
                {Control::Check, "PLMCompileProjectResampleImages", "Resample images to:"},
                {Control::Number, "PLMCompileProjectImageResampleDPI", "Resolution (dpi):", 36, 1200},
                {Control::Number, "PLMCompileProjectImageResampleMaxSize", "Maximum size (pixels):", 0, 20000}}},
        {"richTextToMMDOptionViews",
            {{Control::Check, "PLMCompileProjectConvertRichTextToMultiMarkdown", "Convert rich text to MultiMarkdown"},
                {Control::Check, "PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters",
                    "Do not escape special characters"},
                {Control::Check, "PLMCompileProjectConvertTablesAndListsToMultiMarkdown", "Convert tables and lists"},
                {Control::Check, "PLMCompileProjectConvertLinksToMultiMarkdown", "Convert links"}}},
        {"printerMarksButton", {{Control::Check, "PLMCompileProjectAddPrintMarks", "Add printer's marks"}}},
        {"richTextOptionsDivider", {}},
        {"textColorsOptionViews",
            {{Control::Check, "PLMCompileProjectRemoveHighlighting", "Remove highlighting"},
                {Control::Check, "PLMCompileProjectRemoveTextColor", "Remove text colour"}}},
        {"richTextOptionViews", {{Control::Label, "richTextOptionsLabel", "Rich text options"}}},
        {"preserveFormattingOptionViews",
            {{Control::Check, "PLMCompileProjectTreatPreserveFormatAsRawMarkup",
                "Treat \"Preserve Formatting\" blocks as raw markup"}}},
        {"rtfImagesOptionViews",
            {{Control::Check, "PLMCompileProjectReduceImageWidthToPageWidth", "Fit images to the page width"},
                {Control::Number, "PLMCompileProjectPageWidthImageDPI", "Page-width images (dpi):", 36, 1200}}},
        {"htmlOptionViews",
            {{Control::Check, "PLMCompileProjectHTMLConvertPlumenerLinks", "Convert document links to HTML links"}}},
        {"convertLinksOptionViews",
            {{Control::Check, "PLMCompileProjectConvertDocumentLinksToExternalLinks",
                "Convert document links to links into the project"}}},
        {"fdxOptionViews", {{Control::Check, "PLMCompileProjectFDXFirstPageIsTitle", "First page is the title page"}}},
        {"fountainOptionViews",
            {{Control::Check, "PLMCompileProjectFountainHeadersUseBinderIndents", "Headings follow binder indents"}}},
        {"allScriptOptionViews",
            {{Control::Check, "PLMCompileProjectFDXIncludeDocumentTitles", "Include titles as script notes"},
                {Control::Check, "PLMCompileProjectFDXIncludeDocumentSynopses", "Include synopses as script notes"},
                {Control::Check, "PLMCompileProjectFDXIncludeFootnotesAsScriptNotes",
                    "Include footnotes as script notes"},
                {Control::Check, "PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes",
                    "Include comments and annotations as script notes"}}},
        {"eBookOptionsDivider", {}},
        {"allEbookOptionViews",
            {{Control::Check, "PLMCompileProjectEBookStartsAfterFrontMatter", "Open the e-book after the front matter"},
                {Control::Check, "PLMCompileProjectEBookUsePopUpFootnotes", "Use pop-up footnotes"}}},
        {"ePub2OptionViews", {{Control::Check, "PLMCompileProjectEBookIncludeXPGT", "Include an XPGT style sheet"}}},
        {"ePub3OptionViews",
            {{Control::Check, "PLMCompileProjectOmitEpub3Landmarks", "Omit landmarks"},
                {Control::Check, "PLMCompileProjectOptimizeEpub3ForKindleConversion",
                    "Optimise for Kindle conversion"}}},
        {"kindleOptionViews",
            {{Control::Check, "PLMCompileProjectEBookSaveKindleGenLog", "Save the converter's log"},
                {Control::Check, "PLMCompileProjectEBookSaveKindleSourceFiles", "Save the Kindle source files"}}},
        {"pandocOptionViews",
            {{Control::Check, "PLMCompileProjectSavePandocSourceFiles", "Save the Pandoc source files"},
                {Control::Number, "PLMCompileProjectPandocShiftHeaderLevelsBy", "Shift heading levels by:", -5, 5}}},
        {"ePubOptionViews",
            {{Control::Check, "PLMCompileProjectEBookSaveEPUBSourceFiles", "Save the ePub source files"}}},
        {"mmdPDFOptionViews", {{Control::Check, "PLMCompileProjectMultiMarkdownShowPDFLog", "Show the PDF log"}}},
        {"insertBackLinksOptionViews",
            {{Control::Check, "PLMCompileProjectInsertOpenInPlumenerLinks", "Insert links back into the project"},
                {Control::Check, "PLMCompileProjectInsertPlumenerLinksAsPlainTextUUIDs",
                    "Insert them as plain-text identifiers"}}},
        {"pdfOptionsViews",
            {{Control::Check, "PLMCompileProjectPDFReduceFileSize", "Reduce the file size"},
                {Control::Number, "PLMCompileProjectPDFImageResolutionCompressionType", "Image reduction:", 0, 2},
                {Control::Number, "PLMCompileProjectPDFImageResolution", "Image resolution (dpi):", 36, 1200},
                {Control::Percent, "PLMCompileProjectPDFImageScale", "Image scale (%):", 0, 100},
                {Control::Percent, "PLMCompileProjectPDFImageCompressionQuality", "Image quality (%):", 0, 100},
                {Control::Number, "PLMCompileProjectPDFImageMaxSize", "Maximum image size (pixels):", 0, 20000}}},
    };
    return groups;
}

bool isEBook(quint64 type)
{
    // The range test relies on the numeric order of the type constants, so a new type numbered
    // inside the range counts as an e-book. PandocEPub is tested by itself.
    return (isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::LRF))
        || type == PLMCompileOutputType::PandocEPub;
}
bool isPlainText(quint64 type)
{
    // Every value from MultiMarkdown upwards counts as plain text, so a type added above it loses
    // the rich text groups.
    return type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::Fountain
        || type >= PLMCompileOutputType::MultiMarkdown;
}

} // namespace

// Works from the conditions alone and touches no widget. The order of the appends is the order on
// screen, and most tests are independent, so one type collects several groups. For example,
// FinalDraftFDX without full RTF options gets allFormatOptionViews, richTextOptionsDivider,
// textColorsOptionViews, fdxOptionViews and allScriptOptionViews.
PLMCompileOptionsPane::Layout PLMCompileOptionsPane::layoutForConditions(const Conditions& c)
{
    const quint64 type = c.type;
    const bool printOrPDF = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
    const bool multiMarkdown = type >= PLMCompileOutputType::MultiMarkdown;
    const bool eBook = isEBook(type);
    const bool rich = !isPlainText(type) && type != PLMCompileOutputType::FinalDraftFCF
        && type != PLMCompileOutputType::FinalDraftFDX;
    // The print-on-demand condition counts only for PDF; with any other type it is ignored.
    const bool printOnDemand = type == PLMCompileOutputType::PDF && c.printOnDemand;
    Layout layout;
    QStringList& g = layout.groups;
    g << QStringLiteral("allFormatOptionViews");
    // These two check boxes sit inside the group shown for all types, so they need a flag of their
    // own instead of a group name.
    layout.showsEndNoteButtons = printOrPDF || c.supportsFullRTFOptions;
    if (multiMarkdown)
        g << QStringLiteral("richTextToMMDOptionViews");
    if (printOrPDF)
        g << QStringLiteral("printerMarksButton");
    // FinalDraftFDX is not rich but still gets the divider and the colour options, without the
    // rich text label. The flag for the links box is set only in this block; other types keep the
    // value that Layout starts with.
    if (rich || type == PLMCompileOutputType::FinalDraftFDX) {
        g << QStringLiteral("richTextOptionsDivider");
        layout.showsRemoveLinksBox = !printOnDemand;
        g << QStringLiteral("textColorsOptionViews");
        if (rich)
            g << QStringLiteral("richTextOptionViews");
    }
    if (type == PLMCompileOutputType::PlainText && c.xmlFriendly)
        g << QStringLiteral("preserveFormattingOptionViews");
    if (c.supportsFullRTFOptions)
        g << QStringLiteral("rtfImagesOptionViews");
    // At most one of the two link groups is added. E-books get the HTML one unless the Pandoc
    // condition is set, HTML gets it in the other branch, and MultiMarkdown and plain text get
    // neither unless they are also e-books.
    if (multiMarkdown || type == PLMCompileOutputType::PlainText || eBook) {
        if (eBook && !c.pandoc)
            g << QStringLiteral("htmlOptionViews");
    } else {
        if (type != PLMCompileOutputType::HTML && type != PLMCompileOutputType::Print
            && type != PLMCompileOutputType::FinalDraftFDX && type != PLMCompileOutputType::Fountain)
            g << QStringLiteral("convertLinksOptionViews");
        if (type == PLMCompileOutputType::HTML)
            g << QStringLiteral("htmlOptionViews");
    }
    if (type == PLMCompileOutputType::FinalDraftFDX)
        g << QStringLiteral("fdxOptionViews");
    if (type == PLMCompileOutputType::Fountain)
        g << QStringLiteral("fountainOptionViews");
    if (type == PLMCompileOutputType::FinalDraftFDX || type == PLMCompileOutputType::Fountain)
        g << QStringLiteral("allScriptOptionViews");
    if (eBook)
        g << QStringLiteral("eBookOptionsDivider") << QStringLiteral("allEbookOptionViews");
    // One chain, so at most one of these four groups appears, and the Pandoc group is considered
    // only when the type is none of the ePub and Kindle types named before it.
    if (type == PLMCompileOutputType::EPub2) {
        g << QStringLiteral("ePub2OptionViews");
    } else if (type == PLMCompileOutputType::EPub3) {
        g << QStringLiteral("ePub3OptionViews");
    } else if (type == PLMCompileOutputType::KindleKF8 || type == PLMCompileOutputType::KindleMobi) {
        g << QStringLiteral("kindleOptionViews");
        // Set for Kindle types only. The button lives inside the Kindle group, so for other types
        // it stays out of sight with its group whatever the flag says.
        layout.showsKindleGenResetButton = !c.kindleGenInsideKindlePreviewer;
    } else if (multiMarkdown && c.usesPostProcessing) {
        g << QStringLiteral("pandocOptionViews");
    }
    // Comes after the version's own group, so the options shared by both ePub versions are listed
    // below the specific ones.
    if (type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::EPub2)
        g << QStringLiteral("ePubOptionViews");
    if (type == PLMCompileOutputType::MultiMarkdownPDF)
        g << QStringLiteral("mmdPDFOptionViews");
    // A print-on-demand PDF loses these back links as well as the box for removing links, but
    // still gets the PDF options below.
    if (type != PLMCompileOutputType::Print && type != PLMCompileOutputType::FinalDraftFDX
        && type != PLMCompileOutputType::Fountain && !eBook && !printOnDemand)
        g << QStringLiteral("insertBackLinksOptionViews");
    if (type == PLMCompileOutputType::PDF)
        g << QStringLiteral("pdfOptionsViews");
    return layout;
}

// Makes the view for one group and records it under its name. A name that is not in the table
// gives a view without controls.
QWidget* PLMCompileOptionsPane::addGroup(const QString& name, PLMOptionsController& controller, QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    // A divider is recognised by the end of its name. Its control list is empty, so the line is
    // all it contains.
    if (name.endsWith(QLatin1String("Divider"))) {
        auto* line = new QFrame(view);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
    }
    for (const auto& group : optionGroups()) {
        if (name != QLatin1String(group.name))
            continue;
        for (const OptionControl& entry : group.controls) {
            const QString key = QString::fromLatin1(entry.key);
            const QString title = platform::localized(entry.title);
            QWidget* control = nullptr;
            if (entry.kind == Control::Check) {
                auto* box = new QCheckBox(title, view);
                // The binding path is the option key behind "selection.", as in
                // "selection.PLMCompileProjectRemoveComments", while the object name set below is
                // the bare key.
                controller.bindCheckBox(box, QStringLiteral("selection.") + key);
                control = box;
            } else if (entry.kind == Control::Number || entry.kind == Control::Percent) {
                auto* row = new QHBoxLayout;
                row->addWidget(new QLabel(title, view));
                auto* box = new QSpinBox(view);
                // The range comes before the binding. A QSpinBox starts with 0 to 99, so a value
                // of 300 dpi put into it earlier would be cut to 99.
                box->setRange(entry.minimum, entry.maximum);
                // The scale and the quality are fractions, edited as percentages.
                if (entry.kind == Control::Percent)
                    controller.bindPercentSpinBox(box, QStringLiteral("selection.") + key);
                else
                    controller.bindSpinBox(box, QStringLiteral("selection.") + key);
                row->addWidget(box);
                row->addStretch();
                layout->addLayout(row);
                // The spin box carries the key as its name, not the row around it. The row is a
                // layout that has already been added and control is still null, so the shared
                // lines below must be skipped.
                box->setObjectName(key);
                continue;
            } else {
                control = new QLabel(title, view);
            }
            control->setObjectName(key);
            layout->addWidget(control);
        }
    }
    // The map only refers to the view, which its Qt parent owns.
    m_groups[name] = view;
    return view;
}

void PLMCompileOptionsPane::buildViews(QWidget& page, PLMOptionsController& controller)
{
    // The views are built once; a later call keeps the first page and the first controller.
    if (m_stackView)
        return;
    m_stackView = new QWidget(&page);
    m_stackView->setObjectName(QStringLiteral("optionsStackView"));
    m_stackLayout = new QVBoxLayout(m_stackView);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    // Keeps a short set of groups together at the top instead of spreading it over the height of
    // the pane.
    m_stackLayout->setAlignment(Qt::AlignTop);
    // The groups of the richest types are taller than the window: the stack scrolls.
    auto* scrollView = new QScrollArea(&page);
    scrollView->setObjectName(QStringLiteral("optionsScrollView"));
    scrollView->setAccessibleName(platform::localized("Options"));
    // Lets the stack follow the scroll area's width and grow or shrink as groups come and go.
    scrollView->setWidgetResizable(true);
    scrollView->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the stack here, replacing the page as its parent.
    scrollView->setWidget(m_stackView);
    if (auto* pageLayout = qobject_cast<QVBoxLayout*>(page.layout()))
        pageLayout->insertWidget(0, scrollView, 1);
    // All groups are made now, whatever the type, so that their options are bound and their widths
    // can be measured below. They belong to the stack but enter its layout only in update().
    for (const auto& group : optionGroups())
        addGroup(QString::fromLatin1(group.name), controller, m_stackView)->hide();
    // The controls are found by object name, which is the option key in the table. Renaming a key
    // there means renaming it here too, since update() uses these pointers without checking them.
    // The two groups looked up here must also exist.
    QWidget* all = group(QStringLiteral("allFormatOptionViews"));
    m_linkedFootnotesAsEndnotesButton
        = all->findChild<QWidget*>(QStringLiteral("PLMCompileProjectExportLinkedFootnotesAsEndnotes"));
    m_inlineFootnotesAsEndnotesButton
        = all->findChild<QWidget*>(QStringLiteral("PLMCompileProjectExportInlineFootnotesAsEndnotes"));
    m_removeLinksCheckbox = all->findChild<QWidget*>(QStringLiteral("PLMCompileProjectRemoveAllHyperlinks"));
    QWidget* kindle = group(QStringLiteral("kindleOptionViews"));
    // Added by hand because the table has no kind for buttons. It lands below the Kindle check
    // boxes.
    m_kindleGenResetButton = new QPushButton(platform::localized("Reset Kindle Converter Location…"), kindle);
    m_kindleGenResetButton->setObjectName(QStringLiteral("kindleGenResetButton"));
    kindle->layout()->addWidget(m_kindleGenResetButton);
    m_closingView = new QWidget(m_stackView);
    m_closingView->setFixedSize(1, 1);
    m_closingView->hide();
    // The stack scrolls up and down only: the pane is as wide as the widest group of any output type, so that
    // no option hides sideways when the type changes.
    int widest = 0;
    // Measured before update() hides single controls, because a layout leaves hidden widgets out
    // of its size. The groups are hidden themselves, but their contents are not, so they still
    // count.
    for (const auto& [name, view] : m_groups) {
        if (view)
            widest = std::max(widest, view->minimumSizeHint().width());
    }
    const int margins = m_stackLayout->contentsMargins().left() + m_stackLayout->contentsMargins().right();
    // Room for the vertical scroll bar is always included. A widest group of 400 pixels with no
    // margins, no frame and a 16-pixel scroll bar gives a minimum of 416.
    scrollView->setMinimumWidth(widest + margins + 2 * scrollView->frameWidth()
        + scrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollView));
}

void PLMCompileOptionsPane::update(const Conditions& conditions)
{
    if (!m_stackLayout)
        return;
    // takeAt() hands over the layout item, and deleting that leaves the widget alive as a child of
    // the stack. Each widget has to be hidden as well, or it would stay visible at its old place
    // without a layout.
    while (m_stackLayout->count() > 0) {
        QLayoutItem* item = m_stackLayout->takeAt(0);
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
    const Layout layout = layoutForConditions(conditions);
    for (const QString& name : layout.groups) {
        QWidget* view = group(name);
        m_stackLayout->addWidget(view);
        // The groups were hidden explicitly, so adding one to the layout is not enough to show it.
        view->show();
    }
    // Set in both directions on every update, so a control hidden for one type comes back for the
    // next.
    m_linkedFootnotesAsEndnotesButton->setVisible(layout.showsEndNoteButtons);
    m_inlineFootnotesAsEndnotesButton->setVisible(layout.showsEndNoteButtons);
    m_removeLinksCheckbox->setVisible(layout.showsRemoveLinksBox);
    m_kindleGenResetButton->setVisible(layout.showsKindleGenResetButton);
    // The closing view was taken out with the groups above, so it is added again each time to
    // remain last.
    m_stackLayout->addWidget(m_closingView);
    m_closingView->show();
}

// Reads the stack's layout from top to bottom, not the visibility of widgets. The closing view is
// in that layout after an update and therefore contributes an entry too, although no object name
// is set for it here.
QStringList PLMCompileOptionsPane::shownViewNames() const
{
    QStringList names;
    if (!m_stackLayout)
        return names;
    for (int i = 0; i < m_stackLayout->count(); ++i) {
        if (QWidget* view = m_stackLayout->itemAt(i)->widget())
            names << view->objectName();
    }
    return names;
}

QWidget* PLMCompileOptionsPane::group(const QString& name) const
{
    // find() leaves the map unchanged for an unknown name. The result is null for such a name and
    // also for a view that has since been destroyed.
    const auto found = m_groups.find(name);
    return found == m_groups.end() ? nullptr : found->second.data();
}

QImage PLMCompileOptionsPane::errorIcon()
{
    // Drawn on the first call and then reused. Drawing text needs Qt's font system, so that call
    // must come after the application object exists.
    static const QImage icon = [] {
        // 16 by 16 points, drawn at twice the size for high-resolution screens; inset 2 across and 3 down.
        const qreal scale = 2;
        // This makes 32 by 32 pixels. With the ratio set before the painter opens, all drawing
        // below is in points, and the 11-pixel font covers 22 image pixels.
        QImage image(QSize(16, 16) * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor::fromRgbF(0.44, 0.44, 0.44, 1));
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        // The insets are equal on opposite sides: 2 + 12 + 2 and 3 + 10 + 3 both make 16.
        painter.drawText(QRectF(2, 3, 12, 10), Qt::AlignCenter, QStringLiteral("\u26A0\uFE0F"));
        return image;
    }();
    return icon;
}
