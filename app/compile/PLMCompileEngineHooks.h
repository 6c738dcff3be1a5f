#pragma once

// The passes of a compile that other parts of the pipeline own (numbering, compile styles, links, notes,
// page footnotes, MultiMarkdown). The engine calls each at its place in the per-item
// text and in the compile loop; every pass leaves the text as it is until its owner sets it, except the title
// line, which by default is the item's display title in the layout's title attributes.

#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMBinderDocument;
class PLMCompileDraftHelper;
namespace platform {
class MutableAttributedString;
}

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// What the title-line pass is given: the item's layout and the parts of its title line.
struct PLMCompileTitleLineRequest {
    PLMBinderDocumentPointer item;
    QVariantMap layout;
    bool showsTitle = false;
    QString title; // the display title
    QString prefix;
    QString suffix;
    bool multiMarkdown = false;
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
    // The title line with its line end (empty for none). Default: the title (or prefix and suffix around it)
    // in the layout's title attributes, followed by "\n".
    std::function<platform::AttributedString(PLMCompileDraftHelper& engine, const PLMCompileTitleLineRequest& request)>
        titleLine;
    // The metadata block of an item (empty by default).
    std::function<platform::AttributedString(
        PLMCompileDraftHelper& engine, const PLMBinderDocumentPointer& item, const QVariantMap& layout)>
        metaDataBlock;
    // The main text before it is formatted: footnote and comment conversions, struck-through text.
    ItemTextPass prepareMainText;
    // Compile styles of a body piece (notes or main text).
    ItemTextPass applyCompileStylesToPiece;
    // Style options and compile style identifiers of the whole item text.
    ItemTextPass handleStylesOptions;
    // Section prefix and suffix texts.
    ItemTextPass sectionPrefixAndSuffix;
    // Hierarchical numbers of the item text.
    ItemTextPass hierarchicalNumbers;
    // Text options (punctuation, italics, spacing) of the finished item text.
    ItemTextPass applyTextOptions;
    // Upper-cases the first words from an offset (number of words, small caps).
    std::function<void(PLMCompileDraftHelper& engine, platform::MutableAttributedString& text, qsizetype from,
        qint64 words, bool smallCaps)>
        capitalizeFirstWords;

    // The RTF bookmark name made from an item's title; none by default, and without it a compile sets no
    // bookmarks.
    std::function<QString(const QString& title)> rtfBookmarkName;

    // --- Before the items ---
    // The compile styles of the format, prepared for the item texts (the engine's cleanUp releases them).
    std::function<void(PLMCompileDraftHelper& engine)> prepareStyles;
    // Sets the engine's multiMarkdownToRichTextConversionTable for the items when notes and text written in
    // MultiMarkdown are to be compiled as rich text: item UUID to {"Notes": text, "Text": text}, each a
    // platform::AttributedString already converted.
    std::function<void(PLMCompileDraftHelper& engine, const PLMBinderDocumentList& items)> multiMarkdownConversionTable;

    // --- Whole text, in the order the compile loop runs them ---
    // After the loop: linked hierarchical numbers, unused placeholders, MultiMarkdown styles, indent flattening
    // after styles, scriptwriting styles.
    TextPass afterItemsPasses;
    // Link appearance, tables, struck-through text, symbolic images, image resampling.
    TextPass linksTablesAndImages;
    // Auto-numbering (before the cut at the auto-number marker).
    TextPass autoNumbering;
    // Page references (print script numbering for print and PDF).
    ItemsTextPass pageReferences;
    // Removing footnotes when the compile drops them.
    TextPass removeFootnotes;
    // Linked titles and title case (the engine fills the count placeholders right after).
    TextPass linkedTitlesCountsAndCase;
    // The footnote font (highlighting and text colour removal follow it in the loop).
    TextPass footnoteFont;
    // Notes and comments of the output type (the engine's placeholder pass over the whole text follows).
    TextPass notesCommentsAndPlaceholders;
    // Links of the output type, plain-text links and images.
    TextPass links;
    // After editing ends: footnote numbering of the included items, escapes, dual dialogue, internal links,
    // DOCX preparation.
    ItemsTextPass finishing;
};
