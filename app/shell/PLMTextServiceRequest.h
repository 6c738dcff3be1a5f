#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class PLMMainWindowController;

// Text handed to the program from outside ("Plumener --service=NAME" with the text on standard input), to
// file as a clipping or append to the frontmost project, as the desktop's services would. The launch packs
// the request into two arguments, so that it reaches a running copy over the single-instance hand-over.
struct PLM_EXPORT PLMTextServiceRequest {
    QString name;
    QByteArray text;

    // The six services: "createClipping", "createPlainTextClipping", "appendSelection",
    // "appendSelectionAsPlainText", "appendSelectionToNotes", "appendSelectionToNotesAsPlainText".
    static const QStringList& serviceNames();

    // The arguments that carry the request ("--service=NAME", "--service-text=<base64>").
    QStringList arguments() const;
    // The request among the arguments; none without one, or for an unknown service.
    static std::optional<PLMTextServiceRequest> fromArguments(const QStringList& arguments);

    // Hands the text to the window: rich text when it is RTF (it begins with "{\rtf"), else UTF-8 plain text.
    // False when the window could not take it.
    bool performForWindowController(PLMMainWindowController& controller) const;
    // The same for the frontmost project's window; false (and a beep) without one.
    bool performForFrontmostProject() const;
};
