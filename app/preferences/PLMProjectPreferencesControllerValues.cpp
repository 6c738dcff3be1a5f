// The class operations of a project's formatting preferences, for its package path or its document: the values
// come from PLMProjectFormattingPreferences, which the project document reads without this pane.
#include "app/preferences/PLMProjectPreferencesController.h"

#include "app/ports/PLMProjectDocumentPort.h"
#include "platform/appkit/Document.h"
#include <QWidget>

namespace plmprojectpreferencesvalues {

// Answers questions about a project's formatting by handing them to
// PLMProjectFormattingPreferences, so that class holds the rules and whatever has been read, and
// nothing is kept here. Calls that take a document first turn it into a package path with
// packagePathOf, then go through the matching call for a package, so both forms give the same
// answer for the same project. A null document becomes an empty path, which means no project.
// Saving by document also passes the document along as the object of the change notification.
QString packagePathOf(const PLMProjectPort* document)
{
    return document ? PLMProjectDocumentPort::of(document)->platformDocument().fileURL().toLocalFile() : QString();
}

} // namespace plmprojectpreferencesvalues

using plmprojectpreferencesvalues::packagePathOf;

PLMProjectPreferences PLMProjectPreferencesController::defaultProjectPreferences()
{
    return PLMProjectFormattingPreferences::defaultProjectPreferences();
}

QString PLMProjectPreferencesController::projectPreferencesPathForPackage(const QString& packagePath)
{
    return PLMProjectFormattingPreferences::projectPreferencesPathForPackage(packagePath);
}

QString PLMProjectPreferencesController::projectPreferencesPathForMainDocument(const PLMProjectPort* document)
{
    return projectPreferencesPathForPackage(packagePathOf(document));
}

PLMProjectPreferences PLMProjectPreferencesController::projectPreferencesForPackage(const QString& packagePath)
{
    return PLMProjectFormattingPreferences::projectPreferencesForPackage(packagePath);
}

PLMProjectPreferences PLMProjectPreferencesController::projectPreferencesForMainDocument(const PLMProjectPort* document)
{
    return projectPreferencesForPackage(packagePathOf(document));
}

// The document serves only as the notification's object here and plays no part in choosing the
// file. A caller that has a path but leaves the document out therefore saves silently.
bool PLMProjectPreferencesController::saveProjectPreferences_forPackage(
    const PLMProjectPreferences& preferences, const QString& packagePath, const void* document)
{
    return PLMProjectFormattingPreferences::saveProjectPreferences_forPackage(preferences, packagePath, document);
}

bool PLMProjectPreferencesController::saveProjectPreferences_forMainDocument(
    const PLMProjectPreferences& preferences, PLMProjectPort* document)
{
    // The path and the notification object come from the same document, so the two cannot
    // disagree. The object is the address of the PLMProjectPort itself; an observer that filters
    // by object must compare with that pointer and not with one to another base of the document.
    return saveProjectPreferences_forPackage(preferences, packagePathOf(document), document);
}

// The writer is static state behind the class operations, so a replacement affects saves for all
// projects, not just one pane's, and stays until the next call.
void PLMProjectPreferencesController::setWriterForTesting(Writer writer)
{
    PLMProjectFormattingPreferences::setWriterForTesting(std::move(writer));
}

bool PLMProjectPreferencesController::isTextFormattingOverriddenForPackage(const QString& packagePath)
{
    return PLMProjectFormattingPreferences::isTextFormattingOverriddenForPackage(packagePath);
}

bool PLMProjectPreferencesController::isTextFormattingOverriddenForMainDocument(const PLMProjectPort* document)
{
    return isTextFormattingOverriddenForPackage(packagePathOf(document));
}

platform::Attributes PLMProjectPreferencesController::defaultTextAttributesForPackage(const QString& packagePath)
{
    return PLMProjectFormattingPreferences::defaultTextAttributesForPackage(packagePath);
}

platform::Attributes PLMProjectPreferencesController::defaultTextAttributesForMainDocument(
    const PLMProjectPort* document)
{
    return defaultTextAttributesForPackage(packagePathOf(document));
}

std::optional<platform::Attributes> PLMProjectPreferencesController::defaultPlainTextImportAttributesForPackage(
    const QString& packagePath)
{
    return PLMProjectFormattingPreferences::defaultPlainTextImportAttributesForPackage(packagePath);
}

std::optional<platform::Attributes> PLMProjectPreferencesController::defaultPlainTextImportAttributesForMainDocument(
    const PLMProjectPort* document)
{
    return defaultPlainTextImportAttributesForPackage(packagePathOf(document));
}

std::optional<QFont> PLMProjectPreferencesController::defaultFootnotesFontForPackage(const QString& packagePath)
{
    return PLMProjectFormattingPreferences::defaultFootnotesFontForPackage(packagePath);
}

std::optional<QFont> PLMProjectPreferencesController::defaultFootnotesFontForMainDocument(
    const PLMProjectPort* document)
{
    return defaultFootnotesFontForPackage(packagePathOf(document));
}

// Unlike defaultFootnotesFontForPackage this returns plain attributes, not an optional, so callers
// have no empty case to handle.
platform::Attributes PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForPackage(
    const QString& packagePath)
{
    return PLMProjectFormattingPreferences::defaultInspectorFootnotesAttributesForPackage(packagePath);
}

platform::Attributes PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForMainDocument(
    const PLMProjectPort* document)
{
    return defaultInspectorFootnotesAttributesForPackage(packagePathOf(document));
}

QString PLMProjectPreferencesController::inspectorFootnoteMarkerForPackage(const QString& packagePath)
{
    return PLMProjectFormattingPreferences::inspectorFootnoteMarkerForPackage(packagePath);
}

QString PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(const PLMProjectPort* document)
{
    return inspectorFootnoteMarkerForPackage(packagePathOf(document));
}
