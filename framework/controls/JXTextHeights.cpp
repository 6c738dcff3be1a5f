/*
 * Measures text by putting it into a long-lived text system, forcing the layout and reading the
 * height of the used area. Each call first sets the container's width and padding, then replaces
 * the text of the previous call, then measures. Plain and attributed strings have a system each,
 * so neither kind of call disturbs the other's text.
 */
#include "JXTextHeights.h"

#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <memory>

namespace jxtextheights {

constexpr double paddingWhenAsked = 2.0;

// One storage, layout manager and container, laid out at once and whole (no background or partial layout),
// so a single forced layout gives the final height.
struct MeasuringTextSystem {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<platform::LayoutManager> layout = std::make_shared<platform::LayoutManager>();
    std::shared_ptr<platform::TextContainer> container = std::make_shared<platform::TextContainer>();

    MeasuringTextSystem()
    {
        layout->setAllowsNonContiguousLayout(false);
        layout->setBackgroundLayoutEnabled(false);
        layout->addTextContainer(container);
        storage->addLayoutManager(layout);
    }

    void prepare(double width, double padding)
    {
        container->setLineFragmentPadding(padding);
        // The height has no limit, so the container does not cut off lines and the result can grow
        // with the text.
        container->setSize(QSizeF(width, platform::TextContainer::Unlimited));
    }

    double measuredHeight()
    {
        // Layout has to be complete before the used rectangle is read, or the height would leave
        // out lines not yet laid out.
        layout->ensureLayoutForCharacterRange(platform::Range(0, storage->length()));
        return layout->usedRectForTextContainer(*container).height();
    }
};

MeasuringTextSystem& stringSystem()
{
    // Built on the first call and then shared; the text of the last measurement stays in it until
    // the next one.
    static MeasuringTextSystem system;
    return system;
}

MeasuringTextSystem& attributedStringSystem()
{
    static MeasuringTextSystem system;
    return system;
}

} // namespace jxtextheights

double JXHeightForStringDrawing(
    const QString& string, const platform::Attributes& attributes, bool padding, bool compatibility, double width)
{
    return JXHeightForStringDrawingBySettingPadding(
        string, attributes, compatibility, width, padding ? jxtextheights::paddingWhenAsked : 0.0);
}

double JXHeightForStringDrawingBySettingPadding(const QString& string, const platform::Attributes& attributes,
    bool /*compatibility*/, double width, double lineFragmentPadding)
{
    jxtextheights::MeasuringTextSystem& system = jxtextheights::stringSystem();
    system.prepare(width, lineFragmentPadding);
    platform::TextStorage& storage = *system.storage;
    storage.beginEditing();
    storage.replaceCharacters(platform::Range(0, storage.length()), string);
    // The length is read again here because the replacement has just changed it: after "abc" gives
    // way to "hello" the attributes must cover 5 characters, not 3.
    storage.setAttributes(attributes, platform::Range(0, storage.length()));
    storage.endEditing();
    return system.measuredHeight();
}

double JXHeightForAttributedStringDrawing(
    const platform::AttributedString& text, bool padding, bool /*compatibility*/, double width)
{
    jxtextheights::MeasuringTextSystem& system = jxtextheights::attributedStringSystem();
    system.prepare(width, padding ? jxtextheights::paddingWhenAsked : 0.0);
    system.storage->setAttributedString(text);
    return system.measuredHeight();
}
