#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/SplitView.h"

#include <QColor>
#include <QString>
#include <QStringList>

class PLMSplitView;

// What a PLMSplitView asks of its delegate beyond the platform split view's questions. Both operations are
// optional: the defaults answer false ("not implemented"), and the split view then does its own work.
class JX_EXPORT PLMSplitViewDelegate : public platform::SplitViewDelegate {
public:
    ~PLMSplitViewDelegate() override;
    using platform::SplitViewDelegate::splitViewDidReceiveDoubleClick;
    // A double click on a divider. Answering true takes the click: no drag starts and nothing moves.
    virtual bool splitViewDidReceiveDoubleClick(PLMSplitView& splitView);
    // The panes were resized: the delegate keeps the frame strings itself (answer true), so the split view
    // writes nothing under its autosave name.
    virtual bool splitView_saveSubviewFrameStrings(PLMSplitView& splitView, const QStringList& frameStrings);
};

// The split view of the project window and its panes: a one-pixel divider, a 10-pixel divider for dark
// heads-up panels, or the platform's thick divider drawn as a bar with an oval grip; one divider colour for
// the light and one for the dark appearance; frame strings saved after every change (through the delegate,
// else in the user defaults under the autosave name) and restored so that exactly one divider lies between
// panes whatever divider the frames were saved with. Main thread only.
class JX_EXPORT PLMSplitView : public platform::SplitView {
    Q_OBJECT
public:
    // The platform's thick divider.
    static constexpr int ThickDividerThickness = 9;
    static constexpr int HUDDividerThickness = 10;

    explicit PLMSplitView(QWidget* parent = nullptr);
    ~PLMSplitView() override;

    bool isSinglePixel() const { return m_singlePixel; }
    void setSinglePixel(bool singlePixel);
    bool usesHUDStyle() const { return m_usesHUDStyle; }
    void setUsesHUDStyle(bool usesHUDStyle);
    // One pixel wins over the heads-up divider.
    int dividerThickness() const;

    // The stretch of a one-pixel divider beside the editor's format bar, per appearance. (The newest
    // system's look draws a plain line: the flags decide only whether the divider follows the window's
    // main and key state.)
    bool drawsFormatBarDivider() const { return m_drawsFormatBarDivider; }
    void setDrawsFormatBarDivider(bool draws);
    bool drawsFormatBarDividerInDarkMode() const { return m_drawsFormatBarDividerInDarkMode; }
    void setDrawsFormatBarDividerInDarkMode(bool draws);
    bool shouldDrawFormatBarDivider() const;

    // Qt lays views out without constraints, so a divider drag inside nested layouts needs no pinning: the
    // flag is kept for the owners that set it.
    bool usesNestedAutoLayoutFix() const { return m_usesNestedAutoLayoutFix; }
    void setUsesNestedAutoLayoutFix(bool uses) { m_usesNestedAutoLayoutFix = uses; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Invalid: the light colour serves the dark appearance too.
    QColor darkModeBackgroundColor() const { return m_darkModeBackgroundColor; }
    void setDarkModeBackgroundColor(const QColor& color);
    // The colour the dividers are filled with now.
    QColor effectiveBackgroundColor() const;
    bool usesDarkAppearance() const;

    // The user-defaults key of the frame strings. Setting a new name applies the strings stored under it (as
    // many as there are panes, uncorrected) and starts saving after every resize.
    QString positionAutosaveName() const { return m_positionAutosaveName; }
    void setPositionAutosaveName(const QString& name);
    // Applies the strings, divider-corrected, when there is one per pane and at least two panes; in any case
    // starts saving after every resize. Answers whether frames were applied.
    bool restoreSubviewFramesWithStrings(const QStringList& frameStrings);
    // Each pane after the first starts one divider after the end of the previous one, its far edge kept;
    // lengths are made whole.
    QStringList subviewFrameStringsAdjustedToFixDividerForAllDisplaysFromStrings(const QStringList& frameStrings) const;
    // After every resize once saving has started: the delegate's save, else the autosave name, else nothing.
    void didResizeSubviewsNotification();

    // The divider's look in a rectangle of its thickness (also used to draw it elsewhere).
    void drawDivider(QPainter& painter, const QRectF& rect) const;

protected:
    bool drawsDividers() const override { return true; }
    void drawDividerInRect(QPainter& painter, const QRect& rect, int dividerIndex) override;
    bool dividerReceivedDoubleClick(int dividerIndex) override;
    void changeEvent(QEvent* event) override;

private:
    void applyThickness();
    void applyLengths(const QStringList& frameStrings, bool allPanes);
    void startSavingFrames();
    void redisplayDividers();

    bool m_singlePixel = false;
    bool m_usesHUDStyle = false;
    bool m_drawsFormatBarDivider = false;
    bool m_drawsFormatBarDividerInDarkMode = false;
    bool m_usesNestedAutoLayoutFix = false;
    bool m_savesFrames = false;
    QColor m_backgroundColor;
    QColor m_darkModeBackgroundColor;
    QString m_positionAutosaveName;
};
