#pragma once

#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "support/TextBuilders.h"

#include <QByteArray>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariantMap>

// Texts and pictures for the package RTF tests: every character with a font and every paragraph with a
// paragraph style, as texts read from RTF have them.
namespace packagertftexts {

using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
// Helvetica at the size.
QFont font(double size = 12, bool bold = false, bool italic = false);
platform::ParagraphStyle headerStyle(qsizetype level);

// Picture files of a size in pixels: PNG (at a resolution in dots per inch), JPEG, TIFF and a one-page PDF.
QByteArray pngData(int width, int height, int dotsPerInch = 72);
QByteArray jpegData(int width, int height);
QByteArray tiffData(int width, int height);
QByteArray pdfData(double width, double height);

// One attachment character holding the file, shown at bounds (empty: the picture's own size).
platform::AttributedString imageText(const QByteArray& data, const QString& filename,
    const platform::Attributes& attributes = base(), const QRectF& bounds = {});
// One attachment character linking to the file.
platform::AttributedString linkedImageText(
    const QString& path, double width, double height, const platform::Attributes& attributes = base());

// The package RTF of the whole text and the text read back with its styles string; options for both.
struct RoundTrip {
    QByteArray data;
    QString stylesString;
    platform::MutableAttributedString read;
};
RoundTrip roundTrip(const platform::AttributedString& text, const QVariantMap& options = {});

} // namespace packagertftexts
