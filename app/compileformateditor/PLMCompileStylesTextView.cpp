/*
 * Shows a style's sample text and decides which of the text view's commands are refused there. The
 * constructor sets the attributes that may change and then registers the refusals once. Two of the
 * three refusals depend on the view's formatting flags, which the registered conditions read for
 * themselves, so the flags can change later without a new registration.
 */
#include "app/compileformateditor/PLMCompileStylesTextView.h"

#include "app/compileformateditor/PLMCompileSampleTextCommands.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/StandardCommandIds.h"

namespace compilestylestextview {

// The text views' paragraph commands, off while the style has no paragraph formatting.
QList<platform::CommandId> paragraphCommands()
{
    return {jxcommand::changeKeepWithNext, jxcommand::changeHTMLHeaderLevel, jxcommand::increaseIndents,
        jxcommand::decreaseIndents, jxcommand::increaseFirstLineIndent, jxcommand::decreaseFirstLineIndent,
        jxcommand::increaseHangingIndent, jxcommand::decreaseHangingIndent, jxcommand::increaseTailIndent,
        jxcommand::decreaseTailIndent, jxcommand::orderFrontIndentsAndTabsPanel, platform::command::pasteRuler,
        platform::command::copyRuler};
}

// The text views' colour commands, off while the style has no character formatting.
QList<platform::CommandId> colourCommands()
{
    return {jxcommand::changeBackgroundColorFromMenu, jxcommand::changeForegroundColorFromMenu,
        jxcommand::orderFrontFontBackgroundColorPanel, jxcommand::orderFrontFontForegroundColorPanel};
}

} // namespace compilestylestextview

PLMCompileStylesTextView::PLMCompileStylesTextView(QWidget* parent)
    : JXAttributesChangingTextView(parent)
{
    // Keep with next is the one custom attribute on the list; its command is still refused while
    // paragraph formatting is off, being among paragraphCommands().
    setAllowedCustomAttributes({JXKeepWithNextAttributeName});
    setAllowsKeepWithNext(true);
    registerCommands();
}

PLMCompileStylesTextView::~PLMCompileStylesTextView() = default;

void PLMCompileStylesTextView::registerCommands()
{
    using namespace compilestylestextview;
    // The sample's ruler never toggles.
    refuseSampleTextCommandsWhile(*this, {jxcommand::toggleRuler}, [] { return true; });
    // The lambda captures the view and asks for the flag when it is called, not the flag's value
    // at construction.
    refuseSampleTextCommandsWhile(*this, paragraphCommands(), [this] { return disablesParagraphFormatting(); });
    refuseSampleTextCommandsWhile(*this, colourCommands(), [this] { return disablesCharacterFormatting(); });
}
