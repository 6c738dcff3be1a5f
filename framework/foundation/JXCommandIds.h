#pragma once

#include <QString>

// The ids of the commands the framework's views and controls add to the platform's (most of them the base text
// view's) and that the program's menus and toolbar send, each defined once. The platform's standard ones (copy,
// undo, underline...) are in platform/appkit/StandardCommandIds.h.
namespace jxcommand {

// The colour panels, the font traits and the find panel's command (its tag names the find operation).
inline const QString changeFontTrait = QStringLiteral("changeFontTrait");
inline const QString performCustomFindPanelAction = QStringLiteral("performCustomFindPanelAction");
inline const QString orderFrontFontForegroundColorPanel = QStringLiteral("orderFrontFontForegroundColorPanel");
inline const QString orderFrontFontBackgroundColorPanel = QStringLiteral("orderFrontFontBackgroundColorPanel");

// The selected text's case and the paragraphs' order.
inline const QString uppercaseSelectedText = QStringLiteral("uppercaseSelectedText");
inline const QString lowercaseSelectedText = QStringLiteral("lowercaseSelectedText");
inline const QString titleCaseSelectedText = QStringLiteral("titleCaseSelectedText");
inline const QString smallCapsSelectedText = QStringLiteral("smallCapsSelectedText");
inline const QString removeSmallCapsFromSelectedText = QStringLiteral("removeSmallCapsFromSelectedText");
inline const QString sortParagraphs = QStringLiteral("sortParagraphs");

// Selecting.
inline const QString selectSentence = QStringLiteral("selectSentence");
inline const QString selectSentenceWithSpaces = QStringLiteral("selectSentenceWithSpaces");

// Links, indents and tabs, and lists.
inline const QString orderFrontLinkPanel = QStringLiteral("orderFrontLinkPanel");
inline const QString orderFrontIndentsAndTabsPanel = QStringLiteral("orderFrontIndentsAndTabsPanel");
inline const QString changeListStyleFromMenu = QStringLiteral("changeListStyleFromMenu");
inline const QString cycleListStyle = QStringLiteral("cycleListStyle");
inline const QString orderFrontListPanel = QStringLiteral("orderFrontListPanel");
inline const QString increaseIndents = QStringLiteral("increaseIndents");
inline const QString decreaseIndents = QStringLiteral("decreaseIndents");
inline const QString lookUpSelectedRangeInGoogle = QStringLiteral("lookUpSelectedRangeInGoogle");

// Moving paragraphs, keeping them with the next, and striking text through.
inline const QString moveParagraphsUp = QStringLiteral("moveParagraphsUp");
inline const QString moveParagraphsDown = QStringLiteral("moveParagraphsDown");
inline const QString changeKeepWithNext = QStringLiteral("changeKeepWithNext");
inline const QString toggleKWNCanSplit = QStringLiteral("toggleKWNCanSplit");
inline const QString strikethrough = QStringLiteral("strikethrough");

// Copying and pasting formatting, and tables.
inline const QString copyFormatting = QStringLiteral("copyFormatting");
inline const QString pasteFormatting = QStringLiteral("pasteFormatting");
inline const QString orderFrontTablePanel = QStringLiteral("orderFrontTablePanel");

// A popover toolbar item's menu form: it shows the item's panel.
inline const QString showPopoverPanel = QStringLiteral("showPopoverPanel");

} // namespace jxcommand
