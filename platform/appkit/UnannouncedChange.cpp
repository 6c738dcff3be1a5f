/*
 * Mutes Qt's accessibility updates process-wide by swapping in an empty handler, until the
 * destructor puts the previous one back.
 */
#include "platform/appkit/UnannouncedChange.h"

#include <QLineEdit>

namespace platform {

namespace {

void dropUpdate(QAccessibleEvent*) { }

} // namespace

UnannouncedChange::UnannouncedChange()
    : m_previous(QAccessible::installUpdateHandler(&dropUpdate))
{
}

UnannouncedChange::~UnannouncedChange()
{
    QAccessible::installUpdateHandler(m_previous);
}

void UnannouncedChange::setText(QLineEdit& field, const QString& text)
{
    if (field.hasFocus()) {
        field.setText(text);
        return;
    }
    // Lives to the end of the function, so it covers setText.
    const UnannouncedChange quiet;
    field.setText(text);
}

} // namespace platform
