// The margin's context menu and the actions behind its items: colours, the colour panel, default formatting,
// comment and footnote conversion, moving a note to the text selection and the zoom entries.
#include "framework/notes/JXTextCommentsView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/notes/JXCommentPopoverButtonImages.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <iterator>

namespace jxtextcommentsviewmenu {

// Adds an item whose action goes to the view. The tag carries the action's argument: a zoom
// percentage, -1 for following the editor, or 0 and 1 for the two conversions.
platform::MenuItem* addMenuItem(platform::Menu& menu, JXTextCommentsView& view, const QString& title,
    const platform::CommandId& action, qint64 tag = 0)
{
    platform::MenuItem* item = menu.addItem(title, action);
    item->setTarget(&view);
    item->setTag(tag);
    return item;
}

} // namespace jxtextcommentsviewmenu

void JXTextCommentsView::contextMenuEvent(QContextMenuEvent* event)
{
    // A null menu means there is nothing to offer at this point, neither card commands nor zoom
    // entries.
    std::unique_ptr<platform::Menu> menu = menuForPoint(event->pos());
    if (!menu)
        return;
    event->accept();
    // A presenter, when set, shows the menu in place of exec(). The menu belongs to this function
    // and is destroyed on return, so the presenter must not hold on to it.
    if (m_menuPresenter)
        m_menuPresenter(*this, *menu, event->globalPos());
    else
        menu->exec(event->globalPos());
}

void JXTextCommentsView::addScaleMenuToMenuIfNecessary(platform::Menu& menu)
{
    if (!m_showsScaleOptionsInContextualMenu)
        return;
    // The tag -1 cannot be mistaken for a percentage, so one command serves this entry and the
    // steps below.
    platform::MenuItem* follow = jxtextcommentsviewmenu::addMenuItem(
        menu, *this, platform::localized("Use Editor Zoom"), jxcommand::changeScaleFromContextualMenu, -1);
    follow->setState(m_usesEditorScale ? platform::ControlState::On : platform::ControlState::Off);
    menu.addSeparatorItem();
    // The factor becomes a whole percentage to compare with the steps, 1.5 giving 150. A factor
    // that matches no step leaves every step without a tick.
    const int current = int(m_scaleFactor * 100);
    const QList<int>& steps = zoomPercentages();
    // Runs through the steps backwards, so the last one in the list stands at the top of the menu.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        platform::MenuItem* item = jxtextcommentsviewmenu::addMenuItem(
            menu, *this, platform::localized("%1%").arg(*step), jxcommand::changeScaleFromContextualMenu, *step);
        // While the editor's zoom is followed, no step is ticked, even one equal to the current
        // percentage. The tick is then on the first entry alone.
        item->setState(
            !m_usesEditorScale && *step == current ? platform::ControlState::On : platform::ControlState::Off);
    }
}

// Has three results: null, a menu of zoom entries alone, or the full menu for the selected cards.
// Asking for the menu can change the selection, and that change stays even if the user picks
// nothing.
std::unique_ptr<platform::Menu> JXTextCommentsView::menuForPoint(QPointF point)
{
    // Here the zoom entries stand directly in the menu. The full menu puts the same entries into a
    // submenu.
    const auto zoomOnly = [this]() -> std::unique_ptr<platform::Menu> {
        if (!m_showsScaleOptionsInContextualMenu)
            return nullptr;
        auto menu = std::make_unique<platform::Menu>(QStringLiteral("CommentsViewContextualMenu"));
        menu->setAutoenablesItems(false);
        addScaleMenuToMenuIfNecessary(*menu);
        return menu;
    };
    if (numberOfComments() == 0 || !isEditable())
        return zoomOnly();
    const qsizetype index = indexOfCommentAtPoint(point);
    // A click on a selected card keeps the whole selection, so the commands apply to all of it. A
    // click on another card selects that card alone. A click beside the cards passes no index set,
    // and if nothing is selected afterwards the zoom entries are all that is offered.
    if (!isCommentAtIndexSelected(index))
        selectCommentIndexes_byExtendingSelection(
            index >= 0 ? std::optional<platform::IndexSet>(platform::IndexSet {index}) : std::nullopt, false);
    if (m_selectedCommentIndexes.isEmpty())
        return zoomOnly();

    // Reached for the full menu only, so opening the zoom entries alone does not move the focus.
    setFocus(Qt::PopupFocusReason);
    const qsizetype count = m_selectedCommentIndexes.count();
    // Both are false for a mixed selection. Two comments and one footnote therefore get the
    // colours and both conversion entries.
    const bool allComments = commentsAtIndexesAreAllComments(m_selectedCommentIndexes);
    const bool allFootnotes = commentsAtIndexesAreAllFootnotes(m_selectedCommentIndexes);
    auto menu = std::make_unique<platform::Menu>(QStringLiteral("CommentsViewContextualMenu"));
    // Items keep the enabled state set here by hand, which the greyed heading for the colours
    // relies on.
    menu->setAutoenablesItems(false);
    using jxtextcommentsviewmenu::addMenuItem;
    if (!allFootnotes) {
        platform::MenuItem* heading = menu->addItem(platform::localized("Color:"));
        heading->setEnabled(false);
        const std::pair<const char*, QColor> colors[]
            = {{"Red", JXColorAdditions::redCommentColor()}, {"Orange", JXColorAdditions::orangeCommentColor()},
                {"Yellow", JXComment::defaultYellowCommentColor()}, {"Green", JXColorAdditions::greenCommentColor()},
                {"Blue", JXColorAdditions::blueCommentColor()}, {"Purple", JXColorAdditions::purpleCommentColor()}};
        // The name is the key for the translated title. The colour travels as the represented
        // object, which is what changeColorFromContextualMenu reads back.
        for (const auto& [name, color] : colors) {
            platform::MenuItem* item
                = addMenuItem(*menu, *this, platform::localized(name), jxcommand::changeColorFromContextualMenu);
            item->setIndentationLevel(1);
            item->setRepresentedObject(color);
            // In the dark look the square shows the card colour as drawn under white text.
            item->setIcon(JXCommentPopoverButtonImages::current().menuColorSquareIconForColor_strokeColor(
                m_usesDarkAppearance ? JXColorAdditions::backgroundColorForTextColor(color, Qt::white) : color,
                m_usesDarkAppearance ? QColor(Qt::white) : QColor(Qt::black)));
        }
        platform::MenuItem* panel
            = addMenuItem(*menu, *this, platform::localized("Show Colors"), jxcommand::showChangeCommentColorPanel);
        panel->setIndentationLevel(1);
        const platform::Image wheel
            = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(QStringLiteral("cp-showColors"));
        // The entry stays usable without its picture when the image cannot be found.
        if (!wheel.isNull())
            panel->setImage(wheel);
    }
    // With footnotes alone selected no colours were added, and a separator would open the menu.
    if (menu->numberOfItems() > 0)
        menu->addSeparatorItem();
    addMenuItem(
        *menu, *this, platform::localized("Convert to Default Formatting"), jxcommand::convertToDefaultFormatting);
    if (!allComments)
        addMenuItem(*menu, *this, platform::localized(count == 1 ? "Convert to Comment" : "Convert to Comments"),
            jxcommand::changeFootnoteStatusFromMenu, 0);
    if (!allFootnotes)
        addMenuItem(*menu, *this, platform::localized(count == 1 ? "Convert to Footnote" : "Convert to Footnotes"),
            jxcommand::changeFootnoteStatusFromMenu, 1);
    platform::TextView* view = textView();
    // Offered for a single note when some text is selected that carries no comment yet.
    // moveCommentToSelection tests the same conditions again.
    if (count == 1 && view && view->selectedRange().length > 0
        && !commentForRange_textView_commentRange(view->selectedRange(), *view)) {
        menu->addSeparatorItem();
        addMenuItem(*menu, *this, platform::localized("Move to Selection"), jxcommand::moveCommentToSelection);
    }
    if (m_showsScaleOptionsInContextualMenu) {
        if (menu->numberOfItems() > 0)
            menu->addSeparatorItem();
        auto* zoom = new platform::Menu(platform::localized("Zoom"));
        zoom->setAutoenablesItems(false);
        addScaleMenuToMenuIfNecessary(*zoom);
        platform::MenuItem* holder = menu->addSubmenuItem(zoom);
        holder->setTitle(platform::localized("Zoom"));
    }
    return menu;
}

void JXTextCommentsView::changeColorFromContextualMenu(const QVariant& representedObject)
{
    const QColor color = representedObject.value<QColor>();
    // A missing or unreadable colour changes neither the cards nor the default.
    if (!representedObject.isValid() || !color.isValid())
        return;
    setColors_forCommentsAtIndexes({color}, m_selectedCommentIndexes);
    // The picked colour also becomes the default comment colour, not just that of the selected
    // cards.
    JXComment::setDefaultCommentColor(color);
}

void JXTextCommentsView::showChangeCommentColorPanel()
{
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    if (!m_selectedCommentIndexes.isEmpty()) {
        const JXCommentRef first = commentAtIndex(*m_selectedCommentIndexes.begin());
        if (first && first->color().isValid()) {
            // Showing the card's colour is no choice of the user's.
            m_ignoreColorChange = true;
            panel.setColor(first->color());
            // The flag covers just the setColor call, so it holds back a colour change that is
            // reported while that call runs. Left on, it would also swallow the user's next
            // choice.
            m_ignoreColorChange = false;
        }
    }
    if (!panel.isVisible())
        panel.orderFront();
}

void JXTextCommentsView::convertToDefaultFormatting()
{
    platform::TextView* view = textView();
    if (!view || m_selectedCommentIndexes.isEmpty())
        return;
    platform::UndoManager* undo = view->undoManager();
    // The group makes the conversion of all selected cards a single undo step.
    undo->beginUndoGrouping();
    // A copy again, since replacing a card's text may touch the selection while the loop runs.
    for (qsizetype index : platform::IndexSet(m_selectedCommentIndexes)) {
        const JXCommentRef comment = commentAtIndex(index);
        if (!comment)
            continue;
        // A mixed selection is converted card by card, footnotes to the footnote defaults and
        // comments to the comment defaults.
        JXAttributedStringAttributesConverter converter(
            comment->text(), comment->isFootnote() ? m_defaultFootnoteAttributes : m_defaultCommentAttributes);
        // When the converter returns nothing, the card keeps its text as it is.
        if (const std::optional<platform::AttributedString> converted = converter.convertedAttributedString())
            setText_forCommentAtIndex(*converted, index);
    }
    undo->endUndoGrouping();
    setActionName(QStringLiteral("Convert Comment Formatting"));
}

void JXTextCommentsView::changeFootnoteStatusFromMenu(qint64 tag)
{
    setFootnoteStates_forCommentsAtIndexes({tag == 1}, m_selectedCommentIndexes);
}

void JXTextCommentsView::moveCommentToSelection()
{
    platform::TextView* view = textView();
    // The cast finds out whether the storage can hold comments at all. Without a text view or with
    // another kind of storage the pointer is null, and the command ends with a beep.
    auto* commented = view ? dynamic_cast<JXCommentedTextStorageMethods*>(view->textStorage()) : nullptr;
    if (!commented || m_selectedCommentIndexes.count() != 1 || view->selectedRange().length == 0
        || commentForRange_textView_commentRange(view->selectedRange(), *view)) {
        platform::beep();
        return;
    }
    // Permission is asked before anything is removed, so a refusal leaves the note where it was.
    // If the view allows several ranges, the note goes to the first.
    const QList<platform::Range> changeRanges = view->rangesForUserCharacterAttributeChange();
    if (changeRanges.isEmpty())
        return;
    platform::Range range = changeRanges.first();
    if (!view->shouldChangeTextInRange(range, std::nullopt))
        return;
    // The note is fetched while the selection still points at it. The reference is needed after
    // the removal to attach the same note at its new place.
    const JXCommentRef comment = commentAtIndex(*m_selectedCommentIndexes.begin());
    platform::TextStorage& storage = *view->textStorage();
    // Removing a footnote that sits on its marker deletes the marker: the range moves back by its length
    // when the marker lay before it.
    const platform::Range oldAnchor = commented->rangeOfComment(comment);
    // Comparing lengths shows how much text the removal took, with no assumption about the marker.
    // With the marker at 10 and a target of 20 to 25, a loss of one character moves the target to
    // 19 to 24. A marker behind the target moves nothing.
    const qsizetype lengthBefore = storage.length();
    removeSelectedComments();
    const qsizetype deleted = lengthBefore - storage.length();
    if (deleted > 0 && !oldAnchor.isNotFound() && oldAnchor.location < range.location)
        range.location -= deleted;
    // The text may have become shorter, so the range is cut to what is left before attributes are
    // put on it.
    range = platform::intersectionRange(range, platform::Range(0, storage.length()));
    if (range.isNotFound() || range.length == 0)
        return;

    // The three attributes belong together, and the editing bracket lets the storage process them
    // as one change.
    storage.beginEditing();
    storage.addAttribute(JXCommentAttributeName, platform::identityValue(comment), range);
    storage.addAttribute(platform::LinkAttributeName, comment->linkURL(), range);
    storage.addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), range);
    storage.endEditing();
    view->didChangeText();
    setActionName(QStringLiteral("Move Comment"));
    // The list is rebuilt before the note is looked up, because its position among the cards may
    // differ at the new place.
    reloadData();
    postChange(JXTextCommentsViewDidAddCommentNotification, {range}, 0, comment);
    const qsizetype index = indexOfComment(comment);
    if (index >= 0)
        selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
}
