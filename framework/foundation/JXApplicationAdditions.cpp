/*
 * Answers questions about the running program, its windows and its system, mostly by asking Qt
 * afresh on each call. The state that lasts between calls is the appearance watcher, an event
 * filter on the application object that holds the registered callbacks. Bundle data flows from
 * mainBundle, which fills the dictionary, to the readers in JXBundleAdditions, which look the same
 * keys up again.
 */
#include "JXApplicationAdditions.h"

#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/text/FontManager.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

namespace applicationadditions {

// Both pointers serve as an identity and are compared, never dereferenced here.
struct AppearanceRegistration {
    const void* observer;
    const void* context;
    std::function<void()> callback;
};

// Tells the registered observers of palette changes of the application.
class AppearanceWatcher : public QObject {
public:
    QList<AppearanceRegistration> registrations;

    // Acts on events sent to the application object itself, so a palette change runs each callback
    // once, not once per widget that hears of it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
            // Callbacks may add or remove registrations, so the loop walks a copy. The live list
            // is asked before each call: when the first callback removes the second observer, the
            // second is skipped, though the copy still holds it.
            const QList<AppearanceRegistration> current = registrations;
            for (const AppearanceRegistration& registration : current) {
                if (isRegistered(registration))
                    registration.callback();
            }
        }
        // False lets the event travel on to the application's own handling.
        return false;
    }

private:
    bool isRegistered(const AppearanceRegistration& registration) const
    {
        return std::any_of(registrations.begin(), registrations.end(), [&](const AppearanceRegistration& each) {
            return each.observer == registration.observer && each.context == registration.context;
        });
    }
};

// Makes the watcher on first use and returns null while no application object exists. The
// application owns it, so it dies with the application together with all registrations; the
// destroyed handler then clears the pointer, and a later application gets a fresh watcher.
AppearanceWatcher* watcher()
{
    static AppearanceWatcher* made = nullptr;
    if (!made && QCoreApplication::instance()) {
        made = new AppearanceWatcher;
        made->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(made);
        QObject::connect(made, &QObject::destroyed, [] { made = nullptr; });
    }
    return made;
}

// Case-sensitive, and the hyphen matters: "en-GB" passes, while "en_GB" and "eng" do not.
bool isEnglish(const QString& localization)
{
    return localization == QStringLiteral("English") || localization == QStringLiteral("en")
        || localization.startsWith(QStringLiteral("en-"));
}

} // namespace applicationadditions

namespace JXApplicationAdditions {

bool isSandboxed()
{
    return false;
}

bool supportsTouchBar()
{
    return false;
}

bool usesDarkMode()
{
    return platform::NamedColorCatalog::usesDarkAppearance();
}

// Without an application object the registration is dropped. Pairs are not checked for duplicates:
// one added twice is called twice per change, and a single removal takes out both.
void addEffectiveAppearanceObserver_context(const void* observer, const void* context, std::function<void()> callback)
{
    if (applicationadditions::AppearanceWatcher* watcher = applicationadditions::watcher())
        watcher->registrations.append({observer, context, std::move(callback)});
}

void removeEffectiveAppearanceObserver_context(const void* observer, const void* context)
{
    if (applicationadditions::AppearanceWatcher* watcher = applicationadditions::watcher()) {
        watcher->registrations.removeIf([&](const applicationadditions::AppearanceRegistration& each) {
            return each.observer == observer && each.context == context;
        });
    }
}

} // namespace JXApplicationAdditions

// Values that are empty get no key at all, which lets readers such as bundleName fall through to
// their next choice.
JXBundle JXBundle::mainBundle()
{
    JXBundle bundle;
    bundle.path = QCoreApplication::applicationDirPath();
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!QCoreApplication::applicationName().isEmpty())
        bundle.infoDictionary.insert(QStringLiteral("CFBundleName"), QCoreApplication::applicationName());
    if (!executable.isEmpty())
        bundle.infoDictionary.insert(QStringLiteral("CFBundleExecutable"), executable);
    if (!QCoreApplication::applicationVersion().isEmpty()) {
        bundle.infoDictionary.insert(
            QStringLiteral("CFBundleShortVersionString"), QCoreApplication::applicationVersion());
        // The program states its build number as an application property; the version stands in without one.
        const QVariant build
            = QCoreApplication::instance() ? QCoreApplication::instance()->property("CFBundleVersion") : QVariant();
        bundle.infoDictionary.insert(QStringLiteral("CFBundleVersion"),
            build.isValid() ? build.toString() : QCoreApplication::applicationVersion());
    }
    // The copyright line and the web address are application properties of the program, when it states them.
    if (const QCoreApplication* application = QCoreApplication::instance()) {
        for (const QString& key : {QStringLiteral("NSHumanReadableCopyright"), JXBundleWebAddressKey}) {
            const QVariant value = application->property(key.toLatin1().constData());
            if (value.isValid() && !value.toString().isEmpty())
                bundle.infoDictionary.insert(key, value.toString());
        }
    }
    return bundle;
}

namespace JXBundleAdditions {

QStringList availableLocalizations()
{
    return {QStringLiteral("en")};
}

QString preferredLocalization()
{
    const QStringList available = availableLocalizations();
    // The user's order of languages decides, not the order of the shipped ones. With "de-DE",
    // "en-GB" the first matches nothing and the second gives "en"; the appended hyphen keeps "en"
    // from matching a longer code that merely starts with those letters.
    for (const QString& language : QLocale().uiLanguages()) {
        for (const QString& localization : available) {
            if (language == localization || language.startsWith(localization + u'-'))
                return localization;
        }
    }
    return available.first();
}

bool isUsingDevelopmentLanguage()
{
    return isUsingDevelopmentLanguage(preferredLocalization(), availableLocalizations().first());
}

bool isUsingDevelopmentLanguage(const QString& preferred, const QString& development)
{
    if (preferred.isEmpty() || development.isEmpty())
        return false;
    if (preferred == development)
        return true;
    return applicationadditions::isEnglish(preferred) && applicationadditions::isEnglish(development);
}

QString bundleName(const JXBundle& bundle)
{
    // A missing key reads as an empty string, so absent and empty entries are passed over alike.
    // mainBundle sets no display name, so for the running program the search effectively starts at
    // "CFBundleName".
    for (const char* key : {"CFBundleDisplayName", "CFBundleName", "CFBundleExecutable"}) {
        const QString value = bundle.infoDictionary.value(QString::fromLatin1(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    // Last resort before the question marks: a path ending in "Tool.app" gives "Tool".
    const QString folderName = platform::deletingPathExtension(platform::lastPathComponent(bundle.path));
    return folderName.isEmpty() ? QStringLiteral("???") : folderName;
}

QString bundleShortVersionString(const JXBundle& bundle)
{
    return bundle.infoDictionary.value(QStringLiteral("CFBundleShortVersionString")).toString();
}

QString bundleVersion(const JXBundle& bundle)
{
    return bundle.infoDictionary.value(QStringLiteral("CFBundleVersion")).toString();
}

} // namespace JXBundleAdditions

namespace JXProcessInfoAdditions {

QString systemVersionString()
{
    // The minor and patch groups are optional, and the pattern is not anchored, so text before or
    // after the number is ignored.
    static const QRegularExpression numbers(QStringLiteral("(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    QRegularExpressionMatch match = numbers.match(QSysInfo::productVersion());
    if (!match.hasMatch())
        match = numbers.match(QSysInfo::kernelVersion());
    if (!match.hasMatch())
        return QStringLiteral("0.0.0");
    // A group that did not match converts to 0, and leading zeros vanish: "22.04" becomes
    // "22.4.0".
    return QStringLiteral("%1.%2.%3")
        .arg(match.captured(1).toLongLong())
        .arg(match.captured(2).toLongLong())
        .arg(match.captured(3).toLongLong());
}

} // namespace JXProcessInfoAdditions

namespace JXDocumentAdditions {

bool hasSheetsAttached(const QList<QWidget*>& documentWindows)
{
    for (const QWidget* window : documentWindows) {
        if (!window)
            continue;
        // The search is recursive, so dialogs nested deeper in the window count too; a dialog that
        // exists but is hidden does not.
        for (const QDialog* dialog : window->findChildren<QDialog*>()) {
            if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
                return true;
        }
    }
    return false;
}

} // namespace JXDocumentAdditions

namespace JXObjectAdditions {

// Off the main thread the caller stays blocked until the main thread's event loop has run the
// block, so it must not hold a lock that the main thread may be waiting for.
void jxPerformBlockOnMainThread(const std::function<void()>& block)
{
    QCoreApplication* application = QCoreApplication::instance();
    // A blocking queued call to the current thread would deadlock, hence the direct call. Without
    // an application object the block runs on whichever thread called.
    if (!application || QThread::currentThread() == application->thread()) {
        block();
        return;
    }
    QMetaObject::invokeMethod(application, block, Qt::BlockingQueuedConnection);
}

} // namespace JXObjectAdditions

namespace ObjectFirstResponder {

// A null object or one that is no widget gives false. The window's own focus widget is asked,
// which it remembers while inactive, so the answer can be true in a window without keyboard focus.
bool hasFirstResponder(const QObject* object)
{
    const QWidget* widget = qobject_cast<const QWidget*>(object);
    if (!widget)
        return false;
    const QWidget* focus = widget->window()->focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace ObjectFirstResponder

double JXDefaultLineHeightForFont(const std::optional<QFont>& font, bool)
{
    const QFontMetricsF metrics(font ? *font : platform::FontManager::userFont());
    // Negative leading counts as 0, so lines never get tighter than the glyphs: ascent 12, descent
    // 3, leading -1 gives 15.
    return metrics.ascent() + metrics.descent() + std::max<qreal>(metrics.leading(), 0);
}
