// Scaling an image in the scale panel: one live step (a slider moves, the image takes the new size, its
// paragraph is laid out again and the visible part of the view is drawn) for a 3000 × 2000 pixel photo in
// the middle of a text of 2,000 and of 20,000 words, in an 800 × 600 editor view (target: 16 ms, one frame).
#include "BenchNovelText.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextImageResizer.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace imagescalingbench {

QByteArray photo()
{
    QImage pixels(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    return testpictures::encoded(pixels, "JPEG", 85);
}

void liveScalingStep(benchmark::State& state)
{
    const int words = int(state.range(0));
    platform::TextView view;
    view.resize(800, 600);
    platform::TextStorage& storage = *view.textStorage();
    storage.setAttributedString(benchnovel::novelOfWords(words));
    const qsizetype middle = storage.string().indexOf(u'\n', storage.length() / 2) + 1;
    storage.replaceCharacters(platform::Range(middle, 0), QStringLiteral("\uFFFC\n"));
    storage.addAttribute(platform::AttachmentAttributeName,
        platform::identityValue(
            platform::TextAttachment::make(platform::FileWrapper::regularFile(photo(), QStringLiteral("photo.jpg")))),
        platform::Range(middle, 1));
    view.layoutManager()->ensureLayoutForTextContainer(*view.textContainer());
    const QRectF imageRect
        = view.layoutManager()
              ->rectsForCharacterRange(platform::Range(middle, 1), platform::Range::notFound(), *view.textContainer())
              .value(0)
              .translated(view.textContainerOrigin());
    const auto hit = JXTextImageResizer::imageAtPoint_inTextView(view, imageRect.center());
    if (!hit) {
        state.SkipWithError("no image under the point");
        return;
    }
    JXTextImageResizer& resizer = JXTextImageResizer::sharedInstance();
    resizer.inspectImage(view, *hit);
    const QRectF visible(0, imageRect.top(), 800, 600);
    QImage canvas(800, 600, QImage::Format_ARGB32_Premultiplied);
    double width = 400;
    for (auto _ : state) {
        width = width == 400 ? 401 : 400;
        resizer.scaleImage(JXTextImageResizer::ScaleSender::HorizontalSlider, width);
        QPainter painter(&canvas);
        painter.translate(0, -visible.y());
        view.drawRect(painter, visible);
    }
    resizer.cancelScalePanel();
}

} // namespace imagescalingbench

BENCHMARK(imagescalingbench::liveScalingStep)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
