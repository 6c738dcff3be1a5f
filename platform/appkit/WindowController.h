#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Responder.h"

#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <memory>

class QMainWindow;
class QObject;
class QWidget;

namespace platform {

class Document;
class UndoManager;
class WindowControllerEventFilter;

// The controller of one top-level window. It owns the window (made on first use by makeWindow, a
// QMainWindow by default), sits after it on the responder chain, and links it to its document (not
// owned). Closing the window through its close button asks windowShouldClose and, when the window is the
// document's last or shouldCloseDocument is set, whether the document may close.
//
// Window frames keep the platform's saved forms: "x y w h sx sy sw sh" (the window's frame and its
// screen's visible frame) or "{{x, y}, {w, h}}", in the platform's screen coordinates, whose origin is the
// bottom left of the primary screen with y growing upwards. They are converted to Qt's top-left
// coordinates on the way in and out. The frame is the window's content rectangle (QWidget::geometry):
// the decorations belong to the window manager here.
class PLM_PLATFORM_EXPORT WindowController : public Responder, public std::enable_shared_from_this<WindowController> {
public:
    WindowController();
    // Takes a window made elsewhere.
    explicit WindowController(std::unique_ptr<QWidget> window);
    ~WindowController() override;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    // The window, made and set up (windowDidLoad) on first use.
    QWidget* window();
    bool isWindowLoaded() const { return m_window != nullptr; }
    // The window when it is a QMainWindow.
    QMainWindow* mainWindow();
    // The controller of a window, or nullptr.
    static WindowController* controllerForWindow(const QWidget* window);

    Document* document() const { return m_document; }
    // Set by the document when it adds or removes the controller; synchronises the title.
    virtual void setDocument(Document* document);
    bool shouldCloseDocument() const { return m_shouldCloseDocument; }
    void setShouldCloseDocument(bool flag) { m_shouldCloseDocument = flag; }

    // Shows the window, brings it to the front and activates it.
    virtual void showWindow();
    // Closes the window without asking and leaves the document.
    virtual void close();
    // A controller kept after its window closed may show the window again: its next close works as the first.
    void reopen() { m_closed = false; }
    // What the close button does: asks windowShouldClose and, when the document would close with the
    // window, the document; closes when allowed (possibly later, after a sheet).
    void performClose();

    // --- Title and edited mark ---------------------------------------------------------------------------

    virtual QString windowTitleForDocumentDisplayName(const QString& displayName);
    // Sets the window title from the document's display name ("[*]" carries Qt's edited mark).
    virtual void synchronizeWindowTitleWithDocumentName();
    void setDocumentEdited(bool edited);

    // --- Frames ------------------------------------------------------------------------------------------

    // The saved form of the window's frame: "x y w h sx sy sw sh", whole numbers, y up.
    QString stringWithSavedFrame();
    // Applies a saved frame in either form, kept on the screen it names (or the primary screen): a frame
    // larger than the screen's visible area is reduced to it and moved inside.
    void setFrameFromString(const QString& frameString);
    // Fits the window with its frame (the window system's decorations, as far as they are known: once the
    // window exists, with some window managers once it shows) into the visible area of the screen that holds
    // its middle: no larger than it (never below the window's minimum size) and moved in. The window does
    // this by itself when it is first shown.
    void fitWindowIntoVisibleArea();
    // Stores the frame under "NSWindow Frame <name>" in the standard user defaults on every move and
    // resize; setting a name applies a frame stored under it.
    void setWindowFrameAutosaveName(const QString& name);
    QString windowFrameAutosaveName() const { return m_frameAutosaveName; }
    static QString frameDefaultsKey(const QString& name);

    // Conversions between the platform's y-up screen rectangles and Qt's top-left ones, given the primary
    // screen's height.
    static QRect qtRectFromPlatformRect(const QRectF& platformRect, int primaryScreenHeight);
    static QRectF platformRectFromQtRect(const QRect& qtRect, int primaryScreenHeight);
    // Reads the window frame and (when given) the screen's visible frame of a saved frame string; false
    // when the text holds no frame.
    static bool parseFrameString(const QString& text, QRectF* windowFrame, QRectF* screenFrame);
    // The frame kept inside the visible area: no larger than it (nor smaller than the minimum size, which
    // wins), and moved inside (its top left inside when it stays larger).
    static QRect constrainedFrame(const QRect& frame, const QRect& visibleArea, const QSize& minimumSize = QSize());
    // The visible area of the screen that holds the middle of the frame, else of the primary screen.
    static QRect visibleAreaForFrame(const QRect& frame);
    // What the window's own geometry (without the title bar and borders the desktop draws around it) may
    // take so that the whole window stays in the visible area of its screen; empty without a screen.
    static QRect visibleContentAreaForWindow(const QWidget* window);

    // --- Responder -------------------------------------------------------------------------------------------

    // The undo manager of the window's commands: the document's by default.
    virtual UndoManager* undoManager() const;

protected:
    virtual std::unique_ptr<QWidget> makeWindow();
    virtual void windowDidLoad();
    virtual bool windowShouldClose();
    // Just before the window closes.
    virtual void windowWillClose();

private:
    friend class WindowControllerEventFilter;
    void adoptWindow(std::unique_ptr<QWidget> window);
    // "performClose", "performMiniaturize", and "undo" and "redo" with the undo manager's titles.
    void registerStandardWindowCommands();
    void saveFrameIfNeeded();
    void windowWasShown();
    bool closeRequested();

    std::unique_ptr<QWidget> m_window;
    WindowControllerEventFilter* m_filter = nullptr;
    Document* m_document = nullptr;
    bool m_shouldCloseDocument = false;
    bool m_closing = false;
    bool m_closed = false;
    bool m_loading = false;
    bool m_applyingFrame = false;
    bool m_wasShown = false;
    QString m_frameAutosaveName;
};

} // namespace platform
