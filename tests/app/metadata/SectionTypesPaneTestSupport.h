/*
 * Runs the section types page against a fake document and a model on it, with its dialogues
 * answered by the test. SetUp swaps the shared alert, panel and beep handlers for ones that record
 * into the fixture, then fills the binder and joins document, model and pane. A test sets
 * alertAnswers or panelChoice before it acts on the pane and reads the recorded lists afterwards,
 * and TearDown puts the earlier handlers back.
 */
#pragma once

// The section types page on a new project's types over a small binder, with the dialogue recorded: alerts
// (answered in order), save and open panels (choosing a path or cancelling) and beeps.
//   Draft / Part (folder) / Chapter (folder) / Scene (text)
//   Draft / Group (text with a child) / Child (text)
//   Research / Sources (folder) / Note (text)

#include "MetadataTestSupport.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectsettings/PLMSectionTypesViewController.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/SavePanel.h"

#include "support/TemporaryFolder.h"

#include <QWidget>

class SectionTypesPaneTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The handlers capture this, so the setters' return values are kept for TearDown to
        // reinstall; left in place, they would point to a dead fixture.
        m_alertPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            // With no answer queued, an alert is answered by its first button; a queued answer
            // serves one alert.
            const qint64 code = alertAnswers.isEmpty() ? platform::AlertFirstButtonReturn : alertAnswers.takeFirst();
            return platform::Alert::Response {code, false};
        });
        m_panelPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            panelNames << panel.nameFieldStringValue;
            // An empty choice cancels. A path stays set after use, so later panels get it too
            // until the test changes it.
            if (panelChoice.isEmpty())
                return platform::ModalResponseCancel;
            panel.setURLs({QUrl::fromLocalFile(panelChoice)});
            return platform::ModalResponseOK;
        });
        m_beepHandler = platform::setBeepHandler([this] { ++beeps; });
        model.setUpSectionTypesForNewProject();
        part = document.add(document.draft, QStringLiteral("Part"), PLMBinderDocument::FolderType);
        chapter = document.add(part, QStringLiteral("Chapter"), PLMBinderDocument::FolderType);
        scene = document.add(chapter, QStringLiteral("Scene"));
        group = document.add(document.draft, QStringLiteral("Group"));
        child = document.add(group, QStringLiteral("Child"));
        sources = document.add(document.research, QStringLiteral("Sources"), PLMBinderDocument::FolderType);
        note = document.add(sources, QStringLiteral("Note"));
        pane.setMainDocument(&model, &document);
        window.resize(600, 400);
        pane.view()->setParent(&window);
        pane.setUpInterface();
    }

    void TearDown() override
    {
        platform::Alert::setPresenter(m_alertPresenter);
        platform::SavePanel::setPresenter(m_panelPresenter);
        platform::setBeepHandler(m_beepHandler);
        TemporaryFolderTest::TearDown();
    }

    QString typeID(int index) const
    {
        return pane.sectionTypes().at(index).toMap().value(PLMSectionTypeIdentifierKey).toString();
    }
    QStringList typeNames() const
    {
        QStringList names;
        for (const QVariant& entry : pane.sectionTypes())
            names << entry.toMap().value(PLMSectionTypeNameKey).toString();
        return names;
    }
    QStringList levelDescriptions() const
    {
        QStringList descriptions;
        for (const QVariant& row : pane.levelTypes())
            descriptions << row.toMap().value(PLMSectionTypesViewController::LevelDescriptionKey).toString();
        return descriptions;
    }
    QString levelTypeName(int row) const
    {
        // The row gives the identifier, and the name is then looked up in the model's list, not in
        // the pane's.
        return model.sectionTypeNameForIdentifier(
            pane.levelTypes().at(row).toMap().value(PLMSectionTypesViewController::LevelIdentifierKey).toString());
    }
    static QStringList titles(const PLMBinderDocumentList& items)
    {
        QStringList list;
        for (const auto& item : items)
            list << item->title();
        // Sorted, so that tests compare contents without depending on the order of the items;
        // duplicates stay.
        list.sort();
        return list;
    }

    // The order of declaration matters: the model's initialiser uses the document, and destruction
    // runs in reverse, so the pane goes before the window that its view is parented to.
    FakeMetadataDocument document;
    PLMSectionTypesModel model {document};
    QWidget window;
    PLMSectionTypesViewController pane;
    PLMBinderDocumentPointer part, chapter, scene, group, child, sources, note;
    QStringList alerts;
    QList<qint64> alertAnswers;
    QString panelChoice;
    QStringList panelNames;
    int beeps = 0;

private:
    platform::Alert::Presenter m_alertPresenter;
    platform::SavePanel::Presenter m_panelPresenter;
    std::function<void()> m_beepHandler;
};
