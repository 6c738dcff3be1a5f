// View > PDF Display for the PDF the editor shows: single or facing pages, with or without page breaks.

#include "app/editor/PLMDocumentViewController.h"
#include "app/texteditor/PLMMediaController.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"

namespace panepdfdisplay {

const QString PagesModeAction = QStringLiteral("togglePDFPagesMode");
const QString ContinuousModeAction = QStringLiteral("togglePDFContinuousMode");

} // namespace panepdfdisplay

// performPDFDisplayAction takes any name that is not the pages action as the continuous one, so
// callers sort names out here first.
bool PLMDocumentViewController::isPDFDisplayAction(const QString& action)
{
    return action == panepdfdisplay::PagesModeAction || action == panepdfdisplay::ContinuousModeAction;
}

bool PLMDocumentViewController::validatePDFDisplayAction(const QString&, platform::MenuItemState&) const
{
    return m_mediaController && m_mediaController->inPDFMode();
}

void PLMDocumentViewController::performPDFDisplayAction(const QString& action, QObject* sender)
{
    // Same test as in validatePDFDisplayAction, so an action that arrives outside PDF mode changes
    // nothing.
    if (!m_mediaController || !m_mediaController->inPDFMode())
        return;
    // The tag of the sending control carries the choice made; the action name tells which of the
    // two settings it belongs to.
    const int tag = int(platform::senderTag(sender));
    if (action == panepdfdisplay::PagesModeAction)
        m_mediaController->togglePDFPagesMode(tag);
    else
        m_mediaController->togglePDFContinuousMode(tag);
}
