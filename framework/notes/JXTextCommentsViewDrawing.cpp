// Painting the comments margin: background, placeholder, the cards in their colours and the drag image.
#include "framework/notes/JXTextCommentsView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace jxtextcommentsviewdrawing {

constexpr double smallSystemFontSize = 11.0;
constexpr double headerHeight = 26.0;

double roundHalfAway(double value)
{
    return std::round(value);
}

// Callers multiply saturation and brightness freely, so the results are clamped to the range
// QColor accepts.
QColor hsb(double h, double s, double b, double a)
{
    return QColor::fromHsvF(float(std::max(0.0, h)), float(std::clamp(s, 0.0, 1.0)), float(std::clamp(b, 0.0, 1.0)),
        float(std::clamp(a, 0.0, 1.0)));
}

struct Components {
    double h = 0;
    double s = 0;
    double b = 0;
    double a = 1;
};

Components componentsOf(const QColor& color)
{
    // Qt reports a hue of -1 for greys, which have none. It is raised to 0 so that the components
    // can be passed on to build a derived colour.
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 1;
    color.toHsv().getHsvF(&h, &s, &v, &a);
    return {std::max(0.0f, h), s, v, a};
}

// The card symbols, drawn in code at twice their size: chevrons, the delete cross, the speech bubble of a
// collapsed comment and the note of a collapsed footnote, in black to be tinted (the footnote keeps its own
// colours). Sizes are those of the symbols at 10 points, medium weight.
platform::Image drawnSymbol(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    // The bitmap has twice the logical size and the painter is scaled by 2, so the drawing code
    // works in points while the result stays sharp on high-resolution screens. A 7 by 11 symbol is
    // stored as 14 by 22 pixels. The painter must be ended before the pixels are handed over.
    QImage pixels((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    draw(painter);
    painter.end();
    return platform::Image::fromQImage(pixels, size);
}

platform::Image symbolImage(const QString& name)
{
    // Each symbol is drawn once and then kept for the life of the process. A name that matches no
    // branch leaves a null image, which is cached as well.
    static QHash<QString, platform::Image> cache;
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return *found;
    const QPen line(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    platform::Image image;
    if (name == QLatin1String("chevron.right")) {
        image = drawnSymbol(QSizeF(7, 11), [&](QPainter& p) {
            p.setPen(line);
            p.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(5.5, 5.5), QPointF(1.5, 9.5)}));
        });
    } else if (name == QLatin1String("chevron.down")) {
        image = drawnSymbol(QSizeF(11, 7), [&](QPainter& p) {
            p.setPen(line);
            p.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(5.5, 5.5), QPointF(9.5, 1.5)}));
        });
    } else if (name == QLatin1String("xmark")) {
        image = drawnSymbol(QSizeF(9, 9), [&](QPainter& p) {
            p.setPen(line);
            p.drawLine(QPointF(1.5, 1.5), QPointF(7.5, 7.5));
            p.drawLine(QPointF(7.5, 1.5), QPointF(1.5, 7.5));
        });
    } else if (name == QLatin1String("bubble.left")) {
        image = drawnSymbol(QSizeF(12, 11), [&](QPainter& p) {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(0.75, 0.75, 10.5, 7.5), 3, 3);
            QPainterPath tail;
            tail.moveTo(2.5, 7);
            tail.lineTo(2, 10.25);
            tail.lineTo(5.5, 7.5);
            p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(bubble.united(tail));
        });
    } else if (name == QLatin1String("Collapsed_Footnote")) {
        // A page with lines of text and a raised note number: grey and blue, whatever the card.
        image = drawnSymbol(QSizeF(11, 12), [&](QPainter& p) {
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(0.5, 0.5, 8, 11));
            p.setPen(QPen(QColor(120, 120, 120), 1));
            for (double y : {3.5, 5.5, 7.5, 9.5})
                p.drawLine(QPointF(2, y), QPointF(6.5, y));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 110, 210));
            p.drawEllipse(QRectF(6, 0, 5, 5));
        });
    }
    cache.insert(name, image);
    return image;
}

// A framework image when the bundle has one of that name, else the drawn symbol.
platform::Image cardImage(const QString& name)
{
    const platform::Image bundled = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(name);
    return bundled.isNull() ? symbolImage(name) : bundled;
}

QFont smallSystemFont()
{
    return platform::FontManager::systemFont(smallSystemFontSize);
}

// The first paragraph of the text without its line end, or the whole text when that paragraph is empty.
QString collapsedTitle(const QString& text)
{
    // "Title\nMore" gives "Title". A text that starts with a line break has an empty first
    // paragraph and comes back whole; the card later folds its white space into single blanks, so
    // the first visible words still show up as the title.
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028) || c == QChar(0x85))
            break;
        ++end;
    }
    return end == 0 ? text : text.left(end);
}

} // namespace jxtextcommentsviewdrawing

using jxtextcommentsviewdrawing::componentsOf;
using jxtextcommentsviewdrawing::hsb;
using jxtextcommentsviewdrawing::roundHalfAway;

bool JXTextCommentsView::isKeyWithFocusInside() const
{
    // Decides how a selected card's ring looks: the system highlight needs both an active window
    // and the focus in the margin or in a child, such as the editor in a card.
    if (!window() || !window()->isActiveWindow())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void JXTextCommentsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only cards that touch the area to be repainted are drawn, over a background that is filled
    // first. The card rectangles are taken as they were laid out; nothing is measured here.
    const QRectF clip = QRectF(event->rect()).intersected(QRectF(rect()));
    drawBackgroundInClipRect(painter, clip);
    for (qsizetype i = 0; i < m_commentRects.size(); ++i) {
        if (m_commentRects.at(i).intersects(clip))
            drawCommentAtIndex_inRect_forDraggingOnly(painter, i, m_commentRects.at(i), false);
    }
}

void JXTextCommentsView::drawBackgroundInClipRect(QPainter& painter, QRectF clip)
{
    painter.fillRect(clip, m_backgroundColor);
    platform::TextView* view = textView();
    const bool noText = !view || !view->textStorage();
    // The placeholder is shown when there is no text or there are no cards. As soon as one card
    // exists, the fill is all that is needed.
    if (!noText && !m_commentRects.isEmpty())
        return;
    const QString placeholder = platform::localized(noText ? "No Text Loaded" : "No Comments");
    const QFont font = jxtextcommentsviewdrawing::smallSystemFont();
    const double width = std::max(0.0, double(this->width()) - 20);
    // The large height serves only to measure the wrapped text; the height found is then used for
    // drawing. The width leaves 10 points on either side and is kept from going negative in a very
    // narrow margin.
    const QRectF bounds(10, 20, width, 10000);
    const QFontMetricsF metrics(font);
    const QRectF needed = metrics.boundingRect(bounds, Qt::AlignHCenter | Qt::TextWordWrap, placeholder);
    painter.save();
    painter.setFont(font);
    painter.setPen(platform::secondaryLabelColor(palette()));
    painter.drawText(QRectF(10, 20, width, needed.height()), Qt::AlignHCenter | Qt::TextWordWrap, placeholder);
    painter.restore();
}

// Draws one card for both the screen and the drag image. The order matters: the body covers what
// lies beneath, the chevron sets where the title starts, the delete button and the number set
// where it ends, and the text comes last because it may change the painter's scale. A drag image
// leaves out the selection ring and the delete button.
void JXTextCommentsView::drawCommentAtIndex_inRect_forDraggingOnly(
    QPainter& painter, qsizetype index, QRectF card, bool draggingOnly)
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Colours.
    QColor cardColor = comment->isFootnote() ? m_footnotesColor : comment->color();
    if (!cardColor.isValid())
        cardColor = JXComment::defaultYellowCommentColor();
    // In dark appearance a comment's colour is turned into one on which white text can be read.
    // Footnotes keep the margin's footnote colour as it is.
    if (m_usesDarkAppearance && !comment->isFootnote())
        cardColor = JXColorAdditions::backgroundColorForTextColor(cardColor, Qt::white);
    const jxtextcommentsviewdrawing::Components k = componentsOf(cardColor);
    const bool darkCard = JXColorAdditions::contrastsWithWhite(cardColor);
    // The title keeps the card's hue. On a dark card it is a pale tint: saturation 0.8 becomes
    // 0.24, at brightness 0.95. On a light card it is a deep shade: saturation 0.3 and brightness
    // 1 become 0.9 and 0.5.
    const QColor titleColor
        = darkCard ? hsb(k.h, std::min(1.0, 0.3 * k.s), 0.95, k.a) : hsb(k.h, std::min(1.0, 3 * k.s), 0.5 * k.b, k.a);
    const QColor iconColor = JXColorAdditions::colorAdjustedForIcon(cardColor);

    // 1. Body: rounded, with a 2-point ring when selected, else a hairline edge.
    const bool selected = !draggingOnly && m_selectedCommentIndexes.contains(index);
    painter.setPen(Qt::NoPen);
    if (selected) {
        QColor selection;
        if (isKeyWithFocusInside())
            selection = palette().color(QPalette::Active, QPalette::Highlight);
        else if (m_usesDarkAppearance)
            selection = JXColorAdditions::blendedColor(cardColor, 0.2, Qt::white);
        else
            selection = hsb(k.h, std::min(1.0, 5 * k.s), 0.5 * k.b, k.a);
        // The ring isn't stroked: the whole card is filled with the selection colour and the body
        // is painted over it, 2 points smaller on each side.
        painter.setBrush(selection);
        painter.drawRoundedRect(card, 6, 6);
        painter.setBrush(cardColor);
        painter.drawRoundedRect(card.adjusted(2, 2, -2, -2), 4.5, 4.5);
    } else {
        painter.setBrush(cardColor);
        painter.drawRoundedRect(card, 6, 6);
        const QColor edge
            = JXColorAdditions::blendedColor(cardColor, 0.1, m_usesDarkAppearance ? Qt::white : Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(edge, 1));
        // Moved in by half the pen's width, so that the one-point line lies wholly inside the card
        // and isn't cut off at its edge.
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        painter.setPen(Qt::NoPen);
    }

    // 2. Chevron.
    const bool collapsed = comment->isCollapsed();
    QRectF disclosure = disclosureTriangleRectForCommentRect(card);
    const platform::Image chevron = JXImageAdditions::colorizedImageWithColor(
        jxtextcommentsviewdrawing::cardImage(
            collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down")),
        iconColor);
    chevron.draw(painter, QRectF(disclosure.topLeft() + QPointF(0, collapsed ? 0 : 2), chevron.size()));
    // From here on the rectangle has the chevron's real size, since the icon and the title are
    // placed from its right edge. With the drawn symbols that is 7 points wide when collapsed and
    // 11 when expanded.
    disclosure.setSize(chevron.size());

    // 3. Delete button, while the mouse is over the card.
    const QRectF deleteButton = deleteButtonRectForCommentRect(card);
    double headerRight = card.right();
    if (isEditable() && m_currentTrackedCommentIndex == index && !draggingOnly) {
        // The button takes space from the header only while it is shown; a footnote number then
        // moves to its left.
        headerRight = deleteButton.x();
        const QColor crossColor = QColor::fromRgbF(
            m_usesDarkAppearance ? 1 : 0, m_usesDarkAppearance ? 1 : 0, m_usesDarkAppearance ? 1 : 0, 0.5f);
        const platform::Image cross = JXImageAdditions::colorizedImageWithColor(
            jxtextcommentsviewdrawing::cardImage(QStringLiteral("xmark")), crossColor);
        const QPointF origin(deleteButton.x() + roundHalfAway((deleteButton.width() - cross.size().width()) / 2),
            deleteButton.y() + roundHalfAway((deleteButton.height() - cross.size().height()) / 2));
        cross.draw(painter, QRectF(origin, cross.size()));
    }

    const QFont font = jxtextcommentsviewdrawing::smallSystemFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);

    // 4. Footnote number.
    QRectF numberRect;
    if (m_showsFootnoteNumbers && comment->footnoteNumber() > 0) {
        const qint64 number = comment->footnoteNumber();
        // Numbers up to 999 need no digit grouping, so the formatter is used only from 1000 on.
        const QString text
            = number <= 999 ? QString::number(number) : platform::NumberFormatter::localizedStringFromNumber(number);
        const double w = metrics.horizontalAdvance(text);
        const double hh = metrics.height();
        numberRect
            = QRectF(headerRight - w - 3, card.y() + 1 + (jxtextcommentsviewdrawing::headerHeight - hh) / 2, w + 3, hh);
        painter.setPen(titleColor);
        painter.drawText(numberRect, Qt::AlignLeft | Qt::AlignTop, text);
    }

    // 5. Title, with the kind's icon on a collapsed card.
    QString title;
    double iconOffset = 0;
    if (collapsed) {
        title = jxtextcommentsviewdrawing::collapsedTitle(comment->string());
        platform::Image icon = jxtextcommentsviewdrawing::cardImage(
            comment->isFootnote() ? QStringLiteral("Collapsed_Footnote") : QStringLiteral("bubble.left"));
        // On a dark card either icon is tinted white. On a light one the speech bubble becomes a
        // translucent black, while the footnote icon keeps its own colours.
        if (darkCard)
            icon = JXImageAdditions::colorizedImageWithColor(icon, Qt::white);
        else if (!comment->isFootnote())
            icon = JXImageAdditions::colorizedImageWithColor(icon, QColor::fromRgbF(0, 0, 0, 0.6f));
        const QSizeF iconSize = icon.size();
        const QPointF iconOrigin(disclosure.x() + disclosure.width() + 4,
            card.y() + roundHalfAway((jxtextcommentsviewdrawing::headerHeight - iconSize.height()) / 2));
        icon.draw(painter, QRectF(iconOrigin, iconSize), {}, QPainter::CompositionMode_SourceOver, 0.6);
        iconOffset = iconSize.width() + 4;
    } else if (comment->isFootnote()) {
        title = platform::localized("Footnote:");
    } else if (!comment->author().isEmpty() && comment->author() != JXComment::currentUserFullName()) {
        title = QStringLiteral("%1:").arg(comment->author());
    } else {
        title = platform::localized("Comment:");
    }
    const double titleX = disclosure.x() + disclosure.width() + 4 + iconOffset;
    const double titleHeight = metrics.height();
    // Without a number the title ends at the delete button's place even while the button is
    // hidden, so the title isn't shortened anew when the mouse enters the card.
    const double titleRight = numberRect.width() > 0 ? numberRect.x() : deleteButton.x();
    const QRectF titleRect(titleX,
        card.y() + roundHalfAway((jxtextcommentsviewdrawing::headerHeight - titleHeight) / 2),
        std::max(0.0, titleRight - titleX), titleHeight);
    painter.setPen(titleColor);
    // White space is folded first, as a title taken from a whole text may contain line breaks and
    // would otherwise not fit on the single header line.
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop,
        metrics.elidedText(title.simplified(), Qt::ElideRight, titleRect.width()));

    // 6. The text, unless the editor shows it.
    if (index != m_editedCommentIndex && !collapsed) {
        QRectF textRect = textRectForCommentRect(card);
        // Links are formatted first, so the colour override for dark appearance works on the text
        // with its link formatting already in place. Both steps work on a copy for display; the
        // note itself isn't changed.
        platform::AttributedString text
            = JXAttributedStringDrawing::attributedStringWithFormattedLinks(comment->text());
        if (m_usesDarkAppearance)
            text = JXAttributedStringDrawing::attributedStringWithOverrideTextColor_overrideType(
                text, m_darkTextOverrideColor, m_darkTextOverrideType);
        if (m_scaleFactor != 1.0) {
            // Only the text is scaled, not the header. The rectangle is divided by the same
            // factor, so it lands on the same place on screen while the lines wrap to the reduced
            // width: at factor 2, a rectangle at x 20 and 200 wide becomes x 10 and 100 wide. The
            // restore below takes the scale back.
            painter.scale(m_scaleFactor, m_scaleFactor);
            textRect = QRectF(textRect.x() / m_scaleFactor, textRect.y() / m_scaleFactor,
                textRect.width() / m_scaleFactor, textRect.height() / m_scaleFactor);
        }
        JXAttributedStringDrawing::drawWithLayoutManagerInRect_options_lineFragmentPadding(
            text, painter, textRect, JXAttributedStringDrawing::UsesLineFragmentOrigin, 0.0);
    }
    painter.restore();
}

platform::Image JXTextCommentsView::dragImageForCommentAtIndex(qsizetype index)
{
    const QRectF card = rectOfCommentAtIndex(index);
    const QSizeF size = card.size();
    // The card is first drawn in full into an image of its own and that image is then drawn at
    // 0.75. Fading each part separately would let the body show through the edge and the text. The
    // card is placed at the origin, as the image has its size and not its position in the margin.
    const platform::Image cardImage = platform::Image::drawn(size, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        drawCommentAtIndex_inRect_forDraggingOnly(painter, index, QRectF(QPointF(), size), true);
    });
    return platform::Image::drawn(size, [&](QPainter& painter) {
        cardImage.draw(painter, QRectF(QPointF(), size), {}, QPainter::CompositionMode_SourceOver, 0.75);
    });
}
