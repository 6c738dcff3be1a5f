#include "PLMItemTextFiles.h"

#include "framework/foundation/DataSHA1.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

namespace PLMItemTextFiles {

platform::MutableAttributedString attributedStringFromData(
    const QByteArray& data, const QString& stylesString, const QString& projectPath, bool isNotesText)
{
    Q_UNUSED(stylesString);
    Q_UNUSED(projectPath);
    Q_UNUSED(isNotesText);
    if (data.isEmpty())
        return {};
    if (const auto text = platform::RtfReader::read(data))
        return platform::MutableAttributedString(*text);
    return platform::MutableAttributedString(QString::fromUtf8(data));
}

QByteArray dataFromAttributedString(
    const platform::AttributedString& text, const QString& projectPath, bool isNotesText, QString* stylesString)
{
    Q_UNUSED(projectPath);
    Q_UNUSED(isNotesText);
    if (stylesString)
        *stylesString = QString();
    return platform::RtfWriter::write(text);
}

QString digestOfText(const platform::AttributedString& text, const QString& projectPath, bool isNotesText)
{
    QString stylesString;
    QByteArray bytes = dataFromAttributedString(text, projectPath, isNotesText, &stylesString);
    bytes += '\0';
    bytes += stylesString.toUtf8();
    if (!isNotesText) {
        bytes += '\0';
        const platform::XMLElement comments = JXAttributedStringCommentedTextAdditions::commentsXMLRepresentation(text);
        if (!comments.isNull())
            bytes += comments.XMLString().toUtf8();
    }
    return DataSHA1::sha1DigestString(bytes);
}

} // namespace PLMItemTextFiles
