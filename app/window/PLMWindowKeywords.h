#pragma once

#include "app/document/PLMDocumentKeywords.h"

// The project window's part of the project's keywords adapter: its selection, its keyword search and its window. The
// document makes it through the maker PLMWindowMakers installs.
class PLM_EXPORT PLMWindowKeywords : public PLMDocumentKeywords {
public:
    using PLMDocumentKeywords::PLMDocumentKeywords;

    PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const override;
    void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 type, bool multipleKeywords) override;
    QWidget* projectWindow() const override;
};
