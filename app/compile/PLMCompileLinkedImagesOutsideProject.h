#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QStringList>
#include <functional>

// Linked pictures of a received project may name any file of this machine: those outside the package join
// the compile's one question about files outside the project, by path, and are embedded only after a yes.
namespace PLMCompileLinkedImagesOutsideProject {

// The canonical paths of the pictures outside the package that the text links to, and of those the
// missing-image search finds outside the package for its missing pictures, in text order, each once.
PLM_EXPORT QStringList picturesOutsideProjectInText(const platform::AttributedString& text, const QString& projectPath);

// The same for the texts of the linked notes (comments and linked footnotes) that the text's characters carry.
PLM_EXPORT QStringList picturesOutsideProjectInNotesOfText(
    const platform::AttributedString& text, const QString& projectPath);

// The mark that stands in the output for a picture left out.
PLM_EXPORT QString leftOutPictureMark(const QString& path);

// Every linked picture outside the package that mayUse refuses becomes the left-out mark; every missing
// picture the search finds outside the package that mayUse accepts becomes a linked picture of its size,
// to be embedded with the others.
PLM_EXPORT void resolvePicturesOutsideProjectInText(platform::MutableAttributedString& text, const QString& projectPath,
    const std::function<bool(const QString& canonicalPath)>& mayUse);

// The same resolution for the texts that ride on the text's characters into the output: linked notes and
// the footnotes laid out for printed pages. A note whose text changes is replaced by a copy with the same
// ID, so the project keeps its own.
PLM_EXPORT void resolvePicturesOutsideProjectInNotesOfText(platform::MutableAttributedString& text,
    const QString& projectPath, const std::function<bool(const QString& canonicalPath)>& mayUse);

// The stylesheet as an e-book may carry it: references to files outside the package and outside the given
// folder of the compile's own (none: relative names lead nowhere) are left out unless mayUse agrees to
// them. Asked when the book is made, as the converters read the stylesheet then.
PLM_EXPORT QString styleSheetWithFilesOutsideProjectChecked(const QString& css, const QString& folder,
    const std::function<bool(const QString& path)>& isInsidePackage,
    const std::function<bool(const QStringList& paths)>& mayUse);

} // namespace PLMCompileLinkedImagesOutsideProject
