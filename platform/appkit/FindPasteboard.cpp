/*
 * Holds the process-wide find string and posts a notification when it changes.
 */
#include "platform/appkit/FindPasteboard.h"

#include "platform/foundation/NotificationCenter.h"

namespace platform {

FindPasteboard& FindPasteboard::generalPasteboard()
{
    static FindPasteboard pasteboard;
    return pasteboard;
}

void FindPasteboard::setString(const QString& string)
{
    if (string == m_string)
        return;
    // Stored before posting, so observers that call string() read the new value.
    m_string = string;
    NotificationCenter::defaultCenter().post(FindPasteboardDidChangeNotification, this);
}

} // namespace platform
