// The header bar's layout, colours and drawing.
#include "app/controls/PLMHeaderView.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QToolButton>
#include <cmath>

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/Colors.h"
#include "platform/text/LayoutManager.h"

namespace plmheaderviewdrawing {

// Gives a grey with the same level in all three channels; level and alpha run from 0 to 1, so
// white(0, 0.2) is black at 20 %.
QColor white(double level, double alpha = 1.0)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

} // namespace plmheaderviewdrawing

// --- Geometry

double PLMHeaderView::iconYForHeight(double height)
{
    // Centres a 16-point icon in the height less one point, then lifts it by one more. A height of
    // 24 gives round(3.5) - 1 = 3.
    return std::round((height - 1 - 16) / 2) - 1;
}

QRectF PLMHeaderView::titleRectForMetrics(const PLMHeaderViewMetrics& m)
{
    // A negative width means there is no prefix and reserves nothing. Otherwise the width is
    // rounded up and a gap of 4 added, so 30.2 pushes the title 35 points to the right.
    const double prefix = m.prefixWidth < 0 ? 0 : std::ceil(m.prefixWidth) + 4;
    const double x = 8 + m.leftControlsWidth + prefix;
    // Centres the line, then raises it by half the baseline offset in whole points: height 24,
    // line height 17 and offset 3 give 4 - 1 = 3. prefixRectForMetrics must use the same formula,
    // or prefix and title would stand at different heights.
    const double y = std::round((m.height - m.lineHeight) / 2) - std::floor(m.titleBaselineOffset / 2);
    // The width turns negative when the controls leave no room; the drawing code tests for that.
    return QRectF(x, y, m.rightEdgeIncludingLock - x, m.lineHeight);
}

QRectF PLMHeaderView::prefixRectForMetrics(const PLMHeaderViewMetrics& m)
{
    if (m.prefixWidth < 0)
        return QRectF();
    const double prefix = std::ceil(m.prefixWidth) + 4;
    const double x = 8 + m.leftControlsWidth;
    const double y = std::round((m.height - m.lineHeight) / 2) - std::floor(m.titleBaselineOffset / 2);
    // The prefix is cut at the right edge when the bar is narrow, which can also make this width
    // zero or negative. paintEvent checks it before drawing.
    return QRectF(x, y, std::min(prefix, m.rightEdgeIncludingLock - x), 19);
}

QRectF PLMHeaderView::dropRectForMetrics(const PLMHeaderViewMetrics& m)
{
    return QRectF(m.leftControlsWidth, 2, m.previousDocumentButtonX - m.leftControlsWidth, 19);
}

// Reads the live widgets into a plain struct, so the static rect functions can work from numbers
// alone. An empty prefix leaves prefixWidth at the struct's default, and the rect functions take
// only a negative width as "no prefix".
PLMHeaderViewMetrics PLMHeaderView::metrics() const
{
    PLMHeaderViewMetrics m;
    m.height = height();
    m.leftControlsWidth = m_back->width() + m_forward->width() + m_iconButton->width();
    if (!m_prefix.isEmpty())
        m.prefixWidth = QFontMetricsF(m_titleField->font()).horizontalAdvance(m_prefix);
    const platform::LayoutManager layout;
    m.lineHeight = layout.defaultLineHeightForFont(m_font);
    m.titleBaselineOffset = m_titleBaselineOffset;
    m.rightEdgeIncludingLock = xPosOfControlsOnRightIncludingLockIndicator(true);
    m.previousDocumentButtonX = m_previous->x();
    return m;
}

QRectF PLMHeaderView::titleRect() const
{
    return titleRectForMetrics(metrics());
}

QRectF PLMHeaderView::prefixRect() const
{
    return prefixRectForMetrics(metrics());
}

QRectF PLMHeaderView::dropRect() const
{
    return dropRectForMetrics(metrics());
}

double PLMHeaderView::xPosOfControlsOnRightIncludingLockIndicator(bool includeLock) const
{
    // Picks the control that limits the title on the right: the unlock button if shown, else the
    // navigation button if there is one, else the previous-document button.
    double x = m_showsUnlock ? m_unlock->x() : m_navigationButton ? m_navigationButton->x() : m_previous->x();
    // The lock's room stays free whether or not the editor is locked, so the title never moves under it.
    if (includeLock)
        x -= lockImage().size().width() + 4;
    return x;
}

platform::Image PLMHeaderView::lockImage()
{
    // Built on the first call and shared by all header views afterwards. The drawn padlock is used
    // only when no image of that name is found.
    static const platform::Image image = [] {
        platform::Image named = platform::Image::imageNamed(QStringLiteral("JXLockedTemplate"));
        if (!named.isNull())
            return named;
        // A closed padlock, 9 by 11 points, drawn as a template.
        platform::Image drawn = platform::Image::drawn(QSizeF(9, 11), [](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1.4));
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock,
            // so this is the upper half of the ellipse. It ends at the ellipse's middle, y = 0.7 +
            // 3.5 = 4.2, where the two straight legs begin.
            painter.drawArc(QRectF(1.7, 0.7, 5.6, 7), 0, 180 * 16);
            // The legs reach 5.5, half a point into the body that starts at 5, so no gap shows
            // between them.
            painter.drawLine(QPointF(1.7, 4.2), QPointF(1.7, 5.5));
            painter.drawLine(QPointF(7.3, 4.2), QPointF(7.3, 5.5));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRoundedRect(QRectF(0, 5, 9, 6), 1.2, 1.2);
        });
        drawn.setTemplate(true);
        return drawn;
    }();
    return image;
}

// --- Colours

QColor PLMHeaderView::headerViewBackgroundColor()
{
    return headerViewBackgroundColor(JXApplicationAdditions::usesDarkMode());
}

QColor PLMHeaderView::headerViewBackgroundColor(bool dark)
{
    return plmheaderviewdrawing::white(dark ? 0.15 : 0.98);
}

QColor PLMHeaderView::headerViewDividerColor()
{
    return platform::quaternaryLabelColor(QApplication::palette());
}

QColor PLMHeaderView::headerViewDisabledFocusBackgroundColor(bool dark)
{
    // The dark colour is translucent and lets what lies beneath show through, while the light one
    // is opaque.
    return dark ? plmheaderviewdrawing::white(1, 0.1) : plmheaderviewdrawing::white(0.91);
}

QColor PLMHeaderView::headerViewLockedBackgroundColor(bool dark)
{
    // Both locked shades derive from the normal background, so a change to that colour shifts them
    // too.
    const QColor background = headerViewBackgroundColor(dark);
    return dark ? platform::blendedColor(background, 0.2, Qt::white)
                : platform::blendedColor(background, 0.1, Qt::black);
}

QColor PLMHeaderView::headerViewDisabledFocusedEditorFirstResponderIndicatorColor(bool dark)
{
    return dark ? plmheaderviewdrawing::white(1, 0.2) : plmheaderviewdrawing::white(0.73);
}

QColor PLMHeaderView::accentColor()
{
    const QColor system = platform::controlAccentColor();
    if (!JXColorAdditions::isGray(system))
        return system;
    // A grey desktop accent would leave the focus invisible against the grey bar.
    const QColor own = platform::NamedColorCatalog::main().colorNamed(QStringLiteral("AccentColor"));
    // The catalog may have no such colour; the grey accent is then used after all.
    return own.isValid() ? own : system;
}

// The order of the tests is the precedence: a locked bar looks locked even when focused, and focus
// gets the accent tint only in the active window.
QColor PLMHeaderView::backgroundFillColor(bool locked, bool focusedAndIndicating, bool mainWindow, bool dark)
{
    if (locked)
        return headerViewLockedBackgroundColor(dark);
    if (focusedAndIndicating && mainWindow)
        return dark ? platform::blendedColor(accentColor(), 0.7, plmheaderviewdrawing::white(0.2078))
                    : platform::blendedColor(accentColor(), 0.89, Qt::white);
    if (focusedAndIndicating)
        return headerViewDisabledFocusBackgroundColor(dark);
    return headerViewBackgroundColor(dark);
}

QColor PLMHeaderView::focusIndicatorColor(
    bool indicatesFocus, bool editorIsFirstResponder, bool isCurrent, bool focused, bool mainWindow, bool dark)
{
    // An invalid colour means "no indicator", and paintEvent then draws the plain divider colour
    // instead.
    if (!indicatesFocus || !(editorIsFirstResponder || isCurrent))
        return QColor();
    // Only a focused header turns grey in an inactive window. One that is merely current keeps its
    // accent tint there.
    if (focused && !mainWindow)
        return headerViewDisabledFocusedEditorFirstResponderIndicatorColor(dark);
    return dark ? platform::blendedColor(accentColor(), 0.1, Qt::black)
                : platform::blendedColor(accentColor(), 0.4, Qt::white);
}

// --- Title

bool PLMHeaderView::fontHasItalicFace(const QFont& font)
{
    // QFontInfo names the family really in use, which can differ from the requested one when that
    // is not installed.
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        if (QFontDatabase::italic(family, style))
            return true;
    }
    return false;
}

PLMHeaderView::TitleStyle PLMHeaderView::titleStyle(bool isEditable, bool isTitleForDisplayOnly, bool useHUDStyle,
    const QFont& font, bool fontSupportsItalics, bool dark)
{
    TitleStyle style;
    style.font = font;
    if (useHUDStyle)
        style.color = Qt::white;
    else if (isEditable && !isTitleForDisplayOnly)
        style.color = JXColorPlmAppKitAdditions::plumenerEmphasizedLabelColor();
    else
        style.color = plmheaderviewdrawing::white(dark ? 0.6 : 0.4);
    // Only an editable title that is for display only is slanted: with the italic face if the
    // family has one, else by a shear of 0.2 that drawTitle applies.
    if (isEditable && isTitleForDisplayOnly) {
        if (fontSupportsItalics)
            style.font.setItalic(true);
        else
            style.obliqueness = 0.2;
    }
    return style;
}

void PLMHeaderView::drawTitle_inRect_isEditable_isTitleForDisplayOnly_useHUDStyle_isFocused_font_fontSupportsItalics(
    QPainter& painter, const QString& title, QRectF rect, bool isEditable, bool isTitleForDisplayOnly, bool useHUDStyle,
    bool /*isFocused: the title looks the same either way*/, const QFont& font, bool fontSupportsItalics)
{
    const QRectF inset = rect.adjusted(2, 0, -2, 0);
    if (inset.width() <= 0)
        return;
    const TitleStyle style = titleStyle(isEditable, isTitleForDisplayOnly, useHUDStyle, font, fontSupportsItalics,
        JXApplicationAdditions::usesDarkMode());
    painter.save();
    painter.setFont(style.font);
    painter.setPen(style.color);
    const QFontMetricsF metrics(style.font);
    // Measured with the styled font, since an italic face can have other widths than the upright
    // one.
    const QString shown = metrics.elidedText(title, Qt::ElideRight, inset.width());
    // drawText at a point expects the baseline, not the top of the line, hence the added ascent.
    const double baseline = inset.top() + metrics.ascent();
    if (style.obliqueness != 0) {
        // Slanted about the baseline, as the text system draws an oblique face.
        painter.translate(inset.left(), baseline);
        // Negative because y grows downwards: with 0.2, a point 10 above the baseline (y = -10)
        // moves 2 to the right, so the letters lean forward.
        painter.shear(-style.obliqueness, 0);
        painter.drawText(QPointF(0, 0), shown);
    } else {
        painter.drawText(QPointF(inset.left(), baseline), shown);
    }
    painter.restore();
}

// --- Drawing

void PLMHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF dirty = QRectF(event->rect()).intersected(QRectF(rect()));
    const bool dark = JXApplicationAdditions::usesDarkMode();
    const bool main = window() && window()->isActiveWindow();
    painter.fillRect(dirty, backgroundFillColor(m_locked, m_focused && m_indicatesFocus, main, dark));

    if (m_locked) {
        platform::Image lock = lockImage();
        lock = JXImageAdditions::colorizedImageWithColor(lock, dark ? QColor(Qt::white) : QColor(Qt::black));
        const QSizeF size = lock.size();
        // The lock fills the room that the same function reserves when asked to include it. With
        // the button at 200 and a lock 9 wide, it spans 187 to 196, the title ends at 187, and 4
        // points stay free before the button.
        const QRectF target(xPosOfControlsOnRightIncludingLockIndicator(false) - size.width() - 4,
            std::round((height() - 1 - size.height()) / 2), size.width(), size.height());
        lock.draw(painter, target, {}, QPainter::CompositionMode_SourceOver, 0.6);
    }

    const QColor indicator
        = focusIndicatorColor(m_indicatesFocus, m_editorIsFirstResponder, m_current, m_focused, main, dark);
    // The line is two points thick only while the editor has the keyboard focus and the header
    // shows focus; a header that is merely current gets one.
    const int thickness = m_editorIsFirstResponder && m_indicatesFocus ? 2 : 1;
    const QRectF divider(0, height() - thickness, width(), thickness);
    painter.fillRect(divider.intersected(dirty), indicator.isValid() ? indicator : headerViewDividerColor());

    if (m_dragOperation != 0)
        painter.fillRect(rect(), dark ? plmheaderviewdrawing::white(1, 0.1) : plmheaderviewdrawing::white(0, 0.2));

    // Inset like the title in drawTitle, so both texts keep the same side margins. An empty rect
    // becomes negative in width here and is skipped.
    const QRectF prefixArea = prefixRect().adjusted(2, 0, -2, 0);
    if (!m_prefix.isEmpty() && prefixArea.width() > 0) {
        painter.setFont(m_titleField->font());
        painter.setPen(plmheaderviewdrawing::white(dark ? 0.7 : 0.4));
        const QFontMetricsF metrics(m_titleField->font());
        painter.drawText(QPointF(prefixArea.left(), prefixArea.top() + metrics.ascent()),
            metrics.elidedText(m_prefix, Qt::ElideRight, prefixArea.width()));
    }

    // The title is left out while m_editing is set, but the prefix is still painted.
    if (!m_editing)
        drawTitle_inRect_isEditable_isTitleForDisplayOnly_useHUDStyle_isFocused_font_fontSupportsItalics(painter,
            m_title, titleRect(), m_editable, m_displayOnly, false, m_focused, m_titleField->font(),
            m_fontSupportsItalics);
}
