// The picture list with its pictures decoded: the sizes its XML names, and the HTML view of the
// object that owns the pictures with their files and thumbnails.
#include "base/Base64.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "imaging/ItemPicture.h"
#include "model/HtmlTemplate.h"
#include "model/ItemImages.h"
#include "tests/model/CatalogTestSupport.h"
#include "tests/model/ItemImageSamples.h"

#include <gtest/gtest.h>

using namespace vrtest;
using vr::CItemImage;
using vr::CItemImages;

// --- XML

TEST(ItemImagesXml, ElementsAndReadingBack)
{
    CItemImages images;
    images.Add(LoadImage(Schema3({"A & <B>", 4, TinyPng(), "/p/a.png", "(c)", "two lines", "Face", 1, 0})));
    images.Add(Link("Linked"));
    vr::CExportOptions options;
    options.format = vr::ExportFormat::Xml;
    vr::CStringSink sink;
    images.WriteXml(sink, options);
    // Writing must leave the depth as it found it; the same options are used again below.
    EXPECT_EQ(options.depth, 0);

    const std::string data = vr::Base64EncodeBytes(std::string_view(reinterpret_cast<const char*>(TinyPng().data()), TinyPng().size()));
    // The picture's 70 bytes make 24 groups of three, the last one padded, hence 24 x 4 = 96
    // encoded characters. The link has no size or data elements, and empty texts become
    // self-closing elements.
    const std::string expected =
        "<Images>\r\n"
        "\t<Image>\r\n"
        "\t\t<Title>A &amp; &lt;B&gt;</Title>\r\n"
        "\t\t<Comments>two lines</Comments>\r\n"
        "\t\t<Copyrights>(c)</Copyrights>\r\n"
        "\t\t<URL>/p/a.png</URL>\r\n"
        "\t\t<View>Face</View>\r\n"
        "\t\t<Type>4</Type>\r\n"
        "\t\t<Specimen>Yes</Specimen>\r\n"
        "\t\t<Sample>No</Sample>\r\n"
        "\t\t<Link>No</Link>\r\n"
        "\t\t<Width>2</Width>\r\n"
        "\t\t<Height>1</Height>\r\n"
        "\t\t<BufferSize>70</BufferSize>\r\n"
        "\t\t<EncodedSize>96</EncodedSize>\r\n"
        "\t\t<Data>" + data + "</Data>\r\n"
        "\t</Image>\r\n"
        "\t<Image>\r\n"
        "\t\t<Title>Linked</Title>\r\n"
        "\t\t<Comments />\r\n"
        "\t\t<Copyrights />\r\n"
        "\t\t<URL>/nowhere/x.png</URL>\r\n"
        "\t\t<View />\r\n"
        // a link's format is known once its file was looked for
        "\t\t<Type>0</Type>\r\n"
        "\t\t<Specimen>No</Specimen>\r\n"
        "\t\t<Sample>No</Sample>\r\n"
        "\t\t<Link>Yes</Link>\r\n"
        "\t</Image>\r\n"
        "</Images>\r\n";
    // An exact comparison, so tabs, CRLF line ends and the order of elements count too.
    EXPECT_EQ(sink.Bytes(), expected);

    // read back from an item element: the picture with its bytes, the link by its path
    auto doc = ParseXml("<ITEM>" + sink.Bytes() + "</ITEM>");
    CItemImages read;
    EXPECT_TRUE(read.ReadXml(doc->GetRoot()));
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(read.GetCount(), 2u);
    EXPECT_FALSE(read.GetAt(0).DiffersFrom(images.GetAt(0)));
    EXPECT_FALSE(read.GetAt(1).DiffersFrom(images.GetAt(1)));
    EXPECT_TRUE(read.GetAt(1).IsLink());

    // no pictures, no element
    CItemImages none;
    vr::CStringSink nothing;
    none.WriteXml(nothing, options);
    EXPECT_EQ(nothing.Bytes(), "");
}

// --- the HTML view of the object that owns the pictures

TEST(ItemImagesView, RenderViewWritesEachPictureThatHasBytes)
{
    vrtest::TestItem item(wxS("Coin"));
    // Markup in the title shows whether the view escapes it.
    item.GetImages().Add(Inserted("<b>Map</b>"));
    // Bytes that are no picture: counted in [images], but neither shown nor written to a file.
    item.GetImages().Add(Inserted("Broken", Ascii("no picture")));
    item.GetImages().Add(Link("Gone"));
    // The outer section is written once and the inner one for each picture shown, so the brackets
    // enclose exactly the pictures.
    vr::CHtmlTemplate view(wxS("[images]/[images_linked]<!--<vr_images>-->(<!--<vr_image>-->"
                               "<a href=\"[pathfilename.href]\"><img src=\"[pathfilename.src]\" alt=\"[description]\"></a>"
                               "<!--</vr_image>-->)<!--</vr_images>-->"),
                           vr::CHtmlTemplate::ModeHtml);
    std::vector<wxString> files;
    ASSERT_TRUE(item.RenderView(view, files));
    // One file for three images; the broken picture and the link give none. ASSERT guards files[0]
    // below.
    ASSERT_EQ(files.size(), 1u);
    const std::string written = ReadFile(files[0]);
    EXPECT_EQ(Hex(Bytes(written.begin(), written.end())), Hex(TinyPng()));
    const wxString text = view.Text();
    // Three images, one of them linked. The href names the written file, while the src carries the
    // picture itself as base64, which is not compared here.
    EXPECT_TRUE(text.StartsWith(wxS("3/1(<a href=\"file://") + files[0] + wxS("\"><img src=\"data:image/png;base64,")))
        << text;
    // The closing bracket right after the first picture's link, together with the start checked
    // above, pins down both ends of the text.
    EXPECT_TRUE(text.EndsWith(wxS("\" alt=\"&lt;b&gt;Map&lt;/b&gt; (inserted image)\"></a>)"))) << text;
    // Rendering leaves its files on disk, so the test removes them.
    for (const wxString& file : files)
        wxRemoveFile(file);
}
