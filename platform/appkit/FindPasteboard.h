#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// Posted (object: the find pasteboard) when its string changes.
inline const QString FindPasteboardDidChangeNotification = QStringLiteral("PLMFindPasteboardDidChangeNotification");

// The application's one find string, which the Find panel, project search and the outliner filter share.
// X11 and Wayland have no find pasteboard between programs, so the string stays within this process.
// Main thread only.
class PLM_PLATFORM_EXPORT FindPasteboard {
public:
    static FindPasteboard& generalPasteboard();
    QString string() const { return m_string; }
    // Posts the change notification when the string differs from the one held.
    void setString(const QString& string);

private:
    FindPasteboard() = default;
    QString m_string;
};

} // namespace platform
