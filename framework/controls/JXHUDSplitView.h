#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/SplitView.h"

#include <QString>

// A split view for dark heads-up panels: a nearly opaque dark divider with fine light edge lines, and pane
// frames kept in the user defaults under an autosave name (the name itself is the key).
class JX_EXPORT JXHUDSplitView : public platform::SplitView {
    Q_OBJECT
public:
    explicit JXHUDSplitView(QWidget* parent = nullptr);
    ~JXHUDSplitView() override;

    // Draw the platform's divider only (the frames are still kept).
    bool ignoresHUDStyle() const { return m_ignoresHUDStyle; }
    void setIgnoresHUDStyle(bool ignores);

    QString positionAutosaveName() const { return m_positionAutosaveName; }
    // A new name applies the strings stored under it (as many as there are panes) and starts saving the
    // frames after every resize.
    void setPositionAutosaveName(const QString& name);

protected:
    bool drawsDividers() const override { return !m_ignoresHUDStyle; }
    void drawDividerInRect(QPainter& painter, const QRect& rect, int dividerIndex) override;

private:
    bool m_ignoresHUDStyle = false;
    bool m_savesFrames = false;
    QString m_positionAutosaveName;
};
