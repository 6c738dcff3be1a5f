/*
 * A text field for a title that stays one paragraph, with word completion on Escape. Text set,
 * pasted or completed goes through oneLine, and Return and Enter are left to the parent, so line
 * breaks do not get in. Completion runs from complete(), which picks the words, through
 * showCompletions(), which remembers where the replaced text starts, to insertCompletion(), which
 * replaces from there to the caret. m_completionStart links these steps and is -1 when no
 * completion is pending.
 */
#include "framework/corkboard/JXCardTitleEditor.h"

#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Surrogates count as part of a word so that a pair is not split; the apostrophe keeps words like
// "don't" whole, while a hyphen divides them.
bool isWordUnit(QChar unit)
{
    return unit.isLetterOrNumber() || unit.isSurrogate() || unit == u'_' || unit == u'\'';
}

QString oneLine(QString text)
{
    // Goes first so that a Windows line break gives one space; the loop below would make two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& unit : text)
        if (unit == u'\n' || unit == u'\r' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator)
            unit = u' ';
    return text;
}

} // namespace

JXCardTitleEditor::JXCardTitleEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_completer(new QCompleter(this))
    , m_completions(new QStringListModel(this))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setUndoRedoEnabled(true);
    document()->setDocumentMargin(1);
    setWraps(false);
    m_completer->setModel(m_completions);
    m_completer->setWidget(this);
    // The list is already matched to the partial word when it is set, so the completer shows it as
    // it stands.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
        [this](const QString& completion) { insertCompletion(completion); });
}

JXCardTitleEditor::~JXCardTitleEditor() = default;

void JXCardTitleEditor::setText(const QString& text)
{
    // setPlainText also clears the undo history and puts the caret back at the start.
    setPlainText(oneLine(text));
}

void JXCardTitleEditor::setWraps(bool wraps)
{
    setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
}

int JXCardTitleEditor::numberOfLaidOutLines() const
{
    int lines = 0;
    // A paragraph not yet laid out reports no lines and is counted as one, so the result does not
    // drop to zero.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    return lines;
}

// Only what stands before the caret counts: at the end of "The old ho" this gives 8 and "ho". A
// selection, or a caret with no word unit before it, gives -1.
std::pair<int, QString> JXCardTitleEditor::partialWord() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return {-1, QString()};
    const QString text = toPlainText();
    const int caret = cursor.position();
    int start = caret;
    while (start > 0 && isWordUnit(text.at(start - 1)))
        --start;
    if (start == caret)
        return {-1, QString()};
    return {start, text.mid(start, caret - start)};
}

bool JXCardTitleEditor::complete()
{
    // In a partly typed placeholder tag the tags are the only sensible words, whatever the source offers.
    if (!textCursor().hasSelection()) {
        platform::Range tagRange;
        if (const std::optional<QStringList> tags = PLMTextViewTagsAutoComplete::placeholderTagCompletionsBeforeCaret(
                toPlainText(), textCursor().position(), PLMTextViewTagsAutoComplete::GeneralText, &tagRange);
            tags && !tags->isEmpty())
            return showCompletions(*tags, int(tagRange.location));
    }
    const auto [start, partial] = partialWord();
    if (start < 0)
        return false;
    // The title's own words that could finish the partial word, each once.
    QStringList proposed;
    QSet<QString> seen;
    const QString text = toPlainText();
    for (int index = 0; index < text.size();) {
        if (!isWordUnit(text.at(index))) {
            ++index;
            continue;
        }
        const int wordStart = index;
        while (index < text.size() && isWordUnit(text.at(index)))
            ++index;
        const QString word = text.mid(wordStart, index - wordStart);
        // The word at start is the one being typed and is left out, as are words no longer than
        // the partial one. For "House of horses, ho" the list is "House" and "horses". Duplicates
        // are told apart by case, so "House" and "house" can both appear.
        if (wordStart != start && word.size() > partial.size() && word.startsWith(partial, Qt::CaseInsensitive)
            && !seen.contains(word)) {
            seen.insert(word);
            proposed.append(word);
        }
    }
    // A completion source has the last word: its answer replaces the title's own words, even when
    // it is empty.
    const QStringList words = m_completionSource ? m_completionSource(proposed, partial) : proposed;
    return showCompletions(words, start);
}

bool JXCardTitleEditor::showCompletions(const QStringList& words, int start)
{
    if (words.isEmpty())
        return false;
    m_completionStart = start;
    m_completions->setStringList(words);
    m_completer->setCompletionPrefix(QString());
    QRect under = cursorRect();
    // Measured after the new words are set, so the width follows the present list.
    under.setWidth(std::max(160, m_completer->popup()->sizeHintForColumn(0) + 24));
    m_completer->complete(under);
    m_completer->popup()->setCurrentIndex(m_completions->index(0, 0));
    return true;
}

bool JXCardTitleEditor::isShowingCompletions() const
{
    return m_completer->popup() && m_completer->popup()->isVisible();
}

// Replaces up to the current caret: with "The old ho", start 8 and caret 10, "house" takes the
// place of "ho". A caret now before the start means the remembered position no longer fits, and
// nothing is changed.
void JXCardTitleEditor::insertCompletion(const QString& completion)
{
    if (m_completionStart < 0)
        return;
    QTextCursor cursor = textCursor();
    const int caret = cursor.position();
    if (caret < m_completionStart)
        return;
    cursor.setPosition(m_completionStart);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    cursor.insertText(oneLine(completion));
    setTextCursor(cursor);
    // Makes a further activation do nothing until a list is shown again.
    m_completionStart = -1;
}

void JXCardTitleEditor::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored, but Escape with Shift, Control or the like goes on to the base
    // class.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!complete())
            platform::beep();
        return;
    }
    // One paragraph: Return and Enter belong to the board (which ends or moves the edit), never to the text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    // Typing on while the list shows leaves the partial word as typed (the list forwards the key here).
    if (isShowingCompletions() && !event->text().isEmpty())
        m_completer->popup()->hide();
}

// Paste and drop both arrive here; only plain text is taken, and content without any is ignored.
void JXCardTitleEditor::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        insertPlainText(oneLine(source->text()));
}
