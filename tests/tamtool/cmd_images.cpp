// images xml|html|sql OUT: the pictures of two items (awkward titles, an inserted PNG, bytes that
// are no picture, a link to a missing file) through the XML, HTML-with-pictures and SQL writers.
#include "tests/tamtool/Tamtool.h"

#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"
#include "exchange/ExportFormat.h"
#include "imaging/Picture.h"
#include "model/ItemImages.h"

#include <exception>

namespace {

// The texts the acceptance test reads back.
const wxString& Title(int i)
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The index is not checked and must be 0, 1 or 2.
    static const wxString titles[] = {
        wxS("Tom & \"Jerry\" <script>alert('x')</script>"),
        wxString::FromUTF8("Ελληνικά 日本語 😀 € ß"),
        wxS("Broken ; bytes \\ back"),
    };
    return titles[i];
}

// The order matters to the sql branch of RunImages, which takes GetAt(0) as the picture of its
// second item: that has to stay the inserted PNG.
vr::CItemImages Pictures()
{
    vr::CItemImages images;
    wxImage card(4, 3);
    card.SetRGB(wxRect(0, 0, 4, 3), 200, 10, 10);
    std::vector<uint8_t> png;
    // The PNG is encoded in memory from a plain 4 by 3 image, so the command needs no picture file
    // as input.
    vr::CPicture(card).Encode(vr::kPicturePng, png);

    vr::CItemImage inserted;
    inserted.SetData(png, vr::kPicturePng);
    inserted.SetTitle(Title(0));
    inserted.SetComments(wxS("first line\r\nsecond </td> line"));
    inserted.SetView(wxS("Face"));
    inserted.SetSpecimen(true);
    images.Add(inserted);

    // The address set below has 9 + 300 + 8 = 317 characters, which puts it past the 255 limit.
    vr::CItemImage link;
    link.SetLink(true);
    link.SetTitle(Title(1));
    // longer than the 255 characters a varchar column takes
    link.SetUrl(wxS("/nowhere/") + wxString('d', 300) + wxS("/all.jpg"));
    link.SetCopyrights(wxS("(c) 'someone'"));
    images.Add(link);

    vr::CItemImage broken;
    const char bytes[] = "\x89PNG but not really";
    // sizeof counts the terminating zero of the literal, so one is taken off: 20 - 1 = 19 bytes
    // are stored. They are declared as PNG although only the start looks like one.
    broken.SetData(std::vector<uint8_t>(bytes, bytes + sizeof bytes - 1), vr::kPicturePng);
    broken.SetTitle(Title(2));
    broken.SetSample(true);
    images.Add(broken);
    return images;
}

int RunImages(const tamtool::Args& a)
{
    if (a.size() != 2)
        return tamtool::Usage("images");
    try {
        vr::CFileSink out(a[1]);
        vr::CItemImages images = Pictures();
        vr::CExportOptions o;
        // Each branch sets o.format before it calls GetExportFormat, because the writer is chosen
        // from these options.
        if (a[0] == wxS("xml")) {
            o.format = vr::ExportFormat::Xml;
            vr::WriteXmlDeclaration(out);
            vr::WriteXmlOpenTag(out, wxS("Collection"), o);
            vr::GetExportFormat(o).WriteRowStart(out, o);
            vr::GetExportFormat(o).WritePictures(out, o, images);
            vr::GetExportFormat(o).WriteRowEnd(out, o);
            vr::WriteXmlCloseTag(out, wxS("Collection"), o);
        } else if (a[0] == wxS("html")) {
            o.format = vr::ExportFormat::HtmlWithPictures;
            out.Write(wxS("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n<table>\r\n"));
            // The same three calls run twice over the same pictures, first with headerRow set for
            // the heading cells and then without it for the data cells. Both rows go through the
            // same writer, so their columns can be compared.
            o.headerRow = true;
            vr::GetExportFormat(o).WriteRowStart(out, o);
            vr::GetExportFormat(o).WritePictures(out, o, images);
            vr::GetExportFormat(o).WriteRowEnd(out, o);
            o.headerRow = false;
            vr::GetExportFormat(o).WriteRowStart(out, o);
            vr::GetExportFormat(o).WritePictures(out, o, images);
            vr::GetExportFormat(o).WriteRowEnd(out, o);
            out.Write(wxS("</table>\r\n</body></html>\r\n"));
        } else if (a[0] == wxS("sql")) {
            vr::WriteSqlImagesTable(out);
            // The rows are written under two item numbers, 7 and 4000000000. The second is above
            // 2147483647, the largest signed 32-bit value, but still fits an unsigned one.
            images.WriteSqlRows(out, 7);
            vr::CItemImages second;
            second.Add(images.GetAt(0));
            second.WriteSqlRows(out, 4000000000u);
        } else {
            return tamtool::Usage("images");
        }
        // Closing inside the try lets an exception thrown here end in the message and exit code 1
        // as well.
        out.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar images("images", "xml|html|sql OUT", RunImages);

} // namespace
