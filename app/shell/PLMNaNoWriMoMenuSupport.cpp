/*
 * Keeps one word-count updater for the whole run and attaches it to the Project menu as the
 * frontmost project changes. Each menu update decides whether the command belongs there and, if
 * so, hands the updater the project's window and a shared delegate. When the updater asks for a
 * count, the delegate fetches it from the project it was last given. Updater and delegate are
 * function-local statics, so their state carries over between calls.
 */
#include "app/shell/PLMNaNoWriMoMenuSupport.h"

#include "app/nanowrimo/NaNoWriMoWordCountUpdater.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>

namespace {

// The frontmost NaNoWriMo project answers for the count: its compiled draft, as its targets count it.
class ProjectWordCount : public NaNoWriMoWordCountUpdaterDelegate {
public:
    // Weak, so that remembering the project for the menu does not keep it alive after it closes.
    std::weak_ptr<PLMProjectPort> project;

    qint64 wordCountForNaNoWriMoWordCountUpdater(NaNoWriMoWordCountUpdater&) override
    {
        // The locked pointer holds the project for the length of the count; a project that is
        // gone, or has no statistics object, counts as 0 words.
        const std::shared_ptr<PLMProjectPort> document = project.lock();
        PLMStatisticsWindowsPort* statistics
            = document ? PLMProjectObjectsPort::of(document.get())->statisticsWindows() : nullptr;
        qint64 words = 0;
        if (statistics)
            statistics->getCurrentCompiledDraftWordCount_characterCount(&words, nullptr);
        return words;
    }
};

std::unique_ptr<NaNoWriMoWordCountUpdater>& sharedUpdater()
{
    static std::unique_ptr<NaNoWriMoWordCountUpdater> updater;
    return updater;
}

// Its windows go before the application does.
void destroySharedUpdater()
{
    sharedUpdater().reset();
}

ProjectWordCount& sharedDelegate()
{
    static ProjectWordCount delegate;
    return delegate;
}

} // namespace

namespace PLMNaNoWriMoMenuSupport {

void registerDefaults()
{
    platform::UserDefaults::standard().registerDefaults({
        {PLMNaNoWriMoServiceAddress, QStringLiteral("https://api.nanowrimo.org")},
        // The service's test address is the user's to give.
        {PLMNaNoWriMoTestServiceAddress, QString()},
        {PLMNaNoWriMoWebSiteName, QStringLiteral("NaNoWriMo.org")},
        {PLMNaNoWriMoUsesTestService, false},
    });
}

// Null until a NaNoWriMo project with a window has been in front; asking does not make an updater.
NaNoWriMoWordCountUpdater* updaterIfMade()
{
    return sharedUpdater().get();
}

void updateProjectMenu(platform::Menu& projectMenu, const std::shared_ptr<PLMProjectPort>& frontmost)
{
    std::unique_ptr<NaNoWriMoWordCountUpdater>& updater = sharedUpdater();
    platform::WindowController* controller
        = frontmost ? PLMProjectMainWindowPort::of(frontmost.get())->mainWindowController().get() : nullptr;
    QWidget* window = controller ? controller->window() : nullptr;
    // The null test must come first, because the next one asks the project for its port.
    if (!frontmost || !PLMProjectTargetValuesPort::of(frontmost.get())->isNaNoWriMoProject() || !window) {
        if (updater) {
            updater->removeFromMenu(projectMenu);
            if (sharedDelegate().project.lock() != frontmost) {
                updater->setWindow(nullptr);
                updater->setDelegate(nullptr);
            }
        }
        return;
    }
    if (!updater) {
        // The test-service setting is read when the updater is made, not at each menu update.
        updater = std::make_unique<NaNoWriMoWordCountUpdater>(
            platform::UserDefaults::standard().boolForKey(PLMNaNoWriMoUsesTestService));
        qAddPostRoutine(destroySharedUpdater);
    }
    // The delegate learns the project before the command is in the menu, so a count asked for from
    // there concerns this project.
    sharedDelegate().project = frontmost;
    updater->setDelegate(&sharedDelegate());
    updater->setWindow(window);
    updater->addToMenu(projectMenu);
}

} // namespace PLMNaNoWriMoMenuSupport
