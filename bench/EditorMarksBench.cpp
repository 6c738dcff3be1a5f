// Repainting the visible page of a long joined text through the editors' layout manager: 200 documents of
// 1,000 words (200,000 words) with titles and separators, a page of about 60 lines in the middle of the text.
// With marks: a linked comment or an inline annotation on a word every 100 words (target: under 8 ms a
// repaint, and at most 2 ms more than the same text without marks).
#include "bench/BenchDraftText.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Range;

namespace {

constexpr int DocumentCount = 200;
constexpr int WordsPerDocument = 1000;

// Marks every 100th word: comments and annotations in turn.
void markWords(JXTextStorage& storage)
{
    const QString text = storage.string();
    int word = 0;
    bool comment = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && text.at(i - 1) != u' ' && text.at(i - 1) != u'\n')
            continue;
        if (word++ % 100 != 50)
            continue;
        qsizetype end = i;
        while (end < text.size() && text.at(end) != u' ' && text.at(end) != u'\n')
            ++end;
        if (comment)
            storage.addAttribute(
                JXCommentAttributeName, platform::identityValue(JXComment::create()), Range(i, end - i));
        else
            storage.addAttribute(JXAnnotationAttributeName, QColor(200, 0, 0), Range(i, end - i));
        comment = !comment;
    }
}

struct LongJoinedText {
    std::shared_ptr<JXAggregateTextStorage> joined = std::make_shared<JXAggregateTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<platform::TextView> view;
    QRectF page;

    explicit LongJoinedText(bool marks)
    {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSizeF(12);
        JXTextComponentList components;
        for (int i = 0; i < DocumentCount; ++i) {
            auto storage = std::make_shared<JXTextStorage>(
                AttributedString(benchdraft::documentText(i, WordsPerDocument), {{platform::FontAttributeName, font}}));
            if (marks)
                markWords(*storage);
            JXTextComponent component;
            component.text = storage;
            component.title = QStringLiteral("Chapter %1").arg(i + 1);
            components.append(component);
        }
        joined->setShowsTitles(true);
        joined->setComponents(components);
        layout->setBackgroundLayoutEnabled(false);
        joined->addLayoutManager(layout);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(600, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        view = std::make_unique<platform::TextView>(container);
        view->resize(600, 1000);
        layout->ensureLayoutForCharacterRange(Range(0, joined->length()));
        const QRectF middle = layout->lineFragmentRectForGlyphAtIndex(joined->length() / 2);
        page = QRectF(0, middle.top(), 600, 60 * middle.height());
    }
    void repaint(QImage& image)
    {
        QPainter painter(&image);
        painter.translate(0, -page.top());
        painter.fillRect(page, Qt::white);
        layout->drawTextContainer(painter, *view->textContainer(), page, QPointF());
    }
};

void BM_RepaintVisiblePage(benchmark::State& state)
{
    LongJoinedText text(state.range(0) != 0);
    QImage image(600, int(text.page.height()) + 1, QImage::Format_ARGB32_Premultiplied);
    text.repaint(image);
    for (auto _ : state)
        text.repaint(image);
    state.SetLabel(state.range(0) != 0 ? "comment or annotation every 100 words" : "no marks");
}
BENCHMARK(BM_RepaintVisiblePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
