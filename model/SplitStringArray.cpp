#include "model/SplitStringArray.h"

namespace vr {

namespace {

// The white space wxString::Trim removes, so pieces and the text trim alike.
bool IsSpace(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return v == ' ' || (v >= '\t' && v <= '\r');
}

} // namespace

void CSplitStringArray::Split(const wxString& text, const wxString& separators, bool trim)
{
    // Works on [begin, end) of the text instead of cutting copies of it.
    size_t begin = 0;
    size_t end = text.length();
    while (true) {
        if (trim) {
            while (begin < end && IsSpace(text[begin]))
                ++begin;
            while (end > begin && IsSpace(text[end - 1]))
                --end;
        }
        if (begin >= end)
            break;
        size_t pos = begin;
        while (pos < end && separators.find(text[pos]) == wxString::npos)
            ++pos;
        if (pos == end) {
            m_items.push_back(text.Mid(begin, end - begin));
            break;
        }
        wxString piece = text.Mid(begin, pos - begin);
        if (trim)
            piece.Trim(true).Trim(false);
        m_items.push_back(piece);
        if (pos == end - 1)
            break;
        begin = pos + 1;
    }
}

} // namespace vr
