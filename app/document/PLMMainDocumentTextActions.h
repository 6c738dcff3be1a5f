// The text measures that the project's text commands and the window's (splitting at a selection) share.
#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <memory>

class PLMBinderTree;
class PLMBinderDocument;

namespace plmtextactions {

// What goes between a text and what is appended to it: "\n", "\n\n" or the custom separator between line
// breaks, as PLMAppendSelectionSeparatorBreaks and PLMAppendSelectionCustomSeparator say.
PLM_EXPORT QString appendSeparator();
PLM_EXPORT bool isSpaceOrLineEnd(QChar c);
// The index just after the last character before end that is not white space (0 when there is none).
PLM_EXPORT qsizetype endOfTextBefore(const QString& text, qsizetype end);
// The item's parent's children, or the binder's top level.
PLM_EXPORT QList<std::shared_ptr<PLMBinderDocument>> siblingsOf(
    PLMBinderTree& binder, const std::shared_ptr<PLMBinderDocument>& item);

} // namespace plmtextactions
