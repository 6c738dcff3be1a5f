#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "PDF Settings" pane: print-on-demand output, link colours, the outline and PDF/X conversion.
class PLM_EXPORT PLMCompileFormatPDFPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatPDFPane(PLMCompileFormatEditorController& editor);
    ~PLMCompileFormatPDFPane() override;

    std::unique_ptr<QWidget> makeView() override;
};
