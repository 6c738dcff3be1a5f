// poppler is loaded with the first PDF read, not at start: the platform's library does not link it and
// images of other kinds never load it.
#include "platform/appkit/ImageRep.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

bool mapsPoppler()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libpoppler");
}

QByteArray pngBytes()
{
    return testpictures::png(QSize(20, 10), Qt::red);
}

QByteArray pdfBytes()
{
    return testpictures::pdf(
        [](QPainter& painter, const QPdfWriter&) { painter.fillRect(QRectF(0, 0, 100, 100), Qt::blue); });
}

// Which step went wrong, for the parent to show; 0 when none did.
int firstPDFLoadsPoppler()
{
    if (mapsPoppler()) {
        std::fputs("poppler is mapped before any PDF is read\n", stderr);
        return 1;
    }
    const platform::ImageRep png = platform::ImageRep::fromData(pngBytes());
    const platform::ImageRep notPDF
        = platform::ImageRep::fromData("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n");
    if (png.isNull() || notPDF.kind() != platform::ImageRep::Kind::EPS || mapsPoppler()) {
        std::fputs("reading a PNG or EPS image maps poppler, or does not read\n", stderr);
        return 2;
    }
    const platform::ImageRep pdf = platform::ImageRep::fromData(pdfBytes());
    if (pdf.kind() != platform::ImageRep::Kind::PDF || !mapsPoppler()) {
        std::fputs("the PDF is not read through poppler\n", stderr);
        return 3;
    }
    return 0;
}

} // namespace

// In a process of its own: the other tests of this program read PDFs.
TEST(PDFEngine, PopplerIsMappedOnlyOnceAPDFIsRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(firstPDFLoadsPoppler()), ::testing::ExitedWithCode(0), "");
}
