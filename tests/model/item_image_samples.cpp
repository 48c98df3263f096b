/*
 * Builds item picture records byte by byte and moves them in and out of picture objects. The
 * schema builders lay fields out in stored order, LoadImage reads such bytes through an archive,
 * and StoreImage writes them back for comparison. Failed checks in these helpers are reported
 * without stopping the test, so the caller still gets an object.
 */
#include "tests/model/ItemImageSamples.h"

#include "base/Archive.h"
#include "base/XmlDom.h"

#include <gtest/gtest.h>

namespace vrtest {

const Bytes& TinyPng()
{
    static const Bytes png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a,                         // signature
        0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,                         // IHDR
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, // 2 x 1, RGB
        0x00, 0x7b, 0x40, 0xe8, 0xdd,                                           //
        0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54,                         // IDAT
        0x78, 0xda, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x01, 0x07, 0x00, 0x01, //
        0xff, 0x3d, 0x7d, 0x8c, 0x49,                                           //
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82, // IEND
    };
    return png;
}

const Bytes& OversizedPng()
{
    // Shares TinyPng's first 16 bytes, then claims 0xea60, that is 60000, pixels each way. No
    // picture data follows.
    static const Bytes png = Concat({Bytes(TinyPng().begin(), TinyPng().begin() + 16),
                                     {0x00, 0x00, 0xea, 0x60, 0x00, 0x00, 0xea, 0x60, 0x08, 0x02, 0x00, 0x00, 0x00},
                                     DWord(0)});
    return png;
}

Bytes Schema3(const RecordFields& f)
{
    // The size has to stand right before the data, as it tells the reader where the data ends.
    return Concat({{3}, Str(f.title), DWord(f.type), DWord(uint32_t(f.data.size())), f.data, Str(f.url),
                   Str(f.copyrights), Str(f.comments), Str(f.view), DWord(f.specimen), DWord(f.sample)});
}

Bytes Schema4(const RecordFields& f)
{
    // Carries neither type nor data, so those fields of f are ignored.
    return Concat({{4}, Str(f.title), Str(f.url), Str(f.copyrights), Str(f.comments), Str(f.view),
                   DWord(f.specimen), DWord(f.sample)});
}

Bytes Schema2(const RecordFields& f)
{
    return Concat({{2}, Str(f.title), DWord(f.type), DWord(uint32_t(f.data.size())), f.data});
}

vr::CItemImage LoadImage(const Bytes& record)
{
    vr::CArchive ar(record);
    vr::CItemImage image;
    EXPECT_TRUE(image.Serialize(ar));
    // Bytes left over would mean that the builder and the reader disagree about the layout.
    EXPECT_TRUE(ar.AtEnd());
    return image;
}

vr::CItemImage Inserted(const std::string& title, const Bytes& data)
{
    return LoadImage(Schema3({title, 4, data}));
}

vr::CItemImage Link(const std::string& title, const std::string& url)
{
    // The 0 and the empty data only fill the places before the url.
    return LoadImage(Schema4({title, 0, {}, url}));
}

std::unique_ptr<vr::CXmlDocument> ParseXml(const std::string& text)
{
    auto doc = std::make_unique<vr::CXmlDocument>();
    EXPECT_TRUE(doc->Load(text)) << text;
    return doc;
}

Bytes StoreImage(const vr::CItemImage& image)
{
    vr::CArchive ar;
    // storing leaves the record as it is; a copy of it stores the same
    vr::CItemImage copy = image;
    EXPECT_TRUE(copy.Serialize(ar));
    return ar.TakeBytes();
}

} // namespace vrtest
