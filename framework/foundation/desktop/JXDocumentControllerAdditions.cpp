/*
 * Finds the frontmost document by falling back from the current document to the window order to
 * the list of open ones, and reloads a document by closing it and opening its URL again. Opening
 * reports through a handler, which stays silent on success and otherwise shows an alert or the
 * given error.
 */
#include "framework/foundation/desktop/JXDocumentControllerAdditions.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/foundation/Localized.h"

#include <QCoreApplication>

namespace JXDocumentControllerAdditions {

namespace documentreload {

// The format with its "%@" placeholders filled in order.
QString filled(QString format, const QStringList& values)
{
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = format.indexOf(QStringLiteral("%@"), from);
        if (at < 0)
            break;
        format.replace(at, 2, value);
        // Searching on behind the inserted value leaves a "%@" inside a file path as it is.
        // Surplus values are dropped, surplus placeholders stay.
        from = at + value.size();
    }
    return format;
}

} // namespace documentreload

std::shared_ptr<platform::Document> frontmostDocument(const platform::DocumentController& controller)
{
    if (std::shared_ptr<platform::Document> current = controller.currentDocument())
        return current;
    if (const platform::Application* application = platform::Application::instance()) {
        for (const QWidget* window : application->orderedWindows()) {
            if (std::shared_ptr<platform::Document> document = controller.documentForWindow(window))
                return document;
        }
    }
    // Documents without a visible window: the first open one.
    return controller.documents().empty() ? nullptr : controller.documents().front();
}

void closeAndReloadDocument(
    platform::DocumentController& controller, const std::shared_ptr<platform::Document>& document)
{
    if (!document)
        return;
    // Taken before close(), since the reopening and its alert need it afterwards.
    const QUrl url = document->fileURL();
    document->close();
    // The handler copies the URL but only refers to the controller, which must outlive the
    // opening.
    controller.openDocumentWithContentsOfURL(url, true,
        [&controller, url](std::shared_ptr<platform::Document> reopened, bool, const platform::Error& error) {
            if (reopened)
                return;
            // An empty domain with code 0 means that no error was given, so there is nothing for
            // presentError() to show.
            if (error.domain.isEmpty() && error.code == 0) {
                JXRunAlertPanel(platform::localized("Project could not be opened."),
                    documentreload::filled(platform::localized("%@ could not open project at %@."),
                        {QCoreApplication::applicationName(), url.toLocalFile()}),
                    platform::localized("OK"), QString(), QString(), QString());
                return;
            }
            controller.presentError(error);
        });
}

} // namespace JXDocumentControllerAdditions
