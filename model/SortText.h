#pragma once
// The text a column orders rows by, compared as CompareText compares: a stored text, or one made
// for the sort (a comment's plain text). A long list sorts by keys made once per row from it
// instead of comparing objects (see CItemList::Sort).
#include "base/CompactText.h"

#include <wx/string.h>

namespace vr {

struct CSortText
{
    const CText* stored = nullptr;
    wxString made;
};

} // namespace vr
