/*
 * Checks a key-value store that puts stored values in front of registered ones and saves only the
 * stored ones to a property list file. Most tests write through one UserDefaults object and then
 * read back through it, through a later object on the same path, or straight from the file.
 * Objects on one path share their values, and the last one to go saves what is pending. A test
 * that plays a new launch therefore closes the scope of its first object before it makes the next.
 * The last test works on the process-wide standard object and the configuration folder instead.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/PropertyList.h"

#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QPoint>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

using platform::UserDefaults;

class UserDefaultsTest : public TemporaryFolderTest {
protected:
    QString defaultsPath() const { return pathFor(QStringLiteral("prefs/Defaults.plist")); }

    // What is on disk, read independently of UserDefaults.
    QVariantMap savedValues() const
    {
        // A missing or unreadable file ends up as an empty map here, because an invalid QVariant
        // converts to one. An empty result therefore does not show that a file exists.
        return platform::readPropertyListFile(defaultsPath()).value_or(QVariant()).toMap();
    }
};

namespace {

// Records every observer call.
struct KeyLog {
    // Calls collect here in the order they arrive, so a test can check order as well as number.
    QStringList keys;
    UserDefaults::Observer observer()
    {
        // The closure holds a pointer to this log, so the log must neither move nor be destroyed
        // while the observer can still be called.
        return [this](const QString& key) { keys.append(key); };
    }
    // Taking the keys also empties the log, so each check sees only the calls made since the one
    // before.
    QStringList take() { return std::exchange(keys, {}); }
};

} // namespace

TEST_F(UserDefaultsTest, RegisteredValuesAnswerUntilOneIsStoredAndAreNeverSaved)
{
    {
        UserDefaults defaults(defaultsPath());
        defaults.registerDefaults({{QStringLiteral("PLMShowRuler"), true}, {QStringLiteral("PLMAutoSavePeriod"), 2},
            {QStringLiteral("PLMFontName"), QStringLiteral("Palatino")}});
        EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PLMShowRuler")));
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("PLMAutoSavePeriod")), 2);
        // Saving with nothing stored counts as success, although no file comes of it.
        ASSERT_TRUE(defaults.synchronize());
        EXPECT_FALSE(QFileInfo::exists(defaultsPath())) << "registering alone writes nothing";

        defaults.setInteger(QStringLiteral("PLMAutoSavePeriod"), 7);
        defaults.setBool(QStringLiteral("PLMShowRuler"), false);
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("PLMAutoSavePeriod")), 7);
        EXPECT_FALSE(defaults.boolForKey(QStringLiteral("PLMShowRuler")));
        // The merged dictionary holds both kinds of value: the font name comes from the registered
        // ones, and the period is the stored 7 instead of the registered 2.
        EXPECT_EQ(defaults.dictionaryRepresentation().value(QStringLiteral("PLMFontName")), QStringLiteral("Palatino"));
        EXPECT_EQ(defaults.dictionaryRepresentation().value(QStringLiteral("PLMAutoSavePeriod")), qint64(7));
        // The persistent domain leaves out the font name, which was registered but never stored.
        EXPECT_EQ(defaults.persistentDomain().keys(),
            QStringList({QStringLiteral("PLMAutoSavePeriod"), QStringLiteral("PLMShowRuler")}));

        defaults.removeObject(QStringLiteral("PLMAutoSavePeriod"));
        // Removing the stored 7 uncovers the registered 2 again; the key does not become absent.
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("PLMAutoSavePeriod")), 2);
        ASSERT_TRUE(defaults.synchronize());
        // The stored false must reach the file even though it is what an absent key would answer,
        // since without it the registered true would come back.
        EXPECT_TRUE(platform::propertyListsEqual(savedValues(), QVariantMap {{QStringLiteral("PLMShowRuler"), false}}));
    }
    // A new launch finds the stored values but not the registered ones.
    UserDefaults relaunched(defaultsPath());
    EXPECT_FALSE(relaunched.hasKey(QStringLiteral("PLMFontName")));
    EXPECT_TRUE(relaunched.hasKey(QStringLiteral("PLMShowRuler")));
    EXPECT_FALSE(relaunched.boolForKey(QStringLiteral("PLMShowRuler")));
}

// boolForKey answers false both for an absent key and for a stored false. The difference shows in
// hasKey, in the validity of objectForKey, and in the null string and invalid colour that an
// absent key gives.
TEST_F(UserDefaultsTest, AbsentIsNotFalse)
{
    UserDefaults defaults(defaultsPath());
    const QString key = QStringLiteral("PLMBackUpOnManualSave");
    EXPECT_FALSE(defaults.hasKey(key));
    EXPECT_FALSE(defaults.objectForKey(key).isValid());
    EXPECT_TRUE(defaults.stringForKey(key).isNull());
    EXPECT_FALSE(defaults.colorForKey(key).isValid());

    defaults.setBool(key, false);
    EXPECT_TRUE(defaults.hasKey(key));
    EXPECT_TRUE(defaults.objectForKey(key).isValid());
    EXPECT_EQ(defaults.objectForKey(key).metaType().id(), QMetaType::Bool);

    defaults.setInteger(key, 0);
    // The new value brings its own type along: a stored 0 is an integer and does not stay the Bool
    // that was there before.
    EXPECT_EQ(defaults.objectForKey(key).metaType().id(), QMetaType::LongLong);
    // Storing an invalid QVariant works as a removal.
    defaults.setObject(key, QVariant());
    EXPECT_FALSE(defaults.hasKey(key));
}

TEST_F(UserDefaultsTest, TypedGettersConvertAsThePlatformDoes)
{
    constexpr qint64 maxInteger = std::numeric_limits<qint64>::max();
    constexpr qint64 minInteger = std::numeric_limits<qint64>::min();
    struct Case {
        QVariant stored;
        bool boolean;
        qint64 integer;
        double real;
        QString string;
    };
    // Each row gives a stored value and what the four getters make of it. Numbers are cut towards
    // zero, so -3.7 gives -3, and those out of range stop at the limit. Text is read as far as it
    // makes a number: " 42px" gives 42, and "2e3" gives the integer 2, because the integer reading
    // stops at the "e", but the real 2000. The words YES and True count as true yet are 0 as
    // numbers. Data, lists and an absent value give false, zero and a null string.
    const std::vector<Case> cases = {
        {true, true, 1, 1.0, QStringLiteral("1")},
        {false, false, 0, 0.0, QStringLiteral("0")},
        {qint64(42), true, 42, 42.0, QStringLiteral("42")},
        {qint64(0), false, 0, 0.0, QStringLiteral("0")},
        {3.7, true, 3, 3.7, QStringLiteral("3.7")},
        {-3.7, true, -3, -3.7, QStringLiteral("-3.7")},
        {1e30, true, maxInteger, 1e30, QStringLiteral("1e+30")},
        {QStringLiteral("YES"), true, 0, 0.0, QStringLiteral("YES")},
        {QStringLiteral("yes"), true, 0, 0.0, QStringLiteral("yes")},
        {QStringLiteral("True"), true, 0, 0.0, QStringLiteral("True")},
        {QStringLiteral("NO"), false, 0, 0.0, QStringLiteral("NO")},
        {QStringLiteral("1"), true, 1, 1.0, QStringLiteral("1")},
        {QStringLiteral("42"), true, 42, 42.0, QStringLiteral("42")},
        {QStringLiteral(" 42px"), true, 42, 42.0, QStringLiteral(" 42px")},
        {QStringLiteral("-7"), true, -7, -7.0, QStringLiteral("-7")},
        {QStringLiteral("3.7"), true, 3, 3.7, QStringLiteral("3.7")},
        {QStringLiteral("0.5"), false, 0, 0.5, QStringLiteral("0.5")},
        {QStringLiteral("2e3"), true, 2, 2000.0, QStringLiteral("2e3")},
        {QStringLiteral("abc"), false, 0, 0.0, QStringLiteral("abc")},
        {QStringLiteral("99999999999999999999"), true, maxInteger, 1e20, QStringLiteral("99999999999999999999")},
        {QStringLiteral("-99999999999999999999"), true, minInteger, -1e20, QStringLiteral("-99999999999999999999")},
        {QByteArray("1"), false, 0, 0.0, QString()},
        {QVariantList {1}, false, 0, 0.0, QString()},
        {QVariant(), false, 0, 0.0, QString()},
    };
    UserDefaults defaults(defaultsPath());
    const QString key = QStringLiteral("value");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString() + " of type "
            + (c.stored.isValid() ? c.stored.metaType().name() : "none"));
        // The rows share one key, so each replaces the value of the row before. The last row
        // stores an invalid QVariant, which has to clear the list left by its predecessor.
        defaults.setObject(key, c.stored);
        EXPECT_EQ(defaults.boolForKey(key), c.boolean);
        EXPECT_EQ(defaults.integerForKey(key), c.integer);
        EXPECT_DOUBLE_EQ(defaults.doubleForKey(key), c.real);
        EXPECT_EQ(defaults.stringForKey(key), c.string);
        // Qt compares a null string and an empty one as equal, so the line above cannot tell them
        // apart and nullness needs a check of its own.
        EXPECT_EQ(defaults.stringForKey(key).isNull(), c.string.isNull());
    }

    // The container getters answer only their own kind.
    defaults.setObject(key, QStringList {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(defaults.stringArrayForKey(key), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(defaults.arrayForKey(key).size(), 2);
    EXPECT_TRUE(defaults.dictionaryForKey(key).isEmpty());
    defaults.setObject(key, QVariantList {QStringLiteral("a"), qint64(1)});
    // One element that is not text makes the whole answer empty; the "a" is not returned alone.
    EXPECT_TRUE(defaults.stringArrayForKey(key).isEmpty());
    defaults.setObject(key, QVariantMap {{QStringLiteral("k"), 1}});
    EXPECT_EQ(defaults.dictionaryForKey(key).value(QStringLiteral("k")), qint64(1));
    EXPECT_TRUE(defaults.arrayForKey(key).isEmpty());
    EXPECT_TRUE(defaults.dataForKey(key).isNull());
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // literal at once.
    defaults.setObject(key, QByteArray("\x00\x01", 2));
    EXPECT_EQ(defaults.dataForKey(key), QByteArray("\x00\x01", 2));
}

TEST_F(UserDefaultsTest, StoredValuesKeepTheirTypesAcrossLaunches)
{
    // The time is in UTC and has whole seconds, which is as fine as a date in an XML property list
    // gets.
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC);
    // The integer 3 and the real 3.0 are equal in size, so only a file that marks the kind of
    // number brings both back. The text has a carriage return, which an XML reader would turn into
    // a plain newline if it were written unescaped. The empty list and dictionary must not vanish
    // inside their parents.
    const QVariantMap values {
        {QStringLiteral("integer"), qint64(3)},
        {QStringLiteral("real"), 3.0},
        {QStringLiteral("bool"), true},
        {QStringLiteral("string"), QStringLiteral("Grüße 😀\r\n")},
        {QStringLiteral("data"), QByteArray("\x00\xff", 2)},
        {QStringLiteral("date"), when},
        {QStringLiteral("array"), QVariantList {qint64(1), QStringLiteral("two"), QVariantList()}},
        {QStringLiteral("dictionary"), QVariantMap {{QStringLiteral("nested"), QVariantMap()}}},
    };
    {
        UserDefaults defaults(defaultsPath());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            EXPECT_TRUE(defaults.setObject(it.key(), it.value()));
        defaults.setObject(QStringLiteral("int"), int(5)); // stored as the reader's type
        // No synchronize: the last object on the file saves what is pending.
    }
    // The object above has gone by now, so the file is complete without an explicit save.
    const QByteArray file = readFile(defaultsPath());
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist"));
    EXPECT_TRUE(file.contains("<integer>3</integer>"));
    // A real without a fraction must still be written as a real, or it would return as an integer.
    EXPECT_TRUE(file.contains("<real>3</real>"));

    UserDefaults relaunched(defaultsPath());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        EXPECT_TRUE(platform::propertyListsEqual(relaunched.objectForKey(it.key()), it.value()))
            << it.key().toStdString();
    }
    EXPECT_EQ(relaunched.objectForKey(QStringLiteral("int")).metaType().id(), QMetaType::LongLong);
}

TEST_F(UserDefaultsTest, ChangesAreSavedOnTheNextEventLoopPass)
{
    UserDefaults defaults(defaultsPath());
    defaults.setString(QStringLiteral("PLMAuthorName"), QStringLiteral("A. Writer"));
    defaults.setString(QStringLiteral("PLMAuthorEmail"), QStringLiteral("a@example.org"));
    // One pass is enough for both changes. The defaults object is still alive when the file is
    // read, so its destruction cannot be what saved them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::propertyListsEqual(savedValues(),
        QVariantMap {{QStringLiteral("PLMAuthorName"), QStringLiteral("A. Writer")},
            {QStringLiteral("PLMAuthorEmail"), QStringLiteral("a@example.org")}}));
}

TEST_F(UserDefaultsTest, ValuesAFileCannotHoldAreRefused)
{
    UserDefaults defaults(defaultsPath());
    defaults.setInteger(QStringLiteral("kept"), 1);
    // A point has no property list type, and it is refused just the same when it sits inside a
    // dictionary. The bell character cannot appear in XML text. An invalid QVariant is refused as
    // a list element, although on its own it means removal.
    const std::vector<QVariant> refused = {
        QPoint(1, 2),
        QVariantMap {{QStringLiteral("inner"), QPoint(1, 2)}},
        QStringLiteral("bell\a"),
        QVariantList {QVariant()},
    };
    for (const QVariant& value : refused) {
        // A refusal is reported by the return value and leaves the earlier value in place.
        EXPECT_FALSE(defaults.setObject(QStringLiteral("kept"), value)) << value.metaType().name();
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("kept")), 1);
    }
    // Saving still works afterwards, so no part of a refused value was kept in memory.
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(platform::propertyListsEqual(savedValues(), QVariantMap {{QStringLiteral("kept"), qint64(1)}}));
}

TEST_F(UserDefaultsTest, ColoursUseTheirTextEncoding)
{
    // The list has more than plain 8-bit colours: one has channels such as 1234 of 65535, which
    // need enough digits in the text, and two are given as HSV and CMYK.
    const std::vector<QColor> colours = {
        Qt::red,
        QColor(0, 128, 255, 64),
        QColor::fromRgba64(1234, 54321, 65535, 32768),
        QColor::fromHsvF(0.3f, 0.5f, 0.7f),
        QColor::fromCmykF(0.1f, 0.2f, 0.3f, 0.4f),
    };
    {
        UserDefaults defaults(defaultsPath());
        for (size_t i = 0; i < colours.size(); ++i)
            defaults.setColor(QStringLiteral("colour %1").arg(i), colours[i]);
    }
    UserDefaults relaunched(defaultsPath());
    for (size_t i = 0; i < colours.size(); ++i) {
        const QColor read = relaunched.colorForKey(QStringLiteral("colour %1").arg(i));
        // Colours come back as RGB whatever they were made from, so the original is converted
        // before all 16 bits of each channel are compared.
        EXPECT_EQ(read.rgba64(), colours[i].toRgb().rgba64()) << i;
    }
    // The text is red, green, blue and alpha, each from 0 to 1.
    EXPECT_EQ(relaunched.stringForKey(QStringLiteral("colour 0")), QStringLiteral("1 0 0 1"));

    // Registered colours are encoded the same way; an invalid colour removes the stored one.
    relaunched.registerDefaults({{QStringLiteral("colour 0"), QColor(Qt::blue)}});
    EXPECT_EQ(relaunched.registrationDomain().value(QStringLiteral("colour 0")), QStringLiteral("0 0 1 1"));
    relaunched.setColor(QStringLiteral("colour 0"), QColor());
    // With the stored red gone, the registered blue answers.
    EXPECT_EQ(relaunched.colorForKey(QStringLiteral("colour 0")), QColor(Qt::blue));

    // Three or four numbers from 0 to 1 make a colour, with any white space between them and an
    // alpha of 1 if it is left out. Other counts, numbers out of range, "nan", colour names and
    // values that are not text give an invalid colour.
    const std::vector<std::pair<QVariant, QColor>> decoded = {
        {QStringLiteral("1 0 0"), QColor(Qt::red)},
        {QStringLiteral(" 0  0\t1 0.5 "), QColor::fromRgbF(0, 0, 1, 0.5f)},
        {QStringLiteral("1 0"), QColor()},
        {QStringLiteral("1 0 0 1 1"), QColor()},
        {QStringLiteral("2 0 0"), QColor()},
        {QStringLiteral("-0.1 0 0"), QColor()},
        {QStringLiteral("nan 0 0"), QColor()},
        {QStringLiteral("red"), QColor()},
        {QByteArray("1 0 0"), QColor()},
        {qint64(1), QColor()},
    };
    for (const auto& [value, colour] : decoded)
        EXPECT_EQ(UserDefaults::decodeColor(value), colour) << value.toString().toStdString();
}

TEST_F(UserDefaultsTest, ObserversHearOfChangesOfTheEffectiveValueOnly)
{
    UserDefaults defaults(defaultsPath());
    const QString key = QStringLiteral("PLMAutoSavePeriod");
    KeyLog log;
    KeyLog other;
    // Only the address of this variable matters: it identifies the owner when observers are
    // removed.
    int owner = 0;
    defaults.addObserver(key, &owner, log.observer());
    defaults.addObserver(QStringLiteral("PLMOther"), &owner, other.observer());

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"register a default",
            [&] {
                defaults.registerDefaults({{key, 2}});
            }},
        {"register it again",
            [&] {
                defaults.registerDefaults({{key, 2}});
            }},
        {"store the registered value", [&] { defaults.setInteger(key, 2); }},
        {"store another value", [&] { defaults.setInteger(key, 5); }},
        {"store it again", [&] { defaults.setInteger(key, 5); }},
        {"store a real of the same size", [&] { defaults.setDouble(key, 5.0); }},
        {"register under a stored value",
            [&] {
                defaults.registerDefaults({{key, 9}});
            }},
        {"remove the stored value", [&] { defaults.removeObject(key); }},
        {"remove it again", [&] { defaults.removeObject(key); }},
        {"store the registered value", [&] { defaults.setInteger(key, 9); }},
        {"remove a value equal to the default", [&] { defaults.removeObject(key); }},
        {"change another key", [&] { defaults.setBool(QStringLiteral("PLMOther"), true); }},
    };
    // One entry per step above. The effective value starts at the registered 2, and storing 2
    // changes nothing. Storing 5 is told, and so is the real 5.0, because the type differs.
    // Registering 9 stays hidden behind the stored value until that is removed, which is told as
    // the change to 9. Storing and removing another 9 is silent again.
    const std::vector<bool> told = {true, false, false, true, false, true, false, true, false, false, false, false};
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].second();
        EXPECT_EQ(log.take(), told[i] ? QStringList {key} : QStringList()) << steps[i].first;
    }
    // The other key was written once, in the last step, and none of the steps before reached its
    // observer.
    EXPECT_EQ(other.take(), QStringList {QStringLiteral("PLMOther")});

    // Removal by owner and key, by token, by owner.
    defaults.removeObserver(&owner, key);
    defaults.setInteger(key, 100);
    EXPECT_TRUE(log.take().isEmpty());
    // The token stands for this one registration, so it can be ended without naming owner or key.
    const auto token = defaults.addObserver(key, &owner, log.observer());
    defaults.removeObserver(token);
    defaults.setInteger(key, 101);
    EXPECT_TRUE(log.take().isEmpty());
    defaults.addObserver(key, &owner, log.observer());
    // Removal by owner must cover every key, so the registration for PLMOther has to fall silent
    // too.
    defaults.removeObservers(&owner);
    defaults.setInteger(key, 102);
    defaults.setBool(QStringLiteral("PLMOther"), false);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_TRUE(other.take().isEmpty());
}

TEST_F(UserDefaultsTest, ObserversMayChangeDefaultsWhileBeingTold)
{
    // Held by pointer because an observer below destroys the object while a setter of that object
    // is still running.
    auto defaults = std::make_unique<UserDefaults>(defaultsPath());
    KeyLog log;
    int first = 0;
    int second = 0;
    // The first observer removes the second one and sets another key; the second must not be told.
    defaults->addObserver(QStringLiteral("a"), &first, [&](const QString& key) {
        log.keys.append(QStringLiteral("first:") + key);
        // The second observer is already registered when the change to "a" is made, so each
        // observer must be checked again just before it is called.
        defaults->removeObservers(&second);
        // This starts another round of calls inside the first one, which is why "first:b" is
        // expected in the log as well.
        defaults->setBool(QStringLiteral("b"), true);
    });
    defaults->addObserver(
        QStringLiteral("a"), &second, [&](const QString& key) { log.keys.append(QStringLiteral("second:") + key); });
    defaults->addObserver(
        QStringLiteral("b"), &first, [&](const QString& key) { log.keys.append(QStringLiteral("first:") + key); });
    defaults->setBool(QStringLiteral("a"), true);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("first:a"), QStringLiteral("first:b")}));

    // An observer may drop the last object on the file while it is told.
    defaults->addObserver(QStringLiteral("c"), &first, [&](const QString&) { defaults.reset(); });
    // The observer frees the object before this call returns, so the setter must not touch its own
    // members once observers have run.
    defaults->setBool(QStringLiteral("c"), true);
    EXPECT_EQ(defaults, nullptr);
    // Nothing called synchronize, so the value got to the file when the object was dropped.
    EXPECT_TRUE(platform::propertyListsEqual(savedValues().value(QStringLiteral("c")), true));
}

TEST_F(UserDefaultsTest, ObjectsOnOneFileShareValuesAndObservers)
{
    UserDefaults first(defaultsPath());
    // The path is spelled differently but leads to the same file, so paths must be brought to one
    // form before they are compared.
    UserDefaults second(pathFor(QStringLiteral("prefs/../prefs/Defaults.plist")));
    KeyLog log;
    first.addObserver(QStringLiteral("shared"), &log, log.observer());
    second.setString(QStringLiteral("shared"), QStringLiteral("yes"));
    EXPECT_EQ(first.stringForKey(QStringLiteral("shared")), QStringLiteral("yes"));
    EXPECT_EQ(log.take(), QStringList {QStringLiteral("shared")});
    first.setInteger(QStringLiteral("other"), 1);
    // Saving through the second object also writes what was set through the first, which gives the
    // two keys counted below.
    ASSERT_TRUE(second.synchronize());
    EXPECT_EQ(savedValues().size(), 2);
}

TEST_F(UserDefaultsTest, ADamagedFileIsSetAsideAndTheDomainStartsEmpty)
{
    // The first three cannot be parsed. The fourth is a valid property list with an array at the
    // top, where a dictionary is needed. The fifth is a binary list that holds a control
    // character, which could not be written back as XML.
    const std::vector<std::pair<const char*, QByteArray>> damaged = {
        {"garbage", "\x01\x02 not a property list"},
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PLMShowRuler</key><tr"},
        {"not a dictionary", platform::writeXMLPropertyList(QVariantList {qint64(1)})},
        {"unwritable text",
            platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("k"), QStringLiteral("\x01")}})},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // The label doubles as the folder name, so each case has its own file and its own
        // ".damaged" copy.
        const QString path = writeFile(QStringLiteral("%1/Defaults.plist").arg(QString::fromLatin1(name)), bytes);
        {
            UserDefaults defaults(path);
            EXPECT_TRUE(defaults.persistentDomain().isEmpty());
            // The copy must match byte for byte, so that nothing of the damaged file is lost.
            EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), bytes);
            defaults.setBool(QStringLiteral("PLMShowRuler"), true);
            ASSERT_TRUE(defaults.synchronize());
        }
        UserDefaults relaunched(path);
        EXPECT_TRUE(relaunched.boolForKey(QStringLiteral("PLMShowRuler")));
    }

    // A second damaged file does not replace the first one set aside.
    const QString path = writeFile(QStringLiteral("garbage/Defaults.plist"), "second damage");
    // The loop already left a ".damaged" file in this folder, so the new one has to get a numbered
    // name.
    UserDefaults defaults(path);
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), QByteArray("\x01\x02 not a property list"));
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged-2")), QByteArray("second damage"));
}

TEST_F(UserDefaultsTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder where the file should be: reading fails without the content being damaged.
    ASSERT_TRUE(QDir().mkpath(defaultsPath()));
    UserDefaults defaults(defaultsPath());
    defaults.setBool(QStringLiteral("PLMShowRuler"), true);
    // Values still work in memory although they cannot be saved.
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PLMShowRuler")));
    platform::Error error;
    // The failure is reported instead of the folder being moved out of the way or replaced.
    EXPECT_FALSE(defaults.synchronize(&error));
    EXPECT_TRUE(QFileInfo(defaultsPath()).isDir());
    EXPECT_FALSE(QFileInfo::exists(defaultsPath() + QStringLiteral(".damaged")));
}

TEST_F(UserDefaultsTest, StandardAndSuiteFilesLiveInTheConfigurationFolder)
{
    const QString configuration = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // This must stop the test when it fails, because the lines below write to the standard file.
    ASSERT_TRUE(configuration.startsWith(QFile::decodeName(qgetenv("XDG_CONFIG_HOME"))))
        << "the test main must keep tests out of the user's own settings";
    EXPECT_EQ(UserDefaults::standardFilePath(), configuration + QStringLiteral("/UserDefaults.plist"));
    EXPECT_EQ(UserDefaults::standard().filePath(), UserDefaults::standardFilePath());
    EXPECT_EQ(&UserDefaults::standard(), &UserDefaults::standard());

    const QString key = QStringLiteral("UserDefaultsTest.standard");
    UserDefaults::standard().setInteger(key, 11);
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    // Read from the file itself, since asking the standard object would only show what it holds in
    // memory.
    EXPECT_EQ(platform::readPropertyListFile(UserDefaults::standardFilePath()).value_or(QVariant()).toMap().value(key),
        qint64(11));
    // The standard object and its file outlast this test, so the key is removed and the removal
    // saved.
    UserDefaults::standard().removeObject(key);
    ASSERT_TRUE(UserDefaults::standard().synchronize());

    const auto suite = UserDefaults::forSuite(QStringLiteral("com.quorvane.plumener2"));
    ASSERT_NE(suite, nullptr);
    EXPECT_EQ(suite->filePath(), configuration + QStringLiteral("/com.quorvane.plumener2.plist"));
    // The suite name becomes a file name, so a name that is empty, starts with a dot, or has a
    // slash, backslash or line break gives null. "../escape" would otherwise lead out of the
    // configuration folder.
    for (const QString& bad : {QString(), QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".hidden"),
             QStringLiteral("a\\b"), QStringLiteral("line\nbreak")})
        EXPECT_EQ(UserDefaults::forSuite(bad), nullptr) << bad.toStdString();
}
