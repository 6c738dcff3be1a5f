#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMOutsideAliasReading.h"
#include "app/ports/PLMProjectPortTypes.h"

class PLMProjectPort;
class PLMItemTextStore;
namespace platform {
class AttributedString;
}

// Web pages and PDFs of the binder turned into text items (which cannot be undone): the writer's answers
// about reading content files that lie outside the package, and the replacement of an item's content by the
// converted text. The project document owns one. Main thread only.
class PLM_EXPORT PLMWebOrPDFConversion {
public:
    PLMWebOrPDFConversion(PLMProjectPort& project, PLMItemTextStore& texts);

    // The writer's answers about reading such files, asked with their names.
    PLMOutsideAliasReading& outsideAliasReading() { return m_outsideAliasReading; }

    // The text as the item's own content.rtf in place of its web or PDF file; the item becomes a text item.
    bool replaceContentOfBinderDocument_withConvertedText(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, bool web);

private:
    PLMProjectPort& m_document;
    PLMItemTextStore& m_texts;
    PLMOutsideAliasReading m_outsideAliasReading;
};
