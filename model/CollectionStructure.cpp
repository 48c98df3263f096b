/*
 * Turns the item nouns, title template and field definitions of a collection into an XML structure
 * file and back. Saving builds the XML in memory, re-encodes it and replaces the file in one step.
 * Loading decodes the bytes and parses them into a separate CCollectionStructure; the collection
 * is touched only after that has succeeded with some content. Reader and writer share element
 * names, so a change to one needs the same change in the other.
 */
#include "model/CollectionStructure.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/CollectionLists.h"

#include <wx/defs.h>

namespace vr {

namespace {

bool IsNamed(const CXmlNode* node, const wxChar* name)
{
    // The false argument makes the comparison ignore case, so hand-edited files with other
    // capitals still match.
    return node->GetType() == XmlNodeType::Element && node->GetName().IsSameAs(name, false);
}

// The text of a value element: one child node that is text, trimmed; the parser has resolved
// the entities once. False for anything else or an empty text.
bool GetValue(const CXmlNode* element, wxString& name, wxString& value)
{
    // Text between the elements is a node as well and drops out here.
    if (element->GetType() != XmlNodeType::Element)
        return false;
    if (!element->GetSingleText(value) || value.empty())
        return false;
    // Lower-cased so that callers can compare with small-letter literals: TitleN arrives as
    // "titlen".
    name = element->GetName().Lower();
    return true;
}

void ReadTitleBlock(const CXmlNode* block, CCollectionStructure& out)
{
    // The flags separate a text that was given from one that was absent. An empty element counts
    // as absent because GetValue refuses it, so a file cannot blank a noun. If an element is
    // repeated, the last one wins.
    for (const CXmlNode* child = block->GetChildren(); child; child = child->GetNext()) {
        wxString name, value;
        if (!GetValue(child, name, value))
            continue;
        if (name == wxS("title")) {
            out.itemNoun = value;
            out.hasItemNoun = true;
        } else if (name == wxS("titlen")) {
            out.itemNounPlural = value;
            out.hasItemNounPlural = true;
        } else if (name == wxS("template")) {
            out.titleTemplate = value;
            out.hasTitleTemplate = true;
        }
    }
}

void ReadActions(const CXmlNode* block, CFieldActions& actions)
{
    for (const CXmlNode* element = block->GetChildren(); element; element = element->GetNext()) {
        if (!IsNamed(element, wxS("Action")))
            continue;
        CFieldAction action;
        for (const CXmlNode* child = element->GetChildren(); child; child = child->GetNext()) {
            wxString name, value;
            if (!GetValue(child, name, value))
                continue;
            if (name == wxS("title"))
                action.SetTitle(value);
            else if (name == wxS("url"))
                action.SetUrl(value);
            else if (name == wxS("separator"))
                action.SetSeparator(IsYesText(value));
        }
        // Only a missing title is filled in; an action without a URL is still added.
        if (action.GetTitle().empty())
            action.SetTitle(wxS("Open link"));
        actions.Add(action);
    }
}

CFieldDef ReadField(const CXmlNode* element, int fallbackNumber)
{
    CFieldDef def;
    for (const CXmlNode* child = element->GetChildren(); child; child = child->GetNext()) {
        if (IsNamed(child, wxS("Actions"))) {
            ReadActions(child, def.GetActions());
            continue;
        }
        wxString name, value;
        if (!GetValue(child, name, value))
            continue;
        if (name == wxS("type")) {
            // the map actions of a GPS field wait until its own actions are read
            const int type = FindFieldTypeByName(value);
            // An unknown type name is ignored here and ends as a string field below if no other
            // type was set.
            if (type != kFieldNone)
                def.SetType(type);
        } else if (name == wxS("title")) {
            def.SetTitle(value);
        } else if (name == wxS("tag")) {
            def.SetTag(value);
        }
    }
    // The defaults wait until all children are read, since the elements may come in any order.
    if (def.GetType() == kFieldNone)
        def.SetType(kFieldString);
    // A field without a title is kept, not dropped; the number passed by the caller goes into
    // making its tag.
    if (def.GetTitle().empty()) {
        def.SetTitle(wxS("New field"));
        def.MakeTag(fallbackNumber);
    }
    // Map actions are added only when the file gave the field none; testing inside the loop would
    // miss an Actions element that follows Type.
    if (def.GetType() == kFieldGps && !def.HasActions())
        def.AddMapActions();
    // Comes last so that it works on the final list, map actions included.
    def.GetActions().MakeDefaultValid();
    return def;
}

// The text without a leading XML declaration: the text is already decoded, so a declared
// encoding no longer applies.
wxString WithoutDeclaration(const wxString& text)
{
    // Leading blanks are trimmed on a copy just to find the declaration. If there is none, or it
    // is never closed, the text goes back unchanged, blanks included.
    wxString rest = text;
    rest.Trim(false);
    if (rest.StartsWith(wxS("<?xml"))) {
        const size_t end = rest.find(wxS("?>"));
        if (end != wxString::npos)
            return rest.Mid(end + 2);
    }
    return text;
}

} // namespace

void WriteCollectionStructure(CXmlFileWriter& writer, const wxString& itemNoun,
                              const wxString& itemNounPlural, const wxString& titleTemplate,
                              const CFieldDefs& defs)
{
    // Title names both the block and the singular noun inside it; the reader tells them apart by
    // depth. Each OpenTag needs its CloseTag in reverse order.
    writer.OpenTag(wxS("Collectible"));
    writer.OpenTag(wxS("Title"));
    writer.WriteElement(wxS("Title"), itemNoun);
    writer.WriteElement(wxS("TitleN"), itemNounPlural);
    writer.WriteElement(wxS("Template"), titleTemplate);
    writer.CloseTag();
    writer.OpenTag(wxS("Fields"));
    for (size_t i = 0; i < defs.GetCount(); ++i) {
        const CFieldDef& def = defs.GetAt(i);
        writer.OpenTag(wxS("Field"));
        // The type is stored by name, which ReadField looks up again with FindFieldTypeByName;
        // renaming a type would turn it into a string field in files already saved.
        writer.WriteElement(wxS("Type"), def.GetTypeName());
        writer.WriteElement(wxS("Title"), def.GetTitle());
        writer.WriteElement(wxS("Tag"), def.GetTag());
        const CFieldActions& actions = def.GetActions();
        if (!actions.IsEmpty()) {
            writer.OpenTag(wxS("Actions"));
            for (size_t a = 0; a < actions.GetCount(); ++a) {
                const CFieldAction& action = actions.GetAt(a);
                writer.OpenTag(wxS("Action"));
                writer.WriteElement(wxS("Title"), action.GetTitle());
                writer.WriteElement(wxS("URL"), action.GetUrl());
                writer.WriteIntElement(wxS("Separator"), action.IsSeparator() ? 1 : 0);
                writer.CloseTag();
            }
            writer.CloseTag();
        }
        writer.CloseTag();
    }
    writer.CloseTag();
    writer.CloseTag();
}

std::string EncodeStructureText(const wxString& text)
{
    // The choice covers the whole text: one character outside the code page puts everything in
    // UTF-8, and whatever the failed attempt left in `bytes` is dropped.
    std::string bytes;
    if (EncodeCp1252(text, bytes))
        return bytes;
    // a character the code page lacks: UTF-8 keeps every one, and the reader tries it first
    return ToUtf8(text);
}

StructureRead ParseCollectionStructure(const wxString& text, size_t existingFields,
                                       CCollectionStructure& out)
{
    // Cleared first so that content from an earlier call cannot survive a failure.
    out = CCollectionStructure();
    // the caller reports a failure in its own words
    CXmlDocument document;
    if (!document.Load(ToUtf8(WithoutDeclaration(text))))
        return StructureRead::Unreadable;
    const CXmlNode* root = document.GetRoot();
    // Well-formed XML with another root is not unreadable: it leaves `out` empty and ends as
    // NoContent. Blocks may stand in any order and may repeat.
    if (root && IsNamed(root, wxS("Collectible"))) {
        for (const CXmlNode* block = root->GetChildren(); block; block = block->GetNext()) {
            if (IsNamed(block, wxS("Title"))) {
                ReadTitleBlock(block, out);
            } else if (IsNamed(block, wxS("Fields"))) {
                // Fallback numbers continue after the existing definitions: with 3 present, the
                // first field read gets 4 and the next 5, whether or not the earlier ones needed
                // theirs.
                for (const CXmlNode* field = block->GetChildren(); field; field = field->GetNext())
                    if (IsNamed(field, wxS("Field")))
                        out.fields.push_back(
                            ReadField(field, static_cast<int>(existingFields + out.fields.size() + 1)));
            }
        }
    }
    return out.HasContent() ? StructureRead::Ok : StructureRead::NoContent;
}

StructureRead ReadCollectionStructureFile(const wxString& path, size_t existingFields,
                                          CCollectionStructure& out)
{
    // Needed besides the reset in the parser, which is not reached when the file cannot be read.
    out = CCollectionStructure();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return StructureRead::Unreadable;
    return ParseCollectionStructure(DecodeTextFile(bytes), existingFields, out);
}

// --- the collection's side

void CCollectionLists::SaveStructureFile(CXmlFileWriter& writer) const
{
    // Passes the stored members, not the getters that substitute defaults, so an empty template is
    // written as empty and sets nothing when read back.
    WriteCollectionStructure(writer, m_itemNoun, m_itemNounPlural, m_titleTemplate, GetFieldDefs());
}

bool CCollectionLists::SaveStructureFile(const wxString& path, wxString* error) const
{
    CStringSink sink;
    {
        // The inner block ends the writer before the sink is read, so anything it still writes on
        // destruction is in the bytes.
        CXmlFileWriter writer(sink);
        SaveStructureFile(writer);
    }
    const std::string& utf8 = sink.Bytes();
    return WriteFileAtomically(path, EncodeStructureText(wxString::FromUTF8(utf8.data(), utf8.size())), error);
}

bool CCollectionLists::LoadStructureFile(const wxString& path, bool replace, CUserMessage* error)
{
    CCollectionStructure structure;
    // With `replace` the old definitions will be gone by the time the new ones are added, so
    // numbering starts at 1.
    const size_t existing = replace ? 0 : GetFieldDefs().GetCount();
    switch (ReadCollectionStructureFile(path, existing, structure)) {
    case StructureRead::Unreadable:
        if (error)
            *error = CUserMessage{msg::kStructureUnreadable, path};
        return false;
    case StructureRead::NoContent:
        if (error)
            *error = CUserMessage{msg::kStructureEmpty, path};
        return false;
    case StructureRead::Ok:
        break;
    }
    // Reached only after a successful read; this deletion must not move above the switch, or a bad
    // file would cost the user the collectibles.
    if (replace) {
        DeleteAllContainers();
        GetFieldDefs().RemoveAll();
    }
    // A text the file lacks keeps its old value, even with `replace`.
    if (structure.hasItemNoun)
        m_itemNoun = structure.itemNoun;
    if (structure.hasItemNounPlural)
        m_itemNounPlural = structure.itemNounPlural;
    if (structure.hasTitleTemplate)
        m_titleTemplate = structure.titleTemplate;
    // Added in file order behind the definitions still present, which agrees with the numbers
    // handed out from `existing`.
    for (const CFieldDef& def : structure.fields)
        GetFieldDefs().Add(def);
    return true;
}

} // namespace vr
