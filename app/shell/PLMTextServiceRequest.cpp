/*
 * Carries a text service request through command-line arguments and performs it on a project
 * window. One side turns the name and text into two arguments, the other reads them back and
 * accepts only the known service names. The request then goes to the frontmost project's window
 * controller, which receives the text both as rich text, where it could be read as such, and as
 * plain text.
 */
#include "app/shell/PLMTextServiceRequest.h"

#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/shell/PLMDocumentController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/text/TextView.h"

namespace {

const QString ServicePrefix = QStringLiteral("--service=");
const QString TextPrefix = QStringLiteral("--service-text=");

} // namespace

const QStringList& PLMTextServiceRequest::serviceNames()
{
    static const QStringList names {QStringLiteral("createClipping"), QStringLiteral("createPlainTextClipping"),
        QStringLiteral("appendSelection"), QStringLiteral("appendSelectionAsPlainText"),
        QStringLiteral("appendSelectionToNotes"), QStringLiteral("appendSelectionToNotesAsPlainText")};
    return names;
}

QStringList PLMTextServiceRequest::arguments() const
{
    // Base64 turns arbitrary bytes, line breaks and quotes included, into plain ASCII, so the
    // Latin-1 conversions here and on reading lose nothing.
    return {ServicePrefix + name, TextPrefix + QString::fromLatin1(text.toBase64())};
}

std::optional<PLMTextServiceRequest> PLMTextServiceRequest::fromArguments(const QStringList& arguments)
{
    std::optional<PLMTextServiceRequest> request;
    for (const QString& argument : arguments) {
        // The two prefixes differ right after "--service" ("=" against "-"), so neither test
        // catches the other's argument. Order does not matter, and a repeated argument replaces
        // the earlier one.
        if (argument.startsWith(ServicePrefix)) {
            if (!request)
                request.emplace();
            request->name = argument.mid(ServicePrefix.size());
        } else if (argument.startsWith(TextPrefix)) {
            if (!request)
                request.emplace();
            request->text = QByteArray::fromBase64(argument.mid(TextPrefix.size()).toLatin1());
        }
    }
    // Text without a service name is refused here too, since its empty name is not in the list.
    if (request && !serviceNames().contains(request->name))
        return std::nullopt;
    return request;
}

bool PLMTextServiceRequest::performForWindowController(PLMMainWindowController& controller) const
{
    std::optional<platform::AttributedString> rich;
    // RTF is recognised by its opening characters, as in "{\rtf1". Anything else is taken as
    // UTF-8.
    if (text.startsWith("{\\rtf")) {
        const platform::RichTextPasteboardCodec& codec = platform::TextView::richTextPasteboardCodec();
        if (codec.read)
            rich = codec.read(text);
    }
    const QString plain = rich ? rich->string() : QString::fromUtf8(text);
    return controller.itemCommands().performTextService(name, rich, plain);
}

bool PLMTextServiceRequest::performForFrontmostProject() const
{
    const platform::DocumentController* documents = platform::DocumentController::sharedIfExists();
    const std::shared_ptr<PLMProjectPort> project
        = documents ? PLMDocumentController::frontmostProject(*documents) : nullptr;
    auto* controller = project ? dynamic_cast<PLMMainWindowController*>(
                           PLMProjectMainWindowPort::of(project.get())->mainWindowController().get())
                               : nullptr;
    // No controller, no frontmost project and a window controller of another class all end here.
    if (!controller) {
        platform::beep();
        return false;
    }
    return performForWindowController(*controller);
}
