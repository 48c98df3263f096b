#pragma once
// Stands in for the item editor sheet while it lives.
#include "model/ItemEditor.h"

#include <wx/string.h>

#include <vector>

namespace vrtest {

// Records each item the sheet is opened on, with the caption and the new flag, and answers as
// OK (true) or Cancel (false).
class RecordingItemEditor : public vr::IItemEditor
{
public:
    explicit RecordingItemEditor(bool answer = false) : m_answer(answer), m_previous(vr::GetItemEditor())
    {
        vr::SetItemEditor(this);
    }
    ~RecordingItemEditor() override { vr::SetItemEditor(m_previous); }
    RecordingItemEditor(const RecordingItemEditor&) = delete;
    RecordingItemEditor& operator=(const RecordingItemEditor&) = delete;

    bool EditItem(vr::CCatalogItem& item, const wxString& caption, bool isNew, vr::CItemList*, bool, bool,
                  bool) override
    {
        edited.push_back(&item);
        captions.push_back(caption);
        news.push_back(isNew);
        return m_answer;
    }

    std::vector<vr::CCatalogItem*> edited;
    std::vector<wxString> captions;
    std::vector<bool> news;

private:
    bool m_answer;
    vr::IItemEditor* m_previous;
};

} // namespace vrtest
