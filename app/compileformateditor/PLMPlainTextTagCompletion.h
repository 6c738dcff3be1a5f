#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

#include <QCompleter>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class QPlainTextEdit;

// Placeholder tag completion in one of the format editor's plain-text views: typing in a tag ("<$da")
// offers the tags of the view's placeholder kind, as does the completion key (Alt+Escape or Ctrl+Space); the
// chosen rest replaces the partial word through the view's own editing, so Undo takes it back. Lives as a
// child of the view.
class PLM_EXPORT PLMPlainTextTagCompletion : public QObject {
    Q_OBJECT
public:
    PLMPlainTextTagCompletion(QPlainTextEdit& view, int placeholderType);
    ~PLMPlainTextTagCompletion() override;

    // The completions as the view's text and cursor stand (none outside a tag or with a selection).
    static std::optional<QStringList> completionsForTextView(
        const QPlainTextEdit& view, int placeholderType, platform::Range* partialWordRange);
    bool offerCompletions(bool beepWhenNone);
    QCompleter* completer() const { return m_completer; }
    void insertCompletion(const QString& completion);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QPlainTextEdit> m_view;
    int m_type = 0;
    QPointer<QCompleter> m_completer;
    platform::Range m_partialWordRange;
    bool m_inserting = false;
};
