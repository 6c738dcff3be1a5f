#pragma once

// A text system (storage, layout manager, containers) for the layout tests, with DejaVu Sans: a face
// Debian installs everywhere, so the metrics are known.

#include "support/RangePrinting.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QFont>
#include <QFontMetricsF>
#include <memory>
#include <ostream>

namespace textlayouttest {

// DejaVu Sans at 12 points: ascent and descent as Qt reports them for the face, so lines are this tall.
constexpr double Ascent12 = 11.140625;
constexpr double Descent12 = 2.828125;
constexpr double LineHeight12 = Ascent12 + Descent12;

inline QFont dejaVu(double points = 12)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

// Width of a text in DejaVu Sans at the size, measured as layout measures it (1 point = 1 unit).
inline double widthOf(const QString& text, double points = 12)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(points));
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(text);
}

inline platform::Attributes textAttributes(
    const platform::ParagraphStyle& style = platform::ParagraphStyle(), double points = 12)
{
    return platform::Attributes {{platform::FontAttributeName, dejaVu(points)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

struct TextSystem {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<platform::LayoutManager> layout = std::make_shared<platform::LayoutManager>();
    std::vector<std::shared_ptr<platform::TextContainer>> containers;

    explicit TextSystem(
        QSizeF size = QSizeF(300, platform::TextContainer::Unlimited), double padding = 0, int containerCount = 1)
    {
        layout->setBackgroundLayoutEnabled(false);
        layout->setDefaultFont(dejaVu());
        storage->addLayoutManager(layout);
        for (int i = 0; i < containerCount; ++i)
            addContainer(size, padding);
    }

    platform::TextContainer& addContainer(QSizeF size, double padding = 0)
    {
        auto container = std::make_shared<platform::TextContainer>(size);
        container->setLineFragmentPadding(padding);
        containers.push_back(container);
        layout->addTextContainer(container);
        return *container;
    }

    platform::TextContainer& container(int index = 0) { return *containers[size_t(index)]; }

    void setText(const QString& text, const platform::Attributes& attributes = textAttributes())
    {
        storage->setAttributedString(platform::AttributedString(text, attributes));
    }
    void append(const QString& text, const platform::Attributes& attributes = textAttributes())
    {
        storage->append(platform::AttributedString(text, attributes));
    }

    QRectF fragment(qsizetype glyph) { return layout->lineFragmentRectForGlyphAtIndex(glyph); }
    QRectF used(qsizetype glyph) { return layout->lineFragmentUsedRectForGlyphAtIndex(glyph); }
    // The x of the insertion point before the index, in container coordinates.
    double caretX(qsizetype index) { return layout->insertionPointRectForCharacterIndex(index, false).x(); }
};

} // namespace textlayouttest
