/*
 * Draws the template chooser's pictures with QPainter instead of loading image files. A name goes
 * through imageNamed, which turns unknown names into the generic text icon and looks in a cache;
 * on a miss drawImage makes a 128 x 128 image. There kindForName splits the name into page layout,
 * emblem, base hue, badge flag and colour variant, and accentColor makes one accent colour from
 * hue and variant. The page is painted before the emblem, because the badge has to lie on top of
 * it. The cache has no lock, so calls must stay on one thread.
 */
#include "app/templates/PLMTemplateIcons.h"

#include "app/document/PLMTemplateXMLGenerator.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace plmtemplateicons {

// Page layouts for drawPage. Blank still draws an empty sheet, whereas None makes drawImage leave
// the sheet out and show the emblem alone.
enum class Page { Blank, Prose, Short, Script, Play, Academic, Columns, Poetry, Comic, Recipe, Lines, None };
// Emblems for drawEmblem. None draws nothing, and drawImage then leaves out the badge circle too,
// even for a name that asks for one.
enum class Emblem {
    None,
    Book,
    Nib,
    Cap,
    Board,
    Lens,
    Flask,
    Clapper,
    Curtain,
    Microphone,
    Screen,
    Cassette,
    Bubble,
    Film,
    Quill,
    Pot,
    Bulb,
    Manual,
    Play,
    Plum
};

// What a family of names looks like. The hue is in degrees on the colour wheel, before accentColor
// shifts it for the variant.
struct Kind {
    Page page;
    Emblem emblem;
    int hue;
};

// The kind of writing a name stands for: the family is the name without "Template", "WithIcon" and
// "Alternative" (with its number).
Kind kindForName(const QString& name, bool* badge, int* variant)
{
    // Traced for TemplateNovelWithIconAlternative2: dropping the 8 letters of Template leaves
    // NovelWithIconAlternative2, the badge is set, WithIcon goes, the ending gives variant 2, and
    // the family looked up is Novel.
    QString family = name;
    if (family.startsWith(QLatin1String("Template")))
        family.remove(0, 8);
    *badge = family.contains(QLatin1String("WithIcon"));
    // WithIcon goes before the endings are tested, so the variant is found whichever of the two
    // parts comes last: NovelAlternativeWithIcon becomes NovelAlternative and still gives variant
    // 1.
    family.remove(QLatin1String("WithIcon"));
    *variant = family.endsWith(QLatin1String("Alternative2")) ? 2
        : family.endsWith(QLatin1String("Alternative"))       ? 1
                                                              : 0;
    // The longer ending has to go first. Removing Alternative from NovelAlternative2 would leave
    // Novel2, which is not in the table and would be drawn as generic text.
    family.remove(QLatin1String("Alternative2"));
    family.remove(QLatin1String("Alternative"));
    // Keys are the family names as they stand after the cuts above. A new kind of template needs a
    // row here, or it is drawn like GenericText. The table is built once, on the first call.
    static const QHash<QString, Kind> kinds {
        {QStringLiteral("Blank"), {Page::Blank, Emblem::None, 0}},
        {QStringLiteral("Novel"), {Page::Prose, Emblem::Book, 8}},
        {QStringLiteral("ShortStory"), {Page::Short, Emblem::Nib, 28}},
        {QStringLiteral("Academic"), {Page::Academic, Emblem::Cap, 215}},
        {QStringLiteral("Lecture"), {Page::Academic, Emblem::Board, 190}},
        {QStringLiteral("Research"), {Page::Lines, Emblem::Lens, 160}},
        {QStringLiteral("SciencePaper"), {Page::Columns, Emblem::Flask, 140}},
        {QStringLiteral("Screenplay"), {Page::Script, Emblem::Clapper, 0}},
        {QStringLiteral("StagePlay"), {Page::Play, Emblem::Curtain, 345}},
        {QStringLiteral("PlayUK"), {Page::Play, Emblem::Curtain, 330}},
        {QStringLiteral("PlayUKModern"), {Page::Play, Emblem::Curtain, 300}},
        {QStringLiteral("PlayUS"), {Page::Play, Emblem::Curtain, 355}},
        {QStringLiteral("Radio"), {Page::Script, Emblem::Microphone, 45}},
        {QStringLiteral("Television"), {Page::Script, Emblem::Screen, 235}},
        {QStringLiteral("TapedDrama"), {Page::Script, Emblem::Cassette, 260}},
        {QStringLiteral("Comic"), {Page::Comic, Emblem::Bubble, 50}},
        {QStringLiteral("3ColDocumentary"), {Page::Columns, Emblem::Film, 200}},
        {QStringLiteral("Poetry"), {Page::Poetry, Emblem::Quill, 280}},
        {QStringLiteral("Recipe"), {Page::Recipe, Emblem::Pot, 20}},
        {QStringLiteral("GenericText"), {Page::Lines, Emblem::None, 210}},
        {QStringLiteral("Tutorial"), {Page::None, Emblem::Bulb, 45}},
        {QStringLiteral("UserManual"), {Page::None, Emblem::Manual, 215}},
        {QStringLiteral("Videos"), {Page::None, Emblem::Play, 0}},
        {QStringLiteral("PlumenerDocument.icns"), {Page::Lines, Emblem::Plum, 285}},
    };
    const auto found = kinds.constFind(family);
    // This name carries no WithIcon, so the badge is switched on by hand; without it drawImage
    // would paint the lined page and leave out the plum.
    if (name == QLatin1String("PlumenerDocument.icns"))
        *badge = true;
    return found == kinds.cend() ? kinds.value(QStringLiteral("GenericText")) : found.value();
}

// Each variant turns the hue by 40 degrees at fixed saturation and brightness. The remainder keeps
// it in the range QColor accepts: PlayUS has hue 355, so variant 1 gives 395, which wraps to 35.
QColor accentColor(int hue, int variant)
{
    return QColor::fromHsv((hue + variant * 40) % 360, 150, 190);
}

void line(QPainter& painter, double x, double y, double width)
{
    painter.drawLine(QPointF(x, y), QPointF(x + width, y));
}

// The page's own layout, inside the page rectangle.
void drawPage(QPainter& painter, const QRectF& page, Page layout, const QColor& accent)
{
    // The outline cuts off the top right corner diagonally, 12 units in; the grey triangle drawn
    // afterwards lies along that cut as the turned-down ear.
    QPainterPath sheet;
    const double fold = 12;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(140, 140, 140), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    painter.setBrush(QColor(225, 225, 225));
    painter.drawPath(corner);

    // The margins leave a text area inside the sheet. For the 68 x 92 page at (30, 14) that
    // drawImage passes, left is 38, width is 52 and the first line is at y 30, with the sheet
    // ending at y 106. The steps in the layouts below are sized to stay above that edge.
    const double left = page.left() + 8;
    const double width = page.width() - 16;
    double y = page.top() + 16;
    const QPen text(QColor(175, 175, 175), 2, Qt::SolidLine, Qt::RoundCap);
    const QPen heading(accent, 3, Qt::SolidLine, Qt::RoundCap);
    painter.setBrush(Qt::NoBrush);
    switch (layout) {
    case Page::Blank:
    case Page::None:
        break;
    case Page::Prose:
    case Page::Short: {
        painter.setPen(heading);
        line(painter, left + width * 0.25, y, width * 0.5);
        painter.setPen(text);
        // Lines go in groups of four: the first starts 5 units in and the last ends 14 short, so
        // they read as paragraphs. Prose ends at y 93 (30 + 9 x 7), Short at y 65, which leaves
        // the lower part of the sheet empty.
        const int count = layout == Page::Prose ? 9 : 5;
        for (int i = 0; i < count; ++i) {
            y += 7;
            const bool indent = i % 4 == 0;
            line(painter, left + (indent ? 5 : 0), y, width - (indent ? 5 : 0) - (i % 4 == 3 ? 14 : 0));
        }
        break;
    }
    case Page::Script:
        // A block takes 25 units (6 + 5 + 5 + 9), so the three start at y 30, 55 and 80 and the
        // last line falls at 96. A fourth would run off the sheet.
        for (int block = 0; block < 3; ++block) {
            painter.setPen(heading);
            line(painter, left, y, block == 0 ? width * 0.7 : width * 0.35);
            painter.setPen(text);
            y += 6;
            line(painter, left + width * 0.35, y, width * 0.3);
            y += 5;
            line(painter, left + width * 0.2, y, width * 0.6);
            y += 5;
            line(painter, left + width * 0.2, y, width * 0.5);
            y += 9;
        }
        break;
    case Page::Play:
        for (int block = 0; block < 4; ++block) {
            painter.setPen(heading);
            line(painter, left + width * 0.38, y, width * 0.24);
            painter.setPen(text);
            y += 5;
            line(painter, left, y, width);
            y += 5;
            line(painter, left, y, width * (block % 2 ? 0.6 : 0.85));
            y += 8;
        }
        break;
    case Page::Academic:
        painter.setPen(heading);
        line(painter, left + width * 0.15, y, width * 0.7);
        painter.setPen(text);
        y += 6;
        line(painter, left + width * 0.3, y, width * 0.4);
        y += 8;
        for (int i = 0; i < 3; ++i, y += 5)
            line(painter, left + 8, y, width - 16);
        y += 4;
        for (int i = 0; i < 5; ++i, y += 6)
            line(painter, left, y, i == 4 ? width * 0.6 : width);
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        line(painter, left, page.bottom() - 10, width * 0.4);
        break;
    case Page::Columns: {
        painter.setPen(heading);
        line(painter, left, y, width);
        painter.setPen(text);
        const int columns = 3;
        const double gap = 4;
        // Two gaps of 4 come off the width before it is split, so three columns of about 14.7
        // units fill the 52. Adding the column number to the row staggers the short lines: rows 0,
        // 3 and 6 in the first column, rows 2, 5 and 8 in the second.
        const double columnWidth = (width - gap * (columns - 1)) / columns;
        for (int column = 0; column < columns; ++column) {
            double row = y + 8;
            for (int i = 0; i < 9; ++i, row += 6)
                line(painter, left + column * (columnWidth + gap), row, columnWidth * ((i + column) % 3 ? 1 : 0.7));
        }
        break;
    }
    case Page::Poetry: {
        painter.setPen(heading);
        line(painter, left, y, width * 0.45);
        painter.setPen(text);
        // Line lengths as parts of the width. The 0 is the gap between stanzas: y still moves on,
        // but nothing is drawn, because a line of no length with round caps would leave a dot.
        static const double lengths[] = {0.8, 0.55, 0.7, 0.4, 0, 0.75, 0.5, 0.65, 0.35};
        for (double length : lengths) {
            y += 7;
            if (length > 0)
                line(painter, left, y, width * length);
        }
        break;
    }
    case Page::Comic: {
        painter.setPen(QPen(QColor(120, 120, 120), 1.5));
        // On the 68 x 92 page a panel is 24 wide and about 19.7 high, with rows 3 apart. The
        // middle row is one tinted panel over the full width, hence the break before its second
        // column.
        const double panelWidth = (width - 4) / 2;
        const double panelHeight = (page.height() - 24) / 3 - 3;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                const QRectF panel(left + column * (panelWidth + 4), page.top() + 12 + row * (panelHeight + 3),
                    row == 1 && column == 0 ? width : panelWidth, panelHeight);
                painter.setBrush(row == 1 && column == 0 ? accent.lighter(170) : QColor(248, 248, 248));
                painter.drawRect(panel);
                if (row == 1 && column == 0)
                    break;
            }
        }
        break;
    }
    case Page::Recipe:
        painter.setPen(heading);
        line(painter, left + width * 0.2, y, width * 0.6);
        y += 4;
        for (int i = 0; i < 4; ++i) {
            y += 7;
            // The dot is filled without an outline. The text pen has to come back before the line,
            // since a line drawn with no pen does not show.
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            painter.drawEllipse(QPointF(left + 2, y), 2, 2);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(text);
            line(painter, left + 8, y, width * (i % 2 ? 0.5 : 0.7));
        }
        y += 6;
        for (int i = 0; i < 4; ++i, y += 6)
            line(painter, left, y, i == 3 ? width * 0.5 : width);
        break;
    case Page::Lines:
        painter.setPen(heading);
        line(painter, left, y, width * 0.4);
        y += 8;
        painter.setPen(text);
        for (int i = 0; i < 9; ++i, y += 7)
            line(painter, left, y, i % 5 == 4 ? width * 0.55 : width);
        break;
    }
}

// The emblem, drawn into the square.
void drawEmblem(QPainter& painter, const QRectF& box, Emblem emblem, const QColor& accent)
{
    // Emblem points are fractions of the box, so one drawing serves both the badge at 24 units and
    // the large picture at 80. Both axes are scaled by the width, so the box must be square.
    const double s = box.width();
    const auto at = [&box, s](double x, double y) { return QPointF(box.left() + x * s, box.top() + y * s); };
    const auto rect = [&box, s](double x, double y, double w, double h) {
        return QRectF(box.left() + x * s, box.top() + y * s, w * s, h * s);
    };
    const QColor dark = accent.darker(160);
    // The cases start from this dark outline and accent fill and may change them without putting
    // them back, so whatever is painted after an emblem must set its own pen and brush. The
    // outline is at least 1 unit wide: a 24 unit box would give 0.86 and is raised to 1, an 80
    // unit box gives about 2.9.
    painter.setPen(QPen(dark, std::max(1.0, s / 28), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(accent);
    switch (emblem) {
    case Emblem::None:
        break;
    case Emblem::Book:
        painter.drawPolygon(QPolygonF {at(0.5, 0.3), at(0.12, 0.2), at(0.12, 0.78), at(0.5, 0.88)});
        painter.setBrush(accent.lighter(130));
        painter.drawPolygon(QPolygonF {at(0.5, 0.3), at(0.88, 0.2), at(0.88, 0.78), at(0.5, 0.88)});
        break;
    case Emblem::Nib:
        painter.drawPolygon(QPolygonF {at(0.5, 0.1), at(0.78, 0.55), at(0.5, 0.92), at(0.22, 0.55)});
        painter.setBrush(Qt::white);
        painter.drawEllipse(at(0.5, 0.52), s * 0.07, s * 0.07);
        painter.drawLine(at(0.5, 0.6), at(0.5, 0.92));
        break;
    case Emblem::Cap:
        painter.drawPolygon(QPolygonF {at(0.5, 0.18), at(0.95, 0.38), at(0.5, 0.58), at(0.05, 0.38)});
        painter.drawRect(rect(0.28, 0.5, 0.44, 0.25));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(at(0.85, 0.42), at(0.85, 0.72));
        break;
    case Emblem::Board:
        painter.setBrush(Qt::white);
        painter.drawRect(rect(0.1, 0.12, 0.8, 0.55));
        painter.drawLine(at(0.5, 0.67), at(0.3, 0.92));
        painter.drawLine(at(0.5, 0.67), at(0.7, 0.92));
        painter.setPen(QPen(accent, s / 14, Qt::SolidLine, Qt::RoundCap));
        painter.drawPolyline(QPolygonF {at(0.2, 0.55), at(0.4, 0.38), at(0.55, 0.47), at(0.8, 0.25)});
        break;
    case Emblem::Lens:
        painter.setBrush(accent.lighter(160));
        painter.drawEllipse(rect(0.12, 0.12, 0.5, 0.5));
        painter.setPen(QPen(dark, s / 9, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(0.56, 0.56), at(0.88, 0.88));
        break;
    case Emblem::Flask: {
        QPainterPath flask;
        flask.moveTo(at(0.4, 0.1));
        flask.lineTo(at(0.6, 0.1));
        flask.lineTo(at(0.6, 0.4));
        flask.lineTo(at(0.88, 0.88));
        flask.lineTo(at(0.12, 0.88));
        flask.lineTo(at(0.4, 0.4));
        flask.closeSubpath();
        painter.setBrush(Qt::white);
        painter.drawPath(flask);
        painter.setBrush(accent);
        painter.drawPolygon(QPolygonF {at(0.27, 0.62), at(0.73, 0.62), at(0.88, 0.88), at(0.12, 0.88)});
        break;
    }
    case Emblem::Clapper:
        painter.setBrush(QColor(60, 60, 60));
        painter.drawRect(rect(0.1, 0.4, 0.8, 0.5));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF {at(0.1, 0.4), at(0.12, 0.2), at(0.9, 0.12), at(0.9, 0.32)});
        painter.setPen(QPen(QColor(60, 60, 60), s / 12));
        for (double x : {0.3, 0.5, 0.7})
            painter.drawLine(at(x, 0.19), at(x + 0.08, 0.35));
        break;
    case Emblem::Curtain:
        painter.drawRect(rect(0.05, 0.1, 0.9, 0.1));
        painter.drawPolygon(QPolygonF {at(0.05, 0.2), at(0.45, 0.2), at(0.2, 0.9), at(0.05, 0.9)});
        painter.drawPolygon(QPolygonF {at(0.95, 0.2), at(0.55, 0.2), at(0.8, 0.9), at(0.95, 0.9)});
        break;
    case Emblem::Microphone:
        painter.drawRoundedRect(rect(0.35, 0.08, 0.3, 0.5), s * 0.15, s * 0.15);
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this is the lower half of the ellipse. Its lowest point is at 0.75 (0.25 + 0.5), where
        // the stand begins.
        painter.drawArc(rect(0.22, 0.25, 0.56, 0.5), 180 * 16, 180 * 16);
        painter.drawLine(at(0.5, 0.75), at(0.5, 0.9));
        painter.drawLine(at(0.35, 0.9), at(0.65, 0.9));
        break;
    case Emblem::Screen:
        painter.setBrush(QColor(50, 50, 60));
        painter.drawRoundedRect(rect(0.08, 0.2, 0.84, 0.58), s * 0.06, s * 0.06);
        painter.setBrush(accent.lighter(140));
        painter.drawRect(rect(0.16, 0.27, 0.68, 0.44));
        painter.drawLine(at(0.4, 0.08), at(0.5, 0.2));
        painter.drawLine(at(0.6, 0.08), at(0.5, 0.2));
        painter.drawLine(at(0.35, 0.9), at(0.65, 0.9));
        break;
    case Emblem::Cassette:
        painter.drawRoundedRect(rect(0.06, 0.2, 0.88, 0.6), s * 0.06, s * 0.06);
        painter.setBrush(Qt::white);
        painter.drawRect(rect(0.2, 0.3, 0.6, 0.25));
        painter.drawEllipse(at(0.35, 0.425), s * 0.07, s * 0.07);
        painter.drawEllipse(at(0.65, 0.425), s * 0.07, s * 0.07);
        painter.drawPolygon(QPolygonF {at(0.28, 0.8), at(0.34, 0.66), at(0.66, 0.66), at(0.72, 0.8)});
        break;
    case Emblem::Bubble: {
        QPainterPath bubble;
        bubble.addEllipse(rect(0.08, 0.12, 0.84, 0.58));
        QPainterPath tail;
        tail.moveTo(at(0.3, 0.6));
        tail.lineTo(at(0.2, 0.92));
        tail.lineTo(at(0.5, 0.66));
        tail.closeSubpath();
        painter.setBrush(Qt::white);
        // Uniting the two shapes gives a single outline; drawn one after the other, the edge of
        // one would cut across the other.
        painter.drawPath(bubble.united(tail));
        painter.setPen(QPen(accent, s / 12, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(0.3, 0.35), at(0.7, 0.35));
        painter.drawLine(at(0.3, 0.48), at(0.6, 0.48));
        break;
    }
    case Emblem::Film:
        painter.setBrush(QColor(60, 60, 60));
        painter.drawRect(rect(0.05, 0.22, 0.9, 0.56));
        painter.setBrush(accent.lighter(140));
        painter.drawRect(rect(0.14, 0.34, 0.32, 0.32));
        painter.drawRect(rect(0.54, 0.34, 0.32, 0.32));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Holes come at 0.1, 0.24, 0.38, 0.52, 0.66 and 0.8, in pairs along both edges; the next
        // would be at 0.94, past the limit.
        for (double x = 0.1; x < 0.9; x += 0.14) {
            painter.drawRect(rect(x, 0.25, 0.06, 0.05));
            painter.drawRect(rect(x, 0.7, 0.06, 0.05));
        }
        break;
    case Emblem::Quill: {
        QPainterPath feather;
        feather.moveTo(at(0.15, 0.9));
        feather.cubicTo(at(0.2, 0.5), at(0.5, 0.15), at(0.88, 0.08));
        feather.cubicTo(at(0.8, 0.45), at(0.5, 0.75), at(0.15, 0.9));
        painter.drawPath(feather);
        painter.drawLine(at(0.15, 0.9), at(0.6, 0.4));
        break;
    }
    case Emblem::Pot:
        painter.drawRoundedRect(rect(0.15, 0.4, 0.7, 0.45), s * 0.1, s * 0.1);
        painter.drawRect(rect(0.08, 0.36, 0.84, 0.08));
        painter.setBrush(Qt::NoBrush);
        for (double x : {0.35, 0.5, 0.65}) {
            QPainterPath steam;
            steam.moveTo(at(x, 0.3));
            steam.cubicTo(at(x - 0.06, 0.22), at(x + 0.06, 0.16), at(x, 0.08));
            painter.drawPath(steam);
        }
        break;
    case Emblem::Bulb:
        painter.setBrush(QColor(255, 214, 90));
        painter.drawEllipse(rect(0.22, 0.08, 0.56, 0.56));
        painter.setBrush(QColor(170, 170, 170));
        painter.drawRect(rect(0.38, 0.64, 0.24, 0.2));
        painter.drawLine(at(0.38, 0.72), at(0.62, 0.72));
        break;
    case Emblem::Manual:
        painter.drawRoundedRect(rect(0.18, 0.08, 0.64, 0.84), s * 0.05, s * 0.05);
        painter.setBrush(Qt::white);
        painter.drawRect(rect(0.24, 0.84, 0.58, 0.05));
        painter.setPen(QPen(Qt::white, s / 10, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // A question mark in three parts: the hook runs from 30 degrees below three o'clock
        // anticlockwise over the top to nine o'clock, the stem starts at the bottom of the hook's
        // box (0.22 + 0.22), and the single point shows as a dot because the pen is wide and
        // round.
        painter.drawArc(rect(0.38, 0.22, 0.24, 0.22), -30 * 16, 210 * 16);
        painter.drawLine(at(0.5, 0.44), at(0.5, 0.56));
        painter.drawPoint(at(0.5, 0.7));
        break;
    case Emblem::Play:
        painter.drawEllipse(rect(0.08, 0.08, 0.84, 0.84));
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF {at(0.4, 0.3), at(0.72, 0.5), at(0.4, 0.7)});
        break;
    case Emblem::Plum:
        painter.drawEllipse(rect(0.12, 0.25, 0.76, 0.7));
        painter.setBrush(QColor(110, 170, 80));
        painter.setPen(QPen(QColor(70, 120, 50), s / 28));
        painter.drawEllipse(rect(0.5, 0.04, 0.3, 0.2));
        painter.drawLine(at(0.5, 0.28), at(0.52, 0.12));
        break;
    }
}

QImage drawImage(const QString& name)
{
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is painted; the
    // area around the page stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    bool badge = false;
    int variant = 0;
    const Kind kind = kindForName(name, &badge, &variant);
    const QColor accent = accentColor(kind.hue, variant);
    if (kind.page == Page::None) {
        // The Getting Started entries are their emblem alone, large.
        drawEmblem(painter, QRectF(24, 14, 80, 80), kind.emblem, accent);
    } else {
        // The page spans x 30 to 98 and y 14 to 106. The badge circle reaches 110 on both axes, so
        // it hangs over the lower right corner, and its emblem gets the 24 x 24 square left after
        // an inset of 8.
        drawPage(painter, QRectF(30, 14, 68, 92), kind.page, accent);
        if (badge && kind.emblem != Emblem::None) {
            const QRectF circle(70, 70, 40, 40);
            painter.setPen(QPen(QColor(150, 150, 150), 1));
            painter.setBrush(QColor(250, 250, 250));
            painter.drawEllipse(circle);
            drawEmblem(painter, circle.adjusted(8, 8, -8, -8), kind.emblem, accent);
        }
    }
    painter.end();
    return image;
}

} // namespace plmtemplateicons

const QStringList& PLMTemplateIcons::drawnImageNames()
{
    static const QStringList names = [] {
        QStringList list = PLMTemplateXMLGenerator::templateIconNames();
        list << QStringLiteral("TemplateTutorial") << QStringLiteral("TemplateUserManual")
             << QStringLiteral("TemplateVideos") << QStringLiteral("PlumenerDocument.icns");
        return list;
    }();
    return names;
}

QImage PLMTemplateIcons::imageNamed(const QString& name)
{
    // Unknown names become the generic name before the look-up, so they share one cached picture
    // and cannot make the cache grow.
    const QString drawn = drawnImageNames().contains(name) ? name : QStringLiteral("TemplateGenericText");
    static QHash<QString, QImage> images;
    auto found = images.find(drawn);
    if (found == images.end())
        found = images.insert(drawn, plmtemplateicons::drawImage(drawn));
    return *found;
}
