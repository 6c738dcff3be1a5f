#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// The e-books' MultiMarkdown converter, run in the process on cmark-gfm: the MultiMarkdown text of one content
// file (with its "Title:" and "CSS:" metadata lines) becomes a complete HTML5 document, as the outside
// converter program writes it: "<!DOCTYPE html>", an html element, a head with the title and the stylesheet
// link, and the body. HTML in the text passes through; the Markdown inside a one-element HTML block (a tagged
// paragraph, heading or list item) is converted; reference-style images take the size written after their
// path, and an image alone in a paragraph with a caption becomes a figure. Safe to call from several threads.
class PLM_EXPORT PLMEBookHTML5Converter {
public:
    struct Result {
        bool succeeded = false;
        QString html;
        // What went wrong, in the words the converter program would put on its error output.
        QString error;
    };
    static Result htmlDocumentFromMultiMarkdown(const QString& multiMarkdown);
    // The body of such a document alone (no metadata is read).
    static Result htmlBodyFromMultiMarkdown(const QString& multiMarkdown);
};
