/*
 * Takes a split button from its state to its icon in steps: the state gives a letter part, the
 * letter part a pair of names, and each name a picture. An image already registered under a name
 * wins over drawing one here. The functions keep no state of their own, but a drawn picture may be
 * registered under its name and so be found by a later lookup.
 */
#include "app/window/PLMSplitButtonImages.h"

#include "app/metadata/PLMApplicationImages.h"
#include "platform/appkit/DeferredIcon.h"
#include "platform/appkit/ThemeImages.h"

#include <QPainter>
#include <QPixmap>

namespace splitbuttonimages {

constexpr double side = 16;

void drawSplit(QPainter& painter, const QString& letter, bool on)
{
    // The half-point offsets centre the 1-point pen on whole points: the left edge at 2.5 covers 2
    // to 3, so it stays sharp.
    const QRectF frame(2.5, 3.5, 11, 9);
    const QColor ink = on ? QColor(40, 100, 200) : QColor(110, 110, 110);
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 100, 200, 60));
        painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    }
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    if (letter == QStringLiteral("H"))
        painter.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
    else if (letter == QStringLiteral("V"))
        painter.drawLine(QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()));
}

} // namespace splitbuttonimages

namespace PLMSplitButtonImages {

QString letterPart(bool split, bool horizontal, bool optionHeld)
{
    // Option is tested before the split state, so a split, horizontal editor with Option held
    // gives "V", not "None".
    if (optionHeld)
        return horizontal ? QStringLiteral("V") : QStringLiteral("H");
    if (split)
        return QStringLiteral("None");
    return horizontal ? QStringLiteral("H") : QStringLiteral("V");
}

std::pair<QString, QString> imageNames(const QString& letterPart, bool on)
{
    const QString pressed = QStringLiteral("split") + letterPart + QStringLiteral("-P");
    const QString normal = QStringLiteral("split") + letterPart + QStringLiteral("-N");
    // For "H" and on this gives "splitH-P" first and "splitH-N" second; off swaps them.
    return on ? std::pair {pressed, normal} : std::pair {normal, pressed};
}

platform::Image imageNamed(const QString& name)
{
    if (platform::Image image = platform::Image::imageNamed(name); !image.isNull())
        return image;
    for (const QString& letter : {QStringLiteral("None"), QStringLiteral("H"), QStringLiteral("V")}) {
        for (const bool on : {true, false}) {
            // The name is matched by rebuilding each candidate, so letter and state come out
            // without parsing; an unmatched name falls through to the null image.
            if (name != QStringLiteral("split") + letter + (on ? QStringLiteral("-P") : QStringLiteral("-N")))
                continue;
            platform::Image image
                = PLMApplicationImages::drawnImage(QSizeF(splitbuttonimages::side, splitbuttonimages::side),
                    [letter, on](QPainter& painter) { splitbuttonimages::drawSplit(painter, letter, on); });
            // Unregistered while the icon theme draws the name, so that its picture wins again later.
            if (!platform::ThemeImages::entryForImageName(name))
                image.setName(name);
            return image;
        }
    }
    return {};
}

QIcon icon(const QString& imageName, const QString& alternateImageName)
{
    const platform::Image normal = imageNamed(imageName);
    const platform::Image active = imageNamed(alternateImageName);
    // One missing picture still yields an icon; only when both are missing is it empty.
    if (normal.isNull() && active.isNull())
        return {};
    // Drawn when the editor's header first shows it.
    return platform::deferredIcon([normal, active] {
        QIcon icon;
        // Twice the 16-point side of the drawn pictures, which leaves detail for high-density
        // screens.
        const QSize pixels(32, 32);
        icon.addPixmap(QPixmap::fromImage(normal.rasterised(pixels)), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(active.rasterised(pixels)), QIcon::Active);
        return icon;
    });
}

} // namespace PLMSplitButtonImages
