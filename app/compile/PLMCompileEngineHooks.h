#pragma once

// The passes of a compile that other parts of the pipeline own (numbering, compile styles, links, notes,
// page footnotes, MultiMarkdown). The engine calls each at its place in the per-item
// text and in the compile loop; every pass leaves the text as it is until its owner sets it.

#include "app/compile/PLMCompileItemList.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMCompileDraftHelper;
namespace platform {
class MutableAttributedString;
}

// What a title line is made of: the item's layout and the parts of its title line.
struct PLMCompileTitleLineRequest {
    PLMBinderDocumentPointer item;
    QVariantMap layout;
    bool showsTitle = false;
    QString title; // the display title
    QString prefix;
    QString suffix;
    bool multiMarkdown = false;
    bool xmlFriendly = false;
    bool runIn = false;
    // A synopsis, notes or main text piece follows the line.
    bool followingPiece = false;
};

struct PLMCompileEngineHooks {
    using TextPass = std::function<void(PLMCompileDraftHelper& engine, platform::MutableAttributedString& text)>;
    using ItemTextPass = std::function<void(
        PLMCompileDraftHelper& engine, platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item)>;
    using ItemsTextPass = std::function<void(
        PLMCompileDraftHelper& engine, platform::MutableAttributedString& text, const PLMBinderDocumentList& items)>;

    // The items selected in the project window; default: the window's current selection (none without a
    // window).
    std::function<PLMBinderDocumentList(PLMCompileDraftHelper& engine)> currentSelection;

    // --- Per item ---
    // MultiMarkdown written in a title line turned into rich text, over the range (nothing by default).
    std::function<void(PLMCompileDraftHelper& engine, platform::MutableAttributedString& text, platform::Range range)>
        convertMultiMarkdownInTitleLine;
    // The main text before it is formatted, after struck-through text is deleted: footnote and comment
    // conversions.
    ItemTextPass prepareMainText;

    // --- Before the items ---
    // Sets the engine's multiMarkdownToRichTextConversionTable for the items when notes and text written in
    // MultiMarkdown are to be compiled as rich text: item UUID to {"Notes": text, "Text": text}, each a
    // platform::AttributedString already converted.
    std::function<void(PLMCompileDraftHelper& engine, const PLMBinderDocumentList& items)> multiMarkdownConversionTable;

    // --- Whole text, in the order the compile loop runs them ---
    // After the loop and the linked hierarchical numbers: MultiMarkdown styles (the first-line indent options
    // of the compile styles follow).
    TextPass afterItemsPasses;
    // Scriptwriting styles, after the indent options.
    TextPass scriptwritingStyles;
    // Link appearance (tables, struck-through text, web-page links and linked images follow).
    TextPass linkAppearance;
    // Image resampling, after linked images are embedded.
    TextPass resampleImages;
    // Print numbering of script paragraphs, for print and PDF (other outputs get page references there).
    ItemsTextPass printScriptNumbering;
    // Removing footnotes when the compile drops them.
    TextPass removeFootnotes;
    // The footnote font (highlighting and text colour removal follow it in the loop).
    TextPass footnoteFont;
    // Notes and comments of the output type, after the endnote groups are named (the engine's placeholder pass
    // over the whole text follows).
    TextPass notesCommentsAndPlaceholders;
    // Plain-text links and images, after the links of the output type.
    TextPass plainTextLinksAndImages;
    // After editing ends: footnote numbering of the included items, escapes, dual dialogue, internal links,
    // DOCX preparation.
    ItemsTextPass finishing;
};
