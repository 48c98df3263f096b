#pragma once
// What the collectible base asks of the picture list and of the reference entries, in one place
// each: the calls it makes into their classes.
#include <wx/string.h>

#include <cstdint>

class wxXmlNode;

namespace vr {

class CArchive;
class CCatalogItem;
class CExportOptions;
class CItemImages;
class CTextSink;

// --- pictures

bool SerializePictures(CItemImages& images, CArchive& ar);
bool PicturesContainText(const CItemImages& images, const wxString& text, bool caseSensitive);
// The pictures' header cell or cells of one item in the options' format.
void WritePicturesExport(CItemImages& images, CTextSink& file, CExportOptions& options);
// Appends the pictures of the item element; false when they cannot be read.
bool ReadPicturesXml(CItemImages& images, const wxXmlNode* item);
// One INSERT INTO vr_images per picture of the collectible with that index number.
void WritePicturesSqlRows(const CItemImages& images, CTextSink& file, uint32_t index);
// The structure of vr_images.
void WritePicturesSqlTable(CTextSink& file);

// --- reference entries and the country tables

// The continent code of a lower-cased country name: 0 Africa ... 6 Antarctica, 8 none.
int ContinentOfCountry(const wxString& lowerName);
// A currency entry's note on the origin of its name.
wxString GetCurrencyNameOrigin(const CCatalogItem& currency);
// A quality grade's points.
int GetQualityPoints(const CCatalogItem& quality);
// A contact's e-mail address and web site.
wxString GetContactEmail(const CCatalogItem& contact);
wxString GetContactWebSite(const CCatalogItem& contact);

} // namespace vr
