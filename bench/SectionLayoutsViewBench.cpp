// The section layouts view tiling and drawing its boxes: each box a formatted sample (a centred bold title,
// two paragraphs of text), every third after a page break and every fourth with a custom separator between
// sections, in a 600 by 800 point scroll area; one reload and one full drawing of the view per iteration.
// Target: under 30 ms for 40 boxes (10 boxes measured beside it).
#include "app/compileviews/JXSectionLayoutsView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

class Samples : public PLMSectionLayoutsViewDataSource, public PLMSectionLayoutsViewDelegate {
public:
    explicit Samples(int count)
    {
        platform::ParagraphStyle centred;
        centred.setAlignment(platform::TextAlignment::Center);
        const QFont title = platform::FontManager::convertFontToHaveTrait(
            platform::FontManager::userFont(16), platform::BoldFontMask);
        const QFont body = platform::FontManager::userFont(12);
        for (int i = 0; i < count; ++i) {
            platform::MutableAttributedString text(QStringLiteral("Chapter %1\n").arg(i + 1),
                {{platform::FontAttributeName, QVariant::fromValue(title)},
                    {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}});
            text.append(platform::AttributedString(
                QStringLiteral("The main text of the section is laid out as this layout formats it, with its "
                               "first line indented and its font and size taken from the layout.\nA second "
                               "paragraph follows so that the sample shows the spacing between paragraphs."),
                {{platform::FontAttributeName, QVariant::fromValue(body)}}));
            samples << platform::AttributedString(text);
        }
    }
    quint64 numberOfSectionsInSectionLayoutsView(PLMSectionLayoutsViewInterface&) override
    {
        return quint64(samples.size());
    }
    std::optional<platform::AttributedString> sectionLayoutsView_attributedStringForSection(
        PLMSectionLayoutsViewInterface&, qint64 index) override
    {
        return samples.at(index);
    }
    QString sectionLayoutsView_titleForSection(PLMSectionLayoutsViewInterface&, qint64 index) override
    {
        return QStringLiteral("Layout %1").arg(index + 1);
    }
    qint64 sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
        PLMSectionLayoutsViewInterface&, qint64 index, QString*, QString* parenthetical) override
    {
        if (parenthetical)
            *parenthetical = QStringLiteral("Folders Only");
        return index % 3 == 0 ? 1 : 0;
    }
    QString sectionLayoutsView_betweenCustomSeparatorTypeForSection(
        PLMSectionLayoutsViewInterface&, qint64 index) override
    {
        return index % 4 == 0 ? QStringLiteral("* * *") : QString();
    }

    QList<platform::AttributedString> samples;
};

// The view shown in its scroll area of 600 by 800 pixels, on the samples, its boxes at most 500 pixels wide.
void showSamples(JXSectionLayoutsView& view, Samples& samples)
{
    auto* area = static_cast<QScrollArea*>(view.view());
    area->resize(600, 800);
    area->show();
    view.setDataSource(&samples);
    view.setDelegate(&samples);
    view.setMaxBoxWidth(500);
}

void BM_SectionLayoutsViewTileAndDraw(benchmark::State& state)
{
    Samples samples(int(state.range(0)));
    JXSectionLayoutsView view;
    showSamples(view, samples);
    QImage image;
    for (auto _ : state) {
        view.reloadData();
        if (image.size() != view.size())
            image = QImage(view.size(), QImage::Format_RGB32);
        // As the scroll area shows it: one viewport after the other, down the whole column.
        QPainter painter(&image);
        for (int top = 0; top < view.height(); top += 800)
            view.render(&painter, QPoint(0, top), QRegion(0, top, view.width(), 800), QWidget::DrawChildren);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["boxes"] = double(view.sectionRects().size());
    state.counters["height"] = view.requiredSize().height();
}
// The reload alone, for comparison: what a change of the owner's data costs before anything is drawn.
void BM_SectionLayoutsViewTileOnly(benchmark::State& state)
{
    Samples samples(int(state.range(0)));
    JXSectionLayoutsView view;
    showSamples(view, samples);
    for (auto _ : state)
        view.reloadData();
}
BENCHMARK(BM_SectionLayoutsViewTileOnly)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK(BM_SectionLayoutsViewTileAndDraw)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
