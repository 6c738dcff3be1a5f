#include "platform/appkit/Metafile.h"

#include "platform/appkit/MetafileDrawing.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/LoadableLibrary.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Beside the program's libraries, found as they are (platform::LoadableLibrary), and started only for pictures.
const QString drawerProgram = QStringLiteral("plumener-metafile-drawer");

constexpr int defaultPictureTimeLimit = 15000;
// How long a drawer may take to be ready.
constexpr int startLimit = 15000;
constexpr int defaultBudgetLength = 20000;
std::atomic<int> pictureTimeLimit {defaultPictureTimeLimit};
std::atomic<int> budgetLength {defaultBudgetLength};

QMutex settingsLock;
QString drawerName = drawerProgram;

QString currentDrawerName()
{
    const QMutexLocker locker(&settingsLock);
    return drawerName;
}

// The budget open now, shared by every drawing until it closes.
struct OpenBudget {
    QDeadlineTimer end;
    Metafile::DrawingBudget::Progress progress;
    Qt::HANDLE thread = nullptr;
};
std::optional<OpenBudget> openBudget;

// Drawers at once, those stalled included.
constexpr int mostDrawers = 8;

int firstDrawers(qsizetype pictures)
{
    return int(std::clamp<qsizetype>(std::min<qsizetype>(pictures, QThread::idealThreadCount() - 1), 1, 3));
}

// One drawer process, started on first use and replaced after a fault, drawing one request after another.
class Drawer {
public:
    explicit Drawer(QString program)
        : m_program(std::move(program))
    {
    }
    ~Drawer() { stop(false); }
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // How a request ended: answered, failed (the drawer could not be started, failed, crashed, outgrew its memory
    // or answered what is no answer), or stopped at the picture's limit or at the budget's end.
    enum class Ending { Answered, Failed, AtLimit, AtBudgetEnd };

    // Its answer to the request, or nothing when it did not end with one (then the drawer is stopped with whatever
    // it started). The limit counts from when the drawer is ready: a drawer's start is no picture's time.
    std::optional<metafiledrawing::Answer> answer(
        const metafiledrawing::Request& request, int limit, QDeadlineTimer budgetEnd, Ending& ending)
    {
        ending = Ending::Failed;
        if (!m_process && !start(budgetEnd)) {
            if (budgetEnd.hasExpired())
                ending = Ending::AtBudgetEnd;
            return std::nullopt;
        }
        QDeadlineTimer end(limit);
        const bool budgetFirst = budgetEnd.deadlineNSecs() < end.deadlineNSecs();
        if (budgetFirst)
            end = budgetEnd;
        const QByteArray bytes = metafiledrawing::framed(metafiledrawing::encodedRequest(request));
        if (m_process->write(bytes) != bytes.size()) {
            stop(true);
            return std::nullopt;
        }
        const std::optional<QByteArray> answer = nextFrame(end);
        if (!answer) {
            if (end.hasExpired() && m_process->state() == QProcess::Running)
                ending = budgetFirst ? Ending::AtBudgetEnd : Ending::AtLimit;
            stop(true);
            return std::nullopt;
        }
        std::optional<metafiledrawing::Answer> decoded = metafiledrawing::decodedAnswer(*answer);
        if (!decoded)
            stop(true);
        else
            ending = Ending::Answered;
        return decoded;
    }

private:
    bool start(QDeadlineTimer end)
    {
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Headless whatever this session's display: the drawer draws into memory only.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process->setProcessEnvironment(environment);
        m_process->setProgram(m_program);
        // The drawer ends when this program does; it checks that its parent is still this one.
        m_process->setArguments({QString::number(::getpid())});
        m_process->setStandardErrorFile(QProcess::nullDevice());
        m_tether = std::make_unique<ChildProcessTether>(*m_process);
        m_process->start(QIODevice::ReadWrite);
        // Ready once it says so with an empty frame, its libraries loaded.
        QDeadlineTimer ready(startLimit);
        if (end.deadlineNSecs() < ready.deadlineNSecs())
            ready = end;
        if (m_process->waitForStarted(int(std::max<qint64>(ready.remainingTime(), 1)))) {
            const std::optional<QByteArray> greeting = nextFrame(ready);
            if (greeting && greeting->isEmpty())
                return true;
        }
        stop(true);
        return false;
    }

    // Asked to end (its input closed) it ends at once; a drawer that does not, or one that failed, is stopped.
    void stop(bool failed)
    {
        if (!m_process)
            return;
        if (!failed && m_process->state() == QProcess::Running) {
            m_process->closeWriteChannel();
            failed = !m_process->waitForFinished(1000);
        }
        if (failed && m_process->state() != QProcess::NotRunning) {
            m_tether->stopGroup();
            m_process->waitForFinished();
        }
        m_process.reset();
        m_tether.reset();
        m_received.clear();
    }

    std::optional<QByteArray> nextFrame(QDeadlineTimer end)
    {
        std::optional<quint32> length;
        for (;;) {
            if (!length && m_received.size() >= metafiledrawing::frameHeaderSize) {
                length = metafiledrawing::frameLength(m_received.constData());
                if (!length)
                    return std::nullopt;
            }
            if (length && m_received.size() >= metafiledrawing::frameHeaderSize + qsizetype(*length)) {
                QByteArray frame = m_received.mid(metafiledrawing::frameHeaderSize, qsizetype(*length));
                m_received.remove(0, metafiledrawing::frameHeaderSize + qsizetype(*length));
                return frame;
            }
            if (end.hasExpired() || m_process->state() != QProcess::Running)
                return std::nullopt;
            if (m_process->bytesAvailable() == 0
                && !m_process->waitForReadyRead(int(std::max<qint64>(end.remainingTime(), 1)))) {
                if (m_process->bytesAvailable() == 0)
                    return std::nullopt;
            }
            m_received += m_process->readAllStandardOutput();
        }
    }

    QString m_program;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<ChildProcessTether> m_tether;
    QByteArray m_received;
};

// What came of one request: its answer, or nothing when it could not be drawn; outOfTime when that was for lack
// of time (its own limit, or the budget's end before it was reached) rather than a failure.
struct DrawerOutcome {
    std::optional<metafiledrawing::Answer> answer;
    bool outOfTime = true;
};

// A first try at each picture is this short, so that a few that hang cannot keep the ones after them waiting: a
// picture not drawn by then is tried again once every picture has had its first try, with the rest of its time.
constexpr int firstTryLimit = 300;

// One pass of a few drawers at once (each a thread of this program waiting on its drawer) over the requests at
// the indices, in their order, each held to the limit and all to the budget's end. A request stopped at its limit
// goes to retries when given, else its outcome is out of time; done counts the outcomes settled.
void drawerPass(const QString& program, const QList<metafiledrawing::Request>& requests,
    const std::vector<qsizetype>& indices, int limit, QDeadlineTimer budgetEnd, std::vector<DrawerOutcome>& outcomes,
    std::vector<qsizetype>* retries, const Metafile::DrawingBudget::Progress& progress, qsizetype& done)
{
    const qsizetype count = qsizetype(indices.size());
    const qsizetype total = requests.size();
    std::mutex lock;
    std::condition_variable changed;
    qsizetype next = 0;
    qsizetype finished = 0;
    // When each drawer's thread took its picture; nothing while it waits for none.
    using Clock = std::chrono::steady_clock;
    std::vector<std::optional<Clock::time_point>> busySince;
    std::vector<std::thread> drawers;
    const auto draw = [&](size_t slot) {
        Drawer drawer(program);
        for (;;) {
            qsizetype index = 0;
            {
                const std::lock_guard<std::mutex> locked(lock);
                if (next >= count || budgetEnd.hasExpired()) {
                    busySince[slot].reset();
                    break;
                }
                index = indices[size_t(next++)];
                busySince[slot] = Clock::now();
            }
            Drawer::Ending ending = Drawer::Ending::Failed;
            std::optional<metafiledrawing::Answer> answer = drawer.answer(requests.at(index), limit, budgetEnd, ending);
            const std::lock_guard<std::mutex> locked(lock);
            busySince[slot].reset();
            ++finished;
            if (ending == Drawer::Ending::AtLimit && retries) {
                retries->push_back(index);
            } else {
                outcomes[size_t(index)] = DrawerOutcome {
                    std::move(answer), ending == Drawer::Ending::AtLimit || ending == Drawer::Ending::AtBudgetEnd};
                ++done;
            }
            changed.notify_all();
        }
        const std::lock_guard<std::mutex> locked(lock);
        changed.notify_all();
    };
    const auto addDrawer = [&] {
        busySince.emplace_back();
        drawers.emplace_back(draw, busySince.size() - 1);
    };
    // A drawer that has been on one picture for this long no longer counts as drawing the rest: another is started
    // beside it.
    const auto stalledAfter = std::chrono::milliseconds(std::clamp(limit / 2, 1, 1000));

    std::unique_lock<std::mutex> locked(lock);
    busySince.reserve(mostDrawers);
    drawers.reserve(mostDrawers);
    for (int started = 0; started < firstDrawers(count); ++started)
        addDrawer();
    qsizetype told = -1;
    while (finished < count
        && !(budgetEnd.hasExpired() && std::none_of(busySince.cbegin(), busySince.cend(), [](const auto& since) {
               return since.has_value();
           }))) {
        if (progress && done != told) {
            told = done;
            const qsizetype now = done;
            locked.unlock();
            progress(now, total);
            locked.lock();
            continue;
        }
        changed.wait_for(locked, std::min(stalledAfter / 2, std::chrono::milliseconds(100)));
        const Clock::time_point now = Clock::now();
        const bool allStalled = std::all_of(busySince.cbegin(), busySince.cend(),
            [&](const auto& since) { return since && now - *since >= stalledAfter; });
        if (next < count && allStalled && int(drawers.size()) < mostDrawers && !budgetEnd.hasExpired())
            addDrawer();
    }
    locked.unlock();
    for (std::thread& drawer : drawers)
        drawer.join();
}

// The outcomes of the requests, in their order, within the budget: every picture has a short first try, and those
// that were not drawn in it have the rest of their time after that.
std::vector<DrawerOutcome> drawerAnswers(const QList<metafiledrawing::Request>& requests)
{
    const qsizetype total = requests.size();
    std::vector<DrawerOutcome> outcomes(static_cast<size_t>(total));
    const QString name = currentDrawerName();
    const QString program = LoadableLibrary::pathOf(name);
    if (total == 0 || program.isEmpty() || !LoadableLibrary::isAvailable(name)) {
        for (DrawerOutcome& outcome : outcomes)
            outcome.outOfTime = false;
        return outcomes;
    }

    QDeadlineTimer budgetEnd(budgetLength.load());
    Metafile::DrawingBudget::Progress progress;
    {
        const QMutexLocker locker(&settingsLock);
        if (openBudget) {
            budgetEnd = openBudget->end;
            if (openBudget->thread == QThread::currentThreadId())
                progress = openBudget->progress;
        }
    }
    // A budget spent before the first picture draws none: each is out of time.
    if (budgetEnd.hasExpired())
        return outcomes;
    const int perPicture = pictureTimeLimit.load();
    const int firstTry = std::min(perPicture, firstTryLimit);

    std::vector<qsizetype> all(static_cast<size_t>(total));
    for (qsizetype index = 0; index < total; ++index)
        all[size_t(index)] = index;
    std::vector<qsizetype> retries;
    qsizetype done = 0;
    drawerPass(program, requests, all, firstTry, budgetEnd, outcomes, firstTry < perPicture ? &retries : nullptr,
        progress, done);
    if (!retries.empty() && !budgetEnd.hasExpired()) {
        std::sort(retries.begin(), retries.end());
        drawerPass(program, requests, retries, perPicture - firstTry, budgetEnd, outcomes, nullptr, progress, done);
    }
    if (progress)
        progress(total, total);
    return outcomes;
}

} // namespace

Metafile::DrawingBudget::DrawingBudget(Progress progress)
{
    const QMutexLocker locker(&settingsLock);
    if (openBudget)
        return;
    m_outermost = true;
    openBudget = OpenBudget {QDeadlineTimer(budgetLength.load()), std::move(progress), QThread::currentThreadId()};
}

Metafile::DrawingBudget::~DrawingBudget()
{
    if (!m_outermost)
        return;
    const QMutexLocker locker(&settingsLock);
    openBudget.reset();
}

bool Metafile::canDraw()
{
    return LoadableLibrary::isAvailable(currentDrawerName());
}

QString Metafile::drawerPath()
{
    return LoadableLibrary::pathOf(currentDrawerName());
}

void Metafile::setDrawingTimeLimit(int milliseconds)
{
    pictureTimeLimit = milliseconds > 0 ? milliseconds : defaultPictureTimeLimit;
}

void Metafile::setDrawingBudgetLength(int milliseconds)
{
    budgetLength = milliseconds > 0 ? milliseconds : defaultBudgetLength;
}

void Metafile::setDrawerProgram(const QString& name)
{
    const QMutexLocker locker(&settingsLock);
    drawerName = name.isEmpty() ? drawerProgram : name;
}

QList<Metafile::Drawing> Metafile::drawnAsPNGs(const QList<Picture>& pictures)
{
    QList<Drawing> drawings;
    QList<metafiledrawing::Request> requests;
    QList<qsizetype> requested;
    for (const Picture& picture : pictures) {
        const metafiledrawing::Request request {
            picture.data, picture.fixedSize, picture.scale, picture.pixelsPerPoint, false};
        Drawing drawing;
        drawing.shownSize = metafiledrawing::shownSize(request, {});
        if (kindOfData(picture.data) != Kind::None && picture.pixelsPerPoint > 0) {
            requested.append(drawings.size());
            requests.append(request);
        }
        drawings.append(drawing);
    }
    const std::vector<DrawerOutcome> outcomes = drawerAnswers(requests);
    for (qsizetype at = 0; at < requests.size(); ++at) {
        const std::optional<metafiledrawing::Answer>& answer = outcomes[size_t(at)].answer;
        Drawing& drawing = drawings[requested.at(at)];
        if (!answer) {
            drawing.outcome = outcomes[size_t(at)].outOfTime ? Drawing::Outcome::OutOfTime : Drawing::Outcome::Failed;
            continue;
        }
        drawing.outcome = answer->drawing.isEmpty() ? Drawing::Outcome::Failed : Drawing::Outcome::Drawn;
        drawing.ownSize = answer->ownSize;
        drawing.shownSize = metafiledrawing::shownSize(requests.at(at), answer->ownSize);
        drawing.png = answer->drawing;
    }
    return drawings;
}

Metafile::Drawing Metafile::drawnAsPNG(const QByteArray& data, QSizeF fixedSize, QSizeF scale, double pixelsPerPoint)
{
    return drawnAsPNGs({Picture {data, fixedSize, scale, pixelsPerPoint}}).first();
}

QByteArray Metafile::svgFromData(const QByteArray& data)
{
    if (kindOfData(data) == Kind::None)
        return {};
    const std::vector<DrawerOutcome> outcomes
        = drawerAnswers({metafiledrawing::Request {data, {}, {1.0, 1.0}, 1.0, true}});
    return outcomes.front().answer ? outcomes.front().answer->drawing : QByteArray();
}

} // namespace platform
