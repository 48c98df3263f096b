#pragma once
// The integer that travels with a document change from the document to its views and the
// frame.
#include "model/DocumentAccess.h" // kHintItemChanged (202) is sent by catalogue objects

#include <wx/object.h>

namespace vr {

enum UpdateHint : int
{
    kHintNewOrOpened = 0,
    kHintItemAdded = 100,
    kHintItemDeleted = 110,
    kHintUnusedCountriesRemoved = 115,
    kHintUnusedCurrenciesRemoved = 116,
    kHintCountriesUpdated = 117,
    kHintCurrenciesUpdated = 118,
    kHintContainerAdded = 130,
    kHintContainerChanged = 131,
    kHintContainerDeleted = 132,
    kHintItemsMoved = 133,
    kHintNodeChanged = 201,
    kHintOptionsApplied = 204,
    kHintSelectionMoved = 224,
    kHintModifiedChanged = 225,
    kHintPictureChosen = 227,
    kHintImageBarToggled = 228,
    kHintAfterFind = 300,
    kHintClosing = 400,
};

class CUpdateHint : public wxObject
{
public:
    explicit CUpdateHint(int code) : m_code(code) {}
    int GetCode() const { return m_code; }

private:
    int m_code;
};

// The code of a hint object given to the views (0 for none, as a plain update is).
inline int GetHintCode(const wxObject* hint)
{
    const auto* h = dynamic_cast<const CUpdateHint*>(hint);
    return h ? h->GetCode() : kHintNewOrOpened;
}

} // namespace vr
