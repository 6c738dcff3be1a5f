// The outliner's columns and cells: which columns the view shows and how, what each cell shows, what an
// edit in it stores (always through the project's undoable setters), the looks the options and preferences
// give, and the rows' heights, measured once per item and grown while a cell is typed into.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/editor/PLMOutlinerLayout.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/controls/JXTextHeights.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PLMAppearance.h"
#include "framework/tables/JXImageAndTextCell.h"
#include "platform/appkit/Cell.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <cmath>
#include <limits>

namespace plmoutlinercolumns {

// The identifiers double as keys: the same strings name the columns in the view, the stored widths
// and the sort key, so changing one here would detach it from what is already saved under it.
const QString title = QStringLiteral("title");
const QString keywords = QStringLiteral("allKeywords");
// The padding column is a spacer. It has an empty header and empty cells, and it centres the other
// columns when it stands first among at least two.
const QString padding = PLMOutlinerPaddingColumnIdentifier;

// Covers just the standard columns edited as plain text. Choice columns are marked editable in
// makeColumn before this is asked, so false here does not mean that a column is read-only.
bool isEditableStandardColumn(const QString& identifier)
{
    static const QStringList editable {QStringLiteral("title"), QStringLiteral("targetCount")};
    return editable.contains(identifier);
}

// Title and synopsis text gets this spacing in the string that is both shown and measured. Spacing
// changed in one use alone would leave rows too tall or cut off their last line.
platform::ParagraphStyle spacedStyle(const QFont& font)
{
    platform::ParagraphStyle style;
    style.setLineSpacing(PLMOutlinerLayout::paragraphSpacingForFont(font));
    return style;
}

} // namespace plmoutlinercolumns

// --- Columns -------------------------------------------------------------------------------------------------

QVariantMap PLMOutlinerController::customFieldInfo(const QString& identifier) const
{
    // An empty map means either that no project is open or that no field has this identifier;
    // callers test isEmpty() and do not tell the two apart. The list is read anew on each call, so
    // a changed field definition counts at once.
    PLMProjectPort* document = mainDocument();
    if (!document)
        return {};
    for (const QVariant& field : PLMBinderMetadataPort::of(document)->customMetaDataList())
        if (field.toMap().value(PLMCustomMetaDataIdentifierKey).toString() == identifier)
            return field.toMap();
    return {};
}

bool PLMOutlinerController::isCustomColumn(const QString& identifier) const
{
    // The standard identifiers are ruled out first, so a custom field that shares one of them is
    // handled as the standard column. A field deleted from the project no longer counts as custom,
    // and its cells then show nothing.
    return !identifier.isEmpty() && !PLMOutlinerColumns::standardOutlinerColumnIdentifiers().contains(identifier)
        && identifier != plmoutlinercolumns::padding && !customFieldInfo(identifier).isEmpty();
}

QString PLMOutlinerController::headerTitleForColumn(const QString& identifier) const
{
    // The project can be absent here. The title and padding headers need none, while the other
    // lookups are skipped without it and the bare identifier serves as header.
    PLMProjectPort* document = mainDocument();
    if (identifier == plmoutlinercolumns::title)
        return m_options.titlesOnly ? platform::localized("Title") : platform::localized("Title and Synopsis");
    if (identifier == plmoutlinercolumns::padding)
        return QString();
    // Label and status take their headers from the project's own model, so they must be answered
    // before the general list of standard columns is searched.
    if (identifier == QLatin1String("label") && document)
        return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelTitle();
    if (identifier == QLatin1String("status") && document)
        return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusTitle();
    if (isCustomColumn(identifier))
        return customFieldInfo(identifier).value(PLMCustomMetaDataTitleKey).toString();
    if (document) {
        // A temporary model is filled from the project's current field list because
        // PLMOutlinerColumns needs one to build its column info. Just the title of the matching
        // entry is taken from it.
        PLMCustomMetaDataModel custom(PLMMetadataProjectPort::of(*document));
        custom.adoptCustomMetaDataList(PLMBinderMetadataPort::of(document)->customMetaDataList());
        for (const QVariant& info :
            PLMOutlinerColumns(PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel(), custom)
                .standardOutlinerColumnInfo())
            if (info.toMap().value(PLMOutlinerColumnIdentifierKey).toString() == identifier)
                return info.toMap().value(PLMOutlinerColumnTitleKey).toString();
    }
    return identifier;
}

// Builds a column in one of four shapes: the title with an icon and text cell, the padding with no
// cell, a choice column with no text cell, and the rest with a plain text cell. The width comes
// from the stored one, not from the view, so rebuildColumns must save the view's widths before
// calling this.
platform::TableColumn PLMOutlinerController::makeColumn(const QString& identifier) const
{
    platform::TableColumn column;
    column.identifier = identifier;
    column.title = headerTitleForColumn(identifier);
    column.width = PLMGroupViewController::columnWidth(identifier);
    if (identifier == plmoutlinercolumns::title) {
        auto cell = std::make_shared<JXImageAndTextCell>();
        cell->setWraps(!m_options.titlesOnly);
        cell->setEditable(true);
        cell->setDrawsBackground(false);
        column.dataCell = cell;
        column.editable = true;
        column.minWidth = 60;
    } else if (identifier == plmoutlinercolumns::padding) {
        column.minWidth = 10;
        // The generous maximum lets the spacer take whatever the centred content leaves free, even
        // in a very wide window.
        column.maxWidth = 100000;
    } else if (isChoiceColumn(identifier)) {
        // Edited with a pop-up list rather than a text cell.
        column.editable = true;
        if (identifier == QLatin1String("label"))
            column.minWidth = 32;
    } else {
        auto cell = std::make_shared<platform::TextFieldCell>();
        cell->setDrawsBackground(false);
        const QVariantMap field = customFieldInfo(identifier);
        // Type 0 is a custom text field, the one custom type whose own setting decides on
        // wrapping. Keywords wrap only when another visible column already lets rows grow and they
        // are not drawn as chips; in a row of plain one-line height the wrapped lines would have
        // no room.
        const bool customText = !field.isEmpty() && field.value(PLMCustomMetaDataTypeKey).toLongLong() == 0;
        cell->setWraps(customText ? field.value(PLMCustomMetaDataWrapsTextKey).toBool()
                                  : identifier == plmoutlinercolumns::keywords
                    && hasVisibleColumnsThatAllowRowResizing() && !m_options.showsKeywordsAsColorChips);
        // A one-line text wider than its column ends in "…" short of the next column's text.
        cell->setTruncatesTail(!cell->wraps());
        // A custom field of type 1 gets no text editor. For what is typed into the others,
        // setObjectValueForColumn has a text branch for type 0 and a date branch for type 3.
        column.editable = plmoutlinercolumns::isEditableStandardColumn(identifier)
            || (!field.isEmpty() && field.value(PLMCustomMetaDataTypeKey).toLongLong() != 1);
        cell->setEditable(column.editable);
        cell->setFont(m_defaultFont);
        column.dataCell = cell;
        if (identifier == QLatin1String("label"))
            column.minWidth = 32;
    }
    // These are the columns that may influence row height. Custom fields are included whether or
    // not they wrap, since identifiersForColumnsThatAllowRowResizing makes the finer choice each
    // time it is asked.
    if (identifier == plmoutlinercolumns::title || isCustomColumn(identifier)
        || identifier == plmoutlinercolumns::keywords)
        column = JXRowResizableTableColumn::make(column);
    return column;
}

// Brings the view in line with visibleColumnIdentifiers(). Columns are removed and added again
// only when the set or its order differs; otherwise just the header titles are refreshed, which
// leaves rows, expansion and cells alone. A change to a cell's own settings therefore has to be
// applied separately, as setDisplayOptions does for wrapping.
void PLMOutlinerController::rebuildColumns()
{
    const QStringList wanted = visibleColumnIdentifiers();
    QStringList shown;
    // The walk goes by visual position, so columns dragged into another order compare as different
    // even when the same ones are shown.
    for (int visual = 0; visual < m_view->header()->count(); ++visual)
        if (const platform::TableColumn* column = m_view->tableColumnAt(m_view->header()->logicalIndex(visual)))
            shown.append(column->identifier);
    // Stays raised through the header changes below and is lowered before the sort indicator is
    // updated. A return added in between would leave it raised.
    m_rebuildingColumns = true;
    if (shown != wanted) {
        // The widths the user gave the shown columns come back with them: a column added or moved shrinks no
        // other.
        for (const QString& identifier : shown) {
            const int index = m_view->columnWithIdentifier(identifier);
            // A stretched last section is as wide as the view leaves it.
            const bool stretched = m_view->header()->stretchLastSection()
                && m_view->header()->visualIndex(index) == m_view->header()->count() - 1;
            // A column given 150 but stretched to 400 must not be saved as 400, or it would come
            // back that wide once it is no longer last. A size of 0 is not a width worth keeping
            // either.
            if (index >= 0 && !stretched && m_view->header()->sectionSize(index) > 0)
                PLMGroupViewController::setColumnWidth(identifier, m_view->header()->sectionSize(index));
        }
        // Columns removed and added reset the rows: the expanded ones open again.
        const QStringList expanded = m_view->expandedState();
        for (const QString& identifier : shown)
            m_view->removeTableColumn(identifier);
        for (const QString& identifier : wanted)
            m_view->addTableColumn(makeColumn(identifier));
        // Nothing is restored when no row was open or when the expansion survived the change,
        // which spares the view a needless pass over its rows.
        if (!expanded.isEmpty() && m_view->expandedState() != expanded)
            m_view->restoreExpandedStateWithArray(expanded);
        // Widths are applied in a second pass, when all the wanted columns are in place. They come
        // from the base class, where the loop above has just saved the widths of the columns that
        // were shown.
        for (const QString& identifier : wanted) {
            const int index = m_view->columnWithIdentifier(identifier);
            if (index >= 0)
                m_view->header()->resizeSection(index, qRound(PLMGroupViewController::columnWidth(identifier)));
        }
    } else {
        for (int index = 0; index < int(m_view->tableColumns().size()); ++index) {
            const platform::TableColumn& column = m_view->tableColumns().at(index);
            // The same columns can still need new headers: switching to titles only turns "Title
            // and Synopsis" into "Title", and a project can rename its label or status.
            m_view->model()->setHeaderData(index, Qt::Horizontal, headerTitleForColumn(column.identifier));
        }
    }
    // The column that carries the indentation can only be set once it exists in the view, so this
    // follows the adding.
    m_view->setOutlineTableColumn(columnForIndentsAndDisclosureTriangles());
    m_rebuildingColumns = false;
    updateSortIndicator();
}

double PLMOutlinerController::columnWidth(const QString& identifier) const
{
    // Prefers the width on screen over the stored one, because the user may have dragged the
    // header since it was stored. A hidden or zero-width column falls back to the stored width.
    const int index = m_view->columnWithIdentifier(identifier);
    // The stretched last column is as wide as the view leaves it: its own width is the one it was given.
    const bool stretched = index >= 0 && m_view->header()->stretchLastSection()
        && m_view->header()->visualIndex(index) == m_view->header()->count() - 1;
    if (index >= 0 && !stretched && m_view->header()->sectionSize(index) > 0)
        return m_view->header()->sectionSize(index);
    return PLMGroupViewController::columnWidth(identifier);
}

void PLMOutlinerController::setColumnWidth(const QString& identifier, double width)
{
    // The width is stored even when the column is not shown, so that it applies when the column is
    // next added.
    PLMGroupViewController::setColumnWidth(identifier, width);
    if (m_view->columnWithIdentifier(identifier) >= 0)
        m_view->setColumnWidth(identifier, width);
}

void PLMOutlinerController::addColumn(const QString& identifier)
{
    // The list must change before the rebuild: rebuildColumns compares the view with the wanted
    // columns and would otherwise find nothing to do. The same order holds in removeColumn and
    // setColumnOrder.
    PLMGroupViewController::addColumn(identifier);
    rebuildColumns();
}

void PLMOutlinerController::removeColumn(const QString& identifier)
{
    PLMGroupViewController::removeColumn(identifier);
    rebuildColumns();
}

void PLMOutlinerController::setColumnOrder(const QStringList& identifiers)
{
    PLMGroupViewController::setColumnOrder(identifiers);
    rebuildColumns();
}

void PLMOutlinerController::columnsDidChange(bool)
{
    // The order matters. Fonts are set on the cells of the columns now in the view, the reload
    // then shows the rows with them, and the padding is worked out last, from the final widths.
    rebuildColumns();
    updateOutlinerFonts();
    reload();
    updatePaddingColumnWidthIfNecessary();
}

// A single column carries the triangles whatever it is. With more, the preference may pin them to
// the title, and otherwise they go to the first column that is not the spacer: for padding, label,
// title the answer is label.
QString PLMOutlinerController::columnForIndentsAndDisclosureTriangles() const
{
    const QStringList columns = visibleColumnIdentifiers();
    if (columns.isEmpty())
        return QString();
    if (columns.size() < 2)
        return columns.first();
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOutlinerTitleIsAlwaysOutlineColumn"))
        && columns.contains(plmoutlinercolumns::title))
        return plmoutlinercolumns::title;
    return columns.first() == plmoutlinercolumns::padding ? columns.at(1) : columns.first();
}

QString PLMOutlinerController::outlineColumnIdentifier() const
{
    return PLMGroupViewController::outlineColumnIdentifier();
}

void PLMOutlinerController::scrollColumnToVisible(const QString& identifier)
{
    // Aligns the column's left edge with the view's left edge as far as the scroll range allows,
    // even if the column was already in sight. A column that is not shown changes nothing.
    const int index = m_view->columnWithIdentifier(identifier);
    if (index >= 0)
        m_view->horizontalScrollBar()->setValue(m_view->header()->sectionPosition(index));
}

bool PLMOutlinerController::isShowingPaddingColumn() const
{
    // A padding column that stands alone or further along the row does not count, since there is
    // then nothing to its right to centre or something to its left already.
    const QStringList columns = visibleColumnIdentifiers();
    return columns.size() >= 2 && columns.first() == plmoutlinercolumns::padding;
}

void PLMOutlinerController::updatePaddingColumnWidthIfNecessary()
{
    // Centred columns keep their own widths: the last one may not take up the rest of the row.
    const bool centred = isShowingPaddingColumn();
    // The last column should stretch exactly when the columns are not centred. Equality therefore
    // means that the header is in the wrong state and has to be switched over.
    if (m_view->header()->stretchLastSection() == centred) {
        m_rebuildingColumns = true;
        m_view->header()->setStretchLastSection(!centred);
        // The column that filled the row goes back to its own width.
        if (centred) {
            for (const QString& identifier : visibleColumnIdentifiers()) {
                const int index = m_view->columnWithIdentifier(identifier);
                if (identifier != plmoutlinercolumns::padding && index >= 0
                    && m_view->header()->sectionSize(index) != int(columnWidth(identifier)))
                    m_view->setColumnWidth(identifier, columnWidth(identifier));
            }
        }
        m_rebuildingColumns = false;
    }
    if (!centred)
        return;
    const int paddingIndex = m_view->columnWithIdentifier(plmoutlinercolumns::padding);
    const platform::TableColumn* paddingColumn = m_view->tableColumnAt(paddingIndex);
    if (!paddingColumn)
        return;
    // Hidden columns take no room on screen and are left out; counting them would make the spacer
    // too narrow and push the content to the left.
    double content = 0;
    for (int index = 0; index < int(m_view->tableColumns().size()); ++index)
        if (index != paddingIndex && !m_view->isColumnHidden(index))
            content += m_view->header()->sectionSize(index);
    const double width = PLMOutlinerLayout::paddingColumnWidth(
        m_view->viewport()->width(), content, paddingColumn->minWidth, paddingColumn->maxWidth);
    // Section sizes are whole numbers while the computed width may not be. With a section of 120
    // and a result of 120.5 the difference is below 1 and nothing is resized, so repeated calls
    // settle.
    if (std::abs(m_view->header()->sectionSize(paddingIndex) - width) >= 1) {
        m_rebuildingColumns = true;
        m_view->setColumnWidth(plmoutlinercolumns::padding, width);
        m_rebuildingColumns = false;
    }
}

void PLMOutlinerController::reduceSingleCenteredColumnWidthIfNecessary()
{
    const QStringList columns = visibleColumnIdentifiers();
    // Applies only to a spacer followed by exactly one column. With several content columns there
    // is no single one to take the reduction from.
    if (columns.size() != 2 || columns.first() != plmoutlinercolumns::padding)
        return;
    const platform::TableColumn* content = m_view->tableColumnWithIdentifier(columns.at(1));
    if (!content)
        return;
    // An empty result means the width can stay. A reduced one goes through setColumnWidth, so it
    // also becomes the stored width and does not grow back by itself when the view widens.
    if (const std::optional<double> width = PLMOutlinerLayout::reducedSingleCenteredColumnWidth(
            m_view->viewport()->width(), columnWidth(columns.at(1)), content->minWidth))
        setColumnWidth(columns.at(1), *width);
}

// --- Values ------------------------------------------------------------------------------------------------------

QString PLMOutlinerController::hierarchicalStringForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    const PLMBinderDocumentList top = contents();
    if (!item)
        return QString();
    // Mode 2 and collections have no hierarchy to express, so the third item is simply "3".
    if (m_mode == 2 || paneShowsCollection())
        return QString::number(top.indexOf(item) + 1);
    // Draft items are numbered from the draft folder even when the outliner shows only part of it,
    // so a document carries the same number in each hierarchical view.
    PLMBinderController* binder = binderController();
    if (binder && binder->draftFolder() && item->isDescendantOfNode(binder->draftFolder()))
        return binder->hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(item, binder->draftFolder());
    if (m_mode == 0)
        return binder ? binder->hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(item, m_parent)
                      : QString();
    // Several items are at the top here, so the first figure is the position among them. An item
    // numbered 3.1 within the second top item becomes "2.3.1".
    const qsizetype position = top.indexOf(item);
    if (position >= 0)
        return QString::number(position + 1);
    for (qsizetype index = 0; index < top.size(); ++index)
        if (binder && item->isDescendantOfNode(top.at(index)))
            return QStringLiteral("%1.%2").arg(index + 1).arg(
                binder->hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(item, top.at(index)));
    return QString();
}

QFont PLMOutlinerController::titleFontForItem(const PLMBinderDocument& item) const
{
    QFont font = m_titleFont;
    // A folder is an item that is not a leaf; a container is a leaf that nevertheless has
    // children. Each has its own preference, and a leaf without children is not emboldened.
    const bool folder = !item.isLeaf();
    const bool container = item.isLeaf() && !item.children().isEmpty();
    const bool embolden = (folder && m_emboldenFolderTitles) || (container && m_emboldenContainerTitles);
    if (embolden) {
        // Emboldening also drops an italic set in the title font.
        font.setBold(true);
        font.setItalic(false);
    }
    return font;
}

// Builds the one string that the title cell shows, edits and is measured by: the title, a newline
// carrying PLMTitleDivider, then the synopsis. With edited set it holds just what is stored, with
// no number and no placeholder, because setObjectValueForColumn writes the edited text back and
// would otherwise save "2. Arrival" as the title.
platform::AttributedString PLMOutlinerController::attributedTitleAndSynopsisForBinderDocument_isEdited(
    const PLMBinderDocumentPointer& item, bool edited)
{
    PLMProjectPort* document = mainDocument();
    QString title = item->title();
    const QColor base = platform::textColor();
    QColor synopsisColor = PLMAppearance::colorForKey(
        platform::UserDefaults::standard(), QStringLiteral("PLMOutlinerSynopsisTextColor"), m_view->isDarkAppearance());
    if (!synopsisColor.isValid())
        synopsisColor = base;
    if (!edited && m_options.showsNumbers && !title.isEmpty())
        title = QStringLiteral("%1. %2").arg(hierarchicalStringForBinderDocument(item), title);
    // The synopsis is read from its text storage. Without a project there is none, and the row
    // shows its title alone.
    const std::shared_ptr<platform::TextStorage> storage
        = document ? PLMItemTextStoragesPort::of(document)->synopsisTextStorageForBinderDocument(item) : nullptr;
    QString synopsis = storage ? storage->string() : QString();
    bool placeholderRow = false;
    if (!edited && title.isEmpty() && synopsis.isEmpty() && document) {
        synopsis = PLMItemTextQueriesPort::of(document)->placeholderSynopsisStringForBinderDocument(item);
        if (synopsis.isEmpty()) {
            title = item->displayTitleForMainDocument(document);
            if (m_options.showsNumbers && !title.isEmpty())
                title = QStringLiteral("%1. %2").arg(hierarchicalStringForBinderDocument(item), title);
        }
        placeholderRow = true;
    }
    bool fadedSynopsis = false;
    // Fixed rows keep room for a synopsis, so an item that has a title but no synopsis shows the
    // placeholder there, faded. During an edit it is left out so that it cannot be saved as the
    // item's own text.
    if (!placeholderRow && m_options.usesFixedHeightRows && synopsis.isEmpty() && document) {
        const QString placeholder
            = PLMItemTextQueriesPort::of(document)->placeholderSynopsisStringForBinderDocument(item);
        fadedSynopsis = !placeholder.isEmpty();
        if (!edited)
            synopsis = placeholder;
    }
    platform::MutableAttributedString text;
    const QVariant style = QVariant::fromValue(plmoutlinercolumns::spacedStyle(m_synopsisFont));
    if (edited || !title.isEmpty()) {
        QFont font = titleFontForItem(*item);
        // Depends on the row having no synopsis, and applies to leaves alone. It comes after
        // titleFontForItem, so it also takes the bold from a container whose synopsis is empty,
        // while folders keep theirs.
        if (synopsis.isEmpty() && !fadedSynopsis && !m_options.usesFixedHeightRows
            && m_removeBoldFromTitlesWithNoSynopsis && item->isLeaf())
            font.setBold(false);
        QColor colour = base;
        if (placeholderRow)
            colour.setAlphaF(0.6);
        platform::Attributes attributes {{platform::FontAttributeName, font},
            {platform::ForegroundColorAttributeName, colour}, {platform::ParagraphStyleAttributeName, style}};
        if (!title.isEmpty())
            text.append(platform::AttributedString(title, attributes));
        if (!placeholderRow && !synopsis.isEmpty()) {
            // The newline itself carries the divider, so it belongs to neither part. It is added
            // only when a synopsis follows; a title on its own has no divider, and the functions
            // below rely on that.
            attributes.insert(PLMTitleDivider, true);
            text.append(platform::AttributedString(QStringLiteral("\n"), attributes));
        }
    }
    if (!synopsis.isEmpty()) {
        QColor colour = synopsisColor;
        if (placeholderRow || fadedSynopsis)
            colour.setAlphaF(0.6);
        text.append(platform::AttributedString(synopsis,
            {{platform::FontAttributeName, m_synopsisFont}, {platform::ForegroundColorAttributeName, colour},
                {platform::ParagraphStyleAttributeName, style}}));
    }
    return text;
}

// Text without a divider is all title. In "Chapter One", newline, "He leaves." the divider is at
// position 11 with length 1, so the title is the first 11 characters.
QString PLMOutlinerController::titleFromAttributedTitleAndSynopsis(const platform::AttributedString& text)
{
    const platform::Range divider = PLMOutlinerTextStorage::rangeOfTitleDividerInAttributedTitleAndSynopsis(text);
    if (divider.isNotFound())
        return text.string();
    return text.string().left(divider.location);
}

// Continues the same example: the divider ends at 12, and the synopsis is what follows from there.
// Without a divider the result is empty, so storing such an edit clears the synopsis.
QString PLMOutlinerController::synopsisFromAttributedTitleAndSynopsis(const platform::AttributedString& text)
{
    const platform::Range divider = PLMOutlinerTextStorage::rangeOfTitleDividerInAttributedTitleAndSynopsis(text);
    if (divider.isNotFound())
        return QString();
    return text.string().mid(divider.max());
}

// Gives the value a cell shows, or the one its editor starts from when that cell is being edited.
// Display and editing differ for the title and the target, where numbers, placeholders and blanks
// must not end up in the stored value.
QVariant PLMOutlinerController::objectValueForColumn(const QString& identifier, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    if (!item)
        return {};
    const int row = m_view->rowForItem(item);
    const int column = m_view->columnWithIdentifier(identifier);
    const bool editedCell
        = m_view->isEditingWithFieldEditor() && m_view->editedRow() == row && m_view->editedColumn() == column;
    // While a row grows under its open editor, the typed text may be waiting in m_editedText and
    // is not yet stored in the item. Reading the item at that moment would put the old text back.
    if (m_rowResizingDuringEdit >= 0 && m_rowResizingDuringEdit == row && m_columnResizingDuringEdit == column
        && m_editedText.isValid())
        return m_editedText;
    if (identifier == plmoutlinercolumns::title) {
        if (m_options.titlesOnly) {
            // The editor gets the bare title, while the display title and the number are for
            // showing only.
            if (editedCell)
                return item->title();
            const QString title = item->displayTitleForMainDocument(document);
            return m_options.showsNumbers && !title.isEmpty()
                ? QStringLiteral("%1. %2").arg(hierarchicalStringForBinderDocument(item), title)
                : title;
        }
        // A row being prepared for editing already gets the edited form, before its editor opens,
        // so that its height and content match what the editor will hold.
        return QVariant::fromValue(attributedTitleAndSynopsisForBinderDocument_isEdited(
            item, editedCell || row == m_titleRowInPreparationForEditing));
    }
    if (identifier == plmoutlinercolumns::padding)
        return QString();
    if (!document)
        return {};
    if (identifier == QLatin1String("label"))
        return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelNameForTag(item->label());
    if (identifier == QLatin1String("status"))
        return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusNameForTag(item->status());
    if (identifier == QLatin1String("sectionType"))
        return PLMProjectMetadataModelsPort::of(document)->sectionTypesModel().sectionTypeNameForBinderDocument(*item);
    if (identifier == plmoutlinercolumns::keywords)
        return item->keywordStringFromProjectKeywords_joinedByString(
            PLMBinderMetadataPort::of(document)->keywordLookup(), QStringLiteral(", "));
    if (identifier == QLatin1String("createdDate"))
        return QLocale().toString(item->createdDate(), QLocale::ShortFormat);
    if (identifier == QLatin1String("modifiedDate"))
        return QLocale().toString(item->modifiedDate(), QLocale::ShortFormat);
    if (identifier == QLatin1String("words"))
        return QString::number(PLMItemTextQueriesPort::of(document)->wordCountForBinderDocument(item));
    if (identifier == QLatin1String("characters"))
        return QString::number(PLMItemTextQueriesPort::of(document)->characterCountForBinderDocument(item));
    if (identifier == QLatin1String("totalWords"))
        return QString::number(
            PLMItemTextQueriesPort::of(document)->cumulativeWordCountOfBinderDocumentIncludingChildren(item));
    if (identifier == QLatin1String("totalCharacters"))
        return QString::number(
            PLMItemTextQueriesPort::of(document)->cumulativeCharacterCountOfBinderDocumentIncludingChildren(item));
    if (identifier == QLatin1String("includeInExport"))
        return item->includeInExport() ? platform::localized("Yes") : platform::localized("No");
    // A target of 0 means none and shows as a blank cell, but the editor still starts with "0" so
    // that there is a value to type over.
    if (identifier == QLatin1String("targetCount"))
        return editedCell || item->targetCount() ? QString::number(item->targetCount()) : QString();
    if (identifier == QLatin1String("targetCountType"))
        return item->targetCountType() == 1 ? platform::localized("Characters") : platform::localized("Words");
    if (identifier == QLatin1String("progress") || identifier == QLatin1String("totalProgress")) {
        // Without a target there is nothing to show progress towards.
        qint64 type = 0;
        // The plain column looks at the item's own target, the total column at the sum that
        // includes its children. An item without a target of its own can therefore show total
        // progress and leave the other cell blank.
        const bool hasTarget = identifier == QLatin1String("progress")
            ? item->targetCount() > 0
            : PLMItemTextQueriesPort::of(document)->cumulativeTargetForBinderDocumentIncludingChildren_targetType(
                  item, &type)
                > 0;
        if (!hasTarget)
            return QString();
        const double progress = identifier == QLatin1String("progress")
            ? PLMItemTextQueriesPort::of(document)->targetProgressForBinderDocument(item)
            : PLMItemTextQueriesPort::of(document)->cumulativeTargetProgressForBinderDocumentIncludingChildren(item);
        return QStringLiteral("%1%").arg(qint64(PLMOutlinerLayout::roundHalfAway(progress)));
    }
    if (identifier == QLatin1String("totalTargetCount")) {
        qint64 type = 0;
        const quint64 total
            = PLMItemTextQueriesPort::of(document)->cumulativeTargetForBinderDocumentIncludingChildren_targetType(
                item, &type);
        // The unit follows the type reported with the sum: 1 counts characters, any other value
        // counts words.
        return QString(
            QLocale().toString(total) + (type == 1 ? platform::localized(" chars") : platform::localized(" words")));
    }
    if (isCustomColumn(identifier)) {
        PLMCustomMetaDataModel custom(PLMMetadataProjectPort::of(*document));
        custom.adoptCustomMetaDataList(PLMBinderMetadataPort::of(document)->customMetaDataList());
        return custom.stringForCustomMetaDataIdentifier_binderDocument(identifier, *item);
    }
    return {};
}

QVariant PLMOutlinerController::objectValue(
    platform::OutlineView&, const platform::TableColumn* column, const platform::OutlineItem& item)
{
    return column ? objectValueForColumn(column->identifier, itemOf(item)) : QVariant();
}

void PLMOutlinerController::setObjectValue(platform::OutlineView&, const QVariant& value,
    const platform::TableColumn* column, const platform::OutlineItem& item)
{
    if (column)
        setObjectValueForColumn(value, column->identifier, itemOf(item));
}

// Stores a finished edit. Text belonging to a row that is growing is only held back, choices go to
// setChoice, and the rest goes through the project's setters by the item's unique ID. Input that
// cannot be read as a number or date returns before a setter is called and leaves the stored value
// as it was.
void PLMOutlinerController::setObjectValueForColumn(
    const QVariant& value, const QString& identifier, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    if (!document || !item)
        return;
    if (m_rowResizingDuringEdit >= 0 && (identifier == plmoutlinercolumns::title || isCustomColumn(identifier))) {
        // An edit restarted to grow its row: the text waits for the restarted editor.
        m_editedText = value;
        return;
    }
    if (isChoiceColumn(identifier)) {
        setChoice(value.toString(), identifier, item);
        // An edit can move the item when the list is sorted by the edited column, and also when it
        // is sorted by modification date. The row is looked up again after the reload because its
        // old number may now belong to another item.
        if (m_isSorted && (m_sortKey == identifier || m_sortKey == QLatin1String("modifiedDate"))) {
            resortArraysContainingBinderDocuments({item});
            reload();
            selectRows({m_view->rowForItem(item)});
        }
        return;
    }
    const QString uuid = item->uniqueID();
    // The title editor can deliver attributed text, whose divider is needed for the split below;
    // other values arrive plain and are wrapped so that one path serves both.
    const platform::AttributedString text = value.userType() == qMetaTypeId<platform::AttributedString>()
        ? value.value<platform::AttributedString>()
        : platform::AttributedString(value.toString());
    if (identifier == plmoutlinercolumns::title) {
        if (m_options.titlesOnly) {
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, text.string());
        } else {
            // Marks the change as coming from this cell while the two setters run. It has to be
            // lowered again before anything else can change a synopsis.
            m_synopsisChangeInstigatedBySelf = true;
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(
                uuid, titleFromAttributedTitleAndSynopsis(text));
            PLMItemEditsPort::of(document)->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
                uuid, synopsisFromAttributedTitleAndSynopsis(text));
            m_synopsisChangeInstigatedBySelf = false;
            // Heights are measured again only after both values are stored, since they are taken
            // from the stored text.
            resetLiveResizing();
        }
    } else if (identifier == QLatin1String("targetCount")) {
        bool ok = false;
        const quint64 count = text.string().trimmed().isEmpty() ? 0 : text.string().trimmed().toULongLong(&ok);
        // An emptied cell leaves ok false as well, so blank input is tested separately: blank
        // stores 0 and removes the target, while "12a" is refused and the old target stays.
        if (!ok && !text.string().trimmed().isEmpty())
            return;
        // The setter takes the whole target at once, so the item's other settings are passed back
        // unchanged; a default in their place would overwrite them.
        PLMProjectTargetsPort::of(document)
            ->setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                uuid, count, item->targetCountType(), item->targetOverrunAllowance(), item->showsTargetOverrun(),
                item->showsTargetOverrunAllowance(), item->targetMinimum(), item->usesTargetNotifications());
    } else if (isCustomColumn(identifier)) {
        const QVariantMap field = customFieldInfo(identifier);
        const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
        // Stays invalid when a date cell is emptied, and storing that invalid value is how the
        // date is cleared.
        QVariant stored;
        if (type == 0) {
            stored = text.string();
        } else if (type == 3) {
            const QString typed = text.string().trimmed();
            if (!typed.isEmpty()) {
                // The cell reads what it shows; anything else keeps the date and says so.
                const std::optional<QDateTime> date = PLMCustomMetaDataModel::dateFromStringForDateField(field, typed);
                if (!date) {
                    const bool absolute = field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool();
                    // The alert shows a date in the field's own format, using the one the item
                    // keeps or, if it has none, the present moment, so that the user sees what
                    // form is accepted.
                    const QDateTime kept = item->dateForCustomMetaDataKey_isAbsolute(identifier, absolute);
                    const QString example = PLMCustomMetaDataModel::stringForDateField(
                        field, kept.isValid() ? kept : QDateTime::currentDateTime());
                    const QString title = field.value(PLMCustomMetaDataTitleKey).toString();
                    // After the cell's edit has ended, so that the alert does not run inside it.
                    QTimer::singleShot(0, m_view.data(), [typed, example, title] {
                        // Runs from the event loop with copies of the strings, as the locals are
                        // gone by then. The view is the timer's context, so the alert is dropped
                        // if the view is destroyed first. Both strings go into one arg() call, so
                        // a field title that contains "%2" is not itself replaced.
                        JXRunAlertPanel(platform::localized("\"%1\" is not a date.").arg(typed),
                            platform::localized("Type the date for \"%1\" as the column shows dates, such as "
                                                "\"%2\". The date was left as it was.")
                                .arg(title, example),
                            platform::localized("OK"), {}, {}, {});
                    });
                    return;
                }
                stored = *date;
            }
        } else {
            return;
        }
        // The setter works on lists of values and items; a single edit passes one of each, in
        // matching order.
        PLMItemEditsPort::of(document)->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
            {stored}, {uuid}, identifier);
        resetLiveResizing();
    } else {
        return;
    }
    if (m_isSorted && (m_sortKey == identifier || m_sortKey == QLatin1String("modifiedDate"))) {
        resortArraysContainingBinderDocuments({item});
        reload();
        selectRows({m_view->rowForItem(item)});
    }
}

bool PLMOutlinerController::shouldEditTableColumn(
    platform::OutlineView&, const platform::TableColumn* column, const platform::OutlineItem&)
{
    return column && column->editable;
}

std::optional<bool> PLMOutlinerController::outlineView_shouldInsertCursorOnDoubleClickInColumn(
    JXRoundedSelectionOutlineView&, int column)
{
    const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
    return tableColumn && tableColumn->identifier == plmoutlinercolumns::title && !m_options.titlesOnly;
}

// These 20 points for the icon are the same 20 that measuredHeight takes off the title's width. If
// the two differ, text wraps at another width than the one measured, and rows come out too tall or
// too short.
std::optional<double> PLMOutlinerController::outlineView_iconOffsetForTableColumn_row(
    JXRoundedSelectionOutlineView&, const platform::TableColumn& column, int)
{
    return column.identifier == plmoutlinercolumns::title && !m_options.hidesIcons ? 20.0 : 0.0;
}

std::optional<QFont> PLMOutlinerController::outlineView_titleFontForItem(
    PLMOutlinerView&, const platform::OutlineItem& item)
{
    return item ? titleFontForItem(*itemOf(item)) : m_titleFont;
}

std::optional<QColor> PLMOutlinerController::outlineView_colorForRowByItem(
    JXRoundedSelectionOutlineView&, const platform::OutlineItem& item)
{
    // An invalid colour means no tint. It is returned without a project, with tinting switched
    // off, and for label -1, which stands for no label.
    PLMProjectPort* document = mainDocument();
    if (!document || !item
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().tintOutlinerRowsWithLabelColor()
        || itemOf(item)->label() == -1)
        return QColor();
    return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelColorForBinderDocument(*itemOf(item));
}

void PLMOutlinerController::willDisplayCell(platform::OutlineView&, platform::Cell& cell,
    const platform::TableColumn* column, const platform::OutlineItem& item)
{
    if (!column || !item)
        return;
    const PLMBinderDocumentPointer node = itemOf(item);
    // One data cell serves a whole column, so whatever the previous row set on it is still there.
    // Each property that varies by row has to be set again, including the plain QColor() that
    // returns the text to its default colour.
    cell.setHighlighted(false);
    if (auto* text = dynamic_cast<platform::TextFieldCell*>(&cell);
        text && column->identifier != plmoutlinercolumns::title)
        text->setTextColor(shouldUseInvertedTextColorForBinderDocument(node)
                ? (m_view->isDarkAppearance() ? QColor(Qt::black) : QColor(Qt::white))
                : QColor());
    if (column->identifier == plmoutlinercolumns::title) {
        if (auto* title = dynamic_cast<JXImageAndTextCell*>(&cell)) {
            PLMProjectPort* document = mainDocument();
            title->setImage(m_options.hidesIcons || !document
                    ? platform::Image()
                    : PLMItemIconsPort::of(document)->iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
                        node, m_view->isItemExpanded(item), true));
            // The placeholder shows only while the title cell is empty, and it names the kind of
            // item so that a new folder can be told from a new document.
            title->setPlaceholderString(
                node->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder"));
            title->setWraps(!m_options.titlesOnly);
            title->setFont(m_options.titlesOnly ? m_defaultFont : titleFontForItem(*node));
        }
    }
}

// Draws the disc and returns the x position where the cell's text may begin. Without a label
// colour nothing is drawn and the text starts at the cell's left edge.
int PLMOutlinerController::drawLabelColourDisc(
    QPainter& painter, const QRect& cell, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    const QColor color = item && document && item->label() != -1
        ? PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelColorForBinderDocument(*item)
        : QColor();
    if (!color.isValid())
        return cell.left();
    // The disc is 10 points wide or, in a low row, 4 less than the row's height. In a cell 12 high
    // that starts at 100 the diameter is 8, the disc runs from 104 to 112, and 114 is returned.
    const double diameter = std::min(10.0, double(cell.height()) - 4.0);
    const QRectF disc(cell.left() + 4, cell.center().y() - diameter / 2.0 + 0.5, diameter, diameter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(130), 1.0));
    painter.setBrush(color);
    painter.drawEllipse(disc);
    painter.restore();
    return int(std::ceil(disc.right())) + 2;
}

bool PLMOutlinerController::shouldUseInvertedTextColorForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return false;
    const int row = m_view->rowForItem(item);
    // A selected or edited row keeps the normal text colour, whatever its label colour, so the
    // background is not examined for it.
    if (row >= 0 && (m_view->isRowSelected(row) || (m_view->isEditingWithFieldEditor() && m_view->editedRow() == row)))
        return false;
    QColor background;
    PLMProjectPort* document = mainDocument();
    if (m_view->usesCustomRowColors() && document && item->label() != -1)
        background
            = PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelColorForBinderDocument(*item);
    // Falls back step by step: the label colour if rows are tinted, then the view's own
    // background, then the palette's base, so that there is a colour to judge the contrast by.
    if (!background.isValid())
        background
            = m_view->backgroundColor().isValid() ? m_view->backgroundColor() : m_view->palette().color(QPalette::Base);
    return PLMOutlinerLayout::usesInvertedTextColor(background, m_view->isDarkAppearance());
}

void PLMOutlinerController::updateOutlinerGridLines()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // boolForKey alone cannot tell a preference that was never set from one set to false, so the
    // stored object is checked first and the fallback applies only when there is none.
    const auto on = [&](const QString& key, bool fallback) {
        return defaults.objectForKey(key).isValid() ? defaults.boolForKey(key) : fallback;
    };
    unsigned mask = 0;
    if (on(QStringLiteral("PLMOutlinerHasVerticalGridLines"), false))
        mask |= JXRoundedSelectionOutlineView::GridSolidVerticalLine;
    // Horizontal lines are on by default, but so is the preference that limits them to fixed row
    // heights. With neither set, they appear only when the rows have a fixed height.
    if (on(QStringLiteral("PLMOutlinerHasHorizontalGridLines"), true)
        && (!on(QStringLiteral("PLMOutlinerOnlyShowsHorizontalGridlinesForFixedRowHeights"), true)
            || m_options.usesFixedHeightRows))
        mask |= JXRoundedSelectionOutlineView::GridSolidHorizontalLine;
    m_view->setGridStyleMask(mask);
}

// --- Display options ---------------------------------------------------------------------------------------------

void PLMOutlinerController::setDisplayOptions(const PLMOutlinerDisplayOptions& options)
{
    const bool changed = options.titlesOnly != m_options.titlesOnly || options.hidesIcons != m_options.hidesIcons
        || options.showsNumbers != m_options.showsNumbers
        || options.showsKeywordsAsColorChips != m_options.showsKeywordsAsColorChips
        || options.usesFixedHeightRows != m_options.usesFixedHeightRows;
    // The base class receives the options even when none of those compared here has changed; the
    // early return skips only the work on the view.
    PLMGroupViewController::setDisplayOptions(options);
    if (!changed)
        return;
    // The editor must close before m_options changes. Its text is stored under the current
    // options, and with titlesOnly already switched on, a title and synopsis would be saved
    // together as the title.
    if (m_view->isEditingWithFieldEditor())
        m_view->endFieldEditing(platform::OtherTextMovement);
    m_options = options;
    m_view->setTitleDelimiterAttribute(options.titlesOnly ? QString() : PLMTitleDivider);
    // Fonts come first because they set the base row height for the new mode; the spacing, the
    // grid and the columns are then set up under the new options, and the reload comes last.
    updateOutlinerFonts();
    updateRowSpacing();
    updateOutlinerGridLines();
    rebuildColumns();
    // rebuildColumns keeps the existing cells when the same columns stay in view, so the title
    // cell's wrapping has to be switched here.
    for (const platform::TableColumn& column : m_view->tableColumns())
        if (auto* cell = dynamic_cast<platform::TextFieldCell*>(column.dataCell.get());
            cell && column.identifier == plmoutlinercolumns::title)
            cell->setWraps(!options.titlesOnly);
    reload();
}

void PLMOutlinerController::updateOutlinerFonts()
{
    m_defaultFont = PLMPreferences::defaultOutlinerFont();
    m_titleFont = PLMPreferences::defaultOutlinerTitleFont();
    const bool baseForTitlesOnly
        = platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOutlinerTitlesOnlyUseBaseOutlinerFont"));
    // The standard height is worked out first because the two title heights take it as an
    // argument.
    m_standardRowHeight
        = PLMOutlinerLayout::rowHeightForLineHeight(PLMOutlinerLayout::lineHeightForFont(m_defaultFont));
    m_titleNoSynopsisRowHeight = PLMOutlinerLayout::rowHeightForLineHeight(
        PLMOutlinerLayout::lineHeightForFont(m_titleFont), m_standardRowHeight);
    m_titleOnlyRowHeight = PLMOutlinerLayout::rowHeightForLineHeight(
        PLMOutlinerLayout::lineHeightForFont(baseForTitlesOnly ? m_defaultFont : m_titleFont), m_standardRowHeight);
    // This base height is also the smallest that measuredHeight returns, so it decides how low a
    // row with little text can be.
    m_view->setRowHeight(m_options.titlesOnly ? m_titleOnlyRowHeight : m_standardRowHeight);
    // A fixed row holds a title and three lines of synopsis.
    m_synopsisFont = PLMPreferences::defaultOutlinerSynopsisFont();
    m_synopsisColor = PLMAppearance::colorForKey(
        platform::UserDefaults::standard(), QStringLiteral("PLMOutlinerSynopsisTextColor"), m_view->isDarkAppearance());
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    m_emboldenFolderTitles = defaults.boolForKey(QStringLiteral("PLMEmboldenOutlinerFolderTitles"));
    m_emboldenContainerTitles = defaults.boolForKey(QStringLiteral("PLMEmboldenOutlinerContainerTitles"));
    m_removeBoldFromTitlesWithNoSynopsis
        = defaults.boolForKey(QStringLiteral("PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis"));
    const QFont synopsis = m_synopsisFont;
    const double spacing = PLMOutlinerLayout::paragraphSpacingForFont(synopsis);
    // One title line, three synopsis lines and five spacings in all. With a title line of 18,
    // synopsis lines of 15 and a spacing of 2 the row is 18 + 45 + 8 + 2 = 73 high.
    m_fixedRowHeight = PLMOutlinerLayout::lineHeightForFont(m_titleFont)
        + 3 * PLMOutlinerLayout::lineHeightForFont(synopsis) + 4 * spacing + spacing;
    // The title column is left out because willDisplayCell chooses its font for each item.
    for (const platform::TableColumn& column : m_view->tableColumns())
        if (column.dataCell && column.identifier != plmoutlinercolumns::title)
            column.dataCell->setFont(m_defaultFont);
}

void PLMOutlinerController::updateRowSpacing()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = m_options.titlesOnly ? QStringLiteral("PLMOutlinerTitlesOnlyRowSpacing")
                                             : QStringLiteral("PLMOutlinerWithSynopsesRowSpacing");
    const QVariant value = defaults.objectForKey(key);
    // The two modes keep separate preferences, with 6 as default for titles only and 10 with
    // synopses. Asking whether the value exists lets a stored 0 stand instead of being replaced by
    // the default.
    setRowSpacing(value.isValid() ? value.toDouble() : (m_options.titlesOnly ? 6 : 10));
}

void PLMOutlinerController::setRowSpacing(double spacing)
{
    m_view->setIntercellSpacing(PLMOutlinerLayout::intercellSpacingForRowSpacing(spacing));
}

// --- Row heights ---------------------------------------------------------------------------------------------------

QStringList PLMOutlinerController::identifiersForColumnsThatAllowRowResizing() const
{
    // Lists the columns that may make a row taller, visible or not: the title with its synopsis,
    // the custom text fields that wrap, and possibly the keywords. Callers have to check for
    // themselves which of them are shown.
    QStringList identifiers;
    if (!m_options.titlesOnly)
        identifiers.append(plmoutlinercolumns::title);
    if (PLMProjectPort* document = mainDocument())
        for (const QVariant& field : PLMBinderMetadataPort::of(document)->customMetaDataList()) {
            const QVariantMap info = field.toMap();
            if (info.value(PLMCustomMetaDataTypeKey).toLongLong() == 0
                && info.value(PLMCustomMetaDataWrapsTextKey).toBool())
                identifiers.append(info.value(PLMCustomMetaDataIdentifierKey).toString());
        }
    if (!m_options.showsKeywordsAsColorChips) {
        const QStringList shown = visibleColumnIdentifiers();
        // Keywords never make rows grow on their own: they join only when one of the other columns
        // listed is visible. The break right after the append is required, as appending to the
        // list invalidates the loop's iterators.
        for (const QString& identifier : std::as_const(identifiers))
            if (shown.contains(identifier)) {
                identifiers.append(plmoutlinercolumns::keywords);
                break;
            }
    }
    return identifiers;
}

bool PLMOutlinerController::columnWithIdentifierAllowsRowResizing(const QString& identifier) const
{
    return identifiersForColumnsThatAllowRowResizing().contains(identifier);
}

bool PLMOutlinerController::hasVisibleColumnsThatAllowRowResizing() const
{
    // Drives the choice between measured and plain rows. A wrapping field that is not among the
    // shown columns does not count.
    const QStringList growable = identifiersForColumnsThatAllowRowResizing();
    for (const QString& identifier : visibleColumnIdentifiers())
        if (growable.contains(identifier))
            return true;
    return false;
}

// Returns the height of the tallest visible column that can grow, each measured at its own usable
// width. With live set, the column being edited is measured from the text in its editor, which the
// item does not have yet.
double PLMOutlinerController::measuredHeight(const PLMBinderDocumentPointer& item, bool live)
{
    double height = 0;
    const double base = m_view->rowHeight();
    // The row matters only for the cell being edited or prepared for editing.
    const int row = live || m_titleRowInPreparationForEditing >= 0 ? m_view->rowForItem(item) : -2;
    const QString outlineColumn = columnForIndentsAndDisclosureTriangles();
    for (const QString& identifier : identifiersForColumnsThatAllowRowResizing()) {
        const int index = m_view->columnWithIdentifier(identifier);
        if (index < 0 || m_view->isColumnHidden(index))
            continue;
        platform::AttributedString text;
        // Both row and column must match, so that the other cells of the edited row are still
        // measured from their stored text.
        const bool edited = live && m_view->editedColumn() == index && m_view->editedRow() == row;
        platform::TextView* editor = edited ? m_view->fieldEditor(false) : nullptr;
        if (editor && editor->textStorage())
            text = *editor->textStorage();
        else if (identifier == plmoutlinercolumns::title) {
            m_isMeasuring = true;
            // When no row is being prepared and this is not a live call, row is -2. That cannot
            // equal the -1 which m_titleRowInPreparationForEditing holds at rest, so the displayed
            // text is measured and not the edited form.
            text = attributedTitleAndSynopsisForBinderDocument_isEdited(item, row == m_titleRowInPreparationForEditing);
            m_isMeasuring = false;
        } else
            text = platform::AttributedString(objectValueForColumn(identifier, item).toString(),
                {{platform::FontAttributeName, m_defaultFont},
                    {platform::ParagraphStyleAttributeName,
                        QVariant::fromValue(plmoutlinercolumns::spacedStyle(m_defaultFont))}});
        double width = m_view->header()->sectionSize(index);
        // The outline column loses one indentation step more than the item's level, the extra step
        // being for the triangle. At level 1 with steps of 16, a section of 300 leaves 268, the
        // icon takes 20 more, and the text is measured at 244 after the margin below.
        if (identifier == outlineColumn)
            width -= (m_view->levelForItem(item) + 1) * m_view->indentation();
        if (identifier == plmoutlinercolumns::title && !m_options.hidesIcons)
            width -= 20;
        // A deeply nested row in a narrow column could otherwise reach a width of zero or less; 10
        // is the least used for measuring.
        const double container = std::max(10.0, width - 4);
        double h = 0;
        if (!text.isEmpty())
            h = editor ? JXHeightForAttributedStringDrawing(text, true, true, container)
                       : PLMOutlinerLayout::heightOfParagraphs(text, container);
        // Taking the base and the height so far into the maximum keeps the result from dropping
        // below a plain row or below an earlier column. An empty cell thus adds nothing.
        h = std::max({std::ceil(h) + 2, base, height});
        height = h;
    }
    return height;
}

// Answers from the cheapest source that applies: the base height if no visible column can grow,
// the fixed height, the cached height, and only then a measurement. The cache is keyed by unique
// ID, so it holds when rows move, but it must be cleared when text, fonts or widths change.
double PLMOutlinerController::heightOfRowByItem(const PLMBinderDocumentPointer& item)
{
    if (!item || !hasVisibleColumnsThatAllowRowResizing())
        return m_view->rowHeight();
    if (m_options.usesFixedHeightRows)
        return m_fixedRowHeight;
    // The row being typed into skips the cache, because its text changes without the item
    // changing. Its new height is still written back for later calls.
    const bool live = m_view->isEditingWithFieldEditor() && m_liveResizedItem == item;
    if (!live) {
        const auto cached = m_rowHeights.constFind(item->uniqueID());
        if (cached != m_rowHeights.cend())
            return *cached;
    }
    const double height = measuredHeight(item, live);
    m_rowHeights.insert(item->uniqueID(), height);
    return height;
}

std::optional<double> PLMOutlinerController::heightOfRowByItem(
    platform::OutlineView&, const platform::OutlineItem& item)
{
    return heightOfRowByItem(itemOf(item));
}

void PLMOutlinerController::recalculateRowHeights()
{
    m_isRecalculatingHeights = true;
    // The cache must be empty before the view lays out again, or it would be handed the old
    // heights.
    m_rowHeights.clear();
    // Setting the same base height has the view lay its rows out again, asking every height anew.
    m_view->setRowHeight(m_view->rowHeight());
    m_isRecalculatingHeights = false;
}

void PLMOutlinerController::resetLiveResizing()
{
    // The item is let go before the heights are recalculated; otherwise an editor still open on it
    // would be measured in place of the stored text.
    m_liveResizedItem.reset();
    m_rowEditorHeight = 0;
    m_editedText = QVariant();
    recalculateRowHeights();
}

void PLMOutlinerController::outlineView_isPreparingToEditColumn_row(JXRoundedSelectionOutlineView&, int column, int row)
{
    // When an edit is only being moved onto its grown row, the preparation was done when the edit
    // began and must not be repeated.
    if (m_options.titlesOnly || m_rowResizingDuringEdit >= 0)
        return;
    m_titleRowInPreparationForEditing = -1;
    const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
    if (tableColumn && tableColumn->identifier == plmoutlinercolumns::title) {
        // The edited form of a title lacks its number and placeholder, so it can need another
        // height than the displayed one. Setting the row here before recalculating lays it out for
        // the text the editor will hold.
        m_titleRowInPreparationForEditing = row;
        recalculateRowHeights();
    }
}

void PLMOutlinerController::outlineViewDidFinishPreparationForEditing(JXRoundedSelectionOutlineView&)
{
    if (m_options.titlesOnly || m_rowResizingDuringEdit >= 0 || m_titleRowInPreparationForEditing < 0)
        return;
    m_titleRowInPreparationForEditing = -1;
    // If no editor opened, the row returns to the height of its displayed text. If one did, the
    // height prepared for it stays.
    if (!m_view->isEditingWithFieldEditor())
        recalculateRowHeights();
}

std::optional<bool> PLMOutlinerController::outlineView_shouldUseCustomUndoStackForColumn(PLMOutlinerView&, int column)
{
    const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
    return tableColumn && columnWithIdentifierAllowsRowResizing(tableColumn->identifier);
}

std::optional<bool> PLMOutlinerController::outlineViewShouldClearUndoStack(PLMOutlinerView&)
{
    // While a row grows under its editor the edit is still the same one, so its undo steps have to
    // survive.
    return m_rowResizingDuringEdit < 0;
}

// Runs after a change to the text in the editor: it passes the synopsis on to the project, decides
// whether the number of lines may have changed, and if so measures the row and stretches the row
// and the editor together. Fixed row heights or the disabling preference leave the row as it is.
void PLMOutlinerController::outlineViewEditedTextDidChange(PLMOutlinerView&)
{
    if (m_options.usesFixedHeightRows
        || platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOutlinerDisableLiveRowHeightResizing")))
        return;
    const int column = m_view->editedColumn();
    const int row = m_view->editedRow();
    const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
    if (!tableColumn || !columnWithIdentifierAllowsRowResizing(tableColumn->identifier)) {
        m_liveResizedItem.reset();
        return;
    }
    platform::TextView* editor = m_view->fieldEditor(false);
    const PLMBinderDocumentPointer item = itemAtRow(row);
    if (!editor || !editor->textStorage() || !item)
        return;
    // The project is given the synopsis as typed so far, before the edit ends and the setters run.
    // Only the part after the divider is passed, so the title is not mixed into it.
    if (tableColumn->identifier == plmoutlinercolumns::title && !m_options.titlesOnly)
        if (PLMProjectPort* document = mainDocument())
            PLMProjectSavingPort::of(document)->cacheEditsToSynopsis_ofBinderDocument(
                synopsisFromAttributedTitleAndSynopsis(*editor->textStorage()), item);
    const double textHeight = JXHeightForAttributedStringDrawing(*editor->textStorage(), true, true, editor->width());
    const double old = m_rowHeights.value(item->uniqueID(), m_view->rowHeight());
    // At the first change there is no earlier text height, so the row's present height serves for
    // the comparison. From a row of 40, text measuring 42 is ignored, while 57 goes on to resize
    // it.
    if (m_rowEditorHeight <= 0)
        m_rowEditorHeight = old;
    // Changes of a few points do not change the lines.
    if (std::abs(m_rowEditorHeight - textHeight) <= 3)
        return;
    // Updated only once a change is large enough, so several small changes add up against the last
    // accepted height instead of each being ignored in turn.
    m_rowEditorHeight = textHeight;
    m_liveResizedItem = item;
    const double grown = measuredHeight(item, true);
    // The cache gets the new height before the layout below, as the view asks for row heights
    // again there.
    m_rowHeights.insert(item->uniqueID(), grown);
    if (grown == old)
        return;
    // The row takes its new height under the editor, which moves onto the grown cell with its text,
    // selection and undo.
    m_rowResizingDuringEdit = row;
    m_columnResizingDuringEdit = column;
    // With the two fields above set, a layout that stores or reads the edited cell goes through
    // m_editedText, and the undo stack is kept. They must be in place before this call and stay
    // until the layout is done.
    m_view->setRowHeight(m_view->rowHeight());
    m_view->doItemsLayout();
    QRect frame = editor->geometry();
    // The editor grows by the same amount as the row, rounded: from 40 to 57.4 adds 17. The lower
    // limit of 1 keeps the frame valid when a row shrinks a great deal.
    frame.setHeight(std::max(1, frame.height() + int(std::lround(grown - old))));
    editor->setGeometry(frame);
    // Reset only after the layout. Left set, the next finished edit of this kind would be held
    // back in m_editedText and not stored.
    m_rowResizingDuringEdit = -1;
    m_columnResizingDuringEdit = -1;
    m_view->viewport()->update();
}
