#include "app/compileformateditor/PLMCompileFormatPDFPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QWidget>

PLMCompileFormatPDFPane::PLMCompileFormatPDFPane(PLMCompileFormatEditorController& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("PDF"))
{
}

PLMCompileFormatPDFPane::~PLMCompileFormatPDFPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatPDFPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    addCheckBox(*form, PLMCompileFormatOptimizesForPrintOnDemand, platform::localized("Optimise for print on demand"));
    addCheckBox(*form, PLMCompileFormatColorPrintedHyperlinks, platform::localized("Colour web links"));
    addCheckBox(
        *form, PLMCompileFormatPDFExportGeneratesOutline, platform::localized("Add an outline of the sections"));
    addCheckBox(
        *form, PLMCompileFormatPDFUnderlineInternalLinks, platform::localized("Underline links inside the document"));
    addCheckBox(
        *form, PLMCompileFormatPDFExportColorInternalLinks, platform::localized("Colour links inside the document"));
    addCheckBox(*form, PLMCompileFormatPDFConvertToGenericPDFX1a, platform::localized("Convert to PDF/X-1a"));
    return root;
}
