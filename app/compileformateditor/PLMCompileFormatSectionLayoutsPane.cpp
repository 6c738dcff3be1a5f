/*
 * Lets the user edit the section layouts of a compile format. The list of layouts lives in the
 * editor host's options, and the table model reads it from there; an edit copies the list, changes
 * it and stores it whole. The selected row drives the rest: selectionDidChange loads that layout
 * into the record bound to the tab controls, the prefix and suffix texts and the formatted sample,
 * whose edits flow back into the stored layout. Flags mark programmatic loading so that it is not
 * taken for an edit. Code that adds, removes or moves layouts stores the list first, then resets
 * the model, then selects rows.
 */
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMCompileFormatTextView.h"
#include "app/compileformateditor/PLMFormatPaneRows.h"
#include "app/compileformateditor/PLMHeaderLevelMenuItems.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compileviews/PLMCompileSectionLayoutPreview.h"
#include "app/compileviews/PLMCompileSheetFieldCompletion.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "app/controls/PLMOptionsController.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "framework/controls/JXSplitPartsAtTheirSizeHints.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using platform::Range;

namespace compileformatsectionlayoutspane {

// Accepts both forms an attribute set can have in a layout: the attributes type itself or a plain
// map. A missing key gives an empty set, so callers can insert into the result without a test.
platform::Attributes attributesOf(const QVariantMap& layout, const QString& key)
{
    const QVariant value = layout.value(key);
    if (value.canConvert<platform::Attributes>())
        return value.value<platform::Attributes>();
    return platform::Attributes(value.toMap());
}

// Groups the two output types for which main text and notes can take the e-book base formatting.
// The override pop-up, the lock on the sample's text and the reset item of the styles menu depend
// on it.
bool isHTML5Ebook(quint64 type)
{
    return type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::KindleKF8;
}

// Works on its own copy, so the caller's list keeps its order. Two lists to be compared as sets
// must both pass through here.
QStringList sortedCaseInsensitively(QStringList list)
{
    std::sort(list.begin(), list.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

} // namespace compileformatsectionlayoutspane

// The layouts as rows: the name edited in place, the include keys as check boxes, rows dragged within the
// table to reorder.
class PLMSectionLayoutsTableModel : public QAbstractTableModel {
public:
    explicit PLMSectionLayoutsTableModel(PLMCompileFormatSectionLayoutsPane& pane)
        : m_pane(pane)
    {
    }
    // For changes to the number or order of layouts. The model holds no rows itself, so the reset
    // just tells the views to read the list again. It also clears the table's selection without a
    // selectionChanged signal, which is why callers select rows afterwards.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // For changed values in an unchanged set of rows: unlike reload it keeps the selection. An
    // empty list is skipped because there would be no last row to name as the end of the range.
    void refreshAll()
    {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent has no children, which makes the model a flat table and not a tree.
        return parent.isValid() ? 0 : int(m_pane.sectionLayouts().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // The order must match includeKeys shifted by one: section 2, "Meta", belongs to the key
        // at index 1, PLMIncludeMetaData.
        static const char* const titles[] = {"Section Layout", "Title", "Meta", "Syn", "Notes", "Text"};
        return platform::localized(QString::fromLatin1(titles[section]));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        // The invalid index stands for the table's background. Drops are enabled there and not on
        // the rows, so dragged layouts land between rows or after the last one instead of on top
        // of a layout.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        flags |= index.column() == 0 ? Qt::ItemIsEditable : Qt::ItemIsUserCheckable;
        return flags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The views ask each cell for a dozen roles at every measure and paint; only the name, its font and
        // the check boxes have answers, so the layout is read for those alone.
        if (index.column() == 0) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return layoutAt(index.row()).value(PLMSectionLayoutName);
            if (role == Qt::FontRole)
                return m_pane.nameFontForRow(index.row());
            return {};
        }
        // Column 3 reads the key at index 2, the synopses. A layout without the key shows an
        // unticked box, since a missing value converts to false.
        if (role == Qt::CheckStateRole)
            return layoutAt(index.row())
                       .value(PLMCompileFormatSectionLayoutsPane::includeKeys().at(index.column() - 1))
                       .toBool()
                ? Qt::Checked
                : Qt::Unchecked;
        return {};
    }
    // Edits go to the pane, which changes the stored list. A name can be refused there, in which
    // case false is returned and the old one stays.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (index.column() == 0 && role == Qt::EditRole)
            return m_pane.renameSectionLayout(index.row(), value.toString());
        if (index.column() > 0 && role == Qt::CheckStateRole) {
            m_pane.updateSectionLayoutOptions(index.row(), index.column(), value.toInt() == Qt::Checked);
            return true;
        }
        return false;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {PLMCompileFormatSectionLayoutsPane::internalDragType()}; }
    // The view passes an index for each selected cell, so a row appears several times and is
    // reduced to one number here. With rows 0 and 2 selected the data is "0,2". The caller takes
    // ownership of the returned object.
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        QList<int> rows;
        for (const QModelIndex& index : indexes) {
            if (!rows.contains(index.row()))
                rows << index.row();
        }
        QStringList numbers;
        for (int row : std::as_const(rows))
            numbers << QString::number(row);
        auto* data = new QMimeData();
        data->setData(
            PLMCompileFormatSectionLayoutsPane::internalDragType(), numbers.join(QLatin1Char(',')).toLatin1());
        return data;
    }
    bool dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) override
    {
        if (!data || !data->hasFormat(PLMCompileFormatSectionLayoutsPane::internalDragType()))
            return false;
        QList<int> rows;
        for (const QByteArray& number : data->data(PLMCompileFormatSectionLayoutsPane::internalDragType()).split(',')) {
            bool ok = false;
            const int each = number.toInt(&ok);
            // Pieces that are not numbers are skipped. If nothing remains, moveSectionLayouts gets
            // an empty list and changes nothing.
            if (ok)
                rows << each;
        }
        // Qt passes row -1 when the drop is not between two rows. The target is then the row under
        // the pointer, if there is one, or the end of the list.
        const int before = row >= 0 ? row : (parent.isValid() ? parent.row() : rowCount());
        m_pane.moveSectionLayouts(rows, before);
        // The rows are moved here, not removed by the view afterwards.
        return false;
    }

private:
    // A row outside the list gives an empty map, so a stale index shows an empty cell instead of
    // reading past the end.
    QVariantMap layoutAt(int row) const { return m_pane.sectionLayouts().value(row).toMap(); }

    // The pane owns the model, so the reference holds for the model's whole life.
    PLMCompileFormatSectionLayoutsPane& m_pane;
};

// The order is a contract with the table: column n, counted from 1, shows the key at n - 1. The
// header titles, the model's data and updateSectionLayoutOptions rely on it, so a new key needs a
// matching column and title.
const QStringList& PLMCompileFormatSectionLayoutsPane::includeKeys()
{
    static const QStringList keys {
        PLMIncludeTitles, PLMIncludeMetaData, PLMIncludeSynopses, PLMIncludeNotes, PLMIncludeText};
    return keys;
}

// These names tag the runs of the sample text. The list runs parallel to
// sectionLayoutTextElementAttributeKeys: "Synopsis" at index 4 leads to PLMSynopsisAttributes at
// index 4, so both lists must be changed together.
const QStringList& PLMCompileFormatSectionLayoutsPane::sectionLayoutTextElementNames()
{
    static const QStringList names {QStringLiteral("Title"), QStringLiteral("TitlePrefix"),
        QStringLiteral("TitleSuffix"), QStringLiteral("MetaData"), QStringLiteral("Synopsis"), QStringLiteral("Notes"),
        QStringLiteral("Text"), QStringLiteral("Subtitle")};
    return names;
}

// Besides mapping a sample element to its place in the layout, this is the set of elements that
// get a font chosen for the whole layout.
const QStringList& PLMCompileFormatSectionLayoutsPane::sectionLayoutTextElementAttributeKeys()
{
    static const QStringList keys {PLMTitleAttributes, PLMTitlePrefixAttributes, PLMTitleSuffixAttributes,
        PLMMetaDataAttributes, PLMSynopsisAttributes, PLMNotesAttributes, PLMTextAttributes, PLMSubtitlesAttributes};
    return keys;
}

// The data under this type is row numbers, not layouts, so it has a meaning just within the table
// the drag started from.
QString PLMCompileFormatSectionLayoutsPane::internalDragType()
{
    return QStringLiteral("com.quorvane.plumener.compile.pboard.section-layouts-internal-drag");
}

PLMCompileFormatSectionLayoutsPane::PLMCompileFormatSectionLayoutsPane(PLMCompileFormatPaneHost& editor)
    : m_editor(editor)
    , m_model(std::make_unique<PLMSectionLayoutsTableModel>(*this))
    , m_layoutRecord(PLMOptionsRecord::make())
    , m_layoutController(std::make_unique<PLMOptionsController>())
{
    // The record has to be the controller's content before the tabs bind their controls to
    // "selection." paths.
    m_layoutController->setContent(m_layoutRecord);
    QObject::connect(
        m_layoutRecord.get(), &PLMOptionsRecord::valueChanged, m_layoutRecord.get(), [this](const QString& key) {
            // Loading a layout into the record also reports changed values. Without this test they
            // would be written back to the stored layout one by one.
            if (m_showingLayoutInRecord)
                return;
            // The pane list is refreshed when an affix turns from empty to filled or back. From ""
            // to "C", hadAffixes is false and the new value is not empty, so the two sides are
            // equal and the list updates; from "C" to "Ch" they differ and nothing happens.
            const bool affixes = key == PLMTitlePrefixString || key == PLMTitleSuffixString;
            const bool hadAffixes
                = affixes && !selectedSectionLayout().value_or(QVariantMap()).value(key).toString().isEmpty();
            // hadAffixes had to be read before this call, because the stored value is replaced
            // here.
            setValueOfSelectedSectionLayout(key, m_layoutRecord->value(key));
            if (key == PLMSectionLayoutName || key == PLMSectionLayoutCSSClassName)
                refreshRows();
            // The title links pane is listed while some layout has a title prefix or suffix.
            if (affixes && hadAffixes == m_layoutRecord->value(key).toString().isEmpty())
                m_editor.updateViewList();
        });
}

// Copies the selected layout into the record behind the tab controls; without a selection the
// record gets an empty map. The flag is raised around setValues so that the constructor's handler
// ignores the changes.
void PLMCompileFormatSectionLayoutsPane::showSelectedLayoutInRecord()
{
    m_showingLayoutInRecord = true;
    m_layoutRecord->setValues(selectedSectionLayout().value_or(QVariantMap()));
    m_showingLayoutInRecord = false;
}

std::unique_ptr<QWidget> PLMCompileFormatSectionLayoutsPane::makeTitleOptionsTab()
{
    auto page = std::make_unique<QWidget>();
    auto* layout = new QFormLayout(page.get());
    auto* prefix = new QLineEdit(page.get());
    prefix->setObjectName(QStringLiteral("titlePrefixField"));
    prefix->setPlaceholderText(platform::localized("Text before the title, such as \"Chapter <$n>: \""));
    // A "selection." path reaches the record and not a row of the table. The same binding
    // therefore serves whichever layout is selected, once showSelectedLayoutInRecord has filled
    // the record.
    m_layoutController->bindLineEdit(prefix, QStringLiteral("selection.") + PLMTitlePrefixString);
    layout->addRow(platform::localized("Title prefix:"), prefix);
    auto* suffix = new QLineEdit(page.get());
    suffix->setObjectName(QStringLiteral("titleSuffixField"));
    m_layoutController->bindLineEdit(suffix, QStringLiteral("selection.") + PLMTitleSuffixString);
    layout->addRow(platform::localized("Title suffix:"), suffix);
    for (QLineEdit* field : {prefix, suffix})
        field->setProperty(PLMCompileSheetFieldCompletion::PlaceholderTypeProperty,
            int(PLMTextViewTagsAutoComplete::FormatEditorAffixes));
    // The first character typed lists the title links pane and the last one deleted drops it, before the
    // field's editing ends.
    for (const auto& [field, key] :
        {std::pair {prefix, PLMTitlePrefixString}, std::pair {suffix, PLMTitleSuffixString}}) {
        // textEdited is sent for typing but not for text set by code, so loading a layout does not
        // come through here. The record is written when the text crosses between empty and filled;
        // further characters are left to the field's own binding.
        QObject::connect(field, &QLineEdit::textEdited, field, [this, key = key](const QString& text) {
            if (text.isEmpty() != m_layoutRecord->value(key).toString().isEmpty())
                m_layoutRecord->setValue(key, text);
        });
    }
    auto* titleCase = new QComboBox(page.get());
    titleCase->setObjectName(QStringLiteral("titleCasePopUp"));
    // The number is what the layout stores; the title is for display. Titles can be translated or
    // reordered freely, but a changed number would alter the meaning of stored formats.
    const std::pair<qint64, const char*> cases[]
        = {{0, "Normal"}, {1, "Uppercase"}, {2, "Small Caps"}, {3, "Lowercase"}};
    for (const auto& [tag, title] : cases)
        titleCase->addItem(platform::localized(QString::fromLatin1(title)), tag);
    m_layoutController->bindPopUpByTag(titleCase, QStringLiteral("selection.") + PLMTitleCase);
    layout->addRow(platform::localized("Title case:"), titleCase);
    return page;
}

// Serves both the prefix and the suffix tab, with the flag choosing the labels, the keys and the
// members to fill. The view and its format bar must end up in those members, since the delegate
// methods tell the two texts apart by comparing addresses.
std::unique_ptr<QWidget> PLMCompileFormatSectionLayoutsPane::makeSectionTextTab(bool prefix)
{
    auto page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(1, 4, 1, 0);
    layout->addWidget(new QLabel(prefix ? platform::localized("Text placed before the section:")
                                        : platform::localized("Text placed after the section:"),
        page.get()));
    auto* textHolder = new QWidget(page.get());
    auto* textLayout = new QVBoxLayout(textHolder);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollView = new platform::ScrollView(textHolder);
    auto* view = new JXBaseTextView();
    view->setObjectName(
        prefix ? QStringLiteral("sectionLayoutPrefixTextView") : QStringLiteral("sectionLayoutSuffixTextView"));
    view->setRichText(true);
    view->setEditable(true);
    view->setDelegate(this);
    scrollView->setDocumentView(view);
    textLayout->addWidget(scrollView, 1);
    layout->addWidget(textHolder, 1);
    (prefix ? m_prefixView : m_suffixView) = view;
    // A reference to the member itself, so that the controller made on the next line is owned by
    // the pane and not by this function.
    std::unique_ptr<JXTextFormatBarController>& bar = prefix ? m_prefixFormatBar : m_suffixFormatBar;
    bar = std::make_unique<JXTextFormatBarController>();
    bar->setUsesAutoLayout(true);
    bar->setContentView(textHolder);
    bar->setUsesSimplifiedLayout(true);
    bar->setFormatBarStyle(1);
    bar->setDelegate(this);
    bar->setContentViewShowsTextFormatBar(true);
    auto* place = new QCheckBox(prefix ? platform::localized("Place prefix after the title")
                                       : platform::localized("Place suffix after subdocuments"),
        page.get());
    m_layoutController->bindCheckBox(place,
        QStringLiteral("selection.")
            + (prefix ? PLMSectionLayoutPlacePrefixAfterTitle : PLMSectionLayoutPlaceSuffixAfterSubdocuments));
    layout->addWidget(place);
    return page;
}

// Loads the prefix and suffix texts of the selected layout. A layout without them, or no
// selection, gives empty texts, so nothing of the previously shown layout stays behind.
void PLMCompileFormatSectionLayoutsPane::showSelectedLayoutSectionTexts()
{
    const QVariantMap layout = selectedSectionLayout().value_or(QVariantMap());
    // Replacing the text can reach textDidChange like typing does. The flag keeps the loaded text
    // from being stored again as an edit of the selected layout.
    m_loadingSectionTexts = true;
    for (const auto& [view, key] : {std::pair {m_prefixView.data(), PLMSectionLayoutPrefixText},
             std::pair {m_suffixView.data(), PLMSectionLayoutSuffixText}}) {
        // The views do not exist until makeView has built the tabs.
        if (!view)
            continue;
        view->textStorage()->setAttributedString(layout.value(key).value<platform::AttributedString>());
        view->setSelectedRange(Range(0, 0));
    }
    m_loadingSectionTexts = false;
}

// Stores the whole styled text of the prefix or suffix after a change. The sample is not handled
// here: its text is a generated preview, and its formatting changes arrive through
// textView_didChangeAttributes_forFormatValue.
void PLMCompileFormatSectionLayoutsPane::textDidChange(platform::TextView& textView)
{
    if (m_loadingSectionTexts)
        return;
    if (&textView == m_prefixView || &textView == m_suffixView) {
        setValueOfSelectedSectionLayout(
            &textView == m_prefixView ? PLMSectionLayoutPrefixText : PLMSectionLayoutSuffixText,
            QVariant::fromValue(platform::AttributedString(*textView.textStorage())));
    }
}

JXBaseTextView* PLMCompileFormatSectionLayoutsPane::sectionLayoutPrefixTextView() const
{
    return m_prefixView;
}

JXBaseTextView* PLMCompileFormatSectionLayoutsPane::sectionLayoutSuffixTextView() const
{
    return m_suffixView;
}

// Which page side the section, and the section after it, start on (0 a right-hand page, 1 a left-hand one;
// a side counts only while its box is ticked), and how many blank pages come before the section.
std::unique_ptr<QWidget> PLMCompileFormatSectionLayoutsPane::makeNewPagesTab()
{
    auto page = std::make_unique<QWidget>();
    auto* layout = new QFormLayout(page.get());
    // Builds one row: a check box that turns the rule on and a pop-up with the side. The object
    // names come from one stem, so "sectionRectoVerso" gives "sectionRectoVersoButton" and
    // "sectionRectoVersoPopUp".
    const auto sideRow
        = [&](const QString& useKey, const QString& settingKey, const QString& objectName, const QString& title) {
              auto* uses = new QCheckBox(title, page.get());
              uses->setObjectName(objectName + QStringLiteral("Button"));
              m_layoutController->bindCheckBox(uses, QStringLiteral("selection.") + useKey);
              auto* side = new QComboBox(page.get());
              side->setObjectName(objectName + QStringLiteral("PopUp"));
              side->addItem(platform::localized("Right-hand (recto) page"), qint64(0));
              side->addItem(platform::localized("Left-hand (verso) page"), qint64(1));
              m_layoutController->bindPopUpByTag(side, QStringLiteral("selection.") + settingKey);
              layout->addRow(uses, side);
          };
    sideRow(PLMSectionUsesRectoVersoControl, PLMSectionRectoVersoSetting, QStringLiteral("sectionRectoVerso"),
        platform::localized("Section starts on:"));
    sideRow(PLMNextSectionUsesRectoVersoControl, PLMNextSectionRectoVersoSetting,
        QStringLiteral("nextSectionRectoVerso"), platform::localized("Next section starts on:"));
    auto* padding = new QSpinBox(page.get());
    padding->setObjectName(QStringLiteral("newPagesPagePaddingField"));
    // The number is stored under PLMPagePadding, the key that the options popover edits too.
    padding->setRange(0, 99);
    m_layoutController->bindSpinBox(padding, QStringLiteral("selection.") + PLMPagePadding);
    layout->addRow(platform::localized("Blank pages before the section:"), padding);
    return page;
}

std::unique_ptr<QWidget> PLMCompileFormatSectionLayoutsPane::makeSettingsTab()
{
    auto page = std::make_unique<QWidget>();
    auto* layout = new QFormLayout(page.get());
    auto* cssClass = new QLineEdit(page.get());
    cssClass->setObjectName(QStringLiteral("cssClassNameField"));
    // A change of the class name goes through the record to the constructor's handler, which also
    // repaints the table rows.
    m_layoutController->bindLineEdit(cssClass, QStringLiteral("selection.") + PLMSectionLayoutCSSClassName);
    layout->addRow(platform::localized("E-book class name:"), cssClass);
    return page;
}

// The widgets made by makeView belong to the widget tree and can still exist when the pane goes.
// The links from them back to the pane or to objects it owns are cut here, before the members are
// destroyed.
PLMCompileFormatSectionLayoutsPane::~PLMCompileFormatSectionLayoutsPane()
{
    // Detached first, as the responder is about to be destroyed while the table may go on taking
    // commands.
    if (m_tableFontResponder)
        platform::ResponderChain::detach(m_tableFontResponder.get());
    // The model is destroyed with the pane, so a table that is still there must stop using it.
    if (m_table)
        m_table->setModel(nullptr);
    if (m_sample) {
        m_sample->setDelegate(nullptr);
        // The callback captures the pane and would otherwise be called with a dangling pointer.
        m_sample->rangeIsEditable = nullptr;
    }
    for (const auto* bar : {&m_formatBar, &m_prefixFormatBar, &m_suffixFormatBar})
        if (*bar)
            (*bar)->setDelegate(nullptr);
}

// Builds the table on the left and the tabs on the right. The caller owns the returned page; the
// members set here point into it. The last step loads the current format, so the controls are
// filled by the same path as after a later change of format.
std::unique_ptr<QWidget> PLMCompileFormatSectionLayoutsPane::makeView()
{
    auto page = std::make_unique<QWidget>();
    auto* pageLayout = new QVBoxLayout(page.get());
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, page.get());
    pageLayout->addWidget(split, 1);

    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableView(left);
    m_table->setObjectName(QStringLiteral("sectionLayoutsTableView"));
    m_table->setAccessibleName(platform::localized("Section Layouts"));
    m_table->setModel(m_model.get());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Restricts drags to the table itself. The model answers the drop by moving the layouts in the
    // stored list.
    m_table->setDragDropMode(QAbstractItemView::InternalMove);
    m_table->setDragEnabled(true);
    m_table->setDropIndicatorShown(true);
    // With the widget context the shortcut works while the table itself has the focus. During a
    // name edit the focus is in the cell's line edit, where Copy keeps its usual meaning for text.
    auto* copyLayout = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copyLayout, &QShortcut::activated, m_table, [this] {
        auto data = std::make_unique<QMimeData>();
        // The clipboard takes ownership of the data, hence release. When the copy fails the
        // pointer frees the data and the clipboard keeps its contents.
        if (copySelectedSectionLayoutToData(*data))
            QApplication::clipboard()->setMimeData(data.release());
    });
    auto* pasteLayout = new QShortcut(QKeySequence::Paste, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(pasteLayout, &QShortcut::activated, m_table,
        [this] { pasteSectionLayoutFromData(QApplication::clipboard()->mimeData()); });
    m_table->setDefaultDropAction(Qt::MoveAction);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->verticalHeader()->hide();
    // While the layouts table has the focus, the Font panel and Paste Font set one font for the whole selected
    // layout.
    m_tableFontResponder = std::make_unique<platform::Responder>();
    // Both commands end in updateSelectedSectionLayoutOptionsWithFont, which sets the font for the
    // whole layout. In a text view the same commands would act on the selected text.
    m_tableFontResponder->commands().add(
        platform::command::changeFont, [this] { changeFontOfSelectedSectionLayout(); });
    m_tableFontResponder->commands().add(
        platform::command::pasteFont, [this] { pasteFontIntoSelectedSectionLayout(); });
    platform::ResponderChain::attach(m_table, m_tableFontResponder.get());
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // fitTableToLayoutNames later reads the widths the header works out for these columns, so they
    // must stay sized to their contents.
    for (int column = 1; column < 6; ++column)
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Connected after setModel, because setting a model gives the table a new selection model and
    // a connection to the former one would no longer report anything.
    QObject::connect(
        m_table->selectionModel(), &QItemSelectionModel::selectionChanged, m_table, [this] { selectionDidChange(); });
    leftLayout->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout();
    auto* add = new QToolButton(left);
    add->setObjectName(QStringLiteral("addSectionLayoutButton"));
    add->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    add->setText(QStringLiteral("+"));
    add->setToolTip(platform::localized("Add a layout (a copy of the selected one)"));
    QObject::connect(add, &QToolButton::clicked, add, [this] { insertNewSectionLayout(); });
    auto* remove = new QToolButton(left);
    remove->setObjectName(QStringLiteral("deleteSectionLayoutButton"));
    remove->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    remove->setText(QStringLiteral("-"));
    remove->setToolTip(platform::localized("Delete the selected layouts"));
    QObject::connect(remove, &QToolButton::clicked, remove, [this] { deleteSectionLayout(); });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    leftLayout->addLayout(buttons);
    m_assignedLabel = new QLabel(left);
    m_assignedLabel->setObjectName(QStringLiteral("sectionLayoutAssignedTypesLabel"));
    m_assignedLabel->setWordWrap(true);
    auto* assignedRow = new QHBoxLayout();
    assignedRow->addWidget(m_assignedLabel, 1);
    auto* help = new QToolButton(left);
    help->setObjectName(QStringLiteral("assignSectionTypesHelpButton"));
    help->setText(QStringLiteral("?"));
    QObject::connect(help, &QToolButton::clicked, help, [this] { showAssignSectionTypesHelpPopover(); });
    assignedRow->addWidget(help);
    leftLayout->addLayout(assignedRow);

    // Holds either the options or the message for a format without layouts;
    // updateSectionLayoutOptionsAvailability swaps the two.
    m_optionsContainer = new QWidget(split);
    auto* containerLayout = new QVBoxLayout(m_optionsContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_optionsHolder = new QWidget(m_optionsContainer);
    m_optionsHolder->setObjectName(QStringLiteral("sectionLayoutsOptionsHolder"));
    auto* optionsLayout = new QVBoxLayout(m_optionsHolder);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    auto* tabRow = new QHBoxLayout();
    m_tabBar = new QTabBar(m_optionsHolder);
    // The position of a title is the tab number used throughout: 0 is Formatting and 5 is
    // Settings. The pages of m_subTabs are added in the same order, so one index selects both the
    // tab and its page.
    for (const char* title : {"Formatting", "Title Options", "New Pages", "Prefix", "Suffix", "Settings"})
        m_tabBar->addTab(platform::localized(QString::fromLatin1(title)));
    tabRow->addWidget(m_tabBar, 1);
    auto* overrideButton = new QToolButton(m_optionsHolder);
    overrideButton->setObjectName(QStringLiteral("sectionLayoutOverrideButton"));
    overrideButton->setIcon(QIcon::fromTheme(QStringLiteral("view-more")));
    overrideButton->setText(QStringLiteral("…"));
    overrideButton->setToolTip(platform::localized("Formatting of the main text and notes"));
    QObject::connect(
        overrideButton, &QToolButton::clicked, overrideButton, [this] { showSectionLayoutOverridePopover(); });
    tabRow->addWidget(overrideButton);
    auto* optionsButton = new QToolButton(m_optionsHolder);
    optionsButton->setObjectName(QStringLiteral("sectionLayoutOptionsButton"));
    optionsButton->setIcon(QIcon::fromTheme(QStringLiteral("configure")));
    optionsButton->setText(platform::localized("Options"));
    optionsButton->setToolTip(platform::localized("Page padding, bookmarks and e-book options of the layout"));
    QObject::connect(
        optionsButton, &QToolButton::clicked, optionsButton, [this] { showSectionLayoutOptionsPopover(); });
    tabRow->addWidget(optionsButton);
    optionsLayout->addLayout(tabRow);
    m_subTabs = new QStackedWidget(m_optionsHolder);
    optionsLayout->addWidget(m_subTabs, 1);

    auto* formatting = new QWidget(m_subTabs);
    auto* formattingLayout = new QVBoxLayout(formatting);
    formattingLayout->setContentsMargins(0, 0, 0, 0);
    m_ebookOverridePopUp = new QComboBox(formatting);
    m_ebookOverridePopUp->setObjectName(QStringLiteral("ebookSectionLayoutNotesAndTextOverridePopUp"));
    // A screen reader reads a pop-up by its value: a hidden label names it.
    auto* overrideLabel = new QLabel(platform::localized("E-book formatting"), formatting);
    overrideLabel->setBuddy(m_ebookOverridePopUp);
    overrideLabel->hide();
    // The data 0, 1 and 2 are the states worked out by
    // updateCurrentEbookSectionLayoutNotesAndTextOverrideType. The last item's -1 is not a state
    // but a command that leads to the CSS pane.
    m_ebookOverridePopUp->addItem(platform::localized("Main text and notes keep their own formatting"), 0);
    m_ebookOverridePopUp->addItem(platform::localized("Override the formatting of main text and notes"), 1);
    m_ebookOverridePopUp->addItem(platform::localized("Main text and notes use the e-book base formatting"), 2);
    m_ebookOverridePopUp->addItem(platform::localized("Edit the base formatting in CSS..."), -1);
    // activated is sent for a choice by the user and not for setCurrentIndex, so showing the
    // stored state does not store it again.
    QObject::connect(m_ebookOverridePopUp, &QComboBox::activated, m_ebookOverridePopUp, [this](int index) {
        changeEbookSectionLayoutNotesAndTextOverrideType(m_ebookOverridePopUp->itemData(index).toLongLong());
    });
    formattingLayout->addWidget(m_ebookOverridePopUp);
    auto* sampleHolder = new QWidget(formatting);
    auto* sampleLayout = new QVBoxLayout(sampleHolder);
    sampleLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollView = new platform::ScrollView(sampleHolder);
    scrollView->setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXRulerView(&view, orientation);
    });
    m_sample = new PLMCompileFormatTextView();
    // The runs of the sample carry the name of their element in this attribute, and the view hands
    // that name back when formatting changes. That is how an edit in one text finds the right
    // attribute set of the layout.
    m_sample->setFormattingAttributeName(PLMCompileElementTypeAttributeName);
    m_sample->setRemovesNonConformingStyles(true);
    m_sample->setDelegate(this);
    // Asked for a range before formatting is changed there; main text and notes are locked unless
    // the layout overrides their formatting.
    m_sample->rangeIsEditable = [this](Range range) { return formattingTextRangeForSectionLayoutIsEditable(range); };
    m_sampleScrollView = scrollView;
    scrollView->setDocumentView(m_sample);
    scrollView->setHasHorizontalRuler(true);
    scrollView->setRulersVisible(true);
    sampleLayout->addWidget(scrollView);
    formattingLayout->addWidget(sampleHolder, 1);
    m_formatBar = std::make_unique<JXTextFormatBarController>();
    m_formatBar->setUsesAutoLayout(true);
    m_formatBar->setContentView(sampleHolder);
    m_formatBar->setUsesSimplifiedLayout(true);
    m_formatBar->setFormatBarStyle(1);
    m_formatBar->setDelegate(this);
    m_formatBar->setContentViewShowsTextFormatBar(true);
    m_subTabs->addWidget(formatting);
    // Adds pages 1 to 5 in the order of the tab titles: title options, new pages, prefix, suffix,
    // settings. Page 0 is the sample added above. The stacked widget takes ownership, hence
    // release.
    for (int tab = 1; tab < 6; ++tab) {
        if (tab == 1) {
            m_subTabs->addWidget(makeTitleOptionsTab().release());
            continue;
        }
        if (tab == 5) {
            m_subTabs->addWidget(makeSettingsTab().release());
            continue;
        }
        if (tab == 3 || tab == 4) {
            m_subTabs->addWidget(makeSectionTextTab(tab == 3).release());
            continue;
        }
        m_subTabs->addWidget(makeNewPagesTab().release());
    }
    // Connected once the tabs exist, because adding the first tab already sends currentChanged.
    QObject::connect(
        m_tabBar, &QTabBar::currentChanged, m_tabBar, [this](int tab) { setSelectedSectionLayoutTab(tab); });
    containerLayout->addWidget(m_optionsHolder);

    m_noLayoutsMessage = new QLabel(
        platform::localized("This format has no section layouts.\n\nClick + to add one; every section is then compiled "
                            "as it is until a layout is assigned to its section type."));
    m_noLayoutsMessage->setObjectName(QStringLiteral("noSectionLayoutsMessageView"));
    static_cast<QLabel*>(m_noLayoutsMessage.data())->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(m_noLayoutsMessage.data())->setWordWrap(true);
    // The message becomes a child of the container but is not put in its layout yet.
    // updateSectionLayoutOptionsAvailability recognises the part in use by its being in the
    // layout.
    m_noLayoutsMessage->setParent(m_optionsContainer);
    m_noLayoutsMessage->hide();
    split->addWidget(left);
    split->addWidget(m_optionsContainer);
    split->setStretchFactor(1, 1);
    split->setSizes({360, 560});
    jxKeepSplitPartsAtTheirSizeHints(*split);
    // Units may have been set before there was a ruler to take them; they were remembered and are
    // applied now.
    if (!m_rulerUnits.isEmpty())
        setRulerUnits(m_rulerUnits);
    formatDidLoad();
    return page;
}

// --- Layouts ----------------------------------------------------------------------------------------------------

QVariantList PLMCompileFormatSectionLayoutsPane::sectionLayouts() const
{
    return m_editor.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
}

// Replaces the whole stored list and does not tell the table. Callers follow with reload when rows
// were added, removed or moved, or with refreshRows when values changed.
void PLMCompileFormatSectionLayoutsPane::setSectionLayouts(const QVariantList& layouts)
{
    m_editor.setOption(PLMCompileFormatSectionLayouts, layouts);
}

void PLMCompileFormatSectionLayoutsPane::refreshRows()
{
    m_model->refreshAll();
}

// Gives the selected rows in ascending order, whatever order they were clicked in. selectedRow
// takes the first as the layout to show, and deleteSectionLayout depends on the order to remove
// from the end.
QList<int> PLMCompileFormatSectionLayoutsPane::selectedRows() const
{
    QList<int> rows;
    // Before the view exists, the remembered row stands in for the table's selection, so layouts
    // can be read and changed without a table.
    if (!m_table)
        return m_selectedLayoutRow >= 0 ? QList<int> {m_selectedLayoutRow} : rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// With several rows selected the topmost one counts: its layout fills the tabs and the sample. -1
// means that nothing is selected.
int PLMCompileFormatSectionLayoutsPane::selectedRow() const
{
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

// Selects rows from code and brings the controls in line. Rows outside the list are left out of
// the selection; an empty list clears it.
void PLMCompileFormatSectionLayoutsPane::selectRows(const QList<int>& rows)
{
    if (!m_table) {
        m_selectedLayoutRow = rows.isEmpty() ? -1 : rows.first();
        return;
    }
    QItemSelection selection;
    for (int row : rows) {
        if (row >= 0 && row < m_model->rowCount())
            selection.select(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty() && rows.first() >= 0 && rows.first() < m_model->rowCount()) {
        // NoUpdate moves the current cell without touching the selection made above; a normal move
        // would reduce several selected rows to one.
        m_table->selectionModel()->setCurrentIndex(m_model->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
        m_table->scrollTo(m_model->index(rows.first(), 0));
    }
    // Called even though the selection signal may already have done so. When the selection ends up
    // as it was, no signal is sent, yet the layout in that row may be a different one.
    selectionDidChange();
}

// Looks the row up in the stored list at the time of the call. A selected row that the list no
// longer has gives no value, just as no selection does.
std::optional<QVariantMap> PLMCompileFormatSectionLayoutsPane::selectedSectionLayout() const
{
    const int row = selectedRow();
    const QVariantList layouts = sectionLayouts();
    if (row < 0 || row >= layouts.size())
        return std::nullopt;
    return layouts.at(row).toMap();
}

// The common way for a control to change one key: copy the list, replace the layout, store the
// list. Without a valid row the value is dropped silently. Neither the table nor the sample is
// refreshed here; callers do that when the key affects them.
void PLMCompileFormatSectionLayoutsPane::setValueOfSelectedSectionLayout(const QString& key, const QVariant& value)
{
    const int row = selectedRow();
    QVariantList layouts = sectionLayouts();
    if (row < 0 || row >= layouts.size())
        return;
    QVariantMap layout = layouts.at(row).toMap();
    layout.insert(key, value);
    layouts[row] = layout;
    setSectionLayouts(layouts);
}

// Goes to the Formatting tab and selects the first layout with the identifier. When none matches,
// it returns false and leaves both the tab and the selection as they were.
bool PLMCompileFormatSectionLayoutsPane::selectLayoutWithIdentifier(const QString& identifier)
{
    const QVariantList layouts = sectionLayouts();
    for (int row = 0; row < layouts.size(); ++row) {
        if (layouts.at(row).toMap().value(PLMSectionLayoutIdentifier).toString() == identifier) {
            setSelectedSectionLayoutTab(0);
            selectRows({row});
            return true;
        }
    }
    return false;
}

// Adds a copy of the selected layout, or a blank one without a selection, directly below it and
// opens its name for editing.
void PLMCompileFormatSectionLayoutsPane::insertNewSectionLayout()
{
    // Taking the focus ends the editing of a field in the tabs, so that its text still reaches the
    // old layout and not the new one.
    if (m_table)
        m_table->setFocus();
    QVariantMap layout = selectedSectionLayout().value_or(PLMCompileDraftHelper::blankSectionLayout());
    // Section types are assigned to layouts by identifier, so the copy needs its own or it would
    // share the assignments of its source. The name and the e-book class name are not carried over
    // either.
    layout.insert(PLMSectionLayoutIdentifier, JXStringUtilities::uniqueString());
    layout.insert(PLMSectionLayoutName, platform::localized("New Layout"));
    layout.insert(PLMSectionLayoutCSSClassName, QString());
    layout.insert(PLMSeparatorUseDefaultSettings, true);
    QVariantList layouts = sectionLayouts();
    const int selected = selectedRow();
    // With row 1 of four layouts selected, the new one becomes row 2; without a selection it
    // becomes row 4, at the end.
    const int row = selected >= 0 ? selected + 1 : int(layouts.size());
    layouts.insert(row, layout);
    setSectionLayouts(layouts);
    m_model->reload();
    selectRows({row});
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, true);
    if (m_sample)
        m_sample->setSelectedRange(Range(0, 0));
    // An editor is opened in a visible table alone; the layout is stored and selected either way.
    if (m_table && m_table->isVisible())
        m_table->edit(m_model->index(row, NameColumn));
    updateSectionLayoutOptionsAvailability();
}

// Removes the selected layouts and selects a neighbour, so that the tabs keep showing a layout as
// long as there is one.
void PLMCompileFormatSectionLayoutsPane::deleteSectionLayout()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    QVariantList layouts = sectionLayouts();
    // Goes from the last row to the first, because a removal shifts the rows behind it. For rows 1
    // and 3, taking out 1 first would turn the old row 3 into row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        layouts.removeAt(*it);
    setSectionLayouts(layouts);
    m_model->reload();
    // The row that moved up into the first gap is selected, or the last row if the gap was at the
    // end. Deleting rows 2 and 3 of four leaves two layouts, and the smaller of 2 and 1 selects
    // row 1.
    if (!layouts.isEmpty())
        selectRows({std::min(rows.first(), int(layouts.size()) - 1)});
    else
        selectRows({});
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, true);
    if (m_sample)
        m_sample->setSelectedRange(Range(0, 0));
    // After the last layout is gone this replaces the tabs with the message and tells the compile
    // window's chooser.
    updateSectionLayoutOptionsAvailability();
}

// A name of spaces alone is refused, but an accepted name is stored as typed, including spaces at
// its ends. The table's minimum width is worked out again, since it depends on the longest name.
bool PLMCompileFormatSectionLayoutsPane::renameSectionLayout(int row, const QString& name)
{
    QVariantList layouts = sectionLayouts();
    if (row < 0 || row >= layouts.size() || name.trimmed().isEmpty())
        return false;
    QVariantMap layout = layouts.at(row).toMap();
    layout.insert(PLMSectionLayoutName, name);
    layouts[row] = layout;
    setSectionLayouts(layouts);
    updateAffectedSectionTypesLabel();
    fitTableToLayoutNames();
    return true;
}

// Sets one include option from a click on its check box. Columns outside the five options and rows
// outside the list are ignored.
void PLMCompileFormatSectionLayoutsPane::updateSectionLayoutOptions(int row, int column, bool on)
{
    QVariantList layouts = sectionLayouts();
    if (column < TitlesColumn || column > TextColumn || row < 0 || row >= layouts.size())
        return;
    const QString key = includeKeys().at(column - 1);
    QList<int> targets {row};
    // With the Option key the state goes to several layouts. If the clicked row is part of a
    // selection of two or more, these rows are the targets; otherwise the whole list is. With rows
    // 1 and 2 selected, a click in row 2 changes both, and a click in row 4 changes the entire
    // list.
    if (m_editor.optionKeyHeld()) {
        const QList<int> selected = selectedRows();
        targets.clear();
        if (selected.size() > 1 && selected.contains(row)) {
            targets = selected;
        } else {
            for (int each = 0; each < layouts.size(); ++each)
                targets << each;
        }
    }
    for (int target : std::as_const(targets)) {
        QVariantMap layout = layouts.at(target).toMap();
        layout.insert(key, on);
        layouts[target] = layout;
    }
    setSectionLayouts(layouts);
    refreshRows();
    if (row == selectedRow())
        reloadSectionLayoutTextViewAndControls_resetWindowUndo(false, true);
}

// Moves layouts so that they stand before the row beforeRow, a position counted before anything is
// taken out. They may come from separate places and end up next to each other in their former
// order.
void PLMCompileFormatSectionLayoutsPane::moveSectionLayouts(const QList<int>& rows, int beforeRow)
{
    QVariantList layouts = sectionLayouts();
    QList<int> moved;
    for (int row : rows) {
        // Rows outside the list and repeated rows are dropped, so that a layout is taken once and
        // the removals below stay within the list.
        if (row >= 0 && row < layouts.size() && !moved.contains(row))
            moved << row;
    }
    if (moved.isEmpty())
        return;
    std::sort(moved.begin(), moved.end());
    beforeRow = std::clamp(beforeRow, 0, int(layouts.size()));
    QVariantList taken;
    for (int row : std::as_const(moved))
        taken << layouts.at(row);
    // Moved rows above the target leave gaps, so the position falls by their number. For A B C D
    // with rows 0 and 2 moved before row 3, it is 3 - 2 = 1: B and D remain, and inserting A and C
    // at 1 gives B A C D.
    int insertAt = beforeRow - int(std::count_if(moved.begin(), moved.end(), [&](int row) { return row < beforeRow; }));
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        layouts.removeAt(*it);
    for (int index = 0; index < taken.size(); ++index)
        layouts.insert(insertAt + index, taken.at(index));
    setSectionLayouts(layouts);
    m_model->reload();
    QList<int> selection;
    for (int index = 0; index < taken.size(); ++index)
        selection << insertAt + index;
    // The moved layouts stay selected at their new places, here rows 1 and 2 in the example above.
    selectRows(selection);
}

void PLMCompileFormatSectionLayoutsPane::setSelectedSectionLayoutTab(int tab)
{
    // Also ends the round trip with the tab bar: setCurrentIndex below sends currentChanged, which
    // calls this method again with a tab that is by then the selected one. For that reason
    // m_selectedTab is set before the tab bar.
    if (tab == m_selectedTab || tab < 0 || tab > 5) {
        return;
    }
    m_selectedTab = tab;
    if (m_tabBar && m_tabBar->currentIndex() != tab)
        m_tabBar->setCurrentIndex(tab);
    if (m_subTabs)
        m_subTabs->setCurrentIndex(tab);
    // The sample may be out of date after edits on other tabs, so it is built again on return. The
    // controls already hold the current values and are not reloaded.
    if (tab == 0)
        reloadSectionLayoutTextViewAndControls_resetWindowUndo(false, true);
}

// Shows the tabs while the format has layouts and the message while it has none. Called after
// changes to the number of layouts; it does nothing until makeView has made both parts.
void PLMCompileFormatSectionLayoutsPane::updateSectionLayoutOptionsAvailability()
{
    if (!m_optionsHolder || !m_noLayoutsMessage)
        return;
    const bool hasLayouts = !sectionLayouts().isEmpty();
    QWidget* wanted = hasLayouts ? m_optionsHolder.data() : m_noLayoutsMessage.data();
    QWidget* other = hasLayouts ? m_noLayoutsMessage.data() : m_optionsHolder.data();
    auto* layout = static_cast<QVBoxLayout*>(m_optionsContainer->layout());
    // The wanted part is in the layout already, so nothing has changed. The notice to the chooser
    // below is thus sent on the switch to an empty list and not on repeated calls.
    if (layout->indexOf(wanted) >= 0)
        return;
    layout->removeWidget(other);
    other->hide();
    layout->addWidget(wanted);
    wanted->show();
    if (!hasLayouts && m_editor.compileDraftSheetController()) {
        if (auto* chooser = m_editor.compileDraftSheetController()->sectionLayoutsChooser())
            chooser->formatEditorDidRemoveAllSectionLayouts();
    }
}

// Shows which section types use the selected layout. Without the compile window's sheet or a
// selected layout there are no names, and the label says "Unused".
void PLMCompileFormatSectionLayoutsPane::updateAffectedSectionTypesLabel()
{
    if (!m_assignedLabel)
        return;
    QString names;
    const std::optional<QVariantMap> layout = selectedSectionLayout();
    if (PLMCompileDraftSheetPort* sheet = m_editor.compileDraftSheetController(); sheet && layout) {
        names = sheet->sectionLayouts().assignedSectionTypesStringForSectionLayoutWithIdentifier_inFormatWithIdentifier(
            layout->value(PLMSectionLayoutIdentifier).toString(), m_editor.baseFormatIdentifier());
    }
    QFont font = m_assignedLabel->font();
    font.setPointSizeF(12);
    font.setWeight(QFont::DemiBold);
    m_assignedLabel->setFont(font);
    const QString secondary = m_assignedLabel->palette().color(QPalette::PlaceholderText).name();
    // The label holds markup for its colours, so names are escaped; a section type called "A<B"
    // would otherwise be read as the start of a tag.
    m_assignedLabel->setText(names.isEmpty()
            ? QStringLiteral("<span style=\"color:%1\">%2</span>")
                  .arg(secondary, platform::localized("Unused").toHtmlEscaped())
            : QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                  .arg(secondary, platform::localized("Assigned to: ").toHtmlEscaped(), names.toHtmlEscaped()));
}

// Works out which layouts the items being compiled use. It joins two sources: the map from section
// types to layouts for the base format, and the types found in the current contents.
void PLMCompileFormatSectionLayoutsPane::updateUsedSectionLayoutsFromCurrentContents()
{
    // No value means that the usage is unknown, for want of a sheet, a base format or a map. That
    // differs from an empty list, where the assignments are known but none applies.
    m_used.reset();
    PLMCompileDraftSheetPort* sheet = m_editor.compileDraftSheetController();
    const QString base = m_editor.baseFormatIdentifier();
    if (!sheet || base.isEmpty())
        return;
    const PLMOptionsRecordPointer settings = sheet->formatSettings().value(base);
    const QVariantList map = settings ? settings->value(PLMFormatSettingsSectionLayoutsMap).toList() : QVariantList();
    if (map.isEmpty())
        return;
    QMap<QString, QString> layoutOfType;
    for (const QVariant& entry : map) {
        const QVariantMap record = entry.toMap();
        const QString type = record.value(PLMSectionLayoutsMapSectionTypeIdentifier).toString();
        const QString layout = record.value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
        // Incomplete entries are skipped. If a type occurs twice, the later entry replaces the
        // earlier one.
        if (!type.isEmpty() && !layout.isEmpty())
            layoutOfType.insert(type, layout);
    }
    QStringList used;
    for (const QString& type : sheet->sectionTypeIdentifiersOfCurrentContents()) {
        const QString layout = layoutOfType.value(type);
        // Types compiled as they are use no layout and do not count. If chapters and parts both
        // map to layout L1 and scenes to "AS-IS", the result is L1 alone, listed once.
        if (!layout.isEmpty() && layout != QLatin1String("AS-IS") && !used.contains(layout))
            used << layout;
    }
    // Sorted the same way as the identifiers in someSectionLayoutsHaveAssignments, which compares
    // the two lists as wholes.
    m_used = compileformatsectionlayoutspane::sortedCaseInsensitively(used);
}

bool PLMCompileFormatSectionLayoutsPane::someSectionLayoutsHaveAssignments(
    const QVariantList& layouts, const std::optional<QStringList>& used)
{
    // Unknown usage and no usage are treated alike: there is nothing to set apart.
    if (!used || used->isEmpty())
        return false;
    QStringList identifiers;
    bool anyUsed = false;
    for (const QVariant& layout : layouts) {
        const QString identifier = layout.toMap().value(PLMSectionLayoutIdentifier).toString();
        identifiers << identifier;
        anyUsed = anyUsed || used->contains(identifier);
    }
    // True when the layouts are used in part. With a used and layouts a and b the lists differ, so
    // the answer is true; with both used, the sorted lists are equal and it is false, because
    // marking the entire table would tell the user nothing.
    return anyUsed && *used != compileformatsectionlayoutspane::sortedCaseInsensitively(identifiers);
}

// Layouts in use are shown bold and the rest thin, but just where
// someSectionLayoutsHaveAssignments finds a difference worth showing; otherwise names keep the
// normal weight. That test also guarantees that m_used has a value when it is read below.
QFont PLMCompileFormatSectionLayoutsPane::nameFontForRow(int row) const
{
    QFont font = m_table ? m_table->font() : QFont();
    font.setPointSizeF(12);
    const QVariantList layouts = sectionLayouts();
    if (row < 0 || row >= layouts.size() || !someSectionLayoutsHaveAssignments(layouts, m_used))
        return font;
    const bool used = m_used->contains(layouts.at(row).toMap().value(PLMSectionLayoutIdentifier).toString());
    font.setWeight(used ? QFont::Bold : QFont::Thin);
    return font;
}

// Brings the record, the section texts, the label and the sample to the newly selected layout. The
// undo steps belong to the layout shown before and are dropped. The insertion point of the sample
// goes back to the start.
void PLMCompileFormatSectionLayoutsPane::selectionDidChange()
{
    if (m_reloading)
        return;
    showSelectedLayoutInRecord();
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, true);
    if (m_sample)
        m_sample->setSelectedRange(Range(0, 0));
    // Remembered for calls made without a table and for paneDidShow, which returns to this row.
    m_selectedLayoutRow = selectedRow();
}

// --- Pane ------------------------------------------------------------------------------------------------------

void PLMCompileFormatSectionLayoutsPane::fitTableToLayoutNames()
{
    if (!m_table)
        return;
    // The option columns size to their contents and the name column takes what is left: the table is at
    // least as wide as the option columns and the longest name (up to a limit, past which names are cut).
    const int limit = 260;
    // The space an item view leaves beside a cell's text, counted for both sides.
    const int margins = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1);
    int nameWidth = m_table->horizontalHeader()->sectionSizeHint(0);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const QVariant nameFont = index.data(Qt::FontRole);
        const QFont font = nameFont.isValid() ? nameFont.value<QFont>() : m_table->font();
        // Measured in the font the row is drawn with, since a used layout's bold name is wider
        // than the same name in the table's font.
        nameWidth = std::max(nameWidth, QFontMetrics(font).horizontalAdvance(index.data().toString()) + margins + 2);
    }
    // The name's share is capped before the fixed parts are added: a longest name of 300 counts as
    // 260, one of 180 as 180. The frame counts on both sides, and room for a vertical scroll bar
    // is included so that its appearance does not cover a column.
    int width = std::min(nameWidth, limit) + 2 * m_table->frameWidth()
        + m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    // The header measures the option columns (titles and cells) for its own layout: its sizes are read, not
    // measured a second time.
    for (int column = 1; column < m_model->columnCount(); ++column)
        width += m_table->horizontalHeader()->sectionSize(column);
    // A minimum and not a fixed width, so the splitter can still give the table more room.
    m_table->setMinimumWidth(width);
}

void PLMCompileFormatSectionLayoutsPane::formatDidLoad()
{
    // Comes first because the name fonts, and through them the table's width, depend on the used
    // layouts. It runs even without a view, so makeView starts from a known state.
    updateUsedSectionLayoutsFromCurrentContents();
    if (!m_table)
        return;
    m_model->reload();
    fitTableToLayoutNames();
    // A newly loaded format starts with its first layout selected; a format without layouts clears
    // the selection and with it the controls.
    selectRows(sectionLayouts().isEmpty() ? QList<int>() : QList<int> {0});
    updateSectionLayoutOptionsAvailability();
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, true);
}

void PLMCompileFormatSectionLayoutsPane::fileTypeDidChange()
{
    if (m_formatBar) {
        const quint64 type = m_editor.selectedFileType();
        // The header level button is offered for these three types and hidden for the rest.
        m_formatBar->setSimplifiedLayoutShowsHeaderLevelButton(type == PLMCompileOutputType::HTML
            || type == PLMCompileOutputType::EPub2 || type == PLMCompileOutputType::KindleMobi);
    }
    // The file type decides what the sample looks like, whether its main text is locked and
    // whether the e-book pop-up is shown, so both sample and controls are rebuilt.
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, true);
}

void PLMCompileFormatSectionLayoutsPane::commitEditing()
{
    // A name being typed is committed when its editor gives up the focus.
    if (!m_table)
        return;
    // The test finds a focused widget inside the table, such as an open name editor. Moving the
    // focus to the table closes that editor and stores the name; a focus elsewhere is left alone.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != m_table && m_table->isAncestorOf(focus))
        m_table->setFocus();
}

void PLMCompileFormatSectionLayoutsPane::paneDidShow()
{
    // Layouts added, deleted or renamed on the separators tab show here.
    if (m_table && m_model->rowCount() != int(sectionLayouts().size())) {
        const int shared = m_selectedLayoutRow;
        const int own = selectedRow();
        m_reloading = true;
        m_model->reload();
        m_reloading = false;
        m_selectedLayoutRow = shared;
        if (shared < 0 && own >= 0 && own < m_model->rowCount())
            selectRows({own});
        updateSectionLayoutOptionsAvailability();
    } else {
        refreshRows();
    }
    // Returns to the remembered row if the table has another one selected. A remembered row that
    // the list no longer reaches is ignored.
    if (m_selectedLayoutRow >= 0 && m_selectedLayoutRow < int(sectionLayouts().size())
        && selectedRow() != m_selectedLayoutRow)
        selectRows({m_selectedLayoutRow});
}

// --- Sample ---------------------------------------------------------------------------------------------------

bool PLMCompileFormatSectionLayoutsPane::mainTextAndNotesAreEditable() const
{
    // Without the override setting, main text and notes keep the formatting they have in the
    // project, so formatting them in the sample would have no effect.
    const std::optional<QVariantMap> layout = selectedSectionLayout();
    if (!layout || !layout->value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool())
        return false;
    // For the two HTML5 e-book types the base formatting takes precedence. With both settings on,
    // the answer is false for EPub3, while for a type such as HTML the second setting is ignored
    // and the answer is true.
    return !(compileformatsectionlayoutspane::isHTML5Ebook(m_editor.selectedFileType())
        && layout->value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting).toBool());
}

// Decides whether formatting may be changed in a range of the sample. It serves the text view's
// own check as well as the enabled state of the format bar, so the two agree.
bool PLMCompileFormatSectionLayoutsPane::formattingTextRangeForSectionLayoutIsEditable(Range range) const
{
    if (!m_sample || !m_sample->isRichText())
        return false;
    if (mainTextAndNotesAreEditable())
        return true;
    const platform::TextStorage* storage = m_sample->textStorage();
    // Widened to whole paragraphs, because paragraph formatting reaches beyond the selected
    // characters.
    const Range paragraphs = platform::paragraphRange(storage->string(), range);
    if (paragraphs.isEmpty())
        return true;
    bool editable = true;
    storage->enumerateAttribute(
        PLMCompileElementTypeAttributeName, paragraphs, {}, [&](const QVariant& value, Range, bool& stop) {
            const QString name = value.toString();
            // One run of main text or notes is enough to lock the range, even if the rest belongs
            // to a title; the search stops at the first one.
            if (name == QLatin1String("Text") || name == QLatin1String("Notes")) {
                editable = false;
                stop = true;
            }
        });
    return editable;
}

// Rebuilds the sample from the stored layout. reloadControls is for a change of layout and also
// reloads the tabs; resetWindowUndo drops the window's undo steps, which callers that have just
// registered such a step must avoid.
void PLMCompileFormatSectionLayoutsPane::reloadSectionLayoutTextViewAndControls_resetWindowUndo(
    bool reloadControls, bool resetWindowUndo)
{
    PLMCompileDraftHelper* engine = m_editor.compileDraftHelper();
    if (!engine)
        return;
    if (reloadControls) {
        showSelectedLayoutInRecord();
        showSelectedLayoutSectionTexts();
        updateAffectedSectionTypesLabel();
        updateCurrentEbookSectionLayoutNotesAndTextOverrideType();
        // The five text undo managers hold steps for texts that have just been replaced. Applied
        // to another layout's text, those steps would no longer fit.
        for (int which = 0; which < 5; ++which)
            m_editor.textUndoManager(PLMCompileFormatPaneHost::TextUndo(which)).removeAllActions();
    }
    if (!m_sample)
        return;
    if (!m_sample->isRichText()) {
        m_sample->setEditable(true);
        m_sample->setRichText(true);
    }
    const std::optional<QVariantMap> layout = selectedSectionLayout();
    Range textRange;
    Range notesRange;
    std::optional<platform::MutableAttributedString> text;
    if (layout) {
        text = PLMCompileSectionLayoutPreview::
            formattingEditorPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_textRange_notesRange(
                *layout, m_editor.formatCompileOptions(), m_editor.selectedFileType(), engine, &textRange, &notesRange);
    }
    m_reloading = true;
    // Without a selected layout the sample becomes empty instead of keeping the previous layout's
    // text.
    m_sample->setTextForFormatting(text.value_or(platform::MutableAttributedString()));
    m_reloading = false;
    platform::LayoutManager* layoutManager = m_sample->layoutManager();
    const qsizetype length = m_sample->textStorage()->length();
    if (layoutManager) {
        // Temporary attributes change the display and not the text storage, so the grey never gets
        // into the attributes stored with the layout. Those of the former sample are removed
        // before new ones are set.
        layoutManager->removeTemporaryAttribute(platform::ForegroundColorAttributeName, Range(0, length));
        layoutManager->removeTemporaryAttribute(platform::BackgroundColorAttributeName, Range(0, length));
        if ((!textRange.isEmpty() || !notesRange.isEmpty()) && !mainTextAndNotesAreEditable()) {
            // Parts the layout leaves as written look greyed.
            platform::Attributes greyed;
            greyed.insert(platform::ForegroundColorAttributeName, QColor(0, 0, 0, 128));
            greyed.insert(platform::BackgroundColorAttributeName, m_sample->palette().color(QPalette::Base));
            for (const Range& range : {textRange, notesRange}) {
                // A range that does not lie within the new text is skipped.
                if (!range.isEmpty() && range.max() <= length)
                    layoutManager->addTemporaryAttributes(greyed, range);
            }
        }
    }
    // The sample's text has been replaced, so whether the selection can be formatted is worked out
    // again.
    if (m_formatBar)
        m_formatBar->setEnabled(formattingTextRangeForSectionLayoutIsEditable(m_sample->selectedRange()));
    if (resetWindowUndo)
        m_editor.undoManager().removeAllActions();
}

// Keeps the format bar in step with the insertion point: it is disabled as soon as the selection
// touches main text or notes that the layout leaves as written.
void PLMCompileFormatSectionLayoutsPane::textViewDidChangeSelection(platform::TextView& textView, const QList<Range>&)
{
    if (&textView == m_sample && m_formatBar)
        m_formatBar->setEnabled(formattingTextRangeForSectionLayoutIsEditable(m_sample->selectedRange()));
}

// The sample, the prefix and the suffix have separate undo managers, so undoing in one text does
// not revert typing in another.
platform::UndoManager* PLMCompileFormatSectionLayoutsPane::undoManagerForTextView(platform::TextView& textView)
{
    if (&textView == m_sample)
        return &m_editor.textUndoManager(PLMCompileFormatPaneHost::SectionLayoutUndo);
    if (&textView == m_prefixView)
        return &m_editor.textUndoManager(PLMCompileFormatPaneHost::LayoutPrefixUndo);
    if (&textView == m_suffixView)
        return &m_editor.textUndoManager(PLMCompileFormatPaneHost::LayoutSuffixUndo);
    return nullptr;
}

// Receives a formatting change in the sample together with the name of the element it was made in,
// and stores the new attributes in the layout under that element's key. Changes without attributes
// or a name, or from another view, are ignored.
void PLMCompileFormatSectionLayoutsPane::textView_didChangeAttributes_forFormatValue(
    JXFormattingChangingTextView& textView, const platform::Attributes& attributes, const QVariant& value)
{
    const QString element = value.toString();
    if (attributes.isEmpty() || element.isEmpty() || &textView != m_sample)
        return;
    // Checked here as well as in the range test, so that attributes for locked parts do not reach
    // the layout.
    if ((element == QLatin1String("Text") || element == QLatin1String("Notes")) && !mainTextAndNotesAreEditable())
        return;
    platform::Attributes chosen = attributes;
    const quint64 type = m_editor.selectedFileType();
    platform::UndoManager& sampleUndo = m_editor.textUndoManager(PLMCompileFormatPaneHost::SectionLayoutUndo);
    // During an undo the former attributes are being put back, styles included, so the style
    // handling below must not change them again.
    if (compileformatsectionlayoutspane::isHTML5Ebook(type) && element != QLatin1String("Text")
        && element != QLatin1String("Notes") && !sampleUndo.isUndoing()) {
        const QVariantMap& options = m_editor.formatCompileOptions();
        // Works out what the attributes become for an e-book with the base formatting and the
        // format's styles applied. A result different from the input leads to the style marks
        // being removed.
        const platform::Attributes ebook = PLMCompileSectionLayoutPreview::
            ebookAttributesForSectionLayoutAttributes_baseFormatting_styles_overrideWithBaseFormatting(attributes,
                compileformatsectionlayoutspane::attributesOf(options, PLMCompileFormatEBookBaseAttributes),
                options.value(PLMCompileFormatStyles).toList(), false);
        if (!(ebook == attributes)) {
            // A direct change to a styled element leaves its style behind.
            chosen.remove(JXParagraphStyleIDAttributeName);
            chosen.remove(JXCharacterStyleIDAttributeName);
            platform::TextStorage* storage = m_sample->textStorage();
            // setAttributes replaces the entire set of a run, so the element name has to be part
            // of it. Without the name, the view could no longer tell which element a later change
            // belongs to.
            platform::Attributes tagged = chosen;
            tagged.insert(PLMCompileElementTypeAttributeName, element);
            // The runs are collected first and changed afterwards, so the storage is not modified
            // while it is being enumerated.
            QList<Range> runs;
            storage->enumerateAttribute(PLMCompileElementTypeAttributeName, Range(0, storage->length()), {},
                [&](const QVariant& each, Range range, bool&) {
                    if (each.toString() == element)
                        runs << range;
                });
            storage->beginEditing();
            for (const Range& range : std::as_const(runs))
                storage->setAttributes(tagged, range);
            storage->endEditing();
        }
    }
    // The position among the names gives the key: "Notes" is at 5 and leads to PLMNotesAttributes.
    // A name outside the list is not stored.
    const int index = int(sectionLayoutTextElementNames().indexOf(element));
    if (index < 0)
        return;
    // The element name is a marker of the sample and not formatting, so it is left out of the
    // stored layout.
    chosen.remove(PLMCompileElementTypeAttributeName);
    setValueOfSelectedSectionLayout(sectionLayoutTextElementAttributeKeys().at(index), QVariant::fromValue(chosen));
}

void PLMCompileFormatSectionLayoutsPane::updateCurrentEbookSectionLayoutNotesAndTextOverrideType()
{
    const QVariantMap layout = selectedSectionLayout().value_or(QVariantMap());
    // The base formatting is tested first and wins: with both settings on, the state is 2, not 1.
    // With neither on it is 0.
    m_ebookOverrideType = layout.value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting).toBool() ? 2
        : layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool()                    ? 1
                                                                                                    : 0;
    if (m_ebookOverridePopUp) {
        m_ebookOverridePopUp->setCurrentIndex(m_ebookOverridePopUp->findData(qint64(m_ebookOverrideType)));
        // The three states exist for the HTML5 e-book types; for other output the pop-up is hidden
        // and the override popover sets the same option.
        m_ebookOverridePopUp->setVisible(compileformatsectionlayoutspane::isHTML5Ebook(m_editor.selectedFileType()));
    }
}

// Stores a choice from the e-book pop-up as two separate settings, then rebuilds the sample,
// because the choice decides whether main text and notes are locked.
void PLMCompileFormatSectionLayoutsPane::changeEbookSectionLayoutNotesAndTextOverrideType(qint64 tag)
{
    if (tag < 0) {
        // By now the pop-up shows the command the user picked. It is put back to the stored state
        // before the pane changes, so that it is right on return.
        updateCurrentEbookSectionLayoutNotesAndTextOverrideType();
        m_editor.selectPane(QStringLiteral("CSS"));
        return;
    }
    if (tag == 2) {
        // The override setting is left as it is, so it still counts when another output type is
        // chosen.
        setValueOfSelectedSectionLayout(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, true);
    } else {
        // The base formatting has to be switched off for both 0 and 1, since it would otherwise
        // win over the override setting stored next.
        setValueOfSelectedSectionLayout(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, false);
        setValueOfSelectedSectionLayout(PLMSectionLayoutOverridesTextAndNotesFormatting, tag == 1);
    }
    updateCurrentEbookSectionLayoutNotesAndTextOverrideType();
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(false, true);
}

// Must be called before the layout is changed, with the layout as it still is. Undoing selects the
// row and restores the copy through setSelectedSectionLayoutOptions, which registers a step of its
// own; that one becomes the redo.
void PLMCompileFormatSectionLayoutsPane::registerLayoutUndo(const QVariantMap& layout, int row)
{
    platform::UndoManager& undo = m_editor.undoManager();
    undo.registerUndo(this, [this, layout, row] {
        selectRows({row});
        setSelectedSectionLayoutOptions(layout);
    });
    // While undoing, the action name is left alone.
    if (!undo.isUndoing())
        undo.setActionName(platform::localized("Change Formatting"));
}

// Gives the eight text elements of the selected layout the same font and keeps their other
// attributes, such as colours or paragraph settings. A beep marks a missing font or layout.
void PLMCompileFormatSectionLayoutsPane::updateSelectedSectionLayoutOptionsWithFont(const std::optional<QFont>& font)
{
    const std::optional<QVariantMap> selected = selectedSectionLayout();
    if (!font || !selected) {
        platform::beep();
        return;
    }
    registerLayoutUndo(*selected, selectedRow());
    QVariantMap layout = *selected;
    for (const QString& key : sectionLayoutTextElementAttributeKeys()) {
        platform::Attributes attributes = compileformatsectionlayoutspane::attributesOf(layout, key);
        attributes.insert(platform::FontAttributeName, *font);
        layout.insert(key, QVariant::fromValue(attributes));
    }
    QVariantList layouts = sectionLayouts();
    layouts[selectedRow()] = layout;
    setSectionLayouts(layouts);
    // The window's undo steps are kept: resetting them here would remove the step registered a few
    // lines above.
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(false, false);
}

// Replaces the formatting of the selected layout with that of another one. Pasting and undoing
// both end here.
void PLMCompileFormatSectionLayoutsPane::setSelectedSectionLayoutOptions(const QVariantMap& replacement)
{
    const std::optional<QVariantMap> selected = selectedSectionLayout();
    if (!selected || replacement.isEmpty()) {
        platform::beep();
        return;
    }
    registerLayoutUndo(*selected, selectedRow());
    QVariantMap layout = replacement;
    // The layout keeps its own name, identifier and class name. The identifier matters most: with
    // the pasted one, the section types assigned to this layout would lose it and two layouts
    // could answer to one identifier.
    for (const QString& kept : {PLMSectionLayoutName, PLMSectionLayoutIdentifier, PLMSectionLayoutCSSClassName})
        layout.insert(kept, selected->value(kept));
    QVariantList layouts = sectionLayouts();
    layouts[selectedRow()] = layout;
    setSectionLayouts(layouts);
    refreshRows();
    // Controls and section texts are reloaded because the replacement can differ in any key, while
    // the window's undo steps stay for the step just registered.
    reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, false);
}

JXStylesManager* PLMCompileFormatSectionLayoutsPane::stylesManagerForTextView(JXBaseTextView&)
{
    return &m_editor.stylesManager();
}

// Answers for the sample alone, where formatting can change but the text is generated. The prefix
// and suffix views hold real text, so no answer is given for them.
std::optional<bool> PLMCompileFormatSectionLayoutsPane::contextualMenuOnlyShowsFormattingOptionsForTextView(
    JXBaseTextView& textView)
{
    if (&textView == m_sample.data())
        return true;
    return std::nullopt;
}

QList<platform::MenuItem*> PLMCompileFormatSectionLayoutsPane::customItemsForContextualMenuOfTextView_isTextTable(
    JXBaseTextView& textView, bool)
{
    if (&textView != m_sample.data())
        return {};
    return plmheaderlevelmenuitems::itemsForFileType(m_editor.selectedFileType(), &textView);
}

// Finds the text a format bar acts on by comparing the controllers' addresses. An unknown
// controller gets none.
platform::TextView* PLMCompileFormatSectionLayoutsPane::textViewForTextFormatBarController(
    JXTextFormatBarController& controller)
{
    if (&controller == m_formatBar.get())
        return m_sample.data();
    if (&controller == m_prefixFormatBar.get())
        return m_prefixView.data();
    if (&controller == m_suffixFormatBar.get())
        return m_suffixView.data();
    return nullptr;
}

// Extends the styles menu of the three format bars. The reset item is for HTML5 e-books, since it
// applies the e-book base formatting; the item that leads to the styles pane is added for every
// output type.
void PLMCompileFormatSectionLayoutsPane::textFormatBarController_willShowStylesMenu_forStylesManager(
    JXTextFormatBarController& controller, platform::Menu& menu, JXStylesManager*)
{
    platform::TextView* barText = textViewForTextFormatBarController(controller);
    if (compileformatsectionlayoutspane::isHTML5Ebook(m_editor.selectedFileType()) && barText) {
        const int index = menu.indexOfItemWithTag(101);
        // The reset item goes directly after the one tagged 101. A menu without that item does not
        // get it.
        if (index >= 0) {
            auto* reset = new platform::MenuItem(platform::localized("Reset to Default Paragraph Formatting"));
            // The menu action can outlast the text view. The guarded pointer is then null, the
            // cast gives null too, and the reset method beeps instead of using a destroyed view.
            QPointer<QWidget> target = dynamic_cast<QWidget*>(barText);
            QObject::connect(reset, &QAction::triggered, reset, [this, target] {
                resetElementToBaseParagraphFormatting(dynamic_cast<platform::TextView*>(target.data()));
            });
            menu.insertItem(reset, index + 1);
        }
    }
    menu.addSeparatorItem();
    platform::MenuItem* edit = menu.addItem(platform::localized("Edit Styles..."));
    QObject::connect(edit, &QAction::triggered, edit, [this] { m_editor.selectPane(QStringLiteral("STYLES")); });
}

// Applies the e-book base attributes to the paragraphs of the selection and to text typed next.
void PLMCompileFormatSectionLayoutsPane::resetElementToBaseParagraphFormatting(platform::TextView* textView)
{
    if (!textView) {
        platform::beep();
        return;
    }
    const platform::Attributes base = compileformatsectionlayoutspane::attributesOf(
        m_editor.formatCompileOptions(), PLMCompileFormatEBookBaseAttributes);
    const QList<Range> ranges = textView->rangesForUserParagraphAttributeChange();
    // The view is asked first and told afterwards through didChangeText. Changing the storage
    // without this pair would bypass the view's own handling of edits.
    if (!ranges.isEmpty() && textView->shouldChangeTextInRanges(ranges, std::nullopt)) {
        platform::TextStorage* storage = textView->textStorage();
        storage->beginEditing();
        // addAttributes merges: what the base formatting does not mention keeps its value. The
        // element names of the sample's runs survive unless the base formatting holds that key.
        for (const Range& range : ranges)
            storage->addAttributes(base, range);
        storage->endEditing();
        textView->didChangeText();
    }
    textView->setTypingAttributes(base);
}

// A layout can have a different font for each element, so the main text's font stands for the
// whole. Without a layout or a stored font it is a default QFont.
QFont PLMCompileFormatSectionLayoutsPane::fontOfSelectedSectionLayout() const
{
    const std::optional<QVariantMap> layout = selectedSectionLayout();
    return layout ? compileformatsectionlayoutspane::attributesOf(*layout, PLMTextAttributes)
                        .value(platform::FontAttributeName)
                        .value<QFont>()
                  : QFont();
}

// The font panel alters the main text's font, and the result then goes to the other elements as
// well. A layout that mixed several fonts has one afterwards.
void PLMCompileFormatSectionLayoutsPane::changeFontOfSelectedSectionLayout()
{
    if (!selectedSectionLayout()) {
        platform::beep();
        return;
    }
    updateSelectedSectionLayoutOptionsWithFont(
        platform::FontPanel::shared().convertFont(fontOfSelectedSectionLayout()));
}

// Works with the font copied from a text view, which may not exist; the beep covers that and a
// missing layout.
void PLMCompileFormatSectionLayoutsPane::pasteFontIntoSelectedSectionLayout()
{
    const std::optional<QFont> font = platform::TextView::copiedFont();
    if (!font || !selectedSectionLayout()) {
        platform::beep();
        return;
    }
    updateSelectedSectionLayoutOptionsWithFont(*font);
}

void PLMCompileFormatSectionLayoutsPane::chooseFontForSelectedSectionLayout()
{
    const std::optional<QVariantMap> layout = selectedSectionLayout();
    if (!layout) {
        platform::beep();
        return;
    }
    const QFont current = compileformatsectionlayoutspane::attributesOf(*layout, PLMTextAttributes)
                              .value(platform::FontAttributeName)
                              .value<QFont>();
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, current, m_table, platform::localized("Font for All Elements"));
    // When the dialog is cancelled the layout stays as it is and no undo step is registered.
    if (chosen)
        updateSelectedSectionLayoutOptionsWithFont(font);
}

bool PLMCompileFormatSectionLayoutsPane::textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController&)
{
    return false;
}

// Gives the first popover that is on screen. Those not opened yet do not exist and are passed
// over.
platform::Popover* PLMCompileFormatSectionLayoutsPane::shownPopover() const
{
    for (const auto* popover : {&m_overridePopover, &m_optionsPopover, &m_helpPopover}) {
        if (*popover && (*popover)->isShown())
            return popover->get();
    }
    return nullptr;
}

// Opens the options of the selected layout below their button. The contents are built at the first
// opening and reused; the values are loaded at each one, because another layout may be selected by
// then.
void PLMCompileFormatSectionLayoutsPane::showSectionLayoutOptionsPopover()
{
    QWidget* button = m_optionsHolder
        ? m_optionsHolder->findChild<QWidget*>(QStringLiteral("sectionLayoutOptionsButton"))
        : nullptr;
    if (!button || !selectedSectionLayout())
        return;
    if (!m_optionsPopover) {
        m_optionsPopoverView = new QWidget();
        m_optionsPopoverView->setObjectName(QStringLiteral("sectionLayoutOptionsPopoverView"));
        auto* layout = new QFormLayout(m_optionsPopoverView);
        const auto addBox = [&](const QString& title, const QString& key) {
            auto* box = new QCheckBox(title, m_optionsPopoverView);
            // The object name is the layout key itself. The loops further down use it to load the
            // boxes and number fields without a list of their own, so a control added here needs
            // its key as its name.
            box->setObjectName(key);
            QObject::connect(
                box, &QCheckBox::clicked, box, [this, key](bool on) { setValueOfSelectedSectionLayout(key, on); });
            layout->addRow(box);
        };
        auto* padding = new QSpinBox(m_optionsPopoverView);
        padding->setObjectName(PLMPagePadding);
        padding->setRange(0, 60);
        QObject::connect(padding, &QSpinBox::valueChanged, padding,
            [this](int lines) { setValueOfSelectedSectionLayout(PLMPagePadding, qint64(lines)); });
        layout->addRow(platform::localized("Page padding (lines):"), padding);
        addBox(platform::localized("Include in RTF bookmarks"), PLMIncludeInRTFBookmarks);
        addBox(platform::localized("Hide in e-books"), PLMSectionLayoutHideInEBooks);
        addBox(platform::localized("Hide the entry in the e-book contents"), PLMSectionLayoutHideEntryInEBookToC);
        m_headingOptions = new QWidget(m_optionsPopoverView);
        auto* heading = new QFormLayout(m_headingOptions);
        heading->setContentsMargins(0, 0, 0, 0);
        auto* hashes = new QSpinBox(m_headingOptions);
        hashes->setObjectName(PLMMMDNumberOfHashes);
        // The lowest value, -1, is displayed as "By level"; 0 to 6 are shown as numbers.
        hashes->setRange(-1, 6);
        hashes->setSpecialValueText(platform::localized("By level"));
        QObject::connect(hashes, &QSpinBox::valueChanged, hashes,
            [this](int count) { setValueOfSelectedSectionLayout(PLMMMDNumberOfHashes, qint64(count)); });
        heading->addRow(platform::localized("Heading markers:"), hashes);
        layout->addRow(m_headingOptions);
        m_optionsPopover = std::make_unique<platform::Popover>();
        m_optionsPopover->setBehavior(platform::Popover::Behavior::Transient);
        m_optionsPopover->setContentView(m_optionsPopoverView);
    }
    const QVariantMap layout = *selectedSectionLayout();
    // setChecked does not send clicked, the signal that stores a value, so loading needs no guard
    // here.
    for (auto* box : m_optionsPopoverView->findChildren<QCheckBox*>())
        box->setChecked(layout.value(box->objectName()).toBool());
    for (auto* spin : m_optionsPopoverView->findChildren<QSpinBox*>()) {
        // The number fields store on valueChanged, which setValue does send, hence the blocker. It
        // also protects values above a field's range: a padding of 80 set on the New Pages tab
        // shows as 60 here, but the stored 80 stays until the user changes it.
        const QSignalBlocker blocker(spin);
        spin->setValue(int(layout.value(spin->objectName()).toLongLong()));
    }
    // The height of the full view is kept from the first showing; other types lose the heading options.
    const bool multiMarkdown = m_editor.selectedFileType() >= PLMCompileOutputType::MultiMarkdown;
    // Shown before measuring, so that the height includes the heading options even if the popover
    // is first opened for a type without them. From a full height of 200, such a type would get
    // 178.
    m_headingOptions->setVisible(true);
    if (m_optionsPopoverHeight == 0)
        m_optionsPopoverHeight = m_optionsPopoverView->sizeHint().height();
    m_headingOptions->setVisible(multiMarkdown);
    m_optionsPopoverView->setFixedHeight(multiMarkdown ? m_optionsPopoverHeight : m_optionsPopoverHeight - 22);
    m_optionsPopover->showRelativeToRect_ofView_preferredEdge(QRectF(button->rect()), button, platform::RectEdge::MaxY);
}

// Explains how layouts are assigned. The button is looked up in the table's parent, the left part
// of the pane, so nothing happens before the view exists.
void PLMCompileFormatSectionLayoutsPane::showAssignSectionTypesHelpPopover()
{
    QWidget* button = m_table
        ? m_table->parentWidget()->findChild<QWidget*>(QStringLiteral("assignSectionTypesHelpButton"))
        : nullptr;
    if (!button)
        return;
    if (!m_helpPopover) {
        auto* text = new QLabel(platform::localized(
            "A section layout formats the items of the section types assigned to it. Assign layouts to section "
            "types with \"Assign Section Layouts...\" in the compile window; layouts used by the items being "
            "compiled are shown in bold."));
        text->setWordWrap(true);
        text->setMargin(12);
        text->setFixedWidth(320);
        m_helpPopover = std::make_unique<platform::Popover>();
        m_helpPopover->setBehavior(platform::Popover::Behavior::Transient);
        m_helpPopover->setContentView(text);
    }
    m_helpPopover->showRelativeToRect_ofView_preferredEdge(QRectF(button->rect()), button, platform::RectEdge::MaxY);
}

// Offers the override of main text and notes for the selected layout. Like the options popover it
// is built once and reads the layout again at each opening.
void PLMCompileFormatSectionLayoutsPane::showSectionLayoutOverridePopover()
{
    QWidget* button = m_optionsHolder
        ? m_optionsHolder->findChild<QWidget*>(QStringLiteral("sectionLayoutOverrideButton"))
        : nullptr;
    if (!button)
        return;
    if (!m_overridePopover) {
        m_overrideView = new QWidget();
        m_overrideView->setObjectName(QStringLiteral("sectionLayoutOverridePopoverView"));
        auto* layout = new QVBoxLayout(m_overrideView);
        auto* box = new QCheckBox(platform::localized("Override text and notes formatting"), m_overrideView);
        box->setObjectName(QStringLiteral("overrideTextAndNotesBox"));
        // Three steps follow from one click: the setting is stored, the e-book pop-up takes the
        // matching state, and the sample is rebuilt because its main text and notes are now locked
        // or released.
        QObject::connect(box, &QCheckBox::clicked, box, [this](bool on) {
            setValueOfSelectedSectionLayout(PLMSectionLayoutOverridesTextAndNotesFormatting, on);
            updateCurrentEbookSectionLayoutNotesAndTextOverrideType();
            reloadSectionLayoutTextViewAndControls_resetWindowUndo(false, true);
        });
        layout->addWidget(box);
        auto* preserve = new QCheckBox(m_overrideView);
        preserve->setObjectName(QStringLiteral("preserveTabsAndIndentsButton"));
        QObject::connect(preserve, &QCheckBox::clicked, preserve,
            [this](bool on) { setValueOfSelectedSectionLayout(PLMSectionLayoutOverridePreserveTabsAndIndents, on); });
        layout->addWidget(preserve);
        m_overridePopover = std::make_unique<platform::Popover>();
        m_overridePopover->setBehavior(platform::Popover::Behavior::Transient);
        m_overridePopover->setContentView(m_overrideView);
    }
    const quint64 type = m_editor.selectedFileType();
    const QVariantMap layout = selectedSectionLayout().value_or(QVariantMap());
    if (auto* box = m_overrideView->findChild<QCheckBox*>(QStringLiteral("overrideTextAndNotesBox")))
        box->setChecked(layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool());
    if (auto* preserve = m_overrideView->findChild<QCheckBox*>(QStringLiteral("preserveTabsAndIndentsButton"))) {
        // Set at each opening, since the wording follows the output type: HTML and the types from
        // EPub3 to KindleMobi speak of indents alone.
        preserve->setText(type == PLMCompileOutputType::HTML
                    || (isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleMobi))
                ? platform::localized("Preserve indents")
                : platform::localized("Preserve tabs and indents"));
        preserve->setChecked(layout.value(PLMSectionLayoutOverridePreserveTabsAndIndents).toBool());
    }
    m_overridePopover->showRelativeToRect_ofView_preferredEdge(
        QRectF(button->rect()), button, platform::RectEdge::MaxY);
}

QTableView* PLMCompileFormatSectionLayoutsPane::tableView() const
{
    return m_table;
}

PLMCompileFormatTextView* PLMCompileFormatSectionLayoutsPane::sampleTextView() const
{
    return m_sample;
}

QLabel* PLMCompileFormatSectionLayoutsPane::assignedTypesLabel() const
{
    return m_assignedLabel;
}

QWidget* PLMCompileFormatSectionLayoutsPane::noSectionLayoutsMessageView() const
{
    return m_noLayoutsMessage;
}

QWidget* PLMCompileFormatSectionLayoutsPane::sectionLayoutsOptionsHolder() const
{
    return m_optionsHolder;
}

QComboBox* PLMCompileFormatSectionLayoutsPane::ebookOverridePopUp() const
{
    return m_ebookOverridePopUp;
}

void PLMCompileFormatSectionLayoutsPane::setRulerUnits(const QString& units)
{
    // Kept even when there is no ruler yet; makeView applies it once the scroll view exists.
    m_rulerUnits = units;
    if (!m_sampleScrollView)
        return;
    // The ruler takes the units while shown, then goes back to how it was.
    const bool visible = m_sampleScrollView->rulersVisible();
    m_sampleScrollView->setRulersVisible(true);
    if (platform::RulerView* ruler = m_sampleScrollView->horizontalRulerView())
        ruler->setMeasurementUnits(units);
    m_sampleScrollView->setRulersVisible(visible);
}

QString PLMCompileFormatSectionLayoutsPane::rulerUnits() const
{
    // An existing ruler is asked first, because it holds the units in use; the remembered units
    // answer before the view is made.
    platform::RulerView* ruler = m_sampleScrollView ? m_sampleScrollView->horizontalRulerView() : nullptr;
    return ruler ? ruler->measurementUnits() : m_rulerUnits;
}

// Writes one layout as XML by giving a temporary data manager a format that contains just this
// layout. The writer for complete formats is thus used for the pasteboard too. A null element
// gives an empty payload, which the copy method treats as a failure.
QByteArray PLMCompileFormatSectionLayoutsPane::sectionLayoutPayload(const QVariantMap& layout)
{
    PLMCompileFormatDataManager writer;
    writer.setFormatCompileOptions({{PLMCompileFormatSectionLayouts, QVariantList {layout}}});
    const platform::XMLElement element = writer.sectionLayoutsXMLElement();
    return element.isNull() ? QByteArray() : element.XMLString().toUtf8();
}

// The counterpart of sectionLayoutPayload: the data manager's own reader turns the XML back into a
// layout. When there is no value, pasting beeps and changes nothing.
std::optional<QVariantMap> PLMCompileFormatSectionLayoutsPane::sectionLayoutFromPayload(const QByteArray& payload)
{
    return plmformatpanerows::singleRecordFromPayload(
        payload, [](PLMCompileFormatDataManager& reader, const platform::XMLElement& root) {
            return reader.sectionLayoutsFromXMLElement(root);
        });
}

// Puts the selected layout, the topmost of several, into the data. It returns false with a beep
// when nothing is selected or nothing could be written, and the data is then left untouched.
bool PLMCompileFormatSectionLayoutsPane::copySelectedSectionLayoutToData(QMimeData& data) const
{
    const std::optional<QVariantMap> selected = selectedSectionLayout();
    const QByteArray payload = selected ? sectionLayoutPayload(*selected) : QByteArray();
    if (payload.isEmpty()) {
        platform::beep();
        return false;
    }
    data.setData(SectionLayoutPasteboardType, payload);
    return true;
}

// Pasting overwrites the formatting of the selected layout; it does not add one. Null data, data
// of another type, an unreadable payload or no selection ends in a beep and false.
bool PLMCompileFormatSectionLayoutsPane::pasteSectionLayoutFromData(const QMimeData* data)
{
    const std::optional<QVariantMap> layout = data && data->hasFormat(SectionLayoutPasteboardType)
        ? sectionLayoutFromPayload(data->data(SectionLayoutPasteboardType))
        : std::nullopt;
    if (!layout || !selectedSectionLayout()) {
        platform::beep();
        return false;
    }
    // Going through this method keeps the target's name, identifier and class name and makes the
    // paste undoable.
    setSelectedSectionLayoutOptions(*layout);
    return true;
}
