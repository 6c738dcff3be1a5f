#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QSplitter>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace platform {

class SplitView;

// Posted on the default center (object: the split view) after its panes changed size.
inline const QString SplitViewDidResizeSubviewsNotification
    = QStringLiteral("NSSplitViewDidResizeSubviewsNotification");

// What a split view asks its delegate. Coordinates run along the split axis, in the split view's own
// coordinates (x when the panes are side by side, y when stacked). The defaults have no opinion.
class PLM_PLATFORM_EXPORT SplitViewDelegate {
public:
    virtual ~SplitViewDelegate();
    // The lowest and highest positions the divider may take, given the default ones (the start of the pane
    // before it and the end of the pane after it less the divider).
    virtual std::optional<double> constrainMinCoordinate(SplitView& splitView, double proposed, int dividerIndex);
    virtual std::optional<double> constrainMaxCoordinate(SplitView& splitView, double proposed, int dividerIndex);
    // The position to use for a dragged divider, after the limits.
    virtual std::optional<double> constrainSplitPosition(SplitView& splitView, double proposed, int dividerIndex);
    // Lays the panes out after the split view changed size (with setSizes; the panes still have their old
    // extents when this is asked); answers true when it did, false to let the split view share the change
    // out itself.
    virtual bool resizeSubviewsWithOldSize(SplitView& splitView, const QSize& oldSize);
    virtual void splitViewDidResizeSubviews(SplitView& splitView);
    virtual void splitViewDidReceiveDoubleClick(SplitView& splitView, int dividerIndex);
};

// A split view on QSplitter, in the platform's terms: "vertical" means vertical dividers, so the panes sit
// side by side (Qt's horizontal orientation). The delegate constrains dragged dividers and may lay the panes
// out on resize. Pane frames can be saved and restored as the platform's frame strings, "{{x, y}, {w, h}}",
// one per pane in the split view's coordinates (y down, as the platform's split view is flipped), and kept in
// the standard defaults under "NSSplitView Subview Frames <autosave name>".
class PLM_PLATFORM_EXPORT SplitView : public QSplitter {
    Q_OBJECT
public:
    explicit SplitView(QWidget* parent = nullptr);
    ~SplitView() override;

    bool isVertical() const { return orientation() == Qt::Horizontal; }
    void setVertical(bool vertical) { setOrientation(vertical ? Qt::Horizontal : Qt::Vertical); }
    int dividerThickness() const { return handleWidth(); }
    void setDividerThickness(int thickness) { setHandleWidth(thickness); }

    // The fill of the dividers; invalid (the default) keeps the style's look.
    QColor dividerColor() const { return m_dividerColor; }
    void setDividerColor(const QColor& color);

    SplitViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(SplitViewDelegate* delegate) { m_delegate = delegate; }

    // The pane's extent along the split axis.
    int paneExtent(int index) const;
    // The axis coordinate of a divider (the end of the pane before it).
    int dividerPosition(int dividerIndex) const;
    // Moves a divider as a drag would, within the delegate's limits.
    void setPositionOfDivider(double position, int dividerIndex);
    // The position a drag to the proposed one ends at: the delegate's limits, then its constraint.
    double constrainedPosition(double proposed, int dividerIndex);

    QStringList subviewFrameStrings() const;
    // Applies saved frames when there is one per pane and at least two panes; answers whether it did.
    bool restoreSubviewFramesWithStrings(const QStringList& frames);
    QString autosaveName() const { return m_autosaveName; }
    // Applies frames stored under the name, and from then on stores them after every change.
    void setAutosaveName(const QString& name);
    static QString autosaveDefaultsKey(const QString& name);
    // The extents with those of the first panes taken from frame strings (as many as both have); when fewer
    // strings than panes are given, the first pane left as it was takes up the difference, so the other panes
    // keep their extents.
    static QList<int> extentsWithFrameStrings(QList<int> extents, const QStringList& frames, bool vertical);

    // True while the user drags a divider.
    bool isInLiveResize() const { return m_dragging; }

    // Posts SplitViewDidResizeSubviewsNotification, tells the delegate and saves the frames.
    void didResizeSubviews();

protected:
    // Whether the split view paints its dividers itself (drawDividerInRect) rather than in the style's look:
    // by default when it has a divider colour.
    virtual bool drawsDividers() const;
    // Paints one divider's line (the divider without its grab margins), in the handle's coordinates.
    virtual void drawDividerInRect(QPainter& painter, const QRect& rect, int dividerIndex);
    // A double click on a divider: tells the delegate; answers whether the click was handled (a handled
    // click reaches no further).
    virtual bool dividerReceivedDoubleClick(int dividerIndex);
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SplitViewHandle;
    void dividerDragged(double proposed, int dividerIndex);
    void setDragging(bool dragging) { m_dragging = dragging; }

    SplitViewDelegate* m_delegate = nullptr;
    QColor m_dividerColor;
    QString m_autosaveName;
    bool m_dragging = false;
    bool m_restoring = false;
};

} // namespace platform
