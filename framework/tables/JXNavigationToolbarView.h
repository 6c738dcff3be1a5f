#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXMenuTableView.h"
#include "framework/tables/JXMenuWindow.h"
#include "platform/appkit/CommandId.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class JXNavigationToolbarView;
class QMenu;

namespace platform {
struct Notification;
class ObserverToken;
} // namespace platform

// What the navigation view asks its owner. Every message is optional: nullopt (false for the messages that
// return whether they were answered) means the delegate does not have it.
class JX_EXPORT JXNavigationToolbarViewDelegate {
public:
    virtual ~JXNavigationToolbarViewDelegate();
    // The file whose folders a Ctrl-click lists; empty: no menu.
    virtual QString documentPathForNavigationToolbarView(JXNavigationToolbarView& view);
    // The texts shown instead of the titles while the pointer is over the view. Answering either makes the
    // view track the pointer.
    virtual std::optional<platform::AttributedString> altPrimaryTextForNavigationToolbarView(
        JXNavigationToolbarView& view);
    // hasPriority (false on entry): the secondary text is the one kept when both do not fit.
    virtual std::optional<platform::AttributedString> altSecondaryTextForNavigationToolbarView_hasPriority(
        JXNavigationToolbarView& view, bool* hasPriority);
    virtual std::optional<bool> handleAltClickInNavigationToolbarView(JXNavigationToolbarView& view);
    // Refills the results list for the text; false: not answered.
    virtual bool updateSearchResultsForNavigationToolbarView_tableView_searchString(
        JXNavigationToolbarView& view, JXMenuTableView* table, const QString& searchString);
    // Where the focus goes when the search hands it back; nullopt: not answered; nullptr: none.
    virtual std::optional<QWidget*> nextResponderForNavigationToolbarView(JXNavigationToolbarView& view);
    // A chosen result; flags: the platform's modifier flags. False: not answered.
    virtual bool navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
        JXNavigationToolbarView& view, qsizetype row, const QString& searchString, quint64 modifierFlags);
};

// The values of one progress bar as the drawing reads them.
struct JXNavigationProgressBarValues {
    double maxValue = 100.0;
    double minValue = 0.0;
    double doubleValue = 0.0;
    double minimumTarget = 0.0;
    bool showsOverflow = false;
    double overflowAllowance = 0.0;
};

// Where one bar's parts go along a width w (offsets from the bar's start).
struct JXNavigationProgressBarGeometry {
    bool drawn = false; // false for a range of 0 or less
    double fraction = 0.0; // the clamped value's share of the range
    double barWidth = 0.0;
    bool overflows = false;
    double overflowWidth = 0.0;
    bool showsMarker = false;
    double markerOffset = 0.0;
    bool belowTarget = false; // with the marker: the value is below the minimum target
};

// The title view in the middle of a window's toolbar: a rounded shape with one line made of a primary and a
// secondary title (or the delegate's texts while the pointer is over it), two thin target bars along its top
// and bottom edges, and a search field that takes its place on a click, whose results drop down under it
// like a menu. Ctrl-click lists the folders of the delegate's file, Alt-click goes to the delegate. The view
// knows nothing of projects. Main thread.
class JX_EXPORT JXNavigationToolbarView : public QWidget {
    Q_OBJECT
public:
    // How the delayed search is run: a call after a delay in seconds (0: on the next pass of the event loop),
    // and the cancelling of a pending one.
    struct SearchScheduler {
        std::function<void(double seconds, std::function<void()> call)> schedule;
        std::function<void()> cancel;
    };

    explicit JXNavigationToolbarView(QWidget* parent = nullptr);
    ~JXNavigationToolbarView() override;

    static constexpr double ButtonCornerRadius = 4.0;
    double buttonCornerRadius() const { return ButtonCornerRadius; }

    JXNavigationToolbarViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXNavigationToolbarViewDelegate* delegate) { m_delegate = delegate; }

    bool isMouseOver() const { return m_mouseOver; }
    void setMouseOver(bool over);
    QString primaryTitle() const { return m_primaryTitle; }
    void setPrimaryTitle(const QString& title);
    QString secondaryTitle() const { return m_secondaryTitle; }
    void setSecondaryTitle(const QString& title);
    bool preservesSearchString() const { return m_preservesSearchString; }
    void setPreservesSearchString(bool preserves) { m_preservesSearchString = preserves; }
    // Setting it makes the field (without showing it); none before the field exists.
    QString searchFieldPlaceholderString() const;
    void setSearchFieldPlaceholderString(const QString& placeholder);

    bool showsUpperProgressBar() const { return m_showsBar[0]; }
    void setShowsUpperProgressBar(bool shows) { setBarFlag(m_showsBar[0], shows); }
    double minUpperProgressValue() const { return m_bars[0].minValue; }
    void setMinUpperProgressValue(double value) { setBarValue(m_bars[0].minValue, value); }
    double maxUpperProgressValue() const { return m_bars[0].maxValue; }
    void setMaxUpperProgressValue(double value) { setBarValue(m_bars[0].maxValue, value); }
    double upperProgressDoubleValue() const { return m_bars[0].doubleValue; }
    void setUpperProgressDoubleValue(double value) { setBarValue(m_bars[0].doubleValue, value); }
    double upperProgressMinimumTarget() const { return m_bars[0].minimumTarget; }
    void setUpperProgressMinimumTarget(double value) { setBarValue(m_bars[0].minimumTarget, value); }
    bool upperProgressBarShowsOverflow() const { return m_bars[0].showsOverflow; }
    void setUpperProgressBarShowsOverflow(bool shows) { setBarFlag(m_bars[0].showsOverflow, shows); }
    double upperProgressBarOverflowAllowance() const { return m_bars[0].overflowAllowance; }
    void setUpperProgressBarOverflowAllowance(double value) { setBarValue(m_bars[0].overflowAllowance, value); }

    bool showsLowerProgressBar() const { return m_showsBar[1]; }
    void setShowsLowerProgressBar(bool shows) { setBarFlag(m_showsBar[1], shows); }
    double minLowerProgressValue() const { return m_bars[1].minValue; }
    void setMinLowerProgressValue(double value) { setBarValue(m_bars[1].minValue, value); }
    double maxLowerProgressValue() const { return m_bars[1].maxValue; }
    void setMaxLowerProgressValue(double value) { setBarValue(m_bars[1].maxValue, value); }
    double lowerProgressDoubleValue() const { return m_bars[1].doubleValue; }
    void setLowerProgressDoubleValue(double value) { setBarValue(m_bars[1].doubleValue, value); }
    double lowerProgressMinimumTarget() const { return m_bars[1].minimumTarget; }
    void setLowerProgressMinimumTarget(double value) { setBarValue(m_bars[1].minimumTarget, value); }
    bool lowerProgressBarShowsOverflow() const { return m_bars[1].showsOverflow; }
    void setLowerProgressBarShowsOverflow(bool shows) { setBarFlag(m_bars[1].showsOverflow, shows); }
    double lowerProgressBarOverflowAllowance() const { return m_bars[1].overflowAllowance; }
    void setLowerProgressBarOverflowAllowance(double value) { setBarValue(m_bars[1].overflowAllowance, value); }

    // The bars' colours (used when custom colours are allowed) and their blending.
    bool allowsCustomProgressBarColors() const { return m_allowsCustomColors; }
    void setAllowsCustomProgressBarColors(bool allows) { setBarFlag(m_allowsCustomColors, allows); }
    QColor startProgressColor() const { return m_startColor; }
    void setStartProgressColor(const QColor& color) { setColor(m_startColor, color); }
    QColor midwayProgressColor() const { return m_midwayColor; }
    void setMidwayProgressColor(const QColor& color) { setColor(m_midwayColor, color); }
    QColor endProgressColor() const { return m_endColor; }
    void setEndProgressColor(const QColor& color) { setColor(m_endColor, color); }
    QColor overflowProgressColor() const { return m_overflowColor; }
    void setOverflowProgressColor(const QColor& color) { setColor(m_overflowColor, color); }
    bool progressColorsAreContinuous() const { return m_continuousColors; }
    void setProgressColorsAreContinuous(bool continuous) { setBarFlag(m_continuousColors, continuous); }

    // The owner's results list (not owned); it moves into the view's menu surface.
    JXMenuTableView* searchResultsTableView() const { return m_resultsTable; }
    void setSearchResultsTableView(JXMenuTableView* table);

    // Whether the view draws as in a front window: its window is active, or a sheet, or the view is not in a
    // toolbar (the floating quick-search panel).
    bool isForeground() const;
    bool isInToolbar() const;

    // --- Drawing -----------------------------------------------------------------------------------------------
    // The geometry of one bar along a width.
    static JXNavigationProgressBarGeometry progressBarGeometry(
        const JXNavigationProgressBarValues& values, double width);
    JXNavigationProgressBarValues upperProgressBarValues() const { return m_bars[0]; }
    JXNavigationProgressBarValues lowerProgressBarValues() const { return m_bars[1]; }
    // The colour of a bar (before greying in a background window), and of its overflow.
    QColor progressBarColorForValues(const JXNavigationProgressBarValues& values) const;
    QColor overflowBarColor() const;
    // Greyed for background windows: saturation 0, brightness at most 0.8.
    static QColor desaturatedColorForColor(const QColor& color);
    // Line breaks shown as pilcrows.
    static QString titleWithoutNewlinesFromTitle(const QString& title);
    static platform::AttributedString attributedTitleWithoutNewlinesFromTitle(const platform::AttributedString& title);
    // The line the view shows in a title area of that width (empty while the search field shows).
    platform::AttributedString titleForWidth(double width);
    static double widthOfAttributedString(const platform::AttributedString& text);

    // --- Path menu ---------------------------------------------------------------------------------------------
    // The folders of the delegate's file, the file first and the root last; none without a path.
    std::unique_ptr<QMenu> pathMenu();
    // The action of its entries: shows the next folder or file selected in the file manager.
    static void revealFileFromPathMenu(const QString& representedPath);

    // --- Quick search ------------------------------------------------------------------------------------------
    QLineEdit* searchField() const { return m_searchField; }
    bool isSearchFieldShown() const;
    bool isSearchMenuShown() const;
    JXMenuWindow* menuWindow() const { return m_menuWindow; }
    void createSearchFieldIfNecessary();
    // Shows and focuses the field.
    void beginSearch();
    // The field's action on every change: the find string, then the search after a delay by length.
    void performSearch();
    // Asks the delegate for results and shows or closes the menu.
    void runSearchAfterDelay();
    void closeSearchMenu();
    bool canSelectSearchResultAtRow(int row) const;
    // A key command of the field (platform::keycommand: moveDown, insertNewline, cancelOperation ...); true
    // when the view handled it.
    bool doCommandBySelector(const platform::CommandId& command, quint64 currentModifierFlags = 0);
    // The field lost the keyboard: it hides unless the press was on its search button.
    void controlTextDidEndEditing(bool pressOnSearchButton = false);
    void tableViewRowDidMouseOver(const platform::Notification& notification);
    void tableViewDidClickRow(const platform::Notification& notification);
    // Replaces how the delayed search is scheduled (tests act as the clock); empty functions restore the event
    // loop's.
    void setSearchScheduler(SearchScheduler scheduler) { m_scheduler = std::move(scheduler); }

    // Hides a shown field when the window went to the background.
    void windowMainStatusDidChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBarFlag(bool& flag, bool value);
    void setBarValue(double& field, double value);
    void setColor(QColor& field, const QColor& color);
    bool delegateTracksHover();
    void drawBackground(QPainter& painter, const QRectF& r);
    void drawProgressBars(QPainter& painter, const QRectF& r);
    void drawProgressBar(QPainter& painter, const QRectF& r, bool top, const JXNavigationProgressBarValues& values);
    void drawTitle(QPainter& painter, const QRectF& r);
    void placeMenuWindow();
    void hideSearchField();
    void handBackFocus(QWidget* next);
    void watchWindow(QWidget* window);
    bool handleFieldKey(QKeyEvent* event);

    JXNavigationToolbarViewDelegate* m_delegate = nullptr;
    bool m_mouseOver = false;
    QString m_primaryTitle;
    QString m_secondaryTitle;
    bool m_preservesSearchString = true;
    bool m_showsBar[2] = {false, false};
    JXNavigationProgressBarValues m_bars[2];
    bool m_allowsCustomColors = false;
    bool m_continuousColors = false;
    QColor m_startColor;
    QColor m_midwayColor;
    QColor m_endColor;
    QColor m_overflowColor;
    QPointer<QLineEdit> m_searchField;
    QPointer<JXMenuWindow> m_menuWindow;
    QPointer<JXMenuTableView> m_resultsTable;
    QPointer<QWidget> m_watchedWindow;
    SearchScheduler m_scheduler;
    std::unique_ptr<platform::ObserverToken> m_hoverObserver;
    std::unique_ptr<platform::ObserverToken> m_clickObserver;
};
