/*
 * Ties an options page to its document and reaches the collection through it.
 */
#include "app/OptionPage.h"

#include "app/TamDoc.h"

namespace vr {

COptionPage::COptionPage(wxWindow* parent, CTamDoc& doc) : wxPanel(parent, wxID_ANY), m_doc(doc) {}

CCollectionData& COptionPage::GetCollection() const { return m_doc.GetCollection(); }

} // namespace vr
