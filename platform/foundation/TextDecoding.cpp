#include "platform/foundation/TextDecoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <QStringDecoder>
#include <memory>

namespace platform::TextDecoding {

namespace {

// Below this ICU's guesses are mostly noise (its own scale runs from 0 to 100).
constexpr int32_t minimumConfidence = 10;

// Decodes with ICU, refusing any byte sequence that is not of the encoding.
std::optional<QString> decodeStrictly(const QByteArray& data, const char* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(encoding, &status), &ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    QString result(data.size() * 2 + 2, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(result.data()),
        int32_t(result.size()), data.constData(), int32_t(data.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    result.truncate(length);
    return result;
}

// Text files hold no control characters beyond tab, line breaks and form feeds.
bool looksLikeText(const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != u'\f')
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> stringFromUTF8Data(const QByteArray& data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QString> stringByDetectingEncoding(const QByteArray& data, QString* encodingName)
{
    struct Mark {
        const char* bytes;
        int size;
        const char* encoding;
    };
    // Longest first, so that UTF-32 LE is not taken for UTF-16 LE.
    static const Mark marks[] = {{"\x00\x00\xFE\xFF", 4, "UTF-32BE"}, {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
        {"\xEF\xBB\xBF", 3, "UTF-8"}, {"\xFE\xFF", 2, "UTF-16BE"}, {"\xFF\xFE", 2, "UTF-16LE"}};
    for (const Mark& mark : marks) {
        if (data.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            std::optional<QString> text = decodeStrictly(data.mid(mark.size), mark.encoding);
            if (text && encodingName)
                *encodingName = QString::fromLatin1(mark.encoding);
            return text;
        }
    }
    if (data.isEmpty())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    if (U_FAILURE(status))
        return std::nullopt;
    ucsdet_setText(detector.get(), data.constData(), int32_t(data.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    for (int32_t i = 0; i < count; ++i) {
        if (ucsdet_getConfidence(matches[i], &status) < minimumConfidence || U_FAILURE(status))
            break;
        const char* name = ucsdet_getName(matches[i], &status);
        if (U_FAILURE(status) || !name)
            return std::nullopt;
        std::optional<QString> text = decodeStrictly(data, name);
        if (text && looksLikeText(*text)) {
            if (encodingName)
                *encodingName = QString::fromLatin1(name);
            return text;
        }
    }
    return std::nullopt;
}

QString stringFromMacRomanData(const QByteArray& data)
{
    return decodeStrictly(data, "macintosh").value_or(QString::fromLatin1(data));
}

} // namespace platform::TextDecoding
