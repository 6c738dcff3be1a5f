#pragma once

// The passes of a compile that other parts of the pipeline own (numbering, compile styles, links, notes,
// page footnotes, MultiMarkdown). The engine calls each at its place in the per-item
// text and in the compile loop; every pass leaves the text as it is until its owner sets it.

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
    // Auto-numbering of a title prefix or suffix, to tell whether it gives any text (the text itself by
    // default).
    std::function<platform::AttributedString(PLMCompileDraftHelper& engine, const platform::AttributedString& text)>
        autoNumberedAttributedString;
    // MultiMarkdown written in a title line turned into rich text, over the range (nothing by default).
    std::function<void(PLMCompileDraftHelper& engine, platform::MutableAttributedString& text, platform::Range range)>
        convertMultiMarkdownInTitleLine;
    // The metadata block of an item (empty by default).
    std::function<platform::AttributedString(
        PLMCompileDraftHelper& engine, const PLMBinderDocumentPointer& item, const QVariantMap& layout)>
        metaDataBlock;
    // The main text before it is formatted: footnote and comment conversions, struck-through text.
    ItemTextPass prepareMainText;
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
    // Sets the engine's multiMarkdownToRichTextConversionTable for the items when notes and text written in
    // MultiMarkdown are to be compiled as rich text: item UUID to {"Notes": text, "Text": text}, each a
    // platform::AttributedString already converted.
    std::function<void(PLMCompileDraftHelper& engine, const PLMBinderDocumentList& items)> multiMarkdownConversionTable;

    // --- Whole text, in the order the compile loop runs them ---
    // After the loop: linked hierarchical numbers and MultiMarkdown styles (the first-line indent options of
    // the compile styles follow).
    TextPass afterItemsPasses;
    // Scriptwriting styles, after the indent options.
    TextPass scriptwritingStyles;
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
