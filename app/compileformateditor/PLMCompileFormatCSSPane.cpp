/*
 * Builds and runs the pane that edits an e-book format's base formatting, custom style sheet and
 * screenplay CSS, and shows the sheet generated from the format. makeView creates the widgets and
 * ends with formatDidLoad, which fills them from the format's options. An edit of the sample
 * passes through textDidChange into the options, then through configureStylesheetGenerator into a
 * new JXCSSHelper whose text is displayed. m_showingBase keeps the pane's own writes to the sample
 * off that path, and m_showsCustomEbookStylesheet records how the sheet views are currently
 * arranged.
 */
#include "app/compileformateditor/PLMCompileFormatCSSPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/controls/PLMOptionsController.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace compileformatcsspane {

// The base formatting can arrive in two shapes: as platform::Attributes, which is what
// textDidChange stores, or as a plain map. An invalid value converts to an empty map and so gives
// empty attributes.
platform::Attributes attributesOf(const QVariant& value)
{
    if (value.canConvert<platform::Attributes>())
        return value.value<platform::Attributes>();
    return platform::Attributes(value.toMap());
}

} // namespace compileformatcsspane

// The generator's last step is held as a function, so it can be replaced without touching the
// set-up of the helper. By default it returns the helper's own CSS text.
PLMCompileFormatCSSPane::PLMCompileFormatCSSPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("CSS"))
    , m_makeStylesheet([](const JXCSSHelper& helper) { return helper.cssString(); })
{
}

PLMCompileFormatCSSPane::~PLMCompileFormatCSSPane() = default;

// Only the base sample gets an answer. For other text views nullopt leaves the question open
// instead of answering no.
std::optional<bool> PLMCompileFormatCSSPane::contextualMenuOnlyShowsFormattingOptionsForTextView(
    JXBaseTextView& textView)
{
    if (&textView == m_baseSample.data())
        return true;
    return std::nullopt;
}

std::unique_ptr<QWidget> PLMCompileFormatCSSPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    // The caller receives ownership of the root, and the widgets below it belong to their Qt
    // parents. The pane keeps plain references only; m_root is needed later as the place where the
    // custom holder is parked.
    m_root = root.get();
    auto* layout = new QVBoxLayout(root.get());

    auto* baseRow = new QHBoxLayout();
    baseRow->addWidget(new QLabel(platform::localized("Base formatting:"), root.get()), 1);
    baseRow->addWidget(helpButton(
        *root, QStringLiteral("cssDefaultFormattingHelpPopover"), [this] { showCSSDefaultFormattingHelpPopover(); }));
    layout->addLayout(baseRow);
    m_baseSampleHolder = new QWidget(root.get());
    auto* sampleLayout = new QVBoxLayout(m_baseSampleHolder);
    sampleLayout->setContentsMargins(0, 0, 0, 0);
    m_baseSample = new JXAttributesChangingTextView(m_baseSampleHolder);
    m_baseSample->setObjectName(QStringLiteral("ebookBaseFormattingTextView"));
    m_baseSample->setAccessibleName(platform::localized("Base formatting"));
    m_baseSample->setMaximumHeight(90);
    m_baseSample->setDelegate(this);
    sampleLayout->addWidget(m_baseSample);
    layout->addWidget(m_baseSampleHolder);
    m_formatBar = std::make_unique<JXTextFormatBarController>();
    m_formatBar->setUsesAutoLayout(true);
    m_formatBar->setContentView(m_baseSampleHolder);
    m_formatBar->setUsesSimplifiedLayout(true);
    m_formatBar->setFormatBarStyle(1);
    // The delegate is set before the bar is shown, because this pane tells the bar which text view
    // to work on: textViewForTextFormatBarController returns the base sample.
    m_formatBar->setDelegate(this);
    m_formatBar->setContentViewShowsTextFormatBar(true);

    auto* form = new QFormLayout();
    auto* source = new QComboBox(root.get());
    source->setObjectName(PLMCompileFormatEBookCSSSource);
    // The tags 0, 1 and 2 are the values kept under the option, not the positions in the list.
    // updateShowsCustomEbookStylesheet relies on 0 being the only choice without a custom sheet,
    // so a new entry must keep to that.
    source->addItem(platform::localized("Default (generated from the format)"), qint64(0));
    source->addItem(platform::localized("Use custom style sheet"), qint64(1));
    source->addItem(platform::localized("Append custom style sheet"), qint64(2));
    m_editor.formatController().bindPopUpByTag(source, QStringLiteral("selection.") + PLMCompileFormatEBookCSSSource);
    // QComboBox emits activated only for a choice by the user, so filling the box from the format
    // does not run this handler.
    QObject::connect(source, &QComboBox::activated, source, [this] { updateCustomCSSSetting(); });
    form->addRow(platform::localized("Style sheet:"), source);
    layout->addLayout(form);

    // The generated sheet fills the area alone, or stands beside the custom sheet.
    m_textViewsHolder = new QWidget(root.get());
    m_textViewsHolder->setObjectName(QStringLiteral("ebookCSSTextViewsHolder"));
    // This layout has to exist before the first change of arrangement, since pinToEdges adds to
    // the container's layout without checking for one. The same holds for the side-by-side holder
    // below.
    new QVBoxLayout(m_textViewsHolder);
    m_textViewsHolder->layout()->setContentsMargins(0, 0, 0, 0);
    // There is just one generated sheet view. It starts here and is moved into the side-by-side
    // holder while a custom sheet is in use, so its text never has to be kept in step with a
    // second copy.
    m_defaultHolder = new QWidget(m_textViewsHolder);
    m_defaultHolder->setObjectName(QStringLiteral("ebookDefaultCSSHolder"));
    auto* defaultLayout = new QVBoxLayout(m_defaultHolder);
    defaultLayout->setContentsMargins(0, 0, 0, 0);
    defaultLayout->addWidget(new QLabel(platform::localized("Generated style sheet:"), m_defaultHolder));
    m_defaultCSSView = new QPlainTextEdit(m_defaultHolder);
    m_defaultCSSView->setObjectName(QStringLiteral("ebookDefaultCSSTextView"));
    m_defaultCSSView->setReadOnly(true);
    m_defaultCSSView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    defaultLayout->addWidget(m_defaultCSSView, 1);
    m_textViewsHolder->layout()->addWidget(m_defaultHolder);
    // The custom holder starts under the root but in no layout, which matches the arrangement for
    // source 0. It has to be hidden as well, or it would be drawn over the other widgets at the
    // root's corner.
    m_customHolder = new QWidget(root.get());
    m_customHolder->setObjectName(QStringLiteral("ebookCustomCSSHolder"));
    auto* customLayout = new QHBoxLayout(m_customHolder);
    customLayout->setContentsMargins(0, 0, 0, 0);
    auto* custom = new QWidget(m_customHolder);
    auto* customColumn = new QVBoxLayout(custom);
    customColumn->setContentsMargins(0, 0, 0, 0);
    customColumn->addWidget(new QLabel(platform::localized("Custom style sheet:"), custom));
    customColumn->addWidget(addTextView(*custom, PLMCompileFormatEBookCustomCSS, false, true), 1);
    customLayout->addWidget(custom, 1);
    m_sideBySideHolder = new QWidget(m_customHolder);
    m_sideBySideHolder->setObjectName(QStringLiteral("ebookDefaultSideBySideCSSHolder"));
    new QVBoxLayout(m_sideBySideHolder);
    m_sideBySideHolder->layout()->setContentsMargins(0, 0, 0, 0);
    customLayout->addWidget(m_sideBySideHolder, 1);
    m_customHolder->hide();
    layout->addWidget(m_textViewsHolder, 2);

    auto* scriptRow = new QHBoxLayout();
    auto* script = new QCheckBox(platform::localized("Include screenplay formatting:"), root.get());
    script->setObjectName(PLMCompileFormatEBookContainsScriptFormatting);
    m_editor.formatController().bindCheckBox(
        script, QStringLiteral("selection.") + PLMCompileFormatEBookContainsScriptFormatting);
    // QCheckBox emits clicked for the user's action and not for setChecked, so loading a format
    // does not count as a change here.
    QObject::connect(script, &QCheckBox::clicked, script, [this] { updateScriptwritingCSSSetting(); });
    scriptRow->addWidget(script, 1);
    auto* reset = JXPushButtons::make(
        platform::localized("Reset"), root.get(), QStringLiteral("resetScriptCSSButton"), [this] { resetScriptCSS(); });
    scriptRow->addWidget(reset);
    scriptRow->addWidget(
        helpButton(*root, QStringLiteral("scriptCSSHelpPopover"), [this] { showScriptCSSHelpPopover(); }));
    layout->addLayout(scriptRow);
    auto* scriptView = addTextView(*root, PLMCompileFormatEBookScriptCSS, false, true);
    scriptView->setAccessibleName(platform::localized("Screenplay CSS"));
    // The sheets above have stretch 2 and this view 1, but its height is capped at 110, so in a
    // tall window the extra space goes to the sheets.
    scriptView->setMaximumHeight(110);
    layout->addWidget(scriptView, 1);
    // Comes last because it fills the sample and rearranges the holders made above.
    formatDidLoad();
    return root;
}

// The view is looked up by its option key. The cast gives null when there is no such control or it
// is not a QPlainTextEdit, so callers must check the result.
QPlainTextEdit* PLMCompileFormatCSSPane::ebookCustomCSSTextView() const
{
    return qobject_cast<QPlainTextEdit*>(control(PLMCompileFormatEBookCustomCSS));
}

QPlainTextEdit* PLMCompileFormatCSSPane::scriptCSSTextView() const
{
    return qobject_cast<QPlainTextEdit*>(control(PLMCompileFormatEBookScriptCSS));
}

// Brings the widgets in line with the format's options. The last two steps return at once while
// makeView has not yet created the sample and the holders.
void PLMCompileFormatCSSPane::formatDidLoad()
{
    refreshTextView(PLMCompileFormatEBookCustomCSS);
    refreshTextView(PLMCompileFormatEBookScriptCSS);
    showBaseFormatting();
    updateShowsCustomEbookStylesheet();
}

void PLMCompileFormatCSSPane::showBaseFormatting()
{
    if (!m_baseSample)
        return;
    // Changing the sample from here must not count as an edit. Without the flag, a change notice
    // from setString would make textDidChange store the sample's old attributes over the format's
    // option before that option is read for setAttributes.
    m_showingBase = true;
    m_baseSample->setString(platform::localized(
        "The base formatting of the e-book's text. Paragraphs without a style of their own take this font, size and "
        "spacing."));
    m_baseSample->setAttributes(
        compileformatcsspane::attributesOf(m_editor.formatCompileOptions().value(PLMCompileFormatEBookBaseAttributes)));
    m_showingBase = false;
}

// Only the sample's attributes are stored; the words in it are just a specimen. The generated
// sheet is rebuilt after the option is written, because the generator reads the base formatting
// from the options and not from the sample.
void PLMCompileFormatCSSPane::textDidChange(platform::TextView& textView)
{
    if (&textView != m_baseSample || m_showingBase)
        return;
    m_editor.setOption(PLMCompileFormatEBookBaseAttributes, QVariant::fromValue(m_baseSample->attributes()));
    updateDefaultEbookStylesheet();
}

platform::TextView* PLMCompileFormatCSSPane::textViewForTextFormatBarController(JXTextFormatBarController&)
{
    return m_baseSample;
}

// Copies into the helper what the sheet depends on: the format's options, the styles pane's
// current styles and the selected file type. It changes nothing in the format, so it can run after
// each edit.
void PLMCompileFormatCSSPane::configureStylesheetGenerator(JXCSSHelper& helper) const
{
    const QVariantMap& options = m_editor.formatCompileOptions();
    const auto identifier = [&](const QString& key) { return options.value(key).toString(); };
    const QString blockQuote = identifier(PLMCompileFormatMMDBlockQuoteStyleID);
    const QString codeBlock = identifier(PLMCompileFormatMMDCodeBlockStyleID);
    const QString codeSpan = identifier(PLMCompileFormatMMDCodeSpanStyleID);
    const QString caption = identifier(PLMCompileFormatMMDCaptionStyleID);
    const QString pageTitle = identifier(PLMCompileFormatPageTitleStyleID);
    const QString footnotes = identifier(PLMCompileFormatFootnotesStyleIdentifier);
    const QString subheadings = identifier(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier);
    // The styles that keep their first-line indent where indents are removed after other elements.
    QStringList keepIndents;
    // The code span identifier is left out of this list, though it is used for the block types
    // below. Options that are not set give empty identifiers, which are dropped.
    for (const QString& each : {blockQuote, codeBlock, caption, pageTitle, footnotes, subheadings}) {
        if (!each.isEmpty())
            keepIndents << each;
    }
    QVariantList styles;
    for (const QVariant& each : m_editor.stylesPane().styles()) {
        const QVariantMap style = each.toMap();
        // Styles whose text is deleted or passed on as raw markup are not handed to the helper, so
        // no rule can come from them.
        if (style.value(PLMCompileFormatStyleDeleteText).toBool()
            || style.value(PLMCompileFormatStyleTreatAsRawMarkup).toBool())
            continue;
        const QString uuid = style.value(PLMCompileFormatStyleIdentifier).toString();
        // The block type stays 0 for an ordinary style, and the first match wins: a style chosen
        // for both block quotes and code blocks gets 1, not 3. The test for an empty identifier
        // matters because an option that is not set is empty too, and would otherwise match a
        // style without an identifier.
        qint64 blockType = 0;
        if (!uuid.isEmpty() && uuid == blockQuote)
            blockType = 1;
        else if (!uuid.isEmpty() && uuid == caption)
            blockType = 2;
        else if (!uuid.isEmpty() && uuid == codeBlock)
            blockType = 3;
        else if (!uuid.isEmpty() && uuid == codeSpan)
            blockType = 4;
        QVariantMap entry;
        entry.insert(JXStyleUUIDKey, uuid);
        entry.insert(JXStyleNameKey, style.value(PLMCompileFormatStyleName));
        entry.insert(PLMCompileFormatStyleCSSClassName, style.value(PLMCompileFormatStyleCSSClassName));
        entry.insert(JXStyleCSSBlockTypeKey, blockType);
        entry.insert(JXStyleTypeKey, style.value(PLMCompileFormatStyleType));
        entry.insert(JXStyleAffectsFontKey, style.value(PLMCompileFormatStyleAffectsFont));
        entry.insert(JXStyleAffectsFontSizeKey, style.value(PLMCompileFormatStyleAffectsFontSize));
        entry.insert(
            PLMCompileFormatStyleMatchRightIndentWithLeft, style.value(PLMCompileFormatStyleMatchRightIndentWithLeft));
        entry.insert(JXStyleAttributesKey, style.value(PLMCompileFormatStyleAttributes));
        styles << entry;
    }
    // The file type decides the helper's output type and also which pair of list and bullet
    // options is read further down, so Kindle and EPUB choices stay apart within one format.
    const bool kindle = m_editor.selectedFileType() == PLMCompileOutputType::KindleKF8;
    helper.setOutputType(kindle ? JXCSSHelper::KindleOutputType : 1);
    const QVariant base = options.value(PLMCompileFormatEBookBaseAttributes);
    // A missing option is passed as nullopt, which keeps "no base formatting set" distinct from a
    // base that is set but empty.
    helper.setBaseFormatting(
        base.isValid() ? std::optional<platform::Attributes>(compileformatcsspane::attributesOf(base)) : std::nullopt);
    helper.setStyles(styles);
    helper.setTableStyle(options.value(PLMCompileFormatEBookTableCSSStyle).toLongLong());
    helper.setNumberedListStyle(
        options.value(kindle ? PLMCompileFormatKindleNumberedListCSSStyle : PLMCompileFormatEPubNumberedListCSSStyle)
            .toLongLong());
    helper.setBulletsStyle(
        options.value(kindle ? PLMCompileFormatKindleBulletsCSSStyle : PLMCompileFormatEPubBulletsCSSStyle)
            .toLongLong());
    // Footnotes are switched on whatever the options say, as are the table of contents styles
    // below; only the size of the footnote marker is optional.
    helper.setIncludesFootnotes(true);
    helper.setReduceFootnoteMarkerSize(options.value(PLMCompileFormatReduceEbookFootnoteMarkerFontSize).toBool());
    helper.setIncludesDefaultScriptwritingCSS(options.value(PLMCompileFormatEBookContainsScriptFormatting).toBool());
    helper.setRemovesHeadIndentsAfterOtherElements(
        options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements).toBool());
    helper.setRemovesHeadIndentsAfterHeadings(
        options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings).toBool());
    helper.setRemovesHeadIndentsAfterSeparators(
        options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators).toBool());
    helper.setRemovesheadIndentsAfterBlankLines(
        options.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool());
    helper.setStylesToIgnoreHeadIndentRemoval(keepIndents);
    helper.setCentersSeparatorStyle(PLMCompileDraftHelper::containsCustomSeparatorsInFormatCompileOptions(options));
    // When the options give no page padding, the helper receives an empty list.
    helper.setPagePaddingAttributes(
        PLMCompileDraftHelper::pagePaddingCSSInfoForCompileOptions(options).value_or(QVariantList()));
    // The suffix style is asked for only when the format has suffix text to print with it.
    helper.setIncludesDocumentSuffixStyle(!options.value(PLMCompileFormatDocumentSuffixString).toString().isEmpty());
    helper.setIncludesTableOfContentsStyles(true);
    helper.setCentersTableOfContents(true);
    helper.setUsesHyphenation(options.value(PLMCompileFormatUseHyphenation).toBool());
    helper.setIncludesSmallCaps(PLMCompileDraftHelper::containsSmallCapsSettingsInFormatCompileOptions(options));
}

void PLMCompileFormatCSSPane::updateDefaultEbookStylesheet()
{
    // Nothing to show before the pane was first shown; showing it makes the sheet.
    if (!m_defaultCSSView)
        return;
    // A new helper is used for each run, so no setting from an earlier state of the format can
    // linger in the sheet.
    JXCSSHelper helper;
    configureStylesheetGenerator(helper);
    m_defaultCSSView->setPlainText(m_makeStylesheet ? m_makeStylesheet(helper) : QString());
}

// The container must already have a layout. Qt hides a widget when its parent changes, so without
// the final show the moved view would stay invisible.
void PLMCompileFormatCSSPane::pinToEdges(QWidget& view, QWidget& container)
{
    view.setParent(&container);
    container.layout()->addWidget(&view);
    view.show();
}

void PLMCompileFormatCSSPane::updateShowsCustomEbookStylesheet()
{
    // Sources 1 and 2, use and append, share one arrangement; switching between them ends at the
    // check below and moves nothing.
    const bool showsCustom = m_editor.formatCompileOptions().value(PLMCompileFormatEBookCSSSource).toLongLong() != 0;
    if (!m_defaultHolder || showsCustom == m_showsCustomEbookStylesheet)
        return;
    m_showsCustomEbookStylesheet = showsCustom;
    if (QWidget* parent = m_defaultHolder->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(m_defaultHolder);
    // With a custom sheet the holders are nested: the generated sheet goes into the side-by-side
    // holder, which sits inside the custom holder, and the custom holder then fills the text views
    // area.
    if (showsCustom) {
        pinToEdges(*m_defaultHolder, *m_sideBySideHolder);
        pinToEdges(*m_customHolder, *m_textViewsHolder);
    } else {
        if (QWidget* parent = m_customHolder->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(m_customHolder);
        // The custom holder goes back to the root, hidden and outside any layout, as makeView left
        // it. The generated sheet then has the area to itself again.
        m_customHolder->setParent(m_root);
        m_customHolder->hide();
        pinToEdges(*m_defaultHolder, *m_textViewsHolder);
    }
}

void PLMCompileFormatCSSPane::resetScriptCSS()
{
    const QString sheet = PLMEBookGenerator::sharedInstance().defaultScriptCSSStringForProjectWithCompileHelper(
        m_editor.compileDraftHelper());
    // An empty result leaves the present rules as they are, so a reset cannot wipe the screenplay
    // CSS.
    if (sheet.isEmpty())
        return;
    QPlainTextEdit* view = scriptCSSTextView();
    const bool focused = view && view->hasFocus();
    // Qt delivers the loss of focus at once, so whatever the view does on losing it happens before
    // the new sheet is stored and cannot overwrite it. The focus is given back once the view shows
    // the new text.
    if (focused)
        view->clearFocus();
    m_editor.setOption(PLMCompileFormatEBookScriptCSS, sheet);
    refreshTextView(PLMCompileFormatEBookScriptCSS);
    if (focused)
        view->setFocus();
}

void PLMCompileFormatCSSPane::showCSSDefaultFormattingHelpPopover()
{
    showHelp(QStringLiteral("cssDefaultFormattingHelpPopover"),
        platform::localized("The base formatting is the formatting of ordinary text in the e-book: the style sheet's "
                            "body rule. Styles and section layouts are written as differences from it."));
}

void PLMCompileFormatCSSPane::showScriptCSSHelpPopover()
{
    showHelp(QStringLiteral("scriptCSSHelpPopover"),
        platform::localized("Screenplay elements are written with these rules. Reset makes them anew from the "
                            "project's script format."));
}
