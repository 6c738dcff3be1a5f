#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMChooserWindowPort.h"
#include "app/tools/PLMLabelAndStatusChooser.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "platform/appkit/Toolbar.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <memory>

// A toolbar item that opens a scrolling row of buttons: the project's labels, its statuses, or the icons
// that can be set on the selection. It follows the selection in every toolbar validation.
class PLM_EXPORT PLMLabelAndStatusChooserItem : public platform::ToolbarItem {
public:
    enum class Kind { Label, Status, Icon };

    PLMLabelAndStatusChooserItem(const QString& identifier, Kind kind, std::shared_ptr<PLMChooserWindowPort> services);
    ~PLMLabelAndStatusChooserItem() override;

    static void install();

    void validate() override;
    // Builds the row for the current selection and places it (what opening the item shows).
    void rebuildRow();
    void choose(qint64 tag);
    const PLMLabelAndStatusChooser& model() const { return m_model; }
    QList<QPushButton*> rowButtons() const;
    QScrollArea* rowView() const { return m_scroll; }
    QToolButton* button() const { return m_button; }
    // Ticks the current value's button and centres it in the visible row.
    void selectAndScrollCurrentButtonToCenter();

private:
    Kind m_kind;
    std::shared_ptr<PLMChooserWindowPort> m_services;
    PLMLabelAndStatusChooser m_model;
    QPointer<QToolButton> m_button;
    QPointer<QMenu> m_menu;
    QPointer<QScrollArea> m_scroll;
};
