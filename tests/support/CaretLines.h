#pragma once

// The lines of a text view and the places a caret can take on them, read from the view's own layout: what
// Up and Down are checked against, whatever widths the fonts have.

#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QKeyEvent>
#include <cmath>
#include <utility>
#include <vector>

namespace caretlines {

// The lines in the order of the text, each by its characters.
inline QList<platform::Range> linesOf(platform::TextView& view)
{
    QList<platform::Range> lines;
    view.layoutManager()->enumerateLineFragmentsForGlyphRange(platform::Range(0, view.string().size()),
        [&](QRectF, QRectF, platform::TextContainer&, platform::Range range, bool&) { lines.append(range); });
    return lines;
}

inline bool endsParagraphOrLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(0x2028) || c == QChar(0x2029);
}

// Whether the index is the end of a wrapped line (the caret stands there at that line's end, upstream).
inline bool endsWrappedLine(platform::TextView& view, platform::Range line, qsizetype index)
{
    const QString text = view.string();
    return index == line.max() && index < text.size() && index > 0 && !endsParagraphOrLine(text.at(index - 1));
}

inline double caretX(platform::TextView& view, qsizetype index, bool upstream = false)
{
    return view.layoutManager()->insertionPointRectForCharacterIndex(index, upstream).x();
}

// The insertion point of the line nearest to x (the first of two as near): before each character, and at
// the line's end before its break or at its wrap.
inline qsizetype nearestOnLine(platform::TextView& view, platform::Range line, double x)
{
    const QString text = view.string();
    qsizetype end = line.max();
    if (end > line.location && end <= text.size() && endsParagraphOrLine(text.at(end - 1)))
        --end;
    qsizetype best = line.location;
    double distance = -1;
    for (qsizetype index = line.location; index <= end; ++index) {
        const double d = std::abs(caretX(view, index, endsWrappedLine(view, line, index)) - x);
        if (distance < 0 || d < distance) {
            best = index;
            distance = d;
        }
    }
    return best;
}

// Puts the caret on the line nearest to x, as a click there would; answers the caret's x.
inline double placeCaret(platform::TextView& view, platform::Range line, double x)
{
    const qsizetype index = nearestOnLine(view, line, x);
    const bool upstream = endsWrappedLine(view, line, index);
    view.setSelectedRange(platform::Range(index, 0),
        upstream ? platform::SelectionAffinity::Upstream : platform::SelectionAffinity::Downstream, false);
    return caretX(view, index, upstream);
}

inline void press(platform::TextView& view, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
    QCoreApplication::processEvents();
}

} // namespace caretlines
