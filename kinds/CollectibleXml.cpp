// The item document as a collectible reads it (plug-ins, the web account, the XML adders of
// lists and containers; exchange/ItemXml.h writes it), the options of its two producers and the
// field descriptors of its kind.
#include "kinds/Collectible.h"

#include "base/LangString.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "kinds/CollectionFacts.h"
#include "kinds/FieldTable.h"
#include "model/ColumnIds.h"
#include "model/ItemImages.h"
#include "model/ReferenceEntries.h"

namespace vr {

namespace {

bool IsNamed(const CXmlNode* node, const wxChar* name)
{
    return node->GetType() == XmlNodeType::Element && node->GetName().IsSameAs(name, false);
}

CExportOptions MakeItemXmlOptions()
{
    CExportOptions options;
    options.format = ExportFormat::Xml;
    options.fullFieldSet = true;
    options.headerRow = false;
    options.writeEmptyTags = true;
    options.include.fill(true);
    return options;
}

} // namespace

CExportOptions CCollectible::MakePluginXmlOptions()
{
    CExportOptions options = MakeItemXmlOptions();
    options.indent = true;
    options.oneTagPerLine = true;
    options.utf8 = false;
    return options;
}

CExportOptions CCollectible::MakeWebAccountXmlOptions()
{
    CExportOptions options = MakeItemXmlOptions();
    options.indent = false;
    options.oneTagPerLine = false;
    options.utf8 = true;
    options.SetIncluded(ExportInclude::Links, false);
    options.SetIncluded(ExportInclude::Images, false);
    return options;
}

void CCollectible::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    const CCollectionFacts facts(GetDocument());
    WriteFieldDescriptors(file, options, Fields(), *this, &facts);
    if (!options.fullFieldSet)
        return;
    if (const CCustomFieldSettings* settings = GetCustomFieldSettings())
        settings->WriteStructure(file, options);
}

void CCollectible::ReadBaseElement(const wxString& name, const wxString& value)
{
    if (ReadFieldElement(Fields(), *this, name, value))
        return;
    if (name.StartsWith(wxS("customfield")) && name.length() == 12 && name[11] >= '1' && name[11] <= '5')
        SetField(static_cast<int>(name[11].GetValue() - '1'), value);
}

bool CCollectible::ReadXmlItem(const CXmlNode* item)
{
    for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        if (child->GetType() != XmlNodeType::Element || !child->GetSingleText(value) || value.empty())
            continue;
        ReadBaseElement(child->GetName().Lower(), value);
    }
    // the pictures are LoadFromXml's, which knows the ones they take the place of
    if (GetLinks().ReadXml(item))
        m_status.ReadXml(item);
    return true;
}

bool CCollectible::LoadFromXml(const wxString& text, CRefusedPictures* refusedPictures)
{
    // a text that is no XML is an answer here, not a message for the user
    CXmlDocument document;
    if (!document.Load(text))
        return false;
    const CXmlNode* root = document.GetRoot();
    if (!root || !IsNamed(root, wxS("Collection")))
        return false;
    for (const CXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
        if (!IsNamed(child, wxS("ITEM")))
            continue;
        // the document's lists take the place of the item's, so an item read onto a copy of
        // itself does not hold its pictures, links and history twice
        CItemImages before;
        for (const CXmlNode* list = child->GetChildren(); list; list = list->GetNext()) {
            if (IsNamed(list, wxS("Images")) && GetImages().GetCount() > 0) {
                before = GetImages();
                GetImages().RemoveAll();
            } else if (IsNamed(list, wxS("Links")))
                GetLinks().RemoveAll();
            else if (IsNamed(list, wxS("ItemStatus")))
                m_status = CItemStatus();
        }
        if (ReadXmlItem(child)) {
            GetImages().ReadXml(child, &before, refusedPictures);
            return true;
        }
    }
    return false;
}

} // namespace vr
