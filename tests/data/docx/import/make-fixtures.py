#!/usr/bin/env python3
"""Writes the small DOCX packages the import tests read (run again after changing one).

Each holds one thing a word processor writes that the reader once lost: a point comment just after a
commented word, text boxes (DrawingML and VML, also behind an alternate-content choice), a picture whose
relationship target is package-absolute, and linked pictures outside the package.
"""
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
NS = (W + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
      ' xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"'
      ' xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"'
      ' xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"'
      ' xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"'
      ' xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"'
      ' xmlns:v="urn:schemas-microsoft-com:vml"')


def png(width, height):
    """A red picture of the size, in pixels."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\x00' + b'\xff\x00\x00' * width for _ in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


PNG = png(4, 2)
REL_IMAGE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/image'
REL_COMMENTS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments'


def run(text):
    return '<w:r><w:t xml:space="preserve">%s</w:t></w:r>' % text


def para(content):
    return '<w:p>%s</w:p>' % content


def box(paragraphs):
    return '<w:txbxContent>%s</w:txbxContent>' % ''.join(para(run(p)) for p in paragraphs)


def drawing_box(paragraphs):
    return ('<w:drawing><wp:anchor><wp:extent cx="1270000" cy="635000"/><a:graphic><a:graphicData '
            'uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp><wps:txbx>%s'
            '</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing>') % box(paragraphs)


def vml_box(paragraphs):
    return ('<w:pict><v:shape style="width:100pt;height:50pt"><v:textbox>%s</v:textbox></v:shape></w:pict>'
            % box(paragraphs))


def picture(attribute, identifier):
    return ('<w:r><w:drawing><wp:inline><wp:extent cx="508000" cy="254000"/><a:graphic><a:graphicData '
            'uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic><pic:blipFill>'
            '<a:blip %s="%s"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>'
            % (attribute, identifier))


def package(name, body, rels=(), comments=None, media=None):
    types = ('<?xml version="1.0" encoding="UTF-8"?><Types '
             'xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
             '<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>'
             '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
             'wordprocessingml.document.main+xml"/>')
    if comments:
        types += ('<Override PartName="/word/comments.xml" ContentType="application/vnd.openxmlformats-'
                  'officedocument.wordprocessingml.comments+xml"/>')
    types += '</Types>'
    root_rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships '
                 'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
                 'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
                 'Target="word/document.xml"/></Relationships>')
    entries = list(rels)
    if comments:
        entries.append(('rIdComments', REL_COMMENTS, 'comments.xml', None))
    document_rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships '
                     'xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     + ''.join('<Relationship Id="%s" Type="%s" Target="%s"%s/>'
                               % (i, t, target, ' TargetMode="%s"' % mode if mode else '')
                               for i, t, target, mode in entries)
                     + '</Relationships>')
    document = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document %s><w:body>%s'
                '<w:sectPr/></w:body></w:document>') % (NS, body)
    with zipfile.ZipFile(os.path.join(HERE, name), 'w', zipfile.ZIP_DEFLATED) as archive:
        for entry, data in [('[Content_Types].xml', types), ('_rels/.rels', root_rels),
                            ('word/document.xml', document), ('word/_rels/document.xml.rels', document_rels)]:
            archive.writestr(zipfile.ZipInfo(entry, (2026, 1, 1, 12, 0, 0)), data)
        if comments:
            xml = ('<?xml version="1.0" encoding="UTF-8"?><w:comments %s>' % W
                   + ''.join('<w:comment w:id="%d" w:author="%s">%s</w:comment>' % (i, author, para(run(text)))
                             for i, (author, text) in enumerate(comments))
                   + '</w:comments>')
            archive.writestr(zipfile.ZipInfo('word/comments.xml', (2026, 1, 1, 12, 0, 0)), xml)
        for entry, data in (media or {}).items():
            archive.writestr(zipfile.ZipInfo(entry, (2026, 1, 1, 12, 0, 0)), data)


package('comment-and-point-comment.docx',
        para(run('Hello ') + '<w:commentRangeStart w:id="0"/>' + run('world')
             + '<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>' + run('.')
             + '<w:commentRangeStart w:id="1"/><w:commentRangeEnd w:id="1"/><w:r><w:commentReference w:id="1"/></w:r>'
             + run(' More words.')),
        comments=[('Ann Editor', 'On the word.'), ('Bo Reader', 'At the point.')])

package('text-box-drawing.docx',
        para(run('Before the box') + '<w:r>' + drawing_box(['Box line one', 'Box line two']) + '</w:r>'
             + run('after it.')))

package('text-box-vml.docx',
        para(run('Before') + '<w:r>' + vml_box(['Shape text']) + '</w:r>') + para(run('Last.')))

# A word processor writes the DrawingML box as the choice and the VML one as the fallback: one copy comes in.
package('text-box-alternate.docx',
        para(run('Lead') + '<w:r><mc:AlternateContent><mc:Choice Requires="wps">' + drawing_box(['Boxed'])
             + '</mc:Choice><mc:Fallback>' + vml_box(['Boxed']) + '</mc:Fallback></mc:AlternateContent></w:r>'
             + run('tail')))

package('picture-package-absolute.docx',
        para(run('Picture: ') + picture('r:embed', 'rIdPicture')),
        rels=[('rIdPicture', REL_IMAGE, '/word/media/image1.png', None)],
        media={'word/media/image1.png': PNG})

package('picture-linked.docx',
        para(run('Linked: ') + picture('r:link', 'rIdLinked')
             + '<w:r><w:pict><v:shape style="width:40pt;height:20pt"><v:imagedata r:id="rIdVML"/></v:shape></w:pict></w:r>'
             + run(' end')),
        rels=[('rIdLinked', REL_IMAGE, 'file:///C:/Pictures/cover%20art.jpg', 'External'),
              ('rIdVML', REL_IMAGE, '../outside/map.png', 'External')])
