#pragma once

// Texts for the page layout tests: DejaVu Sans (installed everywhere Debian is) in lines of a fixed height, so
// that the number of lines a page holds is known.

#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <functional>

namespace pagelayouttest {

// Lines 14 points tall: a page view's default page (792 points, margins 20) has a text area of 752 points,
// which holds 53 of them (742).
constexpr double LineHeight = 14;
constexpr int LinesPerPage = 53;

inline QFont dejaVu(double points = 12)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

inline platform::Attributes fixedLineAttributes(double points = 12)
{
    platform::ParagraphStyle style;
    style.setMinimumLineHeight(LineHeight);
    style.setMaximumLineHeight(LineHeight);
    return {{platform::FontAttributeName, dejaVu(points)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// count one-line paragraphs ("Line 1" ...), the last without a paragraph break unless asked.
inline platform::AttributedString lines(int count, bool finalBreak = false)
{
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("Line %1").arg(i);
        if (i < count || finalBreak)
            text += u'\n';
    }
    return platform::AttributedString(text, fixedLineAttributes());
}

// Runs the event loop until the condition holds (at most a few seconds).
inline bool processEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace pagelayouttest
