#pragma once

#include "platform/PlatformExport.h"

#include <QHash>
#include <QStackedWidget>
#include <QString>
#include <functional>

namespace platform {

// A tab view without tabs: one item shown at a time, items named by identifier (the platform's tabless
// tab view). Selecting an unknown identifier changes nothing.
class PLM_PLATFORM_EXPORT TabView : public QStackedWidget {
public:
    explicit TabView(QWidget* parent = nullptr);
    ~TabView() override;

    // Adds the view (the tab view takes it as a child) under the identifier.
    void addTabViewItem(const QString& identifier, QWidget* view);
    QWidget* viewForIdentifier(const QString& identifier) const { return m_items.value(identifier); }
    bool hasTabViewItem(const QString& identifier) const { return m_items.contains(identifier); }
    // Answers whether an item of that identifier exists (and is now selected).
    bool selectTabViewItemWithIdentifier(const QString& identifier);
    // "" while nothing is selected.
    QString selectedIdentifier() const;
    // Called after a selection changed the shown item.
    void setDidSelectHandler(std::function<void(const QString&)> handler) { m_didSelect = std::move(handler); }

private:
    QHash<QString, QWidget*> m_items;
    std::function<void(const QString&)> m_didSelect;
};

} // namespace platform
