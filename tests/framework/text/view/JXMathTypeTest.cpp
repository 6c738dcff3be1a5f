/*
 * Tests equation images at two levels: reading the baseline and MathML out of PDF data, and
 * naming, finding and inserting equations in text. The PDFs come from a small generator, so each
 * test chooses which private values the page carries. Reading them depends on a PDF dictionary
 * reader being built in; without one the reading test is skipped or failed and the insertion test
 * expects no baseline offset. The last test replaces the process-wide alert and URL hooks to
 * follow what the user would be told.
 */
#include "ImageTextSupport.h"

#include "framework/text/JXMathTypeHelper.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UndoManager.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace imagetextsupport;
using platform::Range;

namespace jxmathtypetest {

// A one-page PDF written by hand whose page carries the equation's private dictionaries (either may be
// left out), with correct cross-reference offsets.
QByteArray equationPDF(const QByteArray& baseline, const QByteArray& descent, const QByteArray& mathML)
{
    // Entry i is written as object i + 1, so the order is fixed: catalog 1, page tree 2, page 3,
    // MathML stream 4. The references inside the strings rely on these numbers.
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    QByteArray pieces;
    // Tests for null, not for a value of zero: QByteArray() drops the dictionary while "0" is
    // written out. The reference to the MathML stream goes with it.
    if (!baseline.isNull())
        pieces += "/DesignScience << /LastModified (D:20260101) /Private << /Baseline " + baseline
            + " /MathML 4 0 R >> >> ";
    if (!descent.isNull())
        pieces += "/EGO << /LastModified (D:20260101) /Private << /descent " + descent + " >> >> ";
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 20] /PieceInfo << " + pieces + ">> >>";
    // The length counts the MathML bytes alone, without the line breaks that set them off from the
    // stream keywords.
    objects << "<< /Length " + QByteArray::number(mathML.size()) + " >>\nstream\n" + mathML + "\nendstream";
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number. The first is
        // 9, the length of the header line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The table's own position, which startxref has to repeat near the end of the file.
    const qsizetype xref = pdf.size();
    // Four objects give a count of 5, because the table begins with the free entry for object 0.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry is exactly 20 bytes long, so the offset is padded to ten digits: 9 becomes
    // 0000000009. The space before the line break is part of that length.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Says x = 2. The reading test looks for the element that holds the 2.
const QByteArray mathML = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi><mo>=</mo>"
                          "<mn>2</mn></math>";

} // namespace jxmathtypetest

using namespace jxmathtypetest;

class JXMathType : public TemporaryFolderTest { };

TEST_F(JXMathType, BaselineAndMathMLComeFromTheFirstPage)
{
    if (!JXMathTypeHelper::canReadEquationData())
        SKIP_OR_FAIL_IN_CI() << "built without a PDF dictionary reader";
    const QByteArray pdf = equationPDF("4.5", "3", mathML);
    // Where qpdf is installed it checks the generated file first, so a fault in the generator is
    // not mistaken for one in the reader.
    if (!testtools::findTool(QStringLiteral("qpdf")).isEmpty()) {
        const auto check = testtools::runTool(
            QStringLiteral("qpdf"), {QStringLiteral("--check"), writeFile(QStringLiteral("eq.pdf"), pdf)});
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString();
    }
    // Both values are present here, 4.5 and 3, and the baseline wins over the descent.
    EXPECT_DOUBLE_EQ(JXMathTypeHelper::baselineForPDFData(pdf), 4.5);
    EXPECT_TRUE(JXMathTypeHelper::pdfDataContainsDesignSciencePieceInfo(pdf));
    // Baseline 0 falls back to descent; neither gives 0.
    EXPECT_DOUBLE_EQ(JXMathTypeHelper::baselineForPDFData(equationPDF("0", "3", mathML)), 3);
    EXPECT_DOUBLE_EQ(JXMathTypeHelper::baselineForPDFData(equationPDF(QByteArray(), QByteArray(), mathML)), 0);
    // With the baseline dictionary but no descent dictionary the answer is false, so the baseline
    // alone does not count as piece info here.
    EXPECT_FALSE(JXMathTypeHelper::pdfDataContainsDesignSciencePieceInfo(equationPDF("2", QByteArray(), mathML)));
    // Data that is no PDF reads as 0, the same result as a PDF without either value.
    EXPECT_DOUBLE_EQ(JXMathTypeHelper::baselineForPDFData(QByteArray("not a pdf")), 0);

    const QString read = JXMathTypeHelper::mathMLStringForPDFData(pdf);
    EXPECT_TRUE(read.contains(QStringLiteral("<mn>2</mn>"))) << read.toStdString();
    // The checks above need no XML tool; the ones that follow run xmllint on the text that was
    // read.
    REQUIRE_TOOL("xmllint");
    const auto lint = testtools::runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, read.toUtf8());
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    // Broken MathML is tidied into XML, or nothing.
    const QString tidied
        = JXMathTypeHelper::mathMLStringForPDFData(equationPDF("1", "1", "<math><mi>x</mi><mo>=</math>"));
    // Here the mo element is not closed. An empty result is accepted, but anything returned has to
    // be well-formed.
    if (!tidied.isEmpty()) {
        const auto tidyLint = testtools::runTool(
            QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, tidied.toUtf8());
        EXPECT_EQ(tidyLint.exitCode, 0) << tidied.toStdString();
    }
    // Nothing can be recovered from this input, so the result is an empty string and not the raw
    // bytes.
    EXPECT_TRUE(JXMathTypeHelper::mathMLStringForPDFData(equationPDF("1", "1", "<<<")).isEmpty());
}

TEST_F(JXMathType, EquationsAreNamedFoundAndMadeUniqueByName)
{
    const QString name = JXBaseTextViewMathType::newMathTypeImageFilename(QStringLiteral("pdf"));
    EXPECT_TRUE(name.startsWith(JXMathTypeImageNamePrefix + u'-'));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
    // Two calls with the same extension must give different names, since equations are later
    // looked up by name.
    EXPECT_NE(name, JXBaseTextViewMathType::newMathTypeImageFilename(QStringLiteral("pdf")));

    // Two copies of one equation: the second gets a name of its own before it is edited.
    const QByteArray png = imageFile(20, 10, "PNG");
    // The string is "a", an image, "b" and another image, which puts the attachments at indexes 1
    // and 3.
    platform::MutableAttributedString text;
    text.setAttributedString(platform::AttributedString(QStringLiteral("a\uFFFCb\uFFFC")));
    text.addAttribute(platform::AttachmentAttributeName, platform::identityValue(embedded(png, name)), Range(1, 1));
    text.addAttribute(platform::AttachmentAttributeName, platform::identityValue(embedded(png, name)), Range(3, 1));
    // Both images match, and the search returns the first.
    EXPECT_EQ(JXBaseTextViewMathType::rangeOfMathTypeImageWithName(text, name), Range(1, 1));
    // The first holder of a name keeps it, so asking for index 1 changes nothing.
    EXPECT_EQ(
        JXBaseTextViewMathType::uniqueFilenameForMathTypeImageAtRange_currentImageFilename(text, Range(1, 1), name),
        name);
    // Index 3 repeats a name already in use, so it gets a new one with the same prefix and
    // extension.
    const QString renamed
        = JXBaseTextViewMathType::uniqueFilenameForMathTypeImageAtRange_currentImageFilename(text, Range(3, 1), name);
    EXPECT_NE(renamed, name);
    EXPECT_TRUE(renamed.startsWith(JXMathTypeImageNamePrefix) && renamed.endsWith(QStringLiteral(".pdf")));
    // Finding the new name at index 3 shows that the call also renamed the attachment in the text,
    // besides returning the name.
    EXPECT_EQ(JXBaseTextViewMathType::rangeOfMathTypeImageWithName(text, renamed), Range(3, 1));
    EXPECT_EQ(
        JXBaseTextViewMathType::rangeOfMathTypeImageWithName(text, QStringLiteral("other.pdf")), Range::notFound());
}

TEST_F(JXMathType, InsertedEquationsSitOnTheirBaselineAsOneUndoStep)
{
    const QByteArray pdf = equationPDF("4", "3", mathML);
    // The view starts with an ordinary image at index 2, which the insertion must push along and
    // leave in place.
    ImageTextView text(embedded(imageFile(20, 10, "PNG"), QStringLiteral("photo.png")));
    const QString name = JXBaseTextViewMathType::newMathTypeImageFilename(QStringLiteral("pdf"));
    // Range(1, 0) is empty, so the equation goes in between "a" and "b" and replaces nothing.
    ASSERT_TRUE(JXBaseTextViewMathType::insertMathTypeEquationData_atRange_filename_undoName(
        *text.view, pdf, Range(1, 0), name, QStringLiteral("Insert MathType Equation")));
    EXPECT_EQ(text.storage().string(), QStringLiteral("a\uFFFCb\uFFFCcd"));
    const platform::Attributes attributes = text.storage().attributesAtIndex(1);
    // The equation takes the font of the character before it, so the line's text attributes carry
    // on across the image.
    EXPECT_EQ(attributes.value(platform::FontAttributeName),
        text.storage().attributesAtIndex(0).value(platform::FontAttributeName));
    // A baseline of 4 lowers the image by 4, which brings the equation's baseline onto the line's.
    // Without a reader the baseline is 0 and the image is not moved.
    const double expected = JXMathTypeHelper::canReadEquationData() ? -4 : 0;
    EXPECT_DOUBLE_EQ(attributes.value(platform::BaselineOffsetAttributeName).toDouble(), expected);
    EXPECT_EQ(text.attachmentAt(1)->fileWrapper()->preferredFilename(), name);
    EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Insert MathType Equation"));
    // One undo has to take out the character together with its attributes and attachment.
    text.view->undoManager()->undo();
    EXPECT_EQ(text.storage().string(), QStringLiteral("ab\uFFFCcd"));

    // A view that refuses leaves the text alone.
    text.view->setEditable(false);
    // The refusal is reported through the return value, and the text is compared afterwards to
    // show that nothing was inserted.
    EXPECT_FALSE(JXBaseTextViewMathType::insertMathTypeEquationData_atRange_filename_undoName(
        *text.view, pdf, Range(0, 0), name, QStringLiteral("Insert MathType Equation")));
    EXPECT_EQ(text.storage().string(), QStringLiteral("ab\uFFFCcd"));
}

TEST_F(JXMathType, InsertEquationSaysTheEditorIsNeeded)
{
    QStringList alerts;
    QList<QUrl> opened;
    const auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        alerts.append(alert.messageText + u'|' + alert.buttonTitles().join(u','));
        // Answers as if the second button had been pressed, the one whose title starts with "Go
        // to".
        return platform::Alert::Response {platform::AlertSecondButtonReturn, false};
    });
    platform::Workspace::setURLOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // Forces the answer to "not installed", so the result does not depend on the machine that runs
    // the test.
    JXBaseTextViewMathType::setMathTypeInstalledForTesting(false);
    EXPECT_FALSE(JXBaseTextViewMathType::isMathTypeInstalled());
    ImageTextView text(embedded(imageFile(20, 10, "PNG"), QStringLiteral("photo.png")));
    JXBaseTextViewMathType::insertMathTypeEquation(*text.view);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("This feature requires MathType.|OK,Go to ")));
    // Exactly one address is opened, as a result of the second button.
    EXPECT_EQ(opened, QList<QUrl> {QUrl(MathTypeWebAddress)});
    EXPECT_EQ(text.storage().string(), QStringLiteral("ab\uFFFCcd"));
    // An empty optional removes the forced answer, so later tests do not inherit it.
    JXBaseTextViewMathType::setMathTypeInstalledForTesting(std::nullopt);
    platform::Alert::setPresenter(previous);
    platform::Workspace::setURLOpener({});
}
