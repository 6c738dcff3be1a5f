/*
 * Converts an item's main text or notes to and from RTF data with a separate styles string, and
 * takes SHA-1 digests of the results. Reading and writing build their codec options in one helper,
 * so the project path and the notes flag are passed alike in both directions. digestOfText writes
 * the text out and hashes that output through digestOfData, so it costs a full conversion; a
 * caller that already has the data can call digestOfData directly.
 */
#include "PLMItemTextFiles.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/DataSHA1.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/foundation/xml/XMLElement.h"

namespace PLMItemTextFiles {

namespace {

QVariantMap codecOptions(const QString& projectPath, bool isNotesText)
{
    QVariantMap options;
    if (!projectPath.isEmpty())
        options.insert(JXPlumenerRTFProjectPathOption, projectPath);
    if (isNotesText)
        options.insert(JXPlumenerRTFIsNotesTextOption, true);
    return options;
}

} // namespace

platform::MutableAttributedString attributedStringFromData(const QByteArray& data, const QString& stylesString,
    const QString& projectPath, bool isNotesText, platform::Error* error)
{
    // An empty file is an empty text, not a damaged one: error stays untouched.
    if (data.isEmpty())
        return {};
    QVariantMap options = codecOptions(projectPath, isNotesText);
    // Tests for null, not empty: an existing but empty styles file is still passed on.
    if (!stylesString.isNull())
        options.insert(JXPlumenerRTFStylesStringOption, stylesString);
    return JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(data, options, error);
}

QByteArray dataFromAttributedString(
    const platform::AttributedString& text, const QString& projectPath, bool isNotesText, QString* stylesString)
{
    return JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
        text, platform::Range(0, text.length()), codecOptions(projectPath, isNotesText), stylesString);
}

QString digestOfData(const QByteArray& data, const QString& stylesString)
{
    QByteArray bytes = data;
    // The zero byte marks where the data ends, so that "ab" with "c" and "a" with "bc" hash
    // differently.
    bytes += '\0';
    bytes += stylesString.toUtf8();
    return DataSHA1::sha1DigestString(bytes);
}

QString digestOfText(const platform::AttributedString& text, const QString& projectPath, bool isNotesText)
{
    QString stylesString;
    const QByteArray data = dataFromAttributedString(text, projectPath, isNotesText, &stylesString);
    return digestOfData(data, stylesString);
}

QString digestOfCommentsXML(const platform::XMLElement& comments)
{
    // Most texts have no comments: they share one digest string.
    static const QString noComments = DataSHA1::sha1DigestString(QByteArray());
    return comments.isNull() ? noComments : DataSHA1::sha1DigestString(comments.XMLString().toUtf8());
}

QString digestOfComments(const platform::AttributedString& text)
{
    return digestOfCommentsXML(JXAttributedStringCommentedTextAdditions::commentsXMLRepresentation(text));
}

} // namespace PLMItemTextFiles
