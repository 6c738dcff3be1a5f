#pragma once

// The font the test data ships (data/fonts/DejaVuSansMono.ttf), loaded into the application once, so that texts
// laid out in it break into the same lines on every machine whatever fonts are installed.

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace testfonts {

// The family name of the shipped font; empty when it could not be loaded.
inline QString shippedFontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/fonts/DejaVuSansMono.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

inline QFont shippedFont(double points = 12)
{
    QFont font(shippedFontFamily());
    font.setPointSizeF(points);
    return font;
}

} // namespace testfonts
