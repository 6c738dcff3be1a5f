// The window's commands on text from other programs: clippings and appending from the clipboard.

#include "app/window/PLMMainWindowController.h"
#include "platform/text/TextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// --- The clipboard

namespace {

// The clipboard's rich text (RTF) when it offers some, else none.
std::optional<platform::AttributedString> clipboardRichText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    const platform::RichTextPasteboardCodec& codec = platform::TextView::richTextPasteboardCodec();
    for (const QString& type : {codec.mimeType, QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (data->hasFormat(type))
            return codec.read ? codec.read(data->data(type)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void PLMMainWindowController::createClippingFromClipboard()
{
    if (!performTextService(
            QStringLiteral("createClipping"), clipboardRichText(), QGuiApplication::clipboard()->text()))
        platform::beep();
}

void PLMMainWindowController::appendClipboardToDocument()
{
    performTextService(QStringLiteral("appendSelection"), clipboardRichText(), QGuiApplication::clipboard()->text());
}

void PLMMainWindowController::appendClipboardToNotes()
{
    performTextService(
        QStringLiteral("appendSelectionToNotes"), clipboardRichText(), QGuiApplication::clipboard()->text());
}
