#include "platform/foundation/TextDecoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <uchardet.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

namespace platform::TextDecoding {

namespace {

// Below this ICU's guesses are mostly noise (its own scale runs from 0 to 100).
constexpr int32_t minimumConfidence = 10;
// How far the file's first lines reach, where a declaration of its encoding stands (what browsers look at).
constexpr qsizetype declarationReach = 2048;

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

// Text files hold no control characters beyond tab, line breaks and form feeds: none of C0 (an escape byte is
// an ISO-2022 shift, a zero byte half of a UTF-16 unit, never text) and none of C1 (what a Windows code page's
// punctuation becomes read as ISO-8859-1).
bool isStrayControlCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != u'\f';
}

bool looksLikeText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar character) {
        return isStrayControlCharacter(character) || (character.unicode() >= 0x7F && character.unicode() < 0xA0);
    });
}

// The text in the encoding when it decodes cleanly into text.
std::optional<QString> textInEncoding(const QByteArray& data, const char* encoding, QString* encodingName)
{
    std::optional<QString> text = decodeStrictly(data, encoding);
    if (!text || !looksLikeText(*text))
        return std::nullopt;
    if (encodingName)
        *encodingName = QString::fromLatin1(encoding);
    return text;
}

// UTF-32 or UTF-16 without a byte-order mark, told by the zero bytes that the high halves of Latin text make,
// which a text file in any other encoding never holds; the zeros of the high halves stand first in big-endian
// units, last in little-endian ones. The first of the encodings that decodes the data into text.
std::optional<QString> textOfUnmarkedUnicode(const QByteArray& data, QString* encodingName)
{
    const qsizetype zeros = data.count('\0');
    if (zeros * 4 < data.size() || data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE")
        || data.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return std::nullopt;
    qsizetype evenZeros = 0;
    for (qsizetype index = 0; index < data.size(); index += 2)
        evenZeros += data.at(index) == '\0' ? 1 : 0;
    const bool bigEndian = evenZeros * 2 >= zeros;
    const char* const encodings[] = {bigEndian ? "UTF-32BE" : "UTF-32LE", bigEndian ? "UTF-16BE" : "UTF-16LE",
        bigEndian ? "UTF-32LE" : "UTF-32BE", bigEndian ? "UTF-16LE" : "UTF-16BE"};
    for (const char* encoding : encodings) {
        if (data.size() % (encoding[4] == '3' ? 4 : 2) != 0)
            continue;
        if (std::optional<QString> text = textInEncoding(data, encoding, encodingName))
            return text;
    }
    return std::nullopt;
}

// The ISO-2022 sets whose escapes the 7-bit data holds, in the order they are tried: Japanese (JIS X 0208,
// 0212, JIS Roman and half-width katakana), Korean (KS C 5601), Chinese (GB 2312, CNS 11643).
QList<const char*> iso2022Encodings(const QByteArray& data)
{
    if (!data.contains('\x1B')
        || std::any_of(data.begin(), data.end(), [](char byte) { return uint8_t(byte) >= 0x80; }))
        return {};
    bool japanese = false;
    bool korean = false;
    bool chinese = false;
    for (qsizetype escape = data.indexOf('\x1B'); escape >= 0; escape = data.indexOf('\x1B', escape + 1)) {
        const QByteArray sequence = data.mid(escape + 1, 3);
        if (sequence.startsWith("$@") || sequence.startsWith("$B") || sequence.startsWith("$(D")
            || sequence.startsWith("(J") || sequence.startsWith("(I"))
            japanese = true;
        else if (sequence.startsWith("$)C"))
            korean = true;
        else if (sequence.startsWith("$)A") || sequence.startsWith("$)G") || sequence.startsWith("$)E")
            || sequence.startsWith("$*H") || sequence.startsWith("$+"))
            chinese = true;
    }
    QList<const char*> encodings;
    if (japanese)
        encodings << "ISO-2022-JP"
                  << "ISO-2022-JP-2";
    if (korean)
        encodings << "ISO-2022-KR";
    if (chinese)
        encodings << "ISO-2022-CN"
                  << "ISO-2022-CN-EXT";
    return encodings;
}

std::optional<QString> textOfISO2022Set(const QByteArray& data, QString* encodingName)
{
    for (const char* encoding : iso2022Encodings(data)) {
        if (std::optional<QString> text = textInEncoding(data, encoding, encodingName))
            return text;
    }
    return std::nullopt;
}

// The converter name for an encoding a file declares or a detector names, as browsers read the labels: a page
// labelled Latin-1 or ASCII is written in windows-1252, one labelled EUC-KR or Shift JIS in the Windows
// superset of the encoding. Empty for a label that cannot be right for data that is not UTF-8 (a Unicode
// encoding without its mark).
QByteArray converterNameOfLabel(const QByteArray& label)
{
    const QByteArray name = label.trimmed().toLower();
    if (name.isEmpty() || name.startsWith("utf") || name.startsWith("ucs") || name == "unicode"
        || name == "x-user-defined")
        return {};
    static const std::pair<const char*, const char*> aliases[] = {{"iso-8859-1", "windows-1252"},
        {"iso8859-1", "windows-1252"}, {"iso_8859-1", "windows-1252"}, {"latin1", "windows-1252"},
        {"l1", "windows-1252"}, {"us-ascii", "windows-1252"}, {"ascii", "windows-1252"}, {"iso-8859-9", "windows-1254"},
        {"latin5", "windows-1254"}, {"iso-8859-11", "windows-874"}, {"tis-620", "windows-874"},
        {"euc-kr", "windows-949"}, {"ks_c_5601-1987", "windows-949"}, {"uhc", "windows-949"}, {"cp949", "windows-949"},
        {"shift_jis", "windows-31j"}, {"shift-jis", "windows-31j"}, {"sjis", "windows-31j"}, {"x-sjis", "windows-31j"},
        {"ms_kanji", "windows-31j"}, {"gb2312", "GB18030"}, {"gbk", "GB18030"}, {"x-gbk", "GB18030"},
        {"euc-cn", "GB18030"}, {"mac-cyrillic", "x-mac-cyrillic"}, {"mac-centraleurope", "x-mac-centraleurroman"}};
    for (const auto& [alias, converter] : aliases) {
        if (name == alias)
            return converter;
    }
    return name;
}

// The encoding the file's first lines name: an XML declaration's, else a "charset=" (a web page's meta tag,
// a mail or news header).
QByteArray declaredEncoding(const QByteArray& data)
{
    const QString head = QString::fromLatin1(data.left(declarationReach));
    static const QRegularExpression xmlDeclaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._:\-]+)["'])"));
    static const QRegularExpression charset(
        QStringLiteral(R"(\bcharset\s*=\s*["']?([A-Za-z0-9._:\-]+))"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = xmlDeclaration.match(head); match.hasMatch())
        return match.captured(1).toLatin1();
    if (const QRegularExpressionMatch match = charset.match(head); match.hasMatch())
        return match.captured(1).toLatin1();
    return {};
}

// uchardet's reading of the data: it knows the code pages of Cyrillic, Greek, Hebrew, Thai and East Asian
// writers' files that ICU's detector misses.
QByteArray uchardetEncoding(const QByteArray& data)
{
    std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), data.constData(), size_t(data.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    return name ? QByteArray(name) : QByteArray();
}

std::optional<QString> textByICUDetection(const QByteArray& data, QString* encodingName)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    if (U_FAILURE(status))
        return std::nullopt;
    // Markup (tags, entities) says nothing of the text's language: the detector looks past it.
    ucsdet_enableInputFilter(detector.get(), true);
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
        if (std::optional<QString> text = textInEncoding(data, name, encodingName))
            return text;
    }
    return std::nullopt;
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
    if (std::optional<QString> text = textOfUnmarkedUnicode(data, encodingName))
        return text;
    if (std::optional<QString> text = textOfISO2022Set(data, encodingName))
        return text;
    if (const QByteArray declared = converterNameOfLabel(declaredEncoding(data)); !declared.isEmpty()) {
        if (std::optional<QString> text = textInEncoding(data, declared.constData(), encodingName))
            return text;
    }
    if (const QByteArray detected = converterNameOfLabel(uchardetEncoding(data)); !detected.isEmpty()) {
        if (std::optional<QString> text = textInEncoding(data, detected.constData(), encodingName))
            return text;
    }
    return textByICUDetection(data, encodingName);
}

std::optional<QString> stringFromTextFileData(const QByteArray& data, QString* encodingName)
{
    // Both are valid UTF-8 as well, which would keep their zero or escape bytes as text.
    if (std::optional<QString> text = textOfUnmarkedUnicode(data, encodingName))
        return text;
    if (std::optional<QString> text = textOfISO2022Set(data, encodingName))
        return text;
    if (std::optional<QString> text = stringFromUTF8Data(data)) {
        if (encodingName)
            *encodingName = QStringLiteral("UTF-8");
        text->removeIf(isStrayControlCharacter);
        return text;
    }
    return stringByDetectingEncoding(data, encodingName);
}

QString stringFromMacRomanData(const QByteArray& data)
{
    return decodeStrictly(data, "macintosh").value_or(QString::fromLatin1(data));
}

} // namespace platform::TextDecoding
