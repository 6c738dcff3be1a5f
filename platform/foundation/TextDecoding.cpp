#include "platform/foundation/TextDecoding.h"

#include "platform/foundation/IconvDecoder.h"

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
// How much of a file the detectors weigh: their verdict is settled long before, and a file of megabytes costs no
// more to detect than a page.
constexpr qsizetype detectionReach = 64 * 1024;

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

Converter openConverter(const char* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(encoding, &status), &ucnv_close);
    if (U_FAILURE(status))
        converter.reset();
    return converter;
}

bool isSingleByteEncoding(const char* encoding)
{
    const Converter converter = openConverter(encoding);
    return converter && ucnv_getMaxCharSize(converter.get()) == 1;
}

// Decodes with ICU, refusing any byte sequence that is not of the encoding.
std::optional<QString> decodeStrictly(const QByteArray& data, const char* encoding)
{
    const Converter converter = openConverter(encoding);
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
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

// A text read with what its encoding could not read standing as U+FFFD.
struct LossyText {
    QString text;
    qsizetype unreadable = 0;
    qsizetype unreadableBytes = 0;
};

// ICU's substitution, counting the sequences it stands in for.
void substituteCounting(const void* context, UConverterToUnicodeArgs* arguments, const char* codeUnits, int32_t length,
    UConverterCallbackReason reason, UErrorCode* error)
{
    if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
        auto* lossy = static_cast<LossyText*>(const_cast<void*>(context));
        ++lossy->unreadable;
        lossy->unreadableBytes += length;
    }
    UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, arguments, codeUnits, length, reason, error);
}

// Decodes with ICU, a byte sequence that is not of the encoding (a character cut short at the end too) standing
// as U+FFFD.
std::optional<LossyText> decodeLossily(const QByteArray& data, const char* encoding)
{
    const Converter converter = openConverter(encoding);
    if (!converter)
        return std::nullopt;
    LossyText lossy;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), substituteCounting, &lossy, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    lossy.text = QString(data.size() * 2 + 2, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(lossy.text.data()),
        int32_t(lossy.text.size()), data.constData(), int32_t(data.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    lossy.text.truncate(length);
    return lossy;
}

// The first bytes of the data up to the detectors' reach, cut after a byte that no two- or four-byte character
// of a legacy encoding holds (a space, a line break, punctuation), so that none is taken for damage.
QByteArray detectionSample(const QByteArray& data)
{
    if (data.size() <= detectionReach)
        return data;
    for (qsizetype end = detectionReach; end > detectionReach - 4096; --end) {
        if (uint8_t(data.at(end - 1)) < 0x30)
            return data.left(end);
    }
    return data.left(detectionReach);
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
    const qsizetype zeros = data.contains('\0') ? data.count('\0') : 0;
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
QByteArray uchardetEncoding(const QByteArray& sample)
{
    std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), &uchardet_delete);
    if (!detector)
        return {};
    // In pieces: once uchardet is sure it reads no further, which it only tells between pieces.
    constexpr qsizetype piece = 4096;
    for (qsizetype start = 0; start < sample.size(); start += piece) {
        if (uchardet_handle_data(
                detector.get(), sample.constData() + start, size_t(std::min(piece, sample.size() - start)))
            != 0)
            return {};
    }
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    return name ? QByteArray(name) : QByteArray();
}

// ICU's matches for the data, best first, with their confidence (0 to 100).
QList<std::pair<QByteArray, int32_t>> icuMatches(const QByteArray& sample)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    if (U_FAILURE(status))
        return {};
    // Markup (tags, entities) says nothing of the text's language: the detector looks past it.
    ucsdet_enableInputFilter(detector.get(), true);
    ucsdet_setText(detector.get(), sample.constData(), int32_t(sample.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return {};
    QList<std::pair<QByteArray, int32_t>> result;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t confidence = ucsdet_getConfidence(matches[i], &status);
        const char* name = ucsdet_getName(matches[i], &status);
        if (U_FAILURE(status) || !name)
            break;
        result.append({QByteArray(name), confidence});
    }
    return result;
}

std::optional<QString> textByICUDetection(const QByteArray& data, const QByteArray& sample, QString* encodingName)
{
    for (const auto& [name, confidence] : icuMatches(sample)) {
        if (confidence < minimumConfidence)
            break;
        if (std::optional<QString> text = textInEncoding(data, name.constData(), encodingName))
            return text;
    }
    return std::nullopt;
}

// ICU's confidence in the encoding (a converter name), under any of its labels; 0 when it does not consider it.
int32_t icuConfidenceIn(const QList<std::pair<QByteArray, int32_t>>& matches, const QByteArray& encoding)
{
    int32_t best = 0;
    for (const auto& [name, confidence] : matches) {
        if (converterNameOfLabel(name).compare(encoding, Qt::CaseInsensitive) == 0)
            best = std::max(best, confidence);
    }
    return best;
}

// A single-byte code page reads any byte, so a declaration of one is never proved wrong by its decoding: it is
// overruled when uchardet reads another encoding and ICU, weighing the language of both readings, is sure of that
// one and clearly less of the declared one (Cyrillic declared Western, or the KOI8-R and windows-1251 mix-up).
bool detectorsOverruleDeclaration(const QByteArray& sample, const QByteArray& declared, const QByteArray& detected)
{
    const QList<std::pair<QByteArray, int32_t>> matches = icuMatches(sample);
    const int32_t detectedConfidence = icuConfidenceIn(matches, detected);
    return detectedConfidence >= 30 && detectedConfidence >= icuConfidenceIn(matches, declared) + 20;
}

bool isHangulSyllable(QChar character)
{
    return character.unicode() >= 0xAC00 && character.unicode() <= 0xD7A3;
}

bool isKana(QChar character)
{
    return character.unicode() >= 0x3041 && character.unicode() <= 0x30FF;
}

// How much of a reading's text beyond ASCII is of the kind: at least the share (in tenths) and the count.
bool mostlyOfKind(const QString& text, bool (*ofKind)(QChar), int tenths, qsizetype atLeast)
{
    qsizetype beyondASCII = 0;
    qsizetype count = 0;
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            continue;
        ++beyondASCII;
        count += ofKind(character) ? 1 : 0;
    }
    return count >= atLeast && count * 10 >= beyondASCII * tenths;
}

// Johab, the Korean encoding of DOS and early Windows programs, which neither detector knows (and ICU cannot
// read): its syllables are built from the bits of their letters, so that a text of another encoding almost never
// decodes as Johab, let alone into Hangul.
std::optional<QString> textOfJohab(const QByteArray& data, const QByteArray& sample, QString* encodingName)
{
    IconvDecoder johab("JOHAB");
    if (!johab.isValid())
        return std::nullopt;
    const std::optional<QString> sampleText = johab.decode(sample.constData(), size_t(sample.size()), true);
    if (!sampleText || !mostlyOfKind(*sampleText, isHangulSyllable, 6, 16))
        return std::nullopt;
    std::optional<QString> text
        = sample.size() == data.size() ? sampleText : johab.decode(data.constData(), size_t(data.size()), true);
    if (!text || !looksLikeText(*text))
        return std::nullopt;
    if (encodingName)
        *encodingName = QStringLiteral("JOHAB");
    return text;
}

// A short Japanese text, a title or a line, is too little for uchardet, which takes it for a Western page; but
// kana in EUC-JP or Shift JIS make byte pairs that no Western text holds.
std::optional<QString> textOfKana(const QByteArray& data, QString* encodingName)
{
    for (const char* encoding : {"EUC-JP", "windows-31j"}) {
        QString name;
        std::optional<QString> text = textInEncoding(data, encoding, &name);
        if (text && mostlyOfKind(*text, isKana, 7, 1)) {
            if (encodingName)
                *encodingName = name;
            return text;
        }
    }
    return std::nullopt;
}

std::optional<QString> textByDetectingEncoding(const QByteArray& fileData, QString* encodingName, QString* overruled)
{
    if (std::optional<QString> text = textOfUnmarkedUnicode(fileData, encodingName))
        return text;
    if (std::optional<QString> text = textOfISO2022Set(fileData, encodingName))
        return text;
    // The end-of-file mark of DOS programs (Ctrl-Z) is no character of the text.
    QByteArray data = fileData;
    while (data.endsWith('\x1A'))
        data.chop(1);
    const QByteArray sample = detectionSample(data);
    const QByteArray detected = converterNameOfLabel(uchardetEncoding(sample));
    const QByteArray declaredLabel = declaredEncoding(data);
    if (const QByteArray declared = converterNameOfLabel(declaredLabel); !declared.isEmpty()) {
        QString declaredName;
        if (std::optional<QString> text = textInEncoding(data, declared.constData(), &declaredName)) {
            if (!detected.isEmpty() && detected.compare(declared, Qt::CaseInsensitive) != 0
                && isSingleByteEncoding(declared.constData())) {
                QString detectedName;
                std::optional<QString> detectedText = textInEncoding(data, detected.constData(), &detectedName);
                if (detectedText && detectedText != text && detectorsOverruleDeclaration(sample, declared, detected)) {
                    if (encodingName)
                        *encodingName = detectedName;
                    *overruled = QString::fromLatin1(declaredLabel);
                    return detectedText;
                }
            }
            if (encodingName)
                *encodingName = declaredName;
            return text;
        }
    }
    if (std::optional<QString> text = textOfJohab(data, sample, encodingName))
        return text;
    if (detected.isEmpty() || isSingleByteEncoding(detected.constData())) {
        if (std::optional<QString> text = textOfKana(data, encodingName))
            return text;
    }
    if (!detected.isEmpty()) {
        if (std::optional<QString> text = textInEncoding(data, detected.constData(), encodingName))
            return text;
    }
    return textByICUDetection(data, sample, encodingName);
}

struct Mark {
    const char* bytes;
    int size;
    const char* encoding;
};

// The byte-order mark the data starts with.
const Mark* byteOrderMark(const QByteArray& data)
{
    // Longest first, so that UTF-32 LE is not taken for UTF-16 LE.
    static const Mark marks[] = {{"\x00\x00\xFE\xFF", 4, "UTF-32BE"}, {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
        {"\xEF\xBB\xBF", 3, "UTF-8"}, {"\xFE\xFF", 2, "UTF-16BE"}, {"\xFF\xFE", 2, "UTF-16LE"}};
    for (const Mark& mark : marks) {
        if (data.startsWith(QByteArray::fromRawData(mark.bytes, mark.size)))
            return &mark;
    }
    return nullptr;
}

// After a byte-order mark the text is in its encoding, whatever a few damaged bytes say: they stand as U+FFFD
// and every other word is kept. Data that is mostly damage is no text of the encoding.
std::optional<TextFileReading> readingAfterMark(const QByteArray& data, const Mark& mark)
{
    std::optional<LossyText> lossy = decodeLossily(data.mid(mark.size), mark.encoding);
    if (!lossy || lossy->unreadable * 4 > lossy->text.size())
        return std::nullopt;
    return TextFileReading {std::move(lossy->text), QString::fromLatin1(mark.encoding), lossy->unreadable, {}};
}

// The characters beyond ASCII that the well-formed sequences of UTF-8 make, counted in their bytes.
qsizetype readableUTF8Bytes(const QString& text)
{
    qsizetype bytes = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 0x80 || code == 0xFFFD)
            continue;
        bytes += code < 0x800 || character.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

enum class UTF8Likelihood { Unlikely, Likely, Certain };

// Text that is UTF-8 but for a few stray bytes. In a legacy code page's text the letters beyond ASCII rarely meet
// the continuation bytes UTF-8 wants: the bytes in well-formed sequences never come to twice those in none (a
// two-byte Japanese or Korean encoding comes nearest, about one to one), while in UTF-8 with a stray byte they
// outweigh it many times.
UTF8Likelihood likelihoodOfUTF8(const LossyText& reading)
{
    const qsizetype readable = readableUTF8Bytes(reading.text);
    if (readable == 0 || readable < 2 * reading.unreadableBytes)
        return UTF8Likelihood::Unlikely;
    return readable >= 8 * reading.unreadableBytes ? UTF8Likelihood::Certain : UTF8Likelihood::Likely;
}

// The UTF-8 reading of data that is UTF-8 but for a few stray bytes; a text that only may be is read so unless
// uchardet finds a two-byte encoding that reads all of it.
std::optional<TextFileReading> readingOfDamagedUTF8(const QByteArray& data)
{
    const QByteArray sample = detectionSample(data);
    std::optional<LossyText> reading = decodeLossily(sample, "UTF-8");
    if (!reading || likelihoodOfUTF8(*reading) == UTF8Likelihood::Unlikely)
        return std::nullopt;
    if (sample.size() != data.size())
        reading = decodeLossily(data, "UTF-8");
    if (!reading)
        return std::nullopt;
    const UTF8Likelihood likelihood = likelihoodOfUTF8(*reading);
    if (likelihood == UTF8Likelihood::Unlikely)
        return std::nullopt;
    if (likelihood == UTF8Likelihood::Likely) {
        const QByteArray detected = converterNameOfLabel(uchardetEncoding(sample));
        if (!detected.isEmpty() && !isSingleByteEncoding(detected.constData())) {
            QString name;
            if (std::optional<QString> text = textInEncoding(data, detected.constData(), &name))
                return TextFileReading {std::move(*text), name, 0, {}};
        }
    }
    reading->text.removeIf(isStrayControlCharacter);
    return TextFileReading {std::move(reading->text), QStringLiteral("UTF-8"), reading->unreadable, {}};
}

} // namespace

std::optional<QString> stringFromUTF8Data(const QByteArray& data)
{
    // The check stops at the first byte that is not UTF-8, where the decoder would go on to the end.
    if (!QByteArrayView(data).isValidUtf8())
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<TextFileReading> readingByDetectingEncoding(const QByteArray& data)
{
    if (const Mark* mark = byteOrderMark(data))
        return readingAfterMark(data, *mark);
    if (data.isEmpty())
        return TextFileReading {};
    TextFileReading reading;
    std::optional<QString> text = textByDetectingEncoding(data, &reading.encoding, &reading.overruledDeclaration);
    if (!text)
        return std::nullopt;
    reading.text = std::move(*text);
    return reading;
}

std::optional<QString> stringByDetectingEncoding(const QByteArray& data, QString* encodingName)
{
    std::optional<TextFileReading> reading = readingByDetectingEncoding(data);
    if (!reading)
        return std::nullopt;
    if (encodingName && !reading->encoding.isEmpty())
        *encodingName = reading->encoding;
    return std::move(reading->text);
}

std::optional<TextFileReading> readTextFileData(const QByteArray& data)
{
    TextFileReading reading;
    // Both are valid UTF-8 as well, which would keep their zero or escape bytes as text.
    if (std::optional<QString> text = textOfUnmarkedUnicode(data, &reading.encoding)) {
        reading.text = std::move(*text);
        return reading;
    }
    if (std::optional<QString> text = textOfISO2022Set(data, &reading.encoding)) {
        reading.text = std::move(*text);
        return reading;
    }
    if (std::optional<QString> text = stringFromUTF8Data(data)) {
        text->removeIf(isStrayControlCharacter);
        return TextFileReading {std::move(*text), QStringLiteral("UTF-8"), 0, {}};
    }
    if (!byteOrderMark(data)) {
        if (std::optional<TextFileReading> utf8 = readingOfDamagedUTF8(data))
            return utf8;
    }
    return readingByDetectingEncoding(data);
}

std::optional<QString> stringFromTextFileData(const QByteArray& data, QString* encodingName)
{
    std::optional<TextFileReading> reading = readTextFileData(data);
    if (!reading)
        return std::nullopt;
    if (encodingName && !reading->encoding.isEmpty())
        *encodingName = reading->encoding;
    return std::move(reading->text);
}

QString displayNameOfEncoding(const QString& encoding)
{
    const QByteArray name = encoding.toLatin1();
    for (const char* standard : {"MIME", "IANA"}) {
        UErrorCode status = U_ZERO_ERROR;
        if (const char* known = ucnv_getStandardName(name.constData(), standard, &status); U_SUCCESS(status) && known)
            return QString::fromLatin1(known);
    }
    return encoding;
}

QString stringFromMacRomanData(const QByteArray& data)
{
    return decodeStrictly(data, "macintosh").value_or(QString::fromLatin1(data));
}

} // namespace platform::TextDecoding
