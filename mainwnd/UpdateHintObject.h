#pragma once
// The update hint as wx's document hands it to its views: an object carrying the code.
#include "model/UpdateHint.h"

#include <wx/object.h>

namespace vr {

class CUpdateHint : public wxObject
{
public:
    explicit CUpdateHint(UpdateHint code) : m_code(code) {}
    UpdateHint GetCode() const { return m_code; }

private:
    UpdateHint m_code;
};

// The code of a hint object given to the views (a plain update, without one, is a new or
// opened document).
inline UpdateHint GetHintCode(const wxObject* hint)
{
    const auto* h = dynamic_cast<const CUpdateHint*>(hint);
    return h ? h->GetCode() : UpdateHint::NewOrOpened;
}

} // namespace vr
