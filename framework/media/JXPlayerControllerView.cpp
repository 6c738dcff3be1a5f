/*
 * Builds the strip's buttons, sliders and time labels in the constructor and places them in
 * bottom-left coordinates, which place() turns into Qt's top-left geometry. The play state lives
 * in the play/pause button's checked flag. The time slider's frame is derived from the two labels
 * beside it, so a change of label width has to be followed by placeTimeSlider(). Nothing here
 * connects the controls to a player; the owner reaches them through the accessors.
 */
#include "framework/media/JXPlayerControllerView.h"

#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/media/JXBottomLeftGeometry.h"
#include "framework/media/JXMediaGlyphs.h"
#include "framework/media/JXPlayerSlider.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <cmath>

namespace jxplayercontrollerview {

QIcon iconOf(const QImage& image)
{
    return QIcon(QPixmap::fromImage(image));
}

// The parent owns the button through Qt's object tree. It takes no keyboard focus, so a click
// leaves the focus where it was.
QToolButton* makeButton(QWidget* parent, const QIcon& icon, const QSize& size)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(icon);
    button->setIconSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    return button;
}

// Shows dashes until a time is set. The caller picks the side the text keeps to; vertical centring
// is added here.
QLabel* makeLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(QStringLiteral("--:--"), parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSizeF(11);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// A null image gives an empty icon: the button then exists but shows no picture. The picture is
// rasterised at twice the 16 by 16 size at which the volume buttons show it.
QIcon namedIcon(const QString& name)
{
    const platform::Image image = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(name);
    return image.isNull() ? QIcon() : iconOf(image.rasterised(QSize(32, 32)));
}

} // namespace jxplayercontrollerview

using namespace jxplayercontrollerview;
using JXMediaGlyphs::Glyph;

JXPlayerControllerView::JXPlayerControllerView(QWidget* parent)
    : QWidget(parent)
{
    // The size has to be set first: setUpController() reads width(), and place() flips frames
    // through height().
    resize(Width, Height);
    setUpController();
}

QRectF JXPlayerControllerView::frameOf(const QWidget* child) const
{
    return JXBottomLeftGeometry::toBottomLeft(QRectF(child->geometry()), height());
}

// The inverse of frameOf(), apart from rounding to whole pixels. In the 59 high strip a frame at y
// 30 that is 16 high gets its top edge at 59 - 30 - 16 = 13. The height at the time of the call
// counts; a later resize does not move the child.
void JXPlayerControllerView::place(QWidget* child, const QRectF& bottomLeftFrame)
{
    child->setGeometry(JXBottomLeftGeometry::rounded(JXBottomLeftGeometry::toTopLeft(bottomLeftFrame, height())));
}

void JXPlayerControllerView::setUpController()
{
    const double w = width();
    // Left edge of the centred play/pause button: 220 - 11 = 209 at a width of 440. Rewind and
    // fast forward are offset from it, to 153 and 256.
    const double p = std::round(w * 0.5) - 11;

    // The Off state carries the play picture and the On state the pause picture, so the checked
    // flag alone switches between them. That is why the button has to be checkable.
    QIcon playPause;
    playPause.addPixmap(QPixmap::fromImage(JXMediaGlyphs::playImageWithSize(QSize(23, 23))), QIcon::Normal, QIcon::Off);
    playPause.addPixmap(QPixmap::fromImage(JXMediaGlyphs::pauseImageWithSize(QSize(21, 23))), QIcon::Normal, QIcon::On);
    m_playPauseButton = makeButton(this, playPause, QSize(23, 23));
    m_playPauseButton->setCheckable(true);
    m_playPauseButton->setObjectName(QStringLiteral("playPauseButton"));
    place(m_playPauseButton, {p, 26, 23, 23});

    m_rewindButton = makeButton(this, iconOf(JXMediaGlyphs::rewindImageWithSize(QSize(26, 15))), QSize(26, 15));
    m_rewindButton->setObjectName(QStringLiteral("rewindButton"));
    place(m_rewindButton, {p - 56, 30, 26, 15});
    m_fastForwardButton
        = makeButton(this, iconOf(JXMediaGlyphs::fastForwardImageWithSize(QSize(26, 15))), QSize(26, 15));
    m_fastForwardButton->setObjectName(QStringLiteral("fastForwardButton"));
    place(m_fastForwardButton, {p + 47, 30, 26, 15});

    m_volumeLowButton = makeButton(this, namedIcon(QStringLiteral("PlayerVolLow")), QSize(16, 16));
    m_volumeLowButton->setObjectName(QStringLiteral("volumeLowButton"));
    place(m_volumeLowButton, {11, 30, 16, 16});
    m_volumeHighButton = makeButton(this, namedIcon(QStringLiteral("PlayerVolHigh")), QSize(16, 16));
    m_volumeHighButton->setObjectName(QStringLiteral("volumeHighButton"));
    place(m_volumeHighButton, {83, 30, 16, 16});

    m_volumeSlider = new JXPlayerSlider(this);
    m_volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    place(m_volumeSlider, {27, 29, 52, 17});

    // The label widths given here are starting values; setTimeLabelsShowHours() below refits them
    // and keeps the outer edges.
    m_timeLabel = makeLabel(this, Qt::AlignLeft);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    place(m_timeLabel, {7, 6, 35, 16});
    m_timeRemainingLabel = makeLabel(this, Qt::AlignRight);
    m_timeRemainingLabel->setObjectName(QStringLiteral("timeRemainingLabel"));
    place(m_timeRemainingLabel, {w - 42, 6, 35, 16});

    m_timeSlider = new JXPlayerScrubbingSlider(this);
    m_timeSlider->setObjectName(QStringLiteral("timeSlider"));
    placeTimeSlider();
    // Comes last because it measures and moves both labels and then the time slider, so the three
    // must exist.
    setTimeLabelsShowHours(false);
}

// Fills the space between the labels with a gap of 2 at either end. With the elapsed label ending
// at 42 and the remaining one starting at 398, the slider runs from 44 to 396.
void JXPlayerControllerView::placeTimeSlider()
{
    const QRectF elapsed = frameOf(m_timeLabel);
    const QRectF remaining = frameOf(m_timeRemainingLabel);
    const double e = elapsed.x() + elapsed.width();
    place(m_timeSlider, {e + 2, 7, remaining.x() - e - 4, 17});
}

// In Qt setChecked() emits toggled but not clicked, so an owner that listens to clicked is not
// called back by this.
void JXPlayerControllerView::setPlaying(bool playing)
{
    m_playPauseButton->setChecked(playing);
}

// Reads the button, so a user's click changes the answer at once, whatever the player does.
bool JXPlayerControllerView::isPlaying() const
{
    return m_playPauseButton->isChecked();
}

// Hides QWidget::setEnabled(), which is not virtual: a call through a QWidget pointer does not
// come here. The strip itself stays enabled.
void JXPlayerControllerView::setEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*> {m_playPauseButton, m_rewindButton, m_fastForwardButton,
             m_volumeLowButton, m_volumeHighButton, m_volumeSlider, m_timeSlider})
        control->setEnabled(enabled);
}

void JXPlayerControllerView::setTimeLabelsShowHours(bool hours)
{
    // The width a label needs for its longest text, with the room a fitted text field keeps at its sides.
    const QFontMetrics metrics(m_timeLabel->font());
    const auto fitted = [&](const QString& text) { return metrics.horizontalAdvance(text) + 4 + 4; };
    const double remainingWidth = fitted(hours ? QStringLiteral("-00:00:00") : QStringLiteral("-00:00"));
    const double elapsedWidth = fitted(hours ? QStringLiteral("00:00:00") : QStringLiteral("00:00"));
    // The elapsed label keeps its left edge and grows to the right; the remaining label keeps its
    // right edge, 433 in a 440 wide strip, and grows to the left. The slider between them is then
    // refitted.
    QRectF elapsed = frameOf(m_timeLabel);
    elapsed.setWidth(elapsedWidth);
    place(m_timeLabel, elapsed);
    const QRectF old = frameOf(m_timeRemainingLabel);
    place(m_timeRemainingLabel, {old.right() - remainingWidth, old.y(), remainingWidth, old.height()});
    placeTimeSlider();
}

// Swaps the pictures only; the buttons, their names and their connections stay the same. The
// glyphs are drawn at the buttons' current size, so the buttons must have been placed before.
void JXPlayerControllerView::setShowsFrameSteppingButtons(bool shows)
{
    m_showsFrameStepping = shows;
    const QSize rewindSize = m_rewindButton->size();
    const QSize forwardSize = m_fastForwardButton->size();
    m_rewindButton->setIcon(iconOf(JXMediaGlyphs::imageWithSize(shows ? Glyph::StepBack : Glyph::Rewind, rewindSize)));
    m_rewindButton->setIconSize(rewindSize);
    m_fastForwardButton->setIcon(
        iconOf(JXMediaGlyphs::imageWithSize(shows ? Glyph::StepForward : Glyph::FastForward, forwardSize)));
    m_fastForwardButton->setIconSize(forwardSize);
}

void JXPlayerControllerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rim;
    rim.addRoundedRect(QRectF(rect()), 7, 7);
    painter.fillPath(rim, QColor::fromRgbF(1, 1, 1, 0.15f));
    // The opaque panel covers the rim's fill except for one pixel all round, which remains as a
    // faint light outline. Its radius is smaller by that same pixel, so the corners stay parallel.
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    painter.fillPath(panel, QColor::fromRgbF(0.09f, 0.09f, 0.09f));
}
