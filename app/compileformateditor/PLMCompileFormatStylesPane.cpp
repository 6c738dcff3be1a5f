/*
 * Keeps a working list of the format's styles, m_styles, which the user edits through a table, a
 * sample text and a set of option controls. formatDidLoad fills and sorts the list from the
 * format's options, and commitEditing writes it back. A table row is an index into m_styles, so
 * the rows are reloaded whenever the list changes its order or length. Selecting a row copies its
 * style into m_styleRecord and the sample, and edits made there return to that row.
 * m_stylesDidChange marks changes that the styles manager and the section layouts have yet to take
 * over.
 */
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileStylesTextView.h"
#include "app/compileformateditor/PLMFormatPaneRows.h"
#include "app/compileformateditor/PLMHeaderLevelMenuItems.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/controls/PLMOptionsController.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/controls/JXSplitPartsAtTheirSizeHints.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace compileformatstylespane {

// The option controls are bound to this prefix followed by the style key, while m_styleRecord
// reports the key alone.
const QString selection = QStringLiteral("selection.");
// Exists in the working list only: setStyles and the methods that add styles insert it as 1 or 0,
// commitEditing and stylePayload take it out again. Sorting and name checks call isParaStyle,
// which reads the style's type and not this key.
const QString isParaStyleKey = QStringLiteral("isParaStyle");

// Accepts both forms in which a style can hold its attributes, the attribute type itself or a
// plain map. A missing key gives an invalid value and so an empty result, which callers test with
// isEmpty.
platform::Attributes attributesOf(const QVariant& value)
{
    if (value.canConvert<platform::Attributes>())
        return value.value<platform::Attributes>();
    return platform::Attributes(value.toMap());
}

// A type that is neither of the two tested ones gets the paragraph icon, in line with isParaStyle,
// which counts everything but Character as a paragraph style.
QString iconName(qint64 type)
{
    if (type == JXStyleType::Character)
        return QStringLiteral("JXStyleCharacter");
    if (type == JXStyleType::ParagraphAndCharacter)
        return QStringLiteral("JXStyleCharacterAndParagraph");
    return QStringLiteral("JXStyleParagraph");
}

// The kind of a style as a glyph, in the text colour and, on a selected row, in the selection's.
QIcon styleIcon(const QString& name, const QPalette& palette)
{
    const QString glyph = name == u"JXStyleCharacter" ? QStringLiteral("a")
        : name == u"JXStyleParagraph"                 ? QStringLiteral("\u00B6")
                                                      : QStringLiteral("\u00B6a");
    QIcon icon;
    for (const auto& [mode, colour] : {std::pair {QIcon::Normal, palette.color(QPalette::Text)},
             std::pair {QIcon::Selected, palette.color(QPalette::HighlightedText)}}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QFont font;
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
        // Painting ends before the pixmap goes into the icon, since a pixmap with an active
        // painter cannot share its data with a copy.
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

// The table's commands as the menus name them, with their titles in the contextual menu (empty: a separator).
const QList<std::pair<platform::CommandId, const char*>>& tableCommands()
{
    // The order here is the order of the contextual menu. The titles stay plain literals and are
    // localized each time stylesTableContextMenu builds the menu.
    static const QList<std::pair<platform::CommandId, const char*>> commands {{platform::command::copy, "Copy"},
        {platform::command::paste, "Paste"}, {platform::CommandId(), nullptr},
        {jxcommand::copyFormatting, "Copy Formatting"}, {jxcommand::pasteFormatting, "Paste Formatting"},
        {platform::command::copyFont, "Copy Font"}, {platform::command::pasteFont, "Paste Font"},
        {platform::command::copyRuler, "Copy Ruler"}, {platform::command::pasteRuler, "Paste Ruler"}};
    return commands;
}

} // namespace compileformatstylespane

PLMCompileFormatStylesPane::PLMCompileFormatStylesPane(PLMCompileFormatPaneHost& editor)
    : m_editor(editor)
    , m_styleRecord(PLMOptionsRecord::make())
    , m_styleController(std::make_unique<PLMOptionsController>())
{
    // The controls made in makeView bind to this record, so a tick or a typed text first changes
    // the record and reaches the working list through the connection below.
    m_styleController->setContent(m_styleRecord);
    // The option controls edit the selected style through a copy that goes back into the working list.
    QObject::connect(
        m_styleRecord.get(), &PLMOptionsRecord::valueChanged, m_styleRecord.get(), [this](const QString& key) {
            // showSelectedStyleInRecord fills the record with m_showingStyle set. Without this
            // check, showing a style would be taken for the user editing it.
            if (m_showingStyle)
                return;
            const int row = selectedRow();
            if (row < 0 || row >= m_styles.size())
                return;
            // toMap returns a copy, so the changed map has to be put back into its row.
            QVariantMap style = m_styles.at(row).toMap();
            style.insert(key, m_styleRecord->value(key));
            m_styles[row] = style;
            if (key == PLMCompileFormatStyleAffectsFont || key == PLMCompileFormatStyleAffectsFontSize)
                updateStyleFontOptions(m_styleRecord->value(key).toBool());
            // These two options decide whether the sample shows formatted text or only a message,
            // so the sample is built anew.
            if (key == PLMCompileFormatStyleDeleteText || key == PLMCompileFormatStyleTreatAsRawMarkup)
                reloadStylesText();
        });
}

// The responder chain was given a bare pointer to the responder, so it is detached before the
// member that owns it is destroyed. It is null when makeView never ran.
PLMCompileFormatStylesPane::~PLMCompileFormatStylesPane()
{
    if (m_tableResponder)
        platform::ResponderChain::detach(m_tableResponder.get());
}

// Paragraph and ParagraphAndCharacter both count as paragraph styles. This two-way split orders
// the list, with paragraph styles first, and limits where names must be unique.
bool PLMCompileFormatStylesPane::isParaStyle(const QVariantMap& style)
{
    return style.value(PLMCompileFormatStyleType).toLongLong() != JXStyleType::Character;
}

// Builds the table with its buttons on the left, the sample above the option controls on the
// right, and fills them at the end from the working list. Most widgets are made with a parent that
// deletes them; the caller owns the returned root. The connections reach the list through this
// pane's methods, so the view holds no style data of its own beyond what it displays.
std::unique_ptr<QWidget> PLMCompileFormatStylesPane::makeView()
{
    using namespace compileformatstylespane;
    auto root = std::make_unique<QWidget>();
    auto* rootLayout = new QVBoxLayout(root.get());
    rootLayout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, root.get());
    rootLayout->addWidget(split, 1);

    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(left);
    m_table->setObjectName(QStringLiteral("stylesTableView"));
    m_table->setAccessibleName(platform::localized("Styles"));
    // WidgetShortcut makes this fire only while the table itself has the focus. Copying in the
    // inline name editor or in the sample therefore still copies text.
    auto* copyStyle = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copyStyle, &QShortcut::activated, m_table, [this] {
        auto data = std::make_unique<QMimeData>();
        // The clipboard takes ownership of the data, hence release. After a failed copy the data
        // is freed here and the clipboard keeps what it had.
        if (copySelectedStyleToData(*data))
            QApplication::clipboard()->setMimeData(data.release());
    });
    auto* pasteStyle = new QShortcut(QKeySequence::Paste, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(pasteStyle, &QShortcut::activated, m_table,
        [this] { pasteStyleFromData(QApplication::clipboard()->mimeData()); });
    // The styles table on the responder chain: the Edit and Format menus' copy and paste commands reach the
    // pane while the table has the focus.
    m_tableResponder = std::make_unique<platform::Responder>();
    registerTableCommands(m_tableResponder->commands());
    platform::ResponderChain::attach(m_table, m_tableResponder.get());
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_table, &QWidget::customContextMenuRequested, m_table, [this](const QPoint& point) {
        std::unique_ptr<QMenu> menu = stylesTableContextMenu();
        menu->exec(m_table->viewport()->mapToGlobal(point));
    });
    m_table->setColumnCount(1);
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected, which deleteSelectedStyle uses. The other commands act on one
    // style, the topmost selected row that selectedRow returns.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the platform's edit key starts an edit by itself; the double click is handled by the
    // cellDoubleClicked connection below.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed);
    leftLayout->addWidget(m_table, 1);
    // While reloadRows rebuilds the table, selection signals are ignored, as the list and the rows
    // may not match yet. A caller that needs the sample refreshed after a reload has to ask for
    // it.
    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, m_table, [this] {
        if (!m_reloading)
            styleSelectionDidChange();
    });
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, m_table, [this](int row, int column) {
        if (row >= 0 && column >= 0 && m_table->item(row, column))
            m_table->editItem(m_table->item(row, column));
    });
    // itemChanged is also emitted when reloadRows sets items, so only changes made outside a
    // reload are treated as a rename.
    QObject::connect(m_table, &QTableWidget::itemChanged, m_table, [this](QTableWidgetItem* item) {
        if (m_reloading)
            return;
        // The item already shows the typed text at this point. When the name is refused, reloading
        // the rows brings back the stored one.
        if (!renameStyle(item->row(), item->text())) {
            reloadRows();
            return;
        }
        // The new name may belong in another place, so the list is sorted again; the renamed style
        // stays selected, found by its identifier.
        rearrangeStyles();
        m_table->setFocus();
    });
    // Bound to the table's own focus like the copy shortcut, so that Backspace in the name editor
    // removes a letter and not the style.
    for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        auto* shortcut = new QShortcut(QKeySequence(key), m_table, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, m_table, [this] { deleteSelectedStyle(); });
    }

    auto* buttons = new QHBoxLayout();
    m_addButton = new QToolButton(left);
    m_addButton->setObjectName(QStringLiteral("addStyleButton"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setAccessibleName(platform::localized("Add Style"));
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    // Filled by updateStylesAddMenu, which makeView calls at its end and formatDidLoad calls for
    // each loaded format.
    m_addMenu = new QMenu(m_addButton);
    m_addButton->setMenu(m_addMenu);
    buttons->addWidget(m_addButton);
    auto* remove = new QToolButton(left);
    remove->setObjectName(QStringLiteral("deleteStyleButton"));
    remove->setText(QStringLiteral("−"));
    remove->setToolTip(platform::localized("Delete the selected styles"));
    QObject::connect(remove, &QToolButton::clicked, remove, [this] { deleteSelectedStyle(); });
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* settings = new QToolButton(left);
    settings->setObjectName(QStringLiteral("stylesSettingsButton"));
    settings->setText(platform::localized("Options"));
    QObject::connect(settings, &QToolButton::clicked, settings, [this] { showStylesSettingsPopover(); });
    buttons->addWidget(settings);
    auto* help = new QToolButton(left);
    help->setObjectName(QStringLiteral("stylesHelpButton"));
    help->setText(QStringLiteral("?"));
    QObject::connect(help, &QToolButton::clicked, help, [this] { showStylesHelpPopover(); });
    buttons->addWidget(help);
    leftLayout->addLayout(buttons);

    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_sampleHolder = new QWidget(right);
    auto* sampleLayout = new QVBoxLayout(m_sampleHolder);
    sampleLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollView = new platform::ScrollView(m_sampleHolder);
    scrollView->setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXRulerView(&view, orientation);
    });
    m_sample = new PLMCompileStylesTextView();
    m_sample->setObjectName(QStringLiteral("stylesTextView"));
    m_sample->setAccessibleName(platform::localized("Style Preview"));
    m_sample->setStylesManager(&m_editor.stylesManager());
    m_sample->setDelegate(this);
    scrollView->setDocumentView(m_sample);
    scrollView->setHasHorizontalRuler(true);
    sampleLayout->addWidget(scrollView);
    rightLayout->addWidget(m_sampleHolder, 2);
    m_formatBar = std::make_unique<JXTextFormatBarController>();
    m_formatBar->setUsesAutoLayout(true);
    m_formatBar->setContentView(m_sampleHolder);
    m_formatBar->setUsesSimplifiedLayout(true);
    m_formatBar->setFormatBarStyle(1);
    // As the bar's delegate, this pane names the sample as the text view the bar works on, through
    // textViewForTextFormatBarController.
    m_formatBar->setDelegate(this);
    m_formatBar->setContentViewShowsTextFormatBar(true);

    m_optionsView = new QWidget(right);
    m_optionsView->setObjectName(QStringLiteral("stylesOptionsView"));
    auto* form = new QFormLayout(m_optionsView);
    // Makes a check box whose state lives in m_styleRecord under the given key. The object name
    // matters beyond identification: fileTypeDidChange finds the raw markup box and the CSS class
    // field by theirs, so renaming one here means renaming it there.
    const auto check = [&](const QString& key, const char* title, const char* name) {
        auto* box = new QCheckBox(platform::localized(title), m_optionsView);
        box->setObjectName(QString::fromLatin1(name));
        m_styleController->bindCheckBox(box, selection + key);
        form->addRow(box);
        return box;
    };
    const auto field = [&](const QString& key, const char* title, const char* name) {
        auto* edit = new QLineEdit(m_optionsView);
        edit->setObjectName(QString::fromLatin1(name));
        m_styleController->bindLineEdit(edit, selection + key);
        form->addRow(platform::localized(title), edit);
        return edit;
    };
    check(PLMCompileFormatStyleAffectsFont, "Style affects font", "styleAffectsFontCheckBox");
    check(PLMCompileFormatStyleAffectsFontSize, "Style affects font size", "styleAffectsFontSizeCheckBox");
    check(PLMCompileFormatStyleDeleteText, "Delete text in this style", "styleDeleteTextCheckBox");
    check(PLMCompileFormatStyleTreatAsRawMarkup, "Treat text as raw markup", "styleRawMarkupCheckBox");
    check(PLMCompileFormatStyleMatchRightIndentWithLeft, "Match right indent to left", "styleMatchIndentCheckBox");
    check(PLMCompileFormatStyleRemoveFirstParagraphHeadIndent, "Remove first-line indent of the first paragraph",
        "styleRemoveFirstIndentCheckBox");
    check(PLMCompileFormatStyleRemoveNextParagraphHeadIndent, "Remove first-line indent of the next paragraph",
        "styleRemoveNextIndentCheckBox");
    field(PLMCompileFormatStylePrefixString, "Prefix:", "stylePrefixField");
    field(PLMCompileFormatStyleSuffixString, "Suffix:", "styleSuffixField");
    field(PLMCompileFormatStyleParagraphPrefixString, "Paragraph prefix:", "styleParagraphPrefixField");
    field(PLMCompileFormatStyleParagraphSuffixString, "Paragraph suffix:", "styleParagraphSuffixField");
    field(PLMCompileFormatStyleCSSClassName, "CSS class name:", "styleCSSClassNameField");
    field(PLMCompileFormatStyleOverrideName, "Name in output:", "styleOverrideNameField");
    auto* optionsScroll = new QScrollArea(right);
    optionsScroll->setAccessibleName(platform::localized("Style Options"));
    optionsScroll->setWidgetResizable(true);
    optionsScroll->setFrameShape(QFrame::NoFrame);
    optionsScroll->setWidget(m_optionsView);
    rightLayout->addWidget(optionsScroll, 1);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 560});
    jxKeepSplitPartsAtTheirSizeHints(*split);
    // The working list was set when the format loaded; the view only shows it.
    reloadRows();
    updateStylesAddMenu();
    showSelectedStyleInRecord();
    // Comes last because it looks up the option controls by name, and because its final
    // reloadStylesText puts the first content into the sample.
    fileTypeDidChange();
    return root;
}

// --- Working list -------------------------------------------------------------------------------------------

void PLMCompileFormatStylesPane::setStyles(const std::optional<QVariantList>& styles)
{
    // A format without stored styles and one with an empty list both leave the working list empty.
    // The styles keep the order they are given; formatDidLoad sorts them in a separate step.
    m_styles.clear();
    for (const QVariant& each : styles.value_or(QVariantList())) {
        QVariantMap style = each.toMap();
        // Worked out from the type each time, so a value that came in with the style is replaced.
        style.insert(compileformatstylespane::isParaStyleKey, isParaStyle(style) ? 1 : 0);
        m_styles << style;
    }
    reloadRows();
}

// Puts paragraph styles before character styles and sorts each group by name without regard to
// case. Paragraph styles "beta" and "alpha" with a character style "Aside" come out as alpha,
// beta, Aside.
void PLMCompileFormatStylesPane::rearrangeStyles()
{
    // Remembered by identifier and before the sort, because afterwards the same row number may
    // hold another style.
    const QString selected = selectedStyle().value_or(QVariantMap()).value(PLMCompileFormatStyleIdentifier).toString();
    std::stable_sort(m_styles.begin(), m_styles.end(), [](const QVariant& a, const QVariant& b) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        const bool leftPara = isParaStyle(left);
        // Names are compared only within one kind; between kinds, the paragraph style comes first
        // whatever the names are.
        if (leftPara != isParaStyle(right))
            return leftPara;
        return left.value(PLMCompileFormatStyleName)
                   .toString()
                   .compare(right.value(PLMCompileFormatStyleName).toString(), Qt::CaseInsensitive)
            < 0;
    });
    reloadRows();
    for (int row = 0; row < m_styles.size(); ++row) {
        // A style without an identifier is not searched for, as an empty text could match the
        // wrong row. The selection that reloadRows kept by row number then stays.
        if (!selected.isEmpty() && m_styles.at(row).toMap().value(PLMCompileFormatStyleIdentifier) == selected)
            selectRow(row);
    }
}

// Rebuilds the rows from m_styles and keeps the selected row number, not the selected style. Code
// that moves styles around must select the right row itself, as rearrangeStyles does. Before the
// view exists there is nothing to rebuild, and the list alone is kept.
void PLMCompileFormatStylesPane::reloadRows()
{
    if (!m_table)
        return;
    // Silences the selection and item signals for the whole rebuild. Otherwise each item set below
    // would reach the rename code.
    m_reloading = true;
    // Read before the row count changes, since removing rows also removes their selection.
    const int selected = selectedRow();
    m_table->setRowCount(int(m_styles.size()));
    for (int row = 0; row < m_styles.size(); ++row) {
        const QVariantMap style = m_styles.at(row).toMap();
        auto* item = new QTableWidgetItem(style.value(PLMCompileFormatStyleName).toString());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        const QString icon = compileformatstylespane::iconName(style.value(PLMCompileFormatStyleType).toLongLong());
        item->setIcon(compileformatstylespane::styleIcon(icon, m_table->palette()));
        item->setData(Qt::UserRole, icon);
        // The table takes ownership of the new item and deletes the one it replaces, so pointers
        // to items do not survive a reload.
        m_table->setItem(row, 0, item);
    }
    if (selected >= 0 && selected < m_styles.size())
        m_table->selectRow(selected);
    m_reloading = false;
}

// Returns a copy. A caller that changes it must write it back to m_styles at selectedRow, or the
// change is lost.
std::optional<QVariantMap> PLMCompileFormatStylesPane::selectedStyle() const
{
    const int row = selectedRow();
    if (row < 0 || row >= m_styles.size())
        return std::nullopt;
    return m_styles.at(row).toMap();
}

// Gives the topmost selected row, as the selection model promises no order: with rows 4, 2 and 3
// selected the result is 2. Without a view or a selection it is -1, which callers check before
// they index the list.
int PLMCompileFormatStylesPane::selectedRow() const
{
    if (!m_table)
        return -1;
    int first = -1;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

// A row outside the table clears the selection; reselectAfterPaste relies on this by passing -1.
void PLMCompileFormatStylesPane::selectRow(int row)
{
    if (!m_table)
        return;
    if (row < 0 || row >= m_table->rowCount())
        m_table->clearSelection();
    else
        m_table->selectRow(row);
}

// Names must be unique within one kind and letter case does not count, so a paragraph style and a
// character style may both be called "Quote". exceptRow leaves out the style being renamed, which
// lets "Quote" become "quote"; -1 leaves out none.
bool PLMCompileFormatStylesPane::nameIsTaken(const QString& name, bool paraStyle, int exceptRow) const
{
    for (int row = 0; row < m_styles.size(); ++row) {
        const QVariantMap style = m_styles.at(row).toMap();
        if (row != exceptRow && isParaStyle(style) == paraStyle
            && style.value(PLMCompileFormatStyleName).toString().toLower() == name.toLower())
            return true;
    }
    return false;
}

// Returns false and changes nothing for a bad row, an empty name or a name in use; only the last
// case shows an alert. The caller must then restore the displayed name, and after true it must
// sort the list, as neither is done here.
bool PLMCompileFormatStylesPane::renameStyle(int row, const QString& name)
{
    if (row < 0 || row >= m_styles.size() || name.isEmpty())
        return false;
    QVariantMap style = m_styles.at(row).toMap();
    if (nameIsTaken(name, isParaStyle(style), row)) {
        JXRunAlertPanel(platform::localized("Styles must have unique names."),
            platform::localized("Please enter a name that is not already in use by another style."), {}, {}, {}, {});
        return false;
    }
    style.insert(PLMCompileFormatStyleName, name);
    m_styles[row] = style;
    m_stylesDidChange = true;
    refreshStylePopUpsOfOtherPanes();
    return true;
}

// --- Adding and deleting -----------------------------------------------------------------------------------

void PLMCompileFormatStylesPane::addNewStyle(int tag)
{
    using namespace compileformatstylespane;
    if (m_table)
        m_table->setFocus();
    // The tag picks the kind: 0 or less a paragraph style, 1 a paragraph and character style,
    // anything higher a character style. The name starts empty because the row opens for editing
    // right after it is inserted.
    QVariantMap style;
    style.insert(PLMCompileFormatStyleName, QString());
    style.insert(PLMCompileFormatStyleCSSClassName, QString());
    // Gives the style an identity that does not depend on its name or row, which rearrangeStyles
    // uses to find it again once it is named and sorted.
    style.insert(PLMCompileFormatStyleIdentifier, JXStringUtilities::uniqueString());
    style.insert(PLMCompileFormatStyleType,
        tag <= 0 ? JXStyleType::Paragraph : (tag == 1 ? JXStyleType::ParagraphAndCharacter : JXStyleType::Character));
    style.insert(isParaStyleKey, tag < 2 ? 1 : 0);
    style.insert(PLMCompileFormatStyleDeleteText, false);
    style.insert(PLMCompileFormatStyleRemoveNextParagraphHeadIndent, false);
    style.insert(PLMCompileFormatStyleTreatAsRawMarkup, false);
    style.insert(PLMCompileFormatStyleMatchRightIndentWithLeft, false);
    style.insert(PLMCompileFormatStylePrefixString, QString());
    style.insert(PLMCompileFormatStyleSuffixString, QString());
    platform::Attributes attributes;
    // Read before the insertion, which moves the selection to the new style.
    const std::optional<QVariantMap> selected = selectedStyle();
    const platform::Attributes selectedAttributes
        = selected ? attributesOf(selected->value(PLMCompileFormatStyleAttributes)) : platform::Attributes();
    const QVariant font = selectedAttributes.value(platform::FontAttributeName);
    const QVariant paragraph = selectedAttributes.value(platform::ParagraphStyleAttributeName);
    // Font and paragraph style are taken over from the selected style one by one, each with its
    // own fallback. If the selected style has a font but no paragraph style, the new one gets that
    // font and the default paragraph style. Other attributes of the selected style, such as a
    // colour, are not carried over.
    attributes.insert(platform::FontAttributeName,
        !selectedAttributes.isEmpty() && font.isValid() ? font
                                                        : QVariant::fromValue(platform::FontManager::userFont()));
    attributes.insert(platform::ParagraphStyleAttributeName,
        !selectedAttributes.isEmpty() && paragraph.isValid()
            ? paragraph
            : QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()));
    style.insert(PLMCompileFormatStyleAttributes, QVariant::fromValue(attributes));
    style.insert(PLMCompileFormatStyleAffectsFont, true);
    style.insert(PLMCompileFormatStyleAffectsFontSize, true);
    // With an empty name there is no place to sort it to, so it goes to the end of its kind until
    // the rename sorts the list.
    addUnsortedStyle_isParaStyle_edit(style, tag < 2, true);
}

void PLMCompileFormatStylesPane::insertStyleAt(int index, const QVariantMap& style, bool edit)
{
    // The index may equal the list's length, which appends: a list of 3 styles takes 0 to 3.
    m_styles.insert(std::clamp(index, 0, int(m_styles.size())), style);
    m_stylesDidChange = true;
    // A new style is offered by the other panes' pop-ups at once.
    refreshStylePopUpsOfOtherPanes();
    // The row has to exist in the table before it can be selected, scrolled to or edited.
    reloadRows();
    selectRow(index);
    reloadStylesText();
    if (m_table) {
        m_table->scrollToItem(m_table->item(index, 0));
        // The name editor opens only in a table that is on screen; otherwise the style is just
        // added.
        if (edit && m_table->isVisible())
            m_table->editItem(m_table->item(index, 0));
    }
}

// Adds a style behind the last one of its kind, so the two groups stay unmixed even though names
// are not looked at.
void PLMCompileFormatStylesPane::addUnsortedStyle_isParaStyle_edit(const QVariantMap& style, bool paraStyle, bool edit)
{
    int lastPara = -1;
    int lastCharacter = -1;
    // Runs from the end and stops once the last row of both kinds is known.
    for (int row = int(m_styles.size()) - 1; row >= 0 && (lastPara < 0 || lastCharacter < 0); --row) {
        const bool para = isParaStyle(m_styles.at(row).toMap());
        if (para && lastPara < 0)
            lastPara = row;
        if (!para && lastCharacter < 0)
            lastCharacter = row;
    }
    // With two paragraph and two character styles, a paragraph style goes to index 2 and a
    // character style to 4. With no paragraph style yet, lastPara is -1 and the index 0, ahead of
    // the character styles; with no character style yet, the new one goes to the end.
    const int index = paraStyle ? lastPara + 1 : (lastCharacter >= 0 ? lastCharacter + 1 : int(m_styles.size()));
    insertStyleAt(index, style, edit);
}

// Copies a project style's name, type, attributes and font flags into a new format style, and
// gives every output option its plain value. It returns false only when the name is already in use
// for that kind; in the other cases a style has been added.
bool PLMCompileFormatStylesPane::addProjectStyle(const QString& identifier)
{
    using namespace compileformatstylespane;
    JXStylesManager* project = m_editor.projectStylesManager();
    const JXStyleRef found = project && !identifier.isEmpty() ? project->styleWithID(identifier) : JXStyleRef();
    // An empty or unknown identifier, or an editor without project styles, gives an ordinary new
    // paragraph style instead of a failure.
    if (!found) {
        addNewStyle(0);
        return true;
    }
    const qint64 type = found->value(JXStyleTypeKey).toLongLong();
    const bool paraStyle = type != JXStyleType::Character;
    const QString name = found->value(JXStyleNameKey).toString();
    // One project style overridden twice would leave the compile two definitions to choose from.
    if (!name.isEmpty() && nameIsTaken(name, paraStyle, -1)) {
        JXRunAlertPanel(platform::localized("Styles must have unique names."),
            platform::localized("Please enter a name that is not already in use by another style."), {}, {}, {}, {});
        return false;
    }
    QVariantMap style;
    style.insert(PLMCompileFormatStyleName, name);
    style.insert(PLMCompileFormatStyleCSSClassName, QString());
    // The copy gets its own identifier. What ties it to the project style is the matching name, as
    // the settings popover tells the user.
    style.insert(PLMCompileFormatStyleIdentifier, JXStringUtilities::uniqueString());
    style.insert(PLMCompileFormatStyleType, type);
    style.insert(isParaStyleKey, paraStyle ? 1 : 0);
    style.insert(PLMCompileFormatStyleDeleteText, false);
    style.insert(PLMCompileFormatStyleRemoveNextParagraphHeadIndent, false);
    style.insert(PLMCompileFormatStyleTreatAsRawMarkup, false);
    style.insert(PLMCompileFormatStyleMatchRightIndentWithLeft, false);
    style.insert(PLMCompileFormatStylePrefixString, QString());
    style.insert(PLMCompileFormatStyleSuffixString, QString());
    style.insert(PLMCompileFormatStyleAttributes, found->value(JXStyleAttributesKey));
    style.insert(PLMCompileFormatStyleAffectsFont, found->value(JXStyleAffectsFontKey));
    style.insert(PLMCompileFormatStyleAffectsFontSize, found->value(JXStyleAffectsFontSizeKey));
    // A project style without a name is treated like a new one: put at the end of its kind and
    // opened for naming.
    if (name.isEmpty()) {
        addUnsortedStyle_isParaStyle_edit(style, paraStyle, true);
        return true;
    }
    if (m_styles.isEmpty()) {
        insertStyleAt(0, style, false);
        return true;
    }
    // Looks for the first row of the same kind whose name comes later, or for the end of that
    // group. With paragraph styles Body and Title followed by a character style Code, Quote stops
    // at Title and goes to row 1. Verse passes both, meets Code after its own kind was seen, and
    // goes to row 2.
    bool metOwnKind = false;
    for (int row = 0; row < m_styles.size(); ++row) {
        const QVariantMap other = m_styles.at(row).toMap();
        if (isParaStyle(other) != paraStyle) {
            if (metOwnKind) {
                insertStyleAt(row, style, false);
                return true;
            }
            continue;
        }
        metOwnKind = true;
        if (other.value(PLMCompileFormatStyleName).toString().compare(name, Qt::CaseSensitive) > 0) {
            insertStyleAt(row, style, false);
            return true;
        }
    }
    // Reached when no later name was found and the style's kind closes the list, or when the list
    // holds none of its kind yet.
    addUnsortedStyle_isParaStyle_edit(style, paraStyle, false);
    return true;
}

void PLMCompileFormatStylesPane::deleteSelectedStyle()
{
    if (!m_table)
        return;
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // Nothing is selected, so neither the list nor the change flag is touched.
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    std::sort(rows.begin(), rows.end());
    // Removed from the highest row down, so the remaining row numbers stay right. For rows 1 and
    // 3, taking out 1 first would move the other style to row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_styles.removeAt(*it);
    m_stylesDidChange = true;
    refreshStylePopUpsOfOtherPanes();
    // Cleared while the selection signal still counts, so the record and the option controls are
    // emptied. reloadRows then finds no selected row and does not pick a neighbour of the deleted
    // styles.
    m_table->clearSelection();
    reloadRows();
    reloadStylesText();
}

// --- Sample ------------------------------------------------------------------------------------------------------

void PLMCompileFormatStylesPane::styleSelectionDidChange()
{
    // Record and sample are two views of the same style and have to change together, or an edit in
    // one would show beside the settings of another style.
    showSelectedStyleInRecord();
    reloadStylesText();
    if (m_sample) {
        // The text was replaced, so the old selection and scroll position mean nothing any more;
        // the sample starts at its beginning.
        m_sample->setSelectedRange(platform::Range(0, 0));
        m_sample->scrollRangeToVisible(platform::Range(0, 0));
    }
}

// Fills the option controls from the selected style. Without a selection the record becomes empty
// and the controls are disabled, so nothing can be typed that has no style to go to.
void PLMCompileFormatStylesPane::showSelectedStyleInRecord()
{
    // Marks the values as shown, not edited; the constructor's valueChanged connection skips them
    // while this is set.
    m_showingStyle = true;
    m_styleRecord->setValues(selectedStyle().value_or(QVariantMap()));
    m_showingStyle = false;
    if (m_optionsView)
        m_optionsView->setEnabled(selectedStyle().has_value());
}

void PLMCompileFormatStylesPane::reloadStylesText()
{
    using namespace compileformatstylespane;
    // Shows either sample text in the selected style's formatting or a grey message in its place.
    // The message appears without a selection, for a style whose text is deleted, and for a raw
    // markup style where the file type supports raw markup.
    if (!m_sample)
        return;
    const bool rawMarkupSupported = m_editor.uiStateInfo().value(QStringLiteral("supportsRawMarkup")).toBool();
    const std::optional<QVariantMap> style = selectedStyle();
    const bool deletes = style && style->value(PLMCompileFormatStyleDeleteText).toBool();
    // Where the file type has no raw markup, the option is ignored and the style is shown and
    // edited like any other.
    const bool raw = style && rawMarkupSupported && style->value(PLMCompileFormatStyleTreatAsRawMarkup).toBool();
    // Replacing the sample's text must not reach the working list, and textDidChange returns early
    // while this is set.
    m_showingStyle = true;
    if (style && !deletes && !raw) {
        m_supportsFontOptions = true;
        m_sample->setEditable(true);
        const qint64 type = style->value(PLMCompileFormatStyleType).toLongLong();
        const bool character = type == JXStyleType::Character;
        const bool paragraph = type == JXStyleType::Paragraph;
        // A character style locks the paragraph controls, a paragraph style the character
        // controls, and a combined style neither. The bar and the text view are both told, so that
        // they agree on what can be changed.
        m_formatBar->setDisablesParagraphControls(character);
        m_sample->setDisablesParagraphFormatting(character);
        m_formatBar->setDisablesCharacterControls(paragraph);
        m_sample->setDisablesCharacterFormatting(paragraph);
        m_formatBar->setContentViewShowsTextFormatBar(true);
        m_sample->setRulerVisible(!character);
        if (character) {
            m_sample->setString(platform::localized("\u201cThe quick brown fox jumps over the lazy dog.\u201d"));
        } else {
            m_sample->setString(platform::localized(
                "Sample text so that you can see what your paragraph style looks like. Change the formatting "
                "here and every paragraph in this style takes it in the compiled text.\nA second paragraph, so "
                "that the spacing between paragraphs shows.\nAnd a third one, long enough to wrap onto another "
                "line so that the indents and line spacing can be seen as well."));
        }
        platform::Attributes attributes = attributesOf(style->value(PLMCompileFormatStyleAttributes));
        // A character style is shown with the default paragraph style, whatever its stored
        // attributes say. Empty attributes stay empty.
        if (character && !attributes.isEmpty())
            attributes.insert(platform::ParagraphStyleAttributeName,
                QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()));
        // Reset before textDidChange is called below, as that call would otherwise return without
        // storing anything.
        m_showingStyle = false;
        m_sample->setAttributes(attributes);
        // Showing a style counts as a change of it: the layouts are refreshed the next time.
        textDidChange(*m_sample);
        // Steps left from the style shown before would bring that style's formatting back into
        // this one.
        if (m_sample->undoManager())
            m_sample->undoManager()->removeAllActions();
    } else {
        // Deletion is tested before raw markup, so a style with both options set gets the message
        // about deletion.
        QString message = platform::localized("No Selection");
        if (deletes)
            message = platform::localized("Text of this style will be deleted.");
        else if (raw)
            message = platform::localized("Text of this style will be treated as raw markup.");
        // Unlocked for the replacement only; the view is locked again below so that the message
        // cannot be edited.
        m_sample->setEditable(true);
        m_sample->setString(QStringLiteral("\n") + message);
        platform::ParagraphStyle centred;
        centred.setAlignment(platform::TextAlignment::Center);
        m_sample->setAttributes(platform::Attributes {
            {platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont(16))},
            {platform::ForegroundColorAttributeName, QColor(Qt::gray)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}});
        m_sample->setEditable(false);
        m_sample->setRulerVisible(false);
        m_formatBar->setContentViewShowsTextFormatBar(false);
        m_supportsFontOptions = false;
        m_showingStyle = false;
    }
}

// Stores the sample's formatting in the selected row. It runs when the view reports an edit and
// when reloadStylesText calls it directly. It leaves the list alone while m_showingStyle is set,
// without a valid row, or when the sample shows a message, whose grey centred look must not become
// the style's formatting.
void PLMCompileFormatStylesPane::textDidChange(platform::TextView& textView)
{
    if (&textView != m_sample || m_showingStyle)
        return;
    const int row = selectedRow();
    if (row < 0 || row >= m_styles.size())
        return;
    QVariantMap style = m_styles.at(row).toMap();
    const bool rawMarkupSupported = m_editor.uiStateInfo().value(QStringLiteral("supportsRawMarkup")).toBool();
    // What the sample shows is what is stored: a raw-markup style keeps its edits where raw markup means nothing.
    if (style.value(PLMCompileFormatStyleDeleteText).toBool()
        || (rawMarkupSupported && style.value(PLMCompileFormatStyleTreatAsRawMarkup).toBool()))
        return;
    style.insert(PLMCompileFormatStyleAttributes, QVariant::fromValue(m_sample->attributes()));
    m_styles[row] = style;
    m_stylesDidChange = true;
}

void PLMCompileFormatStylesPane::updateStyleFontOptions(bool on)
{
    if (on)
        m_stylesDidChange = true;
}

// --- The editor's styles manager and the layouts -------------------------------------------------------------

void PLMCompileFormatStylesPane::updateStylesManager()
{
    // Turns the working list into styles of the editor's manager and replaces the whole set, so a
    // deleted style disappears there too. Only identity, name, type, font flags and attributes go
    // over; options such as prefix, suffix or text deletion stay with the format.
    JXStyleList list;
    for (const QVariant& each : std::as_const(m_styles)) {
        const QVariantMap style = each.toMap();
        QVariantMap values;
        values.insert(JXStyleUUIDKey, style.value(PLMCompileFormatStyleIdentifier));
        values.insert(JXStyleNameKey, style.value(PLMCompileFormatStyleName));
        values.insert(JXStyleTypeKey, style.value(PLMCompileFormatStyleType));
        values.insert(JXStyleAffectsFontKey, style.value(PLMCompileFormatStyleAffectsFont));
        values.insert(JXStyleAffectsFontSizeKey, style.value(PLMCompileFormatStyleAffectsFontSize));
        values.insert(JXStyleAttributesKey, style.value(PLMCompileFormatStyleAttributes));
        list.push_back(JXStyle::create(values));
    }
    m_editor.stylesManager().setStyles(list);
}

void PLMCompileFormatStylesPane::updateSectionLayoutsFormattingWithCompileStylesIfNecessary()
{
    using namespace compileformatstylespane;
    // Does nothing unless a change was recorded since the last run. The flag is reset before the
    // work, so a change recorded afterwards leads to another run.
    if (!m_stylesDidChange)
        return;
    m_stylesDidChange = false;
    commitEditing();
    // The manager must hold the edited styles before the loop below, which asks it for their
    // formatting.
    updateStylesManager();
    QVariantList layouts = m_editor.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
    bool changed = false;
    for (QVariant& each : layouts) {
        QVariantMap layout = each.toMap();
        for (const QString& key : PLMCompileFormatSectionLayoutsPane::sectionLayoutTextElementAttributeKeys()) {
            const platform::Attributes attributes = attributesOf(layout.value(key));
            // An element without a style ID carries formatting of its own and is left as it is.
            if (!attributes.contains(JXParagraphStyleIDAttributeName)
                && !attributes.contains(JXCharacterStyleIDAttributeName))
                continue;
            // The manager formats text, not bare attributes, so they are put on a throwaway word
            // and read back from its first character. The word itself does not matter, but it must
            // not be empty.
            platform::MutableAttributedString word(QStringLiteral("attributes"), attributes);
            m_editor.stylesManager().resetTextToUseDefaultStyles(word);
            layout.insert(key, QVariant::fromValue(word.attributesAtIndex(0)));
            changed = true;
        }
        // layout is a copy, so it is put back into the list that is stored afterwards.
        each = layout;
    }
    // The format is only written to when at least one element uses a style; the layouts pane is
    // reloaded in either case.
    if (changed)
        m_editor.setOption(PLMCompileFormatSectionLayouts, layouts);
    m_editor.sectionLayoutsPane().reloadSectionLayoutTextViewAndControls_resetWindowUndo(false, true);
    refreshStylePopUpsOfOtherPanes();
}

void PLMCompileFormatStylesPane::refreshStylePopUpsOfOtherPanes()
{
    // The markup element and footnote pop-ups offer the styles, and lose a style that was deleted.
    for (const QString& identifier : {QStringLiteral("MMDSETTINGS"), QStringLiteral("FOOTNOTES")})
        if (PLMCompileFormatEditorPane* pane = m_editor.pane(identifier))
            pane->formatStylesDidChange();
}

void PLMCompileFormatStylesPane::updateStylesAddMenu()
{
    if (!m_addMenu)
        return;
    // Built from scratch on each call, so that the styles of the project as they are now replace
    // earlier entries.
    m_addMenu->clear();
    const std::pair<int, const char*> kinds[]
        = {{0, "New Paragraph Style"}, {1, "New Paragraph and Character Style"}, {2, "New Character Style"}};
    for (const auto& [tag, title] : kinds) {
        const QString icon = compileformatstylespane::iconName(tag == 0
                ? JXStyleType::Paragraph
                : (tag == 1 ? JXStyleType::ParagraphAndCharacter : JXStyleType::Character));
        // The tag is captured by value under its own name, since a structured binding could not be
        // captured directly before C++20.
        QAction* action = m_addMenu->addAction(compileformatstylespane::styleIcon(icon, m_addMenu->palette()),
            platform::localized(title), m_addMenu, [this, tag = tag] { addNewStyle(tag); });
        action->setData(tag);
    }
    JXStylesManager* project = m_editor.projectStylesManager();
    // Without project styles the menu ends after the kinds of new style, with no separator or
    // heading.
    if (!project || project->styles().empty())
        return;
    m_addMenu->addSeparator();
    // One pass for each kind, which groups the entries with paragraph styles first. The heading is
    // added at the first style of a kind, so a kind without styles gets none. It is a disabled
    // entry and cannot be chosen.
    for (const bool paragraphs : {true, false}) {
        bool headed = false;
        for (const JXStyleRef& style : project->styles()) {
            if ((style->value(JXStyleTypeKey).toLongLong() != JXStyleType::Character) != paragraphs)
                continue;
            if (!headed) {
                m_addMenu
                    ->addAction(paragraphs ? platform::localized("Override Project Paragraph Style")
                                           : platform::localized("Override Project Character Style"))
                    ->setEnabled(false);
                headed = true;
            }
            // The entry keeps the identifier and not the style. addProjectStyle looks it up on the
            // click, and if the style is gone by then it adds a new paragraph style.
            const QString uuid = style->value(JXStyleUUIDKey).toString();
            QAction* action = m_addMenu->addAction(
                style->value(JXStyleNameKey).toString(), m_addMenu, [this, uuid] { addProjectStyle(uuid); });
            action->setData(uuid);
        }
    }
}

std::optional<platform::Attributes> PLMCompileFormatStylesPane::defaultAttributesForStylesManager_textView(
    JXStylesManager&, JXBaseTextView*)
{
    // For the two e-book types the defaults come from the format's own base attributes; for other
    // file types they are the default text attributes of the main document from the preferences.
    const quint64 type = m_editor.selectedFileType();
    if (type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::KindleKF8)
        return compileformatstylespane::attributesOf(
            m_editor.formatCompileOptions().value(PLMCompileFormatEBookBaseAttributes));
    return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(nullptr);
}

JXStylesManager* PLMCompileFormatStylesPane::stylesManagerForTextView(JXBaseTextView&)
{
    return &m_editor.stylesManager();
}

platform::TextView* PLMCompileFormatStylesPane::textViewForTextFormatBarController(JXTextFormatBarController&)
{
    return m_sample;
}

// --- Pane ----------------------------------------------------------------------------------------------------------

void PLMCompileFormatStylesPane::formatDidLoad()
{
    // Takes the styles over from the format, then refreshes all that depends on them: manager, add
    // menu, option controls and sample. The list is sorted before anything is shown, and each step
    // copes with a view that has not been made yet.
    const QVariant stored = m_editor.formatCompileOptions().value(PLMCompileFormatStyles);
    setStyles(stored.isValid() ? std::optional<QVariantList>(stored.toList()) : std::nullopt);
    rearrangeStyles();
    updateStylesManager();
    updateStylesAddMenu();
    showSelectedStyleInRecord();
    reloadStylesText();
    // Has to come last: reloadStylesText marks a change just by showing a style, and a freshly
    // loaded format has none to pass on.
    m_stylesDidChange = false;
}

// Support for raw markup and CSS classes depends on the file type. The raw markup box is hidden
// where it has no use, while the class field stays visible but is disabled. Before makeView has
// run there are no controls to find.
void PLMCompileFormatStylesPane::fileTypeDidChange()
{
    if (QWidget* raw
        = m_optionsView ? m_optionsView->findChild<QWidget*>(QStringLiteral("styleRawMarkupCheckBox")) : nullptr)
        raw->setVisible(m_editor.uiStateInfo().value(QStringLiteral("supportsRawMarkup")).toBool());
    if (QWidget* css
        = m_optionsView ? m_optionsView->findChild<QWidget*>(QStringLiteral("styleCSSClassNameField")) : nullptr)
        css->setEnabled(m_editor.uiStateInfo().value(QStringLiteral("isEbookFormat")).toBool()
            || m_editor.uiStateInfo().value(QStringLiteral("isHTMLFormat")).toBool());
    // Raw markup support also decides what the sample shows: a raw markup style switches between
    // message and sample text with the file type.
    reloadStylesText();
}

void PLMCompileFormatStylesPane::commitEditing()
{
    // The working list goes back into the format without its display key.
    QVariantList stored;
    // Works on copies, so the working list keeps its display key.
    for (const QVariant& each : std::as_const(m_styles)) {
        QVariantMap style = each.toMap();
        style.remove(compileformatstylespane::isParaStyleKey);
        stored << style;
    }
    // Compared first, so that calling this without an edit does not write to the format.
    if (stored != m_editor.formatCompileOptions().value(PLMCompileFormatStyles).toList())
        m_editor.setOption(PLMCompileFormatStyles, stored);
}

void PLMCompileFormatStylesPane::showStylesSettingsPopover()
{
    // The button is looked up by its object name in the add button's parent, as no member keeps
    // it. Before the view exists there is no button and the popover gets null as its anchor.
    m_editor.showHelpPopover(QStringLiteral("stylesSettingsPopover"),
        platform::localized("A format style whose name matches a project style overrides that style's formatting in "
                            "the compiled text. Paragraph styles match paragraph styles and character styles match "
                            "character styles; letter case does not count."),
        m_addButton ? m_addButton->parentWidget()->findChild<QToolButton*>(QStringLiteral("stylesSettingsButton"))
                    : nullptr,
        platform::RectEdge::MinY);
}

void PLMCompileFormatStylesPane::showStylesHelpPopover()
{
    m_editor.showHelpPopover(QStringLiteral("stylesHelpPopover"),
        platform::localized("Add styles with +: new ones, or overrides of the project's own styles. Format styles can "
                            "also be given to the title, text and other elements of a section layout."),
        m_addButton ? m_addButton->parentWidget()->findChild<QToolButton*>(QStringLiteral("stylesHelpButton"))
                    : nullptr,
        platform::RectEdge::MinY);
}

// Wraps the one style in options of its own and lets the format's writer turn them into XML, so a
// copied style has the form it has in a format. An empty result means that nothing could be
// written, which copySelectedStyleToData treats as a failed copy.
QByteArray PLMCompileFormatStylesPane::stylePayload(const QVariantMap& style)
{
    QVariantMap stored = style;
    stored.remove(compileformatstylespane::isParaStyleKey);
    PLMCompileFormatDataManager writer;
    writer.setFormatCompileOptions({{PLMCompileFormatStyles, QVariantList {stored}}});
    const platform::XMLElement element = writer.stylesXMLElement();
    return element.isNull() ? QByteArray() : element.XMLString().toUtf8();
}

// The counterpart of stylePayload: it reads the XML with the reader for a format's styles. An
// empty optional makes the paste beep and change nothing.
std::optional<QVariantMap> PLMCompileFormatStylesPane::styleFromPayload(const QByteArray& payload)
{
    return plmformatpanerows::singleRecordFromPayload(
        payload, [](PLMCompileFormatDataManager& reader, const platform::XMLElement& root) {
            return reader.stylesFromXMLElement(root);
        });
}

// With several rows selected only the topmost style is copied. On failure it beeps and leaves data
// as it was, so the caller must not hand it to the clipboard.
bool PLMCompileFormatStylesPane::copySelectedStyleToData(QMimeData& data) const
{
    const std::optional<QVariantMap> selected = selectedStyle();
    const QByteArray payload = selected ? stylePayload(*selected) : QByteArray();
    if (payload.isEmpty()) {
        platform::beep();
        return false;
    }
    data.setData(StylePasteboardType, payload);
    return true;
}

// Pastes onto the selected style and does not add a new one. It beeps and returns false when the
// clipboard has no usable style or no row is selected.
bool PLMCompileFormatStylesPane::pasteStyleFromData(const QMimeData* data)
{
    const int row = selectedRow();
    const std::optional<QVariantMap> pasted = data && data->hasFormat(StylePasteboardType)
        ? styleFromPayload(data->data(StylePasteboardType))
        : std::nullopt;
    if (!pasted || row < 0 || row >= m_styles.size()) {
        platform::beep();
        return false;
    }
    QVariantMap style = m_styles.at(row).toMap();
    // The target keeps its name, identifier, CSS class name and type; every other pasted key
    // replaces its own. A character style pasted onto a paragraph style thus leaves it a paragraph
    // style, and options that the paste lacks stay as they were.
    for (auto it = pasted->cbegin(); it != pasted->cend(); ++it) {
        if (it.key() == PLMCompileFormatStyleName || it.key() == PLMCompileFormatStyleIdentifier
            || it.key() == PLMCompileFormatStyleCSSClassName || it.key() == PLMCompileFormatStyleType)
            continue;
        style.insert(it.key(), it.value());
    }
    QVariantList styles = m_styles;
    styles[row] = style;
    // Goes through setStyles, which sets the display key again and rebuilds the rows. The row is
    // selected anew afterwards, since the reload itself does not refresh the sample.
    setStyles(styles);
    reselectAfterPaste(row);
    return true;
}

std::optional<bool> PLMCompileFormatStylesPane::contextualMenuOnlyShowsFormattingOptionsForTextView(
    JXBaseTextView& textView)
{
    if (&textView == m_sample)
        return true;
    return std::nullopt;
}

QList<platform::MenuItem*> PLMCompileFormatStylesPane::customItemsForContextualMenuOfTextView_isTextTable(
    JXBaseTextView& textView, bool)
{
    // Header levels are offered for paragraph styles only; a character style, another text view or
    // no selection gives no extra items.
    const std::optional<QVariantMap> style = selectedStyle();
    if (&textView != m_sample || !style || !isParaStyle(*style))
        return {};
    return plmheaderlevelmenuitems::itemsForFileType(m_editor.selectedFileType(), &textView);
}

void PLMCompileFormatStylesPane::reselectAfterPaste(int row)
{
    m_stylesDidChange = true;
    // Selected again, so that the sample shows the pasted settings.
    selectRow(-1);
    // Selecting a row that is already selected emits no selectionChanged. Because the selection
    // was cleared first, this call is a real change and styleSelectionDidChange runs.
    selectRow(row);
}

// --- Formatting of a style --------------------------------------------------------------------------------

QString PLMCompileFormatStylesPane::pasteboardTypeForFormatting(FormattingPart part)
{
    // Each part has its own pasteboard type, so formatting copied as a font cannot be pasted as a
    // ruler. The payload is the same in all cases, the style's full attributes; the part is picked
    // out when pasting.
    switch (part) {
    case FormattingPart::Font:
        return StyleFontPasteboardType;
    case FormattingPart::Ruler:
        return StyleRulerPasteboardType;
    case FormattingPart::All:
        break;
    }
    return StyleFormattingPasteboardType;
}

// Writes under a root name that attributesFromPayload checks, so the two have to change together.
// An empty result means there is nothing to copy.
QByteArray PLMCompileFormatStylesPane::attributesPayload(const platform::Attributes& attributes)
{
    const platform::XMLElement element
        = JXXMLElementFromTextAttributes(attributes, QStringLiteral("CompileStyleFormatting"));
    return element.isNull() ? QByteArray() : element.XMLString().toUtf8();
}

// Clipboard data can come from any program, so the size is checked before parsing and the root's
// name before reading. Anything that does not fit gives an empty optional, and the paste then
// changes nothing.
std::optional<platform::Attributes> PLMCompileFormatStylesPane::attributesFromPayload(const QByteArray& payload)
{
    if (payload.isEmpty() || payload.size() > plmformatpanerows::MaximumPayloadSize)
        return std::nullopt;
    const platform::XMLDocument document = platform::XMLDocument::fromData(payload);
    if (document.isNull() || document.rootElement().isNull()
        || document.rootElement().name() != QLatin1String("CompileStyleFormatting"))
        return std::nullopt;
    return JXTextAttributesFromXMLElement(document.rootElement());
}

// Answers for the menu state and is asked again by the copy and paste methods themselves. Fonts
// need a style that affects font or font size, rulers one that is not a character style; for the
// whole formatting a selected style is enough.
bool PLMCompileFormatStylesPane::canCopyOrPasteFormatting(FormattingPart part) const
{
    const std::optional<QVariantMap> style = selectedStyle();
    if (!style)
        return false;
    switch (part) {
    case FormattingPart::Font:
        return style->value(PLMCompileFormatStyleAffectsFont).toBool()
            || style->value(PLMCompileFormatStyleAffectsFontSize).toBool();
    case FormattingPart::Ruler:
        return style->value(PLMCompileFormatStyleType).toLongLong() != JXStyleType::Character;
    case FormattingPart::All:
        break;
    }
    return true;
}

bool PLMCompileFormatStylesPane::copyFormattingToData(FormattingPart part, QMimeData& data) const
{
    const std::optional<QVariantMap> style = selectedStyle();
    const platform::Attributes attributes = style
        ? compileformatstylespane::attributesOf(style->value(PLMCompileFormatStyleAttributes))
        : platform::Attributes();
    // No selected style, a part that does not apply and empty attributes all end in an empty
    // payload, so the one check below covers them.
    const QByteArray payload
        = canCopyOrPasteFormatting(part) && !attributes.isEmpty() ? attributesPayload(attributes) : QByteArray();
    if (payload.isEmpty()) {
        platform::beep();
        return false;
    }
    data.setData(pasteboardTypeForFormatting(part), payload);
    return true;
}

bool PLMCompileFormatStylesPane::pasteFormattingFromData(FormattingPart part, const QMimeData* data)
{
    const QString type = pasteboardTypeForFormatting(part);
    const std::optional<platform::Attributes> pasted
        = data && data->hasFormat(type) ? attributesFromPayload(data->data(type)) : std::nullopt;
    const int row = selectedRow();
    // The part is tested against the style that receives the paste: a ruler copied from a
    // paragraph style is refused by a character style.
    if (!pasted || !canCopyOrPasteFormatting(part) || row < 0 || row >= m_styles.size()) {
        platform::beep();
        return false;
    }
    QVariantMap style = m_styles.at(row).toMap();
    platform::Attributes attributes
        = compileformatstylespane::attributesOf(style.value(PLMCompileFormatStyleAttributes));
    switch (part) {
    // Replaces the font and keeps the other attributes. If the copied style had no font, the user
    // font is set, so the target's old font goes in any case.
    case FormattingPart::Font: {
        const QVariant font = pasted->value(platform::FontAttributeName);
        attributes.insert(platform::FontAttributeName,
            font.isValid() ? font : QVariant::fromValue(platform::FontManager::userFont()));
        break;
    }
    // Works like the font case, with the default paragraph style as the fallback.
    case FormattingPart::Ruler: {
        const QVariant paragraph = pasted->value(platform::ParagraphStyleAttributeName);
        attributes.insert(platform::ParagraphStyleAttributeName,
            paragraph.isValid() ? paragraph : QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()));
        break;
    }
    // Replaces the attributes as a whole, so those the copied style did not have are lost. The
    // style's type and font flags lie outside the attributes and stay.
    case FormattingPart::All:
        attributes = *pasted;
        break;
    }
    style.insert(PLMCompileFormatStyleAttributes, QVariant::fromValue(attributes));
    m_styles[row] = style;
    reselectAfterPaste(row);
    return true;
}

// Gives the table's responder an action and an enabled check for each command, so menus, shortcuts
// and the contextual menu end up in the same copy and paste methods.
void PLMCompileFormatStylesPane::registerTableCommands(platform::CommandRegistry& registry)
{
    // Only a successful copy replaces the clipboard's content, and the clipboard then owns the
    // data. Otherwise the data is freed with the unique_ptr.
    const auto toClipboard = [](std::unique_ptr<QMimeData> data, bool copied) {
        if (copied)
            QApplication::clipboard()->setMimeData(data.release());
    };
    registry.add(
        platform::command::copy,
        [this, toClipboard] {
            auto data = std::make_unique<QMimeData>();
            const bool copied = copySelectedStyleToData(*data);
            toClipboard(std::move(data), copied);
        },
        [this](platform::MenuItemState&) { return selectedStyle().has_value(); });
    // Enabled by what the clipboard holds and not by the selection; a paste without a selected row
    // beeps.
    registry.add(
        platform::command::paste, [this] { pasteStyleFromData(QApplication::clipboard()->mimeData()); },
        [](platform::MenuItemState&) {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            return data && data->hasFormat(StylePasteboardType);
        });
    // The part of the formatting each pair of commands copies and pastes.
    const std::tuple<platform::CommandId, platform::CommandId, FormattingPart> formattingCommands[] {
        {platform::command::copyFont, platform::command::pasteFont, FormattingPart::Font},
        {platform::command::copyRuler, platform::command::pasteRuler, FormattingPart::Ruler},
        {jxcommand::copyFormatting, jxcommand::pasteFormatting, FormattingPart::All},
    };
    // Copy and paste of a part share one enabled check, which looks at the selected style only.
    // Paste can therefore be enabled while the clipboard lacks that part, and
    // pasteFormattingFromData then beeps.
    for (const auto& [copy, paste, part] : formattingCommands) {
        const auto enabled = [this, part](platform::MenuItemState&) { return canCopyOrPasteFormatting(part); };
        registry.add(
            copy,
            [this, part, toClipboard] {
                auto data = std::make_unique<QMimeData>();
                const bool copied = copyFormattingToData(part, *data);
                toClipboard(std::move(data), copied);
            },
            enabled);
        registry.add(
            paste, [this, part] { pasteFormattingFromData(part, QApplication::clipboard()->mimeData()); }, enabled);
    }
}

// Runs the command through the table's responder, so the contextual menu does the same as the main
// menus. makeView creates that responder, so it must have run before.
void PLMCompileFormatStylesPane::performTableCommand(const platform::CommandId& command)
{
    m_tableResponder->runCommand(command, nullptr);
}

bool PLMCompileFormatStylesPane::validateTableCommand(const platform::CommandId& command) const
{
    platform::MenuItemState item;
    // A command for which the registry gives no answer counts as disabled.
    return m_tableResponder->commands().validate(command, item).value_or(false);
}

// The enabled states are worked out while the menu is built, so each request needs a new one. The
// caller owns it and has to keep it until it is closed.
std::unique_ptr<QMenu> PLMCompileFormatStylesPane::stylesTableContextMenu()
{
    auto menu = std::make_unique<QMenu>();
    for (const auto& [name, title] : compileformatstylespane::tableCommands()) {
        if (name.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(platform::localized(title));
        item->setObjectName(name.name());
        item->setEnabled(validateTableCommand(name));
        // The menu is the connection's context, so the connection ends with the menu.
        QObject::connect(item, &QAction::triggered, menu.get(), [this, name = name] { performTableCommand(name); });
    }
    return menu;
}

// Returns a sorted copy and leaves the working list as it is. Both kinds are mixed in one order by
// name, so an index into the result is not a table row.
QVariantList PLMCompileFormatStylesPane::stylesSortedByName() const
{
    QVariantList sorted = m_styles;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap()
                   .value(PLMCompileFormatStyleName)
                   .toString()
                   .compare(b.toMap().value(PLMCompileFormatStyleName).toString(), Qt::CaseInsensitive)
            < 0;
    });
    return sorted;
}
