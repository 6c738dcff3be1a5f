/*
 * Turns one text, script or outline file into several binder documents and inserts them into the
 * project, with an options view whose tabs say how to cut each kind of file. An import picks a
 * route from the file's extension, and for text files also from the state of the option widgets.
 * The separator, FCF, FDX and Fountain splits save their items one by one through writeItem and
 * return the ones that were written, and the entry point then inserts that list at the requested
 * place. Two routes, rich text by outline and plain text by Markdown headings, go to their own
 * import methods with the parent and index instead. The FDX and Fountain splits also leave the
 * title page item and its fields in members, which the entry point reads after the insertion.
 */
#include "app/importpanels/PLMImportSplitter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/import/PLMOutlineEntries.h"
#include "app/import/PLMScriptTitlePage.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/script/JXFCFReader.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainReader.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QTextOption>
#include <QVBoxLayout>

using platform::AttributedString;

namespace {

// The position in this list is the element's tag: 0 is General, 1 is Scene Heading. The tag is
// stored in the user defaults and passed to the FCF reader, so reordering the list or inserting a
// name in the middle would change what a saved choice means. The names are also the keys for
// localization.
const QStringList& scriptElementNames()
{
    static const QStringList names {QStringLiteral("General"), QStringLiteral("Scene Heading"),
        QStringLiteral("Action"), QStringLiteral("Character"), QStringLiteral("Parenthetical"),
        QStringLiteral("Dialogue"), QStringLiteral("Transition"), QStringLiteral("Cast List"), QStringLiteral("Act")};
    return names;
}

bool isSplitRichTextExtension(const QString& extension)
{
    static const QStringList rich {
        QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt")};
    return rich.contains(extension);
}

// Accepts a file by its extension first, then by its detected type, so a file with an unlisted
// extension still counts as plain text when its type conforms to text/plain or to one of the
// custom types. Extensions are compared as given, so callers pass them in lower case.
bool isSplitPlainTextFile(const QString& path, const QString& extension)
{
    static const QStringList plain {
        QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("mmd"), QStringLiteral("markdown")};
    if (plain.contains(extension))
        return true;
    const QString type = PLMAcceptableTextTypes::typeForFileAtPath(path);
    return PLMAcceptableTextTypes::type_conformsToOneOf(type, {QStringLiteral("text/plain")})
        || PLMAcceptableTextTypes::type_conformsToOneOf(type, PLMAcceptableTextTypes::acceptableCustomPlainTextTypes());
}

// Separators are typed with their invisible characters shown, and nothing is substituted.
QPlainTextEdit* makeSplitSeparatorView(const QString& name, QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    QTextOption option = view->document()->defaultTextOption();
    option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators);
    // defaultTextOption returns a copy, so the changed flags take effect only once the option is
    // set back on the document.
    view->document()->setDefaultTextOption(option);
    view->setFixedHeight(view->fontMetrics().lineSpacing() * 3);
    // The Tab key moves the focus on instead of typing a tab, so a separator that contains a tab
    // has to be pasted in.
    view->setTabChangesFocus(true);
    return view;
}

// Gives an item the dates of the file it came from. Some file systems record no birth time, in
// which case the modification time stands in for the creation date.
void takeSplitFileDates(const PLMBinderDocumentPointer& item, const QString& path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const QDateTime born = info.birthTime();
    item->setCreatedDate(born.isValid() ? born : modified);
    if (modified.isValid())
        item->setModifiedDate(modified);
}

// Picks a title in three steps: the given one, else a line taken from the trimmed text, else a
// localized placeholder. The result is therefore non-empty as long as the placeholder's
// translation is.
QString splitSceneTitle(const QString& title, const QString& text)
{
    if (!title.isEmpty())
        return title;
    const QString line = JXStringAdditions::titleStringFromString(text.trimmed());
    return line.isEmpty() ? platform::localized("Untitled Scene") : line;
}

// A section of a Fountain script that comes before a scene heading but is not the title of that scene (a
// section with no scene of its own before the next one: "# Act One" above "## Arrival"), with its synopses.
struct SectionWithoutScene {
    QString title;
    // The number of hashes in front of the section, at least 1.
    qint64 level = 1;
    // One entry per synopsis line, without its leading marker, so that the entries can be compared
    // with the lines of a scene's synopsis.
    QStringList synopses;
};

// For each scene heading of the script in order, its line and the sections before it that the scene's title
// leaves out, read as the script is read whole with its section and synopsis lines kept.
struct HeadingSections {
    // The heading line as it stands in the converted text. fountainSplit matches it against the
    // start of a scene's text.
    QString heading;
    QList<SectionWithoutScene> sections;
};
// Walks the converted script line by line, collecting sections in a pending list until a scene
// heading closes it. With "# Act One", "## Arrival" and then a heading, pending holds both
// sections, Arrival is removed as the scene's own title, and the heading is stored with Act One at
// level 1.
QList<HeadingSections> sectionsWithoutScenes(const QString& fountain, const QVariantMap& attributes)
{
    // The last argument keeps the temporary element attributes on the text. The loop below tells
    // sections, synopses and headings apart by them and would find nothing without them.
    const platform::MutableAttributedString text = JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, attributes, true, false);
    QList<HeadingSections> perHeading;
    QList<SectionWithoutScene> pending;
    const QString& s = text.string();
    for (qsizetype start = 0; start < s.size();) {
        qsizetype end = s.indexOf(QLatin1Char('\n'), start);
        // The last line may have no newline. Its end is then the end of the text, and start = end
        // + 1 ends the loop.
        if (end < 0)
            end = s.size();
        const QString line = s.mid(start, end - start);
        // An empty line has no character of its own to ask for an attribute, so it gets an empty
        // element name and matches none of the cases.
        const QString element
            = end > start ? text.attribute(JXFountainElementTypeAttributeName, start).toString() : QString();
        if (element == QLatin1String("SectionMarker")) {
            const qsizetype level = JXFountainReader::numberOfFountainHashesAtStartOfLine(line);
            // The level doubles as the length of the hash prefix: "## Arrival" gives level 2 and
            // the title "Arrival". A title left empty here gets a placeholder in fountainSplit.
            pending.append({line.mid(level).trimmed(), std::max<qint64>(1, level), {}});
        } else if (element == QLatin1String("Synopsis") && !pending.isEmpty()) {
            pending.last().synopses.append(line.mid(2));
        } else if (element == QLatin1String("SceneHeading")) {
            // The last section is the scene's own title.
            if (!pending.isEmpty())
                pending.removeLast();
            // An entry is added for a heading even when no sections are left over, because
            // fountainSplit steps through this list one heading at a time and would pair later
            // scenes with the wrong sections if one were left out.
            perHeading.append({line, pending});
            pending.clear();
        }
        start = end + 1;
    }
    return perHeading;
}

} // namespace

PLMImportSplitter::PLMImportSplitter(PLMImportPanelsController& controller)
    : m_controller(controller)
{
}

PLMImportSplitter::~PLMImportSplitter() = default;

// Registers the factory through which a splitter is created for a controller, so that callers need
// only the PLMImportSplitting interface.
void PLMImportSplitter::install()
{
    setImportSplittingMaker([](PLMImportPanelsController& controller) -> std::unique_ptr<PLMImportSplitting> {
        return std::make_unique<PLMImportSplitter>(controller);
    });
}

PLMProjectPort& PLMImportSplitter::project() const
{
    return m_controller.project();
}

// --- The options ---------------------------------------------------------------------------------------------

void PLMImportSplitter::makeAccessoryView()
{
    // Builds the view on first use. The option accessors call this method first, so an import or a
    // setter works even if the options were never shown, and repeated calls cost nothing.
    if (m_accessoryView)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Seeds the defaults before they are read. An empty separator counts as missing and becomes
    // "#". The script element has to be tested for presence rather than value, because 0 is a
    // valid tag (General).
    if (defaults.stringForKey(PLMImportAndSplitSeparator).isEmpty())
        defaults.setString(PLMImportAndSplitSeparator, QStringLiteral("#"));
    if (!defaults.objectForKey(PLMImportAndSplitScriptSeparator).isValid())
        defaults.setObject(PLMImportAndSplitScriptSeparator, qint64(1));
    const QString separator = defaults.stringForKey(PLMImportAndSplitSeparator);

    // Assigned before any control is built: selectScriptSeparatorElement, used further down, calls
    // makeAccessoryView again, and that nested call returns early only because this member is
    // already set.
    m_accessoryView = std::make_unique<QWidget>();
    m_accessoryView->setObjectName(QStringLiteral("importAndSplitAccessoryView"));
    auto* outer = new QVBoxLayout(m_accessoryView.get());
    m_tabView = new QTabWidget(m_accessoryView.get());
    m_tabView->setObjectName(QStringLiteral("importSplitAtTabView"));
    outer->addWidget(m_tabView);
    const auto addTab = [this](const QString& identifier, const QString& label) {
        auto* page = new QWidget(m_tabView);
        // The page's object name is the key by which selectOptionsForFile finds the tab, so both
        // places must use the same identifiers.
        page->setObjectName(identifier);
        m_tabView->addTab(page, label);
        return page;
    };
    // Saves a separator as it is edited. The three separator views share one default, so the
    // latest non-empty edit is what they start with when the view is next built. An emptied field
    // is not saved, but it still applies to the current import. Connecting after the initial
    // setPlainText keeps the set-up from writing to the defaults.
    const auto keepSeparator = [](QPlainTextEdit* view) {
        QObject::connect(view, &QPlainTextEdit::textChanged, view, [view] {
            if (!view->toPlainText().isEmpty())
                platform::UserDefaults::standard().setString(PLMImportAndSplitSeparator, view->toPlainText());
        });
    };

    {
        QWidget* page = addTab(QStringLiteral("STANDARDTEXT"), platform::localized("Text"));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(platform::localized("Split the file at this separator:"), page));
        m_genericSeparatorTextView = makeSplitSeparatorView(QStringLiteral("genericSeparatorTextView"), page);
        m_genericSeparatorTextView->setPlainText(separator);
        keepSeparator(m_genericSeparatorTextView);
        layout->addWidget(m_genericSeparatorTextView);
        layout->addStretch();
    }
    {
        QWidget* page = addTab(QStringLiteral("RTF"), platform::localized("Rich Text"));
        auto* layout = new QVBoxLayout(page);
        auto* rows = new QButtonGroup(page);
        m_rtfOutlineRow = new QRadioButton(platform::localized("Split by outline levels (headings)"), page);
        m_rtfOutlineRow->setObjectName(QStringLiteral("rtfSplitByOutlineRow"));
        m_rtfSeparatorRow = new QRadioButton(platform::localized("Split at separator"), page);
        m_rtfSeparatorRow->setObjectName(QStringLiteral("rtfSplitAtSeparatorRow"));
        rows->addButton(m_rtfOutlineRow, 0);
        rows->addButton(m_rtfSeparatorRow, 1);
        m_rtfSeparatorRow->setChecked(true);
        m_rtfOutlineDeletesTitlesButton
            = new QCheckBox(platform::localized("Use first paragraphs as titles and remove them from the text"), page);
        m_rtfOutlineDeletesTitlesButton->setObjectName(QStringLiteral("rtfOutlineDeletesTitlesButton"));
        m_rtfSplitLabel = new QLabel(platform::localized("Separator:"), page);
        m_rtfSeparatorTextView = makeSplitSeparatorView(QStringLiteral("rtfSeparatorTextView"), page);
        m_rtfSeparatorTextView->setPlainText(separator);
        keepSeparator(m_rtfSeparatorTextView);
        layout->addWidget(m_rtfOutlineRow);
        layout->addWidget(m_rtfOutlineDeletesTitlesButton);
        layout->addWidget(m_rtfSeparatorRow);
        layout->addWidget(m_rtfSplitLabel);
        layout->addWidget(m_rtfSeparatorTextView);
        // idClicked fires for clicks, not for setChecked. Code that changes a row itself must
        // therefore call changeImportAndSplitOption, as the setters below do.
        QObject::connect(rows, &QButtonGroup::idClicked, page, [this](int) { changeImportAndSplitOption(); });
    }
    {
        QWidget* page = addTab(QStringLiteral("PLAINTEXT"), platform::localized("Plain Text"));
        auto* layout = new QVBoxLayout(page);
        auto* rows = new QButtonGroup(page);
        m_plainTextHeadingsRow = new QRadioButton(platform::localized("Split by Markdown headings"), page);
        m_plainTextHeadingsRow->setObjectName(QStringLiteral("plainTextSplitByHeadingsRow"));
        m_plainTextSeparatorRow = new QRadioButton(platform::localized("Split at separator"), page);
        m_plainTextSeparatorRow->setObjectName(QStringLiteral("plainTextSplitAtSeparatorRow"));
        rows->addButton(m_plainTextHeadingsRow, 0);
        rows->addButton(m_plainTextSeparatorRow, 1);
        m_plainTextHeadingsRow->setChecked(true);
        m_convertMarkdownSplitButton = new QCheckBox(platform::localized("Convert Markdown to rich text"), page);
        m_convertMarkdownSplitButton->setObjectName(QStringLiteral("convertMarkdownSplitButton"));
        m_plainTextSplitLabel = new QLabel(platform::localized("Separator:"), page);
        m_plainTextSeparatorTextView = makeSplitSeparatorView(QStringLiteral("plainTextSeparatorTextView"), page);
        m_plainTextSeparatorTextView->setPlainText(separator);
        keepSeparator(m_plainTextSeparatorTextView);
        layout->addWidget(m_plainTextHeadingsRow);
        layout->addWidget(m_convertMarkdownSplitButton);
        layout->addWidget(m_plainTextSeparatorRow);
        layout->addWidget(m_plainTextSplitLabel);
        layout->addWidget(m_plainTextSeparatorTextView);
        QObject::connect(rows, &QButtonGroup::idClicked, page, [this](int) { changeImportAndSplitOption(); });
    }
    {
        QWidget* page = addTab(QStringLiteral("SCRIPT"), platform::localized("Final Draft"));
        auto* layout = new QFormLayout(page);
        m_FCFSeparatorElementPopUp = new QComboBox(page);
        m_FCFSeparatorElementPopUp->setObjectName(QStringLiteral("FCFSeparatorElementPopUp"));
        const QStringList& names = scriptElementNames();
        // The tag is attached to the entry as data, so the choice can be stored and restored
        // independently of the translated label.
        for (qsizetype tag = 0; tag < names.size(); ++tag)
            m_FCFSeparatorElementPopUp->addItem(platform::localized(names.at(tag)), qint64(tag));
        // The saved element is selected before the change signal is connected, so restoring it
        // does not write it back to the defaults.
        selectScriptSeparatorElement(defaults.objectForKey(PLMImportAndSplitScriptSeparator).toLongLong());
        QObject::connect(m_FCFSeparatorElementPopUp.data(), &QComboBox::currentIndexChanged, page, [this](int) {
            platform::UserDefaults::standard().setObject(
                PLMImportAndSplitScriptSeparator, m_FCFSeparatorElementPopUp->currentData().toLongLong());
        });
        layout->addRow(platform::localized("Split at element:"), m_FCFSeparatorElementPopUp);
    }
    {
        QWidget* page = addTab(QStringLiteral("FOUNTAIN"), platform::localized("Fountain"));
        auto* layout = new QVBoxLayout(page);
        auto* label = new QLabel(platform::localized("Each scene becomes a script item (the title page is not "
                                                     "imported)."),
            page);
        label->setWordWrap(true);
        layout->addWidget(label);
        layout->addStretch();
    }
    {
        QWidget* page = addTab(QStringLiteral("OPML"), platform::localized("OPML"));
        auto* layout = new QVBoxLayout(page);
        auto* label = new QLabel(platform::localized("Each outline entry becomes an item."), page);
        label->setWordWrap(true);
        layout->addWidget(label);
        layout->addStretch();
    }
    // Brings the dependent controls in line with the initial rows: the rich text separator is
    // editable and its title option is off, while for plain text the separator is read-only and
    // the Markdown option is available.
    changeImportAndSplitOption();
}

// The splitter keeps ownership of the returned widget, which is destroyed together with it.
QWidget* PLMImportSplitter::accessoryView()
{
    makeAccessoryView();
    return m_accessoryView.get();
}

QTabWidget* PLMImportSplitter::importSplitAtTabView()
{
    makeAccessoryView();
    return m_tabView.data();
}

// Matches the controls to the chosen rows. In both tabs the separator field and the check box are
// opposites: the field applies to separator splits, the check box to outline or heading splits. A
// field that does not apply is made read-only, so its text can still be selected and copied.
void PLMImportSplitter::changeImportAndSplitOption()
{
    const auto enable = [](QPlainTextEdit* view, QLabel* label, bool enabled) {
        view->setReadOnly(!enabled);
        QPalette palette = view->palette();
        palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
        const QColor text = view->palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        palette.setColor(QPalette::Active, QPalette::Text, text);
        palette.setColor(QPalette::Inactive, QPalette::Text, text);
        view->setPalette(palette);
        label->setEnabled(enabled);
    };
    const bool rtfSeparator = m_rtfSeparatorRow->isChecked();
    enable(m_rtfSeparatorTextView, m_rtfSplitLabel, rtfSeparator);
    m_rtfOutlineDeletesTitlesButton->setEnabled(!rtfSeparator);
    const bool plainSeparator = m_plainTextSeparatorRow->isChecked();
    enable(m_plainTextSeparatorTextView, m_plainTextSplitLabel, plainSeparator);
    m_convertMarkdownSplitButton->setEnabled(!plainSeparator);
}

// Shows the tab that fits the file, in nearly the same order of tests as the import itself.
// "Draft.MD" has the suffix "MD", lowered to "md", and so opens PLAINTEXT. An empty path or an
// unrecognized type opens STANDARDTEXT. A new file kind has to be added both here and in the
// import, or the tab shown would not be the one whose options apply.
void PLMImportSplitter::selectOptionsForFile(const QString& path)
{
    makeAccessoryView();
    const QString extension = QFileInfo(path).suffix().toLower();
    QString identifier = QStringLiteral("STANDARDTEXT");
    if (path.isEmpty())
        identifier = QStringLiteral("STANDARDTEXT");
    else if (extension == QLatin1String("fdx") || extension == QLatin1String("fcf"))
        identifier = QStringLiteral("SCRIPT");
    else if (extension == QLatin1String("fountain") || extension == QLatin1String("spmd"))
        identifier = QStringLiteral("FOUNTAIN");
    else if (extension == QLatin1String("opml"))
        identifier = QStringLiteral("OPML");
    else if (isSplitRichTextExtension(extension))
        identifier = QStringLiteral("RTF");
    else if (isSplitPlainTextFile(path, extension))
        identifier = QStringLiteral("PLAINTEXT");
    for (int tab = 0; tab < m_tabView->count(); ++tab) {
        if (m_tabView->widget(tab)->objectName() == identifier)
            m_tabView->setCurrentIndex(tab);
    }
}

bool PLMImportSplitter::splitsRichTextByOutline()
{
    makeAccessoryView();
    return m_rtfOutlineRow->isChecked();
}

// Checking one row unchecks the other through their button group. The explicit refresh is needed
// because no click signal is sent.
void PLMImportSplitter::setSplitsRichTextByOutline(bool outline)
{
    makeAccessoryView();
    (outline ? m_rtfOutlineRow : m_rtfSeparatorRow)->setChecked(true);
    changeImportAndSplitOption();
}

bool PLMImportSplitter::splitsPlainTextByMarkdownHeadings()
{
    makeAccessoryView();
    return m_plainTextHeadingsRow->isChecked();
}

void PLMImportSplitter::setSplitsPlainTextByMarkdownHeadings(bool headings)
{
    makeAccessoryView();
    (headings ? m_plainTextHeadingsRow : m_plainTextSeparatorRow)->setChecked(true);
    changeImportAndSplitOption();
}

void PLMImportSplitter::setOutlineDeletesTitles(bool deletes)
{
    makeAccessoryView();
    m_rtfOutlineDeletesTitlesButton->setChecked(deletes);
}

void PLMImportSplitter::setConvertsMarkdown(bool convert)
{
    makeAccessoryView();
    m_convertMarkdownSplitButton->setChecked(convert);
}

// Each call also runs the save handler, so the default ends up as the last non-empty argument.
// With "#", "***" and an empty plain text separator, "#" is stored, then "***", and the empty one
// is skipped, which leaves "***".
void PLMImportSplitter::setSeparators(const QString& generic, const QString& richText, const QString& plainText)
{
    makeAccessoryView();
    m_genericSeparatorTextView->setPlainText(generic);
    m_rtfSeparatorTextView->setPlainText(richText);
    m_plainTextSeparatorTextView->setPlainText(plainText);
}

// findData returns -1 for an unknown tag. Index 1, Scene Heading, is chosen then, so the pop-up
// always has a selection for the script splits to read.
void PLMImportSplitter::selectScriptSeparatorElement(qint64 tag)
{
    makeAccessoryView();
    const int index = m_FCFSeparatorElementPopUp->findData(tag);
    m_FCFSeparatorElementPopUp->setCurrentIndex(index < 0 ? 1 : index);
}

// Turns a pop-up label back into the element name that the FDX converter is given. A label that
// matches no translation is returned unchanged.
QString PLMImportSplitter::importAndSplitScriptElementNameFromLocalizedName(const QString& name)
{
    for (const QString& element : scriptElementNames()) {
        if (platform::localized(element) == name)
            return element;
    }
    return name;
}

// --- Choosing the split --------------------------------------------------------------------------------------

PLMBinderDocumentList PLMImportSplitter::importAndSplitFile_intoParent_atIndex(
    const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // The options are read straight from the widgets below, so the widgets must exist even when no
    // panel was shown.
    makeAccessoryView();
    // Results of an earlier import are cleared first. A title page left in the member would
    // otherwise be made the compile title page of a script that has none.
    m_lastAlertMessage.clear();
    m_titlePageItem.reset();
    m_titlePageFields.clear();
    const QString extension = QFileInfo(path).suffix().toLower();
    PLMBinderDocumentList items;
    if (extension == QLatin1String("fcf")) {
        items = FCFSplit(path);
    } else if (extension == QLatin1String("fdx")) {
        items = FDXSplit(path);
    } else if (extension == QLatin1String("fountain") || extension == QLatin1String("spmd")) {
        items = fountainSplit(path);
    } else if (extension == QLatin1String("opml")) {
        // A file that cannot be read as an outline leaves the list empty, and nothing is inserted.
        if (std::optional<PLMBinderDocumentList> outline = m_controller.binderDocumentsFromOPMLFile(path))
            items = *outline;
    } else {
        const bool rich = isSplitRichTextExtension(extension);
        // The shared MIME database has rich text inherit plain text; split by its extension, it is rich only.
        const bool plain = !rich && isSplitPlainTextFile(path, extension);
        // The outline import receives the parent and index, and its result is returned directly,
        // past the shared insertion below. The Markdown headings import further down works the
        // same way.
        if (rich && m_rtfOutlineRow->isChecked())
            return importRichTextOutlineFromFile_intoParent_atIndex(path, parent, index);
        if (rich && !plain)
            items = separatorSplit(path, m_rtfSeparatorTextView->toPlainText());
        else if (!rich && !plain)
            items = separatorSplit(path, m_genericSeparatorTextView->toPlainText());
        else if (m_plainTextHeadingsRow->isChecked())
            return importMultiMarkdownFile_intoParent_atIndex(path, parent, index);
        else
            items = separatorSplit(path, m_plainTextSeparatorTextView->toPlainText());
    }
    // An empty list means that nothing could be read or written, and the project and its undo
    // actions are then left alone. The undo actions are cleared only once the items are in.
    if (!items.isEmpty()) {
        PLMImportProjectPort::of(project()).insertBinderDocuments_inParent_atIndex(items, parent, index);
        PLMImportProjectPort::of(project()).removeAllUndoActions();
        // A script's title page that opens the draft is the title page of its compiles again.
        if (m_titlePageItem)
            PLMScriptTitlePage::makeCompileTitlePage(project(), m_titlePageItem, m_titlePageFields);
    }
    // The item is needed only until the title page is set up, so the splitter lets go of it here.
    // The fields stay until the next import clears them.
    m_titlePageItem.reset();
    return items;
}

// Writes one item's text and then its dates, search strings and synopsis. It returns false for a
// null item or a failed write, and callers list an item only on true, so an item without stored
// text never reaches the binder.
bool PLMImportSplitter::writeItem(const PLMBinderDocumentPointer& item, const AttributedString& text,
    const QString& sourcePath, const QString& synopsis)
{
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(project()).itemFiles();
    if (!item || !files.writeMainText_ofBinderDocument(text, item)) {
        // A failed write may have left a container behind for an item that will not be used, so it
        // is removed. A null item has none to remove.
        if (item)
            files.removeDocumentContainerOfBinderDocument(item);
        return false;
    }
    takeSplitFileDates(item, sourcePath);
    files.setSearchIndexStrings(
        item, text.string(), synopsis, QString(), JXAttributedStringCommentedTextAdditions::allCommentsAsString(text));
    if (!synopsis.isEmpty()) {
        // The synopsis must be set on the item before the save, since the save call is given
        // nothing but the item.
        item->setSynopsisString(synopsis);
        PLMProjectSavingPort::of(project()).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
    }
    return true;
}

// Shows a message as a sheet on the project window and ignores the answer. The text is also kept
// in m_lastAlertMessage until the next import starts.
void PLMImportSplitter::showAlert(const QString& title, const QString& message)
{
    m_lastAlertMessage = message;
    platform::Alert alert;
    alert.messageText = title;
    alert.informativeText = message;
    alert.beginSheetModalForWindow(
        PLMImportProjectPort::of(project()).projectWindow(), [](const platform::Alert::Response&) {});
}

// --- Separator and script splits -----------------------------------------------------------------------------

PLMBinderDocumentList PLMImportSplitter::separatorSplit(const QString& path, const QString& separator)
{
    const std::optional<platform::MutableAttributedString> text = m_controller.attributedStringFromTextFileAtPath(path);
    if (!text) {
        platform::beep();
        return {};
    }
    // An empty separator means no cutting at all: the whole text becomes a single part.
    const QList<AttributedString> parts = separator.isEmpty()
        ? QList<AttributedString> {*text}
        : JXAttributedStringUtilities::componentsSeparatedByString(*text, separator);
    const QString base = QFileInfo(path).completeBaseName();
    PLMBinderDocumentList items;
    qsizetype count = 0;
    for (const AttributedString& untrimmed : parts) {
        const AttributedString part = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(untrimmed);
        if (part.isEmpty())
            continue;
        // The file name is only the fallback title. For "Notes.txt" holding "One#  #Two" with
        // separator "#", the blank middle part is skipped without using a number, so the fallbacks
        // are "Notes" and "Notes-1". The first lines "One" and "Two" then replace them.
        QString title = count == 0 ? base : QStringLiteral("%1-%2").arg(base).arg(count);
        const QString firstLine = JXStringAdditions::firstLineTruncatedToLength(part.string(), 50);
        if (!firstLine.isEmpty())
            title = firstLine;
        ++count;
        const PLMBinderDocumentPointer item
            = PLMImportProjectPort::of(project()).preparedNewDocumentWithTitle_type(title, PLMBinderDocument::TextType);
        if (writeItem(item, part, path))
            items.append(item);
    }
    return items;
}

// Hands the element's tag, not its name, to the FCF reader, which returns ready-made sections with
// title and text. An unreadable file or failed parse gives an empty list, and a section without
// text is dropped even if it has a title.
PLMBinderDocumentList PLMImportSplitter::FCFSplit(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return {};
    const qint64 element = m_FCFSeparatorElementPopUp->currentData().toLongLong();
    const std::optional<QList<QVariantMap>> sections
        = JXFCFReader::scriptSectionsFromFCFData_splitAtSceneElement_scriptElementFormats(
            *data, element, PLMProjectFormatsPort::of(project()).FCFScriptElementFormats());
    PLMBinderDocumentList items;
    for (const QVariantMap& section : sections.value_or(QList<QVariantMap> {})) {
        const AttributedString text = section.value(QStringLiteral("ScriptSectionText")).value<AttributedString>();
        if (text.isEmpty())
            continue;
        const PLMBinderDocumentPointer item = PLMImportProjectPort::of(project()).preparedNewScriptDocumentWithTitle(
            section.value(QStringLiteral("ScriptSectionTitle")).toString());
        if (writeItem(item, text, path))
            items.append(item);
    }
    return items;
}

PLMBinderDocumentList PLMImportSplitter::FDXSplit(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return {};
    JXFDXConverter converter(PLMProjectFormatsPort::of(project()).FDXScriptElements());
    converter.setLeftMargin(1.0);
    converter.setRevisionColors(PLMImportProjectPort::of(project()).FDXRevisionColors());
    // The script text has to parse before anything else is taken from the file, so a failed import
    // leaves the project's auto-completion lists untouched.
    if (!converter.setAttributedStringFromFDXData(*data) || !converter.attributedString())
        return {};
    converter.setTitlePageFromFDXData(*data);
    if (converter.setAutoCompleteListsFromFDXData(*data))
        m_controller.importAutoCompletionsFromFDXConverter(converter);

    PLMBinderDocumentList items;
    // A title page that is not blank becomes an ordinary text item at the front of the list. It is
    // remembered for the compile set-up only if it was written.
    if (const std::optional<AttributedString>& titlePage = converter.titlePage();
        titlePage && !titlePage->string().trimmed().isEmpty()) {
        const PLMBinderDocumentPointer item = PLMImportProjectPort::of(project()).preparedNewDocumentWithTitle_type(
            PLMScriptTitlePage::itemTitle(), PLMBinderDocument::TextType);
        if (writeItem(item, *titlePage, path)) {
            items.append(item);
            m_titlePageItem = item;
            m_titlePageFields = PLMScriptTitlePage::fountainFieldsOfTitlePageText(titlePage->string());
        }
    }
    const QString element = importAndSplitScriptElementNameFromLocalizedName(m_FCFSeparatorElementPopUp->currentText());
    for (const AttributedString& part : converter.scriptComponentsSeparatedByScriptElement(element)) {
        QVariantMap properties;
        // Stops at the first scene properties found in the part. When the split element is Act, a
        // part may span many scenes, and its title and summary then come from the first scene that
        // carries properties.
        part.enumerateAttribute(FDXScenePropertiesAttributeName, platform::Range(0, part.length()), {},
            [&](const QVariant& value, platform::Range, bool& stop) {
                if (value.isValid()) {
                    properties = value.toMap();
                    stop = true;
                }
            });
        const QString title = splitSceneTitle(properties.value(QStringLiteral("Title")).toString(), part.string());
        QString synopsis;
        const QVariant summary = properties.value(QStringLiteral("Summary"));
        // The summary can arrive as attributed text or as a plain string. The exact type check
        // separates the two, and formatting in the summary is dropped.
        synopsis = summary.canConvert<AttributedString>() && summary.userType() == qMetaTypeId<AttributedString>()
            ? summary.value<AttributedString>().string()
            : summary.toString();
        const AttributedString content = JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(part);
        const PLMBinderDocumentPointer item
            = PLMImportProjectPort::of(project()).preparedNewScriptDocumentWithTitle(title);
        // Trimming turns a summary of blanks into an empty string, and writeItem then sets no
        // synopsis.
        if (writeItem(item, content, path, synopsis.trimmed()))
            items.append(item);
    }
    return items;
}

// Reads the script twice, once into scenes and once for the sections that those scenes leave out,
// and merges the two in file order before nesting them by level. A file that cannot be read or
// decoded as UTF-8 gives an empty list.
PLMBinderDocumentList PLMImportSplitter::fountainSplit(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    const std::optional<QString> fountain = data ? platform::TextDecoding::stringFromUTF8Data(*data) : std::nullopt;
    if (!fountain)
        return {};
    const QList<QVariantMap> scenes = JXFountainReader::scenesFromFountainString_documentAttributes_titlePageMetaData(
        *fountain, PLMProjectFormatsPort::of(project()).fountainDocumentAttributes());
    PLMBinderDocumentList items;
    // The title page first, as an FDX split gives it.
    if (const std::optional<AttributedString> titlePage = PLMScriptTitlePage::textOfFountainString(
            *fountain, PLMImportProjectPort::of(project()).defaultTextAttributes())) {
        const PLMBinderDocumentPointer item = PLMImportProjectPort::of(project()).preparedNewDocumentWithTitle_type(
            PLMScriptTitlePage::itemTitle(), PLMBinderDocument::TextType);
        if (writeItem(item, *titlePage, path)) {
            items.append(item);
            m_titlePageItem = item;
            m_titlePageFields = PLMScriptTitlePage::fountainFieldsOfFountainString(*fountain);
        }
    }
    // Each scene at the level of its section: a deeper one inside the item before it. A section with no scene of
    // its own before the next section comes in as an empty item at its level, with its synopsis.
    QList<std::pair<PLMBinderDocumentPointer, qint64>> scenesByLevel;
    const QList<HeadingSections> extraSections
        = sectionsWithoutScenes(*fountain, PLMProjectFormatsPort::of(project()).fountainDocumentAttributes());
    // Index of the next unused heading entry. It moves separately from the scene loop because a
    // scene may have no heading, such as action before the first one.
    qsizetype heading = 0;
    for (const QVariantMap& scene : scenes) {
        const AttributedString text = scene.value(QStringLiteral("Text")).value<AttributedString>();
        const QString title = scene.value(QStringLiteral("Title")).toString();
        QString synopsis = scene.value(QStringLiteral("Synopsis")).toString();
        // The entry is used only if this scene's text begins with its heading. If the script opens
        // with action and then has "INT. HOUSE", the first scene does not match and leaves the
        // index at 0, and the second takes entry 0 with its sections.
        const bool startsWithHeading = heading < extraSections.size() && !extraSections.at(heading).heading.isEmpty()
            && text.string().startsWith(extraSections.at(heading).heading);
        if (startsWithHeading) {
            QStringList synopsisLines = synopsis.isEmpty() ? QStringList() : synopsis.split(QLatin1Char('\n'));
            for (const SectionWithoutScene& section : extraSections.at(heading).sections) {
                // Moves synopsis lines from the scene to their own section. If the scene's
                // synopsis is "The setup" and "She lands", and the section Act One holds "The
                // setup", the scene keeps only "She lands". removeOne takes out a single match, so
                // the same line repeated for the scene itself stays.
                for (const QString& line : section.synopses)
                    synopsisLines.removeOne(line);
                const PLMBinderDocumentPointer item
                    = PLMImportProjectPort::of(project()).preparedNewScriptDocumentWithTitle(
                        section.title.isEmpty() ? platform::localized("Untitled Section") : section.title);
                if (writeItem(item, AttributedString(), path, section.synopses.join(QLatin1Char('\n'))))
                    scenesByLevel.append({item, section.level});
            }
            synopsis = synopsisLines.join(QLatin1Char('\n'));
        }
        if (startsWithHeading)
            ++heading;
        // Any one of text, title or synopsis is enough to keep a scene, so a section that has only
        // a title or synopsis still becomes an item.
        if (text.isEmpty() && title.isEmpty() && synopsis.isEmpty())
            continue;
        const PLMBinderDocumentPointer item = PLMImportProjectPort::of(project()).preparedNewScriptDocumentWithTitle(
            splitSceneTitle(title, text.string()));
        if (writeItem(item, text, path, synopsis))
            scenesByLevel.append({item, std::max<qint64>(1, scene.value(QStringLiteral("Level")).toLongLong())});
    }
    // Only top-level items enter the returned list, and the others hang below their parents and
    // are inserted with them. Levels 1, 2, 2, 1 for A, B, C, D give a list of A and D, with B and
    // C as children of A. The title page was added earlier and so stays first.
    PLMOutlineEntries::placeItemsByLevel(scenesByLevel, nullptr, -1,
        [&items](const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& into, qsizetype) {
            if (into)
                into->addChild(item);
            else
                items.append(item);
        });
    // A script of section and synopsis lines alone has no scene to split into: it comes in whole, its lines kept.
    if (scenes.isEmpty()) {
        // This text is stored as the item's content, so the temporary scene attributes are removed
        // here, unlike in sectionsWithoutScenes. If nothing but blanks remains, no item is made,
        // and a title page found earlier is returned on its own.
        const AttributedString whole = JXFountainReader::
            attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
                *fountain, PLMProjectFormatsPort::of(project()).fountainDocumentAttributes(), true, true);
        if (!whole.string().trimmed().isEmpty()) {
            const PLMBinderDocumentPointer item
                = PLMImportProjectPort::of(project()).preparedNewScriptDocumentWithTitle(
                    QFileInfo(path).completeBaseName());
            if (writeItem(item, whole, path))
                items.append(item);
        }
    }
    return items;
}
