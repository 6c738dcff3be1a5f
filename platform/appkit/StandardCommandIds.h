#pragma once

#include <QString>

// The ids of the standard commands the platform's own objects answer (the text view, the window controller,
// the application, the document and its controller, the font and colour panels), each defined once. The
// framework's views and the program's rooms answer and send them under these ids; the program's own
// commands are defined by the program.
namespace platform::command {

// Editing: the text view, and every view that edits a selection of its own.
inline const QString undo = QStringLiteral("undo");
inline const QString redo = QStringLiteral("redo");
inline const QString cut = QStringLiteral("cut");
inline const QString copy = QStringLiteral("copy");
inline const QString paste = QStringLiteral("paste");
inline const QString pasteAsPlainText = QStringLiteral("pasteAsPlainText");
inline const QString deleteSelection = QStringLiteral("delete");
inline const QString selectAll = QStringLiteral("selectAll");

// The text's formatting, fonts and rulers, speech and spelling.
inline const QString underline = QStringLiteral("underline");
inline const QString changeColor = QStringLiteral("changeColor");
inline const QString changeFont = QStringLiteral("changeFont");
inline const QString orderFrontFontPanel = QStringLiteral("orderFrontFontPanel");
inline const QString copyFont = QStringLiteral("copyFont");
inline const QString pasteFont = QStringLiteral("pasteFont");
inline const QString copyRuler = QStringLiteral("copyRuler");
inline const QString pasteRuler = QStringLiteral("pasteRuler");
inline const QString startSpeaking = QStringLiteral("startSpeaking");
inline const QString stopSpeaking = QStringLiteral("stopSpeaking");
inline const QString modifyFont = QStringLiteral("modifyFont");
inline const QString subscript = QStringLiteral("subscript");
inline const QString superscript = QStringLiteral("superscript");
inline const QString orderFrontColorPanel = QStringLiteral("orderFrontColorPanel");
inline const QString checkSpelling = QStringLiteral("checkSpelling");
inline const QString showGuessPanel = QStringLiteral("showGuessPanel");

// Windows and the application.
inline const QString performClose = QStringLiteral("performClose");
inline const QString performMiniaturize = QStringLiteral("performMiniaturize");
inline const QString terminate = QStringLiteral("terminate");
inline const QString arrangeInFront = QStringLiteral("arrangeInFront");

// Documents and the document controller ("openRecentDocument" takes the URL from the sender's represented
// object).
inline const QString saveDocument = QStringLiteral("saveDocument");
inline const QString saveDocumentAs = QStringLiteral("saveDocumentAs");
inline const QString saveDocumentTo = QStringLiteral("saveDocumentTo");
inline const QString revertDocumentToSaved = QStringLiteral("revertDocumentToSaved");
inline const QString newDocument = QStringLiteral("newDocument");
inline const QString openDocument = QStringLiteral("openDocument");
inline const QString openRecentDocument = QStringLiteral("openRecentDocument");
inline const QString clearRecentDocuments = QStringLiteral("clearRecentDocuments");

} // namespace platform::command
