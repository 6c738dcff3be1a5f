#pragma once

#include "platform/foundation/UserDefaults.h"

#include <Qt>

// Where a linked comment or footnote of an editor's text opens: the inspector's comments pane, or the comment
// popover at its anchor. The inspector wins while it shows its comments; otherwise "PLMOpenCommentsInPopovers"
// decides, and Alt or Ctrl held (Option or Command on a Mac keyboard) swaps the two places, unless the
// modifiers are ignored (a note just added opens where the preference says).
namespace plmcommentplacement {

inline bool commentsOpenInInspector(
    bool inspectorCanShowComments, bool inspectorShowsComments, bool ignoreModifiers, Qt::KeyboardModifiers modifiers)
{
    if (!inspectorCanShowComments)
        return false;
    if (inspectorShowsComments)
        return true;
    const bool popovers = platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOpenCommentsInPopovers"));
    if (ignoreModifiers)
        return !popovers;
    const bool swapped = modifiers & (Qt::AltModifier | Qt::ControlModifier);
    return swapped ? popovers : !popovers;
}

} // namespace plmcommentplacement
