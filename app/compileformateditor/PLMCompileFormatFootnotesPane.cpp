/*
 * Builds the FOOTNOTES pane of the compile format editor and keeps it in step with the output type
 * and the edited options. makeView() creates the option views once, as hidden children of one
 * stack, and updateAvailableFootnoteAndAnnotationViewsForCurrentFormat() then lays out the few
 * that suit the selected type. Several views offer the same option, so controls are found by
 * object name and updated in all their copies. Changes to the options record come back through the
 * connection made in the constructor, which re-chooses the views or re-enables dependent controls.
 * The style pop-ups are filled separately from the styles pane, and a choice in them goes back
 * through changeStyle().
 */
#include "app/compileformateditor/PLMCompileFormatFootnotesPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace compileformatfootnotespane {

// Each of these names serves twice: as the key in m_views and as the object name of the view. They
// must stay distinct and not empty, because an empty object name is how the stack tells its
// closing spacer from an option view.
const QString PrintRTFSettings = QStringLiteral("footnotePrintRTFSettingsView");
const QString PrintTabHolder = QStringLiteral("footnotePrintTabViewHolder");
const QString RTF = QStringLiteral("footnoteRTFView");
const QString StyledEbook = QStringLiteral("footnoteStyledEbookView");
const QString EbookHTML = QStringLiteral("footnoteEbookHTMLView");
const QString PlainTextInlineCheckbox = QStringLiteral("footnotePlainTextInlineCheckboxView");
const QString PlainTextInlineOptions = QStringLiteral("footnotePlainTextInlineOptionsView");
const QString PlainTextRTFD = QStringLiteral("footnotePlainTextRTFDView");
// Exactly one of the four annotation views is chosen for an output type, and it comes last in the
// stack. MultiMarkdown types show nothing else, so they have no view for notes.
const QString AnnotationsGeneral = QStringLiteral("annotationOptionsGeneralView");
const QString AnnotationsRTF = QStringLiteral("annotationOptionsRTFView");
const QString AnnotationsMMD = QStringLiteral("annotationOptionsMMDView");
const QString AnnotationsPlainText = QStringLiteral("annotationOptionsPlainTextView");

// Pairs of stored number and label, shared by the footnote and endnote numbering pop-ups of the
// print, RTF and styled e-book views. As those pop-ups edit the same two options, one list keeps a
// stored 3 reading as "i, ii, iii" in each of them.
const QList<std::pair<qint64, QString>>& numberingItems()
{
    // Built on the first call, so the labels keep the language that was in effect then.
    static const QList<std::pair<qint64, QString>> items {{0, platform::localized("1, 2, 3")},
        {1, platform::localized("a, b, c")}, {2, platform::localized("A, B, C")},
        {3, platform::localized("i, ii, iii")}, {4, platform::localized("I, II, III")},
        {5, platform::localized("Chicago (*, †, ‡)")}};
    return items;
}

// The cast is unchecked: the view must have a QFormLayout as its layout, as the views from
// makeOptionView() do.
QFormLayout& formOf(QWidget& view)
{
    return *static_cast<QFormLayout*>(view.layout());
}

} // namespace compileformatfootnotespane

using namespace compileformatfootnotespane;

// The pane listens to the whole options record and picks out the keys that other controls depend
// on. The update methods read the options afresh, so only the key matters here and not its new
// value.
PLMCompileFormatFootnotesPane::PLMCompileFormatFootnotesPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("FOOTNOTES"))
{
    QObject::connect(editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, editor.formatRecord().get(),
        [this](const QString& key) {
            // These two options are read when the views are chosen, so a change can swap whole
            // views. The keys in the branches below only enable or disable controls within the
            // views already there.
            if (key == PLMCompileFormatPlainTextUseInlineFootnotes
                || key == PLMCompileFormatRTFFlattenFootnotesAndComments)
                updateFootnotesStackView();
            else if (key == PLMCompileFormatEndnotesPlacementType)
                updateRichTextGroupEndnotesBySubheadingsAvailable();
            else if (key == PLMCompileFormatAnnotationsRTFConversionType
                || key == PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText)
                updateAnnotationMarkersUsed();
        });
}

PLMCompileFormatFootnotesPane::~PLMCompileFormatFootnotesPane() = default;

// Makes an empty option view with a form layout and registers it in m_views. It stays hidden and
// outside the stack's layout until it is chosen for an output type; as a child of m_stack it is
// deleted along with it.
QWidget* PLMCompileFormatFootnotesPane::makeOptionView(const QString& name)
{
    auto* view = new QWidget(m_stack);
    view->setObjectName(name);
    new QFormLayout(view);
    view->hide();
    m_views[name] = view;
    return view;
}

// The pop-up starts with "None" alone; updateFootnoteStylePopUps() adds the styles after it. The
// object name must be one that stylePopUp() looks for, or the pop-up is never filled.
void PLMCompileFormatFootnotesPane::addStylePopUp(
    QWidget& view, const QString& key, const QString& name, const QString& label)
{
    auto* popUp = new QComboBox(&view);
    popUp->setObjectName(name);
    popUp->addItem(platform::localized("None"));
    // activated is sent only when the user picks an item, so filling the pop-up or setting its
    // index in code writes nothing into the options.
    QObject::connect(popUp, &QComboBox::activated, popUp, [this, key](int index) { changeStyle(key, index); });
    formOf(view).addRow(label, popUp);
}

// Called for each of the four annotation views, so there are four pairs of fields for the same two
// options. updateAnnotationMarkersUsed() enables or disables them all together.
void PLMCompileFormatFootnotesPane::addAnnotationMarkers(QWidget& view)
{
    QFormLayout& form = formOf(view);
    addLineEdit(form, PLMCompileFormatInlineAnnotationOpeningMarker, platform::localized("Before inline annotations:"));
    addLineEdit(form, PLMCompileFormatInlineAnnotationClosingMarker, platform::localized("After inline annotations:"));
}

void PLMCompileFormatFootnotesPane::addCommentPattern(QWidget& view)
{
    QFormLayout& form = formOf(view);
    addCheckBox(form, PLMCompileFormatUsesCommentFormatString, platform::localized("Write linked comments as:"));
    addLineEdit(form, PLMCompileFormatCommentFormatString, platform::localized("Pattern:"));
    form.addRow(helpButton(view, QStringLiteral("commentFormatHelp"), [this] {
        showHelp(QStringLiteral("commentFormatHelp"),
            platform::localized("<$n> stands for the comment's number, <$lnk> for the commented text and <$cmt> for "
                                "the comment's text. \"[<$lnk>]{<$cmt>}\" writes the commented text in brackets "
                                "followed by the comment in braces."));
    }));
}

// Builds the views for all output types at once, so that a change of type only rearranges existing
// widgets. The caller owns the returned root; the pane keeps m_root for looking up controls, and
// the update methods use it to tell whether there is a view yet.
std::unique_ptr<QWidget> PLMCompileFormatFootnotesPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* outer = new QVBoxLayout(root.get());
    m_stack = new QWidget(root.get());
    m_stack->setObjectName(QStringLiteral("footnotesStackView"));
    m_stackLayout = new QVBoxLayout(m_stack);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_stack);
    outer->addSpacing(8);
    outer->addStretch(1);

    // The same two fonts are handed to the choosers in the different views, so that choosers for
    // one option agree with each other.
    const QFont notesFont = platform::FontManager::userFont(10);
    const QFont subheadingFont = platform::FontManager::userFont();
    QWidget* shared = makeOptionView(PrintRTFSettings);
    addCheckBox(formOf(*shared), PLMCompileFormatOverrideFootnotesFont,
        platform::localized("Use a font of their own for notes"));
    addFontChooser(formOf(*shared), PLMCompileFormatFootnotesFont, platform::localized("Notes font:"),
        PLMCompileFormatOverrideFootnotesFont, notesFont);
    addCheckBox(formOf(*shared), PLMCompileFormatIndentFootnotesToMatchText,
        platform::localized("Indent notes to match the text"));
    addCheckBox(
        formOf(*shared), PLMCompileFormatFootnotesUseSingleLineSpacing, platform::localized("Single-spaced footnotes"));
    addCheckBox(
        formOf(*shared), PLMCompileFormatEndnotesUseSingleLineSpacing, platform::localized("Single-spaced endnotes"));
    addCheckBox(formOf(*shared), PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle,
        platform::localized("Use period and space style instead of superscript in markers"));
    addStylePopUp(*shared, PLMCompileFormatFootnotesStyleIdentifier, QStringLiteral("footnotesStyleIDPopUp"),
        platform::localized("Footnote style:"));
    addCheckBox(formOf(*shared), PLMCompileFormatGroupEndnotesByChapter,
        platform::localized("Group endnotes under subheadings naming their sections"));
    addCheckBox(
        formOf(*shared), PLMCompileFormatGroupedEndnotesCenterTitles, platform::localized("Centre the subheadings"));
    addFontChooser(formOf(*shared), PLMCompileFormatGroupedEndnotesTitleFont, platform::localized("Subheading font:"),
        PLMCompileFormatGroupEndnotesByChapter, subheadingFont);
    addStylePopUp(*shared, PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier,
        QStringLiteral("endnotesSectionHeadingsStyleIDPopUp"), platform::localized("Subheading style:"));

    // The print view has two tabs, each page with a form of its own. The pages are not in m_views:
    // they are shown and hidden together with their holder.
    QWidget* holder = makeOptionView(PrintTabHolder);
    auto* tabs = new QTabWidget(holder);
    tabs->setObjectName(QStringLiteral("footnotePrintTabView"));
    tabs->setAccessibleName(platform::localized("Notes"));
    formOf(*holder).addRow(tabs);
    auto* footnotes = new QWidget(tabs);
    footnotes->setObjectName(QStringLiteral("FOOTNOTES"));
    auto* footnotesForm = new QFormLayout(footnotes);
    addPopUp(*footnotesForm, PLMCompileFormatFootnoteSeparatorStyle, platform::localized("Divider:"),
        {{0, platform::localized("Default")}, {1, platform::localized("None")}, {2, platform::localized("Page width")},
            {3, platform::localized("Centred")}});
    addPopUp(*footnotesForm, PLMCompileFormatFootnotesStyle, platform::localized("Numbering:"), numberingItems());
    addCheckBox(*footnotesForm, PLMCompileFormatFootnotesRestartAfterPageBreaks,
        platform::localized("Restart numbering after page breaks"));
    addCheckBox(*footnotesForm, PLMCompileFormatFootnotesAvoidWidowsAndOrphans,
        platform::localized("Avoid widows and orphans"));
    addCheckBox(*footnotesForm, PLMCompileFormatAllowFootnotesToSplitAcrossPages,
        platform::localized("Allow footnotes to split across pages"));
    addCheckBox(*footnotesForm, PLMCompileFormatKeepFootnotesAtBottomOfPage,
        platform::localized("Keep footnotes at the bottom of the page"));
    addCheckBox(
        *footnotesForm, PLMCompileFormatCenterSingleLineFootnotes, platform::localized("Centre single-line footnotes"));
    tabs->addTab(footnotes, platform::localized("Footnotes"));
    auto* endnotes = new QWidget(tabs);
    endnotes->setObjectName(QStringLiteral("ENDNOTES"));
    auto* endnotesForm = new QFormLayout(endnotes);
    addPopUp(*endnotesForm, PLMCompileFormatEndnotesStyle, platform::localized("Numbering:"), numberingItems());
    addCheckBox(*endnotesForm, PLMCompileFormatEndnotesHaveSeparator, platform::localized("Divider above endnotes"));
    // The numbers are the stored values, and the RTF view offers the same option with the same
    // list, so the two lists must agree. Value 1, "At page breaks", is the one that makes grouping
    // under subheadings unavailable.
    addPopUp(*endnotesForm, PLMCompileFormatEndnotesPlacementType, platform::localized("Place endnotes:"),
        {{0, platform::localized("At the end")}, {1, platform::localized("At page breaks")},
            {2, platform::localized("At the last page break")}, {3, platform::localized("At the endnotes marker")}});
    tabs->addTab(endnotes, platform::localized("Endnotes"));

    QWidget* rtf = makeOptionView(RTF);
    addPopUp(formOf(*rtf), PLMCompileFormatRTFFootnotesRestartOption, platform::localized("Footnote numbering:"),
        {{0, platform::localized("Continuous")}, {1, platform::localized("Restart each page")},
            {2, platform::localized("Restart each section")}});
    addPopUp(formOf(*rtf), PLMCompileFormatFootnotesStyle, platform::localized("Footnotes:"), numberingItems());
    addPopUp(formOf(*rtf), PLMCompileFormatEndnotesStyle, platform::localized("Endnotes:"), numberingItems());
    addPopUp(formOf(*rtf), PLMCompileFormatEndnotesPlacementType, platform::localized("Place endnotes:"),
        {{0, platform::localized("At the end")}, {1, platform::localized("At page breaks")},
            {2, platform::localized("At the last page break")}, {3, platform::localized("At the endnotes marker")}});

    // The two e-book views share the marker options but differ in the rest: the styled one offers
    // numbering, the other a notes font. The second also serves plain HTML output.
    for (const QString& name : {StyledEbook, EbookHTML}) {
        QWidget* ebook = makeOptionView(name);
        addCheckBox(formOf(*ebook), PLMCompileFormatReduceEbookFootnoteMarkerFontSize,
            platform::localized("Smaller note markers"));
        addCheckBox(formOf(*ebook), PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle,
            platform::localized("Use period and space style instead of superscript in markers"));
        if (name == StyledEbook) {
            addPopUp(
                formOf(*ebook), PLMCompileFormatFootnotesStyle, platform::localized("Numbering:"), numberingItems());
        } else {
            addCheckBox(formOf(*ebook), PLMCompileFormatOverrideFootnotesFont,
                platform::localized("Use a font of their own for notes"));
            addFontChooser(formOf(*ebook), PLMCompileFormatFootnotesFont, platform::localized("Notes font:"),
                PLMCompileFormatOverrideFootnotesFont, notesFont);
        }
    }

    // The check box has a view to itself so that it stays in place while the view below it
    // switches between the inline markers and the endnote options.
    QWidget* inlineBox = makeOptionView(PlainTextInlineCheckbox);
    addCheckBox(formOf(*inlineBox), PLMCompileFormatPlainTextUseInlineFootnotes,
        platform::localized("Keep footnotes inline, between markers"));
    QWidget* inlineOptions = makeOptionView(PlainTextInlineOptions);
    addLineEdit(
        formOf(*inlineOptions), PLMCompileFormatFootnoteOpeningMarker, platform::localized("Before footnotes:"));
    addLineEdit(formOf(*inlineOptions), PLMCompileFormatFootnoteClosingMarker, platform::localized("After footnotes:"));
    addLineEdit(
        formOf(*inlineOptions), PLMCompileFormatFootnoteParagraphPrefix, platform::localized("Before each paragraph:"));
    addLineEdit(
        formOf(*inlineOptions), PLMCompileFormatFootnoteParagraphSuffix, platform::localized("After each paragraph:"));

    QWidget* plain = makeOptionView(PlainTextRTFD);
    m_becomeEndnotesLabel = new QLabel(platform::localized("Footnotes are written as endnotes."), plain);
    m_becomeEndnotesLabel->setObjectName(QStringLiteral("footnotesBecomeEndnotesLabel"));
    m_becomeEndnotesLabel->setWordWrap(true);
    // The wording is kept because the label is replaced while a rich text type has its notes
    // flattened, and has to be put back afterwards.
    m_defaultFootnotesBecomeEndnotesLabel = m_becomeEndnotesLabel->text();
    formOf(*plain).addRow(m_becomeEndnotesLabel);
    addCheckBox(formOf(*plain), PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle,
        platform::localized("Use period and space style instead of superscript in markers"));
    addCheckBox(formOf(*plain), PLMCompileFormatOverrideFootnotesFont,
        platform::localized("Use a font of their own for notes"));
    addFontChooser(formOf(*plain), PLMCompileFormatFootnotesFont, platform::localized("Notes font:"),
        PLMCompileFormatOverrideFootnotesFont, notesFont);
    addCheckBox(formOf(*plain), PLMCompileFormatGroupEndnotesByChapter,
        platform::localized("Group endnotes under subheadings naming their sections"));
    addFontChooser(formOf(*plain), PLMCompileFormatGroupedEndnotesTitleFont, platform::localized("Subheading font:"),
        PLMCompileFormatGroupEndnotesByChapter, subheadingFont);

    QWidget* general = makeOptionView(AnnotationsGeneral);
    addAnnotationMarkers(*general);
    addCommentPattern(*general);
    QWidget* rtfAnnotations = makeOptionView(AnnotationsRTF);
    // Value 1, "Inline text", is the conversion that uses the opening and closing markers; with
    // the other three the marker fields are disabled.
    addPopUp(formOf(*rtfAnnotations), PLMCompileFormatAnnotationsRTFConversionType,
        platform::localized("Annotations and comments become:"),
        {{0, platform::localized("Comments")}, {1, platform::localized("Inline text")},
            {2, platform::localized("Footnotes")}, {3, platform::localized("Endnotes")}});
    addAnnotationMarkers(*rtfAnnotations);
    QWidget* mmd = makeOptionView(AnnotationsMMD);
    addCheckBox(formOf(*mmd), PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText,
        platform::localized("Write annotations as styled HTML"));
    addAnnotationMarkers(*mmd);
    QWidget* plainAnnotations = makeOptionView(AnnotationsPlainText);
    addAnnotationMarkers(*plainAnnotations);
    addCommentPattern(*plainAnnotations);

    // These calls come last because they look up the finished controls: first the wording of the
    // marker check boxes, then the choice of views, then the contents of the style pop-ups.
    fileTypeDidChange();
    updateAvailableFootnoteAndAnnotationViewsForCurrentFormat();
    updateFootnoteStylePopUps();
    return root;
}

// Changes wording only, dropping the mention of superscript for plain text types. The check box
// exists in four views, hence the search for all children of that name. The choice of views is
// made elsewhere.
void PLMCompileFormatFootnotesPane::fileTypeDidChange()
{
    if (!m_root)
        return;
    const QString title = PLMCompileDraftHelper::isPlainTextFormat(m_editor.selectedFileType())
        ? platform::localized("Use period and space style")
        : platform::localized("Use period and space style instead of superscript in markers");
    for (auto* box : m_root->findChildren<QCheckBox*>(PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle))
        box->setText(title);
}

// Empties the stack and fills it again from the output type and the options. The option views are
// reused, so calling this repeatedly creates nothing new but the small end widget. Without a view
// it does nothing.
void PLMCompileFormatFootnotesPane::updateAvailableFootnoteAndAnnotationViewsForCurrentFormat()
{
    if (!m_stackLayout)
        return;
    // takeAt() hands over the layout item but leaves its widget a child of the stack. Named views
    // are therefore hidden for later use, the unnamed end widget is deleted, and the item itself
    // is deleted in either case.
    while (QLayoutItem* item = m_stackLayout->takeAt(0)) {
        if (item->widget() && item->widget()->objectName().isEmpty())
            delete item->widget();
        else if (item->widget())
            item->widget()->hide();
        delete item;
    }
    const quint64 type = m_editor.selectedFileType();
    const QVariantMap& options = m_editor.formatCompileOptions();
    const bool print = PLMCompileDraftHelper::isStandardPrintOrPDFFormat_formatCompileOptions(type, options);
    const bool flattened = options.value(PLMCompileFormatRTFFlattenFootnotesAndComments).toBool();
    const bool fullRichText = m_editor.traitsForFileType(type).fullRichTextOptions;
    const bool plain = PLMCompileDraftHelper::isPlainTextFormat(type);
    QStringList chosen;
    std::optional<int> bottomSpacing;
    // The first match wins, so the order matters: an HTML5 e-book must be tested before e-books in
    // general to get the styled view, and print before full rich text. A full rich text type with
    // flattened notes fails the fullRichText test below and, unless an earlier branch takes it,
    // ends in the last one, with the endnote options in place of the RTF ones.
    if (PLMCompileDraftHelper::isMultiMarkdownFormat(type)) {
        chosen = {PLMCompileDraftHelper::mmdFormatSupportsHTMLStyledAnnotations(type) ? AnnotationsMMD
                                                                                      : AnnotationsPlainText};
    } else if (PLMCompileDraftHelper::isHTML5EBookFormat(type)) {
        chosen = {StyledEbook, AnnotationsGeneral};
    } else if (PLMCompileDraftHelper::isEBookFormat(type) || type == PLMCompileOutputType::HTML) {
        chosen = {EbookHTML, AnnotationsGeneral};
    } else if (print) {
        chosen = {PrintRTFSettings, PrintTabHolder, AnnotationsGeneral};
    } else if (fullRichText && !flattened) {
        chosen = {PrintRTFSettings, RTF, AnnotationsRTF};
    } else if (type == PLMCompileOutputType::PlainText) {
        chosen = {PlainTextInlineCheckbox,
            options.value(PLMCompileFormatPlainTextUseInlineFootnotes).toBool() ? PlainTextInlineOptions
                                                                                : PlainTextRTFD,
            AnnotationsPlainText};
        bottomSpacing = 5;
    } else {
        chosen = {PlainTextRTFD, AnnotationsGeneral};
        bottomSpacing = plain ? 5 : 134;
    }
    // Only the last two branches set a spacing, as only they can show this view. For example, a
    // type that is not plain text and reaches the last branch gets 134, while PlainText gets 5. In
    // the other cases the margin keeps its previous value.
    if (QWidget* view = m_views[PlainTextRTFD]; view && bottomSpacing) {
        QMargins margins = view->layout()->contentsMargins();
        margins.setBottom(*bottomSpacing);
        view->layout()->setContentsMargins(margins);
    }
    if (m_becomeEndnotesLabel)
        m_becomeEndnotesLabel->setText(fullRichText && flattened
                ? platform::localized("Footnotes become flattened to endnotes for compatibility.")
                : m_defaultFootnotesBecomeEndnotesLabel);
    for (const QString& name : std::as_const(chosen)) {
        if (QWidget* view = m_views[name]) {
            m_stackLayout->addWidget(view);
            view->show();
        }
    }
    // A one by one widget closes the stack. It must stay without an object name: that is what gets
    // it deleted on the next rebuild and left out of shownViews().
    auto* end = new QWidget(m_stack);
    end->setFixedSize(1, 1);
    m_stackLayout->addWidget(end);
    // Both depend on the output type or the options as well as on the record's signals, so they
    // are brought up to date after each rebuild.
    updateRichTextGroupEndnotesBySubheadingsAvailable();
    updateAnnotationMarkersUsed();
}

// Names the views in stack order, top to bottom, skipping the end widget. For PlainText with
// inline notes that gives the check box view, the inline options and the plain text annotations.
// Before makeView() the list is empty.
QStringList PLMCompileFormatFootnotesPane::shownViews() const
{
    QStringList names;
    for (int i = 0; m_stackLayout && i < m_stackLayout->count(); ++i) {
        if (QWidget* view = m_stackLayout->itemAt(i)->widget(); view && !view->objectName().isEmpty())
            names << view->objectName();
    }
    return names;
}

// Returns -1 while the view does not exist, which cannot be mistaken for the 5 or 134 set above.
int PLMCompileFormatFootnotesPane::plainTextRTFDBottomSpacing() const
{
    const auto found = m_views.find(PlainTextRTFD);
    return found != m_views.end() && found->second ? found->second->layout()->contentsMargins().bottom() : -1;
}

QString PLMCompileFormatFootnotesPane::footnotesBecomeEndnotesText() const
{
    return m_becomeEndnotesLabel ? m_becomeEndnotesLabel->text() : QString();
}

// Grouping is possible for each placement but 1, "At page breaks". An option that was never set
// reads as 0, "At the end", and so allows it. The result goes into the UI state record even when
// there is no view yet.
void PLMCompileFormatFootnotesPane::updateRichTextGroupEndnotesBySubheadingsAvailable()
{
    const bool can = m_editor.formatCompileOptions().value(PLMCompileFormatEndnotesPlacementType).toLongLong() != 1;
    m_editor.uiStateRecord()->setValue(QStringLiteral("canGroupBySubheadings"), can);
    if (!m_root)
        return;
    // Print and plain text views each have a grouping check box under the same key, so all matches
    // are updated, including those in hidden views.
    for (const QString& key : {PLMCompileFormatGroupEndnotesByChapter, PLMCompileFormatGroupedEndnotesCenterTitles})
        for (QWidget* each : m_root->findChildren<QWidget*>(key))
            each->setEnabled(can);
    if (QComboBox* popUp = stylePopUp(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier))
        popUp->setEnabled(can);
}

// Works out whether the opening and closing markers have any effect. MultiMarkdown uses them
// unless annotations become styled HTML, full rich text only when comments are converted to inline
// text (1), and other types in any case. The answer is stored in the UI state record before the
// fields are touched.
void PLMCompileFormatFootnotesPane::updateAnnotationMarkersUsed()
{
    const quint64 type = m_editor.selectedFileType();
    const QVariantMap& options = m_editor.formatCompileOptions();
    bool used = true;
    if (PLMCompileDraftHelper::isMultiMarkdownFormat(type))
        used = !options.value(PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText).toBool();
    else if (m_editor.traitsForFileType(type).fullRichTextOptions)
        used = PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions(type, options) == 1;
    m_editor.uiStateRecord()->setValue(QStringLiteral("annotationMarkersUsed"), used);
    if (!m_root)
        return;
    for (const QString& key :
        {PLMCompileFormatInlineAnnotationOpeningMarker, PLMCompileFormatInlineAnnotationClosingMarker})
        for (QWidget* each : m_root->findChildren<QWidget*>(key))
            each->setEnabled(used);
}

// Any key other than the footnote style leads to the subheading pop-up, so pass only the two style
// keys. Returns null before the view is made, and callers check for that.
QComboBox* PLMCompileFormatFootnotesPane::stylePopUp(const QString& key) const
{
    if (!m_root)
        return nullptr;
    return m_root->findChild<QComboBox*>(key == PLMCompileFormatFootnotesStyleIdentifier
            ? QStringLiteral("footnotesStyleIDPopUp")
            : QStringLiteral("endnotesSectionHeadingsStyleIDPopUp"));
}

// Refills both style pop-ups and selects the style each option names. An option whose style is
// gone, or is no longer offered, is cleared, and this happens even without a view. The flag turns
// away a nested call, which setOption() might otherwise set off halfway through the refill.
void PLMCompileFormatFootnotesPane::updateFootnoteStylePopUps()
{
    if (m_updatingPopUps)
        return;
    m_updatingPopUps = true;
    const QStringList keys {
        PLMCompileFormatFootnotesStyleIdentifier, PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier};
    const QVariantMap& options = m_editor.formatCompileOptions();
    std::map<QString, int> indexes;
    for (const QString& key : keys) {
        // 0 stands for "None" and -1 for a style that is named but not found so far. A value still
        // negative after the loop over the styles means that the identifier matches nothing on
        // offer.
        indexes[key] = options.value(key).toString().isEmpty() ? 0 : -1;
        if (QComboBox* popUp = stylePopUp(key)) {
            const QSignalBlocker blocker(popUp);
            // The first item, "None", stays, so the styles added below start at index 1.
            while (popUp->count() > 1)
                popUp->removeItem(popUp->count() - 1);
        }
    }
    const QVariantList styles = m_editor.stylesPane().stylesSortedByName();
    int count = 0;
    for (const QVariant& each : std::as_const(styles)) {
        const QVariantMap style = each.toMap();
        // Styles of type 1 are left out of the pop-ups. They must be skipped before the count goes
        // up, since the count doubles as the item's index: with a type 1 style first, then B and
        // C, B gets 1 and C gets 2, behind "None" at 0.
        if (style.value(PLMCompileFormatStyleType).toLongLong() == 1)
            continue;
        ++count;
        const QString identifier = style.value(PLMCompileFormatStyleIdentifier).toString();
        for (const QString& key : keys) {
            // An empty identifier is never matched, as it would look the same as an option that is
            // not set.
            if (!identifier.isEmpty() && options.value(key).toString() == identifier)
                indexes[key] = count;
            if (QComboBox* popUp = stylePopUp(key)) {
                const QSignalBlocker blocker(popUp);
                popUp->addItem(style.value(PLMCompileFormatStyleName).toString(), identifier);
            }
        }
    }
    for (const QString& key : keys) {
        // The clearing waits until the styles have all been compared, so the options are not
        // altered while they are still being read.
        if (indexes[key] < 0) {
            m_editor.setOption(key, QVariant());
            indexes[key] = 0;
        }
        if (QComboBox* popUp = stylePopUp(key)) {
            const QSignalBlocker blocker(popUp);
            popUp->setCurrentIndex(indexes[key]);
        }
    }
    m_updatingPopUps = false;
}

// Stores the identifier held as the item's data, not its name, so the choice does not depend on
// what the style is called. "None" carries no data and a negative index has no item; both give an
// empty identifier and store an invalid QVariant, which reads back as no style.
void PLMCompileFormatFootnotesPane::changeStyle(const QString& key, int index)
{
    QComboBox* popUp = stylePopUp(key);
    const QString identifier = popUp && index >= 0 ? popUp->itemData(index).toString() : QString();
    m_editor.setOption(key, identifier.isEmpty() ? QVariant() : QVariant(identifier));
}
