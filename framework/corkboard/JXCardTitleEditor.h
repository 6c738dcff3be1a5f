#pragma once

#include "framework/AppKitExport.h"

#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

class QCompleter;
class QStringListModel;

// The field a card's title is edited in on the board: one paragraph of plain text (line breaks typed or
// pasted become spaces) that either wraps at the field's width, for a two-line title, or stays on one line
// and scrolls sideways. Completion (Escape) offers the words the completion source gives for the partial
// word before the insertion point, in a list under it; choosing one replaces the partial word. Inside a partly
// typed placeholder tag ("<$n") the tags that continue it are offered instead.
class JX_EXPORT JXCardTitleEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit JXCardTitleEditor(QWidget* parent = nullptr);
    ~JXCardTitleEditor() override;

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    QString selectedText() const { return textCursor().selectedText(); }

    // Wrapping at the field's width without sideways scrolling, or one line that scrolls sideways.
    bool wraps() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void setWraps(bool wraps);
    // The number of lines the title takes in the field as laid out now.
    int numberOfLaidOutLines() const;

    // The words proposed for the partial word (the title's own words that start with it) go to the source,
    // whose answer the list shows; without a source the proposed words show.
    using CompletionSource = std::function<QStringList(const QStringList& proposed, const QString& partialWord)>;
    void setCompletionSource(CompletionSource source) { m_completionSource = std::move(source); }
    // Opens the list for the partial word before the insertion point; false (nothing shown) when there is no
    // partial word or no completion for it.
    bool complete();
    QCompleter* completer() const { return m_completer; }
    bool isShowingCompletions() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The partial word before the insertion point: its start and its text.
    std::pair<int, QString> partialWord() const;
    void insertCompletion(const QString& completion);
    // Shows the list of words that replace the text from start to the insertion point; false when empty.
    bool showCompletions(const QStringList& words, int start);

    QCompleter* m_completer = nullptr;
    QStringListModel* m_completions = nullptr;
    CompletionSource m_completionSource;
    int m_completionStart = -1;
};
