#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QtGlobal>

class QObject;

// The script-mode formatting of a text view: its text mode, the element pop-up, the capitals of the elements
// written in capitals and the element at the insertion point. The text editor's screenplay helper does this;
// owners that offer the script commands are given it and forward to it.
class PLM_EXPORT PLMScreenplayFormatting {
public:
    virtual ~PLMScreenplayFormatting() = default;
    // 0 general text, 1 script.
    virtual quint64 textMode() const = 0;
    virtual void setTextMode(quint64 mode) = 0;
    // Puts the whole text in capitals where its elements ask for them.
    virtual void recapitalizeScript() = 0;
    // Opens the element pop-up (script mode only).
    virtual void showElementsMenu() = 0;
    // Makes the element the sender names (its tag) the current one.
    virtual void changeCurrentElement(QObject* sender) = 0;
};

// The script formatter's prompt, which shows the page position in script mode in place of the footer.
class PLM_EXPORT PLMScriptPromptSuffixTarget {
public:
    virtual ~PLMScriptPromptSuffixTarget() = default;
    virtual void setPromptSuffix(const QString& suffix) = 0;
};
