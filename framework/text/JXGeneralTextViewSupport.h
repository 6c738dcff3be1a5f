#pragma once

#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QList>

namespace platform {
class MutableAttributedString;
class TextView;
class UndoManager;
} // namespace platform

// What the general text commands share: replacements of ranges of the text as it was before the command,
// made from the last to the first so that each still replaces its own characters, and the ranges that stood
// in that text mapped into the changed one.
namespace JXGeneralBaseTextViewMethods::textviewsupport {

struct Replacement {
    platform::Range range;
    platform::AttributedString text;
};

// Each replacement (sorted by location, not overlapping) as a change of its own through the change protocol,
// the last first; a refused one is left out. Answers the ranges mapped into the changed text.
QList<platform::Range> replaceRangesLastToFirst(
    platform::TextView& textView, const QList<Replacement>& replacements, const QList<platform::Range>& ranges = {});
// All replacements inside one editing batch of the text, the last first, with no questions asked. Answers
// the ranges mapped into the changed text.
QList<platform::Range> applyReplacementsInOneEdit(platform::MutableAttributedString& text,
    const QList<Replacement>& replacements, const QList<platform::Range>& ranges = {});
// The ranges of the text before the replacements, in the text after them.
QList<platform::Range> mapRangesThroughReplacements(
    const QList<platform::Range>& ranges, const QList<std::pair<platform::Range, qsizetype>>& applied);

// The localised undo action name, unless the view is undoing (or keeps no undo).
void nameUndoAction(platform::TextView& textView, const char* actionName);

// One undo group of the view's undo manager around a command of several changes, closed when it goes.
class UndoGroupScope {
public:
    explicit UndoGroupScope(platform::TextView& textView);
    ~UndoGroupScope();
    UndoGroupScope(const UndoGroupScope&) = delete;
    UndoGroupScope& operator=(const UndoGroupScope&) = delete;

private:
    platform::UndoManager* m_manager;
};

} // namespace JXGeneralBaseTextViewMethods::textviewsupport
