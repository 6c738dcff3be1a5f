#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "LaTeX Options" pane: the document class and the texts put around the converted document.
class PLM_EXPORT PLMCompileFormatLaTeXPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatLaTeXPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatLaTeXPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
};
