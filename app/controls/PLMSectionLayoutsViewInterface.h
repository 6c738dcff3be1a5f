#pragma once

// The view of section layout boxes as its owners see it: what it asks of its data source and delegate, and
// what they may tell it (JXSectionLayoutsView is the view).

#include "app/PlumenerExport.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

class PLMSectionLayoutsViewInterface;
class QWidget;

class PLM_EXPORT PLMSectionLayoutsViewDataSource {
public:
    virtual ~PLMSectionLayoutsViewDataSource() = default;
    virtual quint64 numberOfSectionsInSectionLayoutsView(PLMSectionLayoutsViewInterface& view) = 0;
    virtual std::optional<platform::AttributedString> sectionLayoutsView_attributedStringForSection(
        PLMSectionLayoutsViewInterface& view, qint64 index)
        = 0;
    virtual QString sectionLayoutsView_titleForSection(PLMSectionLayoutsViewInterface& view, qint64 index) = 0;
};

class PLM_EXPORT PLMSectionLayoutsViewDelegate {
public:
    virtual ~PLMSectionLayoutsViewDelegate() = default;
    virtual quint64 sectionLayoutsView_pagePaddingForSection(PLMSectionLayoutsViewInterface&, qint64) { return 0; }
    // 1 page break, 2 section break, 3 custom text, anything else none; the out-values may be null.
    virtual qint64 sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
        PLMSectionLayoutsViewInterface&, qint64, QString*, QString*)
    {
        return 0;
    }
    virtual QString sectionLayoutsView_betweenCustomSeparatorTypeForSection(PLMSectionLayoutsViewInterface&, qint64)
    {
        return {};
    }
    virtual void sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(
        PLMSectionLayoutsViewInterface&, platform::MutableAttributedString&, platform::Range)
    {
    }
    // The box's tool tip; nothing: none.
    virtual std::optional<QString> sectionLayoutsView_toolTipForSection(PLMSectionLayoutsViewInterface&, qint64)
    {
        return std::nullopt;
    }
    // 0 the default border, 1 a solid line, other values none.
    virtual qint64 sectionLayoutsView_flatBorderTypeForSection(PLMSectionLayoutsViewInterface&, qint64) { return 0; }
    // Invalid: white.
    virtual QColor sectionLayoutsView_backgroundColorForSection(PLMSectionLayoutsViewInterface&, qint64) { return {}; }
    // A single click released on a box, when the view reports clicks.
    virtual void sectionLayoutsView_didClickSection(PLMSectionLayoutsViewInterface&, qint64) { }
    virtual void sectionLayoutsViewSelectionDidChange(PLMSectionLayoutsViewInterface&) { }
    virtual void sectionLayoutsView_didDoubleClickSection(PLMSectionLayoutsViewInterface&, qint64) { }
    virtual bool sectionLayoutsView_showsEditIconForSection(PLMSectionLayoutsViewInterface&, qint64) { return false; }
    virtual void sectionLayoutsView_didClickEditIconForSection_iconRect(
        PLMSectionLayoutsViewInterface&, qint64, const QRectF&)
    {
    }
};

class PLM_EXPORT PLMSectionLayoutsViewInterface {
public:
    virtual ~PLMSectionLayoutsViewInterface() = default;
    // The view's widget (owned by whoever holds it in a layout).
    virtual QWidget* view() = 0;
    // The widget the boxes are drawn in (inside the view's scrolling), whose coordinates the rectangles use.
    virtual QWidget* documentView() = 0;
    virtual void setDataSource(PLMSectionLayoutsViewDataSource* dataSource) = 0;
    virtual void setDelegate(PLMSectionLayoutsViewDelegate* delegate) = 0;
    // -1: none. Setting a new index tells the delegate that the selection changed.
    virtual qint64 selectedSectionIndex() const = 0;
    virtual void setSelectedSectionIndex(qint64 index) = 0;
    virtual qint64 highlightedEditIconIndex() const = 0;
    virtual void setHighlightedEditIconIndex(qint64 index) = 0;
    virtual void setSeparatorsFont(const std::optional<QFont>& font) = 0;
    virtual void setShowsTitles(bool shows) = 0;
    virtual void setAllowsSelection(bool allows) = 0;
    virtual void reloadData() = 0;
    virtual void scrollSectionAtIndexToCenter(qint64 index) = 0;
    virtual void scrollToOrigin() = 0;
    // The box's rectangle and its edit icon's, in the view's coordinates (empty for an index out of range).
    virtual QRectF rectOfSection(qint64 index) const = 0;
    virtual QRectF editIconRectOfSection(qint64 index) const = 0;
};
