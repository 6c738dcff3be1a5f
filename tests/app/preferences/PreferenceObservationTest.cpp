// Observing preferences: registration and removal per observer and key, what an observer is told, and the
// application delegate's own keys.
#include "PreferencesTestSupport.h"

#include "app/shell/PLMAppDelegate.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QStringList>

using namespace preferencestest;

namespace observationtest {

// Qt's message handler is a plain function pointer, so the lambda installed below cannot capture a
// list of its own and writes to this static one, which all logs share.
QStringList& loggedErrors()
{
    static QStringList errors;
    return errors;
}

// Collects critical messages while it lives.
class ErrorLog {
public:
    ErrorLog()
    {
        // Errors left by an earlier log would otherwise be counted in this one.
        loggedErrors().clear();
        // Messages of other types are dropped while the log lives, as the handler does not pass
        // them on.
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg)
                loggedErrors().append(message);
        });
    }
    // Puts the earlier handler back, so the scope of the log decides which messages are collected.
    ~ErrorLog() { qInstallMessageHandler(m_previous); }
    const QStringList& errors() const { return loggedErrors(); }

private:
    QtMessageHandler m_previous = nullptr;
};

} // namespace observationtest

using PreferenceObservation = PreferencesTest;

TEST_F(PreferenceObservation, ObserversHearTheKeyPathsOfTheirKeysUntilRemoved)
{
    const QString autosave = QStringLiteral("PLMAutoSavePeriod");
    const QString hyphenation = QStringLiteral("PLMUseHyphenation");
    platform::UserDefaultsController& shared = platform::UserDefaultsController::shared();
    // The counters' addresses double as the observers' identities, so each observer needs its own
    // variable.
    int first = 0;
    int second = 0;
    QStringList firstPaths;
    double seenValue = -1;

    // An empty key list registers nothing, so this callback never adds to the count.
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(&first, {}, [&](const QString&) { ++first; });
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(&first).isEmpty());

    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(
        &first, {autosave, hyphenation}, [&](const QString& keyPath) {
            ++first;
            firstPaths.append(keyPath);
            seenValue = defaults().doubleForKey(autosave);
        });
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(
        &second, {autosave}, [&](const QString&) { ++second; });

    // One change tells each observer of the key once, with the key path, which is the key behind
    // the prefix "values.".
    shared.setValue(autosave, 7.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(firstPaths, QStringList {QStringLiteral("values.PLMAutoSavePeriod")});
    EXPECT_EQ(firstPaths.first(), platform::UserDefaultsController::keyPathForKey(autosave));
    EXPECT_EQ(seenValue, 7.0) << "the new value is in the standard defaults when the observer hears of it";

    // A revert to the initial values is a change like any other.
    shared.revertToInitialValues({autosave});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);

    // Removing one observer leaves the other.
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&second, {autosave});
    shared.setValue(autosave, 9.0);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
    // A key the observer did not ask for is not told.
    shared.setValue(QStringLiteral("PLMRulerUnits"), 3);
    EXPECT_EQ(first, 3);

    // An empty list removes nothing; it does not mean all keys. Both registrations are still there
    // afterwards.
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&first, {});
    EXPECT_EQ(PLMPreferencesPanelController::preferenceKeysObservedBy(&first), (QStringList {autosave, hyphenation}));
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&first, {autosave, hyphenation});
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(&first).isEmpty());
    shared.setValue(autosave, 11.0);
    // Flipping the current value makes this a real change whatever the default is, so silence
    // proves the removal.
    shared.setValue(hyphenation, !defaults().boolForKey(hyphenation));
    EXPECT_EQ(first, 3);
}

TEST_F(PreferenceObservation, AnUnbalancedRemovalIsLoggedAndChangesNothingElse)
{
    const QString key = QStringLiteral("PLMAutoSavePeriod");
    int told = 0;
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(&told, {key}, [&](const QString&) { ++told; });
    {
        // The log lives only in this block, around the removals. The balanced one must log
        // nothing, and the two unbalanced ones must log one error each, in order.
        observationtest::ErrorLog log;
        PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&told, {key});
        EXPECT_TRUE(log.errors().isEmpty());
        // Removed twice: the second is the caller's error, logged with the key path.
        PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&told, {key});
        PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&told, {QStringLiteral("PLMNeverRegistered")});
        ASSERT_EQ(log.errors().size(), 2);
        EXPECT_TRUE(log.errors().at(0).contains(QStringLiteral("values.PLMAutoSavePeriod")));
        EXPECT_TRUE(log.errors().at(1).contains(QStringLiteral("values.PLMNeverRegistered")));
    }
    // Written straight to the defaults, not through the controller. The same kind of write does
    // reach an observer further down, so a count of 0 here means that the registration is gone.
    defaults().setDouble(key, 3);
    EXPECT_EQ(told, 0);

    // Registered twice, a key needs two removals.
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(&told, {key}, [&](const QString&) { ++told; });
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(&told, {key}, [&](const QString&) { ++told; });
    // Registrations add up: two less one leaves one, so the write of 4 is told once, not twice.
    // After the second removal the write of 5 is not told and the count stays at 1.
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&told, {key});
    defaults().setDouble(key, 4);
    EXPECT_EQ(told, 1);
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(&told, {key});
    defaults().setDouble(key, 5);
    EXPECT_EQ(told, 1);
}

TEST_F(PreferenceObservation, TheApplicationDelegateObservesItsThreeKeysFromCreationToItsEnd)
{
    // Created before the delegate so that it outlives it and also catches errors logged while the
    // delegate is destroyed.
    observationtest::ErrorLog log;
    // Keeps the delegate's identity past its end. It is only used to look up registrations and
    // never dereferenced.
    const void* address = nullptr;
    {
        PLMAppDelegate delegate;
        address = &delegate;
        EXPECT_EQ(PLMPreferencesPanelController::preferenceKeysObservedBy(&delegate),
            (QStringList {"PLMImportableTextTypes", "PLMScratchPadHotKeyCode", "PLMScratchPadHotKeyFlags"}));
    }
    // The delegate must have removed its own registrations by the time its scope closes.
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(address).isEmpty());
    EXPECT_TRUE(log.errors().isEmpty()) << log.errors().join(QLatin1Char('\n')).toStdString();
}
