// Text files of unknown encoding: byte-order marks, declared encodings, detection, ISO-2022 sets, and data no
// encoding explains.
#include "platform/foundation/TextDecoding.h"

#include <unicode/ucnv.h>

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

TEST(TextDecoding, FindsTheEncodingOrRefuses)
{
    // Each accented letter here exists in Latin-1, so toLatin1 loses nothing and the same sentence
    // can serve in every row.
    const QString text = QStringLiteral("Une soir\u00e9e tr\u00e8s longue, na\u00efve et tr\u00e8s belle.");
    // An encoder writes its mark only ahead of its first output, so each one serves a single row.
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf32le(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    QByteArray binary;
    // 53 and 256 have no common factor, so the first 256 bytes take every value once, zero and the
    // control characters included: 7, 60, 113, 166, 219, 16 and so on.
    for (int i = 0; i < 400; ++i)
        binary.append(char((i * 53 + 7) % 256));
    // An empty optional means that the data was refused. An empty file is not refused: it gives an
    // empty text.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text},
        {"UTF-16 BE with mark", utf16be.encode(text), text},
        {"UTF-32 LE with mark", utf32le.encode(text), text},
        {"Latin-1", text.toLatin1(), text},
        {"binary", binary, std::nullopt},
        {"empty", QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextDecoding::stringByDetectingEncoding(c.bytes), c.expected);
    }
    EXPECT_EQ(TextDecoding::stringFromUTF8Data(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
    // In Latin-1 "é" is the single byte E9, which in UTF-8 opens a sequence of three bytes. A
    // plain "e" follows it, so the data is malformed and is refused rather than patched up.
    EXPECT_FALSE(TextDecoding::stringFromUTF8Data(text.toLatin1()));
    EXPECT_EQ(TextDecoding::stringFromMacRomanData("CAF\x83"), QStringLiteral("CAF\u00c9"));
}

namespace {

// The text in the encoding, through ICU, as the writer's program saved it.
QByteArray encoded(const QString& text, const char* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(encoding, &status), &ucnv_close);
    EXPECT_TRUE(U_SUCCESS(status)) << encoding;
    // EXPECT only records the failure and lets the function go on, so it has to leave by itself
    // before a null converter is used. The empty result then stops the test at its check for empty
    // bytes.
    if (U_FAILURE(status))
        return {};
    // ICU would otherwise put a substitute for a character the encoding lacks, and the decoded
    // text would differ for a reason that has nothing to do with the decoder. With this callback
    // the conversion fails instead.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Four bytes for each UTF-16 unit, and 16 more for what an encoding adds around the text, such
    // as the escape sequences of ISO-2022-JP: 100 units get 416 bytes.
    QByteArray bytes(text.size() * 4 + 16, '\0');
    // ICU functions do nothing when the status already holds an error, so a failure to set the
    // callback is caught by the check after this call too.
    const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), int32_t(bytes.size()),
        reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << encoding << ": the text has a character the encoding lacks";
    bytes.truncate(U_SUCCESS(status) ? length : 0);
    return bytes;
}

} // namespace

// Plain-text files as writers save them, each a sentence or two in its language and the code page it is
// commonly written in: each comes in character for character.
TEST(TextDecoding, ReadsTextFilesInTheEncodingTheyWereWrittenIn)
{
    // Only ASCII characters, so toLatin1 gives the plain ASCII bytes.
    const QString english = QStringLiteral("She closed the book and looked out at the rain for a long time, "
                                           "wondering whether the letter would ever come.");
    // The curly apostrophe and the long dash are in windows-1252, at 92 and 97, but not in
    // ISO-8859-1, so a reading in the latter would be noticed.
    const QString french = QStringLiteral("\u00c0 la fin de l\u2019\u00e9t\u00e9, nous sommes rentr\u00e9s "
                                          "\u00e0 Paris \u2014 la maison \u00e9tait froide, et personne ne nous "
                                          "attendait \u00e0 la gare.");
    // The letters "š" and "ž" tell windows-1250 from ISO-8859-2: they are 9A and 9E in the first,
    // B9 and BE in the second.
    const QString czech = QStringLiteral("P\u0159\u00ed\u0161t\u00ed t\u00fdden pojedeme na hory. Babi\u010dka "
                                         "n\u00e1m up\u00eda\u010dla kol\u00e1\u010de a d\u011bdek u\u017e "
                                         "p\u0159ipravil d\u0159\u00edv\u00ed na ohe\u0148.");
    // The "ő" is F5 in ISO-8859-2, the byte that Latin-1 reads as "õ", so a wrong guess still
    // gives letters, only not these.
    const QString hungarian = QStringLiteral("A h\u00e9tf\u0151i \u00fcl\u00e9sen a bizotts\u00e1g "
                                             "elfogadta a k\u00f6lts\u00e9gvet\u00e9st, \u00e9s a "
                                             "v\u00e1laszt\u00e1sok id\u0151pontj\u00e1r\u00f3l is "
                                             "d\u00f6nt\u00f6tt.");
    // One text for several Cyrillic tables, which give the same letters different bytes: the
    // opening "В" is C2 in windows-1251, F7 in KOI8-R, B2 in ISO-8859-5 and 82 in IBM866. Any of
    // them can be read as another without an error, so the decoder has to judge by the text that
    // results.
    const QString russian
        = QStringLiteral("\u0412 \u0442\u043e\u0442 \u0432\u0435\u0447\u0435\u0440 "
                         "\u043e\u043d\u0430 \u0434\u043e\u043b\u0433\u043e "
                         "\u0441\u0438\u0434\u0435\u043b\u0430 \u0443 \u043e\u043a\u043d\u0430 "
                         "\u0438 \u0441\u043c\u043e\u0442\u0440\u0435\u043b\u0430, \u043a\u0430\u043a "
                         "\u043f\u0430\u0434\u0430\u0435\u0442 \u0441\u043d\u0435\u0433. "
                         "\u041d\u0438\u043a\u0442\u043e \u043d\u0435 "
                         "\u043f\u0440\u0438\u0448\u0451\u043b, \u0438 "
                         "\u043f\u0438\u0441\u044c\u043c\u0430 \u0442\u043e\u0436\u0435 "
                         "\u043d\u0435 \u0431\u044b\u043b\u043e.");
    const QString greek = QStringLiteral("\u03a4\u03bf \u03c0\u03c1\u03c9\u03af \u03b7 "
                                         "\u03b8\u03ac\u03bb\u03b1\u03c3\u03c3\u03b1 \u03ae\u03c4\u03b1\u03bd "
                                         "\u03ae\u03c3\u03c5\u03c7\u03b7 \u03ba\u03b1\u03b9 \u03bf\u03b9 "
                                         "\u03c8\u03b1\u03c1\u03ac\u03b4\u03b5\u03c2 \u03b5\u03af\u03c7\u03b1\u03bd "
                                         "\u03ae\u03b4\u03b7 \u03b2\u03b3\u03b5\u03af \u03c3\u03c4\u03bf "
                                         "\u03bb\u03b9\u03bc\u03ac\u03bd\u03b9.");
    const QString hebrew = QStringLiteral("\u05d1\u05d1\u05d5\u05e7\u05e8 \u05d4\u05d9\u05d0 "
                                          "\u05d9\u05e6\u05d0\u05d4 \u05dc\u05d2\u05df "
                                          "\u05d5\u05e8\u05d0\u05ea\u05d4 \u05e9\u05d4\u05e2\u05e6\u05d9\u05dd "
                                          "\u05db\u05d1\u05e8 \u05e4\u05e8\u05d7\u05d5. \u05d0\u05d9\u05e9 "
                                          "\u05dc\u05d0 \u05d9\u05d3\u05e2 \u05de\u05d4 \u05d9\u05e7\u05e8\u05d4 "
                                          "\u05de\u05d7\u05e8.");
    // Kanji, both kana and full-width punctuation, all of which Shift JIS, EUC-JP and ISO-2022-JP
    // can hold. A replacement text must keep to such characters, or encoded() fails.
    const QString japanese = QStringLiteral("\u6628\u65e5\u306e\u5915\u65b9\u3001\u5f7c\u5973\u306f\u99c5\u306e"
                                            "\u30db\u30fc\u30e0\u3067\u9577\u3044\u9593\u96fb\u8eca\u3092\u5f85"
                                            "\u3063\u3066\u3044\u307e\u3057\u305f\u3002\u96e8\u304c\u964d\u308a"
                                            "\u59cb\u3081\u3001\u8857\u306e\u706f\u308a\u304c\u3072\u3068\u3064"
                                            "\u305a\u3064\u6d88\u3048\u3066\u3044\u304d\u307e\u3057\u305f\u3002");
    const QString korean = QStringLiteral("\uc5b4\uc81c \uc800\ub141 \uadf8\ub140\ub294 \uc5ed\uc5d0\uc11c "
                                          "\uc624\ub7ab\ub3d9\uc548 \uae30\ucc28\ub97c "
                                          "\uae30\ub2e4\ub838\ub2e4. \ube44\uac00 \ub0b4\ub9ac\uae30 "
                                          "\uc2dc\uc791\ud588\uace0 \uac70\ub9ac\uc758 \ubd88\ube5b\uc774 "
                                          "\ud558\ub098\uc529 \uaebc\uc838 \uac14\ub2e4.");
    const QString simplifiedChinese = QStringLiteral("\u6628\u5929\u508d\u665a\uff0c\u5979\u5728\u8f66\u7ad9"
                                                     "\u7b49\u4e86\u5f88\u4e45\u7684\u706b\u8f66\u3002\u5929"
                                                     "\u5f00\u59cb\u4e0b\u96e8\uff0c\u8857\u4e0a\u7684\u706f"
                                                     "\u4e00\u76cf\u4e00\u76cf\u5730\u7184\u706d\u4e86\u3002");
    // The same sentence as the simplified one but with the traditional forms, such as U+8ECA for
    // U+8F66, because Big5 lacks many simplified characters.
    const QString traditionalChinese = QStringLiteral("\u6628\u5929\u508d\u665a\uff0c\u5979\u5728\u8eca\u7ad9"
                                                      "\u7b49\u4e86\u5f88\u4e45\u7684\u706b\u8eca\u3002\u5929"
                                                      "\u958b\u59cb\u4e0b\u96e8\uff0c\u8857\u4e0a\u7684\u71c8"
                                                      "\u4e00\u76de\u4e00\u76de\u5730\u7184\u6ec5\u4e86\u3002");
    const QString thai = QStringLiteral("\u0e40\u0e21\u0e37\u0e48\u0e2d\u0e27\u0e32\u0e19\u0e19\u0e35\u0e49"
                                        "\u0e40\u0e18\u0e2d\u0e23\u0e2d\u0e23\u0e16\u0e44\u0e1f\u0e2d\u0e22"
                                        "\u0e39\u0e48\u0e17\u0e35\u0e48\u0e2a\u0e16\u0e32\u0e19\u0e35\u0e19"
                                        "\u0e32\u0e19\u0e21\u0e32\u0e01 \u0e1d\u0e19\u0e40\u0e23\u0e34\u0e48"
                                        "\u0e21\u0e15\u0e01\u0e41\u0e25\u0e30\u0e44\u0e1f\u0e43\u0e19"
                                        "\u0e40\u0e21\u0e37\u0e2d\u0e07\u0e01\u0e47\u0e14\u0e31\u0e1a\u0e25\u0e07");
    // The declaration is ASCII, which KOI8-R shares, so the encoding's name can be read before the
    // encoding is known.
    const QString xmlDeclaringKOI8R
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<note>") + russian + QStringLiteral("</note>\n");
    struct Case {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    QStringEncoder utf16le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    // The rows are all built before the loop starts, so a failure inside encoded() carries no case
    // name from the trace; its own message names the encoding.
    const Case cases[] = {
        {"UTF-8", russian, russian.toUtf8()},
        {"UTF-8 with a mark", french, QByteArray("\xEF\xBB\xBF") + french.toUtf8()},
        {"UTF-16 LE with a mark", japanese, utf16le.encode(japanese)},
        {"UTF-16 BE with a mark", greek, utf16be.encode(greek)},
        {"windows-1250", czech, encoded(czech, "windows-1250")},
        {"windows-1251", russian, encoded(russian, "windows-1251")},
        {"windows-1252", french, encoded(french, "windows-1252")},
        {"windows-1255", hebrew, encoded(hebrew, "windows-1255")},
        {"ISO-8859-2", hungarian, encoded(hungarian, "ISO-8859-2")},
        {"ISO-8859-5", russian, encoded(russian, "ISO-8859-5")},
        {"ISO-8859-7", greek, encoded(greek, "ISO-8859-7")},
        {"KOI8-R", russian, encoded(russian, "KOI8-R")},
        {"IBM866", russian, encoded(russian, "IBM866")},
        {"MacCyrillic", russian, encoded(russian, "x-mac-cyrillic")},
        {"Shift JIS", japanese, encoded(japanese, "Shift_JIS")},
        {"EUC-JP", japanese, encoded(japanese, "EUC-JP")},
        {"EUC-KR", korean, encoded(korean, "EUC-KR")},
        {"GB18030", simplifiedChinese, encoded(simplifiedChinese, "GB18030")},
        {"Big5", traditionalChinese, encoded(traditionalChinese, "Big5")},
        {"TIS-620", thai, encoded(thai, "TIS-620")},
        {"ISO-2022-JP", japanese, encoded(japanese, "ISO-2022-JP")},
        {"XML declaring KOI8-R", xmlDeclaringKOI8R, encoded(xmlDeclaringKOI8R, "KOI8-R")},
        {"ASCII", english, english.toLatin1()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT leaves the whole test and not just this row, so the rows after a failing one are
        // not tried.
        ASSERT_FALSE(c.bytes.isEmpty());
        // The encoding's name is used only in the failure message. A row passes when the
        // characters are right, even if the decoder chose another table that reads these bytes
        // alike.
        QString encoding;
        const std::optional<QString> text = TextDecoding::stringFromTextFileData(c.bytes, &encoding);
        // The optional is dereferenced below, which is undefined when it is empty, so this has to
        // be an ASSERT.
        ASSERT_TRUE(text);
        // The texts are compared by code point, so a lost accent or a single wrong letter fails
        // the row.
        EXPECT_EQ(text->toStdU32String(), c.text.toStdU32String()) << "read as " << encoding.toStdString();
    }
}
