#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QString>

namespace platform {
struct Error;
}

// Reads a file outside the project into a new binder item (not yet in the tree): what the project window
// needs of the import commands to add an item from an outside template file. Until the window is given one,
// the commands that need it are off.
class PLM_EXPORT PLMBinderDocumentFileReading {
public:
    virtual ~PLMBinderDocumentFileReading();
    // The new item; null with the reason in error when the file cannot be read.
    virtual PLMBinderDocumentPointer binderDocumentFromFile_error(const QString& path, platform::Error* error) = 0;
};
