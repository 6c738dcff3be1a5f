// The compile engine's formats in their three folders and its page settings.
#include "PLMCompileDraftHelper.h"

// --- Formats in their three locations --------------------------------------------------------------------------------

QString PLMCompileDraftHelper::applicationSupportCompileFormatsFolder(bool create)
{
    return PLMCompileFormatLocations::applicationSupportCompileFormatsFolder(create);
}

// The project folder comes from the m_formatLocations member, so it needs a helper instance. The
// application support folder is asked of the PLMCompileFormatLocations class itself.
QString PLMCompileDraftHelper::projectCompileFormatsFolder(bool create) const
{
    return m_formatLocations.projectCompileFormatsFolder(create);
}

// Works from the path it is given and touches no member, so it can answer for a project other than
// the one this helper compiles.
QString PLMCompileDraftHelper::projectCompileOptionsPathForProjectAtPath(const QString& projectPath)
{
    return PLMCompileFormatLocations::projectCompileOptionsPathForProjectAtPath(projectPath);
}

bool PLMCompileDraftHelper::hasExistingCompileFormatWithIdentifier(const QString& identifier) const
{
    return m_formatLocations.hasExistingCompileFormatWithIdentifier(identifier);
}

QVariantMap PLMCompileDraftHelper::compileFormatOptionsForIdentifier(const QString& identifier) const
{
    return m_formatLocations.compileFormatOptionsForIdentifier(identifier);
}

// Tests the options map passed in, not m_formatCompileOptions, so a format can be checked before
// it becomes the current one.
bool PLMCompileDraftHelper::compileFormatOptions_supportCompileFileType(const QVariantMap& options, quint64 type)
{
    return PLMCompileFormatLocations::compileFormatOptions_supportCompileFileType(options, type);
}

qint64 PLMCompileDraftHelper::locationForFormatWithIdentifier(const QString& identifier) const
{
    return m_formatLocations.locationForFormatWithIdentifier(identifier);
}

// --- Page settings ---------------------------------------------------------------------------------------------------

QVariantMap PLMCompileDraftHelper::pageSettingsInPointsForFormatCompileOptions_mainDocument(
    const QVariantMap& options, const PLMProjectPort* document)
{
    return PLMCompilePageSettings::pageSettingsInPointsForFormatCompileOptions_mainDocument(options, document);
}

// Passes the helper's own format options and main document to the general form above. That form
// must stay free of instance state, because this const method calls it although it is not declared
// const.
QVariantMap PLMCompileDraftHelper::pageSettingsInPoints() const
{
    return pageSettingsInPointsForFormatCompileOptions_mainDocument(m_formatCompileOptions, m_mainDocument);
}

// The two margins come back through header and footer. Both pointers are handed on as they are,
// with no null check here.
void PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
    double* header, double* footer, const QVariantMap& options, quint64 type)
{
    PLMCompilePageSettings::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        header, footer, options, type);
}
