/*
 * Runs a window-modal sheet that turns typed text into a custom icon for a set of binder items.
 * The sheet is built at the first request and then reused. Opening it stores the target items and
 * returns at once; the result arrives later, when a button calls closeSheet, which takes the
 * targets, hides the sheet and, for OK, wraps the text in braces and applies it as an icon name.
 * The targets are held only while the sheet is up, and dismissing it by any route clears them.
 */
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"

#include "app/document/PLMProjectUnicodeIcons.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "platform/foundation/Localized.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace unicodeiconsheet {

// The same value as QDialog::Accepted. closeSheet takes any other tag as a cancel.
constexpr int OKResponse = 1;

} // namespace unicodeiconsheet

using namespace unicodeiconsheet;

// Both arguments are kept as references, so the document and the icon list must outlive this
// object.
PLMUnicodeIconSheetManager::PLMUnicodeIconSheetManager(PLMProjectPort& document, PLMProjectUnicodeIcons& icons)
    : m_document(document)
    , m_icons(icons)
{
}

// The window that is the sheet's parent may have deleted it already; the QPointer is then null and
// the delete does nothing. Otherwise the delete also ends the connections whose lambdas capture
// this.
PLMUnicodeIconSheetManager::~PLMUnicodeIconSheetManager()
{
    delete m_sheet.data();
}

// Null until the sheet has been opened once, and again after its window has deleted it. The same
// goes for the three accessors below.
QDialog* PLMUnicodeIconSheetManager::sheet() const
{
    return m_sheet;
}

QLineEdit* PLMUnicodeIconSheetManager::textField() const
{
    return m_textField;
}

QPushButton* PLMUnicodeIconSheetManager::okButton() const
{
    return m_okButton;
}

QPushButton* PLMUnicodeIconSheetManager::charactersButton() const
{
    return m_charactersButton;
}

QString PLMUnicodeIconSheetManager::characterPickerProgram()
{
    for (const QString& program : {QStringLiteral("gnome-characters"), QStringLiteral("kcharselect")})
        if (const QString found = QStandardPaths::findExecutable(program); !found.isEmpty())
            return found;
    return {};
}

void PLMUnicodeIconSheetManager::loadSheet(QWidget* window)
{
    if (m_sheet) {
        // Passing the present window flags keeps the sheet a dialog: setParent without flags would
        // clear the window type and embed it in the window as a plain child. A null window leaves
        // the old parent in place.
        if (window && m_sheet->parentWidget() != window)
            m_sheet->setParent(window, m_sheet->windowFlags());
        return;
    }
    m_sheet = new QDialog(window);
    m_sheet->setObjectName(QStringLiteral("UnicodeIconSheet"));
    m_sheet->setWindowTitle(platform::localized("Icon from Text"));
    m_sheet->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(m_sheet);
    layout->addWidget(new QLabel(platform::localized("Type or paste the characters or emoji to use as the icon:")));
    auto* row = new QHBoxLayout();
    m_textField = new QLineEdit();
    m_textField->setObjectName(QStringLiteral("textField"));
    QFont large = m_textField->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    m_textField->setFont(large);
    row->addWidget(m_textField, 1);
    m_charactersButton = new QPushButton(platform::localized("Characters..."));
    m_charactersButton->setObjectName(QStringLiteral("charactersButton"));
    const QString picker = characterPickerProgram();
    m_charactersButton->setVisible(!picker.isEmpty());
    QObject::connect(m_charactersButton, &QPushButton::clicked, m_charactersButton, [this] {
        // Looked up again at the click, as the program may have been removed since the sheet was
        // built.
        if (const QString program = characterPickerProgram(); !program.isEmpty())
            QProcess::startDetached(program, {});
        // The click moved the focus to the button; giving it back lets the picked characters be
        // pasted straight into the field.
        if (m_textField)
            m_textField->setFocus(Qt::OtherFocusReason);
    });
    row->addWidget(m_charactersButton);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox();
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_okButton = buttons->addButton(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(cancel, &QPushButton::clicked, m_sheet, [this] { closeSheet(0); });
    QObject::connect(m_okButton, &QPushButton::clicked, m_sheet, [this] { closeSheet(OKResponse); });
    // OK only while there is something to apply.
    QObject::connect(m_textField, &QLineEdit::textChanged, m_okButton,
        [this](const QString& text) { m_okButton->setEnabled(!text.isEmpty()); });
    // Escape and the window's close control reject the dialog without passing through closeSheet,
    // so the targets have to be cleared here as well.
    QObject::connect(m_sheet, &QDialog::rejected, m_sheet, [this] { m_targets.clear(); });
}

void PLMUnicodeIconSheetManager::orderFrontForWindow_binderDocuments(
    QWidget* window, const PLMBinderDocumentList& items)
{
    loadSheet(window);
    m_targets = items;
    m_textField->clear();
    // clear() emits textChanged only if there was text to remove. On a new or already empty field
    // the handler doesn't run, so OK has to be disabled explicitly.
    m_okButton->setEnabled(false);
    m_sheet->open();
    m_textField->setFocus(Qt::OtherFocusReason);
}

void PLMUnicodeIconSheetManager::closeSheet(int tag)
{
    if (!m_sheet)
        return;
    // The text and the targets are copied and the member emptied before anything else happens, so
    // no items are left behind for a later run, whatever the tag.
    const QString text = m_textField ? m_textField->text() : QString();
    const PLMBinderDocumentList items = m_targets;
    m_targets.clear();
    // hide() is used instead of accept() or reject(), so the dialog's own accepted and rejected
    // signals are not sent; the response is recorded separately with setResult.
    m_sheet->hide();
    m_sheet->setResult(tag);
    if (tag == OKResponse && !text.isEmpty())
        addIconFromUnicodeString_toBinderDocuments(text, items);
}

// Can be called without the sheet, for any text and items. Empty text is ignored, as it would give
// the bare name "{}".
void PLMUnicodeIconSheetManager::addIconFromUnicodeString_toBinderDocuments(
    const QString& text, const PLMBinderDocumentList& items)
{
    if (text.isEmpty())
        return;
    // The braces make the text an icon name: "★" becomes "{★}". This name is passed where an icon
    // file name would otherwise go.
    const QString name = u'{' + text + u'}';
    m_icons.didUseIconName(name);
    PLMProjectCustomIconsPort::of(m_document).setCustomIconFilename_forBinderDocuments(name, items);
}
