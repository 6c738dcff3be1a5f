#!/usr/bin/env python3
"""Writes a project package of the first format (versions 1 to 12) or of its oldest edition (version 0), the way
those editions laid them out: the binder archive as a keyed archiver writes it (plistlib with UIDs), the
binder strings and the settings property lists. Rich texts are not written here: the script prints, as JSON,
the texts the test writes with the program's own RTF writer ({"path": [kind, text]}, kind "rtfd" or "rtf",
paths relative to the package).

usage: first_format_package.py PACKAGE VERSION [EXTRA_TEXTS]

Oldest edition (0): draft (0) holding "Chapter 1" (2, tags Red and Blue, synopsis), "Chapter 2" (3, two
annotations), the folder "Part" (4, a notes file) and "../../x" (6), plus scenes 7 to 9; research (1)
holding "Photo.jpg" (5); keyword tree "red"; two tasks, one done; a snapshot file of item 2.
First format: draft (0) holding "Chapter One" (3, keyword Red, label 1, status 1) and "Chapter Two" (4),
research (1), trash (2); keyword tree of the plain node "red"; labels and statuses; binder strings; from
version 2 the saved search "Red things" (5); version 5 also collections, script settings, page layout,
the scratchpad and project notes as an archive. EXTRA_TEXTS more texts in the draft (numbers from 100).
"""
import datetime
import json
import os
import plistlib
import sys

UID = plistlib.UID


class Obj:
    def __init__(self, chain, **fields):
        self.chain, self.fields = chain, fields


class Styled:
    def __init__(self, text):
        self.text = text


class Archiver:
    def __init__(self):
        self.objects, self.classes = ["$null"], {}

    def add(self, o):
        self.objects.append(o)
        return UID(len(self.objects) - 1)

    def cls(self, chain):
        key = tuple(chain)
        if key not in self.classes:
            self.classes[key] = self.add({"$classname": chain[0], "$classes": list(chain)})
        return self.classes[key]

    def enc(self, v):
        if v is None:
            return UID(0)
        if isinstance(v, Obj):
            stored = {k: self.enc(x) for k, x in v.fields.items()}
            stored["$class"] = self.cls(v.chain)
            return self.add(stored)
        if isinstance(v, Styled):
            return self.add({"NSString": self.enc(v.text),
                             "$class": self.cls(["NSMutableAttributedString", "NSAttributedString", "NSObject"])})
        if isinstance(v, dict):
            keys, values = [self.enc(k) for k in v], [self.enc(x) for x in v.values()]
            return self.add({"NS.keys": keys, "NS.objects": values,
                             "$class": self.cls(["NSMutableDictionary", "NSDictionary", "NSObject"])})
        if isinstance(v, list):
            return self.add({"NS.objects": [self.enc(x) for x in v],
                             "$class": self.cls(["NSMutableArray", "NSArray", "NSObject"])})
        if isinstance(v, datetime.datetime):
            seconds = (v - datetime.datetime(2001, 1, 1, tzinfo=datetime.timezone.utc)).total_seconds()
            return self.add({"NS.time": seconds, "$class": self.cls(["NSDate", "NSObject"])})
        return self.add(v)

    def data(self, top, fmt=plistlib.FMT_BINARY):
        refs = {k: self.enc(v) for k, v in top.items()}
        value = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$objects": self.objects, "$top": refs}
        if fmt == plistlib.FMT_XML:
            value = xml_form(value)
        return plistlib.dumps(value, fmt=fmt)


def xml_form(value):
    """The XML form has no UIDs: a reference is a dictionary holding only "CF$UID"."""
    if isinstance(value, UID):
        return {"CF$UID": value.data}
    if isinstance(value, dict):
        return {k: xml_form(v) for k, v in value.items()}
    if isinstance(value, list):
        return [xml_form(v) for v in value]
    return value


def archive(top, fmt=plistlib.FMT_BINARY):
    return Archiver().data(top, fmt)


package, version = sys.argv[1], int(sys.argv[2])
extra = int(sys.argv[3]) if len(sys.argv) > 3 else 0
os.makedirs(package, exist_ok=True)
texts = {}


def write(name, data):
    path = os.path.join(package, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def plist(name, value):
    write(name, plistlib.dumps(value))


DATE = datetime.datetime(2008, 3, 1, 12, 30, tzinfo=datetime.timezone.utc)
LABELS = [{"PLMLabelTag": -1, "PLMLabelName": "No Label"},
          {"PLMLabelTag": 1, "PLMLabelName": "Concept", "PLMLabelColor": "#cc2200"}]
STATUSES = [{"PLMStatusTag": -1, "PLMStatusName": "No Status"}, {"PLMStatusTag": 1, "PLMStatusName": "First Draft"}]

if version == 0:
    SG = ["SGBinderDocument", "NSObject"]
    KW = ["SGKeyword", "NSObject"]

    def sg(number, kind, title, leaf=True, children=None, **extra_fields):
        fields = dict(title=title, type=kind, properties={"ID": number}, leaf=leaf, children=children or [])
        fields.update(extra_fields)
        return Obj(SG, **fields)

    scenes = [sg(n, 20, "Scene %d.rtfd" % n) for n in range(7, 10)]
    for n in range(7, 10):
        texts["Scene %d.rtfd" % n] = ["rtfd", "Scene %d text." % n]
    draft = sg(0, 1, "Draft", False, [
        sg(2, 20, "Chapter 1.rtfd", tags=["Red", "Blue"], synopsis="The start"),
        sg(3, 20, "Chapter 2.rtfd"),
        sg(4, 15, "Part", False, []),
        sg(6, 20, "../../x"),
    ] + scenes)
    research = sg(1, 2, "Research", False, [sg(5, 21, "Photo.jpg")])
    root = {"BinderContents": [draft, research], "LabelTitle": "Label", "LabelList": LABELS,
            "StatusList": STATUSES, "Tags": [Obj(KW, title="red", leaf=True)],
            "TaskList": [{"task": "Write the end", "status": True}, {"task": "Edit", "status": False}]}
    write("binder.plumproj", archive({"root": root}))
    plist("annotations.xml", {"3": [{"string": "First note"}, {"string": "Second note"}]})
    write("Photo.jpg", b"\xff\xd8\xff\xe0 not a real picture")
    write("Snapshots/2.snapshots", archive({"root": [{"date": DATE, "mainTextStorage": Styled("Old opening.")}]}))
    texts["Chapter 1.rtfd"] = ["rtfd", "It began."]
    texts["Chapter 1_notes.rtf"] = ["rtf", "Notes on one."]
    texts["Chapter 2.rtfd"] = ["rtfd", "Then more."]
    texts["Part_notes.rtf"] = ["rtf", "About the part."]
    print(json.dumps(texts))
    sys.exit(0)

NODE = ["PLMBinderDocument", "JXBaseNode", "NSObject"]


def item(number, kind, title, leaf=True, children=None, properties=None, **fields):
    props = {"BinderID": number}
    props.update(properties or {})
    values = dict(title=title, type=kind, properties=props, leaf=leaf, children=children or [])
    values.update(fields)
    return Obj(NODE, **values)


chapters = [item(3, 20, "Chapter One", keywords=[{"keyword": "Red"}], label=1, status=1,
                 properties={"IndexCardImageExtension": "png", "TextMode": 0}),
            item(4, 20, "Chapter Two", keywords=[{"keyword": "Green"}])]
strings = {"0": {"Title": "Draft", "Synopsis": "", "Text": "", "Notes": ""},
           "3": {"Title": "Chapter One", "Synopsis": "Opening synopsis" if version >= 2 else "- No Synopsis -",
                 "Text": "Chapter one text.", "Notes": "Chapter one notes."},
           "4": {"Title": "Chapter Two", "Synopsis": "", "Text": "Chapter two text.", "Notes": ""}}
texts["3.rtfd"] = ["rtfd", "Chapter one text."]
texts["3_notes.rtfd"] = ["rtfd", "Chapter one notes."]
texts["4.rtfd"] = ["rtfd", "Chapter two text."]
write("3_icImage.png", b"\x89PNG card")
for n in range(100, 100 + extra):
    chapters.append(item(n, 20, "Scene %d" % n, keywords=[{"keyword": "Scene"}]))
    strings[str(n)] = {"Title": "Scene %d" % n, "Synopsis": "Synopsis %d" % n, "Text": "Scene %d text." % n,
                       "Notes": ""}
    texts["%d.rtfd" % n] = ["rtfd", "Scene %d text, which goes on for a while to make a paragraph." % n]
if version >= 2:
    chapters.append(item(5, 30, "Red things", properties={"SearchString": "red", "SearchOperator": 0,
                                                          "CaseSensitive": False, "SearchScopeTag": 1}))
draft = item(0, 0, "Draft", False, chapters)
research = item(1, 1, "Research", False)
trash = item(2, 2, "Trash", False)
root = {"BinderContents": [draft, research, trash], "LabelTitle": "Label", "LabelList": LABELS,
        "StatusTitle": "Status", "StatusList": STATUSES, "DefaultLabelTag": "1", "DefaultStatusTag": -1,
        "Keywords": [Obj(["JXBaseNode", "NSObject"], title="red", leaf=False, children=[])],
        "AutoCompleteList": ["Marlowe"],
        "PaperSizeInfo": {"PaperSizeWidth": 595.0, "PaperSizeHeight": 842.0, "LeftMargin": 72.0}}
if version == 1:
    root["FileTypeVersion"] = "PLUM_1.0"
elif version == 2:
    root["FileTypeVersion"] = "PLUM_1.4"
else:
    plist("info.plist", {"PLMProjectVersion": version})
if version >= 5:
    root["Collections"] = [Obj(["PLMCollection", "NSObject"], title="Chapters", type=2, binderIDs=[4, 3])]
    plist("scriptSettings.xml", {"PLMScriptSettingsParagraphStyleUnitsKey": 0, "PLMScriptSettingsElementsKey": [
        {"JXScriptElementTitleKey": "Scene Heading", "JXScriptElementHeadIndentInInchesKey": 1.234,
         "JXScriptElementAllCapsDelimiterKey": "*", "JXScriptElementAutoCompleteListKey": ["INT.", {"title": "EXT."}, 3]}]})
    plist("PageLayout.xml", {"PLMPageLayoutTopUnitKey": 1, "PLMPageLayoutBottomUnitKey": 1,
                             "PLMPageLayoutLeftUnitKey": 1, "PLMPageLayoutRightUnitKey": 1, "PLMPageLayoutTopKey": 2.5})
    write("3_synopsis.txt", b"Opening synopsis")
    write("ProjectNotes.xml", archive({"root": [{"PLMProjectNoteTitle": "Ideas", "PLMProjectNoteIdentifier": 10,
                                                 "PLMProjectNoteText": Styled("A note for the whole book.")}]}))
    texts["ScratchPad.rtfd"] = ["rtfd", "Scratch."]
else:
    texts["ProjectNotes.rtfd"] = ["rtfd", "A note for the whole book."]
write("binder.plumproj", archive({"root": root}))
# Packages came from file systems that ignore case: version 1 spells the file as its own step does.
plist("binderStrings.xml" if version == 1 else "BinderStrings.xml", strings)
snapshot = [{"Date": DATE, "Title": "First go", "Text": Styled("Chapter one, first go.")}]
if version == 1:
    write("snapshots/3.snapshots", archive({"root": snapshot}))
else:
    write("Snapshots/3.snapshots", archive({"Snapshots": snapshot}, plistlib.FMT_XML))
print(json.dumps(texts))
