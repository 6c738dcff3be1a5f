// The compile window's metadata tab: its sections per output type, their fields and the scrolling stack.
#include "app/compilesheet/PLMCompileMetaDataPane.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileMetaDataTable.h"
#include "app/controls/PLMOptionsController.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace compilemetadatapane {

// Each name is both the object name of a section and its key in m_sections. layoutForType lists
// these names and update() looks them up, so a section has to be registered under the same
// constant to be shown.
const QString GeneralSection = QStringLiteral("generalMetaDataView");
const QString Divider = QStringLiteral("metaDataDivider");
const QString PDFSection = QStringLiteral("pdfMetaDataView");
const QString RTFSection = QStringLiteral("rtfMetaDataView");
const QString EBookSection = QStringLiteral("eBookMetaDataView");
const QString PandocSection = QStringLiteral("pandocMetaDataView");
const QString MMDSection = QStringLiteral("mmdMetaDataView");
const QString FountainSection = QStringLiteral("fountainTitlePageView");
// A field's name among the fields lined up with the title field.
const char* const AlignmentProperty = "metaDataAlignmentName";

// The controller's bindings take a path into the current selection, whereas the text views and
// tables use the bare key on the record itself.
QString selection(const QString& key)
{
    return QStringLiteral("selection.") + key;
}

// Gives null for a null section and for one laid out otherwise, such as the table sections and the
// divider. The label alignment relies on that to pass over them.
QFormLayout* formOf(QWidget* section)
{
    return section ? qobject_cast<QFormLayout*>(section->layout()) : nullptr;
}

} // namespace compilemetadatapane

using namespace compilemetadatapane;

// Chooses the sections below the general one, the names of the fields to line up with the title,
// and whether the stack scrolls as a whole. The first match wins, so the order of the tests
// matters: single types and the e-book range come before the open-ended comparison with
// MultiMarkdown. A type that no test names ends with the rich-text section.
PLMCompileMetaDataPane::Layout PLMCompileMetaDataPane::layoutForType(quint64 type, bool pandoc)
{
    if (type == PLMCompileOutputType::PDF)
        return {{Divider, PDFSection}, {QStringLiteral("topPDFMetaDataField")}, true};
    if ((isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::LRF))
        || type == PLMCompileOutputType::PandocEPub) {
        // Pandoc ePub needs both the e-book fields and the Pandoc ones, so two fields are named
        // and both sections join the alignment.
        if (type == PLMCompileOutputType::PandocEPub)
            return {{Divider, EBookSection, PandocSection},
                {QStringLiteral("contributorsTokenField"), QStringLiteral("topPandocMetaDataField")}, true};
        return {{Divider, EBookSection}, {QStringLiteral("contributorsTokenField")}, true};
    }
    if (type == PLMCompileOutputType::Fountain)
        return {{Divider, FountainSection}, {}, false};
    // With the table as the last section the stack is not embedded, because the table scrolls
    // itself. With Pandoc the form below the table has to be reachable too, so the next case
    // embeds the stack.
    if (type >= PLMCompileOutputType::MultiMarkdown && !pandoc)
        return {{Divider, MMDSection}, {}, false};
    if (type >= PLMCompileOutputType::MultiMarkdown)
        return {{Divider, MMDSection, PandocSection}, {QStringLiteral("topPandocMetaDataField")}, true};
    if (type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PlainText
        || type == PLMCompileOutputType::FinalDraftFDX || type == PLMCompileOutputType::FinalDraftFCF)
        return {{}, {}, true};
    return {{Divider, RTFSection}, {QStringLiteral("topRTFMetaDataField")}, true};
}

// The two tables edit different record keys and name their entry fields differently: "key" and
// "data" for MultiMarkdown, "Key" and "Value" for Fountain. The capitals are part of the names.
PLMCompileMetaDataPane::PLMCompileMetaDataPane()
    : m_mmdTable(std::make_unique<PLMCompileMetaDataTable>(PLMCompileProjectMultiMarkdownMetaData,
        QStringLiteral("key"), QStringLiteral("data"), true,
        QStringLiteral("com.quorvane.plumener.compile.pboard-mmd-project-metadata-drag")))
    , m_fountainTable(std::make_unique<PLMCompileMetaDataTable>(PLMCompileProjectFountainTitlePageMetaData,
          QStringLiteral("Key"), QStringLiteral("Value"), false,
          QStringLiteral("com.quorvane.plumener.compile-pboard-fountain-title-page-drag")))
{
    // The tables ask for the record each time they need it instead of keeping one, so they follow
    // a change of the controller's content. Until buildViews has set the controller, they get
    // null.
    m_mmdTable->record = [this] { return record(); };
    m_fountainTable->record = [this] { return record(); };
}

PLMCompileMetaDataPane::~PLMCompileMetaDataPane()
{
    // A popover's window owns the content it showed; contents never shown are the pane's.
    m_tagsHelpPopover.reset();
    m_contributorDetailsPopover.reset();
    m_versionPopover.reset();
    m_mmdPreviewPopover.reset();
    // Destroying the popovers first settles who owns what: a view deleted along with its popover's
    // window now reads as null through its QPointer, and one with a parent is left to that parent.
    // Only a view that is still there without a parent is deleted here, so none is deleted twice.
    for (QPointer<QWidget>* view : {&m_tagsHelpView, &m_contributorDetailsView, &m_versionView, &m_mmdPreviewView}) {
        if (*view && !(*view)->parent())
            delete view->data();
    }
}

PLMOptionsRecordPointer PLMCompileMetaDataPane::record() const
{
    return m_controller ? m_controller->content() : nullptr;
}

// Makes an empty form section and registers it under its name. m_stackView must exist by then. The
// section is a child of the stack but not yet in its layout; update() puts it there.
QWidget* PLMCompileMetaDataPane::newSection(const QString& name)
{
    auto* section = new QWidget(m_stackView);
    section->setObjectName(name);
    auto* form = new QFormLayout(section);
    form->setContentsMargins(0, 4, 0, 4);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sections.emplace_back(name, section);
    // Left visible, the section would appear along with the stack, outside its layout and over the
    // other sections.
    section->hide();
    return section;
}

namespace compilemetadatapane {

QLineEdit* addLineField(QWidget* section, const char* title, const QString& name)
{
    auto* field = new QLineEdit(section);
    field->setObjectName(name);
    formOf(section)->addRow(platform::localized(title), field);
    return field;
}

} // namespace compilemetadatapane

// Ties a text view to a record key in both directions: typing writes to the record here, and
// refreshTextViews copies the record's value back. The key also becomes the view's object name.
// The view is remembered in m_textViews, so changing to another record needs no new connection.
void PLMCompileMetaDataPane::bindTextView(QPlainTextEdit* view, const QString& key)
{
    view->setObjectName(key);
    view->setTabChangesFocus(true);
    view->setFixedHeight(64);
    m_textViews.emplace_back(view, key);
    QObject::connect(view, &QPlainTextEdit::textChanged, &m_guard, [this, view, key] {
        const PLMOptionsRecordPointer options = record();
        // Comparing first stops a loop. When refreshTextViews fills the view, the text already
        // equals the record's value and nothing is written back, so showing another record does
        // not count as an edit. If the record holds "abc" and the user types "d", "abcd" differs
        // and is stored.
        if (options && options->value(key).toString() != view->toPlainText())
            options->setValue(key, view->toPlainText());
    });
}

void PLMCompileMetaDataPane::refreshTextViews()
{
    const PLMOptionsRecordPointer options = record();
    for (const auto& [view, key] : m_textViews) {
        if (!view)
            continue;
        const QString text = options ? options->value(key).toString() : QString();
        view->setEnabled(bool(options));
        // Setting the text moves the cursor to the start and clears the view's undo history, so it
        // is done only when the text differs. Otherwise each typed character, once stored, could
        // throw the cursor back.
        if (view->toPlainText() != text)
            view->setPlainText(text);
    }
}

// The tables and the text views follow the record the controller holds now.
void PLMCompileMetaDataPane::followRecord()
{
    // Moves the change notifications from the previously followed record to the current one, then
    // reloads what depends on it. While the record stays the same this returns at once, so
    // update() can call it on each type change without resetting the tables.
    const PLMOptionsRecordPointer options = record();
    if (options.get() == m_followedRecord)
        return;
    // Drops all connections from the old record to this pane, the one to its destruction included.
    // Otherwise edits of a record no longer shown would still reload the views.
    if (m_followedRecord)
        QObject::disconnect(m_followedRecord, nullptr, &m_guard, nullptr);
    m_followedRecord = options.get();
    if (options) {
        QObject::connect(options.get(), &PLMOptionsRecord::valueChanged, &m_guard, [this](const QString& key) {
            // The two table keys reload just their own table. Any other key refreshes all the text
            // views, which costs little because views with unchanged text are left alone.
            if (key == PLMCompileProjectMultiMarkdownMetaData)
                m_mmdTable->reload();
            else if (key == PLMCompileProjectFountainTitlePageMetaData)
                m_fountainTable->reload();
            else
                refreshTextViews();
        });
        // Forgetting a destroyed record keeps the disconnect above from touching it, and keeps a
        // new record that happens to get the same address from being taken for the old one.
        QObject::connect(options.get(), &QObject::destroyed, &m_guard, [this] { m_followedRecord = nullptr; });
    }
    refreshTextViews();
    m_mmdTable->reload();
    m_fountainTable->reload();
}

QWidget* PLMCompileMetaDataPane::makeGeneralSection(PLMOptionsController& controller)
{
    QWidget* section = newSection(GeneralSection);
    m_titleTextField = new QLineEdit(section);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    // No layout lists this name among its aligned fields. The general section takes part in the
    // alignment anyway, because update() starts its list with that section's form.
    m_titleTextField->setProperty(AlignmentProperty, QStringLiteral("topGeneralMetaDataField"));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(m_titleTextField, 1);
    m_tagsHelpButton = new QPushButton(QStringLiteral("?"), section);
    m_tagsHelpButton->setObjectName(QStringLiteral("metaDataTagsHelpButton"));
    m_tagsHelpButton->setToolTip(platform::localized("Placeholder tags the metadata fields accept"));
    m_tagsHelpButton->setFixedWidth(28);
    QObject::connect(m_tagsHelpButton, &QPushButton::clicked, &m_guard, [this] { showMetaDataTagsPopover(); });
    titleRow->addWidget(m_tagsHelpButton);
    formOf(section)->addRow(platform::localized("Title:"), titleRow);
    m_abbreviatedTitleTextField
        = addLineField(section, "Abbreviated Title:", QStringLiteral("abbreviatedTitleTextField"));
    QLineEdit* authors = addLineField(section, "Authors:", QStringLiteral("authorsTokenField"));
    authors->setPlaceholderText(platform::localized("Names separated by semicolons"));
    controller.bindTokenField(authors, selection(PLMCompileProjectDocumentAuthors));
    return section;
}

QWidget* PLMCompileMetaDataPane::makeRichTextSection(PLMOptionsController& controller)
{
    QWidget* section = newSection(RTFSection);
    QLineEdit* subjects = addLineField(section, "Subject:", PLMCompileProjectDocumentSubjects);
    // The property, not the object name, is what update() compares with the layout's aligned
    // fields. One tagged field is enough to bring the whole section's labels into the alignment.
    subjects->setProperty(AlignmentProperty, QStringLiteral("topRTFMetaDataField"));
    controller.bindTokenField(subjects, selection(PLMCompileProjectDocumentSubjects));
    controller.bindLineEdit(addLineField(section, "Company:", PLMCompileProjectDocumentCompany),
        selection(PLMCompileProjectDocumentCompany));
    controller.bindLineEdit(addLineField(section, "Copyright:", PLMCompileProjectDocumentCopyright),
        selection(PLMCompileProjectDocumentCopyright));
    controller.bindTokenField(addLineField(section, "Keywords:", PLMCompileProjectDocumentKeywords),
        selection(PLMCompileProjectDocumentKeywords));
    auto* comments = new QPlainTextEdit(section);
    bindTextView(comments, PLMCompileProjectDocumentComments);
    formOf(section)->addRow(platform::localized("Comments:"), comments);
    return section;
}

QWidget* PLMCompileMetaDataPane::makePDFSection(PLMOptionsController& controller)
{
    QWidget* section = newSection(PDFSection);
    // Named apart from the rich-text section's fields, which edit the same options.
    QLineEdit* subjects = addLineField(section, "Subject:", QStringLiteral("pdfSubjectsField"));
    subjects->setProperty(AlignmentProperty, QStringLiteral("topPDFMetaDataField"));
    // The subjects are one value in the record, edited here, in the rich-text section and in the
    // e-book section, so a change of output type keeps what was entered.
    controller.bindTokenField(subjects, selection(PLMCompileProjectDocumentSubjects));
    controller.bindTokenField(addLineField(section, "Keywords:", QStringLiteral("pdfKeywordsField")),
        selection(PLMCompileProjectDocumentKeywords));
    return section;
}

QWidget* PLMCompileMetaDataPane::makeEBookSection(PLMOptionsController& controller)
{
    QWidget* section = newSection(EBookSection);
    auto* contributors = new QLineEdit(section);
    contributors->setObjectName(QStringLiteral("contributorsTokenField"));
    contributors->setProperty(AlignmentProperty, QStringLiteral("contributorsTokenField"));
    contributors->setPlaceholderText(platform::localized("Names separated by semicolons"));
    controller.bindTokenField(contributors, selection(PLMCompileProjectEBookContributors));
    auto* contributorsRow = new QHBoxLayout;
    contributorsRow->setContentsMargins(0, 0, 0, 0);
    contributorsRow->addWidget(contributors, 1);
    m_contributorDetailsButton = new QPushButton(platform::localized("Details..."), section);
    m_contributorDetailsButton->setObjectName(QStringLiteral("contributorDetailsButton"));
    m_contributorDetailsButton->setToolTip(platform::localized("Roles and file-as names of authors and contributors"));
    QObject::connect(
        m_contributorDetailsButton, &QPushButton::clicked, &m_guard, [this] { showContributorDetailsPopover(); });
    contributorsRow->addWidget(m_contributorDetailsButton);
    formOf(section)->addRow(platform::localized("Contributors:"), contributorsRow);

    // The identifier: the window binds it to the Kindle or the ePub key as the type changes.
    m_eBookUUIDHolder = new QWidget(section);
    m_eBookUUIDHolder->setObjectName(QStringLiteral("eBookUUIDHolder"));
    auto* identifierRow = new QHBoxLayout(m_eBookUUIDHolder);
    identifierRow->setContentsMargins(0, 0, 0, 0);
    m_eBookUUIDTextField = new QLineEdit(m_eBookUUIDHolder);
    m_eBookUUIDTextField->setObjectName(QStringLiteral("eBookUUIDTextField"));
    identifierRow->addWidget(m_eBookUUIDTextField, 1);
    // Without it the e-book gets an identifier made up for each compile.
    auto* useIdentifier = new QCheckBox(platform::localized("Use"), m_eBookUUIDHolder);
    useIdentifier->setObjectName(PLMCompileProjectEBookUseCustomIdentifier);
    useIdentifier->setToolTip(platform::localized("Give the e-book this identifier rather than a new one each time"));
    controller.bindCheckBox(useIdentifier, selection(PLMCompileProjectEBookUseCustomIdentifier));
    identifierRow->addWidget(useIdentifier);
    formOf(section)->addRow(platform::localized("Unique Identifier:"), m_eBookUUIDHolder);

    auto* description = new QPlainTextEdit(section);
    bindTextView(description, PLMCompileProjectEBookDescription);
    formOf(section)->addRow(platform::localized("Description:"), description);
    controller.bindLineEdit(addLineField(section, "Publisher:", PLMCompileProjectEBookPublisher),
        selection(PLMCompileProjectEBookPublisher));
    controller.bindLineEdit(
        addLineField(section, "Rights:", PLMCompileProjectEBookRights), selection(PLMCompileProjectEBookRights));
    QLineEdit* date = addLineField(section, "Date:", PLMCompileProjectEBookDate);
    date->setPlaceholderText(platform::localized("YYYY-MM-DD"));
    controller.bindLineEdit(date, selection(PLMCompileProjectEBookDate));
    QLineEdit* language = addLineField(section, "Language:", PLMCompileProjectEBookLanguage);
    language->setPlaceholderText(QStringLiteral("en"));
    controller.bindLineEdit(language, selection(PLMCompileProjectEBookLanguage));
    controller.bindTokenField(addLineField(section, "Subjects:", QStringLiteral("eBookSubjectsField")),
        selection(PLMCompileProjectDocumentSubjects));

    m_eBookVersionButton = new QPushButton(platform::localized("Apple Books Version..."), section);
    m_eBookVersionButton->setObjectName(QStringLiteral("eBookVersionButton"));
    QObject::connect(m_eBookVersionButton, &QPushButton::clicked, &m_guard, [this] { showEpubVersionPopover(); });
    formOf(section)->addRow(QString(), m_eBookVersionButton);
    // Hidden until update() decides, since the button depends on both the output type and a user
    // default.
    m_eBookVersionButton->hide();

    // The version popover's fields.
    m_versionView = new QWidget;
    m_versionView->setObjectName(QStringLiteral("eBookVersionPopoverView"));
    auto* versionLayout = new QFormLayout(m_versionView);
    auto* useVersion = new QCheckBox(platform::localized("Include a version number"), m_versionView);
    useVersion->setObjectName(PLMCompileProjectEBookUseAppleBooksVersion);
    controller.bindCheckBox(useVersion, selection(PLMCompileProjectEBookUseAppleBooksVersion));
    versionLayout->addRow(useVersion);
    auto* version = new QLineEdit(m_versionView);
    version->setObjectName(PLMCompileProjectEBookAppleBooksVersion);
    version->setPlaceholderText(QStringLiteral("1.0"));
    controller.bindLineEdit(version, selection(PLMCompileProjectEBookAppleBooksVersion));
    versionLayout->addRow(platform::localized("Version:"), version);
    return section;
}

QWidget* PLMCompileMetaDataPane::makePandocSection(PLMOptionsController& controller)
{
    QWidget* section = newSection(PandocSection);
    auto* shift = new QSpinBox(section);
    shift->setObjectName(QStringLiteral("pandocShiftHeaderLevelsField"));
    shift->setProperty(AlignmentProperty, QStringLiteral("topPandocMetaDataField"));
    // The range has to be set before the binding. A spin box starts with 0 to 99 and clamps what
    // it is given, so a stored shift of -2 would otherwise show as 0.
    shift->setRange(-5, 5);
    controller.bindSpinBox(shift, selection(PLMCompileProjectPandocShiftHeaderLevelsBy));
    formOf(section)->addRow(platform::localized("Shift heading levels by:"), shift);
    // Only Pandoc ePub splits its text into chapter files. The box sits in a holder that carries whether it
    // applies: its binding enables the box itself whenever the value changes (an undo, say).
    m_pandocEPubOnlyHolder = new QWidget(section);
    auto* splitLayout = new QHBoxLayout(m_pandocEPubOnlyHolder);
    splitLayout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSpinBox(m_pandocEPubOnlyHolder);
    split->setObjectName(PLMCompileProjectPandocEPubSplitAtChapterLevel);
    split->setRange(1, 6);
    controller.bindSpinBox(split, selection(PLMCompileProjectPandocEPubSplitAtChapterLevel));
    splitLayout->addWidget(split);
    splitLayout->addStretch();
    formOf(section)->addRow(platform::localized("Split ePub at heading level:"), m_pandocEPubOnlyHolder);
    return section;
}

// Registers a section as newSection does, but with a vertical layout: formOf gives null for it, so
// it stays out of the label alignment. The table must be one of the pane's own, since the button
// handlers keep a reference to it. Any table other than m_mmdTable gets the Fountain names and
// titles.
QWidget* PLMCompileMetaDataPane::makeTableSection(
    const QString& name, PLMCompileMetaDataTable& table, const char* title)
{
    auto* section = new QWidget(m_stackView);
    section->setObjectName(name);
    m_sections.emplace_back(name, section);
    section->hide();
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new QLabel(platform::localized(title), section));
    const bool mmd = &table == m_mmdTable.get();
    platform::TableView* view = table.makeTableView(section,
        mmd ? QStringLiteral("mmdTableView") : QStringLiteral("fountainTitlePageTableView"),
        platform::localized(mmd ? "Key" : "Title Page Key"), platform::localized("Value"));
    view->setMinimumHeight(160);
    layout->addWidget(view, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("+"), section);
    add->setObjectName(
        mmd ? QStringLiteral("insertMMDMetaDataButton") : QStringLiteral("insertFountainMetaDataButton"));
    add->setFixedWidth(28);
    add->setAccessibleName(platform::localized(mmd ? "Add Metadata" : "Add Title Page Entry"));
    QObject::connect(add, &QPushButton::clicked, &m_guard, [&table] { table.insertRow(); });
    auto* remove = new QPushButton(QStringLiteral("-"), section);
    remove->setFixedWidth(28);
    remove->setAccessibleName(platform::localized(mmd ? "Remove Metadata" : "Remove Title Page Entry"));
    QObject::connect(remove, &QPushButton::clicked, &m_guard, [&table] { table.removeSelectedRows(); });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    if (mmd) {
        m_mmdPreviewButton = new QPushButton(platform::localized("Preview..."), section);
        m_mmdPreviewButton->setObjectName(QStringLiteral("mmdMetaDataPreviewButton"));
        QObject::connect(m_mmdPreviewButton, &QPushButton::clicked, &m_guard, [this] { showMMDMetaDataPreview(); });
        buttons->addWidget(m_mmdPreviewButton);
    }
    layout->addLayout(buttons);
    return section;
}

// Builds the tab once; a second call returns at once, even with another page or controller. The
// controller is stored first because followRecord, at the end, reads the record through it, and it
// has to outlive its use by this pane. All sections are built here, hidden, and update() picks
// those that fit the output type.
void PLMCompileMetaDataPane::buildViews(QWidget& page, PLMOptionsController& controller)
{
    if (m_stackView)
        return;
    m_controller = &controller;
    m_holder = &page;
    m_holderLayout = qobject_cast<QVBoxLayout*>(page.layout());
    if (!m_holderLayout)
        m_holderLayout = new QVBoxLayout(&page);
    // Kept because setEmbedMetaDataInScrollView changes the bottom margin when the stack leaves
    // the scroll view, and puts these margins back on its return.
    m_holderMargins = m_holderLayout->contentsMargins();
    m_scrollView = new QScrollArea(&page);
    m_scrollView->setObjectName(QStringLiteral("metaDataScrollView"));
    m_scrollView->setAccessibleName(platform::localized("Metadata"));
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setMinimumHeight(375);
    m_stackView = new QWidget;
    m_stackView->setObjectName(QStringLiteral("metaDataStackView"));
    m_stackLayout = new QVBoxLayout(m_stackView);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    // The scroll area takes ownership of the stack here. The stack's layout is already in place,
    // as a scroll area needs it to be when it is given its widget.
    m_scrollView->setWidget(m_stackView);
    m_holderLayout->addWidget(m_scrollView, 1);

    makeGeneralSection(controller);
    auto* divider = new QFrame(m_stackView);
    divider->setObjectName(Divider);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->hide();
    // The divider is registered like a section, so a layout can name it and leave it out where
    // nothing follows the general section.
    m_sections.emplace_back(Divider, divider);
    makeRichTextSection(controller);
    makePDFSection(controller);
    makeEBookSection(controller);
    makePandocSection(controller);
    makeTableSection(MMDSection, *m_mmdTable, "MultiMarkdown metadata:");
    makeTableSection(FountainSection, *m_fountainTable, "Title page:");
    followRecord();
}

QWidget* PLMCompileMetaDataPane::section(const QString& name) const
{
    for (const auto& [sectionName, view] : m_sections) {
        if (sectionName == name)
            return view;
    }
    return nullptr;
}

// Rebuilds the stack for an output type: follow the current record, empty the stack, add the
// chosen sections in order, align the labels, then place the stack inside or outside the scroll
// view. Before buildViews it does nothing.
void PLMCompileMetaDataPane::update(quint64 type, bool pandoc)
{
    if (!m_stackView)
        return;
    followRecord();
    const Layout layout = layoutForType(type, pandoc);
    // Empty the stack, then fill it from the top.
    while (QLayoutItem* item = m_stackLayout->takeAt(0)) {
        if (QWidget* view = item->widget())
            view->hide();
        // Deletes just the layout's item. The section stays a hidden child of the stack, ready to
        // be added again for another type.
        delete item;
    }
    bool expands = false;
    for (const QString& name : QStringList {GeneralSection} + layout.sections) {
        QWidget* view = section(name);
        if (!view)
            continue;
        const bool table = name == MMDSection || name == FountainSection;
        // A table takes the spare height through its stretch of 1. Without a table a final stretch
        // takes it instead, so that PDF's general section, divider and PDF section stay together
        // at the top.
        expands = expands || table;
        m_stackLayout->addWidget(view, table ? 1 : 0);
        view->show();
    }
    if (!expands)
        m_stackLayout->addStretch(1);

    m_eBookVersionButton->setVisible(
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMShowAppleBooksVersionOption"))
        && (type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::PandocEPub));

    // The aligned sections' labels take the width of the widest of them, so their fields start together.
    m_alignedFields = layout.alignedFields;
    QList<QFormLayout*> aligned {formOf(section(GeneralSection))};
    for (const QString& name : layout.sections) {
        QWidget* view = section(name);
        QFormLayout* form = formOf(view);
        if (!form)
            continue;
        const QList<QWidget*> children = view->findChildren<QWidget*>();
        // The search goes through all descendants, since a tagged field may sit deeper than the
        // form itself. A child without the property yields an empty string, which no layout lists.
        if (std::any_of(children.cbegin(), children.cend(), [&](const QWidget* child) {
                return layout.alignedFields.contains(child->property(AlignmentProperty).toString());
            }))
            aligned << form;
    }
    const auto forEachLabel = [](QFormLayout* form, const std::function<void(QWidget*)>& block) {
        // Rows without a label, such as a check box across both columns, have no label item or
        // widget and are passed over. A null form ends the loop before its first turn.
        for (int row = 0; form && row < form->rowCount(); ++row) {
            if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole); label && label->widget())
                block(label->widget());
        }
    };
    // Clears the widths set for the previous type in every form section, also in those not aligned
    // this time, which would otherwise keep a width that no longer applies.
    for (const auto& entry : m_sections)
        forEachLabel(formOf(entry.second), [](QWidget* label) { label->setMinimumWidth(0); });
    // Two passes are needed, as the widest label is known only after all have been measured. With
    // widest labels of 60, 95 and 80 in three sections, every label in them gets a minimum width
    // of 95.
    int width = 0;
    for (QFormLayout* form : std::as_const(aligned))
        forEachLabel(form, [&width](QWidget* label) { width = std::max(width, label->sizeHint().width()); });
    for (QFormLayout* form : std::as_const(aligned))
        forEachLabel(form, [width](QWidget* label) { label->setMinimumWidth(width); });

    setEmbedMetaDataInScrollView(layout.embedInScrollView);
    m_pandocEPub = isPandocEPubType(type);
    // Enables the holder, not the spin box: a child of a disabled widget stays disabled whatever
    // its own binding sets, so the split level can be edited for Pandoc ePub alone.
    if (m_pandocEPubOnlyHolder)
        m_pandocEPubOnlyHolder->setEnabled(m_pandocEPub);
}

bool PLMCompileMetaDataPane::embedsMetaDataInScrollView() const
{
    return m_scrollView && m_scrollView->widget() == m_stackView;
}

// Moves the one stack between the scroll view and the tab itself, keeping its sections and their
// state. Asking for the place it already has changes nothing.
void PLMCompileMetaDataPane::setEmbedMetaDataInScrollView(bool embed)
{
    if (!m_stackView || !m_scrollView)
        return;
    if (embed) {
        if (embedsMetaDataInScrollView())
            return;
        // The stack leaves the tab's layout before the scroll view takes it over, so that two
        // owners do not both set its geometry.
        m_holderLayout->removeWidget(m_stackView);
        m_holderLayout->setContentsMargins(m_holderMargins);
        m_scrollView->setWidget(m_stackView);
        m_scrollView->show();
        return;
    }
    if (m_stackView->parentWidget() == m_holder && !embedsMetaDataInScrollView())
        return;
    // The tables scroll by themselves: the stack fills the tab, 8 points above its bottom.
    QWidget* stack = m_scrollView->takeWidget();
    m_scrollView->hide();
    stack->setParent(m_holder);
    // The hidden scroll view keeps its place in the layout but takes no room, so it marks where
    // the stack goes, and it is still there when the stack moves back.
    m_holderLayout->insertWidget(m_holderLayout->indexOf(m_scrollView) + 1, stack, 1);
    m_holderLayout->setContentsMargins(m_holderMargins.left(), m_holderMargins.top(), m_holderMargins.right(), 8);
    // Changing a widget's parent hides it, so the stack has to be shown again.
    stack->show();
}

// Reads the names from the layout, from top to bottom, so the result is what update() last put
// there. For PDF that is generalMetaDataView, metaDataDivider and pdfMetaDataView; the final
// stretch has no widget and is left out. Before buildViews the list is empty.
QStringList PLMCompileMetaDataPane::shownViewNames() const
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
