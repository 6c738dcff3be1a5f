// What a project accepts and hands its readers: the type lists, the reader options from its styles and the
// preferences, the remembered export folder, and the research link panel's filter.
#include "ImportTestSupport.h"

#include "app/ports/PLMProjectImportExportPort.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/styles/JXStyle.h"
#include "platform/appkit/OpenPanel.h"

class ImportTypesAndOptions : public ImportTest { };

// Runs one table of extensions against three lists. Text and media exclude each other in these
// rows, while linkable is a separate question: a PDF is neither text nor media here, yet it can be
// linked, and a project is none of the three.
TEST_F(ImportTypesAndOptions, TypeListsSortFilesAsTextMediaOrNeither)
{
    using namespace PLMAcceptableTextTypes;
    const auto typeOf = [](const char* name) { return typeForFileExtension(QString::fromLatin1(name)); };
    struct Case {
        const char* extension;
        bool text;
        bool media;
        // True when the type conforms to none of the unacceptable alias types, hence the negation
        // in the check below.
        bool linkable;
    };
    for (const Case& c :
        {Case {"rtf", true, false, false}, Case {"md", true, false, false}, Case {"tex", true, false, false},
            Case {"fdx", true, false, false}, Case {"png", false, true, true}, Case {"mp4", false, true, true},
            Case {"mp3", false, true, true}, Case {"html", false, true, true}, Case {"webarchive", false, true, true},
            Case {"plum", false, false, false}, Case {"pdf", false, false, true}}) {
        // Names the extension in a failure message, since every row runs through the same three
        // checks.
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(type_conformsToOneOf(typeOf(c.extension), PLMMainDocument::acceptableTextTypes()), c.text);
        // Media types are matched by exact membership in the list, whereas the text and alias
        // checks also accept a type that conforms to a listed one.
        EXPECT_EQ(PLMMainDocument::acceptableMediaTypes().contains(typeOf(c.extension)), c.media);
        EXPECT_EQ(!type_conformsToOneOf(typeOf(c.extension), PLMMainDocument::unacceptableAliasTypes()), c.linkable);
    }
    const QStringList text = PLMMainDocument::acceptableTextTypes();
    // The import types have to begin with the text types in the same order; what follows them is
    // left open.
    EXPECT_EQ(PLMMainDocument::acceptableImportTypes().mid(0, text.size()), text);
}

TEST_F(ImportTypesAndOptions, ReaderOptionsFollowTheProjectAndThePreferences)
{
    // Each style gets its own UUID, so the three stay distinct even though one has no name.
    const auto style = [](const QString& name, qint64 type) {
        JXStyleRef made = JXStyle::create();
        made->setName(name);
        made->setUUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        made->setType(type);
        return made;
    };
    const JXStyleRef heading = style(QStringLiteral("Heading"), JXStyleType::Paragraph);
    const JXStyleRef emphasis = style(QStringLiteral("Emphasis"), JXStyleType::Character);
    // This style separates the two formats: the DOCX lists are made of names and leave it out,
    // while the RTF attributes further down still count it.
    const JXStyleRef nameless = style(QString(), JXStyleType::Character);
    document->stylesManager().setStyles({heading, emphasis, nameless});

    QVariantMap docx = document->docxImportOptions();
    // Captures the map by reference, so it reads whatever docx holds at the time of the call.
    const auto names = [&](const QString& key) {
        QStringList listed;
        for (const QVariant& entry : docx.value(key).toList())
            listed << entry.toMap().value(JXDocxStyleName).toString();
        return listed;
    };
    EXPECT_EQ(names(JXDocxAllowedParagraphStyleNamesAndIDsOption), QStringList {QStringLiteral("Heading")});
    EXPECT_EQ(names(JXDocxAllowedCharacterStyleNamesAndIDsOption), QStringList {QStringLiteral("Emphasis")});
    // While the preference is unset the option is missing altogether, not present as false.
    EXPECT_FALSE(docx.contains(JXDocxConvertCommentsToInlineOption));
    setDefault(JXRTFImportCommentsInline, true);
    // The map is a snapshot, so it has to be fetched again to show the changed preference.
    docx = document->docxImportOptions();
    EXPECT_TRUE(docx.value(JXDocxConvertCommentsToInlineOption).toBool());

    // RTF import matches the project's styles only when asked; folder sync unless told not to.
    EXPECT_FALSE(document->RTFImportAttributes().contains(JXRTFStyles));
    // Three entries: heading, emphasis and the nameless style.
    EXPECT_EQ(document->RTFFolderSyncingAttributes().value(JXRTFStyles).toList().size(), 3);
    // The two preferences work in opposite senses, so setting both to true swaps the results:
    // import goes from no styles to three, and folder sync from three to none.
    setDefault(QStringLiteral("PLMRTFImportMatchingStyles"), true);
    setDefault(QStringLiteral("PLMRTFDoNotSyncStyles"), true);
    EXPECT_EQ(document->RTFImportAttributes().value(JXRTFStyles).toList().size(), 3);
    EXPECT_FALSE(document->RTFFolderSyncingAttributes().contains(JXRTFStyles));
}

TEST_F(ImportTypesAndOptions, ARememberedExportFolderThatWentIsForgotten)
{
    const QString key = document->defaultExportFolderAutosaveName();
    // The port stores the folder under this key without going through setDefault, so the key is
    // listed by hand for tear-down.
    touchedDefaults << key;
    // The key starts with the project's file name, which keeps the folders of differently named
    // projects apart.
    EXPECT_EQ(key, QStringLiteral("Book.plum.defaultExportFolder"));
    const QString exports = pathFor(QStringLiteral("Exports"));
    // The folder has to exist for the first read to return it.
    QDir().mkpath(exports);
    PLMProjectImportExportPort::of(*document).setDefaultExportFolder(exports);
    EXPECT_EQ(document->defaultExportFolder(), exports);
    QDir(exports).removeRecursively();
    EXPECT_TRUE(document->defaultExportFolder().isNull());
    // Between removing the folder and this check only the getter runs, so it is the read itself
    // that drops the stored value. The order of the two checks matters for that reason.
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(key).isValid());
}

TEST_F(ImportTypesAndOptions, TheResearchLinkPanelGreysOutProjectsAndTexts)
{
    const QString pdf = writePDF(QStringLiteral("Pick/paper.pdf"), QStringLiteral("words"));
    const QString picture = writePNG(QStringLiteral("Pick/picture.png"));
    const QString rtf = writeFile(QStringLiteral("Pick/notes.rtf"), "{\\rtf1 x}");
    const QString project = pathFor(QStringLiteral("Pick/Other.plum"));
    // An empty directory is enough for a project here, so it is refused for its name and not for
    // its contents. The plain directory Pick is accepted in the same run.
    QDir().mkpath(project);
    QMap<QString, bool> enabled;
    // The presenter takes the place of the dialog and asks the panel about each address while the
    // command's filter is attached. It captures locals by reference, so the previous presenter
    // must be put back before the test ends.
    platform::SavePanel::Presenter previous = platform::SavePanel::setPresenter([&](platform::SavePanel& panel,
                                                                                    QWidget*) {
        // Results are keyed by the last path component, so "Pick/notes.rtf" is recorded as
        // "notes.rtf" and the folder as "Pick".
        for (const QString& path : {pdf, picture, rtf, project, pathFor(QStringLiteral("Pick"))})
            enabled.insert(QFileInfo(path).fileName(), panel.shouldEnableURL(QUrl::fromLocalFile(path)));
        // The address ends in .pdf like the accepted file, which shows that the extension alone
        // does not enable it.
        enabled.insert(QStringLiteral("web"), panel.shouldEnableURL(QUrl(QStringLiteral("https://example.org/a.pdf"))));
        // Choosing the PDF and answering OK lets the command go on and add the link that is
        // checked at the end.
        panel.setURLs({QUrl::fromLocalFile(pdf)});
        return qint64(platform::ModalResponseOK);
    });
    // The results are compared straight after this call, so the presenter has to run before it
    // returns.
    document->runCommand(platform::CommandId {u"importResearchFilesAsAliases"}, nullptr);
    platform::SavePanel::setPresenter(previous);
    EXPECT_EQ(enabled,
        (QMap<QString, bool> {{QStringLiteral("paper.pdf"), true}, {QStringLiteral("picture.png"), true},
            {QStringLiteral("notes.rtf"), false}, {QStringLiteral("Other.plum"), false}, {QStringLiteral("Pick"), true},
            {QStringLiteral("web"), false}}));
    // Outside the panel every address is enabled; the linked file is at the end of Research.
    EXPECT_TRUE(document->panel_shouldEnableURL(QUrl::fromLocalFile(rtf)));
    const PLMBinderDocumentPointer linked = binder().researchFolder()->binderChildren().last();
    // The title is the file name without its extension: paper.pdf becomes paper.
    EXPECT_EQ(linked->title(), QStringLiteral("paper"));
    EXPECT_TRUE(linked->mediaFileIsAlias());
}
