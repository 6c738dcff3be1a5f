#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QMetaType>
#include <QSizeF>

namespace platform {

// The shadow of text (the value of ShadowAttributeName): offset in points (y up, as the platform measures
// it), blur radius, and colour (black at one third opacity unless set).
class PLM_PLATFORM_EXPORT Shadow {
public:
    Shadow();

    QSizeF offset() const { return m_offset; }
    void setOffset(const QSizeF& offset) { m_offset = offset; }
    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double radius) { m_blurRadius = radius; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    // Exact comparison of the measures.
    bool operator==(const Shadow& other) const;

private:
    QSizeF m_offset;
    double m_blurRadius = 0;
    QColor m_color;
};

PLM_PLATFORM_EXPORT size_t qHash(const Shadow& shadow, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(platform::Shadow)
