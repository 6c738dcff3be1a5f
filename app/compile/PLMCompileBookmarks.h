#pragma once

// RTF bookmarks of a compile: one unique name per item, the stretch of an item's compiled text that its
// bookmark covers (the title, else the first word of the text), item links made bookmark links, and page
// references to the bookmarks.

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileItemList.h"

#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace PLMCompileBookmarks {

// Item UUID to a bookmark name unique in the compile ("-1", "-2" ... added to repeated names), in the
// order of the items.
PLM_EXPORT QHash<QString, QString> bookmarkTagsForBinderDocuments(const PLMBinderDocumentList& items);
// The stretch of one item's compiled text that its bookmark covers: the title, else the first word
// outside notes (a placeholder around it whole), else up to ten characters of the first text outside
// notes; location -1 when there is none or the title or first text lies in a table or list.
PLM_EXPORT platform::Range rangeForBookmarkLinkForText(const platform::AttributedString& text);
// Item links to items with a bookmark become "bkmklink://" links to it; other item links go.
PLM_EXPORT void convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(
    platform::MutableAttributedString& text, const QHash<QString, QString>& bookmarkTags);
// Every unescaped "<$p>" that one link covers becomes "?"; when the output is RTF-based (rtfBase) and the
// link is to a compiled item with a bookmark, the "?" carries the page-reference field to that bookmark.
// Escaped tags lose their backslash.
PLM_EXPORT platform::AttributedString
attributedStringByAddingPageReferencesToAttributedString_rtfBase_docsToCompile_bookmarkTags(
    const platform::AttributedString& text, bool rtfBase, const PLMBinderDocumentList& items,
    const QHash<QString, QString>& bookmarkTags);

} // namespace PLMCompileBookmarks
