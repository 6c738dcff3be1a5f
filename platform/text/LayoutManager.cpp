#include "LayoutManager.h"

#include "platform/text/TextStorage.h"

namespace platform {

LayoutManager::LayoutManager() = default;

LayoutManager::~LayoutManager() = default;

void LayoutManager::setTextStorage(TextStorage* textStorage)
{
    m_textStorage = textStorage;
}

void LayoutManager::processEditingForTextStorage(TextStorage&, EditActions, Range, qsizetype, Range) { }

} // namespace platform
