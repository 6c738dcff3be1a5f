/*
 * Turns a property list or a MIME message into one main resource and a table of subresources keyed
 * by their fully encoded URL. fromFile picks the parser by extension, and both parsers pass what
 * is not the main resource to addSubresource, where the first entry for a URL wins. Lookups go
 * through resourceForURL, which tries the main resource before the table. When the page is read as
 * rich text, its pictures are asked for through a callback that uses the same lookup.
 */
#include "app/projectfiles/PLMWebArchive.h"

#include "platform/foundation/PropertyList.h"
#include "platform/text/io/HtmlReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace plmwebarchive {

std::optional<PLMWebArchiveResource> resourceFromDictionary(const QVariant& value)
{
    const QVariantMap dictionary = value.toMap();
    // A value that is not a map converts to an empty one, so it fails the type check below just
    // like a dictionary without data. The other fields may be absent and then stay empty.
    const QVariant data = dictionary.value(QStringLiteral("WebResourceData"));
    if (data.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    PLMWebArchiveResource resource;
    resource.data = data.toByteArray();
    resource.mimeType = dictionary.value(QStringLiteral("WebResourceMIMEType")).toString();
    resource.textEncodingName = dictionary.value(QStringLiteral("WebResourceTextEncodingName")).toString();
    resource.url = QUrl(dictionary.value(QStringLiteral("WebResourceURL")).toString());
    return resource;
}

// A MIME header block: names in lower case, folded lines joined.
using Headers = QHash<QString, QString>;

Headers parseHeaders(const QList<QByteArray>& lines)
{
    Headers headers;
    QString last;
    for (const QByteArray& line : lines) {
        // A line that starts with a blank continues the header before it: "Content-Type:
        // multipart/related;" followed by a tab and "boundary=x" is stored as "multipart/related;
        // boundary=x".
        if ((line.startsWith(' ') || line.startsWith('\t')) && !last.isEmpty()) {
            headers[last] += QLatin1Char(' ') + QString::fromUtf8(line.trimmed());
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        last = QString::fromLatin1(line.left(colon)).trimmed().toLower();
        // A repeated header replaces the earlier one, and last remembers the name so that folded
        // lines find their entry.
        headers.insert(last, QString::fromUtf8(line.mid(colon + 1)).trimmed());
    }
    return headers;
}

// "text/html; charset=\"utf-8\"" -> the value before the first semicolon, and its parameters (names lower case).
QString headerValue(const QString& header, QHash<QString, QString>* parameters = nullptr)
{
    const QStringList parts = header.split(QLatin1Char(';'));
    if (parameters) {
        for (qsizetype i = 1; i < parts.size(); ++i) {
            // Splitting at the first equals sign keeps later ones in the value, so boundary="a=b"
            // gives a=b once the quotes are off.
            const qsizetype equals = parts[i].indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            QString value = parts[i].mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            parameters->insert(parts[i].left(equals).trimmed().toLower(), value);
        }
    }
    // The main value is lowered so callers can compare it with plain literals, while parameter
    // values keep their case because a boundary must match the body byte for byte.
    return parts.value(0).trimmed().toLower();
}

QByteArray decodeQuotedPrintable(const QByteArray& input)
{
    QByteArray output;
    // Decoding can shorten the data but not lengthen it, so the input's size is enough.
    output.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c != '=') {
            output.append(c);
            continue;
        }
        // An equals sign at the end of a line joins it to the next one, so both the sign and the
        // line ending vanish. The same is done below for CR LF.
        if (i + 1 < input.size() && input[i + 1] == '\n') { // soft line break
            ++i;
            continue;
        }
        if (i + 2 < input.size() && input[i + 1] == '\r' && input[i + 2] == '\n') {
            i += 2;
            continue;
        }
        bool ok = false;
        const int byte = input.mid(i + 1, 2).toInt(&ok, 16);
        // "=3D" becomes the byte 0x3D, an equals sign. The length test demands two characters
        // after the sign, because mid() would return a single digit at the end of input and "=4"
        // would otherwise decode. Anything malformed keeps its equals sign, and the characters
        // after it are handled in their turn.
        if (ok && i + 2 < input.size()) {
            output.append(char(byte));
            i += 2;
        } else {
            output.append(c);
        }
    }
    return output;
}

QList<QByteArray> splitLines(const QByteArray& block)
{
    // Splitting at LF and then dropping a trailing CR gives the same lines for both kinds of line
    // ending.
    QList<QByteArray> lines = block.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Splits a message into its header block and body at the first empty line.
std::pair<Headers, QByteArray> splitMessage(const QByteArray& message)
{
    qsizetype end = message.indexOf("\r\n\r\n");
    qsizetype bodyStart = end + 4;
    const qsizetype lfEnd = message.indexOf("\n\n");
    // Whichever blank line comes first ends the headers, so an LF message whose body happens to
    // contain CR LF pairs is still cut in the right place. The body start moves along with it,
    // since the separator is two bytes long here and four above.
    if (lfEnd >= 0 && (end < 0 || lfEnd < end)) {
        end = lfEnd;
        bodyStart = lfEnd + 2;
    }
    // Without a blank line the whole message counts as headers and the body is empty.
    if (end < 0)
        return {parseHeaders(splitLines(message)), QByteArray()};
    return {parseHeaders(splitLines(message.left(end))), message.mid(bodyStart)};
}

} // namespace plmwebarchive

using namespace plmwebarchive;

std::optional<PLMWebArchive> PLMWebArchive::fromWebArchiveData(const QByteArray& bytes)
{
    const std::optional<QVariant> list = platform::readPropertyList(bytes);
    if (!list || list->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap root = list->toMap();
    // The main resource is required, while an entry in the subresource list that has no data is
    // merely skipped.
    std::optional<PLMWebArchiveResource> main = resourceFromDictionary(root.value(QStringLiteral("WebMainResource")));
    if (!main)
        return std::nullopt;
    PLMWebArchive archive;
    archive.m_mainResource = std::move(*main);
    for (const QVariant& entry : root.value(QStringLiteral("WebSubresources")).toList())
        if (std::optional<PLMWebArchiveResource> resource = resourceFromDictionary(entry))
            archive.addSubresource(std::move(*resource));
    return archive;
}

std::optional<PLMWebArchive> PLMWebArchive::fromMHTMLData(const QByteArray& bytes)
{
    const auto [headers, body] = splitMessage(bytes);
    QHash<QString, QString> parameters;
    const QString type = headerValue(headers.value(QStringLiteral("content-type")), &parameters);
    const QString boundary = parameters.value(QStringLiteral("boundary"));
    // The type was lowered by headerValue, so its case in the message does not matter. Without a
    // boundary the parts cannot be told apart.
    if (!type.startsWith(QLatin1String("multipart/")) || boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary.toUtf8();
    QString startID = parameters.value(QStringLiteral("start"));
    QList<PLMWebArchiveResource> resources;
    QList<QString> contentIDs;
    // Text before the first delimiter is skipped by this search. With the boundary "x", parts open
    // at "--x" and the message closes at "--x--".
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        qsizetype partStart = position + delimiter.size();
        if (body.mid(partStart, 2) == "--")
            break; // the closing delimiter
        const qsizetype lineEnd = body.indexOf('\n', partStart);
        if (lineEnd < 0)
            break;
        // The rest of the delimiter line is passed over, so the part begins with its own headers.
        partStart = lineEnd + 1;
        const qsizetype next = body.indexOf(delimiter, partStart);
        // When no further delimiter follows, the length -1 takes everything to the end, so a
        // message cut short still yields its last part.
        QByteArray part = body.mid(partStart, next < 0 ? -1 : next - partStart);
        // The line break in front of a delimiter belongs to the delimiter, not to the content, so
        // exactly one is removed.
        if (part.endsWith("\r\n"))
            part.chop(2);
        else if (part.endsWith('\n'))
            part.chop(1);
        const auto [partHeaders, content] = splitMessage(part);
        QHash<QString, QString> partParameters;
        PLMWebArchiveResource resource;
        resource.mimeType = headerValue(partHeaders.value(QStringLiteral("content-type")), &partParameters);
        resource.textEncodingName = partParameters.value(QStringLiteral("charset"));
        const QString encoding = headerValue(partHeaders.value(QStringLiteral("content-transfer-encoding")));
        // Other encodings, or none, leave the bytes as they stand.
        if (encoding == QLatin1String("base64"))
            resource.data = QByteArray::fromBase64(content);
        else if (encoding == QLatin1String("quoted-printable"))
            resource.data = decodeQuotedPrintable(content);
        else
            resource.data = content;
        resource.url = QUrl(partHeaders.value(QStringLiteral("content-location")));
        QString contentID = partHeaders.value(QStringLiteral("content-id"));
        // The angle brackets are stripped here and from the start parameter below, so that the two
        // compare equal.
        if (contentID.startsWith(QLatin1Char('<')) && contentID.endsWith(QLatin1Char('>')))
            contentID = contentID.mid(1, contentID.size() - 2);
        // A part known just by its ID gets the address by which HTML refers to it: "<img1>"
        // becomes "cid:img1".
        if (resource.url.isEmpty() && !contentID.isEmpty())
            resource.url = QUrl(QStringLiteral("cid:") + contentID);
        resources.append(std::move(resource));
        // Both lists grow together, even for an empty ID, because an index found in contentIDs is
        // used to pick from resources.
        contentIDs.append(contentID);
        position = next;
    }
    if (resources.isEmpty())
        return std::nullopt;
    if (startID.startsWith(QLatin1Char('<')) && startID.endsWith(QLatin1Char('>')))
        startID = startID.mid(1, startID.size() - 2);
    // The main part: the one the "start" parameter names, else the first HTML part, else the first.
    qsizetype mainIndex = startID.isEmpty() ? -1 : contentIDs.indexOf(startID);
    // The test on mainIndex skips the loop when the start parameter found its part, and otherwise
    // stops it at the first HTML part.
    for (qsizetype i = 0; mainIndex < 0 && i < resources.size(); ++i)
        if (resources[i].mimeType == QLatin1String("text/html"))
            mainIndex = i;
    if (mainIndex < 0)
        mainIndex = 0;
    PLMWebArchive archive;
    // Taking the main part out of the list leaves just the subresources for the loop below. The
    // index is in range because an empty list has already returned.
    archive.m_mainResource = resources.takeAt(mainIndex);
    for (PLMWebArchiveResource& resource : resources)
        archive.addSubresource(std::move(resource));
    return archive;
}

std::optional<PLMWebArchive> PLMWebArchive::fromFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    const bool webArchive = extension == QLatin1String("webarchive");
    if (!webArchive && extension != QLatin1String("mht") && extension != QLatin1String("mhtml"))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return webArchive ? fromWebArchiveData(bytes) : fromMHTMLData(bytes);
}

void PLMWebArchive::addSubresource(PLMWebArchiveResource resource)
{
    const QString key = resource.url.toString(QUrl::FullyEncoded);
    // A resource without a URL could not be looked up and is dropped, and a second one for the
    // same URL is ignored. subresourceCount can therefore be lower than the number of parts read.
    if (!key.isEmpty() && !m_subresources.contains(key))
        m_subresources.insert(key, std::move(resource));
}

const PLMWebArchiveResource* PLMWebArchive::resourceForURL(const QUrl& url) const
{
    const QString key = url.toString(QUrl::FullyEncoded);
    // The emptiness test keeps an empty address from matching a main resource that has none. The
    // returned pointer leads into this archive, so it must not outlive the archive or be kept
    // across a change to it.
    if (!m_mainResource.url.isEmpty() && key == m_mainResource.url.toString(QUrl::FullyEncoded))
        return &m_mainResource;
    const auto found = m_subresources.constFind(key);
    return found == m_subresources.constEnd() ? nullptr : &found.value();
}

std::optional<platform::AttributedString> PLMWebArchive::mainResourceAttributedText() const
{
    platform::HtmlReader::Pictures pictures;
    // The callback captures this, so it may run only while the archive exists. It answers nothing
    // for the main resource itself, since the page is not one of its own pictures.
    pictures.resource = [this](const QUrl& url) -> std::optional<QByteArray> {
        if (const PLMWebArchiveResource* resource = resourceForURL(url); resource && resource != &m_mainResource)
            return resource->data;
        return std::nullopt;
    };
    return platform::HtmlReader::read(mainResourceText(), m_mainResource.url, std::nullopt, pictures);
}

QString PLMWebArchive::mainResourceText() const
{
    const QString name
        = m_mainResource.textEncodingName.isEmpty() ? QStringLiteral("UTF-8") : m_mainResource.textEncodingName;
    QStringDecoder decoder(name.toLatin1().constData());
    // An encoding name the decoder does not know makes it invalid, and UTF-8 then takes over so
    // that some text still comes out.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(m_mainResource.data);
}
