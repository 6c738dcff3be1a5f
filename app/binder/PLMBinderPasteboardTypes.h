/*
 * Names the data formats that binder drags offer or accept, and the user-default keys that concern
 * drops. The constants are inline, so all sources that include them share one object each. A
 * format is recognized by its exact text, so both ends of a drag must use the same string.
 */
#pragma once

#include <QString>

// Pasteboard types of binder drags. The program's own carry its prefix; the outline types are shared with
// other outlining programs.
inline const QString PLMPasteboardTypeOutlineData = QStringLiteral("com.quorvane.pb-outline-data");
inline const QString PLMPasteboardTypeOutlineDataTypes = QStringLiteral("com.quorvane.pb-outline-data-types");
inline const QString PLMPasteboardTypeFreeformCards = QStringLiteral("com.quorvane.plumener.pasteboard.freeform-cards");
inline const QString PLMPasteboardTypeNoteObjects = QStringLiteral("com.quorvane.plumener.pasteboard.note-objects");
inline const QString PLMPasteboardTypeDocBookmarkURL
    = QStringLiteral("com.quorvane.plumener.pasteboard.doc-bookmark-url");
inline const QString PLMPasteboardTypeBinderImage = QStringLiteral("com.quorvane.plumener.pasteboard.binderImage");
inline const QString PLMPasteboardTypeFormattedText = QStringLiteral("com.quorvane.plumener.pasteboard.formatted-text");
// This prefix differs from that of the program's own types, so a test on that prefix would miss
// it.
inline const QString PLMPasteboardTypeMindMapNotes = QStringLiteral("com.quorvane.mindweft.structuredPboardType");
// The platform's types as other programs know them.
inline const QString PLMPasteboardTypeRTF = QStringLiteral("text/rtf");
// Flattened RTFD can carry attachments along with the text, which plain RTF above does not.
inline const QString PLMPasteboardTypeRTFD = QStringLiteral("com.apple.flat-rtfd");
inline const QString PLMPasteboardTypeTIFF = QStringLiteral("image/tiff");
inline const QString PLMPasteboardTypePNG = QStringLiteral("image/png");
inline const QString PLMPasteboardTypeURIList = QStringLiteral("text/uri-list");
inline const QString PLMPasteboardTypeMozURL = QStringLiteral("text/x-moz-url");

// User defaults of drops.
inline const QString PLMHasShownMediaImportWarning = QStringLiteral("PLMHasShownMediaImportWarning");
// These strings are the keys of stored settings; changing one leaves the user's earlier choice
// unread.
inline const QString PLMDeleteDraggedText = QStringLiteral("PLMDeleteDraggedText");
inline const QString PLMConvertWebArchivesToText = QStringLiteral("PLMConvertWebArchivesToText");
inline const QString PLMNodewickImportUsesFirstLinesAsTitles
    = QStringLiteral("PLMNodewickImportUsesFirstLinesAsTitles");
