// A project's own formatting: set in the settings sheet's Formatting pane with the format bar, taken by new
// text, kept across reopening; and the preferences the project document observes. On a display with
// PLM_SCREENSHOT_DIR set it leaves pictures of the pane and of the preferences window's panes.
#include "DocumentTestSupport.h"

#include "app/metadata/PLMProjectSettingsSheetController.h"
#include "app/preferences/PLMPreferencesPanelController.h"
#include "app/preferences/PLMPreferencesWindow.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/PackageRTFCodecScope.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/text/AttributeNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

namespace projectformattingtest {

bool onDisplay()
{
    return !qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        && QGuiApplication::platformName() != QLatin1String("offscreen");
}

void shoot(const QString& name)
{
    if (!onDisplay())
        return;
    QTest::qWait(300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(name));
}

double fontSizeIn(const platform::Attributes& attributes)
{
    return attributes.value(platform::FontAttributeName).value<QFont>().pointSizeF();
}

} // namespace projectformattingtest

class ProjectFormattingTest : public OpenedProjectTest {
protected:
    UsingPackageRTFCodec codec;
};

TEST_F(ProjectFormattingTest, TheFormattingPaneSetsTheFontOfNewTextAlsoAfterReopening)
{
    using namespace projectformattingtest;
    document->orderFrontProjectSettingsSheetWithSelectedTab(PLMProjectSettingsSheetController::FormattingPane);
    PLMProjectSettingsSheetController& sheet = *document->projectSettingsSheetController();
    auto* pane
        = dynamic_cast<PLMProjectPreferencesController*>(sheet.pane(PLMProjectSettingsSheetController::FormattingPane));
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->mainDocument(), document.get());
    pane->overrideFormattingButton()->setChecked(true);

    // A size chosen in the format bar's size pop-up.
    QComboBox* sizes = pane->formatBarController()->fontSizePopUp();
    int index = -1;
    for (int i = 0; i < sizes->count(); ++i) {
        if (sizes->itemData(i, JXTextFormatBarController::TagRole).toLongLong() == 24)
            index = i;
    }
    ASSERT_GE(index, 0);
    sizes->setCurrentIndex(index);
    pane->formatBarController()->changeFont(sizes);
    EXPECT_EQ(fontSizeIn(pane->editorAttributesTextView()->attributes()), 24.0);
    shoot(QStringLiteral("project-formatting-pane.png"));

    int told = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        PLMProjectPreferencesDidChangeNotification, document.get(), [&](const platform::Notification&) { ++told; });
    sheet.saveAndClose();
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(PLMProjectPreferencesController::isTextFormattingOverriddenForMainDocument(document.get()));
    EXPECT_EQ(fontSizeIn(document->typingAttributesForBinderDocument(nullptr)), 24.0);

    const QString path = document->fileURL().toLocalFile();
    document->close();
    document.reset();
    const auto reopened = open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(fontSizeIn(reopened->typingAttributesForBinderDocument(nullptr)), 24.0);
    reopened->close();
}

TEST_F(ProjectFormattingTest, TheProjectObservesItsOwnPreferencesOnly)
{
    EXPECT_EQ(PLMPreferencesPanelController::preferenceKeysObservedBy(document.get()), [] {
        QStringList keys = PLMMainDocument::preferencesToObserve();
        keys.sort();
        return keys;
    }());
    const void* address = document.get();
    document->close();
    document.reset();
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(address).isEmpty());
}

TEST_F(ProjectFormattingTest, PicturesOfThePreferencesPanes)
{
    if (!projectformattingtest::onDisplay())
        GTEST_SKIP() << "runs on a display with PLM_SCREENSHOT_DIR set";
    PLMPreferencesPanelController::initializeDefaultPreferences();
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences.window()));
    for (qint64 tag = 0; tag < PLMPreferencesWindow::PaneCount; ++tag) {
        preferences.toolbarAction(tag)->trigger();
        projectformattingtest::shoot(QStringLiteral("preferences-%1.png").arg(tag));
    }
}
