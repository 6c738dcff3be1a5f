/*
 * Builds the form for the rich-text output options: a column of check boxes, one pop-up and two
 * number fields. Each row comes from an inherited helper that is handed the form, an option key
 * and a label, so a further option takes one more call here. The widget passes to the caller,
 * while m_root keeps a plain pointer to it.
 */
#include "app/compileformateditor/PLMCompileFormatCompatibilityPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QWidget>

PLMCompileFormatCompatibilityPane::PLMCompileFormatCompatibilityPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("RTF"))
{
}

PLMCompileFormatCompatibilityPane::~PLMCompileFormatCompatibilityPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatCompatibilityPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    addCheckBox(*form, PLMCompileFormatRTFIncludesStyles, platform::localized("Include styles"));
    addCheckBox(*form, PLMCompileFormatRTFIncludeScriptElementsAsStyles,
        platform::localized("Include script elements as styles"));
    addCheckBox(*form, PLMCompileFormatRTFUseColumns, platform::localized("Set the text in columns"));
    // The number in front of each title is the pop-up's value for that choice, not its position,
    // so titles may be reordered or reworded but the numbers must stay with their meaning.
    addPopUp(*form, PLMCompileFormatRTFColumnsStartLocation, platform::localized("Columns start:"),
        {{0, platform::localized("On the first page")}, {1, platform::localized("After the first document")},
            {2, platform::localized("After the front matter")}});
    addSpinBox(*form, PLMCompileFormatRTFNumberOfColumns, platform::localized("Columns:"), 1, 12);
    // The unit is the twip, 1440 to the inch, so the upper limit of 14400 allows a gap of ten
    // inches.
    addSpinBox(*form, PLMCompileFormatRTFSpaceBetweenColumnsInTwips, platform::localized("Space between columns:"), 0,
        14400, platform::localized(" twips"));
    addCheckBox(*form, PLMCompileFormatRTFFlattenFootnotesAndComments,
        platform::localized("Flatten footnotes and comments into endnotes"));
    addCheckBox(*form, PLMCompileFormatRTFStripTables, platform::localized("Write tables as plain paragraphs"));
    addCheckBox(
        *form, PLMCompileFormatRTFUsesCocoaStyleListIndents, platform::localized("Use the system's list indents"));
    addCheckBox(*form, PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline,
        platform::localized("Give links a colour and an underline"));
    return root;
}
