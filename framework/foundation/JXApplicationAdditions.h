#pragma once

#include "framework/AppKitExport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Questions about the running application and its surroundings.
namespace JXApplicationAdditions {

// The application never runs in a sandbox.
JX_EXPORT bool isSandboxed();
// There is no Touch Bar on this platform.
JX_EXPORT bool supportsTouchBar();
// Whether the application shows the dark appearance (the palette's window colour is dark).
JX_EXPORT bool usesDarkMode();
// The observer's callback runs after each change of the application's palette; observer and context
// together identify the registration, which must be removed before the observer goes away.
JX_EXPORT void addEffectiveAppearanceObserver_context(
    const void* observer, const void* context, std::function<void()> callback);
JX_EXPORT void removeEffectiveAppearanceObserver_context(const void* observer, const void* context);

} // namespace JXApplicationAdditions

// A bundle stands for the program's folder and its information dictionary (the platform's keys:
// "CFBundleName", "CFBundleDisplayName", "CFBundleExecutable", "CFBundleShortVersionString",
// "CFBundleVersion").
// The key of the application's information that holds the program's web address.
inline const QString JXBundleWebAddressKey = QStringLiteral("JXBundleWebAddress");

struct JXBundle {
    QString path;
    QVariantMap infoDictionary;

    // The running program: its folder, name, executable and version.
    JX_EXPORT static JXBundle mainBundle();
};

namespace JXBundleAdditions {

// The localisations the program ships; the first is the development localisation.
JX_EXPORT QStringList availableLocalizations();
// The main bundle's choice: the first of the user's languages that the program has, else the development one.
JX_EXPORT QString preferredLocalization();
JX_EXPORT bool isUsingDevelopmentLanguage();
// The rule: equal, or both English ("English", "en", "en-..."); false when either is missing.
JX_EXPORT bool isUsingDevelopmentLanguage(const QString& preferredLocalization, const QString& developmentLocalization);
// The display name, name, executable, folder name without extension, or "???".
JX_EXPORT QString bundleName(const JXBundle& bundle);
// Null strings when the bundle has none.
JX_EXPORT QString bundleShortVersionString(const JXBundle& bundle);
JX_EXPORT QString bundleVersion(const JXBundle& bundle);

} // namespace JXBundleAdditions

namespace JXProcessInfoAdditions {
// The operating system's version as "major.minor.patch" (the distribution's version, else the kernel's).
JX_EXPORT QString systemVersionString();
} // namespace JXProcessInfoAdditions

namespace JXDocumentAdditions {
// Whether any of a document's windows shows a sheet (a visible window-modal dialog of that window).
JX_EXPORT bool hasSheetsAttached(const QList<QWidget*>& documentWindows);
} // namespace JXDocumentAdditions

namespace JXObjectAdditions {
// Runs the block at once on the main thread; from another thread it queues the block there and waits.
JX_EXPORT void jxPerformBlockOnMainThread(const std::function<void()>& block);
} // namespace JXObjectAdditions

namespace ObjectFirstResponder {
// True for a widget in a window whose focus widget is the widget or lies inside it.
JX_EXPORT bool hasFirstResponder(const QObject* object);
} // namespace ObjectFirstResponder

// The default line height of the font as the text system lays it out: ascent + descent + leading. A null
// font stands for the user's text font. The older typesetter behaviour gives the same height here.
JX_EXPORT double JXDefaultLineHeightForFont(const std::optional<QFont>& font, bool usesOlderTypesetterBehavior);
