#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/tables/JXMenuTableView.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class PLMMainDocument;
class JXNavigationToolbarView;

// The quick-search results of one navigation view: a menu-like list (which the view shows under its field)
// refreshed for a search string, and the opening of a chosen row.
class PLM_EXPORT PLMToolbarSearchResults {
public:
    virtual ~PLMToolbarSearchResults();
    virtual JXMenuTableView* tableView() const = 0;
    virtual void updateSearchResultsWithString_availableWidth(const QString& searchString, double width) = 0;
    virtual void openSearchResultAtRowIndex_searchString_modifierFlags(
        qsizetype row, const QString& searchString, quint64 modifierFlags)
        = 0;
};

// Until the project's quick search comes: the items whose titles hold the string (case-insensitive, in
// binder order, at most 50), opened in the focused editor.
class PLM_EXPORT PLMToolbarSearchResultsStandIn : public PLMToolbarSearchResults {
public:
    using Opener = std::function<void(const PLMBinderDocumentPointer&)>;
    PLMToolbarSearchResultsStandIn(PLMMainDocument* document, Opener opener);
    ~PLMToolbarSearchResultsStandIn() override;

    JXMenuTableView* tableView() const override;
    void updateSearchResultsWithString_availableWidth(const QString& searchString, double width) override;
    void openSearchResultAtRowIndex_searchString_modifierFlags(
        qsizetype row, const QString& searchString, quint64 modifierFlags) override;
    const PLMBinderDocumentList& results() const { return m_results; }

private:
    PLMMainDocument* m_document;
    Opener m_opener;
    // The navigation view's menu holds the list once it is installed; whichever goes first takes it along.
    QPointer<JXMenuTableView> m_table;
    PLMBinderDocumentList m_results;
};
