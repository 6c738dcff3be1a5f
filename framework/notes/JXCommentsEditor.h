#pragma once

#include "framework/text/JXBaseTextView.h"

namespace platform {
class MutableAttributedString;
}

// The text view in which a comment card is edited in place. A comment's own text holds no notes, comment
// anchors or internal links, so pasting strips them.
class JX_EXPORT JXCommentsEditor : public JXBaseTextView {
    Q_OBJECT

public:
    using JXBaseTextView::JXBaseTextView;

    // The link panel is refused in a child window (it would open behind it); the ruler always.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item) override;
    bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly) override;
    using JXBaseTextView::readSelectionFromPasteboard;
};

namespace JXCommentsEditorText {
// Takes inline footnotes, annotations, comment anchors and internal links out of the text; web links stay.
JX_EXPORT void removeNotesAndInternalLinks(platform::MutableAttributedString& text);
} // namespace JXCommentsEditorText
