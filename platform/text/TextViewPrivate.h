#pragma once

// The state a text view shares with the other views of its layout manager, and the undo records of typing.
// Only the text view's own files include this.

#include "platform/foundation/UndoManager.h"
#include "platform/text/TextView.h"

#include <cmath>
#include <limits>

namespace platform {

// What the next shouldChangeTextInRanges registers for undo.
enum class TextChangeKind { General, Typing, Deleting, Unrecorded };

struct TextView::TypingRecord {
    using Kind = TypingKind;
    Kind kind = Kind::Insert;
    // The stretch typed (location, insertedLength) and what it replaced, or the place of the deletions
    // and what they removed.
    qsizetype location = 0;
    qsizetype insertedLength = 0;
    AttributedString replaced;
    bool lastWasWordCharacter = false;
    bool open = true;
};

struct TextView::SharedState {
    QList<Range> selectedRanges {Range(0, 0)};
    SelectionAffinity affinity = SelectionAffinity::Downstream;
    SelectionGranularity granularity = SelectionGranularity::Character;
    // The end of the selection that stays when it is extended.
    qsizetype anchor = 0;
    // The x that up and down arrows keep (NaN when a horizontal move reset it).
    double goalX = std::numeric_limits<double>::quiet_NaN();
    Attributes typingAttributes;
    TextViewDelegate* delegate = nullptr;
    std::unique_ptr<UndoManager> ownUndoManager;
    // Text being composed by an input method, and what it replaced.
    Range markedRange = Range::notFound();
    AttributedString markedOriginal;
    std::shared_ptr<TypingRecord> typing;
    TextChangeKind changeKind = TextChangeKind::General;
    bool beganEditing = false;
    bool stillSelecting = false;
    QList<Range> selectionBeforeDrag;
    qint64 spellDocumentTag = 0;
};

} // namespace platform
