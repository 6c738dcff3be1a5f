// The window's commands on text from other programs and on the items' formatting by action name: opening a
// web page's address in the browser, converting text to the default formatting, and clippings and appending
// from the clipboard.

#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Workspace.h"
#include "platform/text/TextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QStringList>

namespace {

const QStringList& textServiceActions()
{
    static const QStringList actions {QStringLiteral("openURLInBrowser"),
        QStringLiteral("convertFormatOfSelectedDocuments"), QStringLiteral("createClippingFromClipboard"),
        QStringLiteral("appendClipboardToDocument"), QStringLiteral("appendClipboardToNotes")};
    return actions;
}

QUrl originalURLOf(const PLMBinderDocumentList& items)
{
    if (items.size() != 1 || !items.first())
        return {};
    const QVariant value = items.first()->mediaSettings().value(QStringLiteral("OriginalURL"));
    const QUrl url = value.canConvert<QUrl>() ? value.toUrl() : QUrl(value.toString());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}

} // namespace

bool PLMMainWindowController::handlesTextServiceAction(const QString& action)
{
    return textServiceActions().contains(action);
}

bool PLMMainWindowController::performTextServiceAction(const QString& action, QObject*)
{
    if (!handlesTextServiceAction(action))
        return false;
    if (action == QStringLiteral("openURLInBrowser"))
        openURLInBrowser();
    else if (action == QStringLiteral("convertFormatOfSelectedDocuments"))
        convertFormatOfSelectedDocuments();
    else if (action == QStringLiteral("createClippingFromClipboard"))
        createClippingFromClipboard();
    else if (action == QStringLiteral("appendClipboardToDocument"))
        appendClipboardToDocument();
    else if (action == QStringLiteral("appendClipboardToNotes"))
        appendClipboardToNotes();
    return true;
}

std::optional<bool> PLMMainWindowController::validateTextServiceAction(const QString& action)
{
    if (!handlesTextServiceAction(action))
        return std::nullopt;
    if (!isWindowLoaded())
        return false;
    if (action == QStringLiteral("openURLInBrowser"))
        return canOpenURLInBrowser();
    if (action == QStringLiteral("convertFormatOfSelectedDocuments"))
        return canConvertFormatOfBinderDocuments(currentSelection())
            || (m_currentEditor && canConvertFormatOfBinderDocuments(m_currentEditor->currentTextViewDocuments()));
    return mainDocument() != nullptr;
}

bool PLMMainWindowController::canOpenURLInBrowser() const
{
    return isWindowLoaded() && !originalURLOf(binderOrSearchSelection()).isEmpty();
}

void PLMMainWindowController::openURLInBrowser()
{
    const QUrl url = isWindowLoaded() ? originalURLOf(binderOrSearchSelection()) : QUrl();
    if (url.isEmpty() || !platform::Workspace::openURL(url))
        platform::beep();
}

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
