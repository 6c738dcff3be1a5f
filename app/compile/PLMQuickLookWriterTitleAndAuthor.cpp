// The project's title and author in the preview its package carries, as the compile engine's project options hold
// them.
#include "app/document/PLMQuickLookWriter.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/foundation/PLMUserInformation.h"

#include <QFileInfo>

QString PLMQuickLookWriter::projectTitle() const
{
    const QString title = PLMProjectObjectsPort::of(m_document)
                              .compileDraftHelper()
                              .projectCompileOptions()
                              .value(PLMCompileProjectDocumentTitle)
                              .toString();
    // An option that is not set gives an invalid QVariant, whose string is empty, so a missing
    // title and a blank one both fall through to the file name.
    if (!title.isEmpty())
        return title;
    // Only the last suffix is dropped: a project file named "My.Novel.ext" gives "My.Novel".
    return QFileInfo(PLMProjectPathPort::of(m_document).projectPath()).completeBaseName();
}

// Unlike projectTitle, this has no fallback: the result is empty when the option is not set.
QString PLMQuickLookWriter::abbreviatedProjectTitle() const
{
    return PLMProjectObjectsPort::of(m_document)
        .compileDraftHelper()
        .projectCompileOptions()
        .value(PLMCompileProjectDocumentAbbreviatedTitle)
        .toString();
}

QString PLMQuickLookWriter::projectAuthor(bool* isUserFullName) const
{
    const QVariant authors = PLMProjectObjectsPort::of(m_document)
                                 .compileDraftHelper()
                                 .projectCompileOptions()
                                 .value(PLMCompileProjectDocumentAuthors);
    const QVariantList list = authors.toList();
    // Only the first entry counts, and only as a non-empty QString: an empty string followed by a
    // name still gives the user's full name.
    if (!list.isEmpty() && list.first().typeId() == QMetaType::QString && !list.first().toString().isEmpty()) {
        // The flag may be null; otherwise it is set on both paths, so callers need not initialise
        // it.
        if (isUserFullName)
            *isUserFullName = false;
        return list.first().toString();
    }
    if (isUserFullName)
        *isUserFullName = true;
    return PLMUserInformation::sharedUserInformation().fullName();
}
