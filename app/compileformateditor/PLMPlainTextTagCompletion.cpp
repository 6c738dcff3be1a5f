/*
 * Feeds a popup of tag completions from the text before the view's caret and writes the picked one
 * back into the view. Document changes and the completion key both lead to offerCompletions, which
 * remembers the partial word's range and shows the popup; picking an entry leads to
 * insertCompletion, which replaces that range. The range is therefore meaningful only between an
 * offer and the insertion that follows it. A flag keeps the insertion from setting off a new
 * offer.
 */
#include "app/compileformateditor/PLMPlainTextTagCompletion.h"

#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextCursor>

PLMPlainTextTagCompletion::PLMPlainTextTagCompletion(QPlainTextEdit& view, int placeholderType)
    : QObject(&view)
    , m_view(&view)
    , m_type(placeholderType)
{
    view.installEventFilter(this);
    // Typing inside a tag offers its completions at once; text set from the options does not.
    connect(view.document(), &QTextDocument::contentsChange, this, [this](int, int, int added) {
        // A pure deletion reports added as 0 and offers nothing; m_inserting shuts out the change
        // that insertCompletion makes itself.
        if (!m_inserting && added > 0 && m_view && m_view->hasFocus())
            offerCompletions(false);
    });
}

PLMPlainTextTagCompletion::~PLMPlainTextTagCompletion() = default;

std::optional<QStringList> PLMPlainTextTagCompletion::completionsForTextView(
    const QPlainTextEdit& view, int placeholderType, platform::Range* partialWordRange)
{
    const QTextCursor cursor = view.textCursor();
    if (cursor.hasSelection())
        return std::nullopt;
    return PLMTextViewTagsAutoComplete::placeholderTagCompletionsBeforeCaret(
        view.toPlainText(), cursor.position(), placeholderType, partialWordRange);
}

bool PLMPlainTextTagCompletion::offerCompletions(bool beepWhenNone)
{
    if (!m_view)
        return false;
    platform::Range range(0, 0);
    const std::optional<QStringList> completions = completionsForTextView(*m_view, m_type, &range);
    // Typing on past the end of a tag also lands here, so a popup still open from the last offer
    // is hidden instead of showing outdated tags.
    if (!completions) {
        if (m_completer && m_completer->popup())
            m_completer->popup()->hide();
        if (beepWhenNone)
            platform::beep();
        return false;
    }
    // Built on the first successful offer and then reused; later offers only swap the model's
    // strings.
    if (!m_completer) {
        m_completer = new QCompleter(this);
        m_completer->setModel(new QStringListModel(m_completer));
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_completer->setWidget(m_view);
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            &PLMPlainTextTagCompletion::insertCompletion);
    }
    static_cast<QStringListModel*>(m_completer->model())->setStringList(*completions);
    m_partialWordRange = range;
    QRect at = m_view->cursorRect();
    // The cursor rectangle is only about as wide as the caret, and QCompleter takes the popup's
    // width from the rectangle it is given, so room for the widest entry and the scroll bar is set
    // first.
    at.setWidth(
        m_completer->popup()->sizeHintForColumn(0) + m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(at);
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    return true;
}

void PLMPlainTextTagCompletion::insertCompletion(const QString& completion)
{
    if (!m_view)
        return;
    const qsizetype end = m_partialWordRange.location + m_partialWordRange.length;
    // The text may have shrunk since the offer: a range at 10 of length 3 ends at 13, and in a
    // text of 12 characters nothing is inserted.
    if (end > m_view->toPlainText().size())
        return;
    QTextCursor cursor = m_view->textCursor();
    cursor.setPosition(int(m_partialWordRange.location));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    // contentsChange is emitted during insertText, so the flag has to be set around exactly this
    // call.
    m_inserting = true;
    cursor.insertText(completion);
    m_inserting = false;
    m_view->setTextCursor(cursor);
    if (m_completer && m_completer->popup())
        m_completer->popup()->hide();
}

bool PLMPlainTextTagCompletion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress
        && PLMTextViewTagsAutoComplete::isCompletionKey(*static_cast<QKeyEvent*>(event))) {
        offerCompletions(true);
        // The key is consumed even when nothing could be offered, so the view never handles it as
        // input.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
