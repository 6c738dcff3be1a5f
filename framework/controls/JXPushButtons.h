#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace JXPushButtons {
// A push button with the title in the parent, named for finding it, that runs the function when clicked (for
// as long as the button lives).
JX_EXPORT QPushButton* make(
    const QString& title, QWidget* parent, const QString& objectName, std::function<void()> clicked);
} // namespace JXPushButtons
