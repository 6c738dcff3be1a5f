#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QStringList>

class QKeyEvent;
#include <optional>

namespace platform {
class TextView;
}

// Completion of placeholder tags ("<$...>") while the insertion point stands in a partly typed one. The tags
// come in groups; a placeholder type picks the groups that suit the text being edited:
//   1 the format editor's prefixes and suffixes, 2 document text and notes, 3 header and footer fields,
//   0 (and any other value) everything else: titles, synopses, comments, the compile window's fields.
// A tag text that does not end in ">" is the start of a tag that takes an argument.
class JX_EXPORT PLMTextViewTagsAutoComplete {
public:
    PLMTextViewTagsAutoComplete() = delete;
    enum PlaceholderType { GeneralText = 0, FormatEditorAffixes = 1, DocumentText = 2, HeaderAndFooterFields = 3 };

    static const QStringList& autoNumberingTags();
    static const QStringList& userAndProjectTags();
    static QStringList imageTags();
    static QStringList includeTags();
    static const QStringList& statisticsTags();
    static const QStringList& dateAndTimeTags();
    static QStringList documentTags();
    static QStringList pageNumberTags();
    static QStringList headerAndFooterTags();
    static QStringList placementTags();
    static const QStringList& templateTags();
    // The candidates of the type, its groups joined in order.
    static QStringList placeholderTagsForType(int type);

    // The rests of the tags that begin with the tag typed up to the end of the partial word (the lead-in
    // "<", "<$", "<$-" or "<$--" before the word stays in the text); none when the word is not in a tag or no
    // tag matches. Upper-cased when the typed tag is, or when shift is held.
    static std::optional<QStringList> placeholderTagCompletionsForString_type_forPartialWordRange_shiftHeld(
        const QString& text, int type, platform::Range partialWordRange, bool shiftHeld);
    // The same for a text view's text, with the shift key of the event being handled. The default
    // completions are not used: callers fall back on them when this gives none.
    static std::optional<QStringList> placeholderTagCompletionsForTextView_type_defaultCompletions_forPartialWordRange(
        const platform::TextView& textView, int type, const QStringList& defaultCompletions,
        platform::Range partialWordRange);

    // For plain fields and views without the text system's completion: the completions of the partial word
    // before the caret (letters, digits, "_" and surrogate halves; none at a word's start), with the shift key
    // held now, and the keys that ask for completions (Alt-Escape, Ctrl-Space).
    static std::optional<QStringList> placeholderTagCompletionsBeforeCaret(
        const QString& text, qsizetype caret, int type, platform::Range* partialWordRange);
    static bool isCompletionKey(const QKeyEvent& key);
};
