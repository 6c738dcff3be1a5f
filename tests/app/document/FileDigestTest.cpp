// An item file's digest kept in its bytes: what a save compares with the digest of what it would write.

#include "app/document/PLMFileDigest.h"
#include "framework/foundation/DataSHA1.h"

#include <gtest/gtest.h>

TEST(FileDigest, KeepsADigestStringsBytesAndNothingElse)
{
    const QString digest = DataSHA1::sha1DigestString("The storm.");
    const PLMFileDigest kept(digest);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept.hex(), digest);
    EXPECT_TRUE(kept == digest);
    EXPECT_TRUE(kept == digest.toUpper());
    EXPECT_FALSE(kept == DataSHA1::sha1DigestString("The calm."));
    EXPECT_EQ(kept, PLMFileDigest(std::optional<QString>(digest)));

    // No digest at all: a save then writes the file, as it would one never written.
    const QString notDigests[] = {QString(), digest.left(39), digest + u'0', digest.left(39) + u'g', QString(40, u' '),
        digest.left(38) + u"\u00e9f"};
    for (const QString& text : notDigests) {
        const PLMFileDigest none(text);
        EXPECT_FALSE(none.has_value()) << text.toStdString();
        EXPECT_TRUE(none.hex().isEmpty());
        EXPECT_FALSE(none == text) << text.toStdString();
        EXPECT_EQ(none, PLMFileDigest());
    }
    PLMFileDigest reset = kept;
    reset.reset();
    EXPECT_FALSE(reset.has_value());
    EXPECT_FALSE(reset == digest);
}
