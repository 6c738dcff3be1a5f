#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "Statistics" pane: what the format counts towards the compiled text's statistics.
class PLM_EXPORT PLMCompileFormatStatisticsPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatStatisticsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatStatisticsPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override { updateKindsEnabled(); }

private:
    void updateKindsEnabled();
};
