#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/SortDescriptor.h"

#include <QColor>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <memory>

class PLMSearchResultsController;
namespace platform {
class Menu;
}

// The thin bar above the search results: a pull-down that sorts them in search order, by title or by modified
// date, the last two in either direction. The choice is kept in the project's shared UI state.
class PLM_EXPORT PLMSearchResultsHeaderView : public QWidget {
    Q_OBJECT
public:
    enum SortType : qint64 { SearchOrder = 1, ByTitle = 2, ByDate = 3 };
    static constexpr qint64 DirectionTag = 10;

    explicit PLMSearchResultsHeaderView(PLMSearchResultsController& controller, QWidget* parent = nullptr);
    ~PLMSearchResultsHeaderView() override;

    qint64 sortType() const { return m_sortType; }
    bool ascendingAlphabetically() const { return m_ascendingAlphabetically; }
    bool ascendingDate() const { return m_ascendingDate; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QToolButton* sortPullDown() const { return m_sortPullDown; }
    platform::Menu* sortMenu() const { return m_menu.get(); }

    // Nothing for search order.
    QList<platform::SortDescriptor> sortDescriptors() const;
    // By display title (numbers in titles by value) and by modified date.
    static platform::SortDescriptor titleSortDescriptor(bool ascending);
    static platform::SortDescriptor dateSortDescriptor(bool ascending);
    // The pull-down's choice (tag 10 flips the current direction): applied and written to the UI state.
    void changeSearchOptions(qint64 tag);
    // Applied without writing the UI state.
    void changeSortType(qint64 type);
    void changeSortsDescending(bool descending);
    bool sortsDescending() const;
    // Reads the UI state and applies it.
    void restoreSortOptions();
    // The ticks and the direction item's title and enabling.
    void menuNeedsUpdate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySortDescriptors();
    void updatePullDownWithTitle(const QString& title);
    void updatePullDownFrame();
    QString titleForSortType(qint64 type) const;

    PLMSearchResultsController& m_controller;
    bool m_ascendingAlphabetically = true;
    bool m_ascendingDate = false;
    QColor m_backgroundColor = Qt::white;
    qint64 m_sortType = SearchOrder;
    QPointer<QToolButton> m_sortPullDown;
    std::unique_ptr<platform::Menu> m_menu;
};
