#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class JXOutlineView;
class PLMCollectionsPort;
class QAbstractScrollArea;
namespace platform {
class TableView;
}

// The bar below the sidebar's lists, painted in the shown list's background colour, with a divider along
// its top while the list above it scrolls. Without a colour it draws the sidebar's own grey.
class PLM_EXPORT PLMBinderFooterView : public QWidget {
    Q_OBJECT
public:
    enum FooterStyle : quint64 { PlainDivider = 0, GradientDivider = 1 };

    explicit PLMBinderFooterView(QWidget* parent = nullptr);
    ~PLMBinderFooterView() override;

    quint64 footerStyle() const { return m_footerStyle; }
    void setFooterStyle(quint64 style);
    // Takes the three lists from the controller and follows their sizes and scrollers; nullptr lets go.
    void setCollectionController(PLMCollectionsPort* controller);
    PLMCollectionsPort* collectionsController() const { return m_collectionsController; }
    // Invalid: the sidebar's own grey.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool drawsDivider() const { return m_drawsDivider; }

    // The list shown above the footer for the controller's current collection.
    QAbstractScrollArea* listAbove() const;
    void updateDrawsDivider();
    void updateDrawsDividerForScrollView(const QAbstractScrollArea* scrollView);
    // The rule: a list that cannot scroll down (its vertical scroller hidden) needs no divider unless it
    // shows a horizontal scroller.
    static bool drawsDividerForScrollers(
        bool hasVerticalScroller, bool verticalScrollerShown, bool hasHorizontalScroller, bool horizontalScrollerShown);

    // The colours drawn now: the fill and the divider (invalid when no divider is drawn).
    QColor currentFillColor() const;
    QColor currentDividerColor() const;

    void binderBackgroundColorDidChange(const platform::Notification& notification);
    void sourceListFrameDidChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopObservingLists();
    void observeList(QAbstractScrollArea* list);
    void takeBinderColorIfShown();
    bool usesDarkAppearance() const;

    quint64 m_footerStyle = PlainDivider;
    PLMCollectionsPort* m_collectionsController = nullptr;
    QPointer<JXOutlineView> m_binder;
    QPointer<platform::TableView> m_searchResultsTable;
    QPointer<platform::TableView> m_arbitraryCollectionTable;
    QList<QPointer<QObject>> m_watched;
    QList<QMetaObject::Connection> m_connections;
    QColor m_backgroundColor;
    bool m_drawsDivider = false;
    platform::ObserverToken m_backgroundObserver;
};
