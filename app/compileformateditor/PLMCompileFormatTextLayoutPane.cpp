/*
 * Builds a tabbed page of layout options and shows the tabs that suit the chosen output type.
 * makeView assembles the three tabs in the order of the Tab enum and then calls fileTypeDidChange,
 * which hides the tabs that do not apply, jumps to the fitting one and decides whether the
 * screenplay button shows. The screenplay options sit outside the tabs, in a popover that is built
 * on first use and anchored to that button. The tab widget and the button are held by QPointer, so
 * the methods that use them later test for null first.
 */
#include "app/compileformateditor/PLMCompileFormatTextLayoutPane.h"

#include "app/compileformateditor/PLMPlainTextTagCompletion.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/controls/PLMOptionsController.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

PLMCompileFormatTextLayoutPane::PLMCompileFormatTextLayoutPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("TEXTLAYOUT"))
{
}

PLMCompileFormatTextLayoutPane::~PLMCompileFormatTextLayoutPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatTextLayoutPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* layout = new QVBoxLayout(root.get());
    m_tabs = new QTabWidget(root.get());
    m_tabs->setObjectName(QStringLiteral("textLayoutTabView"));
    m_tabs->setAccessibleName(platform::localized("Text Layout"));
    // The order of these calls must match the Tab enum, since fileTypeDidChange addresses tabs by
    // those numbers: 0 for the general tab, 1 for the e-book tab, 2 for the web tab. The tab
    // widget takes over each released page.
    m_tabs->addTab(makeGeneralTab().release(), platform::localized("Layout"));
    m_tabs->addTab(makeEbookTab().release(), platform::localized("E-Book"));
    m_tabs->addTab(makeHTMLTab().release(), platform::localized("Web Page"));
    layout->addWidget(m_tabs, 1);
    // Runs last because it needs both m_tabs and the screenplay button that makeGeneralTab stores.
    // Without this call a new view would show the tabs of every output type until the type next
    // changed.
    fileTypeDidChange();
    return root;
}

std::unique_ptr<QWidget> PLMCompileFormatTextLayoutPane::makeGeneralTab()
{
    auto page = std::make_unique<QWidget>();
    auto* form = new QFormLayout(page.get());
    addCheckBox(*form, PLMCompileFormatUseHyphenation, platform::localized("Use hyphenation"));
    addCheckBox(*form, PLMCompileFormatAvoidWidowsAndOrphans, platform::localized("Avoid widows and orphans"));
    form->addRow(new QLabel(platform::localized("Text at the start of the document:"), page.get()));
    // The pointers to both text views are kept so that their height can be limited and tag
    // completion attached to them below.
    auto* prefix = addTextView(*page, PLMCompileFormatDocumentPrefixString, true, false);
    prefix->setMaximumHeight(70);
    form->addRow(prefix);
    form->addRow(new QLabel(platform::localized("Text at the end of the document:"), page.get()));
    auto* suffix = addTextView(*page, PLMCompileFormatDocumentSuffixString, true, false);
    suffix->setMaximumHeight(70);
    form->addRow(suffix);
    // The document's opening and closing texts take the placeholders of the editor's prefixes and suffixes.
    for (QPlainTextEdit* view : {prefix, suffix})
        new PLMPlainTextTagCompletion(*view, PLMTextViewTagsAutoComplete::FormatEditorAffixes);
    addCheckBox(*form, PLMCompileFormatInsertDocumentSuffixBeforeBackMatter,
        platform::localized("Place the end text before the back matter"));
    // This row holds a check box, a text field and a help button side by side, so its controls are
    // made and bound here by hand. The key serves twice, as the object name and, after
    // "selection.", as the path the controller binds to; the two must name the same option.
    auto* alternative = new QWidget(page.get());
    auto* alternativeLayout = new QHBoxLayout(alternative);
    alternativeLayout->setContentsMargins(0, 0, 0, 0);
    auto* useAlternative
        = new QCheckBox(platform::localized("Replace empty-line separators at page breaks with:"), alternative);
    useAlternative->setObjectName(PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages);
    m_editor.formatController().bindCheckBox(
        useAlternative, QStringLiteral("selection.") + PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages);
    alternativeLayout->addWidget(useAlternative);
    auto* separator = new QLineEdit(alternative);
    separator->setObjectName(PLMCompileFormatAlternativeBlankLineSeparator);
    m_editor.formatController().bindLineEdit(
        separator, QStringLiteral("selection.") + PLMCompileFormatAlternativeBlankLineSeparator);
    alternativeLayout->addWidget(separator, 1);
    alternativeLayout->addWidget(
        helpButton(*alternative, QStringLiteral("altBlankLineHelpPopover"), [this] { showAltBlankLineHelpPopover(); }));
    form->addRow(alternative);
    auto* screenplay = new QToolButton(page.get());
    screenplay->setObjectName(QStringLiteral("screenplayLayoutOptionsButton"));
    screenplay->setText(platform::localized("Screenplay Options..."));
    QObject::connect(screenplay, &QToolButton::clicked, screenplay, [this] { showScreenplayLayoutOptionsPopover(); });
    // Kept for two later uses: fileTypeDidChange shows or hides the button, and the popover is
    // placed against it.
    m_screenplayButton = screenplay;
    form->addRow(screenplay);
    return page;
}

std::unique_ptr<QWidget> PLMCompileFormatTextLayoutPane::makeEbookTab()
{
    auto page = std::make_unique<QWidget>();
    auto* form = new QFormLayout(page.get());
    // A heading for the five check boxes that follow, whose labels complete its sentence, as in
    // "No first-line indent: After headings". A new indent option belongs among those five, before
    // the style class option.
    form->addRow(new QLabel(platform::localized("No first-line indent:"), page.get()));
    addCheckBox(*form, PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements,
        platform::localized("After paragraphs of another kind"));
    addCheckBox(*form, PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph,
        platform::localized("On the first ordinary paragraph"));
    addCheckBox(*form, PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, platform::localized("After headings"));
    addCheckBox(*form, PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators, platform::localized("After separators"));
    addCheckBox(*form, PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines, platform::localized("After blank lines"));
    addCheckBox(*form, PLMCompileFormatEBookCreateCSSStylesForDirectFormatting,
        platform::localized("Make style classes of direct formatting"));
    addCheckBox(*form, PLMCompileFormatEBookEmbedEquationsAsMathML, platform::localized("Write equations as MathML"));
    addLineEdit(*form, PLMCompileFormatEBookEndnotesTitle, platform::localized("Notes title:"));
    addSpinBox(*form, PLMCompileFormatEPubVersion, platform::localized("ePub version (Pandoc):"), 2, 3);
    return page;
}

std::unique_ptr<QWidget> PLMCompileFormatTextLayoutPane::makeHTMLTab()
{
    auto page = std::make_unique<QWidget>();
    auto* form = new QFormLayout(page.get());
    addCheckBox(*form, PLMCompileFormatHTMLUseCenteredBodyTable, platform::localized("Centre the text in a table"));
    addSpinBox(*form, PLMCompileFormatHTMLBodyTableWidth, platform::localized("Table width:"), 100, 4000,
        platform::localized(" px"));
    addSpinBox(*form, PLMCompileFormatHTMLFullPageImageWidth, platform::localized("Full-page image width:"), 100, 4000,
        platform::localized(" px"));
    return page;
}

void PLMCompileFormatTextLayoutPane::formatDidLoad()
{
    // Refreshes the opening and closing texts from the newly loaded format, by the same keys that
    // makeGeneralTab gave their views.
    refreshTextView(PLMCompileFormatDocumentPrefixString);
    refreshTextView(PLMCompileFormatDocumentSuffixString);
}

void PLMCompileFormatTextLayoutPane::fileTypeDidChange()
{
    // The type can change before the view is built or after it is gone; makeView calls this method
    // itself, so nothing is lost by returning.
    if (!m_tabs)
        return;
    const quint64 type = m_editor.selectedFileType();
    // A range test, so the result depends on how the output type numbers are ordered and not on a
    // list of names. A new e-book type has to be numbered with that in mind.
    const bool ebook = isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleMobi);
    const bool html = type == PLMCompileOutputType::HTML;
    m_tabs->setTabVisible(EbookTab, ebook);
    m_tabs->setTabVisible(HTMLTab, html);
    // Each call picks the tab again, so a tab the user had opened gives way to the one for the
    // type. HTML, for instance, hides tab 1, shows tab 2 and selects it; PDF, being neither, falls
    // back to tab 0.
    m_tabs->setCurrentIndex(ebook ? EbookTab : (html ? HTMLTab : GeneralTab));
    // The last test compares numbers: any type whose value is not above that of ODT shows the
    // button, along with the two script formats named before it. Renumbering the output types
    // would change who sees it.
    if (m_screenplayButton)
        m_screenplayButton->setVisible(type == PLMCompileOutputType::FinalDraftFDX
            || type == PLMCompileOutputType::Fountain || type <= PLMCompileOutputType::ODT);
}

void PLMCompileFormatTextLayoutPane::showAltBlankLineHelpPopover()
{
    showHelp(QStringLiteral("altBlankLineHelpPopover"),
        platform::localized("An empty line between sections is lost to the reader when it falls at the foot or head "
                            "of a page. With this option such a separator is replaced by the text given, such as "
                            "\"* * *\"."));
}

void PLMCompileFormatTextLayoutPane::showScreenplayLayoutOptionsPopover()
{
    // The content is built on the first click and kept by the pane, so later clicks reuse the same
    // controls and go straight to showing the popover.
    if (!m_screenplayPopover) {
        auto* content = new QWidget();
        content->setObjectName(QStringLiteral("screenplayLayoutOptionsPopoverView"));
        auto* form = new QFormLayout(content);
        addCheckBox(*form, PLMCompileFormatTreatPreserveFormattingAsDualDialogue,
            platform::localized("Treat preserved formatting as dual dialogue"));
        addCheckBox(*form, PLMCompileFormatScreenplayFixScriptElementsAcrossPages,
            platform::localized("Add continuation markers where dialogue is split across pages"));
        addLineEdit(*form, PLMCompileFormatScreenplayMoreText, platform::localized("More:"));
        addLineEdit(*form, PLMCompileFormatScreenplayContdText, platform::localized("Continued:"));
        addLineEdit(*form, PLMCompileFormatScreenplayCharacterElementName, platform::localized("Character element:"));
        addLineEdit(*form, PLMCompileFormatScreenplayDialogueElementName, platform::localized("Dialogue element:"));
        addLineEdit(
            *form, PLMCompileFormatScreenplayParentheticalElementName, platform::localized("Parenthetical element:"));
        addCheckBox(*form, PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine,
            platform::localized("Character and dialogue on the same line"));
        addCheckBox(*form, PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages,
            platform::localized("Avoid splitting sentences across pages"));
        m_screenplayPopover = std::make_unique<platform::Popover>();
        m_screenplayPopover->setBehavior(platform::Popover::Behavior::Transient);
        m_screenplayPopover->setContentView(content);
    }
    // The button is the anchor, so nothing is shown once it is gone; its own rectangle makes the
    // popover point at the whole button.
    if (m_screenplayButton)
        m_screenplayPopover->showRelativeToRect_ofView_preferredEdge(
            QRectF(m_screenplayButton->rect()), m_screenplayButton, platform::RectEdge::MinY);
}
