#pragma once

#include "JXHeaderFooterView.h"

// A footer bar: the header and footer bar with its line along the top edge only.
class JX_EXPORT PLMFooterView : public JXHeaderFooterView {
    Q_OBJECT
public:
    explicit PLMFooterView(QWidget* parent = nullptr);
    ~PLMFooterView() override;
};
