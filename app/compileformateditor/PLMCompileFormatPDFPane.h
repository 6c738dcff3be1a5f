#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QColor>
#include <memory>

// The "PDF Settings" pane: print-on-demand output, link colours, the outline and PDF/X conversion.
class PLM_EXPORT PLMCompileFormatPDFPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatPDFPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatPDFPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override { refreshLinkColorWell(); }

    // The colour of links inside the document, as a new format has it (a dark green).
    static QColor defaultInternalLinkColor() { return QColor::fromRgbF(0, 0.39f, 0, 1); }
    // The well of that colour: shows the stored colour, stores the colour picked, and is enabled only while
    // such links are coloured.
    void refreshLinkColorWell();
    void changeInternalLinkColor(const QColor& color);
};
