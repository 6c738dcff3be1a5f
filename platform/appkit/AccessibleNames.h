#pragma once

#include "platform/PlatformExport.h"

#include <QObject>
#include <QString>

namespace platform {

// A control a screen reader meets carries a name: one given none (an icon button, a pop-up without a label)
// is named by its tool tip, and follows it while the tip changes. A name given with setAccessibleName stays.
//
// Installed on the application as it starts (in every program that links this library, the tests too).
class PLM_PLATFORM_EXPORT AccessibleNames : public QObject {
public:
    // Installs the naming on the running application; does nothing when it is installed.
    static void install();

    // The name a tool tip gives: its plain text on one line.
    static QString nameFromToolTip(const QString& toolTip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
