#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <QWidget>

// The row of filter options of an editor's filter bar: a check box and five pop-ups laid out side by side
// whenever the row's size changes. The controls keep their vertical place and height; the first two also
// their horizontal place. It holds no filter state.
class PLM_EXPORT PLMFilteringControlsHolder : public QWidget {
    Q_OBJECT
public:
    explicit PLMFilteringControlsHolder(QWidget* parent = nullptr);

    // The controls (inside this view, not owned).
    QWidget* filterCheckbox() const { return m_filterCheckbox; }
    void setFilterCheckbox(QWidget* control) { m_filterCheckbox = control; }
    QWidget* filterPopUp() const { return m_filterPopUp; }
    void setFilterPopUp(QWidget* control) { m_filterPopUp = control; }
    QWidget* placementPopUp() const { return m_placementPopUp; }
    void setPlacementPopUp(QWidget* control) { m_placementPopUp = control; }
    QWidget* itemMetaDataPopUp() const { return m_itemMetaDataPopUp; }
    void setItemMetaDataPopUp(QWidget* control) { m_itemMetaDataPopUp = control; }
    QWidget* includedPopUp() const { return m_includedPopUp; }
    void setIncludedPopUp(QWidget* control) { m_includedPopUp = control; }
    QWidget* labelStatusPopUp() const { return m_labelStatusPopUp; }
    void setLabelStatusPopUp(QWidget* control) { m_labelStatusPopUp = control; }

    // The widths at a row width: first the check box and filter pop-up (C), then the placement and metadata
    // pop-ups (B), then the included and label or status pop-ups (A).
    struct ControlWidths {
        int first = 0;
        int second = 0;
        int third = 0;
        bool operator==(const ControlWidths&) const = default;
    };
    static ControlWidths controlWidthsForWidth(int width);
    void layoutFilterControls();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_filterCheckbox;
    QPointer<QWidget> m_filterPopUp;
    QPointer<QWidget> m_placementPopUp;
    QPointer<QWidget> m_itemMetaDataPopUp;
    QPointer<QWidget> m_includedPopUp;
    QPointer<QWidget> m_labelStatusPopUp;
};
