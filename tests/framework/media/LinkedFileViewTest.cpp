// The linked-file view on real files of five kinds: what each is shown as, the title handed to the preview,
// the preview only while the view is in a window, and opening through a recording opener.
#include "framework/media/JXLinkedFileView.h"
#include "framework/media/JXPDFView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Workspace.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Writes one small sample for each kind of preview into the temporary folder before each test, so
// that the tests can check exact sizes and texts.
class LinkedFileViewTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        {
            // The inner block matters: the painter and then the writer are destroyed at its end,
            // which completes the PDF before a test reads it.
            QPdfWriter writer(pathFor(QStringLiteral("a.pdf")));
            QPainter painter(&writer);
            painter.drawText(QPointF(300, 300), QStringLiteral("Page"));
        }
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(pathFor(QStringLiteral("picture.png")));
        writeFile(QStringLiteral("notes.txt"), "Plain notes\nsecond line");
        writeFile(
            QStringLiteral("letter.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Dear {\\b reader}\\par}");
        // 4 + 64 = 68 bytes, the number the icon preview is expected to show in its details.
        writeFile(QStringLiteral("report.docx"), QByteArray("PK\x03\x04", 4) + QByteArray(64, '\0'));
    }

    // It is not shown in these tests; being a child of it is enough for a view to make its
    // preview. As parent it also deletes the views created with new.
    QWidget window;
};

TEST_F(LinkedFileViewTest, ShowsEachKindOfFileAsItCan)
{
    struct Case {
        QString file;
        JXLinkedFileView::PreviewKind kind;
    };
    const QList<Case> cases {
        {QStringLiteral("a.pdf"), JXLinkedFileView::PreviewKind::PDF},
        {QStringLiteral("picture.png"), JXLinkedFileView::PreviewKind::Picture},
        {QStringLiteral("notes.txt"), JXLinkedFileView::PreviewKind::Text},
        {QStringLiteral("letter.rtf"), JXLinkedFileView::PreviewKind::RichText},
        {QStringLiteral("report.docx"), JXLinkedFileView::PreviewKind::Icon},
    };
    // One view serves all the cases, so each pass also checks that the new file's preview takes
    // the place of the former one.
    auto* view = new JXLinkedFileView(&window);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file.toStdString());
        view->setFilePath_title(pathFor(test.file), QString());
        EXPECT_EQ(view->previewKind(), test.kind);
        // The cases below search inside this widget, so a missing preview has to end the test
        // before it is used.
        ASSERT_TRUE(view->previewView());
        QWidget* preview = view->previewView();
        switch (test.kind) {
        case JXLinkedFileView::PreviewKind::PDF: {
            const auto* pdf = preview->findChild<JXPDFView*>();
            ASSERT_TRUE(pdf);
            EXPECT_EQ(pdf->document()->pageCount(), 1);
            EXPECT_FALSE(pdf->allowsMarkUp());
            break;
        }
        case JXLinkedFileView::PreviewKind::Picture: {
            const auto* label = preview->findChild<QLabel*>(QStringLiteral("picture"));
            ASSERT_TRUE(label);
            // The picture keeps its own size of 8 by 6 and is not enlarged to fill the view.
            EXPECT_EQ(label->pixmap().size(), QSize(8, 6));
            break;
        }
        case JXLinkedFileView::PreviewKind::Text: {
            const auto* text = preview->findChild<QPlainTextEdit*>();
            ASSERT_TRUE(text);
            EXPECT_TRUE(text->isReadOnly());
            EXPECT_EQ(text->toPlainText(), QStringLiteral("Plain notes\nsecond line"));
            break;
        }
        case JXLinkedFileView::PreviewKind::RichText: {
            auto* text = preview->findChild<JXBaseTextView*>();
            ASSERT_TRUE(text);
            EXPECT_FALSE(text->isEditable());
            // The control words and the bold group are gone and only their text is left; trimming
            // removes the line end that the closing paragraph mark may leave.
            EXPECT_EQ(text->string().trimmed(), QStringLiteral("Dear reader"));
            break;
        }
        default: {
            const auto* details = preview->findChild<QLabel*>(QStringLiteral("details"));
            ASSERT_TRUE(details);
            // Only the icon case gets here. Its label must contain the file's length, 68 bytes.
            EXPECT_TRUE(details->text().contains(QStringLiteral("68"))) << details->text().toStdString();
            break;
        }
        }
        ASSERT_TRUE(view->openButton());
    }

    // Open hands the file to the desktop's default program.
    QList<QUrl> opened;
    // The recording opener stands in for the desktop, so no program is started. It holds a
    // reference to the local list and is therefore removed again before the list goes out of
    // scope.
    platform::Workspace::setURLOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // The view still holds the last case, report.docx, so the expected address depends on the
    // order of the table.
    QTest::mouseClick(view->openButton(), Qt::LeftButton);
    platform::Workspace::setURLOpener({});
    EXPECT_EQ(opened, QList<QUrl> {QUrl::fromLocalFile(pathFor(QStringLiteral("report.docx")))});
}

TEST_F(LinkedFileViewTest, PreviewsOnlyInAWindowUnderTheTitleGiven)
{
    JXLinkedFileView loose;
    // The path is remembered although no preview is made yet; gaining a parent is what creates it,
    // with no second call to set the file.
    loose.setFilePath(pathFor(QStringLiteral("a.pdf")));
    EXPECT_FALSE(loose.previewView());
    loose.setParent(&window);
    ASSERT_TRUE(loose.previewView());
    // Without a title the file's name without its extension.
    ASSERT_TRUE(loose.previewItem());
    EXPECT_EQ(loose.previewItem()->previewItemTitle(), QStringLiteral("a"));
    // A title set while the preview exists must reach its item at once, without setting the file
    // again.
    loose.setTitle(QStringLiteral("The Manual"));
    EXPECT_EQ(loose.previewItem()->previewItemTitle(), QStringLiteral("The Manual"));
    // Leaving the window ends the preview.
    loose.setParent(nullptr);
    EXPECT_FALSE(loose.previewView());

    // A title without a path makes no preview; a missing file shows its icon.
    auto* empty = new JXLinkedFileView(&window);
    empty->setTitle(QStringLiteral("Nothing"));
    EXPECT_FALSE(empty->previewView());
    // SetUp writes no file of this name. The extension alone would suggest a PDF, so the icon
    // shows that the file's existence counts too.
    empty->setFilePath(pathFor(QStringLiteral("gone.pdf")));
    EXPECT_EQ(empty->previewKind(), JXLinkedFileView::PreviewKind::Icon);

    // An item without a title names its file, extension included.
    EXPECT_EQ(PLMQuickLookItem(QString(), QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))).previewItemTitle(),
        QStringLiteral("a.pdf"));
}
