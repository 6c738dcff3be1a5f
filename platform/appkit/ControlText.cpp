/*
 * Converts titles both ways: "R&D" becomes "R&&D" and back, while a single "&" read back stays.
 */
#include "ControlText.h"

namespace platform {

QString controlText(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString titleFromControlText(const QString& text)
{
    QString title = text;
    return title.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace platform
