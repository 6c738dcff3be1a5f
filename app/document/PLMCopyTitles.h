#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// Titles of copies and of older item files: the parts a numbered title is made of, and the item a file of the
// older formats belongs to.
class PLM_EXPORT PLMCopyTitles {
public:
    // The title without its trailing number (ASCII digits after the divider, or directly after the text when
    // the divider is empty); the number and, for a number written with leading zeros, its width. A title
    // without such a number is answered whole, with number and width 0.
    static QString basenameFromTitle_currentNumber_divider_zeroPadding(
        const QString& title, quint64* currentNumber, const QString& divider, quint64* zeroPadding);
    // The item identifier an older item file is named by: its base name without "_synopsis" or "_notes".
    static QString baseIDStringFromFile(const QString& path);
};
