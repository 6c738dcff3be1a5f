/*
 * Passes a selected text on to the web search, the encyclopaedia or the dictionary panel, and
 * beeps instead when the text is empty.
 */
#include "JXSelectedTextLookUps.h"

#include "framework/foundation/desktop/JXWebSearchHelper.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXDictionaryLookUp.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Workspace.h"

#include <QLocale>

namespace JXSelectedTextLookUps {

void lookUpInWebSearch(const QString& text)
{
    if (text.isEmpty() || !JXWebSearchHelper::sharedInstance().searchWithString(text))
        platform::beep();
}

void lookUpInEncyclopaedia(const QString& text)
{
    // Empty text is tested first, so no search address is built from it.
    if (text.isEmpty()
        || !platform::Workspace::openURL(
            JXBaseTextView::encyclopaediaSearchURLForString_languages(text, QLocale().uiLanguages())))
        platform::beep();
}

void lookUpInDictionary(const QString& text)
{
    if (text.isEmpty()) {
        platform::beep();
        return;
    }
    // Nothing is reported back here, so only empty text beeps.
    JXDictionaryPanelController::sharedInstance().showWithString(text);
}

} // namespace JXSelectedTextLookUps
