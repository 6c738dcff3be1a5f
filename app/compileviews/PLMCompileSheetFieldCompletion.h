#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <optional>

// Placeholder tag completion in the compile window's text fields, table cell editors included: typing in a
// tag ("<$da") offers the tags it may become, as does the completion key (Alt+Escape or Ctrl+Space); the
// chosen rest replaces the partial word. Fields without a tag to complete keep their own behaviour. Lives as
// a child of the window it serves and takes each of the window's line edits as it gets the focus.
class PLM_EXPORT PLMCompileSheetFieldCompletion : public QObject {
    Q_OBJECT
public:
    explicit PLMCompileSheetFieldCompletion(QWidget* window);
    ~PLMCompileSheetFieldCompletion() override;

    // The placeholder kind a field completes (PLMTextViewTagsAutoComplete's types): the integer property of
    // this name on the field or its nearest ancestor that has one (a table for its cell editors), else the
    // tags of general text.
    static inline const char* const PlaceholderTypeProperty = "plmPlaceholderType";
    static int placeholderTypeForWidget(const QWidget* widget);

    // The completions for the field as its text and cursor stand (none outside a tag).
    static std::optional<QStringList> completionsForLineEdit(const QLineEdit& field, platform::Range* partialWordRange);
    // Offers the completions in a list under the field; false (with a beep when asked) when there are none.
    bool offerCompletions(QLineEdit& field, bool beepWhenNone);
    // The list shown now, or none.
    QCompleter* completer() const { return m_completer; }
    // Puts the completion in place of the partial word it was offered for.
    void insertCompletion(const QString& completion);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adoptField(QWidget* widget);
    QPointer<QWidget> m_window;
    QPointer<QCompleter> m_completer;
    QPointer<QLineEdit> m_field;
    platform::Range m_partialWordRange;
};
