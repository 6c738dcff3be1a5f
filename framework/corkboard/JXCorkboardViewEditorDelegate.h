#pragma once

// The corkboard's own delegate of its card text editor, private to the view's sources: each source that makes
// or destroys the view sees the whole class.
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextView.h"

#include <QStringList>

#include <optional>

// The text editor's delegate: the private undo stack, the keys that end or walk the edit, live text and
// completions.
class JXCorkboardView::EditorDelegate : public platform::TextViewDelegate {
public:
    explicit EditorDelegate(JXCorkboardView& view)
        : m_view(view)
    {
    }
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override
    {
        return &textView == m_view.indexCardTextEditor() ? m_view.m_indexCardUndoManager.get() : nullptr;
    }
    void textDidChange(platform::TextView& textView) override
    {
        if (&textView == m_view.indexCardTextEditor() && m_view.m_delegate)
            m_view.m_delegate->corkboardView_synopsisTextDidChange(m_view, textView.string());
    }
    std::optional<bool> textViewDoCommand(platform::TextView& textView, const platform::CommandId& command) override
    {
        if (&textView != m_view.indexCardTextEditor() || m_view.m_editedCardIndex == -1)
            return std::nullopt;
        if (m_view.textEditorCommand(command, false))
            return true;
        return std::nullopt;
    }
    std::optional<QStringList> textViewCompletionsForPartialWordRange(
        platform::TextView& textView, const QStringList& words, platform::Range partialWordRange, qsizetype*) override
    {
        if (&textView != m_view.indexCardTextEditor() || !m_view.m_delegate)
            return std::nullopt;
        // Inside a partly typed placeholder tag the tags replace every other word.
        if (std::optional<QStringList> tags = PLMTextViewTagsAutoComplete::
                placeholderTagCompletionsForTextView_type_defaultCompletions_forPartialWordRange(
                    textView, PLMTextViewTagsAutoComplete::GeneralText, words, partialWordRange);
            tags && !tags->isEmpty())
            return tags;
        const QString partial = textView.string().mid(partialWordRange.location, partialWordRange.length);
        return m_view.m_delegate->corkboardView_completions_forPartialWord(m_view, words, partial);
    }

private:
    JXCorkboardView& m_view;
};
