#pragma once
// What the list filter needs of a catalogue object: the text of one of its list cells.
// The catalogue root implements it with its own GetColumnText; tests use small fakes.
#include <wx/string.h>

namespace vr {

class IColumnTextSource
{
public:
    virtual ~IColumnTextSource() = default;
    // True with `out` filled when the object has that column; false when it has none.
    virtual bool GetColumnText(unsigned columnId, wxString& out) const = 0;
};

} // namespace vr
