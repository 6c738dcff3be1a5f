#pragma once

#include "platform/PlatformExport.h"

#include <QAccessible>

class QLineEdit;
class QString;

namespace platform {

// While one lives, the widgets' changes are not announced to assistive software: a field that the program fills
// while the keyboard is elsewhere (a title shown for the item just selected) stays still, so a screen reader
// speaks only of what the user is in. Its change is there to read when the user goes to it.
class PLM_PLATFORM_EXPORT UnannouncedChange {
public:
    UnannouncedChange();
    ~UnannouncedChange();
    UnannouncedChange(const UnannouncedChange&) = delete;
    UnannouncedChange& operator=(const UnannouncedChange&) = delete;

    // Sets the field's text; announced as usual only while the field has the keyboard focus.
    static void setText(QLineEdit& field, const QString& text);

private:
    QAccessible::UpdateHandler m_previous;
};

} // namespace platform
