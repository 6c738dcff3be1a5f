#pragma once

#include <QString>

// Document attributes the Fountain reader and writer take: the element paragraph styles, fonts and text
// colours by Fountain element name, the elements kept with the next one, and the look of comments.
inline const QString JXFountainElementStylesDocumentAttribute
    = QStringLiteral("JXFountainElementStylesDocumentAttribute");
inline const QString JXFountainElementFontsDocumentAttribute
    = QStringLiteral("JXFountainElementFontsDocumentAttribute");
inline const QString JXFountainElementTextColorsDocumentAttribute
    = QStringLiteral("JXFountainElementTextColorsDocumentAttribute");
inline const QString JXFountainKeepWithNextElementsAttribute
    = QStringLiteral("JXFountainKeepWithNextElementsAttribute");
inline const QString JXFountainCommentAttributesDocumentAttribute
    = QStringLiteral("JXFountainCommentAttributesDocumentAttribute");
