/*
 * Fills the quick-search list for a typed string and acts on the row that is chosen or dragged. An
 * update stores the string, gathers rows through PLMQuickSearch and rebuilds the table with one
 * entry per gathered row, so a table row number indexes m_rows directly. Opening and dragging look
 * the item up again by its unique ID at that moment, since the project may have changed after the
 * rows were gathered.
 */
#include "app/search/PLMToolbarSearchResultsController.h"

#include "app/ports/PLMQuickSearchWindowPort.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Image.h"
#include "platform/text/FontManager.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QListWidgetItem>
#include <QPalette>
#include <QPixmap>
#include <QSize>

#include <memory>

PLMToolbarSearchResultsController::PLMToolbarSearchResultsController(PLMQuickSearchWindowPort& project)
    : m_project(project)
    , m_measure(PLMQuickSearch::userFontWidthMeasure())
    , m_table(new JXMenuTableView())
{
    m_table->setObjectName(QStringLiteral("quickSearchResults"));
    // Separators are thin rows between the groups.
    m_table->setSeparatorRowHeight(SeparatorRowHeight);
    // Both callbacks capture this. The destructor deletes the table if it still exists, so they do
    // not outlive the controller.
    m_table->setRowDragging([this](int row) { return dragDataForRow(row); },
        [this](Qt::DropAction action) { m_project.binderItemDragEnded(quint64(action), m_table.data()); });
}

std::unique_ptr<QMimeData> PLMToolbarSearchResultsController::dragDataForRow(int row) const
{
    using Kind = PLMQuickSearchRow::Kind;
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    // Title and synopsis rows drag their item; text rows, headers and rows whose item is gone do not drag.
    const PLMQuickSearchRow& entry = m_rows.at(row);
    if (entry.kind != Kind::Title && entry.kind != Kind::Synopsis)
        return nullptr;
    const PLMBinderDocumentPointer item = m_project.binderDocumentForUniqueID(entry.uuid);
    if (!item)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    if (!m_project.writeBinderItemDrag(*data, item, m_table.data()))
        return nullptr;
    // Closed only once the drag data is written, so a refused drag leaves the menu open.
    m_project.closeSearchMenu();
    return data;
}

PLMToolbarSearchResultsController::~PLMToolbarSearchResultsController()
{
    // The table was made without a parent. If a menu that took it in has already destroyed it, the
    // QPointer is null and the delete does nothing.
    delete m_table.data();
}

void PLMToolbarSearchResultsController::install()
{
    setToolbarSearchResultsMaker([](PLMQuickSearchWindowPort& project) -> std::unique_ptr<PLMToolbarSearchResults> {
        return std::make_unique<PLMToolbarSearchResultsController>(project);
    });
}

JXMenuTableView* PLMToolbarSearchResultsController::tableView() const
{
    return m_table.data();
}

void PLMToolbarSearchResultsController::updateSearchResultsWithString_availableWidth(
    const QString& searchString, double width)
{
    // Kept because opening a row later checks its text range against the string these rows were
    // gathered for, which need not be the string passed in then.
    m_searchString = searchString;
    m_rows = PLMQuickSearch::gatherRows(m_project, searchString, width, m_measure);
    reloadTable();
}

void PLMToolbarSearchResultsController::reloadTable()
{
    // The table may have gone with its menu; m_rows stays filled all the same.
    if (!m_table)
        return;
    using Kind = PLMQuickSearchRow::Kind;
    m_table->clear();
    const QFont userFont = platform::FontManager::userFont();
    QFont headerFont = QApplication::font();
    for (const PLMQuickSearchRow& row : std::as_const(m_rows)) {
        auto* entry = new QListWidgetItem(row.string);
        if (row.kind == Kind::Separator || row.kind == Kind::Header) {
            entry->setFlags(entry->flags() & ~Qt::ItemIsSelectable);
            if (row.kind == Kind::Header) {
                entry->setFont(headerFont);
                entry->setForeground(QApplication::palette().color(QPalette::PlaceholderText));
            }
        } else {
            entry->setFont(userFont);
            // Items sit one step in from their group titles.
            if (row.kind != Kind::FullSearch)
                entry->setText(QStringLiteral("    ") + row.string);
        }
        // A row whose item is gone keeps its gathered text but gets no tooltip or icon.
        if (!row.uuid.isEmpty()) {
            if (const PLMBinderDocumentPointer item = m_project.binderDocumentForUniqueID(row.uuid)) {
                entry->setToolTip(m_project.binderPath(item));
                // An untitled item's row shows the faded title the binder gives it.
                if ((row.kind == Kind::Title || row.kind == Kind::Synopsis)
                    && m_project.displayTitle(item).trimmed().isEmpty()) {
                    if (const QString placeholder = m_project.emptyTitlePlaceholder(item); !placeholder.isEmpty()) {
                        // Replaces the text set above, so the indent has to be added again.
                        entry->setText(QStringLiteral("    ") + placeholder);
                        QFont faded = userFont;
                        faded.setItalic(true);
                        entry->setFont(faded);
                        entry->setForeground(QApplication::palette().color(QPalette::PlaceholderText));
                    }
                }
                // Title and synopsis rows show the item's binder icon; snippets stand alone.
                const platform::Image icon
                    = row.kind == Kind::Text ? platform::Image() : m_project.iconForBinderDocument(item);
                if (!icon.isNull())
                    entry->setIcon(QIcon(QPixmap::fromImage(icon.rasterised(QSize(32, 32)))));
            }
        }
        // Reached once for each gathered row, with none skipped, which keeps table rows and m_rows
        // in step. The separator mark goes by index, so the entry must be in the list first: after
        // the add it is at count() - 1.
        m_table->addItem(entry);
        if (row.kind == Kind::Separator)
            m_table->setSeparatorItem(m_table->count() - 1, true);
    }
}

void PLMToolbarSearchResultsController::openSearchResultAtRowIndex_searchString_modifierFlags(
    qsizetype rowIndex, const QString& searchString, quint64 modifierFlags)
{
    using Kind = PLMQuickSearchRow::Kind;
    if (rowIndex < 0 || rowIndex >= m_rows.size())
        return;
    // A copy, so the row stays valid even if a call on the project leads to m_rows being gathered
    // again.
    const PLMQuickSearchRow row = m_rows.at(rowIndex);
    if (row.kind == Kind::FullSearch) {
        m_project.runFullProjectSearch(searchString);
        return;
    }
    if (row.uuid.isEmpty())
        return;
    const PLMBinderDocumentPointer item = m_project.binderDocumentForUniqueID(row.uuid);
    if (!item)
        return;
    platform::Range range = row.textRange;
    // The text may have been edited since the list was made: a range that no longer marks the match
    // selects nothing rather than something else or beyond the text's end.
    if (!range.isNotFound() && !PLMQuickSearch::rangeStillMatches(m_project.textString(item), range, m_searchString))
        range = platform::Range::notFound();
    const bool option = modifierFlags & platform::ModifierFlag::Option;
    const bool shift = modifierFlags & platform::ModifierFlag::Shift;
    // Option is tested first, so with Option and Shift both held the item goes to the other
    // editor.
    if (option)
        m_project.loadInOtherEditor(item, range);
    else if (shift)
        m_project.showQuickReferencePanel(item, range);
    else
        m_project.loadInCurrentEditor(item, range);
}
