#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "Tables" pane: how tables are written for rich-text and print outputs.
class PLM_EXPORT PLMCompileFormatTablesPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatTablesPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatTablesPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void paneWasListed() override { updateTableOptionsEnabled(); }
    void formatDidLoad() override { updateTableOptionsEnabled(); }

    // Sets the UI-state flag "stripsTables" (RTF with its tables removed) and the controls that follow it.
    void updateTableOptionsEnabled();
    void changeTableOptions() { updateTableOptionsEnabled(); }
    void showTableOptionsHelpPopover();
};
