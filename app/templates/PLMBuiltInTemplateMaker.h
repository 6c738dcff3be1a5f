#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// Makes the program's own templates from their text descriptions (resources/templates/*.txt) at build time:
// a project package written by the program's own index and text writers, zipped into a template file by the
// template store. A description is "Key: value" lines (Title, Category, Icon, IncludeStyles, SectionTypes,
// LevelTypes, and Inspector: Show or Hide for whether a new project's window shows the inspector), then the binder
// under "Draft:" and "Research:" (two spaces of indent per level, "+ " a folder, "- " a text, an optional
// "{Section Type}" at the end, then an optional "[Script]" for an item whose text is written in script mode), then
// "Instructions:" and the text of the instructions, which become the first text of Research. "Compile: Section Type =
// LAYOUT-ID; ..." gives the template a compile format of its own (the Default format's layouts and a numbered chapter
// heading), chosen for every output type, with those layouts assigned to the section types. Lines "| text" below a text
// item (indented further) are the paragraphs of its text.
namespace PLMBuiltInTemplateMaker {

// Writes the template for the description; false with a message on failure.
PLM_EXPORT bool makeTemplateFromDescription(
    const QString& descriptionPath, const QString& templatePath, QString* message);
// Writes the described project itself as a package at packagePath (which must name nothing).
PLM_EXPORT bool makeProjectFromDescription(
    const QString& descriptionPath, const QString& packagePath, QString* message);

} // namespace PLMBuiltInTemplateMaker
