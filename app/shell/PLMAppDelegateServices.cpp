// Text selected in other programs, handed to the running copy as "Plumener --service <name>" (text piped to
// it arrives as its own request): made into a clipping or appended to the focused document or its notes in
// the frontmost project.

#include "app/shell/PLMAppDelegate.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMServiceTextReceiver.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/io/RtfReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <optional>

PLMServiceTextReceiver::~PLMServiceTextReceiver() = default;

namespace {

Q_LOGGING_CATEGORY(servicesLog, "plumener.services")

enum class TextForm { Rich, Plain };

// One service as a row of the table below. Just one of the two function pointers is set, the one
// that form names, and the other is null. The clipping flag does not steer the work; it only picks
// the title of the failure alert.
struct Service {
    const char* name;
    TextForm form;
    void (*rich)(PLMServiceTextReceiver&, const platform::AttributedString&);
    void (*plain)(PLMServiceTextReceiver&, const QString&);
    bool clipping;
};

// The name is the key that plumenerService looks up, so it must match the request exactly,
// including case. A new row has to keep form and function in step: a Rich row with a null rich
// function would make plumenerService call through a null pointer.
const Service services[] = {
    {"createClipping", TextForm::Rich,
        [](PLMServiceTextReceiver& r, const platform::AttributedString& t) { r.createClippingFromAttributedString(t); },
        nullptr, true},
    {"createPlainTextClipping", TextForm::Plain, nullptr,
        [](PLMServiceTextReceiver& r, const QString& t) { r.createClippingFromString(t); }, true},
    {"appendSelection", TextForm::Rich,
        [](PLMServiceTextReceiver& r, const platform::AttributedString& t) {
            r.appendAttributedStringToCurrentTextDocument(t);
        },
        nullptr, false},
    {"appendSelectionAsPlainText", TextForm::Plain, nullptr,
        [](PLMServiceTextReceiver& r, const QString& t) { r.appendStringToCurrentTextDocument(t); }, false},
    {"appendSelectionToNotes", TextForm::Rich,
        [](PLMServiceTextReceiver& r, const platform::AttributedString& t) {
            r.appendAttributedStringToCurrentDocumentNotes(t);
        },
        nullptr, false},
    {"appendSelectionToNotesAsPlainText", TextForm::Plain, nullptr,
        [](PLMServiceTextReceiver& r, const QString& t) { r.appendStringToCurrentDocumentNotes(t); }, false},
};

// The project window makes the clippings and appends the text.
class WindowTextReceiver : public PLMServiceTextReceiver {
public:
    // Keeps a reference only, so the window must outlive the receiver. plumenerService creates one
    // for a single request and drops it on return.
    explicit WindowTextReceiver(PLMMainWindowController& window)
        : m_window(window)
    {
    }
    void createClippingFromAttributedString(const platform::AttributedString& text) override
    {
        m_window.createClippingFromAttributedString(text);
    }
    void createClippingFromString(const QString& text) override { m_window.createClippingFromString(text); }
    void appendAttributedStringToCurrentTextDocument(const platform::AttributedString& text) override
    {
        m_window.appendAttributedStringToCurrentTextDocument(text);
    }
    void appendStringToCurrentTextDocument(const QString& text) override
    {
        m_window.appendStringToCurrentTextDocument(text);
    }
    void appendAttributedStringToCurrentDocumentNotes(const platform::AttributedString& text) override
    {
        m_window.appendAttributedStringToCurrentDocumentNotes(text);
    }
    void appendStringToCurrentDocumentNotes(const QString& text) override
    {
        m_window.appendStringToCurrentDocumentNotes(text);
    }

private:
    PLMMainWindowController& m_window;
};

// The one provider shared by setServiceTextReceiverProvider, which replaces it through this
// reference, and plumenerService, which calls it. While it is empty, the project's own window
// receives the text.
PLMAppDelegate::ServiceTextReceiverProvider& receiverProvider()
{
    static PLMAppDelegate::ServiceTextReceiverProvider provider;
    return provider;
}

// The selection of the other program: the primary selection where the desktop keeps one and it holds
// text, else the clipboard.
const QMimeData* selectedData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return nullptr;
    if (clipboard->supportsSelection()) {
        const QMimeData* selection = clipboard->mimeData(QClipboard::Selection);
        // A primary selection that holds neither text nor RTF, such as an image, is passed over,
        // and the clipboard is used instead.
        if (selection && (selection->hasText() || selection->hasFormat(QStringLiteral("text/rtf"))))
            return selection;
    }
    return clipboard->mimeData(QClipboard::Clipboard);
}

// Tries RTF under both of its type names before plain text. RTF that neither reader accepts is no
// failure yet: the loop goes on to the next format and then to the plain text. The result is empty
// only when nothing could be read. The data belongs to the clipboard, so its content is copied out
// here and the pointer is not kept.
std::optional<platform::AttributedString> readText(const QMimeData* data, PLMProjectPort& project)
{
    if (!data)
        return std::nullopt;
    for (const QString& format : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (!data->hasFormat(format))
            continue;
        const QByteArray rtf = data->data(format);
        // The project's RTF import (its styles and options), else the plain reader.
        PLMBinderTree* binder = PLMProjectBinderPort::of(project).binderController();
        // The import needs a binder and its pasteboard document. If either is missing, or the
        // import yields nothing, the plain reader below gets the same bytes.
        if (PLMBinderPasteboardPort* pasteboard = binder ? binder->pasteboardDocument() : nullptr) {
            if (std::optional<platform::MutableAttributedString> text = pasteboard->importedTextFromRTF(rtf))
                return platform::AttributedString(*text);
        }
        if (std::optional<platform::AttributedString> text = platform::RtfReader::read(rtf))
            return text;
    }
    // Present but empty text still counts as a result, so the service then runs with an empty
    // string and shows no alert.
    if (data->hasText())
        return platform::AttributedString(data->text());
    return std::nullopt;
}

} // namespace

// Gives the names in table order, taken from the same table that plumenerService searches, so a
// new row is listed without further work.
QStringList PLMAppDelegate::serviceNames()
{
    QStringList names;
    for (const Service& service : services)
        names.append(QString::fromLatin1(service.name));
    return names;
}

void PLMAppDelegate::setServiceTextReceiverProvider(ServiceTextReceiverProvider provider)
{
    receiverProvider() = std::move(provider);
}

// Finds the service, then a project, then the text, then a receiver, and hands the text over. Each
// step that fails returns false, with an alert except for an unknown name, which is only logged.
// The receiver's methods return nothing, so true means that the text was handed on, not that it
// was inserted.
bool PLMAppDelegate::plumenerService(const QString& serviceName)
{
    const Service* service = nullptr;
    for (const Service& candidate : services) {
        if (serviceName == QLatin1String(candidate.name))
            service = &candidate;
    }
    if (!service) {
        qCWarning(servicesLog) << "Unknown service" << serviceName;
        return false;
    }
    // The preference is read twice. When it is off, the program's next activation is skipped,
    // which has to be arranged before the work starts; when it is on, the program is brought
    // forward at the end, after the text has been delivered.
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMServicesMakePlumenerActive"))) {
        if (PLMApplication* application = PLMApplication::shared())
            application->skipNextActivation();
    }
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    std::shared_ptr<PLMProjectPort> project
        = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
    // Without a frontmost project the first one in front-to-back order takes the text. With no
    // document controller at all the project stays null and the alert below follows.
    if (!project && controller) {
        const QList<std::shared_ptr<PLMProjectPort>> open = PLMDocumentController::projectsFrontToBack(*controller);
        project = open.isEmpty() ? nullptr : open.first();
    }
    // Chosen once here because each of the three alerts below uses it as its title.
    const QString failure = service->clipping ? platform::localized("Clipping creation failed.")
                                              : platform::localized("Append selection failed.");
    if (!project) {
        JXRunAlertPanel(failure,
            platform::localized("Could not find open Plumener document in which to insert selection."),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    }
    // Read only after a project is known, since the RTF import goes through that project's binder.
    const std::optional<platform::AttributedString> text = readText(selectedData(), *project);
    if (!text) {
        JXRunAlertPanel(failure, platform::localized("String could not be created from pasteboard."),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    }
    // Declared outside the branch below so that a receiver made there lives until the text has
    // been delivered; the raw pointer next to it only borrows.
    std::unique_ptr<PLMServiceTextReceiver> fallback;
    // A receiver from the provider is not deleted here, so its ownership stays with the provider.
    // A null answer is allowed and leads to the window.
    PLMServiceTextReceiver* receiver = receiverProvider() ? receiverProvider()(*project) : nullptr;
    if (!receiver) {
        // The cast gives null both when the project has no window controller and when the
        // controller is of another type, so one test covers both cases.
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(project.get())->mainWindowController().get());
        if (!window) {
            JXRunAlertPanel(failure,
                platform::localized("Could not find open Plumener document in which to insert selection."),
                platform::localized("OK"), QString(), QString(), QString());
            return false;
        }
        fallback = std::make_unique<WindowTextReceiver>(*window);
        receiver = fallback.get();
    }
    // Both forms come from the same reading step. For a plain service the formatting is dropped
    // only here, so a selection offered just as RTF still works for it.
    if (service->form == TextForm::Rich)
        service->rich(*receiver, *text);
    else
        service->plain(*receiver, text->string());
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMServicesMakePlumenerActive"))) {
        if (PLMApplication* application = PLMApplication::shared())
            application->activateIgnoringOtherApps(true);
    }
    return true;
}

// Runs the service at once if launching is over, else calls itself again 0.2 seconds later until
// it is. If launching ends after 0.5 seconds, the tries at about 0, 0.2 and 0.4 seconds only wait
// and the one at 0.6 does the work. The service's result is not passed on, and the name is
// captured by value because this call has long returned by then.
void PLMAppDelegate::plumenerServiceWaitingForAppToFinishLaunching(const QString& serviceName)
{
    if (m_applicationFinishedLaunching) {
        plumenerService(serviceName);
        return;
    }
    platform::performAfterDelay(this, QStringLiteral("plumenerServiceWaitingForAppToFinishLaunching"), serviceName, 0.2,
        [this, serviceName] { plumenerServiceWaitingForAppToFinishLaunching(serviceName); });
}

// --- Importable text types -------------------------------------------------------------------------------------

QStringList PLMAppDelegate::acceptableTextTypes()
{
    return PLMAcceptableTextTypes::acceptableTextTypes();
}

QStringList PLMAppDelegate::acceptableCustomPlainTextTypes()
{
    return PLMAcceptableTextTypes::acceptableCustomPlainTextTypes();
}

void PLMAppDelegate::refreshAcceptableTextTypes()
{
    PLMAcceptableTextTypes::refresh();
}
