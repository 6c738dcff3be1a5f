// Switching the project's script format from the menu: the file in the package, the change posted, and
// the conversion offered only when script text exists.

#include "DocumentTestSupport.h"

#include "platform/foundation/NotificationCenter.h"

class ScriptFormatSwitch : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        documenttest::writeBytes(pathFor(QStringLiteral("user/Stage.xml")), "Stage");
        document->setScriptFormatSources({pathFor(QStringLiteral("user")), pathFor(QStringLiteral("program"))});
        document->setConvertScriptFormatSheetOpener([this](const QString& old) {
            oldFormats.append(old);
            oldFormatContents.append(documenttest::readBytes(old));
        });
        platform::NotificationCenter::defaultCenter().addObserver(this, PLMScriptSettingsDidChangeNotification,
            document->notificationObject(), [this](const platform::Notification&) { ++posted; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        OpenedProjectTest::TearDown();
    }
    QStringList oldFormats;
    QList<QByteArray> oldFormatContents;
    int posted = 0;
};

TEST_F(ScriptFormatSwitch, ConversionOnlyWithScriptTextAndTheOldFormatCopyRemovedAfterwards)
{
    // No item in script mode: the format changes without the conversion sheet.
    EXPECT_TRUE(document->changeScriptSettings(QStringLiteral("Stage.xml")).changed);
    EXPECT_EQ(documenttest::readBytes(document->customScriptSettingsPath()), "Stage");
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(oldFormats.isEmpty());

    // The scene in script mode: back to the screenplay offers the conversion from a copy of "Stage",
    // which is gone once the sheet took it. (Unread formats count as custom: the question is answered OK.)
    item(project->scene)->setTextMode(1);
    ASSERT_TRUE(document->projectHasScriptText());
    EXPECT_TRUE(document->changeScriptSettings(PLMScriptFormatScreenplayDefaultToken).changed);
    EXPECT_FALSE(QFileInfo::exists(document->customScriptSettingsPath()));
    ASSERT_EQ(oldFormats.size(), 1);
    EXPECT_EQ(oldFormatContents[0], "Stage");
    EXPECT_FALSE(QFileInfo::exists(oldFormats[0]));
    EXPECT_EQ(posted, 2);

    // A missing format: the alert, nothing posted.
    alerts.clear();
    EXPECT_FALSE(document->changeScriptSettings(QStringLiteral("Gone.xml")).changed);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Script settings error"));
    EXPECT_EQ(alerts[0].text, QStringLiteral("The specified script file could not be found."));
    EXPECT_EQ(posted, 2);
}
