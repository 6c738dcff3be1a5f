/*
 * Renders a project's title page as a JPEG and its binder as nested HTML lists, and stores both in
 * the package's QuickLook folder. The combined entry point checks or creates that folder and then
 * runs the two savers, which check it again themselves and so also work when called alone. The
 * preview looks up its settings once per save and hands them down the recursive list builder,
 * which filters the items at each level with them. Titles and texts are escaped before they enter
 * the page. Saving changes a single member, the flag that marks the first preview save.
 */
#include "PLMQuickLookWriter.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/FileWritingInParts.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cmath>

using platform::AttributedString;
using platform::Attributes;

namespace plmquicklookwriter {

// All measures are pixels of the thumbnail. A text width of 620 leaves 50 free on either side of
// the 720 wide canvas.
constexpr double canvasWidth = 720;
constexpr double canvasHeight = 944;
constexpr double textWidth = 620;

// Halves away from zero.
double nearest(double value)
{
    return std::round(value);
}

// With an invalid colour, the default, the foreground attribute is left out altogether.
Attributes centredAttributes(const QFont& font, const QColor& color = QColor())
{
    platform::ParagraphStyle style;
    style.setAlignment(platform::TextAlignment::Center);
    Attributes attributes {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    if (color.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, color);
    return attributes;
}

QFont titleFontOfSize(double size)
{
    QFont font = PLMQuickLookWriter::thumbnailBaseFont();
    font.setPointSizeF(size);
    font.setBold(true);
    return font;
}

// Case is ignored, and whatever is not one of the four words, an empty value included, counts as
// false.
bool boolFromText(const QString& value)
{
    const QString lower = value.toLower();
    return lower == QLatin1String("yes") || lower == QLatin1String("on") || lower == QLatin1String("true")
        || lower == QLatin1String("1");
}

// A file that cannot be opened reads as empty text, the same as an empty file; callers cannot tell
// the two apart.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // A byte-order mark names the encoding; otherwise UTF-8 when it decodes, else Latin-1.
    if (std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(data);
    }
    // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes. A
    // Latin-1 file ending in byte E9 therefore fails here and is read again as Latin-1, giving
    // "é".
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() returns a lazy result, and the QString type forces the conversion here. With auto,
    // hasError() below would be asked before any byte was decoded.
    const QString text = utf8.decode(data);
    return utf8.hasError() ? QString::fromLatin1(data) : text;
}

// The path goes to *folder even when the result is false. Only one level is created, so a package
// that does not exist also gives false.
bool ensureQuickLookFolder(const QString& packagePath, QString* folder)
{
    *folder = QDir(packagePath).filePath(QStringLiteral("QuickLook"));
    const QFileInfo info(*folder);
    if (info.exists() && !info.isDir())
        return false;
    if (!info.exists())
        QDir(packagePath).mkdir(QStringLiteral("QuickLook"));
    // QFileInfo caches what it has read, so a fresh one is needed to see the folder just made.
    return QFileInfo(*folder).isDir();
}

// The string as UTF-8 in parts of some hundred kilobytes, never cut inside a surrogate pair.
bool writeInParts(const QString& text, const platform::AtomicFileSink& write)
{
    constexpr qsizetype partLength = 128 * 1024;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype length = std::min(partLength, text.size() - from);
        // Each part is turned into UTF-8 on its own, so a pair split between two parts would be
        // lost. If 131073 units have a high surrogate at index 131071, the parts are 131071 and 2
        // units long. The length shrinks only when text remains after a full part, so it stays
        // above zero and the loop moves on.
        if (from + length < text.size() && text.at(from + length - 1).isHighSurrogate())
            --length;
        if (!write(QStringView(text).mid(from, length).toUtf8()))
            return false;
        from += length;
    }
    return true;
}

} // namespace plmquicklookwriter

PLMQuickLookWriter::PLMQuickLookWriter(PLMProjectPort& document)
    : m_document(document)
{
}

QString PLMQuickLookWriter::settingsFolder() const
{
    return m_settingsFolder.isEmpty() ? JXFileManagerExtensions::processesApplicationSupportFolder(false)
                                      : m_settingsFolder;
}

// One pass over the characters keeps the ampersands it writes from being escaped again.
// Apostrophes stay as they are, so the result fits element text and double-quoted attributes.
QString PLMQuickLookWriter::htmlCompatibleString(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QStringLiteral("&amp;");
            break;
        case '<':
            escaped += QStringLiteral("&lt;");
            break;
        case '>':
            escaped += QStringLiteral("&gt;");
            break;
        case '"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QFont PLMQuickLookWriter::thumbnailBaseFont()
{
    // The first family the font manager finds wins; with neither, the application's default family
    // is used at the same 48 points. Callers set their own size on the copy they get.
    for (const char* name : {"Times", "Times New Roman"}) {
        if (std::optional<QFont> font = platform::FontManager::fontWithName(QString::fromLatin1(name), 48))
            return *font;
    }
    QFont font;
    font.setPointSizeF(48);
    return font;
}

PLMQuickLookWriter::TitleLayout PLMQuickLookWriter::thumbnailTitleLayout(
    const QString& title, const QString& abbreviatedTitle)
{
    using namespace plmquicklookwriter;
    TitleLayout layout;
    layout.text = title.toUpper();
    // Reads the layout's text and font size and overwrites its size and line count, so it has to
    // run again after each change to either of the first two.
    auto measure = [&layout] {
        const AttributedString text(layout.text, centredAttributes(titleFontOfSize(layout.fontSize)));
        layout.size = JXAttributedStringDrawing::sizeWithLayoutManagerForWidth_options_numberOfLines(
            text, textWidth, JXAttributedStringDrawing::UsesLineFragmentOrigin, &layout.lineCount);
    };
    measure();
    if (layout.lineCount >= 4) {
        // The shorter title is tried at the full 64 points before any shrinking, and only if it
        // really has fewer characters than the title.
        if (!abbreviatedTitle.isEmpty() && abbreviatedTitle.size() < title.size()) {
            layout.text = abbreviatedTitle.toUpper();
            measure();
        }
        // Shrinks in steps of 2 from 64 and stops as soon as three lines are enough. The last size
        // tried is 40, after twelve steps.
        while (layout.lineCount >= 4 && layout.fontSize > 40) {
            layout.fontSize -= 2;
            measure();
        }
    }
    if (layout.lineCount > 3) {
        // Still too long at 40 points: the height is cut to that of three lines, and the caller
        // draws with the last one truncated. Five lines measuring 250 together become 250 / 5 * 3
        // = 150. The line count keeps its measured value of 5.
        layout.size.setHeight(std::ceil(layout.size.height() / double(layout.lineCount) * 3));
        layout.truncated = true;
    }
    return layout;
}

// --- Thumbnail ------------------------------------------------------------------------------------------------

bool PLMQuickLookWriter::saveQuickLookThumbnailToProjectURL(const QUrl& projectURL)
{
    using namespace plmquicklookwriter;
    const QString badgePath
        = platform::ResourceBundle::mainBundle().pathForResource(QStringLiteral("Thumbnail-S"), QStringLiteral("png"));
    // Without the badge resource no picture is written at all, whereas a badge file that is found
    // but cannot be decoded merely leaves the badge out further down.
    if (badgePath.isEmpty())
        return false;

    QImage canvas(int(canvasWidth), int(canvasHeight), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The width serves as the height too: white covers the top 720 by 720 square, and the 224 rows
    // below it stay transparent on this canvas.
    painter.fillRect(QRectF(0, 0, canvasWidth, canvasWidth), Qt::white);

    // Title.
    const TitleLayout title = thumbnailTitleLayout(projectTitle(), abbreviatedProjectTitle());
    const double w = title.size.width();
    const double h = title.size.height();
    const double x = nearest((canvasWidth - w) / 2);
    // The title is centred on row 322 whatever its height: at 150 high it starts at 322 - 75 = 247
    // and ends at 397.
    const double y = 322 - nearest(h / 2);
    JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(
        AttributedString(title.text, centredAttributes(titleFontOfSize(title.fontSize))), painter, QRectF(x, y, w, h),
        title.truncated
            ? JXAttributedStringDrawing::UsesLineFragmentOrigin | JXAttributedStringDrawing::TruncatesLastVisibleLine
            : 0);

    // Rules above and below the title.
    double ruleWidth = std::ceil(w + 40);
    // The rules reach 20 pixels past the title on both sides, but are never shorter than 520,
    // which is centred at (720 - 520) / 2 = 100. A title 620 wide gets rules of 660 from column
    // 30; one 400 wide would get 440 and so takes the minimum.
    double ruleLeft = std::floor(x - 20);
    if (ruleWidth < 520) {
        ruleWidth = 520;
        ruleLeft = 100;
    }
    // Both rules are 6 thick and stand 10 clear of the title. For a title from 247 to 397, the
    // upper one covers 231 to 237 and the lower one starts at 407.
    const QRectF upperRule(ruleLeft, std::floor(y - 16), ruleWidth, 6);
    const QRectF lowerRule(ruleLeft, std::ceil(y + h + 10), ruleWidth, 6);
    painter.fillRect(upperRule, Qt::black);
    painter.fillRect(lowerRule, Qt::black);
    // The badge below is fitted against the top edge of the lower rule, not its bottom edge.
    const double y2 = lowerRule.top();

    // Author.
    bool isUserFullName = false;
    QString author = projectAuthor(&isUserFullName);
    if (!author.isEmpty()) {
        const QColor grey = QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
        double size = 48;
        // Captures author and size by reference, so each call builds the text from their current
        // values; measuring again after a change needs nothing else.
        auto authorText = [&] {
            QFont font = thumbnailBaseFont();
            font.setPointSizeF(size);
            return AttributedString(author, centredAttributes(font, grey));
        };
        QSizeF measured = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(authorText(), 0);
        const PLMUserInformation& user = PLMUserInformation::sharedUserInformation();
        // The short form, such as "J. Smith", is built from the user's own names and not from the
        // author string. It may replace the author only when the flag says that the string is the
        // user's full name and both names are filled in.
        if (measured.width() > textWidth && isUserFullName && !user.firstName().isEmpty()
            && !user.lastName().isEmpty()) {
            author = QStringLiteral("%1. %2").arg(user.firstName().left(1), user.lastName());
            measured = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(authorText(), 0);
        }
        // Goes down from 48 to no less than 30 points, nine steps at most. A name still wider than
        // 620 after that is capped to that width and drawn truncated.
        while (measured.width() > textWidth && size > 30) {
            size -= 2;
            measured = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(authorText(), 0);
        }
        const double width = std::min(measured.width(), textWidth);
        // The author's box ends 15 pixels above the upper rule: with the rule at 231 and a height
        // of 55 it covers 161 to 216.
        const QRectF rect(nearest((canvasWidth - width) / 2), std::floor(upperRule.top() - measured.height() - 15),
            width, measured.height());
        JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(authorText(), painter, rect,
            measured.width() > textWidth ? JXAttributedStringDrawing::UsesLineFragmentOrigin
                    | JXAttributedStringDrawing::TruncatesLastVisibleLine
                                         : 0);
    }

    // Badge.
    QImage badge(badgePath);
    if (!badge.isNull()) {
        double margin = 20;
        QSizeF size = badge.size().toSizeF();
        // The 61 is the bottom margin of 20 plus 41 below the top of the lower rule. With that
        // rule at 407, a badge 512 high needs 980 of 944 rows, so it is scaled to 476 with its
        // proportions kept, and starts at 448.
        if (size.height() + y2 + 61 > canvasHeight) {
            const double height = canvasHeight - (y2 + 61);
            size = QSizeF(size.width() * height / size.height(), height);
        } else {
            // A badge that fits gets the wider margin of 40 only if there is room to spare. With
            // the rule at 407, a height of 400 needs 893 rows and gets 40, while 460 would need
            // 953 and keeps 20.
            margin = size.height() + y2 + 86 <= canvasHeight ? 40 : 20;
        }
        const QRectF rect(nearest((canvasWidth - size.width()) / 2), canvasHeight - size.height() - margin,
            size.width(), size.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect, badge);
    }
    painter.end();

    QString folder;
    if (!ensureQuickLookFolder(QDir::cleanPath(projectURL.toLocalFile()), &folder))
        return false;
    // The picture is encoded in memory first, so a failed encoding leaves an existing
    // Thumbnail.jpg untouched. JPEG has no alpha channel, hence the change to an opaque format.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 50))
        return false;
    return platform::writeDataToFileAtomically(jpeg, QDir(folder).filePath(QStringLiteral("Thumbnail.jpg")));
}

// --- Preview --------------------------------------------------------------------------------------------------

QString PLMQuickLookWriter::filledPreviewTemplate(
    const QString& pageTemplate, const QString& title, const QString& list)
{
    static const QString titlePlaceholder = QStringLiteral("{{title}}");
    static const QString listPlaceholder = QStringLiteral("{{list}}");
    QString page;
    qsizetype from = 0;
    while (from < pageTemplate.size()) {
        const qsizetype atTitle = pageTemplate.indexOf(titlePlaceholder, from);
        const qsizetype atList = pageTemplate.indexOf(listPlaceholder, from);
        if (atTitle < 0 && atList < 0)
            break;
        // Takes whichever placeholder comes first. The search goes on behind it in the template
        // and never in the inserted text, so a title that itself contains a placeholder is printed
        // as it is. For "A{{title}}B" and the title "T", the page is "AT" after one round, the
        // search resumes at 1 + 9 = 10, and the tail adds "B".
        const bool isTitle = atList < 0 || (atTitle >= 0 && atTitle < atList);
        const qsizetype at = isTitle ? atTitle : atList;
        page += pageTemplate.mid(from, at - from);
        page += isTitle ? title : list;
        from = at + (isTitle ? titlePlaceholder.size() : listPlaceholder.size());
    }
    page += pageTemplate.mid(from);
    return page;
}

bool PLMQuickLookWriter::saveQuickLookPreviewToProjectURL(const QUrl& projectURL)
{
    const QString templatePath = platform::ResourceBundle::mainBundle().pathForResource(
        QStringLiteral("ql_preview_html"), QStringLiteral("txt"));
    if (templatePath.isEmpty())
        return false;
    QString folder;
    if (!plmquicklookwriter::ensureQuickLookFolder(QDir::cleanPath(projectURL.toLocalFile()), &folder))
        return false;
    // Done once per writer, on the first preview save that gets this far. The result of the
    // removal is ignored, since usually there may be no such file.
    if (m_firstQuickLookSave) {
        QFile::remove(QDir(folder).filePath(QStringLiteral("qlbg.jpg")));
        m_firstQuickLookSave = false;
    }
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly))
        return false;
    const QString pageTemplate = QString::fromUtf8(templateFile.readAll());
    // An empty template counts as a failure, which keeps the existing Preview.html from being
    // replaced by an empty page.
    if (pageTemplate.isEmpty())
        return false;
    const std::optional<QVariantMap> settings = customSettingsInfo();
    // A plain map for the lookups here, in which a missing key reads as false. The optional itself
    // goes on to the list builder, which treats absent settings as no filter.
    const QVariantMap values = settings.value_or(QVariantMap());

    PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController();
    QString list;
    bool listed = false;
    // The outline shows the draft's children if it can. It falls back to the binder's top level
    // when the settings ask for that, when there is no draft folder or when the draft is empty.
    // Without a binder the page is still written, with its title and an empty list.
    if (!values.value(PLMQuickLookAlwaysShowNonDraftItemsKey).toBool() && binder && binder->draftFolder()) {
        const PLMBinderDocumentList children = binder->draftFolder()->binderChildren();
        if (!children.isEmpty()) {
            list = quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
                children, true, settings, nullptr);
            // Set even if the filter dropped every child and the list came back empty; the top
            // level is not used in that case.
            listed = true;
        }
    }
    if (!listed && binder) {
        PLMBinderDocumentList top = binder->contents();
        if (values.value(PLMQuickLookHideDraftKey).toBool())
            top.removeAll(binder->draftFolder());
        if (values.value(PLMQuickLookAlwaysHideResearchKey).toBool())
            top.removeAll(binder->researchFolder());
        if (values.value(PLMQuickLookAlwaysHideTrashKey).toBool())
            top.removeAll(binder->trashFolder());
        // Counted after the hidden folders are gone but before the checkbox filter. The "More"
        // line therefore stands for items beyond the tenth and for filtered ones: with 12
        // available and 9 kept, it appears. Folders hidden by a setting do not cause it.
        const qsizetype available = top.size();
        // The limit of ten applies after filtering and to this level only; children of the kept
        // items are listed in full.
        const PLMBinderDocumentList kept
            = includedBinderDocumentsFromDocuments_customSettingsInfo(top, settings).mid(0, 10);
        list = quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
            kept, true, settings, nullptr);
        if (kept.size() < available)
            list += QStringLiteral("\n<hr/>\n<p class=\"itemText\" align=\"right\">(%1...)</p>")
                        .arg(platform::localized("More"));
    }

    // The template's two placeholders filled in one pass, so that nothing a title or list brings in is
    // taken for a placeholder and the rest of the page (its style sheet's "%" signs) stays as it is. The list
    // (megabytes in a project of thousands of items) is written straight from its string, in parts.
    static const QString listMark = QStringLiteral("{{list}}");
    const QString title = htmlCompatibleString(projectTitle());
    // The list goes between the pieces, so one mark gives two pieces with the list written once,
    // and a template without the mark gives one piece and no list. The pieces hold no list mark
    // any more, which is why the list argument below can be empty.
    const QStringList around = pageTemplate.split(listMark);
    return platform::writeFileAtomically(
        QDir(folder).filePath(QStringLiteral("Preview.html")), [&](const platform::AtomicFileSink& write) {
            for (qsizetype part = 0; part < around.size(); ++part) {
                if (part > 0 && !plmquicklookwriter::writeInParts(list, write))
                    return false;
                if (!write(filledPreviewTemplate(around.at(part), title, QString()).toUtf8()))
                    return false;
            }
            return true;
        });
}

void PLMQuickLookWriter::saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL)
{
    const QString package = QDir::cleanPath(projectURL.toLocalFile());
    const QFileInfo info(QDir(package).filePath(QStringLiteral("QuickLook")));
    if (info.exists() && !info.isDir()) {
        qWarning().noquote() << platform::localized(
            "**QuickLook/Plumener error - the project bundle contains a file entitled QuickLook that is not a "
            "directory.**");
        return;
    }
    if (!info.exists() && !QDir(package).mkdir(QStringLiteral("QuickLook")))
        return;
    // Neither result is looked at, so a thumbnail that fails does not keep the preview from being
    // written.
    saveQuickLookThumbnailToProjectURL(projectURL);
    saveQuickLookPreviewToProjectURL(projectURL);
}

QString PLMQuickLookWriter::quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
    const PLMBinderDocumentList& items, bool isRoot, const std::optional<QVariantMap>& settings,
    bool* lastItemAddedHadText)
{
    // Leaves the caller's flag untouched, so a caller that passes one has to initialise it, as the
    // recursive call below does.
    if (items.isEmpty())
        return {};
    if (lastItemAddedHadText)
        *lastItemAddedHadText = false;
    QString html = QStringLiteral("<ul>\n");
    // An item that is filtered out takes its whole subtree with it, because its children are
    // reached only through it. The last item is judged by the filtered list, so separators do not
    // depend on dropped items.
    const PLMBinderDocumentList included = includedBinderDocumentsFromDocuments_customSettingsInfo(items, settings);
    for (qsizetype index = 0; index < included.size(); ++index) {
        const PLMBinderDocumentPointer& item = included.at(index);
        const bool last = index == included.size() - 1;
        html += QStringLiteral("<li>\n");
        QString title = item->title();
        QString text = JXStringAdditions::drawingString(
            PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item));
        // The synopsis is shown uncut; only the main text, used when there is no synopsis, is
        // limited to 500 characters. The cut comes before the escaping, so it cannot split an
        // entity.
        if (text.isEmpty()) {
            text = JXStringAdditions::drawingString(
                PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item));
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
            if (text.size() > 500)
                text = text.left(500) + QStringLiteral("...");
        }
        // Only an item with neither title nor text gets a substitute title. One that has text but
        // no title is listed by its text alone.
        if (title.isEmpty() && text.isEmpty())
            title = item->displayTitleForMainDocument(&m_document);
        title = htmlCompatibleString(title);
        text = htmlCompatibleString(text);
        if (!title.isEmpty()) {
            const QString cls = isRoot ? QStringLiteral("topLevelItemTitle")
                                       : (item->isLeaf() ? QStringLiteral("itemTitle") : QStringLiteral("folderTitle"));
            html += QStringLiteral("<p class=\"%1\">%2</p>").arg(cls, title);
        }
        if (!text.isEmpty()) {
            if (!title.isEmpty())
                html += QStringLiteral("\n");
            // Each line becomes a paragraph of its own, blank lines included. For an untitled item
            // with two lines, the first gets "itemTextStart" and the second "itemText"; under a
            // title, both get "itemText".
            const QStringList paragraphs = text.split(QLatin1Char('\n'));
            QStringList marked;
            for (qsizetype p = 0; p < paragraphs.size(); ++p) {
                const QString cls
                    = p == 0 && title.isEmpty() ? QStringLiteral("itemTextStart") : QStringLiteral("itemText");
                marked.append(QStringLiteral("<p class=\"%1\">").arg(cls) + paragraphs.at(p) + QStringLiteral("</p>"));
            }
            html += marked.join(QLatin1Char('\n'));
        }
        html += QStringLiteral("\n</li>");
        // First notes the item's own text. If a child list follows, the value is replaced below by
        // that of the child list, since its end is then what stands last on the page.
        if (lastItemAddedHadText && last)
            *lastItemAddedHadText = !text.isEmpty();
        const PLMBinderDocumentList children = item->binderChildren();
        if (!children.isEmpty()) {
            bool childHadText = false;
            const QString childList
                = quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
                    children, false, settings, &childHadText);
            // Empty when the filter removed all the children, in which case neither separator is
            // written.
            if (!childList.isEmpty()) {
                // The class depends on what stands directly above the line: this item's text, or
                // only its title.
                html += QStringLiteral("\n<hr class=\"%1\"/>\n")
                            .arg(text.isEmpty() ? QStringLiteral("afterTitle") : QStringLiteral("afterText"));
                html += childList;
                // This separator leads back to the current level, so its class follows the last
                // descendant printed instead of this item.
                if (!last)
                    html += QStringLiteral("\n<hr class=\"%1\"/>\n")
                                .arg(childHadText ? QStringLiteral("afterText") : QStringLiteral("afterTitle"));
                // Earlier items write here as well, which does no harm: the last item sets the
                // flag afresh in its own turn.
                if (lastItemAddedHadText)
                    *lastItemAddedHadText = childHadText;
            }
        }
        if (!last)
            html += QStringLiteral("\n");
    }
    html += QStringLiteral("\n</ul>");
    // With every item filtered out, only the opening and closing lines are left, and that exact
    // string is turned into an empty result, which callers test for.
    return html == QStringLiteral("<ul>\n\n</ul>") ? QString() : html;
}

// --- Settings -------------------------------------------------------------------------------------------------

QString PLMQuickLookWriter::checkboxFieldIdentifierForTitle(const QString& title) const
{
    // The first field with this title decides. If its type value is not 1, the answer is empty,
    // even if a later field has the same title. An empty title matches nothing.
    for (const QVariant& field : PLMBinderMetadataPort::of(m_document).customMetaDataList()) {
        const QVariantMap map = field.toMap();
        if (!title.isEmpty() && map.value(PLMCustomMetaDataTitleKey).toString() == title)
            return map.value(PLMCustomMetaDataTypeKey).toLongLong() == 1
                ? map.value(PLMCustomMetaDataIdentifierKey).toString()
                : QString();
    }
    return {};
}

std::optional<QVariantMap> PLMQuickLookWriter::settingsFromXMLElementString(
    const QString& xml, bool projectElement) const
{
    platform::XMLElement root;
    if (projectElement) {
        const platform::XMLElement data = platform::XMLElement::fromXMLString(xml);
        if (data.isNull())
            return std::nullopt;
        // The project's string may be the settings element itself or an element that holds it. In
        // the other form the string is a whole document, whose root is taken under any name.
        const QList<platform::XMLElement> found = data.name() == QLatin1String("QuickLookSettings")
            ? QList<platform::XMLElement> {data}
            : data.elementsForName(QStringLiteral("QuickLookSettings"));
        if (found.isEmpty())
            return std::nullopt;
        root = found.first();
    } else {
        root = platform::XMLDocument::fromXMLString(xml).rootElement();
        if (root.isNull())
            return std::nullopt;
    }
    QVariantMap settings;
    // All four switches are entered, a missing element as false, so settings read from XML are
    // never an empty map.
    for (const QString& key : {PLMQuickLookAlwaysShowNonDraftItemsKey, PLMQuickLookHideDraftKey,
             PLMQuickLookAlwaysHideResearchKey, PLMQuickLookAlwaysHideTrashKey}) {
        const QList<platform::XMLElement> elements = root.elementsForName(key);
        settings.insert(key, !elements.isEmpty() && JXBoolFromXMLStringValue(elements.first().stringValue()));
    }
    const QList<platform::XMLElement> checkbox = root.elementsForName(QStringLiteral("CustomMetaDataCheckbox"));
    if (!checkbox.isEmpty()) {
        const QString identifier = checkboxFieldIdentifierForTitle(checkbox.first().stringValue().trimmed());
        // A title that matches no suitable field leaves both checkbox keys out, which means that
        // nothing is filtered.
        if (!identifier.isEmpty()) {
            settings.insert(PLMQuickLookCustomMetaDataFieldIDKey, identifier);
            settings.insert(PLMQuickLookCustomMetaDataShowsKey,
                JXBoolFromXMLStringValue(checkbox.first().attributeForName(QStringLiteral("Shows")).stringValue()));
        }
    }
    return settings;
}

std::optional<QVariantMap> PLMQuickLookWriter::settingsFromText(const QString& text) const
{
    if (text.isEmpty())
        return std::nullopt;
    QVariantMap settings;
    // The two-character line break has to come first in the pattern; otherwise it would split
    // twice and give an empty line in between.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('='));
        // Skips blank lines and lines with more than one equals sign, so a value cannot contain
        // that character. Text without a single usable line gives an empty map, not nullopt.
        if (parts.size() != 2)
            continue;
        QString key = parts.at(0).trimmed();
        const QString value = parts.at(1).trimmed();
        // The text form has a shorter name for this key: "CheckboxShows = yes" is stored as
        // CustomMetaDataShows with true.
        if (key == QLatin1String("CheckboxShows"))
            key = PLMQuickLookCustomMetaDataShowsKey;
        if (key == PLMQuickLookAlwaysShowNonDraftItemsKey || key == PLMQuickLookHideDraftKey
            || key == PLMQuickLookAlwaysHideResearchKey || key == PLMQuickLookAlwaysHideTrashKey
            || key == PLMQuickLookCustomMetaDataShowsKey) {
            settings.insert(key, plmquicklookwriter::boolFromText(value));
        } else if (key == QLatin1String("CustomMetaDataCheckbox")) {
            const QString identifier = checkboxFieldIdentifierForTitle(value);
            if (!identifier.isEmpty())
                settings.insert(PLMQuickLookCustomMetaDataFieldIDKey, identifier);
        }
    }
    return settings;
}

std::optional<QVariantMap> PLMQuickLookWriter::customSettingsInfo() const
{
    const QString userData = PLMProjectModelsPort::of(m_document).projectContents().userProjectDataXMLString;
    // The first source that yields settings is used alone; the sources are not merged. User data
    // without a settings element falls through to the files.
    if (!userData.trimmed().isEmpty()) {
        if (std::optional<QVariantMap> settings = settingsFromXMLElementString(userData, true))
            return settings;
    }
    const QDir folder(settingsFolder());
    // A QDir with an empty path means the current directory, so without this check the files would
    // be looked for there.
    if (settingsFolder().isEmpty())
        return std::nullopt;
    const QString xmlPath = folder.filePath(QStringLiteral("qlSettings.xml"));
    if (QFileInfo(xmlPath).isFile()) {
        if (std::optional<QVariantMap> settings
            = settingsFromXMLElementString(plmquicklookwriter::readText(xmlPath), false))
            return settings;
    }
    const QString textPath = folder.filePath(QStringLiteral("qlSettings.txt"));
    if (QFileInfo(textPath).isFile())
        return settingsFromText(plmquicklookwriter::readText(textPath));
    return std::nullopt;
}

bool PLMQuickLookWriter::includesBinderDocument_customSettingsInfo(
    const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& settings) const
{
    if (!item)
        return false;
    // Special root folders pass whatever the checkbox filter says; the preview's hide switches
    // deal with them separately.
    if (item->isSpecialRootFolderType())
        return true;
    if (!settings || !settings->contains(PLMQuickLookCustomMetaDataFieldIDKey))
        return true;
    const QString identifier = settings->value(PLMQuickLookCustomMetaDataFieldIDKey).toString();
    // The field's default state is passed along for the item's lookup. It stays false if the
    // project has no field with this identifier.
    bool defaultState = false;
    for (const QVariant& field : PLMBinderMetadataPort::of(m_document).customMetaDataList()) {
        const QVariantMap map = field.toMap();
        if (map.value(PLMCustomMetaDataIdentifierKey).toString() == identifier)
            defaultState = map.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool();
    }
    // Shows chooses the side: true lists the items whose box is ticked, false or a missing key
    // those whose box is not.
    return item->boolForCustomMetaDataKey_defaultState(identifier, defaultState)
        == settings->value(PLMQuickLookCustomMetaDataShowsKey).toBool();
}

PLMBinderDocumentList PLMQuickLookWriter::includedBinderDocumentsFromDocuments_customSettingsInfo(
    const PLMBinderDocumentList& items, const std::optional<QVariantMap>& settings) const
{
    // Without settings the list is returned as it came, null entries included; the loop below
    // drops those.
    if (!settings || settings->isEmpty())
        return items;
    PLMBinderDocumentList included;
    for (const PLMBinderDocumentPointer& item : items) {
        if (includesBinderDocument_customSettingsInfo(item, settings))
            included.append(item);
    }
    return included;
}
