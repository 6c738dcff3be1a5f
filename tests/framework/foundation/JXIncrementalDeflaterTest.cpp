// Deflating a file again after small edits: every stream holds its data whole (read back through a zip
// archive, whose reader checks the CRC-32), and an edit costs the parts near it, not the whole file.
#include "framework/foundation/JXIncrementalDeflater.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "framework/foundation/JXZipManager.h"

#include "support/TemporaryFolder.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Some megabytes of index-like lines, all different.
QByteArray indexLikeData()
{
    // Each line takes 77 bytes plus the digits of its number, so the 40000 lines come to 3,268,890
    // bytes, just over the 3,145,728 that the test demands. The largest product, 39999 * 7919 =
    // 316,752,081, still fits an int and eight hex digits.
    QByteArray data;
    for (int item = 0; item < 40000; ++item)
        data += QStringLiteral("  <BinderItem UUID=\"%1\" Type=\"Text\"><Title>Scene %2</Title></BinderItem>\n")
                    .arg(item * 7919, 8, 16, QLatin1Char('0'))
                    .arg(item)
                    .toUtf8();
    return data;
}

} // namespace

class JXIncrementalDeflaterTest : public TemporaryFolderTest {
protected:
    // Wraps the stream in a one-entry archive, writes it to the temporary folder and reads the
    // entry back. On failure it returns a short text that equals none of the tested data, so the
    // caller's comparison fails as well. The 64 MiB limit leaves room for the largest case.
    QByteArray unzipped(const JXDeflatedData& deflated)
    {
        const QString path = writeFile(QStringLiteral("copy.zip"),
            JXZipManager::zipArchiveDataForDeflatedFileData_entryName_modificationDate(
                deflated, QStringLiteral("Book.plumx"), QDateTime(QDate(2024, 5, 1), QTime(14, 3, 22))));
        platform::Error error;
        const auto reader = JXZipArchiveReader::readerForZipFileAtPath_error(path, &error);
        if (!reader) {
            ADD_FAILURE() << error.localizedDescription().toStdString();
            return "(no archive)";
        }
        EXPECT_EQ(reader->entryNames(), QStringList {QStringLiteral("Book.plumx")});
        return reader->dataForEntry_maximumSize_error(QStringLiteral("Book.plumx"), 64 << 20, &error)
            .value_or("(unreadable)");
    }
};

// One deflater serves the whole test, because the number of parts deflated anew only means
// something against the data of the call before.
TEST_F(JXIncrementalDeflaterTest, EachStreamHoldsItsDataAndAnEditCostsThePartsNearIt)
{
    const QByteArray original = indexLikeData();
    ASSERT_GT(original.size(), 3 << 20);
    JXIncrementalDeflater deflater;
    const std::optional<JXDeflatedData> first = deflater.deflated(original);
    ASSERT_TRUE(first);
    // With only a few parts, deflating everything again would also stay within the small limits
    // below.
    EXPECT_GT(deflater.partCount(), 8);
    EXPECT_EQ(deflater.partsDeflatedAnew(), deflater.partCount());
    EXPECT_LT(first->compressed.size(), original.size() / 3);
    EXPECT_EQ(first->size, quint64(original.size()));
    EXPECT_EQ(unzipped(*first), original);

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> edit;
        // At most this many parts are deflated anew.
        qsizetype anew;
    };
    // The cases run in order, each editing what the one before left. Most edits change the length:
    // the new first line puts 18 bytes in place of 12, so all that follows moves by 6. A limit of
    // 2 then holds only if later parts are reused at their new offsets.
    const Case cases[] = {
        {"a word typed in the middle", [](QByteArray& data) { data.insert(data.size() / 2, " word"); }, 2},
        {"the same again", [](QByteArray&) {}, 0},
        {"the first line changed", [](QByteArray& data) { data.replace(0, 12, "<Changed at=\"now\">"); }, 2},
        {"two places at once",
            [](QByteArray& data) {
                data.insert(data.size() / 3, "<Label/>");
                // The offset is taken from the size after the insertion, and lies far enough
                // behind it that the two edits touch different parts.
                data.remove(data.size() * 3 / 4, 300);
            },
            4},
        {"appended", [](QByteArray& data) { data.append("  <BinderItem UUID=\"new\"/>\n"); }, 2},
        {"cut short", [](QByteArray& data) { data.chop(data.size() / 5); }, 2},
        {"a large block pasted", [](QByteArray& data) { data.insert(1000, QByteArray(3 << 20, 'x')); }, 8},
    };
    QByteArray data = original;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(data);
        const std::optional<JXDeflatedData> deflated = deflater.deflated(data);
        ASSERT_TRUE(deflated);
        EXPECT_LE(deflater.partsDeflatedAnew(), c.anew);
        EXPECT_EQ(unzipped(*deflated), data);
    }

    // Data of less than a part, and none, start over.
    for (const QByteArray& small : {QByteArray("<PlumenerProject/>"), QByteArray()}) {
        // Empty input must still give a stream, not an empty optional.
        const std::optional<JXDeflatedData> deflated = deflater.deflated(small);
        ASSERT_TRUE(deflated);
        EXPECT_EQ(deflater.partsDeflatedAnew(), deflater.partCount());
        EXPECT_EQ(unzipped(*deflated), small);
    }
}
