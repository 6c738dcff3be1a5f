/*
 * Offers six commands, a copy and a paste each for formatting, font and ruler, and passes them to
 * the table's delegate. The constructor registers each command with an action and a validator. The
 * validator asks the delegate whether the command is available, while the action ends in run(),
 * which asks the delegate to do it. Both check the selected row and the delegate for themselves,
 * because the public methods can also be called without any validation before them.
 */
#include "JXFormatCopyingTableView.h"

#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/StandardCommandIds.h"

JXFormatCopyingTableViewDelegate::~JXFormatCopyingTableViewDelegate() = default;

JXFormatCopyingTableView::JXFormatCopyingTableView(QWidget* parent)
    : JXTableView(parent)
{
    using Item = platform::MenuItemState;
    using Delegate = JXFormatCopyingTableViewDelegate;
    // The framework's names for the six commands; the copies need a selected row.
    const auto add = [this](const platform::CommandId& id, void (JXFormatCopyingTableView::*command)(), bool isCopy,
                         std::optional<bool> (Delegate::*validate)(JXFormatCopyingTableView&)) {
        // The member pointers let one lambda register all six commands: `command` is what runs,
        // `validate` is the delegate's matching question.
        commands().add(
            id, [this, command] { (this->*command)(); },
            [this, isCopy, validate](Item&) {
                // With nothing selected a copy is refused without asking the delegate; a paste
                // goes on to the delegate even then.
                if (isCopy && selectedRowIndexes().isEmpty())
                    return false;
                // Looked up at each validation instead of being captured once, so a delegate set
                // after construction, or replaced later, is the one asked.
                JXFormatCopyingTableViewDelegate* target = formatCopyingDelegate();
                // No opinion counts as no. A delegate that implements a copy or paste but not its
                // validation method therefore has that command reported as unavailable, although
                // calling the table's method directly would still perform it.
                return target && (target->*validate)(*this).value_or(false);
            });
    };
    add(jxcommand::copyFormatting, &JXFormatCopyingTableView::copyFormatting, true,
        &Delegate::tableViewCanCopyFormattingAtSelection);
    add(jxcommand::pasteFormatting, &JXFormatCopyingTableView::pasteFormatting, false,
        &Delegate::tableViewCanAcceptFormattingPaste);
    add(platform::command::copyFont, &JXFormatCopyingTableView::copyFont, true,
        &Delegate::tableViewCanCopyFontAtSelection);
    add(platform::command::pasteFont, &JXFormatCopyingTableView::pasteFont, false,
        &Delegate::tableViewCanAcceptFontPaste);
    add(platform::command::copyRuler, &JXFormatCopyingTableView::copyRuler, true,
        &Delegate::tableViewCanCopyParagraphStyleAtSelection);
    add(platform::command::pasteRuler, &JXFormatCopyingTableView::pasteRuler, false,
        &Delegate::tableViewCanAcceptParagraphStylePaste);
}

JXFormatCopyingTableViewDelegate* JXFormatCopyingTableView::formatCopyingDelegate() const
{
    // The table keeps its delegate under its own protocol type, so this casts across to the second
    // interface. The result is null when there is no delegate or when it does not adopt the
    // interface; callers must test it.
    return dynamic_cast<JXFormatCopyingTableViewDelegate*>(platform::TableView::delegate());
}

void JXFormatCopyingTableView::run(
    bool isCopy, bool (JXFormatCopyingTableViewDelegate::*perform)(JXFormatCopyingTableView&))
{
    JXFormatCopyingTableViewDelegate* target = formatCopyingDelegate();
    const bool rowRequirementMet = !isCopy || !selectedRowIndexes().isEmpty();
    // The order matters: the row and the null test come before the call through the pointer.
    // copyFont with no selected row beeps without reaching the delegate, while pasteFont with no
    // selected row still calls it and beeps only if it answers false.
    if (!rowRequirementMet || !target || !(target->*perform)(*this))
        platform::beep();
}

void JXFormatCopyingTableView::copyFormatting()
{
    run(true, &JXFormatCopyingTableViewDelegate::copyFormattingAtSelectionFromTableView);
}

void JXFormatCopyingTableView::pasteFormatting()
{
    run(false, &JXFormatCopyingTableViewDelegate::acceptFormattingPasteInTableView);
}

void JXFormatCopyingTableView::copyFont()
{
    run(true, &JXFormatCopyingTableViewDelegate::copyFontAtSelectionFromTableView);
}

void JXFormatCopyingTableView::pasteFont()
{
    run(false, &JXFormatCopyingTableViewDelegate::acceptFontPasteInTableView);
}

void JXFormatCopyingTableView::copyRuler()
{
    run(true, &JXFormatCopyingTableViewDelegate::copyParagraphStyleAtSelectionFromTableView);
}

void JXFormatCopyingTableView::pasteRuler()
{
    run(false, &JXFormatCopyingTableViewDelegate::acceptParagraphStylePasteInTableView);
}
