// The commands the base text view adds to the platform's, and their validation.

#include "JXBaseTextView.h"

#include "framework/find/JXFindPanel.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextViewHTMLCopy.h"
#include "framework/text/JXBaseTextViewTables.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXLinguisticFocusController.h"
#include "framework/text/JXTextIndentsAndTabsPanelController.h"
#include "framework/text/JXTextLinkSheetController.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"

using platform::Range;

namespace jxbasetextviewcommands {

// The platform's underline toggle; a sender tagged 1 chooses the single line of the underline variants.

// The text commands every view has, with what each needs to be enabled.
enum class Needs {
    Text,
    EditableText,
    EditableRichText,
    Selection,
    SelectedText,
    LookUpString,
    SharedText,
    RulerLists,
    ParagraphFormatting,
    Never,
    Always,
    MoveUp,
    MoveDown,
    Sort,
    SelectedTextEditable,
    LinkAtSelection,
    CopyLink,
    ListAtSelection,
    Editable,
    RichText,
    KeepWithNext,
    StylesManager
};

struct TextCommand {
    platform::CommandId id;
    Needs needs;
    void (*perform)(JXBaseTextView& view, QObject* sender);
};

const QList<TextCommand>& textCommands()
{
    static const QList<TextCommand> commands {
        {jxcommand::uppercaseSelectedText, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::uppercaseSelectedText(view); }},
        {jxcommand::lowercaseSelectedText, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::lowercaseSelectedText(view); }},
        {jxcommand::titleCaseSelectedText, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::titleCaseSelectedText(view); }},
        {jxcommand::smallCapsSelectedText, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::smallCapsSelectedText(view); }},
        {jxcommand::removeSmallCapsFromSelectedText, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) {
                JXGeneralBaseTextViewMethods::removeSmallCapsFromSelectedText(view);
            }},
        {jxcommand::educateQuotesInSelectedRanges, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::educateQuotesInSelectedRanges(view); }},
        {jxcommand::straightenQuotesInSelectedRanges, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) {
                JXGeneralBaseTextViewMethods::straightenQuotesInSelectedRanges(view);
            }},
        {jxcommand::sortParagraphs, Needs::Selection,
            [](JXBaseTextView& view, QObject* sender) {
                JXGeneralBaseTextViewMethods::sortParagraphs(view, platform::senderTag(sender));
            }},
        {jxcommand::selectSentence, Needs::Text,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::selectSentence(view); }},
        {jxcommand::selectSentenceWithSpaces, Needs::Text,
            [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::selectSentenceWithSpaces(view); }},
        {jxcommand::orderFrontLinkPanel, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) {
                if (!view.isRichText()) {
                    platform::beep();
                    return;
                }
                JXTextLinkSheetController::sharedInstance().orderFrontWithTextView(&view);
            }},
        {jxcommand::orderFrontIndentsAndTabsPanel, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) {
                JXTextIndentsAndTabsPanelController::sharedInstance().orderFrontWithTextView(&view);
            }},
        {jxcommand::changeForegroundColorFromMenu, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject* sender) { view.changeForegroundColorFromMenu(sender); }},
        {jxcommand::changeBackgroundColorFromMenu, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject* sender) { view.changeBackgroundColorFromMenu(sender); }},
        {jxcommand::changeListStyle, Needs::RulerLists,
            [](JXBaseTextView& view, QObject* sender) { view.changeListStyle(sender); }},
        {jxcommand::changeListStyleFromMenu, Needs::RulerLists,
            [](JXBaseTextView& view, QObject* sender) { view.changeListStyleFromMenu(sender); }},
        {jxcommand::cycleListStyle, Needs::RulerLists,
            [](JXBaseTextView& view, QObject* sender) { view.cycleListStyle(sender); }},
        {jxcommand::orderFrontListPanel, Needs::RulerLists,
            [](JXBaseTextView& view, QObject*) { view.orderFrontListPanel(); }},
        {jxcommand::increaseIndents, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.increaseIndents(); }},
        {jxcommand::decreaseIndents, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.decreaseIndents(); }},
        {jxcommand::increaseFirstLineIndent, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.increaseFirstLineIndent(); }},
        {jxcommand::decreaseFirstLineIndent, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.decreaseFirstLineIndent(); }},
        {jxcommand::increaseHangingIndent, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.increaseHangingIndent(); }},
        {jxcommand::decreaseHangingIndent, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.decreaseHangingIndent(); }},
        {jxcommand::increaseTailIndent, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.increaseTailIndent(); }},
        {jxcommand::decreaseTailIndent, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.decreaseTailIndent(); }},
        {jxcommand::removeAllTabStops, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject*) { view.removeAllTabStops(); }},
        {jxcommand::lookUpSelectedRangeInDictionary, Needs::LookUpString,
            [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInDictionary(); }},
        {jxcommand::lookUpSelectedRangeInPopover, Needs::SelectedText,
            [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInPopover(); }},
        {jxcommand::lookUpSelectedRangeInGoogle, Needs::LookUpString,
            [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInGoogle(); }},
        {jxcommand::lookUpSelectedRangeInWikipedia, Needs::LookUpString,
            [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInWikipedia(); }},
        {jxcommand::lookUpSelectedRangeInSpotlight, Needs::Never,
            [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInSpotlight(); }},
        {jxcommand::orderFrontLinguisticFocusPanel, Needs::Always,
            [](JXBaseTextView&, QObject*) {
                JXLinguisticFocusController::sharedInstance().orderFrontLinguisticFocusPanel();
            }},
        {jxcommand::moveParagraphsUp, Needs::MoveUp, [](JXBaseTextView& view, QObject*) { view.moveParagraphsUp(); }},
        {jxcommand::moveParagraphsDown, Needs::MoveDown,
            [](JXBaseTextView& view, QObject*) { view.moveParagraphsDown(); }},
        {jxcommand::moveSelectedItemsUp, Needs::EditableText,
            [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsUp(sender); }},
        {jxcommand::moveSelectedItemsDown, Needs::EditableText,
            [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsDown(sender); }},
        {jxcommand::moveSelectedItemsLeft, Needs::EditableText,
            [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsLeft(sender); }},
        {jxcommand::moveSelectedItemsRight, Needs::EditableText,
            [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsRight(sender); }},
        {jxcommand::sortSelectedItems, Needs::Sort,
            [](JXBaseTextView& view, QObject* sender) { view.sortSelectedItems(sender); }},
        {jxcommand::changeSelectedSpellingFromContextualMenu, Needs::SelectedTextEditable,
            [](JXBaseTextView& view, QObject* sender) { view.changeSelectedSpellingFromContextualMenu(sender); }},
        {jxcommand::ignoreSelectedSpellingFromContextualMenu, Needs::SelectedText,
            [](JXBaseTextView& view, QObject* sender) { view.ignoreSelectedSpellingFromContextualMenu(sender); }},
        {jxcommand::learnSelectedSpellingFromContextualMenu, Needs::SelectedText,
            [](JXBaseTextView& view, QObject* sender) { view.learnSelectedSpellingFromContextualMenu(sender); }},
        {jxcommand::unlearnSelectedSpellingFromContextualMenu, Needs::SelectedText,
            [](JXBaseTextView& view, QObject* sender) { view.unlearnSelectedSpellingFromContextualMenu(sender); }},
        {jxcommand::openSelectedLinkFromContextualMenu, Needs::LinkAtSelection,
            [](JXBaseTextView& view, QObject* sender) { view.openSelectedLinkFromContextualMenu(sender); }},
        {jxcommand::openSelectedTextAsLinkFromContextualMenu, Needs::SelectedText,
            [](JXBaseTextView& view, QObject* sender) { view.openSelectedTextAsLinkFromContextualMenu(sender); }},
        {jxcommand::makeSelectedTextLinkFromContextualMenu, Needs::SelectedTextEditable,
            [](JXBaseTextView& view, QObject* sender) { view.makeSelectedTextLinkFromContextualMenu(sender); }},
        {jxcommand::copyLinkFromContextualMenu, Needs::CopyLink,
            [](JXBaseTextView& view, QObject* sender) { view.copyLinkFromContextualMenu(sender); }},
        {jxcommand::copyAsHTML, Needs::SelectedText,
            [](JXBaseTextView& view, QObject*) {
                JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::FullHTML);
            }},
        {jxcommand::copyAsBasicHTMLUsingP, Needs::SelectedText,
            [](JXBaseTextView& view, QObject*) {
                JXBaseTextViewHTMLCopy::copySelectionAsHTML(
                    view, JXBaseTextViewHTMLCopy::HTMLCopyForm::BasicHTMLUsingP);
            }},
        {jxcommand::copyAsBasicHTMLUsingBr, Needs::SelectedText,
            [](JXBaseTextView& view, QObject*) {
                JXBaseTextViewHTMLCopy::copySelectionAsHTML(
                    view, JXBaseTextViewHTMLCopy::HTMLCopyForm::BasicHTMLUsingBr);
            }},
        {jxcommand::renumberSelectedList, Needs::ListAtSelection,
            [](JXBaseTextView& view, QObject* sender) { view.renumberSelectedList(sender); }},
        {jxcommand::shareSelectedText, Needs::SharedText,
            [](JXBaseTextView& view, QObject* sender) { view.shareSelectedText(platform::senderTag(sender)); }},
        {jxcommand::changeUnderlineStyle, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject* sender) { view.changeUnderlineStyle(sender); }},
        {jxcommand::changeHTMLHeaderLevel, Needs::ParagraphFormatting,
            [](JXBaseTextView& view, QObject* sender) { view.changeHTMLHeaderLevel(sender); }},
        {jxcommand::changeKeepWithNext, Needs::KeepWithNext,
            [](JXBaseTextView& view, QObject* sender) { view.changeKeepWithNextTo(platform::senderTag(sender)); }},
        {jxcommand::toggleKWNCanSplit, Needs::KeepWithNext,
            [](JXBaseTextView& view, QObject*) { view.toggleKWNCanSplit(); }},
        {jxcommand::selectCurrent, Needs::Text, [](JXBaseTextView& view, QObject*) { view.selectCurrent(); }},
        {jxcommand::strikethrough, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) { view.strikethrough(); }},
        {jxcommand::deleteStruckthroughText, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) { view.deleteStruckthroughText(); }},
        {jxcommand::unlink, Needs::EditableRichText, [](JXBaseTextView& view, QObject*) { view.unlink(); }},
        {jxcommand::copyFormatting, Needs::RichText, [](JXBaseTextView& view, QObject*) { view.copyFormatting(); }},
        {jxcommand::pasteFormatting, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) { view.pasteFormatting(); }},
        {jxcommand::copyStyle, Needs::StylesManager,
            [](JXBaseTextView& view, QObject*) {
                if (JXStylesManager* manager = view.stylesManager())
                    manager->copyStyleInTextView(&view);
            }},
        {jxcommand::pasteStyle, Needs::StylesManager,
            [](JXBaseTextView& view, QObject*) {
                if (JXStylesManager* manager = view.stylesManager())
                    manager->pasteStyleInTextView(&view);
            }},
        {jxcommand::convertMultipleSpacesToSingleSpace, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { view.convertMultipleSpacesToSingleSpace(); }},
        {jxcommand::convertMultipleParagraphBreaksToSingleParagraphBreaks, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { view.convertMultipleParagraphBreaksToSingleParagraphBreaks(); }},
        {jxcommand::stripLeadingTabs, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { view.stripLeadingTabs(); }},
        {jxcommand::convertToMarkdown, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { view.convertToMarkdown(); }},
        {jxcommand::convertFromMarkdown, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { view.convertFromMarkdown(); }},
        {jxcommand::copyAsMarkdown, Needs::SelectedText, [](JXBaseTextView& view, QObject*) { view.copyAsMarkdown(); }},
        {jxcommand::renumberParagraphs, Needs::EditableText,
            [](JXBaseTextView& view, QObject*) { view.renumberParagraphs(); }},
        {jxcommand::insertImageFromFile, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) { view.insertImageFromFile(); }},
        {jxcommand::insertLinkedImageToFile, Needs::EditableRichText,
            [](JXBaseTextView& view, QObject*) { view.insertLinkedImageToFile(); }},
        {jxcommand::insertNoBreakSpace, Needs::Editable,
            [](JXBaseTextView& view, QObject*) { view.insertNoBreakSpace(); }},
        {jxcommand::insertWordJoinerCharacter, Needs::Editable,
            [](JXBaseTextView& view, QObject*) { view.insertWordJoinerCharacter(); }},
        {jxcommand::insertHorizontalLine, Needs::Editable,
            [](JXBaseTextView& view, QObject* sender) { view.insertHorizontalLine(platform::senderTag(sender)); }},
        {jxcommand::toggleSpeaking, Needs::Text, [](JXBaseTextView& view, QObject*) { view.toggleSpeaking(); }},
    };
    return commands;
}

const TextCommand* textCommandNamed(const platform::CommandId& action)
{
    for (const TextCommand& command : textCommands()) {
        if (action == command.id)
            return &command;
    }
    return nullptr;
}

bool textCommandIsEnabled(const JXBaseTextView& view, Needs needs)
{
    const bool hasText = view.textStorage() && view.textStorage()->length() > 0;
    switch (needs) {
    case Needs::Text:
        return hasText;
    case Needs::EditableText:
        return hasText && view.isEditable() && !view.disablesTextChanges();
    case Needs::EditableRichText:
        return view.isRichText() && view.isEditable();
    case Needs::Selection:
        return hasText && view.isEditable() && view.selectedRange().length > 0;
    case Needs::SelectedText:
        return hasText && view.selectedRange().length > 0;
    case Needs::LookUpString:
        return !view.lookUpString().isEmpty();
    case Needs::SharedText:
        return !view.stringForSharingServices().isEmpty();
    case Needs::RulerLists:
        return view.canPerformRulerListsAction();
    case Needs::ParagraphFormatting:
        return view.isRichText() && view.isEditable() && !view.disablesParagraphFormatting();
    case Needs::Never:
        return false;
    case Needs::Always:
        return true;
    case Needs::MoveUp:
        return view.isEditable() && view.canMoveParagraphsUp(true);
    case Needs::MoveDown:
        return view.isEditable() && view.canMoveParagraphsUp(false);
    case Needs::Sort:
        return view.canSortParagraphs();
    case Needs::SelectedTextEditable:
        return hasText && view.isEditable() && !view.disablesTextChanges() && view.selectedRange().length > 0;
    case Needs::LinkAtSelection:
        return hasText && view.selectedRange().length > 0
            && view.selectedRange().location < view.textStorage()->length()
            && view.textStorage()->attribute(platform::LinkAttributeName, view.selectedRange().location).isValid();
    case Needs::CopyLink:
        return hasText && view.selectedRange().location < view.textStorage()->length();
    case Needs::ListAtSelection:
        return view.isRichText() && view.isEditable() && hasText;
    case Needs::Editable:
        return view.isEditable() && !view.disablesTextChanges();
    case Needs::RichText:
        return view.isRichText();
    case Needs::KeepWithNext:
        return hasText && view.isRichText() && view.isEditable() && view.allowsKeepWithNext();
    case Needs::StylesManager:
        return const_cast<JXBaseTextView&>(view).stylesManager() != nullptr;
    }
    return false;
}

} // namespace jxbasetextviewcommands

using namespace jxbasetextviewcommands;

void JXBaseTextView::registerTextViewCommands()
{
    using platform::CommandId;
    const auto add = [this](const CommandId& id, const platform::CommandRegistry::Perform& perform) {
        const platform::CommandRegistry::Validate validate
            = [this, id](platform::MenuItemState& item) { return validateTextViewCommand(id, item); };
        m_ownCommands.add(id, perform, validate);
        commands().add(id, perform, validate);
    };
    add(jxcommand::changeFontTrait,
        [this](QObject* sender) { JXTextViewAdditions::changeFontTrait(*this, platform::senderTag(sender)); });
    // The underline variants' menu sends the platform's toggle tagged 1 for their single line.
    add(platform::command::underline, [this](QObject* sender) {
        if (platform::senderTag(sender) == 1)
            changeUnderlineStyleWithTag(1);
        else
            performAsPlatformView(platform::command::underline, sender);
    });
    add(jxcommand::orderFrontFontForegroundColorPanel,
        [](QObject*) { JXTextViewColorPanel::orderFrontFontForegroundColorPanel(); });
    add(jxcommand::orderFrontFontBackgroundColorPanel,
        [](QObject*) { JXTextViewColorPanel::orderFrontFontBackgroundColorPanel(); });
    add(jxcommand::performCustomFindPanelAction, [this](QObject* sender) {
        // Every find command goes to the application's one Find panel.
        const qint64 tag = platform::senderTag(sender);
        JXFindPanel::sharedInstance().doFindAction(int(tag));
        platform::NotificationCenter::defaultCenter().post(
            JXTextViewDidPerformCustomFindPanelActionNotification, this, {{QStringLiteral("ActionTag"), tag}});
    });
    for (const TextCommand& command : textCommands())
        add(command.id, [this, perform = command.perform](QObject* sender) { perform(*this, sender); });
    for (const CommandId& id : JXBaseTextViewTables::tableCommandIds())
        add(id, [this, id](QObject* sender) { JXBaseTextViewTables::performTableAction(*this, id, sender); });
}

bool JXBaseTextView::validateTextViewCommand(const platform::CommandId& action, platform::MenuItemState& item)
{
    if (action == jxcommand::performCustomFindPanelAction)
        return item.tag != 7 || JXFindPanel::canUseSelectionForFindString();
    return validateUserInterfaceItem(action, item);
}

// The platform text view's own form of its standard commands, which this view's registry may have replaced.
bool JXBaseTextView::platformViewAnswers(const platform::CommandId& action) const
{
    return standardCommands().contains(action);
}

void JXBaseTextView::performAsPlatformView(const platform::CommandId& action, QObject* sender)
{
    standardCommands().perform(action, sender);
}

bool JXBaseTextView::validateAsPlatformView(const platform::CommandId& action, platform::MenuItemState& item)
{
    return standardCommands().validate(action, item).value_or(true);
}

bool JXBaseTextView::viewBelowAnswers(const platform::CommandId& action) const
{
    return m_ownCommands.contains(action) || platformViewAnswers(action);
}

void JXBaseTextView::performAsViewBelow(const platform::CommandId& action, QObject* sender)
{
    if (!m_ownCommands.perform(action, sender))
        performAsPlatformView(action, sender);
}

bool JXBaseTextView::validateAsViewBelow(const platform::CommandId& action, platform::MenuItemState& item)
{
    if (const std::optional<bool> own = m_ownCommands.validate(action, item))
        return *own;
    return validateAsPlatformView(action, item);
}

void JXBaseTextView::refuseCommandsWhile(
    const QList<platform::CommandId>& actions, const std::function<bool()>& refused)
{
    // The forms registered so far, which the refused commands go on to.
    auto before = std::make_shared<const platform::CommandRegistry>(commands());
    for (const platform::CommandId& id : actions) {
        const bool registered = before->contains(id);
        if (!registered && !platformViewAnswers(id))
            continue;
        commands().add(
            id,
            [this, before, id, refused, registered](QObject* sender) {
                if (refused())
                    platform::beep();
                else if (registered)
                    before->perform(id, sender);
                else
                    performAsPlatformView(id, sender);
            },
            [this, before, id, refused, registered](platform::MenuItemState& item) {
                if (refused())
                    return false;
                if (registered)
                    return before->validate(id, item).value_or(true);
                return validateAsPlatformView(id, item);
            });
    }
}

bool JXBaseTextView::validateActionByCommandTable(const platform::CommandId& action, platform::MenuItemState& item)
{
    if (action == jxcommand::changeFontTrait) {
        if (!isRichText())
            return false;
        const platform::FontTraitMask traits = platform::FontManager::traits(JXTextViewAdditions::typingFont(*this));
        if (item.tag == platform::BoldFontMask || item.tag == platform::ItalicFontMask)
            item.state = (traits & item.tag) ? platform::ControlState::On : platform::ControlState::Off;
        return true;
    }
    if (action == jxcommand::orderFrontFontForegroundColorPanel
        || action == jxcommand::orderFrontFontBackgroundColorPanel)
        return isRichText() && isEditable();
    if (const TextCommand* command = textCommandNamed(action))
        return textCommandIsEnabled(*this, command->needs);
    if (JXBaseTextViewTables::handlesTableAction(action))
        return JXBaseTextViewTables::validateTableAction(*this, action, item.tag);
    return validateAsPlatformView(action, item);
}

Range JXBaseTextView::selectionRangeForProposedRange(
    Range proposedRange, platform::SelectionGranularity granularity) const
{
    if (granularity == platform::SelectionGranularity::Paragraph
        && JXGeneralBaseTextViewMethods::isTripleClickTextSelectionSwizzled()) {
        const platform::Application* application = platform::Application::instance();
        if (application && application->currentEvent().clickCount == 3) {
            const Range sentence
                = JXGeneralBaseTextViewMethods::tripleClickSentenceRange(string(), proposedRange, selectedRange());
            if (!sentence.isNotFound())
                return sentence;
        }
    }
    return platform::TextView::selectionRangeForProposedRange(proposedRange, granularity);
}
