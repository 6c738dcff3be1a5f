/*
 * Paints a one-colour bar with an optional line along its top edge, both depending on the list the
 * controller currently shows. setCollectionController stores the lists and makes this view an
 * event filter on each list and its scroll bars; those events and the bars' range changes end in
 * updateDrawsDivider, which repaints only when the answer changes. The fill colour arrives through
 * setBackgroundColor, called directly or by takeBinderColorIfShown. paintEvent asks for both
 * colours afresh, so a switch of appearance needs no stored state.
 */
#include "PLMBinderFooterView.h"

#include "app/binder/PLMCollection.h"
#include "app/ports/PLMCollectionsPort.h"

#include "app/metadata/PLMViewAppearance.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/TableView.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace binderfooter {

const QString QuaternaryLabelColor = QStringLiteral("PlumenerQuaternaryLabelColor");
const QString TertiaryLabelColor = QStringLiteral("PlumenerTertiaryLabelColor");

QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

} // namespace binderfooter

using namespace binderfooter;

PLMBinderFooterView::PLMBinderFooterView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("binderFooterView"));
    // No sender is named here, so the handler itself compares the notification's object with the
    // binder.
    m_backgroundObserver = platform::observe(JXOutlineViewDidUpdateBackgroundColorNotification, nullptr,
        [this](const platform::Notification& note) { binderBackgroundColorDidChange(note); });
}

PLMBinderFooterView::~PLMBinderFooterView()
{
    stopObservingLists();
}

void PLMBinderFooterView::setFooterStyle(quint64 style)
{
    m_footerStyle = style;
    update();
}

void PLMBinderFooterView::stopObservingLists()
{
    // A list may be destroyed before this view; its QPointer then reads null and is skipped.
    for (const QPointer<QObject>& watched : std::as_const(m_watched))
        if (watched)
            watched->removeEventFilter(this);
    m_watched.clear();
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
}

void PLMBinderFooterView::observeList(QAbstractScrollArea* list)
{
    if (!list)
        return;
    // A list's frame, and whether its scrollers show (which its content's size decides).
    for (QObject* watched : {static_cast<QObject*>(list), static_cast<QObject*>(list->verticalScrollBar()),
             static_cast<QObject*>(list->horizontalScrollBar())}) {
        watched->installEventFilter(this);
        m_watched << watched;
    }
    // Growing content changes a bar's range without resizing the list, so the ranges are followed
    // as well as the events.
    for (QScrollBar* bar : {list->verticalScrollBar(), list->horizontalScrollBar()})
        m_connections << connect(bar, &QScrollBar::rangeChanged, this, [this] { sourceListFrameDidChange(); });
}

void PLMBinderFooterView::setCollectionController(PLMCollectionsPort* controller)
{
    // The old lists are let go before the members change; otherwise a second call with the same
    // controller would leave two range connections on each scroll bar.
    stopObservingLists();
    m_collectionsController = controller;
    // Without a main window controller the lists stay null although the controller is kept;
    // listAbove then returns null and the divider state stays as it was.
    const bool inWindow = controller && controller->mainWindowController();
    m_binder = inWindow ? controller->binder() : nullptr;
    m_searchResultsTable = inWindow ? controller->searchResultsTableView() : nullptr;
    m_arbitraryCollectionTable = inWindow ? controller->arbitraryCollectionTableView() : nullptr;
    if (!controller)
        return;
    observeList(m_binder);
    observeList(m_searchResultsTable);
    observeList(m_arbitraryCollectionTable);
}

void PLMBinderFooterView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    updateDrawsDivider();
    update();
}

QAbstractScrollArea* PLMBinderFooterView::listAbove() const
{
    if (!m_collectionsController)
        return nullptr;
    switch (m_collectionsController->currentCollectionType()) {
    case PLMCollection::BinderType:
        return m_binder;
    case PLMCollection::ArbitraryType:
        return m_arbitraryCollectionTable;
    default:
        // Every type other than the two above falls to the search results table.
        return m_searchResultsTable;
    }
}

// A list without a vertical scroller gets the divider at once. With a vertical scroller that is
// hidden, the horizontal one decides: (true, false, true, false) gives false, (true, false, true,
// true) gives true.
bool PLMBinderFooterView::drawsDividerForScrollers(
    bool hasVerticalScroller, bool verticalScrollerShown, bool hasHorizontalScroller, bool horizontalScrollerShown)
{
    if (!hasVerticalScroller || verticalScrollerShown)
        return true;
    return hasHorizontalScroller && horizontalScrollerShown;
}

void PLMBinderFooterView::updateDrawsDividerForScrollView(const QAbstractScrollArea* scrollView)
{
    if (!scrollView)
        return;
    // A policy of ScrollBarAlwaysOff counts as having no scroller. Visibility is asked relative to
    // the list, so the answer does not turn false merely because the window is hidden.
    const bool draws = drawsDividerForScrollers(scrollView->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff,
        scrollView->verticalScrollBar()->isVisibleTo(scrollView),
        scrollView->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff,
        scrollView->horizontalScrollBar()->isVisibleTo(scrollView));
    if (draws == m_drawsDivider)
        return;
    m_drawsDivider = draws;
    update();
}

void PLMBinderFooterView::updateDrawsDivider()
{
    updateDrawsDividerForScrollView(listAbove());
}

void PLMBinderFooterView::sourceListFrameDidChange()
{
    updateDrawsDivider();
}

bool PLMBinderFooterView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    // The ToParent events also arrive when a child is shown or hidden while its window is off
    // screen, where plain Show and Hide do not.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        sourceListFrameDidChange();
        break;
    default:
        break;
    }
    // The base returns false, so the lists and bars still receive the events observed here.
    return QWidget::eventFilter(watched, event);
}

// While another collection type is current this does nothing, and the footer keeps the colour it
// last had.
void PLMBinderFooterView::takeBinderColorIfShown()
{
    if (m_collectionsController && m_binder
        && m_collectionsController->currentCollectionType() == PLMCollection::BinderType)
        setBackgroundColor(m_binder->backgroundColor());
}

void PLMBinderFooterView::binderBackgroundColorDidChange(const platform::Notification& notification)
{
    if (m_binder && notification.object == static_cast<const void*>(m_binder.data()))
        takeBinderColorIfShown();
}

// Changes of the binder's colour are ignored while another list is current, so the colour is
// fetched again whenever the footer appears.
void PLMBinderFooterView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    takeBinderColorIfShown();
}

bool PLMBinderFooterView::usesDarkAppearance() const
{
    return PLMViewAppearance::showsDarkAppearance(this);
}

QColor PLMBinderFooterView::currentFillColor() const
{
    if (m_backgroundColor.isValid())
        return m_backgroundColor;
    return usesDarkAppearance() ? grey(0.15) : grey(0.98);
}

// Without a background colour m_drawsDivider is not consulted and the divider is chosen by
// appearance alone. With one, an invalid colour tells paintEvent to draw no line, and the footer
// style picks between a shade of the background and a catalog colour.
QColor PLMBinderFooterView::currentDividerColor() const
{
    const bool dark = usesDarkAppearance();
    if (!m_backgroundColor.isValid())
        return dark ? platform::NamedColorCatalog::main().colorNamed(TertiaryLabelColor, true) : grey(0.82);
    if (!m_drawsDivider)
        return {};
    if (m_footerStyle == GradientDivider)
        return JXColorAdditions::blendedColor(m_backgroundColor, 0.3, Qt::black);
    return platform::NamedColorCatalog::main().colorNamed(QuaternaryLabelColor, dark);
}

void PLMBinderFooterView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, currentFillColor());
    const QColor divider = currentDividerColor();
    if (!divider.isValid())
        return;
    const QRect line(0, 0, width(), 1);
    if (m_backgroundColor.isValid() && m_footerStyle == GradientDivider) {
        // The line reaches past both ends and fades into the bar there.
        const QRect wide = line.adjusted(-3, 0, 3, 0);
        // QRect::right() is one less than the true edge, hence the + 1. For a width of 200 the
        // gradient runs from -3 to 203, so the full divider colour falls at 100, the middle of the
        // bar, and the gradient spans the whole width even when only part is dirty.
        QLinearGradient gradient(wide.left(), 0, wide.right() + 1, 0);
        gradient.setColorAt(0, m_backgroundColor);
        gradient.setColorAt(0.5, divider);
        gradient.setColorAt(1, m_backgroundColor);
        painter.fillRect(wide, gradient);
        return;
    }
    painter.fillRect(line.intersected(dirty), divider);
}
