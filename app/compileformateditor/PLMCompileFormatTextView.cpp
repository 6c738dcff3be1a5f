/*
 * A text view for layout samples that asks its owner, through rangeIsEditable, before letting a
 * change through, and that keeps the ruler command refused for good.
 */
#include "app/compileformateditor/PLMCompileFormatTextView.h"

#include "app/compileformateditor/PLMCompileSampleTextCommands.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/foundation/Localized.h"

PLMCompileFormatTextView::PLMCompileFormatTextView(QWidget* parent)
    : JXFormattingChangingTextView(parent)
{
    setObjectName(QStringLiteral("sectionLayoutTextView"));
    setAccessibleName(platform::localized("Section Layout Preview"));
    // The ruler always shows: it is how indents and tabs of the elements are set.
    refuseSampleTextCommandsWhile(*this, {jxcommand::toggleRuler}, [] { return true; });
}

PLMCompileFormatTextView::~PLMCompileFormatTextView() = default;

QStringList PLMCompileFormatTextView::allowedCustomAttributes() const
{
    // The base class's answer is not consulted, so these three are the complete list; a further
    // attribute has to be added here.
    return {JXKeepWithNextAttributeName, JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName};
}

bool PLMCompileFormatTextView::shouldChangeTextInRanges(
    const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    // One refused range rejects the whole change, so an edit across an open and a locked part does
    // nothing instead of applying halfway. With no callback set, or an empty list of ranges, the
    // decision falls to the base class.
    if (rangeIsEditable) {
        for (const platform::Range& range : affectedRanges) {
            if (!rangeIsEditable(range))
                return false;
        }
    }
    return JXFormattingChangingTextView::shouldChangeTextInRanges(affectedRanges, replacementStrings);
}
