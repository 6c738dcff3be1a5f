// The inspector in the dark appearance, with the program's preferences registered as at launch: no pane of it
// stays white.
#include "tests/app/window/WindowTestSupport.h"

#include "app/inspector/PLMInspectorViewController.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/shell/PLMAppAppearanceOverride.h"

#include <QApplication>
#include <QDir>

// The fixture changes state the whole process shares: the inspector maker, the application
// palette, the stored appearance override and the preferences derived from them. Whatever SetUp
// changes there, TearDown has to put back, or later tests would run dark.
class DarkInspectorTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
        previousPalette = QApplication::palette();
        // Registered before the appearance changes, so that the preferences update below already
        // finds the defaults in place.
        platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
        PLMAppAppearanceOverride::changeAppAppearance(1);
        PLMPreferences::updatePreferencesForCurrentAppearance();
    }
    void TearDown() override
    {
        // The base goes first, so the window closes while the maker and the dark appearance it was
        // opened with still hold.
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
        PLMAppAppearanceOverride::changeAppAppearance(0);
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMAppearanceOverride"));
        QApplication::setPalette(previousPalette);
        PLMPreferences::updatePreferencesForCurrentAppearance();
    }
    QPalette previousPalette;
};

TEST_F(DarkInspectorTest, NoPaneOfTheInspectorStaysWhite)
{
    openWindow();
    auto* inspector = dynamic_cast<PLMInspectorViewController*>(controller->inspector());
    ASSERT_TRUE(inspector);
    controller->window()->resize(1400, 900);
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector->binderDocument() == item(QStringLiteral("s2")); }));
    const QString pictures = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    for (const qint64 mode : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        inspector->setInspectorViewMode(mode);
        // Gives the pane time to lay out and paint before it is grabbed.
        QTest::qWait(100);
        const QImage shot = inspector->view()->grab().toImage();
        if (!pictures.isEmpty())
            shot.save(QDir(pictures).filePath(QStringLiteral("dark-inspector-%1.png").arg(mode)));
        qint64 white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                white += shot.pixelColor(x, y).lightness() > 235;
        // Fewer than one pixel in fifty may be nearly white, which leaves room for light text and
        // icons. Of 240000 pixels, 4799 pass and 4800 fail. An empty grab fails too, since 0 is
        // not less than 0.
        EXPECT_LT(white * 50, qint64(shot.width()) * shot.height()) << white << " white pixels";
    }
}
