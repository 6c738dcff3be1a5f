/*
 * Turns a wanted look into a palette, puts it on a widget and later answers which look the widget
 * shows. Whether a palette is dark is judged in one way throughout, by its window colour. The
 * palette builders hand back the application's own palette when it already has the wanted look,
 * and otherwise combine a style or built-in palette with the application's accents. The chosen
 * look is kept as a dynamic property on the widget itself, so there is no separate table of
 * widgets to keep in step.
 */
#include "app/metadata/PLMViewAppearance.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace PLMViewAppearance {

namespace viewappearance {

// Written by setAppearance and read back by appearance; the palette alone would not tell whether a
// look was given or inherited.
const char* const AppearanceProperty = "plmViewAppearance";

bool isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255: a window of (50, 50, 50) counts as dark, (236, 236, 236) as
    // light, and exactly 128 as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

// The application's accents on a palette of the other look.
QPalette withApplicationAccents(QPalette palette)
{
    const QPalette application = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::Link, QPalette::LinkVisited})
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, application.color(group, role));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Does not set the highlight and link roles; darkPalette passes the result through
// withApplicationAccents, which supplies them.
QPalette builtDarkPalette()
{
    QPalette palette;
    const QColor window(50, 50, 50);
    const QColor base(30, 30, 30);
    const QColor text(236, 236, 236);
    const QColor disabledText(127, 127, 127);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, QColor(40, 40, 40));
        palette.setColor(group, QPalette::Text, disabled ? disabledText : text);
        palette.setColor(group, QPalette::Button, QColor(60, 60, 60));
        palette.setColor(group, QPalette::ButtonText, disabled ? disabledText : text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, QColor(60, 60, 60));
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::PlaceholderText, disabledText);
        palette.setColor(group, QPalette::Light, QColor(80, 80, 80));
        palette.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        palette.setColor(group, QPalette::Mid, QColor(45, 45, 45));
        palette.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    return palette;
}

} // namespace viewappearance

using namespace viewappearance;

QPalette lightPalette()
{
    const QPalette application = QApplication::palette();
    if (!isDark(application))
        return application;
    QPalette standard = QApplication::style() ? QApplication::style()->standardPalette() : QPalette(Qt::white);
    // The style's standard palette can be dark too; then a whole palette is derived from one light
    // grey.
    if (isDark(standard))
        standard = QPalette(QColor(236, 236, 236));
    return withApplicationAccents(standard);
}

QPalette darkPalette()
{
    const QPalette application = QApplication::palette();
    if (isDark(application))
        return application;
    return withApplicationAccents(builtDarkPalette());
}

void setAppearance(QWidget* view, Appearance wanted, const QColor& background)
{
    if (!view)
        return;
    // Left untouched for Inherited without a background, this palette sets no role, which clears
    // an earlier look.
    QPalette palette;
    if (wanted == Appearance::Light)
        palette = lightPalette();
    else if (wanted == Appearance::Dark)
        palette = darkPalette();
    // Roles set on a default palette are the only ones that do not follow the parent.
    if (background.isValid()) {
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Window, background);
    }
    // Stored before the palette is set, because setPalette sends a change event at once and a
    // handler may already ask for the appearance.
    view->setProperty(AppearanceProperty, int(wanted));
    view->setPalette(palette);
    // Under a style sheet anywhere above it a list's viewport no longer takes its palette from the list.
    if (auto* list = qobject_cast<QAbstractScrollArea*>(view))
        list->viewport()->setPalette(palette);
}

Appearance appearance(const QWidget* view)
{
    const QVariant stored = view ? view->property(AppearanceProperty) : QVariant();
    return stored.isValid() ? Appearance(stored.toInt()) : Appearance::Inherited;
}

bool showsDarkAppearance(const QWidget* view)
{
    switch (appearance(view)) {
    case Appearance::Dark:
        return true;
    case Appearance::Light:
        return false;
    case Appearance::Inherited:
        break;
    }
    // A view that is its own window is judged by the application's palette, so a background given
    // to it does not count. A null view ends here too.
    const QWidget* window = view ? view->window() : nullptr;
    return isDark(window && window != view ? window->palette() : QApplication::palette());
}

} // namespace PLMViewAppearance
