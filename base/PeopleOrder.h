#pragma once
// The order people look words up in: the letters compared without their accents and case first
// ("Dänemark" before "Deutschland"), then the accents, then the case ("Chile" before "chile"),
// so that two different texts always have an order and equal ones only are equal.
#include <wx/string.h>

#include <string>
#include <vector>

namespace vr {

// Appends a key whose bytes compare (as unsigned bytes) as the texts compare in this order;
// equal keys mean equal texts. For sorting many texts by keys made once.
void AppendPeopleOrderKey(const wxString& text, std::string& out);
int ComparePeopleOrder(const wxString& a, const wxString& b);
struct PeopleOrderLess
{
    bool operator()(const wxString& a, const wxString& b) const { return ComparePeopleOrder(a, b) < 0; }
};
// Sorts the texts into this order with a key made once per text; equal texts keep their order.
void SortForPeople(std::vector<wxString>& texts);

} // namespace vr
