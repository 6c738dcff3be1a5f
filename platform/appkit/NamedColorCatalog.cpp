/*
 * Keeps a table from colour name to a light and an optional dark colour, and answers lookups for
 * the appearance in force. The shared catalogue fills itself from the compiled-in property list on
 * first use; setColor and addColorsFromFile can add to it or replace entries later. A lookup
 * without an explicit appearance goes through usesDarkAppearance, which prefers the installed test
 * over the palette.
 */
#include "platform/appkit/NamedColorCatalog.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {
std::function<bool()>& darkAppearanceTest()
{
    static std::function<bool()> test;
    return test;
}
} // namespace

NamedColorCatalog& NamedColorCatalog::main()
{
    // The catalogue is allocated once and not deleted, so it can still be used while other static
    // objects are being destroyed.
    static NamedColorCatalog* catalog = [] {
        auto* made = new NamedColorCatalog;
        const QString resource = QStringLiteral(":/NamedColors.plist");
        if (QFile::exists(resource))
            made->addColorsFromFile(resource);
        return made;
    }();
    return *catalog;
}

QColor NamedColorCatalog::colorNamed(const QString& name) const
{
    return colorNamed(name, usesDarkAppearance());
}

QColor NamedColorCatalog::colorNamed(const QString& name, bool dark) const
{
    const auto it = m_colors.constFind(name);
    if (it == m_colors.cend())
        return QColor();
    // With light white and no dark colour, a dark lookup still gives white, since an invalid dark
    // colour falls back to the light one.
    return dark && it->dark.isValid() ? it->dark : it->light;
}

void NamedColorCatalog::setColor(const QString& name, const QColor& light, const QColor& dark)
{
    m_colors.insert(name, Variants {light, dark});
}

void NamedColorCatalog::removeColor(const QString& name)
{
    m_colors.remove(name);
}

bool NamedColorCatalog::addColorsFromFile(const QString& path, Error* error)
{
    const std::optional<QVariant> list = readPropertyListFile(path, error);
    if (!list)
        return false;
    if (list->metaType().id() != QMetaType::QVariantMap) {
        setError(error,
            Error(CocoaErrorDomain, FileReadCorruptFileError,
                {{LocalizedDescriptionKey, QStringLiteral("The colour catalogue is not a dictionary.")}}));
        return false;
    }
    const QVariantMap entries = list->toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value().metaType().id() == QMetaType::QVariantMap) {
            const QVariantMap variants = it.value().toMap();
            const QColor light = UserDefaults::decodeColor(variants.value(QStringLiteral("Light")));
            const QColor dark = UserDefaults::decodeColor(variants.value(QStringLiteral("Dark")));
            // The light colour is required: a dictionary with only a "Dark" colour adds nothing,
            // and an earlier entry of that name stays as it was.
            if (light.isValid())
                setColor(it.key(), light, dark);
        } else if (const QColor color = UserDefaults::decodeColor(it.value()); color.isValid()) {
            setColor(it.key(), color);
        }
    }
    return true;
}

bool NamedColorCatalog::usesDarkAppearance()
{
    if (const auto& test = darkAppearanceTest())
        return test();
    // The palette belongs to a GUI application, so without one the answer is light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255: a window grey of 32 counts as dark, one of 236 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void NamedColorCatalog::setDarkAppearanceTest(std::function<bool()> test)
{
    // An empty function brings back the palette's answer, because usesDarkAppearance tests it
    // before calling it.
    darkAppearanceTest() = std::move(test);
}

} // namespace platform
