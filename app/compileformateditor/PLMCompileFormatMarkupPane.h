#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "Markup" pane of plain-text output: what images, links and italics become, XML escaping and the file
// extension.
class PLM_EXPORT PLMCompileFormatMarkupPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatMarkupPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatMarkupPane() override;

    std::unique_ptr<QWidget> makeView() override;
};
