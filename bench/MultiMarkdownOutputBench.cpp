// A compiled text of 200,000 words (paragraphs of 100 words) with 200 footnotes and 50 pictures (half inline at
// their pixel size, half alone in their paragraph with a caption and a size) turned into the MultiMarkdown
// string with its picture list, as a MultiMarkdown compile does before any outside tool runs.
// Target: under 0.5 s.
#include "app/compile/PLMCompileDraftHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int wordCount = 200000;
constexpr int wordsPerParagraph = 100;
constexpr int footnoteCount = 200;
constexpr int pictureCount = 50;

// The factor 37 shares no divisor with 360, so seeds below 360 all give different hues: seed 1
// gives 37 and seed 10 gives 10. The 50 pictures therefore do not repeat a colour.
QByteArray png(int seed)
{
    const QByteArray data = testpictures::png(QSize(16, 12), QColor::fromHsv((seed * 37) % 360, 200, 200));
    return data;
}

platform::MutableAttributedString compiledText()
{
    // 2,000 paragraphs give a footnote every 10 and a picture every 40. The counts must divide
    // evenly, since the benchmark checks the number of pictures: 30 of them would give a step of
    // 66 and place 31.
    const int paragraphs = wordCount / wordsPerParagraph;
    const int footnoteEvery = paragraphs / footnoteCount;
    const int pictureEvery = paragraphs / pictureCount;
    platform::MutableAttributedString text;
    const QString paragraph = QStringLiteral("word ").repeated(wordsPerParagraph - 1) + QStringLiteral("end.");
    for (int index = 0; index < paragraphs; ++index) {
        text.append(platform::AttributedString(paragraph));
        // The note's words stand in the running text and only the attribute marks them as a
        // footnote. It is not set on the paragraph before or on what follows.
        if (index % footnoteEvery == 0)
            text.append(platform::AttributedString(
                QStringLiteral("A note on this paragraph."), {{JXFootnoteAttributeName, 1 + index % 2}}));
        if (index % pictureEvery == 0) {
            const int number = index / pictureEvery;
            auto attachment = platform::TextAttachment::make(
                platform::FileWrapper::regularFile(png(number), QStringLiteral("Picture %1.png").arg(number)));
            // Odd pictures stand alone, 25 of the 50. Their bounds of 160 by 120 differ from the
            // 16 by 12 pixels of the image, while the even ones get no bounds here.
            const bool alone = number % 2 == 1;
            if (alone)
                attachment->setBounds(QRectF(0, 0, 160, 120));
            text.append(platform::AttributedString(alone ? QStringLiteral("\n") : QStringLiteral(" ")));
            // U+FFFC is the object replacement character: the one character that holds the
            // picture's place and carries the attachment.
            text.append(platform::AttributedString(
                QString(QChar(0xFFFC)), {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
            if (alone)
                text.append(platform::AttributedString(QStringLiteral("\n[Caption of the picture]")));
        }
        // Ends the paragraph, or the caption's line when the picture stands alone.
        text.append(platform::AttributedString(QStringLiteral("\n")));
    }
    return text;
}

void BM_CompiledTextToMultiMarkdown(benchmark::State& state)
{
    // Built on the first call only, so the drawing of the pictures stays out of the timing.
    static const platform::MutableAttributedString source = compiledText();
    PLMCompileDraftHelper::MultiMarkdownConversion conversion;
    conversion.annotationOpeningMarker = QStringLiteral("\\[");
    conversion.annotationClosingMarker = QStringLiteral("\\]");
    for (auto _ : state) {
        // Declared inside the loop so that the check below counts the pictures of a single run.
        QVariantList images;
        const QString result
            = PLMCompileMultiMarkdown::_multiMarkdownStringFromAttributedString(source, nullptr, conversion, &images);
        benchmark::DoNotOptimize(result.size());
        if (images.size() != pictureCount)
            state.SkipWithError("pictures lost");
    }
}
BENCHMARK(BM_CompiledTextToMultiMarkdown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
