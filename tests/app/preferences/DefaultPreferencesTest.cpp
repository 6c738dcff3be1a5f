// The registered defaults against a key table written independently of the code, the language- and
// font-dependent values, and how the saved defaults look to another program.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include "support/ExternalTool.h"

#include <QFile>
#include <QProcess>

using namespace preferencestest;

namespace {

// Holds the registered defaults against a tab-separated table, then checks the values that depend
// on language and installed fonts. keyTable reads the file into rows, matches judges one
// registered value by its row's kind, and registeredFont rebuilds a font from its stored map.
// Tests of such dependent values call initializedDefaults with a made-up environment and inspect
// the returned map. Tests of stored values go through defaults() instead, where the order of
// clearing, writing and initializing decides the result. The last test synchronizes to disk and
// lets Python read the file.
struct TableRow {
    QString key;
    QString kind;
    QString value;
};

// The folder comes from PLM_TEST_DATA_DIR. A file that does not open is recorded as a failure
// without stopping, and the caller then gets an empty list.
QList<TableRow> keyTable()
{
    QFile file(qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/preferences/default-preferences.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<TableRow> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Splitting keeps empty parts, so a file ending in a newline yields one last empty line
        // that has to be skipped too.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        // value() gives an empty string for a missing cell, so a line without tabs becomes a row
        // with an empty kind, which matches() reports as unknown.
        rows.append({cells.value(0), cells.value(1), cells.value(2)});
    }
    return rows;
}

// An invalid colour matches nothing, not even another invalid one, so two values that both fail to
// decode cannot pass as equal.
bool colorsMatch(const QColor& a, const QColor& b)
{
    // One step of an 8-bit channel, about 0.0039: 0.500 and 0.503 count as equal, 0.500 and 0.510
    // do not.
    const double tolerance = 1.0 / 255;
    return a.isValid() && b.isValid() && std::abs(a.redF() - b.redF()) < tolerance
        && std::abs(a.greenF() - b.greenF()) < tolerance && std::abs(a.blueF() - b.blueF()) < tolerance
        && std::abs(a.alphaF() - b.alphaF()) < tolerance;
}

// Whether a registered value is what the table says; the message tells what differs.
::testing::AssertionResult matches(const TableRow& row, const QVariant& registered)
{
    const auto failure = [&] {
        return ::testing::AssertionFailure()
            << row.key.toStdString() << " (" << row.kind.toStdString() << " " << row.value.toStdString()
            << ") is registered as " << registered.toString().toStdString() << " of type " << registered.typeName();
    };
    // The stored type is compared as well as the value, because QVariant converts freely: a
    // registered string "true" or integer 1 would also give true from toBool().
    const int type = registered.metaType().id();
    // Just the exact cell YES means true; whatever else the cell holds is taken as false.
    if (row.kind == QLatin1String("bool") || row.kind == QLatin1String("theme")) {
        if (type != QMetaType::Bool || registered.toBool() != (row.value == QLatin1String("YES")))
            return failure();
    } else if (row.kind == QLatin1String("int")) {
        // Either integer width is accepted, since the width depends on how the value was put into
        // the QVariant; the numbers are compared as 64-bit.
        if ((type != QMetaType::LongLong && type != QMetaType::Int)
            || registered.toLongLong() != row.value.toLongLong())
            return failure();
    } else if (row.kind == QLatin1String("real")) {
        // Exact comparison works because the same decimal text gives the same double. A whole
        // number registered as an integer fails here, even if its value agrees.
        if (type != QMetaType::Double || registered.toDouble() != row.value.toDouble())
            return failure();
    } else if (row.kind == QLatin1String("text")) {
        if (type != QMetaType::QString || registered.toString() != row.value)
            return failure();
    } else if (row.kind == QLatin1String("path")) {
        // The leading folders are left open and only the end is compared. The added slash makes
        // the match start at a path component: Backups accepts /a/Backups but not /a/OldBackups.
        if (type != QMetaType::QString || !registered.toString().endsWith(u'/' + row.value))
            return failure();
    } else if (row.kind == QLatin1String("colour")) {
        // Colours named with the system: prefix are compared as text. Other colours are decoded on
        // both sides first, so a different spelling of the same numbers still matches.
        if (row.value.startsWith(QLatin1String("system:"))
                ? registered.toString() != row.value
                : !colorsMatch(
                    platform::UserDefaults::decodeColor(registered), platform::UserDefaults::decodeColor(row.value)))
            return failure();
    } else if (row.kind == QLatin1String("font")) {
        // Only the shape is checked, as the family depends on the installed fonts; the font tests
        // further down check families and sizes.
        if (type != QMetaType::QVariantMap || !registered.toMap().contains(QStringLiteral("Family")))
            return failure();
    } else if (row.kind == QLatin1String("data")) {
        if (!PLMPreferenceValues::attributesFromValue(registered))
            return failure();
    } else if (row.kind == QLatin1String("array")) {
        // For arrays the value cell holds the number of elements, not the elements: a cell of 3
        // accepts a list of three entries whatever they are.
        if (type != QMetaType::QVariantList || registered.toList().size() != row.value.toLongLong())
            return failure();
    } else {
        // Without this branch a misspelt or new kind in the table would pass with its value
        // unchecked.
        return ::testing::AssertionFailure() << "unknown kind " << row.kind.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// A missing key ends as an empty family at size 1. The lower bound is there because QFont refuses
// point sizes of zero or less, and a stored size can be 0 for a font that follows the user's size.
QFont registeredFont(const QVariantMap& table, const QString& key)
{
    const QVariantMap value = table.value(key).toMap();
    QFont font(value.value(QStringLiteral("Family")).toString());
    font.setPointSizeF(std::max(1.0, value.value(QStringLiteral("Size")).toDouble()));
    return font;
}

} // namespace

using DefaultPreferences = PreferencesTest;

TEST_F(DefaultPreferences, TheRegistrationDomainIsTheKeyTable)
{
    const QList<TableRow> table = keyTable();
    const QVariantMap registered = defaults().registrationDomain();
    QStringList tableKeys;
    for (const TableRow& row : table) {
        tableKeys.append(row.key);
        // Stops at the first missing key, while a differing value is only recorded, so that one
        // run can list several wrong values.
        ASSERT_TRUE(registered.contains(row.key)) << row.key.toStdString();
        EXPECT_TRUE(matches(row, registered.value(row.key)));
    }
    QStringList registeredKeys = registered.keys();
    tableKeys.sort();
    registeredKeys.sort();
    // The loop above finds keys that are missing; this finds keys that are registered but not in
    // the table. A key listed twice in the table fails here as well, because map keys are unique.
    EXPECT_EQ(registeredKeys, tableKeys);
    // A default that is added or removed needs this number changed together with the table.
    EXPECT_EQ(registered.size(), 422);
    EXPECT_TRUE(registered.contains(QStringLiteral("PLMCorkboardGridSizeheight")));

    // Appearance-specific values are registered only under their light and dark keys.
    for (const QString& key : registeredKeys) {
        if (key.endsWith(QLatin1String("Light"))) {
            // Drops the five letters of "Light": PLMTextBackgroundColorLight becomes
            // PLMTextBackgroundColor, whose dark key must exist and which must not be registered
            // itself.
            const QString plain = key.chopped(5);
            EXPECT_TRUE(registered.contains(PLMDarkAppearanceKey(plain))) << key.toStdString();
            EXPECT_FALSE(registered.contains(plain)) << key.toStdString();
        }
    }

    // The theme-include keys are registered but neither in the table of defaults nor among the initial values.
    const QVariantMap initialized = PLMPreferencesPanelController::initializedDefaults(environmentWith("en_US", {}));
    const QVariantMap initialValues = platform::UserDefaultsController::shared().initialValues();
    for (const QString& key : PLMPreferencesPanelController::themeIncludeKeys()) {
        EXPECT_TRUE(registered.value(key).toBool());
        EXPECT_FALSE(initialized.contains(key));
        EXPECT_FALSE(initialValues.contains(key));
    }
    // The sizes may be added because the loop has just shown that no theme-include key is among
    // the initialized defaults.
    EXPECT_EQ(initialized.size() + PLMPreferencesPanelController::themeIncludeKeys().size(), registered.size());
}

TEST_F(DefaultPreferences, RegistrationStoresOnlyItsMarkersAndThePlainAppearanceKeys)
{
    const QVariantMap stored = defaults().persistentDomain();
    QStringList expected {
        QStringLiteral("NSQuitAlwaysKeepsWindows"), QStringLiteral("U14"), QStringLiteral("10_14_Prefs_Updated")};
    // The plain appearance keys have no registered value to fall back on, so a copy has to be
    // stored for readers that ask for the plain name.
    for (const QString& name : PLMPreferencesPanelController::allAppearanceSpecificPreferenceNames())
        expected.append(name);
    QStringList keys = stored.keys();
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected);
    // The key comparison has already shown that the entry exists, so this means a stored false and
    // not a missing value that reads as false.
    EXPECT_FALSE(stored.value(QStringLiteral("NSQuitAlwaysKeepsWindows")).toBool());
    EXPECT_TRUE(colorsMatch(defaults().colorForKey(QStringLiteral("PLMTextBackgroundColor")), Qt::white));
}

TEST_F(DefaultPreferences, LanguageDependentValues)
{
    // The es and es_MX rows differ only in the footnote markers, so the region has to be looked at
    // and not just the language.
    const struct {
        const char* language;
        qint64 liveCharacterCount;
        bool autoCapitalizeI;
        bool spanishDialogue;
        bool footnoteMarkersBeforePunctuation;
        bool disableLiveRowHeightResizing;
    } cases[] = {
        {"en_GB", 0, true, false, false, false},
        {"es", 1, false, true, true, false},
        {"es_MX", 1, false, true, false, false},
        {"fr_CA", 1, false, false, false, false},
        {"ko", 1, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QVariantMap table
            = PLMPreferencesPanelController::initializedDefaults(environmentWith(QString::fromLatin1(c.language), {}));
        // A key missing from the table would read as 0 or false, so the rows expecting 1 or true
        // are the ones that prove a value was set.
        EXPECT_EQ(table.value(QStringLiteral("PLMShowLiveCharacterCount")).toLongLong(), c.liveCharacterCount);
        EXPECT_EQ(table.value(QStringLiteral("PLMAutoCapitalizeI")).toBool(), c.autoCapitalizeI);
        EXPECT_EQ(table.value(QStringLiteral("JXLinguisticFocusUsesSpanishDialogue")).toBool(), c.spanishDialogue);
        EXPECT_EQ(table.value(QStringLiteral("JXFootnoteMarkersBeforePunctuation")).toBool(),
            c.footnoteMarkersBeforePunctuation);
        EXPECT_EQ(table.value(QStringLiteral("PLMOutlinerDisableLiveRowHeightResizing")).toBool(),
            c.disableLiveRowHeightResizing);
    }
}

TEST_F(DefaultPreferences, KoreanFontsComeFromTheFirstInstalledKoreanFamily)
{
    // Two Korean families are offered; GungSeo has to win for each of the four keys, while each
    // key keeps its own size.
    const QVariantMap table = PLMPreferencesPanelController::initializedDefaults(
        environmentWith(QStringLiteral("ko"), {QStringLiteral("GungSeo"), QStringLiteral("PilGi")}));
    for (const auto& [key, size] : {std::pair {"PLMOutlinerFont", 11.0}, std::pair {"PLMOutlinerTitleFont", 12.0},
             std::pair {"PLMOutlinerSynopsisFont", 11.0}, std::pair {"PLMEditPlumeningsTitleFont", 22.0}}) {
        const QFont font = registeredFont(table, QString::fromLatin1(key));
        EXPECT_EQ(font.family(), QStringLiteral("GungSeo")) << key;
        EXPECT_EQ(font.pointSizeF(), size) << key;
    }
    // Without a Korean font: the system font at those sizes.
    const QVariantMap without
        = PLMPreferencesPanelController::initializedDefaults(environmentWith(QStringLiteral("ko"), {}));
    // The system font's family differs between machines, so the expected name is asked from
    // FontManager and not written out.
    EXPECT_EQ(registeredFont(without, QStringLiteral("PLMOutlinerFont")).family(),
        platform::FontManager::familyName(platform::FontManager::systemFont(11)));
}

TEST_F(DefaultPreferences, EditorFootnoteAndTitleFontsFallBackThroughTheInstalledFonts)
{
    const QString userFamily = platform::FontManager::familyName(platform::FontManager::userFont());
    // The order of preference is not that of the installed list: with Arial listed before Cochin,
    // Cochin at 14 is expected. Of these rows only the one with Palatino also changes the title
    // font.
    const struct {
        QStringList installed;
        QString editorFamily; // empty: the user's font at its default size
        double editorSize;
        QString titleFamily;
    } cases[] = {
        {{"Palatino", "Cochin", "Arial"}, "Palatino", 13, "Palatino"},
        {{"Arial", "Cochin"}, "Cochin", 14, ""},
        {{"Helvetica", "Times New Roman"}, "Times New Roman", 12, ""},
        {{"Arial"}, "Arial", 12, ""},
        {{}, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed.join(u',').toStdString());
        const QVariantMap table
            = PLMPreferencesPanelController::initializedDefaults(environmentWith(QStringLiteral("en"), c.installed));
        const auto attributes = PLMPreferenceValues::attributesFromValue(table.value(PLMEditorTextAttributes));
        // Has to stop the test, as the optional is dereferenced on the next line.
        ASSERT_TRUE(attributes);
        const QFont editor = attributes->value(platform::FontAttributeName).value<QFont>();
        const QFont footnotes = registeredFont(table, QStringLiteral("PLMFootnotesFont"));
        // An empty family stands for the user's font; editorSize is then not looked at, so the 0
        // in that row is no expected size.
        if (c.editorFamily.isEmpty()) {
            EXPECT_EQ(platform::FontManager::familyName(editor), userFamily);
            EXPECT_EQ(editor.pointSizeF(), platform::FontManager::userFont().pointSizeF());
            EXPECT_EQ(footnotes.family(), userFamily);
        } else {
            EXPECT_EQ(editor.family(), c.editorFamily);
            EXPECT_EQ(editor.pointSizeF(), c.editorSize);
            EXPECT_EQ(footnotes.family(), c.editorFamily);
        }
        // Footnotes take the editor's family but not its size: with Palatino the editor has 13 and
        // the footnotes 12.
        EXPECT_EQ(footnotes.pointSizeF(), 12.0);
        const QFont title = registeredFont(table, QStringLiteral("PLMEditPlumeningsTitleFont"));
        EXPECT_EQ(title.family(), c.titleFamily.isEmpty() ? userFamily : c.titleFamily);
    }
}

TEST_F(DefaultPreferences, NewTextStartsWithTheRegisteredParagraphStyle)
{
    const QVariantMap table
        = PLMPreferencesPanelController::initializedDefaults(environmentWith(QStringLiteral("en"), {"Palatino"}));
    const auto attributes = PLMPreferenceValues::attributesFromValue(table.value(PLMEditorTextAttributes));
    ASSERT_TRUE(attributes);
    const auto style = attributes->value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    EXPECT_EQ(style.alignment(), platform::TextAlignment::Left);
    EXPECT_EQ(style.firstLineHeadIndent(), 18.0);
    // The tolerance lets through a multiple that was kept in single precision, where 1.1 is off by
    // about 0.00000002 and an exact comparison would fail.
    EXPECT_NEAR(style.lineHeightMultiple(), 1.1, 1e-6);
    QList<double> stops;
    for (const platform::TextTab& tab : style.tabStops())
        stops.append(tab.location());
    // The stops are 18 apart up to 108 and 36 apart from there to 216. Their order counts, since
    // the lists are compared element by element.
    EXPECT_EQ(stops, (QList<double> {18, 36, 54, 72, 90, 108, 144, 180, 216}));
}

TEST_F(DefaultPreferences, RegistrationOnTheNewestSystemRemovesThePlainInsertionPointColoursOnce)
{
    // Clears what the fixture's registration has stored, U14 included, so that the next
    // initialization behaves like a first launch.
    removeStoredValues();
    defaults().setObject(QStringLiteral("PLMInsertionPointColor"), QStringLiteral("1 0 0 1"));
    defaults().setObject(QStringLiteral("PLMFullScreenInsertionPointColorLight"), QStringLiteral("0 1 0 1"));
    defaults().setBool(QStringLiteral("10_14_Prefs_Updated"), true);
    PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en"), {}));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("U14")));
    // The red stored under the plain name must not turn up under the light key, whereas the
    // full-screen colour, stored under its light key, has to survive.
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("PLMInsertionPointColorLight")));
    EXPECT_EQ(defaults().persistentDomain().value(QStringLiteral("PLMFullScreenInsertionPointColorLight")),
        QStringLiteral("0 1 0 1"));

    // The second launch leaves a stored plain colour alone (the fill then replaces it with the light value).
    defaults().setObject(QStringLiteral("PLMInsertionPointColorLight"), QStringLiteral("0 0 1 1"));
    // U14 is stored by now, so this counts as a later launch. The blue light value has to be kept
    // and copied to the plain key.
    PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en"), {}));
    EXPECT_EQ(defaults().persistentDomain().value(QStringLiteral("PLMInsertionPointColor")), QStringLiteral("0 0 1 1"));
}

TEST_F(DefaultPreferences, SavedDefaultsKeepTheirTypesForAnotherReader)
{
    REQUIRE_TOOL("python3");
    PLMPreferencesPanelController controller;
    controller.setBinderFont(platform::FontManager::systemFont(13));
    defaults().setColor(QStringLiteral("PLMFirstRevisionColor"), QColor(255, 0, 0));
    platform::UserDefaultsController::shared().setValue(QStringLiteral("PLMDefaultTextZoom"), 150);
    // Has to come before the value is set: the appearance at that moment decides that the plain
    // key's value is filed under the dark key.
    setDarkAppearance(true);
    platform::UserDefaultsController::shared().setValue(
        QStringLiteral("PLMTextBackgroundColor"), QStringLiteral("0.1 0.2 0.3 1"));
    // Python reads the file and not this process's memory, so the values must be on disk before it
    // starts.
    ASSERT_TRUE(defaults().synchronize());

    QProcess python;
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral(R"(
import plistlib, sys
d = plistlib.load(open(sys.argv[1], 'rb'))
f = d['PLMBinderFont']
print(type(f).__name__, type(f['Size']).__name__, type(f['Family']).__name__)
print(type(d['PLMFirstRevisionColor']).__name__, d['PLMFirstRevisionColor'])
print(type(d['PLMDefaultTextZoom']).__name__, d['PLMDefaultTextZoom'])
print(d.get('PLMTextBackgroundColorDark'), 'PLMTextBackgroundColorLight' in d)
)"),
            platform::UserDefaults::standardFilePath()});
    // Also false when python3 could not be started, so the output is compared only after a
    // finished run.
    ASSERT_TRUE(python.waitForFinished(30000));
    // The type names matter as much as the values: 150 must arrive as int and the font size as
    // float. The last line shows that a value set in the dark adds no light key.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
        QStringLiteral("dict float str\nstr 1 0 0 1\nint 150\n0.1 0.2 0.3 1 False\n"))
        << python.readAllStandardError().toStdString();
}
