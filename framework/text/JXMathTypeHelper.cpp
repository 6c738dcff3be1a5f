/*
 * Keeps the state of an equation edit and reads, finds, names and inserts equation images.
 * Registration creates the one shared helper, which remembers the edited view, the image waiting
 * to be sent and the file names by key. The PDF readers hold no state: each call parses the data
 * anew and falls back to 0, false or an empty string. Insertion takes its baseline from them, then
 * changes the storage through the view's own change protocol. Renaming and lookup work together,
 * so that a file name leads to a single image even after an equation was copied.
 */
#include "framework/text/JXMathTypeHelper.h"

#include "framework/qpdf/JXQPDFTools.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocument.h"
#include "framework/foundation/JXXMLElement.h"
#include "framework/text/JXAttributedStringAttachments.h"
#include "framework/text/JXEquationPDFDictionaries.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QUrl>

namespace jxmathtypehelper {

// Returned by reference, so the setter and the check share one value. It has three states: unset,
// forced true and forced false.
std::optional<bool>& installedOverride()
{
    static std::optional<bool> installed;
    return installed;
}

std::unique_ptr<JXMathTypeHelper>& sharedHelper()
{
    static std::unique_ptr<JXMathTypeHelper> helper;
    return helper;
}

} // namespace jxmathtypehelper

namespace mathtype = jxmathtypehelper;
using platform::Range;

void JXMathTypeHelper::setEditedTextView(platform::TextView* textView)
{
    // The comparison has to come before the assignment. Setting the same view again keeps the
    // waiting image, and the file names by key survive a change of view.
    if (textView != m_editedTextView)
        m_imageToSend.clear();
    m_editedTextView = textView;
}

void JXMathTypeHelper::setEditedImageFilename_forKey(const QString& filename, const QString& key)
{
    if (filename.isEmpty())
        m_imageInfo.remove(key);
    else
        m_imageInfo.insert(key, filename);
}

void JXMathTypeHelper::mathTypeDidTerminate()
{
    m_editedTextView = nullptr;
    m_imageInfo.clear();
    m_imageToSend.clear();
}

bool JXMathTypeHelper::canReadEquationData()
{
    return JXQPDFTools::isAvailable();
}

double JXMathTypeHelper::baselineForPDFData(const QByteArray& pdfData)
{
    const JXEquationPDFDictionaries dictionaries = JXReadEquationPDFDictionaries(pdfData, false);
    // A stored 0 counts as missing: Baseline 0 with descent 3.5 gives 3.5, while Baseline 4 with
    // descent 3.5 gives 4.
    if (dictionaries.baseline && *dictionaries.baseline != 0)
        return *dictionaries.baseline;
    return dictionaries.descent.value_or(0);
}

QString JXMathTypeHelper::mathMLStringForPDFData(const QByteArray& pdfData)
{
    const JXEquationPDFDictionaries dictionaries = JXReadEquationPDFDictionaries(pdfData, true);
    if (dictionaries.mathML.isEmpty())
        return {};
    // Whitespace and CDATA kept; malformed MathML is read again with tidying.
    const JXXMLDocumentPtr document = JXXMLDocument::XMLDocumentWithDataPreservingWhitespace_error(dictionaries.mathML);
    if (!document)
        return {};
    const JXXMLElementPtr root = document->rootElement();
    if (!root)
        return {};
    // Only the root element is written out, so anything around it in the document, such as an XML
    // declaration, is left behind.
    return root->XMLString();
}

bool JXMathTypeHelper::pdfDataContainsDesignSciencePieceInfo(const QByteArray& pdfData)
{
    const JXEquationPDFDictionaries dictionaries = JXReadEquationPDFDictionaries(pdfData, false);
    return dictionaries.hasDesignScience && dictionaries.hasEGO;
}

namespace JXBaseTextViewMathType {

bool isMathTypeInstalled()
{
    // This tests whether an answer was set, not what it is, so a forced false is returned too and
    // the desktop is not asked.
    if (mathtype::installedOverride())
        return *mathtype::installedOverride();
    // Initialised on the first call that gets here without an override; an editor installed later
    // is not noticed until the process restarts.
    static const bool installed = platform::Workspace::applicationWithDesktopId(MathTypeBundleIdent).has_value();
    return installed;
}

void setMathTypeInstalledForTesting(std::optional<bool> installed)
{
    mathtype::installedOverride() = installed;
}

void registerForMathTypeIntegration()
{
    // Registering again keeps the existing helper, so its state and the pointers already handed
    // out stay valid.
    if (!mathtype::sharedHelper())
        mathtype::sharedHelper() = std::make_unique<JXMathTypeHelper>();
}

JXMathTypeHelper* mathTypeHelper()
{
    return mathtype::sharedHelper().get();
}

void stopObservingMathTypeEquationsInDocumentWithID(const QString&) { }

void insertMathTypeEquation(platform::TextView& textView)
{
    Q_UNUSED(textView);
    // Even with the editor installed there is no way to exchange equations with it here.
    const QString message
        = platform::localized(
              "To insert equations into %@, MathType is required, but it seems that it is not installed "
              "on this machine. You can purchase or download a free trial of MathType at the Design "
              "Science website")
              .replace(QStringLiteral("%@"), QCoreApplication::applicationName())
        + QStringLiteral(" (%1).").arg(MathTypeWebAddress);
    const qint64 answer = JXRunAlertPanel(platform::localized("This feature requires MathType."), message,
        platform::localized("OK"), platform::localized("Go to ") + MathTypeWebDomain, QString(), QString());
    if (answer == 1001)
        platform::Workspace::openURL(QUrl(MathTypeWebAddress));
}

Range rangeOfMathTypeImageWithName(const platform::AttributedString& text, const QString& filename)
{
    Range found = Range::notFound();
    text.enumerateAttribute(platform::AttachmentAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool& stop) {
            // Returning here only skips this run. Directories, links and attachments without a
            // wrapper or an image are passed over, and the search goes on.
            const auto attachment = platform::identityObject<platform::TextAttachment>(value);
            if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isRegularFile()
                || attachment->image().isNull())
                return;
            const auto& wrapper = *attachment->fileWrapper();
            // Either name is enough, since a wrapper's preferred name and its actual one can
            // differ. Stopping at the first match means that later copies of the same name are not
            // reported.
            if (wrapper.preferredFilename() == filename || wrapper.filename() == filename) {
                found = run;
                stop = true;
            }
        });
    return found;
}

QString newMathTypeImageFilename(const QString& extension)
{
    return QStringLiteral("%1-%2.%3").arg(JXMathTypeImageNamePrefix, JXStringUtilities::uniqueString(), extension);
}

QString uniqueFilenameForMathTypeImageAtRange_currentImageFilename(
    platform::MutableAttributedString& text, Range range, const QString& filename)
{
    // These checks also guard the attribute lookup below, which needs a character at the range's
    // start.
    if (filename.isEmpty() || range.length == 0 || range.max() > text.length())
        return filename;
    const auto attachment = platform::identityObject<platform::TextAttachment>(
        text.attribute(platform::AttachmentAttributeName, range.location));
    if (!attachment || !attachment->fileWrapper())
        return filename;
    // With copies of "a.pdf" at 3 and 9, the search yields the one at 3. That one keeps its name,
    // while the one at 9 differs from the range found and gets a new name.
    if (rangeOfMathTypeImageWithName(text, filename) == range)
        return filename;
    const QString unique = newMathTypeImageFilename(platform::pathExtension(filename));
    // Both names change because the lookup accepts either; a leftover old name would still match
    // this image.
    attachment->fileWrapper()->setPreferredFilename(unique);
    attachment->fileWrapper()->setFilename(unique);
    return unique;
}

bool insertMathTypeEquationData_atRange_filename_undoName(
    platform::TextView& textView, const QByteArray& data, Range range, const QString& filename, const QString& undoName)
{
    // An empty range at the very end passes, which is how an equation is appended.
    platform::TextStorage* storage = textView.textStorage();
    if (!storage || range.max() > storage->length())
        return false;
    // Only a PDF, with the extension in any case, is read for a baseline; other images get 0.
    const double baseline
        = platform::pathExtension(filename).toLower() == u"pdf" ? JXMathTypeHelper::baselineForPDFData(data) : 0;
    platform::Attributes attributes;
    // The attributes come from the first replaced character, or from the last one of the text when
    // inserting at its end. An empty text supplies none.
    if (range.location < storage->length())
        attributes = JXAttributedStringAttachments::attributesWithoutAttachmentsAtIndex(*storage, range.location);
    else if (range.location > 0)
        attributes = JXAttributedStringAttachments::attributesWithoutAttachmentsAtIndex(*storage, range.location - 1);
    // A positive offset raises text, so the sign is turned: a baseline of 3 becomes -3 and lowers
    // the image until its baseline meets that of the line. This replaces any offset taken over
    // from the neighbouring text.
    if (storage->length() > 0)
        attributes.insert(platform::BaselineOffsetAttributeName, -baseline);
    const platform::AttributedString equation
        = JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
            data, attributes, filename, QString());
    // The group is opened before the view is asked, so whatever is recorded from then on falls
    // into it. A view without undo passes null.
    platform::UndoManager* undo = textView.allowsUndo() ? textView.undoManager() : nullptr;
    platform::UndoGroupScope group(undo);
    // Asked before the storage is touched, so a refusal leaves the text as it was.
    if (!textView.shouldChangeTextInRange(range, equation.string()))
        return false;
    storage->beginEditing();
    storage->replaceCharacters(range, equation);
    storage->endEditing();
    textView.didChangeText();
    // The step is named only once the change has gone through, and not while an undo is running.
    if (undo && !undo->isUndoing())
        undo->setActionName(undoName);
    return true;
}

} // namespace JXBaseTextViewMathType
