/*
 * Keeps a row of checkable tool buttons, one per segment, and decides which are on. The button
 * itself holds a segment's on and enabled state, icon, tool tip and accessible name; m_segments
 * adds the image name, label and tint. User clicks and performClickOnSegment meet in clickSegment,
 * which applies the tracking mode, records the segment and then sends the action; the setters
 * change state without sending it. The _forSegment setters ignore an index outside the row, and
 * the getters answer it with false or an empty value.
 */
#include "platform/appkit/SegmentedControl.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace platform {

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

SegmentedControl::~SegmentedControl() = default;

// Segments come and go only at the end, so the index captured by each button's click handler stays
// right: going from 3 to 5 creates segments 3 and 4, going back deletes them. A negative count
// empties the row.
void SegmentedControl::setSegmentCount(int count)
{
    count = std::max(0, count);
    while (segmentCount() > count)
        delete m_segments.takeLast().button;
    while (segmentCount() < count) {
        const int segment = segmentCount();
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The button's own toggling is undone: the control decides what a click selects.
        QObject::connect(button, &QToolButton::clicked, this, [this, segment] { clickSegment(segment, true); });
        layout()->addWidget(button);
        m_segments.append({button, {}, {}, {}});
        updateButton(segment);
    }
    // With segment 4 selected, a count of 3 removes it, so the selection becomes -1.
    if (m_selectedSegment >= count)
        m_selectedSegment = -1;
}

void SegmentedControl::setTrackingMode(TrackingMode mode)
{
    m_trackingMode = mode;
    if (mode == TrackingMode::SelectOne) {
        // At most one segment stays on: the selected one.
        for (int segment = 0; segment < segmentCount(); ++segment)
            if (segment != m_selectedSegment)
                m_segments[segment].button->setChecked(false);
    }
}

bool SegmentedControl::isSelectedForSegment(int segment) const
{
    return isValid(segment) && m_segments[segment].button->isChecked();
}

void SegmentedControl::setSelected_forSegment(bool selected, int segment)
{
    if (!isValid(segment))
        return;
    // Only select-one clears the row first; in the other modes the segment goes on beside those
    // already on.
    if (selected && m_trackingMode == TrackingMode::SelectOne) {
        for (int other = 0; other < segmentCount(); ++other)
            m_segments[other].button->setChecked(false);
    }
    m_segments[segment].button->setChecked(selected);
    // In select-one, switching off segment 1 while 2 is selected keeps 2, and switching off 2
    // gives -1. The other modes keep the index when a segment is switched off.
    if (selected)
        m_selectedSegment = segment;
    else if (m_selectedSegment == segment && m_trackingMode == TrackingMode::SelectOne)
        m_selectedSegment = -1;
}

void SegmentedControl::setSelectedSegment(int segment)
{
    // A negative index clears the row in every mode, while one past the end reaches
    // setSelected_forSegment, which ignores it and keeps the selection.
    if (segment < 0) {
        for (const Segment& each : m_segments)
            each.button->setChecked(false);
        m_selectedSegment = -1;
        return;
    }
    setSelected_forSegment(true, segment);
}

bool SegmentedControl::isEnabledForSegment(int segment) const
{
    return isValid(segment) && m_segments[segment].button->isEnabled();
}

void SegmentedControl::setEnabled_forSegment(bool enabled, int segment)
{
    if (isValid(segment))
        m_segments[segment].button->setEnabled(enabled);
}

QIcon SegmentedControl::imageForSegment(int segment) const
{
    return isValid(segment) ? m_segments[segment].button->icon() : QIcon();
}

void SegmentedControl::setImage_forSegment(const QIcon& image, int segment)
{
    if (!isValid(segment))
        return;
    m_segments[segment].button->setIcon(image);
    // Must follow setIcon, because updateButton reads the button's icon to choose between image
    // and text.
    updateButton(segment);
}

QString SegmentedControl::imageNameForSegment(int segment) const
{
    return isValid(segment) ? m_segments[segment].imageName : QString();
}

void SegmentedControl::setImageName_forSegment(const QString& name, int segment)
{
    if (isValid(segment))
        m_segments[segment].imageName = name;
}

QColor SegmentedControl::imageTintForSegment(int segment) const
{
    return isValid(segment) ? m_segments[segment].tint : QColor();
}

void SegmentedControl::setImageTint_forSegment(const QColor& tint, int segment)
{
    if (isValid(segment))
        m_segments[segment].tint = tint;
}

QString SegmentedControl::labelForSegment(int segment) const
{
    return isValid(segment) ? m_segments[segment].label : QString();
}

void SegmentedControl::setLabel_forSegment(const QString& label, int segment)
{
    if (!isValid(segment))
        return;
    m_segments[segment].label = label;
    updateButton(segment);
}

QString SegmentedControl::toolTipForSegment(int segment) const
{
    return isValid(segment) ? m_segments[segment].button->toolTip() : QString();
}

void SegmentedControl::setToolTip_forSegment(const QString& toolTip, int segment)
{
    if (isValid(segment))
        m_segments[segment].button->setToolTip(toolTip);
}

QString SegmentedControl::accessibilityLabelForSegment(int segment) const
{
    return isValid(segment) ? m_segments[segment].button->accessibleName() : QString();
}

void SegmentedControl::setAccessibilityLabel_forSegment(const QString& label, int segment)
{
    if (isValid(segment))
        m_segments[segment].button->setAccessibleName(label);
}

void SegmentedControl::performClickOnSegment(int segment)
{
    clickSegment(segment, false);
}

// buttonToggled says whether Qt has already flipped the button, which it does before emitting
// clicked. A disabled segment ignores programmatic clicks too.
void SegmentedControl::clickSegment(int segment, bool buttonToggled)
{
    if (!isValid(segment) || !isEnabledForSegment(segment))
        return;
    QToolButton* button = m_segments[segment].button;
    switch (m_trackingMode) {
    case TrackingMode::SelectOne:
        // A click on the segment that was already on has just switched it off; this puts it on
        // again.
        setSelected_forSegment(true, segment);
        break;
    case TrackingMode::SelectAny:
        // A real click has already toggled the button; a programmatic one toggles it here.
        if (!buttonToggled)
            button->setChecked(!button->isChecked());
        break;
    case TrackingMode::Momentary:
        button->setChecked(false);
        break;
    }
    // Set before the action goes out, so that its receiver reads the clicked segment. In
    // select-any that segment may just have been switched off.
    m_selectedSegment = segment;
    if (!m_action.isEmpty())
        ResponderChain::sendAction(m_action, m_target, this);
}

void SegmentedControl::updateButton(int segment)
{
    QToolButton* button = m_segments[segment].button;
    // Without an image the label shows, so that a segment is never blank.
    const bool showsText = button->icon().isNull();
    button->setText(m_segments[segment].label);
    button->setToolButtonStyle(showsText ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

} // namespace platform
