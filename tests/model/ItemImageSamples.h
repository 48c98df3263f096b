#pragma once
// Hand-written picture records and pictures shared by the item picture tests, and a host that
// records what the pictures ask of the application.
#include "base/AppContext.h"
#include "model/ItemImage.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

namespace vr {
class CXmlDocument;
}

#include <memory>
#include <string>
#include <vector>

namespace vrtest {

// A 2 x 1 PNG (red, blue) written byte by byte.
const Bytes& TinyPng();
// A PNG header claiming 60000 x 60000 pixels, with no picture data after it.
const Bytes& OversizedPng();

// The fields of a picture record.
struct RecordFields
{
    RecordFields(std::string title_, uint32_t type_, Bytes data_ = {}, std::string url_ = {},
                 std::string copyrights_ = {}, std::string comments_ = {}, std::string view_ = {},
                 uint32_t specimen_ = 0, uint32_t sample_ = 0)
        : title(std::move(title_)), type(type_), data(std::move(data_)), url(std::move(url_)),
          copyrights(std::move(copyrights_)), comments(std::move(comments_)), view(std::move(view_)),
          specimen(specimen_), sample(sample_)
    {
    }
    std::string title;
    uint32_t type;
    Bytes data;
    std::string url;
    std::string copyrights;
    std::string comments;
    std::string view;
    uint32_t specimen;
    uint32_t sample;
};
// Schema 3 (inserted), schema 4 (link) and schema 2 (title, type, size and bytes).
Bytes Schema3(const RecordFields& f);
Bytes Schema4(const RecordFields& f);
Bytes Schema2(const RecordFields& f);

// A picture loaded from a record; fails the test when the record does not load.
vr::CItemImage LoadImage(const Bytes& record);
// An inserted picture of the bytes, and a link to a file.
vr::CItemImage Inserted(const std::string& title, const Bytes& data = TinyPng());
vr::CItemImage Link(const std::string& title, const std::string& url = "/nowhere/x.png");
// The document of an XML text; fails the test when it does not parse.
std::unique_ptr<vr::CXmlDocument> ParseXml(const std::string& text);
// The bytes a picture stores.
Bytes StoreImage(const vr::CItemImage& image);

} // namespace vrtest
