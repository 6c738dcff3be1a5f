// The commands the base text view adds to the platform's, and their validation.

#include "JXBaseTextView.h"

#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"

using platform::Range;

namespace jxbasetextviewcommands {

const QString ChangeFontTrait = QStringLiteral("changeFontTrait");
const QString ForegroundColorPanel = QStringLiteral("orderFrontFontForegroundColorPanel");
const QString BackgroundColorPanel = QStringLiteral("orderFrontFontBackgroundColorPanel");

bool isNoColor(const QColor& color)
{
    return !color.isValid() || color.alpha() == 0;
}

QVariantMap colorUserInfo(const QColor& color)
{
    return isNoColor(color) ? QVariantMap() : QVariantMap {{QStringLiteral("Color"), color}};
}

} // namespace jxbasetextviewcommands

using namespace jxbasetextviewcommands;

bool JXBaseTextView::handlesAction(const QString& action) const
{
    return action == ChangeFontTrait || action == ForegroundColorPanel || action == BackgroundColorPanel
        || platform::TextView::handlesAction(action);
}

void JXBaseTextView::performAction(const QString& action, QObject* sender)
{
    if (action == ChangeFontTrait)
        JXTextViewAdditions::changeFontTrait(*this, platform::senderTag(sender));
    else if (action == ForegroundColorPanel)
        JXTextViewColorPanel::orderFrontFontForegroundColorPanel();
    else if (action == BackgroundColorPanel)
        JXTextViewColorPanel::orderFrontFontBackgroundColorPanel();
    else
        platform::TextView::performAction(action, sender);
}

bool JXBaseTextView::validateAction(const QString& action, platform::MenuItemState& item)
{
    if (action == ChangeFontTrait) {
        if (!isRichText())
            return false;
        const platform::FontTraitMask traits = platform::FontManager::traits(JXTextViewAdditions::typingFont(*this));
        if (item.tag == platform::BoldFontMask || item.tag == platform::ItalicFontMask)
            item.state = (traits & item.tag) ? platform::ControlState::On : platform::ControlState::Off;
        return true;
    }
    if (action == ForegroundColorPanel || action == BackgroundColorPanel)
        return isRichText() && isEditable();
    return platform::TextView::validateAction(action, item);
}

void JXBaseTextView::changeColor(const QColor& color)
{
    if (JXTextViewColorPanel::colorPanelMode() == 0) {
        platform::TextView::changeColor(color);
        platform::NotificationCenter::defaultCenter().post(
            JXBaseTextViewDidChangeForegroundColorNotification, this, colorUserInfo(color));
        return;
    }
    if (!isRichText()) {
        platform::beep();
        return;
    }
    const bool removes = isNoColor(color);
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (ranges.size() == 1 && ranges.first().length == 0) {
        platform::Attributes typing = typingAttributes();
        if (removes)
            typing.remove(platform::BackgroundColorAttributeName);
        else
            typing.insert(platform::BackgroundColorAttributeName, color);
        setTypingAttributes(typing);
    } else {
        for (const Range& range : ranges) {
            if (range.length == 0 || !shouldChangeTextInRange(range, std::nullopt))
                continue;
            platform::TextStorage* storage = textStorage();
            if (removes)
                storage->removeAttribute(platform::BackgroundColorAttributeName, range);
            else
                storage->addAttribute(platform::BackgroundColorAttributeName, color, range);
            didChangeText();
            if (allowsUndo() && !undoManager()->isUndoing())
                undoManager()->setActionName(platform::localized("Highlight Color"));
        }
    }
    platform::NotificationCenter::defaultCenter().post(
        JXBaseTextViewDidChangeBackgroundColorNotification, this, colorUserInfo(color));
}
