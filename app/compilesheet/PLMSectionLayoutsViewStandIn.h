#pragma once

#include "app/compilesheet/PLMSectionLayoutsViewInterface.h"

#include <QPointer>
#include <QRectF>
#include <memory>
#include <vector>

class QScrollArea;
class PLMSectionLayoutsCanvas;

// The section layouts view until the format editor's one is built: a scrolling column of boxes, each with its
// title above, the separator before it as a labelled dashed line, the sample text inside and an edit icon in
// its top right corner under the mouse. A click toggles the selection, a double click and a click on the
// edit icon go to the delegate.
class PLM_EXPORT PLMSectionLayoutsViewStandIn : public PLMSectionLayoutsViewInterface {
public:
    PLMSectionLayoutsViewStandIn();
    ~PLMSectionLayoutsViewStandIn() override;

    QWidget* view() override;
    QWidget* documentView() override;
    void setDataSource(PLMSectionLayoutsViewDataSource* dataSource) override { m_dataSource = dataSource; }
    void setDelegate(PLMSectionLayoutsViewDelegate* delegate) override;
    qint64 selectedSectionIndex() const override { return m_selectedIndex; }
    void setSelectedSectionIndex(qint64 index) override;
    qint64 highlightedEditIconIndex() const override { return m_highlightedEditIconIndex; }
    void setHighlightedEditIconIndex(qint64 index) override;
    void setSeparatorsFont(const std::optional<QFont>& font) override { m_separatorsFont = font; }
    void setShowsTitles(bool shows) override;
    void setAllowsSelection(bool allows) override;
    void reloadData() override;
    void scrollSectionAtIndexToCenter(qint64 index) override;
    void scrollToOrigin() override;
    QRectF rectOfSection(qint64 index) const override;
    QRectF editIconRectOfSection(qint64 index) const override;

    bool showsTitles() const { return m_showsTitles; }
    bool allowsSelection() const { return m_allowsSelection; }
    const std::optional<QFont>& separatorsFont() const { return m_separatorsFont; }
    // How often the boxes were asked for again and scrolled back to their top.
    int reloadCount() const { return m_reloadCount; }
    int scrollToOriginCount() const { return m_scrollToOriginCount; }
    // The section under a point of the document view (-1: none), and whether it is on its edit icon.
    qint64 sectionAtPoint(QPointF point, bool* onEditIcon = nullptr) const;
    // What a click, a double click and the mouse's moving at a point do.
    void clickAtPoint(QPointF point);
    void doubleClickAtPoint(QPointF point);
    void hoverAtPoint(QPointF point);

private:
    friend class PLMSectionLayoutsCanvas;
    struct Box {
        QRectF titleRect;
        QRectF separatorRect;
        QRectF boxRect;
        QRectF betweenRect;
        QString title;
        qint64 separatorType = 0;
        QString separatorText;
        QString parenthetical;
        QString between;
        platform::AttributedString text;
        qint64 border = 0;
        QColor background;
        bool editable = false;
    };
    void layOutBoxes();

    // Owned until a layout gives it a parent; the boxes go with it.
    QPointer<QScrollArea> m_scrollArea;
    QPointer<PLMSectionLayoutsCanvas> m_canvas;
    PLMSectionLayoutsViewDataSource* m_dataSource = nullptr;
    PLMSectionLayoutsViewDelegate* m_delegate = nullptr;
    std::vector<Box> m_boxes;
    qint64 m_selectedIndex = -1;
    qint64 m_highlightedEditIconIndex = -1;
    qint64 m_hoveredIndex = -1;
    std::optional<QFont> m_separatorsFont;
    bool m_showsTitles = true;
    bool m_allowsSelection = true;
    int m_reloadCount = 0;
    int m_scrollToOriginCount = 0;
};
