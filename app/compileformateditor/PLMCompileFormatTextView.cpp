#include "app/compileformateditor/PLMCompileFormatTextView.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

PLMCompileFormatTextView::PLMCompileFormatTextView(QWidget* parent)
    : JXFormattingChangingTextView(parent)
{
    setObjectName(QStringLiteral("sectionLayoutTextView"));
    setAccessibleName(platform::localized("Section Layout Preview"));
}

PLMCompileFormatTextView::~PLMCompileFormatTextView() = default;

QStringList PLMCompileFormatTextView::allowedCustomAttributes() const
{
    return {JXKeepWithNextAttributeName, JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName};
}

bool PLMCompileFormatTextView::shouldChangeTextInRanges(
    const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    if (rangeIsEditable) {
        for (const platform::Range& range : affectedRanges) {
            if (!rangeIsEditable(range))
                return false;
        }
    }
    return JXFormattingChangingTextView::shouldChangeTextInRanges(affectedRanges, replacementStrings);
}

bool PLMCompileFormatTextView::validateAction(const QString& action, platform::MenuItemState& item)
{
    // The ruler always shows: it is how indents and tabs of the elements are set.
    if (action == QLatin1String("toggleRuler"))
        return false;
    return JXFormattingChangingTextView::validateAction(action, item);
}

void PLMCompileFormatTextView::performAction(const QString& action, QObject* sender)
{
    if (action == QLatin1String("toggleRuler")) {
        platform::beep();
        return;
    }
    JXFormattingChangingTextView::performAction(action, sender);
}
