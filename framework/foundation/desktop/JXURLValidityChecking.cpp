/*
 * Turns a URL's query into a dictionary. The still encoded query is split at its separators first,
 * and each name and value is decoded afterwards, so that escaped separators stay part of the text.
 */
#include "framework/foundation/desktop/JXURLValidityChecking.h"

#include <QStringDecoder>
#include <optional>

namespace JXURLValidityChecking {

namespace urlquery {

// Answers -1 for anything but a hex digit, which the decoder takes as a broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text with its percent escapes decoded; nothing when an escape is broken or the bytes are not UTF-8.
std::optional<QString> removingPercentEncoding(const QByteArray& encoded)
{
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.append(encoded[i]);
            continue;
        }
        // An escape needs two more characters: "%4" at the end fails here, before the reads below
        // run past the data.
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = hexValue(encoded[i + 1]);
        const int low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%C3" gives 12 * 16 + 3 = 195, one byte of a longer UTF-8 sequence, so text is made only
        // after all bytes are gathered.
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace urlquery

QVariantMap queryAsDictionary(const QUrl& url)
{
    QVariantMap dictionary;
    const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
    if (query.isEmpty())
        return dictionary;
    for (const QByteArray& part : query.split('&')) {
        const QList<QByteArray> pieces = part.split('=');
        // "flag" gives one piece and "a=b=c" three, so both are skipped; "a=" gives two and keeps
        // an empty value.
        if (pieces.size() != 2)
            continue;
        const auto name = urlquery::removingPercentEncoding(pieces[0]);
        const auto value = urlquery::removingPercentEncoding(pieces[1]);
        if (!name || !value)
            continue;
        dictionary.insert(*name, *value);
    }
    return dictionary;
}

} // namespace JXURLValidityChecking
