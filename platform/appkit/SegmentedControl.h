#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/ActionControl.h"
#include "platform/appkit/Responder.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

namespace platform {

// A row of segments, each with an image, a tool tip and an accessibility label. Select-one keeps exactly
// the clicked segment on; select-any lets a click toggle its segment; momentary leaves none on. A click sends
// the control's action (to its target, or along the responder chain) with the control as sender; then
// selectedSegment() is the segment clicked.
class PLM_PLATFORM_EXPORT SegmentedControl : public QWidget, public ActionControl {
public:
    enum class TrackingMode { SelectOne = 0, SelectAny = 1, Momentary = 2 };

    explicit SegmentedControl(QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int segmentCount() const { return int(m_segments.size()); }
    void setSegmentCount(int count);
    TrackingMode trackingMode() const { return m_trackingMode; }
    void setTrackingMode(TrackingMode mode);

    bool isSelectedForSegment(int segment) const;
    void setSelected_forSegment(bool selected, int segment);
    // The last segment clicked or selected; -1 when none.
    int selectedSegment() const { return m_selectedSegment; }
    void setSelectedSegment(int segment);
    bool isEnabledForSegment(int segment) const;
    void setEnabled_forSegment(bool enabled, int segment);

    QIcon imageForSegment(int segment) const;
    void setImage_forSegment(const QIcon& image, int segment);
    // The image's name, kept so that the image can be told apart where it cannot be drawn.
    QString imageNameForSegment(int segment) const;
    void setImageName_forSegment(const QString& name, int segment);
    // The colour the segment's template image is drawn in; none: as it is.
    QColor imageTintForSegment(int segment) const;
    void setImageTint_forSegment(const QColor& tint, int segment);
    QString labelForSegment(int segment) const;
    void setLabel_forSegment(const QString& label, int segment);
    QString toolTipForSegment(int segment) const;
    void setToolTip_forSegment(const QString& toolTip, int segment);
    QString accessibilityLabelForSegment(int segment) const;
    void setAccessibilityLabel_forSegment(const QString& label, int segment);

    CommandId action() const override { return m_action; }
    void setAction(const CommandId& action) override { m_action = action; }
    Responder* target() const override { return m_target; }
    void setTarget(Responder* target) override { m_target = target; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    // What a click does: the tracking mode's selection, then the action.
    void performClickOnSegment(int segment);

private:
    struct Segment {
        QPointer<QToolButton> button;
        QString imageName;
        QString label;
        QColor tint;
    };
    void clickSegment(int segment, bool buttonToggled);
    void updateButton(int segment);
    bool isValid(int segment) const { return segment >= 0 && segment < segmentCount(); }

    QList<Segment> m_segments;
    TrackingMode m_trackingMode = TrackingMode::SelectOne;
    int m_selectedSegment = -1;
    CommandId m_action;
    Responder* m_target = nullptr;
    qint64 m_tag = 0;
};

} // namespace platform
