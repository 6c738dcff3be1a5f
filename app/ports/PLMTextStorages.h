#pragma once

#include "app/PlumenerExport.h"

#include <QDateTime>
#include <memory>

class JXTextStorage;
namespace platform {
class TextStorage;
class UndoManager;
} // namespace platform

// One item's entry of the text-storage cache. The main text and its undo manager exist for text items
// (texts and folders) only. Notes and synopsis read empty have no storage until they are first asked for
// (notesTextStorageForBinderDocument, synopsisTextStorageForBinderDocument): until then they are empty.
struct PLM_EXPORT PLMTextStorages {
    std::shared_ptr<JXTextStorage> mainTextStorage;
    std::shared_ptr<JXTextStorage> notesTextStorage;
    // The synopsis as plain text without attributes.
    std::shared_ptr<platform::TextStorage> synopsisTextStorage;
    std::shared_ptr<platform::UndoManager> undoManager;
    std::shared_ptr<platform::UndoManager> notesUndoManager;
    QDateTime lastUsedDate;
};
