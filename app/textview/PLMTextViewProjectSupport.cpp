/*
 * Answers what the text views ask about a project by looking up a port for the given document, by
 * reading the project's preferences file or, for revision colours, by reading the user defaults. A
 * single process-wide slot can hold a replacement object: shared() hands out that object, or a
 * built-in default while the slot is empty, and install() swaps the slot's content. Loading and
 * saving the preferences share one path helper, so both work on the same file.
 */
#include "app/textview/PLMTextViewProjectSupport.h"

#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/textview/PLMTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextView.h"

#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/script/PLMProjectScriptFormat.h"
#include <QDir>

namespace plmtextviewprojectservices {

// The slot is a function-local static, so it is built on first use, whatever the order in which
// other statics are initialised. It is returned by reference because install swaps its content.
std::unique_ptr<PLMTextViewProjectSupport>& installed()
{
    static std::unique_ptr<PLMTextViewProjectSupport> services;
    return services;
}

QString projectPreferencesPath(const PLMProjectPort& document)
{
    return QDir(PLMProjectFoldersPort::of(document).settingsFolderPath())
        .filePath(QStringLiteral("projectpreferences.xml"));
}

} // namespace plmtextviewprojectservices

PLMTextViewProjectSupport::~PLMTextViewProjectSupport() = default;

QColor PLMTextViewProjectSupport::currentRevisionColor(const PLMProjectPort& document) const
{
    // Levels count from 1, keys from 0: mode 3 reads index 2, the third key, and with five keys
    // mode 6 gives an invalid colour. Zero must be ruled out first, because the unsigned mode - 1
    // would wrap round.
    const quint64 mode = PLMProjectDisplayPort::of(document).textDisplayOptions().revisionMode;
    if (mode == 0 || mode > quint64(PLMRevisionColorKeys.size()))
        return {};
    return platform::UserDefaults::standard().colorForKey(PLMRevisionColorKeys.at(qsizetype(mode - 1)));
}

std::optional<platform::MutableAttributedString> PLMTextViewProjectSupport::attributedStringWithFountainString(
    const QString& fountain, PLMProjectPort& document, const platform::Attributes& attributes) const
{
    // The typing font stands in for the elements the project's format gives no font.
    QVariantMap documentAttributes = PLMProjectFormatsPort::of(document).fountainDocumentAttributes();
    const QVariant font = attributes.value(platform::FontAttributeName);
    // The insert replaces whatever the port put under this key; without a valid font the port's
    // own entry stays.
    if (font.isValid())
        documentAttributes.insert(JXFountainFontDocumentAttribute, font);
    return JXFountainReader::attributedStringWithFountainString_documentAttributes(fountain, documentAttributes);
}

QString PLMTextViewProjectSupport::fountainStringFromScriptText(
    const platform::AttributedString& text, PLMProjectPort& document) const
{
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(document).currentScriptSettings();
    // The helper needs the format's units and elements before the writer runs, as it is all the
    // writer gets to know the format by. The empty last argument passes no title page data.
    JXScreenplayTextHelper helper;
    helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
    helper.setScriptElements(settings.elements);
    return JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {});
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes PLMTextViewProjectSupport::plainTextScreenplayAttributes(
    PLMProjectPort& document) const
{
    return PLMProjectFormatsPort::of(document).plainTextScreenplayAttributes();
}

void PLMTextViewProjectSupport::orderFrontEditPlumenerLinkSheet(PLMProjectPort& document, JXBaseTextView& textView,
    const std::shared_ptr<PLMBinderDocument>& currentItem, const std::shared_ptr<PLMBinderDocument>& linkedItem)
{
    PLMItemEditsPort::of(document).orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        textView, currentItem, linkedItem);
}

PLMProjectPreferences PLMTextViewProjectSupport::projectPreferences(PLMProjectPort& document) const
{
    return PLMXMLGenerator::sharedInstance().projectPreferencesAtPath(
        plmtextviewprojectservices::projectPreferencesPath(document));
}

bool PLMTextViewProjectSupport::saveProjectPreferences(
    const PLMProjectPreferences& preferences, PLMProjectPort& document)
{
    // mkpath also succeeds when the folder is already there, so this only stops the save when the
    // folder can't be made.
    if (!QDir().mkpath(PLMProjectFoldersPort::of(document).settingsFolderPath()))
        return false;
    return PLMXMLGenerator::sharedInstance().saveProjectPreferences_toPath(
        preferences, plmtextviewprojectservices::projectPreferencesPath(document));
}

bool PLMTextViewProjectSupport::isTextFormattingOverridden(PLMProjectPort& document) const
{
    // Goes through the virtual projectPreferences, so an installed service decides here too. A
    // preference that was never set counts as false.
    return projectPreferences(document).overrideFormattingPreferences.value_or(false);
}

PLMTextViewProjectSupport& PLMTextViewProjectSupport::shared()
{
    // The default object lasts as long as the process, but an installed one lasts only while its
    // owner keeps it. Don't hold the returned reference across a call to install.
    static PLMTextViewProjectSupport defaults;
    const auto& services = plmtextviewprojectservices::installed();
    return services ? *services : defaults;
}

std::unique_ptr<PLMTextViewProjectSupport> PLMTextViewProjectSupport::install(
    std::unique_ptr<PLMTextViewProjectSupport> services)
{
    // After the swap the parameter holds the previous services, and ownership goes to the caller;
    // dropping the result destroys them. Null comes back when nothing was installed, so installing
    // the result again restores the earlier state.
    std::swap(plmtextviewprojectservices::installed(), services);
    return services;
}
