/*
 * Builds the form for the script output options of a compile format. The base class helpers add
 * two check boxes and two font choosers, each tied to an option key, so this class keeps no values
 * of its own.
 */
#include "app/compileformateditor/PLMCompileFormatScriptSettingsPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

#include <QFormLayout>
#include <QWidget>

PLMCompileFormatScriptSettingsPane::PLMCompileFormatScriptSettingsPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("SCRIPTSETTINGS"))
{
}

PLMCompileFormatScriptSettingsPane::~PLMCompileFormatScriptSettingsPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatScriptSettingsPane::makeView()
{
    // The caller owns the returned widget; m_root points into it without owning it.
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    addCheckBox(*form, PLMCompileFormatFDXBreakDialogueAndActionAtSentences,
        platform::localized("Break dialogue and action at sentences"));
    addCheckBox(*form, PLMCompileFormatFDXIncludeRevisionColors, platform::localized("Include revision colours"));
    addFontChooser(*form, PLMCompileFormatFDXSummaryFont, platform::localized("Summary font:"), {},
        platform::FontManager::systemFont(12));
    // fontWithName gives no value when Courier is missing; the user font at the same 12 points is
    // then the chooser's fallback.
    const std::optional<QFont> courier = platform::FontManager::fontWithName(QStringLiteral("Courier"), 12);
    addFontChooser(*form, PLMCompileFormatFDXScriptNoteFont, platform::localized("Script note font:"), {},
        courier.value_or(platform::FontManager::userFont(12)));
    return root;
}
