#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

namespace platform {

class TextStorage;

// Lays a text storage out. The storage owns its layout managers and tells them of every processed edit.
class PLM_PLATFORM_EXPORT LayoutManager {
public:
    LayoutManager();
    virtual ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    // The storage this manager lays out; set by TextStorage::addLayoutManager and removeLayoutManager.
    TextStorage* textStorage() const { return m_textStorage; }
    virtual void setTextStorage(TextStorage* textStorage);

    // Called by the storage after each processed edit: what changed, the changed range in the new text, the
    // change in length and the range whose layout is no longer valid (whole paragraphs).
    virtual void processEditingForTextStorage(TextStorage& textStorage, EditActions editedMask, Range newCharacterRange,
        qsizetype changeInLength, Range invalidatedCharacterRange);

private:
    TextStorage* m_textStorage = nullptr;
};

} // namespace platform
