// Which of the base text view's commands are enabled, checked and how they are titled.

#include "JXBaseTextView.h"

#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextViewTables.h"
#include "framework/text/JXPagedDocumentView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

using platform::ControlState;
using platform::MenuItemState;
using platform::Range;

namespace jxbasetextviewvalidation {

namespace tables = JXBaseTextViewTables;

ControlState stateFor(bool on)
{
    return on ? ControlState::On : ControlState::Off;
}

// The conditions the rows combine, each read from the view when asked.
struct Conditions {
    JXBaseTextView& view;

    qsizetype length() const { return view.textStorage() ? view.textStorage()->length() : 0; }
    bool rich() const { return view.isRichText(); }
    bool editable() const { return view.isEditable(); }
    bool changes() const { return !view.disablesTextChanges(); }
    bool chars() const { return !view.disablesCharacterFormatting(); }
    bool paras() const { return !view.disablesParagraphFormatting(); }
    bool full() const { return !view.allowsStyleChangesOnly(); }
    bool ruler() const { return view.usesRuler(); }
    bool joined() const { return JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(view); }
    bool text() const { return length() > 0; }
    bool sel() const { return view.selectedRange().length > 0; }
    bool cell() const
    {
        const qsizetype location = view.selectedRange().location;
        return location < length()
            && tables::tableCellAtIndex_forAttributedString(location, *view.textStorage()) != nullptr;
    }
    // The commands that change a table's structure.
    bool tableEditing() const { return ruler() && rich() && editable() && changes() && joined(); }
    bool indenting() const { return editable() && rich() && ruler() && paras() && full(); }
    // Outdenting needs something to take away: the hanging indent of list items, else both indents.
    bool outdentable() const
    {
        if (view.hasListOnlySelection())
            return view.smallestSelectedHangingIndent() > 0;
        return view.smallestSelectedFirstLineIndent() > 0 && view.smallestSelectedHangingIndent() > 0;
    }
    bool selectedRangesCarry(const QString& attribute) const
    {
        const QVariant value = JXAttributedStringAttributeUtilities::firstAttribute_inRanges(
            *view.textStorage(), attribute, view.selectedRanges());
        return value.isValid() && (attribute == platform::LinkAttributeName || value.toInt() != 0);
    }
    // The attribute at the start of the paragraph that holds the selection; invalid at the end of the text.
    QVariant atParagraphStart(const QString& attribute) const
    {
        const qsizetype start = platform::paragraphRange(view.string(), view.selectedRange()).location;
        return start < length() ? view.textStorage()->attribute(attribute, start) : QVariant();
    }
};

bool underlineStateForTag(qint64 tag, qint64 value)
{
    const bool single = value & 0x1;
    const bool doubled = (value & 0x9) == 0x9;
    switch (tag) {
    case 0:
        return value == 0;
    case 1:
        return single && !doubled;
    case 2:
        return doubled;
    case 10:
        return value != 0 && (value & 0x700) == 0;
    case 11:
        return value & 0x100;
    case 12:
        return value & 0x200;
    case 20:
        return value & 0x8000;
    default:
        return false;
    }
}

ControlState listState(const JXBaseTextView& view, const QVariant& representedObject)
{
    const QVariant style = JXTextViewAdditions::currentAttributes(view).value(platform::ParagraphStyleAttributeName);
    const QList<std::shared_ptr<platform::TextList>> lists = style.canConvert<platform::ParagraphStyle>()
        ? style.value<platform::ParagraphStyle>().textLists()
        : QList<std::shared_ptr<platform::TextList>>();
    const QVariantList format = representedObject.toList();
    const bool isFormat = representedObject.isValid() && format.size() == 2;
    if (lists.isEmpty())
        return stateFor(!isFormat);
    if (!isFormat || format.at(0).metaType() != QMetaType::fromType<QString>())
        return ControlState::Off;
    const platform::TextList& innermost = *lists.last();
    bool isNumber = false;
    const qint64 options = format.at(1).toLongLong(&isNumber);
    return stateFor(format.at(0).toString() == innermost.markerFormat()
        && (isNumber ? options : 0) == qint64(innermost.listOptions()));
}

// In a joined text, every selected range lies in a component's own text.
bool selectionLiesInComponentTexts(const JXBaseTextView& view)
{
    const auto* joined = dynamic_cast<const JXAggregateTextStorage*>(view.textStorage());
    if (!joined)
        return true;
    const QList<Range> ranges = view.selectedRanges();
    if (ranges.isEmpty())
        return false;
    for (const Range& range : ranges) {
        JXAggregateTextElement element = JXAggregateTextElement::None;
        if (joined->indexOfComponentContainingRange_effectiveElement(range, &element) == Range::NotFound
            || element != JXAggregateTextElement::Text)
            return false;
    }
    return true;
}

bool clipboardOffersStyle()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(JXStylesPasteboardType);
}

bool isAnyOf(const platform::CommandId& action, std::initializer_list<platform::CommandId> actions)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

} // namespace jxbasetextviewvalidation

using namespace jxbasetextviewvalidation;

bool JXBaseTextView::validateUserInterfaceItem(const platform::CommandId& action, MenuItemState& item)
{
    const Conditions c {*this};
    const auto is = [&action](std::initializer_list<platform::CommandId> actions) { return isAnyOf(action, actions); };
    const auto system = [&] { return validateActionByCommandTable(action, item); };

    if (is({jxcommand::lookUpSelectedRangeInGoogle, jxcommand::lookUpSelectedRangeInWikipedia,
            jxcommand::lookUpSelectedRangeInDictionary, jxcommand::lookUpSelectedRangeInPopover}))
        return !lookUpString().isEmpty();
    // The desktop has no search service to hand the string to.
    if (is({jxcommand::lookUpSelectedRangeInSpotlight}))
        return false;
    if (is({jxcommand::orderFrontFontForegroundColorPanel, jxcommand::orderFrontFontBackgroundColorPanel,
            jxcommand::removeAllTabStops}))
        return c.rich() && c.editable();
    if (is({jxcommand::orderFrontTablePanel, jxcommand::orderFrontListPanel}))
        return c.ruler() && c.paras() && c.changes() && system();
    if (is({jxcommand::changeFontTrait})) {
        if (!c.rich())
            return false;
        const platform::FontTraitMask traits = platform::FontManager::traits(JXTextViewAdditions::typingFont(*this));
        if (item.tag == platform::BoldFontMask || item.tag == platform::ItalicFontMask)
            item.state = stateFor(traits & item.tag);
        return true;
    }
    if (is({jxcommand::strikethrough})) {
        if (!(c.rich() && c.editable() && c.sel() && c.chars() && c.full()))
            return false;
        bool struck = typingAttributes().value(platform::StrikethroughStyleAttributeName).toInt() != 0;
        const qsizetype location = selectedRange().location;
        if (!struck && location < c.length())
            struck = textStorage()->attribute(platform::StrikethroughStyleAttributeName, location).toInt() != 0;
        item.state = stateFor(struck);
        return true;
    }
    if (is({jxcommand::deleteStruckthroughText}))
        return c.rich() && c.editable() && c.changes() && c.sel()
            && c.selectedRangesCarry(platform::StrikethroughStyleAttributeName);
    if (is({jxcommand::insertImageFromFile, jxcommand::insertLinkedImageToFile, jxcommand::insertHorizontalLine}))
        return c.rich() && c.editable() && c.changes() && c.joined() && system();
    if (is({jxcommand::insertNoBreakSpace, jxcommand::insertWordJoinerCharacter}))
        return c.editable();
    if (is({jxcommand::unlink}))
        return c.rich() && c.editable() && c.chars() && c.full() && c.sel()
            && c.selectedRangesCarry(platform::LinkAttributeName);
    if (is({jxcommand::orderFrontLinkPanel})) {
        const QVariant link = JXTextViewAdditions::linkAttributeAtSelectionWithEffectiveRange(*this);
        const QMetaType type = link.metaType();
        const bool editableLink
            = !link.isValid() || type == QMetaType::fromType<QUrl>() || type == QMetaType::fromType<QString>();
        return editableLink && !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*this)
            && c.editable() && c.rich() && c.changes() && c.joined();
    }
    if (is({jxcommand::orderFrontIndentsAndTabsPanel}))
        return c.editable() && c.rich() && c.paras() && c.full();
    if (is({jxcommand::moveParagraphsUp, jxcommand::moveParagraphsDown}))
        return c.editable() && c.changes() && canMoveParagraphsUp(action == jxcommand::moveParagraphsUp);
    if (is({jxcommand::moveTableRowsUp, jxcommand::moveTableRowsDown})) {
        if (!(c.editable() && c.changes()))
            return false;
        const bool up = action == jxcommand::moveTableRowsUp;
        const bool plural = tables::numberOfSelectedTextTableRows(*this) >= 2;
        item.title = platform::localized(
            up ? (plural ? "Move Rows Up" : "Move Row Up") : (plural ? "Move Rows Down" : "Move Row Down"));
        return up ? tables::canMoveTableRowsUp(*this) : tables::canMoveTableRowsDown(*this);
    }
    if (is({jxcommand::moveSelectedItemsUp, jxcommand::moveSelectedItemsDown})) {
        if (!(c.editable() && c.changes()))
            return false;
        const bool up = action == jxcommand::moveSelectedItemsUp;
        if (c.cell())
            return up ? tables::canMoveTableRowsUp(*this) : tables::canMoveTableRowsDown(*this);
        return canMoveParagraphsUp(up);
    }
    if (is({jxcommand::changeBackgroundColorFromMenu, jxcommand::changeForegroundColorFromMenu}))
        return c.rich() && c.editable() && c.chars() && c.full();
    if (is({jxcommand::educateQuotesInSelectedRanges, jxcommand::straightenQuotesInSelectedRanges}))
        return c.editable() && c.changes() && c.text();
    if (is({jxcommand::toggleRuler})) {
        if (!(c.ruler() && c.paras() && c.full()))
            return false;
        item.state = ControlState::Off;
        item.title = platform::localized(isRulerVisible() ? "Hide Ruler" : "Show Ruler");
        return system();
    }
    if (is({jxcommand::changeListStyle, jxcommand::changeListStyleFromMenu})) {
        if (!canPerformRulerListsAction())
            return false;
        if (action == jxcommand::changeListStyleFromMenu)
            item.state = listState(*this, item.representedObject);
        return c.ruler() && c.rich() && c.editable() && c.joined();
    }
    if (is({jxcommand::cycleListStyle})) {
        if (!(c.ruler() && c.rich() && c.editable() && c.paras() && c.full() && c.changes() && c.joined()))
            return false;
        const Range paragraphs = platform::paragraphRange(string(), selectedRange());
        if (paragraphs.length == 0 || paragraphs.location >= c.length())
            return false;
        const QVariant style = textStorage()->attribute(platform::ParagraphStyleAttributeName, paragraphs.location);
        return style.canConvert<platform::ParagraphStyle>()
            && !style.value<platform::ParagraphStyle>().textLists().isEmpty();
    }
    if (is({jxcommand::addTextTableRowsAbove, jxcommand::addTextTableRowsBelow, jxcommand::deleteTextTableRows,
            jxcommand::sortTextTableRows, jxcommand::distributeTextTableRowsEvenly})) {
        if (!(c.tableEditing() && c.cell() && tables::canUseCustomTableMethods(*this)))
            return false;
        const bool plural = tables::numberOfSelectedTextTableRows(*this) >= 2;
        if (action == jxcommand::addTextTableRowsAbove)
            item.title = platform::localized(plural ? "Add Rows Above" : "Add Row Above");
        else if (action == jxcommand::addTextTableRowsBelow)
            item.title = platform::localized(plural ? "Add Rows Below" : "Add Row Below");
        else if (action == jxcommand::deleteTextTableRows)
            item.title = platform::localized(plural ? "Delete Rows" : "Delete Row");
        return true;
    }
    if (is({jxcommand::addTextTableColumnBefore, jxcommand::addTextTableColumnAfter, jxcommand::deleteTextTableColumn,
            jxcommand::distributeTextTableColumnsEvenly}))
        return c.tableEditing() && c.cell() && tables::canPerformTableColumnActions(*this);
    if (is({jxcommand::removeTextTableBorders}))
        return c.tableEditing() && tables::canUseCustomTableMethods(*this) && c.text() && c.cell();
    if (is({jxcommand::removeTextTable}))
        return c.tableEditing() && c.text() && c.cell();
    if (is({jxcommand::uppercaseSelectedText, jxcommand::lowercaseSelectedText, jxcommand::titleCaseSelectedText,
            jxcommand::smallCapsSelectedText, jxcommand::removeSmallCapsFromSelectedText}))
        return c.text() && c.editable() && c.changes();
    if (is({jxcommand::copyAsHTML, jxcommand::copyAsBasicHTMLUsingP, jxcommand::copyAsBasicHTMLUsingBr,
            jxcommand::copyAsMarkdown}))
        return c.sel();
    if (is({jxcommand::changeHTMLHeaderLevel})) {
        if (!(c.rich() && c.editable() && c.paras() && c.text()))
            return false;
        const QVariant style = c.atParagraphStart(platform::ParagraphStyleAttributeName);
        const qsizetype level
            = style.canConvert<platform::ParagraphStyle>() ? style.value<platform::ParagraphStyle>().headerLevel() : -1;
        item.state = stateFor(style.isValid() && level == item.tag);
        return c.full();
    }
    if (is({jxcommand::changeKeepWithNext, jxcommand::toggleKWNCanSplit})) {
        if (!(c.rich() && c.editable() && allowsKeepWithNext() && c.text()))
            return false;
        const qint64 value = c.atParagraphStart(JXKeepWithNextAttributeName).toLongLong();
        if (action == jxcommand::changeKeepWithNext)
            item.state = stateFor((item.tag == 0 && value == 0) || (item.tag == 1 && value != 0));
        else
            item.state = stateFor(value == 2);
        return system();
    }
    if (is({jxcommand::selectCurrent}))
        return selectionLiesInComponentTexts(*this);
    if (is({jxcommand::changeUnderlineStyle})) {
        if (!(c.rich() && c.editable() && c.chars() && c.full()))
            return false;
        const Range selection = selectedRange();
        const qint64 value = selection.length == 0 || selection.location >= c.length()
            ? typingAttributes().value(platform::UnderlineStyleAttributeName).toLongLong()
            : textStorage()->attribute(platform::UnderlineStyleAttributeName, selection.location).toLongLong();
        item.state = stateFor(underlineStateForTag(item.tag, value));
        return true;
    }
    if (is({jxcommand::scrollNextPageToVisible, jxcommand::scrollPreviousPageToVisible}))
        return dynamic_cast<JXPagedDocumentView*>(parentWidget()) != nullptr;
    if (is({jxcommand::sortParagraphs, jxcommand::sortSelectedItems}))
        return canSortParagraphs();
    if (is({jxcommand::insertMathTypeEquation}))
        return c.editable() && c.rich() && c.changes() && c.joined();
    if (is({jxcommand::increaseIndents, jxcommand::increaseFirstLineIndent, jxcommand::increaseHangingIndent,
            jxcommand::decreaseTailIndent}))
        return c.indenting();
    if (is({jxcommand::increaseTailIndent}))
        return canIncreaseTailIndent();
    if (is({jxcommand::decreaseIndents, jxcommand::decreaseHangingIndent}))
        return c.indenting() && c.outdentable();
    if (is({jxcommand::decreaseFirstLineIndent}))
        return c.indenting() && smallestSelectedFirstLineIndent() > 0;
    if (is({jxcommand::moveTableColumnsLeft, jxcommand::moveTableColumnsRight})) {
        if (!(c.editable() && c.changes()))
            return false;
        const bool left = action == jxcommand::moveTableColumnsLeft;
        const bool plural = tables::numberOfSelectedTextTableColumns(*this) >= 2;
        item.title = platform::localized(left ? (plural ? "Move Columns Left" : "Move Column Left")
                                              : (plural ? "Move Columns Right" : "Move Column Right"));
        return left ? tables::canMoveTableColumnsLeft(*this) : tables::canMoveTableColumnsRight(*this);
    }
    if (is({jxcommand::moveSelectedItemsLeft})) {
        if (!(c.editable() && c.rich()))
            return false;
        return c.cell() ? tables::canMoveTableColumnsLeft(*this) : c.indenting() && c.outdentable();
    }
    if (is({jxcommand::moveSelectedItemsRight})) {
        if (!(c.editable() && c.rich()))
            return false;
        return c.cell() ? tables::canMoveTableColumnsRight(*this) : c.ruler() && c.paras() && c.full();
    }
    if (is({jxcommand::convertToMarkdown, jxcommand::convertFromMarkdown, jxcommand::convertMultipleSpacesToSingleSpace,
            jxcommand::convertMultipleParagraphBreaksToSingleParagraphBreaks}))
        return c.editable() && c.rich() && c.changes() && c.text();
    // The style commands are the styles manager's: a view without one (no styles support) has none of them.
    if (is({jxcommand::copyStyle}))
        return c.text() && c.rich() && c.editable() && stylesManager();
    if (is({jxcommand::pasteStyle}))
        return c.text() && c.rich() && c.editable() && clipboardOffersStyle() && stylesManager();
    if (is({jxcommand::copyFormatting}))
        return c.rich();
    if (is({jxcommand::pasteFormatting}))
        return c.text() && c.rich() && c.editable();
    return system();
}
