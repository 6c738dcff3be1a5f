/*
 * Replaces the section layouts view with an object that stores each setting, counts reloads and
 * scrolls to the origin, and draws nothing of its own. The owner sets a data source and a
 * delegate, but the fake never asks the source for anything. Only a change of selection has an
 * effect beyond the record, as it is passed on to the delegate.
 */
#pragma once

#include "app/controls/PLMSectionLayoutsViewInterface.h"

#include <QWidget>

// A section layouts view that only records what its owner asks of it.
class FakeSectionLayoutsView : public PLMSectionLayoutsViewInterface {
public:
    QWidget* view() override { return &m_widget; }
    QWidget* documentView() override { return &m_widget; }
    void setDataSource(PLMSectionLayoutsViewDataSource* source) override { dataSource = source; }
    void setDelegate(PLMSectionLayoutsViewDelegate* newDelegate) override { delegate = newDelegate; }
    qint64 selectedSectionIndex() const override { return selected; }
    // The index is stored before the delegate is told, so a delegate that asks for the selection
    // during the call gets the new one. It is told even when the index is the same as before.
    void setSelectedSectionIndex(qint64 index) override
    {
        selected = index;
        if (delegate)
            delegate->sectionLayoutsViewSelectionDidChange(*this);
    }
    qint64 highlightedEditIconIndex() const override { return highlighted; }
    void setHighlightedEditIconIndex(qint64 index) override { highlighted = index; }
    void setSeparatorsFont(const std::optional<QFont>& font) override { separatorsFont = font; }
    void setShowsTitles(bool shows) override { showsTitles = shows; }
    void setAllowsSelection(bool allows) override { allowsSelection = allows; }
    void reloadData() override { ++reloadCount; }
    void scrollSectionAtIndexToCenter(qint64 index) override { centred = index; }
    void scrollToOrigin() override { ++scrollToOriginCount; }
    // No layout is computed, so every section has an empty rectangle, whatever its index.
    QRectF rectOfSection(qint64) const override { return {}; }
    QRectF editIconRectOfSection(qint64) const override { return {}; }

    PLMSectionLayoutsViewDataSource* dataSource = nullptr;
    PLMSectionLayoutsViewDelegate* delegate = nullptr;
    // Starts at -1 so that an index never set differs from the first section, 0.
    qint64 selected = -1;
    qint64 highlighted = -1;
    qint64 centred = -1;
    std::optional<QFont> separatorsFont;
    bool showsTitles = true;
    bool allowsSelection = true;
    int reloadCount = 0;
    int scrollToOriginCount = 0;

private:
    QWidget m_widget;
};
