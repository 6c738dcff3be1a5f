// Windows metafiles drawn through the converters: each kind is told from its header, drawn as SVG and then as a
// bitmap of the size asked for, texts with markup characters and Windows-1252 bytes included; headers and records
// that lie about their sizes are refused before any converter sees them.
#include "platform/appkit/Metafile.h"

#include "support/ExternalTool.h"
#include "support/MetafileSamples.h"

#include <QImage>

#include <optional>

#include <gtest/gtest.h>

using platform::Metafile;
using namespace metafilesamples;

namespace {

// The placeable header Word puts before a WMF file of its own: bounds in units of 1440 an inch.
QByteArray withPlaceableHeader(const QByteArray& wmf, int width, int height)
{
    QByteArray header;
    appendLong(header, 0x9AC6CDD7u);
    appendWord(header, 0);
    for (quint16 side : {quint16(0), quint16(0), quint16(width), quint16(height)})
        appendWord(header, side);
    appendWord(header, 1440);
    appendLong(header, 0);
    quint16 checksum = 0;
    for (qsizetype at = 0; at < header.size(); at += 2)
        checksum ^= quint16(uchar(header.at(at)) | uchar(header.at(at + 1)) << 8);
    appendWord(header, checksum);
    return header + wmf;
}

} // namespace

TEST(Metafile, EachKindIsDrawnAtTheSizeAskedFor)
{
    if (!Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile converters (libemf2svg, libwmf) are not installed";
    const struct {
        const char* name;
        QByteArray data;
        Metafile::Kind kind;
        QColor colour;
    } cases[] {
        {"WMF as RTF carries it", windowsMetafile(200, 100, Qt::red), Metafile::Kind::WMF, Qt::red},
        {"WMF file", withPlaceableHeader(windowsMetafile(200, 100, Qt::green), 200, 100), Metafile::Kind::WMF,
            Qt::green},
        {"WMF with a text of markup and Windows-1252 bytes",
            windowsMetafile(200, 100, Qt::red, QByteArrayLiteral("A&B<C \x93quoted\x94")), Metafile::Kind::WMF,
            Qt::red},
        {"EMF", enhancedMetafile(200, 100, Qt::blue), Metafile::Kind::EMF, Qt::blue},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(Metafile::kindOfData(sample.data), sample.kind);
        const QByteArray svg = Metafile::svgFromData(sample.data);
        ASSERT_FALSE(svg.isEmpty());
        EXPECT_FALSE(Metafile::sizeOfSVG(svg).isEmpty());
        const QImage image = QImage::fromData(Metafile::pngFromSVG(svg, QSizeF(60, 30)));
        ASSERT_EQ(image.size(), QSize(120, 60));
        // 144 dots an inch recorded: the picture is 60 by 30 points.
        EXPECT_EQ(qRound(image.dotsPerMeterX() * 0.0254), 144);
        // The corner is clear of the text.
        EXPECT_EQ(image.pixelColor(6, 6).rgb(), sample.colour.rgb());
    }
}

TEST(Metafile, HeadersAndRecordsOutOfBoundsAreRefused)
{
    QByteArray longestRecordForged = windowsMetafile(200, 100, Qt::red);
    longestRecordForged.replace(12, 4, QByteArray("\xff\xff\xff\x0f", 4));
    QByteArray recordPastTheEnd = enhancedMetafile(200, 100, Qt::blue);
    recordPastTheEnd.replace(92, 4, QByteArray("\x00\x10\x00\x00", 4)); // the first record after the header
    QByteArray noEnd = enhancedMetafile(200, 100, Qt::blue);
    noEnd.chop(20);
    const struct {
        const char* name;
        QByteArray data;
    } refused[] {
        {"WMF whose longest record is longer than the file", longestRecordForged},
        {"EMF record past the end", recordPastTheEnd},
        {"EMF without its end-of-file record", noEnd},
        {"PNG", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0')},
        {"nothing", QByteArray()},
    };
    for (const auto& sample : refused)
        EXPECT_TRUE(Metafile::svgFromData(sample.data).isEmpty()) << sample.name;
    EXPECT_EQ(Metafile::kindOfData(refused[3].data), Metafile::Kind::None);
    EXPECT_TRUE(
        Metafile::pngFromSVG(QByteArrayLiteral("<svg width=\"10\" height=\"10\"/>"), QSizeF(10000, 10)).isEmpty());
}

// Many pictures drawn in one call, by drawers that each draw one after another: every drawing is the picture asked
// for, at its place in the order and its size, packed, the refused ones among them included; the open budget
// hears the count as it grows, up to all of them.
TEST(Metafile, ManyPicturesAreDrawnInTheirOrderWithinOneBudget)
{
    if (!Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile converters (libemf2svg, libwmf) are not installed";
    const QColor colours[] {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    QList<Metafile::Picture> pictures;
    QList<std::optional<QColor>> expected;
    for (int index = 0; index < 24; ++index) {
        const QColor colour = colours[index % 6];
        const QSizeF size(20 + index, 10 + index);
        if (index % 7 == 3) {
            QByteArray refused = enhancedMetafile(200, 100, colour);
            refused.chop(20);
            pictures.append({refused, size});
            expected.append(std::nullopt);
        } else {
            pictures.append({index % 2 ? enhancedMetafile(200, 100, colour) : windowsMetafile(200, 100, colour), size});
            expected.append(colour);
        }
    }
    QList<std::pair<qsizetype, qsizetype>> heard;
    QList<Metafile::Drawing> drawings;
    {
        const Metafile::DrawingBudget budget([&heard](qsizetype done, qsizetype total) {
            heard.append({done, total});
        });
        drawings = Metafile::drawnAsPNGs(pictures);
    }
    ASSERT_EQ(drawings.size(), pictures.size());
    for (qsizetype index = 0; index < pictures.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(drawings.at(index).shownSize, pictures.at(index).fixedSize);
        if (!expected.at(index)) {
            EXPECT_TRUE(drawings.at(index).png.isEmpty());
            continue;
        }
        const QImage image = QImage::fromData(drawings.at(index).png);
        ASSERT_EQ(image.size(), (pictures.at(index).fixedSize * 2).toSize());
        EXPECT_EQ(image.pixelColor(2, 2).rgb(), expected.at(index)->rgb());
        // Packed, if quickly: a flat drawing's PNG is a small part of its pixels.
        EXPECT_LT(drawings.at(index).png.size(), image.sizeInBytes() / 4);
    }
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last(), std::make_pair(pictures.size(), pictures.size()));
    for (qsizetype at = 1; at < heard.size(); ++at)
        EXPECT_LE(heard.at(at - 1).first, heard.at(at).first);
}
