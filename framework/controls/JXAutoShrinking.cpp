/*
 * Lowers a font size step by step until a caller's test says that the text fits. The loop in
 * shrunkFont knows nothing about controls: buttons, tab bars and text fields each pass their own
 * test and apply the returned font themselves. The development language check sits inside that
 * loop's function, so callers need no check of their own. JXFittedFontSize is a separate loop with
 * its own minimum and no language check.
 */
#include "JXAutoShrinking.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/ControlText.h"
#include "platform/text/FontManager.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace jxautoshrinking {

constexpr double smallestShrinkingSize = 9;

// Holds the replaced answer in a function-local static, shared by the whole process. It starts
// empty, and an empty std::function tests as false, which selects the bundle's answer.
std::function<bool()>& developmentLanguageTest()
{
    static std::function<bool()> test;
    return test;
}

} // namespace jxautoshrinking

bool JXAutoShrinking::isUsingDevelopmentLanguage()
{
    if (const std::function<bool()>& test = jxautoshrinking::developmentLanguageTest())
        return test();
    return JXBundleAdditions::isUsingDevelopmentLanguage();
}

void JXAutoShrinking::setDevelopmentLanguageTest(std::function<bool()> test)
{
    jxautoshrinking::developmentLanguageTest() = std::move(test);
}

std::optional<QFont> JXAutoShrinking::shrunkFont(
    const QString& text, const QFont& font, const std::function<bool(const QFont&)>& fits)
{
    if (text.isEmpty() || isUsingDevelopmentLanguage())
        return std::nullopt;
    QFont trial = font;
    bool shrunk = false;
    // The font is tested before each step, so one that fits at once gives nullopt. With 13 points
    // and a text that fits at 11, the test runs at 13, 12 and 11. At 9 points the loop ends even
    // if the text is still too wide, so a returned font need not fit. A font set in pixels reports
    // a point size of -1 and is therefore left unchanged.
    while (!fits(trial) && trial.pointSizeF() > jxautoshrinking::smallestShrinkingSize) {
        trial = platform::FontManager::convertFontToSize(trial, trial.pointSizeF() - 1);
        shrunk = true;
    }
    return shrunk ? std::optional<QFont>(trial) : std::nullopt;
}

double JXAutoShrinking::titleWidth(const QString& controlText, const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(platform::titleFromControlText(controlText));
}

double JXButtonCellAutoShrinking::titleRectWidth(QAbstractButton& button, const QRect& bounds)
{
    // The option describes the button as it is now, but with the given bounds in place of its own,
    // so the style can be asked about a rectangle the button does not have.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = bounds;
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // The style has a different contents rectangle for each kind of button. A button that is none
    // of the three kinds gets the full width of the bounds.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(&button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(&button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(&button))
        return bounds.width();
    const QRect contents = button.style()->subElementRect(element, &option, &button);
    double width = contents.width();
    // A push button's contents hold its icon beside the title.
    if (element == QStyle::SE_PushButtonContents && !button.icon().isNull())
        width -= button.iconSize().width() + 4;
    // A narrow button with an icon could come out negative: contents of 10 less a 16-point icon
    // and the gap of 4 give -10, returned as 0.
    return std::max(0.0, width);
}

void JXButtonCellAutoShrinking::jxAutoShrinkTextForCell_inView(
    QAbstractButton& receiver, QAbstractButton* cell, QWidget* view)
{
    // Without a cell nothing is available, so a title with any width shrinks down to the smallest
    // size.
    const double available = cell ? titleRectWidth(*cell, view ? view->rect() : QRect()) : 0;
    const QString title = receiver.text();
    if (const std::optional<QFont> font = JXAutoShrinking::shrunkFont(title, receiver.font(),
            [&](const QFont& trial) { return JXAutoShrinking::titleWidth(title, trial) <= available; }))
        receiver.setFont(*font);
}

double JXFittedFontSize(
    double baseSize, double minSize, double availableWidth, const std::function<double(double size)>& widthAtSize)
{
    if (minSize >= baseSize)
        return baseSize;
    double size = baseSize;
    // From 13 down to a minimum of 10, the widths at 13, 12 and 11 are measured; if none fits, the
    // loop ends and 10 is returned unmeasured.
    while (size > minSize) {
        if (widthAtSize(size) <= availableWidth)
            break;
        size -= 1;
    }
    return size;
}
