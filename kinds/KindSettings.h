#pragma once
// The settings only the collectible kinds read and write, each by what it means. Every key's
// section, name and default is spelled in KindSettings.cpp alone; the store does the locking.
#include <wx/string.h>

namespace vr {

// The country and currency the item editor's pickers offer first: those of the item saved last.
void SetLastCountry(const wxString& country);
void SetLastCurrency(const wxString& currency);

// Whether a face value of exactly one half shows as "1/2".
bool ConvertFractionalFaceValues();

} // namespace vr
