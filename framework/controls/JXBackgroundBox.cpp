/*
 * Works out the fill colour from the appearance and the palette and hands it to the base box
 * through setFillColor. The light-mode colour is only an input to that choice, so storing it does
 * not change the fill until updateForCurrentAppearance runs.
 */
#include "JXBackgroundBox.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

JXBackgroundBox::JXBackgroundBox(QWidget* parent)
    : JXColorBox(parent)
{
    // No light-mode colour can be set yet, so the box starts with the window background colour.
    updateForCurrentAppearance();
}

JXBackgroundBox::~JXBackgroundBox() = default;

void JXBackgroundBox::setLightModeFillColor(const QColor& color)
{
    m_lightModeFillColor = color;
    update();
}

void JXBackgroundBox::updateForCurrentAppearance()
{
    const bool dark = JXViewAdditions::usesDarkMode(this);
    setFillColor(
        !dark && m_lightModeFillColor.isValid() ? m_lightModeFillColor : platform::windowBackgroundColor(palette()));
}
