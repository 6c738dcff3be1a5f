#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/TextView.h"

// A text view in which Tab and Shift-Tab move the keyboard focus to the next or previous control of the
// window instead of typing a tab.
class PLM_EXPORT PLMTabbingTextView : public platform::TextView {
    Q_OBJECT
public:
    using platform::TextView::TextView;

    void insertTab() override;
    void insertBacktab() override;
};
