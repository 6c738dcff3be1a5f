#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QString>

// The one way the project document turns an item's texts into the files of its item folder and back: the
// project-package RTF of the text ("content.rtf", "notes.rtf") with its styles string ("content.styles",
// "notes.styles"). The comments of a main text live in "content.comments" beside it.
namespace PLMItemTextFiles {

// The text of a text file. stylesString is the string of the styles file (null when there is none);
// projectPath resolves linked images. Data that is not RTF, or RTF that cannot be parsed, reads as its
// characters and sets error, so that the caller keeps the file aside before a save replaces it.
PLM_EXPORT platform::MutableAttributedString attributedStringFromData(const QByteArray& data,
    const QString& stylesString, const QString& projectPath, bool isNotesText, platform::Error* error = nullptr);

// The file data of a whole text and, through stylesString, its styles string (null when it uses none).
PLM_EXPORT QByteArray dataFromAttributedString(
    const platform::AttributedString& text, const QString& projectPath, bool isNotesText, QString* stylesString);

// The digests by which a save tells whether a file's contents changed since it was loaded: SHA-1 (40
// lower-case hexadecimal characters) of the text's file data and its styles string, and of the comments
// file's XML of a main text ("" for none). Equal texts give equal digests; any change that reaches the file
// changes its digest.
PLM_EXPORT QString digestOfText(const platform::AttributedString& text, const QString& projectPath, bool isNotesText);
PLM_EXPORT QString digestOfComments(const platform::AttributedString& text);
// The same from the file data and styles string already made, and from the comments' XML (null: none).
PLM_EXPORT QString digestOfData(const QByteArray& data, const QString& stylesString);
PLM_EXPORT QString digestOfCommentsXML(const platform::XMLElement& comments);

} // namespace PLMItemTextFiles
