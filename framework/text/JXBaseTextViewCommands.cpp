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
    QString action;
    Needs needs;
    void (*perform)(JXBaseTextView& view, QObject* sender);
};

const TextCommand TextCommands[] = {
    {jxcommand::uppercaseSelectedText, Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::uppercaseSelectedText(view); }},
    {jxcommand::lowercaseSelectedText, Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::lowercaseSelectedText(view); }},
    {jxcommand::titleCaseSelectedText, Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::titleCaseSelectedText(view); }},
    {jxcommand::smallCapsSelectedText, Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::smallCapsSelectedText(view); }},
    {jxcommand::removeSmallCapsFromSelectedText, Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::removeSmallCapsFromSelectedText(view); }},
    {QStringLiteral("educateQuotesInSelectedRanges"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::educateQuotesInSelectedRanges(view); }},
    {QStringLiteral("straightenQuotesInSelectedRanges"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::straightenQuotesInSelectedRanges(view); }},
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
    {QStringLiteral("changeForegroundColorFromMenu"), Needs::EditableRichText,
        [](JXBaseTextView& view, QObject* sender) { view.changeForegroundColorFromMenu(sender); }},
    {QStringLiteral("changeBackgroundColorFromMenu"), Needs::EditableRichText,
        [](JXBaseTextView& view, QObject* sender) { view.changeBackgroundColorFromMenu(sender); }},
    {QStringLiteral("changeListStyle"), Needs::RulerLists,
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
    {QStringLiteral("increaseFirstLineIndent"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.increaseFirstLineIndent(); }},
    {QStringLiteral("decreaseFirstLineIndent"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.decreaseFirstLineIndent(); }},
    {QStringLiteral("increaseHangingIndent"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.increaseHangingIndent(); }},
    {QStringLiteral("decreaseHangingIndent"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.decreaseHangingIndent(); }},
    {QStringLiteral("increaseTailIndent"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.increaseTailIndent(); }},
    {QStringLiteral("decreaseTailIndent"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.decreaseTailIndent(); }},
    {QStringLiteral("removeAllTabStops"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.removeAllTabStops(); }},
    {QStringLiteral("lookUpSelectedRangeInDictionary"), Needs::LookUpString,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInDictionary(); }},
    {QStringLiteral("lookUpSelectedRangeInPopover"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInPopover(); }},
    {jxcommand::lookUpSelectedRangeInGoogle, Needs::LookUpString,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInGoogle(); }},
    {QStringLiteral("lookUpSelectedRangeInWikipedia"), Needs::LookUpString,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInWikipedia(); }},
    {QStringLiteral("lookUpSelectedRangeInSpotlight"), Needs::Never,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInSpotlight(); }},
    {QStringLiteral("orderFrontLinguisticFocusPanel"), Needs::Always,
        [](JXBaseTextView&, QObject*) {
            JXLinguisticFocusController::sharedInstance().orderFrontLinguisticFocusPanel();
        }},
    {jxcommand::moveParagraphsUp, Needs::MoveUp, [](JXBaseTextView& view, QObject*) { view.moveParagraphsUp(); }},
    {jxcommand::moveParagraphsDown, Needs::MoveDown, [](JXBaseTextView& view, QObject*) { view.moveParagraphsDown(); }},
    {QStringLiteral("moveSelectedItemsUp"), Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsUp(sender); }},
    {QStringLiteral("moveSelectedItemsDown"), Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsDown(sender); }},
    {QStringLiteral("moveSelectedItemsLeft"), Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsLeft(sender); }},
    {QStringLiteral("moveSelectedItemsRight"), Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsRight(sender); }},
    {QStringLiteral("sortSelectedItems"), Needs::Sort,
        [](JXBaseTextView& view, QObject* sender) { view.sortSelectedItems(sender); }},
    {QStringLiteral("changeSelectedSpellingFromContextualMenu"), Needs::SelectedTextEditable,
        [](JXBaseTextView& view, QObject* sender) { view.changeSelectedSpellingFromContextualMenu(sender); }},
    {QStringLiteral("ignoreSelectedSpellingFromContextualMenu"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.ignoreSelectedSpellingFromContextualMenu(sender); }},
    {QStringLiteral("learnSelectedSpellingFromContextualMenu"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.learnSelectedSpellingFromContextualMenu(sender); }},
    {QStringLiteral("unlearnSelectedSpellingFromContextualMenu"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.unlearnSelectedSpellingFromContextualMenu(sender); }},
    {QStringLiteral("openSelectedLinkFromContextualMenu"), Needs::LinkAtSelection,
        [](JXBaseTextView& view, QObject* sender) { view.openSelectedLinkFromContextualMenu(sender); }},
    {QStringLiteral("openSelectedTextAsLinkFromContextualMenu"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.openSelectedTextAsLinkFromContextualMenu(sender); }},
    {QStringLiteral("makeSelectedTextLinkFromContextualMenu"), Needs::SelectedTextEditable,
        [](JXBaseTextView& view, QObject* sender) { view.makeSelectedTextLinkFromContextualMenu(sender); }},
    {QStringLiteral("copyLinkFromContextualMenu"), Needs::CopyLink,
        [](JXBaseTextView& view, QObject* sender) { view.copyLinkFromContextualMenu(sender); }},
    {QStringLiteral("copyAsHTML"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) {
            JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::FullHTML);
        }},
    {QStringLiteral("copyAsBasicHTMLUsingP"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) {
            JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::BasicHTMLUsingP);
        }},
    {QStringLiteral("copyAsBasicHTMLUsingBr"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) {
            JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::BasicHTMLUsingBr);
        }},
    {QStringLiteral("renumberSelectedList"), Needs::ListAtSelection,
        [](JXBaseTextView& view, QObject* sender) { view.renumberSelectedList(sender); }},
    {QStringLiteral("shareSelectedText"), Needs::SharedText,
        [](JXBaseTextView& view, QObject* sender) { view.shareSelectedText(platform::senderTag(sender)); }},
    {QStringLiteral("changeUnderlineStyle"), Needs::EditableRichText,
        [](JXBaseTextView& view, QObject* sender) { view.changeUnderlineStyle(sender); }},
    {QStringLiteral("changeHTMLHeaderLevel"), Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject* sender) { view.changeHTMLHeaderLevel(sender); }},
    {jxcommand::changeKeepWithNext, Needs::KeepWithNext,
        [](JXBaseTextView& view, QObject* sender) { view.changeKeepWithNextTo(platform::senderTag(sender)); }},
    {jxcommand::toggleKWNCanSplit, Needs::KeepWithNext,
        [](JXBaseTextView& view, QObject*) { view.toggleKWNCanSplit(); }},
    {QStringLiteral("selectCurrent"), Needs::Text, [](JXBaseTextView& view, QObject*) { view.selectCurrent(); }},
    {jxcommand::strikethrough, Needs::EditableRichText, [](JXBaseTextView& view, QObject*) { view.strikethrough(); }},
    {QStringLiteral("deleteStruckthroughText"), Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.deleteStruckthroughText(); }},
    {QStringLiteral("unlink"), Needs::EditableRichText, [](JXBaseTextView& view, QObject*) { view.unlink(); }},
    {jxcommand::copyFormatting, Needs::RichText, [](JXBaseTextView& view, QObject*) { view.copyFormatting(); }},
    {jxcommand::pasteFormatting, Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.pasteFormatting(); }},
    {QStringLiteral("deselectAll"), Needs::Text, [](JXBaseTextView& view, QObject*) { view.deselectAll(); }},
    {QStringLiteral("selectStyleRange"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectCurrentStyleRangeInTextView(&view);
        }},
    {QStringLiteral("selectAllStyle"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectAllTextWithCurrentStyleInTextView(&view);
        }},
    {QStringLiteral("selectNextInSameStyle"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectNextTextWithSameStyleAsCurrentInTextView(&view);
        }},
    {QStringLiteral("selectAllSimilarStyle"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectSimilarFormattingAsCurrentInTextView(&view);
        }},
    {QStringLiteral("copyStyle"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->copyStyleInTextView(&view);
        }},
    {QStringLiteral("pasteStyle"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->pasteStyleInTextView(&view);
        }},
    {QStringLiteral("convertMultipleSpacesToSingleSpace"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.convertMultipleSpacesToSingleSpace(); }},
    {QStringLiteral("convertMultipleParagraphBreaksToSingleParagraphBreaks"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.convertMultipleParagraphBreaksToSingleParagraphBreaks(); }},
    {QStringLiteral("stripLeadingTabs"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.stripLeadingTabs(); }},
    {QStringLiteral("convertToMarkdown"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.convertToMarkdown(); }},
    {QStringLiteral("convertFromMarkdown"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.convertFromMarkdown(); }},
    {QStringLiteral("copyAsMarkdown"), Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) { view.copyAsMarkdown(); }},
    {QStringLiteral("renumberParagraphs"), Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.renumberParagraphs(); }},
    {QStringLiteral("insertImageFromFile"), Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.insertImageFromFile(); }},
    {QStringLiteral("insertLinkedImageToFile"), Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.insertLinkedImageToFile(); }},
    {QStringLiteral("insertNoBreakSpace"), Needs::Editable,
        [](JXBaseTextView& view, QObject*) { view.insertNoBreakSpace(); }},
    {QStringLiteral("insertWordJoinerCharacter"), Needs::Editable,
        [](JXBaseTextView& view, QObject*) { view.insertWordJoinerCharacter(); }},
    {QStringLiteral("insertHorizontalLine"), Needs::Editable,
        [](JXBaseTextView& view, QObject* sender) { view.insertHorizontalLine(platform::senderTag(sender)); }},
    {QStringLiteral("toggleSpeaking"), Needs::Text, [](JXBaseTextView& view, QObject*) { view.toggleSpeaking(); }},
    {QStringLiteral("popUpStylesContextualMenu"), Needs::StylesManager,
        [](JXBaseTextView& view, QObject* sender) { view.popUpStylesContextualMenu(sender); }},
};

const TextCommand* textCommandNamed(const QString& action)
{
    for (const TextCommand& command : TextCommands) {
        if (action == command.action)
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

bool JXBaseTextView::handlesAction(const QString& action) const
{
    return action == jxcommand::changeFontTrait || action == jxcommand::orderFrontFontForegroundColorPanel
        || action == jxcommand::orderFrontFontBackgroundColorPanel || action == jxcommand::performCustomFindPanelAction
        || textCommandNamed(action) || JXBaseTextViewTables::handlesTableAction(action)
        || standardCommands().contains(action);
}

void JXBaseTextView::performAction(const QString& action, QObject* sender)
{
    if (action == jxcommand::changeFontTrait)
        JXTextViewAdditions::changeFontTrait(*this, platform::senderTag(sender));
    else if (action == platform::command::underline && platform::senderTag(sender) == 1)
        changeUnderlineStyleWithTag(1);
    else if (action == jxcommand::orderFrontFontForegroundColorPanel)
        JXTextViewColorPanel::orderFrontFontForegroundColorPanel();
    else if (action == jxcommand::orderFrontFontBackgroundColorPanel)
        JXTextViewColorPanel::orderFrontFontBackgroundColorPanel();
    else if (action == jxcommand::performCustomFindPanelAction) {
        // Every find command goes to the application's one Find panel.
        const qint64 tag = platform::senderTag(sender);
        JXFindPanel::sharedInstance().doFindAction(int(tag));
        platform::NotificationCenter::defaultCenter().post(
            JXTextViewDidPerformCustomFindPanelActionNotification, this, {{QStringLiteral("ActionTag"), tag}});
    } else if (const TextCommand* command = textCommandNamed(action))
        command->perform(*this, sender);
    else if (JXBaseTextViewTables::handlesTableAction(action))
        JXBaseTextViewTables::performTableAction(*this, action, sender);
    else
        standardCommands().perform(action, sender);
}

bool JXBaseTextView::validateAction(const QString& action, platform::MenuItemState& item)
{
    if (action == jxcommand::performCustomFindPanelAction)
        return item.tag != 7 || JXFindPanel::canUseSelectionForFindString();
    return validateUserInterfaceItem(action, item);
}

bool JXBaseTextView::validateActionByCommandTable(const QString& action, platform::MenuItemState& item)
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
    return standardCommands().validate(action, item).value_or(true);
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
