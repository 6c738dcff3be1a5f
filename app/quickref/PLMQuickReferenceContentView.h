#pragma once

#include "app/PlumenerExport.h"

#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class QComboBox;

// The content view of a quick reference panel: it draws the header bar band at the top (pushed down by the
// top offset, room for a format bar) and the footer band at the bottom behind the panel's controls, and
// gives right clicks in the header bar a menu of their own.
class PLM_EXPORT PLMQuickReferenceContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerBarHeight = 30;
    static constexpr int footerBandHeight = 26;

    explicit PLMQuickReferenceContentView(QWidget* parent = nullptr);

    double topOffset() const { return m_topOffset; }
    // Redraws the whole view.
    void setTopOffset(double points);
    // The band along the top edge, moved down by a positive top offset.
    QRect headerBarRect() const;
    // The header bar's menu for a click inside it (possibly none); elsewhere the widget's own menu.
    QMenu* menuForPoint(const QPoint& point) const;

    QComboBox* metaDataPopup() const { return m_metaDataPopup; }
    void setMetaDataPopup(QComboBox* popup) { m_metaDataPopup = popup; }
    QMenu* headerBarContextualMenu() const { return m_headerBarContextualMenu; }
    void setHeaderBarContextualMenu(QMenu* menu) { m_headerBarContextualMenu = menu; }
    // The menu elsewhere in the view (none by default).
    void setDefaultContextualMenu(QMenu* menu) { m_defaultMenu = menu; }

    // Dark appearance: no bands filled, only the lines drawn. Unset, the application's palette decides.
    void setDarkOverride(std::optional<bool> dark)
    {
        m_darkOverride = dark;
        update();
    }
    bool isDark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    double m_topOffset = 0;
    QPointer<QComboBox> m_metaDataPopup;
    QPointer<QMenu> m_headerBarContextualMenu;
    QPointer<QMenu> m_defaultMenu;
    std::optional<bool> m_darkOverride;
};
