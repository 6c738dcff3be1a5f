/*
 * Keeps a hash from identifier to page beside the stacked widget's own pages, so that pages are
 * added, replaced and shown by name.
 */
#include "platform/appkit/TabView.h"

namespace platform {

TabView::TabView(QWidget* parent)
    : QStackedWidget(parent)
{
}

TabView::~TabView() = default;

void TabView::addTabViewItem(const QString& identifier, QWidget* view)
{
    if (QWidget* old = m_items.value(identifier)) {
        removeWidget(old);
        delete old;
    }
    m_items.insert(identifier, view);
    // The first page added becomes current by itself, without a call to the handler.
    addWidget(view);
}

bool TabView::selectTabViewItemWithIdentifier(const QString& identifier)
{
    QWidget* view = m_items.value(identifier);
    if (!view)
        return false;
    // Selecting the page already shown answers true without calling the handler.
    if (currentWidget() != view) {
        setCurrentWidget(view);
        if (m_didSelect)
            m_didSelect(identifier);
    }
    return true;
}

QString TabView::selectedIdentifier() const
{
    QWidget* current = currentWidget();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.value() == current)
            return it.key();
    }
    return {};
}

} // namespace platform
