#include "framework/media/JXWebViewLoader.h"

#include "framework/media/JXWebViewing.h"
#include "platform/foundation/LoadableLibrary.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QtGlobal>
#include <memory>

// Qt's setter of the context that all others share with (exported by Qt Gui since Qt 5, declared only in its
// private headers): what the application would make at start when asked for shared contexts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

JXWebViewing::~JXWebViewing() = default;

namespace jxwebviewloader {

using Maker = JXWebViewing* (*)(QWidget* parent);

const QString libraryFileName = QStringLiteral("libPlmWebView.so");

std::unique_ptr<QOpenGLContext>& madeShareContext()
{
    static std::unique_ptr<QOpenGLContext> context;
    return context;
}

void releaseShareContext()
{
    // Before the platform integration goes, as the application's own would.
    qt_gl_set_global_share_context(nullptr);
    madeShareContext().reset();
}

// The web engine hands its frames to Qt through a context shared with every other one, and crashes without
// one. Asked for at start, that context maps the software renderer's tens of megabytes into every session;
// made here, only a session that shows a web page pays for it. Contexts made before it (the project windows
// have none) do not share with it. A context that cannot be made (no GL at all) is set anyway, as the
// application does: the engine then draws without the GPU.
void makeShareContextIfMissing()
{
    if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance())
        return;
    madeShareContext() = std::make_unique<QOpenGLContext>();
    madeShareContext()->setFormat(QSurfaceFormat::defaultFormat());
    if (!madeShareContext()->create())
        qInfo("No OpenGL context could be made for web pages: they are drawn without the GPU.");
    qt_gl_set_global_share_context(madeShareContext().get());
    qAddPostRoutine(releaseShareContext);
}

Maker loadedMaker()
{
    static const Maker maker = [] {
        makeShareContextIfMissing();
        const auto resolved
            = reinterpret_cast<Maker>(platform::LoadableLibrary::resolve(libraryFileName, "jxMakeWebView"));
        if (!resolved)
            qWarning("Without the web view library web pages show as plain text.");
        return resolved;
    }();
    return maker;
}

} // namespace jxwebviewloader

bool JXWebViewLoader::isAvailable()
{
    return platform::LoadableLibrary::isAvailable(jxwebviewloader::libraryFileName);
}

JXWebViewing* JXWebViewLoader::makeWebView(QWidget* parent)
{
    const jxwebviewloader::Maker maker = isAvailable() ? jxwebviewloader::loadedMaker() : nullptr;
    return maker ? maker(parent) : nullptr;
}
