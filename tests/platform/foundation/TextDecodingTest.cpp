// Text files of unknown encoding: byte-order marks, ICU's detection, and data no encoding explains.
#include "platform/foundation/TextDecoding.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace platform;

TEST(TextDecoding, FindsTheEncodingOrRefuses)
{
    const QString text = QStringLiteral("Une soir\u00e9e tr\u00e8s longue, na\u00efve et tr\u00e8s belle.");
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf32le(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    QByteArray binary;
    for (int i = 0; i < 400; ++i)
        binary.append(char((i * 53 + 7) % 256));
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
    EXPECT_FALSE(TextDecoding::stringFromUTF8Data(text.toLatin1()));
    EXPECT_EQ(TextDecoding::stringFromMacRomanData("CAF\x83"), QStringLiteral("CAF\u00c9"));
}
