/*
 * Shows the PDF options as check boxes and a colour well for links inside the document. The check
 * boxes are bound by the base class; the well has no such helper and is wired by hand. A picked
 * colour goes through changeInternalLinkColor() into the options, and the record's valueChanged
 * leads back to refreshLinkColorWell(), which sets both the colour and the enabled state.
 */
#include "app/compileformateditor/PLMCompileFormatPDFPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/controls/PLMColorWell.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QWidget>

PLMCompileFormatPDFPane::PLMCompileFormatPDFPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("PDF"))
{
}

PLMCompileFormatPDFPane::~PLMCompileFormatPDFPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatPDFPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    // Not owned: the returned pointer owns the view. It has to be set before
    // refreshLinkColorWell(), which finds the well through control().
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
    auto* well = new PLMColorWell(root.get());
    // The key as object name is what control() searches for.
    well->setObjectName(PLMCompileFormatPDFInternalLinkColor);
    well->setToolTip(platform::localized("The colour of links inside the document"));
    well->setColorChangedHandler([this](const QColor& color) { changeInternalLinkColor(color); });
    form->addRow(platform::localized("Link colour:"), well);
    // The flag is watched along with the colour because it decides whether the well is enabled.
    QObject::connect(m_editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, well, [this](const QString& key) {
        if (key == PLMCompileFormatPDFInternalLinkColor || key == PLMCompileFormatPDFExportColorInternalLinks)
            refreshLinkColorWell();
    });
    addCheckBox(*form, PLMCompileFormatPDFConvertToGenericPDFX1a, platform::localized("Convert to PDF/X-1a"));
    // Gives the well its first colour and state, as the signal comes only with a change.
    refreshLinkColorWell();
    return root;
}

void PLMCompileFormatPDFPane::refreshLinkColorWell()
{
    auto* well = dynamic_cast<PLMColorWell*>(control(PLMCompileFormatPDFInternalLinkColor));
    if (!well)
        return;
    const QVariantMap& options = m_editor.formatCompileOptions();
    const QColor stored = options.value(PLMCompileFormatPDFInternalLinkColor).value<QColor>();
    // A missing or unreadable colour shows the default without storing it, so the format's options
    // stay unchanged until a colour is picked.
    well->setColor(stored.isValid() ? stored : defaultInternalLinkColor());
    well->setEnabled(options.value(PLMCompileFormatPDFExportColorInternalLinks).toBool());
}

void PLMCompileFormatPDFPane::changeInternalLinkColor(const QColor& color)
{
    // An invalid colour is ignored and the stored one stays.
    if (color.isValid())
        m_editor.setOption(PLMCompileFormatPDFInternalLinkColor, color);
}
