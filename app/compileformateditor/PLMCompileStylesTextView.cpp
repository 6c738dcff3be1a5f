#include "app/compileformateditor/PLMCompileStylesTextView.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"

#include <QSet>

namespace compilestylestextview {

const QSet<QString>& paragraphActions()
{
    static const QSet<QString> actions {QStringLiteral("changeKeepWithNext"), QStringLiteral("keepWithNext"),
        QStringLiteral("keepWithNextCanSplit"), QStringLiteral("changeHTMLHeaderLevel"),
        QStringLiteral("increaseIndents"), QStringLiteral("decreaseIndents"), QStringLiteral("increaseFirstLineIndent"),
        QStringLiteral("decreaseFirstLineIndent"), QStringLiteral("increaseHangingIndent"),
        QStringLiteral("decreaseHangingIndent"), QStringLiteral("increaseTailIndent"),
        QStringLiteral("decreaseTailIndent"), QStringLiteral("moveSelectedListItemsRight"),
        QStringLiteral("moveSelectedListItemsLeft"), QStringLiteral("orderFrontIndentsAndTabsPanel"),
        QStringLiteral("pasteRuler"), QStringLiteral("copyRuler")};
    return actions;
}

const QSet<QString>& colourActions()
{
    static const QSet<QString> actions {QStringLiteral("changeBackgroundColorFromMenu"),
        QStringLiteral("changeForegroundColorFromMenu"), QStringLiteral("orderFrontFontBackgroundColorPanel"),
        QStringLiteral("orderFrontFontForegroundColorPanel")};
    return actions;
}

} // namespace compilestylestextview

PLMCompileStylesTextView::PLMCompileStylesTextView(QWidget* parent)
    : JXAttributesChangingTextView(parent)
{
    setAllowedCustomAttributes({JXKeepWithNextAttributeName});
    setAllowsKeepWithNext(true);
}

PLMCompileStylesTextView::~PLMCompileStylesTextView() = default;

bool PLMCompileStylesTextView::validateAction(const QString& action, platform::MenuItemState& item)
{
    using namespace compilestylestextview;
    if (action == QLatin1String("toggleRuler"))
        return false;
    if (disablesParagraphFormatting() && paragraphActions().contains(action))
        return false;
    if (disablesCharacterFormatting() && colourActions().contains(action))
        return false;
    return JXAttributesChangingTextView::validateAction(action, item);
}

void PLMCompileStylesTextView::performAction(const QString& action, QObject* sender)
{
    using namespace compilestylestextview;
    if (action == QLatin1String("toggleRuler") || (disablesParagraphFormatting() && paragraphActions().contains(action))
        || (disablesCharacterFormatting() && colourActions().contains(action))) {
        platform::beep();
        return;
    }
    JXAttributesChangingTextView::performAction(action, sender);
}
