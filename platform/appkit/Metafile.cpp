#include "platform/appkit/Metafile.h"

#include "platform/appkit/MetafileDrawing.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/LoadableLibrary.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <optional>
#include <unistd.h>

namespace platform {

namespace {

// Beside the program's libraries, found as they are (platform::LoadableLibrary), and started only for a picture.
const QString drawerProgram = QStringLiteral("plumener-metafile-drawer");

std::atomic<int> drawingTimeLimit {15000};

// The drawer's answer to the request, or nothing when it could not be started, failed, crashed, outgrew its
// memory or ran past the time limit (then it is stopped with whatever it started).
std::optional<metafiledrawing::Answer> drawerAnswer(const metafiledrawing::Request& request)
{
    const QString program = LoadableLibrary::pathOf(drawerProgram);
    if (program.isEmpty() || !LoadableLibrary::isAvailable(drawerProgram))
        return std::nullopt;
    QProcess drawer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Headless whatever this session's display: the drawer draws into memory only.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    drawer.setProcessEnvironment(environment);
    drawer.setProgram(program);
    // The drawer ends when this program does; it checks that its parent is still this one.
    drawer.setArguments({QString::number(::getpid())});
    drawer.setStandardErrorFile(QProcess::nullDevice());
    ChildProcessTether tether(drawer);
    drawer.start(QIODevice::ReadWrite);
    if (!drawer.waitForStarted()) {
        drawer.kill();
        drawer.waitForFinished();
        return std::nullopt;
    }
    drawer.write(metafiledrawing::encodedRequest(request));
    drawer.closeWriteChannel();
    if (!drawer.waitForFinished(drawingTimeLimit.load())) {
        tether.stopGroup();
        drawer.waitForFinished();
        return std::nullopt;
    }
    if (drawer.exitStatus() != QProcess::NormalExit || drawer.exitCode() != 0)
        return std::nullopt;
    return metafiledrawing::decodedAnswer(drawer.readAllStandardOutput());
}

} // namespace

bool Metafile::canDraw()
{
    return LoadableLibrary::isAvailable(drawerProgram);
}

QString Metafile::drawerPath()
{
    return LoadableLibrary::pathOf(drawerProgram);
}

void Metafile::setDrawingTimeLimit(int milliseconds)
{
    drawingTimeLimit = milliseconds > 0 ? milliseconds : 15000;
}

Metafile::Drawing Metafile::drawnAsPNG(const QByteArray& data, QSizeF fixedSize, QSizeF scale, double pixelsPerPoint)
{
    metafiledrawing::Request request {data, fixedSize, scale, pixelsPerPoint, false};
    Drawing drawing;
    drawing.shownSize = metafiledrawing::shownSize(request, {});
    if (kindOfData(data) == Kind::None || pixelsPerPoint <= 0)
        return drawing;
    const std::optional<metafiledrawing::Answer> answer = drawerAnswer(request);
    if (!answer)
        return drawing;
    drawing.ownSize = answer->ownSize;
    drawing.shownSize = metafiledrawing::shownSize(request, answer->ownSize);
    drawing.png = answer->drawing;
    return drawing;
}

QByteArray Metafile::svgFromData(const QByteArray& data)
{
    if (kindOfData(data) == Kind::None)
        return {};
    const std::optional<metafiledrawing::Answer> answer = drawerAnswer({data, {}, {1.0, 1.0}, 1.0, true});
    return answer ? answer->drawing : QByteArray();
}

} // namespace platform
