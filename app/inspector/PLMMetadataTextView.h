#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/TextView.h"

// A text view of the metadata pane that takes the keyboard focus on the press itself, before the click is
// handled, so a click into it never acts on the view that had the focus.
class PLM_EXPORT PLMMetadataTextView : public platform::TextView {
    Q_OBJECT
public:
    using platform::TextView::TextView;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
