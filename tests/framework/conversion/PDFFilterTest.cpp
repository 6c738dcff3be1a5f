// PDF output's filter: the filter file of each combination of settings, read back by python3's plistlib with
// the types of its values, and the same settings applied to a real PDF by Ghostscript, checked with
// pdfimages.
#include "framework/conversion/JXPDFQuartzFilter.h"

#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pdffiltertest {

// Every leaf of the property list as "path=type:value", one a line, sorted.
const QString ListLeaves = QStringLiteral(R"(
import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    root = plistlib.load(f)
out = []
def walk(path, value):
    if isinstance(value, dict):
        for key, item in value.items():
            walk(path + '/' + key if path else key, item)
    elif isinstance(value, list):
        for i, item in enumerate(value):
            walk(path + '/' + str(i), item)
    else:
        out.append('%s=%s:%s' % (path, type(value).__name__, value))
walk('', root)
print('\n'.join(sorted(out)))
)");

// With -c, the first argument after the script is sys.argv[1], the file's path. The type names are
// Python's, so a number stored as real shows as float:1.0 and one stored as integer as int:1. An
// empty dictionary or array has no leaves and does not show at all. A failed run is reported here
// and also leaves too few lines for the caller's comparison.
QStringList leavesOf(const QString& path)
{
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"), {"-c", ListLeaves, path});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The same entries are expected under both dictionaries, so three entries give six leaves and five
// give ten.
QStringList scaleSettings(const QString& prefix, const QStringList& entries)
{
    QStringList leaves;
    for (const QString& dictionary : {QStringLiteral("ImageScaleSettings"), QStringLiteral("MonoImageScaleSettings")})
        for (const QString& entry : entries)
            leaves << prefix + dictionary + QLatin1Char('/') + entry;
    return leaves;
}

// The leaves of the template's PDF/X-3 settings that the filter does not set.
const QStringList TemplateSettings {
    "FilterData/PDF/X-3 Settings/OutputCondition=str:Commercial and specialty printing",
    "FilterData/PDF/X-3 Settings/OutputConditionIdentifier=str:CGATS TR 001",
    "FilterData/PDF/X-3 Settings/RegistryName=str:http://www.color.org",
};

// Leaf names are appended directly, so the closing slash has to stay.
const QString ImageSettings = QStringLiteral("FilterData/ColorSettings/ImageSettings/");

TEST(PDFFilter, TheFilterFileOfEachCombinationHoldsItsKeysWithTheirTypes)
{
    REQUIRE_TOOL("python3");
    struct Case {
        const char* name;
        std::function<void(JXPDFQuartzFilter&)> set;
        QStringList expected;
    };
    // Expected in the two cases that reduce the file size and absent from the one that only
    // converts to PDF/X-3.
    const QStringList colourCorrection {"FilterData/ColorSettings/DocumentColorSettings/CustomLHSCorrection/0=int:8",
        "FilterData/ColorSettings/DocumentColorSettings/CustomLHSCorrection/1=int:8",
        "FilterData/ColorSettings/DocumentColorSettings/CustomLHSCorrection/2=int:8"};
    const std::vector<Case> cases {
        {"smaller files only, no resolution or scale",
            [](JXPDFQuartzFilter& filter) {
                // Neither resolution nor scale factor is set, and their keys are then left out
                // rather than written as 0. Interpolation is not set either and is expected as
                // True, so that is its default.
                filter.setReducesFileSize(true);
                filter.setImageCompressionQualityFactor(0.5);
                filter.setMaxImageSize(2000);
                filter.setMinImageSize(16);
            },
            QStringList {"Domains/Applications=bool:True", "Domains/Printing=bool:True", "FilterType=int:1",
                "Name=str:PDF Quartz Filter", ImageSettings + "Compression Quality=float:0.5",
                ImageSettings + "ImageCompression=str:ImageJPEGCompress"}
                + colourCorrection
                + scaleSettings(ImageSettings,
                    {"ImageScaleInterpolate=bool:True", "ImageSizeMax=int:2000", "ImageSizeMin=int:16"})},
        {"PDF/X-3 only, flattening without a resolution",
            [](JXPDFQuartzFilter& filter) {
                // A box that is switched off is written as False, not left out. Flattening is on,
                // but without a resolution there is no FlattenTransparencyResolution.
                // Domains/Printing is missing here too; it comes with the smaller files.
                filter.setConvertsToPDFX3(true);
                filter.setAddsTrimBox(false);
            },
            QStringList {"Domains/Applications=bool:True", "FilterType=int:1", "Name=str:PDF Quartz Filter",
                "FilterData/PDF/X-3 Settings/AddBleedBox=bool:True",
                "FilterData/PDF/X-3 Settings/AddTrimBox=bool:False",
                "FilterData/PDF/X-3 Settings/FlattenTransparency=bool:True"}
                + TemplateSettings},
        {"both, with a name, resolution and scale",
            [](JXPDFQuartzFilter& filter) {
                // The one resolution of 200 goes to two places: twice into the flattening array
                // and once into each image scale dictionary. A quality of 1 still has to be stored
                // as a real, float:1.0. The size limits are not set here and are written as 0,
                // unlike an unset resolution or scale factor.
                filter.setConvertsToPDFX3(true);
                filter.setReducesFileSize(true);
                filter.setFilterName(QStringLiteral("Print shop"));
                filter.setImageResolution(200);
                filter.setImageScaleFactor(0.5);
                filter.setImageCompressionQualityFactor(1);
                filter.setUsesImageScaleInterpolation(false);
                filter.setAddsBleedBox(false);
            },
            QStringList {"Domains/Applications=bool:True", "Domains/Printing=bool:True", "FilterType=int:1",
                "Name=str:Print shop", "FilterData/PDF/X-3 Settings/AddBleedBox=bool:False",
                "FilterData/PDF/X-3 Settings/AddTrimBox=bool:True",
                "FilterData/PDF/X-3 Settings/FlattenTransparency=bool:True",
                "FilterData/PDF/X-3 Settings/FlattenTransparencyResolution/0=float:200.0",
                "FilterData/PDF/X-3 Settings/FlattenTransparencyResolution/1=float:200.0",
                ImageSettings + "Compression Quality=float:1.0",
                ImageSettings + "ImageCompression=str:ImageJPEGCompress"}
                + TemplateSettings + colourCorrection
                + scaleSettings(ImageSettings,
                    {"ImageResolution=float:200.0", "ImageScaleFactor=float:0.5", "ImageScaleInterpolate=bool:False",
                        "ImageSizeMax=int:0", "ImageSizeMin=int:0"})},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new filter for each case keeps the settings of one out of the next. The path stays the
        // same, so each write also has to replace the file of the case before.
        JXPDFQuartzFilter filter;
        c.set(filter);
        const QString path = folder.filePath(QStringLiteral("filter.qfilter"));
        ASSERT_TRUE(filter.writeQuartzFilterToPath(path));
        // The script prints its lines sorted, so the expected ones are sorted too; the case itself
        // is const, hence the copy.
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(leavesOf(path), expected);
    }
}

TEST(PDFFilter, NothingIsWrittenWithoutAConversionOrATemplate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("filter.qfilter"));
    {
        // The braces close the file, so "old" is on disk before anything tries to write over it.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old");
    }
    // The file is opened anew for each look. One that is gone or cannot be read gives an empty
    // array, which does not equal "old" either.
    const auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // With neither conversion chosen there is nothing to do: the dictionary and Ghostscript's
    // arguments are empty, and writing reports failure instead of leaving an empty filter behind.
    JXPDFQuartzFilter none;
    EXPECT_TRUE(none.quartzFilterDict().isEmpty());
    EXPECT_FALSE(none.writeQuartzFilterToPath(path));
    EXPECT_TRUE(none.ghostscriptArguments(QStringLiteral("in.pdf"), QStringLiteral("out.pdf")).isEmpty());

    // A template that is no property list, or is missing.
    const QString garbage = folder.filePath(QStringLiteral("garbage.qfilter"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<plist><dict><key>unclosed");
    }
    for (const QString& templatePath : {garbage, folder.filePath(QStringLiteral("missing.qfilter"))}) {
        JXPDFQuartzFilter pdfx;
        pdfx.setConvertsToPDFX3(true);
        // Reducing the size is switched on as well, to show that an unusable template stops the
        // whole filter and not just its PDF/X-3 part.
        pdfx.setReducesFileSize(true);
        pdfx.setPdfxQuartzFilterPath(templatePath);
        EXPECT_TRUE(pdfx.quartzFilterDict().isEmpty());
        EXPECT_FALSE(pdfx.writeQuartzFilterToPath(path));
    }
    // Checked after all three failed writes: none of them may have emptied or replaced the file
    // that was there.
    EXPECT_EQ(contents(), QByteArray("old"));

    // A folder that does not exist cannot take the file.
    JXPDFQuartzFilter reduce;
    // This conversion alone gives a filter that can be written, as the first case above shows, so
    // the failure here comes from the missing folder.
    reduce.setReducesFileSize(true);
    EXPECT_FALSE(reduce.writeQuartzFilterToPath(folder.filePath(QStringLiteral("no/such/folder/filter.qfilter"))));
}

// A one-page PDF (360 × 240 points) showing a 1500 × 1000 pixel photograph-like image: 300 pixels per inch.
QString writeImagePDF(const QString& path)
{
    QImage image(1500, 1000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The colours change from pixel to pixel and wrap at 256, so the picture has no flat
        // areas: the pixel at (1, 1) is (7, 5, 6), and at x = 40 red is 280 % 256 = 24.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256);
    }
    QPdfWriter writer(path);
    // At 72 units per inch one painter unit is one point, so the 360 × 240 rectangle below fills
    // the page exactly. That gives 1500 pixels on 5 inches, or 300 per inch. Margins would move
    // the drawing and spoil the fit.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(360, 240), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.drawImage(QRectF(0, 0, 360, 240), image);
    // Ending the painter completes the PDF, so the file can be read as soon as the path is
    // returned.
    painter.end();
    return path;
}

// One line of pdfimages' table, cut down to what the tests compare. The resolutions are those of
// the image as placed on the page, not a property of its pixels alone.
struct ListedImage {
    QString colour;
    QString encoding;
    int xPPI = 0;
    int yPPI = 0;
};

// The images pdfimages lists in the file.
std::vector<ListedImage> imagesOf(const QString& path)
{
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("pdfimages"), {"-list", path});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    std::vector<ListedImage> images;
    const QStringList lines = QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and a rule of dashes. A file without images has
    // only those, and the result is empty.
    for (const QString& line : lines.mid(2)) {
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        // "object ID" is two columns, which puts x-ppi at index 12 and y-ppi at 13; a line needs
        // 14 fields before the last of them can be read.
        if (fields.size() >= 14)
            images.push_back({fields.at(5), fields.at(8), fields.at(12).toInt(), fields.at(13).toInt()});
    }
    return images;
}

// The exit code is left to the caller, which stops its test on a failure before it looks at an
// output file that may not exist.
testtools::ToolResult runGhostscript(const QStringList& arguments)
{
    return testtools::runTool(QStringLiteral("gs"), arguments);
}

TEST(PDFFilter, GhostscriptMakesTheImagesOfASmallerFileNoFinerThanTheResolution)
{
    REQUIRE_TOOL("gs");
    REQUIRE_TOOL("pdfimages");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Paths with spaces and parentheses go to the program as they are.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("in folder (1)"))));
    const QString input = writeImagePDF(folder.filePath(QStringLiteral("in folder (1)/in.pdf")));
    // The starting point has to be known first, or the limits below would prove nothing. 299
    // instead of 300 leaves room for rounding.
    const std::vector<ListedImage> before = imagesOf(input);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_GE(before.front().xPPI, 299);

    JXPDFQuartzFilter filter;
    filter.setReducesFileSize(true);
    filter.setImageResolution(100);
    filter.setImageCompressionQualityFactor(0.6);
    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    const testtools::ToolResult result = runGhostscript(filter.ghostscriptArguments(input, output));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const std::vector<ListedImage> after = imagesOf(output);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().encoding, QStringLiteral("jpeg"));
    // The limits hold from both sides: not above the 100 asked for, and not below 90, so that an
    // image reduced much too far fails as well. From 300 to 100 per inch, 1500 pixels across
    // become about 500.
    EXPECT_LE(after.front().xPPI, 100);
    EXPECT_LE(after.front().yPPI, 100);
    EXPECT_GE(after.front().xPPI, 90);
    EXPECT_LT(QFileInfo(output).size(), QFileInfo(input).size());
}

TEST(PDFFilter, GhostscriptWritesAPDFX3FileWithItsOutputIntentAndBoxes)
{
    REQUIRE_TOOL("gs");
    REQUIRE_TOOL("pdfimages");
    const QString profile = JXPDFQuartzFilter::defaultOutputProfilePath();
    // An empty path means that no profile was found. Without one the definition file below cannot
    // be made, so the test ends here.
    if (profile.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "Ghostscript's CMYK profile is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = writeImagePDF(folder.filePath(QStringLiteral("in.pdf")));
    const QString definition = folder.filePath(QStringLiteral("PDFX (def).ps"));
    // The definition has to be on disk before Ghostscript runs, since the arguments name it. Its
    // file name has a space and parentheses, and the title has parentheses and a backslash, to
    // test both ways of passing such characters on.
    ASSERT_TRUE(
        JXPDFQuartzFilter::writePDFXDefinitionToPath(definition, profile, QStringLiteral("A (draft) \\ title")));
    {
        // The title as a PostScript string. (It shows only in files without a title of their own.)
        QFile written(definition);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("/Title (A \\(draft\\) \\\\ title)"));
    }

    JXPDFQuartzFilter filter;
    // Both conversions are on together, so one run has to meet the demands of each: CMYK and the
    // PDF/X-3 entries from the first, at most 150 pixels per inch from the second.
    filter.setConvertsToPDFX3(true);
    filter.setReducesFileSize(true);
    filter.setImageResolution(150);
    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    const testtools::ToolResult result
        = runGhostscript(filter.ghostscriptArguments(input, output, definition, profile));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    const std::vector<ListedImage> images = imagesOf(output);
    ASSERT_EQ(images.size(), 1u);
    // The source image was drawn in RGB, so cmyk here shows that its colours were converted and
    // not just labelled by the output intent.
    EXPECT_EQ(images.front().colour, QStringLiteral("cmyk"));
    EXPECT_LE(images.front().xPPI, 150);
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The keys are looked for in the file's raw bytes. That shows that they were written, but not
    // where they stand or what values they have.
    for (const char* key : {"/GTS_PDFX", "/OutputIntents", "/TrimBox", "/BleedBox", "/DestOutputProfile"})
        EXPECT_TRUE(bytes.contains(key)) << key;
}

} // namespace pdffiltertest
