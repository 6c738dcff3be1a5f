/*
 * Builds the form of table options and keeps its controls in step with the output type and with
 * the option that strips tables. Option values live in the editor's format options.
 * updateTableOptionsEnabled works out one fact from them, whether tables are dropped entirely,
 * publishes it to the UI-state record and greys out the controls it makes pointless. That method
 * runs when the view is built, when the pane is listed, when a format loads and when the strip
 * option changes in the format record.
 */
#include "app/compileformateditor/PLMCompileFormatTablesPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

namespace compileformattablespane {

// The options that mean nothing once tables are stripped. PLMCompileFormatRTFStripTables is left
// out on purpose: if it were disabled along with the rest, the user could not untick it again.
const QStringList& optionKeys()
{
    static const QStringList keys {PLMCompileFormatStitchTablesTogether, PLMCompileFormatRestrictWidthOfStitchedTables,
        PLMCompileFormatInsertBlankRowBetweenStitchedTables, PLMCompileFormatConvertTablesToImages,
        PLMCompileFormatTableImagesMaxWidth};
    return keys;
}

} // namespace compileformattablespane

PLMCompileFormatTablesPane::PLMCompileFormatTablesPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("TABLES"))
{
    QObject::connect(editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, editor.formatRecord().get(),
        [this](const QString& key) {
            // The strip option is the one value in the record that the enabled states depend on,
            // so changes to other keys are ignored.
            if (key == PLMCompileFormatRTFStripTables)
                changeTableOptions();
        });
}

PLMCompileFormatTablesPane::~PLMCompileFormatTablesPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatTablesPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    QCheckBox* strip
        = addCheckBox(*form, PLMCompileFormatRTFStripTables, platform::localized("Remove tables from the text"));
    addCheckBox(*form, PLMCompileFormatStitchTablesTogether, platform::localized("Join adjacent tables into one"));
    addCheckBox(*form, PLMCompileFormatRestrictWidthOfStitchedTables,
        platform::localized("Keep joined tables within the text width"));
    addCheckBox(*form, PLMCompileFormatInsertBlankRowBetweenStitchedTables,
        platform::localized("Put a blank row between the joined parts"));
    addCheckBox(*form, PLMCompileFormatConvertTablesToImages, platform::localized("Write tables as images"));
    addSpinBox(*form, PLMCompileFormatTableImagesMaxWidth, platform::localized("Largest image width:"), 50, 4000,
        platform::localized(" px"));
    auto* helpRow = new QHBoxLayout();
    helpRow->addStretch(1);
    helpRow->addWidget(
        helpButton(*root, QStringLiteral("tableOptionsHelpPopover"), [this] { showTableOptionsHelpPopover(); }));
    form->addRow(helpRow);
    // Has to follow the addCheckBox and addSpinBox calls, because it sets the state of controls
    // that must already exist.
    updateTableOptionsEnabled();
    strip->setVisible(m_editor.selectedFileType() == PLMCompileOutputType::RTF);
    return root;
}

void PLMCompileFormatTablesPane::updateTableOptionsEnabled()
{
    // A missing option reads as false. The output type counts as well: a format that has the strip
    // option on but is set to PDF gives false here, so the table options stay usable and the
    // stored strip value is left alone.
    const bool strips = m_editor.selectedFileType() == PLMCompileOutputType::RTF
        && m_editor.formatCompileOptions().value(PLMCompileFormatRTFStripTables).toBool();
    // Written before any control is looked up, so the flag is right even when no control is found.
    m_editor.uiStateRecord()->setValue(QStringLiteral("stripsTables"), strips);
    if (QWidget* strip = control(PLMCompileFormatRTFStripTables))
        strip->setVisible(m_editor.selectedFileType() == PLMCompileOutputType::RTF);
    for (const QString& key : compileformattablespane::optionKeys()) {
        if (QWidget* each = control(key))
            each->setEnabled(!strips);
    }
}

void PLMCompileFormatTablesPane::showTableOptionsHelpPopover()
{
    showHelp(QStringLiteral("tableOptionsHelpPopover"),
        platform::localized("Tables that follow one another directly, such as a table split across several "
                            "documents, can be joined into one. Outputs that cannot show tables well can get them "
                            "as pictures instead."));
}
