// HTML output of a long text: 100,000 words with 20 images written as an HTML folder (the HTML file and its
// Images folder), and the same text without images as one file. Target: under 1.5 s for the folder.
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"

#include "BenchNovelText.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Even indexes give PNG and odd ones JPEG, matching the name endings chosen in textWithImages. The
// hue moves 17 degrees a picture, so 20 pictures run from 0 to 323 without repeating a colour.
QByteArray pictureData(int index)
{
    return testpictures::filled(
        QSize(320, 240), QColor::fromHsv(index * 17 % 360, 160, 200), index % 2 ? "JPEG" : "PNG");
}

// The novel's first words with an image after every twentieth of its paragraphs.
platform::AttributedString textWithImages(int words, int images)
{
    platform::MutableAttributedString text(benchnovel::novelOfWords(words));
    const qsizetype paragraphs = text.string().count(u'\n');
    // Spreads the images over the whole text: 1,000 paragraphs and 20 images give one at every
    // 50th paragraph end. With fewer paragraphs than images the step is 1 and fewer images are
    // placed. The number of images must not be 0.
    const qsizetype every = std::max<qsizetype>(paragraphs / images, 1);
    int placed = 0;
    qsizetype paragraph = 0;
    for (qsizetype index = 0; index < text.length() && placed < images; ++index) {
        // The count goes up only at a newline, since the second test is not evaluated for other
        // characters.
        if (text.string().at(index) != u'\n' || ++paragraph % every != 0)
            continue;
        const QString name = QStringLiteral("picture %1.%2")
                                 .arg(placed)
                                 .arg(placed % 2 ? QStringLiteral("jpg") : QStringLiteral("png"));
        // An empty range inserts without replacing, so the image becomes the last character of its
        // paragraph, before the newline.
        text.replaceCharacters(platform::Range(index, 0),
            platform::AttributedString(QString(platform::AttachmentCharacter),
                {{platform::AttachmentAttributeName,
                    QVariant::fromValue(platform::TextAttachment::make(
                        platform::FileWrapper::regularFile(pictureData(placed), name)))}}));
        ++placed;
        // Steps onto the newline the insertion pushed along, and the loop then passes it: a
        // newline at 40 moves to 41 and the search goes on at 42. Otherwise the same paragraph end
        // would be counted twice.
        ++index;
    }
    return text;
}

void BM_HTMLFolder100kWords20Images(benchmark::State& state)
{
    const platform::AttributedString text = textWithImages(100000, 20);
    for (auto _ : state) {
        // A new folder for each iteration, so no write meets earlier output; making and removing
        // it count in the time.
        QTemporaryDir folder;
        const bool written = JXAttributedStringHTMLAdditions::writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(
            text, folder.filePath(QStringLiteral("Novel.html")));
        if (!written)
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_HTMLFolder100kWords20Images)->Unit(benchmark::kMillisecond);

void BM_HTMLFile(benchmark::State& state)
{
    const platform::AttributedString text = benchnovel::novelOfWords(int(state.range(0)));
    for (auto _ : state) {
        QTemporaryDir folder;
        JXAttributedStringHTMLAdditions::writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(
            text, folder.filePath(QStringLiteral("Novel.html")));
    }
}
BENCHMARK(BM_HTMLFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
