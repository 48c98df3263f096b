#pragma once
// The collection-structure file (".tams"): the item nouns, the display-title template and the
// user field definitions with their actions of a collection, as XML text without a declaration.
// The text is written in the archive's code page (Windows-1252) when every character has a byte
// there, else in UTF-8, and read as UTF-8 or, failing that, Windows-1252.
//
// Reading parses and checks the whole file first; only a file that parsed and holds something
// usable reaches the collection.
#include "model/FieldDef.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace vr {

class CXmlFileWriter;

struct CCollectionStructure
{
    // Set for each title text the file gave (a text it leaves out keeps the collection's).
    bool hasItemNoun = false;
    bool hasItemNounPlural = false;
    bool hasTitleTemplate = false;
    wxString itemNoun;
    wxString itemNounPlural;
    wxString titleTemplate;
    // One per "Field" element, completed (type String, title "New field", map actions of GPS).
    std::vector<CFieldDef> fields;

    // A title text or a field: what makes a file worth loading.
    bool HasContent() const
    {
        return hasItemNoun || hasItemNounPlural || hasTitleTemplate || !fields.empty();
    }
};

enum class StructureRead
{
    Ok,
    Unreadable, // cannot be opened or is no XML
    NoContent,  // XML without a usable title text or field
};

// The layout: "Collectible" with the "Title" block and the "Fields" block.
void WriteCollectionStructure(CXmlFileWriter& writer, const wxString& itemNoun,
                              const wxString& itemNounPlural, const wxString& titleTemplate,
                              const CFieldDefs& defs);
// The file's bytes for a structure: the writer's text in Windows-1252 when it fits, else UTF-8.
std::string EncodeStructureText(const wxString& text);

// Parses a structure text; `existingFields` is the number of definitions the fields will follow
// (it numbers the tags made for untitled fields).
StructureRead ParseCollectionStructure(const wxString& text, size_t existingFields,
                                       CCollectionStructure& out);
// Reads and parses a file.
StructureRead ReadCollectionStructureFile(const wxString& path, size_t existingFields,
                                          CCollectionStructure& out);

} // namespace vr
