#include "app/compileformateditor/PLMCompileStylesTextView.h"

#include "app/compileformateditor/PLMCompileSampleTextCommands.h"
#include "app/window/PLMWindowEditorCommandIds.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/StandardCommandIds.h"

namespace compilestylestextview {

// The text views' paragraph commands, off while the style has no paragraph formatting.
const QStringList& paragraphCommands()
{
    static const QStringList commands {jxcommand::changeKeepWithNext, QStringLiteral("keepWithNext"),
        QStringLiteral("keepWithNextCanSplit"), QStringLiteral("changeHTMLHeaderLevel"), jxcommand::increaseIndents,
        jxcommand::decreaseIndents, QStringLiteral("increaseFirstLineIndent"),
        QStringLiteral("decreaseFirstLineIndent"), QStringLiteral("increaseHangingIndent"),
        QStringLiteral("decreaseHangingIndent"), QStringLiteral("increaseTailIndent"),
        QStringLiteral("decreaseTailIndent"), QStringLiteral("moveSelectedListItemsRight"),
        QStringLiteral("moveSelectedListItemsLeft"), jxcommand::orderFrontIndentsAndTabsPanel,
        platform::command::pasteRuler, platform::command::copyRuler};
    return commands;
}

// The text views' colour commands, off while the style has no character formatting.
const QStringList& colourCommands()
{
    static const QStringList commands {QStringLiteral("changeBackgroundColorFromMenu"),
        QStringLiteral("changeForegroundColorFromMenu"), jxcommand::orderFrontFontBackgroundColorPanel,
        jxcommand::orderFrontFontForegroundColorPanel};
    return commands;
}

} // namespace compilestylestextview

PLMCompileStylesTextView::PLMCompileStylesTextView(QWidget* parent)
    : JXAttributesChangingTextView(parent)
{
    setAllowedCustomAttributes({JXKeepWithNextAttributeName});
    setAllowsKeepWithNext(true);
    registerCommands();
}

PLMCompileStylesTextView::~PLMCompileStylesTextView() = default;

void PLMCompileStylesTextView::registerCommands()
{
    using namespace compilestylestextview;
    JXAttributesChangingTextView& view = *this;
    // The sample's ruler never toggles.
    refuseSampleTextCommandWhile(view, plmcommand::toggleRuler, [] { return true; });
    for (const QString& command : paragraphCommands())
        refuseSampleTextCommandWhile(view, command, [this] { return disablesParagraphFormatting(); });
    for (const QString& command : colourCommands())
        refuseSampleTextCommandWhile(view, command, [this] { return disablesCharacterFormatting(); });
}

bool PLMCompileStylesTextView::validateAction(const QString& action, platform::MenuItemState& item)
{
    if (const std::optional<bool> registered = commands().validate(action, item))
        return *registered;
    return JXAttributesChangingTextView::validateAction(action, item);
}
