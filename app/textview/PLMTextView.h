#pragma once

#include "app/PlumenerExport.h"
#include "app/textview/ZRTTextView.h"

// The editor's text view: the writing view an editor pane, the copyholder and the quick-reference panels
// type in. The pasteboard, drop and command additions of the editor grow here.
class PLM_EXPORT PLMTextView : public ZRTTextView {
    Q_OBJECT
public:
    explicit PLMTextView(QWidget* parent = nullptr);
    explicit PLMTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~PLMTextView() override;
};
