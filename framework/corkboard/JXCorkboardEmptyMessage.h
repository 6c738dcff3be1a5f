#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where a corkboard without cards draws its message, and the font it draws it in: centred across the
// visible size, no wider than it less 40 points, and as tall as the wrapped message is in that very font, so
// the drawing shows all of it.
struct JX_EXPORT JXCorkboardEmptyMessage {
    QRectF rect;
    // The attributes' font in its layout form (a font of p points measures p units), as the board's texts.
    QFont font;

    static constexpr int DrawingFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

    static JXCorkboardEmptyMessage layout(
        const QString& message, const platform::Attributes& attributes, const QSizeF& visible);
};
