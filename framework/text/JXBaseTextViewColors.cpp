// Text and highlight colours: the colour panel's action, the menu and button actions, toggling, and the
// guard that keeps the shared colour panel from colouring text while the view moves the panel's colour.

#include "JXBaseTextView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QColorDialog>

using platform::Attributes;
using platform::Range;

namespace jxbasetextviewcolors {

// Program-wide, as the colour panel is.
bool ignoresColorChanges = false;
bool selectionInProgress = false;

bool isNoColor(const QColor& color)
{
    return !color.isValid() || color.alpha() == 0;
}

QColor colorOrNone(const QColor& color)
{
    return isNoColor(color) ? QColor() : color;
}

QVariantMap colorUserInfo(const QColor& color)
{
    return isNoColor(color) ? QVariantMap() : QVariantMap {{QStringLiteral("Color"), color}};
}

QColor colorValue(const Attributes& attributes, const QString& name)
{
    const QVariant value = attributes.value(name);
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

void setOrRemove(Attributes& attributes, const QString& name, const QColor& color)
{
    if (color.isValid())
        attributes.insert(name, color);
    else
        attributes.remove(name);
}

// The panel, only when it was made: asking must not make one.
platform::ColorPanel* existingPanel()
{
    return platform::ColorPanel::sharedPanelExists() ? &platform::ColorPanel::shared() : nullptr;
}

// Where a sender keeps its colour: a button's "color" toggles, a picker's "selectedColor" and a menu item's
// represented object do not.
QColor colorFromSender(QObject* sender, bool* toggle)
{
    *toggle = false;
    if (!sender)
        return {};
    const QVariant color = sender->property("color");
    if (color.isValid()) {
        *toggle = true;
        return color.value<QColor>();
    }
    const QVariant selected = sender->property("selectedColor");
    if (selected.isValid())
        return selected.value<QColor>();
    const QVariant represented = platform::senderRepresentedObject(sender);
    return represented.canConvert<QColor>() ? represented.value<QColor>() : QColor();
}

} // namespace jxbasetextviewcolors

using namespace jxbasetextviewcolors;

bool JXBaseTextView::colorPanelAffectsBackgroundColor()
{
    return JXTextViewColorPanel::colorPanelMode() == 1;
}

void JXBaseTextView::setColorPanelAffectsBackgroundColor(bool affects)
{
    JXTextViewColorPanel::setColorPanelMode(affects ? 1 : 0);
}

void JXBaseTextView::orderFrontFontForegroundColorPanel()
{
    JXTextViewColorPanel::orderFrontFontForegroundColorPanel();
}

void JXBaseTextView::orderFrontFontBackgroundColorPanel()
{
    JXTextViewColorPanel::orderFrontFontBackgroundColorPanel();
}

bool JXBaseTextView::ignoresColorPanelChanges()
{
    return ignoresColorChanges;
}

void JXBaseTextView::changeColor(const QColor& color)
{
    if (ignoresColorChanges)
        return;
    if (!colorPanelAffectsBackgroundColor()) {
        platform::TextView::changeColor(color);
        platform::NotificationCenter::defaultCenter().post(
            JXBaseTextViewDidChangeForegroundColorNotification, this, colorUserInfo(color));
        return;
    }
    if (!isRichText()) {
        platform::beep();
        return;
    }
    const QColor highlight = colorOrNone(color);
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (ranges.size() == 1 && ranges.first().length == 0) {
        Attributes typing = typingAttributes();
        setOrRemove(typing, platform::BackgroundColorAttributeName, highlight);
        setTypingAttributes(typing);
        ignoresColorChanges = false;
    } else {
        for (const Range& range : ranges) {
            if (range.length == 0 || !shouldChangeTextInRange(range, std::nullopt))
                continue;
            platform::TextStorage* storage = textStorage();
            if (highlight.isValid())
                storage->addAttribute(platform::BackgroundColorAttributeName, highlight, range);
            else
                storage->removeAttribute(platform::BackgroundColorAttributeName, range);
            didChangeText();
            if (allowsUndo() && !undoManager()->isUndoing())
                undoManager()->setActionName(platform::localized("Highlight Color"));
        }
    }
    platform::NotificationCenter::defaultCenter().post(
        JXBaseTextViewDidChangeBackgroundColorNotification, this, colorUserInfo(color));
}

void JXBaseTextView::changeForegroundColorFromMenu(QObject* sender)
{
    if (platform::senderTag(sender) == -1) {
        orderFrontFontForegroundColorPanel();
        return;
    }
    bool toggle = false;
    const QColor color = colorFromSender(sender, &toggle);
    changeTextColorAtSelection_toggle(color, toggle);
}

void JXBaseTextView::changeBackgroundColorFromMenu(QObject* sender)
{
    if (platform::senderTag(sender) == -1) {
        orderFrontFontBackgroundColorPanel();
        return;
    }
    bool toggle = false;
    const QColor color = colorFromSender(sender, &toggle);
    highlightSelectionWithColor_toggle(color, toggle);
}

void JXBaseTextView::changeTextColorAtSelection_toggle(const QColor& given, bool toggle)
{
    const QColor color = colorOrNone(given);
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    const Range range = ranges.isEmpty() ? selectedRange() : ranges.first();
    const Attributes current = storage && range.location < storage->length()
        ? storage->attributesAtIndex(range.location)
        : typingAttributes();
    const QColor textColor = colorValue(current, platform::ForegroundColorAttributeName);
    const bool toggleOff = toggle && color.isValid() && textColor == color;
    // A line colour that only followed the text colour (the same, or black under text without a colour)
    // follows the new one.
    const auto followsText = [&](const QString& name) {
        const QColor line = colorValue(current, name);
        return line.isValid() && (line == textColor || (!textColor.isValid() && JXColorAdditions::isBlack(line)));
    };
    const bool removeUnderlineColor = followsText(platform::UnderlineColorAttributeName);
    const bool removeStrikethroughColor = followsText(platform::StrikethroughColorAttributeName);
    const QColor newColor = toggleOff ? QColor() : color;

    if (storage && range.length > 0 && !ranges.isEmpty() && shouldChangeTextInRanges(ranges, std::nullopt)) {
        storage->beginEditing();
        for (const Range& each : ranges) {
            if (removeUnderlineColor)
                storage->removeAttribute(platform::UnderlineColorAttributeName, each);
            if (removeStrikethroughColor)
                storage->removeAttribute(platform::StrikethroughColorAttributeName, each);
            if (newColor.isValid())
                storage->addAttribute(platform::ForegroundColorAttributeName, newColor, each);
            else
                storage->removeAttribute(platform::ForegroundColorAttributeName, each);
        }
        storage->endEditing();
        didChangeText();
        if (allowsUndo() && !undoManager()->isUndoing())
            undoManager()->setActionName(platform::localized("Text Color"));
    }
    Attributes typing = typingAttributes();
    if (removeUnderlineColor)
        typing.remove(platform::UnderlineColorAttributeName);
    if (removeStrikethroughColor)
        typing.remove(platform::StrikethroughColorAttributeName);
    setOrRemove(typing, platform::ForegroundColorAttributeName, newColor);
    setTypingAttributes(typing);
    platform::NotificationCenter::defaultCenter().post(
        JXBaseTextViewDidChangeForegroundColorNotification, this, colorUserInfo(color));
}

void JXBaseTextView::highlightSelectionWithColor_toggle(const QColor& given, bool toggle)
{
    const QColor color = colorOrNone(given);
    platform::TextStorage* storage = textStorage();
    const Range selection = selectedRange();
    const Attributes current = storage && selection.length > 0 && selection.location < storage->length()
        ? storage->attributesAtIndex(selection.location)
        : typingAttributes();
    const QColor highlight = colorValue(current, platform::BackgroundColorAttributeName);
    const bool toggleOff = toggle && color.isValid() && highlight.isValid()
        && JXColorAdditions::isEqualToColorAllowingForRTFStorage(highlight, color);
    const QColor newColor = toggleOff ? QColor() : color;

    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (storage && !ranges.isEmpty() && ranges.first().length > 0 && shouldChangeTextInRanges(ranges, std::nullopt)) {
        storage->beginEditing();
        for (const Range& each : ranges) {
            if (newColor.isValid())
                storage->addAttribute(platform::BackgroundColorAttributeName, newColor, each);
            else
                storage->removeAttribute(platform::BackgroundColorAttributeName, each);
        }
        storage->endEditing();
        didChangeText();
        if (allowsUndo() && !undoManager()->isUndoing())
            undoManager()->setActionName(platform::localized("Highlight Color"));
    }
    Attributes typing = typingAttributes();
    setOrRemove(typing, platform::BackgroundColorAttributeName, newColor);
    setTypingAttributes(typing);
    platform::NotificationCenter::defaultCenter().post(
        JXBaseTextViewDidChangeBackgroundColorNotification, this, colorUserInfo(color));
}

// --- Keeping the colour panel's colour while the view changes what the panel follows

void JXBaseTextView::colorPanelWillFollowSelection(bool stillSelecting)
{
    const bool highlight = colorPanelAffectsBackgroundColor();
    if (highlight)
        ignoresColorChanges = true;
    platform::ColorPanel* panel = existingPanel();
    m_colorBeforeSelectionChange = panel ? panel->color() : QColor();
    selectionInProgress = stillSelecting;
}

void JXBaseTextView::colorPanelDidFollowSelection(bool stillSelecting)
{
    if (stillSelecting)
        return;
    platform::ColorPanel* panel = existingPanel();
    if (colorPanelAffectsBackgroundColor() && panel && panel->isVisible() && window() && window()->isActiveWindow()
        && hasFocus()) {
        const QColor highlight = colorValue(typingAttributes(), platform::BackgroundColorAttributeName);
        panel->setColor(highlight.isValid() ? highlight : m_colorBeforeSelectionChange);
    }
    ignoresColorChanges = false;
}

void JXBaseTextView::colorPanelWillFollowTypingAttributes()
{
    if (colorPanelAffectsBackgroundColor())
        ignoresColorChanges = true;
}

void JXBaseTextView::colorPanelDidFollowTypingAttributes()
{
    if (colorPanelAffectsBackgroundColor() && selectionInProgress)
        ignoresColorChanges = false;
}

void JXBaseTextView::colorPanelWillFollowFocus()
{
    platform::ColorPanel* panel = existingPanel();
    m_colorBeforeFocus.reset();
    if (colorPanelAffectsBackgroundColor()) {
        if (panel)
            m_colorBeforeFocus = panel->color();
        ignoresColorChanges = true;
    }
}

void JXBaseTextView::colorPanelDidFollowFocus()
{
    if (m_colorBeforeFocus) {
        if (platform::ColorPanel* panel = existingPanel())
            panel->setColor(*m_colorBeforeFocus);
    }
    m_colorBeforeFocus.reset();
    ignoresColorChanges = false;
}

void JXBaseTextView::windowDidChangeKey(bool isKey)
{
    platform::ColorPanel* panel = existingPanel();
    if (!panel)
        return;
    if (isKey) {
        if (m_cachedHighlightColor) {
            ignoresColorChanges = true;
            panel->setColor(*m_cachedHighlightColor);
            m_cachedHighlightColor.reset();
            ignoresColorChanges = false;
        }
        return;
    }
    // Working in the panel makes it the active window here; that is no change of the key window for it.
    if (QApplication::activeWindow() == panel->dialog())
        return;
    if (colorPanelAffectsBackgroundColor())
        m_cachedHighlightColor = panel->color();
}
