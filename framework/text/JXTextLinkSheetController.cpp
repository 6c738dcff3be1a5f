/*
 * Runs a single reusable sheet that reads a link from a text view, lets the user edit it as a type
 * row plus an address, and writes it back. Opening picks a starting address, splits it into prefix
 * label and field, and stores the view until the sheet ends. The buttons go through
 * closeLinkSheet, which refuses to apply text that makes no link, and then to sheetDidEnd, which
 * changes the text storage. The checked row decides how the same field text is read, so prefix,
 * validation and the final link all depend on it.
 */
#include "framework/text/JXTextLinkSheetController.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXGeneralTextViewSupport.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

using platform::Range;

namespace linksheet {

const QString HTTP = QStringLiteral("http://");
const QString HTTPS = QStringLiteral("https://");
const QString FileScheme = QStringLiteral("file://");
const QString MailTo = QStringLiteral("mailto:");

bool isWebAddress(const QString& text)
{
    const QString lower = text.toLower();
    return lower.startsWith(HTTP) || lower.startsWith(HTTPS);
}

// The text of a link value: a URL's, a string itself; empty for anything else.
QString linkText(const QVariant& link)
{
    // Both types occur as link attributes, since linkURL() itself returns a URL for ordinary links
    // and a string for custom ones.
    if (link.metaType().id() == QMetaType::QUrl)
        return link.toUrl().toString();
    if (link.metaType().id() == QMetaType::QString)
        return link.toString();
    return QString();
}

// An address on the clipboard: a URL, else plain text that is one address.
QString clipboardAddress()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return QString();
    // When several URLs were copied, only the first is offered.
    if (data->hasUrls() && !data->urls().isEmpty())
        return data->urls().first().toString();
    const QString text = data->text();
    return !text.isEmpty() && JXStringAdditions::isURL(text) ? text : QString();
}

} // namespace linksheet

JXTextLinkSheetController& JXTextLinkSheetController::sharedInstance()
{
    // Created on the first call and not deleted, so its destructor does not run during shutdown
    // after the application object is gone.
    static JXTextLinkSheetController* shared = new JXTextLinkSheetController();
    return *shared;
}

void JXTextLinkSheetController::loadWindow()
{
    // The members are QPointers: if the dialog is ever destroyed they turn null, and the next call
    // builds a fresh one instead of using dangling widgets.
    if (m_window)
        return;
    auto* dialog = new QDialog();
    dialog->setWindowTitle(platform::localized("Link"));
    dialog->setObjectName(QStringLiteral("LinkSheet"));
    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout();
    auto* types = new QHBoxLayout();
    m_prefixTypeMatrix = new QButtonGroup(dialog);
    const char* const titles[] = {"Web", "File", "Email", "Other"};
    // The button ids are the LinkType values 0 to 3, so the order of the titles has to match that
    // enum; selectedRow() hands the id straight back.
    for (int row = 0; row < 4; ++row) {
        auto* button = new QRadioButton(platform::localized(titles[row]), dialog);
        m_prefixTypeMatrix->addButton(button, row);
        types->addWidget(button);
    }
    form->addRow(platform::localized("Link type:"), types);
    auto* address = new QHBoxLayout();
    m_prefixTextField = new QLabel(dialog);
    m_linkTextField = new QLineEdit(dialog);
    m_linkTextField->setMinimumWidth(320);
    address->addWidget(m_prefixTextField);
    address->addWidget(m_linkTextField, 1);
    form->addRow(platform::localized("Address:"), address);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(platform::localized("Cancel"), dialog);
    auto* apply = new QPushButton(platform::localized("Add Link"), dialog);
    cancel->setProperty("tag", 0);
    apply->setProperty("tag", 1);
    apply->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { closeLinkSheet(0); });
    QObject::connect(apply, &QPushButton::clicked, this, [this] { closeLinkSheet(1); });
    // idClicked comes from user clicks, not from setChecked(). Selecting a row in code therefore
    // neither updates the prefix label nor overwrites the remembered type, and callers of
    // selectRow() set the label themselves.
    QObject::connect(m_prefixTypeMatrix, &QButtonGroup::idClicked, this, [this] { changePrefix(); });
    m_window = dialog;
}

QDialog* JXTextLinkSheetController::window()
{
    loadWindow();
    return m_window;
}

QLineEdit* JXTextLinkSheetController::linkTextField()
{
    loadWindow();
    return m_linkTextField;
}

QLabel* JXTextLinkSheetController::prefixTextField()
{
    loadWindow();
    return m_prefixTextField;
}

int JXTextLinkSheetController::selectedRow() const
{
    // The result is -1 before the window is built and while no button is checked; the prefix
    // methods treat that as no prefix.
    return m_prefixTypeMatrix ? m_prefixTypeMatrix->checkedId() : -1;
}

void JXTextLinkSheetController::selectRow(int row)
{
    loadWindow();
    // A row without a button, such as an out-of-range stored preference, leaves the current choice
    // as it was.
    if (QAbstractButton* button = m_prefixTypeMatrix->button(row))
        button->setChecked(true);
}

QString JXTextLinkSheetController::prefixForCurrentMatrixSelection() const
{
    switch (selectedRow()) {
    case WebLink:
        return m_usesHTTPS ? linksheet::HTTPS : linksheet::HTTP;
    case FileLink:
        return linksheet::FileScheme;
    case EmailLink:
        return linksheet::MailTo;
    default:
        return QString();
    }
}

bool JXTextLinkSheetController::hasPrefixForCurrentMatrixSelection(const QString& text) const
{
    const QString lower = text.toLower();
    switch (selectedRow()) {
    case WebLink:
        // The web row accepts both schemes, whichever one the label shows, so an explicitly typed
        // scheme wins over the label.
        return linksheet::isWebAddress(text);
    case FileLink:
        return lower.startsWith(linksheet::FileScheme);
    case EmailLink:
        return lower.startsWith(linksheet::MailTo);
    case OtherLink:
        // Addresses in this row are typed whole, so they count as complete and nothing is
        // prepended.
        return true;
    default:
        return false;
    }
}

void JXTextLinkSheetController::changePrefix()
{
    loadWindow();
    m_prefixTextField->setText(prefixForCurrentMatrixSelection());
    platform::UserDefaults::standard().setInteger(PLMSelectedTextLinkTypeKey, selectedRow());
}

void JXTextLinkSheetController::fillFieldsFromLinkText(const QString& linkText)
{
    loadWindow();
    const QString lower = linkText.toLower();
    // The whole text goes in first; the branches for known schemes replace it with the remainder,
    // and the last branch keeps it.
    m_linkTextField->setText(linkText);
    if (linksheet::isWebAddress(linkText)) {
        m_usesHTTPS = lower.startsWith(linksheet::HTTPS);
        const QString prefix = m_usesHTTPS ? linksheet::HTTPS : linksheet::HTTP;
        m_prefixTextField->setText(prefix);
        m_linkTextField->setText(QUrl::fromPercentEncoding(linkText.toUtf8()).mid(prefix.size()));
        selectRow(WebLink);
    } else if (lower.startsWith(linksheet::FileScheme)) {
        m_prefixTextField->setText(linksheet::FileScheme);
        const QUrl url(linkText, QUrl::StrictMode);
        m_linkTextField->setText(!url.isValid() ? QString() : url.isLocalFile() ? url.toLocalFile() : url.path());
        selectRow(FileLink);
    } else if (lower.startsWith(linksheet::MailTo)) {
        m_prefixTextField->setText(linksheet::MailTo);
        m_linkTextField->setText(linkText.mid(linksheet::MailTo.size()));
        selectRow(EmailLink);
    } else {
        m_prefixTextField->clear();
        selectRow(OtherLink);
    }
}

void JXTextLinkSheetController::orderFrontWithTextView(platform::TextView* textView)
{
    // A widget that is its own window has no host window to attach the sheet to.
    if (!textView || !textView->textStorage() || textView->window() == textView)
        return;
    // The old sheet ends before the new view is stored, because sheetDidEnd() clears m_textView
    // and would otherwise drop the new one.
    if (m_window && m_window->isVisible() && m_window->windowModality() == Qt::WindowModal) {
        platform::Sheets::endSheet(m_window, 0);
        m_window->hide();
    }
    m_textView = textView;
    loadWindow();

    platform::TextStorage* storage = textView->textStorage();
    const Range selection = textView->selectedRange();
    QVariant link = textView->typingAttributes().value(platform::LinkAttributeName);
    // With a selection, the link of its first character replaces the typing attribute; the bound
    // keeps the index inside the storage.
    if (selection.length > 0 && selection.location < storage->length())
        link = storage->attribute(platform::LinkAttributeName, selection.location);
    QString candidate = linksheet::linkText(link);
    // A custom link gives way only if the clipboard offers an address; otherwise it stays as the
    // starting text.
    if (candidate.isEmpty() || JXURLAdditions::isCustomTextLink(link)) {
        const QString address = linksheet::clipboardAddress();
        if (!address.isEmpty())
            candidate = address;
    }
    // Reset for each opening, since fillFieldsFromLinkText() sets it only for web addresses and an
    // earlier https link would otherwise carry over.
    m_usesHTTPS = false;
    if (!candidate.isEmpty()) {
        fillFieldsFromLinkText(candidate);
    } else {
        m_linkTextField->clear();
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        selectRow(defaults.hasKey(PLMSelectedTextLinkTypeKey) ? int(defaults.integerForKey(PLMSelectedTextLinkTypeKey))
                                                              : int(WebLink));
        m_prefixTextField->setText(prefixForCurrentMatrixSelection());
    }
    m_linkTextField->setFocus();
    platform::Sheets::beginSheet(textView->window(), m_window, [this](qint64 returnCode) { sheetDidEnd(returnCode); });
}

QVariant JXTextLinkSheetController::linkURL() const
{
    if (!m_linkTextField)
        return QVariant();
    QString text = m_linkTextField->text();
    const int row = selectedRow();
    if (row == FileLink) {
        if (text.startsWith(linksheet::FileScheme, Qt::CaseInsensitive))
            text = text.mid(linksheet::FileScheme.size());
        return text.isEmpty() ? QVariant() : QVariant(QUrl::fromLocalFile(text));
    }
    if (text.isEmpty())
        return QVariant();
    QString address = (hasPrefixForCurrentMatrixSelection(text) ? QString() : prefixForCurrentMatrixSelection()) + text;
    if (row == WebLink)
        address = JXStringUtilities::percentEscapedURLString(address);
    // The system's own links stay strings, so that their identifiers keep their case.
    if (JXURLAdditions::isCustomTextLink(QVariant(QUrl(address))))
        return address.contains(QRegularExpression(QStringLiteral("\\s"))) ? QVariant() : QVariant(address);
    const QUrl url(address, QUrl::StrictMode);
    // In the last row a plain word parses as a valid relative URL, so the scheme is checked too.
    if (!url.isValid() || url.scheme().isEmpty())
        return QVariant();
    return url;
}

void JXTextLinkSheetController::closeLinkSheet(qint64 senderTag)
{
    // Only applying is checked, so cancelling works with any text in the field.
    if (senderTag > 0 && !linkURL().isValid()) {
        JXRunAlertPanel(platform::localized("The link does not point to a valid URL."),
            platform::localized("A URL could not be created from the entered text. Please ensure you have typed the "
                                "link correctly."),
            QString(), QString(), QString(), QString());
        return;
    }
    // A visible sheet reaches sheetDidEnd() through the handler given to beginSheet; without one
    // it is called directly.
    if (m_window && m_window->isVisible())
        platform::Sheets::endSheet(m_window, senderTag);
    else
        sheetDidEnd(senderTag);
}

void JXTextLinkSheetController::sheetDidEnd(qint64 returnCode)
{
    platform::TextView* textView = m_textView;
    // Forgotten before any early return, so cancelling releases the view as well.
    m_textView = nullptr;
    if (returnCode != 1 || !textView || !m_linkTextField || m_linkTextField->text().isEmpty())
        return;
    const QVariant url = linkURL();
    platform::TextStorage* storage = textView->textStorage();
    if (!url.isValid() || !storage)
        return;
    const QList<Range> ranges = textView->selectedRanges();
    if (!ranges.isEmpty() && ranges.first().length > 0) {
        storage->beginEditing();
        for (const Range& range : ranges) {
            // Empty ranges carry no characters to link, and a range the view refuses is skipped
            // without stopping the others. Passing nullopt means no replacement text: only
            // attributes change.
            if (range.length == 0 || !textView->shouldChangeTextInRange(range, std::nullopt))
                continue;
            storage->addAttribute(platform::LinkAttributeName, url, range);
            textView->didChangeText();
        }
        storage->endEditing();
    } else {
        const qsizetype caret = ranges.isEmpty() ? 0 : ranges.first().location;
        Range existing = Range::notFound();
        // Both the typing attributes and the character at the caret must carry a link. With a link
        // on characters 5 to 9 and the caret at 10, an unlinked character follows, so new text is
        // inserted instead. The second lookup fills in the link's extent.
        if (textView->typingAttributes().value(platform::LinkAttributeName).isValid() && caret < storage->length()
            && storage->attribute(platform::LinkAttributeName, caret).isValid())
            storage->attribute(platform::LinkAttributeName, caret, &existing, Range(0, storage->length()));
        if (!existing.isNotFound()) {
            // The link under the caret points elsewhere; no text goes in.
            if (existing.length > 0 && textView->shouldChangeTextInRange(existing, std::nullopt)) {
                storage->beginEditing();
                storage->addAttribute(platform::LinkAttributeName, url, existing);
                storage->endEditing();
                textView->didChangeText();
            }
        } else {
            const QList<Range> changeRanges = textView->rangesForUserTextChange();
            const Range range = changeRanges.isEmpty() ? Range(caret, 0) : changeRanges.first();
            QString text = m_linkTextField->text();
            // For web links the inserted text shows the scheme too; for file and e-mail rows the
            // text stays as typed and only the link value has the prefix.
            if (selectedRow() == WebLink && !linksheet::isWebAddress(text))
                text.prepend(prefixForCurrentMatrixSelection());
            if (textView->shouldChangeTextInRange(range, text)) {
                storage->beginEditing();
                storage->replaceCharacters(range, text);
                // The range uses the new text's length, not that of the replaced range: 18
                // characters inserted at 12 give the link range (12, 18).
                storage->addAttribute(platform::LinkAttributeName, url, Range(range.location, text.size()));
                storage->endEditing();
                textView->didChangeText();
            }
        }
    }
    JXGeneralBaseTextViewMethods::textviewsupport::nameUndoAction(*textView, "Link");
}
