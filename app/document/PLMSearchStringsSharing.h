#pragma once

#include "platform/text/PackedString.h"

#include <QString>

#include <memory>

namespace plmsearchstrings {

// Points a held search string at an open text's characters when both are the same: one copy in memory, not
// two (an edit of the text then makes its own copy of that one item's characters).
template <typename Storage> void shareWithText(QString& held, const std::shared_ptr<Storage>& storage)
{
    if (!storage || held.isEmpty())
        return;
    const QString& open = storage->string();
    if (!held.isSharedWith(open) && held == open)
        held = open;
}

// The same for a packed search text: a narrow one is taken by the open text (which then holds it one byte a
// character) rather than widened to match it.
template <typename Storage> void shareWithText(platform::PackedString& held, const std::shared_ptr<Storage>& storage)
{
    if (!storage || held.isEmpty())
        return;
    if (held.isNarrow()) {
        storage->shareCharactersWith(held);
        return;
    }
    QString wide = held.wideString();
    held = platform::PackedString();
    shareWithText(wide, storage);
    held = platform::PackedString::holdingWide(wide);
}

// A text just read whose characters are those of its held search string takes the string's: the text's own
// copy goes rather than the string. The text was read on a worker, whose heap reuses that room for the next
// texts it reads, while the strings were all read together, and freeing them one by one would leave holes
// among those that stay.
template <typename Storage, typename Held>
void shareTextWithString(const std::shared_ptr<Storage>& storage, const Held& held)
{
    if (storage && !held.isEmpty())
        storage->shareCharactersWith(held);
}

// Document is the project document (PLMProjectPort) and Texts its PLMTextStorages; named as parameters so that
// this helper of the document's own files does not include the document.
template <typename Document, typename Texts>
void shareReadTextsWithStrings(const Document& document, const QString& uuid, const Texts& texts)
{
    const auto& table = document.searchIndexStrings();
    const auto held = table.constFind(uuid);
    if (held == table.cend() || held->isEmpty())
        return;
    shareTextWithString(texts.mainTextStorage, held->text);
    shareTextWithString(texts.notesTextStorage, held->notes);
    shareTextWithString(texts.synopsisTextStorage, held->synopsis);
}

// The item's held strings share the characters of its open texts that they equal.
template <typename Document, typename Texts>
void shareWithTexts(Document& document, const QString& uuid, const Texts& texts)
{
    // Looked up read-only first: a lookup for writing would copy a table that is shared.
    const auto& table = document.searchIndexStrings();
    const auto held = table.constFind(uuid);
    if (held == table.cend() || held->isEmpty())
        return;
    auto& strings = document.mutableSearchIndexStrings()[uuid];
    shareWithText(strings.text, texts.mainTextStorage);
    shareWithText(strings.notes, texts.notesTextStorage);
    shareWithText(strings.synopsis, texts.synopsisTextStorage);
}

} // namespace plmsearchstrings
