/*
 * Feeds Qt events and commands to the platform's application layer and checks what comes out:
 * platform events, calls to handlers, window notifications, commands routed along the responder
 * chain, and the closing of documents on termination. Tests that depend on focus or on the active
 * window wait for activation first, because the window system may grant it late. Handlers,
 * observers and small recording responders write down what they receive, and the test compares
 * that with the expected order. Recordings are cleared between steps, so each comparison covers
 * one action.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "support/EventLoopWaiting.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/ViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using platform::Application;
using platform::Event;
using platform::EventType;
namespace Flag = platform::ModifierFlag;

TEST(Event, QtInputMapsToThePlatformsTypesFlagsAndKeyCodes)
{
    struct Case {
        const char* name;
        // Held by the base class so that key, mouse and wheel events fit one table; fromQtEvent
        // has to find out the kind itself.
        std::unique_ptr<QEvent> event;
        EventType type;
        quint64 flags;
        // -1 stands for no key code: mouse events have it, and so do keys such as letters, which
        // are told by their characters.
        int keyCode;
    };
    const QPointF at(5, 6);
    // Filled with push_back because an initializer list copies its elements, and a case holding a
    // unique_ptr can't be copied.
    std::vector<Case> cases;
    cases.push_back({"escape with alt", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::AltModifier),
        EventType::KeyDown, Flag::Option, platform::KeyCode::Escape});
    cases.push_back({"keypad enter", std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier),
        EventType::KeyUp, Flag::NumericPad, platform::KeyCode::KeypadEnter});
    // Qt's Control becomes the platform's Command, and Qt's Meta becomes its Control, as the right
    // press below shows. Mixing up the two would send shortcuts to the wrong key.
    cases.push_back(
        {"return with ctrl", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier),
            EventType::KeyDown, Flag::Command, platform::KeyCode::Return});
    cases.push_back({"letter", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"),
        EventType::KeyDown, 0, -1});
    // The window system gives a modifier key's press with the state before it; the event tells the state after.
    cases.push_back({"shift alone", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier),
        EventType::FlagsChanged, Flag::Shift, -1});
    cases.push_back({"right press with meta",
        std::make_unique<QMouseEvent>(
            QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::MetaModifier),
        EventType::RightMouseDown, Flag::Control, -1});
    // On a release the button is already missing from the held buttons, so the type has to come
    // from the button that changed.
    cases.push_back({"middle release",
        std::make_unique<QMouseEvent>(
            QEvent::MouseButtonRelease, at, at, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier),
        EventType::OtherMouseUp, 0, -1});
    // A move has no changed button, so here the held buttons decide: with the left one down it is
    // a drag, with none a plain move.
    cases.push_back({"left drag",
        std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier),
        EventType::LeftMouseDragged, 0, -1});
    cases.push_back({"plain move",
        std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier),
        EventType::MouseMoved, Flag::Shift, -1});
    cases.push_back({"wheel",
        std::make_unique<QWheelEvent>(
            at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false),
        EventType::ScrollWheel, 0, -1});
    cases.push_back({"not input", std::make_unique<QEvent>(QEvent::Paint), EventType::None, 0, -1});

    for (const Case& c : cases) {
        const Event event = Event::fromQtEvent(*c.event);
        EXPECT_EQ(event.type, c.type) << c.name;
        EXPECT_EQ(event.modifierFlags, c.flags) << c.name;
        EXPECT_EQ(event.keyCode, c.keyCode) << c.name;
    }
    // Qt reports the second press of a double click as an event type of its own. The platform has
    // a normal press instead, with a click count of 2.
    const Event doubleClick = Event::fromQtEvent(
        QMouseEvent(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    EXPECT_EQ(doubleClick.type, EventType::LeftMouseDown);
    EXPECT_EQ(doubleClick.clickCount, 2);
    EXPECT_EQ(doubleClick.locationInWindow, at);

    // Activity is what restarts delays: not moves, not modifier changes.
    EXPECT_TRUE(Event {EventType::KeyUp}.isUserActivity());
    EXPECT_TRUE(Event {EventType::OtherMouseDragged}.isUserActivity());
    EXPECT_FALSE(Event {EventType::MouseMoved}.isUserActivity());
    EXPECT_FALSE(Event {EventType::FlagsChanged}.isUserActivity());
    EXPECT_FALSE(Event {EventType::MouseEntered}.isUserActivity());

    const quint64 all = Flag::Shift | Flag::Command | Flag::Option | Flag::Control | Flag::NumericPad;
    // Going to Qt and back must lose none of the five flags. A swap made in only one direction
    // shows up here; the table above pins which flag belongs to which Qt modifier.
    EXPECT_EQ(Event::modifierFlagsFromQt(Event::qtModifiersFromFlags(all)), all);
}

namespace {

// A window holding a text field, shown and active, as the program's windows are.
struct ActiveWindow {
    ActiveWindow()
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        field = new QLineEdit;
        layout->addWidget(field);
        window.setCentralWidget(central);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // Activation and focus are only requested here, so a test waits for the active window
        // before it sends input. The window owns the central widget and through it the field,
        // which is why the field is a plain pointer.
        field->setFocus();
    }
    QMainWindow window;
    QLineEdit* field = nullptr;
};

} // namespace

TEST(Application, EachInputEventReachesTheHandlersOnceAndMayBeConsumed)
{
    Application application;
    ActiveWindow shown;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    // The native window exists once the widget has been shown. Input sent to it takes the path of
    // real input: Qt passes it on to the widget, so one key press travels as more than one Qt
    // event, yet the handlers must see it once.
    QWindow* window = shown.window.windowHandle();
    // QTest remembers pressed buttons across tests: start with none.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));

    std::vector<EventType> seen;
    const Application::HandlerId id = application.addInputEventHandler([&](const Event& event) {
        seen.push_back(event.type);
        // The event names the top-level widget, not the field that has the focus.
        EXPECT_EQ(event.window, &shown.window);
    });
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_EQ(seen, (std::vector<EventType> {EventType::KeyDown, EventType::KeyUp}));
    EXPECT_EQ(shown.field->text(), QStringLiteral("a"));
    // The current event stays readable after its delivery has ended.
    EXPECT_EQ(application.currentEvent().type, EventType::KeyUp);

    seen.clear();
    QTest::mouseMove(window, QPoint(50, 50));
    EXPECT_TRUE(seen.empty()); // a move is no activity
    QTest::mouseClick(window, Qt::LeftButton, Qt::AltModifier, QPoint(60, 60));
    EXPECT_EQ(seen, (std::vector<EventType> {EventType::LeftMouseDown, EventType::LeftMouseUp}));
    EXPECT_EQ(application.currentEvent().modifierFlags, Flag::Option);

    // A double click is two clicks, the second counting two; a click elsewhere starts again.
    std::vector<int> pressClicks;
    // A second handler runs beside the first and is removed by its own id, which leaves the first
    // in place.
    const Application::HandlerId clicks = application.addInputEventHandler([&](const Event& event) {
        if (event.type == EventType::LeftMouseDown)
            pressClicks.push_back(event.clickCount);
    });
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(80, 80));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(pressClicks, (std::vector<int> {1, 2, 1}));
    application.removeInputEventHandler(clicks);

    // Consumed events are not delivered; the others are.
    shown.field->setFocus();
    // The key's release carries the character too, so both halves of each "x" are consumed and
    // reach neither the field nor the handlers. The field held "a" from before, hence "ay".
    application.setEventInterceptor([](const Event& event) { return event.characters == QStringLiteral("x"); });
    seen.clear();
    for (char key : {'x', 'y', 'x'})
        QTest::keyClick(window, key);
    EXPECT_EQ(shown.field->text(), QStringLiteral("ay"));
    EXPECT_EQ(seen.size(), 2u); // only y's press and release

    // An empty function takes the interceptor away.
    application.setEventInterceptor({});
    application.removeInputEventHandler(id);
    seen.clear();
    QTest::keyClick(window, Qt::Key_B);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Application::instance(), &application);
}

TEST(Application, InputToAWindowPostsOneUpdateOfItInTheNextPassAndPaintingOrTimersNone)
{
    Application application;
    ActiveWindow shown;
    QWidget other;
    other.resize(120, 80);
    other.show();
    // Showing the other window may have moved the activation there, so it is asked back.
    shown.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    QTest::mouseRelease(shown.window.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QList<const void*> updated;
    // Whatever an observer does to its window (a redraw, a timer of its own) brings no further update on.
    int timersFired = 0;
    // No object is given, so updates of any window are recorded; the other window's would show up
    // here as well.
    const platform::ObserverToken token = platform::observe(
        platform::WindowDidUpdateNotification, nullptr, [&](const platform::Notification& note) {
            updated << note.object;
            shown.window.update();
            QTimer::singleShot(0, &shown.window, [&timersFired] { ++timersFired; });
        });
    int fieldWindowUpdates = 0;
    int otherWindowUpdates = 0;
    // The widget passed needn't be the window: the field's observer is called for updates of the
    // window the field is in.
    const platform::ObserverToken fieldToken
        = platform::observeWindowUpdates(shown.field, [&fieldWindowUpdates] { ++fieldWindowUpdates; });
    const platform::ObserverToken otherToken
        = platform::observeWindowUpdates(&other, [&otherWindowUpdates] { ++otherWindowUpdates; });
    // What activation left pending is posted first.
    QCoreApplication::processEvents();
    // Each update starts one timer, so equal counts mean that no timer from the activation is left
    // to fire during the cases and spoil their counters.
    ASSERT_TRUE(testtools::processEventsUntil([&] { return timersFired >= int(updated.size()); }, 5000));
    updated.clear();
    timersFired = 0;
    fieldWindowUpdates = 0;
    otherWindowUpdates = 0;

    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const std::vector<Case> cases {
        {"key press and release through the window", [&] {
             // Both in one pass (QTest's own key clicks run the event loop between them).
             for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                 // sendEvent delivers at once without running the event loop, so press and release
                 // fall into the same pass and must share one update.
                 QKeyEvent key(type, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
                 QCoreApplication::sendEvent(shown.window.windowHandle(), &key);
             }
         }},
        {"click on a widget", [&] { QTest::mouseClick(shown.field, Qt::LeftButton); }},
        {"typing through an input method", [&] {
             // Committed text arrives without any key event, so updates can't hang on keys and
             // mouse alone.
             QInputMethodEvent typed;
             typed.setCommitString(QStringLiteral("é"));
             QCoreApplication::sendEvent(shown.field, &typed);
         }},
    };
    for (const Case& c : cases) {
        c.input();
        EXPECT_TRUE(updated.isEmpty()) << c.name << ": posted in the next pass, not during the input";
        QCoreApplication::processEvents();
        // Exactly one entry: the events of one pass are merged, and the update names the window
        // that got the input.
        EXPECT_EQ(updated, QList<const void*> {&shown.window}) << c.name;
        EXPECT_EQ(fieldWindowUpdates, 1) << c.name;
        // The observer's redraw and timer run, and post nothing.
        EXPECT_TRUE(testtools::processEventsUntil([&] { return timersFired == 1; }, 5000)) << c.name;
        // One more pass gives an update wrongly caused by the redraw or the timer the chance to
        // arrive before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(updated.size(), 1) << c.name;
        updated.clear();
        timersFired = 0;
        fieldWindowUpdates = 0;
    }
    // The "k" comes from the first case and the "é" from the third. The click between them lands
    // in the middle of the field, past the short text, so the caret stays at its end.
    EXPECT_EQ(shown.field->text(), QStringLiteral("ké"));

    // Painting and timers alone are no input.
    shown.window.repaint();
    other.update();
    bool fired = false;
    // The timer marks that the event loop really ran; without waiting for it, an empty list would
    // prove nothing.
    QTimer::singleShot(0, &shown.window, [&fired] { fired = true; });
    ASSERT_TRUE(testtools::processEventsUntil([&] { return fired; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(updated.isEmpty());
    EXPECT_EQ(otherWindowUpdates, 0);
}

TEST(Application, ActivationPostsKeyAndMainNotificationsAndOrdersTheWindows)
{
    Application application;
    QStringList posted;
    std::vector<platform::ObserverToken> tokens;
    for (const QString& name : {platform::WindowDidBecomeKeyNotification, platform::WindowDidResignKeyNotification,
             platform::WindowDidBecomeMainNotification, platform::WindowDidResignMainNotification,
             platform::ApplicationDidBecomeActiveNotification}) {
        tokens.push_back(platform::observe(name, nullptr, [&posted](const platform::Notification& note) {
            QString who = QStringLiteral("app");
            // The object is an untyped pointer and a widget only for window notifications, so it
            // must not be used as one before the name has been checked.
            if (auto* widget = static_cast<const QWidget*>(note.object); note.name.startsWith("NSWindow"))
                who = widget->objectName();
            // Cuts the two-letter prefix and the 12 letters of "Notification":
            // NSWindowDidBecomeKeyNotification from the second window is noted as
            // "WindowDidBecomeKey:second".
            posted << note.name.mid(2).chopped(12) + QLatin1Char(':') + who;
        }));
    }
    QMainWindow first;
    first.setObjectName("first");
    QMainWindow second;
    second.setObjectName("second");
    for (QMainWindow* window : {&first, &second})
        window->show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_TRUE(application.isActive());
    // Drops what the first activation posted, so the list below holds the switch alone.
    posted.clear();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    // The old window gives up both roles before the new one takes them. The application was active
    // all along, so no "app" entry appears.
    EXPECT_EQ(posted,
        (QStringList {"WindowDidResignKey:first", "WindowDidResignMain:first", "WindowDidBecomeKey:second",
            "WindowDidBecomeMain:second"}));
    EXPECT_EQ(Application::keyWindow(), &second);
    // Front-most first. Only the first two are compared, so further windows in the list don't
    // matter.
    EXPECT_EQ(application.orderedWindows().mid(0, 2), (QList<QWidget*> {&second, &first}));
}

namespace {

// The test's own commands, which no room of the program answers.
inline const platform::CommandId toggleRuler {u"toggleRuler"};
// Has a handler but is refused by its validation, whereas nobodyDoesThis is registered nowhere.
// Both end up disabled, for different reasons.
inline const platform::CommandId disabledHere {u"disabledHere"};
inline const platform::CommandId showPreferences {u"showPreferences"};
inline const platform::CommandId nobodyDoesThis {u"nobodyDoesThis"};

// A text field that answers one command itself, as text views do.
class RespondingField : public QLineEdit, public platform::Responder {
public:
    RespondingField()
    {
        // Only copy is registered. The line edit's own undo isn't a command here, so undo passes
        // on to the next responder.
        commands().add(platform::command::copy, [this] { performed << platform::command::copy.name(); });
    }
    QStringList performed;
};

// What a recording responder was sent.
struct Recording {
    QStringList performed;
    // Read from the sender of the last command.
    qint64 lastTag = 0;
};

// Registers the commands on the responder, recording each it is sent: toggleRuler with its check mark and title,
// disabledHere off.
void registerRecorded(
    platform::Responder& responder, std::initializer_list<platform::CommandId> handled, Recording& recording)
{
    for (const platform::CommandId& id : handled) {
        // The id is captured by value because the loop variable is gone when the command runs. The
        // recording is captured by reference and has to outlive the responder's commands; below it
        // is part of the same object.
        responder.commands().add(
            id,
            [&recording, id](QObject* sender) {
                recording.performed << id.name();
                recording.lastTag = platform::senderTag(sender);
            },
            [id](platform::MenuItemState& item) {
                // The validation writes check mark and title into the item and returns whether the
                // command is enabled.
                if (id == toggleRuler) {
                    item.state = platform::ControlState::On;
                    item.title = QStringLiteral("Hide Ruler");
                }
                return id != disabledHere;
            });
    }
}

class RecordingResponder : public platform::Responder, public Recording {
public:
    explicit RecordingResponder(std::initializer_list<platform::CommandId> handled)
    {
        // The object is passed twice, as the responder and as its own recording. Both bases are
        // complete by the time the constructor's body runs.
        registerRecorded(*this, handled, *this);
    }
};

class PaneController : public platform::ViewController, public Recording {
public:
    PaneController() { registerRecorded(*this, {toggleRuler, disabledHere}, *this); }
};

} // namespace

TEST(ResponderChain, CommandsGoToTheFirstResponderThatHandlesThem)
{
    platform::DocumentController controller;
    Application application;
    RecordingResponder delegate({showPreferences, platform::command::copy});
    application.setDelegate(&delegate);

    auto document = std::make_shared<appkittest::TextDocument>();
    controller.addDocument(document);
    auto windowController = std::make_shared<platform::WindowController>();
    document->addWindowController(windowController);
    auto* window = windowController->mainWindow();
    PaneController pane;
    auto* field = new RespondingField;
    auto* layout = new QVBoxLayout(pane.view());
    layout->addWidget(field);
    // The window takes over the pane's view, and the field with it. The pane is destroyed before
    // the window controller and must leave the view to the window.
    window->setCentralWidget(pane.view());
    windowController->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus();
    // The chain starts at the focused widget, so everything below rests on this.
    ASSERT_EQ(platform::ResponderChain::firstResponderWidget(), field);

    // From the most specific to the most general: focused field, pane, window controller,
    // document, application, its delegate, document controller. The casts pick the base class
    // whose address the chain holds, since these classes have several bases.
    const std::vector<platform::Responder*> expected {static_cast<platform::Responder*>(field),
        static_cast<platform::ViewController*>(&pane), windowController.get(), document.get(), &application, &delegate,
        &controller};
    EXPECT_EQ(platform::ResponderChain::chainFrom(field), expected);

    struct Case {
        platform::CommandId action;
        platform::Responder* target;
    };
    // Each command is asked for from the same focused field and must stop at the first responder
    // that registered it. Copy is known to both field and delegate and goes to the field; the last
    // has no handler and gives null.
    const Case cases[] = {
        {platform::command::copy, field}, // before the delegate, which handles it too
        {toggleRuler, static_cast<platform::ViewController*>(&pane)},
        {platform::command::undo, windowController.get()},
        {platform::command::saveDocument, document.get()},
        {platform::command::terminate, &application},
        {showPreferences, &delegate},
        {platform::command::openDocument, &controller},
        {nobodyDoesThis, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ResponderChain::targetForAction(c.action), c.target) << c.action.name().toStdString();

    // An explicit target answers only for itself.
    EXPECT_EQ(platform::ResponderChain::targetForAction(platform::command::copy, &delegate), &delegate);
    // The pane handles this command, but a named target that doesn't is not replaced by a search
    // of the chain.
    EXPECT_EQ(platform::ResponderChain::targetForAction(toggleRuler, &delegate), nullptr);

    QObject sender;
    sender.setProperty("tag", 2003);
    // A null target means the search starts at the first responder. The sender's tag travels
    // along, so the pane can read 2003 from it.
    EXPECT_TRUE(platform::ResponderChain::sendAction(toggleRuler, nullptr, &sender));
    EXPECT_EQ(pane.performed, QStringList {"toggleRuler"});
    EXPECT_EQ(pane.lastTag, 2003);
    EXPECT_FALSE(platform::ResponderChain::sendAction(nobodyDoesThis));

    platform::MenuItemState item;
    EXPECT_TRUE(platform::ResponderChain::validate(toggleRuler, nullptr, item));
    EXPECT_EQ(item.state, platform::ControlState::On);
    EXPECT_EQ(item.title, QStringLiteral("Hide Ruler"));
    // The pane is found as the target, and its validation answers false.
    EXPECT_FALSE(platform::ResponderChain::validate(disabledHere, nullptr, item));
    EXPECT_FALSE(platform::ResponderChain::validate(nobodyDoesThis, nullptr, item));
    // Without a target there is no validation to run, so the item itself has to be switched off.
    EXPECT_FALSE(item.enabled);
    windowController->close();
}

TEST(Application, TerminateClosesTheDocumentsUnlessOneStaysOpen)
{
    platform::DocumentController controller;
    Application application;
    int willTerminate = 0;
    platform::ObserverToken token = platform::observe(platform::ApplicationWillTerminateNotification, &application,
        [&](const platform::Notification&) { ++willTerminate; });
    auto document = std::make_shared<appkittest::TextDocument>();
    controller.addDocument(document);
    // Marks the document as changed; an unchanged one would give no reason to ask about saving.
    document->updateChangeCount(platform::DocumentChangeType::Done);

    bool refuse = true;
    // Asked before any document is, so a refusal ends the attempt without an alert. It reads the
    // flag by reference, which lets the next step change the answer.
    application.setShouldTerminateHandler([&] { return !refuse; });
    std::optional<bool> quitting;
    application.terminate(nullptr, [&](bool q) { quitting = q; });
    EXPECT_EQ(quitting, std::optional<bool>(false));

    refuse = false;
    {
        // Cancels the question about the changed document. The scope ends this script before the
        // next one is installed, so each restores the right presenter.
        appkittest::ScriptedAlerts cancel({platform::AlertSecondButtonReturn});
        application.terminate(nullptr, [&](bool q) { quitting = q; });
        EXPECT_EQ(cancel.messages.size(), 1);
    }
    EXPECT_EQ(quitting, std::optional<bool>(false));
    // Cancelling undoes the attempt as a whole: the application is no longer terminating, nobody
    // was notified, and the document stays open.
    EXPECT_FALSE(application.isTerminating());
    EXPECT_EQ(willTerminate, 0);
    EXPECT_FALSE(document->isClosed());

    // The third button closes without saving. This time the request comes as a command, the way a
    // menu would send it, and has to take the same path.
    appkittest::ScriptedAlerts dontSave({platform::AlertThirdButtonReturn});
    application.runCommand(platform::command::terminate, nullptr);
    EXPECT_TRUE(application.isTerminating());
    EXPECT_EQ(willTerminate, 1);
    EXPECT_TRUE(document->isClosed());
}

TEST(ViewController, MakesItsViewOnceAndDeletesItOnlyWhenNothingElseOwnsIt)
{
    class Pane : public platform::ViewController {
    public:
        int loads = 0;

    protected:
        std::unique_ptr<QWidget> makeView() override { return std::make_unique<QLineEdit>(); }
        void viewDidLoad() override { ++loads; }
    };
    // A QPointer becomes null when its widget is deleted, so it can be asked after the controller
    // is gone.
    QPointer<QWidget> loose;
    {
        Pane pane;
        EXPECT_FALSE(pane.isViewLoaded());
        // The first call makes the view and runs viewDidLoad; the second returns the same widget,
        // so the load count stays at 1.
        loose = pane.view();
        EXPECT_EQ(pane.view(), loose.data());
        EXPECT_EQ(pane.loads, 1);
        EXPECT_NE(qobject_cast<QLineEdit*>(loose.data()), nullptr);
        EXPECT_EQ(platform::ResponderChain::attachedResponder(loose), &pane);
    }
    // The view had no parent, so the controller deleted it.
    EXPECT_TRUE(loose.isNull());

    QWidget window;
    QPointer<QWidget> placed;
    {
        Pane pane;
        placed = pane.view();
        // With a parent the view belongs to the window, and deleting it in the controller as well
        // would destroy it twice.
        placed->setParent(&window);
    }
    ASSERT_FALSE(placed.isNull()); // the window owns it
    // The view outlives its controller, so the link between them has to be cut; otherwise the
    // chain would reach a destroyed responder.
    EXPECT_EQ(platform::ResponderChain::attachedResponder(placed), nullptr);
}
