#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>

namespace platform {

// The application's named colours, as the platform's asset catalogue holds them: each name has a colour for
// the light appearance and, optionally, one for the dark. Main thread only.
//
// The catalogue of the program ("the main bundle's") is the property list ":/NamedColors.plist" that the
// program compiles in as a Qt resource, read on first use: a dictionary from colour name to either a colour
// text "r g b a" (both appearances) or a dictionary with "Light" and "Dark" colour texts.
class PLM_PLATFORM_EXPORT NamedColorCatalog {
public:
    static NamedColorCatalog& main();

    // The colour of name for the current appearance; an invalid colour when the catalogue lacks the name.
    QColor colorNamed(const QString& name) const;
    QColor colorNamed(const QString& name, bool dark) const;
    bool contains(const QString& name) const { return m_colors.contains(name); }

    // An invalid dark colour means the light one serves both appearances.
    void setColor(const QString& name, const QColor& light, const QColor& dark = QColor());
    void removeColor(const QString& name);
    // Adds the colours of a property-list dictionary as described above; entries that are not colours are
    // skipped. False with an error when the file cannot be read as a property list dictionary.
    bool addColorsFromFile(const QString& path, Error* error = nullptr);

    // Whether the application currently shows the dark appearance: by default, when its palette's window
    // colour is dark. Replaceable, so the application can apply its own appearance override.
    static bool usesDarkAppearance();
    static void setDarkAppearanceTest(std::function<bool()> test);

private:
    struct Variants {
        QColor light;
        QColor dark;
    };
    QHash<QString, Variants> m_colors;
};

} // namespace platform
