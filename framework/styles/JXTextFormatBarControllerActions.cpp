// The format bar's actions: fonts, traits, alignment, line spacing, lists and header levels, each a change
// of the bar's text view.

#include "JXTextFormatBarController.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QComboBox>
#include <QToolButton>

namespace jxtextformatbaractions {

// An empty list and a list of bare insertion points both give false. The callers then leave the
// storage alone and change just the typing attributes.
bool hasCharacters(const QList<platform::Range>& ranges)
{
    return std::any_of(ranges.cbegin(), ranges.cend(), [](const platform::Range& range) { return range.length > 0; });
}

// A missing value, or one that holds no font, goes in as nullopt, so nonNilFontFromFont supplies
// the font and callers can convert the result without checking it first.
QFont fontIn(const QVariant& value)
{
    return JXFontAdditions::nonNilFontFromFont(
        value.canConvert<QFont>() ? std::optional<QFont>(value.value<QFont>()) : std::nullopt);
}

// Text without a paragraph style starts from a default-constructed one, so a change can be applied
// to it like to any other.
platform::ParagraphStyle paragraphStyleOf(const QVariant& value)
{
    return value.canConvert<platform::ParagraphStyle>() ? value.value<platform::ParagraphStyle>()
                                                        : platform::ParagraphStyle();
}

// Gives every paragraph of the view's paragraph ranges a changed copy of its paragraph style, and the typing
// attributes too; one undo step with the name. Nothing when the view refuses.
bool changeParagraphStyles(platform::TextView& textView, const std::function<void(platform::ParagraphStyle&)>& change,
    const QString& actionName)
{
    const QList<platform::Range> ranges = textView.rangesForUserParagraphAttributeChange();
    platform::TextStorage* storage = textView.textStorage();
    bool changed = false;
    // The view is asked last, when there is something to change, and before the first edit. The
    // nullopt passes no replacement strings, because attributes change and characters do not. A
    // refusal skips the storage, while the typing attributes below are still updated.
    if (storage && hasCharacters(ranges) && textView.shouldChangeTextInRanges(ranges, std::nullopt)) {
        storage->beginEditing();
        for (const platform::Range& range : ranges) {
            // Runs are gathered first and written once the enumeration has ended, so the attribute
            // is not rewritten while it is being walked.
            QList<std::pair<platform::Range, platform::ParagraphStyle>> runs;
            storage->enumerateAttribute(platform::ParagraphStyleAttributeName, range, {},
                [&](const QVariant& value, platform::Range run, bool&) {
                    // Each run changes a copy of its own style. Two paragraphs with different
                    // indents therefore keep them when both get a new alignment.
                    platform::ParagraphStyle style = paragraphStyleOf(value);
                    change(style);
                    runs.append({run, style});
                });
            for (const auto& [run, style] : runs)
                storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
        }
        // Closes the batch opened by beginEditing, so that all runs count as one edit before the
        // view is told of the change.
        storage->endEditing();
        textView.didChangeText();
        // The allowsUndo test comes first, so the undo manager is not used for a view without
        // undo. While an undo is running, its own action name is left alone.
        if (textView.allowsUndo() && !textView.undoManager()->isUndoing())
            textView.undoManager()->setActionName(platform::localized(actionName));
        changed = true;
    }
    // This part runs with or without a storage edit, so text typed next at an insertion point
    // takes the change too. The result reports the storage edit alone.
    platform::Attributes typing = textView.typingAttributes();
    platform::ParagraphStyle style = paragraphStyleOf(typing.value(platform::ParagraphStyleAttributeName));
    change(style);
    typing.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    textView.setTypingAttributes(typing);
    return changed;
}

} // namespace jxtextformatbaractions

using namespace jxtextformatbaractions;

// Sends an action with the bar's text view as the target, whatever control was clicked. The font
// panel is the exception: it is filled and opened here, because it must first be given the font in
// use.
void JXTextFormatBarController::sendToTextView(const platform::CommandId& action, QObject* sender)
{
    platform::TextView* textView = firstTextView();
    if (!textView)
        return;
    if (action == platform::command::orderFrontFontPanel) {
        const platform::Attributes typing = textView->typingAttributes();
        platform::FontPanel::shared().setPanelFont(fontIn(typing.value(platform::FontAttributeName)), false);
        platform::FontPanel::shared().orderFront();
        return;
    }
    platform::ResponderChain::sendAction(action, textView, sender);
}

// The sender decides which one of family, face and size is set. The other two stay empty or zero,
// and the conversion below skips them.
void JXTextFormatBarController::changeFont(QObject* sender)
{
    platform::TextView* textView = firstTextView();
    if (!textView)
        return;
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp)
        return;
    // An item without a tag reads as 0. Tag -1 is the item that opens the font panel, and it
    // counts for the family and size pop-ups but not for the typeface one.
    const qint64 tag = popUp->currentData(TagRole).toLongLong();
    if ((popUp == m_fontListPopUp || popUp == m_fontSizePopUp) && tag == -1) {
        sendToTextView(platform::command::orderFrontFontPanel, sender);
        // Choosing the panel item left it selected in the pop-up. Dropping the cached attributes
        // makes the next comparison fail, so the refresh puts the real font back.
        m_currentAttribs.reset();
        updateControls();
        return;
    }
    QString family;
    QString face;
    double size = 0;
    if (popUp == m_fontListPopUp)
        family = popUp->currentText();
    if (popUp == m_typefaceListPopUp) {
        // The item's user data is a list whose first entry is the font name looked up below. An
        // item without such a list leaves the face empty, and the font passes through unchanged.
        const QVariantList description = popUp->currentData(Qt::UserRole).toList();
        if (!description.isEmpty())
            face = description.first().toString();
    }
    // Only a listed size changes the size: the custom item (tag -2) and separators stand for none.
    if (popUp == m_fontSizePopUp) {
        if (tag <= 0)
            return;
        size = double(tag);
    }
    // Works on one font at a time, so each run keeps what was not chosen. Picking 18 over a
    // 12-point Helvetica run and a 14-point Times run gives 18-point Helvetica and 18-point Times.
    const auto convert = [&](const QFont& from) {
        QFont font = from;
        if (!family.isEmpty())
            font = platform::FontManager::convertFontToFamily(font, family);
        if (!face.isEmpty()) {
            // The named face is asked for at the run's own size. If no such font is found, the run
            // keeps the font it had.
            if (const std::optional<QFont> named = platform::FontManager::fontWithName(face, font.pointSizeF()))
                font = *named;
        }
        if (size > 0)
            font = platform::FontManager::convertFontToSize(font, size);
        return font;
    };
    const QList<platform::Range> ranges = textView->rangesForUserCharacterAttributeChange();
    // With nothing selected, the choice goes into the typing attributes for the text typed next,
    // with no storage edit and no undo name.
    if (!hasCharacters(ranges)) {
        platform::Attributes typing = textView->typingAttributes();
        typing.insert(platform::FontAttributeName, convert(fontIn(typing.value(platform::FontAttributeName))));
        textView->setTypingAttributes(typing);
        return;
    }
    platform::TextStorage* storage = textView->textStorage();
    if (!storage || !textView->shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    storage->beginEditing();
    for (const platform::Range& range : ranges) {
        QList<std::pair<platform::Range, QFont>> runs;
        storage->enumerateAttribute(
            platform::FontAttributeName, range, {}, [&](const QVariant& value, platform::Range run, bool&) {
                runs.append({run, convert(fontIn(value))});
            });
        for (const auto& [run, font] : runs)
            storage->addAttribute(platform::FontAttributeName, font, run);
    }
    storage->endEditing();
    textView->didChangeText();
    if (textView->allowsUndo() && !textView->undoManager()->isUndoing())
        textView->undoManager()->setActionName(platform::localized("Change Font"));
}

// Toggles bold (tag 2) or italic (tag 1). The direction comes from the typing attributes and is
// then applied to every font the view passes in, so a mixed selection ends up uniform instead of
// each run flipping by itself.
void JXTextFormatBarController::changeFontTrait(QObject* sender)
{
    platform::TextView* textView = firstTextView();
    if (!textView)
        return;
    const QFont font = fontIn(textView->typingAttributes().value(platform::FontAttributeName));
    const platform::FontTraitMask traits = platform::FontManager::traits(font);
    const qint64 tag = platform::senderTag(sender);
    platform::FontTraitMask trait = 0;
    if (tag == 2)
        trait = (traits & platform::BoldFontMask) ? platform::UnboldFontMask : platform::BoldFontMask;
    else if (tag == 1)
        trait = (traits & platform::ItalicFontMask) ? platform::UnitalicFontMask : platform::ItalicFontMask;
    if (!trait)
        return;
    // The two "un" masks are markers for the direction. They are turned into a removal of the
    // plain bold or italic trait, while the other masks are added as they are.
    textView->changeFont([trait](const QFont& from) {
        if (trait == platform::UnboldFontMask)
            return platform::FontManager::convertFontToNotHaveTrait(from, platform::BoldFontMask);
        if (trait == platform::UnitalicFontMask)
            return platform::FontManager::convertFontToNotHaveTrait(from, platform::ItalicFontMask);
        return platform::FontManager::convertFontToHaveTrait(from, trait);
    });
    // Passing false forces a full refresh, so the buttons show the new traits even if the cached
    // attributes compare equal.
    updateControlsOnlyIfAttributesChanged(false);
}

void JXTextFormatBarController::changeAlignment(QObject* sender)
{
    platform::TextView* textView = firstTextView();
    if (!textView)
        return;
    // Cleared before the tag is checked, so even a click with an unknown tag leads to a full
    // refresh the next time the controls are updated.
    m_currentAttribs.reset();
    const qint64 tag = platform::senderTag(sender);
    static const platform::CommandId* commands[4]
        = {&jxcommand::alignLeft, &jxcommand::alignCenter, &jxcommand::alignRight, &jxcommand::alignJustified};
    static const platform::TextAlignment alignments[4] = {platform::TextAlignment::Left,
        platform::TextAlignment::Center, platform::TextAlignment::Right, platform::TextAlignment::Justified};
    // The tag indexes both four-entry tables, so this check must stay ahead of the lookups.
    if (tag < 0 || tag > 3)
        return;
    const platform::CommandId& command = *commands[tag];
    // A view that answers the command handles the alignment itself. For other views the paragraph
    // styles are edited directly, which needs the view to be editable and rich text, since no
    // command handler checks that here.
    if (textView->answersCommand(command)) {
        textView->runCommand(command, sender);
    } else if (textView->isEditable() && textView->isRichText()) {
        const platform::TextAlignment alignment = alignments[tag];
        changeParagraphStyles(
            *textView, [alignment](platform::ParagraphStyle& style) { style.setAlignment(alignment); },
            QStringLiteral("Change Alignment"));
    }
    updateControls();
}

void JXTextFormatBarController::changeLineSpacing(QObject* sender)
{
    platform::TextView* textView = firstTextView();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!textView || !popUp)
        return;
    const qint64 tag = popUp->currentData(TagRole).toLongLong();
    // Tag -1 opens a panel instead of setting a value. The pop-up is refreshed first, so it shows
    // the current spacing again while the panel is open.
    if (tag == -1) {
        m_currentAttribs.reset();
        updateControls();
        if (textView->answersCommand(jxcommand::orderFrontSpacingPanel))
            textView->runCommand(jxcommand::orderFrontSpacingPanel, sender);
        else
            platform::ResponderChain::sendAction(jxcommand::orderFrontIndentsAndTabsPanel, textView, sender);
        return;
    }
    // Drops untagged items and the custom item (tag -2), which merely display a value.
    if (tag < 1)
        return;
    // Tags hold tenths, so 15 becomes a multiple of 1.5.
    const double multiple = double(tag) / 10.0;
    // JXBaseTextView has its own way to change the multiple. Any other text view gets it written
    // into its paragraph styles.
    if (auto* baseView = dynamic_cast<JXBaseTextView*>(textView)) {
        baseView->changeLineHeightMultipleTo(multiple);
        return;
    }
    changeParagraphStyles(
        *textView, [multiple](platform::ParagraphStyle& style) { style.setLineHeightMultiple(multiple); },
        QStringLiteral("Change Line Spacing"));
}

void JXTextFormatBarController::chooseListItem(int index)
{
    if (!firstTextView() || index < 0 || index >= m_listsItems->numberOfItems())
        return;
    // The item list is itself the sender, so the selection must be made before the action goes out
    // for the receiver to find the chosen item.
    m_listsItems->selectItemAtIndex(index);
    sendToTextView(jxcommand::changeListStyle, m_listsItems.get());
    m_currentAttribs.reset();
    updateControls();
}

void JXTextFormatBarController::chooseHeaderLevel()
{
    // The pop-up is sent as the sender, so the chosen level is copied to its "tag" property before
    // the action goes out.
    m_headerLevelPopUp->setProperty("tag", m_headerLevelPopUp->currentData(TagRole));
    sendToTextView(jxcommand::changeHTMLHeaderLevel, m_headerLevelPopUp);
    m_currentAttribs.reset();
    updateControls();
}
