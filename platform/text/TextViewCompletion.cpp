// Word completion: the list of words that could finish the partial word before the insertion point, shown
// under it in a small window that never takes the keyboard focus; the view hands it the keys while it shows.
#include "TextView.h"

#include "platform/appkit/Beep.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/TextStorage.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QSet>

namespace platform {

// Offers words already in the text, or the delegate's own, to finish the word before the insertion
// point. complete finds the partial word, gathers the candidates and keeps them here with the
// window that shows them. While that window is up, completionListHandledKey moves its row or ends
// it, and every ending goes through endCompletionList. That takes the list out of the view first
// and then lets insertCompletion replace the partial word. The window is held weakly, so the list
// counts as gone once the widget is destroyed.
struct TextView::CompletionList {
    QPointer<QListWidget> widget;
    Range partialWordRange = Range::notFound();
    QString partialWord;
    QStringList words;
};

namespace textviewcompletion {

// Any surrogate counts as part of a word, so the scans, which go unit by unit, never stop between
// the halves of a pair.
bool isWordUnit(QChar unit)
{
    return unit.isSurrogate() || isAlphanumeric(unit.unicode()) || unit == u'_';
}

// At most this many words are offered: a list longer than a screen helps nobody.
constexpr qsizetype MaximumCompletions = 50;

} // namespace textviewcompletion

using namespace textviewcompletion;

// Walks back from a lone insertion point. In foo ba with the insertion point at 6 it stops at 4
// and gives (4, 2). A selection, several ranges or no word unit just before the insertion point
// gives notFound, on which complete beeps.
Range TextView::rangeForUserCompletion() const
{
    const QList<Range> ranges = selectedRanges();
    if (ranges.size() != 1 || ranges.first().length != 0)
        return Range::notFound();
    const QString text = string();
    const qsizetype caret = ranges.first().location;
    qsizetype start = caret;
    while (start > 0 && isWordUnit(text.at(start - 1)))
        --start;
    if (start == caret)
        return Range::notFound();
    return Range(start, caret - start);
}

// Scans the text from its start, so words are offered in the order they appear. A candidate must
// be longer than the partial word and begin with it in any case; duplicates are dropped only when
// spelled exactly alike, so Word and word may both be offered.
QStringList TextView::completionsForPartialWordRange(Range partialWordRange, qsizetype* indexOfSelectedItem)
{
    const QString text = string();
    if (partialWordRange.isNotFound() || partialWordRange.location + partialWordRange.length > text.size())
        return {};
    const QString partial = text.mid(partialWordRange.location, partialWordRange.length);
    QStringList words;
    QSet<QString> seen;
    qsizetype index = 0;
    while (index < text.size() && words.size() < MaximumCompletions) {
        if (!isWordUnit(text.at(index))) {
            ++index;
            continue;
        }
        const qsizetype start = index;
        while (index < text.size() && isWordUnit(text.at(index)))
            ++index;
        // The word being completed is passed over. With the insertion point inside it, as in
        // fo|obar, it would otherwise offer itself.
        if (start == partialWordRange.location)
            continue;
        const QString word = text.mid(start, index - start);
        if (word.size() > partial.size() && word.startsWith(partial, Qt::CaseInsensitive) && !seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    }
    qsizetype selected = words.isEmpty() ? -1 : 0;
    if (TextViewDelegate* delegate = this->delegate()) {
        // The delegate gets the words found and may change the selected row through the pointer;
        // an empty optional keeps the words found, while an empty list offers nothing.
        if (const std::optional<QStringList> answer
            = delegate->textViewCompletionsForPartialWordRange(*this, words, partialWordRange, &selected)) {
            words = *answer;
            // With an empty answer the upper bound is -1 too, so the clamp still has valid limits
            // and gives -1.
            selected = std::clamp<qsizetype>(selected, -1, words.size() - 1);
        }
    }
    if (indexOfSelectedItem)
        *indexOfSelectedItem = selected;
    return words;
}

void TextView::insertCompletion(const QString& completion, Range partialWordRange, qint64 movement, bool isFinal)
{
    // Previews and cancelled completions leave the text as it is; only a final choice edits it.
    if (!isFinal || movement == CancelTextMovement || partialWordRange.isNotFound())
        return;
    const qsizetype length = textStorage() ? textStorage()->length() : 0;
    if (partialWordRange.location + partialWordRange.length > length)
        return;
    // A list dismissed without accepting passes the partial word itself, so an unchanged text
    // makes no edit and no undo step.
    if (string().mid(partialWordRange.location, partialWordRange.length) == completion)
        return;
    // Selecting the partial word first makes insertText replace it as typing. That starts a new
    // typing record holding the partial word, which undo gives back.
    setSelectedRange(partialWordRange);
    insertText(completion);
}

void TextView::complete()
{
    // A list still showing is closed without accepting before the text is read for the new one.
    endCompletionList(OtherTextMovement, false);
    const Range range = rangeForUserCompletion();
    qsizetype selected = -1;
    const QStringList words = range.isNotFound() ? QStringList() : completionsForPartialWordRange(range, &selected);
    if (words.isEmpty()) {
        beep();
        return;
    }
    auto list = std::make_shared<CompletionList>();
    list->partialWordRange = range;
    list->partialWord = string().mid(range.location, range.length);
    list->words = words;
    auto* widget = new QListWidget(this);
    // The tool tip flag makes the child a window of its own, which is why it is moved in global
    // coordinates, and together with NoFocus it leaves the keyboard with the view.
    widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->addItems(words);
    widget->setCurrentRow(int(std::max<qsizetype>(selected, 0)));
    // The clicked row is made current first, because endCompletionList accepts whatever row is
    // current.
    QObject::connect(widget, &QListWidget::itemClicked, this, [this, widget](QListWidgetItem* item) {
        widget->setCurrentItem(item);
        endCompletionList(ReturnTextMovement, true);
    });
    const QRectF caret = insertionPointRect();
    const int rows = int(std::min<qsizetype>(words.size(), 8));
    // At most 8 rows are shown and the rest scroll. With 3 words and rows 16 high, the window is 3
    // * 16 + 6 = 54 high.
    widget->resize(std::max(120, widget->sizeHintForColumn(0) + 24), rows * widget->sizeHintForRow(0) + 6);
    widget->move(mapToGlobal(caret.isNull() ? QPoint(0, 0) : caret.bottomLeft().toPoint() + QPoint(0, 2)));
    list->widget = widget;
    m_completionList = list;
    widget->show();
}

bool TextView::isShowingCompletionList() const
{
    return m_completionList && m_completionList->widget;
}

QStringList TextView::completionListWords() const
{
    return isShowingCompletionList() ? m_completionList->words : QStringList();
}

qsizetype TextView::completionListSelectedIndex() const
{
    return isShowingCompletionList() ? m_completionList->widget->currentRow() : -1;
}

void TextView::endCompletionList(qint64 movement, bool accept)
{
    // The list leaves the view before any text is inserted, so code called during the insertion
    // finds no list showing and cannot end it twice.
    const std::shared_ptr<CompletionList> list = std::move(m_completionList);
    m_completionList.reset();
    if (!list || !list->widget)
        return;
    QListWidgetItem* item = list->widget->currentItem();
    const QString completion = accept && item ? item->text() : list->partialWord;
    list->widget->hide();
    // deleteLater, not delete: this can run from the widget's own itemClicked signal, which still
    // has to return into it.
    list->widget->deleteLater();
    insertCompletion(completion, list->partialWordRange, movement, true);
}

// True means that the list used the key and the view must not handle it too. The arrows stop at
// the first and last row without wrapping round.
bool TextView::completionListHandledKey(QKeyEvent* event)
{
    if (!isShowingCompletionList())
        return false;
    QListWidget& widget = *m_completionList->widget;
    switch (event->key()) {
    case Qt::Key_Up:
        widget.setCurrentRow(std::max(0, widget.currentRow() - 1));
        return true;
    case Qt::Key_Down:
        widget.setCurrentRow(std::min(widget.count() - 1, widget.currentRow() + 1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endCompletionList(ReturnTextMovement, true);
        return true;
    case Qt::Key_Tab:
        endCompletionList(TabTextMovement, true);
        return true;
    case Qt::Key_Escape:
        endCompletionList(CancelTextMovement, false);
        return true;
    // Pressing a modifier alone keeps the list open and passes the key on.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        // Any other key leaves the partial word as typed and is handled as usual.
        endCompletionList(OtherTextMovement, false);
        return false;
    }
}

} // namespace platform
