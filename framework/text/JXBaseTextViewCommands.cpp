// The commands the base text view adds to the platform's, and their validation.

#include "JXBaseTextView.h"

#include "framework/find/JXFindPanel.h"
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
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"

using platform::Range;

namespace jxbasetextviewcommands {

const QString ChangeFontTrait = QStringLiteral("changeFontTrait");
const QString CustomFindPanelAction = QStringLiteral("performCustomFindPanelAction");
const QString ForegroundColorPanel = QStringLiteral("orderFrontFontForegroundColorPanel");
const QString BackgroundColorPanel = QStringLiteral("orderFrontFontBackgroundColorPanel");
// The platform's underline toggle; a sender tagged 1 chooses the single line of the underline variants.
const QString Underline = QStringLiteral("underline");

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
    const char* action;
    Needs needs;
    void (*perform)(JXBaseTextView& view, QObject* sender);
};

const TextCommand TextCommands[] = {
    {"uppercaseSelectedText", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::uppercaseSelectedText(view); }},
    {"lowercaseSelectedText", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::lowercaseSelectedText(view); }},
    {"titleCaseSelectedText", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::titleCaseSelectedText(view); }},
    {"smallCapsSelectedText", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::smallCapsSelectedText(view); }},
    {"removeSmallCapsFromSelectedText", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::removeSmallCapsFromSelectedText(view); }},
    {"educateQuotesInSelectedRanges", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::educateQuotesInSelectedRanges(view); }},
    {"straightenQuotesInSelectedRanges", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::straightenQuotesInSelectedRanges(view); }},
    {"sortParagraphs", Needs::Selection,
        [](JXBaseTextView& view, QObject* sender) {
            JXGeneralBaseTextViewMethods::sortParagraphs(view, platform::senderTag(sender));
        }},
    {"selectSentence", Needs::Text,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::selectSentence(view); }},
    {"selectSentenceWithSpaces", Needs::Text,
        [](JXBaseTextView& view, QObject*) { JXGeneralBaseTextViewMethods::selectSentenceWithSpaces(view); }},
    {"orderFrontLinkPanel", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) {
            if (!view.isRichText()) {
                platform::beep();
                return;
            }
            JXTextLinkSheetController::sharedInstance().orderFrontWithTextView(&view);
        }},
    {"orderFrontIndentsAndTabsPanel", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) {
            JXTextIndentsAndTabsPanelController::sharedInstance().orderFrontWithTextView(&view);
        }},
    {"changeForegroundColorFromMenu", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject* sender) { view.changeForegroundColorFromMenu(sender); }},
    {"changeBackgroundColorFromMenu", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject* sender) { view.changeBackgroundColorFromMenu(sender); }},
    {"changeListStyle", Needs::RulerLists, [](JXBaseTextView& view, QObject* sender) { view.changeListStyle(sender); }},
    {"changeListStyleFromMenu", Needs::RulerLists,
        [](JXBaseTextView& view, QObject* sender) { view.changeListStyleFromMenu(sender); }},
    {"cycleListStyle", Needs::RulerLists, [](JXBaseTextView& view, QObject* sender) { view.cycleListStyle(sender); }},
    {"orderFrontListPanel", Needs::RulerLists, [](JXBaseTextView& view, QObject*) { view.orderFrontListPanel(); }},
    {"increaseIndents", Needs::ParagraphFormatting, [](JXBaseTextView& view, QObject*) { view.increaseIndents(); }},
    {"decreaseIndents", Needs::ParagraphFormatting, [](JXBaseTextView& view, QObject*) { view.decreaseIndents(); }},
    {"increaseFirstLineIndent", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.increaseFirstLineIndent(); }},
    {"decreaseFirstLineIndent", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.decreaseFirstLineIndent(); }},
    {"increaseHangingIndent", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.increaseHangingIndent(); }},
    {"decreaseHangingIndent", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.decreaseHangingIndent(); }},
    {"increaseTailIndent", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.increaseTailIndent(); }},
    {"decreaseTailIndent", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject*) { view.decreaseTailIndent(); }},
    {"removeAllTabStops", Needs::ParagraphFormatting, [](JXBaseTextView& view, QObject*) { view.removeAllTabStops(); }},
    {"lookUpSelectedRangeInDictionary", Needs::LookUpString,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInDictionary(); }},
    {"lookUpSelectedRangeInPopover", Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInPopover(); }},
    {"lookUpSelectedRangeInGoogle", Needs::LookUpString,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInGoogle(); }},
    {"lookUpSelectedRangeInWikipedia", Needs::LookUpString,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInWikipedia(); }},
    {"lookUpSelectedRangeInSpotlight", Needs::Never,
        [](JXBaseTextView& view, QObject*) { view.lookUpSelectedRangeInSpotlight(); }},
    {"orderFrontLinguisticFocusPanel", Needs::Always,
        [](JXBaseTextView&, QObject*) {
            JXLinguisticFocusController::sharedInstance().orderFrontLinguisticFocusPanel();
        }},
    {"moveParagraphsUp", Needs::MoveUp, [](JXBaseTextView& view, QObject*) { view.moveParagraphsUp(); }},
    {"moveParagraphsDown", Needs::MoveDown, [](JXBaseTextView& view, QObject*) { view.moveParagraphsDown(); }},
    {"moveSelectedItemsUp", Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsUp(sender); }},
    {"moveSelectedItemsDown", Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsDown(sender); }},
    {"moveSelectedItemsLeft", Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsLeft(sender); }},
    {"moveSelectedItemsRight", Needs::EditableText,
        [](JXBaseTextView& view, QObject* sender) { view.moveSelectedItemsRight(sender); }},
    {"sortSelectedItems", Needs::Sort, [](JXBaseTextView& view, QObject* sender) { view.sortSelectedItems(sender); }},
    {"changeSelectedSpellingFromContextualMenu", Needs::SelectedTextEditable,
        [](JXBaseTextView& view, QObject* sender) { view.changeSelectedSpellingFromContextualMenu(sender); }},
    {"ignoreSelectedSpellingFromContextualMenu", Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.ignoreSelectedSpellingFromContextualMenu(sender); }},
    {"learnSelectedSpellingFromContextualMenu", Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.learnSelectedSpellingFromContextualMenu(sender); }},
    {"unlearnSelectedSpellingFromContextualMenu", Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.unlearnSelectedSpellingFromContextualMenu(sender); }},
    {"openSelectedLinkFromContextualMenu", Needs::LinkAtSelection,
        [](JXBaseTextView& view, QObject* sender) { view.openSelectedLinkFromContextualMenu(sender); }},
    {"openSelectedTextAsLinkFromContextualMenu", Needs::SelectedText,
        [](JXBaseTextView& view, QObject* sender) { view.openSelectedTextAsLinkFromContextualMenu(sender); }},
    {"makeSelectedTextLinkFromContextualMenu", Needs::SelectedTextEditable,
        [](JXBaseTextView& view, QObject* sender) { view.makeSelectedTextLinkFromContextualMenu(sender); }},
    {"copyLinkFromContextualMenu", Needs::CopyLink,
        [](JXBaseTextView& view, QObject* sender) { view.copyLinkFromContextualMenu(sender); }},
    {"copyAsHTML", Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) {
            JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::FullHTML);
        }},
    {"copyAsBasicHTMLUsingP", Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) {
            JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::BasicHTMLUsingP);
        }},
    {"copyAsBasicHTMLUsingBr", Needs::SelectedText,
        [](JXBaseTextView& view, QObject*) {
            JXBaseTextViewHTMLCopy::copySelectionAsHTML(view, JXBaseTextViewHTMLCopy::HTMLCopyForm::BasicHTMLUsingBr);
        }},
    {"renumberSelectedList", Needs::ListAtSelection,
        [](JXBaseTextView& view, QObject* sender) { view.renumberSelectedList(sender); }},
    {"shareSelectedText", Needs::SharedText,
        [](JXBaseTextView& view, QObject* sender) { view.shareSelectedText(platform::senderTag(sender)); }},
    {"changeUnderlineStyle", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject* sender) { view.changeUnderlineStyle(sender); }},
    {"changeHTMLHeaderLevel", Needs::ParagraphFormatting,
        [](JXBaseTextView& view, QObject* sender) { view.changeHTMLHeaderLevel(sender); }},
    {"changeKeepWithNext", Needs::KeepWithNext,
        [](JXBaseTextView& view, QObject* sender) { view.changeKeepWithNextTo(platform::senderTag(sender)); }},
    {"toggleKWNCanSplit", Needs::KeepWithNext, [](JXBaseTextView& view, QObject*) { view.toggleKWNCanSplit(); }},
    {"selectCurrent", Needs::Text, [](JXBaseTextView& view, QObject*) { view.selectCurrent(); }},
    {"strikethrough", Needs::EditableRichText, [](JXBaseTextView& view, QObject*) { view.strikethrough(); }},
    {"deleteStruckthroughText", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.deleteStruckthroughText(); }},
    {"unlink", Needs::EditableRichText, [](JXBaseTextView& view, QObject*) { view.unlink(); }},
    {"copyFormatting", Needs::RichText, [](JXBaseTextView& view, QObject*) { view.copyFormatting(); }},
    {"pasteFormatting", Needs::EditableRichText, [](JXBaseTextView& view, QObject*) { view.pasteFormatting(); }},
    {"deselectAll", Needs::Text, [](JXBaseTextView& view, QObject*) { view.deselectAll(); }},
    {"selectStyleRange", Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectCurrentStyleRangeInTextView(&view);
        }},
    {"selectAllStyle", Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectAllTextWithCurrentStyleInTextView(&view);
        }},
    {"selectNextInSameStyle", Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectNextTextWithSameStyleAsCurrentInTextView(&view);
        }},
    {"selectAllSimilarStyle", Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->selectSimilarFormattingAsCurrentInTextView(&view);
        }},
    {"copyStyle", Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->copyStyleInTextView(&view);
        }},
    {"pasteStyle", Needs::StylesManager,
        [](JXBaseTextView& view, QObject*) {
            if (JXStylesManager* manager = view.stylesManager())
                manager->pasteStyleInTextView(&view);
        }},
    {"convertMultipleSpacesToSingleSpace", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.convertMultipleSpacesToSingleSpace(); }},
    {"convertMultipleParagraphBreaksToSingleParagraphBreaks", Needs::EditableText,
        [](JXBaseTextView& view, QObject*) { view.convertMultipleParagraphBreaksToSingleParagraphBreaks(); }},
    {"stripLeadingTabs", Needs::EditableText, [](JXBaseTextView& view, QObject*) { view.stripLeadingTabs(); }},
    {"convertToMarkdown", Needs::EditableText, [](JXBaseTextView& view, QObject*) { view.convertToMarkdown(); }},
    {"convertFromMarkdown", Needs::EditableText, [](JXBaseTextView& view, QObject*) { view.convertFromMarkdown(); }},
    {"copyAsMarkdown", Needs::SelectedText, [](JXBaseTextView& view, QObject*) { view.copyAsMarkdown(); }},
    {"renumberParagraphs", Needs::EditableText, [](JXBaseTextView& view, QObject*) { view.renumberParagraphs(); }},
    {"insertImageFromFile", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.insertImageFromFile(); }},
    {"insertLinkedImageToFile", Needs::EditableRichText,
        [](JXBaseTextView& view, QObject*) { view.insertLinkedImageToFile(); }},
    {"insertNoBreakSpace", Needs::Editable, [](JXBaseTextView& view, QObject*) { view.insertNoBreakSpace(); }},
    {"insertWordJoinerCharacter", Needs::Editable,
        [](JXBaseTextView& view, QObject*) { view.insertWordJoinerCharacter(); }},
    {"insertHorizontalLine", Needs::Editable,
        [](JXBaseTextView& view, QObject* sender) { view.insertHorizontalLine(platform::senderTag(sender)); }},
    {"toggleSpeaking", Needs::Text, [](JXBaseTextView& view, QObject*) { view.toggleSpeaking(); }},
    {"popUpStylesContextualMenu", Needs::StylesManager,
        [](JXBaseTextView& view, QObject* sender) { view.popUpStylesContextualMenu(sender); }},
};

const TextCommand* textCommandNamed(const QString& action)
{
    for (const TextCommand& command : TextCommands) {
        if (action == QLatin1String(command.action))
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
    return action == ChangeFontTrait || action == ForegroundColorPanel || action == BackgroundColorPanel
        || action == CustomFindPanelAction || textCommandNamed(action)
        || JXBaseTextViewTables::handlesTableAction(action) || platform::TextView::handlesAction(action);
}

void JXBaseTextView::performAction(const QString& action, QObject* sender)
{
    if (action == ChangeFontTrait)
        JXTextViewAdditions::changeFontTrait(*this, platform::senderTag(sender));
    else if (action == Underline && platform::senderTag(sender) == 1)
        changeUnderlineStyleWithTag(1);
    else if (action == ForegroundColorPanel)
        JXTextViewColorPanel::orderFrontFontForegroundColorPanel();
    else if (action == BackgroundColorPanel)
        JXTextViewColorPanel::orderFrontFontBackgroundColorPanel();
    else if (action == CustomFindPanelAction) {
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
        platform::TextView::performAction(action, sender);
}

bool JXBaseTextView::validateAction(const QString& action, platform::MenuItemState& item)
{
    if (action == CustomFindPanelAction)
        return item.tag != 7 || JXFindPanel::canUseSelectionForFindString();
    return validateUserInterfaceItem(action, item);
}

bool JXBaseTextView::validateActionByCommandTable(const QString& action, platform::MenuItemState& item)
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
    if (const TextCommand* command = textCommandNamed(action))
        return textCommandIsEnabled(*this, command->needs);
    if (JXBaseTextViewTables::handlesTableAction(action))
        return JXBaseTextViewTables::validateTableAction(*this, action, item.tag);
    return platform::TextView::validateAction(action, item);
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
