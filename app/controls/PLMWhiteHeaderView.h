#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXHeaderFooterView.h"

// White header and footer bars of panels: white in the light appearance with a light grey border (below the
// header, above the footer), the window background with the tertiary label colour as border in the dark.
class PLM_EXPORT PLMWhiteHeaderView : public JXHeaderFooterView {
    Q_OBJECT
public:
    explicit PLMWhiteHeaderView(QWidget* parent = nullptr);
};

class PLM_EXPORT PLMWhiteFooterView : public JXHeaderFooterView {
    Q_OBJECT
public:
    explicit PLMWhiteFooterView(QWidget* parent = nullptr);
};
