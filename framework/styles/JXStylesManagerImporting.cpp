// Importing the styles of another project or of a document's style sheet.
#include "JXImportStylesSheet.h"
#include "JXStylesManager.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXRTFStyleSheetImport.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One presenter serves every manager. It is returned by reference so that the setter can assign to
// it, and it is empty until then.
JXStylesManager::ImportSheetPresenter& importSheetPresenter()
{
    static JXStylesManager::ImportSheetPresenter presenter;
    return presenter;
}

// The busy panel shown while a document is read or converted: application-modal for the reading's life.
class FileConversionPanel {
public:
    // Widgets need a QApplication. Under a plain QCoreApplication, or none, no panel is made and
    // m_panel stays null, while the reading goes on as usual.
    FileConversionPanel()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        m_panel = std::make_unique<QDialog>();
        m_panel->setObjectName(QStringLiteral("fileConversionPanel"));
        m_panel->setWindowTitle(platform::localized("Reading Styles"));
        m_panel->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(m_panel.get());
        layout->addWidget(new QLabel(platform::localized("Reading styles...")));
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("fileConversionProgressBar"));
        // An equal minimum and maximum make Qt show a busy bar without a percentage, as the length
        // of the work is not known.
        bar->setRange(0, 0);
        layout->addWidget(bar);
        m_panel->show();
        // The reading that follows blocks the event loop, so the panel gets its chance to paint
        // here. User input is held back, so that no click can start another action in the middle
        // of an import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The panel's life is that of the object, so every early return in the reading functions
    // closes it too.
    ~FileConversionPanel()
    {
        if (m_panel)
            m_panel->close();
    }
    FileConversionPanel(const FileConversionPanel&) = delete;
    FileConversionPanel& operator=(const FileConversionPanel&) = delete;

private:
    std::unique_ptr<QDialog> m_panel;
};

const QString ActiveStylesQuestion
    = QStringLiteral("Would you like to import only the styles that are used in the document?");

// Whether the user takes only the styles in use.
bool askImportActiveStyles(const QString& message)
{
    // Any result other than 1000 is taken as a wish for the whole style sheet.
    return JXRunAlertPanel(platform::localized(ActiveStylesQuestion), message,
               platform::localized("Import Active Styles"), platform::localized("Import All Styles"), QString(),
               QString())
        == 1000;
}

// "body text" becomes "Body Text"; names with any capital stay as they are.
QString capitalisedWhenAllLowerCase(const QString& name)
{
    // Comparing with the lower-case form also lets names without any letters through to the loop,
    // which leaves them unchanged.
    if (name != name.toLower())
        return name;
    QString result = name;
    bool atWordStart = true;
    for (QChar& character : result) {
        if (atWordStart && character.isLetter())
            character = character.toUpper();
        // Only white space starts a new word: "block-quote text" becomes "Block-quote Text", and
        // "2nd note" becomes "2nd Note", since the digit uses up the word start.
        atWordStart = character.isSpace();
    }
    return result;
}

// Gives a null reference when the name or the attributes are empty, and the callers leave such a
// style out. A style that is not a character style becomes ParagraphAndCharacter, and both font
// flags are set, so that the document's fonts and sizes take effect.
JXStyleRef documentStyle(const QString& name, const platform::Attributes& attributes, bool isCharacterStyle)
{
    if (name.isEmpty() || attributes.isEmpty())
        return {};
    JXStyleRef style = JXStyle::create();
    style->setUUID(JXStringUtilities::uniqueString());
    style->setName(name);
    style->setType(isCharacterStyle ? JXStyleType::Character : JXStyleType::ParagraphAndCharacter);
    style->setAffectsFont(true);
    style->setAffectsFontSize(true);
    style->setAttributes(JXStylesManager::validStyleAttributesFromAttributes_allowComments(attributes, false));
    return style;
}

// No value means that the file could not be opened or holds no style records. The list can still
// come back empty, when documentStyle turns every record down; importStylesAtPath_window treats
// both cases alike.
std::optional<JXStyleList> stylesOfRTFFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // RTF is 7-bit text with escapes for its code page; bytes above 127 pass through one character each, so
    // a file in any code page reaches the style-sheet reader whole.
    const QString rtf = QString::fromLatin1(file.readAll());
    QList<QVariantMap> used;
    std::optional<QList<QVariantMap>> records = JXStringAttributedStringAdditions::RTFStylesInfo(rtf, &used);
    if (!records || records->isEmpty())
        return std::nullopt;
    // The question is asked only when it makes a difference. With 20 records and 5 in use it is
    // asked; with none or all 20 in use the whole sheet is taken without asking.
    if (!used.isEmpty() && used.size() < records->size()) {
        const QString message = platform::localized(
            "The document's stylesheet contains information for %1 styles, but only %2 styles are used in the "
            "document. Would you like to import the entire stylesheet or only those styles that are in active use?")
                                    .arg(records->size())
                                    .arg(used.size());
        if (askImportActiveStyles(message))
            records = used;
    }
    JXStyleList styles;
    for (const QVariantMap& record : *records) {
        const JXStyleRef style
            = documentStyle(capitalisedWhenAllLowerCase(record.value(QStringLiteral("Name")).toString()),
                record.value(QStringLiteral("Attributes")).value<platform::Attributes>(),
                record.value(QStringLiteral("isCharStyle")).toBool());
        if (style)
            styles.append(style);
    }
    return styles;
}

// The reader returns the text and fills documentAttributes with the style tables. The text is
// needed only to find out which of those styles are in use.
std::optional<JXStyleList> stylesOfDocxFile(const QString& path)
{
    FileConversionPanel panel;
    QVariantMap documentAttributes;
    platform::Error error;
    const std::optional<platform::AttributedString> text
        = JXAttributedStringDocxAdditions::docxReader()(QUrl::fromLocalFile(path), {}, &documentAttributes, &error);
    if (!text)
        return std::nullopt;
    const QVariantMap paragraphTable = documentAttributes.value(JXDocxParagraphStyles).toMap();
    const QVariantMap characterTable = documentAttributes.value(JXDocxCharacterStyles).toMap();
    if (paragraphTable.isEmpty() && characterTable.isEmpty())
        return std::nullopt;

    // Picks the table entries whose identifier occurs in the text. Identifiers that the table does
    // not know are passed over, so the result is always a subset and its size can be compared with
    // the table's.
    const auto usedEntries = [&](const QString& attributeName, const QVariantMap& table) {
        QVariantMap used;
        text->enumerateAttribute(
            attributeName, platform::Range(0, text->length()), {}, [&](const QVariant& value, platform::Range, bool&) {
                const QString identifier = value.toString();
                if (value.isValid() && table.contains(identifier) && !used.contains(identifier))
                    used.insert(identifier, table.value(identifier));
            });
        return used;
    };
    QVariantMap paragraphs = paragraphTable;
    QVariantMap characters = characterTable;
    const QVariantMap usedParagraphs = usedEntries(JXDocxParagraphStyleAttributeName, paragraphTable);
    const QVariantMap usedCharacters = usedEntries(JXDocxCharacterStyleAttributeName, characterTable);
    // One kind with a true subset in use is enough to ask. With 4 of 10 paragraph styles and 0 of
    // 3 character styles used, the question speaks of 13 and 4; taking the active ones then leaves
    // out the character styles altogether.
    if ((!usedParagraphs.isEmpty() && usedParagraphs.size() < paragraphTable.size())
        || (!usedCharacters.isEmpty() && usedCharacters.size() < characterTable.size())) {
        const QString message = platform::localized(
            "The document's stylesheet contains information for %1 styles, but only %2 styles are used. Would you "
            "like to import the entire stylesheet or only those styles that are in active use?")
                                    .arg(paragraphTable.size() + characterTable.size())
                                    .arg(usedParagraphs.size() + usedCharacters.size());
        if (askImportActiveStyles(message)) {
            paragraphs = usedParagraphs;
            characters = usedCharacters;
        }
    }
    JXStyleList styles;
    const auto addEntries = [&](const QVariantMap& table, bool isCharacterStyle) {
        // A QVariantMap runs in key order, so within each kind the styles come out sorted by
        // identifier, not in the order of the document.
        for (const QVariant& value : table) {
            const QVariantMap entry = value.toMap();
            if (JXStyleRef style = documentStyle(entry.value(JXDocxStyleName).toString(),
                    entry.value(JXDocxStyleAttributes).value<platform::Attributes>(), isCharacterStyle))
                styles.append(style);
        }
    };
    addEntries(paragraphs, false);
    addEntries(characters, true);
    return styles;
}

// Has the file converted to RTF in a temporary folder and then reads that through stylesOfRTFFile,
// so the question about active styles is the same as for RTF.
std::optional<JXStyleList> stylesOfConvertedFile(const QString& path)
{
    std::optional<QString> converted;
    {
        FileConversionPanel panel;
        // A private folder of its own: never a guessable path, and removed with everything in it.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/PlumStylesConversion-XXXXXX"));
        if (!folder.isValid())
            return std::nullopt;
        std::optional<QStringList> unconverted;
        const std::optional<QMap<QString, QString>> outputs = JXAttributedStringAsposeConverters::
            convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
                {path}, QStringLiteral("rtf"), folder.path(), {}, &unconverted);
        if (!outputs || outputs->isEmpty())
            return std::nullopt;
        // The styles are read while the folder still exists: the return value is built before
        // QTemporaryDir goes out of scope and deletes the converted file. One path went in, so the
        // first output is the one wanted.
        return stylesOfRTFFile(outputs->first());
    }
}

// A project is a folder, and its styles are in a file at a fixed place inside it. A project
// without that file gives no value.
std::optional<JXStyleList> stylesOfProject(const QString& path)
{
    const QString stylesPath = QDir(path).filePath(QStringLiteral("Files/styles.xml"));
    if (!QFileInfo(stylesPath).isFile())
        return std::nullopt;
    return JXStylesManager::stylesFromXMLAtURL(stylesPath);
}

// There are just two kinds here, character styles and all others, so Paragraph and
// ParagraphAndCharacter count as the same kind.
bool sameKind(const JXStyle& first, const JXStyle& second)
{
    return first.isCharacterStyle() == second.isCharacterStyle();
}

void showErrorSavingStyles()
{
    JXRunAlertPanel(platform::localized("Error Saving Style"),
        platform::localized("There was a problem saving the style. Check that you have permissions to save to the "
                            "Application Support folder and that you are not out of disk space."),
        platform::localized("OK"), QString(), QString(), QString());
}

} // namespace

// A presenter takes the place of the sheet: it receives the conflicting names and returns the
// import option at once. Setting an empty function brings the sheet back.
void JXStylesManager::setImportStylesSheetPresenter(ImportSheetPresenter presenter)
{
    importSheetPresenter() = std::move(presenter);
}

// The extension alone decides how the file is read, in any letter case, and just the part after
// the last dot counts: "Essay.v2.DOCX" is read as docx. A file with an unknown extension, or none,
// is tried as RTF.
std::optional<JXStyleList> JXStylesManager::stylesForImportAtPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"plum")
        return stylesOfProject(path);
    // With the converters chosen for docx, this test fails and the file falls through to the next
    // one, which sends it by way of RTF.
    if (extension == u"docx" && !JXAttributedStringAsposeConverters::shouldUseAsposeConvertersForDocx())
        return stylesOfDocxFile(path);
    if (extension == u"doc" || extension == u"odt" || extension == u"docx")
        return stylesOfConvertedFile(path);
    return stylesOfRTFFile(path);
}

// Compares the file's styles with this manager's by name, drops those that are already here
// unchanged, and asks what to do only when a style of the same name and kind differs.
void JXStylesManager::importStylesAtPath_window(const QString& path, QWidget* window)
{
    const std::optional<JXStyleList> imported = stylesForImportAtPath(path);
    const auto nothingToImport = [](const QString& message) {
        JXRunAlertPanel(platform::localized("Nothing to import."), message, QString(), QString(), QString(), QString());
    };
    if (!imported || imported->isEmpty()) {
        nothingToImport(platform::localized("There are no styles contained in the file at \"%1\".").arg(path));
        return;
    }

    JXStyleList toAdd;
    QStringList conflicts;
    for (const JXStyleRef& style : *imported) {
        const JXStyleRef mine = styleWithName(style->name());
        if (!mine) {
            toAdd.append(style);
            continue;
        }
        // The names are left out of the comparison because the lookup has already matched them.
        if (formattingSettingsOfStyle_areEqualToStyle(*mine, *style)
            && nonFormattingSettingsOfStyle_areEqualToStyle_includingName(*mine, *style, false))
            continue;
        toAdd.append(style);
        // A style of the same name but the other kind is no conflict to ask about, since neither
        // can replace the other. It is still added, and importStyles_option gives it a new name.
        if (sameKind(*mine, *style))
            conflicts.append(style->name());
    }
    if (toAdd.isEmpty()) {
        nothingToImport(
            platform::localized("All of the styles in the file at \"%1\" already have matching styles in this project.")
                .arg(path));
        return;
    }
    if (conflicts.isEmpty()) {
        // ImportEverything also turns renaming on, which takes care of names held by a style of
        // the other kind.
        importStyles_option(toAdd, ImportEverything);
        return;
    }
    if (importSheetPresenter()) {
        importStyles_option(toAdd, importSheetPresenter()(conflicts));
        return;
    }
    // A sheet left from an earlier import is deleted before its pointer is overwritten. With no
    // such sheet the pointer is null, and delete does nothing.
    delete m_importSheet.data();
    m_importSheet = new JXImportStylesSheet(window);
    m_importSheet->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality needs a window to block; without one the sheet blocks the whole application.
    m_importSheet->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    m_importSheet->setConflictingNames(conflicts);
    // open() returns at once, so toAdd is captured by value: the local list is gone by the time
    // the sheet finishes. The sheet's result code is passed on as the option, so it has to finish
    // with one of the Import values.
    QObject::connect(m_importSheet.data(), &QDialog::finished, m_importSheet.data(),
        [this, toAdd](int code) { importStyles_option(toAdd, code); });
    m_importSheet->open();
}

// Returns false only when saving fails; cancelling counts as success. Styles are changed in memory
// first and saved afterwards, and a failed save is undone by reloading from disk.
bool JXStylesManager::importStyles_option(const JXStyleList& styles, qint64 option)
{
    if (option == ImportCancel)
        return true;
    // New UUIDs keep the imported styles from sharing an identifier with styles already here, even
    // when both projects began from the same ones. The later steps also change these copies and
    // not the caller's styles.
    const JXStyleList fresh = stylesWithRegeneratedUUIDsFromStyles(styles);
    // Matches by name without regard to case and by kind, whereas styleWithName is given the name
    // alone. A style found by styleWithName but not by this one is therefore of the other kind or
    // otherwise no candidate for replacing.
    const auto existingOfKind = [this](const JXStyle& style) -> JXStyleRef {
        for (const JXStyleRef& mine : m_styles) {
            if (sameKind(*mine, style) && mine->name().compare(style.name(), Qt::CaseInsensitive) == 0)
                return mine;
        }
        return {};
    };

    JXStyleList toAdd;
    bool renames = option == ImportEverything;
    if (option == ImportEverything) {
        toAdd = fresh;
    } else if (option == ImportKeepExisting) {
        for (const JXStyleRef& style : fresh) {
            if (existingOfKind(*style))
                continue;
            // The name is taken although no style of this kind was found, so the newcomer has to
            // be renamed. The flag covers the whole list, but uniqueStyleNameForName leaves names
            // that are free as they are.
            if (styleWithName(style->name()))
                renames = true;
            toAdd.append(style);
        }
    } else if (option == ImportReplaceExisting) {
        // Maps each imported UUID to the one that will stand for it here: if imported style F
        // matches an existing style M, links to F become links to M. The map is filled before any
        // style is replaced because a style may name a later one as its next.
        QHash<QString, QString> targetUUIDs;
        for (const JXStyleRef& style : fresh) {
            const JXStyleRef mine = styleWithName(style->name());
            targetUUIDs.insert(style->uuid(), mine ? mine->uuid() : style->uuid());
        }
        const auto remapNextStyle = [&](JXStyle& style) {
            if (!style.contains(JXStyleNextStyleUUIDKey))
                return;
            const QString next = targetUUIDs.value(style.nextStyleUUID());
            // A link without a target is removed, so that the style does not name a next style
            // that cannot be found.
            if (next.isEmpty())
                style.remove(JXStyleNextStyleUUIDKey);
            else
                style.setNextStyleUUID(next);
        };
        QStringList replaced;
        QStringList redefined;
        QHash<QString, JXStyleRef> oldStyles;
        for (const JXStyleRef& style : fresh) {
            const JXStyleRef mine = existingOfKind(*style);
            if (mine && !mine->uuid().isEmpty()) {
                JXStyleRef copy = JXStyle::create(style->values());
                // The replacement takes the existing UUID, so text and other styles that refer to
                // that identifier now get the new definition.
                copy->setUUID(mine->uuid());
                remapNextStyle(*copy);
                const qsizetype index = m_styles.indexOf(mine);
                // Put back at the same index, so the order of the user's styles does not change.
                m_styles[index] = copy;
                replaced.append(mine->uuid());
                // Only a change of formatting has to reach the text. A style that differs just in
                // its other settings is replaced and saved but not reported as redefined; the old
                // style is kept so that the delegate can see what the text was formatted with.
                if (!formattingSettingsOfStyle_areEqualToStyle(*mine, *copy)) {
                    redefined.append(mine->uuid());
                    oldStyles.insert(mine->uuid(), mine);
                }
                continue;
            }
            if (styleWithName(style->name()))
                renames = true;
            remapNextStyle(*style);
            toAdd.append(style);
        }
        if (!replaced.isEmpty()) {
            // The new definitions are saved before the delegate hears of them, so a failed save
            // never leaves text reformatted to styles that were then taken back.
            if (!saveStylesToDisk(m_styles)) {
                showErrorSavingStyles();
                reloadStylesFromDisk();
                return false;
            }
            if (!redefined.isEmpty() && m_delegate) {
                if (m_importSheet)
                    m_importSheet->hide();
                JXBaseTextView* textView = firstTextView();
                // The selection is read before the delegate runs and restored after it, as
                // reformatting the text may move it. Without a text view the delegate is still
                // called, with a null view.
                const QList<platform::Range> selection
                    = textView ? textView->selectedRanges() : QList<platform::Range>();
                m_delegate->stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(
                    *this, redefined, textView, oldStyles);
                if (textView && !selection.isEmpty())
                    textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
            }
        }
    }
    if (toAdd.isEmpty())
        return true;

    for (const JXStyleRef& style : toAdd) {
        if (renames)
            style->setName(uniqueStyleNameForName(style->name()));
        // A shortcut already in use stays with the style that has it, and the newcomer loses its
        // own. The test is for a null name, so an empty but non-null name still counts as taken.
        if (!style->shortcut().isEmpty() && !nameOfStyleUsingShortcut(style->shortcut()).isNull())
            style->remove(JXStyleShortcutKey);
        m_styles.append(style);
    }
    // For ImportReplaceExisting this is a second save. The replacements are on disk by now, so a
    // failure here takes back only the added styles.
    if (!saveStylesToDisk(m_styles)) {
        showErrorSavingStyles();
        reloadStylesFromDisk();
        return false;
    }
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateStyleDefinitionsNotification, this);
    return true;
}

// Works in two passes, because a style's next style may come later in the list and its new UUID is
// not known until all copies are made. The given styles keep their UUIDs.
JXStyleList JXStylesManager::stylesWithRegeneratedUUIDsFromStyles(const JXStyleList& styles)
{
    JXStyleList copies;
    QHash<QString, QString> newUUIDs;
    for (const JXStyleRef& style : styles) {
        JXStyleRef copy = JXStyle::create(style->values());
        copy->setUUID(JXStringUtilities::uniqueString());
        newUUIDs.insert(style->uuid(), copy->uuid());
        copies.append(copy);
    }
    for (const JXStyleRef& copy : copies) {
        if (!copy->contains(JXStyleNextStyleUUIDKey))
            continue;
        const QString next = newUUIDs.value(copy->nextStyleUUID());
        // The next style is not in the list, as when only some of a file's styles are imported, so
        // the copy drops the link.
        if (next.isEmpty())
            copy->remove(JXStyleNextStyleUUIDKey);
        else
            copy->setNextStyleUUID(next);
    }
    return copies;
}

// Counts up until the name is free: "Note" is tried as "Note (1)", then "Note (2)". A name that
// already ends in a number goes on from there, so "Note (3)" becomes "Note (4)" and not "Note (3)
// (1)". An empty name starts as "New Style".
QString JXStylesManager::uniqueStyleNameForName(const QString& name) const
{
    QString candidate = name.isEmpty() ? platform::localized("New Style") : name;
    while (styleWithName(candidate)) {
        QString base = candidate;
        qint64 number = 1;
        const qsizetype open = candidate.lastIndexOf(QStringLiteral(" ("));
        if (candidate.endsWith(u')') && open >= 0) {
            // Takes what lies between " (" and the closing bracket: in "Note (12)" the bracket
            // pair opens at 4 and the size is 9, so 2 characters are read from 6.
            const QString digits = candidate.mid(open + 2, candidate.size() - open - 3);
            // Empty brackets or any other character than 0 to 9 make the ending part of the name:
            // "Note (old)" becomes "Note (old) (1)".
            bool allDigits = !digits.isEmpty();
            for (const QChar character : digits)
                allDigits = allDigits && character >= u'0' && character <= u'9';
            if (allDigits) {
                base = candidate.left(open);
                number = digits.toLongLong() + 1;
            }
        }
        candidate = QStringLiteral("%1 (%2)").arg(base).arg(number);
    }
    return candidate;
}
