/*
 * Searches the binder's titles for the typed text and lists the matches in a menu-like table. Each
 * update rebuilds the found items and the table's rows in the same order, so the number of a
 * chosen row is also an index into the found items. At most 50 items are kept.
 */
#include "app/window/PLMToolbarSearchResults.h"

#include "app/binder/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"

#include "framework/tables/JXMenuTableView.h"

namespace {

constexpr int MaximumResults = 50;

// Goes depth first, an item before its children, so matches follow the binder's order. The limit
// is tested before each item at every depth: once 50 are found, all the levels return.
void collectMatches(const PLMBinderDocumentList& items, const QString& text, PLMBinderDocumentList& found)
{
    for (const PLMBinderDocumentPointer& item : items) {
        if (found.size() >= MaximumResults)
            return;
        if (item->title().contains(text, Qt::CaseInsensitive))
            found.append(item);
        collectMatches(item->binderChildren(), text, found);
    }
}

} // namespace

PLMToolbarSearchResults::~PLMToolbarSearchResults() = default;

PLMToolbarSearchResultsStandIn::PLMToolbarSearchResultsStandIn(PLMMainDocument* document, Opener opener)
    : m_document(document)
    , m_opener(std::move(opener))
    , m_table(new JXMenuTableView())
{
    m_table->setObjectName(QStringLiteral("quickSearchResults"));
}

PLMToolbarSearchResultsStandIn::~PLMToolbarSearchResultsStandIn()
{
    delete m_table.data();
}

JXMenuTableView* PLMToolbarSearchResultsStandIn::tableView() const
{
    return m_table.data();
}

void PLMToolbarSearchResultsStandIn::updateSearchResultsWithString_availableWidth(const QString& searchString, double)
{
    // Emptied before the table is checked, so no row of an earlier search can still be opened.
    m_results.clear();
    if (!m_table)
        return;
    m_table->clear();
    const QString text = searchString.trimmed();
    PLMBinderController* binder = m_document ? m_document->binderController() : nullptr;
    // Every title contains the empty text, so without this test a search of spaces only, empty
    // after the trim, would list the first 50 items.
    if (!text.isEmpty() && binder)
        collectMatches(binder->contents(), text, m_results);
    for (const PLMBinderDocumentPointer& item : m_results)
        m_table->addItem(item->displayTitleForMainDocument(m_document));
}

void PLMToolbarSearchResultsStandIn::openSearchResultAtRowIndex_searchString_modifierFlags(
    qsizetype row, const QString&, quint64)
{
    if (row >= 0 && row < m_results.size() && m_opener)
        m_opener(m_results.at(row));
}
