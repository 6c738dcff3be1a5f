#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/IndexSet.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace platform {
class ItemTableView;
}

// Rows inserted into a table or outline open their gap: for a moment the view's own picture of its rows is
// drawn with the rows below each inserted block moved up by the part of the gap not yet open, and the
// inserted rows showing through their opening gap, fading in; as the gap opens the rows slide down into
// their places, and the overlay goes away. It lies over the view's viewport and takes no input.
class JX_EXPORT JXRowGapAnimation : public QWidget {
    Q_OBJECT
public:
    // Starts the animation for rows the view already shows in their new places; nothing when none of them
    // is in view. A running animation over the view ends first.
    static JXRowGapAnimation* openGapsAtRows(platform::ItemTableView& view, const platform::IndexSet& rows);
    // The running animation over the view, if any.
    static JXRowGapAnimation* runningOver(const platform::ItemTableView& view);

    // How far the gaps are open, 0 to 1 (the animation moves it; tests set it).
    double progress() const { return m_progress; }
    void setProgress(double progress);
    // The gaps in the viewport when fully open: each block's top and height.
    struct Gap {
        int top = 0;
        int height = 0;
    };
    const QList<Gap>& gaps() const { return m_gaps; }
    // The view's picture of its rows in their new places, which the animation draws from.
    const QImage& picture() const { return m_picture; }
    // Stops at once: the view shows itself again.
    void finish();

    // The length of the opening in milliseconds (250; tests make it longer or shorter).
    static int duration();
    static void setDuration(int milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    JXRowGapAnimation(platform::ItemTableView& view, QImage picture, QList<Gap> gaps);

    QPointer<platform::ItemTableView> m_view;
    QImage m_picture;
    QList<Gap> m_gaps;
    double m_progress = 0;
    QVariantAnimation* m_animation = nullptr;
};
