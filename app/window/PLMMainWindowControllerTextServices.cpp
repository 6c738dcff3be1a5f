// The window's commands on text from other programs and on the items' formatting by action name: opening a
// web page's address in the browser, converting text to the default formatting, and clippings and appending
// from the clipboard.

#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Workspace.h"
#include "platform/text/TextView.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace {

// Answers a small group of window commands addressed by action name. The list below decides which
// names belong to the group; validation and execution both ask it first, then look the name up in
// a table of lambdas. Those tables are static and so shared by every window, which is why each
// lambda takes the window as an argument. The browser command and its validation read the address
// through the same helper, so their conditions cannot drift apart.
const QStringList& textServiceActions()
{
    static const QStringList actions {QStringLiteral("openURLInBrowser"),
        QStringLiteral("convertFormatOfSelectedDocuments"), QStringLiteral("createClippingFromClipboard"),
        QStringLiteral("appendClipboardToDocument"), QStringLiteral("appendClipboardToNotes")};
    return actions;
}

// Gives an empty URL unless exactly one item is passed and its stored address is a valid http or
// https one, so callers need only test isEmpty(). A file or mailto address, for example, comes
// back empty.
QUrl originalURLOf(const PLMBinderDocumentList& items)
{
    if (items.size() != 1 || !items.first())
        return {};
    const QVariant value = items.first()->mediaSettings().value(QStringLiteral("OriginalURL"));
    // A value that cannot convert to a URL is read through its text; a missing setting ends as an
    // invalid URL and is rejected below.
    const QUrl url = value.canConvert<QUrl>() ? value.toUrl() : QUrl(value.toString());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}

} // namespace

bool PLMMainWindowController::handlesTextServiceAction(const QString& action)
{
    return textServiceActions().contains(action);
}

// The result says whether the action belongs to this group, not whether it had an effect:
// openURLInBrowser gives true here even when it only beeps.
bool PLMMainWindowController::performTextServiceAction(const QString& action, QObject*)
{
    if (!handlesTextServiceAction(action))
        return false;
    using Window = PLMMainWindowController;
    // A new action needs its name in textServiceActions() as well as an entry here; with the name
    // alone the call would return true and do nothing.
    static const QHash<QString, std::function<void(Window&)>> commands {
        {QStringLiteral("openURLInBrowser"), [](Window& w) { w.openURLInBrowser(); }},
        {QStringLiteral("convertFormatOfSelectedDocuments"), [](Window& w) { w.convertFormatOfSelectedDocuments(); }},
        {QStringLiteral("createClippingFromClipboard"),
            [](Window& w) { w.itemCommands().createClippingFromClipboard(); }},
        {QStringLiteral("appendClipboardToDocument"), [](Window& w) { w.itemCommands().appendClipboardToDocument(); }},
        {QStringLiteral("appendClipboardToNotes"), [](Window& w) { w.itemCommands().appendClipboardToNotes(); }},
    };
    if (const auto command = commands.constFind(action); command != commands.cend())
        (*command)(*this);
    return true;
}

// Gives nullopt for an action of another group, so the caller can go on asking elsewhere, and
// false for one of this group that is disabled.
std::optional<bool> PLMMainWindowController::validateTextServiceAction(const QString& action)
{
    if (!handlesTextServiceAction(action))
        return std::nullopt;
    if (!isWindowLoaded())
        return false;
    using Window = PLMMainWindowController;
    static const QHash<QString, std::function<bool(Window&)>> validators {
        {QStringLiteral("openURLInBrowser"), [](Window& w) { return w.canOpenURLInBrowser(); }},
        {QStringLiteral("convertFormatOfSelectedDocuments"),
            [](Window& w) {
                // The editor's documents are tried only when the selection has nothing to convert.
                return w.canConvertFormatOfBinderDocuments(w.currentSelection())
                    || (w.m_currentEditor
                        && w.canConvertFormatOfBinderDocuments(w.m_currentEditor->currentTextViewDocuments()));
            }},
    };
    if (const auto validator = validators.constFind(action); validator != validators.cend())
        return (*validator)(*this);
    // The clipboard commands need a project to add to.
    return mainDocument() != nullptr;
}

bool PLMMainWindowController::canOpenURLInBrowser() const
{
    return isWindowLoaded() && !originalURLOf(binderOrSearchSelection()).isEmpty();
}

void PLMMainWindowController::openURLInBrowser()
{
    const QUrl url = isWindowLoaded() ? originalURLOf(binderOrSearchSelection()) : QUrl();
    // An empty address beeps without reaching the workspace; a failed opening beeps too.
    if (url.isEmpty() || !platform::Workspace::openURL(url))
        platform::beep();
}
