#pragma once
// The collection document: one object for the whole run, which new and open refill. Until the
// collection file format is in, a new collection is empty and files can be neither read nor
// written.
#include <wx/docview.h>

#include <cstdint>

namespace vr {

class CTamDoc : public wxDocument
{
    wxDECLARE_DYNAMIC_CLASS(CTamDoc);

public:
    bool OnNewDocument() override;
    // Gives the hint to every view; closing (400) also clears the modified flag.
    void UpdateViews(int hint);

    uint8_t GetCollectionKind() const { return m_collectionKind; }
    // The kind a new collection is made of.
    void SetCollectionKind(uint8_t kind) { m_collectionKind = kind; }
    uint8_t GetNodeKind() const { return 0; }

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    uint8_t m_collectionKind = 0;
};

} // namespace vr
