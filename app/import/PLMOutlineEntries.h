#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// One part of a file cut into an outline: the title of its item, its text and its level (1 is the top).
struct PLM_EXPORT PLMOutlineEntry {
    QString title;
    platform::AttributedString text;
    qint64 level = 1;
};

// Cutting texts into outline entries: Markdown files at their "#" headings, rich text at the outline level
// tags its reader wrote or at the outline levels of its paragraphs, and placing the entries' items by level.
// Pure text work, so that it can be fed any file.
namespace PLMOutlineEntries {

// The tag the extended RTF reader writes before every paragraph with an outline level (its level, from 0).
PLM_EXPORT const QString& outlineTagFormat();
PLM_EXPORT const QString& outlineTagStart();

// Footnotes of Markdown as footnote tags: a definition "[^key]: note" (with its tab-indented or blank
// paragraphs) is removed and the first "[^key]" becomes the note; "[^note]" and "^[note]" written inline
// become notes where they stand; a backslash before one keeps it as text. containsFootnotes says whether any
// tag was made.
PLM_EXPORT QString stringWithFootnotesConverted(const QString& text, bool* containsFootnotes);

// Every paragraph that begins with "#" loses its closing marks and is put apart (blank lines around it) behind
// an escape, so that the Markdown converter passes it through as a plain paragraph.
PLM_EXPORT QString stringWithHeadingLinesEscaped(const QString& text);
// After the conversion: the escapes go and every escaped heading line stands between blank lines again.
PLM_EXPORT void restoreEscapedHeadingLines(platform::MutableAttributedString& text);
PLM_EXPORT const QString& headingEscape();

// The entries of a Markdown text: text before the first heading is titled metadataTitle, each heading starts
// an entry one level deeper at most than the one before. Without headings, a blank line splits it into the
// metadata and an entry titled fileTitle; an empty list when the text has neither (or is empty).
PLM_EXPORT QList<PLMOutlineEntry> entriesFromMarkdownText(
    const platform::AttributedString& text, const QString& fileTitle, const QString& metadataTitle);

// The entries of a rich text between its outline tags (a tag of level n makes the next part level n + 1); a
// text without usable tags is one entry titled fileTitle. The tags are left out of the entries.
PLM_EXPORT QList<PLMOutlineEntry> entriesFromOutlineTags(
    const platform::AttributedString& text, const QString& fileTitle, bool deletesTitles);
// The same from the paragraphs' outline level attribute; a heading at the very start keeps level 1.
PLM_EXPORT QList<PLMOutlineEntry> entriesFromDocxOutlineLevels(
    const platform::AttributedString& text, const QString& fileTitle, bool deletesTitles);
// An entry for a part: titled with its first line (cut to 100 characters) and kept whole, or, when titles are
// deleted and it has more than one paragraph, titled with its first paragraph that then leaves the text.
PLM_EXPORT PLMOutlineEntry entryForRichTextOutlineComponent(
    const platform::AttributedString& part, qint64 level, bool deletesTitles);

// Inserts the items by their levels: the first at the place given; a deeper one as the last child of the
// item before it, one of the same level beside it, a shallower one d levels up beside that ancestor, never
// above the place's parent. Items going into that parent take the running index (-1 appends).
using PLMInsertItem = std::function<void(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)>;
PLM_EXPORT void placeItemsByLevel(const QList<std::pair<PLMBinderDocumentPointer, qint64>>& items,
    const PLMBinderDocumentPointer& parent, qsizetype index, const PLMInsertItem& insert);

} // namespace PLMOutlineEntries
