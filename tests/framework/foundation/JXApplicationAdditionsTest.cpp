/*
 * Checks the application-level helpers: appearance, bundle names and versions, sheets and focus,
 * running blocks on the main thread, line heights, and user details kept in the defaults. Several
 * tests change state shared by the whole process, namely the dark appearance hook, the application
 * palette and the standard defaults, and put it back or clear it so that later tests do not
 * inherit it. The threading test needs a running event loop on the main thread while a worker
 * waits.
 */
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/PLMUserInformation.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/UserDefaults.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <thread>

TEST(JXApplicationAdditions, PlatformAnswersAndAppearance)
{
    EXPECT_FALSE(JXApplicationAdditions::isSandboxed());
    EXPECT_FALSE(JXApplicationAdditions::supportsTouchBar());
    // The hook answers in place of the palette. It has to be cleared before the palette part
    // below, which expects the dark answer to come from the black window colour.
    platform::NamedColorCatalog::setDarkAppearanceTest([] { return true; });
    EXPECT_TRUE(JXApplicationAdditions::usesDarkMode());
    platform::NamedColorCatalog::setDarkAppearanceTest({});

    int calls = 0;
    int context = 0;
    // The addresses of the two locals serve as observer and context, and the same pair must be
    // passed again to remove the observer.
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(&calls, &context, [&] { ++calls; });
    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, Qt::black);
    QGuiApplication::setPalette(dark);
    // No event loop has run since the palette was set, so the observer must have been called
    // before setPalette returned.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(JXApplicationAdditions::usesDarkMode());
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(&calls, &context);
    // Restoring the palette after the removal does double duty: it cleans up, and the unchanged
    // count shows that the observer is really gone.
    QGuiApplication::setPalette(original);
    EXPECT_EQ(calls, 1);
}

TEST(JXBundleAdditions, NamesVersionsAndLanguages)
{
    struct Case {
        QVariantMap info;
        QString path, name;
    };
    // The rows drop one source at a time and so fix the order of preference: display name, bundle
    // name, executable, then the last path component without its suffix, so /opt/Tool.app gives
    // Tool. With nothing at all the result is three question marks.
    const Case cases[] = {
        {{{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Shown")},
             {QStringLiteral("CFBundleName"), QStringLiteral("Name")}},
            QStringLiteral("/opt/Tool.app"), QStringLiteral("Shown")},
        {{{QStringLiteral("CFBundleName"), QStringLiteral("Name")},
             {QStringLiteral("CFBundleExecutable"), QStringLiteral("exe")}},
            QStringLiteral("/opt/Tool.app"), QStringLiteral("Name")},
        {{{QStringLiteral("CFBundleExecutable"), QStringLiteral("exe")}}, QStringLiteral("/opt/Tool.app"),
            QStringLiteral("exe")},
        {{}, QStringLiteral("/opt/Tool.app"), QStringLiteral("Tool")},
        {{}, QString(), QStringLiteral("???")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXBundleAdditions::bundleName({c.path, c.info}), c.name) << c.path.toStdString();

    const JXBundle main = JXBundle::mainBundle();
    EXPECT_EQ(JXBundleAdditions::bundleName(main), QCoreApplication::applicationName());
    const JXBundle versioned {QStringLiteral("/x"),
        {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.1")},
            {QStringLiteral("CFBundleVersion"), QStringLiteral("14201")}}};
    EXPECT_EQ(JXBundleAdditions::bundleShortVersionString(versioned), QStringLiteral("3.1"));
    EXPECT_EQ(JXBundleAdditions::bundleVersion(versioned), QStringLiteral("14201"));
    // A missing version is a null string, which callers can tell from an empty one.
    EXPECT_TRUE(JXBundleAdditions::bundleVersion({}).isNull());

    // A region suffix is ignored, so en-GB matches en, and the English language name matches its
    // code. The comparison is not a plain prefix test, since eng does not match en, and an empty
    // string on either side never matches.
    const std::tuple<QString, QString, bool> languages[] = {
        {QStringLiteral("en-GB"), QStringLiteral("en"), true},
        {QStringLiteral("fr"), QStringLiteral("en"), false},
        {QStringLiteral("English"), QStringLiteral("en"), true},
        {QStringLiteral("de"), QStringLiteral("de"), true},
        {QString(), QStringLiteral("en"), false},
        {QStringLiteral("en"), QString(), false},
        {QStringLiteral("eng"), QStringLiteral("en"), false},
    };
    for (const auto& [preferred, development, expected] : languages)
        EXPECT_EQ(JXBundleAdditions::isUsingDevelopmentLanguage(preferred, development), expected)
            << preferred.toStdString();
    // Only English texts ship, so the program always uses its development language.
    EXPECT_TRUE(JXBundleAdditions::isUsingDevelopmentLanguage());

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(JXProcessInfoAdditions::systemVersionString())
                    .hasMatch())
        << JXProcessInfoAdditions::systemVersionString().toStdString();
}

TEST(JXApplicationAdditions, SheetsFocusAndMainThread)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    auto* other = new QWidget;
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    auto* innerField = new QLineEdit;
    innerLayout->addWidget(innerField);
    layout->addWidget(field);
    layout->addWidget(other);
    layout->addWidget(inner);
    window.show();
    // Focus in the inner field counts for the field itself and for the widgets that contain it,
    // here inner and the window, but not for their siblings.
    innerField->setFocus();
    EXPECT_TRUE(ObjectFirstResponder::hasFirstResponder(inner));
    EXPECT_TRUE(ObjectFirstResponder::hasFirstResponder(innerField));
    EXPECT_TRUE(ObjectFirstResponder::hasFirstResponder(&window));
    EXPECT_FALSE(ObjectFirstResponder::hasFirstResponder(field));
    EXPECT_FALSE(ObjectFirstResponder::hasFirstResponder(other));
    // Objects that are not widgets, and null, give false instead of failing.
    QObject plain;
    EXPECT_FALSE(ObjectFirstResponder::hasFirstResponder(&plain));
    EXPECT_FALSE(ObjectFirstResponder::hasFirstResponder(nullptr));

    EXPECT_FALSE(JXDocumentAdditions::hasSheetsAttached({&window}));
    // A visible window-modal dialog whose parent is the window counts as its sheet; hiding it is
    // enough to end that, without deleting it. Null entries in the window list are passed over.
    auto* sheet = new QDialog(&window);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    EXPECT_TRUE(JXDocumentAdditions::hasSheetsAttached({nullptr, &window}));
    sheet->hide();
    EXPECT_FALSE(JXDocumentAdditions::hasSheetsAttached({&window}));

    // On the main thread the block runs before the call returns, without a pass of the event loop.
    bool ran = false;
    JXObjectAdditions::jxPerformBlockOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
    // From another thread it runs on the main thread while the caller waits.
    QThread* ranOn = nullptr;
    bool callerSawIt = false;
    // The worker waits until the main thread has run its block, so the main thread must process
    // events before it joins. Joining first would leave the two threads waiting for each other.
    QEventLoop loop;
    std::thread worker([&] {
        JXObjectAdditions::jxPerformBlockOnMainThread([&] { ranOn = QThread::currentThread(); });
        // This runs in the worker after the call has returned, so it is true only if the call
        // really waited for the block.
        callerSawIt = ranOn != nullptr;
        // The quit is queued so that it runs in the loop's own thread. It is posted after the
        // block has finished, so the loop cannot end too early.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(callerSawIt);
}

TEST(JXApplicationAdditions, DefaultLineHeight)
{
    const QFont font(QStringLiteral("DejaVu Serif"), 13);
    const QFontMetricsF metrics(font);
    // Negative leading counts as zero: ascent 12, descent 3 and leading -1 give 15, not 14.
    EXPECT_DOUBLE_EQ(JXDefaultLineHeightForFont(font, false),
        metrics.ascent() + metrics.descent() + std::max<qreal>(metrics.leading(), 0));
    EXPECT_DOUBLE_EQ(JXDefaultLineHeightForFont(font, true), JXDefaultLineHeightForFont(font, false));
    // Without a font the function still has to give a usable height, so callers need not check
    // first.
    EXPECT_GT(JXDefaultLineHeightForFont(std::nullopt, false), 0.0);
    EXPECT_GT(JXDefaultLineHeightForFont(QFont(QStringLiteral("DejaVu Serif"), 26), false),
        JXDefaultLineHeightForFont(font, false));
}

TEST(PLMUserInformation, DetailsFromTheDefaults)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QStringList keys {PLMUserFirstName, PLMUserLastName, PLMUserAddressStreet, PLMUserAddressCity,
        PLMUserAddressState, PLMUserAddressZIP, PLMUserAddressCountry, PLMUserPhoneNumber, PLMUserEmailAddress};
    // The defaults are shared by the whole process, so the keys are removed before, between and
    // after the checks.
    auto reset = [&] {
        for (const QString& key : keys)
            defaults.removeObject(key);
    };
    reset();
    // The reference is taken once and the defaults change afterwards, so the checks below also
    // require that values are read at each call and not kept from the first.
    const PLMUserInformation& user = PLMUserInformation::sharedUserInformation();
    EXPECT_TRUE(user.userInformationIsAvailable());
    EXPECT_FALSE(user.lastNameFirst());
    EXPECT_EQ(user.fullName(), QString());
    // A missing first name comes back empty but not null.
    EXPECT_FALSE(user.firstName().isNull());

    struct Case {
        QString first, last, fullName;
    };
    // The separating space appears only when both names are present; a single name stands alone
    // with no space before or after it.
    const Case names[] = {
        {QStringLiteral("Ada"), QStringLiteral("Byron"), QStringLiteral("Ada Byron")},
        {QString(), QStringLiteral("Byron"), QStringLiteral("Byron")},
        {QStringLiteral("Ada"), QString(), QStringLiteral("Ada")},
    };
    for (const Case& c : names) {
        reset();
        // A null string here means that the key is not written at all, so these rows test an
        // absent entry and not an empty one.
        if (!c.first.isNull())
            defaults.setString(PLMUserFirstName, c.first);
        if (!c.last.isNull())
            defaults.setString(PLMUserLastName, c.last);
        EXPECT_EQ(user.fullName(), c.fullName);
    }

    reset();
    // A phone number and an e-mail address alone do not count as address information.
    defaults.setString(PLMUserPhoneNumber, QStringLiteral("0123"));
    defaults.setString(PLMUserEmailAddress, QStringLiteral("ada@example.com"));
    EXPECT_FALSE(user.defaultsContainAddressInformation());
    EXPECT_EQ(user.email(), QStringLiteral("ada@example.com"));
    // One address field is enough. Each key is removed again before the next is set, so every
    // field is shown to count by itself.
    for (const QString& key :
        {PLMUserAddressStreet, PLMUserAddressCity, PLMUserAddressState, PLMUserAddressZIP, PLMUserAddressCountry}) {
        defaults.setString(key, QStringLiteral("x"));
        EXPECT_TRUE(user.defaultsContainAddressInformation()) << key.toStdString();
        defaults.removeObject(key);
    }
    defaults.setString(PLMUserAddressZIP, QStringLiteral("10115"));
    EXPECT_EQ(user.addressZIP(), QStringLiteral("10115"));
    reset();
}
