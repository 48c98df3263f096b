#pragma once
// The item document: a collectible as a small XML text of its own, for the plug-ins and the web
// account. The document is "Collection" holding "ItemType" and the item's row of the XML export
// ("ITEM"); CCollectible::LoadFromXml reads it back.
#include "base/ExportOptions.h"

#include <wx/string.h>

namespace vr {

class CCollectible;
class CSubmitRecord;

// The item document with these options (CCollectible::MakePluginXmlOptions or
// MakeWebAccountXmlOptions); false, with the text emptied, when it cannot be built. Steps the
// progress when asked.
bool BuildItemXml(CCollectible& item, wxString& xml, CExportOptions& options, bool stepProgress);
// The web account's record of the item: web id, display title, document and its CRC-32.
bool BuildItemSubmitRecord(CCollectible& item, CSubmitRecord& record);

} // namespace vr
