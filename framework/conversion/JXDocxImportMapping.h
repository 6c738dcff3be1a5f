#pragma once

#include "framework/AppKitExport.h"
#include "framework/styles/JXStylesManager.h" // JXDocxStyleName, shared with the styles manager
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

// The attributes the DOCX reader leaves in the text it reads (each constant's text is its name).
inline const QString JXDocxParagraphStyleAttributeName = QStringLiteral("JXDocxParagraphStyleAttributeName");
inline const QString JXDocxCharacterStyleAttributeName = QStringLiteral("JXDocxCharacterStyleAttributeName");
// Any value: the run is the text of a comment, footnote or endnote made inline.
inline const QString JXDocxInlineCommentAttributeName = QStringLiteral("JXDocxInlineCommentAttributeName");
inline const QString JXDocxInlineFootnoteAttributeName = QStringLiteral("JXDocxInlineFootnoteAttributeName");
inline const QString JXDocxInlineEndnoteAttributeName = QStringLiteral("JXDocxInlineEndnoteAttributeName");
// The anchor of a comment that stays linked: a dictionary with the comment's text and, maybe, its author.
inline const QString JXDocxLinkedCommentAttributeName = QStringLiteral("JXDocxLinkedCommentAttributeName");
inline const QString JXDocxLinkedCommentText = QStringLiteral("Text");
inline const QString JXDocxLinkedCommentAuthor = QStringLiteral("Author");
// The anchor of a note that stays linked: the note's text (a string or an attributed string).
inline const QString JXDocxLinkedFootnoteAttributeName = QStringLiteral("JXDocxLinkedFootnoteAttributeName");
inline const QString JXDocxLinkedEndnoteAttributeName = QStringLiteral("JXDocxLinkedEndnoteAttributeName");

// Reader options that the mapping looks at: lists of {JXDocxStyleName, JXDocxAllowedStyleIdentifier} for
// the project's styles; with them the reader's style attributes hold project style IDs.
inline const QString JXDocxAllowedParagraphStyleNamesAndIDsOption
    = QStringLiteral("JXDocxAllowedParagraphStyleNamesAndIDsOption");
inline const QString JXDocxAllowedCharacterStyleNamesAndIDsOption
    = QStringLiteral("JXDocxAllowedCharacterStyleNamesAndIDsOption");
inline const QString JXDocxAllowedStyleIdentifier = QStringLiteral("JXDocxAllowedStyleIdentifier");
// Options for the reader only.
inline const QString JXDocxConvertFootnotesToInlineOption = QStringLiteral("JXDocxConvertFootnotesToInlineOption");
inline const QString JXDocxConvertCommentsToInlineOption = QStringLiteral("JXDocxConvertCommentsToInlineOption");
inline const QString JXDocxFootnoteMarker = QStringLiteral("JXDocxFootnoteMarker");
// Boolean: a right indent stays measured from the right margin (a negative tail indent).
inline const QString JXDocxAllowsNegativeTailIndents = QStringLiteral("JXDocxAllowsNegativeTailIndents");

// The error domain of DOCX reading.
inline const QString JXDocxErrorDomain = QStringLiteral("JXDocxErrorDomain");

namespace JXAttributedStringDocxAdditions {

// The DOCX reader: file, options, document attributes out (the file's styles and defaults), error out; the
// text with the reader attributes above, or nothing when the file does not read.
using DocxReader = std::function<std::optional<platform::AttributedString>(
    const QUrl& url, const QVariantMap& options, QVariantMap* documentAttributes, platform::Error* error)>;

// The reader that DOCX import calls. Until a reader is installed, every file is reported as unreadable.
JX_EXPORT const DocxReader& docxReader();
JX_EXPORT void setDocxReader(DocxReader reader);

} // namespace JXAttributedStringDocxAdditions

namespace JXAttributedStringAdditions {

// A DOCX file read by the installed reader with the reader's attributes turned into the program's own;
// nothing (and the reader's error) when the reader gives nothing.
JX_EXPORT std::optional<platform::MutableAttributedString>
initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
    const QUrl& url, const QVariantMap& options, QVariantMap* documentAttributes, platform::Error* error);

// The mapping itself: with the allowed-style options, the reader's style attributes become style IDs
// (without them they stay); inline comments become red inline annotations, inline footnotes and endnotes
// inline footnotes, linked comments comments (with their authors; without text, nothing), linked footnotes
// and endnotes linked footnotes. The reader's note attributes are removed.
JX_EXPORT void convertDocxReaderAttributesToPlumenerAttributes(
    platform::MutableAttributedString& text, const QVariantMap& options);

} // namespace JXAttributedStringAdditions

// The highlight colour names of DOCX (the values of a run's highlight).
namespace JXColorDocxAdditions {

// The fifteen names and their colours, made once.
JX_EXPORT const QMap<QString, QColor>& docxHighlightColorsByName();
// The colour of a name (letter case counts); nothing for "none" and any name not in the table.
JX_EXPORT std::optional<QColor> colorForDocxHighlightName(const QString& name);
// The name for any colour: greys (and colours too pale to have a hue, saturation below 0.1) by their
// brightness, others by hue band and brightness; "none" for white and for a colour with no RGB form.
JX_EXPORT QString docxHighlightName(const QColor& color);

} // namespace JXColorDocxAdditions
