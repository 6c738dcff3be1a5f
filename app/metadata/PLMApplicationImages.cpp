/*
 * Supplies images by name, drawing binder, bookmark and overlay icons with QPainter when the
 * platform's own lookup has none. A request goes from imageNamed to artFor, which splits the name
 * into a base and variants and returns a drawing routine; drawnImage then runs that routine at two
 * scales and bundles the bitmaps into one image. The helpers work in the same 16-unit box and
 * compose by painting over each other, so the order of calls decides what lies on top. They also
 * leave their pen and brush set on the painter, so each helper sets what it needs before it draws.
 */
#include "app/metadata/PLMApplicationImages.h"

#include "platform/appkit/ThemeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace applicationimages {

// Artwork is drawn in a 16 x 16 box, y downwards.
constexpr double side = 16;

const QColor outline(96, 96, 96);
const QColor lineGrey(150, 150, 150);
const QColor folderBlue(104, 160, 221);
const QColor folderBlueDark(66, 118, 184);
const QColor paper(255, 255, 255);

// A picture held as a routine to run later, once for each scale. It outlives the artFor call that
// made it, so its lambdas must hold copies of that call's locals, not references.
struct Art {
    std::function<void(QPainter&)> draw;
};

void strokeAndFill(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& stroke, double width = 1)
{
    p.fillPath(path, fill);
    p.setPen(QPen(stroke, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        // The first point has to be a moveTo, since a lineTo on an empty path would start from the
        // origin and add a stray edge.
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// A page with its top-right corner folded, in rect.
void drawPage(QPainter& p, const QRectF& rect, const QColor& fill = paper)
{
    // The fold follows the shorter side, so small badge pages keep the same look. A page 11 by 13
    // gets a fold of 3.3: with its right edge at 13.5 and top at 1.5, the cut runs from (10.2,
    // 1.5) to (13.5, 4.8).
    const double fold = std::min(rect.width(), rect.height()) * 0.3;
    strokeAndFill(p,
        polygon({rect.topLeft(), {rect.right() - fold, rect.top()}, {rect.right(), rect.top() + fold},
            rect.bottomRight(), rect.bottomLeft()}),
        fill, outline);
    QPainterPath corner;
    corner.moveTo(rect.right() - fold, rect.top());
    corner.lineTo(rect.right() - fold, rect.top() + fold);
    corner.lineTo(rect.right(), rect.top() + fold);
    p.setPen(QPen(outline, 1));
    // This open path is only stroked, because strokeAndFill left the brush empty; with a brush
    // set, Qt would close the path and fill the flap.
    p.drawPath(corner);
}

// Spreads count lines evenly over the area, each in the middle of its own band. For an area from 5
// to 13 and four lines the step is 2, which gives y 6.5, 8.5, 10.5 and 12.5. A count of zero draws
// nothing.
void drawLines(QPainter& p, const QRectF& area, int count, const QColor& color, bool script)
{
    p.setPen(QPen(color, 1));
    const double step = area.height() / std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        // Rounding down and adding a half puts the 1-wide line on one whole pixel row at scale 1,
        // so it stays sharp.
        const double y = std::floor(area.top() + step * i + step / 2) + 0.5;
        double left = area.left();
        double right = area.right();
        if (script) {
            // Scripts: centred character names and indented speeches.
            const double inset = area.width() * (i % 2 == 0 ? 0.3 : 0.12);
            left += inset;
            right -= inset;
        } else if (i == count - 1) {
            // The last line ends early, like the end of a paragraph. With a count of 1 the only
            // line is also the last, so it is shortened too.
            right -= area.width() * 0.35;
        }
        p.drawLine(QPointF(left, y), QPointF(right, y));
    }
}

// The margins leave more room at the top than at the bottom, which keeps the text below the folded
// corner. For the usual page, 11 by 13 at (2.5, 1.5), the text area runs from (5, 5) to (11, 13).
void drawTextPage(QPainter& p, const QRectF& rect, bool lines, bool script)
{
    drawPage(p, rect);
    if (lines)
        drawLines(p, rect.adjusted(2.5, 3.5, -2.5, -1.5), 4, lineGrey, script);
}

void drawIndexCard(QPainter& p, const QRectF& rect)
{
    QPainterPath card;
    card.addRect(rect);
    strokeAndFill(p, card, paper, outline);
    p.setPen(QPen(QColor(214, 76, 76), 1));
    // The red heading line is snapped to a pixel row, and the blue lines are laid out from it. On
    // the small folder badge, whose top is 8.5, it falls at 11.5 and the two blue lines at 12.5
    // and 13.5, so the three stay on separate rows.
    const double top = std::floor(rect.top() + 3) + 0.5;
    p.drawLine(QPointF(rect.left() + 1, top), QPointF(rect.right() - 1, top));
    drawLines(p, QRectF(rect.left() + 1.5, top + 1, rect.width() - 3, rect.bottom() - top - 1.5), 2,
        QColor(120, 160, 220), false);
}

// The outline starts 2 units below the top of rect, so that strip stays empty. With the usual rect
// at (0.5, 1.5), 15 wide, the tab's top is at y 3.5 from x 0.5 to 6.5, then slopes down to the
// body's edge at y 5.
void drawFolder(QPainter& p, const QRectF& rect, const QColor& fill, const QColor& stroke)
{
    strokeAndFill(p,
        polygon({{rect.left(), rect.top() + 2}, {rect.left() + rect.width() * 0.4, rect.top() + 2},
            {rect.left() + rect.width() * 0.5, rect.top() + 3.5}, {rect.right(), rect.top() + 3.5}, rect.bottomRight(),
            rect.bottomLeft()}),
        fill, stroke);
    p.setPen(QPen(stroke, 1));
    // The front flap's edge is rounded to a pixel row like the text lines: a top of 1.5 gives 6.5.
    const double front = std::floor(rect.top() + 5) + 0.5;
    p.drawLine(QPointF(rect.left(), front), QPointF(rect.right(), front));
}

// A small badge of the item's content on a folder: a page of text or an index card.
void drawFolderBadge(QPainter& p, bool text)
{
    const QRectF badge(8.5, 7.5, 6, 7);
    if (text) {
        drawPage(p, badge);
        drawLines(p, badge.adjusted(1.5, 2.5, -1.5, -1), 2, lineGrey, false);
    } else {
        drawIndexCard(p, QRectF(7.5, 8.5, 8, 6));
    }
}

// Items with snapshots carry a small dark disc with a light centre (a lens) at the bottom right.
void drawSnapshotBadge(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 70));
    // Radius 3 plus half the pen reaches from 9 to 16, exactly to the edge of the box, so the disc
    // cannot grow or move outwards without being cut off.
    p.drawEllipse(QPointF(12.5, 12.5), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(QPointF(12.5, 12.5), 1.2, 1.2);
}

// Draws the shape, and for a group a second copy behind it, up and to the right.
void drawStacked(QPainter& p, bool group, const std::function<void(QPainter&, QPointF)>& shape)
{
    // The copy behind is painted first and faded, and the restore brings back full opacity for the
    // front one. The front copy moves by (-1, 1) to make room: a page at (2.5, 1.5) is drawn at
    // (1.5, 2.5). The shape must add the offset to everything it draws, or its parts come apart in
    // a group.
    if (group) {
        p.save();
        p.setOpacity(0.65);
        shape(p, QPointF(2, -2));
        p.restore();
    }
    shape(p, group ? QPointF(-1, 1) : QPointF(0, 0));
}

void drawPicture(QPainter& p, QPointF offset)
{
    const QRectF frame = QRectF(1.5, 3.5, 13, 10).translated(offset);
    QPainterPath path;
    path.addRect(frame);
    strokeAndFill(p, path, QColor(200, 228, 250), outline);
    // The hills stop half a unit inside the frame so that they do not paint over its outline,
    // which is already drawn.
    p.fillPath(polygon({{frame.left() + 0.5, frame.bottom() - 0.5}, {frame.left() + 5, frame.top() + 4.5},
                   {frame.left() + 8, frame.top() + 7}, {frame.left() + 10, frame.top() + 5.5},
                   {frame.right() - 0.5, frame.bottom() - 0.5}}),
        QColor(88, 160, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 196, 60));
    p.drawEllipse(QPointF(frame.right() - 3, frame.top() + 2.8), 1.5, 1.5);
}

void drawPDF(QPainter& p, QPointF offset)
{
    const QRectF page = QRectF(2.5, 1.5, 11, 13).translated(offset);
    drawPage(p, page);
    // The red band starts one unit inside the left edge but runs up to the right edge, so it has
    // to come after the page and covers part of its outline there.
    p.fillRect(QRectF(page.left() + 1, page.top() + 6, page.width() - 1, 4), QColor(206, 52, 44));
    drawLines(p, QRectF(page.left() + 2, page.top() + 10.5, page.width() - 4, 2), 1, lineGrey, false);
}

void drawGlobe(QPainter& p, const QPointF& centre, double radius, const QColor& fill)
{
    p.setPen(QPen(QColor(40, 90, 150), 1));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    // The inner ellipse is a meridian and needs outline only. Filling it as well would paint the
    // middle twice, which would show as a denser patch in the faded copy of a group.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.45, radius);
    p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
}

void drawWebDocument(QPainter& p, QPointF offset)
{
    drawGlobe(p, QPointF(8, 8) + offset, 6.5, QColor(150, 200, 245));
}

void drawSound(QPainter& p, QPointF offset)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 70, 170));
    p.drawEllipse(QPointF(5, 12.5) + offset, 2.5, 2);
    p.drawEllipse(QPointF(12, 11) + offset, 2.5, 2);
    p.setPen(QPen(QColor(120, 70, 170), 1.5));
    // The stems stand 2.2 to the right of the note heads' centres, just inside the heads' radius
    // of 2.5, so stem and head join without a gap.
    p.drawLine(QPointF(7.2, 12.5) + offset, QPointF(7.2, 3) + offset);
    p.drawLine(QPointF(14.2, 11) + offset, QPointF(14.2, 1.5) + offset);
    p.setPen(QPen(QColor(120, 70, 170), 2));
    p.drawLine(QPointF(7.2, 3.5) + offset, QPointF(14.2, 2) + offset);
}

void drawMovie(QPainter& p, QPointF offset)
{
    const QRectF strip = QRectF(1.5, 2.5, 13, 11).translated(offset);
    QPainterPath path;
    path.addRect(strip);
    strokeAndFill(p, path, QColor(60, 60, 60), QColor(30, 30, 30));
    p.fillRect(QRectF(strip.left() + 3, strip.top() + 2, strip.width() - 6, strip.height() - 4), QColor(150, 190, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    for (int i = 0; i < 4; ++i) {
        // The holes start at 1.5 below the strip's top and repeat every 2.6. For a strip from 2.5
        // to 13.5 they begin at 4, 6.6, 9.2 and 11.8, and the last one ends at 13, still inside.
        // The side margin is 0.8 on both edges.
        const double y = strip.top() + 1.5 + i * 2.6;
        p.drawRect(QRectF(strip.left() + 0.8, y, 1.2, 1.2));
        p.drawRect(QRectF(strip.right() - 2, y, 1.2, 1.2));
    }
}

void drawTrash(QPainter& p, bool full)
{
    strokeAndFill(p, polygon({{3.5, 5.5}, {12.5, 5.5}, {11.5, 14.5}, {4.5, 14.5}}), QColor(225, 228, 232), outline);
    p.setPen(QPen(outline, 1));
    p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(6.5, 3.5), QPointF(9.5, 3.5));
    for (double x : {6.5, 8.0, 9.5})
        p.drawLine(QPointF(x, 7), QPointF(x, 13));
    // The paper comes last because it rises from behind the rim in outline but is painted over the
    // lid and handle lines, hiding their middle.
    if (full)
        strokeAndFill(p, polygon({{5, 5}, {6.5, 1.5}, {9, 2.5}, {11, 1}, {11.5, 5}}), paper, outline);
}

void drawDraft(QPainter& p)
{
    // A bound manuscript: a coloured cover with a spine and a title block.
    QPainterPath cover;
    cover.addRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
    strokeAndFill(p, cover, QColor(129, 58, 110), QColor(90, 36, 76));
    // The spine strip begins half a unit inside the cover's edge, which leaves the darker outline
    // visible around it.
    p.fillRect(QRectF(3, 2, 2, 12), QColor(96, 40, 82));
    p.fillRect(QRectF(6.5, 4, 5, 3), QColor(245, 235, 242));
}

void drawResearch(QPainter& p)
{
    drawFolder(p, QRectF(0.5, 1.5, 15, 12), folderBlue, folderBlueDark);
    p.setPen(QPen(QColor(50, 50, 50), 1.5));
    // The glass is partly transparent, so the folder and its front edge still show through it.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(9, 9.5), 3, 3);
    // The handle begins where the lens ends on the diagonal: radius 3 is about 2.1 each way, so
    // from the centre (9, 9.5) the rim is met near (11.1, 11.6).
    p.drawLine(QPointF(11.2, 11.7), QPointF(14, 14.5));
}

void drawCollections(QPainter& p, bool search)
{
    const QColor colors[] = {QColor(240, 170, 80), QColor(120, 190, 110), QColor(100, 150, 220)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath tab;
        // Each tab is 4 high but only 3.5 below the one before, so neighbours overlap by half a
        // unit and their outlines merge into one line.
        tab.addRoundedRect(QRectF(1.5 + i * 1.5, 2.5 + i * 3.5, 12, 4), 1, 1);
        strokeAndFill(p, tab, colors[i], outline);
    }
    if (search) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(10, 9), 3, 3);
        p.drawLine(QPointF(12.2, 11.2), QPointF(15, 14));
    }
}

// Sits in the bottom left corner, clear of the snapshot disc on the right. It serves both as part
// of the template folder and as an overlay picture of its own, so its position is relative to the
// whole icon box.
void drawTemplateBadge(QPainter& p)
{
    p.setPen(QPen(QColor(160, 90, 0), 1));
    p.setBrush(QColor(250, 190, 60));
    p.drawRoundedRect(QRectF(0.5, 8.5, 7, 7), 1.5, 1.5);
    p.setPen(QPen(QColor(90, 50, 0), 1.4));
    p.drawLine(QPointF(2, 10.5), QPointF(6, 10.5));
    p.drawLine(QPointF(4, 10.5), QPointF(4, 14));
}

// Takes the same bottom left corner as the template badge. The curve ends at (5, 11.5), which is
// the arrow's tip, and the two short strokes from that point form its head.
void drawAliasBadge(QPainter& p)
{
    p.setPen(QPen(outline, 1));
    p.setBrush(paper);
    p.drawRect(QRectF(0.5, 9.5, 6, 6));
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    QPainterPath arrow;
    arrow.moveTo(2, 14);
    arrow.quadTo(2, 11.5, 5, 11.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.drawLine(QPointF(5, 11.5), QPointF(3.8, 10.5));
    p.drawLine(QPointF(5, 11.5), QPointF(3.8, 12.5));
}

void drawBookmarkRibbon(QPainter& p, const QColor& color)
{
    // The point (8, 11) between the two lower corners cuts the notch. The outline is derived from
    // the fill, with darker(140) dividing its brightness by 1.4, so a grey of 170 gets an edge of
    // about 121.
    strokeAndFill(p, polygon({{4.5, 1.5}, {11.5, 1.5}, {11.5, 14.5}, {8, 11}, {4.5, 14.5}}), color, color.darker(140));
}

// The artwork of a binder icon name: the base picture and its variants ("Group" stacks it, "-S" adds the
// snapshot badge, "White", "WithText" and "Synopsis" vary folders).
std::optional<Art> artFor(const QString& name)
{
    QString base = name;
    // The snapshot suffix comes off first, so the tests below see only the base name. Each branch
    // must then either draw the badge or refuse the name.
    const bool snapshot = base.endsWith(QStringLiteral("-S"));
    if (snapshot)
        base.chop(2);

    if (base.startsWith(QStringLiteral("BinderGroup"))) {
        // The 11 skipped characters are "BinderGroup" and the 5 below are "White".
        // "BinderGroupWhiteWithText-S" thus leaves "WithText" and gives a white folder with a page
        // badge and the snapshot disc.
        QString rest = base.mid(11);
        const bool white = rest.startsWith(QStringLiteral("White"));
        if (white)
            rest = rest.mid(5);
        const bool withText = rest == QStringLiteral("WithText");
        const bool synopsis = rest == QStringLiteral("Synopsis");
        // An unknown ending is refused instead of drawn as a plain folder. A folder without text
        // or synopsis has no snapshot form either, so "BinderGroup-S" yields nothing.
        if (!(rest.isEmpty() || withText || synopsis) || (snapshot && rest.isEmpty()))
            return std::nullopt;
        return Art {[=](QPainter& p) {
            // The white form takes the label tint, so it keeps only a grey outline.
            drawFolder(p, QRectF(0.5, 1.5, 15, 12), white ? paper : folderBlue, white ? outline : folderBlueDark);
            if (withText || synopsis)
                drawFolderBadge(p, withText);
            // The disc goes on after the content badge, which reaches into the same corner and
            // would otherwise cover it.
            if (snapshot)
                drawSnapshotBadge(p);
        }};
    }

    static const QStringList textBases = {QStringLiteral("BinderTextBlank"), QStringLiteral("BinderText"),
        QStringLiteral("BinderScriptBlank"), QStringLiteral("BinderScript"), QStringLiteral("BinderIndexCard")};
    for (const QString& textBase : textBases) {
        if (!base.startsWith(textBase))
            continue;
        const QString rest = base.mid(textBase.size());
        // A shared prefix is not enough; what is left must be empty or "Group".
        // "BinderTextBlankGroup" matches "BinderTextBlank" with "Group" left, while against
        // "BinderText" it would leave "BlankGroup" and be passed over.
        if (!rest.isEmpty() && rest != QStringLiteral("Group"))
            continue;
        const bool group = !rest.isEmpty();
        const bool card = textBase == QStringLiteral("BinderIndexCard");
        const bool lines = !textBase.endsWith(QStringLiteral("Blank"));
        const bool script = textBase.startsWith(QStringLiteral("BinderScript"));
        // The outer lambda copies the flags because it runs after this function has returned. The
        // inner one may use references, since drawStacked calls it before returning.
        return Art {[=](QPainter& p) {
            drawStacked(p, group, [&](QPainter& q, QPointF offset) {
                if (card)
                    drawIndexCard(q, QRectF(1.5, 3.5, 13, 9).translated(offset));
                else
                    drawTextPage(q, QRectF(2.5, 1.5, 11, 13).translated(offset), lines, script);
            });
            // Drawn outside drawStacked, so a group gets a single disc, at full opacity and not
            // shifted.
            if (snapshot)
                drawSnapshotBadge(p);
        }};
    }
    // From here on no picture has a snapshot form. The suffix is already gone from base, so
    // without this test "BinderImage-S" would be drawn as a plain "BinderImage".
    if (snapshot)
        return std::nullopt;

    using Shape = void (*)(QPainter&, QPointF);
    static const std::pair<const char*, Shape> media[]
        = {{"BinderImage", drawPicture}, {"BinderPDF", drawPDF}, {"BinderWebDoc", drawWebDocument},
            {"BinderWeb", drawWebDocument}, {"BinderSound", drawSound}, {"BinderMovie", drawMovie}};
    for (const auto& [mediaBase, shape] : media) {
        const QString prefix = QString::fromLatin1(mediaBase);
        const bool group = base == prefix + QStringLiteral("Group");
        // "BinderWeb" only has its group form; the single form is "BinderWebDoc".
        if (!group && (base != prefix || prefix == QStringLiteral("BinderWeb")))
            continue;
        return Art {[=](QPainter& p) { drawStacked(p, group, shape); }};
    }

    // Names matched whole, without variants. The table is rebuilt on each call that gets this far
    // and is gone on return; the match copies its routine into the Art, so nothing refers back to
    // the table.
    const std::pair<QString, std::function<void(QPainter&)>> fixed[] = {
        {QStringLiteral("BinderDraft"), drawDraft},
        {QStringLiteral("BinderResearch"), drawResearch},
        {QStringLiteral("BinderTrashEmpty"), [](QPainter& p) { drawTrash(p, false); }},
        {QStringLiteral("BinderTrashFull"), [](QPainter& p) { drawTrash(p, true); }},
        {QStringLiteral("CollectionsIcon"), [](QPainter& p) { drawCollections(p, false); }},
        {QStringLiteral("CollectionsSearchIcon"), [](QPainter& p) { drawCollections(p, true); }},
        {QStringLiteral("BinderTemplateFolder"),
            [](QPainter& p) {
                drawFolder(p, QRectF(0.5, 1.5, 15, 12), QColor(246, 200, 110), QColor(190, 130, 40));
                drawTemplateBadge(p);
            }},
        {QStringLiteral("BinderTemplateOverlay"), drawTemplateBadge},
        // Several items shown at once, as text, cards or outline rows.
        {QStringLiteral("MultiDocText"),
            [](QPainter& p) {
                drawStacked(p, true, [](QPainter& q, QPointF offset) {
                    drawTextPage(q, QRectF(2.5, 1.5, 11, 13).translated(offset), true, false);
                });
            }},
        {QStringLiteral("MultiDocCorkboard"),
            [](QPainter& p) {
                drawStacked(p, true,
                    [](QPainter& q, QPointF offset) { drawIndexCard(q, QRectF(1.5, 3.5, 13, 9).translated(offset)); });
            }},
        {QStringLiteral("MultiDocOutliner"),
            [](QPainter& p) {
                drawPage(p, QRectF(1.5, 1.5, 13, 13));
                for (int row = 0; row < 4; ++row) {
                    const double y = 4.5 + row * 2.7;
                    p.setPen(QPen(QColor(120, 160, 220), 1));
                    // Odd rows start at 6 instead of 4, which makes them look like children of the
                    // row above.
                    p.drawLine(QPointF(row % 2 ? 6 : 4, y), QPointF(11.5, y));
                }
            }},
        {QStringLiteral("BinderAliasOverlay"), drawAliasBadge},
        {QStringLiteral("PlumenerDocument"), drawDraft},
        {QStringLiteral("Bookmark"), [](QPainter& p) { drawBookmarkRibbon(p, QColor(90, 140, 220)); }},
        {QStringLiteral("BookmarkWebLink"),
            [](QPainter& p) { drawGlobe(p, QPointF(8, 8), 6.5, QColor(150, 200, 245)); }},
        {QStringLiteral("BookmarkBroken"),
            [](QPainter& p) {
                // The ribbon is painted first so that the red cross lies over it.
                drawBookmarkRibbon(p, QColor(170, 170, 170));
                p.setPen(QPen(QColor(200, 40, 40), 2));
                p.drawLine(QPointF(4, 4), QPointF(12, 12));
                p.drawLine(QPointF(12, 4), QPointF(4, 12));
            }},
        {QStringLiteral("no-label"),
            [](QPainter& p) {
                p.setPen(QPen(QColor(140, 140, 140), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            }},
    };
    for (const auto& [fixedName, draw] : fixed) {
        if (base == fixedName)
            return Art {draw};
    }
    return std::nullopt;
}

// Kept by hand beside artFor, with nothing tying the two together: a picture added there is
// missing from this list until its name is added here. The nested loops build the variants, such
// as "BinderGroupWhiteSynopsis-S" and "BinderTextGroup-S".
QStringList allNames()
{
    QStringList names = {QStringLiteral("BinderDraft"), QStringLiteral("BinderResearch"),
        QStringLiteral("BinderTrashEmpty"), QStringLiteral("BinderTrashFull")};
    for (const QString& white : {QString(), QStringLiteral("White")}) {
        names.append(QStringLiteral("BinderGroup") + white);
        for (const QString& content : {QStringLiteral("WithText"), QStringLiteral("Synopsis")}) {
            // The snapshot form is listed only together with a content suffix, matching the names
            // artFor accepts for folders.
            names.append(QStringLiteral("BinderGroup") + white + content);
            names.append(QStringLiteral("BinderGroup") + white + content + QStringLiteral("-S"));
        }
    }
    for (const char* text : {"BinderText", "BinderTextBlank", "BinderScript", "BinderScriptBlank", "BinderIndexCard"}) {
        for (const QString& group : {QString(), QStringLiteral("Group")}) {
            names.append(QString::fromLatin1(text) + group);
            names.append(QString::fromLatin1(text) + group + QStringLiteral("-S"));
        }
    }
    names << QStringLiteral("BinderImage") << QStringLiteral("BinderImageGroup") << QStringLiteral("BinderPDF")
          << QStringLiteral("BinderPDFGroup") << QStringLiteral("BinderWebDoc") << QStringLiteral("BinderWebGroup")
          << QStringLiteral("BinderSound") << QStringLiteral("BinderSoundGroup") << QStringLiteral("BinderMovie")
          << QStringLiteral("BinderMovieGroup") << QStringLiteral("CollectionsIcon")
          << QStringLiteral("CollectionsSearchIcon") << QStringLiteral("BinderTemplateFolder")
          << QStringLiteral("BinderTemplateOverlay") << QStringLiteral("BinderAliasOverlay")
          << QStringLiteral("MultiDocText") << QStringLiteral("MultiDocCorkboard") << QStringLiteral("MultiDocOutliner")
          << QStringLiteral("PlumenerDocument") << QStringLiteral("Bookmark") << QStringLiteral("BookmarkWebLink")
          << QStringLiteral("BookmarkBroken") << QStringLiteral("no-label");
    return names;
}

} // namespace applicationimages

namespace PLMApplicationImages {

// Draws only when the platform's lookup returns a null image, so existing artwork takes
// precedence. A name that artFor does not know gives a null image, which callers have to expect.
platform::Image imageNamed(const QString& name)
{
    if (platform::Image image = platform::Image::imageNamed(name); !image.isNull())
        return image;
    const std::optional<applicationimages::Art> art = applicationimages::artFor(name);
    if (!art)
        return {};
    platform::Image image = drawnImage(QSizeF(applicationimages::side, applicationimages::side), art->draw);
    // A name the icon theme draws stays unregistered: the drawing stood in where the theme could not answer
    // (away from the GUI thread), and the theme's picture is to win again later.
    if (!platform::ThemeImages::entryForImageName(name))
        image.setName(name);
    return image;
}

// Runs draw once for each scale on a fresh bitmap, so draw must be callable, give the same picture
// both times and not keep the painter. It works in the units of size, whatever the scale.
platform::Image drawnImage(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    platform::Image image(size);
    for (int scale : {1, 2}) {
        // Sizes are rounded up so that a fractional size loses no edge: 16 gives 16 and 32 pixels,
        // 10.5 gives 11 and 21.
        QImage pixels(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
            QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before anything is drawn over it.
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        draw(painter);
        // Drawing has to be finished before the pixels are handed on as a representation.
        painter.end();
        // Both bitmaps are added with the same logical size, so they differ in pixel density and
        // not in how large the image is.
        image.addRepresentation(platform::ImageRep::bitmap(pixels, size));
    }
    return image;
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid between calls.
const QStringList& drawnImageNames()
{
    static const QStringList names = applicationimages::allNames();
    return names;
}

} // namespace PLMApplicationImages
