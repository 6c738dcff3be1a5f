#pragma once

#include "app/PlumenerExport.h"

#include <QString>

namespace platform {
class AttributedString;
}

// What the services need of a project window: a clipping made of the text, or the text appended to the
// focused document or to its notes. The rich forms keep the text's formatting; the plain forms take the
// project's default text format.
class PLM_EXPORT PLMServiceTextReceiver {
public:
    virtual ~PLMServiceTextReceiver();
    virtual void createClippingFromAttributedString(const platform::AttributedString& text) = 0;
    virtual void createClippingFromString(const QString& text) = 0;
    virtual void appendAttributedStringToCurrentTextDocument(const platform::AttributedString& text) = 0;
    virtual void appendStringToCurrentTextDocument(const QString& text) = 0;
    virtual void appendAttributedStringToCurrentDocumentNotes(const platform::AttributedString& text) = 0;
    virtual void appendStringToCurrentDocumentNotes(const QString& text) = 0;
};
