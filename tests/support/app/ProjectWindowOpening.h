#pragma once

#include <QRect>
#include <QString>

#include <memory>

class PLMMainDocument;

namespace testtools {

// Reads the project at the path and shows its window with that frame, as opening it in the program does; null
// when it does not read.
std::shared_ptr<PLMMainDocument> openProjectWithWindow(const QString& path, const QRect& geometry);

} // namespace testtools
