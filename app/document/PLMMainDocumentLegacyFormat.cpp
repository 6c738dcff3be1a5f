/*
 * Builds the legacy forms of the project index, its properties, its user data and its ID maps from
 * the document's present state. The document gathers the input and the static functions of the
 * index classes do the conversion. The two methods that write project contents share one order:
 * the metadata models' lists go into m_project, m_project is copied, and the live binder is placed
 * in the copy.
 */
#include "PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectIndex.h"

namespace maindocumentlegacyformat {

// The binder as the document holds it now (the opened binder until the binder controller has it).
PLMBinderDocumentList currentBinderContents(const PLMMainDocument& document)
{
    // The controller's tree wins whenever it has items; the loaded array is a fallback for an
    // empty controller and is tested before it is dereferenced.
    PLMBinderDocumentList items = document.binderController()->contents();
    if (items.isEmpty() && PLMProjectData::of(document).loadedBinderArray())
        items = *PLMProjectData::of(document).loadedBinderArray();
    return items;
}

} // namespace maindocumentlegacyformat

PLMBinderIDAndTitleMap PLMMainDocument::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const
{
    return PLMLegacyProjectIndex::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(
        maindocumentlegacyformat::currentBinderContents(*this), this);
}

// Works only on the items passed in and reads existing identifiers, so it does not consult this
// document's own binder as the generating method does.
PLMBinderIDAndTitleMap PLMMainDocument::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
    const PLMBinderDocumentList& items)
{
    return PLMProjectIndex::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(items);
}

platform::XMLElement PLMMainDocument::legacyProjectPropertiesXMLElement()
{
    return PLMLegacyProjectIndex::legacyProjectPropertiesXMLElement(m_legacyCopy.legacyProjectProperties());
}

platform::XMLElement PLMMainDocument::legacyUserProjectDataElementPreservingModernSettings()
{
    // Must precede the copy below, or the element would be built from lists older than those in
    // the models. It changes m_project itself, which is why the method is not const.
    m_metadataModels.putListsIntoProjectContents(m_project);
    // Copied so that the current binder can be put in without replacing the one in m_project.
    PLMProjectIndexContents contents = m_project;
    contents.binderContents = maindocumentlegacyformat::currentBinderContents(*this);
    return PLMLegacyProjectIndex::legacyUserProjectDataElementPreservingModernSettings(contents);
}

// Reads only the given element, never the open project. The optional result keeps "no list" apart
// from a list that is empty.
std::optional<QList<qint64>> PLMMainDocument::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root)
{
    return PLMLegacyProjectIndex::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(root);
}

std::optional<QByteArray> PLMMainDocument::legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
    const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error)
{
    // Same order as in legacyUserProjectDataElementPreservingModernSettings(): update m_project
    // first, then copy it.
    m_metadataModels.putListsIntoProjectContents(m_project);
    PLMProjectIndexContents contents = m_project;
    contents.binderContents = maindocumentlegacyformat::currentBinderContents(*this);
    // Collections are kept outside m_project, so they too have to be added to the copy before
    // writing.
    contents.collections = m_collections;
    // Only std::nullopt leads to a generated map. A map that is present but empty is used as it
    // is. The generated one comes from the same current binder as contents, so the two match.
    return PLMProjectIndexContentsIO::legacyPlumenerProjectXMLData(contents,
        map ? *map : mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(), m_legacyCopy.legacyProjectProperties(), this,
        error);
}
