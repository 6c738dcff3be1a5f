/*
 * Drives the custom metadata pane for one binder item through real Qt widgets and the pane's own
 * methods. The tests describe the project's fields, store values on the item where needed, and
 * then bind the pane, which shows one row per field. Edits go in through a row's control or a pane
 * call, and the checks read the item's stored value back. Fields and values have to be in place
 * before the pane is bound. The last test holds the date rows against texts formatted by ICU
 * directly.
 */
#include "KeywordsTestSupport.h"

#include "app/itemviews/PLMCustomMetaDataViewController.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/controls/JXDatePickingTextField.h"
#include "framework/controls/JXTableCellTextField.h"
#include "framework/controls/JXWrappingTableCellTextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

// Describes one metadata field. The identifier serves as the title too, and the three fixed keys
// are inserted last, so they win over the same keys in more.
QVariantMap field(const QString& identifier, qint64 type, const QVariantMap& more = {})
{
    QVariantMap made = more;
    made.insert(PLMCustomMetaDataIdentifierKey, identifier);
    made.insert(PLMCustomMetaDataTitleKey, identifier);
    made.insert(PLMCustomMetaDataTypeKey, type);
    return made;
}

// One item in the draft and a pane that is not bound yet. The pane gets its project and item only
// in show(), so a test can fill in the fields first.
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
    // Declared before the pane, so that it is still alive while the pane is being destroyed.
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
    // The row changes at once, without binding the pane again. It is fetched anew, since the
    // earlier row with its button may be gone.
    f.pane.setAllowsMetaDataCreationWhenEmpty(false);
    EXPECT_EQ(f.pane.rowView(0)->objectName(), QStringLiteral("EmptyMessageCell"));
}

TEST(CustomMetaDataPane, CheckboxDefaultStoreAndUndo)
{
    PaneFixture f;
    // Nothing is stored on the item, so the box has to show the field's default, which is on.
    f.project.fields = {field(QStringLiteral("Done"), 1, {{PLMCustomMetaDataDefaultCheckboxStateKey, true}})};
    f.show();
    EXPECT_EQ(f.pane.heightOfRow(0), 32);
    auto* box = f.pane.rowView(0)->findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isChecked());
    box->click();
    // Asked with true as the fallback, so false can only come from a stored value and not from a
    // missing one.
    EXPECT_FALSE(f.item->boolForCustomMetaDataKey_defaultState(QStringLiteral("Done"), true));
    f.project.document.undo.undo();
    EXPECT_TRUE(f.item->boolForCustomMetaDataKey_defaultState(QStringLiteral("Done"), true));
    // The undo acts on the item, and the pane has to follow. The box is looked up again in case
    // the row was rebuilt.
    EXPECT_TRUE(f.pane.rowView(0)->findChild<QCheckBox*>()->isChecked());
}

TEST(CustomMetaDataPane, ListOptionsAndEditEntry)
{
    PaneFixture f;
    // The second option has no name on purpose, to see what the pop-up shows in its place.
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
    // An unnamed option is called after its place in the list: it is the second one, hence "Option
    // 2", although its id is 11.
    EXPECT_EQ(popUp->itemText(2), QStringLiteral("Option 2"));

    // The second argument is the option's id, not its position in the pop-up.
    f.pane.selectMetaDataPopUpItem(0, 11);
    EXPECT_EQ(
        f.item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Colour"), f.project.fields.first().toMap()), 11);
    // "Edit..." (three full stops) keeps the value and opens the settings at the field.
    EXPECT_EQ(popUp->itemText(popUp->findData(qint64(-2))), QStringLiteral("Edit..."));
    // The entry is a command and not a value: if -2 were stored like an option's id, the tag read
    // next would no longer be 11.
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
    // The height of a wrapping row depends on the width, so the width is fixed before anything is
    // measured.
    f.pane.view()->resize(220, 400);
    f.pane.view()->show();
    EXPECT_EQ(f.pane.heightOfRow(0), 47);
    auto* editor = f.pane.rowView(0)->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(editor);
    double previous = 47;
    int grew = 0;
    // The row may not shrink while lines are added, but it need not grow for each one: of the six
    // lines, two may still fit into the height that is already there.
    for (int line = 0; line < 6; ++line) {
        editor->appendPlainText(QStringLiteral("another line of the value"));
        const double height = f.pane.heightOfRow(0);
        EXPECT_GE(height, previous);
        grew += height > previous;
        previous = height;
    }
    EXPECT_GE(grew, 4);
    // The height that the pane reports and that of the row's widget have to agree, apart from the
    // fraction cut off by int().
    EXPECT_EQ(f.pane.rowView(0)->height(), int(previous));
    // A wider pane needs fewer lines for a long paragraph: every row is measured again.
    f.pane.changeMetaDataText(0, QStringLiteral("a long paragraph that wraps ").repeated(12));
    f.pane.reloadData();
    // Lets pending layout work finish, so that the height is measured at the final width. The same
    // holds after the resize below.
    QApplication::processEvents();
    const double narrow = f.pane.heightOfRow(0);
    EXPECT_GT(narrow, 47);
    f.pane.view()->resize(900, 400);
    QApplication::processEvents();
    EXPECT_LT(f.pane.heightOfRow(0), narrow);

    auto* date = f.pane.rowView(1)->findChild<QLineEdit*>();
    ASSERT_TRUE(date);
    EXPECT_FALSE(date->text().isEmpty());
    // An empty text takes the key out of the item's values instead of storing an empty date.
    f.pane.changeMetaDataDate(1, QString());
    EXPECT_FALSE(f.item->customMetaData().contains(QStringLiteral("Due")));
}

TEST(CustomMetaDataPane, CellFieldsEndWithReturnAndDatesArePickedOrTyped)
{
    PaneFixture f;
    f.project.fields = {field(QStringLiteral("Notes"), 0, {{PLMCustomMetaDataWrapsTextKey, true}}),
        field(QStringLiteral("Due"), 3,
            {{PLMCustomMetaDataDateFormatTypeKey, 9},
                {PLMCustomMetaDataCustomDateFormatKey, QStringLiteral("yyyy-MM-dd")}}),
        field(QStringLiteral("Place"), 0)};
    f.item->setCustomMetaData({{QStringLiteral("Due"), QStringLiteral("2024-03-05 10:00:00 +0000")}});
    f.show();
    f.pane.view()->resize(300, 400);
    f.pane.view()->show();
    // Focus and key events need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.pane.view()));

    // The wrapping value: Return ends the edit, stores the text and takes no line break.
    auto* notes = f.pane.rowView(0)->findChild<JXWrappingTableCellTextField*>();
    ASSERT_TRUE(notes);
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Ask the editor"));
    QTest::keyClick(notes, Qt::Key_Return);
    // Handles what leaving the field has queued before the stored value is read.
    QApplication::processEvents();
    EXPECT_FALSE(notes->hasFocus());
    EXPECT_EQ(f.item->stringForCustomMetaDataKey(QStringLiteral("Notes")), QStringLiteral("Ask the editor"));
    // A text field that does not wrap gets the single-line control, so the two kinds stay
    // distinct.
    EXPECT_TRUE(f.pane.rowView(2)->findChild<JXTableCellTextField*>());

    // The date: typed in the field's format, or picked in the calendar popover.
    auto* due = f.pane.rowView(1)->findChild<JXDatePickingTableTextField*>();
    ASSERT_TRUE(due);
    ASSERT_TRUE(due->calendarButton());
    EXPECT_EQ(due->text(), QStringLiteral("2024-03-05"));
    due->setFocus();
    // The typed date has to replace the old one; without the selection it would be mixed into the
    // text already there.
    due->selectAll();
    QTest::keyClicks(due, QStringLiteral("2025-01-02"));
    QTest::keyClick(due, Qt::Key_Return);
    QApplication::processEvents();
    // Reads the item again on each call, so one helper serves for both the typed and the picked
    // date.
    const auto stored
        = [&] { return f.item->dateForCustomMetaDataKey_isAbsolute(QStringLiteral("Due"), false).date(); };
    EXPECT_EQ(stored(), QDate(2025, 1, 2));
    // Looked up again, because storing the typed date may have rebuilt the row and the old pointer
    // could be stale.
    due = f.pane.rowView(1)->findChild<JXDatePickingTableTextField*>();
    ASSERT_TRUE(due);
    due->setDate(QDateTime(QDate(2026, 7, 8), QTime(12, 0)));
    // A pick takes two steps: the date is set on the field, then action() reports it, and only
    // then is the stored value checked.
    due->support().action();
    EXPECT_EQ(stored(), QDate(2026, 7, 8));
}

namespace {

// ICU's own text for the format type, in the locale and the system's time zone.
QString icuText(qint64 type, const char* locale, UDate when, const QString& custom)
{
    // Types 0 to 3 are a date alone in these styles, 4 to 7 the same styles with a short time, 8 a
    // short time alone, and anything above uses the custom pattern. Type 5, for example, takes
    // styles[1], a medium date, plus the time.
    static constexpr icu::DateFormat::EStyle styles[]
        = {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong, icu::DateFormat::kFull};
    std::unique_ptr<icu::DateFormat> format;
    UErrorCode status = U_ZERO_ERROR;
    if (type <= 3)
        format.reset(icu::DateFormat::createDateInstance(styles[type], icu::Locale(locale)));
    else if (type <= 7)
        format.reset(
            icu::DateFormat::createDateTimeInstance(styles[type - 4], icu::DateFormat::kShort, icu::Locale(locale)));
    else if (type == 8)
        format.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale(locale)));
    else
        format = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString(reinterpret_cast<const UChar*>(custom.utf16()), int32_t(custom.size())),
            icu::Locale(locale), status);
    // The factories can return null, and a bad pattern sets the status. Either way the text
    // returned is one that no row shows, so the comparison fails with a readable message.
    if (!format || U_FAILURE(status))
        return QStringLiteral("<no ICU format>");
    // The format takes ownership of the time zone, so it is not deleted here.
    format->adoptTimeZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(QTimeZone::systemTimeZoneId().constData())));
    icu::UnicodeString text;
    format->format(when, text);
    // ICU's buffer need not end in a null character, so the length is passed along. QString copies
    // the characters, which lets the local text go.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

TEST(CustomMetaDataPane, DateRowsShowEachFormatTypeAsICUDoes)
{
    // A default-constructed QLocale holds the current default. That setting applies to the whole
    // process, so it is put back at the end for the tests that follow.
    const QLocale previous;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1709632800000, QTimeZone::utc()); // 2024-03-05 10:00 UTC
    const QString custom = QStringLiteral("yyyy-MM-dd 'at' HH:mm");
    for (const char* locale : {"en_US", "de_DE"}) {
        // Set before the pane exists, so that its rows are built in this locale.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        PaneFixture f;
        // Each field is appended at the position equal to its type, so the row number below is the
        // format type as well.
        for (qint64 type = 0; type <= 9; ++type)
            f.project.fields.append(field(QStringLiteral("d%1").arg(type), 3,
                {{PLMCustomMetaDataDateFormatTypeKey, type}, {PLMCustomMetaDataCustomDateFormatKey, custom}}));
        QVariantMap values;
        for (qint64 type = 0; type <= 9; ++type)
            values.insert(QStringLiteral("d%1").arg(type), QStringLiteral("2024-03-05 10:00:00 +0000"));
        f.item->setCustomMetaData(values);
        f.show();
        for (int type = 0; type <= 9; ++type) {
            auto* date = f.pane.rowView(type)->findChild<QLineEdit*>();
            ASSERT_TRUE(date);
            // The stored text and when name the same moment, and icuText() formats it in the
            // system's time zone, so the expected text follows the machine the test runs on.
            EXPECT_EQ(date->text(), icuText(type, locale, UDate(when.toMSecsSinceEpoch()), custom))
                << locale << " type " << type;
        }
    }
    QLocale::setDefault(previous);
}
