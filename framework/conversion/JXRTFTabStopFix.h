#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// A repair for RTF writers that write a paragraph's tab stops without their types (a centred, right or
// decimal stop coming out as a left one). Before writing, each paragraph style with such stops is recorded
// under a number and a tag "<::$PLM_TAB_STOPS::<number>::>" is put at the start of its run; after writing,
// each tag is taken out of the RTF and the type words ("\tqc", "\tqr", "\tqdec") are put back in front of
// the tab positions ("\tx<twips>") of the paragraph definition before it.
//
// The platform's own writer (platform::RtfWriter) writes the types, so the probe finds nothing to repair
// there and no RTF output is changed; the repair serves writers that lose them.

// The tab types of the recorded paragraph styles: by entry number (as a decimal string), one string per
// tab stop in the style's order ("\tqdec", "\tqc", "\tqr", or empty for a left stop).
using JXTabStopTypeInfo = QMap<QString, QStringList>;
// An RTF writer: the RTF of a range of a text with document attributes.
using JXRTFWriterFunction
    = std::function<QByteArray(const platform::AttributedString&, platform::Range, const QVariantMap&)>;

namespace JXAttributedStringOSRTFFixes {

// Whether the writer loses tab types: it writes a paragraph with a left, a centred and a right stop
// without "\tqc" and without "\tqr".
JX_EXPORT bool writerLosesTabStopTypes(const JXRTFWriterFunction& writer);
// The probe on the platform's writer, run once per process (its answer kept).
JX_EXPORT bool needsStupidElCapitanTabStopsFix();
// The RTF of the range as the writer writes it, with the tab types put back: the writer writes a copy
// that carries the tags, and the repair runs on its output. Nothing when the writer answers nothing.
JX_EXPORT QByteArray RTFFromRange_documentAttributesRestoringTabStopTypes(const platform::AttributedString& text,
    platform::Range range, const QVariantMap& documentAttributes, const JXRTFWriterFunction& writer);

} // namespace JXAttributedStringOSRTFFixes

namespace JXMutableAttributedStringOSRTFFixes {

// Inserts a tag at the start of every paragraph style run whose stops include one that is not left or
// natural (with the attributes of the run's first character, attachment left out) and answers the tab
// types by tag number from 0; empty when no run needed one.
JX_EXPORT JXTabStopTypeInfo processStupidElCapitanTabStopsFix(platform::MutableAttributedString& text);

} // namespace JXMutableAttributedStringOSRTFFixes

namespace JXMutableStringOSRTFFixes {

// Takes the tags out of the RTF and puts the recorded types in front of the tab positions of the
// paragraph definition ("\pard") before each. A definition whose first unbroken run of tab positions has
// another count than the recorded stops keeps what the writer wrote; a tag without an entry stays, and a tag
// that is never closed ends the repair.
JX_EXPORT void processStupidElCapitanTabStopFixesWithInfo(QString& rtf, const JXTabStopTypeInfo& info);
// The first unbroken run of tab positions ("\tx" and digits, not escaped, followed by white space or a
// backslash) in the range, and the range it covers (not found, length 0, without one).
JX_EXPORT QStringList rtfTXValuesInRange_effectiveRange(
    const QString& rtf, platform::Range range, platform::Range* effectiveRange);

} // namespace JXMutableStringOSRTFFixes
