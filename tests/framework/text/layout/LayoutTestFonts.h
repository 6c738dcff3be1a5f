#pragma once

#include <QFont>

// The font the layout tests lay their text out in.
inline QFont layoutTestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return font;
}
