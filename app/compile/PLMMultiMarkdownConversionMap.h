#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <memory>

class PLMBinderDocument;
class PLMCompileDraftHelper;

namespace PLMMultiMarkdownConversionMap {

// When the project compiles notes and text written in MultiMarkdown as rich text (and the output is neither
// MultiMarkdown nor plain text), converts every item's notes and main text in one converter run and sets the
// engine's conversion table, item-level formatting put back on the converted text.
PLM_EXPORT void processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
    PLMCompileDraftHelper& engine, const QList<std::shared_ptr<PLMBinderDocument>>& items);

// The items plus every item that their main text, notes or the texts of their section layout include by tag
// (each once, in the order found), read inside the project's temporary text-storage access when asked.
PLM_EXPORT QList<std::shared_ptr<PLMBinderDocument>>
binderDocumentsByAddingTaggedIncludeDocumentsFromBinderDocuments_useTemporaryTextStorageAccess(
    PLMCompileDraftHelper& engine, const QList<std::shared_ptr<PLMBinderDocument>>& items,
    bool useTemporaryTextStorageAccess);

} // namespace PLMMultiMarkdownConversionMap
