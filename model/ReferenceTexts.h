#pragma once
// The texts by which a collectible names reference entries. Collectibles keep a quality grade,
// a country, a currency and a donator by name only; renaming an entry rewrites the equal texts
// and the usage counts compare them, both through this interface.
#include "base/CompactText.h"

#include <wx/string.h>

namespace vr {

enum class ReferenceField
{
    Quality,
    Country,
    Currency,
    Donator, // names a contact
};

class IReferenceTexts
{
public:
    virtual ~IReferenceTexts() = default;
    // The kind's own accessors, so a custom collectible answers from its user fields.
    virtual wxString GetReferenceText(ReferenceField field) const = 0;
    // The text as stored, for walks over many collectibles that build no wxString; null when
    // the kind keeps it otherwise (then GetReferenceText answers).
    virtual const CText* GetStoredReferenceText(ReferenceField field) const { return nullptr; }
    virtual void SetReferenceText(ReferenceField field, const wxString& text) = 0;
};

} // namespace vr
