#pragma once

#include "framework/AppKitExport.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Lays its subviews out as columns of one common width that grow and shrink with the view, while the margins
// and gaps between them keep their total. The arrangement is learned from the subviews' frames as they stand
// when they are added or when the view's contents are set up (awakeFromNib): their left-to-right order, the
// left and right margins, all horizontal space beside and between them, and each column's distance from the
// top and the bottom. A column's height can be capped.
class JX_EXPORT JXProportionalColumnsView : public QWidget {
    Q_OBJECT
public:
    explicit JXProportionalColumnsView(QWidget* parent = nullptr);
    ~JXProportionalColumnsView() override;

    // Learns the arrangement from the views' current frames.
    void updateOrderedSubviewsWithViews(const QList<QWidget*>& views);
    // After the children have their designed frames: learns from them.
    void awakeFromNib();

    QList<QWidget*> orderedSubviews() const;
    double leftBorder() const { return m_leftBorder; }
    void setLeftBorder(double border) { m_leftBorder = border; }
    double rightBorder() const { return m_rightBorder; }
    void setRightBorder(double border) { m_rightBorder = border; }
    double totalPadding() const { return m_totalPadding; }
    void setTotalPadding(double padding) { m_totalPadding = padding; }

    // 0 or less: no cap. A cap applies at once, keeping each column's top edge.
    double maxHeight() const { return m_maxHeight; }
    void setMaxHeight(double height);

    // Gives the view the frame and the columns their places in it.
    void setFrame(const QRect& frame);
    // The columns' frames for a size of the view.
    QList<QRect> columnFramesForSize(const QSize& size) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QList<QWidget*> childViews() const;

    QList<QPointer<QWidget>> m_orderedSubviews;
    double m_leftBorder = 0;
    double m_rightBorder = 0;
    double m_totalPadding = 0;
    QList<double> m_topBorders;
    QList<double> m_bottomBorders;
    double m_maxHeight = 0;
    bool m_layingOut = false;
};
