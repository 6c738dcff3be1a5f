#include "JXFormatCopyingTableView.h"

#include "platform/appkit/Beep.h"

#include <array>

JXFormatCopyingTableViewDelegate::~JXFormatCopyingTableViewDelegate() = default;

namespace jxformatcopyingtableview {

using Delegate = JXFormatCopyingTableViewDelegate;
using Table = JXFormatCopyingTableView;

struct FormattingAction {
    QString name;
    bool isCopy;
    bool (Delegate::*perform)(Table&);
    std::optional<bool> (Delegate::*validate)(Table&);
};

const std::array<FormattingAction, 6>& formattingActions()
{
    static const std::array<FormattingAction, 6> actions {{
        {QStringLiteral("copyFormatting"), true, &Delegate::copyFormattingAtSelectionFromTableView,
            &Delegate::tableViewCanCopyFormattingAtSelection},
        {QStringLiteral("pasteFormatting"), false, &Delegate::acceptFormattingPasteInTableView,
            &Delegate::tableViewCanAcceptFormattingPaste},
        {QStringLiteral("copyFont"), true, &Delegate::copyFontAtSelectionFromTableView,
            &Delegate::tableViewCanCopyFontAtSelection},
        {QStringLiteral("pasteFont"), false, &Delegate::acceptFontPasteInTableView,
            &Delegate::tableViewCanAcceptFontPaste},
        {QStringLiteral("copyRuler"), true, &Delegate::copyParagraphStyleAtSelectionFromTableView,
            &Delegate::tableViewCanCopyParagraphStyleAtSelection},
        {QStringLiteral("pasteRuler"), false, &Delegate::acceptParagraphStylePasteInTableView,
            &Delegate::tableViewCanAcceptParagraphStylePaste},
    }};
    return actions;
}

const FormattingAction* formattingAction(const QString& name)
{
    for (const FormattingAction& action : formattingActions()) {
        if (action.name == name)
            return &action;
    }
    return nullptr;
}

} // namespace jxformatcopyingtableview

JXFormatCopyingTableViewDelegate* JXFormatCopyingTableView::formatCopyingDelegate() const
{
    return dynamic_cast<JXFormatCopyingTableViewDelegate*>(platform::TableView::delegate());
}

void JXFormatCopyingTableView::run(const QString& name)
{
    const auto* action = jxformatcopyingtableview::formattingAction(name);
    JXFormatCopyingTableViewDelegate* target = formatCopyingDelegate();
    const bool rowRequirementMet = !action->isCopy || !selectedRowIndexes().isEmpty();
    if (!rowRequirementMet || !target || !(target->*action->perform)(*this))
        platform::beep();
}

void JXFormatCopyingTableView::copyFormatting()
{
    run(QStringLiteral("copyFormatting"));
}

void JXFormatCopyingTableView::pasteFormatting()
{
    run(QStringLiteral("pasteFormatting"));
}

void JXFormatCopyingTableView::copyFont()
{
    run(QStringLiteral("copyFont"));
}

void JXFormatCopyingTableView::pasteFont()
{
    run(QStringLiteral("pasteFont"));
}

void JXFormatCopyingTableView::copyRuler()
{
    run(QStringLiteral("copyRuler"));
}

void JXFormatCopyingTableView::pasteRuler()
{
    run(QStringLiteral("pasteRuler"));
}

bool JXFormatCopyingTableView::handlesAction(const QString& action) const
{
    return jxformatcopyingtableview::formattingAction(action) || JXTableView::handlesAction(action);
}

void JXFormatCopyingTableView::performAction(const QString& action, QObject* sender)
{
    if (jxformatcopyingtableview::formattingAction(action))
        run(action);
    else
        JXTableView::performAction(action, sender);
}

bool JXFormatCopyingTableView::validateAction(const QString& name, platform::MenuItemState& item)
{
    const auto* action = jxformatcopyingtableview::formattingAction(name);
    if (!action)
        return JXTableView::validateAction(name, item);
    if (action->isCopy && selectedRowIndexes().isEmpty())
        return false;
    JXFormatCopyingTableViewDelegate* target = formatCopyingDelegate();
    return target && (target->*action->validate)(*this).value_or(false);
}
