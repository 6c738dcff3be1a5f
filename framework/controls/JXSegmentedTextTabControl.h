#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class QTabWidget;

// Posted on the default centre with the control as object: before a click selects another tab (user info
// "ClickedTabIndex", the index being selected), after it did, and whenever the tab view selects a tab.
inline const QString JXSegmentedTextTabControlWillChangeTabNotification
    = QStringLiteral("JXSegmentedTextTabControlWillChangeTabNotification");
inline const QString JXSegmentedTextTabControlDidChangeTabNotification
    = QStringLiteral("JXSegmentedTextTabControlDidChangeTabNotification");
inline const QString JXSegmentedTextTabControlTabViewDidChangeTabNotification
    = QStringLiteral("JXSegmentedTextTabControlTabViewDidChangeTabNotification");

// A row of text-only tab labels that drives a tab view (a QTabWidget whose own tab bar is hidden): one segment
// per tab, the selected one on a rounded pill. The segments are centred with even gaps when they fit, else
// they share the width equally.
class JX_EXPORT JXSegmentedTextTabControl : public QWidget {
    Q_OBJECT
public:
    explicit JXSegmentedTextTabControl(QWidget* parent = nullptr);
    ~JXSegmentedTextTabControl() override;

    QTabWidget* tabView() const { return m_tabView; }
    // Not owned; the control follows the tab view's selection.
    void setTabView(QTabWidget* tabView);
    QFont labelFont() const { return m_font; }
    void setLabelFont(const QFont& font);

    qint64 selectedSegmentIndex() const;
    // Selects the tab without the will/did notifications.
    void setSelectedSegmentIndex(qint64 index);

    platform::Attributes segmentTitleAttributes() const;
    // The narrowest segment that shows every label: the widest label plus 10, at least 30, whole points.
    double minSegmentWidthToFitText() const;
    // (n - 1) x 30 + n x the larger of minSegmentWidthToFitText and the minimum, whole points.
    double minWidthToFitAllSegmentsWithMinSegmentWidth(double minimum) const;

    const QList<QRectF>& segmentRects() const { return m_segmentRects; }
    void rebuildRects();
    // The segments for labels of the natural widths (each at least 30, whole points) in the bounds.
    static QList<QRectF> segmentRectsForNaturalWidths(const QList<double>& widths, const QRectF& bounds);

    // What a click on the segment does: selects another tab between the will and did notifications; nothing
    // for the selected segment or one that does not exist.
    void clickSegment(qint64 index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tabViewDidSelectTabViewItem();
    double labelWidth(const QString& label, const platform::Attributes& attributes) const;

    QPointer<QTabWidget> m_tabView;
    QMetaObject::Connection m_tabViewConnection;
    QFont m_font;
    qint64 m_clickedSegment = -1;
    QList<QRectF> m_segmentRects;
};
