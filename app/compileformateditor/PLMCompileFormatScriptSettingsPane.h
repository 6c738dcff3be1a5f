#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "Script Settings" pane of Final Draft output.
class PLM_EXPORT PLMCompileFormatScriptSettingsPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatScriptSettingsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatScriptSettingsPane() override;

    std::unique_ptr<QWidget> makeView() override;
};
