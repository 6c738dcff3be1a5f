#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/TextView.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace platform {
class MutableAttributedString;
class AttributedString;
} // namespace platform

// Equation images: PDF pictures made by the outside equation editor, which stores the equation's baseline
// and MathML source in the first page's piece information (PieceInfo/DesignScience/Private with Baseline and
// the MathML stream; PieceInfo/EGO/Private with descent). Their files are named "<prefix>-<unique>.pdf".
//
// The outside editor is driven on its own platform by application events that Linux does not have, so
// nothing is sent to it here: equations come into texts (documents, pastes, imports) as images, keep their
// baseline when inserted, and give compile their MathML. The insert command says no equation editor is
// available unless one is installed under the configured desktop identifier.
inline const QString JXMathTypeImageNamePrefix = QStringLiteral("MathTypeEdEq24373");
// The desktop identifier of the equation editor (the setting under which it is looked for).
inline const QString MathTypeBundleIdent = QStringLiteral("mathtype.desktop");
// The maker's web address and domain for the not-installed alert.
inline const QString MathTypeWebAddress = QStringLiteral("https://www.dessci.com/");
inline const QString MathTypeWebDomain = QStringLiteral("dessci.com");

// One per process, made by registration: the view whose equation is being edited and the names of the
// images sent, by edit number ("SentFilename" until the edit goes out).
class JX_EXPORT JXMathTypeHelper {
public:
    platform::TextView* editedTextView() const { return m_editedTextView; }
    // Another view drops the image waiting to be sent.
    void setEditedTextView(platform::TextView* textView);
    // An empty name removes the key.
    void setEditedImageFilename_forKey(const QString& filename, const QString& key);
    QString editedImageFilenameForKey(const QString& key) const { return m_imageInfo.value(key); }
    void removeEditedImageFilenameForKey(const QString& key) { m_imageInfo.remove(key); }
    const QByteArray& imageToSend() const { return m_imageToSend; }
    void setImageToSend(const QByteArray& pdfData) { m_imageToSend = pdfData; }
    // The editor quit: nothing outstanding can reach a view any more.
    void mathTypeDidTerminate();

    // The equation's baseline: Baseline when present and not 0, else descent, else 0 (also for data that is
    // no PDF).
    static double baselineForPDFData(const QByteArray& pdfData);
    // The equation's MathML (the XML of its root element), tidied when it is not well-formed; empty when
    // there is none or it cannot be read.
    static QString mathMLStringForPDFData(const QByteArray& pdfData);
    // Both piece-information dictionaries are there.
    static bool pdfDataContainsDesignSciencePieceInfo(const QByteArray& pdfData);
    // Whether this build reads PDF page dictionaries at all.
    static bool canReadEquationData();

private:
    QPointer<platform::TextView> m_editedTextView;
    QMap<QString, QString> m_imageInfo;
    QByteArray m_imageToSend;
};

// The text views' equation operations.
namespace JXBaseTextViewMathType {

// Whether an application with the editor's desktop identifier is installed; asked once per process.
JX_EXPORT bool isMathTypeInstalled();
// Tests set the answer (nothing: ask the desktop again).
JX_EXPORT void setMathTypeInstalledForTesting(std::optional<bool> installed);
JX_EXPORT void registerForMathTypeIntegration();
// The shared helper, or nullptr before registration.
JX_EXPORT JXMathTypeHelper* mathTypeHelper();
// Keeps nothing per document: changes nothing.
JX_EXPORT void stopObservingMathTypeEquationsInDocumentWithID(const QString& documentID);

// The insert command: without the editor, the alert that says it is needed (its second button opens the
// maker's web page).
JX_EXPORT void insertMathTypeEquation(platform::TextView& textView);
// The first image attachment that is a regular file named so; not found when there is none.
JX_EXPORT platform::Range rangeOfMathTypeImageWithName(const platform::AttributedString& text, const QString& filename);
// The name the image at the range is edited under: its own when it is the first image of that name, else a
// new "<prefix>-<unique>.<extension>" that its wrapper takes (copies of one equation are edited apart).
JX_EXPORT QString uniqueFilenameForMathTypeImageAtRange_currentImageFilename(
    platform::MutableAttributedString& text, platform::Range range, const QString& filename);
// A new equation file name with the extension ("pdf" or "pict").
JX_EXPORT QString newMathTypeImageFilename(const QString& extension);
// Replaces the range with the equation image (through the view's change protocol, one undo step named so),
// with the attributes around it and the baseline offset -baseline; false when the view refuses.
JX_EXPORT bool insertMathTypeEquationData_atRange_filename_undoName(platform::TextView& textView,
    const QByteArray& data, platform::Range range, const QString& filename, const QString& undoName);

} // namespace JXBaseTextViewMathType
