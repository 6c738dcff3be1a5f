// Streams begun at zlib's default level while a scope is alive on the thread are deflated at the scope's level:
// byte for byte what zlib gives at that level. A stream naming its own level, another thread, and the same
// thread once the scope is gone keep zlib's own choice.

#include "platform/appkit/ScopedDeflateLevel.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <thread>
#include <zlib.h>

namespace {

// Text like a PDF page's content: positions and glyphs, repetitive but not uniform.
QByteArray pageLikeContent()
{
    QRandomGenerator random(236);
    QByteArray content;
    for (int i = 0; i < 20000; ++i)
        content += QByteArray::number(random.bounded(1000) / 100.0, 'f', 2) + " 0 Td <00"
            + QByteArray::number(random.bounded(40, 90), 16) + "> Tj\n";
    return content;
}

QByteArray deflated(const QByteArray& data, int level, bool throughDefaultInit)
{
    z_stream stream {};
    const int begun = throughDefaultInit ? deflateInit(&stream, level)
                                         : deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (begun != Z_OK)
        return QByteArray();
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

TEST(ScopedDeflateLevel, DefaultStreamsOfTheThreadTakeTheScopesLevelAndNoOthers)
{
    const QByteArray content = pageLikeContent();
    const QByteArray atDefault = deflated(content, 6, false);
    const QByteArray atScopeLevel = deflated(content, platform::ScopedDeflateLevel::PDFContentLevel, false);
    const QByteArray atOne = deflated(content, 1, false);
    ASSERT_FALSE(atDefault.isEmpty());
    ASSERT_NE(atDefault, atScopeLevel) << "the levels must differ on this text for the test to tell them apart";
    ASSERT_NE(atOne, atScopeLevel);

    EXPECT_EQ(deflated(content, Z_DEFAULT_COMPRESSION, true), atDefault);
    EXPECT_EQ(platform::ScopedDeflateLevel::levelForDefaultStreams(), Z_DEFAULT_COMPRESSION);
    {
        const platform::ScopedDeflateLevel scope(platform::ScopedDeflateLevel::PDFContentLevel);
        EXPECT_EQ(deflated(content, Z_DEFAULT_COMPRESSION, true), atScopeLevel);
        // A level asked for by name is kept.
        EXPECT_EQ(deflated(content, 1, true), atOne);
        // Scopes nest: the inner one's level while it lives, then the outer one's again.
        {
            const platform::ScopedDeflateLevel inner(1);
            EXPECT_EQ(deflated(content, Z_DEFAULT_COMPRESSION, true), atOne);
        }
        EXPECT_EQ(deflated(content, Z_DEFAULT_COMPRESSION, true), atScopeLevel);
        // Another thread deflating meanwhile (a save zipping in the background) keeps the default.
        QByteArray onOtherThread;
        std::thread other([&] { onOtherThread = deflated(content, Z_DEFAULT_COMPRESSION, true); });
        other.join();
        EXPECT_EQ(onOtherThread, atDefault);
    }
    EXPECT_EQ(deflated(content, Z_DEFAULT_COMPRESSION, true), atDefault);
    // What zlib's own one-call helpers write reads back whole in a scope too.
    const platform::ScopedDeflateLevel scope(platform::ScopedDeflateLevel::PDFContentLevel);
    QByteArray packed(int(compressBound(uLong(content.size()))), '\0');
    uLongf packedLength = uLongf(packed.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                  reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size())),
        Z_OK);
    QByteArray unpacked(content.size(), '\0');
    uLongf unpackedLength = uLongf(unpacked.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedLength,
                  reinterpret_cast<const Bytef*>(packed.constData()), packedLength),
        Z_OK);
    EXPECT_EQ(unpacked, content);
}
