// A project's own formatting: set in the settings sheet's Formatting pane with the format bar, taken by new
// text, kept across reopening; and the preferences the project document observes. On a display it leaves
// pictures of the pane and of the preferences window's panes.
#include "DocumentTestSupport.h"

#include "support/DisplayRun.h"

#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/PackageRTFCodecScope.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/foundation/UserDefaultsController.h"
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

// Saves a picture of the whole primary screen, not of one window: window id 0 stands for the
// screen itself. Without a display it returns at once, so a test can call it without checking
// first.
void shoot(const QString& name)
{
    if (!testtools::isDisplayRun())
        return;
    // Waiting this way runs the event loop, so pending layout and paint events are handled before
    // the grab. A plain sleep would leave them queued and the picture could show a half-drawn
    // window.
    QTest::qWait(300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(name));
}

// Without a font among the attributes this gives the size of a default QFont, not zero, so a test
// should pick a size that the default font would not have. A font sized in pixels gives -1.
double fontSizeIn(const platform::Attributes& attributes)
{
    return attributes.value(platform::FontAttributeName).value<QFont>().pointSizeF();
}

} // namespace projectformattingtest

class ProjectFormattingTest : public OpenedProjectTest {
protected:
    // As a member it is built before SetUp runs and lives until after TearDown, so it covers the
    // closing and reopening done inside a test.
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
    // The entry is found by its tag, not by its text or position. -1 remains if no entry has the
    // tag 24, and the assertion below then stops the test before the index is used.
    int index = -1;
    for (int i = 0; i < sizes->count(); ++i) {
        if (sizes->itemData(i, JXTextFormatBarController::TagRole).toLongLong() == 24)
            index = i;
    }
    ASSERT_GE(index, 0);
    // Setting the index by code emits currentIndexChanged but not activated, the signal of a
    // user's choice. The test therefore hands the pop-up to changeFont itself.
    sizes->setCurrentIndex(index);
    pane->formatBarController()->changeFont(sizes);
    EXPECT_EQ(fontSizeIn(pane->editorAttributesTextView()->attributes()), 24.0);
    shoot(QStringLiteral("project-formatting-pane.png"));

    int told = 0;
    // The observer is bound to this document and captures the counter by reference, so it is
    // removed before the counter goes out of scope. The count must be exactly one: a save that
    // posts twice fails too.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        PLMProjectPreferencesDidChangeNotification, document.get(), [&](const platform::Notification&) { ++told; });
    sheet.saveAndClose();
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(PLMProjectPreferencesController::isTextFormattingOverriddenForMainDocument(document.get()));
    // No binder item is passed, so the size cannot come from an item's own text; it has to come
    // from the formatting just saved.
    EXPECT_EQ(fontSizeIn(document->typingAttributesForBinderDocument(nullptr)), 24.0);

    // The path is read while the document still exists. The first document is then released, so
    // the 24 points found after reopening must have been stored in the project.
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
    // The observed keys come back sorted, and comparing string lists depends on order, so the
    // expected keys are sorted as well.
    EXPECT_EQ(PLMPreferencesPanelController::preferenceKeysObservedBy(document.get()), [] {
        QStringList keys = PLMMainDocument::preferencesToObserve();
        keys.sort();
        return keys;
    }());
    // The address outlives the document and serves only as a key for the lookup; it must not be
    // dereferenced after the reset.
    const void* address = document.get();
    document->close();
    document.reset();
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(address).isEmpty());
}

TEST_F(ProjectFormattingTest, PicturesOfThePreferencesPanes)
{
    REQUIRE_DISPLAY_RUN();
    PLMPreferencesPanelController::initializeDefaultPreferences();
    PLMPreferencesWindow preferences;
    preferences.showWindow();
    // The pictures are taken from the screen, so the window has to be exposed before the first
    // pane is chosen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences.window()));
    // Tags run from 0 to PaneCount - 1 and name the files: the pane with tag 2 gives
    // preferences-2.png.
    for (qint64 tag = 0; tag < PLMPreferencesWindow::PaneCount; ++tag) {
        preferences.toolbarAction(tag)->trigger();
        projectformattingtest::shoot(QStringLiteral("preferences-%1.png").arg(tag));
    }
}

TEST_F(ProjectFormattingTest, TheBinderMainWindowAndDisplayOptionsObserveTheirKeysOnly)
{
    // Reopened with its project window.
    const QString path = document->fileURL().toLocalFile();
    document->close();
    document = std::make_shared<PLMMainDocument>();
    platform::Error error;
    ASSERT_TRUE(document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, &error));
    // The maker is set through a static function and so is not tied to this document. It is put
    // back to null right after use, or documents made later would get main windows too.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    auto* controller = dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get());
    ASSERT_TRUE(controller);
    controller->window();

    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    ASSERT_TRUE(binder);
    const QStringList binderKeys = PLMPreferencesPanelController::preferenceKeysObservedBy(binder);
    // The list must be complete and in alphabetical order, because it is compared as a whole with
    // the sorted keys. A newly observed key has to be entered at its sorted place.
    QStringList expected {"PLMBinderBackgroundColor", "PLMBinderSelectionFollowsBackgroundColor",
        "PLMBinderShowsSecondarySelection", "PLMCollapseAutoExpandedItems", "PLMEmboldenBinderContainerTitles",
        "PLMEmboldenBinderFolderTitles", "PLMLabelTintOpacity", "PLMLabelTintOpacityDark", "PLMLabelTintOpacityLight"};
    EXPECT_EQ(binderKeys, expected);
    // Told through the shared controller, the binder takes the new value.
    const bool shows = binder->showsSecondarySelectionIndicator();
    // Writing the opposite of the current value makes the check hold whatever the default is. The
    // key is removed afterwards so that the changed setting does not stay behind for other tests.
    platform::UserDefaultsController::shared().setValue(QStringLiteral("PLMBinderShowsSecondarySelection"), !shows);
    EXPECT_EQ(binder->showsSecondarySelectionIndicator(), !shows);
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMBinderShowsSecondarySelection"));

    // Observers are looked up by plain address. This one is taken from the document and not from
    // the cast pointer above, since a cast between classes with several bases can change the
    // address.
    const void* window = document->mainWindowController().get();
    ASSERT_TRUE(window);
    const QStringList windowKeys = PLMPreferencesPanelController::preferenceKeysObservedBy(window);
    EXPECT_TRUE(windowKeys.contains(QStringLiteral("PLMSelectionAffectsOtherEditorWhenLockedInPlace")));
    // Only the key checked above is required. The other three may be absent, but a key outside
    // these four fails and is named in the message.
    for (const QString& key : windowKeys)
        EXPECT_TRUE(QStringList({"PLMSelectionAffectsOtherEditorWhenLockedInPlace", "PLMUsesMonochromeToolbar",
                                    "PLMShowTargetProgressInToolbar", "PLMTargetProgressBarsUseCustomColors"})
                        .contains(key))
            << key.toStdString();

    // The project's display options follow hyphenation only.
    const void* options = &PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions();
    EXPECT_EQ(PLMPreferencesPanelController::preferenceKeysObservedBy(options),
        QStringList {QStringLiteral("PLMUseHyphenation")});

    // Closing the project ends every registration without an unbalanced removal.
    const void* project = document.get();
    document->close();
    document.reset();
    for (const void* observer : {project, static_cast<const void*>(binder), window, options})
        EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(observer).isEmpty());
}
