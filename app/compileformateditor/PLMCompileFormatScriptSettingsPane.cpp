#include "app/compileformateditor/PLMCompileFormatScriptSettingsPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QFormLayout>
#include <QWidget>

PLMCompileFormatScriptSettingsPane::PLMCompileFormatScriptSettingsPane(PLMCompileFormatEditorController& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("SCRIPTSETTINGS"))
{
}

PLMCompileFormatScriptSettingsPane::~PLMCompileFormatScriptSettingsPane() = default;

std::unique_ptr<QWidget> PLMCompileFormatScriptSettingsPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* form = new QFormLayout(root.get());
    addCheckBox(*form, PLMCompileFormatFDXBreakDialogueAndActionAtSentences,
        platform::localized("Break dialogue and action at sentences"));
    addCheckBox(*form, PLMCompileFormatFDXIncludeRevisionColors, platform::localized("Include revision colours"));
    return root;
}
