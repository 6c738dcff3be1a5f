#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMSearchParameters.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QList>
#include <QString>
#include <functional>

class JXLayoutManager;
namespace platform {
class AttributedString;
}

// The search marks of a text: which ranges a search marks and how, and marking them as temporary attributes
// of a layout manager (drawing only: the text, its undo history and its change state never see them).
namespace PLMSearchHighlighting {

// The ranges of the text a search marks, in the order they are found. wordRange answers the word
// selection around a match (the whole-word test); without it every match counts as a word.
PLM_EXPORT QList<platform::Range> rangesToMark(const platform::AttributedString& text,
    const PLMSearchParameters& parameters, const std::function<platform::Range(platform::Range)>& wordRange = {});
// A background colour, a thick underline and its colour (the "Light" keys for a light editor in a dark
// window); a colour without a value is left out.
PLM_EXPORT platform::Attributes markAttributes(bool lightKeys);
PLM_EXPORT void addMarks(
    JXLayoutManager& layoutManager, const QList<platform::Range>& ranges, const platform::Attributes& attributes);
// Removes the three attributes over the whole text, in one pass each.
PLM_EXPORT void removeMarks(JXLayoutManager& layoutManager, qsizetype length);

} // namespace PLMSearchHighlighting
