#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>

// Joins PDF files printed from consecutive page ranges of one document into one file.
class JX_EXPORT JXPDFPartJoining {
public:
    // The pages of the parts, in order, into output (another path). Their streams (content, fonts, images)
    // are copied as they are, neither decompressed nor compressed again, and the file is written with a
    // classic cross-reference table (so that it can take an update appended). Files laid out as the
    // program's printer writes them are joined by renumbering their objects; others through qpdf where the
    // build has it. False with a message when a part cannot be read or the output written.
    static bool joinPDFFiles(const QStringList& parts, const QString& output, QString* errorMessage);
};
