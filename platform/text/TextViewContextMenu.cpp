// The text view's contextual menu, and finding misspelled words for the spelling commands.

#include "TextView.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/SpellingPanel.h"
#include "platform/text/TextBoundaries.h"

#include <QContextMenuEvent>

namespace platform {

namespace textviewcontextmenu {

// Builds the menu for a right click or the menu key, and steps through misspelled words.
// contextMenuEvent first settles the selection, since the menu's commands act on it: a click
// outside the selection takes the word under the pointer, or an insertion point on blanks.
// menuForEvent then supplies a menu whose items target this view. checkSpelling works apart from
// this, searching from the end of the selection and round again from the start.
bool holdsOnlyBlanks(const QString& text, Range range)
{
    for (qsizetype i = range.location; i < range.max(); ++i) {
        if (!isWhitespaceOrNewline(text.at(i).unicode()))
            return false;
    }
    return true;
}

// The end of a range is outside it: for (3, 4) the indexes 3 to 6 are selected and 7 is not.
// Insertion points, with length 0, never match.
bool indexIsSelected(const QList<Range>& ranges, qsizetype index)
{
    for (const Range& range : ranges) {
        if (range.length > 0 && index >= range.location && index < range.max())
            return true;
    }
    return false;
}

} // namespace textviewcontextmenu

using namespace textviewcontextmenu;

// The caller owns the menu. contextMenuEvent accepts a null or empty one, so an override can show
// no menu by returning either.
std::unique_ptr<Menu> TextView::menuForEvent(const QContextMenuEvent*)
{
    auto menu = std::make_unique<Menu>();
    const auto add = [&](const char* title, const CommandId& action) {
        MenuItem* item = menu->addItem(localized(title), action);
        // The target is set to this view, so the commands go to the text that was clicked.
        item->setTarget(this);
    };
    add("Undo", command::undo);
    add("Redo", command::redo);
    menu->addSeparatorItem();
    add("Cut", command::cut);
    add("Copy", command::copy);
    add("Paste", command::paste);
    add("Delete", command::deleteSelection);
    menu->addSeparatorItem();
    add("Select All", command::selectAll);
    return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint position = event->globalPos();
    const QString text = string();
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The character under the pointer, not the nearest insertion point: a click on a space is not a click
        // on the word after it.
        LayoutManager* manager = layoutManager();
        const qsizetype index = manager && m_textContainer
            ? manager->characterIndexForPoint(containerPointFromViewPoint(QPointF(event->pos())), *m_textContainer)
            : 0;
        // A click inside the selection keeps it, so that Cut or Copy can act on all of it.
        if (m_selectable && !indexIsSelected(selectedRanges(), index)) {
            // An index at the end of the text has no character under it, so it gives an empty
            // range and no word is looked up there.
            const Range word = index < text.size() ? doubleClickRange(text, index) : Range(index, 0);
            setSelectedRange(word.length > 0 && !holdsOnlyBlanks(text, word) ? word : Range(index, 0));
        }
    } else {
        // Opened from the keyboard, the menu appears under the insertion point and the selection
        // stays as it was.
        const QRect caret = inputMethodQuery(Qt::ImCursorRectangle).toRect();
        position = mapToGlobal(caret.bottomLeft());
    }
    std::unique_ptr<Menu> menu = menuForEvent(event);
    if (!menu || menu->isEmpty()) {
        // An ignored event goes on to the parent widget, which may show its own menu.
        event->ignore();
        return;
    }
    event->accept();
    menu->exec(position);
}

void TextView::checkSpelling()
{
    const QString text = string();
    const SpellChecker& checker = SpellChecker::shared();
    const qint64 tag = spellDocumentTag();
    // Starting at the end of the selection makes a repeated command move on, because the word
    // found last time is still selected.
    const qsizetype start = std::min(selectedRange().max(), text.size());
    // Paragraph by paragraph, so that a long text is not checked whole to find its next word.
    const auto search = [&](qsizetype from, qsizetype to) {
        while (from < to) {
            const Range paragraph = paragraphRange(text, Range(from, 0));
            // The part checked begins at from and stops at to, even inside a paragraph. With to at
            // 40 and a paragraph (30, 25) entered at 30, only (30, 10) is checked.
            const Range rest(from, std::min(paragraph.max(), to) - from);
            const Range word = checker.firstMisspelledWordRange(text, rest, tag);
            if (!word.isNotFound())
                return word;
            // At least one step forward, so the loop ends even if a paragraph range does not reach
            // past from.
            from = std::max(paragraph.max(), from + 1);
        }
        return Range::notFound();
    };
    // With the selection ending at 40 in a text of 100, this searches 40 to 100 and then 0 to 40.
    // A beep means neither part had a misspelled word, and the selection is left alone.
    Range found = search(start, text.size());
    if (found.isNotFound())
        found = search(0, start);
    if (found.isNotFound()) {
        beep();
        return;
    }
    setSelectedRange(found);
    scrollRangeToVisible(found);
}

void TextView::showGuessPanel()
{
    SpellingPanel::shared().showForTextView(this);
}

} // namespace platform
