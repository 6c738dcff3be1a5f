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

// A drawer that has been on one picture this long no longer counts as drawing the rest: another is started beside
// it, so that a few hanging pictures do not hold the others up.
constexpr int stalledAfter = 1000;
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

    // Its answer to the request, or nothing when it could not be started, failed, crashed, outgrew its memory,
    // answered what is no answer or ran past the end (then it is stopped with whatever it started).
    std::optional<metafiledrawing::Answer> answer(const metafiledrawing::Request& request, QDeadlineTimer end)
    {
        if (!m_process && !start())
            return std::nullopt;
        const QByteArray bytes = metafiledrawing::framed(metafiledrawing::encodedRequest(request));
        if (m_process->write(bytes) != bytes.size()) {
            stop(true);
            return std::nullopt;
        }
        const std::optional<QByteArray> answer = nextFrame(end);
        if (!answer) {
            stop(true);
            return std::nullopt;
        }
        std::optional<metafiledrawing::Answer> decoded = metafiledrawing::decodedAnswer(*answer);
        if (!decoded)
            stop(true);
        return decoded;
    }

private:
    bool start()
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
        if (m_process->waitForStarted())
            return true;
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

// The answers to the requests, in their order, drawn by a few drawers at once (each a thread of this program
// waiting on its drawer) within the budget; nothing for each that could not be drawn or was not drawn in time.
std::vector<std::optional<metafiledrawing::Answer>> drawerAnswers(const QList<metafiledrawing::Request>& requests)
{
    const qsizetype total = requests.size();
    std::vector<std::optional<metafiledrawing::Answer>> answers(static_cast<size_t>(total));
    const QString name = currentDrawerName();
    const QString program = LoadableLibrary::pathOf(name);
    if (total == 0 || program.isEmpty() || !LoadableLibrary::isAvailable(name))
        return answers;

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
    // A budget spent before the first picture draws none.
    if (budgetEnd.hasExpired())
        return answers;
    const int perPicture = pictureTimeLimit.load();

    std::mutex lock;
    std::condition_variable changed;
    qsizetype next = 0;
    qsizetype done = 0;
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
                if (next >= total || budgetEnd.hasExpired()) {
                    busySince[slot].reset();
                    break;
                }
                index = next++;
                busySince[slot] = Clock::now();
            }
            QDeadlineTimer end(perPicture);
            if (budgetEnd.deadlineNSecs() < end.deadlineNSecs())
                end = budgetEnd;
            std::optional<metafiledrawing::Answer> answer = drawer.answer(requests.at(index), end);
            const std::lock_guard<std::mutex> locked(lock);
            answers[size_t(index)] = std::move(answer);
            busySince[slot].reset();
            ++done;
            changed.notify_all();
        }
        const std::lock_guard<std::mutex> locked(lock);
        changed.notify_all();
    };
    const auto addDrawer = [&] {
        busySince.emplace_back();
        drawers.emplace_back(draw, busySince.size() - 1);
    };

    std::unique_lock<std::mutex> locked(lock);
    busySince.reserve(mostDrawers);
    drawers.reserve(mostDrawers);
    for (int started = 0; started < firstDrawers(total); ++started)
        addDrawer();
    qsizetype told = -1;
    while (done < total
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
        changed.wait_for(locked, std::chrono::milliseconds(100));
        const Clock::time_point now = Clock::now();
        const bool allStalled = std::all_of(busySince.cbegin(), busySince.cend(),
            [now](const auto& since) { return since && now - *since >= std::chrono::milliseconds(stalledAfter); });
        if (next < total && allStalled && int(drawers.size()) < mostDrawers && !budgetEnd.hasExpired())
            addDrawer();
    }
    locked.unlock();
    for (std::thread& drawer : drawers)
        drawer.join();
    if (progress)
        progress(total, total);
    return answers;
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
    const std::vector<std::optional<metafiledrawing::Answer>> answers = drawerAnswers(requests);
    for (qsizetype at = 0; at < requests.size(); ++at) {
        const std::optional<metafiledrawing::Answer>& answer = answers[size_t(at)];
        if (!answer)
            continue;
        Drawing& drawing = drawings[requested.at(at)];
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
    const std::vector<std::optional<metafiledrawing::Answer>> answers
        = drawerAnswers({metafiledrawing::Request {data, {}, {1.0, 1.0}, 1.0, true}});
    return answers.front() ? answers.front()->drawing : QByteArray();
}

} // namespace platform
