#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "Compatibility" pane of the rich-text outputs: styles, columns, notes and lists as other word processors read
// them best.
class PLM_EXPORT PLMCompileFormatCompatibilityPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatCompatibilityPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatCompatibilityPane() override;

    std::unique_ptr<QWidget> makeView() override;
};
