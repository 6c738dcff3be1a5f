#include "KeywordsTestSupport.h"

#include "app/inspector/PLMCustomMetaDataViewController.h"
#include "app/metadata/PLMCustomMetaDataKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

QVariantMap field(const QString& identifier, qint64 type, const QVariantMap& more = {})
{
    QVariantMap made = more;
    made.insert(PLMCustomMetaDataIdentifierKey, identifier);
    made.insert(PLMCustomMetaDataTitleKey, identifier);
    made.insert(PLMCustomMetaDataTypeKey, type);
    return made;
}

struct PaneFixture {
    PaneFixture()
    {
        item = project.document.add(project.document.draft, QStringLiteral("Scene"));
        pane.setAllowsMetaDataCreationWhenEmpty(true);
    }
    void show()
    {
        pane.setMainDocument(&project);
        pane.setBinderDocument(item);
    }
    FakeKeywordsProject project;
    PLMBinderDocumentPointer item;
    PLMCustomMetaDataViewController pane;
};

} // namespace

TEST(CustomMetaDataPane, WithoutFieldsOneRowOffersTheSettings)
{
    PaneFixture f;
    f.show();
    ASSERT_EQ(f.pane.numberOfRows(), 1);
    EXPECT_EQ(f.pane.heightOfRow(0), 47);
    auto* button = f.pane.rowView(0)->findChild<QPushButton*>();
    ASSERT_TRUE(button);
    button->click();
    EXPECT_EQ(f.project.settingsRequests, QStringList {QStringLiteral("3")});
    f.pane.setAllowsMetaDataCreationWhenEmpty(false);
    EXPECT_EQ(f.pane.rowView(0)->objectName(), QStringLiteral("EmptyMessageCell"));
}

TEST(CustomMetaDataPane, CheckboxDefaultStoreAndUndo)
{
    PaneFixture f;
    f.project.fields = {field(QStringLiteral("Done"), 1, {{PLMCustomMetaDataDefaultCheckboxStateKey, true}})};
    f.show();
    EXPECT_EQ(f.pane.heightOfRow(0), 32);
    auto* box = f.pane.rowView(0)->findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(f.item->boolForCustomMetaDataKey_defaultState(QStringLiteral("Done"), true));
    f.project.document.undo.undo();
    EXPECT_TRUE(f.item->boolForCustomMetaDataKey_defaultState(QStringLiteral("Done"), true));
    EXPECT_TRUE(f.pane.rowView(0)->findChild<QCheckBox*>()->isChecked());
}

TEST(CustomMetaDataPane, ListOptionsAndEditEntry)
{
    PaneFixture f;
    const QVariantList options {
        QVariantMap {{PLMCustomMetaDataListItemIDKey, 10}, {PLMCustomMetaDataListItemNameKey, "Red"}},
        QVariantMap {{PLMCustomMetaDataListItemIDKey, 11}}};
    f.project.fields = {field(QStringLiteral("Colour"), 2,
        {{PLMCustomMetaDataListOptionsKey, options}, {PLMCustomMetaDataListNoneItemNameKey, "None"}})};
    // An option that no longer exists shows the no-value entry.
    f.item->setCustomMetaData({{QStringLiteral("Colour"), QStringLiteral("12")}});
    f.show();
    auto* popUp = f.pane.rowView(0)->findChild<QComboBox*>();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("None"));
    EXPECT_EQ(popUp->itemText(2), QStringLiteral("Option 2"));

    f.pane.selectMetaDataPopUpItem(0, 11);
    EXPECT_EQ(
        f.item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Colour"), f.project.fields.first().toMap()), 11);
    // "Edit…" keeps the value and opens the settings at the field.
    f.pane.selectMetaDataPopUpItem(0, -2);
    EXPECT_EQ(
        f.item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Colour"), f.project.fields.first().toMap()), 11);
    EXPECT_EQ(f.project.settingsRequests, QStringList {QStringLiteral("Colour")});
}

TEST(CustomMetaDataPane, WrappingTextGrowsAndClearingADateRemovesIt)
{
    PaneFixture f;
    f.project.fields = {field(QStringLiteral("Notes"), 0, {{PLMCustomMetaDataWrapsTextKey, true}}),
        field(QStringLiteral("Due"), 3, {{PLMCustomMetaDataDateFormatTypeKey, 0}})};
    f.item->setCustomMetaData({{QStringLiteral("Due"), QStringLiteral("2024-03-05 10:00:00 +0000")}});
    f.show();
    f.pane.view()->resize(220, 400);
    f.pane.view()->show();
    EXPECT_EQ(f.pane.heightOfRow(0), 47);
    auto* editor = f.pane.rowView(0)->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(editor);
    double previous = 47;
    int grew = 0;
    for (int line = 0; line < 6; ++line) {
        editor->appendPlainText(QStringLiteral("another line of the value"));
        const double height = f.pane.heightOfRow(0);
        EXPECT_GE(height, previous);
        grew += height > previous;
        previous = height;
    }
    EXPECT_GE(grew, 4);
    EXPECT_EQ(f.pane.rowView(0)->height(), int(previous));

    auto* date = f.pane.rowView(1)->findChild<QLineEdit*>();
    ASSERT_TRUE(date);
    EXPECT_FALSE(date->text().isEmpty());
    f.pane.changeMetaDataDate(1, QString());
    EXPECT_FALSE(f.item->customMetaData().contains(QStringLiteral("Due")));
}
