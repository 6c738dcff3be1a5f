#include "app/compileformateditor/PLMCompileStylesTextView.h"

#include "app/compileformateditor/PLMCompileSampleTextCommands.h"
#include "framework/text/JXTextAttributes.h"

namespace compilestylestextview {

// The text views' paragraph commands, off while the style has no paragraph formatting.
const QStringList& paragraphCommands()
{
    static const QStringList commands {QStringLiteral("changeKeepWithNext"), QStringLiteral("keepWithNext"),
        QStringLiteral("keepWithNextCanSplit"), QStringLiteral("changeHTMLHeaderLevel"),
        QStringLiteral("increaseIndents"), QStringLiteral("decreaseIndents"), QStringLiteral("increaseFirstLineIndent"),
        QStringLiteral("decreaseFirstLineIndent"), QStringLiteral("increaseHangingIndent"),
        QStringLiteral("decreaseHangingIndent"), QStringLiteral("increaseTailIndent"),
        QStringLiteral("decreaseTailIndent"), QStringLiteral("moveSelectedListItemsRight"),
        QStringLiteral("moveSelectedListItemsLeft"), QStringLiteral("orderFrontIndentsAndTabsPanel"),
        QStringLiteral("pasteRuler"), QStringLiteral("copyRuler")};
    return commands;
}

// The text views' colour commands, off while the style has no character formatting.
const QStringList& colourCommands()
{
    static const QStringList commands {QStringLiteral("changeBackgroundColorFromMenu"),
        QStringLiteral("changeForegroundColorFromMenu"), QStringLiteral("orderFrontFontBackgroundColorPanel"),
        QStringLiteral("orderFrontFontForegroundColorPanel")};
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
    refuseSampleTextCommandWhile(view, QStringLiteral("toggleRuler"), [] { return true; });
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
