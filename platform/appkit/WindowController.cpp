#include "WindowController.h"

#include "platform/appkit/Document.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/WindowScreenFitting.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

namespace platform {

// Watches the window for its close button and its moves and resizes.
class WindowControllerEventFilter : public QObject {
public:
    explicit WindowControllerEventFilter(WindowController* controller)
        : m_controller(controller)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close: {
            // Closing may end the document and with it the controller: keep both until this returns, the
            // document longest, so that the controller goes first, as it does after File > Close, while the
            // document it names is still there.
            Document* document = m_controller->document();
            const std::shared_ptr<Document> keepDocument = document ? document->weak_from_this().lock() : nullptr;
            const std::shared_ptr<WindowController> keep = m_controller->weak_from_this().lock();
            if (!m_controller->closeRequested()) {
                event->ignore();
                return true;
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            m_controller->saveFrameIfNeeded();
            break;
        case QEvent::Show:
            m_controller->windowWasShown();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WindowController* m_controller;
};

namespace windowcontrollers {

QHash<const QWidget*, WindowController*>& byWindow()
{
    static QHash<const QWidget*, WindowController*> table;
    return table;
}

int primaryScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

// The screen whose visible area holds the middle of the rectangle, else the primary screen's.
QRect visibleAreaFor(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(frame.center()))
            return screen->availableGeometry();
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

} // namespace windowcontrollers

WindowController::WindowController()
{
    registerStandardWindowCommands();
}

WindowController::WindowController(std::unique_ptr<QWidget> window)
{
    registerStandardWindowCommands();
    adoptWindow(std::move(window));
}

WindowController::~WindowController()
{
    if (m_window) {
        windowcontrollers::byWindow().remove(m_window.get());
        ResponderChain::attach(m_window.get(), nullptr);
        m_window->removeEventFilter(m_filter);
        QObject::disconnect(m_window.get(), &QObject::destroyed, m_filter, nullptr);
        m_filter->deleteLater();
        // The window may be running the event that ended this controller (its close button): let it
        // finish first.
        QWidget* window = m_window.release();
        window->hide();
        window->deleteLater();
    } else if (m_filter) {
        m_filter->deleteLater();
    }
}

void WindowController::adoptWindow(std::unique_ptr<QWidget> window)
{
    m_window = std::move(window);
    if (!m_window)
        return;
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    windowcontrollers::byWindow().insert(m_window.get(), this);
    ResponderChain::attach(m_window.get(), this);
    m_filter = new WindowControllerEventFilter(this);
    m_window->installEventFilter(m_filter);
    // A window its parent deletes (a panel of a project window that closes first) leaves the controller
    // without a window, instead of being deleted a second time by it.
    QObject::connect(m_window.get(), &QObject::destroyed, m_filter, [this](QObject* gone) {
        if (m_window.get() != gone)
            return;
        windowcontrollers::byWindow().remove(m_window.get());
        (void)m_window.release();
    });
}

QWidget* WindowController::window()
{
    if (!m_window && !m_loading) {
        m_loading = true;
        adoptWindow(makeWindow());
        if (m_window) {
            synchronizeWindowTitleWithDocumentName();
            if (m_document)
                setDocumentEdited(m_document->isDocumentEdited());
            windowDidLoad();
        }
        m_loading = false;
    }
    return m_window.get();
}

QMainWindow* WindowController::mainWindow()
{
    return qobject_cast<QMainWindow*>(window());
}

WindowController* WindowController::controllerForWindow(const QWidget* window)
{
    return window ? windowcontrollers::byWindow().value(window->window(), nullptr) : nullptr;
}

std::unique_ptr<QWidget> WindowController::makeWindow()
{
    return std::make_unique<QMainWindow>();
}

void WindowController::windowDidLoad() { }

bool WindowController::windowShouldClose()
{
    return true;
}

void WindowController::windowWillClose() { }

void WindowController::setDocument(Document* document)
{
    m_document = document;
    if (m_window)
        synchronizeWindowTitleWithDocumentName();
}

void WindowController::showWindow()
{
    QWidget* shown = window();
    if (!shown)
        return;
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void WindowController::close()
{
    if (m_closed || m_closing)
        return;
    m_closing = true;
    const std::shared_ptr<WindowController> keep = weak_from_this().lock();
    if (m_window)
        windowWillClose();
    m_closed = true;
    if (m_window)
        m_window->close(); // passes the filter: closing is under way
    m_closing = false;
    if (Document* document = m_document)
        document->removeWindowController(this);
}

void WindowController::performClose()
{
    if (m_closed || m_closing || !windowShouldClose())
        return;
    Document* document = m_document;
    const bool closesDocument = document && (m_shouldCloseDocument || document->windowControllers().size() <= 1);
    if (!closesDocument) {
        close();
        return;
    }
    const std::shared_ptr<Document> keep = document->weak_from_this().lock();
    document->canCloseDocument([keep, document](bool shouldClose) {
        if (shouldClose)
            document->close();
    });
}

bool WindowController::closeRequested()
{
    if (m_closing || m_closed)
        return true;
    // Through the close button: ask, and close (perhaps later) by the controller's own path.
    performClose();
    return m_closed;
}

// --- Title and edited mark -----------------------------------------------------------------------------------

QString WindowController::windowTitleForDocumentDisplayName(const QString& displayName)
{
    return displayName;
}

void WindowController::synchronizeWindowTitleWithDocumentName()
{
    if (!m_window || !m_document)
        return;
    m_window->setWindowTitle(windowTitleForDocumentDisplayName(m_document->displayName()) + QStringLiteral("[*]"));
}

void WindowController::setDocumentEdited(bool edited)
{
    if (m_window)
        m_window->setWindowModified(edited);
}

// --- Frames ------------------------------------------------------------------------------------------------

QRect WindowController::qtRectFromPlatformRect(const QRectF& platformRect, int primaryScreenHeight)
{
    const QRectF flipped(platformRect.x(), primaryScreenHeight - platformRect.y() - platformRect.height(),
        platformRect.width(), platformRect.height());
    return flipped.toRect();
}

QRectF WindowController::platformRectFromQtRect(const QRect& qtRect, int primaryScreenHeight)
{
    return QRectF(qtRect.x(), primaryScreenHeight - qtRect.y() - qtRect.height(), qtRect.width(), qtRect.height());
}

bool WindowController::parseFrameString(const QString& text, QRectF* windowFrame, QRectF* screenFrame)
{
    static const QRegularExpression number(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    QList<double> numbers;
    auto matches = number.globalMatch(text);
    while (matches.hasNext() && numbers.size() < 8)
        numbers << matches.next().captured().toDouble();
    if (numbers.size() < 4 || numbers[2] <= 0 || numbers[3] <= 0)
        return false;
    if (windowFrame)
        *windowFrame = QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (screenFrame)
        *screenFrame = numbers.size() == 8 ? QRectF(numbers[4], numbers[5], numbers[6], numbers[7]) : QRectF();
    return true;
}

QRect WindowController::visibleAreaForFrame(const QRect& frame)
{
    return windowcontrollers::visibleAreaFor(frame);
}

QRect WindowController::visibleContentAreaForWindow(const QWidget* window)
{
    if (!window)
        return {};
    const QWidget* top = window->window();
    const QScreen* screen = top->screen();
    if (!screen)
        return {};
    // The frame's margins, as the desktop reports them once the window has been shown; before, those of the
    // last window of its kind.
    return screen->availableGeometry().marginsRemoved(WindowScreenFitting::expectedFrameMargins(top));
}

QRect WindowController::constrainedFrame(const QRect& frame, const QRect& visibleArea, const QSize& minimumSize)
{
    if (visibleArea.isEmpty())
        return frame;
    QRect result = frame;
    result.setWidth(std::max(minimumSize.width(), std::min(frame.width(), visibleArea.width())));
    result.setHeight(std::max(minimumSize.height(), std::min(frame.height(), visibleArea.height())));
    if (result.right() > visibleArea.right())
        result.moveRight(visibleArea.right());
    if (result.bottom() > visibleArea.bottom())
        result.moveBottom(visibleArea.bottom());
    if (result.left() < visibleArea.left())
        result.moveLeft(visibleArea.left());
    if (result.top() < visibleArea.top())
        result.moveTop(visibleArea.top());
    return result;
}

QString WindowController::stringWithSavedFrame()
{
    QWidget* shown = window();
    if (!shown)
        return {};
    const int height = windowcontrollers::primaryScreenHeight();
    const QRectF frame = platformRectFromQtRect(shown->geometry(), height);
    const QScreen* screen = shown->screen();
    const QRectF visible = screen ? platformRectFromQtRect(screen->availableGeometry(), height) : QRectF();
    QStringList numbers;
    for (double value : {frame.x(), frame.y(), frame.width(), frame.height(), visible.x(), visible.y(), visible.width(),
             visible.height()})
        numbers << QString::number(qRound64(value));
    return numbers.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

void WindowController::setFrameFromString(const QString& frameString)
{
    QRectF frame;
    if (!parseFrameString(frameString, &frame, nullptr))
        return;
    QWidget* shown = window();
    if (!shown)
        return;
    const QRect qtFrame = qtRectFromPlatformRect(frame, windowcontrollers::primaryScreenHeight());
    // The saved frame is the window's own: the title bar and borders the desktop adds go inside the area too,
    // so a frame saved as large as the screen (or larger) reopens within it.
    const QMargins decorations = WindowScreenFitting::expectedFrameMargins(shown);
    const QRect fitted = constrainedFrame(qtFrame.marginsAdded(decorations), windowcontrollers::visibleAreaFor(qtFrame),
        shown->minimumSize().grownBy(decorations))
                             .marginsRemoved(decorations);
    m_applyingFrame = true;
    shown->setGeometry(fitted);
    m_applyingFrame = false;
}

void WindowController::fitWindowIntoVisibleArea()
{
    QWidget* shown = window();
    if (!shown)
        return;
    // The decorations are known once the window has been exposed; before, those of the last window of its kind.
    const QMargins decorations = WindowScreenFitting::expectedFrameMargins(shown);
    const QRect content = shown->geometry();
    const QRect frame = content.marginsAdded(decorations);
    const QRect fitted
        = constrainedFrame(frame, windowcontrollers::visibleAreaFor(frame), shown->minimumSize().grownBy(decorations))
              .marginsRemoved(decorations);
    if (fitted != content)
        shown->setGeometry(fitted);
}

void WindowController::windowWasShown()
{
    if (m_wasShown)
        return;
    m_wasShown = true;
    fitWindowIntoVisibleArea();
    // Where it opened (placed over its window, fitted into the screen) is its frame from now on.
    saveFrameIfNeeded();
}

QString WindowController::frameDefaultsKey(const QString& name)
{
    return QStringLiteral("NSWindow Frame ") + name;
}

void WindowController::setWindowFrameAutosaveName(const QString& name)
{
    m_frameAutosaveName = name;
    if (name.isEmpty())
        return;
    const QString stored = UserDefaults::standard().stringForKey(frameDefaultsKey(name));
    if (!stored.isEmpty())
        setFrameFromString(stored);
    else
        saveFrameIfNeeded();
}

void WindowController::saveFrameIfNeeded()
{
    // A window never shown has no place yet: saved, its unplaced frame would open it in the screen's corner.
    if (m_frameAutosaveName.isEmpty() || m_applyingFrame || !m_window || m_closed || !m_wasShown)
        return;
    UserDefaults::standard().setString(frameDefaultsKey(m_frameAutosaveName), stringWithSavedFrame());
}

// --- Responder ---------------------------------------------------------------------------------------------

UndoManager* WindowController::undoManager() const
{
    return m_document ? m_document->undoManager() : nullptr;
}

void WindowController::registerStandardWindowCommands()
{
    commands().add(command::performClose, [this] { performClose(); });
    commands().add(command::performMiniaturize, [this] {
        if (QWidget* shown = window())
            shown->showMinimized();
    });
    // Undo and Redo are the window's only while it has an undo manager; else they go on along the chain.
    const auto hasUndoManager = [this] { return undoManager() != nullptr; };
    commands().addWhile(
        command::undo, hasUndoManager,
        [this](QObject*) {
            if (UndoManager* manager = undoManager(); manager && manager->canUndo())
                manager->undo();
        },
        [this](MenuItemState& item) {
            UndoManager* manager = undoManager();
            item.title = manager->undoMenuItemTitle();
            return manager->canUndo();
        });
    commands().addWhile(
        command::redo, hasUndoManager,
        [this](QObject*) {
            if (UndoManager* manager = undoManager(); manager && manager->canRedo())
                manager->redo();
        },
        [this](MenuItemState& item) {
            UndoManager* manager = undoManager();
            item.title = manager->redoMenuItemTitle();
            return manager->canRedo();
        });
}

} // namespace platform
