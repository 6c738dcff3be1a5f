#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/search/PLMQuickSearch.h"
#include "framework/tables/JXMenuTableView.h"

#include <QList>
#include <QPointer>

class PLMQuickSearchWindowPort;

// The quick-search list of one navigation view: title, synopsis and text matches of the project for the
// typed string, and the opening of a chosen row in an editor or a quick reference panel.
class PLM_EXPORT PLMToolbarSearchResultsController : public PLMToolbarSearchResults {
public:
    // The services must outlive the controller.
    explicit PLMToolbarSearchResultsController(PLMQuickSearchWindowPort& project);
    // The height of the separator rows between the groups; the others have the table's row height.
    static constexpr int SeparatorRowHeight = 8;
    ~PLMToolbarSearchResultsController() override;

    // Makes the lists of every project window from now on.
    static void install();

    JXMenuTableView* tableView() const override;
    void updateSearchResultsWithString_availableWidth(const QString& searchString, double width) override;
    void openSearchResultAtRowIndex_searchString_modifierFlags(
        qsizetype row, const QString& searchString, quint64 modifierFlags) override;

    const QList<PLMQuickSearchRow>& searchResults() const { return m_rows; }
    // Snippets are measured with it (the user's font unless a test sets another).
    void setWidthMeasure(PLMQuickSearch::WidthMeasure measure) { m_measure = std::move(measure); }

    // What a row dragged out carries: its item as the binder drags it (title and synopsis rows only; the search
    // menu is closed for the drag), or none.
    std::unique_ptr<QMimeData> dragDataForRow(int row) const;

private:
    void reloadTable();

    PLMQuickSearchWindowPort& m_project;
    PLMQuickSearch::WidthMeasure m_measure;
    // The navigation view's menu holds the list once it is installed; whichever goes first takes it along.
    QPointer<JXMenuTableView> m_table;
    QList<PLMQuickSearchRow> m_rows;
    // The string the rows were gathered for.
    QString m_searchString;
};
