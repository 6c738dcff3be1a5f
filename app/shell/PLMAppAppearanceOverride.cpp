/*
 * Switches the whole application between the desktop's look and a forced dark or light palette.
 * The menu's choice, the launch and a theme's request come in through separate functions that read
 * or write the stored preference, and all of them hand the actual switch to apply. Two
 * function-local statics carry the state: the appearance installed now, and the desktop's style
 * and palette saved before the first forced one.
 */
#include "app/shell/PLMAppAppearanceOverride.h"

#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <optional>

namespace {

const QString overrideKey = QStringLiteral("PLMAppearanceOverride");

// What the desktop gave before the first forced appearance, to put back when the system is followed.
struct DesktopLook {
    QString styleName;
    QPalette palette;
};

// Empty until an appearance is first forced, then kept for the rest of the run, so that the
// desktop's look can be restored more than once.
std::optional<DesktopLook>& desktopLook()
{
    static std::optional<DesktopLook> look;
    return look;
}

PLMAppAppearanceOverride::Appearance& installed()
{
    static PLMAppAppearanceOverride::Appearance appearance = PLMAppAppearanceOverride::Appearance::System;
    return appearance;
}

// Judges by the window colour's lightness, from 0 to 255. The dark palette's (45, 45, 48) gives
// about 46 and counts as dark; the light palette's 239 does not. A desktop palette is judged the
// same way.
bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

namespace PLMAppAppearanceOverride {

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(232, 232, 232);
    const QColor disabledText(128, 128, 128);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(40, 40, 43));
    palette.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(58, 58, 62));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 90, 90));
    palette.setColor(QPalette::Light, QColor(80, 80, 85));
    palette.setColor(QPalette::Midlight, QColor(66, 66, 70));
    palette.setColor(QPalette::Mid, QColor(40, 40, 43));
    palette.setColor(QPalette::Dark, QColor(22, 22, 24));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(38, 110, 200));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::Link, QColor(90, 160, 255));
    palette.setColor(QPalette::LinkVisited, QColor(170, 130, 255));
    // Has to follow the calls above: setting a role without a group sets it for all groups, and
    // would overwrite the disabled colours.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

QPalette lightPalette()
{
    QPalette palette;
    const QColor text(20, 20, 20);
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(239, 239, 239));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 0, 0));
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, QColor(160, 160, 160));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(150, 150, 150));
    return palette;
}

void apply(Appearance appearance)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Asking for the installed appearance again does nothing, which avoids a needless restyling of
    // every widget.
    if (appearance == installed())
        return;
    if (application) {
        if (appearance == Appearance::System) {
            if (const std::optional<DesktopLook>& look = desktopLook()) {
                // An empty name means no style was known when the look was saved; the current
                // style then stays and just the palette returns.
                if (!look->styleName.isEmpty())
                    QApplication::setStyle(QStyleFactory::create(look->styleName));
                QApplication::setPalette(look->palette);
            }
        } else {
            // Saved once only. Going from dark straight to light must not save again, or the
            // program's own dark palette would be taken for the desktop's.
            if (!desktopLook())
                desktopLook() = DesktopLook {
                    QApplication::style() ? QApplication::style()->name() : QString(), QApplication::palette()};
            // Fusion draws with the palette alone, so the forced colours reach every control.
            if (QApplication::style()
                && QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
                QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            // Set after the style, so that the forced colours have the last word over whatever a
            // style change does to the palette.
            QApplication::setPalette(appearance == Appearance::Dark ? darkPalette() : lightPalette());
        }
    }
    // Recorded even without a QApplication, when nothing could be installed; call apply once the
    // application exists.
    installed() = appearance;
}

Appearance forcedAppearance()
{
    return installed();
}

bool applicationIsDark()
{
    return isDark(QApplication::palette());
}

void changeAppAppearance(qint64 tag)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The tags equal the stored values, so the tag is written as it is. Tag 3, like 0, removes the
    // key.
    if (tag == 1 || tag == 2) {
        defaults.setInteger(overrideKey, tag);
        apply(tag == 1 ? Appearance::Dark : Appearance::Light);
    } else {
        defaults.removeObject(overrideKey);
        apply(Appearance::System);
    }
}

void restoreOverriddenAppearanceIfNecessary()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Tested by presence, because a stored 0 forces dark while a missing key follows the system.
    if (!defaults.hasKey(overrideKey))
        return;
    apply(defaults.integerForKey(overrideKey) < 2 ? Appearance::Dark : Appearance::Light);
}

void ensureAppAppearance(const QString& name)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (name.isEmpty()) {
        defaults.removeObject(overrideKey);
        apply(Appearance::System);
        return;
    }
    const bool wantsDark = name.compare(QStringLiteral("dark"), Qt::CaseInsensitive) == 0;
    // Any other name is ignored before the preference or the look is touched.
    if (!wantsDark && name.compare(QStringLiteral("light"), Qt::CaseInsensitive) != 0)
        return;
    if (applicationIsDark() == wantsDark)
        return;
    // The user's override is dropped first, to see what the desktop shows by itself. With dark
    // forced on a light desktop, a request for "light" ends here with no key stored, and the
    // application goes on following the system. On a dark desktop it continues below, forces light
    // and stores 2.
    defaults.removeObject(overrideKey);
    apply(Appearance::System);
    if (applicationIsDark() == wantsDark)
        return;
    apply(wantsDark ? Appearance::Dark : Appearance::Light);
    defaults.setInteger(overrideKey, wantsDark ? 1 : 2);
}

} // namespace PLMAppAppearanceOverride
