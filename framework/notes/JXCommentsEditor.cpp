/*
 * Refuses two commands that don't suit a comment's text and, after each paste, runs a cleaning
 * pass over the whole storage through a free function that works on any mutable text.
 */
#include "framework/notes/JXCommentsEditor.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

bool JXCommentsEditor::validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item)
{
    if (action == jxcommand::orderFrontLinkPanel && window() && window()->parentWidget())
        return false;
    if (action == jxcommand::toggleRuler)
        return false;
    return JXBaseTextView::validateUserInterfaceItem(action, item);
}

bool JXCommentsEditor::readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly)
{
    const bool read = JXBaseTextView::readSelectionFromPasteboard(data, plainTextOnly);
    // The pass covers the entire text and not just the pasted part, and it runs whatever read
    // says; text without such attributes comes out unchanged.
    if (platform::TextStorage* storage = textStorage())
        JXCommentsEditorText::removeNotesAndInternalLinks(*storage);
    return read;
}

namespace JXCommentsEditorText {

void removeNotesAndInternalLinks(platform::MutableAttributedString& text)
{
    const platform::Range whole(0, text.length());
    text.beginEditing();
    for (const QString& name : {JXFootnoteAttributeName, JXAnnotationAttributeName, JXCommentAttributeName})
        text.removeAttribute(name, whole);
    // Internal links are gathered first and removed afterwards, because taking the attribute out
    // during the enumeration would change the runs it is walking. Links that isCustomTextLink
    // turns down are kept.
    QList<platform::Range> internalLinks;
    text.enumerateAttribute(
        platform::LinkAttributeName, whole, {}, [&](const QVariant& value, platform::Range range, bool&) {
            if (value.isValid() && JXURLAdditions::isCustomTextLink(value))
                internalLinks.append(range);
        });
    for (const platform::Range& range : internalLinks)
        text.removeAttribute(platform::LinkAttributeName, range);
    text.endEditing();
}

} // namespace JXCommentsEditorText
