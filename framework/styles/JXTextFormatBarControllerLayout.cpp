// The format bar's layouts: three cached arrangements of its controls (expanded, compact styles, all
// compact), the width pass that picks one and hides what does not fit, and the reduced layouts owners choose.

#include "JXTextFormatBarController.h"

#include "framework/styles/JXTextFormatBar.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace jxtextformatbarlayout {

double maxX(const QRectF& frame)
{
    return frame.x() + frame.width();
}

// Gives nullopt for a control that is not part of the arrangement, which lets callers tell that
// apart from an empty frame and choose their own fallback.
std::optional<QRectF> frameIn(const JXTextFormatBarController::LayoutList& list, const QWidget* control)
{
    for (const auto& entry : list) {
        if (entry.view == control)
            return entry.frame;
    }
    return std::nullopt;
}

} // namespace jxtextformatbarlayout

using namespace jxtextformatbarlayout;

namespace {

// The controls in the bar, in their stacking order (menus, which are windows, are not controls).
QList<QWidget*> controlsIn(QWidget* bar)
{
    // The result is a separate list, so callers can take controls off the bar while looping over
    // it without disturbing the loop.
    QList<QWidget*> controls;
    for (QObject* child : bar->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
            controls.append(widget);
    }
    return controls;
}

} // namespace

// Orders by left edge, so that the last entry can serve as the right end of the arrangement.
// Entries with the same x keep the order they were added in.
void JXTextFormatBarController::sortList(LayoutList& list)
{
    std::stable_sort(list.begin(), list.end(),
        [](const LayoutEntry& first, const LayoutEntry& second) { return first.frame.x() < second.frame.x(); });
}

// Relies on the list being sorted by x. An empty list gives 0.
double JXTextFormatBarController::maxXOfLast(const LayoutList& list) const
{
    return list.isEmpty() ? 0 : maxX(list.last().frame);
}

// The control is hidden and parked under m_offBar, not deleted, so it keeps its items and state
// and can come back through putInBar. A null control, or one that is already elsewhere, is left as
// it is.
void JXTextFormatBarController::takeOffBar(QWidget* control)
{
    if (!control || control->parentWidget() != m_formatBarView)
        return;
    control->hide();
    control->setParent(m_offBar.get());
}

void JXTextFormatBarController::putInBar(QWidget* control, const QRectF& frame)
{
    if (!control)
        return;
    if (control->parentWidget() != m_formatBarView)
        control->setParent(m_formatBarView);
    control->setGeometry(frame.toRect());
    // Qt hides a widget when its parent changes, so a control coming back from m_offBar needs this
    // call to appear.
    control->show();
}

// Moves just the controls that are both in the bar and in the list. Parked controls get their
// frame from putInBar when they return.
void JXTextFormatBarController::setFrames(const LayoutList& list)
{
    for (QWidget* control : controlsIn(m_formatBarView)) {
        if (const auto frame = frameIn(list, control))
            control->setGeometry(frame->toRect());
    }
}

// Derives all three arrangements from the geometry the controls have now, so it must run while the
// bar is fully expanded. The compact styles button and the show-fonts button are entered by hand
// and must be off the bar at that time, or they would be listed twice.
void JXTextFormatBarController::buildCachedControlLists()
{
    const QRectF named = m_stylesWithNamesPopUp->geometry();
    const QRectF compact = m_stylesPopUp->geometry();
    const LayoutEntry compactEntry {m_stylesPopUp, QRectF(5, 7, compact.width(), compact.height())};
    const LayoutEntry showFontsEntry {
        m_showFontsButton, QRectF(m_fontListPopUp->x() - (named.width() - compact.width()), m_buttonYPos + 2, 23, 19)};
    // How far the other controls move left when the compact button replaces the named one. With
    // the named pop-up at x 5 and 200 wide, and a compact width of 40, this is 205 - 45 = 160.
    const double styleShift = maxX(named) - (5 + compact.width());
    // The further move when one button replaces the three font controls. A font list at 215 and a
    // size pop-up ending at 455, with a 23-wide button, give 455 - 215 - 23 = 217. A control at
    // 461 then lands at 461 - 160 - 217 = 84, which is 6 past the button's end at 78, the same gap
    // as before.
    const double fontShift = maxX(m_fontSizePopUp->geometry()) - m_fontListPopUp->x() - m_showFontsButton->width();

    LayoutList expanded;
    LayoutList compactStyles {compactEntry};
    LayoutList allCompact {compactEntry, showFontsEntry};
    for (QWidget* control : controlsIn(m_formatBarView)) {
        const QRectF frame = control->geometry();
        expanded.append({control, frame});
        // The compact entry added above takes this control's place in both compact lists.
        if (control == m_stylesWithNamesPopUp)
            continue;
        compactStyles.append({control, frame.translated(-styleShift, 0)});
        // The three font controls are left out, since the show-fonts entry stands for them here.
        if (control != m_fontListPopUp && control != m_typefaceListPopUp && control != m_fontSizePopUp)
            allCompact.append({control, frame.translated(-styleShift - fontShift, 0)});
    }
    // The hand-made entries were put in front without regard to position, and maxXOfLast needs the
    // lists in order.
    sortList(expanded);
    sortList(compactStyles);
    sortList(allCompact);
    m_expanded = expanded;
    m_compactStyles = compactStyles;
    m_allCompact = allCompact;
}

// The right edge of the last expanded control plus a margin of 6. It follows the named pop-up's
// current width, because the width pass rewrites the expanded frames.
double JXTextFormatBarController::minWidthForAllControls() const
{
    return maxXOfLast(m_expanded) + 6.0;
}

// Gives an empty rectangle for a control that the expanded arrangement does not hold.
QRectF JXTextFormatBarController::cachedExpandedFrameForControl(const QWidget* control) const
{
    return frameIn(m_expanded, control).value_or(QRectF());
}

// Reads the arrangement in which both styles and fonts are compact, so the three font controls
// give an empty rectangle here.
QRectF JXTextFormatBarController::cachedCompactFrameForControl(const QWidget* control) const
{
    return frameIn(m_allCompact, control).value_or(QRectF());
}

// --- The width pass
// ----------------------------------------------------------------------------------------------------

void JXTextFormatBarController::updateExpandedPositionsForCurrentWidth()
{
    if (!m_showsStylesButton)
        return;
    const double width = m_view->width();
    const double current = m_stylesWithNamesPopUp->width();
    // The width needed by everything except the named pop-up, including a margin of 20. The
    // current width is subtracted because the cached frames already contain it.
    const double others = maxXOfLast(m_expanded) + 20 - current;
    double wanted = 200;
    // Between 100 and 200 the pop-up takes what is left over. If the last control ends at 680 with
    // the pop-up at 200, the others need 500, and a view 650 wide gives 150. The last control then
    // ends at 630, and 630 + 20 just fits. Outside that range, or when the styles button stands
    // alone, the width is 200.
    if (!m_showsStylesButtonOnly && width >= others + 100 && width < others + 200)
        wanted = width - others;
    if (wanted == current)
        return;
    // Positive when the pop-up shrinks, which moves the others left. Every other entry is moved,
    // so the pop-up has to be the leftmost control.
    const double moved = current - wanted;
    m_stylesWithNamesPopUp->resize(int(wanted), m_stylesWithNamesPopUp->height());
    for (LayoutEntry& entry : m_expanded) {
        if (entry.view == m_stylesWithNamesPopUp) {
            entry.frame.setWidth(wanted);
            continue;
        }
        entry.frame.translate(-moved, 0);
        // With compact styles on show, just the cached frames change, because the bar is then laid
        // out from another list.
        if (!m_showsCompactStyles)
            entry.view->setGeometry(entry.frame.toRect());
    }
}

// First picks the arrangement for the current width, then takes off the controls that still pass
// the limit, or puts back those that fit again, and last shows or removes the overflow indicator.
void JXTextFormatBarController::updateVisibleItems()
{
    if (m_showsStylesButtonOnly || m_updatingVisibleItems)
        return;
    // Blocks a nested pass set off by the changes below. Every return from here on has to clear
    // the flag, or later passes would do nothing.
    m_updatingVisibleItems = true;
    updateExpandedPositionsForCurrentWidth();
    const double width = m_view->width();
    // Must be read after the named pop-up was resized, since that changes the expanded frames.
    const double expandedWidth = maxXOfLast(m_expanded) + 20;
    if (m_showsStylesButton) {
        const double compactWidth = maxXOfLast(m_compactStyles) + 20;
        // Styles collapse before fonts. With an expanded end of 680 and a compact-styles end of
        // 520, a view 600 wide is under 700 but not under 540, so just the styles collapse; at 500
        // the fonts follow. The styles switch goes first because the font switch chooses its
        // frames by the styles state.
        setShowsCompactStylesButton(width < expandedWidth);
        setShowsCompactFontOptions(width < compactWidth);
    } else {
        // Without a styles button the fonts are the one thing that can collapse.
        setShowsCompactFontOptions(width < expandedWidth);
    }
    const LayoutList& active = m_showsCompactFonts ? m_allCompact : m_showsCompactStyles ? m_compactStyles : m_expanded;
    // The 20 kept free leaves room for the overflow indicator, which takes 15 beyond the last
    // control: a gap of 5 and a width of 10.
    const double limit = m_view->x() + m_view->width() - 20;

    bool tookOff = false;
    double right = 0;
    for (QWidget* control : controlsIn(m_formatBarView)) {
        const double end = maxX(control->geometry());
        if (end > limit) {
            takeOffBar(control);
            tookOff = true;
        } else {
            right = std::max(right, end);
        }
    }
    if (!tookOff) {
        // Nothing was taken off and no indicator is showing, so the arrangement is already
        // complete.
        if (!isControlInBar(m_overflowIndicator)) {
            m_updatingVisibleItems = false;
            return;
        }
        bool putBack = false;
        // There may be room again. The cached frames tell where a parked control would stand, so
        // it can be tested before it is put back.
        for (const LayoutEntry& entry : active) {
            if (maxX(entry.frame) < limit && !isControlInBar(entry.view)) {
                putInBar(entry.view, entry.frame);
                right = std::max(right, maxX(entry.frame));
                putBack = true;
            }
        }
        if (!putBack) {
            m_updatingVisibleItems = false;
            return;
        }
    }
    QList<QWidget*> inBar = controlsIn(m_formatBarView);
    // The indicator is not part of any arrangement, so it must not count in the comparison with
    // the active list.
    inBar.removeAll(m_overflowIndicator);
    if (inBar.size() >= active.size())
        takeOffBar(m_overflowIndicator);
    else
        putInBar(m_overflowIndicator, QRectF(right + 5, 8, 10, 16));
    m_updatingVisibleItems = false;
}

// --- The compact switches
// ----------------------------------------------------------------------------------------------

void JXTextFormatBarController::setShowsCompactStylesButton(bool shows)
{
    if (shows == m_showsCompactStyles || !m_showsStylesButton)
        return;
    if (shows && m_showsStylesButtonOnly)
        return;
    // Set ahead of the swap, because the refresh at the end of the other branch skips the style
    // name as long as the compact button is said to be showing.
    m_showsCompactStyles = shows;
    if (shows) {
        takeOffBar(m_stylesWithNamesPopUp);
        // If the fonts are compact already, the frames must come from the list that has them so.
        const LayoutList& list = m_showsCompactFonts ? m_allCompact : m_compactStyles;
        putInBar(m_stylesPopUp, frameIn(list, m_stylesPopUp).value_or(m_stylesPopUp->geometry()));
        setFrames(list);
    } else {
        takeOffBar(m_stylesPopUp);
        putInBar(m_stylesWithNamesPopUp,
            frameIn(m_expanded, m_stylesWithNamesPopUp).value_or(m_stylesWithNamesPopUp->geometry()));
        setFrames(m_expanded);
        // The style name is not kept up to date while the compact button is showing, so the named
        // pop-up needs a forced refresh when it returns.
        updateControlsOnlyIfAttributesChanged(false);
    }
}

// Swaps the three font controls for the show-fonts button, or back, and then moves everything else
// to the frames of the matching list.
void JXTextFormatBarController::setShowsCompactFontOptions(bool shows)
{
    if (shows == m_showsCompactFonts)
        return;
    m_showsCompactFonts = shows;
    QWidget* fonts[3] = {m_fontListPopUp, m_typefaceListPopUp, m_fontSizePopUp};
    if (shows) {
        for (QWidget* control : fonts)
            takeOffBar(control);
        putInBar(m_showFontsButton, frameIn(m_allCompact, m_showFontsButton).value_or(m_showFontsButton->geometry()));
        setFrames(m_allCompact);
    } else {
        takeOffBar(m_showFontsButton);
        // The styles state selects the list, so it must be settled before this is called, as the
        // width pass does.
        const LayoutList& list = m_showsCompactStyles ? m_compactStyles : m_expanded;
        for (QWidget* control : fonts)
            putInBar(control, frameIn(list, control).value_or(control->geometry()));
        setFrames(list);
    }
}

// --- Reduced layouts
// ---------------------------------------------------------------------------------------------------

void JXTextFormatBarController::setUsesSimplifiedLayout(bool uses)
{
    // The simplified layout can be turned on but not off again. Passing false changes nothing, and
    // logs a warning if the layout is already on.
    if (!uses) {
        if (m_usesSimplifiedLayout)
            qWarning().noquote() << "** JXTextFormatBarController: -setUsesSimplifiedLayout: cannot be called with a "
                                    "false value.";
        return;
    }
    if (m_usesSimplifiedLayout)
        return;
    m_usesSimplifiedLayout = true;
    // The lists pop-up leaves all three arrangements, not just the bar. Otherwise the width pass
    // would put it back as soon as there was room, or show the overflow indicator for it. The
    // other frames stay where they are.
    for (LayoutList* list : {&m_expanded, &m_compactStyles, &m_allCompact})
        list->removeIf([this](const LayoutEntry& entry) { return entry.view == m_listsPopUp; });
    takeOffBar(m_listsPopUp);
    updateVisibleItems();
}

void JXTextFormatBarController::setShowsStylesButton(bool shows)
{
    // Works in one direction, like the simplified layout: the styles button can be removed but not
    // brought back.
    if (shows) {
        if (!m_showsStylesButton)
            qWarning().noquote() << "** JXTextFormatBarController: -setShowsStylesButton: cannot be called with a true "
                                    "value.";
        return;
    }
    if (!m_showsStylesButton)
        return;
    const auto isStyles
        = [this](const QWidget* control) { return control == m_stylesWithNamesPopUp || control == m_stylesPopUp; };

    const double namedX = frameIn(m_expanded, m_stylesWithNamesPopUp).value_or(QRectF()).x();
    // The distance from the styles pop-up to the control after it. Without a header level, a
    // pop-up at 5 and a font list at 215 give 210, so the font list moves to 5.
    const double a
        = (m_showsHeaderLevel ? m_headerLevelPopUp->x() : frameIn(m_expanded, m_fontListPopUp).value_or(QRectF()).x())
        - namedX;
    LayoutList expanded;
    for (const LayoutEntry& entry : m_expanded) {
        if (isStyles(entry.view))
            continue;
        expanded.append({entry.view, entry.frame.translated(-a, 0)});
        // The bar itself is moved just when the list matches the font state on show. Otherwise the
        // new frames wait in the cache.
        if (!m_showsCompactFonts)
            entry.view->setGeometry(expanded.last().frame.toRect());
    }
    const double compactX = frameIn(m_allCompact, m_stylesPopUp).value_or(QRectF()).x();
    const double b = (m_showsHeaderLevel ? m_headerLevelPopUp->x()
                                         : frameIn(m_allCompact, m_showFontsButton).value_or(QRectF()).x())
        - compactX;
    LayoutList allCompact;
    for (const LayoutEntry& entry : m_allCompact) {
        if (isStyles(entry.view))
            continue;
        allCompact.append({entry.view, entry.frame.translated(-b, 0)});
        if (m_showsCompactFonts)
            entry.view->setGeometry(allCompact.last().frame.toRect());
    }
    m_expanded = expanded;
    // Without styles controls, the expanded and compact-styles arrangements are the same.
    m_compactStyles = expanded;
    m_allCompact = allCompact;
    takeOffBar(m_stylesWithNamesPopUp);
    takeOffBar(m_stylesPopUp);
    // Cleared before the width pass, which then weighs the fonts alone and does not try to swap
    // the styles buttons.
    m_showsStylesButton = false;
    m_showsCompactStyles = false;
    updateVisibleItems();
}

void JXTextFormatBarController::setShowsStylesButtonOnly(bool only)
{
    if (only == m_showsStylesButtonOnly)
        return;
    // The named pop-up has to be brought back now, because the width pass does nothing while the
    // styles button stands alone.
    if (only)
        setShowsCompactStylesButton(false);
    m_showsStylesButtonOnly = only;
    for (const LayoutEntry& entry : m_expanded) {
        // The controls are hidden where they are, not parked with takeOffBar. Switching back shows
        // the ones that belong in the bar, and the width pass then corrects the rest.
        if (entry.view != m_stylesWithNamesPopUp && entry.view != m_stylesPopUp)
            entry.view->setVisible(!only && isControlInBar(entry.view));
    }
    m_showFontsButton->setVisible(!only && isControlInBar(m_showFontsButton));
    m_overflowIndicator->setVisible(!only && isControlInBar(m_overflowIndicator));
    if (only)
        updateExpandedPositionsForCurrentWidth();
    else
        updateVisibleItems();
}

void JXTextFormatBarController::setSimplifiedLayoutShowsHeaderLevelButton(bool shows)
{
    // The header level can be shown in any layout, but hiding it works just in the simplified one.
    if (shows == m_showsHeaderLevel || (!shows && !m_usesSimplifiedLayout))
        return;
    m_showsHeaderLevel = shows;
    const QRectF h = m_headerLevelPopUp->geometry();
    // The pop-up's width plus a gap of 4. A width of 90 moves the controls after it by 94, to the
    // right when it is shown and to the left when it is hidden.
    const double shift = shows ? h.width() + 4 : -(h.width() + 4);
    if (shows) {
        // Stands 4 past whichever styles control is on show, or at 5, the left margin, when there
        // is none.
        double x = 5;
        if (m_showsStylesButton)
            x = maxX((m_showsCompactStyles ? m_stylesPopUp : m_stylesWithNamesPopUp)->geometry()) + 4;
        putInBar(m_headerLevelPopUp, QRectF(x, m_popUpYPos, h.width(), h.height()));
    } else {
        takeOffBar(m_headerLevelPopUp);
    }
    // The live frame fits just one of the arrangements, and this difference converts it to the
    // other. With pop-ups of 200 and 40 starting at 5, a header at 209 in the expanded bar belongs
    // at 209 - 160 = 49 in the compact one, again 4 past the styles button.
    const double difference = m_stylesWithNamesPopUp->width() - m_stylesPopUp->width();
    QRectF expandedEntry = m_headerLevelPopUp->geometry();
    if (m_showsCompactStyles)
        expandedEntry.translate(difference, 0);
    QRectF compactEntry = m_headerLevelPopUp->geometry();
    if (m_showsStylesButton && !m_showsCompactStyles)
        compactEntry.translate(-difference, 0);

    // Drops any old header entry, so showing cannot add it twice, and shifts everything except the
    // styles controls, which stand to its left. The header frame is used just when showing;
    // sorting then puts the entry in its place.
    const auto rebuilt = [&](const LayoutList& old, const QRectF& headerFrame) {
        LayoutList list;
        if (shows)
            list.append({m_headerLevelPopUp, headerFrame});
        for (const LayoutEntry& entry : old) {
            if (entry.view == m_headerLevelPopUp)
                continue;
            const bool fixed = entry.view == m_stylesWithNamesPopUp || entry.view == m_stylesPopUp;
            list.append({entry.view, fixed ? entry.frame : entry.frame.translated(shift, 0)});
        }
        sortList(list);
        return list;
    };
    m_expanded = rebuilt(m_expanded, expandedEntry);
    m_compactStyles = rebuilt(m_compactStyles, compactEntry);
    m_allCompact = rebuilt(m_allCompact, compactEntry);
    // Applies the rebuilt list that matches the state on show. The width pass follows, because the
    // added or removed width can change what fits.
    if (m_showsCompactFonts)
        setFrames(m_allCompact);
    else if (m_showsCompactStyles && m_showsStylesButton)
        setFrames(m_compactStyles);
    else
        setFrames(m_expanded);
    updateVisibleItems();
}
